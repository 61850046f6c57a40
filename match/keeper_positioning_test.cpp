#include "match/keeper_positioning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/contact_tuning.h"
#include "match/keeper_decisions.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/restarts.h"
#include "match/session_words.h"
#include "match/stadium_points.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t kLowPost = 8282;
constexpr std::int16_t kHighPost = 10150;

// The two keepers on their lines, every outfield record off the pitch, and
// goal posts 934 either side of the centre line, as the match set-up puts them.
class KeeperPositioningTest : public ::testing::Test, public MatchFixture {
 protected:
  KeeperPositioningTest() {
    InitialiseClipTables();
    SetContactTuning();
    KeeperDecisions = KeeperDecisionsBlock{};
    PlayerMovement = PlayerMovementBlock{};
    Kicks = KicksBlock{};
    Restarts = RestartsBlock{};
    MatchTick = MatchTickBlock{};
    MatchSession = MatchSessionBlock{};
    Pitch = PitchDimensionsBlock{};
    for (int team = 0; team < 2; ++team) {
      Match.GoalPosts[team][0] = team == 0 ? Pitch.PitchLength : 0;
      Match.GoalPosts[team][1] = kLowPost;
      Match.GoalPosts[team][2] = kHighPost;
    }
    Ball.BallState.position = {14336, 0, 9216};
    Keeper(0, {28200, 0, 9216});
    Keeper(11, {472, 0, 9216});
  }
  static PlayerRecord& Keeper(int index, Point3 at, int clip = 126) {
    PlayerRecord& k = PlaceRecord(index, at, index == 0 ? -4096 : 4096, 0);
    k.origin = at;
    k.target = at;
    k.formation = at;
    k.ball_distance = 5000;
    SetPlayerAnimation(k, clip);
    k.velocity = {};
    return k;
  }
  static PlayerRecord& K(int index) { return Match.MatchPlayers[index]; }
  static Point3 GoalOf(int team) {
    return {team == 0 ? Pitch.PitchLength : std::int16_t{0}, 0, Pitch.PitchCentreZ};
  }
  // The formation point for the ball at `ball`, measured as the engine
  // measures it from the keeper's goal.
  Point3 Formation(int team, Point3 ball) {
    Ball.BallState.position = ball;
    const Point3 goal = GoalOf(team);
    const std::int32_t dx = ball.x - goal.x;
    const std::int32_t dz = ball.z - goal.z;
    const auto d = static_cast<std::int32_t>(
        std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz));
    Point3 out;
    ComputeKeeperFormationPoint(&out, goal, dx, dz, d, K(team == 0 ? 0 : 11));
    return out;
  }
};

TEST_F(KeeperPositioningTest, TheKeeperStandsOnTheLineToTheBallAtADepthHisSettingGives) {
  struct Case {
    std::uint16_t file_index;  // its low two bits are the depth setting
    std::int16_t ball_distance;
    std::int16_t depth;  // from the goal line towards the ball
  } cases[] = {
      {0, 20000, 433},      // k = 4096: (4096 - 2364) / 4
      {0, 2000, 500},       // inside k: a quarter of the way
      {0, 4096, 1024},
      {0, 5000, 798},       // (4096 + 4096 - 5000) / 4
      {0x7FFC, 20000, 433},  // only the low bits count
      {3, 20000, 1201},     // k = 7168: (7168 - 2364) / 4
      {0x0003, 7168, 1792},
      {2, 20000, 945},      // k = 6144
  };
  for (const Case& c : cases) {
    for (int team = 0; team < 2; ++team) {
      TeamRecordOf(settings_, team) = c.file_index;
      const std::int16_t goal_x = GoalOf(team).x;
      const std::int16_t ball_x =
          static_cast<std::int16_t>(team == 0 ? goal_x - c.ball_distance : c.ball_distance);
      const Point3 f = Formation(team, {ball_x, 0, 9216});
      EXPECT_EQ(f.x, team == 0 ? goal_x - c.depth : c.depth) << c.ball_distance << " " << team;
      EXPECT_EQ(f.z, 9216) << c.ball_distance;
    }
  }
}

