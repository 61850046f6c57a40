#include "match/keeper_saves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/keeper_decisions.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/motion_frame.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "records/match_settings.h"

namespace {

// Every point the engine stores is a 16-bit word; a crossing of two nearly
// parallel lines can lie far beyond the pitch and is held to this.
constexpr std::int64_t kFarthestCrossing = 32000;

std::int16_t HoldCrossing(std::int64_t v) {
  if (v > kFarthestCrossing) v = kFarthestCrossing;
  if (v < -kFarthestCrossing) v = -kFarthestCrossing;
  return static_cast<std::int16_t>(v);
}

std::int32_t SignClass(std::int64_t v) { return (v > 0) - (v < 0); }

const AnimationClip& ClipOf(const PlayerRecord& player) {
  return player.clip_record ? *player.clip_record : ClipRecordFor(player.clip);
}

// The hand offset of the keeper's clip at its contact, or at the current
// frame once the clock is past the contact: relative to the root, along
// and across the facing, height negative upwards. False when the clip has
// no frames to read.
bool HandOffset(const PlayerRecord& keeper, const AnimationClip& clip, std::int32_t* along,
                std::int32_t* height, std::int32_t* across) {
  if (keeper.clip_clock <= clip.contact_time) {
    *along = clip.contact_ball_x;
    *height = clip.contact_ball_y;
    *across = clip.contact_ball_z;
    return true;
  }
  if (!clip.frames || clip.frame_count <= 0) return false;
  std::int32_t index = Mul32(keeper.clip_clock, clip.frame_count) >> 12;
  if (index < 0) index = 0;
  if (index >= clip.frame_count) index = clip.frame_count - 1;
  const MotionFrame& frame = clip.frames[index];
  *along = frame.ball_x;
  *height = frame.ball_y;
  *across = frame.ball_z;
  return true;
}

// Where the keeper's hand is in this clip, when the clip carries one within
// reach of his root; otherwise his own position.
Point3 SavePoint(const PlayerRecord& keeper, const AnimationClip& clip) {
  std::int32_t along = 0, height = 0, across = 0;
  if (!HandOffset(keeper, clip, &along, &height, &across)) return keeper.position;
  const std::int32_t bx = Mul32(along, keeper.build_scale) >> 12;
  const std::int32_t by = Mul32(height, keeper.height_scale) >> 12;
  const std::int32_t bz = Mul32(across, keeper.build_scale) >> 12;
  const double reach = std::sqrt(static_cast<double>(bx) * bx + static_cast<double>(by) * by +
                                 static_cast<double>(bz) * bz);
  if (static_cast<std::int64_t>(reach) > kNoBallDistance) return keeper.position;
  const std::int32_t c = keeper.facing_cos;
  const std::int32_t s = keeper.facing_sin;
  Point3 hand = keeper.position;
  if (keeper.mirrored) {
    hand.x = static_cast<std::int16_t>(keeper.position.x + (Mul32(bx, c) >> 12) -
                                       (Mul32(bz, s) >> 12));
    hand.z = static_cast<std::int16_t>(keeper.position.z - (Mul32(bx, s) >> 12) -
                                       (Mul32(bz, c) >> 12));
  } else {
    hand.x = static_cast<std::int16_t>(keeper.position.x + (Mul32(bx, c) >> 12) +
                                       (Mul32(bz, s) >> 12));
    hand.z = static_cast<std::int16_t>(keeper.position.z + (Mul32(bz, c) >> 12) -
                                       (Mul32(bx, s) >> 12));
  }
  hand.y = static_cast<std::int16_t>(keeper.position.y - by);
  return hand;
}

}  // namespace

bool IsInKeeperArea(const Point3& point) {
  constexpr std::int32_t kHalfWidth = 3940;
  constexpr std::int32_t kDepth = 3152;
  const std::int32_t across = point.z - Pitch.PitchCentreZ;
  if (across <= -kHalfWidth || across >= kHalfWidth) return false;
  return point.x < kDepth || point.x > Pitch.PitchLength - kDepth;
}

