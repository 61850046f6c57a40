// What the goalkeepers have decided about the ball in play.
#pragma once

#include <cstdint>

struct PlayerRecord;

struct KeeperDecisionsBlock {
  // Per team: the keeper has committed to a save for the current shot; while
  // set he does not start another.
  std::int32_t KeeperCommitted[2] = {};
  std::int32_t KeeperHoldTicks = 0;  // ticks the keeper has held the ball
};
inline KeeperDecisionsBlock KeeperDecisions;

// The keeper's clip at restarts and idle moments.
std::int16_t ChooseKeeperRestartClip(PlayerRecord& keeper);
// The clip after a dive or a gathering clip ends, and its foot flag.
std::int16_t ChooseReleaseClip(PlayerRecord& keeper, std::uint16_t* foot_out);
