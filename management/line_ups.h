// Every team's chosen line-up: 30 player ids per team id, slots 0..10 the
// starting eleven in formation slot order, 11..15 the substitutes.
#pragma once

#include <cstdint>

#include "database/team_ids.h"

inline constexpr int kLineUpSlots = 30;
inline constexpr int kStarterSlots = 11;
inline constexpr int kSubstituteSlots = 5;

struct LineUpBlock {
  std::uint16_t LineUpTable[kTeamIdCount][kLineUpSlots] = {};
};
inline LineUpBlock LineUps;

// Chooses the team's line-up from its squad by its formation: the fittest
// keeper, then the formation's defence, midfield and attack from the
// players of those positions, then the bench and the rest of the squad.
void SelectTeamLineUp(int team);
// A fresh line-up for every occupied database team and every custom team
// that has players.
void SelectAllTeamLineUps();
