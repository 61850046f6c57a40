// The in-match menus: why one opens, the words the pages and the session
// share while one is open, and the quit question of the window's close box.
#pragma once

#include <cstdint>

// Why a menu opens.
inline constexpr std::int32_t MENU_PAUSE = 0;
inline constexpr std::int32_t MENU_KICK_OFF_CONTROLLERS = 1;
inline constexpr std::int32_t MENU_TEAM_0_MANAGEMENT = 2;
inline constexpr std::int32_t MENU_TEAM_1_MANAGEMENT = 3;
inline constexpr std::int32_t MENU_REPLAY_CONTROLS = 4;
inline constexpr std::int32_t MENU_CLOSE_ALL = 5;
inline constexpr std::int32_t MENU_PERIOD_STATISTICS = 6;
inline constexpr std::int32_t MENU_QUIT_CONFIRM = 7;
inline constexpr std::int32_t MENU_MATCH_OVER = 8;

// One update of the pause menu's pages while a menu is open.
void UpdateMatchMenuPages();
struct MatchMenusBlock {
  // Set while a network match waits in the kick-off or end-of-match menu;
  // the pages clear it when they have all closed.
  std::int32_t NetworkModal = 0;
  // A page asks the menu driver to close the whole menu at the next tick.
  std::int32_t MatchMenuCloseRequest = 0;
  // While set Escape does not step back: a two-step choice is half done.
  std::int32_t MenuEscapeBlock = 0;
  // On closing: an instant replay toggled, or the quit question opened.
  std::int32_t InstantReplayRequest = 0;
  std::int32_t MatchQuitRequest = 0;
  // The loop's clock and accumulator when the menu opened.
  std::uint32_t MenuOpenClock = 0;
  std::int32_t MenuOpenAccumulator = 0;
};
inline MatchMenusBlock MatchMenus;

// Opens the in-match menu for `reason`. Nothing opens during an incident
// scene but the replay's controls (and the close of every page); the
// kick-off page opens only with a human side, and the end-of-match page
// without one leaves the match at once. While a replay plays only its
// controls open. The team management pages (reasons 2 and 3) and the
// replay's controls do not pause the match: the substitution code holds
// the restart while they are open. With the menus over a frozen frame the
// frame is drawn once more and the 3D view hidden. In a network match the
// kick-off and end-of-match menus keep passes of the loop running, without
// simulation, until their pages let the match go on.
void OpenMatchMenu(std::int32_t reason);
// The quit question, unless a menu is open (a network match asks the other
// machines to pause first).
void RequestMatchQuit();
