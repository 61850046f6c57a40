// The real program, started headless with scripted keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/testkit/testkit.h"

namespace {

int CountFrames(const std::string& folder) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind("frame-", 0) == 0) ++n;
  return n;
}

// Runs the game with the script; the window closes by itself at 4 s.
testkit::RunResult RunWithScript(const testkit::TempDir& temp, const std::string& script) {
  EXPECT_TRUE(testkit::WriteFile(temp / "input.txt", script));
  testkit::MakeFolders(temp / "frames");
  testkit::MakeFolders(temp / "run");
  return testkit::Run({testkit::GameDir() + "/velto3"},
                      {{"VELTO3_BACKEND", "headless"},
                       {"VELTO3_INPUT", temp / "input.txt"},
                       {"VELTO3_QUIT_AFTER", "4000"},
                       {"VELTO3_FRAMES", temp / "frames"},
                       {"VELTO3_FRAME_EVERY", "1"},
                       // A window registry of its own, so no other run finds this one.
                       {"XDG_RUNTIME_DIR", temp / "run"}});
}

TEST(KeyboardRun, ScriptedEscapeEndsTheProgram) {
  testkit::TempDir temp;
  testkit::RunResult run = RunWithScript(temp, "1000 key ESCAPE down\n1040 key ESCAPE up\n");
  EXPECT_EQ(run.exit_code, 0) << run.output;
  // One frame every 20 ms of the clock: the run ended at the key, long before
  // the window's own close at 4 s.
  int frames = CountFrames(temp / "frames");
  EXPECT_GE(frames, 45);
  EXPECT_LE(frames, 60);
}

TEST(KeyboardRun, OtherKeysLeaveItRunningUntilTheWindowCloses) {
  testkit::TempDir temp;
  testkit::RunResult run = RunWithScript(temp, "1000 key A down\n1040 key A up\n2000 key RETURN down\n");
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_GE(CountFrames(temp / "frames"), 195);
}

}  // namespace