namespace {

// The save line runs through the save point across the keeper's facing; the
// side of it a point lies on: -1, 0 or 1.
std::int32_t SideOfSaveLine(const Point3& save, PlaneVector forward, const Point3& p) {
  return SignClass(static_cast<std::int64_t>(p.x - save.x) * forward.x +
                   static_cast<std::int64_t>(p.z - save.z) * forward.z);
}

// Where the path from `from` to `to` meets the save line, into KeeperContactPoint.
void MarkSaveLineCrossing(const Point3& save, PlaneVector forward, const Point3& from,
                          const Point3& to) {
  const std::int32_t dx = to.x - from.x;
  const std::int32_t dz = to.z - from.z;
  const auto length = TrueLength(dx, dz);
  PlaneVector direction{};
  if (length != 0) direction = {(dx * 4096) / length, (dz * 4096) / length};
  const Point3 crossing = IntersectPath(from, save, direction, forward);
  KeeperContactPoint.x = crossing.x;
  KeeperContactPoint.z = crossing.z;
  KeeperContactPoint.offset_x = static_cast<std::int16_t>(save.x - crossing.x);
  KeeperContactPoint.offset_z = static_cast<std::int16_t>(save.z - crossing.z);
}

PlaneVector ForwardOf(const PlayerRecord& keeper) {
  return {keeper.facing_cos, -keeper.facing_sin};
}

}  // namespace

bool BallPathCrosses(PlayerRecord& keeper, const Point3& from, const Point3& to, bool use_hand) {
  Point3 save = keeper.position;
  if (use_hand) {
    const AnimationClip& clip = ClipOf(keeper);
    if (clip.contact_time == 0) return false;
    save = SavePoint(keeper, clip);
  }
  // The path crosses the line when its ends lie on different sides.
  const PlaneVector forward = ForwardOf(keeper);
  if (SideOfSaveLine(save, forward, from) == SideOfSaveLine(save, forward, to)) return false;
  MarkSaveLineCrossing(save, forward, from, to);
  return true;
}

std::int32_t FirstPredictedCrossing(const PlayerRecord& keeper, const Point3& from) {
  const Point3 save = keeper.position;
  const PlaneVector forward = ForwardOf(keeper);
  const std::int32_t start = SideOfSaveLine(save, forward, from);
  for (std::int32_t i = 0; i < kPredictionTicks; ++i) {
    const Point3& to = GetPredictedBall(i).position;
    if (SideOfSaveLine(save, forward, to) != start) {
      MarkSaveLineCrossing(save, forward, from, to);
      return i;
    }
  }
  return kPredictionTicks;
}

Point3 IntersectPath(const Point3& point, const Point3& line_point, PlaneVector direction,
                     PlaneVector normal) {
  // In 64 bits: the products of a 16-bit point and a direction or normal fit
  // 32 bits for unit vectors, but a path nearly parallel to the line makes
  // t large, and t x direction would overflow 32 bits.
  const std::int64_t e = ((static_cast<std::int64_t>(direction.x) * normal.x) >> 12) +
                         ((static_cast<std::int64_t>(direction.z) * normal.z) >> 12);
  if (e == 0) return point;
  const std::int64_t gap = ((static_cast<std::int64_t>(line_point.x) * normal.x) >> 12) -
                           ((static_cast<std::int64_t>(point.x) * normal.x) >> 12) +
                           ((static_cast<std::int64_t>(line_point.z) * normal.z) >> 12) -
                           ((static_cast<std::int64_t>(point.z) * normal.z) >> 12);
  std::int64_t t = (gap * 4096) / e;
  // Past this any direction component but 0 puts the crossing beyond the
  // held range on the same side, so bounding t changes no result and keeps
  // the products below in 64 bits.
  constexpr std::int64_t kFarthestStep = std::int64_t{1} << 31;
  if (t > kFarthestStep) t = kFarthestStep;
  if (t < -kFarthestStep) t = -kFarthestStep;
  Point3 out = point;
  out.x = HoldCrossing(point.x + ((t * direction.x) >> 12));
  out.z = HoldCrossing(point.z + ((t * direction.z) >> 12));
  return out;
}

