// A league season's first week played as a person plays it: the real
// program, headless, from the main menu through the season's choice, a
// human team picked in league 3, the week's fixtures, the preview and the
// match played with the keyboard, its result, the week's results and table
// and the next week's fixtures, then out through the exit screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/friendly_run_test_support.h"
#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"

namespace {

// Every 250th frame: one each 5 seconds; every screen below stays longer.
constexpr int kFrameEvery = 250;

using game_run::Click;
using game_run::Line;

constexpr std::uint32_t kForwardX = 150, kArrowY = 425;
constexpr std::uint32_t kMatchStarts = 29000, kKeysFrom = 40000, kMatchOverBy = 420000;
constexpr std::uint32_t kFirstExitTry = 450000, kExitTryStep = 7000, kLastExitTry = 570000;

// The main menu's season button, the league season's, three steps of the
// carousel to league 3, its first team, and on to the preview's kick-off.
std::string PickASeasonTeamInLeagueThree() {
  std::string lines = game_run::SkipStartUpPictures() + Click(6500, 320, 205) + Click(12000, 320, 190);
  for (std::uint32_t t : {12500u, 13000u, 13500u}) lines += Click(t, 540, 130);
  return lines + Click(14000, 150, 171) + Click(17000, kForwardX, kArrowY) /* the fixtures */ +
         Click(23000, kForwardX, kArrowY) /* the preview */ +
         Click(kMatchStarts, kForwardX, kArrowY) /* the match */;
}

// The arrows held in turn with the pass key tapped, which takes the human
// side's kick-offs and restarts.
std::string PlayWithTheKeyboard() {
  const char* arrows[] = {"RIGHT", "UP", "LEFT", "DOWN"};
  std::string lines;
  int k = 0;
  for (std::uint32_t t = kKeysFrom; t < kMatchOverBy - 10000; t += 3000, ++k) {
    const std::string arrow = arrows[k % 4];
    lines += Line(t, "key " + arrow + " down") + Line(t + 1500, "key NUMPAD2 down") +
             Line(t + 1700, "key NUMPAD2 up") + Line(t + 3000, "key " + arrow + " up");
  }
  return lines;
}

// The week's results to the table, the table to the next week's fixtures;
// then the exit icon and YES, again and again: "exit current game" back to
// the main menu, and from there the exit to Windows.
std::string FinishTheWeekAndLeave() {
  std::string lines = Click(kMatchOverBy + 10000, kForwardX, kArrowY) +
                      Click(kMatchOverBy + 20000, kForwardX, kArrowY);
  for (std::uint32_t t = kFirstExitTry; t < kLastExitTry; t += kExitTryStep)
    lines += Click(t, 560, 425) + Click(t + 3500, 230, 270);
  return lines;
}

TEST(SeasonRoad, AWeekOfALeagueSeasonPickedPlayedAndCounted) {
  testkit::TempDir dir;
  const std::string game = dir / "game";
  testkit::LinkGameFolder(game);
  game_run::WriteShortMatchSettings(game);
  const std::string script = game_run::Script(
      {PickASeasonTeamInLeagueThree(), PlayWithTheKeyboard(), FinishTheWeekAndLeave()});
  const game_run::GameRun run = game_run::RunGame(dir, game, {}, script, kFrameEvery, {}, 300);
  ASSERT_EQ(run.run.exit_code, 0) << run.run.output;

  using game_run::Shown;
  const std::vector<Shown> road = {
      Shown::kMainMenu,        Shown::kSeasonSelect,   Shown::kSeasonTeams,  Shown::kSeasonFixtures,
      Shown::kMatchPreview,    Shown::kPreMatch,       Shown::kMatch,        Shown::kResult,
      Shown::kSeasonResults,   Shown::kSeasonTable,    Shown::kSeasonFixtures, Shown::kMainMenu,
      Shown::kExitToWindows};
  const std::vector<game_run::Seen> seen = game_run::ScreensIn(run.frames);
  std::vector<Shown> shown;
  for (const game_run::Seen& s : seen) shown.push_back(s.shown);
  EXPECT_TRUE(shown == road) << game_run::Names(seen);
  // The human team's fixture is marked on its side of its row (the red
  // band behind its name) on both weeks' fixtures.
  using namespace game_run::frame_art;
  for (const game_run::Seen& s : seen) {
    if (s.shown != Shown::kSeasonFixtures) continue;
    const int red = CountIn(s.picture, 72, 175, 570, 355, [](Rgb c) {
      return c.r > 120 && c.r > c.g + 60 && c.r > c.b + 60;
    });
    EXPECT_GT(red, 212 * 15 / 2) << s.frame;
  }
  game_run::KeepScreens(run.frames, seen);
}

}  // namespace
