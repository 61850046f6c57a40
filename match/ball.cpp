/*
 * Moves the ball one tick at a time and foresees its path. StepBall either places a held ball by
 * its holder's class and clip or passes a free one to StepBallPhysics, which steers, bounces,
 * rolls or flies it. Both work on the shared Ball block, with positions in whole units and
 * velocities in 256ths of a unit per tick. PredictBallPath runs the same StepBall on the live
 * state between a save and a restore, and FindInterceptSlot searches the ring it fills.
 */
#include "match/ball.h"

#include <cmath>
#include <cstdlib>

#include "match/animation_clips.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/kick_meters.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "records/match_settings.h"

namespace {

constexpr std::int32_t kRollStopSpeed = 46;
constexpr std::int32_t kHorizontalStop = 32;
// ApplyAftertouch fades its weight by (25 - tick) / 25 with the 25 written out, so that number
// changes with this one: a longer window alone would turn the weight negative.
constexpr std::int32_t kAftertouchTicks = 25;
constexpr std::int32_t kCurlLifetime = 25;

// The ball 128 units in front of its holder, on the ground.
void PlaceAhead(const PlayerRecord& holder) {
  Point3& ball = Ball.BallState.position;
  ball.x = static_cast<std::int16_t>(holder.position.x + (holder.facing_cos >> 5));
  ball.z = static_cast<std::int16_t>(holder.position.z - (holder.facing_sin >> 5));
  ball.y = 0;
}

// A dribble swings the ball from 128 to 256 ahead and back over a cycle.
void PlaceDribbled(const PlayerRecord& holder) {
  // k climbs from 0 at clock 0 to 2048 at mid-cycle and falls back. With facing_cos 4096 the ball
  // is 128 ahead at clock 0, (2048 + 4096) >> 5 = 192 at 1024 and 256 at 2048.
  const std::int32_t k = 2048 - std::abs(holder.clip_clock - 2048);
  Point3& ball = Ball.BallState.position;
  ball.x = static_cast<std::int16_t>(
      holder.position.x + ((((k * holder.facing_cos) >> 11) + holder.facing_cos) >> 5));
  ball.z = static_cast<std::int16_t>(
      holder.position.z - ((((k * holder.facing_sin) >> 11) + holder.facing_sin) >> 5));
  ball.y = 0;
}

bool ReachedContact(const PlayerRecord& holder) {
  const AnimationClip& clip = holder.clip_record ? *holder.clip_record : ClipRecordFor(holder.clip);
  return holder.clip_clock >= clip.contact_time;
}

// Where a held ball sits while its holder plays a clip.
enum class HeldBall : std::uint8_t {
  Ahead,               // 128 in front, on the ground
  Dribbled,            // swung from 128 to 256 ahead and back over a cycle
  OnFoot,              // on the frame's ball point
  OnFootUntilDone,     // on the frame's ball point until the clip's action is done
  OnFootUntilContact,  // on the frame's ball point until the contact time, then left
  OnFootFromContact,   // left until the contact time, then on the frame's ball point
  ReleasedAtContact,   // on the frame's ball point, let go at the contact time
  OnSpotUntilContact,  // on the restart spot until the contact time, then left
  Punted,              // as OnFootUntilContact, and the punt's speed from clock 400
  Left,                // left where it is
  Flies,               // a volley in progress: the ball flies freely
};

constexpr std::int16_t kAnyClass = -1;
constexpr ClipSet kAnyClip = {ClipRange(-32768, 32767)};
// Kicks whose ball is met where it lies, not carried to the contact.
constexpr ClipSet kMetWhereItLies = {18, 34, 50, 71};

// The first row that has the holder's class and clip decides.
struct HeldBallRow {
  std::int16_t action_class;
  ClipSet clips;
  HeldBall placement;
};

// Rows for particular clips stand before their class's kAnyClip row, which would otherwise take
// those holders: a dribble in clip 177 is OnFootUntilDone, in clip 10 Dribbled. The carrying clips
// likewise stand before the idle row. Their row already fills the 12 ranges a ClipSet holds.
constexpr HeldBallRow kHeldBallRows[] = {
    {ACTION_DOUBLE_STEP_RUN, kAnyClip, HeldBall::Ahead},
    {ACTION_DRIBBLE, {ClipRange(176, 178)}, HeldBall::OnFootUntilDone},
    {ACTION_DRIBBLE, kAnyClip, HeldBall::Dribbled},
    {ACTION_BALL_ON_FOOT, kAnyClip, HeldBall::ReleasedAtContact},
    {ACTION_KICK_AT_FEET, {ClipRange(157, 159)}, HeldBall::OnSpotUntilContact},
    {ACTION_KICK_AT_FEET, {15, 31, 32, 75}, HeldBall::Left},
    {ACTION_KICK_AT_FEET, kMetWhereItLies, HeldBall::Left},
    {ACTION_KICK_AT_FEET, {117}, HeldBall::Punted},
    {ACTION_KICK_AT_FEET, kAnyClip, HeldBall::OnFootUntilContact},
    {ACTION_KICK_AT_CONTACT, kMetWhereItLies, HeldBall::Left},
    {ACTION_KICK_AT_CONTACT, kAnyClip, HeldBall::OnFootUntilContact},
    {ACTION_KICK_FROM_START, kAnyClip, HeldBall::OnFootFromContact},
    {ACTION_CLASS_15, kAnyClip, HeldBall::OnFootFromContact},
    {ACTION_HEADER, kAnyClip, HeldBall::OnFoot},
    {ACTION_CLASS_22, kAnyClip, HeldBall::OnFoot},
    {ACTION_VOLLEY, kAnyClip, HeldBall::Flies},
    // Every other class: the clips that carry the ball in their frames,
    // else an idle player leaves it and anybody else has it in front.
    {kAnyClass, {19, 25, 26, 58, 113, 114, 120, 121, 126, ClipRange(134, 137), 162, 163},
     HeldBall::OnFoot},
    {ACTION_IDLE, kAnyClip, HeldBall::Left},
    {kAnyClass, kAnyClip, HeldBall::Ahead},
};

HeldBall HeldBallPlacement(const PlayerRecord& holder) {
  for (const HeldBallRow& row : kHeldBallRows) {
    if ((row.action_class == kAnyClass || row.action_class == holder.action_class) &&
        row.clips.Has(holder.clip)) {
      return row.placement;
    }
  }
  return HeldBall::Ahead;  // never reached: the last row takes every holder
}

// Keeps a held ball on its holder; false when the ball flew freely instead.
bool PlaceHeldBall(PlayerRecord& holder, std::int32_t aftertouch) {
  switch (HeldBallPlacement(holder)) {
    case HeldBall::Ahead: PlaceAhead(holder); break;
    case HeldBall::Dribbled: PlaceDribbled(holder); break;
    case HeldBall::OnFoot: GetBallOffsetFromFoot(holder, 1); break;
    case HeldBall::OnFootUntilDone:
      if (!holder.contact_done) GetBallOffsetFromFoot(holder, 1);
      break;
    case HeldBall::Punted:
      // StepBall works out ball_speed afresh at the start of a tick, so this value, signed by the
      // ball's side of the pitch centre, serves the roll_rate derived right after the placement.
      if (holder.clip_clock >= 400) {
        Ball.ball_speed = Ball.BallState.position.x > Pitch.PitchCentreX ? 6144 : -6144;
      }
      [[fallthrough]];
    case HeldBall::OnFootUntilContact:
      if (!ReachedContact(holder)) GetBallOffsetFromFoot(holder, 1);
      break;
    case HeldBall::OnFootFromContact:
      if (ReachedContact(holder)) GetBallOffsetFromFoot(holder, 1);
      break;
    case HeldBall::ReleasedAtContact: GetBallOffsetFromFoot(holder, 0); break;
    case HeldBall::OnSpotUntilContact:
      if (!ReachedContact(holder)) Ball.BallState.position = Match.RestartSpot;
      break;
    case HeldBall::Left: break;
    case HeldBall::Flies: StepBallPhysics(aftertouch); return false;
  }
  return true;
}

}  // namespace

