// The in-match menus and the pop-up panels, drawn each frame.
#pragma once

// Least forms until the menu pages and panels are built: nothing is drawn.
void DrawMatchMenus();
void DrawMatchPanels();
