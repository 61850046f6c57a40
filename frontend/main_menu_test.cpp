/*
 * Checks the main menu by placing a pointer, running UpdateMainMenu and reading what it left in
 * the global front-end, team, league and cup blocks. One call draws the buttons, finds the hovered
 * one and acts on a click, so no test needs a second frame. Values are planted before each click,
 * so that a reset shows as a change and an untouched field as the planted value. The quick match
 * tests build on the same fixture and add a team table that makes repeated draws likely.
 */
#include "frontend/main_menu.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "frontend/screens.h"
#include "frontend/screens_test_support.h"
#include "host/crt/crt.h"
#include "host/testkit/testkit.h"

namespace {

using screens_test::SpriteColour;
using G = FrontEndGraphicsBlock;

class MainMenuTest : public screens_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
    EnterMainMenuScreen();
    SettlePanels();
  }
  // Ends the slide at once by putting both panels on their targets. Labels are drawn at 320 +
  // (panel.x - target.x), so they then stand at 320.
  static void SettlePanels() {
    for (int p = 0; p < 2; ++p) FrontEndState.PanelPositions[p] = FrontEndState.PanelTargets[p];
  }
  // Inside button k of the column.
  static std::int32_t ButtonY(int k) { return FrontEndState.PanelPositions[1].y + 40 * k + 10; }
  static std::int32_t ButtonX() { return FrontEndState.PanelPositions[1].x + 20; }
  // The pointer position is worked out from the panel before the update runs, since the button's
  // action may move the panels.
  static void ClickButton(int k) {
    Click(ButtonX(), ButtonY(k));
    UpdateMainMenu();
  }
};

TEST_F(MainMenuTest, TheFrameAndSixButtonsSitOnTheTwoPanelsAndTheHoveredOneIsLit) {
  // The pointer only rests on button 3. Without a click UpdateMainMenu returns before any action,
  // so the screen checked at the end is still the menu.
  Point(ButtonX(), ButtonY(3));
  UpdateMainMenu();
  EXPECT_EQ(Pixel(FrontEndState.PanelPositions[0].x + 2, FrontEndState.PanelPositions[0].y + 2),
            SpriteColour(&G::NewMenuSprites, 0));
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(Pixel(ButtonX() + 100, ButtonY(k)), SpriteColour(&G::NewMenuSprites, k == 3 ? 1 : 2))
        << k;
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MAIN_MENU);
}

TEST_F(MainMenuTest, AFriendlyForgetsEverySideOfTheFriendlyBefore) {
  // Fills the leagues beyond 27 too, so that the end of the reset range can be seen below.
  for (std::size_t league = 0; league < std::size(Leagues.LeagueTables); ++league)
    for (LeagueTableRow& row : Leagues.LeagueTables[league]) row.FriendlySide = 1;
  FrontEndTeams.HomeTeam = 4;
  FrontEndTeams.AwayTeam = 9;
  FrontEndTeams.TeamListScroll = 10;
  FrontEndState.CompetitionUnderway = 1;
  ClickButton(0);
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_FRIENDLY);
  EXPECT_EQ(FrontEndState.CurrentGameType, GAME_FRIENDLY);
  EXPECT_EQ(FrontEndState.CompetitionUnderway, 0);
  EXPECT_EQ(FrontEndTeams.HomeTeam, kNoTeam);
  EXPECT_EQ(FrontEndTeams.AwayTeam, kNoTeam);
  EXPECT_EQ(FrontEndTeams.TeamListScroll, 0);
  for (int league = 0; league <= 27; ++league)
    for (const LeagueTableRow& row : Leagues.LeagueTables[league])
      ASSERT_EQ(row.FriendlySide, 0xFF) << league;
  // The reset covers leagues 0 to 27, so league 28 keeps its planted 1.
  EXPECT_EQ(Leagues.LeagueTables[28][0].FriendlySide, 1);
  // The friendly restarts the slide: the second panel, settled before the click, is back at its
  // starting x of 1280.
  EXPECT_EQ(FrontEndState.PanelTargets[0].x, 69);
  EXPECT_EQ(FrontEndState.PanelPositions[1].x, 1280);
}

