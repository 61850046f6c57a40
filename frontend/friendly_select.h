// The friendly screen: two teams picked from the league lists, each a
// human or a computer side; the first team picked plays at home.
#pragma once

#include <cstdint>

#include "frontend/league_tables.h"
#include "frontend/sprite_map.h"

// The screen's handler, once a frame.
void RunFriendlyTeamSelect();

// The list slot (0..9) the pointer is over, or -1: off the list, past the
// league's last team, or on a hidden team not yet unlocked.
std::int32_t HoveredFriendlySlot();
// A click on list slot s: the row's team goes free -> human -> computer ->
// free; a free team is taken only while a side is free.
void ClickFriendlyRow(std::int32_t slot);
// The list jumps to the page holding the team (leagues 0..28 in order).
void ShowTeamInList(std::int32_t team);

// The team lists the friendly and the season's team choice share: ten
// slots of SelectedLeague from TeamListScroll in two columns of five.
// How a row the pointer is not over shows: its box, its name's page and the
// mark beside its flag (none: null).
struct TeamListLook {
  SpriteRef box;
  std::int32_t page;
  const SpriteRef* mark;
};
LeagueTableRow& TeamListRow(std::int32_t slot);
// The list with the hovered slot lit and the others as `look` says; the
// slots past the league's last team empty.
void DrawTeamList(std::int32_t hovered, TeamListLook (*look)(const LeagueTableRow& row));
// The scroll arrows under the list, five rows a click, their sound played
// at `rate`.
void HandleTeamListScroll(std::int32_t rate);
