// The in-match menus, used as a person uses them: the real program,
// headless, a friendly of the front end against the computer, steered with
// the keyboard through the kick-off's controller page, the pause menu and
// its pages, the half-time statistics, a substitution and the quit
// question, to the result and out through the exit screen.
//
// The scripts' times were found by looking at the frames of these runs: the
// match is the same every time, so its stoppages and goals come when they
// came then. A change of the match engine or of the data moves them; look at
// the frames again (VELTO3_TEST_FRAMES keeps the telling ones) and move the
// times with them.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "frontend/friendly_run_test_support.h"
#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"

namespace {

using game_run::Line;
using game_run::Tap;
using game_run::Tga;

// Every 25th frame: one each half second of the clock.
constexpr int kFrameEvery = 25;
constexpr std::uint32_t kFrameMs = 20;

// ---- What a frame of the match shows ----

bool Red(const Tga& f, int x, int y) {
  const std::uint32_t c = f.At(x, y);
  return (c >> 16 & 0xFF) > 140 && (c >> 8 & 0xFF) < 90 && (c & 0xFF) < 100;
}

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

// A menu page over the match (512x384): the pages' red heading bar along
// the bottom and their light rows above it. A match panel has the bar but
// few rows.
bool PageUp(const Tga& f) {
  if (f.width != 512 || f.height != 384) return false;
  return Count(f, 150, 338, 500, 364, Red) > 2500 && Count(f, 140, 60, 500, 330, Light) > 20000;
}

// The name of the team page's row `k` (0 the keeper), as pixels: the rows
// are opaque, so one name in one row looks the same whatever the match
// behind does.
std::string TeamRowName(const Tga& f, int k) {
  const int top = static_cast<int>(84.8 + 16.8 * k) + 3;
  std::string pixels;
  for (int y = top; y < top + 10; ++y)
    for (int x = 150; x < 300; ++x) pixels += std::to_string(f.At(x, y)) + ",";
  return pixels;
}

// The backdrop left of the pages, where the camera's live view shows.
int BackdropDifference(const Tga& a, const Tga& b) {
  int n = 0;
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 110; ++x) n += a.At(x, y) != b.At(x, y) ? 1 : 0;
  return n;
}

// ---- The result screen (640x480) ----

bool White(const Tga& f, int x, int y) { return game_run::frame_art::White(game_run::frame_art::At(f, x, y)); }

// The big digit of a one-digit score, as the white pixels of its place; a
// side's digit lies 270 pixels right of the other's.
std::vector<bool> ScoreDigit(const Tga& f, int side) {
  std::vector<bool> mask;
  for (int y = 215; y < 290; ++y)
    for (int x = 120; x < 230; ++x) mask.push_back(White(f, x + 270 * side, y));
  return mask;
}

// White text in a side's column of scorers under the score.
int ScorerText(const Tga& f, int side) {
  const int centre = side == 0 ? 200 : 440;
  return Count(f, centre - 70, 308, centre + 70, 350, White);
}

// ---- A run and its frames ----

class MatchMenusRoad : public ::testing::Test {
 protected:
  void Play(const std::string& script) {
    const std::string game = dir_ / "game";
    testkit::LinkGameFolder(game);
    game_run::WriteShortMatchSettings(game);
    run_ = game_run::RunGame(dir_, game, {}, script, kFrameEvery, {}, 300);
  }

  // The frame written last at or before `ms` of the clock (the frames are
  // the screen's, one each 20 ms from the first).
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

  // The first time from `from` on (to `to`) that a written frame satisfies
  // `is`; 0 for none.
  template <typename Is>
  std::uint32_t FirstTime(std::uint32_t from, std::uint32_t to, Is is) const {
    for (std::uint32_t ms = from; ms <= to; ms += kFrameEvery * kFrameMs)
      if (is(FrameAt(ms))) return ms;
    return 0;
  }

  // The road's screens in order, from the main menu out through the exit
  // screen.
  void ExpectTheWholeRoad() const {
    using game_run::Shown;
    const std::vector<Shown> road = {Shown::kMainMenu, Shown::kFriendly, Shown::kMatchPreview,
                                     Shown::kPreMatch, Shown::kMatch,    Shown::kResult,
                                     Shown::kMainMenu, Shown::kExitToWindows};
    const std::vector<game_run::Seen> seen = game_run::ScreensIn(run_.frames);
    std::vector<Shown> shown;
    for (const game_run::Seen& s : seen) shown.push_back(s.shown);
    EXPECT_TRUE(shown == road) << game_run::Names(seen);
  }

  testkit::TempDir dir_;
  game_run::GameRun run_;
};

// The exit icon, then YES, from `ms` on.
std::string LeaveThroughTheExitIcon(std::uint32_t ms) {
  return game_run::Click(ms, 560, 425) + game_run::Click(ms + 5500, 230, 270);
}

// The kick-off's controller page comes up with the keyboard on the home
// side; Return takes it, and the human's kick-off waits for his pass key.
constexpr std::uint32_t kControllerPageUp = 27500, kControllerReturn = 28000;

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

