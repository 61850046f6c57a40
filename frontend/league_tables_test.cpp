/*
 * Checks the saved row layout, the start-up set-up, the carousel and the table orders against the
 * shared front-end globals. LeagueSetUpTest loads the database for the tests that need real teams,
 * and CarouselTest plays single frames with a placed mouse and panel. The order tests write rows
 * with FillSorted, run a sort and read the teams back with SortedTeams, which also checks that
 * each row travelled whole. As the state is global, the set-up and order tests put back what they
 * changed before the next test runs.
 */
#include "frontend/league_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>
#include <cstring>
#include <set>

#include "database/database.h"
#include "database/team_names.h"
#include "frontend/front_end_screen_test_support.h"
#include "frontend/front_end_state.h"
#include "frontend/league_fixtures.h"
#include "frontend/screen_ids.h"
#include "host/testkit/testkit.h"

namespace {

// Nothing is checked here: the id must be in range and the team must have a name.
char FirstLetter(int team) { return TeamNames.TeamLongNames[team][0]; }

class LeagueSetUpTest : public ::testing::Test {
 protected:
  // The here_ member is constructed before SetUp is called, so the database loads with the game
  // directory already in force.
  void SetUp() override { LoadDatabase(); }
  void TearDown() override {
    // The tests shorten a league's count and rename teams. Assigning an empty block brings back
    // the starting counts as well as blank rows.
    Leagues = {};
    TeamNames = DefaultTeamNames();
  }
  testkit::ScopedCurrentDir here_{testkit::GameDir()};
};

TEST(LeagueTableRow, TheRowIsTheSavedGamesTwentySixBytes) {
  LeagueTableRow row;
  // Two different bytes, so a swapped byte order or a shifted field shows up: 0x0102 must be
  // stored as 02 01.
  row.Team = 0x0102;
  row.Control = 1;
  row.PickMark = 0x0304;
  row.FriendlySide = 0xFF;
  row.Flag = -2;
  row.Played = 38;
  row.GoalsFor = 0x0506;
  row.GoalsAgainst = 0x0708;
  row.Points = -3;
  row.Wins = 9, row.Losses = 10, row.Draws = 11, row.PoolMark = 12, row.SpareByte = 13;
  row.Selectable = 1;
  std::uint8_t bytes[26];
  std::memcpy(bytes, &row, sizeof bytes);
  // The negative words show as two's complement: Flag -2 is FE FF and Points -3 is FD FF. The two
  // zeros after the flag are Spare, which the test does not set.
  const std::uint8_t expected[26] = {0x02, 0x01, 1,    0,    0x04, 0x03, 0xFF, 0,  0xFE,
                                     0xFF, 0,    0,    38,   0,    0x06, 0x05, 0x08, 0x07,
                                     0xFD, 0xFF, 9,    10,   11,   12,   13,   1};
  for (int i = 0; i < 26; ++i) EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
  // 29 leagues of 24 rows at 26 bytes make 18096; 64 cup entries at 6 bytes make 384.
  EXPECT_EQ(sizeof(Leagues.LeagueTables), 18096u);
  EXPECT_EQ(sizeof(Leagues.CupEntries), 384u);
}

TEST_F(LeagueSetUpTest, EveryDatabaseLeagueHoldsItsTeamsInNameOrderWithTheirFlags) {
  Leagues.LeagueTables[0][0].Points = 7;  // the standings stay with the rows
  Leagues.LeagueTables[0][0].Played = 3;
  // A control word left from earlier play, which the set-up must clear.
  Leagues.CupEntries[5].Control = 1;
  SetUpCompetitionTables();
  for (int league = 0; league < 27; ++league) {
    SCOPED_TRACE(league);
    const int n = Leagues.LeagueTeamCounts[league];
    std::set<int> teams;
    for (int row = 0; row < n; ++row) {
      const LeagueTableRow& r = Leagues.LeagueTables[league][row];
      teams.insert(r.Team);
      EXPECT_EQ(r.Flag, static_cast<std::int8_t>(Database.DatabaseTeams[r.Team].flag));
      EXPECT_EQ(r.FriendlySide, kFriendlySideFree);
      EXPECT_EQ(r.Control, 0);
      EXPECT_EQ(r.Selectable, league < 25 ? 1 : 0) << "the hidden leagues 25 and 26";
      if (row > 0) {
        // Less or equal, because teams that share a first letter may stand next to each other.
        EXPECT_LE(FirstLetter(Leagues.LeagueTables[league][row - 1].Team), FirstLetter(r.Team));
      }
    }
    // With n different ids, the lowest 24 * league and the highest n - 1 above it, there is no
    // room for a gap: the sort has neither lost nor doubled a team.
    ASSERT_EQ(teams.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(*teams.begin(), 24 * league);
    EXPECT_EQ(*teams.rbegin(), 24 * league + n - 1);
  }
  EXPECT_EQ(Leagues.LeagueTables[0][0].Points, 7);
  EXPECT_EQ(Leagues.LeagueTables[0][0].Played, 3);
  // The cup's list: the 64 national teams of leagues 19..22 in name order.
  std::set<int> cup;
  for (int i = 0; i < kCupEntryCount; ++i) {
    const CupEntry& e = Leagues.CupEntries[i];
    cup.insert(e.Team);
    EXPECT_EQ(e.Control, 0);
    // The cup entry keeps the flag in an unsigned word, so it is read back as signed before
    // comparing: 0xFFFE is -2 again.
    EXPECT_EQ(static_cast<std::int16_t>(e.Flag), static_cast<std::int8_t>(Database.DatabaseTeams[e.Team].flag));
    if (i > 0) {
      EXPECT_LE(FirstLetter(Leagues.CupEntries[i - 1].Team), FirstLetter(e.Team));
    }
    // Dividing an id by 24 gives its league: 456 is the first id of league 19, and 543, the
    // sixteenth team of league 22, still gives 22.
    EXPECT_GE(e.Team / 24, 19);
    EXPECT_LE(e.Team / 24, 22);
  }
  EXPECT_EQ(cup.size(), 64u);
}

TEST_F(LeagueSetUpTest, NameOrderLooksAtTheFirstLetterOnlyAndMovesTeamAndFlag) {
  const char* names[] = {"Bx", "Aa", "By", "Ab", "Ca"};
  // Limits the sort to the five rows filled below.
  Leagues.LeagueTeamCounts[3] = 5;
  for (int row = 0; row < 5; ++row) {
    TeamNames.TeamLongNames[100 + row] = names[row];
    Leagues.LeagueTables[3][row].Team = static_cast<std::int16_t>(100 + row);
    Leagues.LeagueTables[3][row].Flag = static_cast<std::int16_t>(10 + row);
    Leagues.LeagueTables[3][row].PickMark = static_cast<std::uint16_t>(row);
  }
  SortLeagueByName(3);
  // The A names 101 and 103 come first, then the B names 100 and 102, then 104; within a letter
  // the starting order remains.
  const int order[] = {101, 103, 100, 102, 104};  // ties keep their order
  for (int row = 0; row < 5; ++row) {
    const LeagueTableRow& r = Leagues.LeagueTables[3][row];
    EXPECT_EQ(r.Team, order[row]);
    // Flags start as 10 to 14 beside teams 100 to 104, so a flag that moved with its team is
    // always the id less 90.
    EXPECT_EQ(r.Flag, order[row] - 90);
    EXPECT_EQ(r.PickMark, row) << "the other words stay with their rows";
  }
}

TEST(LeagueCarousel, EachEntryHasItsLabelAndBadges) {
  struct Case {
    int entry, label, small_badge, large_badge;
  } cases[] = {
      {0, 0, 0, 27},   {4, 1, 4, 30},   {6, 3, 6, 30},   {10, 5, 10, 34}, {11, 6, 11, 34},
      {24, 3, 24, 43}, {25, 7, 25, 44}, {26, 7, 26, 45}, {27, 7, 25, 44}, {47, 7, 25, 44},
  };
  // Entry 4 shares large badge 3 with entry 3, giving 27 + 3 = 30. Entry 47, the last on the bonus
  // screen, is odd and so matches entry 25.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(DivisionLabelIndex(c.entry), c.label);
    EXPECT_EQ(SmallBadgeSprite(c.entry), c.small_badge);
    EXPECT_EQ(LargeBadgeSprite(c.entry), c.large_badge);
  }
  EXPECT_STREQ(DivisionLabels[DivisionLabelIndex(10)], "A");
}

class CarouselTest : public front_end_screen::ScreenTest {
 protected:
  // One frame with a click on the strip's left or right arrow, the panel
  // at rest one pixel short of its target.
  void Step(int direction) {
    FrontEndState.PanelPositions[0] = {68, 112};
    FrontEndState.PanelTargets[0] = {69, 112};
    // With the panel one pixel left of its target the arrows stand at x 70 and 511, y 106; the
    // click lands 20 or 28 pixels in and 25 down.
    Mouse(direction < 0 ? 70 + 20 : 511 + 28, 106 + 25, true);
    changed_ = DrawLeagueSelector();
  }
  std::int32_t changed_ = 0;
};

TEST_F(CarouselTest, StepsWrapRoundTheEntriesTheScreenOffers) {
  struct Case {
    int screen, game, count;
  } cases[] = {{SCREEN_FRIENDLY, GAME_FRIENDLY, 28},
               {SCREEN_PRACTICE, GAME_PRACTICE, 28},
               {SCREEN_SEASON_TEAM_SELECT, GAME_LEAGUE_SEASON, 25},
               {SCREEN_BONUS, GAME_NONE, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    FrontEndState.CurrentScreen = c.screen;
    FrontEndState.CurrentGameType = c.game;
    FrontEndTeams.SelectedLeague = 0;
    // Any page but the first, so that the click's reset to 0 can be seen.
    Leagues.TablePage = 3;
    // From entry 0 a step left must wrap to the last entry: 27, 24 or 47 by case. The step right
    // below then wraps back to 0.
    Step(-1);
    EXPECT_EQ(FrontEndTeams.SelectedLeague, c.count - 1);
    EXPECT_EQ(changed_, 1);
    EXPECT_EQ(Leagues.TablePage, 0);
    Step(1);
    EXPECT_EQ(FrontEndTeams.SelectedLeague, 0);
    EXPECT_EQ(CarouselEntryCount(), c.count);
  }
  // A league beyond the entries is pulled back to the last.
  FrontEndState.CurrentScreen = SCREEN_FRIENDLY;
  FrontEndState.CurrentGameType = GAME_FRIENDLY;
  FrontEndTeams.SelectedLeague = 40;
  // The pointer is away from both arrows, so the 1 comes from the pull back to 27 alone; the
  // second call finds nothing to correct and returns 0.
  Mouse(300, 300);
  EXPECT_EQ(DrawLeagueSelector(), 1);
  EXPECT_EQ(FrontEndTeams.SelectedLeague, 27);
  EXPECT_EQ(DrawLeagueSelector(), 0);
}

TEST_F(CarouselTest, TheSelectedLeagueShowsItsBadgeAndName) {
  FrontEndState.CurrentScreen = SCREEN_FRIENDLY;
  FrontEndState.CurrentGameType = GAME_FRIENDLY;
  FrontEndState.PanelPositions[0] = {68, 112};
  FrontEndState.PanelTargets[0] = {69, 112};
  FrontEndTeams.SelectedLeague = 5;
  // Hovering without a click lights the arrow but leaves league 5 selected.
  Mouse(511 + 28, 106 + 25);  // the right arrow lit
  DrawSurroundings();
  DrawLeagueSelector();
  WriteScreen("league-carousel");
  // The name's light well is printed on (black text on grey).
  int dark = 0;
  // Counts pixels whose low five bits are under 8 in the area where the name begins, x 267 being
  // 268 less the panel's one pixel.
  for (int y = 116; y < 130; ++y)
    for (int x = 267; x < 300; ++x) dark += (At(x, y) & 0x1F) < 8 ? 1 : 0;
  EXPECT_GT(dark, 20);
  EXPECT_GT(BlueShare(515, 110, 565, 150), 0.3) << "the lit arrow";
}

// The table order, row by row: the rows as (team, points, goals for,
// goals against), sorted, give the teams in this order.
struct SortCase {
  const char* what;
  std::vector<std::array<int, 4>> rows;
  std::vector<int> order;
};

void FillSorted(const std::vector<std::array<int, 4>>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    LeagueTableRow& r = Leagues.SortedLeagueTable[i];
    // Clears what an earlier case left in the row; rows past the given ones are not touched.
    r = {};
    r.Team = static_cast<std::int16_t>(rows[i][0]);
    r.Points = static_cast<std::int16_t>(rows[i][1]);
    r.GoalsFor = static_cast<std::uint16_t>(rows[i][2]);
    r.GoalsAgainst = static_cast<std::uint16_t>(rows[i][3]);
    // The tag follows from the id, team 7 having 107, so SortedTeams can tell whether a row's
    // other words moved with its team.
    r.Played = static_cast<std::uint16_t>(100 + rows[i][0] % 100);  // it travels with its row
  }
}

std::vector<int> SortedTeams(std::size_t n) {
  std::vector<int> teams;
  for (std::size_t i = 0; i < n; ++i) {
    teams.push_back(Leagues.SortedLeagueTable[i].Team);
    const LeagueTableRow& r = Leagues.SortedLeagueTable[i];
    EXPECT_EQ(r.Played, 100 + r.Team % 100) << "the row's other words went elsewhere";
  }
  return teams;
}

TEST(LeagueTableOrder, PointsThenGoalDifferenceThenGoalsForAndTiesKeepTheirPlace) {
  // A league of ten (league 13) sorts its first ten rows; the teams are
  // numbered by their first places so each row's words can be followed.
  const SortCase cases[] = {
      {"points first", {{0, 1, 0, 0}, {1, 3, 0, 5}, {2, 2, 9, 0}}, {1, 2, 0}},
      {"a negative difference below none",
       {{0, 4, 1, 3}, {1, 4, 2, 2}, {2, 4, 0, 1}, {3, 4, 5, 4}},
       {3, 1, 2, 0}},
      {"goals for when the difference ties", {{0, 6, 1, 1}, {1, 6, 3, 3}, {2, 6, 2, 2}}, {1, 2, 0}},
      {"full ties keep their order",
       {{0, 5, 2, 1}, {1, 5, 2, 1}, {2, 7, 0, 0}, {3, 5, 2, 1}},
       {2, 0, 1, 3}},
  };
  // In the second case the differences are -2, 0, -1 and 1, which gives 3, 1, 2, 0. In the third
  // they are all 0, so the goals 3, 2 and 1 decide.
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.what);
    Leagues = {};
    FrontEndTeams.SelectedLeague = 13;
    FillSorted(c.rows);
    // League 13 sorts ten rows, more than a case supplies, so the remainder is filled with rows
    // that must end up below.
    for (std::size_t i = c.rows.size(); i < 10; ++i) {
      Leagues.SortedLeagueTable[i].Points = -50;  // below every case's rows
      Leagues.SortedLeagueTable[i].Team = static_cast<std::int16_t>(i);
      Leagues.SortedLeagueTable[i].Played = static_cast<std::uint16_t>(100 + i);
    }
    SortLeagueTable();
    EXPECT_EQ(SortedTeams(c.rows.size()), c.order);
  }
  // A full table of 24 in which the ties interleave: the teams of each
  // score keep their order, as a stable sort keeps them (a quicker sort of
  // this many rows need not).
  Leagues = {};
  FrontEndTeams.SelectedLeague = 2;
  std::vector<std::array<int, 4>> rows;
  std::vector<int> order[3];
  for (int team = 0; team < 24; ++team) {
    // The scores run 0, 1, 2, 0, 1, 2 down the table. Goals are equal throughout, so the expected
    // order is teams 2, 5, 8 and so on, then 1, 4, 7, then 0, 3, 6.
    const int score = (team * 7) % 3;
    rows.push_back({team, score, 4, 4});
    order[2 - score].push_back(team);
  }
  FillSorted(rows);
  SortLeagueTable();
  std::vector<int> expected = order[0];
  expected.insert(expected.end(), order[1].begin(), order[1].end());
  expected.insert(expected.end(), order[2].begin(), order[2].end());
  EXPECT_EQ(SortedTeams(24), expected);
  // These tests have no fixture to clean up after them, so the globals are reset by hand.
  Leagues = {};
  FrontEndTeams = {};
}

