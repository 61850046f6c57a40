/*
 * Kick executors are run here on small staged scenes and judged by what they leave behind in the
 * shared globals: the ball's velocity, the match's flags and statistics, the meters, the pass
 * target and the random stream. The fixture rebuilds those globals, then a scene puts one player
 * on the ball, wakes the mates it needs and sets meters or clips. The kick runs next and the
 * globals are read back. Because the state is global, a test with several cases must reset between
 * them, and a result needed later must be copied before the next reset. Fixed seeds make two runs
 * comparable, so some tests require equal bytes or an exact number of draws.
 */
#include "match/kicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "match/ball.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/kick_meters.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/match_random.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/random_draws_test_support.h"
#include "match/restarts.h"
#include "records/match_settings.h"

namespace {

// The presentation hooks that Reset installs add to these counters, and Reset zeroes them, so a
// count covers one scene only. g_remarks gathers three different hooks, so it tells that something
// was said but not which remark.
int g_sounds = 0;
int g_crowd = 0;
int g_remarks = 0;
// Everything a kick may touch, to tell that one touched nothing.
struct KickSnapshot {
  BallStateRecord ball;
  // A refused kick must not draw a random number either, since one extra draw would shift what
  // later code gets from the same seed.
  MatchRandomBlock random;
  std::int16_t kick_flag;
  PlayerRecord* last_kicker;
  PlayerRecord* pass_receiver;
  std::int16_t aftertouch_tick;
  PlayerRecord* last_striker;
  Point3 pass_target;
  std::uint16_t pass_to_point;
  std::int32_t last_kick[4];
  // The meters belong here because executors write them as well as read them: a cross, for
  // example, leaves LoftMeter at -1.
  std::int32_t power_meter;
  std::int16_t loft_meter;
  std::int16_t aim_cos;
  // Only the row of the player passed to Of is kept, so two snapshots can be compared only when
  // both were taken for the same player.
  PlayerMatchStatsRow stats;
  std::int16_t facing_cos, facing_sin;
  std::uint16_t contact_done;
  PlayerRecord* partner;
  int sounds, crowd, remarks;

  // Most of the values come from globals rather than from p, so the moment of the call matters:
  // take one snapshot just before the kick and one just after, with no Reset between them.
  static KickSnapshot Of(const PlayerRecord& p) {
    KickSnapshot s{};
    s.ball = Ball.BallState;
    s.random = MatchRandom;
    s.kick_flag = Match.KickFlag;
    s.last_kicker = Match.LastKicker;
    s.pass_receiver = Match.PassReceiver;
    s.aftertouch_tick = Ball.aftertouch_tick;
    s.last_striker = Ball.LastStriker;
    s.pass_target = Kicks.PassTarget;
    s.pass_to_point = Kicks.PassToPoint;
    std::memcpy(s.last_kick, Kicks.LastKick, sizeof s.last_kick);
    s.power_meter = KickMeters.PowerMeter;
    s.loft_meter = KickMeters.LoftMeter;
    s.aim_cos = KickMeters.KickAimCos;
    s.stats = Match.PlayerMatchStats[p.index];
    s.facing_cos = p.facing_cos;
    s.facing_sin = p.facing_sin;
    s.contact_done = p.contact_done;
    s.partner = p.partner;
    s.sounds = g_sounds;
    s.crowd = g_crowd;
    s.remarks = g_remarks;
    return s;
  }
  // Records and arrays are compared by their bytes, because == on two arrays would compare
  // addresses. The pass target is compared coordinate by coordinate, and player pointers by
  // identity, so a different record with equal contents counts as a change.
  bool operator==(const KickSnapshot& o) const {
    return std::memcmp(&ball, &o.ball, sizeof ball) == 0 &&
           std::memcmp(random.MatchRandomState, o.random.MatchRandomState,
                       sizeof random.MatchRandomState) == 0 &&
           kick_flag == o.kick_flag && last_kicker == o.last_kicker &&
           pass_receiver == o.pass_receiver && aftertouch_tick == o.aftertouch_tick &&
           last_striker == o.last_striker && pass_target.x == o.pass_target.x &&
           pass_target.y == o.pass_target.y && pass_target.z == o.pass_target.z &&
           pass_to_point == o.pass_to_point &&
           std::memcmp(last_kick, o.last_kick, sizeof last_kick) == 0 &&
           power_meter == o.power_meter && loft_meter == o.loft_meter && aim_cos == o.aim_cos &&
           std::memcmp(&stats, &o.stats, sizeof stats) == 0 && facing_cos == o.facing_cos &&
           facing_sin == o.facing_sin && contact_done == o.contact_done && partner == o.partner &&
           sounds == o.sounds && crowd == o.crowd && remarks == o.remarks;
  }
};

// GoogleTest builds a new fixture for each test, so the constructor's Reset gives every test the
// same starting scene. Tests that loop over cases call Reset themselves, since the globals outlive
// a case.
class KicksTest : public ::testing::Test, public MatchFixture {
 protected:
  KicksTest() { Reset(); }

