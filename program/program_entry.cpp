// The process entry: hands the command line to the game's own entry.
#include <string>

#include "host/backend/settings.h"
#include "program/winmain.h"

int main(int argc, char** argv) {
  // A bad setting stops the program before any of it starts.
  host::SettingsOrExit();
  // The game sees its command line as one text, the words after the
  // program's name separated by spaces.
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  return WinMain(win32::GetModuleHandleA(nullptr), nullptr, command_line.c_str(), 10);
}
