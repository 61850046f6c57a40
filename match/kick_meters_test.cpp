/*
 * Drives the meters of human control one tick at a time and checks how they charge, when they let
 * a kick go and where the long kick is aimed. A test builds a tick's input by hand, passes it with
 * one dribbling player to a meter routine, then reads the chosen clip, the go signal and the
 * shared KickMeters, Kicks and Ball blocks. Those blocks are globals that keep their values
 * between ticks, so a charge grows over repeated calls, and a loop over cases must put back what
 * the case before it changed.
 */
#include "match/kick_meters.h"

#include <gtest/gtest.h>

#include <functional>

#include "match/ball.h"
#include "match/contact_tuning.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"

namespace {

// The idle value is also where a charge starts, which is why expected charges carry a -1: three
// pass ticks give -1 + 3 * 300 = 899.
constexpr std::int16_t kIdle = -1;

// One tick's buttons. A release is reported apart from what is held, so the tick on which a button
// comes up is Held(0, button) and the tick after it is Held(0).
ControlInput Held(std::uint32_t held, std::uint32_t released = 0) {
  ControlInput in;
  in.HeadingCos = 4096;
  in.Held = held;
  in.Released = released;
  return in;
}

class KickMetersTest : public ::testing::Test, public MatchFixture {
 protected:
  KickMetersTest() {
    // The blocks are reset before the posts are worked out, because the posts come from Pitch.
    // Goal 0 is the one at x = PitchLength and goal 1 the one at x = 0.
    Kicks = KicksBlock{};
    Pitch = PitchDimensionsBlock{};
    SetContactTuning();
    // A swing of 200 is neither the fixed 300 nor 0, so a test can tell whether a meter replaced
    // it, stopped it or left it alone.
    KickMeters.MeterStep = 200;
    for (int team = 0; team < 2; ++team) {
      Match.GoalPosts[team][0] = static_cast<std::int16_t>(team == 0 ? Pitch.PitchLength : 0);
      Match.GoalPosts[team][1] = static_cast<std::int16_t>(Pitch.PitchCentreZ - 934);
      Match.GoalPosts[team][2] = static_cast<std::int16_t>(Pitch.PitchCentreZ + 934);
    }
  }
  // Record 6 of team 0 dribbling at the ball, steered by slot 0.
  PlayerRecord& Dribbler(std::uint16_t options = 0) {
    // The same record is handed back on every call, so references from two calls name one player.
    // Fields not set below, such as partner, are left for the test to set.
    PlayerRecord& p = Match.MatchPlayers[6];
    p.index = 6;
    p.team = 0;
    p.active = 1;
    p.position = {14000, 0, 9000};
    p.facing_cos = 4096;
    p.shooting = 100;
    p.control = 200;
    SetPlayerAnimation(p, 42);
    Ball.BallState.position = p.position;
    Control(p, 0, options);
    return p;
  }

