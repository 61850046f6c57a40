// The exit screens: "exit to Windows" (18) and "exit current game" (37).
#pragma once

void ScreenExitToWindows();
void ScreenExitCurrentGame();
