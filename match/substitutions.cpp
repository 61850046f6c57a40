#include "match/body_scales.h"
#include "match/substitutions.h"

#include <initializer_list>

#include "database/match_teams.h"
#include "match/camera_words.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/session_words.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t kInjuryScene = 2;
constexpr std::int16_t kCardScene = 1;

constexpr std::int16_t kRunClip = 41;
constexpr std::int16_t kTakerStepClip = 25;
constexpr std::int16_t kLyingInjuredClip = 138;
constexpr std::int16_t kRecoveryClips[] = {139, 141, 142, 143, 144};

// The substitute stands 356 outside the touchline at z = 0, 512 short of
// the halfway line for team 0 and 512 beyond it for team 1.
constexpr std::int16_t kTouchlineZ = -356;
constexpr std::int32_t kTouchlineStep = 1024;
constexpr std::int32_t kTouchlineShort = 512;
constexpr std::int32_t kArrivedDistance = 512;

// The restart is still far off (its close-up and longer waits).
constexpr std::int32_t kLongRestartDelay = 79;
constexpr std::int32_t kHeldRestartDelay = 2;

constexpr std::int32_t kLieUntil = 2048;
constexpr std::int32_t kClipCycle = 4096;
// The injured player recovers 4096 from the goal line and 3072 from the
// touchline on the other side of the pitch.
constexpr std::int32_t kRecoveryGoalDistance = 4096;
constexpr std::int32_t kRecoveryTouchlineDistance = 3072;

constexpr std::uint32_t kSubstitutionNotice = 0x4;
constexpr std::uint32_t kRestartNotice = 0x1;
constexpr std::uint32_t kRecoveryNotice = 0x20;
constexpr std::uint32_t kInjuryOverNotice = 0x40;

constexpr std::int32_t kFreshEnergy = 32000;
constexpr std::int16_t kHeadFollowsBody = -1;  // 0xFFFF: the head turns with the body

constexpr std::int32_t kReplayedSubstitution = 1;
constexpr std::int32_t kSubstitutionRemark = 61;
constexpr std::int32_t kReplacedPlayerRemark = 90;

bool HasHumanController(std::int32_t team) {
  return ControllerSlots.TeamControllerCounts[team] != 0;
}

bool IsPenalty(std::int32_t code) { return IsRestartOfEitherTeam(code, RESTART_PENALTY); }

// The taker is at the ball: standing, or in the step before his kick.
bool TakerIsReady() {
  const PlayerRecord* taker = Match.RestartTaker;
  return taker && (taker->action_class == ACTION_IDLE || taker->clip == kTakerStepClip);
}

// The camera hold of the camera page waits while a substitution runs. A
// hold already put aside is kept, so that a substitution that waited first
// and then started still gives it back at its end.
void SetCameraHoldAside() {
  if (MatchCamera.RestartHeld != 0) {
    MatchCamera.RestartHeld = 0;
    Match.SubstitutionCameraHold = 1;
  }
}

void RestoreCameraHold() {
  if (Match.SubstitutionCameraHold != 0) {
    MatchCamera.RestartHeld = 1;
    Match.SubstitutionCameraHold = 0;
  }
}

void HoldForSubstitution(std::int32_t team) {
  Match.SubstitutionState[team] = SUB_WAITING;
  Match.SetPieceCamera = 2;
  SetCameraHoldAside();
}

// The record of a player of the match and its team, or -1 for anything else
// (null, an official, a record outside the players).
std::int32_t PlayerTeamOf(const PlayerRecord* player) {
  if (!player) return -1;
  const std::int32_t index = player->index;
  if (index < 0 || index >= Match.PlayerCount || index >= kPlayerStatsRows) return -1;
  if (&Match.MatchPlayers[index] != player) return -1;
  return index >= Match.TeamBStart ? 1 : 0;
}

bool HasCard(const PlayerRecord* player) {
  if (!player) return false;
  const PlayerMatchStatsRow* row = StatsRowOf(*player);
  return row && (row->yellow_cards != 0 || row->red_card != 0);
}

