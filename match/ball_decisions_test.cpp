#include "match/ball_decisions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/geometry.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/random_draws_test_support.h"

namespace {

constexpr std::int16_t kCentreZ = 9216;
constexpr std::int16_t kLength = 28672;

// What the presentation was asked while a decision ran.
int one_two_remarks = 0;
int yaw_draws = 0;
int pass_sounds = 0;

class BallDecisionsTest : public ::testing::Test, public MatchFixture {
 protected:
  BallDecisionsTest() {
    InitialiseClipTables();
    Pitch = PitchDimensionsBlock{};
    Kicks = KicksBlock{};
    MatchTick = MatchTickBlock{};
    MatchTick.TicksSinceKick = 100;
    PlayerMovement = PlayerMovementBlock{};
    Match.GoalPosts[0][0] = kLength;
    Match.GoalPosts[1][0] = 0;
    for (auto& goal : Match.GoalPosts) {
      goal[1] = kCentreZ - 934;
      goal[2] = kCentreZ + 934;
    }
    one_two_remarks = yaw_draws = pass_sounds = 0;
    MatchPresentation.SayEvent = [](std::int32_t event, std::int32_t, std::int32_t) {
      if (event == 38) ++one_two_remarks;
    };
    MatchPresentation.SetRandomYawMatrix = [] { ++yaw_draws; };
    MatchPresentation.QueueSoundEffect = [](std::int32_t effect, std::int32_t) {
      if (effect == 4) ++pass_sounds;
    };
  }

  // Record k, fresh and active, of team 0 below TeamBStart and team 1 from
  // it, facing (cos, sin), standing in clip 41.
  static PlayerRecord& Put(int k, Point3 at, std::int16_t cos = 4096, std::int16_t sin = 0) {
    PlayerRecord& p = Match.MatchPlayers[k];
    p = PlayerRecord{};
    p.index = static_cast<std::int16_t>(k);
    p.team = k < Match.TeamBStart ? 0 : 1;
    p.active = 1;
    p.position = at;
    p.target = at;
    p.origin = at;
    p.facing_cos = cos;
    p.facing_sin = sin;
    p.heading_angle = static_cast<std::int16_t>(AngleOf(cos, -sin));
    p.energy = 32000;
    p.heading = 200;
    Start(p, 41);
    return p;
  }
  static void Start(PlayerRecord& p, int clip) {
    SetPlayerAnimation(p, clip);
    p.clip_clock = 0;
  }
  // An opponent far out of every play, so that the others have a nearest
  // opponent at all.
  static void FarOpponent(int team) { Put(team == 0 ? 10 : 21, {27000, 0, 500}); }

