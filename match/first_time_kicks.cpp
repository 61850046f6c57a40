#include "match/first_time_kicks.h"

#include "match/ball.h"
#include "match/ball_reception.h"
#include "match/contact_tuning.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/human_control.h"
#include "match/kick_direction.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/restart_positions.h"

namespace {

// The word of the human-control tuning that holds the reception range.
constexpr int kReceptionRangeWord = 4;
// A ball is met first time only below this fraction of the player's height
// (x 4096).
constexpr std::int32_t kFirstTimeHeight = 640;

constexpr std::uint16_t kShotRequest = 1;
constexpr std::uint16_t kPassRequest = 2;
constexpr std::uint16_t kHeaderRequest = 4;
constexpr std::uint16_t kAnyRequest = kShotRequest | kPassRequest | kHeaderRequest;

// Where a first-time shot or header is aimed: this far behind the goal line.
constexpr std::int32_t kBehindGoal = 4096;
constexpr std::int16_t kWideShotClip = 175;
constexpr std::int16_t kWideShotLoft = 256;

// The stick's search for a partner near the point it aims at.
constexpr std::int32_t kStickBand = 2048;
constexpr std::int32_t kStickMaxDistance = 6400;
constexpr std::int32_t kStickMode = 1;
constexpr std::int32_t kStickMinDistance = 1536;

// A first-time clip by the ball's height: the first row whose threshold
// (height scale x mul >> shift) the ball is above.
struct HeightRow {
  std::int32_t mul;
  std::int32_t shift;
  std::int16_t clip;
};
constexpr HeightRow kShotHeights[] = {
    {512, 12, 32},  // high volley
    {400, 12, 31},
    {320, 12, 15},
    {160, 12, 75},  // low volley, on the side the point lies
};
constexpr std::int16_t kLowVolleyClip = 75;
constexpr HeightRow kHeaderHeights[] = {
    {1, 3, 32},
    {35, 9, 34},
    {1, 5, 71},
    {1, 6, 50},
};
constexpr std::int16_t kLowHeaderClip = 18;
constexpr std::int16_t kHighVolleyClip = 32;

// Along the ground, by how squarely the point lies ahead of him.
constexpr std::int32_t kAheadProduct = 2048;
constexpr std::int32_t kBehindProduct = -3547;
constexpr std::int16_t kPassClip = 49;
constexpr std::int16_t kShotClip = 22;
constexpr std::int16_t kBackHeelClip = 36;
constexpr std::int16_t kSideFootClip = 112;

// A point behind the goal the player attacks, on its centre line. 4096
// behind the far goal line is one unit beyond what a 16-bit word holds; the
// point stops at the largest x a word can hold so that it still lies
// behind that goal in every difference taken from it.
Point3 BehindAttackedGoal(const PlayerRecord& player, std::int32_t team0_x) {
  Point3 point;
  const std::int32_t far_x = Pitch.PitchLength + kBehindGoal;
  point.x = Word(player.team == 1 ? (far_x > 32767 ? 32767 : far_x) : team0_x);
  point.z = Pitch.PitchCentreZ;
  return point;
}

void TakeBall(PlayerRecord& player, ControllerRecord& slot) {
  slot.AerialRequest = 0;
  Match.KickFlag = static_cast<std::int16_t>(player.team + 1);
  Match.PossessionTeam = static_cast<std::int16_t>(player.team);
  Match.BallHolder = &player;
  slot.LatchedButtons = 0;
  player.countdown = 0;
}

void Choose(std::int16_t* clip_out, std::int32_t* new_out, std::int16_t clip) {
  if (clip_out) *clip_out = clip;
  if (new_out) *new_out = 1;
}

}  // namespace

