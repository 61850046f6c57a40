// Least forms until the statistics texts come in beside the play-again
// reset: each row's value as "%d" of its counter, the goals and the
// possession as the page shows them.
#include "session/match_statistics_text.h"

#include <cstdio>

#include "match/match_state.h"
#include "records/match_settings.h"
#include "session/match_session.h"

// The first leg's goals come off only when the caller asks for it and the kept flags mark a second
// leg: a score of 3 with 1 first-leg goal then gives 2. An invalid team gives 0.
std::int32_t MatchStatisticsGoals(int team, bool subtract_first_leg) {
  if (!IsTeam(team)) return 0;
  std::int32_t goals = Match.TeamScore[team];
  if (subtract_first_leg && (MatchSetup.KeptMatchFlags & MATCH_SECOND_LEG))
    goals -= TeamFirstLegGoals(CurrentSettings(), team);
  return goals;
}

std::string MatchStatisticsText(int row, int team, bool subtract_first_leg) {
  if (row < 0 || row >= kMatchStatisticsRows || !IsTeam(team)) return {};
  char text[kMatchStatisticsTextBytes] = {};
  if (row == 0) {
    std::snprintf(text, sizeof text, "%d", MatchStatisticsGoals(team, subtract_first_leg));
  } else if (row == kMatchStatisticsRows - 1) {
    const std::int32_t ticks = Match.TeamMatchStats[team][TEAM_STAT_POSSESSION_TICKS];
    const std::int32_t total = Match.TeamMatchStats[0][TEAM_STAT_POSSESSION_TICKS] +
                               Match.TeamMatchStats[1][TEAM_STAT_POSSESSION_TICKS];
    // Possession of 300 ticks against 100 gives 75.0%. While neither team has any ticks the total
    // is 0, and both show 0.0% instead of dividing by it.
    std::snprintf(text, sizeof text, "%2.1f%%",
                  total == 0 ? 0.0 : static_cast<double>(ticks) * 100.0 / total);
  } else {
    std::snprintf(text, sizeof text, "%d", 0);
  }
  return text;
}

std::string MatchStatisticsRowText(int row, bool subtract_first_leg) {
  if (row < 0 || row >= 2 * kMatchStatisticsRows) return {};
  // Team 0's rows come first, then team 1's, so row kMatchStatisticsRows is team 1's goals.
  return MatchStatisticsText(row % kMatchStatisticsRows, row / kMatchStatisticsRows,
                             subtract_first_leg);
}

void StoreMatchStatisticsGoals(bool subtract_first_leg) {
  // The goals are worked out from TeamScore, not from the stored counter, so a second call doesn't
  // take the first leg off twice.
  for (int team = 0; team < 2; ++team)
    Match.TeamMatchStats[team][TEAM_STAT_GOALS] = MatchStatisticsGoals(team, subtract_first_leg);
}
