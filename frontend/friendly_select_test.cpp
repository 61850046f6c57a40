/*
 * Plays the friendly screen with a pretended mouse, one handler call for each frame, and checks
 * what it leaves in FrontEndTeams, the league rows and the drawn pixels. The fixture opens the
 * screen as a friendly with its panels in place, because the boxes follow the panel while the
 * pointer's areas are fixed. The tests share its small helpers: ClickSlot presses in the middle of
 * a list slot, Frame presses or hovers at a given point, and Row reads the live league table.
 */
#include "frontend/friendly_select.h"

#include <gtest/gtest.h>

#include "frontend/front_end_screen_test_support.h"
#include "frontend/screen_ids.h"

namespace {

class FriendlySelectTest : public front_end_screen::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    FrontEndState.CurrentScreen = SCREEN_FRIENDLY;
    FrontEndState.CurrentGameType = GAME_FRIENDLY;
    // The panels at rest where the screen's preset slides them.
    FrontEndState.PanelPositions[0] = {68, 112};
    FrontEndState.PanelTargets[0] = {69, 112};
    FrontEndState.PanelPositions[1] = FrontEndState.PanelTargets[1] = {68, 164};
  }
  // One frame with a click on list slot s (column 0 for 0..4, 1 for 5..9).
  void ClickSlot(int s) {
    // Slot 7 is pressed at x 350, y 151 + 80 + 20 = 251, the middle of its 40-high row, so
    // rounding at the edges plays no part.
    Mouse(s < 5 ? 100 : 350, 151 + 40 * (s % 5) + 20, true);
    RunFriendlyTeamSelect();
  }
  void Frame(std::int32_t x, std::int32_t y, bool press) {
    Mouse(x, y, press);
    RunFriendlyTeamSelect();
  }
  const LeagueTableRow& Row(int league, int row) const { return Leagues.LeagueTables[league][row]; }
};

TEST_F(FriendlySelectTest, AClickCyclesATeamFreeHumanComputerFreeAndTheFirstPlaysAtHome) {
  const std::uint16_t first = static_cast<std::uint16_t>(Row(0, 0).Team);
  const std::uint16_t second = static_cast<std::uint16_t>(Row(0, 1).Team);
  ClickSlot(0);
  EXPECT_EQ(Row(0, 0).FriendlySide, 1);
  EXPECT_EQ(FrontEndTeams.HomeTeam, first);
  EXPECT_EQ(FrontEndTeams.HomeControl, 1);
  ClickSlot(1);
  EXPECT_EQ(FrontEndTeams.AwayTeam, second);
  EXPECT_EQ(FrontEndTeams.AwayControl, 1);

  ClickSlot(2);  // both sides are taken: refused
  EXPECT_EQ(Row(0, 2).FriendlySide, kFriendlySideFree);
  EXPECT_EQ(FrontEndTeams.HomeTeam, first);
  EXPECT_EQ(FrontEndTeams.AwayTeam, second);

  ClickSlot(0);  // human -> computer
  EXPECT_EQ(Row(0, 0).FriendlySide, 0);
  // Handing the team to the computer keeps its place at home; only the control changes.
  EXPECT_EQ(FrontEndTeams.HomeTeam, first);
  EXPECT_EQ(FrontEndTeams.HomeControl, 0);
  ClickSlot(0);  // computer -> free
  EXPECT_EQ(Row(0, 0).FriendlySide, kFriendlySideFree);
  EXPECT_EQ(FrontEndTeams.HomeTeam, kNoTeam);

  ClickSlot(2);  // the freed home side takes the next team
  EXPECT_EQ(FrontEndTeams.HomeTeam, static_cast<std::uint16_t>(Row(0, 2).Team));
  EXPECT_EQ(FrontEndTeams.HomeControl, 1);
  // The away team is not moved up when home falls free.
  EXPECT_EQ(FrontEndTeams.AwayTeam, second);
}