void TryFirstTimeKick(PlayerRecord& player, const ControlInput& input, ControllerRecord& slot,
                      std::int16_t* clip_out, std::int32_t* new_out, std::int32_t) {
  std::int32_t distance = 0;
  const std::int32_t range = ContactTuning.HumanControl[kReceptionRangeWord];
  if (TryReceiveBall(player, nullptr, &distance, range) == 0) return;
  if (Ball.BallState.position.y >= (player.height_scale * kFirstTimeHeight) >> 12) return;
  const std::int16_t own_flag = static_cast<std::int16_t>(player.team + 1);
  if (Match.KickFlag != 0 && !(Match.KickFlag == own_flag && Match.BallHolder == &player)) return;

  if ((slot.LatchedButtons & kAnyRequest) != 0) {
    const bool attacked_area = IsInPenaltyArea(player.position, player.team == 0 ? 1 : 0);
    if ((input.Held & (CONTROL_POWER | CONTROL_PASS)) != 0 && attacked_area) {
      // In the box a kick goes for goal: at a point behind it.
      Kicks.PassTarget = BehindAttackedGoal(player, -player.position.x);
      player.target = Kicks.PassTarget;
      FacePoint(player, Kicks.PassTarget);
    } else {
      AimWithStick(player, input, input.AxisX, input.AxisZ, 0);
      if (player.partner == nullptr) {
        // Nobody near the stick's point: the kick goes to the point itself,
        // which the kick executors take from the slot when the partner is
        // the goalkeeper.
        player.partner = &Match.MatchPlayers[player.team == 1 ? Match.TeamBStart : 0];
        slot.AimPoint[0] = Kicks.PassTarget.x;
        slot.AimPoint[1] = Kicks.PassTarget.z;
      }
    }
    const std::int16_t clip = ChooseFirstTimeClip(player, slot.LatchedButtons);
    SetLongKickAim(player, input);
    slot.AimFlags = static_cast<std::int16_t>(slot.LatchedButtons & kPassRequest);
    TakeBall(player, slot);
    if (PlayerMatchStatsRow* row = StatsRowOf(player)) ++row->passes;
    Choose(clip_out, new_out, clip);
    return;
  }

  if ((input.Held & CONTROL_SHOOT) != 0 && IsWideOfGoal(player)) {
    // Wide of the goal the shoot button crosses it first time, with the
    // foot that faces the goal.
    KickMeters.LoftMeter = kWideShotLoft;
    std::uint16_t foot = player.position.z < Pitch.PitchCentreZ ? 1 : 0;
    if (player.facing_cos > 0) foot ^= 1;
    player.mirrored = foot;
    TakeBall(player, slot);
    Choose(clip_out, new_out, kWideShotClip);
  }
}

std::int16_t ChooseFirstTimeClip(PlayerRecord& player, std::uint16_t latched) {
  // How squarely ahead of him (p) and on which side (q) the pass target
  // point lies.
  std::int32_t p = 4096;
  std::int32_t q = 0;
  if (Kicks.PassTarget.x != player.position.x || Kicks.PassTarget.z != player.position.z) {
    PlayerRecord at;
    at.position = Kicks.PassTarget;
    const RelativeDirection where = GetRelativeDirection(player, at);
    p = where.forward;
    q = where.side;
  }
  player.steering_value = Word(p);

  const std::int32_t h = Ball.BallState.position.y;
  const std::int32_t r = player.height_scale;
  const auto above = [&](const HeightRow& row) { return h > (r * row.mul) >> row.shift; };

  if ((latched & (kShotRequest | kPassRequest)) != 0) {
    player.kick_buttons = latched & (kShotRequest | kPassRequest);
    for (const HeightRow& row : kShotHeights) {
      if (!above(row)) continue;
      if (row.clip == kLowVolleyClip && q > 0) player.mirrored = 1;
      return row.clip;
    }
    if (p > kAheadProduct) {
      player.mirrored = 0;
      return (latched & kPassRequest) != 0 ? kPassClip : kShotClip;
    }
    if (p < kBehindProduct) {
      player.mirrored = 0;
      return kBackHeelClip;
    }
    player.mirrored = q > 0 ? 1 : 0;
    return kSideFootClip;
  }

  player.kick_buttons = latched & kHeaderRequest;
  std::int16_t clip = kLowHeaderClip;
  for (const HeightRow& row : kHeaderHeights) {
    if (above(row)) {
      clip = row.clip;
      break;
    }
  }
  if (clip != kHighVolleyClip) {
    // A header goes for goal.
    player.target = BehindAttackedGoal(player, -kBehindGoal);
    FacePoint(player, player.target);
  }
  return clip;
}

std::int32_t AimWithStick(PlayerRecord& player, const ControlInput& input, std::int32_t axis_x,
                          std::int32_t axis_z, std::int32_t point_only) {
  std::int32_t vx = 0;
  std::int32_t vz = 0;
  StickInPitchFrame(input, axis_x, axis_z, &vx, &vz);
  Point3 point = player.position;
  point.x = Word(player.position.x + vx);
  point.z = Word(player.position.z + vz);
  if (point_only) {
    Kicks.PassTarget = point;
    return 0;
  }

  const std::int32_t angle = AngleOf(vx, vz);
  const std::int16_t facing_cos = player.facing_cos;
  const std::int16_t facing_sin = player.facing_sin;
  FacePoint(player, point);
  FindBestTarget(player, kStickBand, kStickBand, kStickMaxDistance, kStickMode, kStickMinDistance);
  if (player.partner == nullptr) Kicks.PassTarget = point;
  player.facing_cos = facing_cos;
  player.facing_sin = facing_sin;
  return angle;
}