// Role groups 0 keeper, 1 defender, 2 midfielder, 3 forward: the groups a
// leaving player's bench replacement is looked for in, best first.
struct RolePreference {
  std::int32_t count;
  std::uint32_t groups[3];
};
constexpr RolePreference kRolePreferences[4] = {
    {1, {0, 0, 0}},
    {2, {1, 2, 0}},
    {3, {2, 3, 1}},
    {2, {3, 2, 0}},
};

// An injured player at the recovery clips: lying until the clock passes
// half its cycle, then one of five recoveries on the far side of the pitch.
void StartRecovery(PlayerRecord& player) {
  Match.InjuryKind = (NextRandom() * 3) >> 15;
  const std::int32_t pick = (NextRandom() * 5) >> 15;
  SetPlayerAnimation(player, kRecoveryClips[pick]);
  Match.SetPieceCamera = 2;
  player.position.x = static_cast<std::int16_t>(player.position.x < Pitch.PitchCentreX
                                                    ? Pitch.PitchLength - kRecoveryGoalDistance
                                                    : kRecoveryGoalDistance);
  player.position.z = static_cast<std::int16_t>(player.position.z < Pitch.PitchCentreZ
                                                    ? kRecoveryTouchlineDistance
                                                    : Pitch.PitchWidth - kRecoveryTouchlineDistance);
  player.origin = player.position;
  player.target = player.position;
  MatchSession.PanelNoticeBits = kRecoveryNotice;
}

void EndInjuryScene(PlayerRecord& player) {
  MatchSession.PanelNoticeBits = kInjuryOverNotice;
  Match.IncidentState = 0;
  if (CurrentSettings().OptionBookings != 0 && Match.FoulingPlayer && HasCard(Match.FoulingPlayer)) {
    Match.IncidentState = kCardScene;
    MatchSession.PanelNoticeBits = kRestartNotice;
  }
  // Whether or not a card follows, the injured player is to be replaced:
  // he plays on without energy until he is.
  const std::int32_t team = PlayerTeamOf(&player);
  if (team >= 0) {
    Match.SubstitutionState[team] =
        CountSubstitutionsMade(team) < kSubstitutionsAllowed ? SUB_REQUESTED : SUB_NONE;
  }
  player.energy = 0;
  Match.SetPieceCamera = 0;
  if (Match.IncidentState == kCardScene) StageCardScene(*Match.FoulingPlayer);
}

void StepLeavingSubstitute(std::int32_t team, PlayerRecord& sub) {
  Match.SetPieceCamera = 2;
  FaceTarget(sub);
  UpdatePlayerVelocity(sub);
  sub.clip_clock &= 0xFFF;
  if (OctagonalDistance(sub.position, sub.target) < kArrivedDistance) {
    // At the touchline: the restart is placed again, with a new taker when
    // the leaving player was to take it.
    if (Match.SubstitutionState[1 - team] == SUB_NONE) PlacePlayersForRestart();
    if (!HasHumanController(team)) {
      Match.SubstitutionState[team] = SUB_NONE;
    } else {
      Match.SubstitutionState[team] =
          CountSubstitutionsMade(team) < kSubstitutionsAllowed ? SUB_REQUESTED : SUB_NONE;
    }
    Match.SetPieceCamera = 0;
    RestoreCameraHold();
    sub.active = 0;
  }
  sub.position.x = static_cast<std::int16_t>(sub.position.x + sub.velocity.x);
  sub.position.z = static_cast<std::int16_t>(sub.position.z + sub.velocity.z);
  sub.clip_clock += sub.clock_step;
}

void StepWaitingSubstitute(std::int32_t team, PlayerRecord& sub) {
  if (Match.RestartDelay >= kHeldRestartDelay) Match.RestartDelay = kHeldRestartDelay;
  // Team 0's substitution is seen to first.
  if (team == 1 && Match.SubstitutionState[0] != SUB_NONE) return;
  sub.clip_clock += sub.clock_step;
  sub.target = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
  Match.SetPieceCamera = 2;
  if (sub.clip_clock > kClipCycle - 1) {
    SetPlayerAnimation(sub, ChooseIdleAnimation(sub));
    FacePoint(sub, sub.target);
  }
}

}  // namespace

