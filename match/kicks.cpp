/*
 * Turns a player's kick into the ball's velocity and records what the rest of the match needs to
 * know about it. Most public executors first test that KickFlag gives the ball to the kicker's
 * side, then hand on to an inner routine that clears it. The direction comes from the facing, the
 * meters' aim or Kicks.PassTarget with player.partner; ComputeKickVelocity supplies a flat speed
 * in out[0] and a rise in out[1], which are scaled into Ball.BallState. Statistics, last kicker,
 * receiver, touch state and offside are settled around that, so the order of the steps matters.
 */
#include "match/kicks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/ball.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/human_control.h"
#include "match/keeper_saves.h"
#include "match/kick_direction.h"
#include "match/kick_meters.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/restarts.h"
#include "records/match_settings.h"

namespace {

constexpr std::int32_t kPostOffset = 934;  // half the goal's width
constexpr std::int32_t kShotSound = 3;     // "newkick2.wav"
constexpr std::int32_t kPassSound = 4;     // "pass.wav"
constexpr std::int32_t kCrowdForwardPass = 4;
constexpr std::int32_t kCrowdContactKick = 14;
constexpr std::int32_t kCrowdFade = 3;
constexpr std::int32_t kLongBallEvent = 32;
constexpr std::int32_t kMeterShotSpeedCap = 620;  // units per tick
// A ball slower than this (octagonal, 8 fraction bits) has all but landed.
constexpr std::int32_t kLandingSpeed = 2560;
constexpr std::int32_t kNearestSearchLimit = 32000;

// Clips the kicks tell apart.
constexpr std::int16_t kClipBackHeelPass = 5;
constexpr std::int16_t kClipChip = 16;
constexpr std::int16_t kClipDivingHeader = 18;
constexpr std::int16_t kClipVolleyPass = 20;
constexpr std::int16_t kClipBackHeel = 36;
constexpr std::int16_t kClipQuietPassA = 40;
constexpr std::int16_t kClipVolleyKick = 45;
constexpr std::int16_t kClipPass = 49;
constexpr std::int16_t kClipQuietPassB = 61;
constexpr std::int16_t kClipSidePass = 112;
constexpr std::int16_t kClipClearanceA = 134;
constexpr std::int16_t kClipClearanceB = 135;

// KickFlag is 0 when nobody has the ball and otherwise the holding team plus one. It names a side
// and not a player, and once an executor has cleared it, a second guarded kick does nothing.
bool Attached(const PlayerRecord& player) { return Match.KickFlag == player.team + 1; }
// A null player gives -1, on the same side of zero as a player no controller steers, so callers
// need to test only the sign.
std::int32_t SlotOf(const PlayerRecord* player) {
  return player ? FindPlayerController(player) : -1;
}

void CountPass(const PlayerRecord& player) {
  if (PlayerMatchStatsRow* row = StatsRowOf(player)) ++row->passes;
}

void CountShot(const PlayerRecord& player) {
  if (PlayerMatchStatsRow* row = StatsRowOf(player)) ++row->shots;
}

void NoAftertouch() { Ball.aftertouch_tick = kNoAftertouch; }

void StartAftertouch(PlayerRecord& kicker) {
  Ball.aftertouch_tick = 0;
  Ball.LastStriker = &kicker;
}

// Shots count for offside only from outside the penalty area they are
// struck at.
void ShotOffside(PlayerRecord& kicker) {
  const std::int32_t depth = Match.PenaltyAreaDepth;
  const std::int32_t x = kicker.position.x;
  // Team 1 attacks the goal at PitchLength and team 0 the one at 0. With a depth of 4000, team 0
  // is tested from x = 4001 on, and a shot from x = 4000 or nearer is not.
  const bool far = kicker.team == 1 ? x < Pitch.PitchLength - depth : x > depth;
  if (far) CheckOffside(kicker);
}

// A direction x 4096 times a kick speed: the velocity with its 8 fraction
// bits. Unit directions and kick speeds stay far inside 32 bits; Mul32 keeps
// the game's wrap should a speed ever pass that.
void SetFlatVelocity(std::int32_t dx, std::int32_t dz, std::int32_t speed) {
  // A full direction of 4096 at speed 100 gives 409600 >> 4 = 25600, which is 100 with 8 fraction
  // bits.
  Ball.BallState.velocity_x = Mul32(dx, speed) >> 4;
  Ball.BallState.velocity_z = Mul32(dz, speed) >> 4;
}

// The facing as a direction on the pitch: (facing x, minus the stored word).
std::int32_t FacingX(const PlayerRecord& p) { return p.facing_cos; }
std::int32_t FacingZ(const PlayerRecord& p) { return -p.facing_sin; }

// The shot's speed split along the facing, a divisor softening it.
void SetShotVelocity(const PlayerRecord& p, std::int32_t speed, std::int32_t divisor) {
  // A divisor of 16 would match SetFlatVelocity. Speed 100 along 4096 gives 25600 there, 29257
  // with 14 and 17066 with 24, so 13 and 14 make a harder shot and 20 and 24 a gentler one.
  Ball.BallState.velocity_x = (speed * p.facing_cos) / divisor;
  Ball.BallState.velocity_z = -(speed * p.facing_sin) / divisor;
}

// Turns the player himself: the direction from the ball to the target overwrites his facing.
// SetShotVelocity reads that facing, so this has to come before it.
void FaceFromBall(PlayerRecord& player, const Point3& target) {
  std::int16_t distance = 0;
  GetDirectionTo(target, Ball.BallState.position, &player.facing_cos, &player.facing_sin,
                 &distance);
}

// A goal-mouth point: `offset` along the goal line from one post of the goal
// at `goal_x`.
Point3 GoalMouthPoint(std::int32_t goal_x, bool high_post, std::int32_t offset) {
  Point3 target;
  target.x = Word(goal_x);
  // The offset runs towards larger z from either post. A point inside the goal therefore needs a
  // positive offset from the low post and a negative one from the high post.
  const std::int32_t post = Pitch.PitchCentreZ + (high_post ? kPostOffset : -kPostOffset);
  target.z = Word(post + offset);
  return target;
}

std::int32_t AttackedGoalX(const PlayerRecord& player) {
  return player.team == 1 ? Pitch.PitchLength : 0;
}

std::int32_t AttackedGoalDistance(const PlayerRecord& player) {
  std::int32_t own = 0;
  std::int32_t attacked = 0;
  GetGoalDistances(player, &own, &attacked);
  return attacked;
}

// The executors below kick a ball already taken from its holder: the public
// executors test that the ball is the kicker's, and an executor that hands
// on to another does so through these.
void AlongFacing(PlayerRecord& player, std::int32_t angle) {
  Match.KickFlag = 0;
  const std::int32_t ax = std::abs(player.facing_cos);
  const std::int32_t az = std::abs(player.facing_sin);
  // The octagonal length is the larger part plus half the smaller. A facing of (4096, 0) gives
  // 4096 and one of (2896, 2896) gives 4344, so a diagonal kick is planned slightly longer.
  const std::int32_t length = az - (std::min(ax, az) >> 1) + ax;
  // The result goes into the shared LastKick and stays there after the call, as it does in
  // WithPowerMeter and ToSpot. The other kicks use an array of their own.
  std::int32_t* out = Kicks.LastKick;
  // Angles up to 512 are not used as given: 170 and 250 both make the same flat kick at 170. A
  // larger one, such as the 682 of a cross without a receiver, is used as it is and doubles the
  // length.
  if (angle < 513) {
    ComputeKickVelocity(out, length, 170, 1);
  } else {
    ComputeKickVelocity(out, 2 * length, angle, 1);
  }
  std::int32_t dx = FacingX(player);
  std::int32_t dz = FacingZ(player);
  // A side pass leaves at a right angle to the facing, and the mirrored foot swaps the side.
  // Facing (4096, 0), the ball goes to -z unmirrored and to +z mirrored.
  if (player.clip == kClipSidePass) {
    dx = player.mirrored ? player.facing_sin : -player.facing_sin;
    dz = player.mirrored ? player.facing_cos : -player.facing_cos;
  } else if (player.clip == kClipBackHeel || player.clip == kClipBackHeelPass) {
    dx = -player.facing_cos;
    dz = player.facing_sin;
  }
  SetFlatVelocity(dx, dz, out[0]);
  Ball.BallState.velocity_y = out[1] << 7;
  NoAftertouch();
  Match.LastKicker = &player;
  Match.PassReceiver = nullptr;
  ResetBallTouchState(1, kPassSound);
  CheckOffside(player);
}

void WithPowerMeter(PlayerRecord& player) {
  Match.KickFlag = 0;
  const std::int32_t meter = KickMeters.PowerMeter;
  std::int32_t* out = Kicks.LastKick;
  // An empty meter gives a length of 7000 at elevation 512 and a full one 15192 at 640, so a
  // longer charge sends the ball both farther and higher.
  ComputeKickVelocity(out, meter * 2 + 7000, (meter >> 5) + 512, 1);
  SetFlatVelocity(FacingX(player), FacingZ(player), out[0]);
  Ball.BallState.velocity_y = out[1] << 7;
  NoAftertouch();
  Match.LastKicker = &player;
  Match.PassReceiver = nullptr;
  GetBallOffsetFromFoot(player, 1);
  ResetBallTouchState(1, kPassSound);
  CheckOffside(player);
}

// A zero in either coordinate means that no target is set, so a point lying exactly on x = 0 or z
// = 0 counts as none and the pass goes along the facing.
bool HasTargetPoint() { return Kicks.PassTarget.x != 0 && Kicks.PassTarget.z != 0; }

// Long passes lose lift with distance: 1 of 96 for every 256 beyond 4096,
// at most 32.
std::int32_t LiftLoss(std::int32_t distance) {
  // A pass of 6144 is 2048 beyond, which costs 8 and leaves a lift of 88. From 12288 on the loss
  // stays at 32 and the lift at 64.
  const std::int32_t beyond = distance - 4096 > 0 ? distance - 4096 : 0;
  const std::int32_t k = beyond >> 8;
  return k < 32 ? k : 32;
}

// A pass played ahead of its receiver, into the space he runs to.
void LeadPass(PlayerRecord& player, bool through, std::int32_t sine_shift,
              std::int32_t least_distance) {
  Kicks.PassToPoint = 1;
  Match.KickFlag = 0;
  Match.LastKicker = &player;
  CountPass(player);
  // The pass is counted before this test, and the fallback does not count again, so a pass without
  // a receiver or target still counts once.
  PlayerRecord* receiver = player.partner;
  if (!receiver || !HasTargetPoint()) {
    AlongFacing(player, 170);
    return;
  }
  const Point3& r = receiver->position;
  const std::int32_t d = OctagonalDistance(player.position, r);
  // Angles run 4096 to the circle, so b climbs to a quarter turn, where the sine is full, at a
  // distance of 4096 and stays there beyond it.
  const std::int32_t b = d < 4097 ? d >> 2 : 1024;
  // At a distance of 16384 with shift 2 the lead is 1024 + 2048 = 3072, and the added sixteenth
  // makes 3264. At 4096 it would be 1536, which is raised to 2048 and then to 2176, the shortest
  // lead given before the pitch limits.
  std::int32_t lead = (SinOf(b, 4096) >> sine_shift) + (d >> 3);
  if (lead < 2048) lead = 2048;
  lead += lead >> 4;
  if (player.team == 0) lead = -lead;
  std::int32_t tx = r.x + lead;
  // The mark is kept 512 inside both goal lines, so a receiver close to the goal gets less than
  // the worked-out lead.
  if (tx < 512) tx = 512;
  if (tx > Pitch.PitchLength - 512) tx = Pitch.PitchLength - 512;
  Kicks.PassTarget.x = Word(tx);

  std::int32_t tz = 0;
  if (!through) {
    const std::int32_t drift = std::abs((r.z - player.position.z) >> 4);
    tz = receiver->facing_sin < 1 ? r.z - drift : r.z + drift;
  } else {
    // The mark first moves a sixteenth of the sideways gap past the receiver: 200 for a gap of
    // 3200. That is within 1024 of him, so a further 1024 to 1535 is added the way he faces; a
    // positive facing_sin means towards smaller z.
    tz = r.z + ((r.z - player.position.z) >> 4);
    if (std::abs(tz - r.z) <= 1024) {
      const std::int32_t further = 1024 + (NextRandom() & 511);
      tz += receiver->facing_sin >= 0 ? -further : further;
    }
  }
  Kicks.PassTarget.z = Word(tz);

  std::int32_t dz = 0;
  std::int32_t dx = 0;
  std::int32_t d2 = AimAtPassTarget(player, &dz, &dx);
  // Raises only the strength of the kick. The direction is already fixed, so a short pass is hit
  // harder and runs on past the mark.
  if (d2 < least_distance) d2 = least_distance;
  Ball.LastStriker = &player;
  NoAftertouch();
  std::int32_t out[4] = {};
  ComputeKickVelocity(out, d2, 250, 1);
  Ball.BallState.velocity_y = (96 - LiftLoss(d2)) * out[1];
  const std::int32_t unshifted_x = Mul32(dx, out[0]);
  SetFlatVelocity(dx, dz, out[0]);
  // The shift by 4 in SetFlatVelocity turns 16 into 1 and any negative value into -1 or less. Both
  // tests thus ask whether the ball really moves towards the goal the kicker attacks.
  const bool forward = player.team == 1 ? unshifted_x >= 16 : unshifted_x < 0;
  if (forward) MatchPresentation.PlayCrowdReaction(kCrowdForwardPass, 0, 0, kCrowdFade);
  ResetBallTouchState(1, kPassSound);
  GetBallOffsetFromFoot(player, 1);
  CheckOffside(player);
}

void ToTarget(PlayerRecord& player, std::int32_t angle, std::int32_t sound) {
  PlayerRecord* receiver = player.partner;
  Match.PassReceiver = receiver;
  Match.KickFlag = 0;
  Match.LastKicker = &player;
  CountPass(player);

  const std::int16_t restart = Match.RestartCode;
  // A goalkeeper restarting with the ball in a charged power meter kicks by the meter instead of
  // passing. An idle meter is -1 and fails the test, so he then passes to his partner.
  if (player.role == 1 && IsRestartOfEitherTeam(restart, RESTART_KEEPER_BALL) &&
      KickMeters.PowerMeter > 0) {
    WithPowerMeter(player);
    return;
  }

  const bool computer_corner =
      SlotOf(&player) < 0 && IsRestartOfEitherTeam(restart, RESTART_CORNER);
  if (computer_corner) {
    const std::int32_t cz = Pitch.PitchCentreZ;
    // A draw of 16384 gives 3072, so a taker on the high side aims 1024 past the centre. He may
    // aim from 2048 on his own side to well across the goal.
    const std::int32_t rz = (NextRandom() * 3) >> 4;
    Kicks.PassTarget.z = Word(player.position.z >= cz ? cz + 2048 - rz : cz + rz - 2048);
    // The old target's x decides which goal the corner is for, so it is read before being
    // replaced. A draw of 16384 puts the mark 1536 + 768 = 2304 from that goal line.
    const std::int32_t rx = (NextRandom() * 3) >> 5;
    Kicks.PassTarget.x = Word(Kicks.PassTarget.x >= Pitch.PitchCentreX
                                  ? Pitch.PitchLength - rx - 768
                                  : rx + 768);
    // The taker aims at the point himself: nobody is sent for it.
    player.partner = &player;
    Match.PassReceiver = &player;
  } else {
    if (!receiver || !HasTargetPoint()) {
      AlongFacing(player, angle);
      return;
    }
    // The receiver is the one who asked for the ball back, so the pass becomes a lead pass into
    // his run.
    if (receiver == Kicks.ReturnPassPlayer) {
      Kicks.OneTwoPending = 1;
      Kicks.PassTarget = receiver->position;
      // The return is played as a lead pass, which counts the pass again.
      LeadPass(player, false, 2, 3072);
      // LeadPass names the partner as receiver again through AimAtPassTarget, so clearing it any
      // earlier would be undone. Forgetting the request as well keeps the next pass to him an
      // ordinary one.
      Match.PassReceiver = nullptr;
      Kicks.ReturnPassPlayer = nullptr;
      return;
    }
  }

  std::int32_t dx = 0;
  std::int32_t dz = 0;
  std::int32_t d = 0;
  if (player.clip == kClipBackHeel) {
    dx = -player.facing_cos;
    dz = player.facing_sin;
    d = OctagonalLength(dx, dz);
  } else {
    d = AimAtPassTarget(player, &dz, &dx);
  }
  // Short passes are struck as if for 4096, except with the two clearance clips, which keep their
  // true distance.
  if (d < 4096 && player.clip != kClipClearanceA && player.clip != kClipClearanceB) d = 4096;
  if (!Match.PassReceiver) d = 4096;

  NoAftertouch();
  Ball.LastStriker = &player;
  std::int32_t out[4] = {};
  ComputeKickVelocity(out, d, angle, 1);
  SetFlatVelocity(dx, dz, out[0]);
  if (computer_corner) {
    // A corner is lifted more than a pass: 104 plus 12 for a draw of 16384 makes 116, against 96
    // at most. The taker was his own partner only for the aiming, so that is undone here.
    Ball.BallState.velocity_y = (((NextRandom() * 3) >> 12) + 104) * out[1];
    player.partner = nullptr;
    Match.PassReceiver = nullptr;
  } else {
    Ball.BallState.velocity_y = (96 - LiftLoss(d)) * out[1];
  }
  const bool heard = sound && player.clip != kClipQuietPassA && player.clip != kClipQuietPassB;
  ResetBallTouchState(heard ? 1 : 0, kPassSound);
  CheckOffside(player);
}

void WithMeters(PlayerRecord& player, std::int32_t sound) {
  Match.KickFlag = 0;
  player.contact_done = 1;
  BallStateRecord& ball = Ball.BallState;
  const std::int32_t meter = KickMeters.PowerMeter;
  const std::int32_t slot = SlotOf(&player);
  std::int32_t out[4] = {};
  if (player.clip == kClipChip) {
    ComputeKickVelocity(out, 4096 + 2 * meter, 768, 0);
    // The aim is replaced by the facing, so whatever reads it after a chip finds the way the ball
    // really went.
    KickMeters.KickAimCos = player.facing_cos;
    KickMeters.KickAimSin = player.facing_sin;
    SetShotVelocity(player, out[0], 24);
    ball.velocity_y = ((NextRandom() >> 10) + 90) * ((out[1] >> 2) + 256);
    ClearBallSpin();
    NoAftertouch();
  } else if (slot >= 0 && Match.RestartCode == RESTART_NONE &&
             ControllerHasOption(slot, CONTROL_OPTION_AUTO_SHOT_AIM)) {
    // The goal is the one he faces, whichever side he plays for, unlike the kicks that use
    // AttackedGoalX.
    const std::int32_t goal_x = player.facing_cos >= 0 ? Pitch.PitchLength : 0;
    const std::int32_t r = NextRandom();
    const bool high_post = NextRandom() >= 16000;
    // With shooting 100 and a draw part of 200 the ball is aimed 172 inside either post. With
    // shooting 0 and a draw part of 0 it is aimed 128 outside, so a low skill can miss the goal.
    const std::int32_t offset = high_post ? 128 - player.shooting - (r & 511)
                                          : player.shooting + (r & 511) - 128;
    FaceFromBall(player, GoalMouthPoint(goal_x, high_post, offset));
    ComputeKickVelocity(out, 2 * meter + 6144, 341, 0);
    SetShotVelocity(player, out[0], 20);
    ball.velocity_y = out[1] << 7;
    NoAftertouch();
  } else {
    const std::int32_t cx = Pitch.PitchCentreX;
    // Largest at the halfway line, nothing at the goal lines.
    const std::int32_t bonus =
        cx != 0 ? ((cx - std::abs(cx - player.position.x)) * ((player.shooting >> 2) + 64)) / cx
                : 0;
    const bool diving = player.clip == kClipDivingHeader;
    // A diving header takes only a quarter of the meter but starts from a higher base: a full
    // meter gives 9216, against 10240 for the ordinary shot.
    const std::int32_t power = diving ? (meter >> 2) + 8192 : meter + 6144;
    ComputeKickVelocity(out, power, 341, 0);
    // At the halfway line a shooting of 100 adds 25 + 64 = 89 to the speed. Half of the bonus also
    // goes into the rise below, except for a diving header.
    const std::int32_t speed = out[0] + bonus;
    ball.velocity_x = (speed * KickMeters.KickAimCos) / 14;
    ball.velocity_z = -(speed * KickMeters.KickAimSin) / 14;
    ball.velocity_y = diving ? out[1] << 6 : (bonus / 2 + 88) * out[1];
    StartAftertouch(player);
  }

  const std::int32_t x = ball.velocity_x >> 8;
  const std::int32_t y = ball.velocity_y >> 8;
  const std::int32_t z = ball.velocity_z >> 8;
  const auto length = static_cast<std::int32_t>(
      std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                static_cast<double>(z) * z));
  // The three parts shrink by one factor, so the direction holds: at length 775 an x of 500
  // becomes 400. Nothing is divided unless the length is above the cap, so a ball at rest cannot
  // cause a division by zero. A capped velocity loses its fraction bits.
  if (length > kMeterShotSpeedCap) {
    ball.velocity_x = ((x * kMeterShotSpeedCap) / length) << 8;
    ball.velocity_y = ((y * kMeterShotSpeedCap) / length) << 8;
    ball.velocity_z = ((z * kMeterShotSpeedCap) / length) << 8;
  }

