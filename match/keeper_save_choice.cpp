#include "match/keeper_save_choice.h"

#include <cstdint>
#include <cstdlib>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/keeper_decisions.h"
#include "match/keeper_saves.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/pitch_dimensions.h"
#include "records/match_settings.h"

namespace {

// What FindSaveCrossing answers when there is nothing to save.
constexpr std::int32_t kNoSave = -32000;
constexpr std::int32_t kGoingWide = -16000;
constexpr std::int32_t kOverTheBar = -16001;

constexpr std::int32_t kCrossbarHeight = 614;
// Higher than this the ball is not worth a dive, whatever the bar.
constexpr std::int32_t kHighestSave = 800;
// A ball passing a post by more than this is going wide.
constexpr std::int32_t kPostMargin = 768;
// Only a crossing this near is judged for going off target.
constexpr std::int32_t kLastJudgedIndex = 5;
// The index of no crossing: one past the prediction.
constexpr std::int32_t kNoCrossing = kPredictionTicks;
// Without the stick a user's keeper waits until the crossing is nearer than
// this.
constexpr std::int32_t kStickWaitTicks = 5;
constexpr std::int32_t kStepOut = 4096;
// A keeper this far beyond the ball's radius to the side of its path has
// missed it when it reaches him.
constexpr std::int32_t kLateralMargin = 128;

constexpr std::int16_t kWatchClip = 111;
constexpr std::int16_t kHighCatchClip = 124;
constexpr std::int16_t kTipClip = 125;
constexpr std::int16_t kBackPedalClip = 67;

constexpr std::int32_t kEvenOdds = 16384;

std::int32_t TeamOf(const PlayerRecord& keeper) { return keeper.team == 1 ? 1 : 0; }

bool PenaltyKickOrShootOut() {
  return Match.PeriodCode == PERIOD_SHOOT_OUT || Match.PenaltyTimer != 0;
}

void FlipFoot(PlayerRecord& keeper) { keeper.mirrored = keeper.mirrored ? 0 : 1; }

// The first prediction tick whose segment from the ball now crosses his
// save line as he faces; kNoCrossing when none does.
std::int32_t FirstCrossing(PlayerRecord& keeper) {
  const Point3 ball = Ball.BallState.position;
  return FirstPredictedCrossing(keeper, ball);
}

void FaceBall(PlayerRecord& keeper) { FacePoint(keeper, Ball.BallState.position); }

std::int32_t TicksToContactFrom(std::int16_t clip, std::int32_t crossing) {
  const std::int32_t delay = GetTicksToContact(clip) - crossing;
  return delay > 0 ? delay : 0;
}

// Over the bar, or a high ball going wide: he turns it away or goes up for
// it.
std::int16_t ReachUpClip(std::int32_t* delay_out) {
  *delay_out = 20;
  return NextRandom() < 16000 ? kHighCatchClip : kTipClip;
}

// Heights as shares of his height scale, written as the products the game
// takes: R x k >> n.
constexpr std::int32_t Share(std::int32_t scale, std::int32_t k, std::int32_t shift) {
  return (scale * k) >> shift;
}

// The wider table: a keeper with this dive style reaches farther.
std::int16_t DiveByWideTable(std::int32_t d, std::int32_t h, std::int32_t r) {
  struct Band {
    std::int32_t k, shift;  // the band holds d below (R x k) >> shift
    std::int32_t middle[2][2];  // the thresholds of the third and fourth columns
    std::int16_t clips[4];      // by height: above R/8, the two middle bands, lower
  };
  static constexpr Band kBands[] = {
      {5, 7, {{3, 5}, {3, 6}}, {4, 3, 1, 123}},
      {85, 10, {{75, 10}, {75, 11}}, {104, 106, 105, 8}},
      {540, 12, {{3, 5}, {3, 6}}, {104, 9, 7, 13}},
      {800, 12, {{3, 5}, {3, 6}}, {14, 104, 11, 13}},
  };
  for (const Band& band : kBands) {
    if (d >= Share(r, band.k, band.shift)) continue;
    if (h > Share(r, 3, 4)) return -1;
    if (h > (r >> 3)) return band.clips[0];
    if (h > Share(r, band.middle[0][0], band.middle[0][1])) return band.clips[1];
    if (h > Share(r, band.middle[1][0], band.middle[1][1])) return band.clips[2];
    return band.clips[3];
  }
  return -1;
}

std::int16_t DiveByNarrowTable(std::int32_t d, std::int32_t h, std::int32_t r) {
  if (d < Share(r, 15, 9)) {
    if (h < Share(r, 3, 6)) return 123;
    if (h < Share(r, 3, 5)) return 1;
    if (h < (r >> 3)) return 3;
    if (h < Share(r, 3, 4)) return 4;
    return -1;
  }
  if (d < Share(r, 55, 10)) {
    if (h < Share(r, 9, 7)) return 105;
    if (h < (r >> 3)) return 106;
    if (h < Share(r, 3, 4)) return 104;
    return -1;
  }
  if (d < Share(r, 350, 12)) {
    if (h < Share(r, 3, 6)) return 8;
    if (h < Share(r, 3, 5)) return 7;
    if (h < (r >> 3)) return 9;
    return -1;
  }
  // At a penalty he dives however far the ball is.
  if (d < Share(r, 700, 12) || PenaltyKickOrShootOut()) {
    if (h < Share(r, 3, 6)) return 189;
    if (h < Share(r, 3, 5)) return 7;
    if (h < (r >> 3)) return NextRandom() < kEvenOdds ? 104 : 188;
    if (h < Share(r, 3, 4)) return 14;
    return -1;
  }
  return -1;
}

}  // namespace

