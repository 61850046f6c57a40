// The friendly screen: two teams picked from the league lists, each a
// human or a computer side; the first team picked plays at home.
#pragma once

#include <cstdint>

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
