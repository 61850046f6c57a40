#include "match/restart_positions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/presentation_hooks.h"
#include "match/random_draws_test_support.h"
#include "match/restarts.h"
#include "match/stadium_points.h"

namespace {

int wall_remarks = 0;
int crowd_advances = 0;

// Two teams of eleven, records 0 and 11 the keepers, everyone active and
// standing; tactics with no zone shift, so a player's tactical restart
// position is his home.
class RestartPositionsTest : public ::testing::Test, public MatchFixture {
 protected:
  RestartPositionsTest() {
    InitialiseClipTables();
    RestartPositions = RestartPositionsBlock{};
    Restarts = RestartsBlock{};
    MatchCamera = MatchCameraBlock{};
    Stadium = StadiumPointsBlock{};
    Match.TeamPlayerCount[0] = 11;
    Match.TeamPlayerCount[1] = 11;
    wall_remarks = 0;
    crowd_advances = 0;
    MatchPresentation.SayEvent = [](std::int32_t event, std::int32_t chance, std::int32_t) {
      if (event == 14 && chance == 2) ++wall_remarks;
    };
    MatchPresentation.AdvanceCrowdEffects = [] { ++crowd_advances; };
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = P(k);
      p.index = static_cast<std::int16_t>(k);
      p.team = k < 11 ? 0 : 1;
      p.active = 1;
      p.home = {static_cast<std::int16_t>(2000 + 1000 * k), 0, 6000};
      p.position = p.home;
      p.target = p.home;
      p.kick_off = p.home;
      p.facing_cos = 4096;
      SetPlayerAnimation(p, 154);
    }
  }
  static PlayerRecord& P(int k) { return Match.MatchPlayers[k]; }
  static void Restart(std::int16_t code, int taker) {
    Match.RestartCode = code;
    Match.RestartTaker = taker >= 0 ? &P(taker) : nullptr;
  }
  static void Home(int k, std::int32_t x, std::int32_t z) {
    P(k).home = {static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(z)};
  }
  static Point3 At(std::int32_t x, std::int32_t z) {
    return {static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(z)};
  }
};

void ExpectAt(const Point3& point, std::int32_t x, std::int32_t z, const char* what) {
  EXPECT_EQ(point.x, x) << what;
  EXPECT_EQ(point.z, z) << what;
}

// The wall grows as the free kick comes nearer the goal under attack; the
// thresholds are fractions of the pitch's length, exactly 14000, 10500,
// 9800 and 7000 on the full-size pitch.
TEST_F(RestartPositionsTest, TheWallGrowsAsTheFreeKickComesNearerTheGoal) {
  struct Case {
    std::int32_t distance;
    std::int16_t size;
  };
  for (const Case c : {Case{14001, 0}, Case{14000, 2}, Case{10501, 2}, Case{10500, 3},
                       Case{9801, 3}, Case{9800, 4}, Case{7001, 4}, Case{7000, 5}, Case{2000, 5}}) {
    Restart(RESTART_FREE_KICK, 5);
    Match.RestartSpot = At(c.distance, Pitch.PitchCentreZ);
    BuildDefensiveWall();
    EXPECT_EQ(RestartPositions.WallSize, c.size) << c.distance;
    EXPECT_EQ(Match.WallReady, 0) << c.distance;
    for (int slot = 0; slot < 5; ++slot) {
      EXPECT_EQ(Match.RestartPlayers[slot] != nullptr, slot < c.size) << c.distance << " " << slot;
    }
  }
}

// Members come from the defending team's last record backwards and take the
// slots from the outside in; slot k = 0 is the first of RestartPlayers, then
// +1, -1, +2, -2.
TEST_F(RestartPositionsTest, WallMembersTakeTheirSlotsFromTheOutsideIn) {
  Restart(RESTART_FREE_KICK, 5);
  Match.RestartSpot = At(7000, Pitch.PitchCentreZ);
  BuildDefensiveWall();
  // The goal at x = 0 lies straight ahead: offset (-2300, 0), step (0, 287).
  const WallGeometryRecord& wall = RestartPositions.WallGeometry;
  EXPECT_EQ(wall.offset_x, -2300);
  EXPECT_EQ(wall.offset_z, 0);
  EXPECT_EQ(wall.step_x, 0);
  EXPECT_EQ(wall.step_z, 287);
  ExpectAt({wall.centre_x, wall.centre_y, wall.centre_z}, 4700, Pitch.PitchCentreZ, "centre");
  struct Slot {
    int member;
    int record;
    std::int32_t k;
  };
  for (const Slot s : {Slot{4, 21, -2}, Slot{3, 20, 2}, Slot{2, 19, -1}, Slot{1, 18, 1},
                       Slot{0, 17, 0}}) {
    ASSERT_EQ(Match.RestartPlayers[s.member], &P(s.record)) << s.member;
    ExpectAt(P(s.record).target, 4700, Pitch.PitchCentreZ + 287 * s.k, "member target");
    EXPECT_EQ(P(s.record).queued_clip, 41);
  }

  // A wall of three is -1, +1 and 0.
  Match.RestartSpot = At(10000, Pitch.PitchCentreZ);
  BuildDefensiveWall();
  ASSERT_EQ(RestartPositions.WallSize, 3);
  EXPECT_EQ(Match.RestartPlayers[2], &P(21));
  EXPECT_EQ(Match.RestartPlayers[1], &P(20));
  EXPECT_EQ(Match.RestartPlayers[0], &P(19));
  EXPECT_EQ(Match.RestartPlayers[3], nullptr);
}

