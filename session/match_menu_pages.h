// The pause menu's pages as the session reaches them: what a reason shows,
// a step back, the close of every page, their drawing and their lifetime.
// A match run without its overlays (the engine's own matches) has no pages:
// there a menu acts as if its page were shown and closed at once. The
// kick-off page gives each human side the next free device of the
// controller slots, the statistics page lets the match go on, the
// end-of-match page leaves and the quit question is answered yes; a team
// management page that opens for a requested substitution closes without
// one, so the held restart goes on. A network page that waits stays open
// until its first update.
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
// Built at every match start, deleted with the match's data.
void BuildPauseMenuPages();
void FreePauseMenuPages();
