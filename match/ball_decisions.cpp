#include "match/ball_decisions.h"

#include <cstdlib>
#include <optional>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/human_control.h"
#include "match/kick_direction.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/match_tick.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "records/match_settings.h"

namespace {

// The clips a player at the ball chooses.
constexpr std::int16_t kRunClip = 41;
constexpr std::int16_t kDribbleClip = 42;
constexpr std::int16_t kShotClip = 46;
constexpr std::int16_t kMidRangeShotClip = 16;
constexpr std::int16_t kLongKickClip = 22;
constexpr std::int16_t kTurnWithBallClip = 70;
constexpr std::int16_t kDeflectionClip = 102;
// The short run after the ball has been knocked on ahead of him.
constexpr std::int16_t kKnockOnClip = 173;

// Within this of the ball (octagonal, and in height) a player can play it.
constexpr std::int32_t kInReach = 256;
constexpr std::int32_t kPassEffect = 4;
constexpr std::int32_t kOneTwoEvent = 38;

// Pass candidates: a pass is played over 2048..11520, and a candidate more
// than `limit` ahead of the passer is worth the most.
constexpr std::int32_t kShortestPass = 2048;
constexpr std::int32_t kLongestPass = 11520;
constexpr std::int32_t kAheadScore = 8192;
constexpr std::int32_t kSquareScore = 1024;
constexpr std::int32_t kMarkedReceiver = 1536;
constexpr std::int32_t kNoScore = -32000;
// The lane a pass needs free on either side of its line.
constexpr std::int32_t kLaneHalfWidth = 386;
constexpr std::int32_t kPoorHeaderSkill = 170;

// Shots.
constexpr std::int32_t kHalfGoalMouth = 934;
constexpr std::int32_t kShotChance = 8192;
constexpr std::int32_t kShootingZone = 6560;
constexpr std::int32_t kOpenShotRange = 2365;
constexpr std::int32_t kCloseToGoal = 3546;

// Wide play: within kByLine of a goal line a wide player must cross or
// turn; farther than kCrossingDepth from the line he attacks he may still
// look for a pass. A feint near a touchline goes away from it.
constexpr std::int32_t kByLine = 1024;
constexpr std::int32_t kCrossingDepth = 4096;
constexpr std::int32_t kTouchlineBand = 2560;

constexpr bool IsTeam(std::int32_t team) { return team == 0 || team == 1; }

PlayerRecord* RecordAt(std::int32_t index) {
  if (index < 0 || index >= kMatchRecordCount) return nullptr;
  return &Match.MatchPlayers[index];
}

// A team's outfield records: the TeamBStart - 1 records after its keeper,
// never past the team's own records.
template <typename Visit>
void ForOutfieldPlayers(std::int32_t team, Visit visit) {
  if (!IsTeam(team)) return;
  const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
  std::int32_t end = team == 0 ? Match.TeamBStart : Match.PlayerCount;
  if (end > first + Match.TeamBStart) end = first + Match.TeamBStart;
  if (end > kMatchRecordCount) end = kMatchRecordCount;
  for (std::int32_t i = first + 1; i < end; ++i) {
    if (i < 0) continue;
    PlayerRecord& player = Match.MatchPlayers[i];
    if (player.team == team) visit(player);
  }
}

// The goalkeeper of the team the player attacks.
PlayerRecord* OpposingKeeper(const PlayerRecord& player) {
  return RecordAt(player.team == 1 ? 0 : Match.TeamBStart);
}

// The nearest opponent's distance, from the last nearest-player search.
std::int32_t NearestOpponentDistance(const PlayerRecord& player) {
  return player.team == 0 ? player.nearest_team1_distance : player.nearest_team0_distance;
}

bool PlaysLongBall(std::int32_t team) {
  return IsTeam(team) && CurrentSettings().TacticSwitch[team] == 1;
}

// The team's side of the pitch: team 1 attacks towards x = PitchLength,
// team 0 towards x = 0.
bool FacesUpThePitch(const PlayerRecord& player) {
  return player.team == 1 ? player.facing_cos >= 1 : player.facing_cos < 0;
}

// A clip whose cycle passes its end this tick (not merely reaches it).
bool ClipPassesEndThisTick(const PlayerRecord& player) {
  return player.clip_clock > 4096 - player.clock_step;
}

// The unit vector (x 4096) and true distance from one point to another;
// all 0 when the two coincide.
struct LaneVector {
  std::int32_t x = 0;
  std::int32_t z = 0;
  std::int32_t distance = 0;
};
LaneVector UnitVector(const Point3& from, const Point3& to) {
  const std::int32_t dx = to.x - from.x;
  const std::int32_t dz = to.z - from.z;
  LaneVector h;
  h.distance = TrueLength(dx, dz);
  if (h.distance != 0) {
    h.x = static_cast<std::int16_t>(dx * 4096 / h.distance);
    h.z = static_cast<std::int16_t>(dz * 4096 / h.distance);
  }
  return h;
}

// A point beyond the 16-bit range is held at its edge: a goal-ward point
// 4096 past the far goal line, or a step ahead of a player on that line,
// lies just outside what a position holds, and wrapping round would send
// him the other way.
std::int16_t Saturate(std::int32_t v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<std::int16_t>(v);
}

// A ball too fast to control comes off the player at a quarter of its speed.
std::int16_t Deflect(PlayerRecord& player) {
  Match.PossessionTeam = static_cast<std::int16_t>(player.team);
  BallStateRecord& ball = Ball.BallState;
  // Negated in 64 bits: no velocity the ball can have overflows then.
  ball.velocity_x = static_cast<std::int32_t>(-static_cast<std::int64_t>(ball.velocity_x) >> 2);
  ball.velocity_z = static_cast<std::int32_t>(-static_cast<std::int64_t>(ball.velocity_z) >> 2);
  ball.velocity_y = ((NextRandom() & 127) - 63) * 256;
  MatchPresentation.QueueSoundEffect(kPassEffect, 0);
  return kDeflectionClip;
}

bool HoldsBallStill(const PlayerRecord& holder) {
  return holder.action_class == ACTION_IDLE || holder.action_class == ACTION_DOUBLE_STEP_RUN;
}

void TakeBall(PlayerRecord& player) {
  const auto team = static_cast<std::int16_t>(player.team);
  if (Match.KickFlag != 0) {
    PlayerRecord* holder = Match.BallHolder;
    if (holder && holder != &player && HoldsBallStill(*holder)) {
      Match.PossessionTeam = team;
      Match.KickFlag = static_cast<std::int16_t>(team + 1);
      Match.BallHolder = &player;
    }
  } else {
    if (Match.PossessionTeam != team) ResetKickMeters();
    RecordPassCompleted(player);
    Match.KickFlag = static_cast<std::int16_t>(team + 1);
    Match.PossessionTeam = team;
    Match.BallHolder = &player;
    ResetKickMeters();
    MatchPresentation.SetRandomYawMatrix();
  }
  Match.PenaltyTimer = 0;
}

// A one-two: the team-mate who gets the ball plays it back to the player
// who asked for it; anyone else's touch ends it. Whoever takes the ball,
// one-two or not, is nobody's receiver any more: a pass is followed only
// until the next touch, and a receiver is stepped as one who still waits for
// the ball.
std::optional<std::int16_t> PlayOneTwo(PlayerRecord& player) {
  PlayerRecord* asker = Kicks.ReturnPassPlayer;
  if (asker) {
    if (asker == Match.BallHolder) MatchPresentation.SayEvent(kOneTwoEvent, 1, 0);
    const bool his_partner = asker->partner == &player && Kicks.OneTwoPending == 0;
    const bool free_team_mate = !player.human && player.team == asker->team &&
                                player.plan_clip == 0 && &player != asker;
    if (!his_partner && !free_team_mate) {
      Kicks.ReturnPassPlayer = nullptr;
      Kicks.OneTwoPending = 0;
    }
  }
  Match.PassReceiver = nullptr;
  Match.AlternateReceiver = nullptr;
  if (!Kicks.ReturnPassPlayer) return std::nullopt;
  if (&player == asker) {
    Kicks.ReturnPassPlayer = nullptr;
    Kicks.OneTwoPending = 0;
    return std::nullopt;
  }
  Kicks.OneTwoPending = 1;
  player.partner = asker;
  return ChooseAngleKickClip(player);
}

std::optional<std::int16_t> ChooseShot(PlayerRecord& player, std::int32_t pass_score,
                                       std::int32_t pressure) {
  PlayerRecord* keeper = OpposingKeeper(player);
  if (keeper && (keeper->action_class == ACTION_CLASS_15 || keeper->action_class == ACTION_GET_UP)) {
    // The keeper is down: any shot will do.
    return ChooseShotClip(player, kShotChance);
  }
  const std::int32_t x = player.position.x;
  const std::int32_t nearest = NearestOpponentDistance(player);
  const PlayerRecord* line = Match.OffsideLinePlayer[player.team == 0 ? 1 : 0];
  const bool beyond_line = line && (player.team == 1 ? x > line->position.x : x < line->position.x);
  const bool in_zone = player.team == 1 ? x > Pitch.PitchLength - kShootingZone : x < kShootingZone;
  if (beyond_line) {
    if (nearest < 768) return ChooseShotClip(player, (player.shooting + 256) * 32);
  } else if (in_zone) {
    if (NextRandom() < (player.shooting + 512) * 32) {
      // Pressed, with no pass worth more than the room he has: he shoots.
      if (nearest < 1536 && pass_score < pressure) return ChooseShotClip(player, kShotChance);
      if (NextRandom() < (player.shooting + 256) * 32) return ChooseShotClip(player, kShotChance);
    }
  }
  if (keeper && OctagonalDistance(player.position, keeper->position) < 2048) {
    return ChooseShotClip(player, kShotChance);
  }
  std::int32_t own_goal = 0;
  std::int32_t attacked_goal = 0;
  GetGoalDistances(player, &own_goal, &attacked_goal);
  if (attacked_goal < kCloseToGoal && NextRandom() < (8096 - attacked_goal) * 4) {
    return ChooseShotClip(player, kShotChance);
  }
  return std::nullopt;
}

// Wide of the goal: cross, turn back, or cut inside. No clip and `to_pass`
// send the decision on to the pass; no clip alone to the clearances.
struct WideChoice {
  std::int16_t clip = 0;
  bool to_pass = false;
};
WideChoice ChooseWidePlay(PlayerRecord& player) {
  const std::int32_t x = player.position.x;
  const std::int32_t z = player.position.z;
  const std::int32_t length = Pitch.PitchLength;
  const std::int32_t centre_z = Pitch.PitchCentreZ;
  const bool by_line = player.clip == kTurnWithBallClip || x < kByLine || x > length - kByLine;
  if (Match.PossessionTicks < 13 && !by_line) return {};

  player.mirrored = 0;
  const bool team1 = player.team == 1;
  const bool may_pass = team1 ? x <= length - kCrossingDepth : x >= kCrossingDepth;
  if (!by_line && may_pass && (NextRandom() & 0x7FFF) >= 16383) return {0, true};
  if (team1 ? z < centre_z : z > centre_z) player.mirrored = 1;
  const Point3& ball = Ball.BallState.position;
  if (player.clip == kTurnWithBallClip ||
      std::abs(z - centre_z) + 64 > std::abs(ball.z - centre_z)) {
    return {ChooseSideKickClip(player), false};
  }
  if (team1 ? ball.x >= length - 3072 : ball.x < 3073) {
    player.target = {Word(x - 4 * player.velocity.x), 0, Word(z - 4 * player.velocity.z)};
    return {kTurnWithBallClip, false};
  }

  // Cutting inside: the ball is knocked on across his facing, towards the
  // middle of the pitch.
  ReleaseBall();
  const bool leans =
      (player.team == 0 && player.facing_sin < 0) || (team1 && player.facing_sin >= 1);
  const bool left = leans ? player.facing_cos < 0 : player.facing_cos >= 0;
  if (left) {
    KickInDirection(player, 1, 0, 0, 128);
  } else {
    KickInDirection(player, 0, 1, 0, 128);
  }
  return {kKnockOnClip, false};
}

// The long kick out of defence. `pressure` is lowered by how deep he is.
std::optional<std::int16_t> ChooseClearance(PlayerRecord& player, std::int32_t pass_score,
                                            std::int32_t& pressure) {
  const std::int32_t depth = GetDefensiveThirdDepth(player);
  if (depth != 0 && FacesUpThePitch(player)) {
    const bool long_ball = PlaysLongBall(player.team);
    const std::int32_t chance = long_ball ? 24575 : 8191;
    pressure = (pressure >> 1) - (long_ball ? depth >> 3 : depth >> 2);
    if (pressure < 1024) pressure = 1024;
    if (pass_score > pressure && (NextRandom() & 0x7FFF) < chance) return kLongKickClip;
    return std::nullopt;
  }
  if (IsInOwnTwoThirds(player) == 0 || Match.PossessionTicks < 26) return std::nullopt;
  const std::int32_t room = 1024 - 2 * player.heading;
  const std::int32_t x = player.position.x;
  bool clear = false;
  if (player.team == 1) {
    const PlayerRecord* line = Match.OffsideLinePlayer[0];
    const PlayerRecord* front = Match.ForwardmostPlayer[1];
    clear = player.facing_cos > 256 && line && front && x < line->position.x - 2048 &&
            x < front->position.x - 2048;
  } else {
    const PlayerRecord* line = Match.OffsideLinePlayer[1];
    const PlayerRecord* front = Match.ForwardmostPlayer[0];
    clear = player.facing_cos < -256 && line && front && x > line->position.x + 2048 &&
            x > front->position.x + 2048;
  }
  if (clear && player.nearest_team0_distance > room && player.nearest_team1_distance > room &&
      NextRandom() < 4096) {
    return kLongKickClip;
  }
  return std::nullopt;
}

// Knocks the ball past an opponent: kind 1 straight on, 2 to the left, 3 to
// the right.
std::optional<std::int16_t> TryFeint(PlayerRecord& player) {
  if (NextRandom() >= 4096) return std::nullopt;
  const std::int32_t x = player.position.x;
  const std::int32_t z = player.position.z;
  const bool team1 = player.team == 1;
  const std::int32_t nearest = team1 ? player.nearest_team0_distance : player.nearest_team1_distance;
  const bool room = nearest < 1024 || nearest > 5120;
  const bool may_feint =
      team1 ? x < Pitch.PitchLength + (player.control - 512) * 5 && room && player.facing_cos > 0
            : x > (512 - player.control) * 5 && room && player.facing_cos < 0;
  if (!may_feint) return std::nullopt;
  std::int32_t kind = 0;
  if (z < kTouchlineBand) {
    kind = team1 ? 3 : 2;
  } else if (z <= Pitch.PitchWidth - kTouchlineBand) {
    const std::int32_t r = NextRandom();
    kind = r < 8000 ? 2 : r <= 24000 ? 1 : 3;
  } else {
    kind = team1 ? 2 : 3;
  }
  KickInDirection(player, kind == 2 ? 1 : 0, kind == 3 ? 1 : 0, 0, 128);
  ++MatchTick.HolderFeints;
  ReleaseBall();
  return kKnockOnClip;
}

// A holder facing his own goal turns to a point 4096 up the pitch, pulled
// round to the side of his stronger foot.
std::int16_t TurnUpThePitch(PlayerRecord& player) {
  const bool team1 = player.team == 1;
  if (team1 ? player.facing_cos < 0 : player.facing_cos > 0) {
    const std::int32_t sin = player.facing_sin;
    const std::int32_t side = std::abs(sin);
    std::int32_t pull = sin;
    if (player.preferred_foot == 0) pull = team1 ? -side : side;
    if (player.preferred_foot == 1) pull = team1 ? side : -side;
    const std::int32_t x = player.position.x + (team1 ? 4096 : -4096);
    player.target.x = Saturate(x + pull);
    player.target.z = player.position.z;
    FacePoint(player, player.target);
  }
  return kDribbleClip;
}

}  // namespace

