#include "match/kick_meters.h"

#include "match/ball.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/kick_direction.h"
#include "match/kicks.h"
#include "match/match_state.h"
#include "match/player_movement.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t kIdleMeter = -1;
constexpr std::int32_t kMeterFull = 4096;
// A meter that runs empty leaves the shared step at this; one that fills up
// stops it.
constexpr std::int32_t kStepAfterEmpty = 300;
constexpr std::int32_t kStepAfterFull = 0;

constexpr std::int32_t kPassMeterGrowth = 300;
// The loft meter fills slowly at first: a low shot needs a short press.
constexpr std::int32_t kLoftSlowGrowth = 100;
constexpr std::int32_t kLoftFastGrowth = 200;
constexpr std::int32_t kLoftFastFrom = 1024;

constexpr std::int32_t kPowerStep = 300;
// With the fast meter the better shooter's meter swings more slowly.
constexpr std::int32_t kFastPowerStepBase = 556;

constexpr std::int16_t kLongKickReleaseClip = 46;
constexpr std::int16_t kLongKickPressClip = 16;
constexpr std::int16_t kBackHeelPassClip = 36;
constexpr std::int16_t kSidePassClip = 112;
constexpr std::int16_t kPassClip = 49;
constexpr std::int32_t kChipCurl = 128;

// Aiming at a post: the angle from the post to the kicker must say he
// stands in front of that goal, not off to its side.
constexpr std::int32_t kFrontOfLowGoal = 1000;
constexpr std::int32_t kFrontOfHighGoal = 1024;
constexpr std::int32_t kAimButtonTurn = 512;

bool HasButton(std::uint32_t bits, std::uint32_t button) { return (bits & button) != 0; }

std::int32_t SlotOf(const PlayerRecord& player) { return FindPlayerController(&player); }

bool FastMeter(const PlayerRecord& player) {
  return ControllerHasOption(SlotOf(player), CONTROL_OPTION_FAST_POWER_METER);
}

// The growth of the pass and chip meters: the fast meter adds the power
// meter's shared step, whatever it holds at the moment.
std::int32_t SharedGrowth(const PlayerRecord& player) {
  return FastMeter(player) ? KickMeters.MeterStep : kPassMeterGrowth;
}

// A growing meter stays within 0..4096; either end also sets the shared step.
void GrowMeter(std::int16_t& meter, std::int32_t growth) {
  std::int32_t value = meter + growth;
  if (value < 0) {
    value = 0;
    KickMeters.MeterStep = kStepAfterEmpty;
  } else if (value > kMeterFull) {
    value = kMeterFull;
    KickMeters.MeterStep = kStepAfterFull;
  }
  meter = static_cast<std::int16_t>(value);
}

// The kick a meter charged goes off on the tick after the release tick: the
// button is neither held nor in this tick's releases, and the meter runs.
bool ReleasedLastTick(const ControlInput& input, std::uint32_t button, std::int32_t meter) {
  return !HasButton(input.Held, button) && !HasButton(input.Released, button) &&
         meter != kIdleMeter;
}

void Choose(std::int16_t* clip_out, std::int32_t* new_out, std::int16_t clip) {
  if (clip_out) *clip_out = clip;
  if (new_out) *new_out = 1;
}

void AimAlongHeading(std::int32_t heading) {
  KickMeters.KickAimCos = Word(CosOf(heading, 4096.0));
  KickMeters.KickAimSin = Word(SinOf(heading, -4096.0));
}

}  // namespace

void RunPowerMeter(PlayerRecord& player, const ControlInput& input, std::int16_t* clip_out,
                   std::int32_t* new_out, std::int16_t release_clip, std::int16_t press_clip) {
  if (HasButton(input.Held, CONTROL_POWER)) {
    PowerMeterOscillate(FastMeter(player) ? kFastPowerStepBase - player.shooting : kPowerStep);
    if (HasButton(input.Held, CONTROL_PASS)) {
      Choose(clip_out, new_out, press_clip);
      SetLongKickAim(player, input);
    }
    return;
  }
  if (KickMeters.PowerMeter == kIdleMeter) return;
  if (HasButton(input.Held, CONTROL_CANCEL)) {
    KickMeters.PowerMeter = kIdleMeter;
    return;
  }
  // The camera heading at the release; the view is turned round in odd
  // periods.
  const bool mirrored = (Match.PeriodCode & 1) != 0;
  KickMeters.PowerAimCos = mirrored ? Word(-input.HeadingCos) : input.HeadingCos;
  KickMeters.PowerAimSin = mirrored ? Word(-input.HeadingSin) : input.HeadingSin;
  Choose(clip_out, new_out, release_clip);
  SetLongKickAim(player, input);
}

void RunPassMeter(PlayerRecord& player, const ControlInput& input, std::int16_t* clip_out,
                  std::int32_t* new_out, std::int16_t clip, std::int32_t foot) {
  if (HasButton(input.Held, CONTROL_PASS)) {
    GrowMeter(KickMeters.PassMeter, SharedGrowth(player));
    return;
  }
  if (!ReleasedLastTick(input, CONTROL_PASS, KickMeters.PassMeter)) return;
  Kicks.ReturnPassPlayer = nullptr;
  if (HasButton(input.Held, CONTROL_CANCEL)) {
    KickMeters.PassMeter = kIdleMeter;
    return;
  }
  if (HasButton(input.Held, CONTROL_ONE_TWO)) Kicks.ReturnPassPlayer = &player;
  Choose(clip_out, new_out, clip);
  player.mirrored = static_cast<std::uint16_t>(foot);
  player.partner = nullptr;
}

