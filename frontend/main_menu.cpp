// Least forms until the main menu comes in.
#include "frontend/main_menu.h"

void ScreenMainMenu() { UpdateMainMenu(); }
void UpdateMainMenu() {}
