#include "host/backend/session_end.h"

#include <signal.h>

#include <atomic>

#include "host/backend/clock.h"

namespace host {
namespace {

enum EndState : int { kNoEnd, kSignalNoted, kHandedOn };

// Written by the signal handlers: a lock-free atomic is safe there.
std::atomic<int> end_state{kNoEnd};
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<std::uint64_t> end_deadline{kNoEndDeadline};
bool watching = false;

void OnEndSignal(int number) {
  // Asked again: the end is slow or stuck, so the signal does what it would
  // have done had the game never taken it.
  if (end_state.load() != kNoEnd) {
    ::signal(number, SIG_DFL);
    ::raise(number);
    return;
  }
  end_state.store(kSignalNoted);
}

void Handle(int number, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // A read or write that the signal cuts into goes on: only the flag tells.
  action.sa_flags = SA_RESTART;
  ::sigaction(number, &action, nullptr);
}

}  // namespace

void WatchEndSignals() {
  if (watching) return;
  watching = true;
  // Taken even where the starter left them ignored (a script's background
  // job ignores SIGINT): the game is always ended by them.
  Handle(SIGINT, OnEndSignal);
  Handle(SIGTERM, OnEndSignal);
  Handle(SIGXFSZ, SIG_IGN);
}

void SetEndDeadline(std::uint64_t ms) { end_deadline.store(ms); }
std::uint64_t EndDeadline() { return end_deadline.load(); }

bool EndDue() {
  return end_state.load() != kNoEnd || clock::Elapsed() >= end_deadline.load();
}

bool TakeEnd() {
  if (end_state.load() == kHandedOn || !EndDue()) return false;
  end_state.store(kHandedOn);
  return true;
}

namespace testing {

void NoteEndSignal() {
  int none = kNoEnd;
  end_state.compare_exchange_strong(none, kSignalNoted);
}

void ResetSessionEnd() {
  end_state.store(kNoEnd);
  end_deadline.store(kNoEndDeadline);
}

}  // namespace testing

}  // namespace host
