/*
 * Drives the season's screens with pointer presses and arrow flags, then checks which screen
 * follows and what the shared globals hold. A test enters a screen with Show, sets the globals its
 * case needs, and runs the screen's handler once per Frame. The order matters: values are set
 * after Show, so that entering the screen cannot overwrite them before the press under test. Back
 * and Forward wrap one such frame, and Picture keeps a drawn frame as an image.
 */
#include "frontend/season_screens.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "frontend/front_end_screen_test_support.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"
#include "management/season_management.h"

namespace {

class SeasonScreensTest : public front_end_screen::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    FrontEndState.CurrentGameType = GAME_LEAGUE_SEASON;
    ClearLeagueStatistics();
  }
  void TearDown() override {
    // These globals outlive a test, so they go back to their start values here; otherwise one
    // test's season would leak into the next.
    Fixtures = {};
    LeagueSeason = {};
    SeasonManagement = {};
    ScreenTest::TearDown();
  }
  // The screen entered and its panels at rest.
  void Show(std::int32_t screen) {
    FrontEndState.CurrentScreen = screen;
    EnterScreen();
    for (int p = 0; p < 2; ++p) FrontEndState.PanelPositions[p] = FrontEndState.PanelTargets[p];
  }
  // The handler is looked up before it runs, so a press that changes CurrentScreen runs only the
  // old screen's handler. The new screen is not entered until a test calls Show.
  void Frame(std::int32_t x, std::int32_t y, bool press = false) {
    Mouse(x, y, press);
    ScreenHandlerOf(FrontEndState.CurrentScreen)();
  }
  void Forward() {
    // The flag stands for the arrow's click and lasts one frame; left set, it would count as a
    // click in later frames too.
    FrontEndState.ForwardClicked = 1;
    Frame(150, 425, true);
    FrontEndState.ForwardClicked = 0;
  }
  void Back() {
    FrontEndState.BackClicked = 1;
    Frame(90, 425, true);
    FrontEndState.BackClicked = 0;
  }
  // The screen drawn whole with the pointer at (x, y), kept as `name`.
  void Picture(const char* name, std::int32_t x = 600, std::int32_t y = 30) {
    // Drawn from back to front: surroundings, screen, pointer. The frame runs without a press, so
    // taking a picture clicks nothing.
    DrawSurroundings();
    Frame(x, y);
    DrawPointer();
    WriteScreen(name);
  }
};

TEST_F(SeasonScreensTest, TheSeasonSelectStartsALeagueSeasonOrACustomOne) {
  struct Case {
    std::int32_t y;  // on the button
    std::int32_t screen, game;
  };
  for (const Case& c : {Case{192, SCREEN_SEASON_TEAM_SELECT, GAME_LEAGUE_SEASON},
                        Case{232, SCREEN_CUSTOM_SEASON_SETUP, GAME_CUSTOM_SEASON}}) {
    SCOPED_TRACE(c.screen);
    Show(SCREEN_SEASON_SELECT);
    // Leftovers of an earlier season, all different from the values expected below, so the checks
    // fail unless the start of a season really resets them.
    LeagueSeason.SeasonYear = 2003;
    LeagueSeason.SeasonWeek = 9;
    Leagues.WeekFixturesReady = 1;
    Leagues.TablePage = 2;
    FrontEndTeams.TeamListScroll = 5;
    Leagues.LeagueTables[4][2].Control = 1;
    if (c.y == 192) Picture("season-select", 320, c.y);
    Frame(320, c.y, true);
    EXPECT_EQ(FrontEndState.CurrentScreen, c.screen);
    EXPECT_EQ(FrontEndState.CurrentGameType, c.game);
    EXPECT_EQ(LeagueSeason.SeasonYear, 1998);
    EXPECT_EQ(LeagueSeason.SeasonWeek, 0);
    EXPECT_EQ(Leagues.TablePage, 0);
    EXPECT_EQ(FrontEndTeams.TeamListScroll, 0);
    EXPECT_EQ(Leagues.LeagueTables[4][2].Control, 0);
    // A league season has its first week's fixtures ready; a custom season
    // builds its own once its teams are chosen.
    EXPECT_EQ(Leagues.WeekFixturesReady, c.game == GAME_LEAGUE_SEASON ? 1 : 0);
  }
  Show(SCREEN_SEASON_SELECT);
  Back();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MAIN_MENU);
}

