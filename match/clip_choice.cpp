// Least forms until the clip choosers come in: players stand (clip 154) or
// run (clip 41), and no intercept plan is made.
#include "match/clip_choice.h"

#include "match/geometry.h"
#include "match/pitch_dimensions.h"

namespace {
constexpr std::int16_t kStandClip = 154;
constexpr std::int16_t kRunClip = 41;
}  // namespace

std::int16_t ChooseIdleAnimation(PlayerRecord&) { return kStandClip; }
std::int16_t ChooseSlideTackleClip(PlayerRecord&) { return 52; }
std::int16_t ChooseHurdleClip(PlayerRecord&) { return 39; }
std::int16_t ChooseGoalReactionClip(PlayerRecord&) { return kStandClip; }
std::int16_t ChooseCelebrationClip(PlayerRecord&) { return kStandClip; }
std::int16_t ChooseDejectedClip(PlayerRecord&) { return kStandClip; }
std::int16_t ChooseAngleKickClip(PlayerRecord&) { return 49; }
std::int16_t ChooseSideKickClip(PlayerRecord&) { return 22; }
std::int16_t ChooseInjuryClip(PlayerRecord&) { return 128; }
std::int16_t ChooseRunClip(PlayerRecord&) { return kRunClip; }
std::int16_t ChooseWallClip(PlayerRecord&) { return 91; }

std::int32_t CountSubstitutionsMade(std::int32_t) { return 0; }
// Team 0 defends the goal at PitchLength and attacks the one at x = 0.
void GetGoalDistances(const PlayerRecord& player, std::int32_t* own_goal,
                      std::int32_t* attacked_goal) {
  const std::int32_t u = player.team == 0 ? Pitch.PitchLength - player.position.x : player.position.x;
  const std::int32_t w = player.position.z - Pitch.PitchCentreZ;
  *own_goal = OctagonalLength(u, w);
  *attacked_goal = OctagonalLength(u - Pitch.PitchLength, w);
}

std::int32_t ChooseAerialClip(PlayerRecord&, const Point3&, std::int32_t) { return -1; }
std::int32_t ChooseHeaderClip(const PlayerRecord&, const Point3&) { return -1; }
std::int32_t ChooseDefensiveHeaderClip(const PlayerRecord&, const Point3&) { return -1; }
std::int32_t ChooseVolleyClip(const PlayerRecord&, const Point3&) { return -1; }

std::int32_t PlanIntercept(PlayerRecord&, std::int32_t, std::int32_t) { return 0; }
void SetInterceptPlan(PlayerRecord&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                      std::int32_t, std::int32_t, std::int32_t, std::int16_t, std::int16_t) {}
std::int32_t StepInterceptPlan(PlayerRecord&) { return 0; }
std::int32_t GetTicksToContact(std::int32_t) { return 0; }
void StepBallChaser(PlayerRecord&) {}