  // The order matters in places. Pitch is restored before the goal posts are worked out from it,
  // and the blocks are cleared before a test fills them. References to player records stay usable
  // across a Reset, but they then name a parked player again.
  void Reset() {
    ResetMatchGlobals();
    Ball = BallBlock{};
    ControllerSlots = ControllersBlock{};
    KickMeters = KickMetersBlock{};
    Kicks = KicksBlock{};
    PlayerMovement = PlayerMovementBlock{};
    Pitch = PitchDimensionsBlock{};
    settings_ = MatchSettings{};
    Match.CurrentMatchSettings = &settings_;
    // Tests that run a scene twice rely on this: after Reset both runs start from the same point
    // of the random stream, unless they seed again.
    SeedRandom(0);
    g_sounds = g_crowd = g_remarks = 0;
    // The quiet table goes in first and the counting hooks over it; the other way round the
    // assignment would wipe out the counters.
    MatchPresentation = kQuietMatchPresentation;
    MatchPresentation.QueueSoundEffect = [](std::int32_t, std::int32_t) { ++g_sounds; };
    MatchPresentation.PlayCrowdReaction = [](std::int32_t, std::int32_t, std::int32_t,
                                             std::int32_t) { ++g_crowd; };
    MatchPresentation.SayEvent = [](std::int32_t, std::int32_t, std::int32_t) { ++g_remarks; };
    MatchPresentation.CommentOnKick = [](const PlayerRecord*) { ++g_remarks; };
    MatchPresentation.CommentOnBackwardKick = [](const PlayerRecord*) { ++g_remarks; };
    // Records 0 to 10 are team 0 and 11 to 21 team 1; the loop below gives records from 22 on team
    // 2, which belongs to neither side.
    Match.TeamBStart = 11;
    Match.PlayerCount = 22;
    Match.TeamPlayerCount[0] = 11;
    Match.TeamPlayerCount[1] = 11;
    // Each row describes the goal its team defends: the goal line's x, then the z of the two
    // posts. Team 0 defends x = PitchLength and so attacks towards x = 0. With the centre at z
    // 9216 the posts stand at 8282 and 10150.
    for (int team = 0; team < 2; ++team) {
      Match.GoalPosts[team][0] = static_cast<std::int16_t>(team == 0 ? Pitch.PitchLength : 0);
      Match.GoalPosts[team][1] = static_cast<std::int16_t>(Pitch.PitchCentreZ - 934);
      Match.GoalPosts[team][2] = static_cast<std::int16_t>(Pitch.PitchCentreZ + 934);
    }
    for (int i = 0; i < kMatchRecordCount; ++i) {
      PlayerRecord& p = Match.MatchPlayers[i];
      p.index = static_cast<std::int16_t>(i);
      p.team = i < 11 ? 0 : (i < 22 ? 1 : 2);
      // Out of the way, far off the pitch, and asleep until a test wakes him.
      p.position = {static_cast<std::int16_t>(-20000), 0, static_cast<std::int16_t>(-20000)};
      // Directions are scaled by 4096, so this is a unit vector along +x. The clip record is set
      // as well, so that a record no test has staged still points at a valid one.
      p.facing_cos = 4096;
      p.clip_record = &ClipRecordFor(0);
    }
  }

