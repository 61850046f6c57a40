// Least forms until the restarts come in: a restart only takes its code and
// clears the marking pairs; the walk-out cannot be skipped, and players stay
// where the set-up put them.
#include "match/restarts.h"

#include "match/tactics.h"

void SetUpRestart(std::int32_t code) {
  ClearMarkingLinks();
  Match.RestartCode = static_cast<std::int16_t>(code);
  Match.GivenRestartCode = static_cast<std::int16_t>(code);
}

void SkipWalkOut() {}

void PositionPlayerForRestart(PlayerRecord&) {}
