// The game with too little memory: what cannot be had is reported through
// the game's own out-of-memory box, or through the failure its routine
// gives, and the process ends with status 1; it never aborts.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/game_run_test_support.h"
#include "host/backend/backend.h"
#include "platform/errors.h"
#include "platform/startup_test_support.h"
#include "platform/streams.h"
#include "platform/window.h"
#include "program/winmain.h"

namespace {

class LowMemoryTest : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    // As the program does at start.
    host::SetOutOfMemoryHandler(ExReportOutOfMemory);
  }
};

// The stream worker's thread needs room for its stack.
TEST_F(LowMemoryTest, AStreamWorkerThatCannotStartIsOutOfMemory) {
  EXPECT_EXIT(
      {
        testkit::LeaveAddressSpace(4u << 20);
        ExInitialiseStreams();
      },
      ::testing::ExitedWithCode(1), "Out of memory error");
}

// A frame to write that the backend has no memory to convert is the game's
// out-of-memory; with no frames to write, presenting needs no memory at all.
TEST_F(LowMemoryTest, AFrameWithoutMemoryToWriteItIsOutOfMemory) {
  std::vector<std::uint16_t> pixels(640 * 480, 0x07E0);
  host::FrameImage frame;
  frame.pixels = pixels.data();
  frame.width = 640;
  frame.height = 480;
  frame.pitch = 640 * 2;
  const host::Backend& headless = host::HeadlessBackend();
  testkit::FailAllocations(256 * 1024);
  headless.present(frame);
  testkit::StopFailingAllocations();
  testkit::TempDir frames;
  EXPECT_EXIT(
      {
        setenv("VELTO3_FRAMES", frames.path().c_str(), 1);
        headless.start();  // reads the settings afresh
        testkit::FailAllocations(256 * 1024);
        headless.present(frame);
      },
      ::testing::ExitedWithCode(1), "Out of memory error");
}

// Surfaces that cannot be had are modes that cannot be set: the start-up's
// own fatal report, in debug.txt.
TEST_F(LowMemoryTest, SurfacesWithoutMemoryAreTheVideoModeReport) {
  EXPECT_EXIT(
      {
        testkit::FailAllocations(256 * 1024);
        WinMain(nullptr, nullptr, "", 10);
      },
      ::testing::ExitedWithCode(1), "Fatal Error");
  EXPECT_EQ(DebugLog(),
            "\nSYSTEM ERROR:\n_____________\n\nType   : WinMain: Direct draw failure\n"
            "Code   : Unable to set any video mode\n");
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The real program under a ladder of address-space limits, from too little
// to load it up to enough to play: every run ends by itself, never by a
// signal. It ends with 0, or 1 with the game's own report (the box, or the
// fatal report written to debug.txt) or the data loaders' silent status 1;
// 127 where the system cannot even load the program. (The sanitizers need
// far more address space than any limit here.)
TEST(LowMemoryRun, UnderEveryLimitTheGameEndsByItself) {
  testkit::TempDir game, start, scratch;
  testkit::CopyGameFolder(game.path());
  const std::string script = game_run::ScriptFile(scratch, game_run::LeaveThroughExitScreen(1000));
  int played = 0;
  for (int kb = 16 * 1024; kb <= 512 * 1024 && played < 3; kb += 512) {
    std::filesystem::remove(game / "debug.txt");
    std::filesystem::remove(start / "debug.txt");
    testkit::RunResult run = testkit::Run(
        {"/bin/sh", "-c", "ulimit -v " + std::to_string(kb) + "; exec \"$0\"", game / "velto3"},
        {{"VELTO3_BACKEND", "headless"}, {"VELTO3_QUIT_AFTER", "300"}, {"VELTO3_INPUT", script}},
        start.path());
    const std::string at = std::to_string(kb) + " KB: ";
    played = run.exit_code == 0 ? played + 1 : 0;
    if (run.exit_code == 0 || run.exit_code == 127) continue;
    ASSERT_EQ(run.exit_code, 1) << at << run.output;
    if (run.output.find("Fatal Error") != std::string::npos) {
      EXPECT_TRUE(testkit::FileExists(game / "debug.txt") ||
                  testkit::FileExists(start / "debug.txt"))
          << at << run.output;
    } else if (!run.output.empty()) {
      EXPECT_NE(run.output.find("Out of memory error"), std::string::npos) << at << run.output;
    }
  }
  EXPECT_EQ(played, 3);
}
#endif

}  // namespace
