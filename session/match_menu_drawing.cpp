#include "session/match_menu_drawing.h"

void DrawMatchMenus() {}
void DrawMatchPanels() {}