namespace {

constexpr std::int16_t kSmotherClip = 2;
constexpr std::int16_t kTipOverClip = 4;
constexpr std::int16_t kFeetGatherClip = 22;
constexpr std::int16_t kHighGatherClip = 124;
constexpr std::int16_t kSlideOutClip = 56;
constexpr std::int16_t kKnockedDownClip = 171;
constexpr std::int16_t kRunClip = 41;

// The ball is within reach of his hands below this distance.
constexpr std::int32_t kHandsReach = 1025;
constexpr std::int32_t kNoHandPosition = 32000;
constexpr std::int32_t kHandOffPitch = -1;
// A shot harder than this (octagonal, 8 fraction bits) may beat his grip.
constexpr std::int32_t kHardShotSpeed = 48000;
// A hand this near a goal line pushes the ball away rather than risk
// holding it over the line.
constexpr std::int32_t kGoalLineMargin = 16;
// A keeper steered by a user against a side with no user reaches this
// share (of 4096) of the computer's radius.
constexpr std::int32_t kUserReachShare = 2560;
// The smother reaches a ball lower than this, and only this far.
constexpr std::int32_t kSmotherBallHeight = 384;
constexpr std::int32_t kSmotherReach = 512;

constexpr std::int32_t kSaveSound = 11;
constexpr std::int32_t kLoudCatchSpeed = 16384;
constexpr std::int32_t kRemarkPenaltySave = 57;
constexpr std::int32_t kRemarkCatch = 50;
constexpr std::int32_t kRemarkParry = 51;

// Players this near a smothering keeper are brought down.
constexpr std::int32_t kSmotherKnockReach = 256;
// Claiming the ball: at an attacker's feet, and loose.
constexpr std::int32_t kClaimReach = 1024;
constexpr std::int32_t kSmotherStartReach = 768;
constexpr std::int32_t kLowBall = 128;
constexpr std::int32_t kGatherReach = 257;
constexpr std::int32_t kGatherSpeed = 24000;
// The high gather waits this much of clock before the ball is his.
constexpr std::int32_t kHighGatherClock = 1700;

// The interception: the predicted point must be reachable in fewer ticks
// than this, and the search ends at this many ticks ahead.
constexpr std::int32_t kInterceptReachTicks = 26;
constexpr std::int32_t kInterceptLastTick = 12;

// The clips whose contact holds the ball, and the diving parries.
constexpr ClipSet kCatchClips = {1, 2, 3, ClipRange(104, 107), 118, 123};
constexpr ClipSet kBlockClips = {1, 2};
constexpr ClipSet kDivingParryClips = {ClipRange(7, 11), 13, 14, 17, 188, 189};
constexpr ClipSet kDeflectingClips = {7, 8};
// Saves that meet an intercepted ball facing out from the goal.
constexpr ClipSet kGoalFacingSaves = {ClipRange(1, 4),  ClipRange(7, 9), 11, ClipRange(13, 14),
                                      ClipRange(17, 18), 20, 34, 50, 71, ClipRange(188, 189)};
// The actions in which he cannot gather or claim a ball.
constexpr std::int16_t kBusyClasses[] = {ACTION_GET_UP, ACTION_KICK_FROM_START, ACTION_CLASS_15,
                                         ACTION_VOLLEY, ACTION_CLASS_21};

// At a penalty only these clips meet the ball, and only below a height.
struct PenaltySaveRow {
  ClipSet clips;
  std::int32_t below;
};
constexpr PenaltySaveRow kPenaltySaveRows[] = {
    {{1, 11}, 512},
    {{3, 4, 104, 106}, 768},
    {{13, 123}, 256},
};

// The pick-up clip by the ball's height, as a share (of 4096) of his.
struct PickUpRow {
  std::int32_t below;
  std::int16_t clip;
};
constexpr PickUpRow kPickUpRows[] = {{192, 2}, {384, 1}, {540, 3}, {768, 4}};

std::int32_t TeamOf(const PlayerRecord& keeper) { return keeper.team == 1 ? 1 : 0; }

bool PenaltyKickOrShootOut() {
  return Match.PeriodCode == PERIOD_SHOOT_OUT || Match.PenaltyTimer != 0;
}

bool OffPitchX(std::int32_t x) { return x < 0 || x > Pitch.PitchLength; }

bool MayHandle(const PlayerRecord& keeper) {
  if (keeper.ball_distance >= kHandsReach) return false;
  for (std::int16_t busy : kBusyClasses) {
    if (keeper.action_class == busy) return false;
  }
  return true;
}

void StopKeeper(PlayerRecord& keeper) { keeper.velocity = {}; }

void StopBallDead() {
  Ball.BallState.velocity_x = 0;
  Ball.BallState.velocity_y = 0;
  Ball.BallState.velocity_z = 0;
}

// Where his hand holds the ball at `clock` of his clip: the ball is put
// there for a moment and everything it touched put back. False when that
// frame carries no ball.
bool HandPointAt(PlayerRecord& keeper, std::int32_t clock, Point3* hand) {
  const Point3 ball = Ball.BallState.position;
  const std::int16_t kick_flag = Match.KickFlag;
  const std::int32_t kept_clock = keeper.clip_clock;
  keeper.clip_clock = clock;
  const bool placed = GetBallOffsetFromFoot(keeper, 1) != 0;
  *hand = Ball.BallState.position;
  keeper.clip_clock = kept_clock;
  Ball.BallState.position = ball;
  Match.KickFlag = kick_flag;
  return placed;
}

bool InPenaltySaveReach(std::int16_t clip, std::int32_t height) {
  for (const PenaltySaveRow& row : kPenaltySaveRows) {
    if (row.clips.Has(clip)) return height < row.below;
  }
  return false;
}

std::int32_t ReachOf(const PlayerRecord& keeper) {
  const std::int32_t control = keeper.control;
  std::int32_t reach = 0;
  switch (keeper.clip) {
    case kSmotherClip:
      reach = Ball.BallState.position.y < kSmotherBallHeight ? kSmotherReach : 0;
      break;
    case 118:
    case 123:
      reach = 256 - ((256 - control) >> 3);
      break;
    default:
      reach = 256 - ((256 - control) >> 1);
      break;
  }
  const std::int32_t team = TeamOf(keeper);
  const std::int16_t* counts = ControllerSlots.TeamControllerCounts;
  if (counts[1 - team] == 0 && counts[team] > 0) reach = reach * kUserReachShare / 4096;
  return reach;
}

// Whether he holds a ball his clip does not decide: a hard shot may beat
// his grip, by his handling and control against a draw.
std::int32_t GripOnHardShot(const PlayerRecord& keeper) {
  // The octagonal speed in 64 bits, whatever the velocity words hold.
  const std::int64_t vx = std::llabs(Ball.BallState.velocity_x);
  const std::int64_t vz = std::llabs(Ball.BallState.velocity_z);
  if (vx + vz - (std::min(vx, vz) >> 1) <= kHardShotSpeed) return KEEPER_CATCH;
  const std::int32_t handling = CurrentSettings().KeeperHandling[TeamOf(keeper)];
  const std::int32_t chance = 768 - handling - keeper.control;
  return (NextRandom() & 1023) < chance ? KEEPER_PARRY : KEEPER_CATCH;
}

void CountShotOnTarget(const PlayerRecord& striker) {
  PlayerMatchStatsRow* row = StatsRowOf(striker);
  if (row && row->shots_on_target < row->shots && row->shots_on_target < 255) {
    ++row->shots_on_target;
  }
}

void SaySave(std::int32_t event, std::int32_t chance_class) {
  MatchPresentation.SayEvent(PenaltyKickOrShootOut() ? kRemarkPenaltySave : event, chance_class,
                             0);
}

// The diving parry goes a quarter turn to his side of the dive, by the half
// he keeps goal in and his foot flag; the shoot-out's kicks all go to the
// goal at x = 0 and its parries lean a little one way.
std::int32_t DivingParrySide(const PlayerRecord& keeper) {
  const bool shoot_out = Match.PeriodCode == PERIOD_SHOOT_OUT;
  const std::int32_t one_way = shoot_out ? -944 : -1024;
  const std::int32_t other_way = shoot_out ? 1056 : 1024;
  const bool low_half = keeper.position.x < Pitch.PitchCentreX;
  const bool foot_zero = keeper.mirrored == 0;
  return low_half == foot_zero ? one_way : other_way;
}

// The new ball velocity of a parry or deflection by his clip.
void DeflectBall(PlayerRecord& keeper) {
  BallStateRecord& ball = Ball.BallState;
  const std::int32_t bx = ball.velocity_x >> 8;
  const std::int32_t bz = ball.velocity_z >> 8;
  const std::int32_t s = TrueLength(bx, bz);
  const std::int32_t a = AngleOf(keeper.facing_cos, keeper.facing_sin);
  const std::int32_t goal_distance = KeeperDecisions.BallGoalDistance;
  std::int32_t kick[4] = {};
  if (kBlockClips.Has(keeper.clip)) {
    ComputeKickVelocity(kick, (s + 64) * 16, 682, 1);
    ball.velocity_x = Mul32(CosOf(a, 4096), kick[0]) >> 4;
    ball.velocity_z = Mul32(SinOf(a, -4096), kick[0]) >> 4;
    ball.velocity_y >>= 1;
  } else if (keeper.clip == kTipOverClip) {
    // Tipped over the bar: the farther out he is the higher it goes, but
    // never steeper than this.
    const std::int32_t lift = std::min(goal_distance / 2 + 682, 900);
    ComputeKickVelocity(kick, (s + 64) * 16 + goal_distance / 4, lift, 1);
    ball.velocity_x = -(Mul32(CosOf(a, 4096), kick[0]) >> 4);
    ball.velocity_z = -(Mul32(SinOf(a, -4096), kick[0]) >> 4);
    ball.velocity_y = Mul32(kick[1], 128);
  } else if (kDivingParryClips.Has(keeper.clip)) {
    ComputeKickVelocity(kick, (s + 96) * 16 + goal_distance / 4, 682, 1);
    const std::int32_t spread = keeper.control + 256;
    const std::int32_t draw = NextRandom();
    const std::int32_t error = spread > 0 ? draw % spread - (spread >> 1) : 0;
    const std::int32_t theta = error + DivingParrySide(keeper);
    ball.velocity_x = Mul32(CosOf(theta, 4096), kick[0]) >> 5;
    ball.velocity_z = Mul32(SinOf(theta, -4096), kick[0]) >> 5;
    ball.velocity_y = Mul32((NextRandom() & 31) + 80, kick[1]);
  } else if (s != 0) {
    // Off his body: the path mirrored along x at half the speed.
    const auto ux = static_cast<std::int32_t>(static_cast<std::int64_t>(bx) * 4096 / s);
    const auto uz = static_cast<std::int32_t>(static_cast<std::int64_t>(bz) * 4096 / s);
    const std::int32_t theta = 2048 - AngleOf(ux, uz);
    ball.velocity_x = Mul32(CosOf(theta, 4096), s) >> 5;
    ball.velocity_z = Mul32(SinOf(theta, 4096), s) >> 5;
    ball.velocity_y = Mul32(ball.velocity_y, 2);
  }
}

// Gathered at once: the ball is in his hands and a keeper ball follows.
void HoldBallNow(PlayerRecord& keeper) {
  const std::int32_t team = TeamOf(keeper);
  Match.PossessionTeam = static_cast<std::int16_t>(team);
  Match.KickFlag = static_cast<std::int16_t>(team + 1);
  Ball.BallState.position = keeper.position;
  StopBallDead();
  StartKeeperBall(keeper);
  Match.BallHolder = &keeper;
  KeeperDecisions.KeeperHoldTicks = 0;
  KeeperDecisions.KeeperVelocityOverride[0] = 0;
  KeeperDecisions.KeeperVelocityOverride[1] = 0;
}

Point3 GoalCentreOf(const PlayerRecord& keeper) {
  return {static_cast<std::int16_t>(TeamOf(keeper) == 0 ? Pitch.PitchLength : 0), 0,
          Pitch.PitchCentreZ};
}

}  // namespace