// The pause menu's rows from its first: the away side's rows cannot be
// chosen (nobody holds its controls), so Down steps over them.
struct Step {
  std::uint32_t ms;
  const char* key;
};

std::string Keys(std::initializer_list<Step> steps) {
  std::string lines;
  for (const Step& s : steps) lines += Tap(s.ms, s.key);
  return lines;
}

// The long road: pause, statistics, the camera page, a swap, resume; the
// half-time statistics; a substitution asked for in the menu and made on
// the page that comes up for it; the team page again; quit.
constexpr std::uint32_t kPause = 60000;
constexpr std::uint32_t kStatistics = 65000, kStatisticsBack = 69000;
constexpr std::uint32_t kCamera = 73000, kCameraDown = 74500, kCameraBack = 77500;
constexpr std::uint32_t kTeam = 80000, kPick = 82500, kSwap = 84500, kTeamBack = 86000;
constexpr std::uint32_t kResume = 93000;
// From here on the times follow the half-time whistle.
constexpr std::uint32_t kHalfTimeShift = 32000;
constexpr std::uint32_t After(std::uint32_t ms) { return ms + kHalfTimeShift; }
constexpr std::uint32_t kPlayUntil = After(200000);  // quiet from here through half-time
constexpr std::uint32_t kAskSubstitution = After(228000);
constexpr std::uint32_t kSubstitutionPageBy = After(291000), kSubstitute = After(296000);
constexpr std::uint32_t kTeamAgain = After(303000), kQuitYes = After(310500);
constexpr std::uint32_t kRegularEnd = After(340000);  // the second half lasts longer than this

std::string LongScript() {
  return game_run::Script({
      game_run::PickAFriendlyAgainstTheComputer(),
      Tap(kControllerReturn, "RETURN"),
      PlayWithTheKeyboard(29000, kPause - 1000),
      Keys({{kPause, "ESCAPE"},
            // Rows 1, 3, 5, 6: the statistics.
            {61000, "DOWN"}, {62000, "DOWN"}, {63000, "DOWN"}, {64000, "DOWN"},
            {kStatistics, "RETURN"},
            {kStatisticsBack, "ESCAPE"},
            // Rows 1, 3, 5: the camera; two views on.
            {70000, "DOWN"}, {71000, "DOWN"}, {72000, "DOWN"},
            {kCamera, "RETURN"}, {kCameraDown, "DOWN"}, {76000, "DOWN"},
            {kCameraBack, "ESCAPE"},
            // Row 1: the home team; the second and third players swap.
            {79000, "DOWN"}, {kTeam, "RETURN"},
            {81500, "DOWN"}, {kPick, "RETURN"}, {83500, "DOWN"}, {kSwap, "RETURN"},
            {kTeamBack, "ESCAPE"},
            // Rows 1, 3, 5, 6, 7, 8: resume.
            {87000, "DOWN"}, {88000, "DOWN"}, {89000, "DOWN"}, {90000, "DOWN"},
            {91000, "DOWN"}, {92000, "DOWN"}, {kResume, "RETURN"}}),
      PlayWithTheKeyboard(95000, kPlayUntil),
      // Row 3: the home substitution; the menu closes on the request.
      Keys({{After(225000), "ESCAPE"}, {After(226000), "DOWN"}, {After(227000), "DOWN"},
            {kAskSubstitution, "RETURN"},
            // The page comes up at the next stoppage: the second player
            // goes off, the first of the bench comes on.
            {After(292000), "DOWN"}, {After(293000), "RETURN"}, {After(294000), "RIGHT"},
            {After(295000), "DOWN"}, {kSubstitute, "RETURN"},
            {After(299000), "NUMPAD2"},
            {After(301000), "ESCAPE"}, {After(302000), "DOWN"}, {kTeamAgain, "RETURN"},
            // Back, up to the last row (quit), then YES.
            {After(306000), "ESCAPE"}, {After(307000), "UP"}, {After(308000), "RETURN"},
            {After(309500), "DOWN"}, {kQuitYes, "RETURN"}}),
      LeaveThroughTheExitIcon(After(322000)),
  });
}