// An offset at an angle truncates towards zero, and so does the step; team
// 1's free kicks attack the goal at x = PitchLength.
TEST_F(RestartPositionsTest, TheWallStandsBetweenTheBallAndTheGoalAtAnyAngle) {
  Restart(RESTART_INDIRECT_FREE_KICK, 5);
  Match.RestartSpot = At(7000, Pitch.PitchCentreZ + 3000);  // d = 7000 + 3000 - 1500
  BuildDefensiveWall();
  const WallGeometryRecord& wall = RestartPositions.WallGeometry;
  EXPECT_EQ(wall.offset_x, -1894);
  EXPECT_EQ(wall.offset_z, -811);
  EXPECT_EQ(wall.step_x, -101);
  EXPECT_EQ(wall.step_z, 236);
  EXPECT_EQ(RestartPositions.WallSize, 4);

  Restart(RESTART_FREE_KICK + kSecondTeamRestart, 15);
  Match.RestartSpot = At(Pitch.PitchLength - 7000, Pitch.PitchCentreZ);
  BuildDefensiveWall();
  EXPECT_EQ(wall.offset_x, 2300);
  EXPECT_EQ(wall.step_z, -287);
  EXPECT_EQ(Match.RestartPlayers[0], &P(6));  // team 0's walk from record 10 back
  EXPECT_EQ(Match.RestartPlayers[4], &P(10));

  // On the goal's centre itself there is no direction: no offset, no step.
  Restart(RESTART_FREE_KICK, 5);
  Match.RestartSpot = At(0, Pitch.PitchCentreZ);
  BuildDefensiveWall();
  EXPECT_EQ(wall.offset_x, 0);
  EXPECT_EQ(wall.offset_z, 0);
  EXPECT_EQ(wall.step_x, 0);
  EXPECT_EQ(wall.step_z, 0);
}

// The wall is capped by the defending team's active outfield players; the
// keeper is never one of them, nor the fouling player while the incident
// runs, nor anyone sent off.
TEST_F(RestartPositionsTest, TheWallTakesOnlyActiveOutfieldPlayersOfTheDefence) {
  Restart(RESTART_FREE_KICK, 5);
  Match.RestartSpot = At(7000, Pitch.PitchCentreZ);
  for (int k = 12; k < 22; ++k) P(k).active = k >= 20 ? 1 : 0;
  BuildDefensiveWall();
  EXPECT_EQ(RestartPositions.WallSize, 2);
  EXPECT_EQ(Match.RestartPlayers[0], &P(20));
  EXPECT_EQ(Match.RestartPlayers[1], &P(21));

  P(21).active = 0;
  BuildDefensiveWall();
  EXPECT_EQ(RestartPositions.WallSize, 1);
  EXPECT_EQ(Match.RestartPlayers[0], &P(20));

  // Only the fouler is left: during the incident nobody stands in the wall.
  Match.IncidentState = 1;
  Match.FoulingPlayer = &P(20);
  BuildDefensiveWall();
  EXPECT_EQ(RestartPositions.WallSize, 0);
  for (const PlayerRecord* member : Match.RestartPlayers) EXPECT_EQ(member, nullptr);

  P(20).active = 0;
  Match.IncidentState = 0;
  BuildDefensiveWall();
  EXPECT_EQ(RestartPositions.WallSize, 0);
  EXPECT_EQ(P(11).queued_clip, 0);  // the keeper stays in goal
}

