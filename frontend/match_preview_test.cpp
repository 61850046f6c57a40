/*
 * Drives the preview screen with a simulated mouse and checks the shared state, and in places the
 * drawn pixels, that come out. The fixture sets up a friendly with the panel already in place and
 * replaces the match with a stub, so that StartPreviewMatch returns at once. Most cases set the
 * game type and a few globals, run one frame or one match and read the result. Click positions are
 * written as plain numbers, the panel's resting place (71, 103) plus an offset, so a change of
 * layout has to be made here as well. The league test installs a stub of its own that writes
 * scores, and follows two matches through a whole week.
 */
#include "frontend/match_preview.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/friendly_select.h"
#include "frontend/front_end_match.h"
#include "frontend/front_end_screen_test_support.h"
#include "frontend/front_end_sounds.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_season.h"
#include "host/crt/crt.h"
#include "match/match_state.h"
#include "frontend/screen_ids.h"
#include "frontend/sprite_map.h"

namespace {

// The code under test keeps its state in globals, so SetUp builds a known starting point and
// TearDown clears what the tests change before the base class finishes.
class MatchPreviewTest : public front_end_screen::ScreenTest {
 protected:
  void SetUp() override {
    // Goes first because the teams below are read from the league tables.
    ScreenTest::SetUp();
    FrontEndState.CurrentScreen = SCREEN_MATCH_PREVIEW;
    FrontEndState.CurrentGameType = GAME_FRIENDLY;
    FrontEndTeams.HomeTeam = static_cast<std::uint16_t>(Leagues.LeagueTables[0][3].Team);
    FrontEndTeams.AwayTeam = static_cast<std::uint16_t>(Leagues.LeagueTables[1][5].Team);
    // Only the home side is made human here; the management test relies on the away side being the
    // computer's.
    FrontEndTeams.HomeControl = 1;
    // The match is played elsewhere; here it ends as it starts.
    FrontEndMatchHooks.PlayMatch = [] {};
    // Called after the teams are set, since it takes the flags and the ground from them.
    EnterMatchPreviewScreen();
    // Skips the slide. The arrows are tested relative to the panel, so with it still at x 1280 the
    // clicks below would miss.
    FrontEndState.PanelPositions[0] = FrontEndState.PanelTargets[0];
  }
  void TearDown() override {
    // Takes the stub out again, so that a later test does not inherit it.
    FrontEndMatchHooks = {};
    FrontEndMatchState = {};
    FrontEndClock = {};
    ScreenTest::TearDown();
  }
  // The mouse is set before the handler runs because the handler reads the pointer during the
  // call.
  void Frame(std::int32_t x, std::int32_t y, bool press) {
    Mouse(x, y, press);
    ScreenMatchPreview();
  }
  // A click on one of the four arrows of the weather (row 0) and the
  // stadium (row 1), left or right.
  void Arrow(int row, int direction) {
    // The added 11 and 12 put the pointer inside the arrow instead of on its corner. The right
    // weather arrow is clicked at (71 + 331 + 11, 103 + 26 + 12) = (413, 141), the left stadium
    // arrow at (235, 190).
    Frame(71 + (direction < 0 ? 153 : 331) + 11, 103 + (row ? 75 : 26) + 12, true);
  }
  std::uint8_t HomeStadium() const { return Database.DatabaseTeams[FrontEndTeams.HomeTeam].stadium; }
};

TEST_F(MatchPreviewTest, EnteringSlidesThePanelInAndLoadsTheTeamsFlagsAndGround) {
  // Entered a second time because SetUp has already moved the panel to its target.
  EnterMatchPreviewScreen();
  EXPECT_EQ(FrontEndState.PanelPositions[0].x, 1280);
  EXPECT_EQ(FrontEndState.PanelPositions[0].y, 103);
  EXPECT_EQ(FrontEndState.PanelTargets[0].x, 71);
  EXPECT_EQ(FrontEndState.PanelTargets[0].y, 103);
  EXPECT_EQ(Flags.FlagA, static_cast<std::int8_t>(Database.DatabaseTeams[FrontEndTeams.HomeTeam].flag));
  EXPECT_EQ(Flags.FlagB, static_cast<std::int8_t>(Database.DatabaseTeams[FrontEndTeams.AwayTeam].flag));
  EXPECT_EQ(FrontEndMatch.MatchStadium, HomeStadium());
}

TEST_F(MatchPreviewTest, WeatherAndStadiumArrowsWrapRound) {
  // Starts at the last choice so that the first click crosses the end of the range; the next goes
  // back over it and the third makes an ordinary step.
  FrontEndTeams.MatchWeatherChoice = 10;
  Arrow(0, 1);
  EXPECT_EQ(FrontEndTeams.MatchWeatherChoice, 0);
  Arrow(0, -1);
  EXPECT_EQ(FrontEndTeams.MatchWeatherChoice, 10);
  Arrow(0, -1);
  EXPECT_EQ(FrontEndTeams.MatchWeatherChoice, 9);
  // Crosses the lower end first, 0 to 30, then returns over the upper end.
  FrontEndMatch.MatchStadium = 0;
  Arrow(1, -1);
  EXPECT_EQ(FrontEndMatch.MatchStadium, 30u);
  Arrow(1, 1);
  EXPECT_EQ(FrontEndMatch.MatchStadium, 0u);
  Arrow(1, 1);
  EXPECT_EQ(FrontEndMatch.MatchStadium, 1u);
  // Hovering alone changes nothing.
  Frame(71 + 331 + 11, 103 + 26 + 12, false);
  EXPECT_EQ(FrontEndTeams.MatchWeatherChoice, 9);
}

TEST_F(MatchPreviewTest, OnlyTheFreeGameTypesOfferTheConditions) {
  struct Case {
    int game;
    bool offered;
  } cases[] = {{GAME_FRIENDLY, true},        {GAME_CUSTOM_SEASON, true},
               {GAME_CUSTOM_KNOCKOUT_STAGE, true}, {GAME_CUSTOM_LEAGUE_STAGE, true},
               {GAME_LEAGUE_SEASON, false},  {GAME_QUICK_MATCH, false},
               {GAME_PRACTICE, false},       {GAME_KNOCKOUT_CUP, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    FrontEndState.CurrentGameType = c.game;
    // Starts from a weather other than 0, so the forced reset can be told from a click that did
    // nothing. Where the conditions are offered, one click on each right arrow gives weather 5 and
    // stadium 8.
    FrontEndTeams.MatchWeatherChoice = 4;
    FrontEndMatch.MatchStadium = 7;
    Arrow(0, 1);
    Arrow(1, 1);
    EXPECT_EQ(FrontEndTeams.MatchWeatherChoice, c.offered ? 5 : 0);
    EXPECT_EQ(FrontEndMatch.MatchStadium, c.offered ? 8u : HomeStadium());
  }
}

// Needs no fixture, as the function works from its argument alone. The three values are the random
// choice and both ends of the rest.
TEST(WeatherChoice, ChoiceZeroIsRandomAndTheOthersTheCodeBelow) {
  EXPECT_EQ(WeatherCodeOfChoice(0), 10);
  EXPECT_EQ(WeatherCodeOfChoice(1), 0);
  EXPECT_EQ(WeatherCodeOfChoice(10), 9);
}

// Covers the three outcomes of RecordPreviewResult that need no competition: back to the main
// menu, staying on the preview in silence, and staying with a message box for a type it does not
// list.
TEST_F(MatchPreviewTest, AfterTheMatchTheGameGoesOnByItsType) {
  struct Case {
    int game;
    int screen;
    bool box;
  } cases[] = {
      {GAME_FRIENDLY, SCREEN_MAIN_MENU, false},   {GAME_PRACTICE, SCREEN_MAIN_MENU, false},
      {GAME_QUICK_MATCH, SCREEN_MAIN_MENU, false}, {GAME_NETWORK, SCREEN_MATCH_PREVIEW, false},
      {GAME_TEAM_EDITOR, SCREEN_MATCH_PREVIEW, false}, {GAME_NONE, SCREEN_MATCH_PREVIEW, true},
      {GAME_CUP_SELECT, SCREEN_MATCH_PREVIEW, true}, {13, SCREEN_MATCH_PREVIEW, true},
  };
  // The screen, clock, choice and panel are set again for each case, because the case before has
  // changed them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    FrontEndState.CurrentScreen = SCREEN_MATCH_PREVIEW;
    FrontEndState.CurrentGameType = c.game;
    FrontEndState.IdleClockStart = 0;
    // The match itself runs with weather code 2, so finding 3 afterwards shows that the choice was
    // put back.
    FrontEndTeams.MatchWeatherChoice = 3;
    // A place that is neither the start nor the target, so the later check can only pass if
    // StartPreviewMatch moved the panel.
    FrontEndState.PanelPositions[0] = {500, 50};
    ::testing::internal::CaptureStderr();
    StartPreviewMatch();
    const std::string boxes = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(FrontEndState.CurrentScreen, c.screen);
    // The message box is recognised by its text on the captured error output, and its absence is
    // checked for the other types too.
    EXPECT_EQ(boxes.find("UNKNOWN GAME TYPE") != std::string::npos, c.box) << boxes;
    EXPECT_EQ(FrontEndTeams.MatchWeatherChoice, 3) << "the choice comes back after the match";
    // The panel is checked only where the preview stays up, since on the way to the menu that
    // screen's own entry code runs as well.
    if (c.screen == SCREEN_MAIN_MENU) {
      EXPECT_EQ(FrontEndState.IdleClockStart, FrontEndClock.GameClock);
    } else {
      EXPECT_EQ(FrontEndState.PanelPositions[0].x, 71) << "the panel snapped to its place";
    }
  }
}

TEST_F(MatchPreviewTest, AMatchThatCouldNotOpenItsDisplayLeadsToTheModeError) {
  // The game is a friendly, which would end at the main menu; the failure has to win over that.
  FrontEndMatchState.MatchRendererFailed = 1;
  StartPreviewMatch();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MODE_ERROR);
}