  // Player `index` on the ball at `at`, facing (cos, -sin) = (fc, -fs), the
  // ball attached to him.
  PlayerRecord& Kicker(int index, Point3 at, std::int16_t fc = 4096, std::int16_t fs = 0,
                       int clip = 0) {
    // Wakes the record, turns it and hands it the ball. Skills are set to the same middle value
    // here, so a test that needs another skill must set it after this call. A test that changes
    // the clip later must refresh clip_record too, because the two are set separately.
    PlayerRecord& p = Match.MatchPlayers[index];
    p.active = 1;
    p.position = at;
    p.facing_cos = fc;
    p.facing_sin = fs;
    // The angle is derived from the same facing, so that code reading the angle and code reading
    // the cosine and sine agree on where he looks.
    p.heading_angle = static_cast<std::int16_t>(NormaliseAngle(fc, fs));
    p.clip = static_cast<std::int16_t>(clip);
    p.clip_record = &ClipRecordFor(clip);
    p.control = p.heading = p.shooting = p.passing = 128;
    p.role = index == 0 || index == 11 ? 1 : 5;
    Ball.BallState.position = at;
    Match.BallHolder = &p;
    // The flag is the holder's team plus one, and 0 means a loose ball: record 5 gives 1, record
    // 15 gives 2. Holder and flag are separate fields, and tests change the flag alone to take the
    // ball away from his side.
    Match.KickFlag = static_cast<std::int16_t>(p.team + 1);
    return p;
  }
  static std::int32_t NormaliseAngle(std::int16_t fc, std::int16_t fs) {
    // The stored sine has the opposite sign to the z direction, hence the minus. The mask keeps
    // the angle within one turn of 4096 and brings negative angles into range: -1024 becomes 3072.
    return AngleOf(fc, -fs) & 4095;
  }
  // Wakes a player without touching the ball, its holder or the flag, so it may be called before
  // or after Kicker.
  PlayerRecord& Mate(int index, Point3 at) {
    PlayerRecord& p = Match.MatchPlayers[index];
    p.active = 1;
    p.position = at;
    return p;
  }
  // Units per tick, measured as the game measures lengths (truncated).
  static int BallSpeed() {
    // Velocities carry eight fractional bits, which are dropped before squaring: 158720 counts as
    // 620. The shift rounds down, so -40000 becomes -157 and not -156.
    const double x = Ball.BallState.velocity_x >> 8;
    const double y = Ball.BallState.velocity_y >> 8;
    const double z = Ball.BallState.velocity_z >> 8;
    return static_cast<int>(std::sqrt(x * x + y * y + z * z));
  }
};

// Wraps kicks with different parameter lists behind one signature, with the extra arguments fixed
// inside the lambda.
struct Executor {
  const char* name;
  std::function<void(PlayerRecord&)> kick;
};

const std::vector<Executor>& TestedExecutors() {
  // PlayCross and ClearBall appear twice, with different arguments. MakeContactKick cannot join
  // the list, since it accepts a loose ball and the first test below demands that flag 0 be
  // refused.
  static const std::vector<Executor> executors = {
      {"KickAlongFacing", [](PlayerRecord& p) { KickAlongFacing(p, 250); }},
      {"KickWithPowerMeter", [](PlayerRecord& p) { KickWithPowerMeter(p); }},
      {"PassToTarget", [](PlayerRecord& p) { PassToTarget(p, 250, 1); }},
      {"PlayThroughBall", [](PlayerRecord& p) { PlayThroughBall(p, 0); }},
      {"ShootAtGoal", [](PlayerRecord& p) { ShootAtGoal(p); }},
      {"ShootWithMeters", [](PlayerRecord& p) { ShootWithMeters(p, 1); }},
      {"ShootFromContact", [](PlayerRecord& p) { ShootFromContact(p, 0); }},
      {"ChooseLooseBallKick", [](PlayerRecord& p) { ChooseLooseBallKick(p); }},
      {"KickAfterContact", [](PlayerRecord& p) { KickAfterContact(p); }},
      {"PlayCross", [](PlayerRecord& p) { PlayCross(p, 1, 0); }},
      {"PlayCrossFlick", [](PlayerRecord& p) { PlayCross(p, 0, 1); }},
      {"PlayLongPassForward", [](PlayerRecord& p) { PlayLongPassForward(p); }},
      {"PlayLoftedKick", [](PlayerRecord& p) { PlayLoftedKick(p, 1, 0); }},
      {"KeeperKickFromHands", [](PlayerRecord& p) { KeeperKickFromHands(p); }},
      {"TapToRestartPartner", [](PlayerRecord& p) { TapToRestartPartner(p); }},
      {"ClearBall1", [](PlayerRecord& p) { ClearBall(p, 1); }},
      {"ClearBall0", [](PlayerRecord& p) { ClearBall(p, 0); }},
  };
  return executors;
}

TEST_F(KicksTest, ExecutorsLeaveABallThatIsNotTheKickersTeams) {
  for (const Executor& executor : TestedExecutors()) {
    // The kicker is on team 0, whose own flag is 1, so both values deny him the ball.
    for (std::int16_t flag : {0, 2}) {  // loose, or held by the other side
      for (bool with_receiver : {false, true}) {
        Reset();
        PlayerRecord& p = Kicker(5, {14000, 0, 6000});
        if (with_receiver) {
          p.partner = &Mate(7, {9000, 0, 7000});
          Kicks.PassTarget = {9000, 0, 7000};
        }
        // Kicker has just set this to 1, so it has to be overwritten afterwards. BallHolder still
        // points at him, which means the refusal must come from the flag and not from the holder.
        Match.KickFlag = flag;
        // Meter, velocity and tick get values that clearing would change, so an executor that
        // zeroes something before it refuses is caught too.
        KickMeters.PowerMeter = 3000;
        Ball.BallState.velocity_x = 1234;
        Ball.aftertouch_tick = 7;
        const KickSnapshot before = KickSnapshot::Of(p);
        executor.kick(p);
        EXPECT_TRUE(KickSnapshot::Of(p) == before)
            << executor.name << " flag " << flag << " receiver " << with_receiver;
      }
    }
  }
}

TEST_F(KicksTest, ExecutorsKickTheKickersOwnBall) {
  // The same scenes with the ball attached: every executor releases it and
  // sends it off, so the test above sees the refusal and not a dead call.
  for (const Executor& executor : TestedExecutors()) {
    Reset();
    PlayerRecord& p = Kicker(5, {14000, 0, 6000});
    KickMeters.PowerMeter = 3000;
    executor.kick(p);
    // The flag was 1 when the kick began; releasing the ball brings it to 0, the same value as a
    // loose ball.
    EXPECT_EQ(Match.KickFlag, 0) << executor.name;
    const BallStateRecord& ball = Ball.BallState;
    EXPECT_TRUE(ball.velocity_x != 0 || ball.velocity_y != 0 || ball.velocity_z != 0)
        << executor.name;
  }
}

TEST_F(KicksTest, AContactKickRefusesOnlyABallTheOtherSideHolds) {
  // A volley meets a loose ball and becomes its holder after the kick.
  PlayerRecord& p = Kicker(5, {14000, 0, 6000}, 4096, 0, 20);
  // The ball is loose, so the ordinary executors would refuse it. Clip 20 is a volley, and the
  // kick must both send the ball forward and name him as the last kicker.
  Match.KickFlag = 0;
  MakeContactKick(p);
  EXPECT_GT(Ball.BallState.velocity_x, 0);
  EXPECT_EQ(Match.LastKicker, &p);

  Reset();
  // This is the same record as p, staged again after the Reset. Flag 2 now gives the ball to team
  // 1, and the kick must leave no trace.
  PlayerRecord& q = Kicker(5, {14000, 0, 6000}, 4096, 0, 20);
  Match.KickFlag = 2;
  const KickSnapshot before = KickSnapshot::Of(q);
  MakeContactKick(q);
  EXPECT_TRUE(KickSnapshot::Of(q) == before);
}

// Runs a pass, keeps the resulting ball, then stages the same scene again and kicks along the
// facing with 170. Equal bytes and an equal number of draws show that the pass falls back to that
// very kick, and that the 250 or 400 given to PassToTarget has no effect on this path.
TEST_F(KicksTest, APassWithNoReceiverIsAKickAlongTheFacingAt170) {
  struct Case {
    const char* name;
    int index;
    std::int16_t fc, fs;
    bool receiver;  // a receiver, but a target point on the x = 0 line
    std::function<void(PlayerRecord&)> pass;
  };
  const Case cases[] = {
      {"pass, team 0", 5, 2896, 2896, false, [](PlayerRecord& p) { PassToTarget(p, 250, 1); }},
      {"pass, team 1", 15, -4096, 0, false, [](PlayerRecord& p) { PassToTarget(p, 400, 1); }},
      {"pass, target x 0", 5, 0, 4096, true, [](PlayerRecord& p) { PassToTarget(p, 250, 1); }},
      {"lead pass", 15, 2896, -2896, false, [](PlayerRecord& p) { PlayLeadPass(p); }},
      {"through ball", 5, 4096, 0, true, [](PlayerRecord& p) { PlayThroughBall(p, 1); }},
  };
  for (const Case& c : cases) {
    Reset();
    PlayerRecord& a = Kicker(c.index, {12000, 0, 8000}, c.fc, c.fs);
    if (c.receiver) {
      a.partner = &Mate(c.index + 1, {9000, 0, 7000});
      // An x of 0 in the target means that there is no target, even though a partner is set, so
      // these cases must fall back as well.
      Kicks.PassTarget = {0, 0, 7000};
    }
    // One copy serves both halves, because the second Reset seeds with 0 again and brings the
    // stream back to this very state.
    const MatchRandomBlock start = MatchRandom;
    c.pass(a);
    // Ball and draws are saved now because the Reset below wipes them. The fallback still counts
    // as a pass in the statistics, but names no receiver and allows no aftertouch.
    const BallStateRecord passed = Ball.BallState;
    const int pass_draws = DrawsSince(start);
    EXPECT_EQ(Match.LastKicker, &a) << c.name;
    EXPECT_EQ(Match.PassReceiver, nullptr) << c.name;
    EXPECT_EQ(Ball.aftertouch_tick, kNoAftertouch) << c.name;
    EXPECT_EQ(Match.PlayerMatchStats[a.index].passes, 1) << c.name;

    Reset();
    PlayerRecord& b = Kicker(c.index, {12000, 0, 8000}, c.fc, c.fs);
    KickAlongFacing(b, 170);
    EXPECT_EQ(std::memcmp(&passed, &Ball.BallState, sizeof passed), 0) << c.name;
    EXPECT_EQ(pass_draws, DrawsSince(start)) << c.name;
    EXPECT_EQ(pass_draws, 2) << c.name;  // the spread
  }
}

// The direction comes from the clip, not only from the facing. Mirroring decides the side for clip
// 112, while the mirrored back-heel, clip 5, still goes straight back.
TEST_F(KicksTest, AKickAlongTheFacingGoesSidewaysOrBackByClip) {
  struct Case {
    int clip;
    std::uint16_t mirrored;
    int sign_x, sign_z;  // of the ball's velocity, facing +x
  };
  // Facing +x: forward is +x; the side pass goes to +z mirrored, -z not;
  // the back-heels go to -x.
  const Case cases[] = {
      {0, 0, 1, 0}, {112, 1, 0, 1}, {112, 0, 0, -1}, {36, 0, -1, 0}, {5, 1, -1, 0}};
  for (const Case& c : cases) {
    Reset();
    PlayerRecord& p = Kicker(5, {12000, 0, 8000}, 4096, 0, c.clip);
    p.mirrored = c.mirrored;
    KickAlongFacing(p, 250);
    const BallStateRecord& ball = Ball.BallState;
    // The two comparisons give -1, 0 or 1, so an expected 0 demands a velocity of exactly 0 on
    // that axis.
    EXPECT_EQ((ball.velocity_x > 0) - (ball.velocity_x < 0), c.sign_x) << c.clip;
    EXPECT_EQ((ball.velocity_z > 0) - (ball.velocity_z < 0), c.sign_z) << c.clip;
    EXPECT_GT(ball.velocity_y, 0) << c.clip;
  }
}

// The cap is 620 units a tick, whatever the distance, clip, skill or aim help. Several seeds are
// tried because the random draws alter the shot, and 8191 on the meter shows that a value above
// the usual top of 4096 cannot get past the cap.
TEST_F(KicksTest, AMeterShotNeverPassesItsSpeedCap) {
  struct Case {
    const char* name;
    std::int16_t x;
    std::int32_t meter;
    int clip;
    std::int16_t shooting;
    bool human_auto_aim;
  };
  const Case cases[] = {
      {"halfway line, full power", 14336, 4096, 0, 255, false},
      {"halfway line, half power", 14336, 2048, 0, 200, false},
      {"near goal", 3000, 4096, 0, 255, false},
      {"diving header", 14336, 4096, 18, 255, false},
      {"chip", 14336, 4096, 16, 255, false},
      {"auto aim", 14336, 4096, 0, 255, true},
      {"meter over its top", 14336, 8191, 0, 255, false},
  };
  for (const Case& c : cases) {
    for (int seed = 0; seed < 8; ++seed) {
      Reset();
      SeedRandom(static_cast<std::uint8_t>(seed));
      PlayerRecord& p = Kicker(5, {c.x, 0, 9216}, -4096, 0, c.clip);
      p.shooting = c.shooting;
      // Control ties the player to controller 0 with the aim help switched on, so this case takes
      // the human path.
      if (c.human_auto_aim) Control(p, 0, CONTROL_OPTION_AUTO_SHOT_AIM);
      KickMeters.PowerMeter = c.meter;
      // The aim points along -x, towards the goal at x = 0 that team 0 attacks.
      KickMeters.KickAimCos = -4096;
      KickMeters.KickAimSin = 0;
      ShootWithMeters(p, 1);
      EXPECT_LE(BallSpeed(), 620) << c.name << " seed " << seed;
      EXPECT_LT(Ball.BallState.velocity_x, 0) << c.name;
    }
  }
  // The hardest shot from the halfway line is brought down to the cap, not
  // below it.
  Reset();
  PlayerRecord& p = Kicker(5, {14336, 0, 9216}, -4096, 0, 0);
  p.shooting = 255;
  KickMeters.PowerMeter = 4096;
  KickMeters.KickAimCos = -4096;
  ShootWithMeters(p, 1);
  // Together with the cap of 620 this leaves a narrow band. A cut that overshot would pass the
  // upper limit unnoticed, so the lower limit is what shows that the shot is only trimmed. The
  // margin of 10 leaves room for rounding.
  EXPECT_GE(BallSpeed(), 610);
  EXPECT_EQ(Ball.aftertouch_tick, 0);
  EXPECT_EQ(Ball.LastStriker, &p);
}

TEST_F(KicksTest, AMeterShotCountsTheShotAndThePassBeforeIt) {
  PlayerRecord& passer = Mate(7, {15000, 0, 9000});
  // The previous kicker must be set before the shot, because the shot credits him with the pass
  // that led to it. Kicker leaves this field alone.
  Match.LastKicker = &passer;
  PlayerRecord& p = Kicker(5, {10000, 0, 9216}, -4096, 0, 0);
  KickMeters.PowerMeter = 2000;
  KickMeters.KickAimCos = -4096;
  ShootWithMeters(p, 1);
  EXPECT_EQ(Match.PlayerMatchStats[5].shots, 1);
  EXPECT_EQ(Match.PlayerMatchStats[7].passes_leading_to_shot, 1);
  EXPECT_EQ(p.contact_done, 1);

  // A keeper's meter shot is not his shot, and a pass by the other side
  // leads to nothing.
  Reset();
  // Two refusals are tested at once: the kicker is team 0's keeper, record 0, and the last touch
  // came from record 15 of the other side. Neither row may gain a count.
  Match.LastKicker = &Mate(15, {15000, 0, 9000});
  PlayerRecord& keeper = Kicker(0, {27000, 0, 9216}, -4096, 0, 0);
  KickMeters.PowerMeter = 2000;
  ShootWithMeters(keeper, 1);
  EXPECT_EQ(Match.PlayerMatchStats[0].shots, 0);
  EXPECT_EQ(Match.PlayerMatchStats[15].passes_leading_to_shot, 0);
}

// Where the shot's line meets the goal line, off the goal's centre.
double AimOffCentre(const PlayerRecord& p, double goal_x) {
  // The facing is (cos, -sin), so the sine is negated before the line is followed to the goal.
  // From (8000, 6000) with cos -4096 and sin -1646 the line meets x = 0 at about z 9214.8, or 1.2
  // off the centre. The cosine must not be 0: a line parallel to the goal line never meets it.
  const double dx = p.facing_cos;
  const double dz = -p.facing_sin;
  const double z = p.position.z + (goal_x - p.position.x) * dz / dx;
  return std::abs(z - 9216);
}

// The aim is read from the player's facing after the shot. He starts out facing +x and the
// distances must still differ by skill, so ShootAtGoal has to turn him to his aim.
TEST_F(KicksTest, ABetterShooterAimsCloserToTheGoalsCentre) {
  for (int index : {5, 15}) {
    const double goal_x = index < 11 ? 0 : 28672;
    // Both teams shoot from 8000 in front of the goal they attack: 28672 - 8000 = 20672.
    const std::int16_t x = index < 11 ? 8000 : 20672;
    for (int seed = 0; seed < 40; ++seed) {
      // Starts above any real distance, so that the first skill passes and sets the mark for the
      // next. The seed stays the same while the skill rises, so only the skill can move the aim.
      double previous = 1e9;
      // Up to these skills every draw's aim is nearer the centre.
      for (std::int16_t shooting : {0, 25, 50, 80}) {
        Reset();
        SeedRandom(static_cast<std::uint8_t>(seed));
        PlayerRecord& p = Kicker(index, {x, 0, 6000});
        p.shooting = shooting;
        p.shooting_base = shooting;
        ShootAtGoal(p);
        // The shot must leave both skill fields as they were; a lasting change would carry over
        // into the player's later kicks.
        EXPECT_EQ(p.shooting, shooting);
        EXPECT_EQ(p.shooting_base, shooting);
        const double off = AimOffCentre(p, goal_x);
        EXPECT_LT(off, previous) << "seed " << seed << " shooting " << shooting;
        previous = off;
      }
    }
  }
  // Over many shots the average aim closes in with the skill.
  double previous = 1e9;
  // Higher skills are compared by their average only, because beyond 80 a single draw need not
  // come nearer than it did at a lower skill. The 200 seeds all fit in eight bits, so none
  // repeats.
  for (std::int16_t shooting : {0, 60, 120}) {
    double sum = 0;
    for (int seed = 0; seed < 200; ++seed) {
      Reset();
      SeedRandom(static_cast<std::uint8_t>(seed));
      PlayerRecord& p = Kicker(5, {8000, 0, 6000});
      p.shooting = shooting;
      ShootAtGoal(p);
      sum += AimOffCentre(p, 0);
    }
    EXPECT_LT(sum / 200, previous) << shooting;
    previous = sum / 200;
  }
}

TEST_F(KicksTest, AKeepersKickFromTheHandsGoesUpThePitch) {
  struct Case {
    const char* name;
    int keeper;
    std::int16_t x;
    bool human;
    std::int16_t period;
  };
  // Every x here is far beyond the ~900 where the keeper's push would pass
  // 32 bits.
  const Case cases[] = {
      {"team 0, computer", 0, 27000, false, PERIOD_FIRST_HALF},
      {"team 0, near its line", 0, 28600, false, PERIOD_SECOND_HALF},
      {"team 1, computer", 11, 1000, false, PERIOD_FIRST_HALF},
      {"team 1, on its line", 11, 0, false, PERIOD_FIRST_HALF},
      {"team 0, human", 0, 26500, true, PERIOD_FIRST_HALF},
      {"team 1, human", 11, 1700, true, PERIOD_FIRST_HALF},
  };
  for (const Case& c : cases) {
    for (int seed = 0; seed < 10; ++seed) {
      Reset();
      SeedRandom(static_cast<std::uint8_t>(seed));
      // The second-half case expects the same direction as the first-half ones, so the kick must
      // go by the team and not by the period.
      Match.PeriodCode = c.period;
      PlayerRecord& k = Kicker(c.keeper, {c.x, 0, 9216}, c.keeper == 0 ? -4096 : 4096, 0, 29);
      if (c.human) {
        Control(k, 0, 0);
        KickMeters.PowerMeter = 4096;
        // A human's kick takes its direction from RestartAim. In turns of 4096, 2048 points along
        // -x for team 0 and 0 along +x for team 1.
        Restarts.RestartAim = c.keeper == 0 ? 2048 : 0;
      }
      KeeperKickFromHands(k);
      const std::int32_t vx = Ball.BallState.velocity_x;
      // m is at most 574 for the computer and 806 for a full human meter,
      // at 224 a unit; along the pitch the push is nearly all of it.
      const std::int32_t most = (c.human ? 806 : 574) * 224;
      if (c.keeper == 0) {
        EXPECT_LT(vx, -most / 2) << c.name << " seed " << seed;
        EXPECT_GE(vx, -most) << c.name;
      } else {
        EXPECT_GT(vx, most / 2) << c.name << " seed " << seed;
        EXPECT_LE(vx, most) << c.name;
      }
      EXPECT_GT(Ball.BallState.velocity_y, 0) << c.name;
      EXPECT_EQ(Ball.aftertouch_tick, 0) << c.name;
      EXPECT_EQ(Ball.LastStriker, &k) << c.name;
      EXPECT_EQ(k.contact_done, 1) << c.name;
    }
  }
}

TEST_F(KicksTest, AKeepersKickAddsToTheBallsOwnVelocity) {
  PlayerRecord& k = Kicker(0, {27000, 0, 9216}, -4096, 0, 29);
  KeeperKickFromHands(k);
  // Both runs use the same seed, so the draws match and the only difference is the ball's starting
  // velocity. The exact difference of 5000 shows that the kick adds to it rather than replacing
  // it.
  const std::int32_t still = Ball.BallState.velocity_x;
  Reset();
  PlayerRecord& moving = Kicker(0, {27000, 0, 9216}, -4096, 0, 29);
  Ball.BallState.velocity_x = -5000;
  KeeperKickFromHands(moving);
  EXPECT_EQ(Ball.BallState.velocity_x, still - 5000);
}

// The search has to look ahead along the ball's flight, yet leave the real ball, the holder, the
// possession and the random stream as they were. Only the receiver and the pass target may change.
TEST_F(KicksTest, FindingTheLandingReceiverLeavesTheBallAsFound) {
  PlayerRecord& kicker = Kicker(5, {12000, 0, 9000});
  PlayerRecord& near = Mate(7, {6200, 0, 9000});
  Mate(8, {12000, 0, 2000});
  Match.KickFlag = 0;
  BallStateRecord& ball = Ball.BallState;
  // The fields get distinct values, so that one left at its predicted state, or cleared by the
  // search, shows up afterwards. At this x velocity, about 156 units a tick, the ball would take
  // some 37 ticks to cover the 5800 to the mate if nothing slowed it.
  ball.velocity_x = -40000;
  ball.velocity_y = 30000;
  ball.velocity_z = 300;
  ball.previous_position = {11900, 3, 8999};
  ball.previous_pad = 17;
  ball.fourth_word = 99;
  Ball.ball_speed = 4242;
  Ball.roll_rate = 55;
  Ball.spin[0] = 12;
  Ball.spin[2] = -7;
  Ball.friction_impulse[0] = 3;
  Ball.roll_angle = 1000;
  Ball.aftertouch_tick = 3;
  Ball.LastStriker = &kicker;
  Ball.bend_sign = 1;
  Ball.last_steer_x = 11;
  Ball.steer_count = 2;
  Ball.curl = 300;
  Ball.touch_counters[1] = 4;
  Ball.prediction_mode = 1;  // the restore of the ball's own save clears it
  Match.PossessionTeam = 1;

  const BallStateRecord ball_before = ball;
  const BallBlock block_before = Ball;
  const MatchRandomBlock random_before = MatchRandom;
  FindLandingReceiver(kicker);

  EXPECT_EQ(std::memcmp(&ball_before, &ball, sizeof ball), 0);
  EXPECT_EQ(Ball.ball_speed, block_before.ball_speed);
  EXPECT_EQ(Ball.roll_rate, block_before.roll_rate);
  EXPECT_EQ(Ball.roll_impulse, block_before.roll_impulse);
  EXPECT_EQ(Ball.roll_angle, block_before.roll_angle);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Ball.spin[i], block_before.spin[i]);
    EXPECT_EQ(Ball.friction_impulse[i], block_before.friction_impulse[i]);
  }
  EXPECT_EQ(Ball.aftertouch_tick, 3);
  EXPECT_EQ(Ball.LastStriker, &kicker);
  EXPECT_EQ(Ball.bend_sign, 1);
  EXPECT_EQ(Ball.last_steer_x, 11);
  EXPECT_EQ(Ball.steer_count, 2);
  EXPECT_EQ(Ball.curl, 300);
  EXPECT_EQ(Ball.touch_counters[1], 4);
  EXPECT_EQ(Ball.prediction_mode, 1);
  EXPECT_EQ(Match.KickFlag, 0);
  EXPECT_EQ(Match.BallHolder, &kicker);
  EXPECT_EQ(Match.PossessionTeam, 1);
  // A look ahead that used random numbers would change the real play after it, so it must make no
  // draws.
  EXPECT_EQ(DrawsSince(random_before), 0);

  // The flight lands near the mate up the pitch, who is sent to it.
  EXPECT_EQ(Match.PassReceiver, &near);
  // PassTarget now holds the landing point. It must be close to the mate and, by the check below,
  // well beyond the kicker's own position at x 12000.
  EXPECT_LT(OctagonalDistance(Kicks.PassTarget, near.position), 2500);
  EXPECT_LT(Kicks.PassTarget.x, 11000);
}