bool RestartAllowsSubstitution() {
  const std::int32_t code = Match.RestartCode;
  if (code == RESTART_NONE || IsRestartOfEitherTeam(code, RESTART_KEEPER_BALL)) return false;
  if (Match.StoppageTimer != 0 && !IsRestartOfEitherTeam(code, RESTART_KICK_OFF)) return false;
  return Match.RestartDelay < kLongRestartDelay;
}

void PlaceSubstituteAtTouchline(std::int32_t team) {
  if (!IsTeam(team)) return;
  PlayerRecord& sub = Match.SubstituteRecords[team];
  sub.position = {static_cast<std::int16_t>(Pitch.PitchCentreX + team * kTouchlineStep -
                                            kTouchlineShort),
                  0, kTouchlineZ};
  sub.origin = sub.position;
  sub.active = 1;
  sub.target = {Pitch.PitchCentreX, 0, Pitch.PitchWidth};
  // While the team's substitution waits or runs this is one of the waiting
  // clips.
  SetPlayerAnimation(sub, ChooseIdleAnimation(sub));
  FacePoint(sub, sub.target);
}

void StartSubstituteRecord(std::int32_t team, std::int32_t slot, PlayerRecord& record) {
  if (!IsTeam(team)) return;
  Match.LeavingPlayerIndex[team] = static_cast<std::int16_t>(team * Match.TeamBStart + slot);
  record.active = 1;
  PlaceSubstituteAtTouchline(team);
  if (RestartAllowsSubstitution() && Match.IncidentState == 0) HoldForSubstitution(team);

  const std::int32_t entry_index = record.index;
  if (entry_index < kFirstSubstituteEntry || entry_index >= kMatchSquadEntries) return;
  const MatchSquadEntry& entry = MatchTeams.MatchSquads[entry_index];
  std::int16_t* const skills[6][2] = {
      {&record.control, &record.control_base},   {&record.heading, &record.heading_base},
      {&record.tackling, &record.tackling_base}, {&record.shooting, &record.shooting_base},
      {&record.passing, &record.passing_base},   {&record.pace, &record.pace_base},
  };
  for (int s = 0; s < 6; ++s) *skills[s][0] = *skills[s][1] = entry.skills[s];
  record.energy = kFreshEnergy;
  record.height_scale = HeightScaleOf(entry.height);
  record.build_scale = BuildScaleOf(entry.height, entry.build);
  record.shirt_slot = static_cast<std::uint16_t>(entry.shirt);
  record.traits = entry.traits;
  record.preferred_foot = PreferredFootOf(entry.traits);
}

bool StartSubstitution(std::int32_t team, std::int32_t slot, std::int32_t bench_slot) {
  if (!IsTeam(team)) return false;
  if (slot < 0 || slot >= Match.TeamBStart) return false;
  const std::int32_t leaving_index = team * Match.TeamBStart + slot;
  if (leaving_index >= Match.PlayerCount || leaving_index >= kPlayerStatsRows) return false;
  if (bench_slot < 0 || bench_slot >= kBenchSlotsPerTeam) return false;
  if (Match.BenchUsed[team][bench_slot] != 0) return false;
  if (CountSubstitutionsMade(team) >= kSubstitutionsAllowed) return false;

  MatchSession.PanelNoticeBits = kSubstitutionNotice;
  PlayerRecord& sub = Match.SubstituteRecords[team];
  const std::int32_t squad_index = BenchSquadEntry(team, bench_slot);
  sub.index = static_cast<std::int16_t>(squad_index);
  StartSubstituteRecord(team, slot, sub);

  PlayerRecord& leaving = Match.MatchPlayers[leaving_index];
  if (Match.KickFlag != 0 && Match.BallHolder == &leaving) Match.KickFlag = 0;
  Match.BenchUsed[team][bench_slot] = 1;
  MatchPresentation.SwapSubstituteFigure(leaving_index, squad_index);
  ExchangeWithSubstitute(leaving, sub);
  // The slot, now the incoming player at the touchline, runs on; the
  // substitute record, now the leaving player, runs to where the incoming
  // one stood.
  SetPlayerAnimation(leaving, kRunClip);
  sub.target = {static_cast<std::int16_t>(Pitch.PitchCentreX + team * kTouchlineStep -
                                          kTouchlineShort),
                0, kTouchlineZ};
  SetPlayerAnimation(sub, kRunClip);
  Match.SubstitutionState[team] = SUB_RUNNING;
  // The restart is placed again, with its taker, when the substitution ends.
  if (Match.RestartTaker == &leaving) Match.BallPlaced = 0;
  AdvanceInputRings();
  MatchPresentation.AddReplayedEvent(kReplayedSubstitution, leaving_index, bench_slot);
  return true;
}