std::int32_t KeeperContactTest(PlayerRecord& keeper) {
  if (Match.RestartCode != RESTART_NONE || keeper.action_class == ACTION_CLASS_21 ||
      KeeperDecisions.ParryRegistered == 1) {
    return KEEPER_NO_CONTACT;
  }
  const Point3 ball = Ball.BallState.position;
  if (OffPitchX(ball.x)) return KEEPER_NO_CONTACT;
  if (keeper.ball_distance >= kHandsReach && keeper.clip != kSmotherClip) return KEEPER_NO_CONTACT;
  if (PenaltyKickOrShootOut() && !InPenaltySaveReach(keeper.clip, ball.y)) return KEEPER_NO_CONTACT;

  // Where the ball's path crosses the line of his hand, the gap along it;
  // else how far the ball is from his hand now.
  std::int32_t gap = 0;
  if (BallPathCrosses(keeper, ball, GetPredictedBall(0).position, true)) {
    if (OffPitchX(KeeperContactPoint.x)) return KEEPER_NO_CONTACT;
    gap = TrueLength(KeeperContactPoint.offset_x, KeeperContactPoint.offset_z);
  } else {
    gap = HandToBallDistance(keeper);
    if (gap == kHandOffPitch) return KEEPER_NO_CONTACT;
  }
  if (gap > ReachOf(keeper)) return KEEPER_NO_CONTACT;

  const std::int32_t contact = ClipOf(keeper).contact_time;
  const std::int32_t step = keeper.clock_step;
  if (Match.KickFlag != 0) {
    // The ball at someone's feet: only at the moment of the contact.
    if (keeper.clip_clock < contact - step || keeper.clip_clock > contact + step) {
      return KEEPER_NO_CONTACT;
    }
    if (kCatchClips.Has(keeper.clip)) return KEEPER_CATCH;
    if (keeper.action_class == ACTION_KICK_FROM_START) keeper.clip_clock = contact;
    return KEEPER_PARRY;
  }
  if (keeper.clip_clock < contact - 4 * step) return KEEPER_NO_CONTACT;
  if (keeper.action_class == ACTION_KICK_FROM_START) {
    Point3 hand;
    if (HandPointAt(keeper, keeper.clip_clock - step, &hand) &&
        (hand.x > Pitch.PitchLength - kGoalLineMargin || hand.x < kGoalLineMargin)) {
      return KEEPER_PARRY;
    }
  }
  if (kCatchClips.Has(keeper.clip)) return KEEPER_CATCH;
  if (kDeflectingClips.Has(keeper.clip)) return KEEPER_PARRY;
  return GripOnHardShot(keeper);
}

