// The in-match menus and the pop-up panels, drawn each frame.
#pragma once

// With the frozen backdrop the frame drawn as the menu opened is kept, and
// put back while the 3D view is hidden; then the pause menu's pages.
void DrawMatchMenus();
void DrawMatchPanels();
