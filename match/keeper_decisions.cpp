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
