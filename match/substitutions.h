// Substitutions and injuries.
#pragma once

#include <cstdint>

#include "match/match_state.h"

void UpdateSubstitutes();
// 1 when the injury scene moves this player this tick instead of his own step.
std::int32_t UpdateInjuryScene(PlayerRecord& player);