TEST_F(KicksTest, AKickerWhoIsNearestHisOwnLandingBallSendsNobody) {
  PlayerRecord& kicker = Kicker(15, {12000, 0, 9000});
  Mate(17, {2000, 0, 1000});
  Match.KickFlag = 0;
  Ball.BallState.velocity_x = 100;  // dribbles on beside him
  // A receiver is set beforehand so that the test can tell clearing from doing nothing. At 100 the
  // ball moves less than half a unit a tick and stays with the kicker, so he is the nearest
  // himself.
  Match.PassReceiver = &Match.MatchPlayers[17];
  FindLandingReceiver(kicker);
  EXPECT_EQ(Match.PassReceiver, nullptr);
}

TEST_F(KicksTest, TheLandingReceiverSkipsPlayersWhoCannotRun) {
  Ball.BallState.position = {12000, 0, 9000};
  struct Case {
    const char* name;
    std::function<void(PlayerRecord&)> spoil;
    bool found;
  };
  const Case cases[] = {
      {"free", [](PlayerRecord&) {}, true},
      {"human", [](PlayerRecord& p) { p.human = 1; }, false},
      {"fallen", [](PlayerRecord& p) { p.action_class = ACTION_FALL; }, false},
      {"sliding", [](PlayerRecord& p) { p.action_class = ACTION_SLIDE; }, false},
      {"excluded", [](PlayerRecord& p) { PlayerMovement.ChaseExcluded = &p; }, false},
      {"inactive", [](PlayerRecord& p) { p.active = 0; }, false},
  };
  for (const Case& c : cases) {
    // There is no Reset in this loop, so whatever an earlier case may have spoiled is put right by
    // hand here. Record 18 is the only one of team 1 awake, and once he is ruled out nobody else
    // can be picked.
    PlayerMovement.ChaseExcluded = nullptr;
    PlayerRecord& mate = Mate(18, {12500, 0, 9000});
    mate.human = 0;
    mate.action_class = 0;
    c.spoil(mate);
    EXPECT_EQ(FindNearestTeamMateToBall(1) == &mate, c.found) << c.name;
  }
  // Team 0 leaves the injured out too; its keeper is never searched.
  Mate(0, {12000, 0, 9000});
  // The injured man is one unit from the ball and the keeper stands right on it, so a null result
  // means that both were passed over despite being nearest.
  PlayerRecord& injured = Mate(3, {12000, 0, 9001});
  injured.action_class = ACTION_INJURED;
  EXPECT_EQ(FindNearestTeamMateToBall(0), nullptr);
}

