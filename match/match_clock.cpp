/*
 * Runs the match clock from tick to tick and carries the match through its periods.
 * UpdateMatchClock advances the clock, tires the players, lets computer teams react and asks
 * IsPeriodTimeOver whether to blow the whistle; for a regular period the whistle stops play and
 * leaves the next code in PendingPeriodCode. Once that code stands in PeriodCode, HandlePeriodEnd
 * decides between another period, a shoot-out and the end, and StartPeriod sets the clock and the
 * kick-off. The functions share the global Match state, and SetMatchClockMarks has to run first,
 * since the period limits are read from Match.ClockMarks.
 */
#include "match/match_clock.h"

#include <cstdlib>

#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/camera_words.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/session_words.h"
#include "match/shoot_out.h"
#include "records/match_settings.h"

namespace {

// The eleven clock marks, in the order ClockMarks keeps them.
enum ClockMark : int {
  MARK_1 = 0,  // one match minute
  MARK_30,
  MARK_43,
  MARK_45,
  MARK_50,
  MARK_90,
  MARK_95,
  MARK_105,
  MARK_110,
  MARK_120,
  MARK_125,
  kClockMarkCount,
};
constexpr std::int32_t kMarkMinutes[kClockMarkCount] = {1, 30, 43, 45, 50, 90, 95, 105, 110, 120, 125};

constexpr std::int32_t kFullMatchMinutes = 90;
constexpr std::int32_t kLongestStoppageMinutes = 5;
constexpr std::int32_t kBoardSeconds = 10;
// After the regular time the period ends once the ball has run this long
// without a restart (two seconds at 25 ticks a second).
constexpr std::int32_t kRunningTicksToEnd = 51;
constexpr std::int32_t kFatigueFromMinute = 4;   // fatigue and team changes start here
constexpr std::int32_t kIncidentEveryMinutes = 4;
constexpr std::int16_t kTiredEnergy = 4097;      // below this a player tires no further
constexpr std::int16_t kFreshEnergy = 32000;
constexpr std::int32_t kCountdownEnergyLoss = 8;
constexpr std::int16_t kSubstituteBelowEnergy = 8192;
constexpr std::int32_t kSubstitutionLimit = 3;

constexpr std::int32_t kWhistleShort = 1;
constexpr std::int32_t kWhistleLong = 2;
constexpr std::int32_t kCrowdHalfTime = 13;
constexpr std::int32_t kCrowdFullTime = 16;
constexpr std::int32_t kRemarkExtraTime = 26;
constexpr std::int32_t kRemarkShootOut = 25;
constexpr std::int32_t kPanelShootOut = 10;

// Tactics numbers: a change when leading moves a team one row up, when
// trailing one row down, in the same column.
constexpr std::int32_t kTacticsRows = 3;
constexpr std::int32_t kTacticsColumns = 5;
// A number can stand in more than one column but not in two rows: 4 fills columns 1, 2 and 4 of
// the top row, and 5 fills columns 2 and 4 of the middle one. MoveTactics takes the first column
// it finds, so a move is not always undone by its opposite: 10 goes up to 5, and 5 goes down to 9.
constexpr std::uint16_t kTacticsTable[kTacticsRows][kTacticsColumns] = {
    {3, 4, 4, 7, 4},
    {0, 6, 5, 1, 5},
    {2, 8, 9, 11, 10},
};

// Chance in per cent of a tactics change by the goal difference (0..2) and
// the last minute mark passed.
constexpr std::int32_t kChangeMarkCount = 8;
constexpr std::int32_t kChangeMarkMinutes[kChangeMarkCount] = {22, 38, 50, 60, 70, 75, 80, 85};
constexpr std::int32_t kChangeChance[3][kChangeMarkCount] = {
    {0, 0, 0, 0, 0, 5, 10, 15},
    {0, 0, 5, 10, 15, 20, 30, 40},
    {0, 0, 0, 5, 10, 15, 20, 25},
};

// The masks that turn a level match into a shoot-out alone. Both drop the
// when-level shoot-out (0x200), now that the shoot-out itself is the match,
// and the second leg (0x2000), whose first-leg goals no longer count; after
// normal time the extra-time and golden-goal options are kept as well.
constexpr std::uint16_t kShootOutKeepAfterNormalTime = 0x1CA4;
constexpr std::uint16_t kShootOutKeepAfterExtraTime = 0x1C20;
constexpr std::uint16_t kShootOutAlone = MATCH_FULL | MATCH_SHOOT_OUT_ONLY;

std::int32_t TickRate() {
  return MatchSession.MatchTickRate > 0 ? MatchSession.MatchTickRate : 1;
}

std::int32_t Mark(ClockMark mark) { return Match.ClockMarks[mark]; }
std::int32_t Minutes(std::int32_t minutes) { return minutes * Mark(MARK_1); }

std::int32_t MinuteOf(std::int32_t clock) { return clock / TickRate() / 60; }

std::uint16_t Flags() { return CurrentSettings().MatchFlags; }
bool Practice() { return (Flags() & MATCH_PRACTICE) != 0; }
bool ShortGame() { return (Flags() & (MATCH_ATTRACT | MATCH_SHORT_GAME)) != 0; }
bool ScoresLevel() { return Match.TeamScore[0] == Match.TeamScore[1]; }

void SetMatchFlags(std::uint16_t flags) {
  if (Match.CurrentMatchSettings) Match.CurrentMatchSettings->MatchFlags = flags;
}

// A length of 0 would divide by zero, and one above 90 would make the step 0
// so that the match never ends.
std::int32_t MatchLengthMinutes() {
  const std::int32_t minutes = CurrentSettings().MatchLength;
  if (minutes < 1) return 1;
  return minutes > kFullMatchMinutes ? kFullMatchMinutes : minutes;
}
std::int32_t PlayerRecordCount() {
  return Match.PlayerCount < kMatchRecordCount ? Match.PlayerCount : kMatchRecordCount;
}

// The whistle stops play for the end of a period: the code that follows it
// comes 120 ticks after the period-over restart. Half time leaves the
// substitution states as they are; the other ends clear them.
void StopForPeriodEnd(std::int16_t next_period, bool drop_substitutions) {
  // StoppageTime must go back to 0 because ComputeStoppageTime works it out only when it is 0; a
  // value left from the first half would be used for the second.
  Match.StoppageTime = 0;
  Match.AddedTimeBoardTimer = 0;
  if (drop_substitutions) {
    Match.SubstitutionState[0] = 0;
    Match.SubstitutionState[1] = 0;
  }
  Match.ClockStopped = 1;
  Match.StoppageTimer = 1;
  Match.PendingPeriodCode = next_period;
}

void HalfTimeSounds() {
  MatchPresentation.QueueSoundEffect(kWhistleShort, 0);
  MatchPresentation.QueueSoundEffect(kWhistleLong, 13);
  MatchPresentation.PlayCrowdReaction(kCrowdHalfTime, 0, 0, 3);
}

void FullTimeSounds() {
  MatchPresentation.QueueSoundEffect(kWhistleShort, 0);
  MatchPresentation.QueueSoundEffect(kWhistleShort, 13);
  MatchPresentation.QueueSoundEffect(kWhistleLong, 30);
  MatchPresentation.PlayCrowdReaction(kCrowdFullTime, 0, 0, 3);
}

void EndPeriodTime() {
  switch (Match.PeriodCode) {
    case PERIOD_FIRST_HALF:
      if (Match.MatchClock > Mark(MARK_30) && ShortGame()) {
        Match.SubstitutionState[0] = 0;
        Match.SubstitutionState[1] = 0;
        Match.PeriodCode = PERIOD_SHORT_GAME_OVER;
        Match.ClockStopped = 1;
      }
      if (Match.MatchClock > Mark(MARK_45)) {
        StopForPeriodEnd(PERIOD_END_FIRST_HALF, false);
        // The pending restart also keeps the whistle from blowing twice, since IsPeriodTimeOver
        // answers 0 while RestartCode is set.
        SetUpRestart(RESTART_PERIOD_OVER);
        MatchPresentation.CommentOnHalfTimeScore();
        HalfTimeSounds();
      }
      break;
    case PERIOD_SECOND_HALF:
      if (Match.MatchClock > Mark(MARK_90)) {
        StopForPeriodEnd(PERIOD_END_NORMAL_TIME, true);
        // There are three outcomes: a level score with extra time to come gets its own remark, a
        // level score with a shoot-out to come gets none, and any other score counts as final and
        // gets the full-time comment.
        if (ScoresLevel() && (Flags() & MATCH_EXTRA_TIME)) {
          MatchPresentation.SayEvent(kRemarkExtraTime, 3, 0);
        } else if (!ScoresLevel() || !(Flags() & MATCH_SHOOT_OUT_WHEN_LEVEL)) {
          MatchPresentation.CommentOnFullTimeScore();
        }
        SetUpRestart(RESTART_PERIOD_OVER);
        FullTimeSounds();
      }
      break;
    case PERIOD_EXTRA_FIRST:
      if (Match.MatchClock > Mark(MARK_105)) {
        StopForPeriodEnd(PERIOD_END_EXTRA_FIRST, true);
        SetUpRestart(RESTART_PERIOD_OVER);
        HalfTimeSounds();
      }
      break;
    case PERIOD_EXTRA_SECOND:
      if (Match.MatchClock > Mark(MARK_120)) {
        StopForPeriodEnd(PERIOD_END_EXTRA_TIME, true);
        SetUpRestart(RESTART_PERIOD_OVER);
        FullTimeSounds();
      }
      break;
    // IsPeriodTimeOver answers 1 for the shoot-out whenever no restart is pending, so these values
    // are written again on each such tick and the clock is stopped again if something started it.
    case PERIOD_SHOOT_OUT:
      // The clock never runs during the shoot-out.
      Match.StoppageTime = 0;
      Match.AddedTimeBoardTimer = 0;
      Match.SubstitutionState[0] = 0;
      Match.SubstitutionState[1] = 0;
      Match.ClockStopped = 1;
      break;
    default:
      break;
  }
}

// Over once the ball has run long enough after `regular`, and at `hard`
// whatever the play.
std::int32_t OverAfter(std::int32_t regular, std::int32_t hard) {
  if (Match.MatchClock <= regular) return 0;
  // With one minute of stoppage at 25 ticks a second the first half has regular 69000 and hard
  // 75000. At 69001 it goes on with 50 running ticks and ends with 51; at 75001 it ends with none.
  return (Match.MatchClock > hard || Match.TicksSinceRestart >= kRunningTicksToEnd) ? 1 : 0;
}

// Moves the team's tactics number one row along the table: `step` -1 up
// (leading), +1 down (trailing). Past the table's edge the tactic choice
// goes to `edge_choice` instead.
void MoveTactics(std::int32_t team, const std::int32_t (&rows)[kTacticsRows], std::int32_t step,
                 std::int16_t edge_choice) {
  if (team != 0 && team != 1) return;
  MatchSettings* settings = Match.CurrentMatchSettings;
  if (!settings) return;
  const std::uint16_t number = TeamFormation(*settings, team);
  for (const std::int32_t row : rows) {
    for (std::int32_t column = 0; column < kTacticsColumns; ++column) {
      if (kTacticsTable[row][column] != number) continue;
      const std::int32_t next = row + step;
      if (next >= 0 && next < kTacticsRows) {
        TeamFormation(*settings, team) = kTacticsTable[next][column];
        MatchClockWords.TeamTacticsChanged[team] = 1;
        return;
      }
      if (settings->TacticChoice[team] != edge_choice) settings->TacticChoice[team] = edge_choice;
      return;
    }
  }
  if (settings->TacticChoice[team] != edge_choice) settings->TacticChoice[team] = edge_choice;
}

}  // namespace