// The logarithm of 4096 / d gives a factor in 4096ths that scales the power, as in 206 x 8000 >>
// 12 = 402. d has to stay above 0, and the factor is positive only while d is below 4096. Only
// out[0] and out[1] are written.
void ComputeKickVelocity(std::int32_t out[4], std::int32_t power, std::int32_t angle,
                         std::int32_t spread) {
  const std::int32_t e = (Ball.GroundDrag - Ball.AirDrag) >> (angle < 341 ? 2 : 4);
  const std::int32_t d = (power >> 8) - e - Ball.GroundDrag + 4096;
  // The quotient is kept in floating point: the game's kicks depend on the
  // fraction (8000 of power gives 206 and a horizontal speed of 402).
  const double q = 16777216.0 / d;
  const std::int32_t f = static_cast<std::int32_t>(std::log(q / 4096) * 4096);
  std::int32_t horizontal = Mul32(f, power) >> 12;
  std::int32_t vertical = Mul32(SinOf(angle, 4096), horizontal) >> 12;
  if (spread) {
    // The divisor runs from 8 to 71: at 8, a speed of 402 gains 50 and becomes 452. The two parts
    // take separate draws, horizontal first, so their ratio varies too.
    horizontal += horizontal / ((NextRandom() & 63) + 8);
    vertical += vertical / ((NextRandom() & 63) + 8);
  }
  out[0] = horizontal;
  out[1] = vertical;
}