std::int16_t ChooseOpenPlayAction(PlayerRecord& player) {
  const bool kicking = player.action_class == ACTION_KICK_AT_FEET ||
                       player.action_class == ACTION_KICK_AT_CONTACT;
  if (kicking && player.clip_clock + player.clock_step < 4095) return player.clip;
  if (&player == PlayerMovement.ChaseExcluded) return kRunClip;

  const bool open_play = Match.RestartCode == RESTART_NONE && Match.PeriodCode != PERIOD_SHOOT_OUT;
  if (!open_play || Ball.BallState.position.y > kInReach) {
    return OctagonalDistance(player.target, player.position) >= kInReach
               ? ChooseRunClip(player)
               : ChooseIdleAnimation(player);
  }

  const PlayerRecord* holder = Match.BallHolder;
  if ((Match.KickFlag != 0 && holder && holder != &player) || player.ball_distance > kInReach ||
      MatchTick.TicksSinceKick < 5 - (player.control >> 6)) {
    return kRunClip;
  }
  if (IsBallTooFast(player)) {
    if (Ball.aftertouch_tick >= 5 && MatchTick.SetPieceCameraTimer < 24) return Deflect(player);
    return player.clip;
  }
  TakeBall(player);
  if (const auto clip = PlayOneTwo(player)) return *clip;

  if (player.action_class == ACTION_BALL_ON_FOOT) return kTurnWithBallClip;
  // The user's team-mates keep the ball for him to take over.
  if (CountTeamControllers(player.team) != 0) return kDribbleClip;

  Match.KickOffPartnerIndex = 0;
  const std::int32_t pass_score = ChoosePassReceiver(player, 2048);
  UpdateNearestPlayers(player, 2);
  std::int32_t pressure = 2 * NearestOpponentDistance(player);

  if (IsInShootingPosition(player)) {
    if (const auto clip = ChooseShot(player, pass_score, pressure)) return *clip;
  }
  bool to_pass = false;
  if (IsWideOfGoal(player)) {
    const WideChoice wide = ChooseWidePlay(player);
    if (wide.clip != 0) return wide.clip;
    to_pass = wide.to_pass;
  }
  if (!to_pass) {
    if (const auto clip = ChooseClearance(player, pass_score, pressure)) return *clip;
  }
  if (Match.PossessionTicks > ((256 - player.heading) >> 3) + 8 &&
      (pass_score > pressure || pass_score > 7000)) {
    return ChooseAngleKickClip(player);
  }
  if (const auto clip = TryFeint(player)) return *clip;
  return TurnUpThePitch(player);
}