void EndSubstitution(std::int32_t team) {
  if (!IsTeam(team)) return;
  Match.SetPieceCamera = 0;
  Match.SubstitutionState[team] = SUB_NONE;
  RestoreCameraHold();
  const std::int32_t code = Match.RestartCode;
  if (IsRestartOfEitherTeam(code, RESTART_FREE_KICK) ||
      IsRestartOfEitherTeam(code, RESTART_INDIRECT_FREE_KICK) || IsPenalty(code)) {
    Restarts.RestartWait = kTakerWaitTicks;
  }
}

std::int32_t UpdateSubstitutionRequest(std::int32_t team) {
  if (!IsTeam(team)) return 0;
  if (Match.IncidentState != 0) return 0;
  const bool moment = RestartAllowsSubstitution() && !IsPenalty(Match.RestartCode) && TakerIsReady();
  if (HasHumanController(team)) {
    if (!moment) return Match.SubstitutionState[team] == SUB_WAITING ? 1 : 0;
    HoldForSubstitution(team);
    return 1;
  }
  // One PlayerToReplace serves both teams: a request whose player is the
  // other side's (or no player at all) is dropped rather than left to hold
  // every set piece.
  if (PlayerTeamOf(Match.PlayerToReplace) == team) {
    if (!moment) return 0;
    if (CountSubstitutionsMade(team) < kSubstitutionsAllowed) {
      const std::int32_t slot = Match.PlayerToReplace->index - team * Match.TeamBStart;
      const std::int32_t bench_slot = ChooseSubstitute(team);
      if (StartSubstitution(team, slot, bench_slot)) {
        Match.SubstitutionState[team] = SUB_RUNNING;
        return 0;
      }
    }
  }
  Match.SubstitutionState[team] = SUB_NONE;
  return 0;
}

void UpdateSubstitutes() {
  // The referee is still on his way to the offender.
  if (Match.IncidentState != 0 && CardScene.IncidentStage == 0) return;
  for (std::int32_t team = 0; team < 2; ++team) {
    PlayerRecord& sub = Match.SubstituteRecords[team];
    sub.head_turn[3] = kHeadFollowsBody;
    if (Match.SubstitutionState[team] == SUB_RUNNING) {
      StepLeavingSubstitute(team, sub);
    } else if (Match.SubstitutionState[team] == SUB_WAITING) {
      StepWaitingSubstitute(team, sub);
    }
  }
}