  // A player of team 1 at the ball, ready to take it.
  static PlayerRecord& AtTheBall(Point3 at, std::int16_t cos = 4096, std::int16_t sin = 0) {
    PlayerRecord& p = Put(15, at, cos, sin);
    p.ball_distance = 100;
    Ball.BallState.position = at;
    return p;
  }
};

// ---- Rating a pass ------------------------------------------------------

TEST_F(BallDecisionsTest, APassIsRatedOnlyOver2048To11520AndTheStyleWeighsTheDistance) {
  // The candidate straight ahead: forward 4096, beyond the limit, so the
  // base is 8192 and v = 8192 + 4096.
  struct Case {
    std::int32_t d;
    std::uint16_t long_ball;
    std::int32_t score;
  } cases[] = {
      {2047, 0, 0},        {2047, 1, 0},
      {2048, 0, 22391},    // v + 9472 v / 11520: about 1.82 v
      {2048, 1, 14472},    // v + 2048 v / 11520: about 1.18 v
      {11520, 0, 12288},   // v
      {11520, 1, 24576},   // twice v
      {11521, 0, 0},       {11521, 1, 0},
  };
  for (const Case& c : cases) {
    settings_.TacticSwitch[1] = c.long_ball;
    FarOpponent(0);
    PlayerRecord& p = Put(14, {4000, 0, kCentreZ});
    PlayerRecord& r = Put(15, {static_cast<std::int16_t>(4000 + c.d), 0, kCentreZ});
    EXPECT_EQ(RatePassReceiver(p, r, 2048), c.score) << c.d << " long ball " << c.long_ball;
  }
}

TEST_F(BallDecisionsTest, AManBehindScoresLittleAndAMarkedOneLess) {
  FarOpponent(0);
  PlayerRecord& p = Put(14, {10000, 0, kCentreZ});
  // Straight behind: forward -4096, base (-4096 + 4200) >> 3.
  PlayerRecord& back = Put(15, {6000, 0, kCentreZ});
  EXPECT_EQ(RatePassReceiver(p, back, 2048), -1024 + 13 + 1024);

  // Square to him: forward 0, base 1024.
  PlayerRecord& square = Put(16, {10000, 0, kCentreZ + 4000});
  EXPECT_EQ(RatePassReceiver(p, square, 2048), 2048);
  // An opponent 1024 from him halves it.
  Put(3, {11024, 0, kCentreZ + 4000});
  square.nearest_done = 0;
  EXPECT_EQ(RatePassReceiver(p, square, 2048), 1024);
}

TEST_F(BallDecisionsTest, AnOpponentInTheLaneOnEitherSideBlocksThePass) {
  struct Case {
    const char* what;
    Point3 opponent;
    std::int16_t heading_skill;
    bool blocked;
  } cases[] = {
      {"on the line", {13000, 0, kCentreZ}, 200, true},
      {"300 to one side", {13000, 0, kCentreZ + 300}, 200, true},
      {"300 to the other", {13000, 0, kCentreZ - 300}, 200, true},
      {"400 off", {13000, 0, kCentreZ + 400}, 200, false},
      {"a poor passer's lane is narrower", {13000, 0, kCentreZ - 350}, 100, false},
      {"a good passer's lane holds him", {13000, 0, kCentreZ - 350}, 170, true},
      {"beyond the receiver", {16500, 0, kCentreZ}, 200, false},
      {"behind the passer", {9000, 0, kCentreZ + 100}, 200, false},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Put(14, {10000, 0, kCentreZ});
    p.heading = c.heading_skill;
    PlayerRecord& r = Put(15, {16000, 0, kCentreZ});
    PlayerRecord& o = Put(4, c.opponent);
    EXPECT_EQ(IsPassLaneBlocked(p, r), c.blocked) << c.what;
    o.active = 0;
    EXPECT_FALSE(IsPassLaneBlocked(p, r)) << c.what << ", off the pitch";
  }
  // A team-mate in the lane never blocks it.
  PlayerRecord& p = Put(14, {10000, 0, kCentreZ});
  PlayerRecord& r = Put(15, {16000, 0, kCentreZ});
  Put(16, {13000, 0, kCentreZ});
  EXPECT_FALSE(IsPassLaneBlocked(p, r));
}

TEST_F(BallDecisionsTest, TheBestRatedMateBecomesThePartnerAndThePassTarget) {
  FarOpponent(0);
  PlayerRecord& p = Put(14, {8000, 0, kCentreZ});
  PlayerRecord& ahead = Put(15, {12000, 0, kCentreZ});
  Put(16, {8000, 0, kCentreZ + 4000});  // square: 2048
  Put(17, {9000, 0, kCentreZ});         // too near
  const std::int32_t best = RatePassReceiver(p, ahead, 2048);
  ahead.nearest_done = 0;
  EXPECT_EQ(ChoosePassReceiver(p, 2048), best);
  EXPECT_EQ(p.partner, &ahead);
  EXPECT_EQ(Kicks.PassTarget.x, 12000);

  // The man who just passed rates every mate at a quarter.
  Match.LastKicker = &p;
  EXPECT_EQ(ChoosePassReceiver(p, 2048), best / 4);
  EXPECT_EQ(p.partner, &ahead);

  // Nobody in range: no partner, and the target stays where it was.
  Match.LastKicker = nullptr;
  Kicks.PassTarget = {1, 2, 3};
  ahead.active = 0;
  Match.MatchPlayers[16].active = 0;
  EXPECT_EQ(ChoosePassReceiver(p, 2048), 0);
  EXPECT_EQ(p.partner, nullptr);
  EXPECT_EQ(Kicks.PassTarget.x, 1);
}

// ---- Shots --------------------------------------------------------------

TEST_F(BallDecisionsTest, TheShootingPositionNarrowsWideOfThePosts) {
  // Shooting 100: the reach is 4224 + 3000; wide of a post the steepness
  // must beat (100 + 128) x 16 = 3648, u x 4096 / a.
  struct Case {
    std::int32_t team;
    std::int16_t u;       // from the goal line he attacks
    std::int16_t z_off;   // off the centre line
    bool in;
  } cases[] = {
      {1, 7224, 0, true},    {1, 7225, 0, false},  {1, 500, 934, true},
      {1, 891, 1934, true},  {1, 890, 1934, false}, {0, 7224, 0, true},
      {0, 7225, 0, false},   {0, 891, -1934, true}, {0, 890, -1934, false},
  };
  for (const Case& c : cases) {
    const std::int16_t x = c.team == 1 ? static_cast<std::int16_t>(kLength - c.u) : c.u;
    PlayerRecord& p = Put(c.team == 1 ? 15 : 4, {x, 0, static_cast<std::int16_t>(kCentreZ + c.z_off)});
    p.shooting = 100;
    EXPECT_EQ(IsInShootingPosition(p), c.in) << "team " << c.team << " u " << c.u << " z " << c.z_off;
  }
}

TEST_F(BallDecisionsTest, TheShotClipTakesOneDrawWhateverDecides) {
  // Shooting 100: from 4734 and nearer than 2365 he shoots hard (46).
  struct Case {
    std::int32_t chance;
    std::int16_t d;
    std::int16_t clip;
  } cases[] = {
      {0, 3000, 46},      // the draw is never below 0
      {32768, 1000, 46},  {32768, 2364, 46}, {32768, 2365, 16},
      {32768, 4733, 16},  {32768, 4734, 46},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Put(15, {static_cast<std::int16_t>(kLength - c.d), 0, kCentreZ});
    p.shooting = 100;
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(ChooseShotClip(p, c.chance), c.clip) << c.d;
    EXPECT_EQ(DrawsSince(before), 1) << c.d;
  }
}

// ---- Thirds -------------------------------------------------------------

TEST_F(BallDecisionsTest, BothTeamsMeasureTheirThirdFromItsInnerEdge) {
  // T = 9557 and T' = 19114; team 1 defends x = 0, team 0 x = 28672.
  struct Case {
    std::int32_t team;
    std::int16_t x;
    std::int32_t depth;
    bool two_thirds;
  } cases[] = {
      {1, 0, 9557, true},      {1, 9556, 1, true},      {1, 9557, 0, true},
      {1, 19113, 0, true},     {1, 19114, 0, false},    {0, 28672, 9557, true},
      {0, 19116, 1, true},     {0, 19115, 0, true},     {0, 9559, 0, true},
      {0, 9558, 0, false},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Put(c.team == 1 ? 15 : 4, {c.x, 0, kCentreZ});
    EXPECT_EQ(GetDefensiveThirdDepth(p), c.depth) << "team " << c.team << " x " << c.x;
    EXPECT_EQ(IsInOwnTwoThirds(p) != 0, c.two_thirds) << "team " << c.team << " x " << c.x;
  }
}

// ---- Taking the ball ----------------------------------------------------

TEST_F(BallDecisionsTest, APlayerWhoCannotTakeTheBallRunsOrKeepsHisClip) {
  struct Case {
    const char* what;
    std::function<void(PlayerRecord&)> arrange;
    std::int16_t clip;
  } cases[] = {
      {"kept out of the chase", [](PlayerRecord& p) { PlayerMovement.ChaseExcluded = &p; }, 41},
      {"in the middle of a kick", [](PlayerRecord& p) { Start(p, 49); }, 49},
      {"another holds it", [](PlayerRecord&) {
         Match.KickFlag = 1;
         Match.BallHolder = &Put(4, {100, 0, 100});
       }, 41},
      {"out of reach", [](PlayerRecord& p) { p.ball_distance = 257; }, 41},
      {"just after a kick", [](PlayerRecord& p) {
         MatchTick.TicksSinceKick = 1;
         p.control = 127;  // waits 5 - 1 ticks
       }, 41},
      {"a ball above him, his target reached", [](PlayerRecord&) {
         Ball.BallState.position.y = 257;
       }, 154},
      {"a restart pending", [](PlayerRecord&) { Match.RestartCode = RESTART_THROW_IN; }, 154},
  };
  for (const Case& c : cases) {
    Match.RestartCode = RESTART_NONE;
    Match.KickFlag = 0;
    Match.BallHolder = nullptr;
    PlayerMovement.ChaseExcluded = nullptr;
    MatchTick.TicksSinceKick = 100;
    PlayerRecord& p = AtTheBall({14000, 0, kCentreZ});
    c.arrange(p);
    EXPECT_EQ(ChooseOpenPlayAction(p), c.clip) << c.what;
    EXPECT_NE(Match.BallHolder, &p) << c.what;
  }
}

TEST_F(BallDecisionsTest, ABallTooFastToControlComesOffHimAtAQuarterOfItsSpeed) {
  for (const std::int16_t since_kick : {kNoAftertouch, std::int16_t{5}, std::int16_t{4}}) {
    PlayerRecord& p = AtTheBall({14000, 0, kCentreZ});
    Start(p, 64);
    Ball.BallState.position.y = 200;
    Ball.BallState.velocity_x = 100000;
    Ball.BallState.velocity_z = -50001;
    Ball.aftertouch_tick = since_kick;
    Match.PossessionTeam = 0;
    pass_sounds = 0;
    const MatchRandomBlock before = MatchRandom;
    const std::int16_t clip = ChooseOpenPlayAction(p);
    if (since_kick < 5) {
      // Too soon after the kick: he lets it go by.
      EXPECT_EQ(clip, 64);
      EXPECT_EQ(DrawsSince(before), 0);
      EXPECT_EQ(Ball.BallState.velocity_x, 100000);
      continue;
    }
    EXPECT_EQ(clip, 102) << since_kick;
    EXPECT_EQ(DrawsSince(before), 1);
    EXPECT_EQ(Ball.BallState.velocity_x, -25000);
    EXPECT_EQ(Ball.BallState.velocity_z, 12500);
    EXPECT_GE(Ball.BallState.velocity_y, -63 * 256);
    EXPECT_LE(Ball.BallState.velocity_y, 64 * 256);
    EXPECT_EQ(Match.PossessionTeam, 1);
    EXPECT_EQ(pass_sounds, 1);
    EXPECT_EQ(Match.BallHolder, nullptr);
  }
}

TEST_F(BallDecisionsTest, TakingAMatesPassHoldsTheBallAndCountsThePass) {
  PlayerRecord& passer = Put(16, {9000, 0, kCentreZ});
  PlayerRecord& p = AtTheBall({14000, 0, kCentreZ});
  // No one-two is on: the pass was followed until this touch, and no more.
  Match.PassReceiver = &p;
  Match.AlternateReceiver = &passer;
  Match.LastKicker = &passer;
  Match.PreviousBallHolder = &passer;
  Match.PossessionTeam = 0;
  Match.PenaltyTimer = 7;
  Control(Match.MatchPlayers[17], 0, 0);
  Match.MatchPlayers[17].team = 1;
  KickMeters.PowerMeter = 1234;

  // His team has a user: he keeps the ball for him.
  EXPECT_EQ(ChooseOpenPlayAction(p), 42);
  EXPECT_EQ(Match.BallHolder, &p);
  EXPECT_EQ(Match.KickFlag, 2);
  EXPECT_EQ(Match.PossessionTeam, 1);
  EXPECT_EQ(Match.PenaltyTimer, 0);
  EXPECT_EQ(KickMeters.PowerMeter, -1);
  EXPECT_EQ(yaw_draws, 1);
  EXPECT_EQ(Match.PlayerMatchStats[16].passes_completed, 1);
  EXPECT_EQ(Match.PlayerMatchStats[16].passes, 1);
  EXPECT_EQ(Match.PassReceiver, nullptr);
  EXPECT_EQ(Match.AlternateReceiver, nullptr);
}

TEST_F(BallDecisionsTest, APassCountsAsCompletedOnlyWhenAMateTakesIt) {
  struct Case {
    const char* what;
    int kicker;
    bool previous_holder;
    bool completed;
  } cases[] = {
      {"a mate who just had the ball", 16, true, true},
      {"a mate who still holds it", 16, false, true},
      {"the receiver himself", 15, true, false},
      {"an opponent", 4, true, false},
      {"a mate who had not the ball", 17, false, false},
  };
  for (const Case& c : cases) {
    Match.PlayerMatchStats[c.kicker] = PlayerMatchStatsRow{};
    Match.PlayerMatchStats[c.kicker].passes_completed = 3;
    PlayerRecord& receiver = Put(15, {14000, 0, kCentreZ});
    PlayerRecord& kicker = Put(c.kicker, {9000, 0, kCentreZ});
    Match.LastKicker = &kicker;
    Match.PreviousBallHolder = c.previous_holder ? &kicker : nullptr;
    Match.BallHolder = c.kicker == 16 && !c.previous_holder ? &kicker : nullptr;
    RecordPassCompleted(receiver);
    const PlayerMatchStatsRow& row = Match.PlayerMatchStats[c.kicker];
    EXPECT_EQ(row.passes_completed, c.completed ? 4 : 3) << c.what;
    EXPECT_EQ(row.passes, c.completed ? 4 : 0) << c.what;
  }
}

// ---- The one-two --------------------------------------------------------

TEST_F(BallDecisionsTest, TheMateAskedForTheBallPlaysItBackAndAnyoneElseEndsTheOneTwo) {
  struct Case {
    const char* what;
    int taker;
    std::function<void(PlayerRecord& asker, PlayerRecord& taker)> arrange;
    bool returned;
  } cases[] = {
      {"his partner", 15, [](PlayerRecord& a, PlayerRecord& t) { a.partner = &t; }, true},
      {"a free mate of his", 15, [](PlayerRecord&, PlayerRecord&) {}, true},
      {"his partner once the return is on its way", 15,
       [](PlayerRecord& a, PlayerRecord& t) {
         a.partner = &t;
         t.human = 1;
         Kicks.OneTwoPending = 1;
       },
       false},
      {"a mate a user steers", 15, [](PlayerRecord&, PlayerRecord& t) { t.human = 1; }, false},
      {"a mate running to a plan", 15, [](PlayerRecord&, PlayerRecord& t) { t.plan_clip = 20; },
       false},
      {"an opponent", 5, [](PlayerRecord& a, PlayerRecord&) { a.partner = nullptr; }, false},
      {"the asker himself", 16, [](PlayerRecord&, PlayerRecord&) {}, false},
  };
  for (const Case& c : cases) {
    Kicks = KicksBlock{};
    Match.KickFlag = 0;
    Match.BallHolder = nullptr;
    one_two_remarks = 0;
    PlayerRecord& asker = Put(16, {13000, 0, kCentreZ});  // straight ahead of the taker
    PlayerRecord& taker = Put(c.taker, {10000, 0, kCentreZ});
    taker.ball_distance = 100;
    Ball.BallState.position = taker.position;
    Kicks.ReturnPassPlayer = &asker;
    Match.PassReceiver = &taker;
    Match.AlternateReceiver = &asker;
    c.arrange(asker, taker);
    const std::int16_t clip = ChooseOpenPlayAction(taker);
    EXPECT_EQ(Match.PassReceiver, nullptr) << c.what;
    EXPECT_EQ(Match.AlternateReceiver, nullptr) << c.what;
    if (c.returned) {
      EXPECT_EQ(clip, 49) << c.what;
      EXPECT_EQ(taker.partner, &asker) << c.what;
      EXPECT_EQ(Kicks.OneTwoPending, 1) << c.what;
      EXPECT_EQ(Kicks.ReturnPassPlayer, &asker) << c.what;
    } else {
      EXPECT_EQ(Kicks.ReturnPassPlayer, nullptr) << c.what;
      EXPECT_EQ(Kicks.OneTwoPending, 0) << c.what;
    }
    // The remark when the ball is back with the man who asked for it.
    EXPECT_EQ(one_two_remarks, &taker == &asker ? 1 : 0) << c.what;
  }
}

// ---- Wide play and clearances -------------------------------------------

TEST_F(BallDecisionsTest, WideOfTheGoalHeCrossesTurnsBackOrCutsInside) {
  // Team 1 attacks x = 28672; he stands 500 from its goal line near the
  // low-z touchline, where no shot is on for a poor shooter.
  struct Case {
    const char* what;
    std::int16_t x;
    Point3 ball;
    std::function<void()> arrange;
    std::int16_t clip;
  } cases[] = {
      {"by the line, level with the ball: a cross", kLength - 500, {kLength - 500, 0, 2000},
       [] {}, 22},
      {"the ball wider still, near the line: he turns back", kLength - 500,
       {kLength - 500, 0, 1900}, [] {}, 70},
      {"the ball wider, far from the line: he cuts inside", kLength - 500,
       {kLength - 4000, 0, 1900}, [] {}, 173},
      {"off the line, the draw says cross", kLength - 5000, {kLength - 5000, 0, 2000},
       [] { ArrangeNextDraw([](std::int32_t r) { return (r & 0x7FFF) < 16383; }); }, 22},
  };
  for (const Case& c : cases) {
    Match.KickFlag = 0;
    Match.BallHolder = nullptr;
    Match.PossessionTicks = 20;
    PlayerRecord& p = AtTheBall({c.x, 0, 2000});
    p.velocity = {10, 0, -5};
    Ball.BallState.position = c.ball;
    c.arrange();
    EXPECT_EQ(ChooseOpenPlayAction(p), c.clip) << c.what;
    EXPECT_EQ(p.mirrored, 1) << c.what << ": mirrored on the low-z side";
    if (c.clip == 70) {
      EXPECT_EQ(p.target.x, c.x - 40) << c.what;
      EXPECT_EQ(p.target.z, 2000 + 20) << c.what;
    }
    EXPECT_EQ(Match.KickFlag, c.clip == 173 ? 0 : 2) << c.what;
  }

  // Off the line the draw may send him on to look for a pass instead.
  Match.KickFlag = 0;
  Match.BallHolder = nullptr;
  PlayerRecord& p = AtTheBall({kLength - 5000, 0, 2000});
  ArrangeNextDraw([](std::int32_t r) { return (r & 0x7FFF) >= 16383; });
  const std::int16_t clip = ChooseOpenPlayAction(p);
  EXPECT_NE(clip, 22);
  EXPECT_NE(clip, 175);
}

TEST_F(BallDecisionsTest, DeepInHisThirdAFreeDefenderClearsAndALongBallTeamMoreOften) {
  // 7557 deep in team 1's third, facing up the pitch, a mate 4000 ahead and
  // the nearest opponent 5000 away: the pass beats the lowered threshold,
  // so the draw decides between the long kick (22) and, with nothing else
  // on, the dribble (42).
  struct Case {
    std::uint16_t long_ball;
    std::int32_t low, high;  // the clearance's draw, of 0x7FFF, in low..high - 1
    std::int16_t clip;
  } cases[] = {
      {0, 8000, 8191, 22},   {0, 8191, 8400, 42},   {1, 8191, 8400, 22},
      {1, 24400, 24575, 22}, {1, 24575, 24800, 42},
  };
  for (const Case& c : cases) {
    settings_.TacticSwitch[1] = c.long_ball;
    Match.KickFlag = 0;
    Match.BallHolder = nullptr;
    Put(3, {2000, 0, kCentreZ + 5000});
    Put(16, {6000, 0, kCentreZ});
    PlayerRecord& p = AtTheBall({2000, 0, kCentreZ});
    ArrangeNextDraw([&](std::int32_t r) { return (r & 0x7FFF) >= c.low && (r & 0x7FFF) < c.high; });
    ASSERT_GE(PeekRandom() & 0x7FFF, c.low);
    EXPECT_EQ(ChooseOpenPlayAction(p), c.clip) << c.long_ball << " " << c.low;
  }
}

// ---- Turning up the pitch -----------------------------------------------

TEST_F(BallDecisionsTest, AHolderFacingHisOwnGoalTurnsToAPoint4096UpThePitch) {
  // Nothing else suits him in the centre circle: no shot, no pass, no
  // clearance, and a feint only while he faces up the pitch.
  struct Case {
    int k;
    std::int16_t cos, sin;
    std::uint16_t foot;
    std::int16_t target_x;  // 0: no turn
  } cases[] = {
      {15, -4096, 0, 2, 14336 + 4096},
      {4, 4096, 0, 0, 14336 - 4096},
      {15, -2896, 2896, 0, 14336 + 4096 - 2896},  // right foot: less |sin|
      {15, -2896, 2896, 1, 14336 + 4096 + 2896},  // left foot: more
      {15, -2896, -2896, 2, 14336 + 4096 - 2896}, // both feet: plus sin
      {4, 2896, 2896, 0, 14336 - 4096 + 2896},
      {4, 2896, 2896, 1, 14336 - 4096 - 2896},
      {15, 4096, 0, 2, 0},                        // already facing up the pitch
  };
  for (const Case& c : cases) {
    Match.KickFlag = 0;
    Match.BallHolder = nullptr;
    PlayerRecord& p = Put(c.k, {14336, 0, kCentreZ}, c.cos, c.sin);
    p.preferred_foot = c.foot;
    p.ball_distance = 100;
    Ball.BallState.position = p.position;
    ArrangeNextDraw([](std::int32_t r) { return r >= 4096; });  // no feint
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(ChooseOpenPlayAction(p), 42) << c.k << " foot " << c.foot;
    EXPECT_EQ(DrawsSince(before), 1) << "the feint's draw only";
    EXPECT_EQ(Match.BallHolder, &p);
    if (c.target_x == 0) {
      EXPECT_EQ(p.target.x, 14336);
      EXPECT_EQ(p.facing_cos, c.cos);
      continue;
    }
    EXPECT_EQ(p.target.x, c.target_x) << c.k << " foot " << c.foot;
    EXPECT_EQ(p.target.z, kCentreZ);
    EXPECT_EQ(p.facing_cos, c.target_x > 14336 ? 4096 : -4096) << "he faces the point";
  }
}

// ---- Dribbling ----------------------------------------------------------

TEST_F(BallDecisionsTest, TheDribbleGoesRoundANearOpponentAndStaysOnThePitch) {
  struct Case {
    const char* what;
    std::int16_t z;             // the dribbler's
    Point3 opponent_offset;
    std::int16_t role;
    // The point: exact when given, else on the far side of the opponent.
    std::int32_t x, point_z;
    int side;  // -1: towards -z of the opponent, +1: towards +z
  } cases[] = {
      {"an opponent just ahead on the +z side: away towards -z", kCentreZ, {1000, 0, 300}, 4, 0,
       0, -1},
      {"on the -z side: away towards +z", kCentreZ, {1000, 0, -300}, 4, 0, 0, 1},
      {"too far to matter", kCentreZ, {3000, 0, 300}, 4, 32767, kCentreZ, 0},
      {"square to him", kCentreZ, {0, 0, 1000}, 4, 32767, kCentreZ, 0},
      {"a full-back dribbles straight on", 4000, {3000, 0, 0}, 2, 32767, 4000, 0},
      {"a winger keeps to the ball's touchline", 4000, {3000, 0, 0}, 9, 32767, 256, 0},
  };
  for (const Case& c : cases) {
    Ball.BallState.position = {14000, 0, 4000};
    PlayerRecord& p = Put(15, {14000, 0, c.z});
    p.role = c.role;
    p.nearest_done = 1;  // the search is made afresh
    const Point3& o = Put(5, {static_cast<std::int16_t>(14000 + c.opponent_offset.x), 0,
                              static_cast<std::int16_t>(c.z + c.opponent_offset.z)})
                          .position;
    const Point3 point = ChooseDribbleTarget(p);
    if (c.side == 0) {
      EXPECT_EQ(point.x, c.x) << c.what;
      EXPECT_EQ(point.z, c.point_z) << c.what;
      continue;
    }
    // A quarter turn off the line to him, one facing further on.
    EXPECT_GT(point.x, 14000 + 4096) << c.what;
    EXPECT_LT(point.x, 14000 + 4096 + 1500) << c.what;
    EXPECT_GT(c.side * (point.z - o.z), 3000) << c.what;
  }

  // Near the touchline the sideways point would leave the pitch: only its
  // x is taken.
  PlayerRecord& p = Put(15, {14000, 0, 2000});
  Put(5, {15000, 0, 2300});
  const Point3 point = ChooseDribbleTarget(p);
  EXPECT_GT(point.x, 14000 + 4096);
  EXPECT_EQ(point.z, kCentreZ);
}

TEST_F(BallDecisionsTest, TheDribblerStepsTowardsHisPointOrTurnsWithTheBall) {
  // A full-back of team 1 goes straight for x beyond the far goal line.
  PlayerRecord& p = Put(15, {10000, 0, 5000});
  p.role = 2;
  Start(p, 42);
  Match.BallHolder = &p;
  Match.KickFlag = 2;
  p.ticks_left = 0;
  DribbleStep(p);
  // An eighth of the way's unit (512) and his facing on.
  EXPECT_EQ(p.target.x, 10000 + 512 + 4096);
  EXPECT_EQ(p.target.z, 5000);
  EXPECT_EQ(p.clip, 42);
  EXPECT_EQ(p.ticks_left, ClipRecordFor(42).frame_count);

  // On the far goal line the step would pass what a position holds: it
  // stops at the edge rather than wrapping round behind him.
  PlayerRecord& by_line = Put(18, {28500, 0, 5000});
  by_line.role = 2;
  Start(by_line, 42);
  Match.BallHolder = &by_line;
  DribbleStep(by_line);
  EXPECT_EQ(by_line.target.x, 32767);

  // Facing his own goal the point is behind him: he turns with the ball.
  PlayerRecord& q = Put(16, {10000, 0, 5000}, -4096, 0);
  q.role = 2;
  Start(q, 42);
  Match.BallHolder = &q;
  DribbleStep(q);
  EXPECT_EQ(q.clip, 70);
  EXPECT_EQ(q.target.x, 32767);
  EXPECT_EQ(q.target.z, 5000);

  // Not the holder: his clip just runs on.
  PlayerRecord& r = Put(17, {10000, 0, 7000});
  r.role = 2;
  Start(r, 42);
  r.target = {1, 0, 1};
  DribbleStep(r);
  EXPECT_EQ(r.target.x, 1);
}

TEST_F(BallDecisionsTest, TheTurnWithTheBallStopsItOnlyWhenItsCyclePassesItsEnd) {
  for (const int past_end : {0, 1}) {
    PlayerRecord& p = Put(15, {10000, 0, 5000});
    Start(p, 70);
    p.target = {10000, 0, 9000};
    Ball.BallState.position = p.target;  // the clip after looks the same way
    p.clip_clock = 4096 - p.clock_step + past_end;
    Match.BallHolder = &p;
    Match.KickFlag = 2;
    Ball.BallState.velocity_x = 999;
    TurnWithBall(p);
    EXPECT_EQ(p.facing_cos, 0) << "he faces his target";
    EXPECT_EQ(p.facing_sin, -4096);
    EXPECT_EQ(Ball.BallState.velocity_x, past_end ? 0 : 999) << past_end;
  }
}

}  // namespace