  // What a single tick answered. The defaults mean that no clip was chosen and no kick was let go.
  struct Fired {
    std::int16_t clip = -1;
    std::int32_t go = 0;
  };
  // One tick of a meter routine.
  using Meter = std::function<void(PlayerRecord&, const ControlInput&, std::int16_t*,
                                   std::int32_t*)>;
  // The answer starts fresh on each call, so a clip or go signal from an earlier tick cannot pass
  // for a new one.
  static Fired Tick(const Meter& meter, PlayerRecord& p, const ControlInput& in) {
    Fired f;
    meter(p, in, &f.clip, &f.go);
    return f;
  }
  // The clip and foot are captured by value, so the returned routine stays valid after this call.
  // The foot ends up in the player's mirrored word when the pass goes off.
  static Meter Pass(std::int16_t clip = 49, std::int32_t foot = 0) {
    return [=](PlayerRecord& p, const ControlInput& in, std::int16_t* c, std::int32_t* g) {
      RunPassMeter(p, in, c, g, clip, foot);
    };
  }
  static Meter Loft(std::int16_t clip = 22) {
    return [=](PlayerRecord& p, const ControlInput& in, std::int16_t* c, std::int32_t* g) {
      RunLoftMeter(p, in, c, g, clip);
    };
  }
  // Clip 46 is the one for a release and 16 the one for pass held with power, so the clip tells
  // which way the kick was started.
  static Meter Power() {
    return [](PlayerRecord& p, const ControlInput& in, std::int16_t* c, std::int32_t* g) {
      RunPowerMeter(p, in, c, g, 46, 16);
    };
  }
  // Runs the four meters together. The chip meter is tested through here, having no routine of its
  // own to call.
  static Meter All() {
    return [](PlayerRecord& p, const ControlInput& in, std::int16_t* c, std::int32_t* g) {
      RunKickMeters(p, in, c, g);
    };
  }
};

// ---- Growth ---------------------------------------------------------------

TEST_F(KickMetersTest, TheLoftMeterFillsSlowlyThenFastUpTo4096) {
  PlayerRecord& p = Dribbler();
  struct Mark {
    int tick;
    std::int16_t value;
  };
  // From idle -1: 99, 199 ... 999, then 200 a tick from 1099.
  const Mark marks[] = {{1, 99}, {10, 999}, {11, 1099}, {12, 1299}, {25, 3899}, {26, 4096},
                        {27, 4096}};
  // The tick count runs on from one mark to the next, so the whole table describes a single
  // unbroken charge.
  int tick = 0;
  for (const Mark& m : marks) {
    while (tick < m.tick) {
      Tick(Loft(), p, Held(CONTROL_SHOOT));
      ++tick;
    }
    EXPECT_EQ(KickMeters.LoftMeter, m.value) << "tick " << m.tick;
  }
  // Filling up stops the power meter's shared swing.
  EXPECT_EQ(KickMeters.MeterStep, 0);
}

TEST_F(KickMetersTest, ThePassMeterFillsIn14Ticks) {
  PlayerRecord& p = Dribbler();
  // Thirteen ticks reach 3899. The fourteenth would make 4199, so the meter is held at 4096, and
  // it is this filling up that stops the swing.
  for (int tick = 1; tick <= 13; ++tick) Tick(Pass(), p, Held(CONTROL_PASS));
  EXPECT_EQ(KickMeters.PassMeter, -1 + 13 * 300);
  EXPECT_EQ(KickMeters.MeterStep, 200);
  Tick(Pass(), p, Held(CONTROL_PASS));
  EXPECT_EQ(KickMeters.PassMeter, 4096);
  EXPECT_EQ(KickMeters.MeterStep, 0);
}

TEST_F(KickMetersTest, TheFastMeterOptionGrowsPassAndChipByTheSharedStep) {
  struct Case {
    const char* name;
    std::int32_t step;
    std::int16_t from;
    std::int16_t pass;
    std::int32_t step_after;
  };
  // Two rows meet the ends of the range: 100 - 300 is held at 0 and the swing turns to +300, while
  // 4000 + 250 is held at 4096 and the swing stops at 0.
  const Case cases[] = {
      {"a rising swing", 250, 1000, 1250, 250},
      {"a falling swing", -300, 1000, 700, -300},
      {"below empty", -300, 100, 0, 300},
      {"beyond full", 250, 4000, 4096, 0},
      {"stopped", 0, 1000, 1000, 0},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Dribbler(CONTROL_OPTION_FAST_POWER_METER);
    KickMeters.MeterStep = c.step;
    KickMeters.PassMeter = c.from;
    Tick(Pass(), p, Held(CONTROL_PASS));
    EXPECT_EQ(KickMeters.PassMeter, c.pass) << c.name;
    EXPECT_EQ(KickMeters.MeterStep, c.step_after) << c.name;

    // The pass tick may have turned or stopped the swing, so it is set again before the chip meter
    // is tried from the same start.
    KickMeters.MeterStep = c.step;
    KickMeters.ChipMeter = c.from;
    Tick(All(), p, Held(CONTROL_CHIP));
    EXPECT_EQ(KickMeters.ChipMeter, c.pass) << c.name;
  }
  // Without the option the step is 300 whatever the swing.
  PlayerRecord& p = Dribbler();
  KickMeters.MeterStep = -300;
  KickMeters.PassMeter = 1000;
  Tick(Pass(), p, Held(CONTROL_PASS));
  EXPECT_EQ(KickMeters.PassMeter, 1300);
}

TEST_F(KickMetersTest, ThePowerMeterSwingsWithItsStep) {
  // 300 a tick, or 556 less the shooting skill with the fast meter.
  for (std::uint16_t options : {std::uint16_t{0}, CONTROL_OPTION_FAST_POWER_METER}) {
    PlayerRecord& p = Dribbler(options);
    // With the dribbler's shooting of 100 the fast step is 456. From 4000 both steps overshoot and
    // are held at 4096, and the next tick comes down to 3796 or, with the option, 3640. The 200
    // set beforehand does not survive in either case.
    const std::int32_t step = options ? 556 - 100 : 300;
    KickMeters.PowerMeter = 4000;
    KickMeters.MeterStep = 200;
    Fired f = Tick(Power(), p, Held(CONTROL_POWER));
    EXPECT_EQ(KickMeters.PowerMeter, 4096);
    EXPECT_EQ(KickMeters.MeterStep, -step);
    EXPECT_EQ(f.go, 0);
    Tick(Power(), p, Held(CONTROL_POWER));
    EXPECT_EQ(KickMeters.PowerMeter, 4096 - step);
  }
}

// ---- Firing ---------------------------------------------------------------

TEST_F(KickMetersTest, APassGoesOffTheTickAfterTheReleaseTick) {
  for (bool one_two : {false, true}) {
    PlayerRecord& p = Dribbler();
    // The charge stays in the meter after the pass has gone, so without this the second round
    // would start from 899 rather than from idle.
    ResetKickMeters();
    PlayerRecord mate;
    p.partner = &mate;
    p.mirrored = 0;
    Kicks.ReturnPassPlayer = &mate;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Tick(Pass(112, 1), p, Held(CONTROL_PASS)).go, 0);
    // The release tick itself: nothing yet.
    Fired f = Tick(Pass(112, 1), p, Held(0, CONTROL_PASS));
    EXPECT_EQ(f.go, 0);
    EXPECT_EQ(f.clip, -1);
    EXPECT_EQ(Kicks.ReturnPassPlayer, &mate);
    f = Tick(Pass(112, 1), p, Held(one_two ? CONTROL_ONE_TWO : 0));
    EXPECT_EQ(f.go, 1);
    EXPECT_EQ(f.clip, 112);
    EXPECT_EQ(p.mirrored, 1);
    EXPECT_EQ(p.partner, nullptr);
    // One-two held on the firing tick makes the passer the one to get the ball back. Otherwise the
    // earlier request is dropped, so a stale one cannot turn a later pass into a return.
    EXPECT_EQ(Kicks.ReturnPassPlayer, one_two ? &p : nullptr);
    // The kick reads the charge.
    EXPECT_EQ(KickMeters.PassMeter, -1 + 3 * 300);
  }
}