void RunLoftMeter(PlayerRecord& player, const ControlInput& input, std::int16_t* clip_out,
                  std::int32_t* new_out, std::int16_t clip) {
  if (HasButton(input.Held, CONTROL_SHOOT)) {
    GrowMeter(KickMeters.LoftMeter,
              KickMeters.LoftMeter < kLoftFastFrom ? kLoftSlowGrowth : kLoftFastGrowth);
    return;
  }
  if (!ReleasedLastTick(input, CONTROL_SHOOT, KickMeters.LoftMeter)) return;
  if (HasButton(input.Held, CONTROL_CANCEL)) {
    KickMeters.LoftMeter = kIdleMeter;
    return;
  }
  Choose(clip_out, new_out, clip);
  player.partner = nullptr;
}

void RunKickMeters(PlayerRecord& player, const ControlInput& input, std::int16_t* clip_out,
                   std::int32_t* new_out) {
  RunPowerMeter(player, input, clip_out, new_out, kLongKickReleaseClip, kLongKickPressClip);

  const bool left = HasButton(input.Held, CONTROL_AIM_LEFT);
  const bool right = HasButton(input.Held, CONTROL_AIM_RIGHT);
  std::int16_t pass_clip = kPassClip;
  std::int32_t foot = 0;
  if (left && right) {
    pass_clip = kBackHeelPassClip;
  } else if (left || right) {
    pass_clip = kSidePassClip;
    foot = right ? 1 : 0;
  }
  RunPassMeter(player, input, clip_out, new_out, pass_clip, foot);
  RunLoftMeter(player, input, clip_out, new_out, ChooseSideKickClip(player));

  if (player.countdown != 0) {
    UpdatePlayerVelocity(player);
    return;
  }
  if (HasButton(input.Held, CONTROL_CHIP)) {
    GrowMeter(KickMeters.ChipMeter, SharedGrowth(player));
  } else if (ReleasedLastTick(input, CONTROL_CHIP, KickMeters.ChipMeter)) {
    if (HasButton(input.Held, CONTROL_CANCEL)) {
      KickMeters.ChipMeter = kIdleMeter;
    } else {
      // The chip has no kick clip whose contact would reset the meters, so
      // the meter goes idle here: a ball taken back later is not chipped
      // again at once.
      KickInDirection(player, left ? 1 : 0, right ? 1 : 0, KickMeters.ChipMeter, kChipCurl);
      KickMeters.ChipMeter = kIdleMeter;
      return;
    }
  }
  UpdatePlayerVelocity(player);
}

void SetLongKickAim(PlayerRecord& player, const ControlInput& input) {
  const bool left = HasButton(input.Held, CONTROL_AIM_LEFT);
  const bool right = HasButton(input.Held, CONTROL_AIM_RIGHT);
  const std::int32_t heading = player.heading_angle;
  if (!left && !right) {
    AimAlongHeading(heading);
    return;
  }
  // Facing towards x = 0 he aims at that goal, else at the one at
  // PitchLength; the left button names the post on his left.
  const bool low_goal = player.facing_cos < 1;
  const std::int16_t* goal = Match.GoalPosts[low_goal ? 1 : 0];
  Point3 post;
  post.x = goal[0];
  post.z = low_goal ? (left ? goal[2] : goal[1]) : (left ? goal[1] : goal[2]);

  const std::int32_t dx = player.position.x - post.x;
  const std::int32_t dz = player.position.z - post.z;
  const std::int32_t length = OctagonalLength(dx, dz);
  // A kicker standing on the post gives no direction: the angle is 0.
  const std::int32_t ux = length != 0 ? (dx * 4096) / length : 0;
  const std::int32_t uz = length != 0 ? (dz * 4096) / length : 0;
  const std::int32_t a = AngleOf(ux, uz);
  const bool in_front = player.team == 0 ? (a > -kFrontOfLowGoal && a < kFrontOfLowGoal)
                                         : (a > kFrontOfHighGoal || a < -kFrontOfHighGoal);
  if (in_front) {
    std::int16_t distance = 0;
    GetDirectionTo(post, Ball.BallState.position, &KickMeters.KickAimCos, &KickMeters.KickAimSin,
                   &distance);
    return;
  }
  AimAlongHeading(left ? heading - kAimButtonTurn : heading + kAimButtonTurn);
}

void PowerMeterOscillate(std::int32_t step) {
  KickMeters.PowerMeter += KickMeters.MeterStep;
  if (KickMeters.PowerMeter < 0) {
    KickMeters.PowerMeter = 0;
    KickMeters.MeterStep = step;
  } else if (KickMeters.PowerMeter > 4096) {
    KickMeters.PowerMeter = 4096;
    KickMeters.MeterStep = -step;
  }
}
