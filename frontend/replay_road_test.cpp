// The action replay, used as a person uses it: the real program, headless,
// a friendly of the front end against the computer with automatic replays
// on. The pause menu's replay plays the last moments under the replay's
// controls; a step, the slow motion and the exit button work it; the match
// goes on; after the final whistle the highlights play under the same
// controls, their steps showing the highlights' pictures, until the exit
// button (the one they open on) leaves them for the end of the match.
//
// The scripts' times were found by looking at the frames of this run: the
// match is the same every time, so its whistle comes when it came then. A
// change of the match engine or of the data moves it; look at the frames
// again (VELTO3_TEST_FRAMES keeps the telling ones) and move the times.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/friendly_run_test_support.h"
#include "frontend/game_run_test_support.h"
#include "frontend/settings_file.h"
#include "host/testkit/testkit.h"
#include "records/control_settings.h"
#include "records/detail_settings.h"
#include "records/option_tables.h"

namespace {

using game_run::Line;
using game_run::Tap;
using game_run::Tga;

constexpr int kFrameEvery = 25;  // one frame each half second
constexpr std::uint32_t kFrameMs = 20;

bool Light(const Tga& f, int x, int y) {
  const std::uint32_t c = f.At(x, y);
  const std::uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
  return r > 190 && g > 190 && b > 190 && (r > b ? r - b : b - r) < 30;
}

int Count(const Tga& f, int x0, int y0, int x1, int y1, bool (*is)(const Tga&, int, int)) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += is(f, x, y) ? 1 : 0;
  return n;
}

// The replay's controls over the 512x384 match picture: the row of light
// buttons along the bottom.
bool ControlsUp(const Tga& f) {
  if (f.width != 512 || f.height != 384) return false;
  return Count(f, 130, 320, 370, 362, Light) > 4000;
}

// The step-back button's picture (not the selected one in either replay).
std::vector<std::uint32_t> StepBackIcon(const Tga& f) {
  std::vector<std::uint32_t> pixels;
  for (int y = 325; y < 358; ++y)
    for (int x = 232; x < 268; ++x) pixels.push_back(f.At(x, y));
  return pixels;
}

bool MatchShown(const Tga& f) { return game_run::WhatFrameShows(f) == game_run::Shown::kMatch; }

// The shortest friendly, with the automatic replays on.
void WriteReplaySettings(const std::string& game) {
  testkit::ScopedCurrentDir here(game);
  LoadSettingsBytes(nullptr, 0);
  OptionTables.MatchOptions[MATCH_OPTION_LENGTH].value = 0;
  OptionTables.MatchOptions[MATCH_OPTION_SHOOT_OUT].value = 0;
  OptionTables.MatchOptions[MATCH_OPTION_EXTRA_TIME].value = 2;
  OptionTables.MatchOptions[MATCH_OPTION_AUTO_REPLAYS].value = 1;
  WriteSettings();
  SettingsLevels = SettingsLevelsBlock{};
  SettingsFileState = SettingsFileBlock{};
  OptionTables = OptionTablesBlock{};
  ControlSettings = ControlSettingsBlock{};
  DetailSettings = DetailSettingsBlock{};
}

// The kick-off's controller page takes Return; the human's kick-off waits
// for his pass key.
constexpr std::uint32_t kControllerReturn = 28000, kKickOff = 29000;
// Escape opens the pause menu on its first row, the replay; Return plays it.
constexpr std::uint32_t kPause = 38000, kReplay = 39500;
// The controls open on their exit button: left to the step forward, two
// steps; left three times to play, which slows the replay; right four
// times to the exit.
constexpr std::uint32_t kStepSelected = 41000, kStep1 = 42000, kStep2 = 43000;
constexpr std::uint32_t kPlaySelected = 45000, kSlow = 46000;  // shown slowed from 46.5 s
constexpr std::uint32_t kExitSelected = 49500, kExit = 50500;
// The match goes on under the keyboard, then under the taps alone.
constexpr std::uint32_t kPlayOn = 52000, kPlayUntil = 180000, kTapsUntil = 470000;
// The whistle comes after this; the taps then leave the highlights.
constexpr std::uint32_t kWhistleAfter = 395000;
constexpr std::uint32_t kRunEnd = 500000;

// Keyboard set 1: the arrows held in turn with a tap of the pass key
// (numeric pad 2) in each, which also takes the human's kick-offs.
std::string PlayWithTheKeyboard(std::uint32_t from, std::uint32_t to) {
  const char* arrows[] = {"RIGHT", "UP", "LEFT", "DOWN"};
  std::string lines;
  int k = 0;
  for (std::uint32_t t = from; t + 3000 <= to; t += 3000, ++k) {
    const std::string arrow = arrows[k % 4];
    lines += Line(t, "key " + arrow + " down") + Line(t + 1500, "key NUMPAD2 down") +
             Line(t + 1700, "key NUMPAD2 up") + Line(t + 3000, "key " + arrow + " up");
  }
  return lines;
}

