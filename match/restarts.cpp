// Least forms until the restarts come in: a restart only takes its code and
// clears the marking pairs; the walk-out cannot be skipped.
#include "match/restarts.h"

#include "match/match_state.h"
#include "match/tactics.h"

void SetUpRestart(std::int32_t code) {
  ClearMarkingLinks();
  Match.RestartCode = static_cast<std::int16_t>(code);
}

void SkipWalkOut() {}