// The random stream is shared, so one draw more or less in a kick changes what all later code gets
// from the same seed. That makes the number of draws part of an executor's behaviour, even where
// the drawn value goes unused.
TEST_F(KicksTest, DrawsAreMadeInTheirCount) {
  struct Case {
    const char* name;
    std::function<void()> set_up;  // the kicker is record 5 of team 0
    std::function<void(PlayerRecord&)> kick;
    int draws;
  };
  // A passing skill of -1 lies below whatever the low bits of a draw can be, so it forces the
  // second draw, while 255 avoids it.
  const Case cases[] = {
      // One draw, a second when its low bits pass the passing skill.
      {"contact, no kick, good passer", [] { Match.MatchPlayers[5].passing = 255; },
       [](PlayerRecord& p) { MakeContactKick(p); }, 1},
      {"contact, no kick, poor passer", [] { Match.MatchPlayers[5].passing = -1; },
       [](PlayerRecord& p) { MakeContactKick(p); }, 2},
      // 1 + 2 unused + the kick along the facing's spread.
      {"contact volley pass", [] {
         Match.MatchPlayers[5].passing = 255;
         Match.MatchPlayers[5].clip = 20;
       },
       [](PlayerRecord& p) { MakeContactKick(p); }, 5},
      // 1 + 2 unused + the header at goal: 2 for the aim, 2 spread, 1 wobble.
      {"contact header", [] {
         Match.MatchPlayers[5].passing = 255;
         Match.MatchPlayers[5].clip = 50;
       },
       [](PlayerRecord& p) { MakeContactKick(p); }, 8},
      // A keeper's header: the aim, the shift, the spread.
      {"keeper header", [] {}, [](PlayerRecord&) { ShootFromContact(Match.MatchPlayers[0], 0); },
       5},
      {"along the facing", [] {}, [](PlayerRecord& p) { KickAlongFacing(p, 250); }, 2},
      {"tap", [] {}, [](PlayerRecord& p) { TapToRestartPartner(p); }, 2},
      {"chip at goal", [] { Match.MatchPlayers[5].clip = 16; },
       [](PlayerRecord& p) { ShootAtGoal(p); }, 2},
      // Human keeper, stick centred: his aim, the unused draw, the normal
      // flight.
      {"human keeper kick", [] {
         // Pointing a controller at the record and counting that controller is what makes him
         // human in these cases.
         ControllerSlots.Controllers[0].Player = &Match.MatchPlayers[0];
         ControllerSlots.ControllerCount = 1;
       },
       [](PlayerRecord&) { KeeperKickFromHands(Match.MatchPlayers[0]); }, 2},
      {"human keeper kick, low", [] {
         ControllerSlots.Controllers[0].Player = &Match.MatchPlayers[0];
         // The deflected stick chooses the low kick, which costs one draw more than the same kick
         // with the stick centred.
         ControllerSlots.Controllers[0].Inputs[0].AxisZ = 4096;
         ControllerSlots.ControllerCount = 1;
       },
       [](PlayerRecord&) { KeeperKickFromHands(Match.MatchPlayers[0]); }, 3},
      // A computer's corner: two for the point, two spread, one for the lift.
      {"computer corner", [] {
         // No pass target is set: a computer's corner draws its own point, which accounts for two
         // of the five draws.
         Match.RestartCode = RESTART_CORNER;
         Match.MatchPlayers[5].partner = &Match.MatchPlayers[6];
       },
       [](PlayerRecord& p) { PassToTarget(p, 250, 1); }, 5},
      // A human's pass with clip 49 strays by one draw unless exact.
      {"human pass", [] {
         ControllerSlots.Controllers[0].Player = &Match.MatchPlayers[5];
         ControllerSlots.ControllerCount = 1;
         Match.MatchPlayers[5].clip = 49;
         Match.MatchPlayers[5].partner = &Match.MatchPlayers[6];
         Kicks.PassTarget = {9000, 0, 7000};
       },
       [](PlayerRecord& p) { PassToTarget(p, 250, 1); }, 3},
      {"exact human pass", [] {
         ControllerSlots.Controllers[0].Player = &Match.MatchPlayers[5];
         ControllerSlots.ControllerCount = 1;
         Match.CurrentMatchSettings->ControlOptions[0] = CONTROL_OPTION_EXACT_PASSES;
         Match.MatchPlayers[5].clip = 49;
         Match.MatchPlayers[5].partner = &Match.MatchPlayers[6];
         // The target matters to the proof. With an x of 0 the pass would fall back to a kick
         // along the facing, which also makes two draws, and the case would say nothing about
         // exact passes.
         Kicks.PassTarget = {9000, 0, 7000};
       },
       [](PlayerRecord& p) { PassToTarget(p, 250, 1); }, 2},
      // Mode 2 long ball with nobody: b, z, two for the lift, two spread.
      {"long ball to nobody", [] {}, [](PlayerRecord& p) { KickToSpot(p, 2); }, 6},
      {"aimed long ball", [] { Match.MatchPlayers[5].partner = &Match.MatchPlayers[6]; },
       [](PlayerRecord& p) { KickToSpot(p, 4); }, 3},
  };
  for (const Case& c : cases) {
    Reset();
    // The keeper is staged first and record 5 second, so the ball and the holder end up with
    // record 5. The flag is 1 either way, which is why the keeper cases can still kick.
    Kicker(0, {27000, 0, 9216}, -4096, 0, 71);
    PlayerRecord& p = Kicker(5, {20000, 0, 6000}, -4096, 0, 0);
    Mate(6, {15000, 0, 7000});
    c.set_up();
    // The setups change only the clip number, so the record is looked up again before the kick.
    // The draws are counted from after the setup.
    p.clip_record = &ClipRecordFor(p.clip);
    const MatchRandomBlock before = MatchRandom;
    c.kick(p);
    EXPECT_EQ(DrawsSince(before), c.draws) << c.name;
  }
}