// The cases cover each access level: 1 for a human side in a friendly, 2 for one in the league
// season, and 0 for a computer side in either.
TEST_F(MatchPreviewTest, TheTeamButtonsOpenTheTeamsManagementWithTheirAccess) {
  struct Case {
    int game, home_control, x, team_side, access;
  } cases[] = {{GAME_FRIENDLY, 1, 71, 0, 1},       {GAME_FRIENDLY, 1, 464, 1, 0},
               {GAME_LEAGUE_SEASON, 1, 71, 0, 2},  {GAME_LEAGUE_SEASON, 0, 71, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.game << " at " << c.x);
    FrontEndState.CurrentScreen = SCREEN_MATCH_PREVIEW;
    FrontEndState.CurrentGameType = c.game;
    FrontEndTeams.HomeControl = c.home_control;
    TeamManagement = {};
    // -1 is none of the values the code writes, so a missing write cannot pass for access 0.
    TeamManagement.ManagementAccess = -1;
    // 50 across and 16 down from the button's corner at y 362, which lies on the button.
    Frame(c.x + 50, 362 + 16, true);
    EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_TEAM_MANAGEMENT);
    EXPECT_EQ(TeamManagement.ManagementScreenTeam,
              c.team_side ? FrontEndTeams.AwayTeam : FrontEndTeams.HomeTeam);
    EXPECT_EQ(TeamManagement.ManagementAccess, c.access);
  }
}