std::int32_t ChoosePassReceiver(PlayerRecord& player, std::int32_t limit) {
  std::int32_t best_score = kNoScore;
  PlayerRecord* best = nullptr;
  ForOutfieldPlayers(player.team, [&](PlayerRecord& candidate) {
    if (&candidate == &player || !candidate.active) return;
    std::int32_t score = RatePassReceiver(player, candidate, limit);
    // The player who just passed is slow to be given the ball straight back.
    if (&player == Match.LastKicker) score /= 4;
    if (score > best_score) {
      best_score = score;
      if (score >= 1) best = &candidate;
    }
  });
  player.partner = best;
  if (best) Kicks.PassTarget = best->position;
  return best_score;
}

std::int32_t RatePassReceiver(PlayerRecord& player, PlayerRecord& candidate, std::int32_t limit) {
  const std::int32_t d = OctagonalDistance(player.position, candidate.position);
  if (d < kShortestPass || d > kLongestPass) return 0;
  const std::int32_t forward = GetRelativeDirection(player, candidate).forward;
  std::int32_t base = kSquareScore;
  if (forward > limit) {
    base = kAheadScore;
  } else if (forward < 0) {
    base = (forward + 4200) >> 3;
  }
  if (IsPassLaneBlocked(player, candidate)) return 0;
  std::int32_t score = 0;
  if (forward < 1) {
    score = (forward >> 2) + base + 1024;
  } else {
    // A long-ball team looks for the far man, the others for the near one.
    const std::int32_t v = base + forward;
    score = PlaysLongBall(player.team) ? v + v * d / kLongestPass
                                       : v + (kLongestPass - d) * v / kLongestPass;
  }
  UpdateNearestPlayers(candidate, 2);
  const std::int32_t n = NearestOpponentDistance(candidate);
  if (n < kMarkedReceiver) score = score * n / 2048;
  return score;
}