TEST_F(MatchMenusRoad, APersonPausesChangesTheViewAndThePlayersAndQuitsThroughThePages) {
  Play(LongScript());
  ASSERT_EQ(run_.run.exit_code, 0) << run_.run.output;
  ExpectTheWholeRoad();

  // The kick-off's controller page waits for its Return.
  EXPECT_TRUE(PageUp(FrameAt(kControllerPageUp)));
  EXPECT_FALSE(PageUp(FrameAt(kControllerReturn + 1500)));
  Keep(kControllerPageUp, "1-kick-off-controllers");

  // The pause menu and its pages stand from Escape to Resume.
  EXPECT_FALSE(PageUp(FrameAt(kPause - 500)));
  for (std::uint32_t ms = kPause + 1000; ms < kResume; ms += 500)
    EXPECT_TRUE(PageUp(FrameAt(ms))) << ms;
  EXPECT_FALSE(PageUp(FrameAt(kResume + 1500)));
  Keep(kPause + 1000, "2-pause-menu");
  Keep(kStatistics + 2000, "3-statistics");

  // The camera page shows the view under its selection behind it: a step
  // down the list changes the picture of the paused match.
  const Tga before = FrameAt(kCameraDown - 200), after = FrameAt(kCameraDown + 1000);
  EXPECT_GT(BackdropDifference(before, after), 110 * 384 / 3);
  Keep(kCameraDown - 200, "4-camera-page");
  Keep(kCameraDown + 1000, "5-camera-page-next-view");

  // The swap: the second and third rows change places, as the team page
  // shows them again at the substitution.
  const Tga team = FrameAt(kTeam + 1000);
  const std::uint32_t substitution_page =
      FirstTime(kAskSubstitution + 1500, kSubstitutionPageBy, PageUp);
  ASSERT_NE(substitution_page, 0u) << "the page for the asked substitution";
  const Tga substitution = FrameAt(substitution_page + 1500);
  EXPECT_EQ(TeamRowName(team, 1), TeamRowName(substitution, 2));
  EXPECT_EQ(TeamRowName(team, 2), TeamRowName(substitution, 1));
  EXPECT_EQ(TeamRowName(team, 3), TeamRowName(substitution, 3));
  Keep(kTeam + 1000, "6-team-management");
  Keep(kSwap + 1000, "7-team-management-swapped");
  Keep(substitution_page + 1500, "9-substitution-page");

  // The half-time statistics come up with no key pressed, and close alone.
  const std::uint32_t half_time = FirstTime(kPlayUntil + 1000, kAskSubstitution - 4000, PageUp);
  ASSERT_NE(half_time, 0u) << "the half-time statistics";
  EXPECT_TRUE(PageUp(FrameAt(half_time + 2000)));
  const std::uint32_t closed =
      FirstTime(half_time, kAskSubstitution - 4000, [](const Tga& f) { return !PageUp(f); });
  EXPECT_NE(closed, 0u) << "the half-time statistics close alone";
  EXPECT_LT(closed, half_time + 12000);
  Keep(half_time + 1000, "8-half-time-statistics");

  // The substitute came on: the row of the player who went off shows the
  // substitute's squad number; the others stay.
  EXPECT_FALSE(PageUp(FrameAt(kSubstitute + 1500)));
  const Tga again = FrameAt(kTeamAgain + 1500);
  EXPECT_TRUE(PageUp(again));
  EXPECT_NE(TeamRowName(again, 1), TeamRowName(substitution, 1));
  EXPECT_EQ(TeamRowName(again, 2), TeamRowName(substitution, 2));
  Keep(kTeamAgain + 1500, "10-team-after-substitution");
  Keep(kQuitYes - 500, "11-quit-question");

  // YES ends the match at once: the result shows the computer's win.
  const std::uint32_t result = FirstTime(kQuitYes, kRegularEnd, [](const Tga& f) {
    return game_run::WhatFrameShows(f) == game_run::Shown::kResult;
  });
  ASSERT_NE(result, 0u) << "the result comes before the regular end";
  EXPECT_LT(result, kQuitYes + 3000);
  const Tga shown = FrameAt(result + 1000);
  EXPECT_NE(ScoreDigit(shown, 0), ScoreDigit(shown, 1));
  EXPECT_GT(ScorerText(shown, 1), 20);
  Keep(result + 1000, "12-result");
}

// Quitting a level match forfeits it: the computer is given the goal that
// wins it, credited to one of its players.
constexpr std::uint32_t kEarlyPause = 36000, kEarlyYes = 40500;

std::string ShortScript() {
  return game_run::Script({
      game_run::PickAFriendlyAgainstTheComputer(),
      Tap(kControllerReturn, "RETURN"),
      Tap(30000, "NUMPAD2"),  // the kick-off
      Keys({{kEarlyPause, "ESCAPE"}, {37000, "UP"}, {38000, "RETURN"}, {39500, "DOWN"},
            {kEarlyYes, "RETURN"}}),
      LeaveThroughTheExitIcon(52000),
  });
}

TEST_F(MatchMenusRoad, QuittingALevelMatchGivesTheComputerTheWinningGoal) {
  Play(ShortScript());
  ASSERT_EQ(run_.run.exit_code, 0) << run_.run.output;
  ExpectTheWholeRoad();
  const std::uint32_t result = FirstTime(kEarlyYes, kEarlyYes + 5000, [](const Tga& f) {
    return game_run::WhatFrameShows(f) == game_run::Shown::kResult;
  });
  ASSERT_NE(result, 0u) << "the result comes at once";
  const Tga shown = FrameAt(result + 1000);
  // Level before (no goal in the first seconds), one goal to the away side
  // after, with its scorer: nobody scored for the home side.
  EXPECT_NE(ScoreDigit(shown, 0), ScoreDigit(shown, 1));
  EXPECT_EQ(ScorerText(shown, 0), 0);
  EXPECT_GT(ScorerText(shown, 1), 20);
  Keep(kEarlyYes - 500, "forfeit-quit-question");
  Keep(result + 1000, "forfeit-result");
}

}  // namespace
