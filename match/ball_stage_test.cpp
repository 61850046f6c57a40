/*
 * Runs the ball's tick against hand-built match states and checks what it leaves behind in the
 * shared globals and in the log of remarks and target swings. The tests write the ball, player and
 * foul records directly, call UpdateBall or one of the foul functions, then read the same globals
 * back. The fixture makes these blocks fresh for each test, but the cases of one loop share them,
 * so a loop must put back what an earlier case may have changed. Where an outcome hangs on chance,
 * the test peeks at the coming draw first, and DrawsTaken checks how many draws were used up.
 */
#include "match/ball_stage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "match/ball_stage_test_support.h"
#include "match/match_codes.h"
#include "match/player_animation.h"

namespace {

// The goal centres lie at z = C, which is half of W. L and W are the far goal line in x and the
// far touch line in z; the near ones are at 0.
constexpr std::int16_t C = 9216;
constexpr std::int16_t L = 28672;
constexpr std::int16_t W = 18432;

// Compares only the bytes of MatchRandomState, so two generators count as the same when their next
// draws would agree, whatever else the block holds.
bool SameGenerator(const MatchRandomBlock& a, const MatchRandomBlock& b) {
  return std::memcmp(a.MatchRandomState, b.MatchRandomState, sizeof a.MatchRandomState) == 0;
}

// How many draws the call took, up to 8.
template <typename F>
int DrawsTaken(F&& call) {
  // The count is found by replay: the state after the call is kept, the generator is put back to
  // where it began, and it is stepped until it reaches that state again. A call that took two
  // draws matches at n = 2.
  const MatchRandomBlock before = MatchRandom;
  call();
  const MatchRandomBlock after = MatchRandom;
  MatchRandom = before;
  for (int n = 0; n <= 8; ++n) {
    if (SameGenerator(MatchRandom, after)) {
      MatchRandom = after;
      return n;
    }
    NextRandom();
  }
  // More than 8 draws, or a state that stepping cannot reach, gives -1. The generator is still
  // left as the call left it, so later draws carry on from there.
  MatchRandom = after;
  return -1;
}

class BallStageTest : public ::testing::Test, public BallStageFixture {
 protected:
  // Open play in the first half with the ball at rest well inside the lines, so a test that does
  // not move it sets off no restart by position alone.
  BallStageTest() {
    Match.PeriodCode = PERIOD_FIRST_HALF;
    Match.RestartCode = RESTART_NONE;
    Ball.BallState.position = {14000, 0, 9000};
    Ball.BallState.previous_position = Ball.BallState.position;
  }

  // A rolling ball at `at` with this velocity (units per tick).
  static void Roll(Point3 at, std::int32_t vx, std::int32_t vz) {
    Ball.BallState.position = at;
    // Both positions start equal, so the next step has no leftover movement from an earlier case
    // in it. Velocities carry 8 fraction bits, so 40 units a tick is stored as 10240.
    Ball.BallState.previous_position = at;
    Ball.BallState.velocity_x = vx * 256;
    Ball.BallState.velocity_y = 0;
    Ball.BallState.velocity_z = vz * 256;
    ClearBallSpin();
  }

  // The fixture starts with all 22 records inactive; a player takes part only once placed here,
  // and stays active for later cases until switched off.
  static PlayerRecord& Player(int k, Point3 at) {
    PlayerRecord& p = Match.MatchPlayers[k];
    p.active = 1;
    p.position = at;
    return p;
  }

