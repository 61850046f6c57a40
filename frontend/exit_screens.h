// The exit screens: "exit to Windows" (18), which ends the program, and
// "exit current game" (37), which abandons the game in progress; and the
// empty screen 20.
#pragma once

#include "platform/window.h"

struct ExitScreenHooksBlock {
  // Ends the program with status 0 (a test puts a hook that returns).
  void (*ExitProgram)() = ExShutdownAndExit;
};
inline ExitScreenHooksBlock ExitScreenHooks;

void ScreenExitToWindows();
void ScreenExitCurrentGame();
// Never entered; it draws nothing.
void ScreenNone();