void ComputeClockMarks() {
  const std::int32_t minute = 60 * TickRate();
  for (int k = 0; k < kClockMarkCount; ++k) Match.ClockMarks[k] = kMarkMinutes[k] * minute;
}

void SetMatchClockMarks(std::int32_t minutes) {
  Match.ClockStopped = 1;
  Match.MatchClock = 0;
  ComputeClockMarks();
  // A length of 0 would divide by zero, and one above 90 would give a step
  // of 0 and a match that never ends.
  if (minutes < 1) minutes = 1;
  if (minutes > kFullMatchMinutes) minutes = kFullMatchMinutes;
  const std::int32_t second = TickRate();
  // The tick rate cancels out, which leaves 90 / minutes rounded down. A length of 10 gives 9, so
  // 90 match minutes of 1500 units take 15000 ticks, ten real minutes at 25 a second. A length of
  // 20 gives 4 instead of 4.5, and the match runs about 22.5 minutes. Practice gets a step of 0,
  // so its clock stands.
  MatchClockWords.MatchClockStep =
      (CurrentSettings().MatchFlags & MATCH_PRACTICE)
          ? 0
          : (kFullMatchMinutes * 60 * second) / (minutes * 60 * second);
}

void UpdateMatchClock() {
  if (Match.ClockStopped == 0) {
    const std::int32_t old_minute = MinuteOf(Match.MatchClock);
    Match.MatchClock += MatchClockWords.MatchClockStep;
    const std::int32_t new_minute = MinuteOf(Match.MatchClock);
    // The old minute is tested, so the step from minute 3 to 4 brings nothing and the first tiring
    // draw comes on the step to minute 5. Incidents need a new minute divisible by 4, which makes
    // 8 the first.
    if (old_minute >= kFatigueFromMinute) {
      if (new_minute != old_minute) {
        // Fatigue goes first: the incidents then compare the lowered energies, and the random
        // draws keep a fixed order.
        ApplyFatigue(1);
        if (new_minute % kIncidentEveryMinutes == 0) RunMinuteIncidents();
      } else {
        ApplyFatigue(0);
      }
    }
    ++Match.TicksSinceRestart;
  }
  if (Match.PeriodCode >= PERIOD_FIRST_HALF && Match.PeriodCode <= PERIOD_SHOOT_OUT &&
      IsPeriodTimeOver()) {
    EndPeriodTime();
  }
}