TEST_F(LeagueSetUpTest, AGroupTableBreaksFullTiesByTheNamesFirstLetterOnly) {
  // Four teams on equal standings: ordered by the first letters, and the
  // two that share one keep their order.
  std::vector<std::pair<char, int>> letters;
  for (int team = 0; team < 24; ++team) letters.emplace_back(FirstLetter(team), team);
  // Pick two teams sharing a first letter and two with other letters.
  int same_a = -1, same_b = -1;
  // The outer condition ends the search once a pair is found, as the break leaves the inner loop
  // only.
  for (std::size_t i = 0; i < letters.size() && same_b < 0; ++i)
    for (std::size_t j = i + 1; j < letters.size(); ++j)
      if (letters[i].first == letters[j].first) {
        same_a = letters[i].second;
        same_b = letters[j].second;
        break;
      }
  // Stops here if no pair was found, since the -1 would otherwise be used as a team id below.
  ASSERT_GE(same_b, 0) << "two teams of league 0 share a first letter";
  int low = -1, high = -1;
  for (const auto& [letter, team] : letters) {
    // Keeps the first team found with an earlier letter; the next line does the same for a later
    // one.
    if (letter < FirstLetter(same_a) && low < 0) low = team;
    if (letter > FirstLetter(same_a) && high < 0) high = team;
  }
  ASSERT_GE(low, 0);
  ASSERT_GE(high, 0);
  Groups.GroupSize = 5;
  // same_b is entered above same_a, so their expected order can come only from keeping ties in
  // place, not from ids. Team 7 has a point more and must lead whatever its letter.
  FillSorted({{high, 3, 2, 2}, {same_b, 3, 2, 2}, {low, 3, 2, 2}, {same_a, 3, 2, 2}, {7, 4, 0, 0}});
  SortGroupTable();
  EXPECT_EQ(SortedTeams(5), (std::vector<int>{7, low, same_b, same_a, high}));
  // The fixture's TearDown does not reset Groups.
  Groups = {};
}

}  // namespace