std::int32_t KeeperContactTestAndStore(PlayerRecord& keeper) {
  const std::int32_t contact = KeeperContactTest(keeper);
  if (contact != KEEPER_NO_CONTACT) KeeperDecisions.KeeperSavePoint = Ball.BallState.position;
  return contact;
}

std::int32_t HandToBallDistance(PlayerRecord& keeper) {
  Point3 hand;
  if (!HandPointAt(keeper, keeper.clip_clock, &hand)) return kNoHandPosition;
  if (OffPitchX(hand.x)) return kHandOffPitch;
  KeeperContactPoint.x = hand.x;
  KeeperContactPoint.z = hand.z;
  return OctagonalDistance(hand, Ball.BallState.position);
}

void KeeperTakesBall(PlayerRecord& keeper) {
  if (keeper.clip == kSmotherClip) {
    // Diving at an attacker's feet brings down whoever is on top of the
    // ball, unless a hurdling player rides it.
    UpdateNearestPlayers(keeper, 2);
    const std::int16_t nearest[2][2] = {{keeper.nearest_team1, keeper.nearest_team1_distance},
                                        {keeper.nearest_team0, keeper.nearest_team0_distance}};
    for (const auto& [index, distance] : nearest) {
      if (index < 0 || index >= kMatchRecordCount || distance > kSmotherKnockReach) continue;
      PlayerRecord& other = Match.MatchPlayers[index];
      if (other.action_class == ACTION_HURDLE && NextRandom() / 8 >= other.control) return;
      SetPlayerAnimation(other, kKnockedDownClip);
    }
  }
  if (Ball.ball_speed > kLoudCatchSpeed) MatchPresentation.QueueSoundEffect(kSaveSound, 0);
  SaySave(kRemarkCatch, PenaltyKickOrShootOut() ? 3 : 2);
  if (keeper.clip_clock >= ClipOf(keeper).contact_time) GetBallOffsetFromFoot(keeper, 1);
  Match.KickFlag = static_cast<std::int16_t>(TeamOf(keeper) + 1);
  ResetKickMeters();
  StopBallDead();
  StopKeeper(keeper);
  StartKeeperBall(keeper);
  Match.BallHolder = &keeper;
}