bool IsPassLaneBlocked(const PlayerRecord& player, const PlayerRecord& candidate) {
  const std::int32_t width =
      player.heading < kPoorHeaderSkill ? kLaneHalfWidth - player.heading / 2 : kLaneHalfWidth;
  const LaneVector lane = UnitVector(player.position, candidate.position);
  bool blocked = false;
  ForOutfieldPlayers(player.team == 0 ? 1 : 0, [&](const PlayerRecord& opponent) {
    if (blocked || !opponent.active) return;
    const LaneVector to = UnitVector(player.position, opponent.position);
    if (to.distance <= 0 || to.distance >= lane.distance) return;
    // Only a man ahead of the passer stands in the lane; one behind him is
    // as near the line but not in the ball's way.
    if (lane.x * to.x + lane.z * to.z <= 0) return;
    const std::int32_t cross = std::abs((lane.x * to.z - lane.z * to.x) >> 12);
    if ((cross * to.distance >> 12) < width) blocked = true;
  });
  return blocked;
}

bool IsInShootingPosition(const PlayerRecord& player) {
  std::int32_t a = std::abs(Pitch.PitchCentreZ - player.position.z) - kHalfGoalMouth;
  if (a < 0) a = 0;
  const std::int32_t u =
      player.team == 1 ? Pitch.PitchLength - player.position.x : player.position.x;
  if (OctagonalLength(a, u) > Match.PenaltyAreaDepth + player.shooting * 30) return false;
  if (a == 0) return true;
  // Wide of the posts the angle must be the steeper the poorer the shooter.
  return u * 4096 / a > (player.shooting + 128) * 16;
}