TEST_F(MainMenuTest, TheOtherButtonsStartTheirGames) {
  struct Case {
    int button;
    std::int32_t screen, type;
    PanelPoint target0;
  };
  // Buttons 0 and 4 have tests of their own. The editor's expected target is the planted {7, 7},
  // because its action leaves the panel targets alone.
  for (const Case& c : {Case{1, SCREEN_CUP_SELECT, GAME_CUP_SELECT, {187, 149}},
                        Case{2, SCREEN_SEASON_SELECT, GAME_LEAGUE_SEASON, {187, 158}},
                        Case{3, SCREEN_PRACTICE_SETUP, GAME_PRACTICE, {187, 158}},
                        Case{5, SCREEN_TEAM_EDITOR, GAME_TEAM_EDITOR, {7, 7}}}) {
    SCOPED_TRACE(c.button);
    Restart();
    EnterMainMenuScreen();
    SettlePanels();
    // Planted after settling. The buttons hang on panel 1's position, so this does not move the
    // place to click.
    FrontEndState.PanelTargets[0] = {7, 7};
    FrontEndTeams.TeamListScroll = 5;
    FrontEndState.CompetitionUnderway = 1;
    KnockoutCup.TeamsRemaining = 4;
    KnockoutCup.KnockoutMatchesPlayed = 3;
    LeagueSeason.SeasonWeek = 12;
    ClickButton(c.button);
    EXPECT_EQ(FrontEndState.CurrentScreen, c.screen);
    EXPECT_EQ(FrontEndState.CurrentGameType, c.type);
    EXPECT_EQ(FrontEndState.CompetitionUnderway, 0);
    EXPECT_EQ(FrontEndTeams.TeamListScroll, 0);
    EXPECT_EQ(FrontEndState.PanelTargets[0].x, c.target0.x);
    EXPECT_EQ(FrontEndState.PanelTargets[0].y, c.target0.y);
    const bool cup = c.button == 1;
    // Only the cup's button touches the cup: 4 teams become 16 and 3 matches played become 0. The
    // other buttons must leave both as planted.
    EXPECT_EQ(KnockoutCup.TeamsRemaining, cup ? 16 : 4);
    EXPECT_EQ(KnockoutCup.KnockoutMatchesPlayed, cup ? 0 : 3);
    EXPECT_EQ(LeagueSeason.SeasonWeek, c.button == 2 ? 0 : 12);
  }
}

TEST_F(MainMenuTest, ALeagueSeasonHandsEveryLeagueTeamToTheComputer) {
  for (std::size_t league = 0; league < std::size(Leagues.LeagueTables); ++league) {
    // League 3 claims 30 teams, more than the 24 rows expected to be cleared below, which tests
    // the cap on the row count.
    Leagues.LeagueTeamCounts[league] = league == 3 ? 30 : 10;
    for (LeagueTableRow& row : Leagues.LeagueTables[league]) row.Control = 1;
  }
  ClickButton(2);
  for (int league = 0; league <= 26; ++league) {
    // Rows past the count keep their 1: with 10 teams, rows 0 to 9 are cleared and row 10 is not.
    const int count = league == 3 ? 24 : 10;
    for (int row = 0; row < kLeagueRows; ++row)
      ASSERT_EQ(Leagues.LeagueTables[league][row].Control, row < count ? 0 : 1)
          << league << " " << row;
  }
  // Control is cleared for leagues 0 to 26 only, one league fewer than the friendly's reset of
  // sides.
  EXPECT_EQ(Leagues.LeagueTables[27][0].Control, 1);
  EXPECT_EQ(Leagues.LeagueTables[28][0].Control, 1);
}

// The last season's standings go: every row of every league starts again.
TEST_F(MainMenuTest, ALeagueSeasonStartsWithCleanTables) {
  for (auto& league : Leagues.LeagueTables)
    for (LeagueTableRow& row : league) {
      row.Played = 5, row.GoalsFor = 9, row.GoalsAgainst = 4, row.Points = 11;
      row.Wins = 3, row.Losses = 0, row.Draws = 2, row.PoolMark = 1;
    }
  ClickButton(2);
  for (const auto& league : Leagues.LeagueTables)
    for (const LeagueTableRow& row : league) {
      // Before the click these sums were 29 and 5.
      ASSERT_EQ(row.Played + row.GoalsFor + row.GoalsAgainst + row.Points, 0);
      ASSERT_EQ(row.Wins + row.Losses + row.Draws, 0);
    }
}