TEST_F(FriendlySelectTest, AHiddenTeamCannotBeHoveredOrChosenUntilUnlocked) {
  FrontEndTeams.SelectedLeague = 25;
  // The test rests on this row being hidden in the data, so it stops here if it is not.
  ASSERT_EQ(Row(25, 0).Selectable, 0);
  Mouse(100, 171);
  EXPECT_EQ(HoveredFriendlySlot(), -1);
  // A press on the hidden row gets no further than the hover, which gives -1, so neither the row
  // nor the sides change.
  ClickSlot(0);
  EXPECT_EQ(Row(25, 0).FriendlySide, kFriendlySideFree);
  EXPECT_EQ(FrontEndTeams.HomeTeam, kNoTeam);
  // Its slot shows the locked text where the name goes, on the free box.
  const double grey_before = 1 - RedShare(68, 164, 318, 200) - BlueShare(68, 164, 318, 200);
  // Grey is taken as whatever is neither red nor blue inside slot 0's box, which starts at the
  // panel's 68, 164.
  EXPECT_GT(grey_before, 0.9);

  Leagues.LeagueTables[25][0].Selectable = 1;
  Mouse(100, 171);
  EXPECT_EQ(HoveredFriendlySlot(), 0);
  ClickSlot(0);
  EXPECT_EQ(FrontEndTeams.HomeTeam, static_cast<std::uint16_t>(Row(25, 0).Team));
}

TEST_F(FriendlySelectTest, TheHoverFollowsTheListsRowsAndNeverTheEmptySlots) {
  struct Case {
    // A pointer place, the list shown there, and the slot expected, -1 for none.
    int x, y, league, scroll, slot;
  } cases[] = {
      {100, 160, 0, 0, 0}, {100, 340, 0, 0, 4},  {350, 160, 0, 0, 5},  {568, 340, 0, 0, 9},
      {81, 160, 0, 0, -1}, {325, 200, 0, 0, -1}, {100, 352, 0, 0, -1},
      // The 20-team league's last page holds 10 teams, the 10-team league one.
      {350, 160, 0, 10, 5}, {350, 160, 13, 5, -1}, {100, 160, 13, 5, 0},
  };
  // The misses are the left edge itself (81), the gap between the columns (325) and a point below
  // the last row (352). With ten teams at scroll 5 five rows are left, so slot 5 is empty while
  // slot 0 still answers.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " league " << c.league);
    FrontEndTeams.SelectedLeague = c.league;
    FrontEndTeams.TeamListScroll = c.scroll;
    Mouse(c.x, c.y);
    EXPECT_EQ(HoveredFriendlySlot(), c.slot);
  }
}

TEST_F(FriendlySelectTest, TheScrollArrowsStepByFiveWithinTheLeague) {
  // The offsets of 25 and 16 put the pointer inside the arrow's picture rather than on its corner.
  const auto down = [&] { Frame(525 + 25, 363 + 16, true); };
  const auto up = [&] { Frame(462 + 25, 363 + 16, true); };
  down();
  EXPECT_EQ(FrontEndTeams.TeamListScroll, 5);
  down();
  EXPECT_EQ(FrontEndTeams.TeamListScroll, 10);
  down();  // the last page of the 20 teams shows
  EXPECT_EQ(FrontEndTeams.TeamListScroll, 10);
  // Two presses go from 10 to 5 to 0; the third would give -5 and is refused.
  up();
  up();
  up();
  EXPECT_EQ(FrontEndTeams.TeamListScroll, 0);

  FrontEndTeams.SelectedLeague = 13;  // ten teams: never scrolls
  down();
  EXPECT_EQ(FrontEndTeams.TeamListScroll, 0);

  // Another league on the carousel starts at its top.
  FrontEndTeams.SelectedLeague = 0;
  // Scrolls to 5 first, or the return to the top could not be seen.
  down();
  Frame(511 + 28, 106 + 25, true);
  EXPECT_EQ(FrontEndTeams.SelectedLeague, 1);
  EXPECT_EQ(FrontEndTeams.TeamListScroll, 0);
}