void StepBall(std::int32_t aftertouch) {
  BallStateRecord& ball = Ball.BallState;
  ball.previous_position = ball.position;
  ball.previous_pad = ball.position_pad;
  const double vx = ball.velocity_x >> 8;
  const double vz = ball.velocity_z >> 8;
  Ball.ball_speed = static_cast<std::int32_t>(std::sqrt(vx * vx + vz * vz)) << 8;
  if (Ball.ball_speed < kRollStopSpeed) Ball.roll_rate = 0;

  PlayerRecord* holder = Match.BallHolder;
  if (Match.KickFlag == 0 || !holder) {
    StepBallPhysics(aftertouch);
    return;
  }
  Match.PossessionTeam = static_cast<std::int16_t>(holder->team);
  if (!PlaceHeldBall(*holder, aftertouch)) return;

  // A held ball is taken to roll without slipping, at speed over radius, and leaves no old
  // friction for its next free tick. BallRadius must not be 0.
  Ball.spin[0] = 0;
  Ball.spin[2] = 0;
  Ball.roll_impulse = 0;
  Ball.friction_impulse[0] = 0;
  Ball.friction_impulse[2] = 0;
  Ball.roll_rate = Ball.ball_speed / Ball.BallRadius;
  Ball.roll_angle -= Ball.roll_rate;
  if (holder->countdown == 0 && holder->action_class != ACTION_VOLLEY) {
    ball.velocity_x = holder->velocity.x << 8;
    ball.velocity_y = holder->velocity.y << 8;
    ball.velocity_z = holder->velocity.z << 8;
  }
}

namespace {

// One tick of flight, with positions left to the caller. The lift grows with roll_rate times the
// ball_speed measured at the start of StepBall, so a ball without roll gets none.
void AirStep() {
  BallStateRecord& ball = Ball.BallState;
  ball.velocity_x -= Mul32(ball.velocity_x, Ball.AirDrag) >> 12;
  ball.velocity_z -= Mul32(ball.velocity_z, Ball.AirDrag) >> 12;
  const std::int32_t lift = Mul32(Mul32(Ball.roll_rate, Ball.ball_speed) >> 13, Ball.Lift) >> 12;
  ball.velocity_y += lift - (Mul32(ball.velocity_y, Ball.AirDrag) >> 12) - Ball.Gravity;
  // The wind blows the other way after the teams would have changed ends.
  if (Match.PeriodCode & 1) {
    ball.velocity_x += Ball.Wind[0];
    ball.velocity_z += Ball.Wind[1];
  } else {
    ball.velocity_x -= Ball.Wind[0];
    ball.velocity_z -= Ball.Wind[1];
  }
}

}  // namespace

// A ball that would pass below the ground bounces, one whose new height is 0 rolls, and one above
// it flies. Gravity comes only with AirStep, so a ball lying still at y 0 is not pulled into
// another bounce.
void StepBallPhysics(std::int32_t aftertouch) {
  if (aftertouch) ApplyAftertouch();
  BallStateRecord& ball = Ball.BallState;
  if ((ball.position.y << 8) + ball.velocity_y < 0) {
    ApplyBallDragAndSpin();
    // The bounce spends this tick at height 0; the new upward speed lifts the ball from the next
    // tick. With Restitution 2068, a velocity_y of -300 becomes 620400 >> 12 = 151 before AirStep
    // alters it.
    ball.position.y = 0;
    ball.velocity_y = (-Mul32(ball.velocity_y, Ball.Restitution)) >> 12;
    ball.velocity_x = Mul32(ball.velocity_x, Ball.BounceFriction) >> 12;
    ball.velocity_z = Mul32(ball.velocity_z, Ball.BounceFriction) >> 12;
    AirStep();
  } else {
    if (std::abs(ball.position.y) < Ball.RestHeight &&
        std::abs(ball.velocity_y) < Ball.RestVerticalSpeed) {
      ball.position.y = 0;
      ball.velocity_y = 0;
    }
    ball.position.y = static_cast<std::int16_t>(((ball.position.y << 8) + ball.velocity_y) >> 8);
    if (ball.position.y <= 0) {
      ApplyBallDragAndSpin();
    } else {
      AirStep();
    }
  }
  if (std::abs(ball.velocity_x) < kHorizontalStop) ball.velocity_x = 0;
  if (std::abs(ball.velocity_z) < kHorizontalStop) ball.velocity_z = 0;
  ball.position.x = static_cast<std::int16_t>(((ball.position.x << 8) + ball.velocity_x) >> 8);
  ball.position.z = static_cast<std::int16_t>(((ball.position.z << 8) + ball.velocity_z) >> 8);
  Ball.roll_angle -= Ball.roll_rate;
}

