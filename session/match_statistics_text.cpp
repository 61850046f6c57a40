#include "session/match_statistics_text.h"

#include <algorithm>
#include <cstdio>

#include "match/match_state.h"
#include "records/match_settings.h"
#include "session/match_session.h"

namespace {

constexpr int kBenchRowsPerTeam = 5;

enum StatisticsRow : int {
  ROW_GOALS,
  ROW_PASSES,
  ROW_SHOTS,
  ROW_CHALLENGES_WON,
  ROW_CORNERS,
  ROW_FOULS,
  ROW_BOOKINGS,
  ROW_SENDINGS_OFF,
  ROW_OFFSIDES,
  ROW_POSSESSION,
};

using Buffer = char[kMatchStatisticsTextBytes];

// A field of the rows of the team's players and of its five substitutes,
// added up: the figures follow a player who went off onto the bench rows.
template <class Field>
std::int32_t SumOverTeam(int team, Field field) {
  const int first = team == 0 ? 0 : Match.TeamBStart;
  const int end = std::min<int>(team == 0 ? Match.TeamBStart : Match.PlayerCount, kPlayerStatsRows);
  std::int32_t sum = 0;
  for (int r = std::max(first, 0); r < end; ++r) sum += Match.PlayerMatchStats[r].*field;
  for (int b = 0; b < kBenchRowsPerTeam; ++b)
    sum += Match.BenchMatchStats[team * kBenchRowsPerTeam + b].*field;
  return sum;
}

std::int32_t TeamCounter(int team, TeamStatCounter counter) {
  return Match.TeamMatchStats[team][counter];
}

void WriteGoals(Buffer text, int team, bool subtract_first_leg) {
  const std::int32_t goals = MatchStatisticsGoals(team, subtract_first_leg);
  if (Match.ShootOutScore[0] > 0 || Match.ShootOutScore[1] > 0) {
    std::snprintf(text, sizeof(Buffer), "%d (%d)", goals, Match.ShootOutScore[team]);
  } else {
    std::snprintf(text, sizeof(Buffer), "%d", goals);
  }
}

void WritePossession(Buffer text, int team) {
  const std::int32_t ticks = TeamCounter(team, TEAM_STAT_POSSESSION_TICKS);
  const std::int32_t total = TeamCounter(0, TEAM_STAT_POSSESSION_TICKS) +
                             TeamCounter(1, TEAM_STAT_POSSESSION_TICKS);
  if (total == 0) {
    std::snprintf(text, sizeof(Buffer), "%1.1f%%", 0.0);
    return;
  }
  std::snprintf(text, sizeof(Buffer), "%2.1f%%", static_cast<double>(ticks) * 100.0 / total);
}

std::int32_t CountOfRow(int row, int team) {
  switch (row) {
    case ROW_PASSES: return SumOverTeam(team, &PlayerMatchStatsRow::passes);
    case ROW_SHOTS: return SumOverTeam(team, &PlayerMatchStatsRow::shots);
    case ROW_CHALLENGES_WON: return SumOverTeam(team, &PlayerMatchStatsRow::challenges_won);
    case ROW_CORNERS: return Match.TeamCorners[team];
    case ROW_FOULS:
      return TeamCounter(team, TEAM_STAT_FREE_KICK_FOULS) + TeamCounter(team, TEAM_STAT_PENALTY_FOULS);
    case ROW_BOOKINGS: return TeamCounter(team, TEAM_STAT_YELLOW_CARDS);
    case ROW_SENDINGS_OFF: return TeamCounter(team, TEAM_STAT_RED_CARDS);
    case ROW_OFFSIDES: return TeamCounter(team, TEAM_STAT_OFFSIDES);
    default: return 0;
  }
}

}  // namespace

std::int32_t MatchStatisticsGoals(int team, bool subtract_first_leg) {
  if (!IsTeam(team)) return 0;
  std::int32_t goals = Match.TeamScore[team];
  // Only what the match's start added: the live flags lose the second leg
  // once a level tie goes to penalties.
  if (subtract_first_leg && (MatchSetup.KeptMatchFlags & MATCH_SECOND_LEG))
    goals -= TeamFirstLegGoals(CurrentSettings(), team);
  return goals;
}

std::string MatchStatisticsText(int row, int team, bool subtract_first_leg) {
  if (row < 0 || row >= kMatchStatisticsRows || !IsTeam(team)) return {};
  Buffer text = {};
  if (row == ROW_GOALS) {
    WriteGoals(text, team, subtract_first_leg);
  } else if (row == ROW_POSSESSION) {
    WritePossession(text, team);
  } else {
    std::snprintf(text, sizeof text, "%d", CountOfRow(row, team));
  }
  return text;
}

std::string MatchStatisticsRowText(int row, bool subtract_first_leg) {
  if (row < 0 || row >= 2 * kMatchStatisticsRows) return {};
  return MatchStatisticsText(row % kMatchStatisticsRows, row / kMatchStatisticsRows,
                             subtract_first_leg);
}

void StoreMatchStatisticsGoals(bool subtract_first_leg) {
  for (int team = 0; team < 2; ++team)
    Match.TeamMatchStats[team][TEAM_STAT_GOALS] = MatchStatisticsGoals(team, subtract_first_leg);
}