TEST_F(KickMetersTest, TheLoftedShotGoesOffTheTickAfterTheRelease) {
  PlayerRecord& p = Dribbler();
  PlayerRecord mate;
  p.partner = &mate;
  p.mirrored = 1;
  Kicks.ReturnPassPlayer = &mate;
  for (int i = 0; i < 12; ++i) Tick(Loft(175), p, Held(CONTROL_SHOOT));
  EXPECT_EQ(Tick(Loft(175), p, Held(0, CONTROL_SHOOT)).go, 0);
  // One-two is held here on purpose, to show that this meter leaves ReturnPassPlayer alone where
  // the pass meter would write it.
  const Fired f = Tick(Loft(175), p, Held(CONTROL_ONE_TWO));
  EXPECT_EQ(f.go, 1);
  EXPECT_EQ(f.clip, 175);
  EXPECT_EQ(p.partner, nullptr);
  // Neither the foot nor the one-two is the loft meter's business.
  EXPECT_EQ(p.mirrored, 1);
  EXPECT_EQ(Kicks.ReturnPassPlayer, &mate);
  EXPECT_EQ(KickMeters.LoftMeter, 1299);
}

TEST_F(KickMetersTest, CancelHeldAfterTheReleaseIdlesTheMeterAndKicksNothing) {
  struct Case {
    const char* name;
    std::uint32_t button;
    Meter meter;
    std::function<std::int32_t()> value;
  };
  const Case cases[] = {
      {"pass", CONTROL_PASS, Pass(), [] { return KickMeters.PassMeter; }},
      {"loft", CONTROL_SHOOT, Loft(), [] { return KickMeters.LoftMeter; }},
      {"chip", CONTROL_CHIP, All(), [] { return KickMeters.ChipMeter; }},
      {"power", CONTROL_POWER, Power(), [] { return KickMeters.PowerMeter; }},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Dribbler();
    PlayerRecord mate;
    p.partner = &mate;
    Kicks.ReturnPassPlayer = &mate;
    ResetKickMeters();
    for (int i = 0; i < 4; ++i) Tick(c.meter, p, Held(c.button));
    // Without a real charge at this point the idle check below would pass for a meter that had
    // done nothing.
    EXPECT_NE(c.value(), kIdle) << c.name;
    Ball.BallState.velocity_x = Ball.BallState.velocity_z = 0;
    // The long kick is decided on the release tick, so cancel has to be held then. The other three
    // wait for the tick after, so their cancel comes one tick later.
    const std::uint32_t release_tick = c.button == CONTROL_POWER ? CONTROL_CANCEL : 0;
    Fired f = Tick(c.meter, p, Held(release_tick, c.button));
    if (c.button != CONTROL_POWER) f = Tick(c.meter, p, Held(CONTROL_CANCEL));
    EXPECT_EQ(c.value(), kIdle) << c.name;
    EXPECT_EQ(f.go, 0) << c.name;
    EXPECT_EQ(f.clip, -1) << c.name;
    EXPECT_EQ(p.partner, &mate) << c.name;
    EXPECT_EQ(Ball.BallState.velocity_x, 0) << c.name;
    EXPECT_EQ(Ball.BallState.velocity_z, 0) << c.name;
    EXPECT_EQ(p.countdown, 0) << c.name;
    // Only the pass meter forgets the one-two it was going to ask for.
    EXPECT_EQ(Kicks.ReturnPassPlayer, c.button == CONTROL_PASS ? nullptr : &mate) << c.name;
  }
}