  if (!IsGoalkeeperRecord(player)) CountShot(player);
  // The shooter is not made LastKicker here, so this still names whoever kicked before him. A null
  // or a player of the other side earns no credit.
  PlayerRecord* passer = Match.LastKicker;
  if (passer && passer->team == player.team) {
    if (PlayerMatchStatsRow* row = StatsRowOf(*passer)) ++row->passes_leading_to_shot;
  }
  Ball.LastStriker = &player;
  ResetBallTouchState(sound, kShotSound);
  ShotOffside(player);
}

void FromContact(PlayerRecord& player) {
  Match.KickFlag = 0;
  const bool keeper = IsGoalkeeperRecord(player);
  if (!keeper) CountShot(player);

  Point3 target;
  bool aimed = false;
  const std::int32_t slot = SlotOf(&player);
  if (slot >= 0) {
    // An aim button picks the post and the ball is spread by up to 128 to either side of it.
    // Without one, or for a player nobody steers, the post is drawn at random below.
    if (std::optional<PostPoint> post = GetAimedPost(player, CurrentControlInput(slot))) {
      target.x = post->x;
      target.z = Word(post->z + (NextRandom() & 255) - 128);
      aimed = true;
    }
  }
  if (!aimed) {
    const std::int32_t r = NextRandom();
    const bool high_post = NextRandom() >= 16000;
    const std::int32_t offset = high_post ? 127 - player.shooting - (r & 511)
                                          : player.shooting + (r & 511) - 127;
    target = GoalMouthPoint(AttackedGoalX(player), high_post, offset);
  }

  BallStateRecord& ball = Ball.BallState;
  std::int32_t out[4] = {};
  if (!keeper) {
    FaceFromBall(player, target);
    // From a distance of 16384 this gives 1024 + 2048 = 3072, so the kick is made for 7168.
    // Farther shots are hit harder, but by only a sixteenth of the extra distance.
    const std::int32_t p = (AttackedGoalDistance(player) << 11) / 32768 + 2048;
    ComputeKickVelocity(out, p + 4096, 682, 1);
    SetShotVelocity(player, out[0], 14);
    // Poor control varies the height. With control 200 the draw moves the factor of 80 by -7 to
    // +6, and at 256 it would not move at all.
    const std::int32_t wobble = ((256 - player.control) * ((NextRandom() & 63) - 32)) >> 8;
    ball.velocity_y = (wobble + 80) * out[1];
  } else {
    target.z = Word(target.z + (NextRandom() & 8192) - 4096);
    const bool faces_attacked_goal =
        player.team == 1 ? player.facing_cos > 0 : player.facing_cos < 0;
    if (faces_attacked_goal) {
      Point3 goal_line;
      goal_line.x = Word(AttackedGoalX(player));
      goal_line.z = Pitch.PitchCentreZ;
      const Point3 meets = IntersectPath(player.position, goal_line,
                                         {FacingX(player), FacingZ(player)}, {4096, 0});
      const std::int32_t cz = Pitch.PitchCentreZ;
      // The goalkeeper is turned to the target only when the line he already faces crosses the
      // goal line between the posts. Otherwise his facing stays as it is and the ball goes that
      // way.
      if (meets.z >= cz - kPostOffset && meets.z <= cz + kPostOffset) {
        FaceFromBall(player, target);
      }
    }
    const std::int32_t p = (AttackedGoalDistance(player) << 11) / 16384 + 1024;
    ComputeKickVelocity(out, p + 4096, 768, 1);
    SetShotVelocity(player, out[0], 14);
    ball.velocity_y = out[1] << 7;
  }

  NoAftertouch();
  ClearBallSpin();
  GetBallOffsetFromFoot(player, 1);
  // Struck from one step back, so that the first flight step starts at the
  // foot.
  ball.position.x = Word(((ball.position.x << 8) - ball.velocity_x) >> 8);
  ball.position.y = Word(((ball.position.y << 8) - ball.velocity_y) >> 8);
  ball.position.z = Word(((ball.position.z << 8) - ball.velocity_z) >> 8);
  Ball.LastStriker = &player;
}

