// The game's entry, called by the process entry with the command line.
// Gives 0 when the game has ended, when it gives way to one already running
// and when its window class cannot be registered; every other failure ends
// the process from inside.
#pragma once

#include "host/win32/win32.h"

int WinMain(win32::HINSTANCE instance, win32::HINSTANCE previous, const char* command_line,
            int show_command);
