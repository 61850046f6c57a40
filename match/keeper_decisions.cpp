// Least forms until the goalkeepers' decisions come in: the keeper stands.
#include "match/keeper_decisions.h"

#include "match/match_state.h"

namespace {
constexpr std::int16_t kStandClip = 154;
}  // namespace

std::int16_t ChooseKeeperRestartClip(PlayerRecord&) { return kStandClip; }

std::int16_t ChooseReleaseClip(PlayerRecord& keeper, std::uint16_t* foot_out) {
  if (foot_out) *foot_out = keeper.mirrored;
  return kStandClip;
}

void ChooseGoalkeeperAction(PlayerRecord&, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t) {}
std::int16_t ChooseKeeperMoveClip(PlayerRecord&, const Point3&) { return kStandClip; }
void ChooseKeeperNextClip(PlayerRecord&, std::int32_t, std::int16_t* clip_out) {
  if (clip_out) *clip_out = kStandClip;
}
std::int16_t ChooseKickOutClip(PlayerRecord&, const Point3&, std::int32_t* delay_out,
                               std::int32_t) {
  if (delay_out) *delay_out = 0;
  return kStandClip;
}
void StartKeeperBall(PlayerRecord&) {}
void SetKeeperVelocity(PlayerRecord&, std::int16_t) {}
void WalkKeeperOn(PlayerRecord&) {}
void SmotherStep(PlayerRecord&, std::int32_t) {}
void KnockOverNearby(PlayerRecord&) {}
