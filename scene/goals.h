// The goals, their deformable net panels, the goal-line objects, the flag
// posts and the small pitch-side objects, all from NEWNET.MAD.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/models.h"

inline constexpr int kGoalModels = 12;
inline constexpr int kGoalPlacements = 8;  // goal A's four, then goal B's

struct GoalObjectsBlock {
  Model* models[kGoalModels] = {};
  Instance* panels[kGoalPlacements] = {};   // the deformable net panels
  Instance* objects[kGoalPlacements] = {};  // goal frames and nets as drawn
  Instance* goal_line[2] = {};
  Instance* flag_posts[6] = {};
  Instance* prop = nullptr;
  Instance* pitch_side[6] = {};
  // Per goal a box-only model, placed as the goal's object 0.
  Model* shadow_box_models[2] = {};
  Instance* shadow_boxes[2] = {};
};
inline GoalObjectsBlock GoalObjects;

// Builds NEWNET.MAD's twelve models into the pool with their instances;
// the nets start still.
void CreateGoalsAndNets(const void* bank, std::size_t size);
// The two goals' shadow boxes: the union of each goal's four objects'
// bounds, truncated to whole units.
void CreateGoalShadowBoxes();
