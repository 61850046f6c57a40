// velto3-match: whole computer-against-computer matches without drawing,
// each checked; see the README.
#include <iostream>
#include <string>
#include <vector>

#include "host/backend/backend.h"
#include "host/fs/paths.h"
#include "tools/match_runner/runner_main.h"

int main(int argc, char** argv) {
  // Nothing is drawn or heard: the match runs on the headless stand-ins.
  host::UseBackend(host::HeadlessBackend());
  std::vector<std::string> args(argv + 1, argv + argc);
  return match_runner::RunMatchRunner(args, fs::ProgramFolder(), std::cout, std::cerr);
}