TEST_F(KickMetersTest, TheLongKickTakesTheCameraHeadingAtTheRelease) {
  struct Case {
    std::int16_t period;
    std::int16_t cos, sin;
  };
  // Period 1 turns the heading half way round by changing the sign of both parts: (2896, -2896) is
  // stored as (-2896, 2896). Period 0 stores it unchanged.
  for (const Case& c : {Case{0, 2896, -2896}, Case{1, -2896, 2896}}) {
    PlayerRecord& p = Dribbler();
    Match.PeriodCode = c.period;
    for (int i = 0; i < 5; ++i) Tick(Power(), p, Held(CONTROL_POWER));
    ControlInput in = Held(0, CONTROL_POWER);
    in.HeadingCos = 2896;
    in.HeadingSin = -2896;
    const Fired f = Tick(Power(), p, in);
    EXPECT_EQ(f.go, 1);
    EXPECT_EQ(f.clip, 46);
    EXPECT_EQ(KickMeters.PowerAimCos, c.cos);
    EXPECT_EQ(KickMeters.PowerAimSin, c.sin);
    EXPECT_NE(KickMeters.PowerMeter, kIdle);
  }
  // Pass held with power chooses the press clip at once.
  PlayerRecord& p = Dribbler();
  // The 7 is a marker: it must survive, because the press clip goes off without taking the
  // heading.
  KickMeters.PowerAimCos = 7;
  const Fired f = Tick(Power(), p, Held(CONTROL_POWER | CONTROL_PASS));
  EXPECT_EQ(f.go, 1);
  EXPECT_EQ(f.clip, 16);
  EXPECT_EQ(KickMeters.PowerAimCos, 7);
}

