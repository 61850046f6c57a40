// The environment's settings as a person gives them when starting the real
// program: each value works as the README says, or the start is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

class SettingsRun : public ::testing::Test {
 protected:
  // The runs that leave through the exit screen write the settings file
  // into the program folder: a folder of links to the build's.
  void SetUp() override { testkit::LinkGameFolder(game_.path()); }
  // Headless unless the settings name a backend.
  testkit::RunResult RunWith(const Env& settings) const {
    Env env{{"VELTO3_BACKEND", "headless"}};
    env.insert(env.end(), settings.begin(), settings.end());
    return testkit::Run({game_ / "velto3"}, env, dir_.path(), 30);
  }
  testkit::TempDir game_;
  testkit::TempDir dir_;
};

// A numeric setting is a whole decimal number in its range. Anything else
// stops the start with status 2 and a line naming the variable and its
// value, before a single frame is shown; never a default, never part of it.
// The frames tell how a value was taken: the window that closes at 300 ms
// shows more of them than the one that closes at once, and a step of 5
// keeps every fifth.
TEST_F(SettingsRun, EachNumericValueIsTakenWholeOrRefused) {
  enum Frames { kNone, kAsAt300, kFewerThanAt300, kEveryFifth, kFirstOnly };
  struct Case {
    const char* name;
    const char* value;
    int exit_code;
    Frames frames;
  };
  const Case cases[] = {
      {"VELTO3_QUIT_AFTER", "300", 0, kAsAt300},
      {"VELTO3_QUIT_AFTER", "0", 0, kFewerThanAt300},
      {"VELTO3_QUIT_AFTER", "000300", 0, kAsAt300},
      {"VELTO3_QUIT_AFTER", "abc", 2, kNone},
      {"VELTO3_QUIT_AFTER", "-1", 2, kNone},
      {"VELTO3_QUIT_AFTER", "2000abc", 2, kNone},
      {"VELTO3_QUIT_AFTER", "300 ", 2, kNone},
      {"VELTO3_QUIT_AFTER", " 300", 2, kNone},
      {"VELTO3_QUIT_AFTER", "+300", 2, kNone},
      {"VELTO3_QUIT_AFTER", "0x12c", 2, kNone},
      {"VELTO3_QUIT_AFTER", "3e2", 2, kNone},
      {"VELTO3_QUIT_AFTER", "18446744073709551616", 2, kNone},
      {"VELTO3_FRAME_EVERY", "5", 0, kEveryFifth},
      {"VELTO3_FRAME_EVERY", "18446744073709551615", 0, kFirstOnly},
      {"VELTO3_FRAME_EVERY", "0", 2, kNone},
      {"VELTO3_FRAME_EVERY", "abc", 2, kNone},
      {"VELTO3_FRAME_EVERY", "-1", 2, kNone},
      {"VELTO3_FRAME_EVERY", "5x", 2, kNone},
      {"VELTO3_FRAME_EVERY", "1.5", 2, kNone},
      {"VELTO3_FRAME_EVERY", "18446744073709551616", 2, kNone},
  };
  const std::string frames = dir_ / "frames";
  std::size_t at_300 = 0;
  for (const Case& c : cases) {
    std::filesystem::remove_all(frames);
    testkit::MakeFolders(frames);
    // The start-up's pictures are passed over, and the exit screen the
    // quit's close opens is answered: a second later after a quit at 300
    // than after one at 0, so that the earlier quit draws fewer frames.
    const bool quit_case = std::string(c.name) == "VELTO3_QUIT_AFTER";
    const std::uint32_t yes = quit_case && std::string(c.value) == "0" ? 700 : 1700;
    const std::string script =
        game_run::Script({game_run::SkipStartUpPictures(), game_run::YesOnExitScreen(yes)});
    Env env{{"VELTO3_FRAMES", frames},
            {"VELTO3_QUIT_AFTER", "300"},
            {"VELTO3_FRAME_EVERY", "1"},
            {"VELTO3_INPUT", game_run::ScriptFile(dir_, script)}};
    env.emplace_back(c.name, c.value);
    testkit::RunResult run = RunWith(env);
    const std::string which = std::string(c.name) + "='" + c.value + "'";
    EXPECT_EQ(run.exit_code, c.exit_code) << which << ": " << run.output;
    const std::size_t n = game_run::FramesIn(frames).size();
    switch (c.frames) {
      case kNone: EXPECT_EQ(n, 0u) << which; break;
      case kAsAt300:
        if (at_300 == 0) at_300 = n;
        EXPECT_EQ(n, at_300) << which;
        EXPECT_GT(n, 0u) << which;
        break;
      case kFewerThanAt300:
        EXPECT_LT(n, at_300) << which;
        EXPECT_GT(n, 0u) << which;
        break;
      case kEveryFifth: EXPECT_EQ(n, (at_300 + 4) / 5) << which; break;
      case kFirstOnly: EXPECT_EQ(n, 1u) << which; break;
    }
    if (c.exit_code == 2) {
      EXPECT_NE(run.output.find(which), std::string::npos) << which << ": " << run.output;
    } else {
      EXPECT_EQ(run.output, "") << which;
    }
  }
}

