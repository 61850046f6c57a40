#include "match/tactics.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/match_fixture_test_support.h"

namespace {

class TacticsTest : public ::testing::Test, public MatchFixture {
 protected:
  static std::vector<TacticsEntry> Block(int count, TacticsEntry e) {
    return std::vector<TacticsEntry>(count, e);
  }
  static std::uint32_t Bytes(const std::vector<TacticsEntry>& block) {
    return static_cast<std::uint32_t>(block.size() * sizeof(TacticsEntry));
  }
};

TEST_F(TacticsTest, TeamOnePlaysTheFileAsItStandsTeamZeroMirrored) {
  // Home at a quarter of the length and width: in the own half for team 1.
  const auto block = Block(11, {1024, 1024, 3, 2048, 1024, 512, 256});
  EXPECT_EQ(ApplyTactics(block.data(), Bytes(block), 1, 11, 22), 11);
  const PlayerRecord& b = Match.MatchPlayers[12];
  EXPECT_EQ(b.team, 1);
  EXPECT_EQ(b.home.x, 7168);
  EXPECT_EQ(b.home.z, 4608);
  EXPECT_EQ(b.role, 3);
  EXPECT_EQ(b.kick_off.x, 7168);
  EXPECT_EQ(b.target.x, b.kick_off.x);
  EXPECT_EQ(b.formation.z, b.home.z);
  EXPECT_EQ(b.zone_x_high, 14336);
  EXPECT_EQ(b.zone_x_low, 7168);
  EXPECT_EQ(b.zone_z_high, 2304);
  EXPECT_EQ(b.zone_z_low, 1152);
  EXPECT_EQ(b.mirrored, 0);
  EXPECT_EQ(Match.MatchPlayers[13].mirrored, 1);

  EXPECT_EQ(ApplyTactics(block.data(), Bytes(block), 0, 0, 11), 11);
  const PlayerRecord& a = Match.MatchPlayers[1];
  EXPECT_EQ(a.team, 0);
  EXPECT_EQ(a.home.x, 28672 - 7168);
  EXPECT_EQ(a.home.z, 18432 - 4608);
  EXPECT_EQ(a.zone_x_low, 14336);  // the amplitudes change sides, not signs
  EXPECT_EQ(a.zone_x_high, 7168);
  EXPECT_EQ(a.zone_z_low, 2304);
  EXPECT_EQ(a.zone_z_high, 1152);
}

TEST_F(TacticsTest, KickOffPositionsLieInTheOwnHalfOutsideTheCircle) {
  // A forward at three quarters of the length for team 1 is pulled back.
  auto block = Block(11, {3072, 2048, 11, 0, 0, 0, 0});
  ApplyTactics(block.data(), Bytes(block), 1, 11, 22);
  EXPECT_EQ(Match.MatchPlayers[11].kick_off.x, 21504 >> 1);
  EXPECT_EQ(Match.MatchPlayers[11].kick_off.z, 9216);
  // A home on the centre spot is halved into the own half.
  block = Block(11, {2048, 2048, 13, 0, 0, 0, 0});
  ApplyTactics(block.data(), Bytes(block), 1, 11, 22);
  EXPECT_EQ(Match.MatchPlayers[11].kick_off.x, 14336 / 2);
  ApplyTactics(block.data(), Bytes(block), 0, 0, 11);
  EXPECT_EQ(Match.MatchPlayers[0].kick_off.x, 21504);  // (28672 + 14336) >> 1

  // Inside the circle: pushed out along the line from the spot.
  block = Block(11, {2048 - 100, 2048, 5, 0, 0, 0, 0});  // x = 13636, already in the own half
  ApplyTactics(block.data(), Bytes(block), 1, 11, 22);
  EXPECT_EQ(Match.MatchPlayers[11].home.x, 13636);
  EXPECT_EQ(Match.MatchPlayers[11].kick_off.x, 13636 - 2560);
  EXPECT_EQ(Match.MatchPlayers[11].kick_off.z, 9216);

  // Right on the spot: team 0 steps 2560 back towards its own goal.
  block = Block(11, {4096, 2048, 5, 0, 0, 0, 0});  // mirrored home x 0, pulled to 14336
  ApplyTactics(block.data(), Bytes(block), 0, 0, 11);
  EXPECT_EQ(Match.MatchPlayers[0].kick_off.x, 14336 + 2560);
  EXPECT_EQ(Match.MatchPlayers[0].kick_off.z, 9216);
}

TEST_F(TacticsTest, TheRestartTakerKeepsHisTarget) {
  const auto block = Block(11, {1024, 1024, 3, 0, 0, 0, 0});
  PlayerRecord& taker = Match.MatchPlayers[14];
  taker.target = {1, 2, 3};
  Match.RestartTaker = &taker;
  Match.RestartCode = 3;
  ApplyTactics(block.data(), Bytes(block), 1, 11, 22);
  EXPECT_EQ(taker.target.x, 1);
  Match.RestartCode = 10;
  ApplyTactics(block.data(), Bytes(block), 1, 11, 22);
  EXPECT_EQ(taker.target.x, taker.kick_off.x);
}

TEST_F(TacticsTest, ABlockShorterThanTheTeamIsRefused) {
  const auto block = Block(10, {1024, 1024, 3, 0, 0, 0, 0});
  EXPECT_EXIT(ApplyTactics(block.data(), Bytes(block), 1, 11, 22), ::testing::ExitedWithCode(1),
              "Fatal Error");
  EXPECT_EXIT(ApplyTactics(nullptr, 0, 1, 11, 22), ::testing::ExitedWithCode(1), "Fatal Error");
}

TEST_F(TacticsTest, ManMarkersTakeStrikersThenForwardsAndNeverTheSameMan) {
  Match.TeamBStart = 11;
  Match.PlayerCount = 22;
  Match.TeamPlayerCount[0] = 11;
  Match.TeamPlayerCount[1] = 11;
  for (int k = 0; k < 22; ++k) {
    PlayerRecord& p = Match.MatchPlayers[k];
    p.active = 1;
    p.role = 3;
    p.team = k < 11 ? 0 : 1;
    p.home = {static_cast<std::int16_t>(1000 * k), 0, 5000};
  }
  // Two markers of team 0, one striker and one forward in team 1.
  Match.MatchPlayers[2].role = ROLE_MAN_MARKER;
  Match.MatchPlayers[3].role = ROLE_MAN_MARKER;
  PlayerRecord& striker = Match.MatchPlayers[15];
  PlayerRecord& forward = Match.MatchPlayers[20];
  striker.role = ROLE_STRIKER;
  forward.role = ROLE_FORWARD;
  // A marker of team 1 and a striker of team 0 that is not active.
  Match.MatchPlayers[12].role = ROLE_MAN_MARKER;
  Match.MatchPlayers[9].role = ROLE_STRIKER;
  Match.MatchPlayers[9].active = 0;

  AssignMarking();
  EXPECT_EQ(Match.MatchPlayers[2].marks, &striker);
  EXPECT_EQ(Match.MatchPlayers[3].marks, &forward);  // the striker is taken
  EXPECT_EQ(Match.MatchPlayers[3].assigned_mark, &forward);
  EXPECT_EQ(striker.marked_by, &Match.MatchPlayers[2]);
  EXPECT_EQ(forward.assigned_marker, &Match.MatchPlayers[3]);
  EXPECT_EQ(Match.MatchPlayers[12].marks, nullptr);  // nobody to take

  // A team with marking switched off gets no pairs.
  settings_.HomeManMarking = 1;
  AssignMarking();
  EXPECT_EQ(Match.MatchPlayers[2].marks, nullptr);
  EXPECT_EQ(striker.marked_by, nullptr);
}

}  // namespace
