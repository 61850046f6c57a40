// Least forms until the clip choosers come in: players stand (clip 154) or
// run (clip 41), and no intercept plan is made.
#include "match/clip_choice.h"

namespace {
constexpr std::int16_t kStandClip = 154;
constexpr std::int16_t kRunClip = 41;
}  // namespace

std::int16_t ChooseIdleAnimation(PlayerRecord&) { return kStandClip; }
std::int16_t ChooseRunClip(PlayerRecord&) { return kRunClip; }
std::int16_t ChooseDejectedClip(PlayerRecord&) { return kStandClip; }
std::int16_t ChooseCelebrationClip(PlayerRecord&) { return kStandClip; }
void PlanIntercept(PlayerRecord&, std::int32_t, std::int32_t) {}
std::int32_t StepInterceptPlan(PlayerRecord&) { return 0; }