void ToSpot(PlayerRecord& player, std::int32_t mode) {
  Match.KickFlag = 0;
  Match.LastKicker = &player;
  CountPass(player);
  const std::int32_t b = NextRandom() & 255;
  const std::int32_t passing = player.passing;
  std::int32_t elevation = 170;
  Point3& target = Kicks.PassTarget;
  const std::int32_t slot = SlotOf(&player);

  PlayerRecord* receiver = player.partner;
  // Remembered now, because the partner is filled in below when there is none, and the strength of
  // the kick depends on which case it was.
  const bool had_receiver = receiver != nullptr;
  if (receiver) {
    if (!IsGoalkeeperRecord(*receiver)) {
      target = receiver->position;
    } else if (slot >= 0) {
      const ControllerRecord& controller = ControllerSlots.Controllers[slot];
      target.x = controller.AimPoint[0];
      target.z = controller.AimPoint[1];
      // A target on the kicker's own position gives no direction, so it is moved one length of his
      // facing ahead of him.
      if (target.x == player.position.x && target.z == player.position.z) {
        target.x = Word(target.x + player.facing_cos);
        target.z = Word(target.z - player.facing_sin);
      }
    }
  } else {
    MatchPresentation.SayEvent(kLongBallEvent, 1, 0);
    // He becomes his own partner because AimAtPassTarget ignores PassTarget when the partner is
    // null and would send the ball straight up the pitch.
    player.partner = &player;
    const Point3& at = player.position;
    switch (mode) {
      case 0:  // clearance
        target.x = Word(at.x >= Pitch.PitchCentreX ? Pitch.PitchLength + 2048 : -2048);
        target.z = Word(at.z + (NextRandom() & 2047) - 2048);
        // With passing 200, a b of 50 takes off 400 and gives 282, while a b of 220 gives 462.
        // Better passers thus get the strong reduction more often.
        elevation = 682 - (b < passing ? b * 8 : b);
        break;
      case 1: {  // punt up the pitch
        const std::int32_t along = 4048 + (NextRandom() & 4095);
        target.x = Word(player.team == 1 ? at.x + along : at.x - along);
        target.z = Word(at.z + (NextRandom() & 2047) - 1024);
        elevation = b >= passing ? b + 341 : b * 4 + 341;
        break;
      }
      case 2: {  // long ball into the goal area
        target.x = Word(player.team == 1 ? Pitch.PitchLength + 1024 : -1024);
        target.z = Word(Pitch.PitchCentreZ + (NextRandom() & 2047) - 1024);
        if (slot >= 0) {
          // An aim button replaces the random place across the goal by one near the chosen post.
          // The x then lies on the post's line or up to 1023 beyond it in +x.
          if (std::optional<PostPoint> post = GetAimedPost(player, CurrentControlInput(slot))) {
            target.z = Word(post->z + (NextRandom() & 255) - 128);
            target.x = Word(post->x + (NextRandom() & 1023));
          }
        }
        const std::int32_t dx = target.x - at.x;
        const std::int32_t dz = target.z - at.z;
        const std::int32_t d = OctagonalLength(dx, dz);
        // Brings a distant target back along its line to 6144 from the kicker, scaling both parts
        // alike: (8192, 0) becomes (6144, 0).
        if (d > 6144) {
          target.x = Word(at.x + (dx * 6144) / d);
          target.z = Word(at.z + (dz * 6144) / d);
        }
        const std::int32_t choice = NextRandom();
        const std::int32_t scatter = NextRandom() & 255;
        // The draw picks one of four heights and good passing lowers each. With passing 100 and
        // scatter 50 the last two bands give 191 and 291, as the last takes the skill off only
        // once.
        if (choice < 8000) {
          elevation = scatter - 2 * passing + 42;
        } else if (choice < 20000) {
          elevation = scatter - 2 * passing + 186;
        } else if (choice < 26000) {
          elevation = scatter - 2 * passing + 341;
        } else {
          elevation = scatter - passing + 341;
        }
        break;
      }
      case 3: {  // cross-field ball
        target.x = Word(at.x + (NextRandom() & 4095) - 2048);
        // Kicked to the other side of the pitch, 4096 to 6143 across from where he stands,
        // whichever half of the width he is in.
        const std::int32_t across = 4096 + (NextRandom() & 2047);
        target.z = Word(at.z >= Pitch.PitchCentreZ ? at.z - across : at.z + across);
        elevation = (NextRandom() & 255) - 2 * passing + 277;
        break;
      }
      default:
        break;
    }
  }

  std::int32_t dz = 0;
  std::int32_t dx = 0;
  const std::int32_t d = AimAtPassTarget(player, &dz, &dx);
  std::int32_t lift = 128;
  // A mode 4 pass to a receiver goes high. At distance 2048 the elevation is 256 + 682 = 938 and
  // the lift 124, and beyond 4096 the lift drops to 108 while the elevation goes on growing.
  if (mode == 4 && had_receiver) {
    MatchPresentation.SayEvent(kLongBallEvent, 1, 0);
    elevation = (d >> 3) + 682;
    lift = d < 4097 ? (d >> 7) + 108 : 108;
  } else if (mode == 3 && had_receiver) {
    lift = 80;
  }

  NoAftertouch();
  Ball.LastStriker = &player;
  std::int32_t* out = Kicks.LastKick;
  // Without a receiver the strength is that of a fixed 2048, so the chosen spot gives the
  // direction and the mode gives the height.
  ComputeKickVelocity(out, had_receiver ? d : 2048, elevation, 1);
  Ball.BallState.velocity_y = lift * out[1];
  SetFlatVelocity(dx, dz, out[0]);
  ResetBallTouchState(1, kPassSound);
  const std::int16_t clip = player.clip;
  if (clip != 15 && clip != 31 && clip != 32 && clip != 75) GetBallOffsetFromFoot(player, 1);
  CheckOffside(player);
}

