// The player stage of the tick: every outfield figure decides and moves, the
// ball chasers are chosen, and the fields every decision reads (nearest
// players, ball distance, heading, speed, head turn) are kept current. Also
// the movement primitives: run speed and velocity from the current clip,
// energy, and the kick meters' idle state.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// One improvement of a nearest-player search: 0xFFFF words when unused.
struct NearestHistoryEntry {
  std::int16_t index = -1;
  std::int16_t distance = -1;
};

struct PlayerMovementBlock {
  // Kept out of the chase for a while after playing the ball.
  PlayerRecord* ChaseExcluded = nullptr;
  // Per team 1 while one of its outfield players tackles or slides.
  std::uint16_t TeamTackling[2] = {};
  // Per half of the records the last three improvements, newest first.
  NearestHistoryEntry NearestHistory[2][3];
  // The player the pass-target marker shows; chosen again every tick.
  PlayerRecord* MarkedPassTarget = nullptr;
};
inline PlayerMovementBlock PlayerMovement;

void UpdatePlayers();
void UpdateComputerPlayer(PlayerRecord& player);
void ChooseBallChasers();
// The chase candidate among a team's outfield records from record `first`.
PlayerRecord* FindChaseCandidate(std::int32_t first, std::int32_t include_humans);
void SetChaserTarget(PlayerRecord& player);
void GoalSidePoint(PlayerRecord& player);
void FindNearestPlayers(PlayerRecord& player);
// FindNearestPlayers at most once per tick per player.
void UpdateNearestPlayers(PlayerRecord& player, std::int32_t flags);
PlayerRecord* FindNearestAvailablePlayer(std::int32_t x, std::int32_t z, std::int32_t team);
void UpdateHeadTracking(PlayerRecord& player);
void UpdatePlayerHeadings();
std::int32_t GetAnimationRunSpeed(const PlayerRecord& player, std::int32_t action_class,
                                  std::int32_t clip);
void UpdatePlayerVelocity(PlayerRecord& player);
void LowerPlayerEnergy(PlayerRecord& player, std::int32_t amount);
void ResetKickMeters();
// 0 while some computer-controlled player runs a moving clip, else 1.
std::int32_t AreComputerPlayersStill();
