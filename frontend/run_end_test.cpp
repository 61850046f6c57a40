// How a run of the real program ends when nobody answers it: bounded by
// VELTO3_QUIT_AFTER, or ended by Ctrl+C or SIGTERM, wherever it is, it ends
// with status 0 and its lock released, leaving its files as they were; and
// a file-size limit fails the settings or camera file's write, not the game.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"

namespace {

using game_run::Shown;

// The bytes of a settings file the runs must leave as they were.
std::string OldSettings() { return std::string(3288, '\x01'); }

// A program folder of links to the build's, with a settings file of its own.
class RunEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::LinkGameFolder(game_.path());
    ASSERT_TRUE(testkit::WriteFile(game_ / "data/settings.dat", OldSettings()));
    ASSERT_TRUE(testkit::ReadFile(game_ / "camera.dat", camera_));
  }

  // No settings file: the match takes the front end's defaults (its length
  // among them), as a new installation's does.
  void WithoutSettings() {
    std::filesystem::remove(game_ / "data/settings.dat");
    settings_kept_ = false;
  }

  game_run::Env Headless(const std::string& script, int frame_every) const {
    game_run::Env env{{"VELTO3_BACKEND", "headless"},
                      {"VELTO3_FRAMES", frames_},
                      {"VELTO3_FRAME_EVERY", std::to_string(frame_every)},
                      {"XDG_RUNTIME_DIR", dir_.path()}};
    if (!script.empty()) env.emplace_back("VELTO3_INPUT", game_run::ScriptFile(dir_, script));
    return env;
  }

  // What a run that ended unasked leaves: the settings and camera files as
  // they were, no temporary file and no lock held.
  void ExpectNothingWritten(const std::string& which) const {
    std::string bytes;
    EXPECT_EQ(testkit::ReadFile(game_ / "data/settings.dat", bytes), settings_kept_) << which;
    if (settings_kept_) {
      EXPECT_EQ(bytes, OldSettings()) << which;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(game_ / "camera.dat")) << which;
    EXPECT_TRUE(testkit::ReadFile(game_ / "camera.dat", bytes)) << which;
    EXPECT_EQ(bytes, camera_) << which;
    ExpectNoTemporaryFile(which);
    EXPECT_FALSE(testkit::LockHeldIn(dir_ / "velto3")) << which;
  }

  void ExpectNoTemporaryFile(const std::string& which) const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game_.path()))
      EXPECT_NE(entry.path().extension(), ".tmp") << which << ": " << entry.path();
  }

  // The last frame written that is surely whole (the one before the newest).
  bool LastWholeFrame(game_run::Tga& frame, std::string* name = nullptr) const {
    const std::vector<std::string> names = game_run::FramesIn(frames_);
    if (names.size() < 2) return false;
    if (name) *name = names[names.size() - 2];
    return game_run::ReadTga(frames_ + "/" + names[names.size() - 2], frame);
  }

  testkit::TempDir game_;
  testkit::TempDir dir_;
  std::string frames_ = dir_ / "frames";
  std::string camera_;
  bool settings_kept_ = true;
};

// The frame number of a frame's file name (frame-NNNNNN.tga).
std::uint64_t FrameNumber(const std::string& name) {
  return std::stoull(name.substr(6, 6));
}

// Whether a word is a score, "<h>-<a>".
bool IsScore(const std::string& word) {
  const std::size_t dash = word.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (i != dash && (word[i] < '0' || word[i] > '9')) return false;
  return true;
}

// Whether the output holds a match's result line ("<home> <h>-<a> <away>").
bool HasResultLine(const std::string& output) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> all;
    for (std::string w; words >> w;) all.push_back(w);
    for (std::size_t i = 1; i + 1 < all.size(); ++i)
      if (IsScore(all[i])) return true;
  }
  return false;
}

// A run that VELTO3_QUIT_AFTER bounds gets its close request at its time and,
// still going 5,000 ms later, ends there wherever it is: in the start-up's
// pictures (which take no close request), on the exit screen the request
// opened and nobody answers, or in a match whose request came before its
// window (0 is at once).
TEST_F(RunEnd, AQuitBoundEndsTheRunFiveSecondsAfterItsCloseRequest) {
  struct Case {
    const char* where;
    std::vector<std::string> args;
    std::string script;
    std::uint64_t quit_after;
    Shown last;  // what the last frame shows
  };
  const Case cases[] = {
      {"start-up pictures", {}, "", 2000, Shown::kOther},
      {"exit screen",
       {},
       game_run::Script({game_run::SkipStartUpPictures(), "1000 close\n"}),
       3000,
       Shown::kExitToWindows},
      {"match", {"-KVNX"}, "", 0, Shown::kPreMatch},
  };
  constexpr int kFrameEvery = 25;  // one each half second
  for (const Case& c : cases) {
    std::filesystem::remove_all(frames_);
    testkit::MakeFolders(frames_);
    std::vector<std::string> command{game_ / "velto3"};
    command.insert(command.end(), c.args.begin(), c.args.end());
    game_run::Env env = Headless(c.script, kFrameEvery);
    env.emplace_back("VELTO3_QUIT_AFTER", std::to_string(c.quit_after));
    const testkit::RunResult run = testkit::Run(command, env, "", 120);
    EXPECT_EQ(run.exit_code, 0) << c.where << ": " << run.output;
    EXPECT_FALSE(HasResultLine(run.output)) << c.where << ": " << run.output;
    // The last frame is the end's: within a second of the deadline.
    const std::vector<std::string> names = game_run::FramesIn(frames_);
    ASSERT_FALSE(names.empty()) << c.where;
    const std::uint64_t ended_ms = FrameNumber(names.back()) * 20;
    const std::uint64_t deadline = c.quit_after + 5000;
    EXPECT_LE(ended_ms, deadline) << c.where;
    EXPECT_GE(ended_ms + 1000 + kFrameEvery * 20, deadline) << c.where;
    game_run::Tga last;
    ASSERT_TRUE(game_run::ReadTga(frames_ + "/" + names.back(), last)) << c.where;
    EXPECT_EQ(game_run::ShownName(game_run::WhatFrameShows(last)), game_run::ShownName(c.last))
        << c.where;
    ExpectNothingWritten(c.where);
  }
}

