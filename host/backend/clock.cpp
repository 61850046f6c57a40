#include "host/backend/clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "host/backend/backend.h"

namespace host::clock {
namespace {

struct ClockState {
  std::atomic<bool> is_virtual{false};
  // Kept 64 bits wide, so that the time since start never wraps round; the
  // game's own ticks are its low 32 bits.
  std::atomic<std::uint64_t> virtual_now{0};
  std::chrono::steady_clock::time_point real_start = std::chrono::steady_clock::now();
  std::mutex lock;
  std::condition_variable moved;
  std::thread::id owner;  // the thread that moves virtual time (the first to sleep)
  bool owner_set = false;
  AdvanceListener listener = nullptr;
  std::vector<Participant::Slot*> participants;
  int turns_running = 0;
  std::condition_variable turn_done;
  std::atomic<std::uint32_t> pace{0};
  std::chrono::steady_clock::time_point pace_real_start;
  std::uint64_t pace_virtual_start = 0;
};

ClockState& State() {
  // Never destroyed: a thread may still wait on it while the process ends
  // (and a forked copy of the process inherits waiters it does not have).
  static ClockState* state = new ClockState;
  return *state;
}

bool IsOwnerThread(ClockState& s) {
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.owner_set) {
    s.owner = std::this_thread::get_id();
    s.owner_set = true;
  }
  return s.owner == std::this_thread::get_id();
}

bool Due(std::uint32_t now, std::uint32_t wake) {
  return static_cast<std::int32_t>(now - wake) >= 0;
}

}  // namespace

struct Participant::Slot {
  bool parked = true;
  std::uint32_t wake = 0;
  bool poke = false;            // WakeAt since the last wait began
  std::uint32_t poke_time = 0;
  bool interrupted = false;
  bool turn = false;            // handed a turn the owner waits on
  bool left = false;
  bool waiting = false;         // inside its wait, holding no lock
};

std::uint32_t Now() { return static_cast<std::uint32_t>(Elapsed()); }

std::uint64_t Elapsed() {
  ClockState& s = State();
  if (s.is_virtual) return s.virtual_now.load();
  auto elapsed = std::chrono::steady_clock::now() - s.real_start;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::uint64_t ElapsedMicroseconds() {
  ClockState& s = State();
  if (s.is_virtual) return s.virtual_now.load() * 1000;
  auto elapsed = std::chrono::steady_clock::now() - s.real_start;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

namespace {

// Hands a turn to every participant due at `now`; the caller holds the lock.
int GrantTurns(ClockState& s, std::uint32_t now) {
  int granted = 0;
  for (Participant::Slot* p : s.participants) {
    if (p->parked || p->turn || p->left || !Due(now, p->wake)) continue;
    p->turn = true;
    ++s.turns_running;
    ++granted;
  }
  return granted;
}

// A paced clock waits until real time has caught up with virtual time.
void KeepPace(ClockState& s) {
  std::uint32_t pace = s.pace.load();
  if (pace == 0 || !s.is_virtual) return;
  std::uint64_t moved = s.virtual_now.load() - s.pace_virtual_start;
  auto due = s.pace_real_start + std::chrono::microseconds(moved * 1000 / pace);
  std::this_thread::sleep_until(due);
}

}  // namespace

void AdvanceTo(std::uint32_t time) {
  ClockState& s = State();
  for (;;) {
    std::uint32_t from, to;
    {
      std::unique_lock<std::mutex> guard(s.lock);
      if (!s.owner_set) {
        s.owner = std::this_thread::get_id();
        s.owner_set = true;
      }
      from = static_cast<std::uint32_t>(s.virtual_now.load());
      // Participants due now get their turn before time moves on.
      if (s.is_virtual && GrantTurns(s, from) > 0) {
        s.moved.notify_all();
        s.turn_done.wait(guard, [&] { return s.turns_running == 0 || !s.is_virtual; });
        continue;
      }
      if (static_cast<std::int32_t>(time - from) <= 0) return;
      to = time;
      for (Participant::Slot* p : s.participants)
        if (!p->parked && !p->turn && !p->left && static_cast<std::int32_t>(p->wake - to) < 0)
          to = p->wake;
      s.virtual_now += to - from;
    }
    s.moved.notify_all();
    if (s.listener) s.listener(from, to);
    KeepPace(s);
  }
}

void Sleep(std::uint32_t ms) {
  ClockState& s = State();
  if (!s.is_virtual) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  std::uint32_t target = static_cast<std::uint32_t>(s.virtual_now.load()) + ms;
  if (IsOwnerThread(s)) {
    AdvanceTo(target);
    return;
  }
  std::unique_lock<std::mutex> guard(s.lock);
  s.moved.wait(guard, [&] {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(s.virtual_now.load()) - target) >= 0 ||
           !s.is_virtual;
  });
}

bool IsVirtual() { return State().is_virtual; }

void SetVirtual(bool on) {
  ClockState& s = State();
  s.is_virtual = on;
  s.moved.notify_all();
  s.turn_done.notify_all();
}

void SetAdvanceListener(AdvanceListener listener) { State().listener = listener; }

void SetPace(std::uint32_t factor) {
  ClockState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (factor != 0 && s.pace.load() == factor) return;
  s.pace_real_start = std::chrono::steady_clock::now();
  s.pace_virtual_start = s.virtual_now.load();
  s.pace = factor;
}

std::uint32_t Pace() { return State().pace.load(); }

void Reset() {
  ClockState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.virtual_now = 0;
  s.pace = 0;
  s.real_start = std::chrono::steady_clock::now();
  s.owner_set = false;
  s.listener = nullptr;
}

void ClaimOwner() {
  ClockState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.owner = std::this_thread::get_id();
  s.owner_set = true;
}

Participant::Participant() : slot_(new (std::nothrow) Slot) {
  // No memory for a participant's record is the game's out-of-memory.
  if (!slot_) ReportOutOfMemory();
  ClockState& s = State();
  bool listed = false;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    try {
      s.participants.push_back(slot_);
      listed = true;
    } catch (const std::bad_alloc&) {
    }
  }
  if (!listed) ReportOutOfMemory();
}

