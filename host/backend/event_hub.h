// Hands the backend's events to everything that wants them: the window
// message queue and the input devices each see every event, in order,
// whichever of them asked the backend first.
#pragma once

#include "host/backend/backend.h"

namespace host {

using EventListener = void (*)(const Event& event);

// At most a handful of listeners; adding one twice keeps one.
void AddEventListener(EventListener listener);
void RemoveEventListener(EventListener listener);

// Takes every waiting event from the backend and hands it on; the run's
// end (host/backend/session_end.h) goes first, once, as an EndSession event.
void PumpEvents();

// Blocks until an event may be waiting, then pumps.
void WaitForEvents();

// Whether a key is held, from the events seen so far.
bool IsKeyDown(int code);

// Forgets listeners and keys (tests).
void ResetEventHub();

}  // namespace host