// Besides answering, it works out the stoppage time when it falls due. A pending restart returns
// before that, so the stoppage time is first set on a tick without one.
std::int32_t IsPeriodTimeOver() {
  if (Match.RestartCode != RESTART_NONE) return 0;
  ComputeStoppageTime();
  switch (Match.PeriodCode) {
    case PERIOD_FIRST_HALF:
      if (ShortGame() && Match.MatchClock > Mark(MARK_30)) return 1;
      return OverAfter(Mark(MARK_45) + Match.StoppageTime, Mark(MARK_50));
    case PERIOD_SECOND_HALF:
      return OverAfter(Mark(MARK_90) + Match.StoppageTime, Mark(MARK_95));
    case PERIOD_EXTRA_FIRST:
      return OverAfter(Mark(MARK_105), Mark(MARK_110));
    case PERIOD_EXTRA_SECOND:
      return OverAfter(Mark(MARK_120), Mark(MARK_125));
    default:
      return 1;
  }
}

void ComputeStoppageTime() {
  // Zero stands for not worked out yet. The result is at least one minute, so a value once set
  // stops this function here until it is cleared at the end of the period.
  if (Match.StoppageTime != 0) return;
  const bool due = (Match.PeriodCode == PERIOD_FIRST_HALF && Match.MatchClock > Mark(MARK_43)) ||
                   (Match.PeriodCode == PERIOD_SECOND_HALF && Match.MatchClock > Minutes(88));
  if (!due) return;
  // Rounded down, and never 0: the length is at least 1, and 1 * 48 / 20 is 2. A length of 10
  // gives 24, so 24 restarts add one minute to the basic one and the stoppage is 3000 units at 25
  // ticks a second.
  const std::int32_t divisor = MatchLengthMinutes() * 48 / 20;
  // The minute times the restarts can pass 32 bits in a long match.
  const std::int64_t extra =
      static_cast<std::int64_t>(Mark(MARK_1)) * Restarts.RestartCount / divisor;
  const std::int64_t longest = Minutes(kLongestStoppageMinutes);
  const std::int64_t stoppage = Mark(MARK_1) + extra;
  Match.AddedTimeBoardTimer = kBoardSeconds * TickRate();
  Match.StoppageTime = static_cast<std::int32_t>(stoppage < longest ? stoppage : longest);
}

