/*
 * Drives the three first-time kick functions against a small match state and checks what they
 * leave in the player, his controller slot and the shared match blocks. The clip chooser and the
 * stick's aim are tested alone first, then the whole path from a reachable ball through aim and
 * clip to taking possession. Each case places a player before it sets the ball's height or the
 * target, because placing the kicker puts the ball back at his feet. The tables sit on both sides
 * of each threshold, so a changed comparison or rounding shows up as a wrong clip.
 */
#include "match/first_time_kicks.h"

#include <gtest/gtest.h>

#include "match/ball.h"
#include "match/contact_tuning.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/pitch_dimensions.h"
#include "match/player_movement.h"

namespace {

class FirstTimeKicksTest : public ::testing::Test, public MatchFixture {
 protected:
  // The pitch block must be fresh before the goal posts are worked out from it. The contact tuning
  // has to be in place too, because the reception range is read from it whenever a ball is met.
  FirstTimeKicksTest() {
    Kicks = KicksBlock{};
    PlayerMovement = PlayerMovementBlock{};
    Pitch = PitchDimensionsBlock{};
    SetContactTuning();
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
    for (int team = 0; team < 2; ++team) {
      // Team 0 attacks the goal at x 0 and team 1 the far one, so each row here is the goal that
      // team defends, with its posts 934 either side of the centre line.
      Match.GoalPosts[team][0] = static_cast<std::int16_t>(team == 0 ? Pitch.PitchLength : 0);
      Match.GoalPosts[team][1] = static_cast<std::int16_t>(Pitch.PitchCentreZ - 934);
      Match.GoalPosts[team][2] = static_cast<std::int16_t>(Pitch.PitchCentreZ + 934);
    }
  }
  PlayerRecord& Put(int index, Point3 at, std::int16_t cos = 4096, std::int16_t sin = 0) {
    PlayerRecord& p = PlaceRecord(index, at, cos, sin);
    // At scale 4096 a height threshold equals its multiplier: (4096 * 400) >> 12 is 400, so the
    // tables can be read directly.
    p.height_scale = 4096;
    p.control = 200;
    return p;
  }
  // Record 6 of team 0 in midfield facing +x, steered by slot 0, with the
  // ball at his feet.
  PlayerRecord& Kicker(Point3 at = {14000, 0, 6000}) {
    PlayerRecord& p = Put(6, at);
    Ball.BallState.position = {static_cast<std::int16_t>(at.x + 50), 0, at.z};
    Control(p, 0, 0);
    return p;
  }
  ControllerRecord& Slot() { return ControllerSlots.Controllers[0]; }
  ControlInput Input(std::uint32_t held, std::int16_t axis_x = 0, std::int16_t axis_z = 0) {
    ControlInput in;
    in.AxisX = axis_x;
    in.AxisZ = axis_z;
    // A cosine of 4096 looks along +z: stick right then means +x, and a positive AxisZ means -z.
    in.HeadingCos = 4096;
    in.Held = held;
    return in;
  }
  // The pass target point straight ahead of a player facing +x: then the
  // facing product is his facing cos and the side product his facing sin.
  void TargetAhead(const PlayerRecord& p) {
    Kicks.PassTarget = {static_cast<std::int16_t>(p.position.x + 3000), 0, p.position.z};
  }
};

// ---- The clip ---------------------------------------------------------------

TEST_F(FirstTimeKicksTest, TheBallsHeightChoosesTheClip) {
  struct Case {
    std::uint16_t latched;
    std::int16_t height_scale;
    std::int16_t h;
    std::int16_t clip;
  };
  // Height scale 4096: shots and passes turn at 512, 400, 320 and 160,
  // headers at 512, 280, 128 and 64. Height scale 3000: 400 / 4096 of it is
  // 292, 35 / 512 of it 205.
  const Case cases[] = {
      {2, 4096, 513, 32}, {2, 4096, 512, 31}, {2, 4096, 401, 31}, {2, 4096, 400, 15},
      {2, 4096, 321, 15}, {2, 4096, 320, 75}, {2, 4096, 161, 75}, {2, 4096, 160, 49},
      {1, 4096, 160, 22}, {3, 4096, 513, 32}, {5, 4096, 0, 22},
      {4, 4096, 513, 32}, {4, 4096, 512, 34}, {4, 4096, 281, 34}, {4, 4096, 280, 71},
      {4, 4096, 129, 71}, {4, 4096, 128, 50}, {4, 4096, 65, 50},  {4, 4096, 64, 18},
      {4, 4096, 0, 18},
      {2, 3000, 293, 31}, {2, 3000, 292, 15}, {4, 3000, 206, 34}, {4, 3000, 205, 71},
  };
  // The ball's height is set after the kicker is placed, since placing him lays the ball on the
  // ground. Headers below the high volley also turn him towards goal, so his facing is set afresh
  // for each row.
  for (const Case& c : cases) {
    PlayerRecord& p = Kicker();
    p.height_scale = c.height_scale;
    TargetAhead(p);
    Ball.BallState.position.y = c.h;
    // Comparisons are strict: at 401 the 400 row matches and gives 31, at 400 the search falls to
    // the 320 row and gives 15. A shot or pass request outranks a header, so latched 5 on the
    // ground plays the shot clip 22 and keeps only bit 1.
    EXPECT_EQ(ChooseFirstTimeClip(p, c.latched), c.clip)
        << "latched " << c.latched << " scale " << c.height_scale << " h " << c.h;
    // The kick buttons word keeps the shot and pass requests, else the header.
    EXPECT_EQ(p.kick_buttons, (c.latched & 3) != 0 ? (c.latched & 3) : 4) << c.latched;
  }
}

TEST_F(FirstTimeKicksTest, OnTheGroundTheClipAndFootFollowWhereThePointLies) {
  struct Case {
    const char* name;
    std::int16_t cos, sin;  // the facing product and the side product
    std::int16_t clip;
    std::uint16_t foot;
  };
  // Both limits are exclusive: 2048 and -3547 still give the side-foot clip, 2049 and -3548 do
  // not. The back heel clears the mirror flag even though its side product of 1 would have set it.
  const Case cases[] = {
      {"ahead", 2049, 0, 49, 0},
      {"just not ahead", 2048, 0, 112, 0},
      {"to the side, the left", 0, 5, 112, 1},
      {"to the side, the right", 0, -5, 112, 0},
      {"just not behind", -3547, 1, 112, 1},
      {"behind", -3548, 1, 36, 0},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Kicker();
    p.facing_cos = c.cos;
    p.facing_sin = c.sin;
    // Starts from the opposite foot, so a clip that failed to write the flag would be caught.
    p.mirrored = 1 - c.foot;
    TargetAhead(p);
    EXPECT_EQ(ChooseFirstTimeClip(p, 2), c.clip) << c.name;
    EXPECT_EQ(p.mirrored, c.foot) << c.name;
    EXPECT_EQ(p.steering_value, c.cos) << c.name;
  }
  // A point on his own spot lies straight ahead.
  PlayerRecord& p = Kicker();
  // With the target on his own spot there is no direction to measure, so the chooser keeps its
  // defaults of 4096 ahead and 0 aside. A facing cosine of 0 shows that the facing plays no part.
  p.facing_cos = 0;
  Kicks.PassTarget = p.position;
  EXPECT_EQ(ChooseFirstTimeClip(p, 2), 49);
  EXPECT_EQ(p.steering_value, 4096);
}

TEST_F(FirstTimeKicksTest, TheLowVolleyTakesTheLeftFootOnlyForAPointOnTheLeft) {
  for (std::uint16_t before : {0, 1}) {
    for (std::int16_t side : {-1, 0, 1}) {
      PlayerRecord& p = Kicker();
      p.facing_sin = side;
      p.mirrored = before;
      TargetAhead(p);
      // 200 lies between the 160 and 320 thresholds, which selects the low volley. That clip only
      // ever sets the mirror flag; for a side product of 0 or less the earlier foot stays.
      Ball.BallState.position.y = 200;
      EXPECT_EQ(ChooseFirstTimeClip(p, 1), 75);
      EXPECT_EQ(p.mirrored, side > 0 ? 1 : before) << before << " " << side;
    }
  }
}

TEST_F(FirstTimeKicksTest, AHeaderGoesForTheGoalHeAttacks) {
  struct Case {
    int index;
    std::int16_t h;
    bool aimed;
    std::int16_t x;
  };
  // Team 1's point, 4096 behind the far line, stops at the largest word.
  const Case cases[] = {{6, 100, true, -4096}, {16, 100, true, 32767}, {6, 600, false, 0}};
  for (const Case& c : cases) {
    PlayerRecord& p = Put(c.index, {14000, 0, 6000}, 0, 4096);
    // A marker target and a facing with a positive sine, so that both a rewrite and its absence
    // can be seen below.
    p.target = {1, 0, 2};
    Ball.BallState.position = {14050, c.h, 6000};
    const std::int16_t clip = ChooseFirstTimeClip(p, 4);
    if (!c.aimed) {
      EXPECT_EQ(clip, 32);
      EXPECT_EQ(p.target.x, 1);
      EXPECT_EQ(p.facing_cos, 0);
      continue;
    }
    EXPECT_EQ(clip, 50) << c.index;
    EXPECT_EQ(p.target.x, c.x) << c.index;
    EXPECT_EQ(p.target.z, Pitch.PitchCentreZ) << c.index;
    // He faces it: towards the centre line in z, and along x to the goal.
    EXPECT_EQ(p.facing_cos > 0, c.x > 0) << c.index;
    EXPECT_LT(p.facing_sin, 0) << c.index;
  }
}

// ---- The stick --------------------------------------------------------------

TEST_F(FirstTimeKicksTest, TheStickPointIsTurnedByTheCamera) {
  struct Case {
    const char* name;
    std::int16_t axis_x, axis_z;
    std::int16_t cos, sin;
    std::int16_t period;
    std::int16_t dx, dz;
  };
  // The push sets only the direction, and the point lies 4096 away: a diagonal gives 2896 on each
  // axis, which is 4096 times the cosine of 45 degrees. An odd period reverses the direction.
  const Case cases[] = {
      {"up, even period", 0, -4096, 4096, 0, 0, 0, 4096},
      {"up, odd period", 0, -4096, 4096, 0, 1, 0, -4096},
      {"a joystick's half push is a whole one", 2500, 0, 4096, 0, 0, 4096, 0},
      {"diagonal", 4096, 4096, 4096, 0, 0, 2896, -2896},
      {"camera turned", 4096, 0, 0, 4096, 0, 0, 4096},
      {"centred", 0, 0, 4096, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Kicker();
    Match.PeriodCode = c.period;
    ControlInput in = Input(0, c.axis_x, c.axis_z);
    in.HeadingCos = c.cos;
    in.HeadingSin = c.sin;
    // With point_only set, the call stores the point and returns 0 before any search for a
    // partner, so the result is not an angle here.
    EXPECT_EQ(AimWithStick(p, in, c.axis_x, c.axis_z, 1), 0) << c.name;
    EXPECT_EQ(Kicks.PassTarget.x, p.position.x + c.dx) << c.name;
    EXPECT_EQ(Kicks.PassTarget.z, p.position.z + c.dz) << c.name;
  }
}

TEST_F(FirstTimeKicksTest, TheStickLooksForAMateNearItsPointAndKeepsTheFacing) {
  PlayerRecord& p = Kicker();
  // Stick right with the camera along +z: the point lies 4096 towards -z.
  const ControlInput in = Input(0, 0, 4096);
  PlayerRecord& ahead = Put(7, {14000, 0, 3000});  // 3000 on the stick's way
  Put(8, {17000, 0, 6000});                        // square to it: never chosen
  // The player is turned towards the stick's point for the search and then turned back, which is
  // why the facing checked below is still +x. When a partner is found the target is his position,
  // not the stick's point.
  const std::int32_t angle = AimWithStick(p, in, in.AxisX, in.AxisZ, 0);
  EXPECT_EQ(angle, AngleOf(0, -4096));
  EXPECT_EQ(p.partner, &ahead);
  EXPECT_EQ(Kicks.PassTarget.z, 3000);
  EXPECT_EQ(p.facing_cos, 4096);
  EXPECT_EQ(p.facing_sin, 0);

  // Nobody there: the point itself.
  ahead.active = 0;
  // Record 8 is still active here, so the empty result also shows that a mate square to the stick
  // is passed over.
  AimWithStick(p, in, in.AxisX, in.AxisZ, 0);
  EXPECT_EQ(p.partner, nullptr);
  EXPECT_EQ(Kicks.PassTarget.x, 14000);
  EXPECT_EQ(Kicks.PassTarget.z, 6000 - 4096);
}

// ---- Meeting the ball ---------------------------------------------------------

TEST_F(FirstTimeKicksTest, ALatchedPassMeetsTheBallFirstTime) {
  for (bool mate_there : {true, false}) {
    PlayerRecord& p = Kicker();
    PlayerRecord& mate = Put(7, {17000, 0, 6000});
    mate.active = mate_there ? 1 : 0;
    // Set again on each pass, because taking the ball clears the latch. The other fields get
    // non-zero values so that their clearing can be seen.
    Slot().LatchedButtons = 2;
    Slot().AerialRequest = 1;
    Slot().AimPoint[0] = Slot().AimPoint[1] = 0;
    p.countdown = 4;
    const std::uint16_t passes = Match.PlayerMatchStats[6].passes;
    std::int16_t clip = -1;
    std::int32_t go = 0;
    // Stick right with the camera along +z: towards +x.
    const ControlInput in = Input(0, 4096, 0);
    TryFirstTimeKick(p, in, Slot(), &clip, &go, 0);
    EXPECT_EQ(clip, 49) << mate_there;
    EXPECT_EQ(go, 1) << mate_there;
    EXPECT_EQ(Match.KickFlag, 1) << mate_there;
    EXPECT_EQ(Match.BallHolder, &p) << mate_there;
    EXPECT_EQ(Match.PossessionTeam, 0) << mate_there;
    EXPECT_EQ(Slot().LatchedButtons, 0) << mate_there;
    EXPECT_EQ(Slot().AerialRequest, 0) << mate_there;
    EXPECT_EQ(Slot().AimFlags, 2) << mate_there;
    EXPECT_EQ(p.countdown, 0) << mate_there;
    EXPECT_EQ(Match.PlayerMatchStats[6].passes, passes + 1) << mate_there;
    // The slot's aim point is written only when no partner is found. It stays 0 with a mate there;
    // otherwise it becomes 18096, 6000 and the goalkeeper's record stands in as partner.
    if (mate_there) {
      EXPECT_EQ(p.partner, &mate);
      EXPECT_EQ(Kicks.PassTarget.x, 17000);
      EXPECT_EQ(Slot().AimPoint[0], 0);
    } else {
      // The kick goes to the stick's point, through his own keeper's slot
      // of the aim.
      EXPECT_EQ(p.partner, &Match.MatchPlayers[0]);
      EXPECT_EQ(Slot().AimPoint[0], 14000 + 4096);
      EXPECT_EQ(Slot().AimPoint[1], 6000);
    }
    Match.KickFlag = 0;
    Match.BallHolder = nullptr;
  }
}

TEST_F(FirstTimeKicksTest, InTheBoxAPassOrPowerKickGoesForGoal) {
  struct Case {
    int index;
    Point3 at;
    std::uint32_t held;
    bool for_goal;
    std::int16_t x;
  };
  const Case cases[] = {
      {6, {3000, 0, 9000}, CONTROL_PASS, true, -3000},
      {6, {3000, 0, 9000}, CONTROL_POWER, true, -3000},
      {6, {3000, 0, 9000}, 0, false, 0},
      {6, {4300, 0, 9000}, CONTROL_PASS, false, 0},        // outside the box
      {16, {26000, 0, 9000}, CONTROL_PASS, true, 32767},   // team 1 at the far end
      {16, {3000, 0, 9000}, CONTROL_PASS, false, 0},       // in his own box
  };
  for (const Case& c : cases) {
    // Placed by index because the kicker helper uses record 6 alone, and these cases need a team 1
    // player as well.
    PlayerRecord& p = Put(c.index, c.at);
    Ball.BallState.position = {static_cast<std::int16_t>(c.at.x + 50), 0, c.at.z};
    Control(p, 0, 0);
    Slot().LatchedButtons = 1;
    // Cleared so that a point left by the previous case cannot pass for this one's.
    Kicks.PassTarget = {};
    std::int16_t clip = -1;
    std::int32_t go = 0;
    TryFirstTimeKick(p, Input(c.held), Slot(), &clip, &go, 0);
    EXPECT_EQ(go, 1) << c.index << " " << c.at.x << " " << c.held;
    if (c.for_goal) {
      // For team 0 the point mirrors his own distance from the goal line, so x 3000 gives -3000.
      // Team 1's would be 32768 and is held at 32767.
      EXPECT_EQ(Kicks.PassTarget.x, c.x) << c.index;
      EXPECT_EQ(Kicks.PassTarget.z, Pitch.PitchCentreZ) << c.index;
      EXPECT_EQ(p.target.x, c.x) << c.index;
      EXPECT_EQ(p.facing_cos > 0, c.x > 0) << c.index;
    } else {
      // The centred stick's point is his own spot.
      EXPECT_EQ(Kicks.PassTarget.x, c.at.x) << c.index << " " << c.at.x;
    }
    // Frees the ball for the next case. With the flag still at 1 and record 6 as holder, record 16
    // would be turned away before any aim was taken.
    Match.KickFlag = 0;
    Match.BallHolder = nullptr;
  }
}

TEST_F(FirstTimeKicksTest, WideOfTheGoalTheShootButtonCrossesFirstTime) {
  struct Case {
    Point3 at;
    std::int16_t facing_cos;
    std::uint16_t foot;
  };
  // The foot starts as 1 below the centre line in z and 0 otherwise, then flips if he faces +x at
  // all. At z 3000 that is 1, and a facing cosine of just 1 flips it to 0.
  const Case cases[] = {
      {{2000, 0, 15000}, -4096, 0},
      {{2000, 0, 15000}, 4096, 1},
      {{2000, 0, 3000}, -4096, 1},
      {{2000, 0, 3000}, 1, 0},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Kicker(c.at);
    p.facing_cos = c.facing_cos;
    Slot().AerialRequest = 8;
    const std::uint16_t passes = Match.PlayerMatchStats[6].passes;
    std::int16_t clip = -1;
    std::int32_t go = 0;
    TryFirstTimeKick(p, Input(CONTROL_SHOOT), Slot(), &clip, &go, 0);
    EXPECT_EQ(clip, 175);
    EXPECT_EQ(go, 1);
    EXPECT_EQ(p.mirrored, c.foot) << c.at.z << " " << c.facing_cos;
    EXPECT_EQ(KickMeters.LoftMeter, 256);
    EXPECT_EQ(Match.KickFlag, 1);
    EXPECT_EQ(Slot().AerialRequest, 0);
    // A cross by the shoot button is not counted as a pass, unlike a kick from a latched request.
    EXPECT_EQ(Match.PlayerMatchStats[6].passes, passes);
    Match.KickFlag = 0;
    Match.BallHolder = nullptr;
  }
  // In front of the goal the shoot button alone does nothing first time.
  PlayerRecord& p = Kicker({2000, 0, 9000});
  std::int16_t clip = -1;
  // No request is latched, so only the wide cross could fire, and it needs him wide of the goal.
  // The outputs are then left unwritten and the clip keeps its -1.
  TryFirstTimeKick(p, Input(CONTROL_SHOOT), Slot(), &clip, nullptr, 0);
  EXPECT_EQ(clip, -1);
}

TEST_F(FirstTimeKicksTest, SomeBallsAreNotMetFirstTime) {
  struct Case {
    const char* name;
    std::int16_t ball_y;
    std::int16_t kick_flag;
    bool holder_is_him;
    std::int16_t ball_dx;
    bool met;
  };
  // Height scale 4096: below 640 only.
  const Case cases[] = {
      {"below his reach", 639, 0, false, 50, true},
      {"at his reach", 640, 0, false, 50, false},
      {"his own ball", 0, 1, true, 50, true},
      {"his side's ball on another's foot", 0, 1, false, 50, false},
      {"the other side's ball", 0, 2, false, 50, false},
      {"out of reach", 0, 0, false, 192, false},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Kicker();
    PlayerRecord& other = Put(7, {1000, 0, 1000});
    Ball.BallState.position.y = c.ball_y;
    Ball.BallState.position.x = static_cast<std::int16_t>(p.position.x + c.ball_dx);
    Match.KickFlag = c.kick_flag;
    // The holder matters only while the kick flag is set: the first case names another holder with
    // flag 0 and the ball is still met.
    Match.BallHolder = c.holder_is_him ? &p : &other;
    Slot().LatchedButtons = 1;
    std::int16_t clip = -1;
    std::int32_t go = 0;
    TryFirstTimeKick(p, Input(0), Slot(), &clip, &go, 0);
    EXPECT_EQ(go, c.met ? 1 : 0) << c.name;
    // A refused ball leaves the request latched, so a later call can still use it.
    EXPECT_EQ(Slot().LatchedButtons, c.met ? 0 : 1) << c.name;
  }
}

}  // namespace