// Near a free kick a player is pushed out to exactly 2300 from the ball;
// where that lies off the pitch, or he stands on the ball, he joins the wall
// line at its next free slot.
TEST_F(RestartPositionsTest, FreeKickPositionsKeepTheDistanceOrJoinTheWallLine) {
  Restart(RESTART_FREE_KICK, 5);
  Match.RestartSpot = At(8000, 1000);
  RestartPositions.WallSize = 2;
  RestartPositions.WallGeometry.centre_x = 6000;
  RestartPositions.WallGeometry.centre_z = 3000;
  RestartPositions.WallGeometry.step_x = 10;
  RestartPositions.WallGeometry.step_z = 100;
  struct Case {
    std::int32_t home_x, home_z, x, z;
    const char* what;
  };
  for (const Case c : {
           Case{9000, 1000, 10300, 1000, "straight out along x"},
           Case{9000, 2000, 9533, 2533, "along the diagonal"},
           Case{8000, 3300, 8000, 3300, "exactly 2300 away stays"},
           Case{8000, 3301, 8000, 3301, "beyond it stays"},
           Case{8000, 900, 5990, 2900, "pushed off the pitch: the wall slot k = -1"},
           Case{8000, 1000, 5990, 2900, "on the ball: the wall slot"},
       }) {
    PlayerRecord& p = P(17);
    Home(17, c.home_x, c.home_z);
    PositionByTactics(p);
    ExpectAt(p.formation, c.x, c.z, c.what);
    ExpectAt(p.target, c.x, c.z, c.what);
  }
  // With three in the wall the next slot is k = +2.
  RestartPositions.WallSize = 3;
  Home(17, 8000, 1000);
  PositionByTactics(P(17));
  ExpectAt(P(17).formation, 6020, 3200, "k = +2");
}

// The tactical restart position: the zone shift by the spot, the lean of the
// kicking side towards the goal it attacks, markers goal-side of their man,
// and the offside lines.
TEST_F(RestartPositionsTest, TacticalPositionsFollowTheSpotTheMarkAndTheOffsideLine) {
  Restart(RESTART_THROW_IN + kSecondTeamRestart, 15);
  for (int k : {3, 14}) {
    P(k).zone_x_low = 4000;
    P(k).zone_x_high = 2000;
    P(k).zone_z_low = 1000;
    P(k).zone_z_high = 3000;
    Home(k, 14000, 9000);
  }
  Match.RestartSpot = At(7168, 4608);  // fx = -2048, fz = -2048
  PositionByTactics(P(3));
  ExpectAt(P(3).formation, 12000, 8500, "no lean at a throw-in");

  Restart(RESTART_CORNER + kSecondTeamRestart, 15);
  PositionByTactics(P(14));  // the kicking side: fx = (-2048 + 4096) / 2 = 1024
  ExpectAt(P(14).formation, 14500, 8500, "team 1 leans towards x = PitchLength");
  PositionByTactics(P(3));
  ExpectAt(P(3).formation, 12000, 8500, "the other side does not lean");

  // A marker of the other side stands 700 goal-side of his man's target.
  P(3).marks = &P(14);
  P(14).target = At(9000, 5000);
  Ball.BallState.position = At(9000, 5216);
  PositionByTactics(P(3));
  ExpectAt(P(3).formation, 9700, 5500, "the marker");

  // Offside: team 1 stays 1024 short of team 0's line player, else 1536.
  P(3).marks = nullptr;
  Match.OffsideLinePlayer[0] = &P(1);
  Match.OffsideLinePlayer[1] = &P(12);
  P(1).position = At(15000, 9000);
  P(12).position = At(12600, 9000);
  PositionByTactics(P(14));
  EXPECT_EQ(P(14).formation.x, 13464);
  PositionByTactics(P(3));
  EXPECT_EQ(P(3).formation.x, 14136);
  P(12).position = At(10900, 9000);
  PositionByTactics(P(3));
  EXPECT_EQ(P(3).formation.x, 12000);

  // Open play has no restart position.
  Restart(RESTART_NONE, -1);
  P(3).formation = At(1, 1);
  PositionByTactics(P(3));
  ExpectAt(P(3).formation, 1, 1, "open play");
}