TEST_F(KicksTest, AComputerCrossIsDrivenLowAboutHalfTheTime) {
  // Team 1 wide on the right of the goal at x = PitchLength, nobody in the
  // box: the cross goes about 8000 across to the far post area.
  int low = 0;
  int high = 0;
  for (int mode : {2, 0}) {
    low = high = 0;
    for (int i = 0; i < 400; ++i) {
      Reset();
      // A seed has only eight bits, so from round 256 on the seeds repeat. Skipping one draw then
      // gives a new sequence: round 300 uses seed 44 with its first draw thrown away.
      SeedRandom(static_cast<std::uint8_t>(i & 255));
      for (int skip = 0; skip < i / 256; ++skip) NextRandom();
      // He stands at z 2000 near the goal line with a sine of -4096, so he faces +z, across the
      // front of the goal.
      PlayerRecord& p = Kicker(15, {26000, 0, 2000}, 0, -4096);
      PlayCross(p, mode, 0);
      const BallStateRecord& ball = Ball.BallState;
      const double flat = OctagonalLength(ball.velocity_x, ball.velocity_z);
      // The next line divides by this, so a ball with no speed along the pitch has to end the test
      // here. The ratio of lift to flat speed sorts the crosses: below 0.24 is driven low, and
      // exactly 0.24 counts as high.
      ASSERT_GT(flat, 0);
      (ball.velocity_y / flat < 0.24 ? low : high) += 1;
      EXPECT_EQ(KickMeters.LoftMeter, -1);
      EXPECT_EQ(Match.LastKicker, &p);
      EXPECT_EQ(Ball.LastStriker, &p);
    }
    if (mode == 2) {
      // Mode 2 must give more than 150 of the 400 crosses to each kind, which leaves room for
      // chance around an even split. Mode 0 must never drive one low.
      EXPECT_GT(low, 150);
      EXPECT_GT(high, 150);
    } else {
      EXPECT_EQ(low, 0);
    }
  }
}