TEST_F(KeeperPositioningTest, NearTheGoalLineTheKeepersLineNarrowsByAQuarterOfTheBallsDepth) {
  // The deepest setting, so that his line reaches beyond the posts.
  settings_.HomeTeamRecord = settings_.AwayTeamRecord = 3;
  struct Case {
    int team;
    Point3 ball;
    std::int16_t z;
  } cases[] = {
      {1, {2000, 0, 200}, kLowPost + 500},     // 2000 / 4 inside the low post
      {1, {2000, 0, 18000}, kHighPost - 500},
      {1, {3071, 0, 200}, kLowPost + 767},
      {1, {3072, 0, 200}, kLowPost},           // farther out: the posts alone
      {0, {27000, 0, 200}, kLowPost + 418},    // (28672 - 27000) / 4
      {0, {25600, 0, 200}, kLowPost},
      {0, {25601, 0, 18000}, kHighPost - 767},
      {1, {-400, 0, 200}, kLowPost},           // behind the line: never below 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Formation(c.team, c.ball).z, c.z) << c.ball.x << "," << c.ball.z;
  }
}

TEST_F(KeeperPositioningTest, AtACornerTheKeeperMovesTowardsTheFarPostUnlessHisSideIsSubstituting) {
  struct Case {
    std::int16_t restart;
    std::int16_t spot_z;
    std::int16_t substitution;
    std::int16_t x, z;
  } cases[] = {
      {RESTART_CORNER, 0, 0, 28672, 9216 + 768},
      {RESTART_CORNER, 18432, 0, 28672, 9216 - 768},
      {RestartForTeam(RESTART_CORNER, 1), 9215, 0, 28672, 9216 + 768},
      {RestartForTeam(RESTART_CORNER, 1), 9216, 0, 28672, 9216 - 768},
      {RESTART_CORNER, 0, 2, 28200, 9216},  // he stays where he is
      {RESTART_CORNER, 0, 1, 28672, 9216 + 768},
  };
  for (const Case& c : cases) {
    PlayerRecord& k = Keeper(0, {28200, 0, 9216});
    Match.RestartCode = c.restart;
    Match.RestartSpot = {28672, 0, c.spot_z};
    Match.SubstitutionState[0] = c.substitution;
    UpdateGoalkeeper(0);
    EXPECT_EQ(k.formation.x, c.x) << c.spot_z << " " << c.substitution;
    EXPECT_EQ(k.formation.z, c.z) << c.spot_z << " " << c.substitution;
  }
}

TEST_F(KeeperPositioningTest, TheBallsPathMeetsTheGoalLineAtTheLateralOffset) {
  struct Case {
    Point3 ball;
    std::int32_t vx, vz;  // 8 fraction bits
    std::int32_t offset;
  } cases[] = {
      {{20000, 0, 9216}, 100 << 8, 0, 0},               // straight at the centre
      {{20672, 0, 9216}, 100 << 8, 50 << 8, -4000},     // 8000 along, 4000 across
      {{20000, 0, 9216}, -100 << 8, 0, -32000},         // away from his goal
      {{20000, 0, 9000}, 5 << 8, 5 << 8, 216},          // too slow to follow: where it is
      {{20000, 0, 9216}, 0, 50 << 8, 0},                // along the line: where it is
      {{-1, 0, 9216}, 100 << 8, 0, -32000},             // off the pitch
      {{1000, 0, 9216}, 1 << 8, 30000 << 8, -32000},    // far off: held to the range
      {{1000, 0, 9216}, 1 << 8, -30000 << 8, 32000},
  };
  for (const Case& c : cases) {
    Ball.BallState.position = c.ball;
    Ball.BallState.velocity_x = c.vx;
    Ball.BallState.velocity_z = c.vz;
    EXPECT_EQ(ShotLateralOffset(K(0), GoalOf(0)), c.offset) << c.ball.x << " " << c.vx;
  }
  // A held ball goes with its holder, unless he is at the keeper already.
  PlayerRecord& holder = PlaceRecord(15, {20672, 0, 9216});
  holder.velocity = {100, 0, 50};
  Ball.BallState.position = holder.position;
  Match.KickFlag = 2;
  Match.BallHolder = &holder;
  K(0).ball_distance = 1025;
  EXPECT_EQ(ShotLateralOffset(K(0), GoalOf(0)), -4000);
  K(0).ball_distance = 1024;
  EXPECT_EQ(ShotLateralOffset(K(0), GoalOf(0)), -32000);
}

