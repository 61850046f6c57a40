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

struct EarlyHeadLook {
  bool pending = false;
  bool mirrored = false;  // the period's ends were changed
  std::int16_t heading = 0;
  std::int32_t dx = 0, dz = 0;  // to the ball
};

// The heading last worked out for a record and the facing it was for. A
// fresh one holds the facing (0, 0), whose heading is 0, so it is true from
// the start.
struct FacingHeading {
  std::int16_t facing_cos = 0, facing_sin = 0;
  std::int16_t heading = 0;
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
  // Per record, the look at the ball the head pass before a player's step
  // chose, kept within the tick until the last head pass shows whether it
  // stays (see SettleHeadLook).
  EarlyHeadLook EarlyHeadLooks[kMatchRecordCount];
  // Per record, kept only to spare working the same heading out again.
  FacingHeading FacingHeadings[kMatchRecordCount];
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
// The head follows the body, turns with the heading at restarts, or looks
// at the ball within reach of the heading.
void UpdateHeadTracking(PlayerRecord& player);
// UpdateHeadTracking in the two passes of a tick, the first before each
// outfield player's step and the last after every step. A look at the ball
// from the first pass is only noted: the last pass sets the whole head turn
// again unless it leaves the head to the body, and only then is the noted
// look taken, as the first pass saw it. FlushEarlyHeadLooks takes the noted
// looks the last pass did not reach.
// Both take records of Match.MatchPlayers.
void NoteEarlyHeadLook(PlayerRecord& player);
void SettleHeadLook(PlayerRecord& player);
void FlushEarlyHeadLooks();
void UpdatePlayerHeadings();
// AngleOf(facing_cos, -facing_sin) of a record of Match.MatchPlayers. A
// figure's facing mostly stays from one tick to the next, so each record's
// last answer is kept with the facing it was for and given again while the
// facing is the same.
std::int32_t FacingHeadingOf(const PlayerRecord& figure);
std::int32_t GetAnimationRunSpeed(const PlayerRecord& player, std::int32_t action_class,
                                  std::int32_t clip);
void UpdatePlayerVelocity(PlayerRecord& player);
void LowerPlayerEnergy(PlayerRecord& player, std::int32_t amount);
void ResetKickMeters();
// 0 while some computer-controlled player runs a moving clip, else 1.
std::int32_t AreComputerPlayersStill();
