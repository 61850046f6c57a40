// Least form: what the camera's tick did of the match words before.
#include "match/restart_wait.h"

#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/restart_positions.h"

void UpdateRestartWait() {
  std::int32_t& delay = Match.RestartDelay;
  if (delay <= 0) {
    if (Match.SetPieceCamera != 0 && !Match.RestartTaker && Match.RestartCode == RESTART_NONE) {
      Match.SetPieceCamera = 0;
      delay = 0;
    }
    return;
  }
  if (delay != 1) return;
  if (Match.PeriodCode != PERIOD_SHOOT_OUT && !Match.BallPlaced) PlacePlayersForRestart();
  delay = 0;
}
