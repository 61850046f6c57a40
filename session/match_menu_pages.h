// The pause menu's pages as the session reaches them: what a reason shows,
// a step back, the close of every page, their drawing and their lifetime.
#pragma once

#include <cstdint>

// The pages of `reason` opened.
void SelectPauseMenuPages(std::int32_t reason);
// One page back; false when there is none to go back to.
bool GoBackPauseMenuPage();
// Every page closes; once all have, the menu is closed: the match goes on
// (unpaused outside network matches) with its 3D view, and a network wait
// ends.
void CloseAllPauseMenuPages();
void DrawPauseMenuPages();
// Built at every match start, deleted with the match's data. Until they are
// built (a match run without its overlays) a menu closes as it opens.
void BuildPauseMenuPages();
void FreePauseMenuPages();
