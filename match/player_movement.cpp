#include "match/player_movement.h"

#include "match/kick_meters.h"

// Least form: the velocity is left as the caller set it until the player
// stage's movement rules come in.
void UpdatePlayerVelocity(PlayerRecord&) {}
void UpdatePlayers() {}

void ResetKickMeters() {
  KickMeters.ChipMeter = static_cast<std::int16_t>(0xFFFF);
  KickMeters.LoftMeter = static_cast<std::int16_t>(0xFFFF);
  KickMeters.PassMeter = static_cast<std::int16_t>(0xFFFF);
  KickMeters.PowerMeter = -1;
}
