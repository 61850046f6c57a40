#include "match/player_movement.h"

#include "match/kick_meters.h"

// Least forms until the player stage comes in: the velocity is left as the
// caller set it and nobody decides.
void UpdatePlayerVelocity(PlayerRecord&) {}
void UpdatePlayers() {}
void UpdateComputerPlayer(PlayerRecord&) {}
void ChooseBallChasers() {}
PlayerRecord* FindChaseCandidate(std::int32_t, std::int32_t) { return nullptr; }
void SetChaserTarget(PlayerRecord&) {}
void GoalSidePoint(PlayerRecord&) {}
void FindNearestPlayers(PlayerRecord&) {}
void UpdateNearestPlayers(PlayerRecord&, std::int32_t) {}
PlayerRecord* FindNearestAvailablePlayer(std::int32_t, std::int32_t, std::int32_t) {
  return Match.RestartTaker;
}
void UpdateHeadTracking(PlayerRecord&) {}
void UpdatePlayerHeadings() {}
std::int32_t GetAnimationRunSpeed(const PlayerRecord&, std::int32_t, std::int32_t) { return 0; }
void LowerPlayerEnergy(PlayerRecord&, std::int32_t) {}
std::int32_t AreComputerPlayersStill() { return 1; }

void ResetKickMeters() {
  KickMeters.ChipMeter = static_cast<std::int16_t>(0xFFFF);
  KickMeters.LoftMeter = static_cast<std::int16_t>(0xFFFF);
  KickMeters.PassMeter = static_cast<std::int16_t>(0xFFFF);
  KickMeters.PowerMeter = -1;
}
