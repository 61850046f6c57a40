#include "match/keeper_saves.h"

#include <cmath>
#include <cstdint>

#include "match/animation_clips.h"
#include "match/geometry.h"
#include "match/motion_frame.h"
#include "match/pitch_dimensions.h"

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

bool BallPathCrosses(PlayerRecord& keeper, const Point3& from, const Point3& to, bool use_hand) {
  Point3 save = keeper.position;
  if (use_hand) {
    const AnimationClip& clip = ClipOf(keeper);
    if (clip.contact_time == 0) return false;
    save = SavePoint(keeper, clip);
  }
  // The save line runs through the save point across the keeper's facing:
  // the path crosses it when its ends lie on different sides.
  const PlaneVector forward{keeper.facing_cos, -keeper.facing_sin};
  const auto side_of = [&](const Point3& p) {
    return SignClass(static_cast<std::int64_t>(p.x - save.x) * forward.x +
                     static_cast<std::int64_t>(p.z - save.z) * forward.z);
  };
  if (side_of(from) == side_of(to)) return false;

  const std::int32_t dx = to.x - from.x;
  const std::int32_t dz = to.z - from.z;
  const auto length = static_cast<std::int32_t>(
      std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz));
  PlaneVector direction{};
  if (length != 0) direction = {(dx * 4096) / length, (dz * 4096) / length};
  const Point3 crossing = IntersectPath(from, save, direction, forward);
  KeeperContactPoint.x = crossing.x;
  KeeperContactPoint.z = crossing.z;
  KeeperContactPoint.offset_x = static_cast<std::int16_t>(save.x - crossing.x);
  KeeperContactPoint.offset_z = static_cast<std::int16_t>(save.z - crossing.z);
  return true;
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

// Least forms until the keepers' saves come in: the keeper never meets the ball.
std::int32_t KeeperContactTest(PlayerRecord&) { return 0; }
std::int32_t KeeperContactTestAndStore(PlayerRecord&) { return 0; }
std::int32_t HandToBallDistance(PlayerRecord&) { return 32000; }
void KeeperTakesBall(PlayerRecord&) {}
void KeeperTouchesBall(PlayerRecord&) {}
std::int16_t PickUpClip(PlayerRecord&, const Point3&) { return -1; }
std::int16_t ChooseCatchClip(PlayerRecord&, const Point3&, std::int32_t) { return -1; }
std::int16_t TryKeeperInterception(PlayerRecord&, std::int32_t, std::int32_t) { return 0; }
std::int16_t KeeperClaimBall(PlayerRecord& keeper, std::int32_t* delay_out) {
  if (delay_out) *delay_out = 0;
  return keeper.clip;
}
std::int16_t StartSmother(PlayerRecord&, std::int32_t* delay_out) {
  if (delay_out) *delay_out = 0;
  return 2;
}
