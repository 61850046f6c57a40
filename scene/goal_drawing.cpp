/*
 * Draws at most one instance per placement each frame and records which goals appeared, so the
 * shadow pass has to follow the object pass. Index i picks the model shown, its partner j the
 * place where it stands. Visibility is decided by the place.
 */
#include "scene/goal_drawing.h"

#include "match/match_state.h"
#include "scene/goal_nets.h"
#include "scene/goals.h"
#include "scene/model_walkers.h"
#include "scene/object_shadows.h"
#include "scene/transform.h"

namespace {

constexpr std::int32_t kPlacementsPerGoal = kGoalPlacements / 2;

}  // namespace

std::int32_t GoalPlacementOf(std::int32_t i, std::int16_t period_code) {
  // With p placements per goal, an odd period sends 0 to p and wraps p back to 0.
  return (period_code & 1) != 0 ? (i + kPlacementsPerGoal) % kGoalPlacements : i;
}

GoalsDrawn DrawGoalObjects() {
  GoalsDrawn drawn;
  const GoalObjectsBlock& g = GoalObjects;
  for (std::int32_t i = 0; i < kGoalPlacements; ++i) {
    const std::int32_t j = GoalPlacementOf(i, Match.PeriodCode);
    const Instance* at = g.objects[j];
    if (at == nullptr || at->model == nullptr || !IsInstanceVisible(*at)) continue;
    // Both panels are needed: i gives the mesh, j the matrix.
    const bool moving = GoalNets.NetMotionFlags[i] != 0 && g.panels[i] && g.panels[j];
    const Instance* shown = moving ? g.panels[i] : g.objects[i];
    const Matrix34& matrix = moving ? g.panels[j]->matrix : at->matrix;
    if (shown == nullptr || shown->model == nullptr) continue;
    DrawLitModelTextured(*shown->model, matrix);
    // The shadow goes where the goal was drawn.
    drawn.goal[j / kPlacementsPerGoal] = true;
  }
  return drawn;
}

void DrawGoalsAndNets() {
  const GoalsDrawn drawn = DrawGoalObjects();
  for (int goal = 0; goal < 2; ++goal) {
    const Instance* box = GoalObjects.shadow_boxes[goal];
    if (drawn.goal[goal] && box != nullptr) DrawBoxShadow(*box);
  }
}
