// ./play's run without a display (tools/scripts/play_headless.sh) says what
// happened: the result line and how many frames this run wrote, or that no
// match was played (and that another game holds the lock, when one does),
// ending with a status that is not 0.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "host/testkit/testkit.h"

namespace {

std::string Script() {
  const std::filesystem::path source = std::filesystem::path(__FILE__).parent_path().parent_path();
  return (source / "tools/scripts/play_headless.sh").string();
}

// A program folder whose velto3 stands in for the game: it prints `says`
// and writes `frames` frames into VELTO3_FRAMES.
void FakeGame(const std::string& folder, const std::string& says, int frames) {
  testkit::MakeFolders(folder);
  std::string program = "#!/bin/bash\n";
  for (int i = 0; i < frames; ++i)
    program += ": > \"$VELTO3_FRAMES/frame-00000" + std::to_string(i) + ".tga\"\n";
  if (!says.empty()) program += "echo '" + says + "'\n";
  testkit::WriteFile(folder + "/velto3", program);
  std::filesystem::permissions(folder + "/velto3", std::filesystem::perms::owner_all);
}

TEST(PlayHeadless, SaysWhatTheRunDidAndFailsWhenNoMatchWasPlayed) {
  struct Case {
    const char* game_says;
    int frames;
    int exit_code;
    const char* says;
  };
  const Case cases[] = {
      {"Brentdale Athletic 2-1 Castercombe Athletic", 3, 0, "3 frames written to "},
      {"", 0, 1, "no match was played"},
  };
  for (const Case& c : cases) {
    testkit::TempDir dir;
    FakeGame(dir / "game", c.game_says, c.frames);
    // A frame of an earlier run is not this run's.
    testkit::MakeFolders(dir / "frames");
    testkit::WriteFile(dir / "frames/frame-000250.tga", "");
    std::filesystem::last_write_time(
        dir / "frames/frame-000250.tga",
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    testkit::RunResult run = testkit::Run({"/bin/bash", Script(), dir / "game", dir / "frames"},
                                          {{"XDG_RUNTIME_DIR", dir.path()}}, "", 30);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.game_says), std::string::npos) << run.output;
  }
}

// With another game running, the second start gives way in silence: the
// script finds the lock held and says so.
TEST(PlayHeadless, SaysWhenAnotherGameIsRunning) {
  testkit::TempDir game, runtime, frames;
  testkit::LinkGameFolder(game.path());
  // Without input or a close request the first game plays until it is ended.
  const int first = testkit::Start({game / "velto3"}, {{"VELTO3_BACKEND", "headless"},
                                                       {"XDG_RUNTIME_DIR", runtime.path()}});
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!testkit::LockHeldIn(runtime / "velto3") && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(testkit::LockHeldIn(runtime / "velto3"));
  testkit::RunResult run = testkit::Run({"/bin/bash", Script(), game.path(), frames.path()},
                                        {{"XDG_RUNTIME_DIR", runtime.path()}}, "", 60);
  testkit::Kill(first);
  EXPECT_NE(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("another game is running"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("frames written"), std::string::npos) << run.output;
}

}  // namespace