  // A foul by record 14 (team 1) on record 3 (team 0), who lies at `place`.
  static void FoulPending(std::int16_t kind, std::int16_t timer, Point3 place = {14000, 0, C}) {
    // The offender stands 100 units along x from the place of the foul, so a result taken from the
    // wrong one of the two records shows up. He is record 14 for kinds 2 and 4 as well, where the
    // free kick goes to his own team.
    Match.FoulingPlayer = &Player(14, {static_cast<std::int16_t>(place.x + 100), 0, place.z});
    FoulState.FoulPlacePlayer = &Player(3, place);
    FoulState.FoulKind = kind;
    FoulState.AdvantageTimer = timer;
  }
};

// The deflected velocity depends only on where the player stood from the ball's previous position,
// not on how fast it came: an offset of (60, 40) gives (-7680, -5120), that is 30 and 20 units a
// tick.
TEST_F(BallStageTest, AWallPlayerTurnsTheBallStraightAwayFromHimself) {
  struct Case {
    const char* what;
    std::int32_t velocity;   // along +x, with 8 fraction bits
    std::int16_t px, pz;     // the player from the ball's previous position
    std::int32_t team;
    std::int16_t wall_class;
    std::int16_t height_scale;
    bool deflected;
  } cases[] = {
      {"an opponent in the wall", 40 * 256, 60, 40, 1, ACTION_WALL, 4096, true},
      {"a team-mate in the wall", 40 * 256, 60, 40, 0, ACTION_WALL, 4096, false},
      {"an opponent not in the wall", 40 * 256, 60, 40, 1, ACTION_IDLE, 4096, false},
      {"a ball over his head", 40 * 256, 60, 40, 1, ACTION_WALL, 7, false},
      // A ball moving one unit a tick: the closeness test reads -1 as 65535.
      {"a creeping ball, player ahead", 300, 0, 10, 1, ACTION_WALL, 4096, true},
      {"a creeping ball, player behind", 300, 10, 0, 1, ACTION_WALL, 4096, false},
  };
  for (const Case& c : cases) {
    Match.PossessionTeam = 0;
    const Point3 start{5000, 0, 5000};
    Roll(start, 0, 0);
    Ball.BallState.velocity_x = c.velocity;
    // Taken before UpdateBall as the undisturbed result. BallAfterStep puts the ball back, so
    // UpdateBall makes the same step again and any difference comes from the wall.
    const BallStateRecord stepped = BallAfterStep();
    const Point3 next = stepped.position;
    if (c.velocity < 256) {
      ASSERT_EQ(next.x - start.x, 1);
    }
    PlayerRecord& p = Player(15, {static_cast<std::int16_t>(start.x + c.px), 0,
                                  static_cast<std::int16_t>(start.z + c.pz)});
    p.team = c.team;
    p.action_class = c.wall_class;
    p.height_scale = c.height_scale;
    UpdateBall();
    const BallStateRecord& ball = Ball.BallState;
    if (c.deflected) {
      EXPECT_EQ(ball.velocity_x, -c.px * 128) << c.what;
      EXPECT_EQ(ball.velocity_z, -c.pz * 128) << c.what;
      // The deflected ball is set back to where the tick began; it does not move along its new
      // course until the next step. Possession passes to the wall player's team.
      EXPECT_EQ(ball.position.x, start.x) << c.what;
      EXPECT_EQ(ball.position.z, start.z) << c.what;
      EXPECT_EQ(Match.PossessionTeam, 1) << c.what;
    } else {
      EXPECT_EQ(ball.position.x, next.x) << c.what;
      EXPECT_EQ(ball.velocity_x, stepped.velocity_x) << c.what;
      EXPECT_GT(ball.velocity_x, 0) << c.what;
      EXPECT_EQ(Match.PossessionTeam, 0) << c.what;
    }
    p.active = 0;
  }
}

TEST_F(BallStageTest, APracticeShotOffTheTargetComesBackMirroredAndSwingsIt) {
  settings_.MatchFlags = MATCH_PRACTICE;
  Match.RestartCode = RESTART_FREE_KICK;
  PracticeTarget = {10000, 5000, 4096, 0};  // its plane is x = 10000
  struct Case {
    std::int32_t speed;
    std::int16_t z;
    bool hit;
  } cases[] = {{100, 5000, true}, {400, 5100, true}, {900, 4900, true}, {100, 5400, false}};
  // Each shot starts half a step short of the plane, so the step carries it across: at speed 100
  // it goes from 9950 towards 10050. Passing 100 to the side of the centre is still a hit, passing
  // 400 to the side is a miss.
  for (const Case& c : cases) {
    Heard.swings.clear();
    Roll({static_cast<std::int16_t>(10000 - c.speed / 2), 0, c.z}, c.speed, 0);
    const std::int32_t speed_before = c.speed * 256;
    UpdateBall();
    const BallStateRecord& ball = Ball.BallState;
    if (!c.hit) {
      EXPECT_GT(ball.position.x, 10000) << c.z;
      EXPECT_TRUE(Heard.swings.empty());
      continue;
    }
    // Back off the target at the speed it came, moved on one step from it.
    const std::int32_t kept = ball.velocity_x / -256;
    EXPECT_LT(ball.velocity_x, 0) << c.speed;
    EXPECT_EQ(ball.velocity_x % 256, 0) << c.speed;
    EXPECT_EQ(ball.velocity_z, 0) << c.speed;
    // The speed may differ by a tenth plus one unit, so a ball sent at 100 may come back at 89 to
    // 111. The exact position check below then uses the speed really kept.
    EXPECT_NEAR(kept, c.speed, c.speed / 10 + 1) << c.speed;
    EXPECT_EQ(ball.position.x, 10000 - kept) << c.speed;
    EXPECT_EQ(ball.position.z, c.z) << c.speed;
    ASSERT_EQ(Heard.swings.size(), 1u) << c.speed;
    // The swing grows with the speed before the step and is held between 0 and 0.2. Speed 100
    // gives 25600, below the threshold, so 0; speed 400 gives 6656 / 70000, about 0.095; speed 900
    // would give 1.92 and is cut to 0.2.
    float swing = static_cast<float>(speed_before - 95744) * (1.0f / 70000.0f);
    swing = swing < 0 ? 0 : (swing > 0.2f ? 0.2f : swing);
    EXPECT_FLOAT_EQ(Heard.swings[0], swing) << c.speed;
  }
  // Outside a practice free kick the target is not there to hit.
  Match.RestartCode = RESTART_NONE;
  Heard.swings.clear();
  Roll({9950, 0, 5000}, 100, 0);
  UpdateBall();
  EXPECT_TRUE(Heard.swings.empty());
}

// Restart codes for team 1 are 16 above those for team 0, so 3 and 19 are the two sides'
// throw-ins. The 280 expected for a rolling ball is the released throw left standing.
TEST_F(BallStageTest, AThrowThatStopsOutOfPlayGoesToTheOtherSide) {
  struct Case {
    std::int16_t given;
    Point3 at;
    std::int32_t vz;
    std::int16_t restart;
  } cases[] = {
      {3, {5000, 0, -100}, 0, 19},
      {19, {5000, 0, W + 100}, 0, 3},
      {3, {5000, 0, 0}, 0, 19},           // on the line is not on the pitch
      {3, {5000, 0, -100}, -5, 280},      // still rolling: wait
      {19, {5000, 0, 100}, 0, 0},         // back on the pitch: play on
  };
  for (const Case& c : cases) {
    Match.RestartCode = RESTART_THROW_RELEASED;
    Match.GivenRestartCode = c.given;
    Match.TeamThrowIns[0] = Match.TeamThrowIns[1] = 0;
    Roll(c.at, 0, c.vz);
    UpdateBall();
    EXPECT_EQ(Match.RestartCode, c.restart) << c.given << " " << c.at.z;
    // A throw handed over this way is not counted; the counters rise only when the ball crosses a
    // touch line in play, as the next test checks.
    EXPECT_EQ(Match.TeamThrowIns[0] + Match.TeamThrowIns[1], 0);
  }
}

TEST_F(BallStageTest, OverATouchLineTheOtherSideThrowsInNearTheBall) {
  struct Case {
    std::int16_t possession;
    Point3 at;
    std::int32_t vz;
    std::int16_t restart;
    std::int16_t spot_x;
  } cases[] = {
      // The restart moves a spot near a corner to 768 from the goal line.
      {0, {100, 0, 20}, -40, 19, 768},
      {1, {L - 100, 0, W - 20}, 40, 3, L - 768},
      {1, {9000, 0, 20}, -40, 3, 9000},
  };
  for (const Case& c : cases) {
    Match.RestartCode = RESTART_NONE;
    Match.TeamThrowIns[0] = Match.TeamThrowIns[1] = 0;
    // The side in possession is the one that loses the ball: with team 0 in possession the throw
    // is 19, for team 1.
    Match.PossessionTeam = c.possession;
    Roll(c.at, 0, c.vz);
    UpdateBall();
    const int team = c.restart == 3 ? 0 : 1;
    EXPECT_EQ(Match.RestartCode, c.restart);
    EXPECT_EQ(Match.TeamThrowIns[team], 1);
    EXPECT_EQ(Match.TeamThrowIns[1 - team], 0);
    EXPECT_EQ(Match.RestartSpot.x, c.spot_x);
    EXPECT_EQ(Match.RestartSpot.y, 0);
    // The throw is taken 128 outside the line the ball crossed.
    EXPECT_EQ(Match.RestartSpot.z, c.at.z < W / 2 ? -128 : W + 128);
    EXPECT_EQ(Match.KickFlag, 0);
  }
}

// The limit lies beyond 1500 units outside a line, as the -1500 case is left alone. Each axis is
// treated by itself, so a ball past both lines near a corner is turned back in x and in z.
TEST_F(BallStageTest, ABallFarBeyondALineComesBackAtHalfSpeed) {
  struct Case {
    Point3 at;
    std::int32_t vx, vz;
    bool x_back, z_back;
  } cases[] = {
      {{-1600, 0, 1000}, -10, 0, true, false},
      {{static_cast<std::int16_t>(L + 1600), 0, 1000}, 10, 0, true, false},
      {{1000, 0, -1600}, 0, -10, false, true},
      {{1000, 0, static_cast<std::int16_t>(W + 1600)}, 0, 10, false, true},
      {{-1500, 0, 1000}, -10, 0, false, false},
      {{-1600, 0, -1600}, -10, -10, true, true},
  };
  for (const Case& c : cases) {
    // A keeper's ball: no goal line or touch line is judged on the way.
    Match.RestartCode = RESTART_KEEPER_BALL;
    Goals = GoalsBlock{};
    Roll(c.at, c.vx, c.vz);
    const BallStateRecord stepped = BallAfterStep();
    UpdateBall();
    const BallStateRecord& ball = Ball.BallState;
    if (c.x_back) {
      // The step is undone on this axis as well as reversed. With a stepped velocity of -2560 the
      // ball moves back 10 units and leaves at 1280; the shift rounds down, so an odd value loses
      // its half towards minus infinity.
      EXPECT_EQ(ball.position.x, stepped.position.x - stepped.velocity_x / 256) << c.at.x;
      EXPECT_EQ(ball.velocity_x, (-stepped.velocity_x) >> 1) << c.at.x;
    } else {
      EXPECT_EQ(ball.position.x, stepped.position.x) << c.at.x;
      EXPECT_EQ(ball.velocity_x, stepped.velocity_x) << c.at.x;
    }
    if (c.z_back) {
      EXPECT_EQ(ball.position.z, stepped.position.z - stepped.velocity_z / 256) << c.at.z;
      EXPECT_EQ(ball.velocity_z, (-stepped.velocity_z) >> 1) << c.at.z;
    } else {
      EXPECT_EQ(ball.position.z, stepped.position.z) << c.at.z;
    }
  }
}

// The two flags are requests that UpdateBall uses up: the post is remarked on before the crossbar,
// and the second call finds nothing left to say.
TEST_F(BallStageTest, TheFrameIsRemarkedOnceAndItsFlagsCleared) {
  Goals.PostHit = 1;
  Goals.CrossbarHit = 1;
  UpdateBall();
  EXPECT_EQ(Heard.remarks, (std::vector<std::int32_t>{54, 55}));
  EXPECT_EQ(Goals.PostHit, 0);
  EXPECT_EQ(Goals.CrossbarHit, 0);
  UpdateBall();
  EXPECT_EQ(Heard.remarks.size(), 2u);
}

TEST_F(BallStageTest, TheAdvantageIsKeptWhileTheFouledSideHasTheBall) {
  for (std::int16_t kind : {1, 2, 3, 4}) {
    Heard.remarks.clear();
    FoulPending(kind, 5);
    Match.FoulingPlayer->action_class = kind == 2 ? ACTION_FALL : ACTION_IDLE;
    // KickFlag is 1 when team 0 has the ball at its feet, 2 for team 1 and 0 for neither. Here it
    // is set to the side that was fouled.
    Match.KickFlag = static_cast<std::int16_t>(kind == 1 || kind == 3 ? 1 : 2);
    EXPECT_EQ(DrawsTaken([] { UpdateFoulAdvantage(); }), 0);
    EXPECT_EQ(FoulState.FoulKind, 0) << kind;
    // The tick is counted off even though the foul is dropped in the same call. With FoulKind back
    // at 0 the remaining 4 ticks no longer lead to a free kick.
    EXPECT_EQ(FoulState.AdvantageTimer, 4) << kind;
    EXPECT_EQ(Match.RestartCode, RESTART_NONE) << kind;
    // An offender still on the ground gets a remark of his own.
    EXPECT_EQ(Heard.remarks, kind == 2 ? (std::vector<std::int32_t>{11, 27})
                                       : (std::vector<std::int32_t>{11}))
        << kind;
  }
}

TEST_F(BallStageTest, TheFreeKickFollowsAtOnceWhenTheOtherSideWinsTheBall) {
  struct Case {
    std::int16_t kind;
    std::int16_t restart;
    int team;  // whose count goes up
  } cases[] = {{1, 5, 0}, {2, 21, 1}, {3, 6, 0}, {4, 22, 1}};
  for (const Case& c : cases) {
    // Counters must start at zero for each case, since exactly 1 is expected. The settings
    // pointer, teams and indices are then filled in again before the foul is placed.
    ResetMatchGlobals();
    Match.CurrentMatchSettings = &settings_;
    for (int k = 0; k < 22; ++k) Match.MatchPlayers[k].team = k < 11 ? 0 : 1;
    for (int k = 0; k < 22; ++k) Match.MatchPlayers[k].index = static_cast<std::int16_t>(k);
    FoulPending(c.kind, 5);
    Match.KickFlag = static_cast<std::int16_t>(c.team == 0 ? 2 : 1);
    UpdateFoulAdvantage();
    EXPECT_EQ(Match.RestartCode, c.restart) << c.kind;
    EXPECT_EQ(FoulState.FoulKind, 0) << c.kind;
    EXPECT_EQ(Match.PlayerMatchStats[14].fouls, 1) << c.kind;
    // The team count goes to the side that is given the free kick, while the personal foul goes to
    // the offender's record.
    EXPECT_EQ(Match.TeamMatchStats[c.team][TEAM_STAT_FREE_KICK_FOULS], 1) << c.kind;
    EXPECT_EQ(Match.TeamMatchStats[1 - c.team][TEAM_STAT_FREE_KICK_FOULS], 0) << c.kind;
  }
}

// UpdateFoulAdvantage takes one tick off per call, so from 3 the first two calls leave 1 and the
// third reaches 0 and gives the kick.
TEST_F(BallStageTest, WithTheBallLooseTheRefereeWaitsOutTheAdvantage) {
  FoulPending(1, 3);
  Match.KickFlag = 0;
  UpdateFoulAdvantage();
  UpdateFoulAdvantage();
  EXPECT_EQ(FoulState.AdvantageTimer, 1);
  EXPECT_EQ(FoulState.FoulKind, 1);
  EXPECT_EQ(Match.RestartCode, RESTART_NONE);
  EXPECT_TRUE(Heard.remarks.empty());
  // The last tick of the advantage: the free kick is given.
  UpdateFoulAdvantage();
  EXPECT_EQ(Match.RestartCode, RESTART_FREE_KICK);
  EXPECT_EQ(Heard.remarks, std::vector<std::int32_t>{12});
}

TEST_F(BallStageTest, AFallJudgedADiveEndsTheAdvantageAtOnce) {
  // Record 3 of team 0 went down and is judged to have dived.
  FoulPending(2, 10);
  // A dive is recorded by making the fallen player his own offender, and he is also the
  // ForcedCardPlayer. No advantage is waited for then, although 10 ticks are left and the ball is
  // loose.
  Match.FoulingPlayer = FoulState.FoulPlacePlayer;
  Match.ForcedCardPlayer = FoulState.FoulPlacePlayer;
  Match.KickFlag = 0;
  ProcessFoul();
  EXPECT_EQ(Match.RestartCode, RestartForTeam(RESTART_FREE_KICK, 1));
}

TEST_F(BallStageTest, TheOtherSideOnTheBallMayMakeTheRefereeStopWaiting) {
  settings_.RefereeStrictness = 100;  // the draw must exceed 228 of 511
  int stopped = 0, waited = 0;
  for (int attempt = 0; attempt < 40; ++attempt) {
    FoulState.AdvantageTimer = 7;
    Match.KickFlag = 2;
    // The peek must come right before the call, as it shows only the very next draw. Values 229 to
    // 511 stop the wait, which is 283 of 512, a little over half.
    const bool stop = (PeekRandom() & 511) > 228;
    EXPECT_EQ(DrawsTaken([] { EXPECT_EQ(AdvantageHolds(1), 0); }), 1);
    // The return value is 0 whether or not the referee stops waiting. The decision shows only in
    // the timer, which is set to 0 to end the advantage and otherwise left alone.
    EXPECT_EQ(FoulState.AdvantageTimer, stop ? 0 : 7);
    (stop ? stopped : waited)++;
    // With the fouled side on the ball, or nobody, no draw is taken.
    Match.KickFlag = 1;
    EXPECT_EQ(DrawsTaken([] { EXPECT_EQ(AdvantageHolds(1), 1); }), 0);
    Match.KickFlag = 0;
    EXPECT_EQ(DrawsTaken([] { EXPECT_EQ(AdvantageHolds(3), 0); }), 0);
  }
  EXPECT_GT(stopped, 0);
  EXPECT_GT(waited, 0);
}

TEST_F(BallStageTest, InThePenaltyAreaTheAdvantageEndsOnAnOddDraw) {
  int penalties = 0, waits = 0;
  for (int attempt = 0; attempt < 40; ++attempt) {
    ResetMatchGlobals();
    Match.CurrentMatchSettings = &settings_;
    for (int k = 0; k < 22; ++k) {
      Match.MatchPlayers[k].team = k < 11 ? 0 : 1;
      Match.MatchPlayers[k].index = static_cast<std::int16_t>(k);
    }
    // Set beforehand so that the check below can tell that giving a penalty clears it.
    KeeperDecisions.KeeperCommitted[1] = 1;
    // Team 0 attacks the goal at x = 0: its player fouled in that area.
    FoulPending(1, 20, {2000, 0, C + 1000});
    Match.KickFlag = 0;
    const bool odd = (PeekRandom() & 1) != 0;
    // ProcessFoul is called directly, so no tick is counted off and the timer still reads 20 when
    // the referee waits.
    EXPECT_EQ(DrawsTaken([] { ProcessFoul(); }), 1);
    if (odd) {
      ++penalties;
      EXPECT_EQ(Match.RestartCode, RESTART_PENALTY);
      EXPECT_EQ(FoulState.FoulKind, 0);
      // A penalty is counted apart from free kicks, so only one of the two team counters moves.
      EXPECT_EQ(Match.TeamMatchStats[0][TEAM_STAT_PENALTY_FOULS], 1);
      EXPECT_EQ(Match.TeamMatchStats[0][TEAM_STAT_FREE_KICK_FOULS], 0);
      EXPECT_EQ(Match.PlayerMatchStats[14].fouls, 1);
      // Team 1's keeper takes his stance and may commit afresh.
      EXPECT_EQ(Match.MatchPlayers[11].clip, 126);
      EXPECT_EQ(KeeperDecisions.KeeperCommitted[1], 0);
    } else {
      ++waits;
      EXPECT_EQ(Match.RestartCode, RESTART_NONE);
      EXPECT_EQ(FoulState.FoulKind, 1);
      EXPECT_EQ(FoulState.AdvantageTimer, 20);
    }
  }
  // Both outcomes must turn up within the 40 attempts, so the generator has to run on from one
  // attempt to the next.
  EXPECT_GT(penalties, 0);
  EXPECT_GT(waits, 0);
  // The same foul outside the area waits without a draw.
  FoulPending(1, 20, {6000, 0, C + 1000});
  Match.KickFlag = 0;
  EXPECT_EQ(DrawsTaken([] { ProcessFoul(); }), 0);
  EXPECT_EQ(FoulState.AdvantageTimer, 20);
}

// The fall is judged only while its clip clock is strictly between 512 and 1536 and the fouls
// option is on. An opponent 2000 away is blamed without a draw; at 1000 one draw is taken and
// RefereeFoulRate tips the verdict, with -2000 giving a foul and 2100 a dive.
TEST_F(BallStageTest, APlayerWhoGoesDownIsJudgedByTheNearestOpponent) {
  struct Case {
    const char* what;
    std::int16_t distance;
    std::int16_t judgement;
    std::int32_t clock;
    std::uint8_t fouls_option;
    bool judged;
    bool dive;
    int draws;
  } cases[] = {
      {"nobody near enough to doubt it", 2000, 0, 1000, 1, true, false, 0},
      {"a near opponent, a lenient referee", 1000, -2000, 1000, 1, true, false, 1},
      {"a near opponent, a referee who sees the dive", 1000, 2100, 1000, 1, true, true, 1},
      {"too early in the fall", 1000, 2100, 512, 1, false, false, 0},
      {"too late in the fall", 1000, 2100, 1536, 1, false, false, 0},
      {"fouls are off", 1000, 2100, 1000, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    FoulState = FoulStateBlock{};
    Match.FoulingPlayer = nullptr;
    Match.RestartCode = RESTART_NONE;
    settings_.MatchOption0 = c.fouls_option;
    settings_.RefereeFoulRate = c.judgement;
    PlayerRecord& fallen = Player(3, {10000, 0, 9000});
    PlayerRecord& opponent =
        Player(14, {static_cast<std::int16_t>(10000 + c.distance), 0, 9000});
    fallen.clip_clock = c.clock;
    // The nearest opponent and his distance are read from the fallen player's own fields, so they
    // are filled in by hand to agree with the two positions.
    fallen.nearest_team1 = 14;
    fallen.nearest_team1_distance = c.distance;
    Match.ForcedCardPlayer = &fallen;
    EXPECT_EQ(DrawsTaken([] { UpdateBall(); }), c.draws) << c.what;
    if (!c.judged) {
      EXPECT_EQ(FoulState.FoulKind, 0) << c.what;
      EXPECT_EQ(Match.FoulingPlayer, nullptr) << c.what;
      continue;
    }
    PlayerRecord& offender = c.dive ? fallen : opponent;
    EXPECT_EQ(Match.FoulingPlayer, &offender) << c.what;
    EXPECT_EQ(FoulState.FoulPlacePlayer, &fallen) << c.what;
    // The fallen player is of team 0, so a real foul is kind 1 for his side, and a dive is kind 2
    // for the opponents.
    EXPECT_EQ(FoulState.FoulKind, c.dive ? 2 : 1) << c.what;
    // The spot is taken from the offender, not from where the fallen player lies: x is 12000 or
    // 11000 for a foul by the opponent, and 10000 for a dive.
    EXPECT_EQ(Match.RestartSpot.x, offender.position.x) << c.what;
  }
}

// The octagonal distance is the larger offset plus half the smaller: 2000 + 500 = 2500 from the
// goal centre. Doubling both offsets gives 5000 in the same direction, hence x = 4000 and z = C +
// 2000. A ball farther out than that is played from where it lies.
TEST_F(BallStageTest, APracticeFreeKickInTheAreaIsTakenFromItsEdgeLine) {
  settings_.MatchFlags = MATCH_PRACTICE | MATCH_PRACTICE_FREE_KICKS;
  struct Case {
    Point3 ball;
    Point3 spot;
  } cases[] = {
      // Octagonal distance 2500 from the goal centre: moved out to 5000.
      {{2000, 0, C + 1000}, {4000, 0, C + 2000}},
      {{L - 2000, 0, C - 1000}, {L - 4000, 0, C - 2000}},
      {{14000, 0, C}, {14000, 0, C}},
  };
  for (const Case& c : cases) {
    Match.RestartCode = RESTART_NONE;
    FoulState.FoulKind = FOUL_PRACTICE_FREE_KICK;
    Ball.BallState.position = c.ball;
    UpdateFoulAdvantage();
    EXPECT_EQ(Match.RestartCode, RESTART_FREE_KICK);
    EXPECT_EQ(Match.RestartSpot.x, c.spot.x) << c.ball.x;
    EXPECT_EQ(Match.RestartSpot.z, c.spot.z) << c.ball.x;
  }
}

}  // namespace