void ExchangeWithSubstitute(PlayerRecord& player, PlayerRecord& substitute) {
  if (MatchSession.BrowsingHighlights == 0) {
    if (&player == Match.PlayerToReplace) {
      MatchPresentation.SayPlayEvent(kReplacedPlayerRemark);
    } else {
      MatchPresentation.SayEvent(kSubstitutionRemark, 2, 0);
    }
  }
  const PlayerRecord leaving = player;
  player.position = substitute.position;
  player.origin = substitute.origin;
  player.clip = substitute.clip;
  player.clip_record = substitute.clip_record;
  player.previous_clip = substitute.previous_clip;
  player.clip_clock = substitute.clip_clock;
  player.clock_step = substitute.clock_step;
  player.facing_cos = substitute.facing_cos;
  player.facing_sin = substitute.facing_sin;
  player.control = substitute.control;
  player.control_base = substitute.control_base;
  player.heading = substitute.heading;
  player.heading_base = substitute.heading_base;
  player.tackling = substitute.tackling;
  player.tackling_base = substitute.tackling_base;
  player.shooting = substitute.shooting;
  player.shooting_base = substitute.shooting_base;
  player.passing = substitute.passing;
  player.passing_base = substitute.passing_base;
  player.pace = substitute.pace;
  player.pace_base = substitute.pace_base;
  player.energy = substitute.energy;
  player.height_scale = substitute.height_scale;
  player.build_scale = substitute.build_scale;
  player.traits = substitute.traits;
  player.preferred_foot = substitute.preferred_foot;

  substitute.position = leaving.position;
  substitute.origin = leaving.origin;
  substitute.clip = leaving.clip;
  substitute.clip_record = leaving.clip_record;
  substitute.previous_clip = leaving.previous_clip;
  substitute.clip_clock = leaving.clip_clock;
  substitute.clock_step = leaving.clock_step;
  substitute.facing_cos = leaving.facing_cos;
  substitute.facing_sin = leaving.facing_sin;
}

std::int32_t FindBenchPlayerForPosition(std::int32_t team, std::int32_t leaving_index,
                                        std::int32_t count, const std::int32_t* list) {
  if (!IsTeam(team) || leaving_index < 0 || leaving_index >= kPlayerStatsRows || !list) return -1;
  const std::uint32_t group = MatchTeams.MatchSquads[leaving_index].role_group;
  if (group >= 4) return -1;
  const RolePreference& preference = kRolePreferences[group];
  for (std::int32_t p = 0; p < preference.count; ++p) {
    for (std::int32_t k = 0; k < count; ++k) {
      const std::int32_t bench_slot = list[k];
      if (bench_slot < 0 || bench_slot >= kBenchSlotsPerTeam) continue;
      if (MatchTeams.MatchSquads[BenchSquadEntry(team, bench_slot)].role_group ==
          preference.groups[p]) {
        return bench_slot;
      }
    }
  }
  return -1;
}

std::int32_t ChooseSubstitute(std::int32_t team) {
  if (!IsTeam(team) || !Match.PlayerToReplace) return -1;
  const std::int32_t leaving_index = Match.PlayerToReplace->index;
  // A goalkeeper is replaced by the bench's first player while he is there.
  if ((leaving_index == 0 || leaving_index == Match.TeamBStart) && Match.BenchUsed[team][0] == 0) {
    return 0;
  }
  std::int32_t list[kBenchSlotsPerTeam - 1];
  std::int32_t count = 0;
  for (std::int32_t bench_slot = 1; bench_slot < kBenchSlotsPerTeam; ++bench_slot)
    if (Match.BenchUsed[team][bench_slot] == 0) list[count++] = bench_slot;
  const std::int32_t found = FindBenchPlayerForPosition(team, leaving_index, count, list);
  if (found >= 0) return found;
  // Never empty below three substitutions; a full bench gives nobody.
  if (count == 0) return -1;
  return list[(NextRandom() * count) >> 15];
}

std::int32_t UpdateInjuryScene(PlayerRecord& player) {
  if (Match.IncidentState != kInjuryScene) return 0;
  PlayerRecord* injured = Match.PlayerToReplace;
  if (!injured || !injured->active) {
    Match.IncidentState = 0;
    return 0;
  }
  if (&player != injured) return 0;
  player.clip_clock += player.clock_step;
  if (player.clip == kLyingInjuredClip) {
    if (player.clip_clock > kLieUntil) StartRecovery(player);
  } else if (IsOneOf(player.clip, 139, 141, 142, 143, 144)) {
    if (player.clip_clock > kClipCycle - 1) EndInjuryScene(player);
  }
  return 1;
}