TEST_F(FriendlySelectTest, AChosenNameJumpsTheListToItsTeamsPage) {
  struct Case {
    // Rows 12 and 22 start pages 10 and 20, and the list goes one column back from there, to 5 and
    // 15. Rows 7 and 9 go from 5 back to 0, and row 3 is on the first page already.
    int league, row, scroll;
  } cases[] = {{2, 3, 0}, {2, 7, 0}, {2, 12, 5}, {2, 22, 15}, {27 - 1, 9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "league " << c.league << " row " << c.row);
    // Works as a check only while no earlier league lists the same team, since the search stops at
    // the first match.
    ShowTeamInList(Row(c.league, c.row).Team);
    EXPECT_EQ(FrontEndTeams.SelectedLeague, c.league);
    EXPECT_EQ(FrontEndTeams.TeamListScroll, c.scroll);
  }
  // A click on the home name (left of x 323) or the away name.
  FrontEndTeams.HomeTeam = static_cast<std::uint16_t>(Row(4, 14).Team);
  FrontEndTeams.AwayTeam = static_cast<std::uint16_t>(Row(7, 2).Team);
  // Height 380 is within the names' strip of 360 to 400; 300 falls left of the split at 323 and
  // 330 right of it.
  Frame(300, 380, true);
  EXPECT_EQ(FrontEndTeams.SelectedLeague, 4);
  EXPECT_EQ(FrontEndTeams.TeamListScroll, 5);
  Frame(330, 380, true);
  EXPECT_EQ(FrontEndTeams.SelectedLeague, 7);
  EXPECT_EQ(FrontEndTeams.TeamListScroll, 0);
}

TEST_F(FriendlySelectTest, ForwardGoesToThePreviewOnlyWithBothSidesAndBackToTheMenu) {
  // The flag is raised for a single frame and lowered by hand. The press at 130, 420 is clear of
  // the list, the names and the arrows, so nothing else answers it.
  const auto forward = [&] {
    FrontEndState.ForwardClicked = 1;
    Frame(130, 420, true);
    FrontEndState.ForwardClicked = 0;
  };
  ClickSlot(3);
  forward();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_FRIENDLY) << "one side is still free";
  ClickSlot(6);
  forward();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MATCH_PREVIEW);
  // The preview's entry puts its first panel beyond the right edge of the 640-wide screen, with a
  // target to slide in to.
  EXPECT_EQ(FrontEndState.PanelPositions[0].x, 1280);
  EXPECT_EQ(FrontEndState.PanelTargets[0].x, 71);
  const int home = FrontEndTeams.HomeTeam;
  EXPECT_EQ(Flags.FlagA, static_cast<std::int8_t>(Database.DatabaseTeams[home].flag));
  EXPECT_EQ(FrontEndMatch.MatchStadium, Database.DatabaseTeams[home].stadium);

  // Clears the preview's screen and panels. The two teams stay in FrontEndTeams, so Back is tried
  // with both sides still chosen.
  FrontEndState = {};
  FrontEndState.CurrentScreen = SCREEN_FRIENDLY;
  FrontEndState.BackClicked = 1;
  Frame(90, 420, true);
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MAIN_MENU);
}

TEST_F(FriendlySelectTest, TheListShowsFreeChosenAndHoveredTeamsInTheirColours) {
  ClickSlot(0);  // chosen: red
  // The pointer has to leave slot 0, as a hovered slot shows the hover box in place of the red
  // one.
  Mouse(350, 171);  // the hovered slot 5: blue
  DrawSurroundings();
  RunFriendlyTeamSelect();
  // Drawn last so that the pointer lies over the list in the kept picture.
  DrawPointer();
  WriteScreen("friendly-select");
  // Half is enough, because the flag, name, mark and stars cover part of the box.
  EXPECT_GT(RedShare(70, 166, 316, 198), 0.5);
  EXPECT_GT(BlueShare(326, 166, 572, 198), 0.5);
  // Slot 1 is 38 below slot 0, at y 202, so these rows lie inside its box.
  const double grey = 1 - RedShare(70, 204, 316, 236) - BlueShare(70, 204, 316, 236);
  EXPECT_GT(grey, 0.7) << "a free slot";
}

}  // namespace
