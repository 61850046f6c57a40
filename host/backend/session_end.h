// The end of a run that nobody asks the game about: Ctrl+C (SIGINT), SIGTERM,
// or a run that VELTO3_QUIT_AFTER bounds still going when its grace is over.
// A signal's handler only notes it; the event hub hands the end on as one
// EndSession event, and the window stand-in closes the game's window as a
// window closed with no one to answer is closed (the game ends there, with
// status 0, writing nothing of its own).
#pragma once

#include <cstdint>
#include <limits>

namespace host {

// How long a run bounded by VELTO3_QUIT_AFTER may go on after its close
// request, in milliseconds of the clock.
inline constexpr std::uint64_t kQuitGraceMs = 5000;
inline constexpr std::uint64_t kNoEndDeadline = std::numeric_limits<std::uint64_t>::max();

// Takes SIGINT and SIGTERM (the handlers note the signal and nothing else;
// a second one while the end is already under way ends the process at once,
// as the signal would) and ignores SIGXFSZ, so that a file-size limit makes
// a write fail as a full disk does instead of ending the process. The
// program calls it once at its start; later calls change nothing.
void WatchEndSignals();

// The run ends when the clock reaches `ms` (its 64-bit time); kNoEndDeadline
// for never. The backends set it from VELTO3_QUIT_AFTER when they start.
void SetEndDeadline(std::uint64_t ms);
std::uint64_t EndDeadline();

// The deadline of a run whose close request comes at `quit_after`.
constexpr std::uint64_t QuitAfterDeadline(std::uint64_t quit_after) {
  return quit_after > kNoEndDeadline - kQuitGraceMs ? kNoEndDeadline : quit_after + kQuitGraceMs;
}

// Whether the end has come: a signal was noted, the deadline has passed, or
// the end was handed on already.
bool EndDue();

// True once, the first time it is asked after the end has come: the one
// moment the end is handed on.
bool TakeEnd();

namespace testing {
// Notes an end as a signal would.
void NoteEndSignal();
// No end noted, no deadline (the signal handlers stay).
void ResetSessionEnd();
}  // namespace testing

}  // namespace host