TEST_F(KeeperPositioningTest, EachTeamsExtremesAreItsDeepestAndItsFarthestForwardActivePlayers) {
  FindTeamExtremes();
  // Nobody on the pitch but the keepers: both name the keeper.
  EXPECT_EQ(Match.OffsideLinePlayer[0], &K(0));
  EXPECT_EQ(Match.ForwardmostPlayer[0], &K(0));
  EXPECT_EQ(Match.OffsideLinePlayer[1], &K(11));
  EXPECT_EQ(Match.ForwardmostPlayer[1], &K(11));
  PlaceRecord(2, {20000, 0, 100});
  PlaceRecord(3, {24000, 0, 100});
  PlaceRecord(4, {24000, 0, 900});  // a tie keeps the earlier record
  PlaceRecord(5, {9000, 0, 100});
  PlaceRecord(6, {1000, 0, 100}).active = 0;
  PlaceRecord(12, {5000, 0, 100});
  PlaceRecord(13, {3000, 0, 100});
  PlaceRecord(14, {16000, 0, 100});
  PlaceRecord(15, {27000, 0, 100}).active = 2;  // only an active flag of 1 counts
  FindTeamExtremes();
  EXPECT_EQ(Match.OffsideLinePlayer[0], &K(3));
  EXPECT_EQ(Match.ForwardmostPlayer[0], &K(5));
  EXPECT_EQ(Match.OffsideLinePlayer[1], &K(13));
  EXPECT_EQ(Match.ForwardmostPlayer[1], &K(14));
}

TEST_F(KeeperPositioningTest, InTheShootOutTheKickingSidesKeeperWaitsAtTheCentre) {
  struct Case {
    std::int16_t restart;
    std::int16_t committed;  // the defending keeper's commitment
    Point3 team0, team1;
  } cases[] = {
      {RESTART_PENALTY, 0, {14336, 0, 9216}, {0, 0, 9216}},
      {RestartForTeam(RESTART_PENALTY, 1), 0, {0, 0, 9216}, {14336, 0, 9216}},
      // Once committed, each stays where his clip left him.
      {RESTART_PENALTY, 1, {28200, 0, 9216}, {472, 0, 9216}},
      {RESTART_SHOOT_OUT_DECIDED, 0, {14592, 0, 9216}, {14080, 0, 9216}},
  };
  for (const Case& c : cases) {
    Keeper(0, {28200, 0, 9216}, 64);  // walking: his class leaves him where he is
    Keeper(11, {472, 0, 9216}, 64);
    Match.PeriodCode = PERIOD_SHOOT_OUT;
    Match.RestartCode = c.restart;
    Match.PenaltyTimer = 1;
    const int defending = c.restart == RESTART_PENALTY ? 1 : 0;
    KeeperDecisions.KeeperCommitted[0] = KeeperDecisions.KeeperCommitted[1] = 0;
    KeeperDecisions.KeeperCommitted[defending] = c.committed;
    UpdatePenaltyKeeper(0);
    UpdatePenaltyKeeper(11);
    EXPECT_EQ(K(0).formation.x, c.team0.x) << c.restart;
    EXPECT_EQ(K(0).formation.z, c.team0.z) << c.restart;
    EXPECT_EQ(K(11).formation.x, c.team1.x) << c.restart;
    EXPECT_EQ(K(11).formation.z, c.team1.z) << c.restart;
  }
}

TEST_F(KeeperPositioningTest, AtAPenaltyOutsideTheShootOutACommittedKeeperStaysPut) {
  Match.RestartCode = RESTART_PENALTY;
  Match.PenaltyTimer = 1;
  for (std::int16_t committed : {0, 1}) {
    PlayerRecord& k = Keeper(11, {700, 0, 9300}, 64);
    k.origin = {650, 0, 9250};
    KeeperDecisions.KeeperCommitted[1] = committed;
    UpdatePenaltyKeeper(11);
    EXPECT_EQ(k.formation.x, committed ? 650 : 0);
    EXPECT_EQ(k.formation.z, committed ? 9250 : 9216);
    EXPECT_EQ(k.position.x, committed ? 650 : 700);
  }
}

TEST_F(KeeperPositioningTest, TheKeeperComesOutForALooseBallHeReachesBeforeTheOpposingChaser) {
  struct Case {
    Point3 ball;
    Point3 chaser;
    bool comes_out;
  } cases[] = {
      {{26500, 0, 9000}, {24000, 0, 9000}, true},
      {{26500, 0, 9000}, {26600, 0, 9000}, false},  // the chaser is nearer
      {{26500, 0, 13200}, {24000, 0, 9000}, false},  // outside the keeper's area
  };
  for (const Case& c : cases) {
    PlayerRecord& k = Keeper(0, {28200, 0, 9216});
    PlayerRecord& chaser = PlaceRecord(15, c.chaser);
    Match.BallChasers[1] = &chaser;
    Ball.BallState.position = c.ball;
    for (BallPredictionEntry& entry : Ball.BallPrediction) entry.position = c.ball;
    UpdateGoalkeeper(0);
    if (c.comes_out) {
      EXPECT_EQ(k.formation.x, c.ball.x) << c.chaser.x;
      EXPECT_EQ(k.formation.z, c.ball.z) << c.chaser.x;
    } else {
      // On his line to the ball, between the posts.
      EXPECT_GT(k.formation.x, 27000) << c.chaser.x;
      EXPECT_GE(k.formation.z, kLowPost) << c.chaser.x;
      EXPECT_LE(k.formation.z, kHighPost) << c.chaser.x;
    }
  }
}

