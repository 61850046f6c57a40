// velto3-match: whole computer-against-computer matches without drawing,
// each checked; see the README.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "host/backend/backend.h"
#include "host/fs/paths.h"
#include "platform/platform_hooks.h"
#include "tools/match_runner/runner_main.h"

namespace {

// A damaged install is like a folder without the game's data: its reason
// on the error stream and status 2, no report written into the folder.
[[noreturn]] void ReportDamagedInstall(const char* type, const char* code) {
  std::cout.flush();
  std::fprintf(stderr, "velto3-match: the game's data cannot be used: %s: %s\n", type ? type : "",
               code ? code : "");
  std::fflush(stderr);
  std::_Exit(match_runner::kExitBadOptions);
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing is drawn or heard: the match runs on the headless stand-ins.
  host::UseBackend(host::HeadlessBackend());
  PlatformHooks.TakeFatalReport = ReportDamagedInstall;
  std::vector<std::string> args(argv + 1, argv + argc);
  return match_runner::RunMatchRunner(args, fs::ProgramFolder(), std::cout, std::cerr);
}
