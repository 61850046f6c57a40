// Two starts of the real program at the same moment, many times over:
// exactly one game runs each time, and the other gives way at once.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/testkit/testkit.h"

namespace {

struct Pair {
  std::unique_ptr<testkit::TempDir> runtime;  // the pair's own lock folder
  int pid[2] = {-1, -1};
  bool done = false;
};

TEST(SingleInstance, OfTwoStartsAtTheSameMomentOneGivesWay) {
  constexpr int kPairs = 200;
  constexpr int kSideBySide = 10;
  testkit::TempDir scratch;
  // The games write their saved-games file at start: into a program folder
  // of links of their own, never into the build's.
  const std::string game = scratch / "game";
  testkit::LinkGameFolder(game);
  int both_ran = 0, neither_ran = 0;
  std::string first_fault;
  for (int batch = 0; batch < kPairs / kSideBySide; ++batch) {
    std::vector<Pair> pairs(kSideBySide);
    {
      testkit::StartGate gate;
      for (int p = 0; p < kSideBySide; ++p) {
        pairs[p].runtime = std::make_unique<testkit::TempDir>();
        // Without input or a close request the game plays until it is ended.
        for (int& pid : pairs[p].pid)
          pid = gate.Start({game + "/velto3"},
                           {{"VELTO3_BACKEND", "headless"},
                            {"XDG_RUNTIME_DIR", pairs[p].runtime->path()}});
      }
      gate.Open();
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int open = kSideBySide;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
      for (Pair& pair : pairs) {
        if (pair.done) continue;
        int code[2] = {0, 0};
        bool ended[2] = {testkit::Ended(pair.pid[0], code[0]),
                         testkit::Ended(pair.pid[1], code[1])};
        if (!ended[0] && !ended[1]) continue;
        pair.done = true;
        --open;
        if (ended[0] && ended[1]) {
          ++neither_ran;
          if (first_fault.empty())
            first_fault = "both ended, with " + std::to_string(code[0]) + " and " +
                          std::to_string(code[1]);
          continue;
        }
        const int gave_way = ended[0] ? 0 : 1;
        if (code[gave_way] != 0 && first_fault.empty())
          first_fault = "the start that gave way ended with " + std::to_string(code[gave_way]);
        testkit::Kill(pair.pid[1 - gave_way]);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (Pair& pair : pairs) {
      if (pair.done) continue;
      ++both_ran;
      for (int pid : pair.pid) testkit::Kill(pid);
    }
  }
  EXPECT_EQ(both_ran, 0) << "of " << kPairs << " double starts";
  EXPECT_EQ(neither_ran, 0) << first_fault;
  EXPECT_EQ(first_fault, "");
}

}  // namespace
