#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host/backend/clock.h"

namespace {

using namespace host::clock;

// A second thread that works every 250 ms of virtual time runs at exactly
// those moments, however far the owner moves time in one step, and the
// owner never gets past a moment before that work is done.
TEST(ClockParticipantTest, RunsAtItsOwnMomentsOfVirtualTime) {
  Reset();
  SetVirtual(true);
  ClaimOwner();
  Participant worker;
  std::vector<std::uint32_t> seen;  // written by the worker during its turns only
  std::atomic<bool> quit{false};
  std::thread thread([&] {
    worker.Park();
    std::uint32_t next = Now();
    while (!quit) {
      seen.push_back(Now());
      next += 250;
      if (!worker.SleepUntil(next)) break;
    }
    worker.Leave();
  });
  AdvanceTo(100);  // parked: time moves freely
  worker.WakeAt(Now());
  AdvanceTo(120);  // its first turn comes at 100, before time moves on
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], 100u);
  AdvanceTo(1200);  // one step of the owner, four turns of the worker
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[4], 1100u);
  EXPECT_EQ(Now(), 1200u);
  quit = true;
  worker.Interrupt();
  thread.join();
  AdvanceTo(5000);  // it has left: nothing waits
  EXPECT_EQ(seen.size(), 5u);
  SetVirtual(false);
  Reset();
}

}  // namespace
