// Season state of every player: value, transfer status, fitness and the
// season's statistics.
#pragma once

#include <cstdint>

#include "records/team_ids.h"

struct SeasonPlayerState {
  std::uint16_t value;           // rating or transfer value
  std::uint8_t transfer_status;
  std::int8_t fitness_code;      // injury or suspension; positive: unfit
  std::uint16_t field;
  std::uint8_t statistics[6];
};
static_assert(sizeof(SeasonPlayerState) == 12);

struct SeasonPlayersBlock {
  SeasonPlayerState SeasonPlayerStates[kPlayerTableSize] = {};
  // The players walked by the weekly injury count-down; set by LoadDatabase.
  std::int32_t SeasonPlayerCount = 0;
};
inline SeasonPlayersBlock SeasonPlayers;
