// The custom teams' own kit designs kept by the team editor.
#pragma once

#include <cstdint>

#include "records/team_ids.h"

inline constexpr int kCustomKitDesignCount = 40;

struct CustomTeamsBlock {
  // Per custom team (id - 648): the home design and the away design, 0..39.
  std::uint8_t CustomKitDesigns[kCustomTeamCount][2] = {};
};
inline CustomTeamsBlock CustomTeams;