Participant::~Participant() {
  Leave();
  ClockState& s = State();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    for (auto it = s.participants.begin(); it != s.participants.end(); ++it)
      if (*it == slot_) {
        s.participants.erase(it);
        break;
      }
  }
  delete slot_;
}

void Participant::WakeAt(std::uint32_t time) {
  ClockState& s = State();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    slot_->poke = true;
    slot_->poke_time = time;
    // Seen by the owner at once, even before the participant's thread wakes.
    if (slot_->parked || static_cast<std::int32_t>(time - slot_->wake) < 0) slot_->wake = time;
    slot_->parked = false;
  }
  s.moved.notify_all();
}

void Participant::Interrupt() {
  ClockState& s = State();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    slot_->interrupted = true;
  }
  s.moved.notify_all();
}

bool Participant::SleepUntil(std::uint32_t time) { return Wait(time, false); }
bool Participant::Park() { return Wait(0, true); }

void Participant::Leave() {
  ClockState& s = State();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    slot_->left = true;
    slot_->parked = true;
    if (slot_->turn) {
      slot_->turn = false;
      --s.turns_running;
    }
  }
  s.turn_done.notify_all();
}

bool Participant::Wait(std::uint32_t time, bool parked) {
  ClockState& s = State();
  std::unique_lock<std::mutex> guard(s.lock);
  Slot& p = *slot_;
  p.left = false;
  p.parked = parked;
  p.wake = time;
  if (p.poke) {
    // An earlier moment was asked for while this thread was busy.
    if (parked || static_cast<std::int32_t>(p.poke_time - time) < 0) p.wake = p.poke_time;
    p.parked = false;
    p.poke = false;
  }
  std::uint32_t now = Now();
  if (p.turn && (p.parked || !Due(now, p.wake))) {
    p.turn = false;
    --s.turns_running;
    s.turn_done.notify_all();
  }
  for (;;) {
    if (p.interrupted) {
      p.interrupted = false;
      return false;
    }
    if (p.poke) {
      if (p.parked || static_cast<std::int32_t>(p.poke_time - p.wake) < 0) p.wake = p.poke_time;
      p.parked = false;
      p.poke = false;
    }
    now = Now();
    if (!p.parked && Due(now, p.wake)) {
      // On the virtual clock only a granted turn lets it run.
      if (!s.is_virtual || p.turn) return true;
      // Due but the owner has not come by yet: it will, when it next moves time.
    }
    p.waiting = true;
    if (s.is_virtual) {
      s.moved.wait(guard);
    } else {
      std::uint32_t left = p.parked ? 1000 : p.wake - now;
      if (static_cast<std::int32_t>(left) < 1) left = 1;
      s.moved.wait_for(guard, std::chrono::milliseconds(left > 1000 ? 1000 : left));
    }
    p.waiting = false;
  }
}

namespace testing {

int WaitingParticipants() {
  ClockState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  int waiting = 0;
  for (const Participant::Slot* p : s.participants) waiting += p->waiting ? 1 : 0;
  return waiting;
}

}  // namespace testing

}  // namespace host::clock
