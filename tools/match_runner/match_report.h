// What the runner prints: a match's result and figures, a batch's line per
// match, its means, extremes and restart counts, and its closing line.
#pragma once

#include <string>
#include <vector>

#include "tools/match_runner/match_runner.h"

namespace match_runner {

// The whole report of one match: the teams, kind and conditions, how it
// ended, the score, the ticks, each side's figures, the restarts and the
// checks. It holds nothing of the wall clock, so a match prints alike on
// every run.
std::string FormatMatch(const MatchResult& result);

// One line for match `number` of a batch.
std::string FormatBatchLine(int number, const MatchResult& result);

// The batch's means, extremes, restart counts and failed checks, and last
// the line "batch N matches: goals/match ..., ms/match ...".
std::string FormatBatchSummary(const std::vector<MatchResult>& results);

// The closing line alone.
std::string FormatBatchClosingLine(const std::vector<MatchResult>& results);

}  // namespace match_runner