// Sets the clock to the nominal start of the period, so stoppage played in the half before is
// dropped: the second half starts at 45 minutes even if the first ran to 47.
void StartPeriod(std::int32_t period) {
  MatchPresentation.StartHudSlide(0, 2, 8, 0);
  Match.PeriodCode = static_cast<std::int16_t>(period);
  switch (period) {
    case PERIOD_FIRST_HALF: Match.MatchClock = 0; break;
    case PERIOD_SECOND_HALF: Match.MatchClock = Mark(MARK_45); break;
    case PERIOD_EXTRA_FIRST:
      Match.MatchClock = Mark(MARK_90);
      if (Flags() & MATCH_GOLDEN_GOAL) SetMatchFlags(Flags() | MATCH_GOLDEN_GOAL_IN_FORCE);
      break;
    case PERIOD_EXTRA_SECOND: Match.MatchClock = Mark(MARK_105); break;
    case PERIOD_SHOOT_OUT:
      Match.MatchClock = Mark(MARK_120);
      MatchPresentation.SendMatchPanelEvent(kPanelShootOut);
      MatchPresentation.SayEvent(kRemarkShootOut, 3, 0);
      break;
    default: break;
  }
  ResetKickMeters();
  Match.StoppageTimer = 0;
  // This and old_toggle must take the toggle before it is flipped. With 0, side 0 goes down as the
  // last scorer and team 1 kicks off; the toggle is then 1, and the next period gives team 0 the
  // kick-off.
  Match.LastScoringSide = MatchClockWords.KickOffToggle;
  FoulState.FoulKind = FOUL_NONE;
  FoulState.AdvantageTimer = 0;
  const std::int16_t old_toggle = MatchClockWords.KickOffToggle;
  MatchClockWords.KickOffToggle = static_cast<std::int16_t>(old_toggle ^ 1);
  // The kick-off is set up twice, here and by SetUpKickOff; both count as
  // restarts for the next half's stoppage time, as they always have.
  SetUpRestart(old_toggle != 1 ? RestartForTeam(RESTART_KICK_OFF, 1) : RESTART_KICK_OFF);
  MatchCamera.RestartCameraTime = 4096;
  Match.SetPieceCamera = 0;
  SetUpKickOff();
}