void KeeperTouchesBall(PlayerRecord& keeper) {
  if (KeeperDecisions.ParryRegistered == 0 && Ball.LastStriker &&
      Ball.LastStriker == Match.BallHolder) {
    CountShotOnTarget(*Ball.LastStriker);
  }
  Match.BallHolder = &keeper;
  Match.PossessionTeam = static_cast<std::int16_t>(TeamOf(keeper));
  Match.KickFlag = 0;
  ResetKickMeters();
  StopKeeper(keeper);
  DeflectBall(keeper);

  if (!PenaltyKickOrShootOut()) {
    // The ball leaves from his hand, at the contact when he has not reached
    // it yet.
    const std::int32_t clock = keeper.clip_clock;
    const std::int32_t contact = ClipOf(keeper).contact_time;
    if (clock < contact) keeper.clip_clock = contact;
    GetBallOffsetFromFoot(keeper, 1);
    keeper.clip_clock = clock;
  }
  // One tick of the new velocity back, so that the ball's next step starts
  // from the hand.
  BallStateRecord& ball = Ball.BallState;
  const auto back = [](std::int16_t at, std::int32_t velocity) {
    // In 64 bits: a velocity near the end of its word must not overflow.
    return static_cast<std::int16_t>((std::int64_t{at} * 256 - velocity) >> 8);
  };
  ball.position.x = back(ball.position.x, ball.velocity_x);
  ball.position.y = back(ball.position.y, ball.velocity_y);
  ball.position.z = back(ball.position.z, ball.velocity_z);

  SaySave(kRemarkParry, 2);
  if (Match.PeriodCode != PERIOD_SHOOT_OUT) Match.PenaltyTimer = 0;
  KeeperDecisions.ParryRegistered = 1;
  MatchPresentation.QueueSoundEffect(kSaveSound, 0);
}