// At a goal kick the kicking side stays 712 outside its own penalty area and
// the other side, when in the kicker's half, stands 2500 nearer half-way;
// every target keeps 1280 inside the touchlines.
TEST_F(RestartPositionsTest, GoalKicksClearTheAreaAndPullTheOpponentsBack) {
  struct Case {
    std::int16_t code;
    int taker;
    int player;
    std::int32_t home_x, home_z, x, z;
    const char* what;
  };
  const std::int16_t team0 = RESTART_GOAL_KICK;
  const std::int16_t team1 = RESTART_GOAL_KICK + kSecondTeamRestart;
  for (const Case c : {
           Case{team0, 0, 15, 20000, 6000, 17500, 6000, "opponent in the kicker's half"},
           Case{team0, 0, 15, 14336, 6000, 14336, 6000, "opponent on half-way"},
           Case{team0, 0, 15, 10000, 6000, 10000, 6000, "opponent in his own half"},
           Case{team0, 0, 5, 27000, 6000, 23736, 6000, "team-mate out of the area"},
           Case{team0, 0, 5, 20000, 500, 20000, 1280, "team-mate by the touchline"},
           Case{team1, 11, 5, 10000, 6000, 12500, 6000, "team 1's kick: opponent"},
           Case{team1, 11, 15, 1000, 18000, 4936, 17152, "team 1's kick: team-mate"},
           Case{RESTART_KEEPER_BALL, 0, 15, 20000, 6000, 17500, 6000, "keeper's ball"},
       }) {
    Restart(c.code, c.taker);
    Home(c.player, c.home_x, c.home_z);
    PositionPlayerForRestart(P(c.player));
    ExpectAt(P(c.player).target, c.x, c.z, c.what);
  }
}

// At a penalty outfield players leave the area at the kick's end to 128
// beyond its edge and step out of the band before the arc, spread by their
// index; keepers keep their targets.
TEST_F(RestartPositionsTest, APenaltyClearsTheAreaAtTheKicksEnd) {
  struct Case {
    std::int16_t code;
    int player;
    std::int32_t home_x, home_z, x, z;
    const char* what;
  };
  const std::int16_t far = RESTART_PENALTY + kSecondTeamRestart;
  for (const Case c : {
           Case{RESTART_PENALTY, 3, 2000, 9216, 4352, 7047, "on the centre line"},
           Case{RESTART_PENALTY, 14, 1000, 9300, 4352, 11257, "just above it"},
           Case{RESTART_PENALTY, 8, 3000, 7431, 4352, 7175, "at the band's edge"},
           Case{RESTART_PENALTY, 8, 3000, 7430, 4352, 7430, "outside the band"},
           Case{RESTART_PENALTY, 8, 4225, 9216, 4225, 9216, "outside the area"},
           Case{far, 6, 27000, 9000, 24320, 7431, "at the far end"},
           Case{far, 6, 2000, 9000, 2000, 9000, "the other end is free"},
       }) {
    Restart(c.code, 9);
    Home(c.player, c.home_x, c.home_z);
    PositionPlayerForRestart(P(c.player));
    ExpectAt(P(c.player).target, c.x, c.z, c.what);
  }
  Restart(RESTART_PENALTY, 9);
  P(11).target = At(300, 200);
  PositionPlayerForRestart(P(11));
  ExpectAt(P(11).target, 300, 200, "a keeper keeps his target, touchline or not");
}

// In the shoot-out everybody waits on a ring round the centre spot, each
// team on its own side of it.
TEST_F(RestartPositionsTest, InTheShootOutEverybodyWaitsRoundTheCentreSpot) {
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  Restart(RESTART_PENALTY, 9);
  P(0).position.y = 40;
  P(0).origin.y = 40;
  PositionPlayerForRestart(P(0));
  ExpectAt(P(0).target, Pitch.PitchCentreX - 1024, Pitch.PitchCentreZ + 768, "keeper 0");
  EXPECT_EQ(P(0).position.y, 0);
  EXPECT_EQ(P(0).origin.y, 0);
  for (int k : {4, 13, 20}) {
    PositionPlayerForRestart(P(k));
    const std::int32_t shift = k < 11 ? -1024 : 1024;
    const std::int32_t d = OctagonalLength(P(k).target.x - (Pitch.PitchCentreX + shift),
                                           P(k).target.z - Pitch.PitchCentreZ);
    EXPECT_GE(d, 768 * 3 / 4 - 1) << k;
    EXPECT_LE(d, 768 * 3 / 2) << k;
  }
}

