#include "match/human_tackles.h"

#include "match/ball.h"
#include "match/ball_decisions.h"
#include "match/ball_stage.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/keeper_saves.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/tackles.h"

namespace {

constexpr std::int16_t kBlockTackleClip = 54;
constexpr std::int16_t kShoulderClip = 55;
constexpr std::int16_t kLungeClip = 169;
// A lunge fells only while it is still going forward.
constexpr std::int32_t kLungeReachClock = 3072;
constexpr std::int16_t kLungeFallClip = 170;
constexpr std::int16_t kLungeStumbleClip = 172;
constexpr std::int32_t kLungeFallChance = 24000;

// The power button tackles an opponent this near; nearer still he is
// shouldered instead.
constexpr std::int32_t kTackleReach = 1536;
constexpr std::int32_t kShoulderReach = 128;
// A ball in a keeper's area this high is his: no slide for it.
constexpr std::int32_t kKeeperBallHeight = 256;

// How near a body check meets each side's nearest player: a lunge reaches
// less far towards team 0 than towards team 1, as the game has it.
constexpr std::int32_t kBodyCheckReach = 350;
constexpr std::int32_t kLungeReachTeam0 = 256;
constexpr std::int32_t kLungeReachTeam1 = 384;
// A human-controlled player is spared the check of a computer one unless
// the draw is at most this.
constexpr std::int32_t kSpareHumanAbove = 4000;
constexpr std::int32_t kLoosePossessionDraw = 16384;

constexpr std::int32_t kKnockDownEnergy = 2048;
constexpr std::int32_t kLungeEnergy = 4096;
constexpr std::int32_t kKnockDownCrowd = 15;
constexpr std::int32_t kKnockDownCrowdFade = 3;

// Falls: the sturdy player (trait 0x80) keeps his feet more often.
constexpr std::uint8_t kSturdyTrait = 0x80;
constexpr std::int32_t kSturdyThreshold = 1536;
constexpr std::int32_t kFallThreshold = 256;
constexpr std::int16_t kStumbleClip = 115;
constexpr std::int16_t kTrippedClip = 171;
constexpr std::int16_t kFallClip = 103;
constexpr std::int16_t kHeavyFallClip = 102;
constexpr std::int32_t kFallChance = 28000;

// The steal's push on the ball along the tackler's facing.
constexpr std::int32_t kStealPush = 8;

bool StrictlyInsidePitch(const Point3& point) {
  return point.x > 0 && point.x < Pitch.PitchLength && point.z > 0 && point.z < Pitch.PitchWidth;
}

// A record named by a nearest-player field, or null when the index is out
// of the table.
PlayerRecord* NearestRecord(std::int32_t index) {
  if (index < 0 || index >= kMatchRecordCount) return nullptr;
  return &Match.MatchPlayers[index];
}

// Down already, or in a challenge of his own: no knock-down for him.
bool IsDownOrChallenging(const PlayerRecord& player) {
  switch (player.action_class) {
    case ACTION_FALL: case ACTION_TACKLE: case ACTION_SLIDE: case ACTION_HURDLE:
      return true;
    default:
      return player.clip == kHeavyFallClip || player.clip == kFallClip;
  }
}

void ClearLatchedButtons(const PlayerRecord& player) {
  const std::int32_t slot = FindPlayerController(&player);
  if (slot >= 0) ControllerSlots.Controllers[slot].LatchedButtons = 0;
}

// One draw; true when the check must end because it would fall on a
// human-controlled player from a computer one.
bool SparesHuman(const PlayerRecord& checker, const PlayerRecord& other) {
  return NextRandom() > kSpareHumanAbove && other.human && !checker.human;
}

// The two bodies meet: they are pushed apart, the holder may lose the ball
// to the checker, and a ball at his feet runs loose.
void Collide(PlayerRecord& other, PlayerRecord& checker) {
  PushPlayersApart(other, checker, 2 * (other.position.x - checker.position.x),
                   2 * (other.position.z - checker.position.z));
  StealBall(other, checker);
  if (Match.KickFlag != 0 && Match.BallHolder == &other) {
    ReleaseBall();
    Match.PossessionTeam = NextRandom() >= kLoosePossessionDraw ? 1 : 0;
  }
}

}  // namespace