std::int16_t ChooseShotClip(PlayerRecord& player, std::int32_t chance) {
  const std::int32_t r = NextRandom();
  if (r >= chance) return kShotClip;
  const std::int16_t* goal = Match.GoalPosts[player.team == 1 ? 0 : 1];
  const Point3 centre{goal[0], 0, static_cast<std::int16_t>((goal[1] + goal[2]) / 2)};
  const std::int32_t d = OctagonalDistance(player.position, centre);
  if (d >= player.shooting * 4 + 4334) return kShotClip;
  if (d < kOpenShotRange) return kShotClip;
  return kMidRangeShotClip;
}

std::int32_t GetDefensiveThirdDepth(const PlayerRecord& player) {
  // Both teams measure from the inner edge of their third: T at their own
  // goal line, 0 where the third ends.
  const std::int32_t third = Pitch.PitchLength / 3;
  const std::int32_t x = player.position.x;
  if (player.team == 1 && x < third) return third - x;
  if (player.team == 0 && x > Pitch.PitchLength - third) return x - (Pitch.PitchLength - third);
  return 0;
}

std::int32_t IsInOwnTwoThirds(const PlayerRecord& player) {
  const std::int32_t two_thirds = 2 * Pitch.PitchLength / 3;
  const std::int32_t x = player.position.x;
  if (player.team == 1 && x < two_thirds) return two_thirds - x;
  if (player.team == 0 && x > Pitch.PitchLength - two_thirds) {
    return x - (Pitch.PitchLength - two_thirds);
  }
  return 0;
}

