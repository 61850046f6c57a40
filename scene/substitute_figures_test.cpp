#include "scene/substitute_figures.h"

#include <gtest/gtest.h>

#include "database/match_teams.h"
#include "match/match_state.h"

namespace {

class SubstituteFiguresTest : public ::testing::Test {
 protected:
  SubstituteFiguresTest() {
    ResetMatchGlobals();
    MatchTeams = MatchSquadBlock{};
    for (int k = 0; k < kMatchSquadEntries; ++k) {
      MatchSquadEntry& e = MatchTeams.MatchSquads[k];
      e.shirt = 100 + k;
      e.height = static_cast<std::uint32_t>(150 + k);
      e.skills[0] = static_cast<std::uint8_t>(k);
    }
    for (int r = 0; r < kPlayerStatsRows; ++r)
      Match.PlayerMatchStats[r].passes = static_cast<std::uint16_t>(r);
    for (int r = 0; r < kBenchStatsRows; ++r)
      Match.BenchMatchStats[r].passes = static_cast<std::uint16_t>(500 + r);
  }
  ~SubstituteFiguresTest() override {
    ResetMatchGlobals();
    MatchTeams = MatchSquadBlock{};
  }
};

TEST_F(SubstituteFiguresTest, TheIncomingPlayerTakesTheLeavingPlayersEntryRowAndShirt) {
  Match.MatchPlayers[14].shirt_slot = 7;
  SwapSubstituteFigure(14, 33);
  const MatchSquadEntry& slot = MatchTeams.MatchSquads[14];
  const MatchSquadEntry& bench = MatchTeams.MatchSquads[33];
  EXPECT_EQ(slot.height, 183u) << "the slot's entry is the bench player's";
  EXPECT_EQ(slot.skills[0], 33);
  EXPECT_EQ(bench.height, 164u) << "the bench entry is the player who went off";
  EXPECT_EQ(slot.match_bytes[2], 33) << "each keeps the other's index";
  EXPECT_EQ(bench.match_bytes[2], 14);
  EXPECT_EQ(Match.PlayerMatchStats[14].passes, 508) << "his figures start from the bench row";
  EXPECT_EQ(Match.BenchMatchStats[8].passes, 14) << "and the leaving player's go with him";
  EXPECT_EQ(Match.MatchPlayers[14].shirt_slot, 133);
}

TEST_F(SubstituteFiguresTest, IndexesOutsideThePlayersOrTheBenchChangeNothing) {
  const int calls[][2] = {{-1, 25}, {22, 25}, {3, 24}, {3, 35}, {3, -7}};
  for (const auto& call : calls) {
    SwapSubstituteFigure(call[0], call[1]);
  }
  for (int k = 0; k < kMatchSquadEntries; ++k) EXPECT_EQ(MatchTeams.MatchSquads[k].shirt, 100 + k);
  for (int r = 0; r < kBenchStatsRows; ++r) EXPECT_EQ(Match.BenchMatchStats[r].passes, 500 + r);
}

}  // namespace
