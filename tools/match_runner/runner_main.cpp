/*
 * Turns a command line into matches played and an exit status. Options are parsed and the game
 * data looked for before any match starts, so both refusals end with status 2 and nothing played.
 * After that a lone match or a drawn batch goes through PlayRunnerMatch under one set of limits,
 * and Passed() on the results settles the status.
 */
#include "tools/match_runner/runner_main.h"

#include <vector>

#include "tools/match_runner/batch.h"
#include "tools/match_runner/match_order.h"
#include "tools/match_runner/match_report.h"
#include "tools/match_runner/match_runner.h"

namespace match_runner {

int RunMatchRunner(const std::vector<std::string>& args, const std::string& game_dir,
                   std::ostream& out, std::ostream& err, const MatchLimits* given_limits) {
  RunnerOptions options;
  std::string error;
  if (!ParseRunnerOptions(args, options, error)) {
    err << "velto3-match: " << error << "\n" << RunnerUsage();
    return kExitBadOptions;
  }
  if (options.help) {
    out << RunnerUsage();
    return kExitChecksHeld;
  }
  if (!HasGameData(game_dir, error)) {
    err << "velto3-match: " << error << "\n";
    return kExitBadOptions;
  }
  const MatchLimits limits = given_limits ? *given_limits : LimitsForLength(options.order.minutes);
  if (options.batch == 0) {
    MatchOrder order = options.order;
    if (!options.referee_given) order.referee = DrawReferee(options.seed);
    const MatchResult result = PlayRunnerMatch(game_dir, order, limits);
    out << FormatMatch(result);
    return result.Passed() ? kExitChecksHeld : kExitCheckFailed;
  }
  std::vector<MatchResult> results;
  bool passed = true;
  const std::vector<MatchOrder> orders =
      DrawBatch(options.batch, options.seed, options.order.minutes, options.order.wind);
  for (const MatchOrder& order : orders) {
    results.push_back(PlayRunnerMatch(game_dir, order, limits));
    // One failed match fixes the status at 1, yet the rest of the batch is still played and
    // reported.
    passed = passed && results.back().Passed();
    // The size is read after push_back, so the first line is numbered 1.
    out << FormatBatchLine(static_cast<int>(results.size()), results.back()) << std::flush;
  }
  out << FormatBatchSummary(results);
  return passed ? kExitChecksHeld : kExitCheckFailed;
}

}  // namespace match_runner