Point3 ChooseDribbleTarget(PlayerRecord& player) {
  Point3 point{Saturate(player.team == 0 ? -4096 : Pitch.PitchLength + 4096), 0,
               player.position.z};
  switch (player.role) {
    case 2:
    case 3:
    case 8:
      break;
    case 9:
      // A winger keeps to his touchline.
      point.z = Word(Ball.BallState.position.z <= Pitch.PitchCentreZ ? 256
                                                                     : Pitch.PitchWidth - 256);
      break;
    default:
      point.z = Pitch.PitchCentreZ;
      break;
  }

  player.nearest_done = 0;
  UpdateNearestPlayers(player, 2);
  const std::int32_t heading = player.heading_angle;
  std::int32_t to_point = 0;
  IsFacingWithin(player, point, heading, &to_point, 2048);
  const NearestHistoryEntry& nearest = PlayerMovement.NearestHistory[player.team == 0 ? 1 : 0][0];
  const PlayerRecord* opponent = RecordAt(nearest.index);
  if (!opponent) return point;
  std::int32_t to_opponent = 0;
  IsFacingWithin(player, opponent->position, heading, &to_opponent, 1024);
  if (std::abs(to_point) >= 1024 || std::abs(to_opponent) >= 1024 ||
      nearest.distance >= 2048 - std::abs(to_opponent / 2)) {
    return point;
  }
  // Round the opponent: a quarter turn off the line to him.
  const std::int32_t round = to_opponent < 0 ? heading - to_opponent - 1024
                                             : heading - to_opponent + 1024;
  const std::int32_t n = HeadingDifference(round, 0);
  const std::int32_t cx = CosOf(n, 4096.0);
  const std::int32_t sz = SinOf(n, 4096.0);
  const std::int32_t m = OctagonalLength(cx, sz);
  if (m == 0) return point;
  const std::int32_t x = player.position.x + (cx * 4096) / m + player.facing_cos;
  const std::int32_t z = player.position.z + (sz * 4096) / m - player.facing_sin;
  if (x >= 0 && x <= Pitch.PitchLength) point.x = static_cast<std::int16_t>(x);
  if (z >= 0 && z <= Pitch.PitchWidth) point.z = static_cast<std::int16_t>(z);
  return point;
}