void LooseBallKick(PlayerRecord& player) {
  std::int32_t own = 0;
  std::int32_t attacked = 0;
  GetGoalDistances(player, &own, &attacked);
  // With the partner gone, ToSpot aims at the spot the mode names instead of at a player left over
  // from an earlier choice.
  player.partner = nullptr;
  const std::int32_t r = NextRandom();
  std::int32_t mode = 1;
  // Close to his own goal a good passer more often punts than clears: with passing 200 a draw part
  // of 220 clears and one of 50 punts. The long ball into the goal area needs him well clear of
  // his own goal and within 6500 of the other.
  if (own < 2364) {
    mode = (r & 255) >= player.passing ? 0 : 1;
  } else if (own > 6500 && attacked <= own && attacked <= 6500) {
    mode = 2;
  }
  ToSpot(player, mode);
}

void AfterContact(PlayerRecord& player) {
  std::int32_t slot = SlotOf(&player);
  // When nobody steers the kicker, the controller of whoever kicked last is asked instead, and a
  // null LastKicker leaves the slot negative.
  if (slot < 0) slot = SlotOf(Match.LastKicker);
  // The aimed pass answers a request nothing sets yet; until a control asks
  // for it every such kick is the loose-ball choice.
  if (slot >= 0 && (ControllerSlots.Controllers[slot].AerialRequest & 8) != 0) {
    FindBestTarget(player, -2047, 2048, player.passing * 10 + 8192, 8, 1536);
    ToSpot(player, 4);
    return;
  }
  LooseBallKick(player);
}

}  // namespace

