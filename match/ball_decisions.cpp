#include "match/ball_decisions.h"

#include "match/ball.h"
#include "match/geometry.h"
#include "match/player_animation.h"
#include "match/player_movement.h"

// Least forms until the decisions at the ball come in: the player stands.
std::int16_t ChooseOpenPlayAction(PlayerRecord&) { return 154; }
std::int32_t ChoosePassReceiver(PlayerRecord& player, std::int32_t) {
  player.partner = nullptr;
  return 0;
}
std::int32_t RatePassReceiver(PlayerRecord&, PlayerRecord&, std::int32_t) { return 0; }
bool IsPassLaneBlocked(const PlayerRecord&, const PlayerRecord&) { return false; }
bool IsInShootingPosition(const PlayerRecord&) { return false; }
std::int16_t ChooseShotClip(PlayerRecord&, std::int32_t) { return 46; }
std::int32_t GetDefensiveThirdDepth(const PlayerRecord&) { return 0; }
std::int32_t IsInOwnTwoThirds(const PlayerRecord&) { return 0; }
Point3 ChooseDribbleTarget(PlayerRecord& player) { return player.target; }
void DribbleStep(PlayerRecord& player) { StepPlayerAnimation(player, -1, kNoPrediction); }
void TurnWithBall(PlayerRecord& player) { StepPlayerAnimation(player, -1, kNoPrediction); }
void RecordPassCompleted(PlayerRecord&) {}

void ReleaseBall() {
  if (Match.BallHolder != nullptr) Match.BallHolder->plan_clip = 0;
  Match.KickFlag = 0;
  Match.PassReceiver = nullptr;
  Match.AlternateReceiver = nullptr;
  ResetKickMeters();
  // The steering a human kicker put on the last kick is forgotten, so the
  // ball that now runs loose owes nothing to it. The aftertouch tick stays:
  // 0 would start a new aftertouch on a ball nobody kicked. The striker
  // stays for the keepers' count of shots, and a free kick's curl runs out
  // by itself.
  Ball.bend_sign = 0;
  Ball.last_steer_x = 0;
  Ball.last_steer_z = 0;
  Ball.steer_count = 0;
}

bool IsBallTooFast(const PlayerRecord& player) {
  // The receiver a pass was meant for is readier for it than anyone else.
  const std::int32_t limit = &player == Match.PassReceiver ? (player.control >> 1) + 256
                                                            : (player.control >> 2) + 192;
  const BallStateRecord& ball = Ball.BallState;
  return OctagonalLength(ball.velocity_x, ball.velocity_z) > limit * 256 && ball.position.y > 192;
}