// Draws the rates of turn towards pure rolling, speed over radius, by SpinTransfer / 4096 of the
// gap. With a transfer of 1024, a roll_rate of 100 against a rolling rate of 60 loses 10 and
// becomes 90.
void ApplyBallDragAndSpin() {
  BallStateRecord& ball = Ball.BallState;
  const std::int32_t r = Ball.BallRadius;
  const std::int32_t k = Ball.SpinTransfer;
  const std::int32_t g = Ball.GroundDrag;
  // The velocities lose the friction worked out on the previous call; the new impulses are formed
  // only below, from the velocities just reduced. Moving these two lines down would change the
  // ball's path.
  ball.velocity_x -= (Mul32(Ball.friction_impulse[0], r) >> 4) + (Mul32(ball.velocity_x, g) >> 12);
  ball.velocity_z -= (Mul32(Ball.friction_impulse[2], r) >> 4) + (Mul32(ball.velocity_z, g) >> 12);
  Ball.roll_impulse = Mul32(Ball.roll_rate - Ball.ball_speed / r, k) >> 12;
  Ball.roll_rate -= Ball.roll_impulse;
  Ball.friction_impulse[0] = Mul32(Ball.spin[0] - ball.velocity_x / r, k) >> 12;
  Ball.spin[0] -= Ball.friction_impulse[0];
  Ball.friction_impulse[2] = Mul32(Ball.spin[2] - ball.velocity_z / r, k) >> 12;
  Ball.spin[2] -= Ball.friction_impulse[2];
}