void KickAlongFacing(PlayerRecord& player, std::int32_t angle) {
  if (!Attached(player)) return;
  AlongFacing(player, angle);
}

void KickWithPowerMeter(PlayerRecord& player) {
  if (!Attached(player)) return;
  WithPowerMeter(player);
}

void PassToTarget(PlayerRecord& player, std::int32_t angle, std::int32_t sound) {
  if (!Attached(player)) return;
  ToTarget(player, angle, sound);
}

// Makes no test of KickFlag, so the caller must already know that the ball is his to play.
void PlayLeadPass(PlayerRecord& player) { LeadPass(player, false, 2, 3072); }

// A set force skips the holder test. The larger shift halves the sine's share of the lead, and the
// least distance of 5000 makes even a short through ball a firm one.
void PlayThroughBall(PlayerRecord& player, std::int32_t force) {
  if (!force && !Attached(player)) return;
  LeadPass(player, true, 3, 5000);
}

void ShootAtGoal(PlayerRecord& player) {
  if (!Attached(player)) return;
  Match.KickFlag = 0;
  CountShot(player);
  // The computer's shooting counts double, for this shot only.
  const std::int32_t s4 = 2 * player.shooting;

  const std::int32_t r = NextRandom();
  const bool low_post = NextRandom() < 16000;
  // With s4 at 200 and a draw part of 300 the target lies 244 inside either post. A low skill and
  // a small draw put it outside, by 256 at most.
  const std::int32_t offset = low_post ? s4 + (r & 1023) - 256 : 256 - (r & 1023) - s4;
  Point3 target = GoalMouthPoint(AttackedGoalX(player), !low_post, offset);

  std::int32_t q = OctagonalDistance(player.position, target) >> 5;
  // Within 2048 of the target, where q is below 64, the aim is moved 256 towards the middle of the
  // goal.
  if (q < 64) {
    if (target.z < Pitch.PitchCentreZ) {
      target.z = Word(target.z + 256);
    } else if (target.z > Pitch.PitchCentreZ) {
      target.z = Word(target.z - 256);
    }
  }
  // From 8192 on the distance no longer makes the error below any larger.
  if (q > 256) q = 256;
  FaceFromBall(player, target);

  const std::int32_t attacked = AttackedGoalDistance(player);
  BallStateRecord& ball = Ball.BallState;
  std::int32_t out[4] = {};
  if (player.clip != kClipChip) {
    const bool soft = NextRandom() >= 24000;
    const std::int32_t p = NextRandom() & 1023;
    // The error grows with distance and shrinks with skill. With s4 at 200 and q at 128 it is
    // 57344: a hard shot gains 224 power and a soft one loses 56. Above 256 the sign turns over.
    const std::int32_t miss = (256 - s4) * 8 * q;
    const std::int32_t reach = (attacked << 12) / 32768;
    const std::int32_t power =
        soft ? p + reach - (miss >> 10) + 1536 : p + (miss >> 8) + reach + 1536;
    ComputeKickVelocity(out, 4096 + 2 * power, 512, 0);
    SetShotVelocity(player, out[0], 13);
    std::int32_t rise = 0;
    // From about 1568 away the extra rise may reach 39; nearer in, it is at most 31 or 23, which
    // keeps close shots lower.
    if (8 * q >= 385) {
      rise = (NextRandom() * 40) >> 15;
    } else {
      const std::int32_t factor = NextRandom() >= 16000 ? 32 : 24;
      rise = (NextRandom() * factor) >> 15;
    }
    ball.velocity_y = out[1] * 90 - 8 + rise;
    Ball.LastStriker = &player;
  } else {
    // A chip from 16384 away has a power of 3072 + 1536 = 4608 and so is kicked for 13312. Unlike
    // the other shot it depends on no random draw or skill.
    const std::int32_t power = (attacked * 6144) / 32768 + 1536;
    ComputeKickVelocity(out, 4096 + 2 * power, 768, 0);
    SetShotVelocity(player, out[0], 24);
    ball.velocity_y = ((out[1] >> 2) + 256) * 90;
    ClearBallSpin();
    NoAftertouch();
  }
  ResetBallTouchState(1, kShotSound);
  ShotOffside(player);
}

void ShootWithMeters(PlayerRecord& player, std::int32_t sound) {
  if (!Attached(player)) return;
  WithMeters(player, sound);
}

void ShootFromContact(PlayerRecord& player, std::int32_t) {
  if (!Attached(player)) return;
  FromContact(player);
}

void MakeContactKick(PlayerRecord& player) {
  // A volley meets a loose ball (the volleyer is made its holder only after
  // the kick); a ball the other side holds is not his to kick.
  if (Match.KickFlag != 0 && !Attached(player)) return;
  // The first draws are made and not used.
  if ((NextRandom() & 255) > player.passing) NextRandom();
  GetBallOffsetFromFoot(player, 1);
  const std::int16_t clip = player.clip;
  // Clips outside 18 to 71 stop here, after the draws and the foot offset. Inside the range, clips
  // that neither branch names make no kick either.
  if (clip < kClipDivingHeader || clip > 71) return;
  if (clip == kClipDivingHeader) {
    MatchPresentation.PlayCrowdReaction(kCrowdContactKick, 0, 0, kCrowdFade);
  }
  const bool volley_or_header = clip == kClipDivingHeader || clip == kClipVolleyPass ||
                                clip == 34 || clip == 50 || clip == 71;
  if (volley_or_header) {
    // The spread of a kick velocity that is not used: two draws.
    NextRandom();
    NextRandom();
    if (clip == kClipVolleyPass) {
      AlongFacing(player, 250);
    } else {
      FromContact(player);
    }
  } else if (clip == kClipVolleyKick) {
    AfterContact(player);
    // The kick has just written PassTarget, so the player can be turned to it only afterwards.
    FacePoint(player, Kicks.PassTarget);
  }
}

// No holder test is made here, which lets the ball be kicked while KickFlag gives it to nobody.
void KickToSpot(PlayerRecord& player, std::int32_t mode) { ToSpot(player, mode); }

void ChooseLooseBallKick(PlayerRecord& player) {
  if (!Attached(player)) return;
  LooseBallKick(player);
}

void KickAfterContact(PlayerRecord& player) {
  if (!Attached(player)) return;
  AfterContact(player);
}