TEST_F(KeeperPositioningTest, TheFormationPointStaysInFrontOfTheGoalLine) {
  // A loose ball right on the line: he comes out to it, but no nearer the
  // line than 256.
  Match.BallChasers[0] = &PlaceRecord(5, {20000, 0, 9216});
  Match.BallChasers[1] = &PlaceRecord(15, {10000, 0, 9216});
  PlayerRecord& k = Keeper(0, {28200, 0, 9216});
  Ball.BallState.position = {28600, 0, 9216};
  for (BallPredictionEntry& entry : Ball.BallPrediction) entry.position = {28600, 0, 9216};
  UpdateGoalkeeper(0);
  EXPECT_EQ(k.formation.x, 28672 - 256);
  PlayerRecord& other = Keeper(11, {472, 0, 9216});
  Ball.BallState.position = {40, 0, 9216};
  for (BallPredictionEntry& entry : Ball.BallPrediction) entry.position = {40, 0, 9216};
  UpdateGoalkeeper(11);
  EXPECT_EQ(other.formation.x, 256);
}

TEST_F(KeeperPositioningTest, WithTheBallInTheOtherHalfTheKeeperKeepsToHisGoal) {
  PlayerRecord& k = Keeper(0, {27000, 0, 9000});
  Ball.BallState.position = {14000, 0, 9216};
  UpdateGoalkeeper(0);
  EXPECT_EQ(k.formation.x, 28672);
  EXPECT_EQ(k.formation.z, 9216);
  EXPECT_EQ(k.target.x, 28672);
  EXPECT_LT(k.facing_cos, 0);  // he watches the ball
  // Then he backs off to it.
  UpdateGoalkeeper(0);
  EXPECT_EQ(k.clip, 67);
  EXPECT_GT(k.velocity.x, 0);
}

TEST_F(KeeperPositioningTest, AKeeperAtHisTargetArrivesThere) {
  PlayerRecord& k = Keeper(0, {28000, 0, 9216});
  k.target = {28030, 0, 9216};
  k.speed = 40;
  k.velocity = {40, 0, 0};
  k.position.y = 12;
  Match.RestartCode = RESTART_THROW_IN;  // he keeps to his point
  UpdateGoalkeeper(0);
  EXPECT_EQ(k.origin.x, 28030);
  EXPECT_EQ(k.position.y, 0);
}

// Fetching the ball for his goal kick, the keeper runs the way the taker's
// step turned him, not the way he faced when his run began.
TEST_F(KeeperPositioningTest, AKeeperFetchingTheBallForHisGoalKickRunsWhereHeFaces) {
  PlayerRecord& k = Keeper(11, {900, 0, 9000}, 41);
  Match.RestartCode = RestartForTeam(RESTART_GOAL_KICK, 1);
  Match.RestartTaker = &k;
  k.target = {900, 0, 3000};
  k.facing_cos = 0;
  k.facing_sin = 4096;  // towards -z, where the ball lies
  k.velocity = {-40, 0, 0};  // the heading his run started with: off the pitch
  UpdateGoalkeeper(11);
  EXPECT_EQ(k.velocity.x, 0);
  EXPECT_LT(k.velocity.z, 0);
}

TEST_F(KeeperPositioningTest, KeepersAreSteppedByThePhaseOfTheMatch) {
  // Walking out, a keeper still off the pitch walks on from the tunnel.
  Stadium = StadiumPointsBlock{};
  Stadium.TunnelStep[1] = -20;
  PlayerRecord& k0 = Keeper(0, {14000, 0, -900}, 64);
  Keeper(11, {472, 0, 9216});
  k0.velocity = {0, 0, 50};
  Match.RestartCode = RESTART_MATCH_START;
  UpdateGoalkeepers();
  EXPECT_EQ(k0.position.z, -850);
  EXPECT_EQ(k0.clip, 64);
  // A keeper off the pitch is not stepped.
  PlayerRecord& gone = Keeper(11, {472, 0, 9216});
  gone.active = 0;
  gone.clip_clock = 100;
  Match.RestartCode = RESTART_NONE;
  UpdateGoalkeepers();
  EXPECT_EQ(gone.clip_clock, 100);
}

}  // namespace
