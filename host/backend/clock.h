// The one clock of the program: milliseconds since start. Under the sdl
// backend it follows real time; under headless it is virtual and moves only
// when the program waits or presents a frame, so every run repeats exactly.
#pragma once

#include <cstdint>
#include <functional>

namespace host::clock {

std::uint32_t Now();
// The same time, 64 bits wide: it never wraps round (settings compare with it).
std::uint64_t Elapsed();
// The same time in microseconds (the performance counter's): real
// microseconds on the real clock, the milliseconds times 1000 on the virtual.
std::uint64_t ElapsedMicroseconds();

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

// Virtual clock only: from now on time runs at most `factor` times real time
// (the virtual milliseconds moved since this call never get ahead of the real
// ones times `factor`), so that a headless game keeps step with peers in
// other processes; 0 lets it run free again.
void SetPace(std::uint32_t factor);
std::uint32_t Pace();

// Back to time 0 (tests).
void Reset();

// The calling thread becomes the one that moves virtual time (the main
// thread claims it at start, before a second thread exists).
void ClaimOwner();

// A second thread that works at moments of the one clock (the stream
// worker). On the virtual clock the owner, moving time on, stops at each
// moment a participant is due, hands it a turn and waits until it waits
// again or leaves, so its work happens at the same virtual moment on every
// run. On the real clock it simply waits for real time.
class Participant {
 public:
  Participant();  // starts parked: no moment is due
  ~Participant();
  Participant(const Participant&) = delete;
  Participant& operator=(const Participant&) = delete;

  // Any thread: the next turn is at `time` (at once when it has passed).
  void WakeAt(std::uint32_t time);
  // Any thread: the participant's current or next wait returns false at once.
  void Interrupt();

  // The participant's own thread: ends its turn and waits until `time`, or
  // until WakeAt asks for an earlier moment; false when interrupted.
  bool SleepUntil(std::uint32_t time);
  // Ends its turn and waits until WakeAt; false when interrupted.
  bool Park();
  // Ends its turn; the owner no longer waits for it.
  void Leave();

  struct Slot;

 private:
  bool Wait(std::uint32_t time, bool parked);
  Slot* slot_;
};

namespace testing {
// How many participants are inside their wait at this moment, holding no
// lock of the clock (a test that forks waits for it, so that the copy
// inherits no lock held by a thread it does not have).
int WaitingParticipants();
}  // namespace testing

}  // namespace host::clock
