// What the goalkeepers have decided about the ball in play.
#pragma once

#include <cstdint>

struct PlayerRecord;

struct KeeperDecisionsBlock {
  // Per team: the keeper has committed to a save for the current shot; while
  // set he does not start another.
  std::int32_t KeeperCommitted[2] = {};
};
inline KeeperDecisionsBlock KeeperDecisions;

// The keeper's clip at restarts and idle moments.
std::int32_t ChooseKeeperRestartClip(PlayerRecord& keeper);
