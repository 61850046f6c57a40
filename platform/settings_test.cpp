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
  testkit::RunResult RunWith(Env env) const {
    env.emplace_back("VELTO3_BACKEND", "headless");
    return testkit::Run({testkit::GameDir() + "/velto3"}, env, dir_.path(), 30);
  }
  testkit::TempDir dir_;
};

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
