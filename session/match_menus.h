// The in-match menus.
#pragma once

#include <cstdint>

// Why a menu opens.
inline constexpr std::int32_t MENU_TEAM_0_MANAGEMENT = 2;
inline constexpr std::int32_t MENU_TEAM_1_MANAGEMENT = 3;

// Opens the in-match menu for `reason`. The team management pages (reasons 2
// and 3) do not pause the match: the substitution code holds the restart
// while they are open.
void OpenMatchMenu(std::int32_t reason);
