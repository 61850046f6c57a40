// The process entry: hands the command line to the game's own entry.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/backend/session_end.h"
#include "host/backend/settings.h"
#include "program/winmain.h"

namespace {

// Below this much free memory even the first window and its error reports
// cannot be made: the game ends at once with the out-of-memory text, rather
// than failing where the failure itself cannot be reported.
constexpr std::size_t kStartMemory = 2u << 20;

bool StartMemoryIsThere() {
  void* block = std::malloc(kStartMemory);
  std::free(block);
  return block != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (!StartMemoryIsThere()) {
    std::fputs("Out of memory error\n", stderr);
    return 1;
  }
  // A bad setting stops the program before any of it starts.
  host::SettingsOrExit();
  // Ctrl+C and SIGTERM end the game wherever it is, as a window closed with
  // nobody to answer; a file-size limit fails a write, never the game.
  host::WatchEndSignals();
  // The game sees its command line as one text, the words after the
  // program's name separated by spaces.
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  return WinMain(win32::GetModuleHandleA(nullptr), nullptr, command_line.c_str(), 10);
}
