/*
 * Builds the state a match starts from. InitialiseMatchPeriod sets the period, clock marks and
 * record ranges; InitialiseMatch resets the state blocks, makes the random draws, applies both
 * teams' tactics and then places players, ball and restart. Records below TeamBStart are team 0
 * and those from there up to PlayerCount are team 1. The draws come from the shared generator, so
 * their order and number affect the result.
 */
#include "match/match_setup.h"

#include <cstdio>
#include <cstdlib>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/body_scales.h"
#include "match/geometry.h"
#include "match/match_clock.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/match_state_table.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/shoot_out.h"
#include "match/stadium_points.h"
#include "match/tactics.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t kHeadFollowsBody = static_cast<std::int16_t>(0xFFFF);

void DrawInjuryAllowances() {
  if (!CurrentSettings().MatchOption1) return;
  // A draw r gives 1 + (r * 3 >> 15), so 1, 2 or 3: the largest, 32767 * 3 = 98301, shifts down to
  // 2. With the option off nothing is drawn, which moves the later draws up by two places.
  for (std::int32_t team = 0; team < 2; ++team)
    Match.InjuryAllowance[team] = static_cast<std::int16_t>(1 + ((NextRandom() * 3) >> 15));
}

void DrawWind() {
  // Drawn before the strength is looked at, so a calm match uses up this draw too and the wind
  // setting leaves the later draws unchanged.
  const std::int32_t angle = NextRandom() & 0xFFF;
  const std::uint8_t strength = CurrentSettings().MatchOption16;
  if (strength >= 1 && strength <= 3) {
    const std::int32_t shift = 5 - strength;  // 1: 4, 2: 3, 3: 2
    Ball.Wind[0] = static_cast<std::int16_t>(CosOf(angle, 4096.0) >> shift);
    Ball.Wind[1] = static_cast<std::int16_t>(SinOf(angle, 4096.0) >> shift);
  } else {
    Ball.Wind[0] = Ball.Wind[1] = 0;
  }
}

// Both teams come out of the tunnel in record order, side by side.
void LineUpPlayers() {
  for (int k = 0; k < kPlayerStatsRows; ++k) Match.MatchPlayers[k].active = 0;
  const std::int32_t count = Match.PlayerCount < kMatchRecordCount ? Match.PlayerCount : kMatchRecordCount;
  for (std::int32_t i = 0; i < count; ++i) {
    PlayerRecord& player = Match.MatchPlayers[i];
    player.active = 1;
    player.facing_cos = 0;
    player.facing_sin = -4096;
    player.index = static_cast<std::int16_t>(i);
    player.clip = kLineUpClip;
    player.clip_record = &ClipRecordFor(kLineUpClip);
    player.clock_step = player.clip_record->clock_step;
    player.action_class = ACTION_RUN_TO_TARGET;
    player.position.y = 0;
    player.clip_clock = NextRandom() & 0x7FF;
    const bool team0 = i < Match.TeamBStart;
    // Place within the team: with TeamBStart 11, record 13 has n = 2, two steps along from the
    // tunnel point and offset to the opposite side from team 0.
    const std::int32_t n = team0 ? i : i - Match.TeamBStart;
    const std::int32_t side = team0 ? 1 : -1;
    player.position.x = static_cast<std::int16_t>(Stadium.TunnelPoint[0] + Stadium.TunnelStep[0] * n +
                                                  side * Stadium.TunnelSideOffset[0]);
    player.position.z = static_cast<std::int16_t>(Stadium.TunnelPoint[1] + Stadium.TunnelStep[1] * n +
                                                  side * Stadium.TunnelSideOffset[1]);
    player.origin = player.position;
    player.action_held = 0;
    player.countdown = 0;
    player.human = 0;
    player.queued_clip = 0;
    PositionPlayerForRestart(player);
    FaceTarget(player);
    UpdatePlayerVelocity(player);
    player.ticks_left = 25;
    player.plan_stepped = 0;
    player.target = {};
    player.preferred_foot = PreferredFootOf(player.traits);
  }
}

// Each team's ball chaser is one of its own players: the records the set-up
// names (10 and 14) when they belong to the team, else the team's last
// player record. In a practice match record 14 is an official.
PlayerRecord* SetUpChaser(std::int32_t team, std::int32_t named) {
  const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
  std::int32_t last = team == 0 ? Match.TeamBStart : Match.PlayerCount;
  if (last > kMatchRecordCount) last = kMatchRecordCount;
  // An empty range leaves the team without a chaser. With TeamBStart 11 and PlayerCount 12, team 1
  // has only record 11, so the named 14 becomes 11.
  if (last <= first) return nullptr;
  if (named < first || named >= last) named = last - 1;
  return &Match.MatchPlayers[named];
}

