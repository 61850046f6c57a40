#include "match/tackles.h"

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_decisions.h"
#include "match/ball_reception.h"
#include "match/ball_stage.h"
#include "match/clip_choice.h"
#include "match/contact_tuning.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/officials.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/restart_positions.h"
#include "records/match_settings.h"

namespace {

// The enclosed arena has walls close to the lines; elsewhere a slide may
// carry a player well out over the grass beyond them.
constexpr std::uint8_t kEnclosedArena = 91;
constexpr std::int32_t kArenaMargin = 512;
constexpr std::int32_t kEndLineMargin = 3072;
constexpr std::int32_t kTouchLineMargin = 2048;

constexpr std::uint8_t kSnowWeather[] = {3, 8};
constexpr std::int16_t kSnowMark = 64;

// Clip 56 is a stumble: a player in it bumps into nobody.
constexpr std::int16_t kStumbleClip = 56;

// A victim facing away from the offender by more than 135 degrees was
// fouled from behind: the referee always sees that.
constexpr std::int32_t kFromBehind = -2896;

constexpr std::int32_t kKnockOverSound = 7;
constexpr std::int32_t kKnockOverCrowd = 15;

bool IsSnowing() {
  const std::uint8_t weather = CurrentSettings().Weather;
  for (std::uint8_t snow : kSnowWeather)
    if (weather == snow) return true;
  return false;
}

bool StrictlyInsidePitch(const Point3& point) {
  return point.x > 0 && point.x < Pitch.PitchLength && point.z > 0 && point.z < Pitch.PitchWidth;
}

// Keeps one coordinate within lo..hi; a slide that reaches a bound comes
// back the way it went.
void KeepWithin(std::int16_t& position, std::int16_t& velocity, std::int32_t lo, std::int32_t hi) {
  if (position < lo) {
    position = static_cast<std::int16_t>(lo);
    velocity = static_cast<std::int16_t>(-velocity);
  } else if (position > hi) {
    position = static_cast<std::int16_t>(hi);
    velocity = static_cast<std::int16_t>(-velocity);
  }
}

void CountChallengeWon(const PlayerRecord& player) {
  if (PlayerMatchStatsRow* row = StatsRowOf(player)) ++row->challenges_won;
}

// The ball is in the player's reach for a challenge; a ball too fast to
// control may bounce off him instead, and that takes its draw.
bool BallInChallengeReach(PlayerRecord& player) {
  std::int32_t distance = 0;
  return TryReceiveBall(player, nullptr, &distance, ContactTuning.ChallengeReach) != 0;
}

void RegisterFoul(PlayerRecord& offender, PlayerRecord& victim, std::int32_t kind,
                  std::int32_t advantage_ticks) {
  Match.FoulingPlayer = &offender;
  CardScene.Offender = &offender;
  FoulState.FoulPlacePlayer = &victim;
  CardScene.Other = &victim;
  FoulState.FoulKind = static_cast<std::int16_t>(kind);
  FoulState.AdvantageTimer = static_cast<std::int16_t>(advantage_ticks);
  Match.RestartSpot = victim.position;
}

// How a body check goes for the checker's side: who fouls whom, which
// keeper may not be bumped, and how the victim's fall and energy go.
struct BodyCheckSide {
  std::int32_t foul_kind;
  std::int32_t spared_record;  // the opposing goalkeeper
  bool fall_before_energy;
  std::int32_t light_loss_above;  // (draw AND 255) above this costs only 2048
};

// The victim of a body check pays for it in energy: 2048, or 4096 or 8192
// by a second draw. Only a player with energy above 4096 loses any, and
// only he draws.
void LowerVictimEnergy(PlayerRecord& victim, const PlayerRecord& checker, std::int32_t light_above) {
  if (victim.energy <= 4096) return;
  std::int32_t loss = 2048;
  if ((NextRandom() & 255) <= light_above) {
    loss = NextRandom() < 32767 - 16 * checker.tackling ? 4096 : 8192;
  }
  victim.energy = static_cast<std::int16_t>(victim.energy - loss);
}

void BodyCheck(PlayerRecord& checker, std::int32_t nearest, std::int32_t distance,
               const BodyCheckSide& side) {
  if (nearest < 0 || nearest >= kMatchRecordCount) return;
  if (distance >= ContactTuning.ChallengeReach) return;
  PlayerRecord& other = Match.MatchPlayers[nearest];
  // The nearest-player halves are the first and second half of the records,
  // which are the two teams only in a full match: in practice the checker's
  // own team-mates share the other half, and a team-mate is never felled.
  if (other.team == checker.team || !other.active) return;
  if (!StrictlyInsidePitch(other.position) || nearest == side.spared_record) return;
  const std::int16_t action = other.action_class;
  if (action == ACTION_HURDLE || action == ACTION_SLIDE || action == ACTION_TACKLE) return;

  if (action == ACTION_FALL || action == ACTION_INJURED) {
    // Already down: only the referee's view of it.
    if (FoulState.FoulKind == FOUL_NONE) JudgeFoul(checker, other, side.foul_kind);
  } else {
    if (FoulState.FoulKind == FOUL_NONE) JudgeFoul(checker, other, side.foul_kind);
    checker.velocity.x = static_cast<std::int16_t>(checker.velocity.x >> 1);
    checker.velocity.y = static_cast<std::int16_t>(checker.velocity.y >> 1);
    checker.velocity.z = static_cast<std::int16_t>(checker.velocity.z >> 1);
    CountChallengeWon(checker);
    MatchPresentation.QueueSoundEffect(kKnockOverSound, 0);
    if (side.fall_before_energy) {
      SetPlayerAnimation(other, ChooseInjuryClip(other));
      LowerVictimEnergy(other, checker, side.light_loss_above);
    } else {
      LowerVictimEnergy(other, checker, side.light_loss_above);
      SetPlayerAnimation(other, ChooseInjuryClip(other));
    }
    if (FoulState.FoulKind == FOUL_NONE)
      MatchPresentation.PlayCrowdReaction(kKnockOverCrowd, 0, 0, 3);
  }
  if (Match.KickFlag != 0 && Match.BallHolder == &other) ReleaseBall();
}

}  // namespace

