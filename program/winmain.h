// The game's entry, called by the process entry with the command line.
#pragma once

#include "host/win32/win32.h"

int WinMain(win32::HINSTANCE instance, win32::HINSTANCE previous, const char* command_line,
            int show_command);