std::int16_t PickUpClip(PlayerRecord& keeper, const Point3& ball) {
  if (PenaltyKickOrShootOut()) return -1;
  const std::int32_t height = ball.y;
  const std::int32_t scale = keeper.height_scale;
  for (const PickUpRow& row : kPickUpRows) {
    if (height < scale * row.below / 4096) return row.clip;
  }
  return kHighGatherClip;
}

std::int16_t ChooseCatchClip(PlayerRecord& keeper, const Point3& point, std::int32_t ticks_left) {
  if (!MayHandle(keeper)) return keeper.clip;
  NextRandom();  // drawn, and its value never used
  if (Match.PossessionTeam != 1 - TeamOf(keeper) || !IsInKeeperArea(point)) return -1;
  const std::int16_t clip = PickUpClip(keeper, point);
  if (clip < 0 || ClipRecordFor(clip).contact_frame / 2 > ticks_left) return -1;
  return clip;
}

std::int16_t TryKeeperInterception(PlayerRecord& keeper, std::int32_t ticks_ahead,
                                   std::int32_t prediction_index) {
  // He cannot gather a ball now, so no predicted one either: the search
  // would end on his current clip.
  if (!MayHandle(keeper)) return 0;
  if (prediction_index < 0 || prediction_index >= kPredictionTicks) return 0;
  const AnimationClip& run = ClipRecordFor(kRunClip);
  if (run.frame_count <= 0) return 0;
  const std::int32_t step =
      GetAnimationRunSpeed(keeper, ACTION_RUN_TO_TARGET, kRunClip) / run.frame_count;
  if (step <= 0) return 0;
  const auto ticks_to = [&](const Point3& point) {
    return (OctagonalDistance(keeper.position, point) + step / 2) / step;
  };

  std::int32_t slot = prediction_index;
  std::int32_t run_ticks = ticks_to(Ball.BallPrediction[slot].position);
  if (run_ticks >= kInterceptReachTicks) return 0;
  std::int16_t clip = -1;
  while (ticks_ahead > run_ticks) {
    clip = ChooseCatchClip(keeper, Ball.BallPrediction[slot].position, ticks_ahead - run_ticks);
    if (clip != -1) break;
    ++ticks_ahead;
    slot = (slot + 1) % kPredictionTicks;
    if (ticks_ahead >= kInterceptLastTick) break;
    const std::int32_t next = ticks_to(Ball.BallPrediction[slot].position);
    if (next > run_ticks) break;  // the ball runs away from him
    run_ticks = next;
  }
  if (clip == -1) return 0;

  const Point3 entry = Ball.BallPrediction[slot].position;
  const Point3 from = kGoalFacingSaves.Has(clip) ? GoalCentreOf(keeper) : keeper.position;
  std::int16_t distance = 0;
  GetDirectionTo(entry, from, &keeper.facing_cos, &keeper.facing_sin, &distance);
  // He stands where the clip's contact meets the ball at the entry.
  const AnimationClip& record = ClipRecordFor(clip);
  const std::int32_t bx = Mul32(record.contact_ball_x, keeper.build_scale) >> 12;
  const std::int32_t bz = Mul32(record.contact_ball_z, keeper.build_scale) >> 12;
  const std::int32_t c = keeper.facing_cos;
  const std::int32_t s = keeper.facing_sin;
  Point3 stand = entry;
  stand.x = Word(entry.x - ((Mul32(bx, c) >> 12) + (Mul32(bz, s) >> 12)));
  stand.z = Word(entry.z - ((Mul32(bz, c) >> 12) - (Mul32(bx, s) >> 12)));
  const std::int32_t run_time = ticks_to(stand);
  const std::int32_t spare = ticks_ahead - run_time;
  if (spare != record.contact_frame / 2) return 0;
  // He starts the clip late, skipping what the spare ticks do not cover,
  // so that the contact comes as the ball arrives.
  SetInterceptPlan(keeper, run_time, spare - record.contact_frame, stand.x, entry.y, stand.z, clip,
                   record.contact_frame - spare, keeper.facing_cos, keeper.facing_sin);
  return clip;
}