TEST_F(SeasonScreensTest, TheTeamListTogglesHumanTeamsAndGoesOnOnlyWithOne) {
  Show(SCREEN_SEASON_TEAM_SELECT);
  FrontEndTeams.SelectedLeague = 13;
  Forward();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_TEAM_SELECT) << "no human team";
  // The list's rows are 40 high from y 151, and the added 20 aims at a row's middle: slot 2 is
  // pressed at y 251. Slot 5 is the first row of the right column, so the left one holds slots 0
  // to 4.
  Frame(150, 151 + 40 * 2 + 20, true);  // slot 2
  Frame(400, 151 + 20, true);           // slot 5
  EXPECT_EQ(Leagues.LeagueTables[13][2].Control, 1);
  EXPECT_EQ(Leagues.LeagueTables[13][5].Control, 1);
  // Only slot 5 is given back. Slot 2 stays human, which is what lets the next Forward leave the
  // screen.
  Frame(400, 151 + 20, true);
  EXPECT_EQ(Leagues.LeagueTables[13][5].Control, 0) << "a second click gives it back";
  Picture("season-teams", 400, 171);
  Forward();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_FIXTURES);
  EXPECT_EQ(LeagueSeason.SeasonWeeks, 36);
  Show(SCREEN_SEASON_TEAM_SELECT);
  Back();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_SELECT);
}

TEST_F(SeasonScreensTest, TheFixturesBackArrowGoesToTheTeamsUntilAMatchIsPlayed) {
  for (const std::int32_t underway : {0, 1}) {
    Show(SCREEN_SEASON_FIXTURES);
    // Set after Show so that the value is in place when Back runs; it alone decides between the
    // two screens expected.
    FrontEndState.CompetitionUnderway = underway;
    Back();
    EXPECT_EQ(FrontEndState.CurrentScreen,
              underway ? SCREEN_SEASON_TABLE : SCREEN_SEASON_TEAM_SELECT);
  }
}

// A 24-team table's pages start at rows 0, 12 and 12; the arrows stop at
// its ends.
TEST_F(SeasonScreensTest, TheTablesArrowsTurnItsPagesWithinTheLeague) {
  Show(SCREEN_SEASON_TABLE);
  FrontEndTeams.SelectedLeague = 2;
  // Points fall from 24 to 1 without a tie, so the rows already stand in order of points. The
  // human team in row 20 belongs to the last page, rows 12 to 23.
  for (std::int32_t row = 0; row < 24; ++row) Leagues.LeagueTables[2][row].Points = static_cast<std::int16_t>(24 - row);
  Leagues.LeagueTables[2][20].Control = 1;
  // The third press must change nothing: page 2 is the last one of 24 teams.
  const std::int32_t pages[] = {1, 2, 2};
  for (const std::int32_t page : pages) {
    Frame(540, 375, true);  // the down arrow
    EXPECT_EQ(Leagues.TablePage, page);
  }
  Picture("season-table-last-page");
  // Three presses for two pages: 2 to 1, 1 to 0, and one more that must stay at 0.
  Frame(475, 375, true);
  Frame(475, 375, true);
  Frame(475, 375, true);
  EXPECT_EQ(Leagues.TablePage, 0);
  // The page is 0 again here, so two presses would reach page 2 if the limit did not follow the
  // selected league's size.
  FrontEndTeams.SelectedLeague = 3;  // 20 teams: pages 0 and 1
  Frame(540, 375, true);
  Frame(540, 375, true);
  EXPECT_EQ(Leagues.TablePage, 1);
}

TEST_F(SeasonScreensTest, TheTableGoesOnToTheNextWeekOrTheSeasonsEnd) {
  Show(SCREEN_SEASON_TABLE);
  LeagueSeason.SeasonWeeks = 38;
  // Week 5 of 38 leaves weeks to play, so the year must stay and the next fixtures must be ready.
  LeagueSeason.SeasonWeek = 5;
  Forward();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_FIXTURES);
  EXPECT_EQ(Leagues.WeekFixturesReady, 1);
  EXPECT_EQ(LeagueSeason.SeasonYear, 1998);
  Show(SCREEN_SEASON_TABLE);
  // The week now equals the season's number of weeks, which ends the season and moves the year on
  // by one.
  LeagueSeason.SeasonWeek = 38;
  Forward();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_END);
  EXPECT_EQ(LeagueSeason.SeasonYear, 1999);
  EXPECT_EQ(FrontEndState.PanelTargets[1].x, 70) << "the champion's panel slides in";

  Show(SCREEN_SEASON_TABLE);
  Frame(71 + 50, 362 + 16, true);  // NEWS
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_TOP_SCORERS);
  EXPECT_EQ(TeamManagement.ManagementPageKind, 7);
}

}  // namespace