// Finds a wanted direction, from the stick or, for a kicker without a controller, from the curl or
// the clock. It is mixed into the velocity with a weight w out of 4096 that fades to 0, and the
// speed is then restored.
void ApplyAftertouch() {
  if (Ball.curl != 0 && Match.TicksSinceRestart > kCurlLifetime) Ball.curl = 0;
  if (Ball.aftertouch_tick >= kAftertouchTicks) {
    // bend_sign is not among the words the prediction saves, so a predicted flight that outlasts
    // the window must leave it for the live kick.
    if (!Ball.prediction_mode) Ball.bend_sign = 0;
    return;
  }
  ++Ball.aftertouch_tick;
  const std::int32_t tick = Ball.aftertouch_tick;
  PlayerRecord* kicker = Ball.LastStriker;
  if (!kicker) return;

  std::int32_t steer_x = 0;
  std::int32_t steer_z = 0;
  std::int32_t w = 0;
  const std::int32_t slot = FindPlayerController(kicker);
  BallStateRecord& ball = Ball.BallState;
  if (slot >= 0) {
    // A shooting of 100 at tick 5 gives 200 x 20 / 25 = 160; the control option below then halves
    // it to 80 or takes three quarters, 120.
    w = (kicker->shooting * 2 * (25 - tick)) / 25;
    if (Match.PeriodCode == PERIOD_SHOOT_OUT ||
        IsRestartOfEitherTeam(Match.RestartCode, RESTART_PENALTY) || Match.PenaltyTimer != 0) {
      return;
    }
    switch (CurrentSettings().ControlOptions[slot] & CONTROL_OPTION_AFTERTOUCH) {
      case 0: return;
      case 1: w /= 2; break;
      default: w = (w * 3) >> 2; break;
    }
    const ControlInput& input = CurrentControlInput(slot);
    const std::int32_t c = KickMeters.PowerAimCos;
    const std::int32_t s = KickMeters.PowerAimSin;
    steer_x = ((c * input.AxisX) >> 12) + ((s * input.AxisZ) >> 12);
    steer_z = ((s * input.AxisX) >> 12) - ((c * input.AxisZ) >> 12);
    const std::int32_t difference = HeadingDifference(AngleOf(steer_x, steer_z),
                                                      AngleOf(ball.velocity_x, ball.velocity_z));
    if (Ball.bend_sign == 0) Ball.bend_sign = static_cast<std::int16_t>(Sign(difference));
    // Up to tick 5 the stick may still cross to the other side. Later a steer whose side differs
    // from bend_sign, even one straight along the path, gives way to the last accepted one.
    if (Sign(difference) != Ball.bend_sign && tick > 5) {
      // A bend once started cannot be reversed.
      steer_x = Ball.last_steer_x;
      steer_z = Ball.last_steer_z;
    } else {
      Ball.last_steer_x = steer_x;
      Ball.last_steer_z = steer_z;
    }
  } else {
    std::int32_t angle = Ball.curl;
    w = 256 - kicker->shooting;
    if (Ball.curl != 0) {
      w *= 4;
    } else {
      angle = Match.MatchClock;
    }
    steer_x = CosOf(angle, -4096);
    steer_z = SinOf(angle, 4096);
    w = ((25 - tick) * w) / 25;
  }
  if (steer_x != 0) ++Ball.steer_count;

  const std::int32_t s = OctagonalLength(ball.velocity_x, ball.velocity_z);
  const std::int32_t length = OctagonalLength(steer_x, steer_z);
  if (length == 0) return;
  // The steer is stretched to the ball's speed s before mixing. With s 8000, w 160, the ball
  // moving along x and a steer wholly along z, vz is 8000 x 160 >> 12 = 312 and vx 8000 x 3936 >>
  // 12 = 7687.
  const std::int32_t vx = (Mul32(Mul32(steer_x, s) / length, w) >> 12) +
                          (Mul32(ball.velocity_x, 4096 - w) >> 12);
  const std::int32_t vz = (Mul32(Mul32(steer_z, s) / length, w) >> 12) +
                          (Mul32(ball.velocity_z, 4096 - w) >> 12);
  const std::int32_t length2 = OctagonalLength(vx, vz);
  if (length2 != 0) {
    // Mixing two directions shortens the result, so it is scaled back to s.
    const std::int32_t scale = (s << 12) / length2;
    ball.velocity_x = Mul32(scale, vx) >> 12;
    ball.velocity_z = Mul32(scale, vz) >> 12;
  }
}

void IntegrateBallPosition() {
  BallStateRecord& ball = Ball.BallState;
  ball.position.x = static_cast<std::int16_t>(ball.position.x + (ball.velocity_x >> 8));
  ball.position.y = static_cast<std::int16_t>(ball.position.y + (ball.velocity_y >> 8));
  ball.position.z = static_cast<std::int16_t>(ball.position.z + (ball.velocity_z >> 8));
}

void ClearBallSpin() {
  Ball.roll_rate = 0;
  Ball.roll_impulse = 0;
  for (int i = 0; i < 3; ++i) {
    Ball.spin[i] = 0;
    Ball.friction_impulse[i] = 0;
  }
}

void StopBall() {
  Ball.BallState.velocity_x = 0;
  Ball.BallState.velocity_y = 0;
  Ball.BallState.velocity_z = 0;
  ClearBallSpin();
  Ball.aftertouch_tick = kNoAftertouch;
}

void ResetBallTouchState(std::int32_t sound, std::int32_t effect) {
  Ball.roll_rate = 0;
  Ball.spin[0] = 0;
  Ball.spin[2] = 0;
  Ball.roll_impulse = 0;
  Ball.friction_impulse[0] = 0;
  Ball.friction_impulse[2] = 0;
  ResetKickMeters();
  if (sound) MatchPresentation.QueueSoundEffect(effect, 0);
  for (std::int16_t& counter : Ball.touch_counters) counter = 0;
  Ball.touch_flag = 0;
}

// The values are 4096ths: in weather 2 or 7 a bounce keeps about half of the vertical speed, 2068
// / 4096, and in 3 or 8 about 57 percent. Other weathers leave the values already in Ball.
void SetPitchConditionConstants() {
  switch (CurrentSettings().Weather) {
    case 2:
    case 7:
      Ball.Restitution = 2068;
      Ball.BounceFriction = 4063;
      break;
    case 3:
    case 8:
      Ball.Restitution = 2324;
      Ball.BounceFriction = 3744;
      break;
    default:
      break;
  }
}

