#include "session/match_menu_pages.h"

#include "records/network_game.h"
#include "session/commentary.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/menupage/pause_menu.h"

namespace {

// No page to show: the menu is closed at once.
void CloseMenuWithoutPages() {
  MatchLoop.MatchMenuOpen = 0;
  MatchLoop.MatchViewHidden = 0;
  MatchMenus.NetworkModal = 0;
  if (NetworkMatch()) return;
  MatchLoop.MatchPaused = 0;
  PauseMatchAudio(0);
}

}  // namespace

void SelectPauseMenuPages(std::int32_t reason) {
  if (PauseMenuPages.Menu)
    PauseMenuPages.Menu->SelectPages(reason);
  else
    CloseMenuWithoutPages();
}

void UpdateMatchMenuPages() {
  if (PauseMenuPages.Menu)
    PauseMenuPages.Menu->UpdatePages();
  else
    CloseMenuWithoutPages();
}

bool GoBackPauseMenuPage() { return PauseMenuPages.Menu && PauseMenuPages.Menu->GoBackPage(); }

void CloseAllPauseMenuPages() {
  if (PauseMenuPages.Menu)
    PauseMenuPages.Menu->CloseAllPages();
  else
    CloseMenuWithoutPages();
}

void DrawPauseMenuPages() {
  if (PauseMenuPages.Menu) PauseMenuPages.Menu->DrawPages();
}

void BuildPauseMenuPages() {
  PauseMenuPages = PauseMenuPagesBlock{};
  PauseMenuPages.Menu = BuildPauseMenuManager();
}

void FreePauseMenuPages() { PauseMenuPages.Menu.reset(); }
