/*
 * Runs the two exchanges of a substitution on global blocks in which each entry carries a number
 * of its own, so that a value read back tells where it came from. One fixture fills the squads and
 * statistics rows, the other the figures' model pointers and words. The globals outlive a test, so
 * the constructors set them afresh and the destructors clear them. Each test makes its calls and
 * then reads the globals directly, both those that should have moved and those that should not.
 */
#include "scene/substitute_figures.h"

#include <gtest/gtest.h>

#include <utility>

#include "database/match_teams.h"
#include "match/match_state.h"
#include "scene/figures.h"
#include "scene/heads.h"

namespace {

class SubstituteFiguresTest : public ::testing::Test {
 protected:
  SubstituteFiguresTest() {
    ResetMatchGlobals();
    MatchTeams = MatchSquadBlock{};
    // The numbers are derived from the index: entry 33 has shirt 133, height 183 and skill 33,
    // entry 14 has height 164.
    for (int k = 0; k < kMatchSquadEntries; ++k) {
      MatchSquadEntry& e = MatchTeams.MatchSquads[k];
      e.shirt = 100 + k;
      e.height = static_cast<std::uint32_t>(150 + k);
      e.skills[0] = static_cast<std::uint8_t>(k);
    }
    for (int r = 0; r < kPlayerStatsRows; ++r)
      Match.PlayerMatchStats[r].passes = static_cast<std::uint16_t>(r);
    // The offset of 500 tells a bench row from a player row once they have been exchanged.
    for (int r = 0; r < kBenchStatsRows; ++r)
      Match.BenchMatchStats[r].passes = static_cast<std::uint16_t>(500 + r);
  }
  ~SubstituteFiguresTest() override {
    ResetMatchGlobals();
    MatchTeams = MatchSquadBlock{};
  }
};

TEST_F(SubstituteFiguresTest, TheIncomingPlayerTakesTheLeavingPlayersEntryRowAndShirt) {
  // The old shirt is neither entry's, so the 133 expected at the end can only come from the
  // exchange writing it.
  Match.MatchPlayers[14].shirt_slot = 7;
  SwapSubstituteFigure(14, 33);
  const MatchSquadEntry& slot = MatchTeams.MatchSquads[14];
  const MatchSquadEntry& bench = MatchTeams.MatchSquads[33];
  EXPECT_EQ(slot.height, 183u) << "the slot's entry is the bench player's";
  EXPECT_EQ(slot.skills[0], 33);
  EXPECT_EQ(bench.height, 164u) << "the bench entry is the player who went off";
  EXPECT_EQ(slot.match_bytes[2], 33) << "each keeps the other's index";
  EXPECT_EQ(bench.match_bytes[2], 14);
  // The bench starts at squad index 25, so entry 33 has bench row 33 - 25 = 8, filled with 508.
  EXPECT_EQ(Match.PlayerMatchStats[14].passes, 508) << "his figures start from the bench row";
  EXPECT_EQ(Match.BenchMatchStats[8].passes, 14) << "and the leaving player's go with him";
  EXPECT_EQ(Match.MatchPlayers[14].shirt_slot, 133);
}

TEST_F(SubstituteFiguresTest, IndexesOutsideThePlayersOrTheBenchChangeNothing) {
  // One step outside each bound: -1 and 22 around players 0..21, 24 and 35 around bench entries
  // 25..34, and a negative squad index. The other index of each pair is valid, so that each check
  // is tried alone.
  const int calls[][2] = {{-1, 25}, {22, 25}, {3, 24}, {3, 35}, {3, -7}};
  for (const auto& call : calls) {
    SwapSubstituteFigure(call[0], call[1]);
  }
  for (int k = 0; k < kMatchSquadEntries; ++k) EXPECT_EQ(MatchTeams.MatchSquads[k].shirt, 100 + k);
  for (int r = 0; r < kBenchStatsRows; ++r) EXPECT_EQ(Match.BenchMatchStats[r].passes, 500 + r);
}

// Every figure its own bodies, heads and words, so that any exchange shows.
class FigureModelsTest : public ::testing::Test {
 protected:
  FigureModelsTest() {
    Figures = FiguresBlock{};
    Heads = HeadsBlock{};
    for (int f = 0; f < kFigureCount; ++f) {
      for (int l = 0; l < kFigureModelLevels; ++l) {
        Figures.FigureBodies[f][l] = &bodies_[f][l];
        Figures.FigureAltBodies[f][l] = &alt_bodies_[f][l];
      }
      for (int l = 0; l < kHeadLevels; ++l) Heads.FigureHeads[f][l] = &heads_[f][l];
      // Parity gives figures 0 and 7 different flags; two even figures would hide a missing
      // exchange.
      Figures.FigureBodyFlag[f] = f % 2;
      Heads.FigureHeadIds[f] = static_cast<std::uint32_t>(f + 40);
      Figures.FigureAltInUse[f] = f == 0 ? 1 : 0;
      Figures.FigureBackSlot[f] = f;
      Figures.FigureHeightScale[f] = 1.0f + 0.01f * static_cast<float>(f);
    }
  }
  ~FigureModelsTest() override {
    Figures = FiguresBlock{};
    Heads = HeadsBlock{};
  }
  // The tests compare only the addresses of these. The destructor's body clears the global
  // pointers before these members are destroyed, so none is left dangling.
  Instance bodies_[kFigureCount][kFigureModelLevels];
  Instance alt_bodies_[kFigureCount][kFigureModelLevels];
  Instance heads_[kFigureCount][kHeadLevels];
};

TEST_F(FigureModelsTest, TwoFiguresExchangeTheirBodiesHeadsAndTheirWordsAlone) {
  SwapFigureModels(0, 7);
  for (int l = 0; l < kFigureModelLevels; ++l) {
    EXPECT_EQ(Figures.FigureBodies[0][l], &bodies_[7][l]);
    EXPECT_EQ(Figures.FigureBodies[7][l], &bodies_[0][l]);
    EXPECT_EQ(Figures.FigureAltBodies[0][l], &alt_bodies_[7][l]);
    EXPECT_EQ(Figures.FigureAltBodies[7][l], &alt_bodies_[0][l]);
  }
  for (int l = 0; l < kHeadLevels; ++l) {
    EXPECT_EQ(Heads.FigureHeads[0][l], &heads_[7][l]);
    EXPECT_EQ(Heads.FigureHeads[7][l], &heads_[0][l]);
  }
  EXPECT_EQ(Figures.FigureBodyFlag[0], 1) << "the slim body's skeleton goes with it";
  EXPECT_EQ(Figures.FigureBodyFlag[7], 0);
  EXPECT_EQ(Heads.FigureHeadIds[0], 47u);
  EXPECT_EQ(Heads.FigureHeadIds[7], 40u);
  // What the figure's place decides stays: the set it wears, its shirt back
  // and its scales are the caller's to exchange.
  EXPECT_EQ(Figures.FigureAltInUse[0], 1);
  EXPECT_EQ(Figures.FigureAltInUse[7], 0);
  EXPECT_EQ(Figures.FigureBackSlot[0], 0);
  EXPECT_FLOAT_EQ(Figures.FigureHeightScale[7], 1.07f);
  // For the figures not named in the call one level of each kind is sampled, body level 0 and head
  // level 2.
  for (int f = 1; f < kFigureCount; ++f) {
    if (f == 7) continue;
    EXPECT_EQ(Figures.FigureBodies[f][0], &bodies_[f][0]) << f;
    EXPECT_EQ(Heads.FigureHeads[f][2], &heads_[f][2]) << f;
  }
  // The arguments are turned round as well, so this also shows that their order does not matter.
  SwapFigureModels(7, 0);
  EXPECT_EQ(Figures.FigureBodies[0][3], &bodies_[0][3]) << "a second exchange undoes the first";
  EXPECT_EQ(Heads.FigureHeadIds[7], 47u);
}

TEST_F(FigureModelsTest, AFigureOutsideTheThirtyFiveChangesNothing) {
  // The first two pairs have one figure just outside 0..34. The pair 5, 5 is within range: a
  // figure exchanged with itself must keep what it has.
  for (const auto& pair : {std::pair{-1, 3}, std::pair{3, kFigureCount}, std::pair{5, 5}}) {
    SwapFigureModels(pair.first, pair.second);
  }
  for (int f = 0; f < kFigureCount; ++f) {
    EXPECT_EQ(Figures.FigureBodies[f][1], &bodies_[f][1]) << f;
    EXPECT_EQ(Figures.FigureAltBodies[f][1], &alt_bodies_[f][1]) << f;
    EXPECT_EQ(Heads.FigureHeads[f][0], &heads_[f][0]) << f;
    EXPECT_EQ(Heads.FigureHeadIds[f], static_cast<std::uint32_t>(f + 40)) << f;
  }
}

}  // namespace