std::int16_t KeeperClaimBall(PlayerRecord& keeper, std::int32_t* delay_out) {
  std::int32_t unused_delay = 0;
  std::int32_t& delay = delay_out ? *delay_out : unused_delay;
  delay = 0;
  if (!MayHandle(keeper)) return keeper.clip;
  const std::int32_t team = TeamOf(keeper);
  const Point3 ball = Ball.BallState.position;
  const bool open_play = Match.RestartCode == RESTART_NONE;

  if (open_play && Match.KickFlag == (1 - team) + 1 && Match.BallHolder != &keeper &&
      ball.y < kLowBall) {
    // An attacker has the ball at his feet.
    if (keeper.ball_distance < kClaimReach && !IsInKeeperArea(ball)) {
      // Outside his area he may not use his hands: he goes in feet first.
      std::int16_t c = 0, s = 0, d = 0;
      GetDirectionTo(ball, keeper.position, &c, &s, &d);
      keeper.target = keeper.position;
      keeper.target.x = Word(keeper.position.x - c);
      keeper.target.z = Word(keeper.position.z + s);
      FacePoint(keeper, ball);
      return kSlideOutClip;
    }
    if (keeper.ball_distance < kSmotherStartReach) return StartSmother(keeper, &delay);
  }

  if (keeper.ball_distance < kGatherReach && Ball.ball_speed <= kGatherSpeed && open_play &&
      keeper.contact_done == 0) {
    ResetKickMeters();
    if (!IsInKeeperArea(ball) || Match.PossessionTeam == team || ball.y <= kLowBall) {
      // At his feet: he plays it on.
      Match.BallHolder = &keeper;
      Match.KickFlag = static_cast<std::int16_t>(team + 1);
      Match.PossessionTeam = static_cast<std::int16_t>(team);
      return kFeetGatherClip;
    }
    const std::int16_t clip = PickUpClip(keeper, ball);
    if (clip == kHighGatherClip) {
      const std::int32_t step = ClipRecordFor(kHighGatherClip).clock_step;
      delay = step != 0 ? kHighGatherClock / step : 0;
      return clip;
    }
    if (clip < 0) return keeper.clip;
    delay = GetTicksToContact(clip);
    HoldBallNow(keeper);
    return clip;
  }
  return keeper.clip;
}

std::int16_t StartSmother(PlayerRecord& keeper, std::int32_t* delay_out) {
  if (delay_out) *delay_out = GetTicksToContact(kSmotherClip) - 1;
  keeper.target = Ball.BallState.position;
  FacePoint(keeper, keeper.target);
  KeeperDecisions.KeeperVelocityOverride[0] = 0;
  KeeperDecisions.KeeperVelocityOverride[1] = 0;
  return kSmotherClip;
}