void HandlePeriodEnd() {
  const std::int16_t code = Match.PeriodCode;
  if (code < 0) {
    MatchPresentation.StartHudSlide(0, 2, 32, 0);
    // The request holds -2 - period, and the same sum undoes it: -5 gives -2 + 5 = 3.
    Match.PeriodCode = static_cast<std::int16_t>(-2 - code);
    PlacePlayersForRestart();
    return;
  }
  if ((code < PERIOD_END_FIRST_HALF || code > PERIOD_END_EXTRA_TIME) && code != PERIOD_MATCH_OVER) {
    return;
  }
  BallStateRecord& ball = Ball.BallState;
  ball.position = Match.RestartSpot;
  ball.position.y = 0;
  ball.velocity_x = 0;
  ball.velocity_y = 0;
  ball.velocity_z = 0;
  const bool shoot_out = (Flags() & MATCH_SHOOT_OUT_WHEN_LEVEL) != 0;
  switch (code) {
    case PERIOD_END_FIRST_HALF:
      // A practice match has one half.
      if (Practice()) {
        Match.PeriodCode = PERIOD_MATCH_OVER;
      } else {
        StartPeriod(PERIOD_SECOND_HALF);
      }
      break;
    case PERIOD_END_NORMAL_TIME:
      if (ScoresLevel() && (Flags() & MATCH_EXTRA_TIME)) {
        StartPeriod(PERIOD_EXTRA_FIRST);
      } else if (!ScoresLevel()) {
        Match.PeriodCode = PERIOD_DECIDED;
      } else if (!shoot_out) {
        Match.PeriodCode = PERIOD_MATCH_OVER;
      } else {
        SetMatchFlags((Flags() & kShootOutKeepAfterNormalTime) | kShootOutAlone);
        StartPeriod(PERIOD_SHOOT_OUT);
        // Has to follow StartPeriod, which sets up a kick-off; this replaces it with the first
        // penalty.
        StartShootOut();
      }
      break;
    case PERIOD_END_EXTRA_FIRST:
      StartPeriod(PERIOD_EXTRA_SECOND);
      break;
    case PERIOD_END_EXTRA_TIME:
      if (!ScoresLevel()) {
        Match.PeriodCode = PERIOD_DECIDED;
      } else if (!shoot_out) {
        Match.PeriodCode = PERIOD_MATCH_OVER;
      } else {
        SetMatchFlags((Flags() & kShootOutKeepAfterExtraTime) | kShootOutAlone);
        StartPeriod(PERIOD_SHOOT_OUT);
        StartShootOut();
      }
      break;
    default:
      break;
  }
}