void PlayCross(PlayerRecord& player, std::int32_t mode, std::int32_t kind) {
  if (!Attached(player)) return;
  Match.KickFlag = 0;
  CountPass(player);
  const std::int32_t slot = SlotOf(&player);
  const bool computer = slot < 0;
  BallStateRecord& ball = Ball.BallState;
  std::int32_t dx = 0;
  std::int32_t dz = 0;
  std::int32_t lift = 0;
  std::int32_t out[4] = {};

  if (kind == 1) {
    // A short flick on along the facing.
    dx = player.facing_cos >> 4;
    // Dividing the facing by 16 leaves a sixteenth of the usual flat speed, while a lift of 128
    // keeps the full rise: the ball goes up more than along.
    dz = -(player.facing_sin >> 4);
    lift = 128;
    ComputeKickVelocity(out, 4600, 960, 1);
    Match.PassReceiver = &player;
  } else {
    const bool wide = IsWideOfGoal(player);
    const bool aimed = player.partner && HasTargetPoint();
    // A wide computer player picks his receiver afresh even if he has one, while a human's own aim
    // is kept. A kicker who is not wide and has no aim just hits the ball along his facing,
    // already counted as a pass.
    if ((computer && wide) || !aimed) {
      if (!wide) {
        AlongFacing(player, 682);
        return;
      }
      const PostPoint post = ChooseCrossReceiver(player, mode);
      // Nobody was in reach, so the ball goes to a point 2048 to 3071 short of the goal line and
      // up to 1024 to either side of the post.
      if (!player.partner) {
        Kicks.PassTarget.z = Word(post.z + (NextRandom() & 2047) - 1024);
        const std::int32_t short_of = 2048 + (NextRandom() & 1023);
        // The post's x is measured against the centre's z value, not its x:
        // the far goal at x = PitchLength passes, the one at x = 0 does not,
        // which is all the game ever needs of it.
        Kicks.PassTarget.x =
            Word(post.x >= Pitch.PitchCentreZ ? post.x - short_of : post.x + short_of);
      }
    }

    Point3 target = Kicks.PassTarget;
    dx = target.x - ball.position.x;
    dz = target.z - ball.position.z;
    std::int32_t d = OctagonalLength(dx, dz);
    const std::uint16_t foot = player.preferred_foot;
    // A preferred_foot of 2 suits either foot, 1 asks for the mirrored clip and anything else for
    // the unmirrored one.
    const bool foot_matches = foot == 2 || player.mirrored == (foot == 1 ? 1 : 0);
    // The overrun is for humans in open play. With the preferred foot option off it applies to
    // both feet; with it on, the right foot is spared.
    if (!computer && Match.RestartCode == RESTART_NONE && mode == 1 &&
        (!foot_matches || !ControllerHasOption(slot, CONTROL_OPTION_PREFERRED_FOOT))) {
      // Crossed with the wrong foot: the ball runs on past the mark.
      const std::int32_t over = (((320 - player.control) * (d >> 3)) >> 8) +
                                ((NextRandom() * (d >> 2)) >> 15);
      target.x = Word(target.x + over * Sign(player.facing_cos));
      dx = target.x - ball.position.x;
      d = OctagonalLength(dx, dz);
    }

    Match.PassReceiver = player.partner;
    if (d != 0) {
      dx = (dx << 12) / d;
      dz = (dz << 12) / d;
    }
    // Large draws shorten the cross a little: 10 takes a tenth off, so 8000 becomes 7200. Values
    // of 8 and below leave it alone, which also keeps a zero from being divided by.
    const std::int32_t m = NextRandom() >> 11;
    if (m > 8) d -= d / m;
    // The direction has been made already, so these limits change only the strength and height.
    if (d < 4096) d = 4096;
    if (d > 12800) d = 12800;
    // Shorter crosses go steeper: 856 at 4096, falling to 600 from 8192 on.
    std::int32_t elevation = ((8192 - std::min(d, 8192)) >> 4) + 600;
    if (elevation > 960) elevation = 960;
    const std::int32_t k = (12800 - d) >> 9;
    ComputeKickVelocity(out, d, elevation, computer ? 0 : 1);

    if (computer) {
      const std::int32_t off_centre = std::abs(Pitch.PitchCentreZ - player.position.z);
      const std::int32_t driven_chance =
          off_centre < 3072 ? 28000 : (off_centre < 5120 ? 12000 : 4096);
      // The computer has no charge of its own, so a draw stands in for one: 0 for a driven ball
      // and 4095 for a high one. Driven balls are likeliest near the middle of the width. The
      // meter is put back to idle below.
      KickMeters.LoftMeter = static_cast<std::int16_t>(NextRandom() < driven_chance ? 0 : 4095);
    }
    lift = k + 96;
    // Mode 0 always keeps the high lift, and mode 1 keeps it with more than 1024 of loft.
    // Otherwise a human's cross is driven at 48, and the computer's is only on about half the
    // draws.
    if (mode != 0 && (mode != 1 || KickMeters.LoftMeter <= 1024)) {
      if (!computer || NextRandom() >= 16384) lift = 48;
    }
    if (computer) KickMeters.LoftMeter = static_cast<std::int16_t>(0xFFFF);
  }

  SetFlatVelocity(dx, dz, out[0]);
  ball.velocity_y = lift * out[1];
  Match.LastKicker = &player;
  Ball.LastStriker = &player;
  IntegrateBallPosition();
  ResetBallTouchState(1, kPassSound);
  CheckOffside(player);
  if (mode == 1) MatchPresentation.CommentOnKick(&player);
}

void PlayLongPassForward(PlayerRecord& player) {
  if (!Attached(player)) return;
  Match.KickFlag = 0;
  CountPass(player);
  const std::int32_t loft = KickMeters.LoftMeter;
  const std::int32_t facing_angle = AngleOf(FacingX(player), FacingZ(player));

  // Only the players ahead of the kicker in the way he faces: team 0 attacks
  // towards smaller x, team 1 towards larger, so a player facing his own goal
  // finds nobody.
  const bool towards_low_x = player.facing_cos < 1;
  // The search starts one past the first record of each team, so that record is never chosen as
  // the receiver.
  const std::int32_t first = towards_low_x ? 1 : Match.TeamBStart + 1;
  std::int32_t last = towards_low_x ? Match.TeamBStart : Match.PlayerCount;
  if (last > kMatchRecordCount) last = kMatchRecordCount;
  PlayerRecord* receiver = nullptr;
  std::int32_t farthest = -1;
  for (std::int32_t i = first; i < last; ++i) {
    PlayerRecord& mate = Match.MatchPlayers[i];
    if (!mate.active || mate.team != player.team) continue;
    const bool ahead = towards_low_x ? mate.position.x < player.position.x - 2048
                                     : mate.position.x > player.position.x + 2048;
    if (!ahead) continue;
    const std::int32_t d = OctagonalDistance(player.position, mate.position);
    // The farthest player ahead wins, and of two equally far the earlier record stays.
    if (d > farthest) {
      farthest = d;
      receiver = &mate;
    }
  }

  std::int32_t dx = 0;
  std::int32_t dz = 0;
  std::int32_t bonus = 0;
  bool aimed = false;
  if (receiver) {
    // The ball is hit half as far again along the pitch as the receiver is.
    const std::int32_t ax = (3 * (receiver->position.x - player.position.x)) / 2;
    const std::int32_t az = receiver->position.z - player.position.z;
    const std::int32_t n = OctagonalLength(ax, az);
    // 768 is 67.5 degrees, so the receiver must lie within that of the facing on either side. If
    // he does not, the ball goes within 22.5 degrees of the heading and gets no bonus.
    if (std::abs(HeadingDifference(AngleOf(ax, az), facing_angle)) <= 768 && n != 0) {
      dx = (ax << 12) / n;
      dz = (az << 12) / n;
      bonus = n;
      aimed = true;
    }
  }
  if (!aimed) {
    const std::int32_t b = player.heading_angle + (NextRandom() & 511) - 256;
    dx = CosOf(b, 4096);
    dz = SinOf(b, 4096);
  }

  std::int32_t out[4] = {};
  // With a bonus of 8000 and a loft of 2000 the length is 4096 + 1000 + 4000 = 9096 and the
  // elevation 420.
  ComputeKickVelocity(out, 4096 + (bonus >> 3) + 2 * loft, (loft >> 3) + 170, 0);
  NoAftertouch();
  Match.LastKicker = &player;
  SetFlatVelocity(dx, dz, out[0]);
  Ball.BallState.velocity_y = ((out[1] >> 1) + 128) * 128;
  Match.PassReceiver = nullptr;
  ResetBallTouchState(1, kPassSound);
  CheckOffside(player);
  // Must follow the velocity, since it flies the ball ahead to find who is nearest, and it
  // replaces the null receiver set above.
  FindLandingReceiver(player);
  MatchPresentation.CommentOnBackwardKick(&player);
}