TEST_F(MainMenuTest, WithoutNetworkServicesABoxSaysSoAndTheMenuStays) {
  // The data files' checksums are taken first.
  testkit::ScopedCurrentDir game(testkit::GameDir());
  // The sides are forgotten before the services are tried, so this team is lost even though the
  // start fails.
  FrontEndTeams.HomeTeam = 3;
  FrontEndState.CompetitionUnderway = 1;
  ::testing::internal::CaptureStderr();
  ClickButton(4);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("CANT INIT NETWORK SERVICES"), std::string::npos) << said;
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(FrontEndState.CurrentGameType, GAME_NONE);
  // The failed action returns false, so the menu skips both the button sound and the clearing of
  // this flag.
  EXPECT_EQ(FrontEndState.CompetitionUnderway, 1);
  EXPECT_EQ(FrontEndTeams.HomeTeam, kNoTeam);
}

class QuickMatchTest : public MainMenuTest {
 protected:
  // Leagues 21..24 hold only two teams between them, so most draws repeat
  // a team.
  static void FillCupLeagues() {
    // Team 501 sits in one of the 64 places a draw can reach (league 23, row 5) and 500 in the
    // other 63. Only 126 of the 4096 possible pairs differ, so the redraw loop has to run many
    // times. Rows from 16 on hold 999, which would show up if a draw went past the sixteenth row.
    for (int league = 21; league <= 24; ++league)
      for (int row = 0; row < kLeagueRows; ++row)
        Leagues.LeagueTables[league][row].Team =
            row < 16 ? (row == 5 && league == 23 ? 501 : 500) : 999;
  }
};

TEST_F(QuickMatchTest, TheForwardArrowPlaysTwoDifferentTeamsBothHuman) {
  FillCupLeagues();
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    // A fixed seed makes each pass repeatable, and twenty of them give different runs of repeated
    // pairs.
    crt::srand(seed);
    FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
    // The menu only reads this flag, so the test sets it by hand. The click on the arrow is still
    // needed, and it must lie off the buttons.
    FrontEndState.ForwardClicked = 1;
    FrontEndTeams.HomeControl = FrontEndTeams.AwayControl = 0;
    Click(kForwardX, kArrowY);
    UpdateMainMenu();
    EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MATCH_PREVIEW);
    EXPECT_EQ(FrontEndState.CurrentGameType, GAME_QUICK_MATCH);
    EXPECT_NE(FrontEndTeams.HomeTeam, FrontEndTeams.AwayTeam);
    // Compared as a set because either team may be at home.
    EXPECT_EQ(std::set<int>({FrontEndTeams.HomeTeam, FrontEndTeams.AwayTeam}),
              std::set<int>({500, 501}));
    EXPECT_EQ(FrontEndTeams.HomeControl, 1);
    EXPECT_EQ(FrontEndTeams.AwayControl, 1);
  }
}

TEST_F(QuickMatchTest, APressOnAButtonIsNeverAQuickMatch) {
  FillCupLeagues();
  FrontEndState.ForwardClicked = 1;
  ClickButton(5);
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_TEAM_EDITOR);
  EXPECT_EQ(FrontEndState.CurrentGameType, GAME_TEAM_EDITOR);

  FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
  FrontEndState.CurrentGameType = GAME_NONE;
  testkit::ScopedCurrentDir game(testkit::GameDir());
  ::testing::internal::CaptureStderr();
  // A button whose action fails still uses up the press: the menu returns without looking at the
  // forward flag, which is still set.
  ClickButton(4);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MAIN_MENU);

  // Without the press the arrow's flag alone does nothing.
  Point(kForwardX, kArrowY);
  UpdateMainMenu();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MAIN_MENU);
}

}  // namespace
