#include "host/backend/clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace host::clock {
namespace {

struct ClockState {
  std::atomic<bool> is_virtual{false};
  std::atomic<std::uint32_t> virtual_now{0};
  std::chrono::steady_clock::time_point real_start = std::chrono::steady_clock::now();
  std::mutex lock;
  std::condition_variable moved;
  std::thread::id owner;  // the thread that moves virtual time (the first to sleep)
  bool owner_set = false;
  AdvanceListener listener = nullptr;
};

ClockState& State() {
  static ClockState state;
  return state;
}

bool IsOwnerThread(ClockState& s) {
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.owner_set) {
    s.owner = std::this_thread::get_id();
    s.owner_set = true;
  }
  return s.owner == std::this_thread::get_id();
}

}  // namespace

std::uint32_t Now() {
  ClockState& s = State();
  if (s.is_virtual) return s.virtual_now.load();
  auto elapsed = std::chrono::steady_clock::now() - s.real_start;
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void AdvanceTo(std::uint32_t time) {
  ClockState& s = State();
  std::uint32_t from = s.virtual_now.load();
  if (static_cast<std::int32_t>(time - from) <= 0) return;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    s.virtual_now = time;
  }
  s.moved.notify_all();
  if (s.listener) s.listener(from, time);
}

void Sleep(std::uint32_t ms) {
  ClockState& s = State();
  if (!s.is_virtual) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  std::uint32_t target = s.virtual_now.load() + ms;
  if (IsOwnerThread(s)) {
    AdvanceTo(target);
    return;
  }
  std::unique_lock<std::mutex> guard(s.lock);
  s.moved.wait(guard, [&] {
    return static_cast<std::int32_t>(s.virtual_now.load() - target) >= 0 || !s.is_virtual;
  });
}

bool IsVirtual() { return State().is_virtual; }

void SetVirtual(bool on) {
  ClockState& s = State();
  s.is_virtual = on;
  s.moved.notify_all();
}

void SetAdvanceListener(AdvanceListener listener) { State().listener = listener; }

void Reset() {
  ClockState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.virtual_now = 0;
  s.real_start = std::chrono::steady_clock::now();
  s.owner_set = false;
  s.listener = nullptr;
}

}  // namespace host::clock