std::int32_t ShotOffTarget(std::int32_t index) {
  if (index > kLastJudgedIndex) return 0;
  for (std::int32_t n = index < 0 ? 0 : index; n < kPredictionTicks; ++n) {
    const Point3 p = GetPredictedBall(n).position;
    if (p.x >= 0 && p.x <= Pitch.PitchLength) continue;
    const std::int16_t* goal = Match.GoalPosts[p.x > Pitch.PitchLength ? 0 : 1];
    if (p.z < goal[1] - kPostMargin || p.z > goal[2] + kPostMargin) return kGoingWide;
    if (p.y > kHighestSave) return kGoingWide;
    if (p.y > kCrossbarHeight) return kOverTheBar;
    return 0;
  }
  return 0;
}

std::int32_t FindSaveCrossing(PlayerRecord& keeper, std::int16_t* plan) {
  std::int16_t unused_plan[4] = {};
  if (!plan) plan = unused_plan;
  const std::int32_t vx = Ball.BallState.velocity_x;
  if ((TeamOf(keeper) == 0 && vx < 0) || (TeamOf(keeper) == 1 && vx > 0)) return kNoSave;

  // The ball may cross his line as he faces, or the line straight across
  // his goal's mouth: the sooner counts, the point is the one he faces.
  const std::int32_t first = FirstCrossing(keeper);
  const KeeperContactRecord contact = KeeperContactPoint;
  const std::int16_t facing_cos = keeper.facing_cos;
  const std::int16_t facing_sin = keeper.facing_sin;
  keeper.facing_cos = keeper.position.x < Pitch.PitchCentreX ? 4096 : -4096;
  keeper.facing_sin = 0;
  const std::int32_t square = FirstCrossing(keeper);
  keeper.facing_cos = facing_cos;
  keeper.facing_sin = facing_sin;
  KeeperContactPoint = contact;
  plan[3] = 0;

  const std::int32_t index = first < square ? first : square;
  if (index >= kNoCrossing) return kNoSave;
  const std::int32_t off_target = ShotOffTarget(index);
  if (off_target < 0) return off_target;

  const Point3 point{KeeperContactPoint.x, 0, KeeperContactPoint.z};
  const Point3 ball = Ball.BallState.position;
  if (OctagonalDistance(ball, point) < OctagonalDistance(point, GetPredictedBall(index).position)) {
    return kNoSave;
  }
  plan[0] = static_cast<std::int16_t>((index + Ball.prediction_head) % kPredictionTicks);
  const std::int32_t dx = point.x - keeper.position.x;
  const std::int32_t dz = point.z - keeper.position.z;
  const auto distance = TrueLength(dx, dz);
  std::int64_t side = static_cast<std::int64_t>(dz) * keeper.facing_cos +
                      static_cast<std::int64_t>(dx) * keeper.facing_sin;
  if (keeper.clip == kBackPedalClip) side = -side;
  return side < 0 ? -distance : distance;
}

