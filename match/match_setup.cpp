#include "match/match_setup.h"

#include "frontend/match_settings.h"
#include "match/match_clock.h"
#include "match/match_state.h"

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
  if (settings.MatchFlags & MATCH_FULL) {
    Match.PlayerCount = 22;
    Match.TeamBStart = 11;
  }
}
