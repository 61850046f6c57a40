// Least forms until substitutions come in: nobody walks on, so a request is
// dropped at once; and an injury scene only waits for the injured player's
// lying clip to end, so that neither holds a restart for ever.
#include "match/substitutions.h"

#include "match/player_animation.h"

namespace {

constexpr std::int16_t kSubstitutionRequested = 1;
constexpr std::int16_t kInjuryScene = 2;

}  // namespace

void UpdateSubstitutes() {
  for (std::int16_t& state : Match.SubstitutionState)
    if (state == kSubstitutionRequested) state = 0;
}

std::int32_t UpdateInjuryScene(PlayerRecord& player) {
  if (Match.IncidentState != kInjuryScene || &player != Match.PlayerToReplace) return 0;
  if (ClipEndsThisTick(player)) Match.IncidentState = 0;
  return 0;
}