// Targets for the other restarts: the kick-off points, the keepers' rule,
// the scorer's team running to him, the walk-out and the walk to the tunnel.
TEST_F(RestartPositionsTest, EveryRestartGivesItsOwnTargets) {
  Restart(RESTART_KICK_OFF, 9);
  P(5).kick_off = At(10000, 300);
  PositionPlayerForRestart(P(5));
  ExpectAt(P(5).target, 10000, 1280, "kick-off point, inside the touchline");

  Restart(RESTART_THROW_IN, 9);
  PositionPlayerForRestart(P(0));
  ExpectAt(P(0).target, Pitch.PitchLength - 512, Pitch.PitchCentreZ, "team 0's keeper");
  PositionPlayerForRestart(P(11));
  ExpectAt(P(11).target, 512, Pitch.PitchCentreZ, "team 1's keeper");

  Restart(RESTART_AFTER_GOAL + kSecondTeamRestart, 20);
  Match.LastScoringSide = 1;
  Match.GoalScorer = &P(20);
  P(20).position = At(3000, 2000);
  P(5).target = At(7, 8000);
  PositionPlayerForRestart(P(14));
  PositionPlayerForRestart(P(5));
  ExpectAt(P(14).target, 3000, 2000, "to the scorer");
  ExpectAt(P(5).target, 7, 8000, "the other side stays");

  Restart(RESTART_MATCH_START, -1);
  Stadium.TunnelStep[0] = 30;
  Stadium.TunnelStep[1] = -40;
  P(5).position = At(9000, -500);
  PositionPlayerForRestart(P(5));
  ExpectAt(P(5).target, 8700, -100, "back along the tunnel, not held inside the touchline");
  Match.PeriodCode = PERIOD_SECOND_HALF;
  PositionPlayerForRestart(P(5));
  ExpectAt(P(5).target, 9300, -900, "odd periods: forward");
  P(5).position = At(9000, 10);
  P(5).kick_off = At(9500, 100);
  PositionPlayerForRestart(P(5));
  ExpectAt(P(5).target, 9500, 100, "on the pitch: his kick-off point");

  Restart(RESTART_PERIOD_OVER, 0);
  Stadium.TunnelPoint[0] = 20000;
  Stadium.TunnelPoint[1] = -600;
  PositionPlayerForRestart(P(5));
  ExpectAt(P(5).target, Pitch.PitchLength - 20000, 17152, "mirrored tunnel in odd periods");
  Match.PeriodCode = PERIOD_FIRST_HALF;
  PositionPlayerForRestart(P(5));
  ExpectAt(P(5).target, 20000, 1280, "the tunnel, inside the touchline");

  // The taker and the restart's players are left alone.
  Restart(RESTART_THROW_IN, 9);
  Match.RestartPlayers[2] = &P(4);
  P(9).target = At(1, 2);
  P(4).target = At(3, 4);
  PositionPlayerForRestart(P(9));
  PositionPlayerForRestart(P(4));
  ExpectAt(P(9).target, 1, 2, "taker");
  ExpectAt(P(4).target, 3, 4, "restart player");
}

// At corners the defence lines the goal line beside the posts and the
// striker waits on half-way; each spread phase is drawn once and kept.
TEST_F(RestartPositionsTest, CornersSpreadBothSidesAroundTheGoal) {
  Restart(RESTART_CORNER, 9);
  Match.CornerIndex = 0;
  ResetRestartSpread();
  P(12).role = 2;
  Home(12, 5000, 6000);
  P(13).role = 3;
  Home(13, 5000, 12000);
  MatchRandomBlock before = MatchRandom;
  PositionPlayerForRestart(P(12));
  PositionPlayerForRestart(P(13));
  EXPECT_EQ(DrawsSince(before), 0);
  ExpectAt(P(12).target, 36, 8342, "defender below the centre line");
  ExpectAt(P(13).target, 36, 10100, "defender above it");
  EXPECT_EQ(P(12).spread_phase_x, 2048);

  P(14).role = 13;
  PositionPlayerForRestart(P(14));
  EXPECT_EQ(P(14).target.x, Pitch.PitchCentreX);

  // Attacking defenders wait on half-way.
  P(3).role = 4;
  Home(3, 20000, 13824);  // hz = 3072
  PositionPlayerForRestart(P(3));
  ExpectAt(P(3).target, Pitch.PitchCentreX, 9216 + 1056, "attacking defender");

  // Everyone else draws his two phases once.
  P(7).role = 7;
  Home(7, 7168, 9216);  // hx = 1024, hz = 2048
  before = MatchRandom;
  PositionBySpread(P(7));
  EXPECT_EQ(DrawsSince(before), 2);
  const std::int32_t ox = (P(7).spread_phase_x + 2048) * 1024 / 4096;
  const std::int32_t oz = (P(7).spread_phase_z + 2048) * 2048 / 4096;
  ExpectAt(P(7).formation, ox * 4224 / 4096, 9216 + oz * 10291 / 4096 - 5145, "spread");
  before = MatchRandom;
  PositionBySpread(P(7));
  EXPECT_EQ(DrawsSince(before), 0);

  // Role 8 crowds the corner's side of the area; team 1 mirrors in x.
  Restart(RESTART_CORNER + kSecondTeamRestart, 20);
  Match.CornerIndex = 3;
  P(15).role = 8;
  P(15).spread_phase_x = 2048;
  P(15).spread_phase_z = 2048;
  Home(15, 14336, 9216);  // hx = 2048, hz = 2048
  PositionBySpread(P(15));
  ExpectAt(P(15).formation, Pitch.PitchLength - 2112, 18432 - 4608, "role 8 at the far corner");
  P(4).role = 5;
  P(4).spread_phase_x = 2048;
  P(4).spread_phase_z = 2048;
  Home(4, 3584, 9216);  // hx = 512, defending: ax stays 512
  PositionBySpread(P(4));
  ExpectAt(P(4).formation, Pitch.PitchLength - 528, 9216 + 5145 - 5145, "team 0 defends");
}

