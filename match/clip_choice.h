// Choosing a player's next clip: idle, run, celebration, dejection, injury,
// wall and kick clips, the header and volley choice, the intercept plan that
// meets a predicted ball at a clip's contact, and the ball chaser's step.
#pragma once

#include <cstdint>

#include "match/match_state.h"

std::int16_t ChooseIdleAnimation(PlayerRecord& player);
std::int16_t ChooseSlideTackleClip(PlayerRecord& player);
std::int16_t ChooseHurdleClip(PlayerRecord& player);
std::int16_t ChooseGoalReactionClip(PlayerRecord& player);
std::int16_t ChooseCelebrationClip(PlayerRecord& player);
std::int16_t ChooseDejectedClip(PlayerRecord& player);
std::int16_t ChooseAngleKickClip(PlayerRecord& player);
std::int16_t ChooseSideKickClip(PlayerRecord& player);
std::int16_t ChooseInjuryClip(PlayerRecord& player);
std::int16_t ChooseRunClip(PlayerRecord& player);
std::int16_t ChooseWallClip(PlayerRecord& player);

// The bench players of the team who have come on.
std::int32_t CountSubstitutionsMade(std::int32_t team);
void GetGoalDistances(const PlayerRecord& player, std::int32_t* own_goal,
                      std::int32_t* attacked_goal);

// A header or volley clip for meeting the ball at `point`, or -1.
std::int32_t ChooseAerialClip(PlayerRecord& player, const Point3& point, std::int32_t ticks);
std::int32_t ChooseHeaderClip(const PlayerRecord& player, const Point3& point);
std::int32_t ChooseDefensiveHeaderClip(const PlayerRecord& player, const Point3& point);
std::int32_t ChooseVolleyClip(const PlayerRecord& player, const Point3& point);

// The planned clip, or 0 when no plan is made.
std::int32_t PlanIntercept(PlayerRecord& player, std::int32_t first_tick,
                           std::int32_t prediction_index);
void SetInterceptPlan(PlayerRecord& player, std::int32_t run_ticks, std::int32_t wait_ticks,
                      std::int32_t point_x, std::int32_t point_y, std::int32_t point_z,
                      std::int32_t clip, std::int32_t skip_frames, std::int16_t facing_cos,
                      std::int16_t facing_sin);
// Steps the plan; the frames to skip into the clip it starts (0 when none).
std::int32_t StepInterceptPlan(PlayerRecord& player);
std::int32_t GetTicksToContact(std::int32_t clip);
void StepBallChaser(PlayerRecord& player);
