// Least forms until the exit screens come in.
#include "frontend/exit_screens.h"

void ScreenExitToWindows() {}
void ScreenExitCurrentGame() {}