void SlideStep(PlayerRecord& player) {
  const bool arena = CurrentSettings().Stadium == kEnclosedArena;
  const std::int32_t x_margin = arena ? kArenaMargin : kEndLineMargin;
  const std::int32_t z_margin = arena ? kArenaMargin : kTouchLineMargin;
  KeepWithin(player.position.x, player.velocity.x, -x_margin, Pitch.PitchLength + x_margin);
  KeepWithin(player.position.z, player.velocity.z, -z_margin, Pitch.PitchWidth + z_margin);
  if (player.clip_clock > ContactTimeFor(player.clip) && player.contact_done == 0) {
    LaySlideMark(player);
    player.contact_done = 1;
  }
  TrySlideContact(player);
  CheckBodyCollisions(player);
}

void LaySlideMark(PlayerRecord& player) {
  if (player.velocity.x == 0 && player.velocity.z == 0) return;
  SlideMarksBlock& ring = SlideMarkRing;
  if (ring.SlideMarkCount < kSlideMarkEntries) ++ring.SlideMarkCount;
  std::int32_t cursor = ring.SlideMarkCursor + 1;
  if (cursor < 0 || cursor >= kSlideMarkEntries) cursor = 0;
  ring.SlideMarkCursor = static_cast<std::int16_t>(cursor);
  // An entry that is not laid in snow loses a snow word an older mark left.
  ring.SlideMarkSnow[cursor] = IsSnowing() ? kSnowMark : 0;
  ring.LastSlider = &player;

  // In odd periods the scene shows the pitch turned round, and the marks
  // are kept as it shows them.
  const bool mirrored = (Match.PeriodCode & 1) != 0;
  SlideMark& mark = ring.SlideMarks[cursor];
  const std::int32_t vx = player.velocity.x;
  const std::int32_t vz = player.velocity.z;
  if (mirrored) {
    mark.x = static_cast<std::int16_t>(Pitch.PitchLength - player.position.x);
    mark.z = static_cast<std::int16_t>(Pitch.PitchWidth - player.position.z);
    mark.heading = static_cast<std::int16_t>(AngleOf(-vx, -vz));
  } else {
    mark.x = player.position.x;
    mark.z = player.position.z;
    mark.heading = static_cast<std::int16_t>(AngleOf(vx, vz));
  }
  mark.spare = 0;
}