// The kick-off, the corner and the penalty put the taker in his place.
TEST_F(RestartPositionsTest, TakersArePlacedForTheirRestart) {
  Ball.BallState.position = At(Pitch.PitchCentreX, Pitch.PitchCentreZ);
  Restart(RESTART_KICK_OFF + kSecondTeamRestart, 19);
  PlaceRestartTaker(P(19));
  ExpectAt(P(19).position, Pitch.PitchCentreX - 64, Pitch.PitchCentreZ - 128, "kick-off");
  EXPECT_EQ(P(19).clip, 154);
  EXPECT_EQ(Match.ClockStopped, 1);

  Restart(RESTART_PENALTY + kSecondTeamRestart, 19);
  PlaceRestartTaker(P(19));
  ExpectAt(Match.RestartSpot, Pitch.PitchLength - 2816, Pitch.PitchCentreZ, "penalty spot");
  ExpectAt(Ball.BallState.position, Pitch.PitchLength - 2816, Pitch.PitchCentreZ, "ball");
  ExpectAt(P(19).position, Pitch.PitchLength - 2816, Pitch.PitchCentreZ, "penalty taker");
  EXPECT_EQ(Restarts.RestartAim, -2047);
  EXPECT_EQ(Match.SetPieceCamera, 2);
  EXPECT_EQ(Restarts.RestartWait, 50);

  Restart(RESTART_CORNER, 4);
  Match.CornerIndex = 1;
  Match.SetPieceCamera = 2;
  PlaceRestartTaker(P(4));
  ExpectAt(P(4).position, 128, Pitch.PitchWidth, "corner taker");
  EXPECT_EQ(P(4).clip, 163);
  EXPECT_EQ(Match.SetPieceCamera, 0);  // no human plays for team 0
  Control(P(2), 0, 0);
  PlaceRestartTaker(P(4));
  EXPECT_EQ(Match.SetPieceCamera, 1);
}

// The corner taker's spot in each corner and his aim from it.
TEST_F(RestartPositionsTest, TheCornerTakerGoesToHisCorner) {
  struct Case {
    std::int16_t corner;
    std::int32_t x, z;
    std::int16_t aim;
  };
  for (const Case c : {Case{0, 128, 0, -1024}, Case{1, 128, 18432, 1024},
                       Case{2, 28544, 0, -1024}, Case{3, 28544, 18432, 1024}}) {
    Match.CornerIndex = c.corner;
    PlaceCornerTaker(P(4));
    ExpectAt(P(4).target, c.x, c.z, "corner");
    EXPECT_EQ(Restarts.RestartAim, c.aim) << c.corner;
  }
}

// Placing everybody at once: the ball stopped on the spot, every player on
// his target at height 0, the taker on the ball, and a long delay cut short.
TEST_F(RestartPositionsTest, PlacingThePlayersPutsEverybodyInPlaceAtOnce) {
  Restart(RESTART_THROW_IN + kSecondTeamRestart, 15);
  Match.RestartSpot = At(9000, -128);
  Match.RestartSpot.y = 50;
  Ball.BallState.position = At(100, 100);
  Ball.BallState.velocity_x = 900;
  Match.RestartDelay = 150;
  Match.WallReady = 0;
  P(4).position.y = 70;
  P(6).active = 0;
  P(6).position = At(1, 1);
  PlacePlayersForRestart();
  ExpectAt(Ball.BallState.position, 9000, -128, "ball");
  EXPECT_EQ(Ball.BallState.position.y, 0);
  EXPECT_EQ(Ball.BallState.velocity_x, 0);
  EXPECT_EQ(Match.BallPlaced, 1);
  EXPECT_EQ(Match.WallReady, 1);
  EXPECT_EQ(Match.KickFlag, 2);
  EXPECT_EQ(Match.BallHolder, &P(15));
  EXPECT_EQ(Match.RestartDelay, 2);
  ExpectAt(P(15).position, 9000, -128, "thrower");
  EXPECT_EQ(P(15).clip, 25);
  // With nobody to throw to he faces into the pitch at his own x.
  EXPECT_LE(std::abs(P(15).facing_cos), 1);
  EXPECT_LT(P(15).facing_sin, -4000);
  for (int k : {0, 4, 12, 20}) {
    EXPECT_EQ(P(k).position.x, P(k).target.x) << k;
    EXPECT_EQ(P(k).position.z, P(k).target.z) << k;
    EXPECT_EQ(P(k).position.y, 0) << k;
    EXPECT_EQ(P(k).origin.x, P(k).position.x) << k;
    EXPECT_EQ(P(k).clip, 154) << k;  // team 1's restart
  }
  ExpectAt(P(6).position, 1, 1, "a player off the field stays where he is");

  Match.RestartDelay = 1;
  PlacePlayersForRestart();
  EXPECT_EQ(Match.RestartDelay, 1);
}