std::int32_t TryTackle(const ControlInput& input, PlayerRecord& player, std::int16_t* clip_out) {
  if (&player == Match.PassReceiver || (input.Held & CONTROL_CANCEL) != 0) return 0;
  UpdateNearestPlayers(player, 6);
  const bool team0 = player.team == 0;
  PlayerRecord* opponent = NearestRecord(team0 ? player.nearest_team1 : player.nearest_team0);
  const std::int32_t distance = team0 ? player.nearest_team1_distance : player.nearest_team0_distance;

  if ((input.Released & CONTROL_PASS) != 0) {
    *clip_out = kBlockTackleClip;
    return 1;
  }
  if ((input.Released & CONTROL_SHOOT) != 0) {
    const Point3& ball = Ball.BallState.position;
    if (!IsInKeeperArea(ball) || ball.y < kKeeperBallHeight) {
      ClearLatchedButtons(player);
      *clip_out = ChooseSlideTackleClip(player);
      return 1;
    }
  }
  if ((input.Released & CONTROL_POWER) != 0 && opponent && distance < kTackleReach) {
    ClearLatchedButtons(player);
    if (distance < kShoulderReach) {
      *clip_out = kShoulderClip;
      return 0;
    }
    *clip_out = kLungeClip;
    // The lunge is made with the foot on the side of the opponent's facing
    // where the tackler stands.
    player.mirrored = GetRelativeDirection(*opponent, player).side <= 0 ? 1 : 0;
    return 1;
  }
  return 0;
}

void ResolveBodyCheck(PlayerRecord& player) {
  if (Match.RestartCode != RESTART_NONE) return;
  if (!StrictlyInsidePitch(player.position) || !StrictlyInsidePitch(Ball.BallState.position))
    return;
  UpdateNearestPlayers(player, 6);
  const bool lunge = player.clip == kLungeClip;

  PlayerRecord* first = NearestRecord(player.nearest_team0);
  if (first && first != &player &&
      player.nearest_team0_distance <= (lunge ? kLungeReachTeam0 : kBodyCheckReach)) {
    if (SparesHuman(player, *first)) return;
    if (first != &Match.MatchPlayers[0] && !IsDownOrChallenging(*first)) {
      if (player.team == 1) KnockDown(player, *first);
      Collide(*first, player);
    }
  }

  PlayerRecord* second = NearestRecord(player.nearest_team1);
  if (second && second != &player &&
      player.nearest_team1_distance <= (lunge ? kLungeReachTeam1 : kBodyCheckReach)) {
    if (SparesHuman(player, *second)) return;
    if (NearestRecord(Match.TeamBStart) == second) return;
    if (player.team == 0 && !IsDownOrChallenging(*second)) KnockDown(player, *second);
    Collide(*second, player);
  }
}

void KnockDown(PlayerRecord& tackler, PlayerRecord& victim) {
  if (tackler.clip != kBlockTackleClip && FoulState.FoulKind == FOUL_NONE) {
    const std::int32_t other_team = tackler.team == 0 ? 1 : 0;
    JudgeFoul(tackler, victim, other_team + 1);
  }
  if (tackler.clip != kLungeClip) {
    SetPlayerAnimation(victim, ChooseFallClip(victim));
    victim.energy = static_cast<std::int16_t>(victim.energy - kKnockDownEnergy);
  } else if (tackler.clip_clock < kLungeReachClock) {
    SetPlayerAnimation(victim,
                       NextRandom() < kLungeFallChance ? kLungeFallClip : kLungeStumbleClip);
    victim.energy = static_cast<std::int16_t>(victim.energy - kLungeEnergy);
    if (FoulState.FoulKind == FOUL_NONE)
      MatchPresentation.PlayCrowdReaction(kKnockDownCrowd, 0, 0, kKnockDownCrowdFade);
  }
}

std::int16_t ChooseFallClip(PlayerRecord& victim) {
  const std::int32_t t = (victim.traits & kSturdyTrait) != 0 ? kSturdyThreshold : kFallThreshold;
  const std::int32_t r = NextRandom();
  if (r < t && !victim.human) return kStumbleClip;
  if (r < 2 * t) return kTrippedClip;
  if (r < kFallChance) return kFallClip;
  return kHeavyFallClip;
}

void StealBall(PlayerRecord& holder, PlayerRecord& tackler) {
  const std::int16_t holder_flag = static_cast<std::int16_t>(holder.team + 1);
  if (&holder != Match.BallHolder || Match.KickFlag != holder_flag) return;
  ReleaseBall();
  // The ball stays on the holder's foot for the moment, but it is the
  // tackler's side's now, and it is pushed the tackler's way.
  Match.BallHolder = &holder;
  Match.KickFlag = holder_flag;
  Match.PossessionTeam = static_cast<std::int16_t>(tackler.team);
  Ball.BallState.velocity_x += kStealPush * tackler.facing_cos;
  Ball.BallState.velocity_z -= kStealPush * tackler.facing_sin;
  if (PlayerMatchStatsRow* row = StatsRowOf(holder)) ++row->challenges_won;
  ResetKickMeters();
}