void TryTackleContact(PlayerRecord& player) {
  if (Match.KickFlag == 0 || !BallInChallengeReach(player)) return;
  Match.KickFlag = 0;
  Match.PossessionTeam = static_cast<std::int16_t>(player.team);
  // The tackle knocks the ball on along the tackler's facing; his own speed
  // is added to the scaled direction as it stands.
  const std::int32_t kick = ContactTuning.TackleKickSpeed;
  Ball.BallState.velocity_x = ((player.facing_cos >> 4) * kick) + player.speed;
  Ball.BallState.velocity_z = ((-player.facing_sin >> 4) * kick) + player.speed;
  CountChallengeWon(player);
  ResetKickMeters();
}

void TrySlideContact(PlayerRecord& player) {
  if (!BallInChallengeReach(player)) return;
  const std::int32_t k = ContactTuning.TackleKickSpeed + player.speed;
  std::int32_t vx = 0;
  std::int32_t vz = 0;
  if (player.human) {
    // A human slider sends the ball where his stick points, turned by the
    // camera he sees the pitch through.
    const std::int32_t slot = FindPlayerController(&player);
    if (slot < 0) return;
    const ControlInput& input = CurrentControlInput(slot);
    const std::int32_t sx = Sign(input.AxisX);
    const std::int32_t sz = Sign(input.AxisZ);
    std::int32_t c = input.HeadingCos;
    std::int32_t s = input.HeadingSin;
    if (Match.PeriodCode & 1) {
      c = -c;
      s = -s;
    }
    vx = ((sz * s + sx * c) >> 5) * k;
    vz = ((sx * s - sz * c) >> 5) * k;
  } else {
    // A computer slider carries the ball on the way he met it.
    std::int32_t ux = Ball.BallState.position.x - player.position.x;
    std::int32_t uz = Ball.BallState.position.z - player.position.z;
    const auto d = TrueLength(ux, uz);
    if (d != 0) {
      ux = (ux * 4096) / d;
      uz = (uz * 4096) / d;
    }
    vx = (ux >> 5) * k;
    vz = (uz >> 5) * k;
  }
  Ball.BallState.velocity_x = vx;
  Ball.BallState.velocity_z = vz;
  if (Match.BallHolder != &player) CountChallengeWon(player);
  Match.BallHolder = &player;
  Match.KickFlag = 0;
  Match.PossessionTeam = static_cast<std::int16_t>(player.team);
  ResetKickMeters();
}

void CheckBodyCollisions(PlayerRecord& player) {
  if (FoulState.AdvantageTimer != 0 || Match.RestartCode != RESTART_NONE) return;
  if (!StrictlyInsidePitch(player.position) || !StrictlyInsidePitch(Ball.BallState.position))
    return;
  if (player.clip == kStumbleClip || Match.BallHolder == &player) return;
  UpdateNearestPlayers(player, 6);
  if (player.team == 1) {
    BodyCheck(player, player.nearest_team0, player.nearest_team0_distance,
              {.foul_kind = 1,
               .spared_record = 0,
               .fall_before_energy = false,
               .light_loss_above = 256 - player.tackling});
  } else if (player.team == 0) {
    BodyCheck(player, player.nearest_team1, player.nearest_team1_distance,
              {.foul_kind = 2,
               .spared_record = Match.TeamBStart,
               .fall_before_energy = true,
               .light_loss_above = player.tackling});
  }
}

void JudgeFoul(PlayerRecord& offender, PlayerRecord& victim, std::int32_t kind) {
  const MatchSettings& settings = CurrentSettings();
  if (settings.MatchOption0 == 0 || offender.team == victim.team || Match.PenaltyTimer != 0) return;
  if (&offender == Match.BallHolder || &offender == Match.PreviousBallHolder) return;
  const std::int32_t strictness = settings.RefereeStrictness;
  const std::int32_t judgement = settings.RefereeFoulRate;
  if (GetRelativeDirection(victim, offender).forward < kFromBehind) {
    RegisterFoul(offender, victim, kind, 24 - (strictness >> 4));
    return;
  }
  const bool in_area = IsInPenaltyArea(victim.position, offender.team);
  if (offender.action_class == ACTION_TACKLE && (NextRandom() & 0x1FF) < judgement + 192) {
    RegisterFoul(offender, victim, kind, 32 - (strictness >> 4));
  }
  if ((NextRandom() & 0x1FF) < judgement + (in_area ? 256 : 128)) {
    RegisterFoul(offender, victim, kind, 1);
  }
  // Outside the area the referee takes one more draw whose value goes
  // unused; every peer must take it all the same.
  if (!in_area) NextRandom();
}