TEST_F(MatchPreviewTest, TheBackArrowReturnsToTheScreenTheGameCameFrom) {
  struct Case {
    int game, screen;
  } cases[] = {{GAME_FRIENDLY, SCREEN_FRIENDLY},
               {GAME_LEAGUE_SEASON, SCREEN_SEASON_FIXTURES},
               {GAME_PRACTICE, SCREEN_PRACTICE},
               {GAME_KNOCKOUT_CUP, SCREEN_KNOCKOUT_ROUND},
               {GAME_CUSTOM_KNOCKOUT_STAGE, SCREEN_KNOCKOUT_ROUND},
               {GAME_MINI_LEAGUE, SCREEN_MINI_LEAGUE_TABLE},
               {GAME_CUSTOM_LEAGUE_STAGE, SCREEN_MINI_LEAGUE_TABLE},
               {GAME_CUSTOM_SEASON, SCREEN_CUSTOM_SEASON_FIXTURES},
               {GAME_QUICK_MATCH, SCREEN_MAIN_MENU},
               {GAME_NETWORK, SCREEN_MATCH_PREVIEW}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    FrontEndState.CurrentScreen = SCREEN_MATCH_PREVIEW;
    FrontEndState.CurrentGameType = c.game;
    // Set by hand, because the preview reads this flag and does not work out the arrow's hit
    // itself.
    FrontEndState.BackClicked = 1;
    // The point lies clear of the team buttons, so the press reaches the back arrow's check alone.
    // The network case shows it: the screen stays as it was.
    Frame(90, 420, true);
    EXPECT_EQ(FrontEndState.CurrentScreen, c.screen);
  }
}