void PlayLoftedKick(PlayerRecord& player, std::int32_t curl_left, std::int32_t curl_right) {
  if (!Attached(player)) return;
  Match.KickFlag = 0;
  CountPass(player);
  const bool keeper = IsGoalkeeperRecord(player);
  std::int32_t loft = 0;
  if (!keeper) {
    // The first quarter of the charge adds nothing: a meter of 1024 gives 0 and a full one is held
    // at 3071.
    loft = KickMeters.LoftMeter - 1024;
    if (loft < 0) loft = 0;
    if (loft > 3071) loft = 3071;
  } else {
    // A full meter gives 2048 * 7500 >> 12 = 3750. Anything up to about 2600 ends at the least
    // loft of 1024, so even an idle meter sends the ball well away.
    loft = ((KickMeters.LoftMeter - 2048) * 7500) >> 12;
    if (loft < 1024) loft = 1024;
  }
  KickMeters.LoftMeter = static_cast<std::int16_t>(loft);

  // More loft means a flatter, longer kick: 836 with none, 644 at 3071.
  const std::int32_t elevation = ((4096 - loft) >> 4) + 580;
  std::int32_t out[4] = {};
  ComputeKickVelocity(out, 4096 + (keeper ? 4 : 2) * loft, elevation, 1);

  std::int32_t b = AngleOf(FacingX(player), FacingZ(player));
  const std::int32_t r = NextRandom();
  // The error shrinks with control. At control 100 a draw of 16384 gives 30, so the curl turns the
  // kick by 286 instead of 256. Above 160 it goes negative and the turn is smaller. Both curls
  // together cancel out.
  const std::int32_t e = ((160 - player.control) * ((r * 5) >> 10)) / 160;
  if (curl_left) b -= 256 + e;
  if (curl_right) b += 256 + e;

  BallStateRecord& ball = Ball.BallState;
  SetFlatVelocity(CosOf(b, 4096), SinOf(b, 4096), out[0]);
  ball.velocity_y = ((out[1] >> 1) + 128) << 7;
  NoAftertouch();
  Match.LastKicker = &player;
  Match.PassReceiver = nullptr;
  ResetBallTouchState(1, kPassSound);
  CheckOffside(player);
  FindLandingReceiver(player);
  MatchPresentation.CommentOnBackwardKick(&player);
}

void KeeperKickFromHands(PlayerRecord& player) {
  if (!Attached(player)) return;
  Match.KickFlag = 0;
  CountShot(player);
  BallStateRecord& ball = Ball.BallState;
  std::int32_t x = ball.position.x;
  // From here x is the ball's offset from the goal line it is struck at, positive for team 0 and
  // negative for team 1. In a shoot-out both sides are measured from x = 0.
  if (player.team == 1 && Match.PeriodCode != PERIOD_SHOOT_OUT) x -= Pitch.PitchLength;

  const std::int32_t slot = SlotOf(&player);
  std::int32_t lateral = 0;
  if (slot >= 0) {
    const ControlInput& input = CurrentControlInput(slot);
    // Better shooting narrows the random spread: 142 at a skill of 100 and 92 at 200. With the
    // first, a draw of 16384 gives 71, and a stick pushed to negative x brings that to 256.
    const std::int32_t reach = 192 - (player.shooting >> 1);
    std::int32_t u = (NextRandom() * reach) >> 15;
    if (input.AxisX < 0) u += 256 - reach / 2;
    if (input.AxisX > 0) u += reach / 2 - 360;
    if (input.Held & CONTROL_AIM_RIGHT) u += 128;
    if (input.Held & CONTROL_AIM_LEFT) u -= 128;
    lateral = -(SinOf(u + Restarts.RestartAim, 4096) >> 1);
  } else {
    lateral = (NextRandom() & 2047) - 1024;
  }

  const std::int32_t d = OctagonalLength(x, lateral);
  NextRandom();  // drawn and not used
  // Distance adds strength between 4098 and 8192; nearer or farther the push stays at its least or
  // greatest.
  std::int32_t k = (d - 4096) >> 1;
  if (k < 1) k = 1;
  if (k > 2048) k = 2048;
  const std::int32_t m_base = k + 2048;
  // At the greatest base of 4096 a full meter gives a human 806, while the computer has a fixed
  // 574.
  const std::int32_t m = slot < 0 ? (m_base * 574) >> 12
                                  : (m_base * ((KickMeters.PowerMeter >> 4) + 550)) >> 12;
  // m x (x << 12) passes 32 bits once x is beyond about 900, so the product
  // is taken in 64 bits. A ball exactly on the line the kick is measured
  // from (d = 0) gets no push from the keeper.
  if (d != 0) {
    const std::int64_t m64 = m;
    const std::int64_t along = (m64 * (static_cast<std::int64_t>(x) << 12)) / d;
    const std::int64_t across = (m64 * (static_cast<std::int64_t>(lateral) << 12)) / d;
    // The push is added to the velocity the ball already has. Since x points from the goal line to
    // the ball, taking it away drives the ball towards that line.
    ball.velocity_x -= static_cast<std::int32_t>(along >> 12) * 224;
    ball.velocity_z += static_cast<std::int32_t>(across >> 12) * 224;
  }

  enum class Flight { Normal, Low, High };
  Flight flight = Flight::Normal;
  if (slot < 0) {
    if (NextRandom() < 10000) {
      flight = Flight::Low;
    } else if (NextRandom() < 20000) {
      flight = Flight::High;
    }
  } else {
    const std::int16_t axis_z = CurrentControlInput(slot).AxisZ;
    if (axis_z > 0) flight = Flight::Low;
    if (axis_z < 0) flight = Flight::High;
  }
  // After the shift the normal rise is 18750. A draw of 16384 makes a low one 13500 and a high one
  // 25000, so the three heights stay in order.
  std::int32_t rise = 150000;
  if (flight == Flight::Low) rise = 76000 + ((NextRandom() * 64000) >> 15);
  if (flight == Flight::High) rise = 184000 + ((NextRandom() * 32000) >> 15);
  ball.velocity_y = rise >> 3;

  StartAftertouch(player);
  ResetBallTouchState(1, kShotSound);
  player.contact_done = 1;
}

void TapToRestartPartner(PlayerRecord& player) {
  if (!Attached(player)) return;
  Match.KickFlag = 0;
  Match.LastKicker = &player;
  CountPass(player);
  const std::int32_t facing = OctagonalLength(player.facing_cos, player.facing_sin);
  // A full facing of 4096 gives a quarter, 1024, and then a power of 1375, so the ball only rolls
  // a short way.
  const std::int32_t power = ((facing >> 2) * 5500) >> 12;
  std::int32_t out[4] = {};
  ComputeKickVelocity(out, power, 512, 1);
  BallStateRecord& ball = Ball.BallState;
  ball.velocity_x = ((out[0] * player.facing_cos) >> 12) * 256;
  ball.velocity_z = ((out[0] * -player.facing_sin) >> 12) * 256;
  ball.velocity_y = (out[1] << 8) >> 2;
  Ball.LastStriker = &player;
  // Without a restart partner the receiver stays as it was.
  if (Match.RestartPlayers[0]) Match.PassReceiver = Match.RestartPlayers[0];
  ResetBallTouchState(1, kPassSound);
}

void ClearBall(PlayerRecord& player, std::int32_t mode) {
  if (!Attached(player)) return;
  ClearBallSpin();
  BallStateRecord& ball = Ball.BallState;
  if (mode == 1) {
    // The meter the clearance was struck with; the shot itself idles it.
    const std::int32_t meter = KickMeters.PowerMeter;
    // Without an aim of its own the clearance goes straight along the facing, and any aim left
    // from an earlier charge is overwritten.
    KickMeters.KickAimCos = player.facing_cos;
    KickMeters.KickAimSin = player.facing_sin;
    WithMeters(player, 0);
    ball.velocity_x /= 2;
    ball.velocity_z /= 2;
    if (meter > 0) {
      // The factor is 1 up to a charge of 4095 and 2 only at 4096, so a full meter wins back the
      // halved speed. The rise is left alone in either case.
      const std::int32_t factor = (meter + 4096) >> 12;
      ball.velocity_x *= factor;
      ball.velocity_z *= factor;
    }
    return;
  }
  if (player.partner) {
    ToTarget(player, 256, 0);
    return;
  }
  ball.velocity_x = 0;
  ball.velocity_y = 16384;
  // The ball is sent across towards the far side of the pitch, 96 units a tick sideways and 64 up,
  // with nothing along it.
  ball.velocity_z = player.position.z < Pitch.PitchCentreZ ? 24576 : -24576;
  Ball.LastStriker = &player;
  Match.LastKicker = &player;
  NoAftertouch();
  Match.KickFlag = 0;
  CheckOffside(player);
}

