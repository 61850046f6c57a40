// The runner's whole run from its command line: one match or a batch,
// printed, with the exit status the checks give.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/match_runner/match_runner.h"

namespace match_runner {

inline constexpr int kExitChecksHeld = 0;
inline constexpr int kExitCheckFailed = 1;
inline constexpr int kExitBadOptions = 2;

// Plays what `args` (the command line without the program's name) ask for
// with the program folder `game_dir`, the report to `out` and the reasons it
// cannot run to `err`. A batch prints each match's line as it ends. The
// matches hold the limits of their length unless `limits` are given.
int RunMatchRunner(const std::vector<std::string>& args, const std::string& game_dir,
                   std::ostream& out, std::ostream& err, const MatchLimits* limits = nullptr);

}  // namespace match_runner