TEST_F(KickMetersTest, TheDribblersPassClipFollowsTheAimButtons) {
  struct Case {
    std::uint32_t aim;
    std::int16_t clip;
    std::uint16_t foot;
  };
  const Case cases[] = {
      {0, 49, 0},
      {CONTROL_AIM_LEFT, 112, 0},
      {CONTROL_AIM_RIGHT, 112, 1},
      {CONTROL_AIM_LEFT | CONTROL_AIM_RIGHT, 36, 0},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Dribbler();
    // He starts on the wrong foot for the case, so the check on mirrored fails unless the meter
    // writes it.
    p.mirrored = 1 - c.foot;
    Tick(All(), p, Held(CONTROL_PASS));
    Tick(All(), p, Held(c.aim, CONTROL_PASS));
    const Fired f = Tick(All(), p, Held(c.aim));
    EXPECT_EQ(f.go, 1) << c.aim;
    EXPECT_EQ(f.clip, c.clip) << c.aim;
    EXPECT_EQ(p.mirrored, c.foot) << c.aim;
  }
}

TEST_F(KickMetersTest, TheChipIsKickedOnceTheTickAfterItsRelease) {
  PlayerRecord& p = Dribbler();
  for (int i = 0; i < 5; ++i) Tick(All(), p, Held(CONTROL_CHIP));
  EXPECT_EQ(KickMeters.ChipMeter, -1 + 5 * 300);
  Tick(All(), p, Held(0, CONTROL_CHIP));
  EXPECT_EQ(Ball.BallState.velocity_x, 0);
  // The chip differs from the other kicks: it gives neither clip nor go signal, and the ball's
  // velocity is the sign that it went.
  const Fired f = Tick(All(), p, Held(0));
  // No clip: the ball is sent off along his facing at once.
  EXPECT_EQ(f.go, 0);
  EXPECT_GT(Ball.BallState.velocity_x, 0);
  EXPECT_EQ(p.countdown, 10);
  EXPECT_EQ(KickMeters.ChipMeter, kIdle);
  // While the kick's countdown runs the chip button charges nothing.
  Tick(All(), p, Held(CONTROL_CHIP));
  EXPECT_EQ(KickMeters.ChipMeter, kIdle);
}

// ---- The long kick's aim ---------------------------------------------------

TEST_F(KickMetersTest, WithoutAnAimButtonTheLongKickGoesAlongTheHeading) {
  PlayerRecord& p = Dribbler();
  p.heading_angle = 512;  // 45 degrees
  SetLongKickAim(p, Held(0));
  // 4096 times the cosine of 45 degrees is 2896. The sine is stored with its sign turned, since
  // the shot negates it again when it makes the z velocity.
  EXPECT_EQ(KickMeters.KickAimCos, 2896);
  EXPECT_EQ(KickMeters.KickAimSin, -2896);
}

TEST_F(KickMetersTest, AnAimButtonNamesAPostOfTheGoalHeFaces) {
  // Facing x = 0 (facing cos below 1) the right button names the post at the
  // lower z; facing the far goal the higher one. Left wins when both are held.
  struct Case {
    const char* name;
    std::int32_t team;
    std::int16_t facing_cos;
    std::uint32_t aim;
    Point3 post;
  };
  const std::int16_t lo = Pitch.PitchCentreZ - 934;
  const std::int16_t hi = Pitch.PitchCentreZ + 934;
  const std::int16_t far = Pitch.PitchLength;
  const Case cases[] = {
      {"towards x = 0, right", 0, -4096, CONTROL_AIM_RIGHT, {0, 0, lo}},
      {"towards x = 0, left", 0, -4096, CONTROL_AIM_LEFT, {0, 0, hi}},
      {"towards x = 0, both", 0, 0, CONTROL_AIM_LEFT | CONTROL_AIM_RIGHT, {0, 0, hi}},
      {"towards the far goal, right", 1, 1, CONTROL_AIM_RIGHT, {far, 0, hi}},
      {"towards the far goal, left", 1, 4096, CONTROL_AIM_LEFT, {far, 0, lo}},
      {"towards the far goal, both", 1, 4096, CONTROL_AIM_LEFT | CONTROL_AIM_RIGHT,
       {far, 0, lo}},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Dribbler();
    p.team = c.team;
    p.position = {static_cast<std::int16_t>(c.team == 0 ? 3000 : 25672), 0, 9216};
    p.facing_cos = c.facing_cos;
    // The ball lies apart from the player, so an aim measured from the player instead of from the
    // ball would give another direction and fail.
    Ball.BallState.position = {static_cast<std::int16_t>(p.position.x + 100), 0, 9300};
    SetLongKickAim(p, Held(c.aim));
    std::int16_t cos = 0, sin = 0, d = 0;
    GetDirectionTo(c.post, Ball.BallState.position, &cos, &sin, &d);
    EXPECT_EQ(KickMeters.KickAimCos, cos) << c.name;
    EXPECT_EQ(KickMeters.KickAimSin, sin) << c.name;
  }
}

