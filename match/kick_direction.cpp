#include "match/kick_direction.h"

#include <cstdlib>

#include "match/ball.h"
#include "match/contact_tuning.h"
#include "match/geometry.h"
#include "match/kicks.h"
#include "match/match_random.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_movement.h"

namespace {

// Near a touchline a computer kicker bends the ball back in twice as hard.
constexpr std::int32_t kTouchLineBand = 2560;

// A human kicker's kick has a fixed 32 of extra speed where a computer's is
// drawn, and spreads 64 wider at the same control.
constexpr std::int32_t kHumanExtraSpeed = 32;
constexpr std::int32_t kHumanSpreadBase = 384;
constexpr std::int32_t kComputerSpreadBase = 320;
constexpr std::int32_t kComputerSpeedSpreadBase = 160;

// Rating modes: how a mate in the band is preferred.
constexpr std::int32_t kNearestMode = 1;
constexpr std::int32_t kFarthestMode = 2;
constexpr std::int32_t kAnyDistanceMode = 8;

}  // namespace

void KickInDirection(PlayerRecord& kicker, std::int32_t aim_left, std::int32_t aim_right,
                     std::int32_t power, std::int32_t curl_extra) {
  kicker.countdown = static_cast<std::uint16_t>(ContactTuning.HumanControl[kKickRecoveryWord]);
  UpdatePlayerVelocity(kicker);
  const std::int32_t speed_base = ContactTuning.HumanControl[kKickSpeedBaseWord];
  const std::int32_t side = std::abs(static_cast<std::int32_t>(kicker.facing_sin));

  std::int32_t spread = 0;
  std::int32_t speed = 0;
  std::int32_t curl = 0;
  if (!kicker.human) {
    // The less control, the more the kick's strength varies, and the
    // harder it tends to come off.
    const std::int32_t s = kComputerSpeedSpreadBase - (kicker.control >> 1);
    const std::int32_t r = (NextRandom() * s) >> 15;
    const std::int32_t extra = (s - r) >> 1;
    spread = kComputerSpreadBase - kicker.control;
    speed = (power >> 5) + speed_base + extra;
    const bool near_touchline =
        kicker.position.z < kTouchLineBand || kicker.position.z > Pitch.PitchWidth - kTouchLineBand;
    curl = near_touchline ? side >> 3 : side >> 4;
  } else {
    spread = kHumanSpreadBase - kicker.control;
    speed = power / 32 + speed_base + kHumanExtraSpeed;
    curl = side >> 4;
  }
  curl += curl_extra;

  std::int32_t angle = ((NextRandom() * spread) >> 15) - (spread >> 1);
  if (aim_left) angle -= curl;
  if (aim_right) angle += curl;
  angle += AngleOf(kicker.facing_cos, -kicker.facing_sin);

  // The products wrap in 32 bits as the machine's do.
  Ball.BallState.velocity_x = Mul32(CosOf(angle, 4096.0), speed) / 24;
  Ball.BallState.velocity_z = Mul32(SinOf(angle, 4096.0), speed) / 24;
}

std::int32_t RateTarget(const PlayerRecord& kicker, const PlayerRecord& mate, std::int32_t a1,
                        std::int32_t a2, std::int32_t max_distance, std::int32_t mode,
                        std::int32_t min_distance) {
  const std::int32_t d = OctagonalDistance(kicker.position, mate.position);
  const RelativeDirection where = GetRelativeDirection(kicker, mate);
  const std::int32_t f = where.forward;
  if (mode == kAnyDistanceMode) return (max_distance - d) >> 2;
  if (d < min_distance || d > max_distance) return 0;

  if (a1 != a2) {
    // A band of directions, and the mate on the side of the kicking foot.
    if (!(f > a1 && f < a2)) return 0;
    const bool foot_side = kicker.mirrored == 0 ? where.side < 0 : where.side >= 1;
    if (!foot_side) return 0;
    if (mode == kNearestMode) return max_distance - d;
    if (mode == kFarthestMode) return d;
    return 0;
  }
  if (a1 < 0) {
    // Behind the kicker: the farther and the more squarely behind, the better.
    if (f >= a1) return 0;
    return (std::abs(f) * d) >> 12;
  }
  // Ahead of the kicker: nearness weighed by how squarely ahead he stands.
  if (f < a1) return 0;
  if (mode == kNearestMode || mode == kFarthestMode) return ((max_distance - d) * f) >> 12;
  return 0;
}

void FindBestTarget(PlayerRecord& kicker, std::int32_t a1, std::int32_t a2,
                    std::int32_t max_distance, std::int32_t mode, std::int32_t min_distance) {
  kicker.partner = nullptr;
  if (kicker.team != 0 && kicker.team != 1) return;
  const std::int32_t first = kicker.team == 0 ? 1 : Match.TeamBStart + 1;
  const std::int32_t count = Match.TeamPlayerCount[kicker.team] - 1;
  PlayerRecord* best = nullptr;
  std::int32_t best_rating = 0;
  for (std::int32_t i = first; i < first + count; ++i) {
    if (i < 0 || i >= kMatchRecordCount) break;
    PlayerRecord& mate = Match.MatchPlayers[i];
    if (!mate.active || &mate == &kicker) continue;
    const std::int32_t rating =
        RateTarget(kicker, mate, a1, a2, max_distance, mode, min_distance);
    if (rating > best_rating) {
      best_rating = rating;
      best = &mate;
    }
  }
  if (best == nullptr) return;
  Kicks.PassTarget = best->position;
  kicker.partner = best;
}
