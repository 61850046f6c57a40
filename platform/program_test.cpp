// The real program, started as a person would start it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "host/testkit/testkit.h"

namespace {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { testkit::CopyGameFolder(game_.path()); }

  std::vector<std::pair<std::string, std::string>> Env(
      std::vector<std::pair<std::string, std::string>> more = {}) const {
    more.emplace_back("VELTO3_BACKEND", "headless");
    more.emplace_back("XDG_RUNTIME_DIR", runtime_.path());
    return more;
  }

  std::string Program() const { return game_ / "velto3"; }

  testkit::TempDir game_;
  testkit::TempDir runtime_;
  testkit::TempDir scratch_;
};

TEST_F(ProgramTest, TheCloseBoxEndsTheGameCleanly) {
  testkit::WriteFile(scratch_ / "input.txt", "500 close\n");
  testkit::RunResult run =
      testkit::Run({Program()}, Env({{"VELTO3_INPUT", scratch_ / "input.txt"}}), scratch_.path());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_FALSE(testkit::FileExists(game_ / "debug.txt"));
  EXPECT_FALSE(testkit::FileExists(scratch_ / "debug.txt"));
}

TEST_F(ProgramTest, AltF4AndAltSAskToQuit) {
  for (const char* key : {"F4", "S"}) {
    std::string script = "100 key LMENU down\n120 key " + std::string(key) + " down\n";
    testkit::WriteFile(scratch_ / "input.txt", script);
    testkit::RunResult run = testkit::Run(
        {Program()}, Env({{"VELTO3_INPUT", scratch_ / "input.txt"}}), scratch_.path(), 30);
    EXPECT_EQ(run.exit_code, 0) << key << ": " << run.output;
    EXPECT_EQ(run.output.find("no input left"), std::string::npos) << key << ": " << run.output;
  }
}

TEST_F(ProgramTest, ASecondInstanceEndsAtOnce) {
  std::string frames = scratch_ / "frames";
  testkit::MakeFolders(frames);
  int first = testkit::Start({Program()}, Env({{"VELTO3_FRAMES", frames}}), scratch_.path());
  // The first game is up once it presents frames.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::filesystem::is_empty(frames) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(std::filesystem::is_empty(frames));

  // Without a close request the second one would run until killed.
  testkit::RunResult second = testkit::Run({Program()}, Env(), scratch_.path(), 20);
  EXPECT_EQ(second.exit_code, 0) << second.output;
  EXPECT_EQ(second.output, "");
  testkit::Kill(first);
}

}  // namespace
