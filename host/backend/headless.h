// What the headless backend keeps for tests and tools to read back.
#pragma once

#include <cstdint>

#include "host/backend/frame_convert.h"

namespace host::headless {

// The last presented frame, as shown, and how many frames were presented.
// The picture is there only while it is kept: when frames are written
// (VELTO3_FRAMES) or a test asks for it; else LastFrame is empty.
const RgbFrame& LastFrame();
std::uint32_t PresentedFrameCount();
// Tests: keep the last picture for LastFrame even with no frames to write
// (presenting then costs a copy of the frame). It holds across starts.
void KeepLastFrame(bool on);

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