void SetUpSubstitutesAndBall() {
  for (int team = 0; team < 2; ++team) {
    PlayerRecord& sub = Match.SubstituteRecords[team];
    // Both begin as copies of record 6 as it was lined up, so LineUpPlayers has to run first; only
    // the head turn and index then differ.
    sub = Match.MatchPlayers[6];
    sub.head_turn[3] = kHeadFollowsBody;
    sub.index = static_cast<std::int16_t>(team == 0 ? 25 : 30);
  }
  Match.WallReady = 1;
  Match.BallChasers[0] = SetUpChaser(0, 10);
  Match.BallChasers[1] = SetUpChaser(1, 14);
  Ball.BallState.position = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
}

void PlaceOnCentreSpot() {
  const std::int32_t count = Match.PlayerCount < kMatchRecordCount ? Match.PlayerCount : kMatchRecordCount;
  for (std::int32_t i = 0; i < count; ++i) {
    PlayerRecord& player = Match.MatchPlayers[i];
    player.position.x = Pitch.PitchCentreX;
    player.position.z = Pitch.PitchCentreZ;
    FaceTarget(player);
    player.ticks_left = static_cast<std::int16_t>(ClipRecordFor(player.clip).frame_count);
  }
}

}  // namespace

std::int16_t ApplyTeamTactics(std::int32_t team, std::int32_t first, std::int32_t last) {
  const MatchSettings& settings = CurrentSettings();
  const std::int32_t formation = TeamFormation(settings, team);
  void* block = LoadTactics(formation);
  // Read straight after the load, since the size is kept in a global. The least that passes is 154
  // bytes, 11 entries of 14; 160 is refused for its remainder of 6.
  const std::uint32_t bytes = ExDataFiles.LoadedFileSize;
  // A file is whole entries of a team of at least eleven.
  if (bytes % sizeof(TacticsEntry) != 0 || bytes < kTacticsLeastEntries * sizeof(TacticsEntry)) {
    std::free(block);
    char code[160];
    std::snprintf(code, sizeof code, "%s: %u bytes, not whole 14-byte entries for 11 players",
                  TacticsFile(formation), static_cast<unsigned>(bytes));
    ExFatalError("Damaged tactics file", code);
  }
  const std::int32_t count = ApplyTactics(block, bytes, team, first, last);
  std::free(block);
  return static_cast<std::int16_t>(count);
}

void InitialiseMatchPeriod() {
  const MatchSettings& settings = CurrentSettings();
  Match.PeriodCode = PERIOD_FIRST_HALF;
  Match.StoppageTime = 0;
  Match.AddedTimeBoardTimer = 0;
  SetMatchClockMarks(settings.MatchLength);
  if (settings.MatchFlags & MATCH_PRACTICE) {
    Match.PlayerCount = 12;
    Match.TeamBStart = 11;
  }
  // Tested second, so the full-match counts win if both flags are set; with neither, the counts
  // stay as they were.
  if (settings.MatchFlags & MATCH_FULL) {
    Match.PlayerCount = 22;
    Match.TeamBStart = 11;
  }
}

void InitialiseMatch(std::int32_t first) {
  const MatchSettings& settings = CurrentSettings();
  // Every block of the match's state as the set-up gives it, then what is
  // drawn and loaded for this match.
  ResetMatchStateBlocks();
  DrawInjuryAllowances();
  DrawWind();
  // When first is zero the clip tables stay as they are; LineUpPlayers takes clip records and
  // clock steps afterwards.
  if (first) InitialiseClipTables();
  InitialiseOfficials();

  Match.TeamPlayerCount[1] = ApplyTeamTactics(1, Match.TeamBStart, Match.PlayerCount);
  // The count passed in was only the upper end of team 1's range. The number really applied
  // replaces it before the line-up and the chasers read it: 11 + 1 gives 12.
  Match.PlayerCount = static_cast<std::int16_t>(Match.TeamBStart + Match.TeamPlayerCount[1]);
  Match.TeamPlayerCount[0] = ApplyTeamTactics(0, 0, Match.TeamBStart);

  LineUpPlayers();
  SetUpSubstitutesAndBall();
  SetUpRestart(kMatchStartRestart);
  AssignMarking();
  if (settings.MatchFlags & MATCH_SHOOT_OUT_ONLY) StartShootOut();
  // Comes last because it overrides the x and z that the line-up gave the players.
  if (settings.Stadium == kCentreSpotStadium) PlaceOnCentreSpot();
}
