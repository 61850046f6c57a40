// The one clock of the program: milliseconds since start. Under the sdl
// backend it follows real time; under headless it is virtual and moves only
// when the program waits or presents a frame, so every run repeats exactly.
#pragma once

#include <cstdint>
#include <functional>

namespace host::clock {

std::uint32_t Now();

// Waits for `ms` milliseconds. On the virtual clock the main thread moves
// time on; any other thread waits until the main thread has moved it that far.
void Sleep(std::uint32_t ms);

// Virtual clock only: moves time forward to `time` (never backward).
void AdvanceTo(std::uint32_t time);

// Milliseconds of virtual time that one presented frame takes.
inline constexpr std::uint32_t kVirtualFrameMs = 20;

bool IsVirtual();
void SetVirtual(bool on);   // chosen with the backend at start

// Called on the thread that moves virtual time, after each step, with the
// time before and after (the headless sound output mixes that stretch).
using AdvanceListener = void (*)(std::uint32_t from, std::uint32_t to);
void SetAdvanceListener(AdvanceListener listener);

// Back to time 0 (tests).
void Reset();

}  // namespace host::clock
