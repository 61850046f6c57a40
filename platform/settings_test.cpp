// The environment's settings as a person gives them when starting the real
// program: each value works as the README says, or the start is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/testkit/testkit.h"

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> FramesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SettingsRun : public ::testing::Test {
 protected:
  // Headless unless the settings name a backend.
  testkit::RunResult RunWith(const Env& settings) const {
    Env env{{"VELTO3_BACKEND", "headless"}};
    env.insert(env.end(), settings.begin(), settings.end());
    return testkit::Run({testkit::GameDir() + "/velto3"}, env, dir_.path(), 30);
  }
  testkit::TempDir dir_;
};

// A numeric setting is a whole decimal number in its range. Anything else
// stops the start with status 2 and a line naming the variable and its
// value, before a single frame is shown; never a default, never part of it.
TEST_F(SettingsRun, EachNumericValueIsTakenWholeOrRefused) {
  struct Case {
    const char* name;
    const char* value;
    int exit_code;
    int frames;  // frames written at one a frame, the window closing at 300 ms
  };
  const Case cases[] = {
      {"VELTO3_QUIT_AFTER", "300", 0, 15},
      {"VELTO3_QUIT_AFTER", "0", 0, 0},
      {"VELTO3_QUIT_AFTER", "000300", 0, 15},
      {"VELTO3_QUIT_AFTER", "abc", 2, 0},
      {"VELTO3_QUIT_AFTER", "-1", 2, 0},
      {"VELTO3_QUIT_AFTER", "2000abc", 2, 0},
      {"VELTO3_QUIT_AFTER", "300 ", 2, 0},
      {"VELTO3_QUIT_AFTER", " 300", 2, 0},
      {"VELTO3_QUIT_AFTER", "+300", 2, 0},
      {"VELTO3_QUIT_AFTER", "0x12c", 2, 0},
      {"VELTO3_QUIT_AFTER", "3e2", 2, 0},
      {"VELTO3_QUIT_AFTER", "18446744073709551616", 2, 0},
      {"VELTO3_FRAME_EVERY", "5", 0, 3},
      {"VELTO3_FRAME_EVERY", "18446744073709551615", 0, 1},
      {"VELTO3_FRAME_EVERY", "0", 2, 0},
      {"VELTO3_FRAME_EVERY", "abc", 2, 0},
      {"VELTO3_FRAME_EVERY", "-1", 2, 0},
      {"VELTO3_FRAME_EVERY", "5x", 2, 0},
      {"VELTO3_FRAME_EVERY", "1.5", 2, 0},
      {"VELTO3_FRAME_EVERY", "18446744073709551616", 2, 0},
  };
  const std::string frames = dir_ / "frames";
  testkit::MakeFolders(frames);
  for (const Case& c : cases) {
    std::filesystem::remove_all(frames);
    testkit::MakeFolders(frames);
    Env env{{"VELTO3_FRAMES", frames}, {"VELTO3_QUIT_AFTER", "300"}, {"VELTO3_FRAME_EVERY", "1"}};
    env.emplace_back(c.name, c.value);
    testkit::RunResult run = RunWith(env);
    const std::string which = std::string(c.name) + "='" + c.value + "'";
    EXPECT_EQ(run.exit_code, c.exit_code) << which << ": " << run.output;
    EXPECT_EQ(static_cast<int>(FramesIn(frames).size()), c.frames) << which;
    if (c.exit_code == 2) {
      EXPECT_NE(run.output.find(which), std::string::npos) << which << ": " << run.output;
    } else {
      EXPECT_EQ(run.output, "") << which;
    }
  }
}

// An input script that cannot be read stops the headless start; a folder
// is no script, not an empty one.
TEST_F(SettingsRun, AnInputScriptThatIsNoFileIsRefused) {
  testkit::MakeFolders(dir_ / "scripts");
  struct Case {
    std::string script;
    const char* says;
  };
  const Case cases[] = {
      {dir_ / "scripts", "is a folder, not a file"},
      {dir_ / "missing.txt", "No such file"},
  };
  for (const Case& c : cases) {
    testkit::RunResult run = RunWith({{"VELTO3_INPUT", c.script}, {"VELTO3_QUIT_AFTER", "300"}});
    EXPECT_EQ(run.exit_code, 1) << c.script << ": " << run.output;
    EXPECT_NE(run.output.find("cannot read the input script " + c.script), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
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
    for (const std::string& name : FramesIn(frames)) std::filesystem::remove(frames + "/" + name);
    testkit::RunResult run = RunWith(
        {{"VELTO3_FRAMES", frames}, {"VELTO3_FRAME_EVERY", every}, {"VELTO3_QUIT_AFTER", "200"}});
    EXPECT_EQ(run.exit_code, 0) << every << ": " << run.output;
    EXPECT_EQ(FramesIn(frames), std::vector<std::string>{"frame-000000.tga"}) << every;
  }
}

}  // namespace
