#include "match/ball_reception.h"

#include "match/ball.h"
#include "match/ball_decisions.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/player_animation.h"
#include "match/player_movement.h"

namespace {

// A ball too fast to control bounces off a player it meets below this height.
constexpr std::int32_t kBounceHeight = 512;
// Only a ball below this height can be taken at the feet.
constexpr std::int32_t kFeetHeight = 256;

constexpr std::int16_t kRunWithBallClip = 42;
constexpr std::int16_t kTakeFromHoldClip = 182;
constexpr std::int16_t kStandClip = 154;

void TakeBall(PlayerRecord& player) {
  Match.KickFlag = static_cast<std::int16_t>(player.team + 1);
  Match.PossessionTeam = static_cast<std::int16_t>(player.team);
  Match.BallHolder = &player;
}

}  // namespace

std::int32_t TryReceiveBall(PlayerRecord& player, std::int16_t* clip_out,
                            std::int32_t* distance_out, std::int32_t range) {
  BallStateRecord& ball = Ball.BallState;
  std::int32_t distance = OctagonalDistance(player.position, ball.position);
  if (distance < 1) distance = 1;
  if (distance_out) *distance_out = distance;
  if (distance >= range || Match.RestartCode != RESTART_NONE ||
      &player == PlayerMovement.ChaseExcluded)
    return 0;

  if (IsBallTooFast(player)) {
    // Too fast to control: low enough, it comes off him; higher, it is in
    // his reach for a header or volley but not at his feet.
    if (ball.position.y >= kBounceHeight) return 1;
    Match.PossessionTeam = static_cast<std::int16_t>(player.team);
    ball.velocity_x = Mul32(ball.velocity_x, -1) >> 2;
    ball.velocity_z = Mul32(ball.velocity_z, -1) >> 2;
    ball.velocity_y = ((NextRandom() & 127) - 63) * 256;
    return 0;
  }

  if (clip_out == nullptr || ball.position.y >= kFeetHeight) return 1;
  // The ball may be taken when it is free, already his side's, or on the
  // foot of an opponent still gathering it (class 1, a restart hold).
  const std::int16_t own_flag = static_cast<std::int16_t>(player.team + 1);
  const bool free_or_ours = Match.KickFlag == 0 || Match.KickFlag == own_flag;
  const bool opponent_gathering =
      Match.BallHolder != nullptr && Match.BallHolder->action_class == ACTION_DOUBLE_STEP_RUN;
  if (!free_or_ours && !opponent_gathering) return 1;

  const std::int32_t slot = FindPlayerController(&player);
  bool stick = false;
  if (slot >= 0) {
    ControllerRecord& controller = ControllerSlots.Controllers[slot];
    controller.LatchedButtons = 0;
    controller.AerialRequest = 0;
    const ControlInput& input = CurrentControlInput(slot);
    stick = input.AxisX != 0 || input.AxisZ != 0;
  }
  Kicks.ReturnPassPlayer = nullptr;
  Match.PassReceiver = nullptr;
  Kicks.PassTarget = {};
  if (stick) {
    *clip_out = kRunWithBallClip;
    TakeBall(player);
  } else if (player.action_class == ACTION_DOUBLE_STEP_RUN) {
    *clip_out = kTakeFromHoldClip;
    TakeBall(player);
  } else {
    // Without the stick he stands for it; the ball is not his yet.
    *clip_out = kStandClip;
  }
  return 1;
}
