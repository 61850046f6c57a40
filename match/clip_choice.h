// Choosing a player's next clip, and the intercept plan.
#pragma once

#include <cstdint>

#include "match/match_state.h"

std::int16_t ChooseIdleAnimation(PlayerRecord& player);
std::int16_t ChooseRunClip(PlayerRecord& player);
std::int16_t ChooseDejectedClip(PlayerRecord& player);
std::int16_t ChooseCelebrationClip(PlayerRecord& player);
void PlanIntercept(PlayerRecord& player, std::int32_t first_tick, std::int32_t prediction_index);
// Steps the plan; the number of clock steps to advance the clip it starts.
std::int32_t StepInterceptPlan(PlayerRecord& player);
