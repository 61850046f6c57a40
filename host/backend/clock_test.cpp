#include "host/backend/clock.h"

#include <gtest/gtest.h>

#include <atomic>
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
  while (!woke) {
    Sleep(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  EXPECT_GE(woke_at.load(), 100u);
}

}  // namespace
}  // namespace host::clock