TEST_F(MatchPreviewTest, TheBarsRunFromTheirStartWithTheCapAtTheEnd) {
  // Finds the first and last lit column of a row. A row with nothing lit gives 640 and -1, which
  // no expected bar matches.
  const auto lit_columns = [&](int y) {
    int first = 640, last = -1;
    for (int x = 0; x < 640; ++x)
      if (At(x, y)) first = std::min(first, x), last = std::max(last, x);
    return std::pair<int, int>{first, last};
  };
  // The three bars are drawn 40 rows apart and each is read 5 rows below its top, so one does not
  // show up in another's row.
  DrawBarRight(300, 20, 100);
  // 50 steps and a cap 12 wide: columns 300 to 361.
  EXPECT_EQ(lit_columns(25), (std::pair<int, int>{300, 300 + 50 + 12 - 1}));
  DrawBarLeft(300, 60, 100);
  // The same length to the left is columns 238 to 299; column 300 itself stays dark, as the start
  // is the bar's outer edge.
  EXPECT_EQ(lit_columns(65), (std::pair<int, int>{300 - 50 - 12, 299}));
  DrawBarRight(300, 100, 0);
  EXPECT_EQ(lit_columns(105), (std::pair<int, int>{300, 311})) << "the cap alone";
}

TEST_F(MatchPreviewTest, AFriendlyGoesFromTheTeamListToThePreviewWithBothSidesHuman) {
  // Clears the control flag set by the fixture, so the human sides checked at the end must come
  // from the team selection.
  FrontEndTeams = {};
  FrontEndState.CurrentScreen = SCREEN_FRIENDLY;
  FrontEndState.PanelPositions[0] = {68, 112};
  FrontEndState.PanelTargets[0] = {69, 112};
  FrontEndState.PanelPositions[1] = FrontEndState.PanelTargets[1] = {68, 164};
  // Picks entries 2 and 7 of a list in two columns of five. Both are in row 2, at y 151 + 80 + 20
  // = 251, the first at x 100 and the second at x 350.
  for (int s : {2, 7}) {
    Mouse(s < 5 ? 100 : 350, 151 + 40 * (s % 5) + 20, true);
    RunFriendlyTeamSelect();
  }
  FrontEndState.ForwardClicked = 1;
  Mouse(130, 420, true);
  RunFriendlyTeamSelect();
  // Stops the test here if the screen is wrong, as the control flags would then say nothing about
  // the hand-over.
  ASSERT_EQ(FrontEndState.CurrentScreen, SCREEN_MATCH_PREVIEW);
  // The match itself and the way back to the menu are the whole program's
  // to show (its end-to-end test plays them).
  EXPECT_EQ(FrontEndTeams.HomeControl, 1);
  EXPECT_EQ(FrontEndTeams.AwayControl, 1);
}

TEST_F(MatchPreviewTest, ThePreviewShowsTheTeamsPlatesBarsAndConditions) {
  FrontEndTeams.MatchWeatherChoice = 7;
  FrontEndState.CurrentScreen = SCREEN_MATCH_PREVIEW;
  Mouse(71 + 331 + 11, 103 + 75 + 12);  // the right stadium arrow lit
  DrawSurroundings();
  ScreenMatchPreview();
  DrawPointer();
  WriteScreen("match-preview");
  // The areas lie just inside the plates, whose corners are at (71, 103 + 126) = (71, 229) and (71
  // + 250, 229) = (321, 229).
  EXPECT_GT(BlueShare(75, 232, 315, 255), 0.5) << "the home name plate";
  EXPECT_GT(RedShare(325, 232, 565, 255), 0.5) << "the away name plate";
  EXPECT_GT(TeamStrength.TeamStrengthBars[0][0], 0);
  // The first home bar runs left from x 289 on row y 266.
  const int length = TeamStrength.TeamStrengthBars[0][0] / 2;
  // Compares the bar's first column, 288, with one halfway along it. Both are the same repeated
  // step, so the pixels must match; x 289 is 71 + 218 and y 266 is 103 + 163.
  EXPECT_EQ(At(289 - 1, 266 + 5), At(289 - length / 2, 266 + 5));
}