namespace {

// Every word the prediction saves, paired with its live word: saving and
// restoring walk the same list, so neither can miss a word the other keeps.
template <typename Copy>
void ForEachSavedWord(Copy copy) {
  // There is one set of saved words, so a second save before the restore overwrites the first. A
  // word that the steps change and the live match goes on to use has its place in this list.
  SavedBallState& saved = Ball.saved;
  BallStateRecord& ball = Ball.BallState;
  copy(saved.KickFlag, Match.KickFlag);
  copy(saved.BallHolder, Match.BallHolder);
  copy(saved.position, ball.position);
  copy(saved.position_pad, ball.position_pad);
  copy(saved.velocity[0], ball.velocity_x);
  copy(saved.velocity[1], ball.velocity_y);
  copy(saved.velocity[2], ball.velocity_z);
  copy(saved.velocity[3], ball.fourth_word);
  for (int i = 0; i < 3; ++i) {
    copy(saved.spin[i], Ball.spin[i]);
    copy(saved.friction_impulse[i], Ball.friction_impulse[i]);
  }
  copy(saved.roll_impulse, Ball.roll_impulse);
  copy(saved.roll_rate, Ball.roll_rate);
  copy(saved.roll_angle, Ball.roll_angle);
  copy(saved.aftertouch_tick, Ball.aftertouch_tick);
}

}  // namespace

void SaveBallState() {
  ForEachSavedWord([](auto& saved, const auto& live) { saved = live; });
}

void RestoreBallState() {
  ForEachSavedWord([](const auto& saved, auto& live) { live = saved; });
  Ball.prediction_mode = 0;
}

// Fills the whole ring, starting at the old head with the ball as it is now, and moves the head on
// to the position one tick ahead: from head 0, slot 0 holds the present, slot 1 the next tick, and
// a search starts at 1.
void PredictBallPath() {
  std::int32_t slot = Ball.prediction_head;
  if (slot < 0 || slot >= kPredictionTicks) slot = 0;
  Ball.prediction_head = (slot + 1) % kPredictionTicks;
  SaveBallState();
  Ball.prediction_mode = 1;
  // Done after the save, or the holder would be lost. With both cleared, StepBall takes its free
  // path even for a ball that is held.
  Match.BallHolder = nullptr;
  Match.KickFlag = 0;
  for (int step = 0; step < kPredictionTicks; ++step) {
    BallPredictionEntry& entry = Ball.BallPrediction[slot];
    const BallStateRecord& ball = Ball.BallState;
    entry.position = ball.position;
    entry.pad = ball.position_pad;
    entry.velocity_x = ball.velocity_x;
    entry.velocity_y = ball.velocity_y;
    entry.velocity_z = ball.velocity_z;
    entry.fourth_word = ball.fourth_word;
    StepBall(1);
    slot = (slot + 1) % kPredictionTicks;
  }
  RestoreBallState();
}

// Finds the first predicted position the player can run to in time. speed is clip 41's run per
// frame scaled by pace: 256 gives 128 + 256 = 384, one and a half times. With speed 30, a low ball
// lying 100 away needs 100 / 30 = 3 ticks, so the search stops at t 3.
std::int32_t FindInterceptSlot(const PlayerRecord& player, std::int32_t* out_slot) {
  const AnimationClip& run = ClipRecordFor(41);
  std::int32_t speed = ((((player.pace >> 1) + 256) * run.run_distance) >> 8) / run.frame_count;
  if (speed <= 0) speed = 1;
  const std::int32_t head = Ball.prediction_head;
  std::int32_t slot = head;
  std::int32_t t = 0;
  for (;;) {
    const BallPredictionEntry& entry = Ball.BallPrediction[slot];
    const double dx = entry.position.x - player.position.x;
    const double dz = entry.position.z - player.position.z;
    const std::int32_t distance = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz));
    // A ball within one tick's run is accepted at whatever height; further off it must also be
    // below 768.
    if (distance <= speed) break;
    if (distance / speed > t || entry.position.y >= 768) {
      ++t;
      slot = (slot + 1) % kPredictionTicks;
      // A full circle means no meeting was found: the slot is the head again, and only t, now
      // kPredictionTicks, tells this from a meeting at t 0.
      if (slot == head) break;
    } else {
      break;
    }
  }
  *out_slot = slot;
  return t;
}