// The outputs come z first and then x. It also makes the partner the receiver, so a caller that
// wants another one must set it afterwards.
std::int32_t AimAtPassTarget(PlayerRecord& player, std::int32_t* out_z, std::int32_t* out_x) {
  Match.PassReceiver = player.partner;
  if (!Match.PassReceiver) {
    *out_z = 0;
    *out_x = player.team == 1 ? 4096 : -4096;
    // The player's x against the centre's z value, not the halfway line: the
    // distance the game has always given a pass to nobody.
    return std::abs(Pitch.PitchCentreZ - player.position.x);
  }
  const Point3& ball = Ball.BallState.position;
  std::int32_t x = Kicks.PassTarget.x - ball.x;
  std::int32_t z = Kicks.PassTarget.z - ball.z;
  const std::int32_t slot = SlotOf(&player);
  if (slot >= 0 && !ControllerHasOption(slot, CONTROL_OPTION_EXACT_PASSES) &&
      (player.clip == kClipPass || player.clip == kClipSidePass)) {
    // A human's pass goes astray by up to three times the heading skill short
    // of perfect, in any direction.
    const std::int32_t e = (256 - player.heading) * 3;
    const std::int32_t b = NextRandom() & 4095;
    x += (CosOf(b, 4096) * e) >> 12;
    z -= (SinOf(b, 4096) * e) >> 12;
  }
  const std::int32_t d = OctagonalLength(x, z);
  if (d != 0) {
    *out_x = (x << 12) / d;
    *out_z = (z << 12) / d;
  } else {
    *out_x = 0;
    *out_z = 0;
  }
  return d;
}

// With both aim buttons held the right one wins here, whereas SetLongKickAim gives it to the left.
// Without either there is no post and the caller makes its own choice.
std::optional<PostPoint> GetAimedPost(const PlayerRecord& player, const ControlInput& input) {
  const bool right = (input.Held & CONTROL_AIM_RIGHT) != 0;
  const bool left = (input.Held & CONTROL_AIM_LEFT) != 0;
  if (!right && !left) return std::nullopt;
  const std::int32_t cz = Pitch.PitchCentreZ;
  PostPoint post;
  if (player.team == 1) {
    post.x = Pitch.PitchLength;
    post.z = Word(right ? cz + kPostOffset : cz - kPostOffset);
  } else {
    post.x = 0;
    post.z = Word(right ? cz - kPostOffset : cz + kPostOffset);
  }
  return post;
}

PostPoint GetFarPost(const PlayerRecord& player, std::int32_t mode) {
  // A player's x against the centre's z value, not its x: it is how the game
  // picks the goal in front of a crosser.
  const bool low_goal = (mode != 0 && player.position.x < Pitch.PitchCentreZ) ||
                        (mode == 0 && player.team == 0);
  // A goal's three words are its x and the z of its two posts. Entry 1 is the goal at x = 0 and
  // entry 0 the one at PitchLength.
  const std::int16_t* goal = Match.GoalPosts[low_goal ? 1 : 0];
  const PostPoint first{goal[0], goal[1]};
  const PostPoint second{goal[0], goal[2]};
  const std::int32_t to_first =
      OctagonalLength(first.x - player.position.x, first.z - player.position.z);
  const std::int32_t to_second =
      OctagonalLength(second.x - player.position.x, second.z - player.position.z);
  return to_first < to_second ? second : first;
}

PostPoint ChooseCrossReceiver(PlayerRecord& player, std::int32_t mode) {
  const PostPoint post = GetFarPost(player, mode);
  const std::int32_t first = player.team == 1 ? Match.TeamBStart : 0;
  const std::int32_t count = Match.TeamPlayerCount[player.team == 1 ? 1 : 0];
  std::int32_t end = first + count;
  if (end > kMatchRecordCount) end = kMatchRecordCount;
  const bool beyond_centre = player.position.z > Pitch.PitchCentreZ;
  const std::int32_t side = Sign(player.position.z - post.z);
  PlayerRecord* best = nullptr;
  // The starting score is a threshold, so a mate who scores 3072 or less is never picked, however
  // well he stands.
  std::int32_t best_score = 3072;
  for (std::int32_t i = first + 1; i < end; ++i) {
    PlayerRecord& mate = Match.MatchPlayers[i];
    if (!mate.active || &mate == &player) continue;
    const bool centre_side = beyond_centre ? mate.position.z < player.position.z
                                           : mate.position.z > player.position.z;
    if (!centre_side || std::abs(mate.position.x - post.x) > 5120) continue;
    std::int32_t score = OctagonalDistance(player.position, mate.position);
    if (side == Sign(mate.position.x - player.position.x)) score += score >> 2;
    if (score > best_score) {
      best_score = score;
      best = &mate;
    }
  }
  // The partner is overwritten even when nobody fits, but the target is not. The caller has to
  // look at the partner before trusting PassTarget.
  player.partner = best;
  if (best) Kicks.PassTarget = best->position;
  return post;
}

PlayerRecord* FindNearestTeamMateToBall(std::int32_t team) {
  const std::int32_t first = team == 1 ? Match.TeamBStart + 1 : 1;
  std::int32_t end = team == 1 ? Match.PlayerCount : Match.TeamBStart;
  if (end > kMatchRecordCount) end = kMatchRecordCount;
  const Point3& ball = Ball.BallState.position;
  PlayerRecord* nearest = nullptr;
  // Also the limit of the search: if nobody is nearer than this, the answer is null.
  std::int32_t best = kNearestSearchLimit;
  for (std::int32_t i = first; i < end; ++i) {
    PlayerRecord& p = Match.MatchPlayers[i];
    if (!p.active || p.human) continue;
    const std::int16_t c = p.action_class;
    if (c == ACTION_FALL || c == ACTION_GET_UP || c == ACTION_SLIDE) continue;
    if (team == 1 ? &p == PlayerMovement.ChaseExcluded : c == ACTION_INJURED) continue;
    const std::int32_t d = OctagonalDistance(ball, p.position);
    if (d < best) {
      best = d;
      nearest = &p;
    }
  }
  return nearest;
}

void FindLandingReceiver(PlayerRecord& player) {
  // The flight is tried on the live ball and put back: the saved state holds
  // what the ball's own save keeps, and these are the words a step changes
  // besides (the previous position, the speed, a held ball's possession) and
  // the prediction flag that the restore clears.
  BallStateRecord& ball = Ball.BallState;
  const Point3 previous = ball.previous_position;
  const std::int16_t previous_pad = ball.previous_pad;
  const std::int32_t ball_speed = Ball.ball_speed;
  const std::uint16_t prediction_mode = Ball.prediction_mode;
  const std::int16_t possession = Match.PossessionTeam;
  SaveBallState();
  for (std::int32_t steps = 0; steps < 50; ++steps) {
    // The first five steps are flown whatever the speed, so a softly hit kick is not taken as
    // landed at once. After that 10 units a tick ends the flight, and 50 steps end it in any case.
    if (steps >= 5 && OctagonalLength(ball.velocity_x, ball.velocity_z) <= kLandingSpeed) break;
    StepBall(0);
  }
  PlayerRecord* mate = FindNearestTeamMateToBall(player.team);
  Match.PassReceiver = mate;
  if (mate == &player) {
    Match.PassReceiver = nullptr;
  } else if (mate) {
    // Has to be read before the restore, while the ball is still where the trial flight left it.
    Kicks.PassTarget = ball.position;
  }
  RestoreBallState();
  ball.previous_position = previous;
  ball.previous_pad = previous_pad;
  Ball.ball_speed = ball_speed;
  Ball.prediction_mode = prediction_mode;
  Match.PossessionTeam = possession;
}

void UpdateBallDistances() {
  // The three records after the players get their distance too, up to the size of the array.
  std::int32_t count = Match.PlayerCount + 3;
  if (count > kMatchRecordCount) count = kMatchRecordCount;
  const Point3& ball = Ball.BallState.position;
  for (std::int32_t i = 0; i < count; ++i) {
    PlayerRecord& figure = Match.MatchPlayers[i];
    const std::int32_t d = OctagonalLength(ball.x - figure.position.x, ball.z - figure.position.z);
    // From one corner to a ball far beyond the other the distance passes
    // what 16 bits hold; it stays the largest distance rather than wrapping
    // to a near one.
    figure.ball_distance = static_cast<std::int16_t>(d > 32767 ? 32767 : d);
  }
}
