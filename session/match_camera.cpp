// Least forms until the match camera comes in: the view never changes from
// the user's and there are no close-ups; of the camera's tick only what
// changes the match runs, on match words alone, so that every peer does the
// same whatever its own view.
#include "session/match_camera.h"

#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/presentation_hooks.h"
#include "match/restart_positions.h"

namespace {
constexpr std::int32_t kRestartCounterLimit = 4095;
}  // namespace

void UpdateMatchCamera() {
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

void AddRestartCameraTime(std::int32_t amount) {
  if (Match.SetPieceCamera != 1) return;
  const std::int16_t code = Match.RestartCode;
  const bool runs = code == RESTART_KICK_OFF || code == RESTART_MATCH_START ||
                    code == RESTART_SHOOT_OUT_DECIDED || code == RestartForTeam(RESTART_KICK_OFF, 1) ||
                    code == RESTART_PERIOD_OVER;
  if (!runs) return;
  std::int32_t& counter = MatchCamera.restart_counter;
  counter += amount;
  if (counter > kRestartCounterLimit) counter = kRestartCounterLimit;
}

void OnGoalScoredHook(std::int32_t) {}

// The restart view never runs, so the user's view is always in force.
std::int32_t CurrentCameraMode() { return kUserCameraMode; }

void StartRestartCameraPath(std::int32_t) {}
