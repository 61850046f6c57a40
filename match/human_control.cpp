#include "match/human_control.h"

#include <cstdlib>

#include "match/pitch_dimensions.h"
#include "match/player_movement.h"

namespace {

constexpr std::int16_t kFallClip = 169;

std::int16_t Damp(std::int16_t v, std::int32_t divisor) {
  std::int32_t out = v - v / divisor;
  if (out > 0) --out;
  if (out < 0) ++out;
  return static_cast<std::int16_t>(out);
}

}  // namespace

// Least form until human control comes in: the computer plays him.
void ControlHumanPlayer(PlayerRecord& player) { UpdateComputerPlayer(player); }

bool IsWideOfGoal(const PlayerRecord& player) {
  const std::int32_t off_centre = std::abs(Pitch.PitchCentreZ - player.position.z);
  if (player.team == 0) return player.position.x < off_centre;
  return player.position.x > Pitch.PitchLength - off_centre;
}

void DampVelocity(PlayerRecord& player, std::int32_t divisor) {
  if (player.clip == kFallClip || divisor == 0) return;
  player.velocity.x = Damp(player.velocity.x, divisor);
  player.velocity.z = Damp(player.velocity.z, divisor);
}
