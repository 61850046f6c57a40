// The network words the rest of the game reads.
#pragma once

#include <cstdint>

// The network role: bit 0 a local player plays here, bit 1 this machine hosts.
inline constexpr std::uint8_t NET_ROLE_JOIN = 1;
inline constexpr std::uint8_t NET_ROLE_DEDICATED = 2;
inline constexpr std::uint8_t NET_ROLE_HYBRID = 3;
inline constexpr std::uint8_t kNetRoleHosts = 2;

inline constexpr int kNetPlayerNameSlots = 8;
inline constexpr int kNetPlayerNameBytes = 256;

struct NetGameBlock {
  // 1 while a network game is set up or played: the match is played over
  // the network.
  std::int32_t NetworkGame = 0;
  std::int32_t OnlineServiceMatch = 0;  // 1 when it runs through the online game service
  std::uint8_t NetRole = 0;
  // 1 while a network match waits for its next input frame: the loop's
  // ticks are spent without simulation.
  std::int32_t NetTickPending = 0;
  std::int32_t MatchAbortRequested = 0;  // the match must end at once
  // This machine's network slot and the controller slot of its player.
  std::int32_t NetLocalSlot = 0;
  std::int32_t NetLocalController = 0;
  // The names shown under the other machines' players, one per controller slot.
  char NetPlayerNames[kNetPlayerNameSlots][kNetPlayerNameBytes] = {};
  std::int32_t NetLobbyState = 0;   // the lobby page 0..10
  std::int32_t NetPlayerCount = 0;  // the network player table's entries
};
inline NetGameBlock NetGame;

inline bool NetworkMatch() { return NetGame.NetworkGame != 0; }
inline bool HostsNetworkMatch() { return (NetGame.NetRole & kNetRoleHosts) != 0; }
