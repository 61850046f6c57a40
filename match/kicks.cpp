// Least forms until the kick executors come in: nothing is kicked.
#include "match/kicks.h"

void KickAlongFacing(PlayerRecord&, std::int32_t) {}
void KickWithPowerMeter(PlayerRecord&) {}
void PassToTarget(PlayerRecord&, std::int32_t, std::int32_t) {}
void PlayLeadPass(PlayerRecord&) {}
void PlayThroughBall(PlayerRecord&, std::int32_t) {}
void ShootAtGoal(PlayerRecord&) {}
void ShootWithMeters(PlayerRecord&, std::int32_t) {}
void ShootFromContact(PlayerRecord&, std::int32_t) {}
void MakeContactKick(PlayerRecord&) {}
void KickToSpot(PlayerRecord&, std::int32_t) {}
void ChooseLooseBallKick(PlayerRecord&) {}
void KickAfterContact(PlayerRecord&) {}
void PlayCross(PlayerRecord&, std::int32_t, std::int32_t) {}
void PlayLongPassForward(PlayerRecord&) {}
void PlayLoftedKick(PlayerRecord&, std::int32_t, std::int32_t) {}
void KeeperKickFromHands(PlayerRecord&) {}
void TapToRestartPartner(PlayerRecord&) {}
void ClearBall(PlayerRecord&, std::int32_t) {}

std::int32_t AimAtPassTarget(PlayerRecord&, std::int32_t* out_z, std::int32_t* out_x) {
  *out_z = 0;
  *out_x = 0;
  return 0;
}
std::optional<PostPoint> GetAimedPost(const PlayerRecord&, const ControlInput&) {
  return std::nullopt;
}
PostPoint GetFarPost(const PlayerRecord&, std::int32_t) { return {}; }
PostPoint ChooseCrossReceiver(PlayerRecord&, std::int32_t) { return {}; }
PlayerRecord* FindNearestTeamMateToBall(std::int32_t) { return nullptr; }
void FindLandingReceiver(PlayerRecord&) {}
void UpdateBallDistances() {}