TEST_F(KicksTest, ACrossGoesToTheBestPlacedMateOnTheCentreSide) {
  // Team 1 crossing from low z near the goal at x = PitchLength.
  PlayerRecord& p = Kicker(15, {26000, 0, 2000}, 0, -4096);
  Mate(16, {25000, 0, 1500});   // not on the centre side
  Mate(17, {20000, 0, 9000});   // too far from the goal line
  PlayerRecord& best = Mate(18, {25500, 0, 9500});
  Mate(19, {26500, 0, 5000});   // on the centre side, but near the crosser
  const PostPoint post = ChooseCrossReceiver(p, 1);
  EXPECT_EQ(post.x, 28672);
  EXPECT_EQ(post.z, 9216 + 934);  // the far post of the two
  EXPECT_EQ(p.partner, &best);
  EXPECT_EQ(Kicks.PassTarget.x, best.position.x);
  EXPECT_EQ(Kicks.PassTarget.z, best.position.z);

  // Mates 16 and 17 are still awake, but neither qualifies. The first call left a partner behind,
  // so the null below shows that a search without success clears him.
  best.active = 0;
  Match.MatchPlayers[19].active = 0;
  ChooseCrossReceiver(p, 1);
  EXPECT_EQ(p.partner, nullptr);
}

TEST_F(KicksTest, AnAimedPostFollowsTheHeldButtons) {
  struct Case {
    int team;
    std::uint32_t held;
    bool some;
    std::int16_t x, z;
  };
  // Left and right are as seen facing the goal under attack, so the sides swap between the teams:
  // left is the smaller z for team 1 and the larger for team 0. With both buttons held, right
  // wins. Holding neither, or only another button, gives no post.
  const Case cases[] = {
      {1, 0, false, 0, 0},
      {1, CONTROL_AIM_LEFT, true, 28672, 9216 - 934},
      {1, CONTROL_AIM_RIGHT, true, 28672, 9216 + 934},
      {1, CONTROL_AIM_LEFT | CONTROL_AIM_RIGHT, true, 28672, 9216 + 934},
      {0, CONTROL_AIM_LEFT, true, 0, 9216 + 934},
      {0, CONTROL_AIM_RIGHT | CONTROL_AIM_LEFT, true, 0, 9216 - 934},
      {0, CONTROL_SHOOT, false, 0, 0},
  };
  for (const Case& c : cases) {
    PlayerRecord p;
    p.team = c.team;
    ControlInput input;
    input.Held = c.held;
    const std::optional<PostPoint> post = GetAimedPost(p, input);
    ASSERT_EQ(post.has_value(), c.some) << c.team << " " << c.held;
    if (post) {
      EXPECT_EQ(post->x, c.x);
      EXPECT_EQ(post->z, c.z);
    }
  }
}

