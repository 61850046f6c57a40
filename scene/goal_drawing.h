// The goals and their nets of every frame.
#pragma once

#include <cstdint>

// Which placement instance position i is drawn at: in odd periods (the
// second halves) the goals change ends, so goal A's objects stand at goal
// B's placements and the other way round.
std::int32_t GoalPlacementOf(std::int32_t i, std::int16_t period_code);

// The goals that were drawn, by the placement they were drawn at; each
// casts its box shadow.
struct GoalsDrawn {
  bool goal[2] = {};
};

// Each visible placement's goal object, or its deformed net panel while
// that panel moves; returns which goals' placements were drawn.
GoalsDrawn DrawGoalObjects();
// DrawGoalObjects, then the box shadow of each goal drawn.
void DrawGoalsAndNets();
