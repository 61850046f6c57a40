// What the headless backend keeps for tests and tools to read back.
#pragma once

#include <cstdint>

#include "host/backend/frame_convert.h"

namespace host::headless {

// The last presented frame, as shown, and how many frames were presented.
const RgbFrame& LastFrame();
std::uint32_t PresentedFrameCount();

// Whether a window is open, its title and whether it is full screen.
bool WindowOpen();
// Whether the system's pointer shows over the window.
bool CursorShown();
const char* WindowTitle();
bool WindowFullScreen();

// Adds an event as if the script held it at the current time (tests).
void InjectEvent(const Event& event);
// Adds an event as if the script held it at the event's own time, among
// the script's events still to come (tests).
void InjectEventAt(const Event& event);

}  // namespace host::headless
