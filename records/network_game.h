// The network words the rest of the game reads.
#pragma once

#include <cstdint>

inline constexpr int kNetPlayerNameSlots = 8;
inline constexpr int kNetPlayerNameBytes = 256;

// NetRole: bit 0 a local player plays on this machine, bit 1 it hosts.
inline constexpr std::uint8_t NET_ROLE_JOIN = 1;
inline constexpr std::uint8_t NET_ROLE_DEDICATED = 2;
inline constexpr std::uint8_t NET_ROLE_HYBRID = 3;
inline constexpr std::uint8_t NET_ROLE_HOSTS = 2;

struct NetGameBlock {
  std::int32_t NetworkGame = 0;  // 1 while a network game is set up or played
  std::uint8_t NetRole = 0;
  std::int32_t OnlineServiceMatch = 0;  // the network match runs through the online service
  // 1 while a network match waits for its next input frame: the loop's
  // ticks are spent without simulation.
  std::int32_t NetTickPending = 0;
  std::int32_t MatchAbortRequested = 0;  // the match must end at once
  // The controller slot of this machine's player.
  std::int32_t LocalControllerSlot = 0;
  // The players' names, one per controller slot, shown under the other
  // machines' players.
  char PlayerNames[kNetPlayerNameSlots][kNetPlayerNameBytes] = {};
};
inline NetGameBlock NetGame;
