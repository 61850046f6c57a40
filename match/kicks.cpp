// Least forms until the kick executors come in: nothing is kicked.
#include "match/kicks.h"

#include "match/ball.h"
#include "match/geometry.h"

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
void UpdateBallDistances() {
  std::int32_t count = Match.PlayerCount + 3;
  if (count > kMatchRecordCount) count = kMatchRecordCount;
  const Point3& ball = Ball.BallState.position;
  for (std::int32_t i = 0; i < count; ++i) {
    PlayerRecord& figure = Match.MatchPlayers[i];
    const std::int32_t d = OctagonalLength(ball.x - figure.position.x, ball.z - figure.position.z);
    // From one corner to a ball far beyond the other the distance passes
    // what 16 bits hold; it stays the largest distance rather than wrapping
    // to a near one.
    figure.ball_distance = static_cast<std::int16_t>(d > 32767 ? 32767 : d);
  }
}
