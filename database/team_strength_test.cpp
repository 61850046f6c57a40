/*
 * Checks line balancing, the strength bars and simulated matches against hand-worked figures and
 * repeated random runs. The fixture gives teams 0 and 1 separate players and the same formation,
 * and the tests then set skills by line-up slot. Results are read back from the shared
 * TeamStrength block, which the fixture does not clear, so a test that depends on possession or on
 * the random sequence has to set them up itself.
 */
#include "database/team_strength.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/crt/crt.h"
#include "records/line_ups.h"
#include "records/match_settings.h"
#include "records/option_tables.h"

namespace {

class TeamStrengthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int side = 0; side < 2; ++side) {
      Database.DatabaseTeams[side].formation = 1;  // 5 defence (keeper included), 4 midfield, 2 attack
      // Ids 0-15 go to team 0 and 16-31 to team 1, so changing one side's skills leaves the
      // other's alone.
      for (int s = 0; s < 16; ++s) LineUps.LineUpTable[side][s] = static_cast<std::uint16_t>(16 * side + s);
    }
  }
  void Skills(int side, int first_slot, int count, int value) {
    for (int s = first_slot; s < first_slot + count; ++s)
      std::memset(Database.DatabasePlayers[LineUps.LineUpTable[side][s]].skills, value, 6);
  }
  SimulatedMatch& state() { return TeamStrength.SimulatedMatchState; }
};

TEST_F(TeamStrengthTest, Balancing) {
  std::int32_t a = 1900, b = 1300;
  BalanceLineStrengths(a, b);
  EXPECT_EQ(a, 1900);
  EXPECT_EQ(b, 1650);
  a = 1300, b = 1900;
  BalanceLineStrengths(a, b);
  EXPECT_EQ(a, 1650);
  a = 1700, b = 1300;  // 400 apart: left alone
  BalanceLineStrengths(a, b);
  EXPECT_EQ(b, 1300);

  Skills(0, 0, 11, 10);
  Skills(0, 9, 2, 255);  // first team's attack: 1530 a player
  Skills(1, 0, 11, 10);
  SimulateMatchResult(0, 1);
  // Six skills of 255 make 1530, and times 6 that is 9180; the other attack, at 360, is raised to
  // 8930. The remaining lines hold skills of 10, so 60 * 6 = 360.
  EXPECT_EQ(state().attack[0], 1530 * 6);
  EXPECT_EQ(state().attack[1], 1530 * 6 - 250);
  EXPECT_EQ(state().defence[0], 360);
  EXPECT_EQ(state().defence[1], 360);
  EXPECT_EQ(state().midfield[1], 360);
}

TEST_F(TeamStrengthTest, StrengthBars) {
  // Zero skills are clamped up to the lower limits, which gives empty bars.
  Skills(0, 0, 11, 0);
  Skills(1, 0, 11, 130);
  for (int s = 0; s < 11; ++s) Database.DatabasePlayers[LineUps.LineUpTable[1][s]].skills[5] = 250;
  ComputeTeamStrengthBars(0, 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(TeamStrength.TeamStrengthBars[0][i], 0) << i;
  EXPECT_EQ(TeamStrength.TeamStrengthBars[1][0], (130 - 40) * 240 / 180);
  // 25 * 240 / 110 rounds down to 54.
  EXPECT_EQ(TeamStrength.TeamStrengthBars[1][4], (130 - 105) * 240 / 110);
  EXPECT_EQ(TeamStrength.TeamStrengthBars[1][5], 240);  // clamped at the upper limit
  OptionTables.MatchOptions[MATCH_OPTION_EQUAL_PLAYERS].value = 1;
  ComputeTeamStrengthBars(0, 1);
  for (const auto& row : TeamStrength.TeamStrengthBars)
    for (std::int32_t bar : row) EXPECT_EQ(bar, 150);
}

// With every skill 0 each line is 1 and every draw is rand() % 1 = 0: no
// one ever wins a duel, the ball stays at the centre and possession changes
// at every one of the 600 steps, two draws a step.
TEST_F(TeamStrengthTest, PossessionCarriesOverBetweenMatches) {
  Skills(0, 0, 11, 0);
  Skills(1, 0, 11, 0);
  for (std::int32_t start : {1, 0}) {
    crt::srand(99);
    state().possession = start;
    // A left-over score shows that the match clears it.
    state().goals[0] = 7;
    SimulateMatchResult(0, 1);
    EXPECT_EQ(state().defence[0], 1);
    EXPECT_EQ(state().attack[1], 1);
    // 600 changes of possession are an even number, so the ball ends with the side that started.
    EXPECT_EQ(state().possession, start);
    EXPECT_EQ(state().position, 1000);
    EXPECT_EQ(state().goals[0], 0);
    EXPECT_EQ(state().goals[1], 0);
    // The next number must be the 1201st after the seed, which confirms how many draws the match
    // made.
    const int next = crt::rand();
    crt::srand(99);
    for (int i = 0; i < 1200; ++i) crt::rand();
    EXPECT_EQ(next, crt::rand());
  }
}

TEST_F(TeamStrengthTest, StrongerTeamsWinMoreAndRunsRepeat) {
  Skills(0, 0, 11, 200);
  Skills(1, 0, 11, 60);
  crt::srand(5);
  int wins[2] = {}, goals = 0;
  std::vector<std::pair<int, int>> results;
  for (int match = 0; match < 40; ++match) {
    SimulateMatchResult(0, 1);
    const int lead = state().goals[0] - state().goals[1];
    if (lead > 0) ++wins[0];
    if (lead < 0) ++wins[1];
    goals += state().goals[0] + state().goals[1];
    if (lead > 3) {
      EXPECT_EQ(state().position, 1810);
    }
    if (lead < -3) {
      EXPECT_EQ(state().position, 199);
    }
    results.emplace_back(state().goals[0], state().goals[1]);
  }
  EXPECT_GT(wins[0], wins[1]);
  EXPECT_GT(goals, 0);
  crt::srand(5);
  // Possession carries over between matches, so the replay needs the starting state as well as the
  // seed.
  state() = SimulatedMatch{};
  for (const auto& [first, second] : results) {
    SimulateMatchResult(0, 1);
    EXPECT_EQ(state().goals[0], first);
    EXPECT_EQ(state().goals[1], second);
  }
}

TEST_F(TeamStrengthTest, FormationOutOfRangeIsRefused) {
  // The table's rows are 0 to 11, so 12 is the first number past its end.
  Database.DatabaseTeams[1].formation = 12;
  EXPECT_EXIT(SimulateMatchResult(0, 1), ::testing::ExitedWithCode(1), "");
}

}  // namespace
