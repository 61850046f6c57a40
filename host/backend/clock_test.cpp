/*
 * Drives the process-wide virtual clock through sleeps on one thread, on two threads, and under a
 * pace. Because that clock outlives a test, each test sets the mode and resets the time before
 * measuring. The last one also restores the real clock and the free pace.
 */
#include "host/backend/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace host::clock {
namespace {

TEST(VirtualClock, MovesOnlyWhenTheOwnerWaits) {
  SetVirtual(true);
  Reset();
  EXPECT_EQ(Now(), 0u);
  Sleep(250);
  EXPECT_EQ(Now(), 250u);
  AdvanceTo(100);  // never backwards
  EXPECT_EQ(Now(), 250u);
}

TEST(VirtualClock, AnotherThreadWaitsForTheOwner) {
  SetVirtual(true);
  Reset();
  // Comes before the worker starts, so that the worker's Sleep cannot be the first.
  Sleep(0);  // this thread owns the time
  std::atomic<bool> woke{false};
  std::atomic<std::uint32_t> woke_at{0};
  std::thread worker([&] {
    Sleep(100);
    woke_at = Now();
    woke = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(woke);
  Sleep(60);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(woke);  // 60 ms of virtual time is not yet 100
  // Steps on from 60, reaching 100 after four passes; the worker may need more real time to wake,
  // hence the check for at least 100.
  while (!woke) {
    Sleep(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  EXPECT_GE(woke_at.load(), 100u);
}

}  // namespace
}  // namespace host::clock

TEST(Clock, APacedVirtualClockKeepsToRealTimeTimesItsPace) {
  host::clock::Reset();
  host::clock::SetVirtual(true);
  auto real = [] { return std::chrono::steady_clock::now(); };
  auto start = real();
  host::clock::SetPace(2);
  for (int i = 0; i < 10; ++i) host::clock::Sleep(20);  // 200 ms at twice real time
  auto paced = std::chrono::duration_cast<std::chrono::milliseconds>(real() - start).count();
  host::clock::SetPace(0);
  start = real();
  host::clock::Sleep(10000);
  auto free = std::chrono::duration_cast<std::chrono::milliseconds>(real() - start).count();
  host::clock::SetVirtual(false);
  host::clock::Reset();
  EXPECT_GE(paced, 95);
  EXPECT_LT(free, 50);
}