// When the pass goes to the player who asked for the ball back, it is aimed at a point ahead of
// him instead of at him. So no receiver is named, PassToPoint is set, and the request is used up.
TEST_F(KicksTest, AOneTwoReturnIsPlayedAheadOfTheReturnPlayer) {
  // Team 1 attacks towards larger x: the ball goes ahead of him.
  PlayerRecord& p = Kicker(15, {12000, 0, 9000});
  PlayerRecord& back = Mate(17, {10000, 0, 7000});
  p.partner = &back;
  Kicks.ReturnPassPlayer = &back;
  Kicks.PassTarget = {11000, 0, 8000};
  PassToTarget(p, 250, 1);
  EXPECT_EQ(Kicks.OneTwoPending, 1);
  EXPECT_EQ(Kicks.PassToPoint, 1);
  EXPECT_EQ(Kicks.ReturnPassPlayer, nullptr);
  EXPECT_EQ(Match.PassReceiver, nullptr);
  // The target set above is replaced: it must now be at x 12048 or more, 2048 ahead of his 10000.
  EXPECT_GE(Kicks.PassTarget.x, back.position.x + 2048);
  // The kicker stands at x 12000, so a ball to the old target at 11000 would have gone backwards.
  // Only the lead makes this a forward pass.
  EXPECT_GT(Ball.BallState.velocity_x, 0);
  EXPECT_EQ(g_crowd, 1);  // a forward pass
}

TEST_F(KicksTest, ALongBallToNobodyIsPulledInTo6144) {
  PlayerRecord& p = Kicker(15, {14000, 0, 9216}, 4096, 0);
  KickToSpot(p, 2);
  // With no mate to find, the kicker becomes his own partner and receiver, so that someone is
  // still sent after the ball.
  EXPECT_EQ(p.partner, &p);
  EXPECT_EQ(Match.PassReceiver, &p);
  const std::int32_t d = OctagonalDistance(p.position, Kicks.PassTarget);
  EXPECT_LE(d, 6144);
  // The lower limit shows that the target is pulled in to the limit and not well short of it. Dead
  // ahead from x 14000 it would lie at about 20144.
  EXPECT_GE(d, 6100);
  EXPECT_GT(Kicks.PassTarget.x, p.position.x);
  EXPECT_EQ(g_remarks, 1);
  EXPECT_EQ(Match.PlayerMatchStats[15].passes, 1);
}

TEST_F(KicksTest, ALongPassForwardFindsTheFarthestMateAhead) {
  // Team 0 facing towards smaller x: the farthest mate more than 2048
  // ahead, within the facing's cone, is found where the ball lands.
  PlayerRecord& p = Kicker(5, {20000, 0, 9000}, -4096, 0);
  p.heading_angle = 2048;
  Mate(6, {19000, 0, 9000});  // not 2048 ahead
  // He is 8000 ahead and 500 to the side, about 41 of the 4096 angle units off the facing, so he
  // is inside the cone. Mate 6 lies exactly on the line but only 1000 ahead, too near to count.
  PlayerRecord& far = Mate(7, {12000, 0, 9500});
  KickMeters.LoftMeter = 2048;
  PlayLongPassForward(p);
  EXPECT_LT(Ball.BallState.velocity_x, 0);
  EXPECT_EQ(Match.PassReceiver, &far);
  EXPECT_EQ(Match.LastKicker, &p);
  EXPECT_EQ(g_remarks, 1);
}

}  // namespace