std::int16_t ChooseSave(PlayerRecord& keeper, std::int32_t* delay_out) {
  std::int32_t unused_delay = 0;
  std::int32_t& delay = delay_out ? *delay_out : unused_delay;
  delay = 0;
  if (Match.RestartCode != RESTART_NONE) return -1;
  const std::int32_t team = TeamOf(keeper);
  if (PenaltyKickOrShootOut()) {
    const std::int32_t slot = FindPlayerController(&keeper);
    if (slot >= 0 && ControllerHasOption(slot, CONTROL_OPTION_SHOOT_OUT_SWAP)) {
      return ChooseDiveFromStick(keeper, &delay, slot);
    }
    return ChooseRandomDive(keeper, &delay, slot);
  }

  std::int16_t* plan = KeeperDecisions.KeeperSavePlans[team];
  const std::int32_t r = FindSaveCrossing(keeper, plan);
  if (r == kOverTheBar) {
    KeeperDecisions.KeeperVelocityOverride[0] = KeeperDecisions.KeeperVelocityOverride[1] = 0;
    return ReachUpClip(&delay);
  }
  if (r == kGoingWide) {
    KeeperDecisions.KeeperVelocityOverride[0] = KeeperDecisions.KeeperVelocityOverride[1] = 0;
    if (Ball.BallState.position.y <= kCrossbarHeight) return kWatchClip;
    return ReachUpClip(&delay);
  }

  const std::int32_t k = plan[0];
  if (k < 0 || k >= kPredictionTicks) return -1;
  std::int32_t t = k - Ball.prediction_head;
  if (k < Ball.prediction_head) t += kPredictionTicks;
  const std::int16_t clip = Match.PossessionTeam == 1 - team
                                ? ChooseDiveClip(keeper, k, std::abs(r))
                                : NoSaveForOwnBall(k);
  if (clip == -1) return -1;
  const std::int32_t c = GetTicksToContact(clip);
  if (t > c / 2 + c / 4) return -1;  // too early to go yet

  keeper.mirrored = r < 0 ? 1 : 0;
  if (t < c || t == 0) delay = c - t;
  if (t == 0) {
    // The ball is at him now: a keeper this far to the side of its path is
    // beaten already.
    const std::int32_t gap = KeeperDecisions.KeeperLateralGap;
    if (std::abs(gap) >= Ball.BallRadius + kLateralMargin) {
      delay = 0;
      return -1;
    }
    --delay;
    plan[0] = 1;
  }
  if (plan[3] != 0) {
    const std::int32_t out = team == 0 ? -kStepOut : kStepOut;
    keeper.target = keeper.position;
    keeper.target.x = Word(keeper.position.x + out);
  } else {
    keeper.target = Ball.BallState.position;
  }
  FacePoint(keeper, keeper.target);
  if (IsOtherFootDive(clip)) FlipFoot(keeper);
  return clip;
}

std::int16_t ChooseDiveClip(PlayerRecord& keeper, std::int32_t entry, std::int32_t distance) {
  if (entry < 0 || entry >= kPredictionTicks) return -1;
  const std::int32_t h = Ball.BallPrediction[entry].position.y;
  const std::int32_t r = keeper.height_scale;
  if (CurrentSettings().KeeperDiveStyle[TeamOf(keeper)] != 0) {
    return DiveByWideTable(distance, h, r);
  }
  return DiveByNarrowTable(distance, h, r);
}

std::int16_t ChooseDiveFromStick(PlayerRecord& keeper, std::int32_t* delay_out, std::int32_t slot) {
  std::int32_t unused_delay = 0;
  std::int32_t& delay = delay_out ? *delay_out : unused_delay;
  delay = 0;
  if (slot < 0 || slot >= kControllerSlots) return -1;
  const ControlInput& input = CurrentControlInput(slot);
  const std::int32_t crossing = FirstCrossing(keeper);
  if (input.AxisX != 0 && crossing < kNoCrossing) {
    // A dive to the side the stick leans, high or low by the stick.
    NextRandom();  // drawn, and its value never used
    const std::int16_t clip = input.AxisZ > 0 ? 189 : input.AxisZ == 0 ? 11 : 104;
    FaceBall(keeper);
    keeper.mirrored = input.AxisX < 0 ? 1 : 0;
    if (clip == 104) FlipFoot(keeper);
    delay = TicksToContactFrom(clip, crossing);
    return clip;
  }
  if (crossing >= kStickWaitTicks) return -1;
  // No side chosen and the ball close: he saves where he stands.
  NextRandom();  // drawn, and its value never used
  const std::int16_t clip = input.AxisZ > 0 ? 123 : input.AxisZ == 0 ? 1 : 3;
  FaceBall(keeper);
  keeper.mirrored = 0;
  delay = TicksToContactFrom(clip, crossing);
  return clip;
}

std::int16_t ChooseRandomDive(PlayerRecord& keeper, std::int32_t* delay_out, std::int32_t) {
  std::int32_t unused_delay = 0;
  std::int32_t& delay = delay_out ? *delay_out : unused_delay;
  delay = 0;
  const bool one_side = NextRandom() < kEvenOdds;
  const std::int32_t crossing = FirstCrossing(keeper);
  if (crossing >= kNoCrossing) return -1;
  const std::int32_t draw = NextRandom();
  const std::int16_t clip = draw < 8000 ? 13 : draw < 16000 ? 11 : draw < 24000 ? 104 : 106;
  FaceBall(keeper);
  keeper.mirrored = one_side ? 1 : 0;
  if (clip == 104 || clip == 106) FlipFoot(keeper);
  delay = TicksToContactFrom(clip, crossing);
  return clip;
}

std::int16_t NoSaveForOwnBall(std::int32_t) { return -1; }