// An input script that cannot be read stops the headless start; a folder
// is no script, not an empty one. Reading is bounded: endless input and a
// named pipe that nothing writes to are refused with their reasons, soon.
TEST_F(SettingsRun, AnInputScriptThatIsNoFileIsRefused) {
  testkit::MakeFolders(dir_ / "scripts");
  ASSERT_TRUE(testkit::MakeFifo(dir_ / "nobody.fifo"));
  {
    std::ofstream big(dir_ / "big.txt");
  }
  std::filesystem::resize_file(dir_ / "big.txt", std::uintmax_t{16} << 20 | 1);
  struct Case {
    std::string script;
    const char* says;
  };
  const Case cases[] = {
      {dir_ / "scripts", "is a folder, not a file"},
      {dir_ / "missing.txt", "No such file"},
      {"/dev/urandom", "it is longer than the 16777216 bytes a script may hold"},
      {dir_ / "big.txt", "it is longer than the 16777216 bytes a script may hold"},
      {dir_ / "nobody.fifo", "it did not come whole within 5 seconds"},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    testkit::RunResult run = RunWith({{"VELTO3_INPUT", c.script}, {"VELTO3_QUIT_AFTER", "300"}});
    EXPECT_EQ(run.exit_code, 1) << c.script << ": " << run.output;
    EXPECT_NE(run.output.find("cannot read the input script " + c.script), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.script;
  }
}

// A script through a pipe, as the shell's <(...) gives one, is read whole;
// a time past the clock's range is named as such.
TEST_F(SettingsRun, AScriptFromAPipeWorksAndATimePastTheRangeIsNamed) {
  struct Case {
    const char* lines;
    int exit_code;
    const char* says;
  };
  const Case cases[] = {
      {"0 answer no\n", 0, ""},
      {"100 key LSHIFT down\n2147483648 close\n", 1, "input script line 2: time out of range"},
  };
  for (const Case& c : cases) {
    const std::string shell = "VELTO3_INPUT=<(printf '" + std::string(c.lines) +
                              "') exec \"$0\"";
    testkit::RunResult run = testkit::Run(
        {"/bin/bash", "-c", shell, game_ / "velto3"},
        {{"VELTO3_BACKEND", "headless"}, {"VELTO3_QUIT_AFTER", "300"}}, dir_.path(), 30);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.lines << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    if (c.exit_code == 0) {
      EXPECT_EQ(run.output.find("input script"), std::string::npos) << run.output;
    }
  }
}

// The game's files must be regular files: a named pipe where the settings
// file stands is a missing settings file (the game starts with the defaults
// and its exit writes a whole file there), and one where a data file stands
// is a missing data file; neither holds the start.
TEST_F(SettingsRun, ANamedPipeInPlaceOfAFileIsAMissingFile) {
  ASSERT_TRUE(testkit::MakeFifo(game_ / "data/settings.dat"));
  testkit::RunResult run = RunWith(
      {{"VELTO3_INPUT", game_run::ScriptFile(dir_, game_run::LeaveThroughExitScreen(1000))}});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(game_ / "data/settings.dat"));
  EXPECT_EQ(std::filesystem::file_size(game_ / "data/settings.dat"), 3288u);

  std::filesystem::remove(game_ / "DATABASE/PCPlays.bin");
  ASSERT_TRUE(testkit::MakeFifo(game_ / "DATABASE/PCPlays.bin"));
  run = RunWith({{"VELTO3_QUIT_AFTER", "300"}});
  EXPECT_EQ(run.exit_code, 1) << run.output;
  std::string report;
  EXPECT_TRUE(testkit::ReadFile(game_ / "debug.txt", report));
  EXPECT_NE(report.find("PCPlays.bin"), std::string::npos) << report;
}

// The sdl backend reads the same settings the same way.
TEST_F(SettingsRun, TheSdlBackendRefusesABadValueToo) {
  testkit::RunResult run = RunWith({{"VELTO3_BACKEND", "sdl"},
                                    {"SDL_VIDEODRIVER", "offscreen"},
                                    {"SDL_AUDIODRIVER", "dummy"},
                                    {"VELTO3_QUIT_AFTER", "2000abc"}});
  EXPECT_EQ(run.exit_code, 2) << run.output;
  EXPECT_NE(run.output.find("VELTO3_QUIT_AFTER='2000abc'"), std::string::npos) << run.output;
}

TEST_F(SettingsRun, AFrameStepOfAMultipleOf2To32WritesTheFirstFrameOnly) {
  const std::string frames = dir_ / "frames";
  testkit::MakeFolders(frames);
  for (const char* every : {"4294967296", "8589934592"}) {
    for (const std::string& name : game_run::FramesIn(frames))
      std::filesystem::remove(frames + "/" + name);
    testkit::RunResult run = RunWith(
        {{"VELTO3_FRAMES", frames},
         {"VELTO3_FRAME_EVERY", every},
         {"VELTO3_QUIT_AFTER", "200"},
         {"VELTO3_INPUT", game_run::ScriptFile(dir_, game_run::LeaveThroughExitScreen(1000))}});
    EXPECT_EQ(run.exit_code, 0) << every << ": " << run.output;
    EXPECT_EQ(game_run::FramesIn(frames), std::vector<std::string>{"frame-000000.tga"}) << every;
  }
}

}  // namespace