TEST_F(KickMetersTest, OffToThePostsSideTheAimTurnsTheHeadingInstead) {
  // Team 0 aims at its post only from strictly within 1000 of straight out
  // of the goal at x = 0; team 1 at the far goal from beyond 1024 either way.
  struct Case {
    const char* name;
    std::int32_t team;
    std::int16_t facing_cos;
    Point3 at;
    std::uint32_t aim;
    bool at_post;
    Point3 post;
  };
  const std::int16_t hi = Pitch.PitchCentreZ + 934;
  const std::int16_t far = Pitch.PitchLength;
  // The pair at -999 and -1000 pins the limit as strict. Standing on the post itself counts as in
  // front for team 0 but not for team 1, whose range excludes small angles.
  const Case cases[] = {
      {"team 0 in front", 0, -4096, {3000, 0, 9216}, CONTROL_AIM_LEFT, true, {0, 0, hi}},
      {"team 0 beside the post (angle -1016)", 0, -4096, {100, 0, 2000}, CONTROL_AIM_LEFT,
       false, {}},
      {"team 0 at angle -999", 0, -4096, {42, 0, 9017}, CONTROL_AIM_LEFT, true, {0, 0, hi}},
      {"team 0 at angle -1000", 0, -4096, {42, 0, 8968}, CONTROL_AIM_LEFT, false, {}},
      {"team 0 on the post", 0, -4096, {0, 0, hi}, CONTROL_AIM_LEFT, true, {0, 0, hi}},
      {"team 1 in front", 1, 4096, {26000, 0, 9216}, CONTROL_AIM_RIGHT, true, {far, 0, hi}},
      {"team 1 on the line (angle -1024)", 1, 4096, {28672, 0, 2000}, CONTROL_AIM_LEFT,
       false, {}},
      {"team 1 on the post", 1, 4096, {28672, 0, hi}, CONTROL_AIM_RIGHT, false, {}},
      {"team 0 at the far goal", 0, 4096, {26000, 0, 9216}, CONTROL_AIM_RIGHT, false, {}},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Dribbler();
    p.team = c.team;
    p.position = c.at;
    p.facing_cos = c.facing_cos;
    // A heading of 0 makes the turned aim exactly 512 to one side, so both parts must come out as
    // 2896 in size.
    p.heading_angle = 0;
    Ball.BallState.position = {c.at.x, 0, static_cast<std::int16_t>(c.at.z + 300)};
    SetLongKickAim(p, Held(c.aim));
    if (c.at_post) {
      std::int16_t cos = 0, sin = 0, d = 0;
      GetDirectionTo(c.post, Ball.BallState.position, &cos, &sin, &d);
      EXPECT_EQ(KickMeters.KickAimCos, cos) << c.name;
      EXPECT_EQ(KickMeters.KickAimSin, sin) << c.name;
    } else {
      // The heading (0) turned by 512 the aim button's way.
      EXPECT_EQ(KickMeters.KickAimCos, 2896) << c.name;
      EXPECT_EQ(KickMeters.KickAimSin, c.aim == CONTROL_AIM_LEFT ? 2896 : -2896) << c.name;
    }
  }
}

}  // namespace