// Then only the pass key now and then: it takes the human's kick-offs, and
// on the replay's controls it presses the button they open on, the exit.
std::string KickOffTaps(std::uint32_t from, std::uint32_t to) {
  std::string lines;
  for (std::uint32_t t = from; t < to; t += 4000) lines += Tap(t, "NUMPAD2");
  return lines;
}

std::string ReplayScript() {
  std::string keys;
  for (std::uint32_t t : {kStepSelected, 44000u, 44500u, kPlaySelected}) keys += Tap(t, "LEFT");
  for (std::uint32_t t : {48000u, 48500u, 49000u, kExitSelected}) keys += Tap(t, "RIGHT");
  return game_run::Script({
      game_run::PickAFriendlyAgainstTheComputer(),
      Tap(kControllerReturn, "RETURN"),
      PlayWithTheKeyboard(kKickOff, kPause - 1000),
      Tap(kPause, "ESCAPE"),
      Tap(kReplay, "RETURN"),
      keys,
      Tap(kStep1, "RETURN"),
      Tap(kStep2, "RETURN"),
      Tap(kSlow, "RETURN"),
      Tap(kExit, "RETURN"),
      PlayWithTheKeyboard(kPlayOn, kPlayUntil),
      KickOffTaps(kPlayUntil, kTapsUntil),
      game_run::Click(kRunEnd - 20000, 560, 425) + game_run::Click(kRunEnd - 14500, 230, 270),
  });
}

class ReplayRoad : public ::testing::Test {
 protected:
  void Play(const std::string& script) {
    const std::string game = dir_ / "game";
    testkit::LinkGameFolder(game);
    WriteReplaySettings(game);
    run_ = game_run::RunGame(dir_, game, {}, script, kFrameEvery, {{"VELTO3_QUIT_AFTER", "520000"}}, 200);
  }

  std::string FrameName(std::uint32_t ms) const {
    std::string last;
    for (const std::string& name : game_run::FramesIn(run_.frames)) {
      if (std::stoul(name.substr(6, 6)) * kFrameMs > ms) break;
      last = name;
    }
    return last;
  }

  Tga FrameAt(std::uint32_t ms) const {
    Tga frame;
    const std::string name = FrameName(ms);
    EXPECT_TRUE(!name.empty() && game_run::ReadTga(run_.frames + "/" + name, frame)) << ms;
    return frame;
  }

  void Keep(std::uint32_t ms, const std::string& as) const {
    game_run::KeepFrame(run_.frames, FrameName(ms), as + ".tga");
  }

  template <typename Is>
  std::uint32_t FirstTime(std::uint32_t from, std::uint32_t to, Is is) const {
    for (std::uint32_t ms = from; ms <= to; ms += kFrameEvery * kFrameMs)
      if (is(FrameAt(ms))) return ms;
    return 0;
  }

  testkit::TempDir dir_;
  game_run::GameRun run_;
};

TEST_F(ReplayRoad, APersonReplaysStepsSlowsLeavesAndLeavesTheHighlights) {
  Play(ReplayScript());
  ASSERT_EQ(run_.run.exit_code, 0) << run_.run.output;

  // The live match before the pause, without the controls.
  EXPECT_TRUE(MatchShown(FrameAt(kPause - 500)));
  EXPECT_FALSE(ControlsUp(FrameAt(kPause - 500)));
  Keep(kPause - 500, "1-live");

  // From the replay's start to its exit the controls stand over the
  // replay, stepped and slowed on.
  const Tga replay = FrameAt(kStep1 + 500);
  for (std::uint32_t ms = kReplay + 2000; ms < kExit; ms += 1000) EXPECT_TRUE(ControlsUp(FrameAt(ms))) << ms;
  Keep(kReplay + 2000, "2-replay");
  Keep(kStep2 + 500, "3-replay-stepped");
  Keep(kSlow + 1500, "4-replay-slow");

  // The exit: the live match goes on.
  const Tga after = FrameAt(kExit + 1500);
  EXPECT_TRUE(MatchShown(after));
  EXPECT_FALSE(ControlsUp(after));
  Keep(kExit + 1500, "5-after-the-replay");

  // After the whistle the end of the match (its play-again question, then
  // the result) comes once the highlights were left: the controls stood
  // just before it, with the highlights' step pictures.
  const std::uint32_t result = FirstTime(kWhistleAfter, kRunEnd - 20000, [](const Tga& f) {
    return game_run::WhatFrameShows(f) == game_run::Shown::kResult;
  });
  ASSERT_NE(result, 0u) << "the result after the highlights";
  std::uint32_t highlights = 0;
  for (std::uint32_t ms = kWhistleAfter; ms < result; ms += kFrameEvery * kFrameMs)
    if (ControlsUp(FrameAt(ms))) highlights = ms;
  ASSERT_NE(highlights, 0u) << "the highlights after the whistle";
  EXPECT_GT(highlights + 8000, result) << "the highlights lead on to the end of the match";
  EXPECT_NE(StepBackIcon(FrameAt(highlights)), StepBackIcon(replay))
      << "the steps of the highlights are the previous and next highlights";
  Keep(highlights, "6-highlights");
  Keep(result + 500, "7-result");
}

}  // namespace