void ApplyFatigue(std::int32_t minute_changed) {
  const MatchSettings& settings = CurrentSettings();
  for (std::int32_t k = 0; k < PlayerRecordCount(); ++k) {
    PlayerRecord& player = Match.MatchPlayers[k];
    // The draw is made for each record with enough energy, whoever steers it, so the number of
    // draws depends on the energies alone. The sum masked with 31 gives a loss from 0 to 31.
    if (minute_changed && player.energy >= kTiredEnergy) {
      LowerPlayerEnergy(player, (NextRandom() + 8) & 31);
    }
    if (player.countdown != 0 && player.energy >= kTiredEnergy) {
      LowerPlayerEnergy(player, kCountdownEnergyLoss);
    }
    const std::int32_t slot = FindPlayerController(&player);
    const bool tires = slot >= 0 && slot < kControlOptionSlots &&
                       (settings.ControlOptions[slot] & CONTROL_OPTION_FATIGUE) != 0;
    // Without a controller that has the fatigue option the skills are computed as if the player
    // were fresh, whatever his energy.
    const std::int32_t e = tires ? player.energy : kFreshEnergy;
    const auto skill = [e](std::int16_t base) {
      // Three quarters of the base are fixed and up to a quarter follows the energy. Base 200
      // gives 150 + 24 = 174 at energy 16000 and 150 + 48 = 198 at 32000; pace keeps half and
      // gives 148 and 197.
      return static_cast<std::int16_t>(((base * 3) >> 2) + (Mul32(base, e) >> 17));
    };
    player.control = skill(player.control_base);
    player.heading = skill(player.heading_base);
    player.tackling = skill(player.tackling_base);
    player.shooting = skill(player.shooting_base);
    player.passing = skill(player.passing_base);
    player.pace =
        static_cast<std::int16_t>((player.pace_base >> 1) + (Mul32(player.pace_base, e) >> 16));
  }
}

void RunMinuteIncidents() {
  // Leaves a replacement that is under way alone, since ConsiderTeamChanges could overwrite
  // PlayerToReplace.
  if (Match.IncidentState == 2 && Match.PlayerToReplace && Match.PlayerToReplace->active) return;
  if (CountTeamControllers(0) == 0) ConsiderTeamChanges(1, 0);
  if (CountTeamControllers(1) == 0) ConsiderTeamChanges(Match.TeamBStart + 1, 1);
}

void ConsiderTeamChanges(std::int32_t first_outfield_record, std::int32_t team) {
  if (team != 0 && team != 1) return;
  const MatchSettings& settings = CurrentSettings();

  PlayerRecord* tiredest = nullptr;
  for (std::int32_t k = first_outfield_record;
       k < first_outfield_record + Match.TeamBStart - 1 && k < kMatchRecordCount; ++k) {
    if (k < 0) continue;
    PlayerRecord& player = Match.MatchPlayers[k];
    // A player sent off is no longer on the pitch to be replaced.
    if (!player.active) continue;
    if (!tiredest || player.energy < tiredest->energy) tiredest = &player;
  }
  // The draw stands last in the condition, so it is made only when a change is possible; moving it
  // would shift the later draws. 8192 of 32768 values is one chance in four.
  if (tiredest && settings.OptionSubstitutions &&
      CountSubstitutionsMade(team) < kSubstitutionLimit &&
      tiredest->energy < kSubstituteBelowEnergy && NextRandom() < 8192) {
    Match.SubstitutionState[team] = 1;
    Match.PlayerToReplace = tiredest;
  }

  const std::int32_t own = Match.TeamScore[team];
  const std::int32_t other = Match.TeamScore[1 - team];
  std::int32_t d = std::abs(own - other);
  bool leading = false;
  if (d == 0) {
    leading = NextRandom() < 16384;
  } else if (own < other) {
    if (d > 2) d = 2;
  } else if (d <= 2) {
    leading = true;
  } else {
    return;
  }

  std::int32_t column = -1;
  // Searched from the late end, so the first hit is the latest mark passed. Exactly on a mark
  // counts as not yet past it: at 22 minutes sharp no column is found.
  for (std::int32_t k = kChangeMarkCount - 1; k >= 0; --k) {
    if (Match.MatchClock > Minutes(kChangeMarkMinutes[k])) {
      column = k;
      break;
    }
  }
  if (column < 0) return;
  // Scales 0..32767 to 0..99. At 86 minutes and one goal down the chance is 40, so 39 changes the
  // tactics and 40 does not.
  const std::int32_t percent = NextRandom() * 100 / 32768;
  if (percent >= kChangeChance[d][column]) return;
  if (leading) {
    TacticsWhenLeading(team);
  } else {
    TacticsWhenTrailing(team);
  }
}

// Formation 8 moves to 6 and then to 4; one more call finds the top row and sets the tactic choice
// to -1.
void TacticsWhenLeading(std::int32_t team) {
  static constexpr std::int32_t kRows[kTacticsRows] = {2, 1, 0};
  MoveTactics(team, kRows, -1, -1);
}

void TacticsWhenTrailing(std::int32_t team) {
  static constexpr std::int32_t kRows[kTacticsRows] = {0, 1, 2};
  MoveTactics(team, kRows, +1, 1);
}