// A set piece waits for the restart delay (unless the camera page holds the
// view), for any substitution except at a penalty, for an incident, and at
// a penalty for the keeper's area to be clear.
TEST_F(RestartPositionsTest, TheSetPieceWaitsUntilItMayBeTaken) {
  struct Case {
    std::int16_t code;
    std::int32_t delay;
    std::int16_t hold, sub_team1, incident;
    int intruder;  // the record standing in the keeper's area, -1 none
    std::int32_t ready;
    const char* what;
  };
  const std::int16_t corner = RESTART_CORNER;
  const std::int16_t penalty = RESTART_PENALTY;
  for (const Case c : {
           Case{corner, 0, 0, 0, 0, -1, 1, "nothing in the way"},
           Case{corner, 5, 0, 0, 0, -1, 0, "the delay runs"},
           Case{corner, -5, 0, 0, 0, -1, 0, "a negative delay runs too"},
           Case{corner, 5, 1, 0, 0, -1, 1, "the camera page holds the view"},
           Case{corner, 0, 1, 1, 0, -1, 0, "a substitution is pending"},
           Case{penalty, 0, 0, 1, 0, -1, 1, "not for a penalty"},
           Case{corner, 0, 1, 0, 1, -1, 0, "an incident runs"},
           Case{penalty, 0, 0, 0, 0, 14, 0, "an outfield player in the area"},
           Case{penalty, 0, 0, 0, 0, 11, 1, "the keeper may stand there"},
           Case{penalty, 0, 0, 0, 0, 9, 1, "so may the taker"},
           Case{corner, 0, 0, 0, 0, 14, 1, "only penalties clear the area"},
       }) {
    Restart(c.code, 9);
    Match.RestartSpot = At(2816, Pitch.PitchCentreZ);
    Match.BallPlaced = 1;
    Match.RestartDelay = c.delay;
    MatchCamera.RestartHeld = c.hold;
    Match.SubstitutionState[1] = c.sub_team1;
    Match.IncidentState = c.incident;
    for (int k = 0; k < 22; ++k) P(k).position = At(10000, 2000);
    if (c.intruder >= 0) P(c.intruder).position = At(3000, Pitch.PitchCentreZ + 3939);
    EXPECT_EQ(IsSetPieceReady(), c.ready) << c.what;
  }
  // The area at the other end does not matter; the edge of the area is out.
  Restart(penalty, 9);
  Match.SubstitutionState[1] = 0;
  Match.IncidentState = 0;
  MatchCamera.RestartHeld = 0;
  P(14).position = At(Pitch.PitchLength - 100, Pitch.PitchCentreZ);
  EXPECT_EQ(IsSetPieceReady(), 1);
  P(14).position = At(3152, Pitch.PitchCentreZ);
  EXPECT_EQ(IsSetPieceReady(), 1);
  P(14).position = At(3151, Pitch.PitchCentreZ - 3939);
  EXPECT_EQ(IsSetPieceReady(), 0);
  Match.BallPlaced = 0;  // until the ball is placed the area is not watched
  EXPECT_EQ(IsSetPieceReady(), 1);
}

// The wall is ready once every member stands on his slot; members close to
// it are put exactly there, and the remark is made once for a wall of three
// or more outside an incident.
TEST_F(RestartPositionsTest, TheWallIsReadyWhenEveryMemberStandsInIt) {
  Restart(RESTART_FREE_KICK, 5);
  Match.RestartSpot = At(9000, Pitch.PitchCentreZ);
  BuildDefensiveWall();
  ASSERT_EQ(RestartPositions.WallSize, 4);
  for (int k = 18; k < 22; ++k) {
    P(k).position = P(k).target;
    P(k).action_class = ACTION_WALL;
  }
  P(18).position.x = static_cast<std::int16_t>(P(18).target.x + 456);
  P(19).action_class = ACTION_RUN_TO_TARGET;
  CheckWallReady();
  EXPECT_EQ(Match.WallReady, 0);
  EXPECT_EQ(P(18).position.x, P(18).target.x);
  EXPECT_EQ(P(18).origin.x, P(18).target.x);

  P(19).action_class = ACTION_IDLE;
  P(20).position.x = static_cast<std::int16_t>(P(20).target.x + 457);
  CheckWallReady();
  EXPECT_EQ(Match.WallReady, 0);
  P(20).position = P(20).target;
  CheckWallReady();
  EXPECT_EQ(Match.WallReady, 1);
  EXPECT_EQ(wall_remarks, 1);
  CheckWallReady();
  EXPECT_EQ(wall_remarks, 1);

  // A member sent off leaves his slot; no remark during the incident.
  Match.WallReady = 0;
  Match.IncidentState = 1;
  P(21).active = 0;
  P(21).position.x = 0;
  CheckWallReady();
  EXPECT_EQ(Match.WallReady, 1);
  EXPECT_EQ(wall_remarks, 1);
  for (const PlayerRecord* member : Match.RestartPlayers) EXPECT_NE(member, &P(21));
}

