#include "session/match_loop.h"

#include "match/match_clock.h"
#include "match/match_codes.h"
#include "match/match_setup.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/restarts.h"
#include "match/session_words.h"
#include "match/substitutions.h"
#include "platform/input.h"
#include "scene/substitute_figures.h"
#include "session/match_camera.h"
#include "session/match_menus.h"
#include "session/replay_frames.h"

namespace {

// A computer team that changed its formation plays it from the next tick of
// open play on.
void ReloadChangedTactics() {
  if (Match.RestartCode != RESTART_NONE) return;
  for (std::int32_t team = 0; team < 2; ++team) {
    if (!MatchClockWords.TeamTacticsChanged[team]) continue;
    const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
    const std::int32_t last = team == 0 ? Match.TeamBStart : Match.PlayerCount;
    Match.TeamPlayerCount[team] = ApplyTeamTactics(team, first, last);
    MatchClockWords.TeamTacticsChanged[team] = 0;
  }
}

bool MatchIsOver() {
  return Match.PeriodCode == PERIOD_MATCH_OVER || Match.PeriodCode == PERIOD_SHORT_GAME_OVER;
}

// Over, the short match's end, or the shoot-out's scene has run: the match
// session ends.
bool MatchSessionEnds() {
  return MatchIsOver() || Match.PeriodCode == PERIOD_SHOOT_OUT_OVER;
}

// A requested substitution starts at a stoppage with no goal or period-end
// whistle running and no substitution already under way; team 0's request
// first. A human team's management page opens for it.
void StartRequestedSubstitution() {
  if (Match.StoppageTimer != 0 || Match.RestartCode == RESTART_NONE) return;
  if (Match.SubstitutionState[0] == SUB_RUNNING || Match.SubstitutionState[1] == SUB_RUNNING) return;
  const std::int32_t team = Match.SubstitutionState[0] == SUB_REQUESTED   ? 0
                            : Match.SubstitutionState[1] == SUB_REQUESTED ? 1
                                                                          : -1;
  if (team < 0 || UpdateSubstitutionRequest(team) != 1) return;
  ResetTeamKitTexture(team);
  PlaceSubstituteAtTouchline(team);
  OpenMatchMenu(MENU_TEAM_0_MANAGEMENT + team);
}

bool PeriodEndPending() {
  return (Match.PeriodCode >= PERIOD_END_FIRST_HALF && Match.PeriodCode <= PERIOD_END_EXTRA_TIME) ||
         Match.PeriodCode < 0;
}

}  // namespace

void RunMatchTick() {
  if (MatchLoop.TickInputHook) {
    // The input stage reads the key state that a poll of the keyboard
    // refreshes: each tick polls first, so that every tick sees the keys as
    // they are, however many ticks one frame runs.
    ExPollKeyboard();
    MatchLoop.TickInputHook();
  }
  // A short match's end is never left: the tick stops there as at full time.
  if (!MatchIsOver()) UpdateMatch();
  UpdateMatchCamera();
  RecordReplayFrame();
  ReloadChangedTactics();
  if (PeriodEndPending()) HandlePeriodEnd();
  if (MatchSessionEnds()) MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
  MatchLoop.CaptionCode = GetRestartCaptionCode();
  StartRequestedSubstitution();
}

void RunMatchFrame() {}