void DribbleStep(PlayerRecord& player) {
  if (&player != Match.BallHolder) {
    StepPlayerAnimation(player, -1, kNoPrediction);
    return;
  }
  const Point3 point = ChooseDribbleTarget(player);
  const std::int32_t dx = point.x - player.position.x;
  const std::int32_t dz = point.z - player.position.z;
  const std::int32_t turn = std::abs(HeadingDifference(player.heading_angle, AngleOf(dx, dz)));
  if (turn > 1536) {
    player.target = point;
    SetPlayerAnimation(player, kTurnWithBallClip);
    return;
  }
  // A step of an eighth of the way there, on top of his facing.
  const std::int32_t d = OctagonalLength(dx, dz);
  const std::int32_t step_x = d != 0 ? dx * 4096 / (8 * d) : 0;
  const std::int32_t step_z = d != 0 ? dz * 4096 / (8 * d) : 0;
  player.target.x = Saturate(player.position.x + step_x + player.facing_cos);
  player.target.z = Saturate(player.position.z + step_z - player.facing_sin);
  FacePoint(player, player.target);
  player.ticks_left = static_cast<std::int16_t>(ClipRecordFor(player.clip).frame_count);
  UpdatePlayerVelocity(player);
}

void TurnWithBall(PlayerRecord& player) {
  if (&player == Match.BallHolder) {
    FacePoint(player, player.target);
    player.heading_angle = static_cast<std::int16_t>(AngleOf(player.facing_cos, -player.facing_sin));
    if (ClipPassesEndThisTick(player)) {
      player.action_class = ACTION_IDLE;
      if (Match.KickFlag == player.team + 1) StopBall();
      ApplyRootMotion(player);
    }
  }
  StepPlayerAnimation(player, -1, kNoPrediction);
}

void RecordPassCompleted(PlayerRecord& receiver) {
  PlayerRecord* kicker = Match.LastKicker;
  if (!kicker || kicker == &receiver || kicker->team != receiver.team) return;
  if (kicker != Match.PreviousBallHolder && kicker != Match.BallHolder) return;
  if (PlayerMatchStatsRow* row = StatsRowOf(*kicker)) {
    ++row->passes_completed;
    if (row->passes < row->passes_completed) row->passes = row->passes_completed;
  }
}

void ReleaseBall() {
  if (Match.BallHolder != nullptr) Match.BallHolder->plan_clip = 0;
  Match.KickFlag = 0;
  Match.PassReceiver = nullptr;
  Match.AlternateReceiver = nullptr;
  ResetKickMeters();
  // The steering a human kicker put on the last kick is forgotten, so the
  // ball that now runs loose owes nothing to it. The aftertouch tick stays:
  // 0 would start a new aftertouch on a ball nobody kicked. The striker
  // stays for the keepers' count of shots, and a free kick's curl runs out
  // by itself.
  Ball.bend_sign = 0;
  Ball.last_steer_x = 0;
  Ball.last_steer_z = 0;
  Ball.steer_count = 0;
}

bool IsBallTooFast(const PlayerRecord& player) {
  // The receiver a pass was meant for is readier for it than anyone else.
  const std::int32_t limit = &player == Match.PassReceiver ? (player.control >> 1) + 256
                                                            : (player.control >> 2) + 192;
  const BallStateRecord& ball = Ball.BallState;
  return OctagonalLength(ball.velocity_x, ball.velocity_z) > limit * 256 && ball.position.y > 192;
}