// Ctrl+C and SIGTERM end the game promptly in the front end, on the exit
// screen and in a match, as a window closed with nobody to answer.
TEST_F(RunEnd, SigintAndSigtermEndTheGameWhereverItIs) {
  struct Case {
    const char* where;
    std::vector<std::string> args;
    std::string script;
    Shown shown;  // what the game shows when the signal comes
  };
  const Case cases[] = {
      {"main menu", {}, game_run::SkipStartUpPictures(), Shown::kMainMenu},
      {"exit screen",
       {},
       game_run::Script({game_run::SkipStartUpPictures(), "1000 close\n"}),
       Shown::kExitToWindows},
      {"match", {"-KVNX"}, "", Shown::kMatch},
  };
  for (const Case& c : cases) {
    for (int number : {SIGINT, SIGTERM}) {
      const std::string which = std::string(c.where) + ", signal " + std::to_string(number);
      std::filesystem::remove_all(frames_);
      testkit::MakeFolders(frames_);
      std::vector<std::string> command{game_ / "velto3"};
      command.insert(command.end(), c.args.begin(), c.args.end());
      int pid = -1;
      {
        testkit::StartGate gate;
        pid = gate.Start(command, Headless(c.script, 10), dir_ / "output.txt");
        gate.Open();
      }
      // Until the game shows the place (bounded: the sanitizer build is slow).
      bool there = false;
      int ended_code = 0;
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(180);
      while (!there && std::chrono::steady_clock::now() < give_up) {
        ASSERT_FALSE(testkit::Ended(pid, ended_code)) << which << " ended by itself";
        game_run::Tga frame;
        there = LastWholeFrame(frame) && game_run::WhatFrameShows(frame) == c.shown;
        if (!there) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!there) testkit::Kill(pid);
      ASSERT_TRUE(there) << which << ": never shown";
      EXPECT_TRUE(testkit::LockHeldIn(dir_ / "velto3")) << which;
      const auto sent = std::chrono::steady_clock::now();
      testkit::SendSignal(pid, number);
      const int code = testkit::Wait(pid, 60);
      EXPECT_EQ(code, 0) << which;
      EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(10)) << which;
      std::string output;
      testkit::ReadFile(dir_ / "output.txt", output);
      EXPECT_FALSE(HasResultLine(output)) << which << ": " << output;
      ExpectNothingWritten(which);
    }
  }
}

// Past a file-size limit the exit screen's settings write fails as any
// failed write: the game says so, keeps the old file, leaves no temporary
// file and ends as it was asked to.
TEST_F(RunEnd, AFileSizeLimitFailsTheSettingsWriteNotTheGame) {
  const game_run::Env env{
      {"VELTO3_BACKEND", "headless"},
      {"VELTO3_INPUT", game_run::ScriptFile(dir_, game_run::LeaveThroughExitScreen(1000))},
      {"XDG_RUNTIME_DIR", dir_.path()}};
  const testkit::RunResult run =
      testkit::RunWithFileSizeLimit({game_ / "velto3"}, env, "", 1024, 60);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("data/settings.dat cannot be written (File too large)"),
            std::string::npos)
      << run.output;
  ExpectNothingWritten("settings write");
}

// The same limit at the camera file's write after a match: the write fails,
// the old file stays, and the match's result line is printed.
TEST_F(RunEnd, AFileSizeLimitFailsTheCameraWriteAndTheResultIsPrinted) {
  WithoutSettings();
  const game_run::Env env{{"VELTO3_BACKEND", "headless"}, {"XDG_RUNTIME_DIR", dir_.path()}};
  const testkit::RunResult run =
      testkit::RunWithFileSizeLimit({game_ / "velto3", "-KVNX"}, env, "", 0, 900);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("camera.dat cannot be written (File too large)"), std::string::npos)
      << run.output;
  EXPECT_TRUE(HasResultLine(run.output)) << run.output;
  ExpectNothingWritten("camera write");
}

}  // namespace