// At the kick the wall jumps: each member his wall clip, started part-way
// and cut to half its length; two draws a member, and none at other kicks.
TEST_F(RestartPositionsTest, TheWallJumpsAtTheKick) {
  Restart(RESTART_FREE_KICK, 5);
  Match.RestartSpot = At(10000, Pitch.PitchCentreZ);
  BuildDefensiveWall();
  ASSERT_EQ(RestartPositions.WallSize, 3);
  // They have walked into the wall: the walk they were sent on has begun.
  for (PlayerRecord* member : Match.RestartPlayers) {
    if (member) SetPlayerAnimation(*member, 154);
  }
  MatchRandomBlock before = MatchRandom;
  BreakWall();
  EXPECT_EQ(DrawsSince(before), 6);
  for (int slot = 0; slot < 3; ++slot) {
    const PlayerRecord& member = *Match.RestartPlayers[slot];
    EXPECT_GE(member.clip, 91) << slot;
    EXPECT_LE(member.clip, 97) << slot;
    EXPECT_LT(member.clip_clock, 512) << slot;
    EXPECT_EQ(member.ticks_left, ClipRecordFor(member.clip).frame_count / 2) << slot;
  }
  Restart(RESTART_CORNER, 5);
  before = MatchRandom;
  BreakWall();
  EXPECT_EQ(DrawsSince(before), 0);
  Restart(RESTART_FREE_KICK, 5);
  RestartPositions.WallSize = 0;
  BreakWall();
  EXPECT_EQ(DrawsSince(before), 0);
}

// A computer player walks towards his restart place, except the fouling
// player while the incident runs.
TEST_F(RestartPositionsTest, ThePlayersWalkToTheirRestartPlaces) {
  Restart(RESTART_THROW_IN, 9);
  P(0).target = At(1, 1);
  StepPlayerAtRestart(P(0));
  ExpectAt(P(0).target, Pitch.PitchLength - 512, Pitch.PitchCentreZ, "keeper");
  Match.IncidentState = 1;
  Match.FoulingPlayer = &P(0);
  P(0).target = At(1, 1);
  const PlayerRecord before = P(0);
  StepPlayerAtRestart(P(0));
  ExpectAt(P(0).target, 1, 1, "the fouler during the incident");
  EXPECT_EQ(P(0).clip_clock, before.clip_clock);
}

// Skipping the walk-out clears the buttons and has team 0 kick off at once.
TEST_F(RestartPositionsTest, SkippingTheWalkOutGoesStraightToTheKickOff) {
  Control(P(5), 0, 0);
  ControllerSlots.Controllers[3].RingIndex = 4;
  ControllerSlots.Controllers[3].Inputs[4].Held = CONTROL_PASS;
  ControllerSlots.Controllers[0].Inputs[0].Released = CONTROL_PASS;
  ControllerSlots.Controllers[0].Inputs[1].Released = CONTROL_SHOOT;
  Restart(RESTART_MATCH_START, -1);
  Match.SetPieceCamera = 1;
  Match.LastScoringSide = 0;
  SkipWalkOut();
  EXPECT_EQ(ControllerSlots.Controllers[3].Inputs[4].Held, 0u);
  EXPECT_EQ(ControllerSlots.Controllers[0].Inputs[0].Released, 0u);
  EXPECT_EQ(ControllerSlots.Controllers[0].Inputs[1].Released, CONTROL_SHOOT);
  EXPECT_EQ(Match.LastScoringSide, 1);
  EXPECT_EQ(MatchCamera.RestartCameraTime, 4096);
  EXPECT_EQ(Match.SetPieceCamera, 0);
  EXPECT_EQ(crowd_advances, 1);
  EXPECT_EQ(Match.RestartCode, RESTART_KICK_OFF);
}

}  // namespace
