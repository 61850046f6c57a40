// Two players of one team swapping places in a match of the generated data,
// its scene built: what goes with each player, what stays with the place,
// the shirt backs drawn afresh, and the match's hash.
#include "session/player_swap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "database/match_teams.h"
#include "host/testkit/testkit.h"
#include "match/match_checksum.h"
#include "match/match_state.h"
#include "render/texture_store.h"
#include "scene/figure_setup.h"
#include "scene/figure_tims.h"
#include "scene/figures.h"
#include "scene/heads.h"
#include "scene/match_assets.h"
#include "session/drawn_match_test_support.h"
#include "session/match_globals.h"

namespace {

// A TIM's palette and texels as they lie in the store.
struct TimImage {
  std::vector<std::uint16_t> palette;
  std::vector<std::uint8_t> texels;
  bool operator==(const TimImage&) const = default;
};

TimImage ImageOf(std::int32_t tim) {
  if (tim < 0 || tim >= kTimLimit) return {};  // the officials wear no numbered back
  const TimPlacementRecord& p = TextureStore.TimPlacement[tim];
  TimImage image;
  image.palette.assign(std::begin(TextureStore.TimPalettes[tim]), std::end(TextureStore.TimPalettes[tim]));
  const std::uint8_t* page = TexturePage(p.page);
  for (int v = 0; v < p.height; ++v)
    for (int u = 0; u < p.width; ++u) image.texels.push_back(page[(p.y + v) * kTexturePageSide + p.x + u]);
  return image;
}

// The palette past the entries a shirt number brings.
std::vector<std::uint16_t> KitColours(std::int32_t tim) {
  const auto& palette = TextureStore.TimPalettes[tim];
  return {std::begin(palette) + 16, std::end(palette)};
}

// Everything of one figure that a swap may touch.
struct FigureState {
  std::array<Instance*, kFigureModelLevels> bodies{}, alt_bodies{};
  std::array<Instance*, kHeadLevels> heads{};
  const char* name = nullptr;
  MatchSquadEntry squad{};
  PlayerMatchStatsRow stats{};
  PlayerRecord record{};
  float height = 0, width = 0;
  std::int32_t alt_in_use = 0, back_slot = 0;
  TimImage back;
};

FigureState StateOf(std::int32_t f) {
  FigureState s;
  std::copy(std::begin(Figures.FigureBodies[f]), std::end(Figures.FigureBodies[f]), s.bodies.begin());
  std::copy(std::begin(Figures.FigureAltBodies[f]), std::end(Figures.FigureAltBodies[f]),
            s.alt_bodies.begin());
  std::copy(std::begin(Heads.FigureHeads[f]), std::end(Heads.FigureHeads[f]), s.heads.begin());
  s.name = MatchGlobalWords.FigureNameTable[f];
  s.squad = MatchTeams.MatchSquads[f];
  if (f < kPlayerStatsRows) s.stats = Match.PlayerMatchStats[f];  // the officials keep none
  s.record = Match.MatchPlayers[f];
  s.height = Figures.FigureHeightScale[f];
  s.width = Figures.FigureWidthScale[f];
  s.alt_in_use = Figures.FigureAltInUse[f];
  s.back_slot = Figures.FigureBackSlot[f];
  s.back = ImageOf(FigureShirtBackTim(f));
  return s;
}

// What goes with the player, taken from `from`, and what stays with the
// place, from `place`.
void ExpectTookThePlayer(std::int32_t f, const FigureState& from, const FigureState& place) {
  const FigureState now = StateOf(f);
  SCOPED_TRACE("figure " + std::to_string(f));
  EXPECT_EQ(now.bodies, from.bodies);
  EXPECT_EQ(now.alt_bodies, from.alt_bodies);
  EXPECT_EQ(now.heads, from.heads);
  EXPECT_EQ(now.name, from.name);
  EXPECT_EQ(now.squad.shirt, from.squad.shirt);
  EXPECT_EQ(now.squad.name, from.squad.name);
  EXPECT_EQ(now.squad.player, from.squad.player);
  EXPECT_EQ(now.squad.slot, from.squad.slot);
  EXPECT_EQ(now.stats.passes, from.stats.passes);
  EXPECT_EQ(now.stats.goals, from.stats.goals);
  EXPECT_EQ(now.record.control, from.record.control);
  EXPECT_EQ(now.record.pace_base, from.record.pace_base);
  EXPECT_EQ(now.record.energy, from.record.energy);
  EXPECT_EQ(now.record.height_scale, from.record.height_scale);
  EXPECT_EQ(now.record.build_scale, from.record.build_scale);
  EXPECT_EQ(now.record.shirt_slot, from.record.shirt_slot);
  EXPECT_EQ(now.height, from.height);
  EXPECT_EQ(now.width, from.width);
  EXPECT_EQ(now.back_slot, from.back_slot);
  // The place keeps where it stands, its role, its squad entry's own words
  // and who steers it.
  EXPECT_EQ(now.record.index, place.record.index);
  EXPECT_EQ(now.record.position.x, place.record.position.x);
  EXPECT_EQ(now.record.role, place.record.role);
  EXPECT_EQ(now.record.human, place.record.human);
  EXPECT_EQ(now.record.traits, place.record.traits);
  EXPECT_EQ(now.squad.head, place.squad.head);
  EXPECT_EQ(now.squad.speech, place.squad.speech);
}

std::vector<std::string> DifferingFields(const MatchStateDigest& a, const MatchStateDigest& b) {
  std::vector<std::string> names;
  std::size_t k = 0;
  ForEachHashedField([&](const HashedField& field) {
    if (k < a.fields.size() && k < b.fields.size() && a.fields[k] != b.fields[k])
      names.push_back(field.Name());
    ++k;
  });
  return names;
}

class PlayerSwapTest : public ::testing::Test {
 protected:
  PlayerSwapTest() : match_(testkit::GameDir()) {
    // Figures of their own for every player, so that any mix-up shows.
    for (int r = 0; r < kPlayerStatsRows; ++r) {
      Match.PlayerMatchStats[r].passes = static_cast<std::uint16_t>(10 + r);
      Match.PlayerMatchStats[r].goals = static_cast<std::uint8_t>(r);
      Match.MatchPlayers[r].energy = static_cast<std::int16_t>(20000 + r);
    }
  }
  DrawnMatch match_;
};

TEST_F(PlayerSwapTest, AnOutfieldPlayerGoingInGoalChangesIntoTheKeepersKit) {
  ASSERT_TRUE(match_.opened());
  ASSERT_EQ(Figures.FigureAltInUse[0], 1) << "the keeper wears the keeper's set";
  ASSERT_EQ(Figures.FigureAltInUse[5], 0);
  const FigureState keeper = StateOf(0), outfield = StateOf(5);
  const MatchStateDigest before = TakeMatchStateDigest();

  SwapTeamPlayers(0, 5);

  // The keeper's place takes the outfield player in his own keeper's set,
  // and the keeper goes out in his outfield set.
  FigureState in_goal = outfield, out_of_goal = keeper;
  in_goal.bodies = outfield.alt_bodies;
  in_goal.alt_bodies = outfield.bodies;
  out_of_goal.bodies = keeper.alt_bodies;
  out_of_goal.alt_bodies = keeper.bodies;
  ExpectTookThePlayer(0, in_goal, keeper);
  ExpectTookThePlayer(5, out_of_goal, outfield);
  EXPECT_EQ(Figures.FigureAltInUse[0], 1);
  EXPECT_EQ(Figures.FigureAltInUse[5], 0);
  // Each shirt back drawn again in the kit of the set its figure wears.
  EXPECT_EQ(KitColours(FigureShirtBackTim(0)), KitColours(MatchAssets.keeper_first[0] + kKeeperBackTim));
  EXPECT_EQ(KitColours(FigureShirtBackTim(5)), KitColours(MatchAssets.kit_first[0] + kKitBackTim));
  EXPECT_NE(ImageOf(FigureShirtBackTim(0)), outfield.back);

  // The match's hash sees only the words the players took with them.
  const std::set<std::string> allowed = {
      "Match.MatchPlayers.shirt_slot",    "Match.MatchPlayers.control",
      "Match.MatchPlayers.control_base",  "Match.MatchPlayers.heading",
      "Match.MatchPlayers.heading_base",  "Match.MatchPlayers.tackling",
      "Match.MatchPlayers.tackling_base", "Match.MatchPlayers.shooting",
      "Match.MatchPlayers.shooting_base", "Match.MatchPlayers.passing",
      "Match.MatchPlayers.passing_base",  "Match.MatchPlayers.pace",
      "Match.MatchPlayers.pace_base",     "Match.MatchPlayers.energy",
      "Match.MatchPlayers.height_scale",  "Match.MatchPlayers.build_scale",
  };
  const std::vector<std::string> changed = DifferingFields(before, TakeMatchStateDigest());
  EXPECT_NE(std::find(changed.begin(), changed.end(), "Match.MatchPlayers.energy"), changed.end());
  EXPECT_NE(std::find(changed.begin(), changed.end(), "Match.PlayerMatchStats.passes"), changed.end());
  for (const std::string& name : changed) {
    EXPECT_TRUE(allowed.count(name) || name.rfind("Match.PlayerMatchStats.", 0) == 0) << name;
  }

  SwapTeamPlayers(5, 0);
  ExpectTookThePlayer(0, keeper, keeper);
  ExpectTookThePlayer(5, outfield, outfield);
  EXPECT_EQ(StateOf(0).back, keeper.back) << "a second swap draws the backs as they were";
  EXPECT_EQ(StateOf(5).back, outfield.back);
  EXPECT_EQ(FirstDifferingField(before, TakeMatchStateDigest()), "");
}

TEST_F(PlayerSwapTest, TwoOutfieldPlayersKeepTheirSetsAndExchangeTheirBacks) {
  ASSERT_TRUE(match_.opened());
  const FigureState a = StateOf(13), b = StateOf(19);
  SwapTeamPlayers(13, 19);
  ExpectTookThePlayer(13, b, a);
  ExpectTookThePlayer(19, a, b);
  EXPECT_EQ(Figures.FigureAltInUse[13], 0);
  EXPECT_EQ(Figures.FigureAltInUse[19], 0);
  // Each back went with its player, his number on it.
  EXPECT_EQ(StateOf(13).back, b.back);
  EXPECT_EQ(StateOf(19).back, a.back);
}

TEST_F(PlayerSwapTest, PairsThatAreNotTwoPlayersOfOneTeamAreRefused) {
  ASSERT_TRUE(match_.opened());
  const MatchStateDigest before = TakeMatchStateDigest();
  std::vector<FigureState> figures;
  for (std::int32_t f = 0; f < Match.PlayerCount + 3; ++f) figures.push_back(StateOf(f));
  const std::int32_t pairs[][2] = {{0, 11}, {10, 11}, {4, 4}, {-1, 3}, {3, 22}, {22, 23}, {12, 40}};
  for (const auto& pair : pairs) SwapTeamPlayers(pair[0], pair[1]);
  EXPECT_EQ(FirstDifferingField(before, TakeMatchStateDigest()), "");
  for (std::int32_t f = 0; f < Match.PlayerCount + 3; ++f) {
    const FigureState now = StateOf(f);
    EXPECT_EQ(now.bodies, figures[static_cast<std::size_t>(f)].bodies) << f;
    EXPECT_EQ(now.heads, figures[static_cast<std::size_t>(f)].heads) << f;
    EXPECT_EQ(now.name, figures[static_cast<std::size_t>(f)].name) << f;
    EXPECT_EQ(now.back, figures[static_cast<std::size_t>(f)].back) << f;
  }
}

}  // namespace