// Two human teams play in the same week: after the first match the
// preview shows the second at once, the computer's fixtures still to play;
// after the second the computer plays the rest of the week and the results
// show, each match's score in its own fixture's slot.
TEST_F(MatchPreviewTest, AWeeksHumanMatchesFollowOneAnotherBeforeTheRestIsPlayed) {
  FrontEndState.CurrentGameType = GAME_LEAGUE_SEASON;
  // A fixed seed makes the simulated scores the same on every run, which the goal count at the end
  // depends on.
  crt::srand(3);
  LeagueSeason = {};
  // Cleared so that PrepareWeekFixtures sets up the week afresh.
  Leagues.WeekFixturesReady = 0;
  PrepareWeekFixtures();
  // Week 0: league 3's fixture 2 pairs row 12 with row 2; league 7's
  // fixture 4 row 13 with row 4.
  Leagues.LeagueTables[3][2].Control = 1;
  Leagues.LeagueTables[7][13].Control = 1;
  // Picks league 3's match first. The stub below tells the two matches apart by the league, so
  // this order matters.
  ASSERT_EQ(FindUserFixture(), 1);
  FrontEndMatchHooks.PlayMatch = [] {
    // The fixture's league still names the match being played here, since the next one is looked
    // up only when the result is recorded.
    const bool first = Fixtures.UserFixtureLeague == 3;
    // The scores are 2-1, then 0-3 with a shoot-out of 0-4. They are uneven and unlike each other,
    // so swapped sides or mixed-up matches would show.
    Match.TeamScore[0] = first ? 2 : 0;
    Match.TeamScore[1] = first ? 1 : 3;
    Match.ShootOutScore[0] = 0;
    Match.ShootOutScore[1] = first ? 0 : 4;
  };
  StartPreviewMatch();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MATCH_PREVIEW);
  EXPECT_EQ(Fixtures.UserFixtureLeague, 7);
  EXPECT_EQ(Fixtures.UserFixtureIndex, 4);
  EXPECT_EQ(FrontEndTeams.HomeTeam, static_cast<std::uint16_t>(Leagues.LeagueTables[7][13].Team));
  EXPECT_EQ(Flags.FlagA, static_cast<std::int8_t>(Database.DatabaseTeams[FrontEndTeams.HomeTeam].flag));
  EXPECT_EQ(Fixtures.LeagueFixtures[3][2].State, 0);
  // 24 result slots to a league, so this is slot 74; the second match below goes to 24 * 7 + 4 =
  // 172.
  const SeasonResult first = Fixtures.SeasonResults[24 * 3 + 2];
  EXPECT_EQ(first.HomeGoals, 2);
  EXPECT_EQ(first.AwayGoals, 1);
  // League 2 comes before the human match's league, so a week simulated too early would show here.
  // Its 24 rows make 12 fixtures.
  for (std::int32_t i = 0; i < 12; ++i) {
    const SeasonResult& r = Fixtures.SeasonResults[24 * 2 + i];
    ASSERT_EQ(r.HomeGoals + r.AwayGoals, 0) << "league 2 waits for the last human match";
  }
  EXPECT_EQ(Leagues.WeekFixturesReady, 0);

  StartPreviewMatch();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_RESULTS);
  const SeasonResult second = Fixtures.SeasonResults[24 * 7 + 4];
  EXPECT_EQ(second.AwayGoals, 3);
  EXPECT_EQ(second.AwayShootoutGoals, 4);
  EXPECT_EQ(Fixtures.SeasonResults[24 * 3 + 2].HomeGoals, 2) << "a played result is not played again";
  int goals = 0;
  for (std::int32_t league = 0; league < kSeasonLeagues; ++league)
    for (std::int32_t i = 0; i < LeagueRowCount(league) / 2; ++i) {
      // Walks the slots in use only: a league with fewer than 24 rows has fewer than 12 fixtures,
      // and the rest of its run is passed over.
      const SeasonResult& r = Fixtures.SeasonResults[24 * league + i];
      goals += r.HomeGoals + r.AwayGoals;
      EXPECT_EQ(r.HomeShootoutGoals, 0);
      // Of the whole week just the second scripted match had a shoot-out, so goals in any other
      // slot would mean a result stored in the wrong place.
      if (league != 7 || i != 4) {
        EXPECT_EQ(r.AwayShootoutGoals, 0);
      }
    }
  EXPECT_GT(goals, 100) << "the computer played the week";
  // TearDown does not reset these two, and a played week left behind would reach later tests.
  LeagueSeason = {};
  Fixtures = {};
}

}  // namespace
