// Whole matches on one core, as the match runner plays them: the set-up from
// the generated database, the walk-out to the final whistle through the
// session's tick, and the runner's checks, at each match length. The counters
// give the seconds a match takes and the ticks run a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/match_runner/match_order.h"
#include "tools/match_runner/match_runner.h"

namespace {

void BM_WholeMatch(benchmark::State& state) {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  const std::string game_dir = dir ? dir : ".";
  match_runner::MatchOrder order;  // a league match between the first two teams
  order.minutes = static_cast<int>(state.range(0));
  order.referee = 7;
  const match_runner::MatchLimits limits = match_runner::LimitsForLength(order.minutes);
  std::int64_t ticks = 0;
  for (auto _ : state) {
    const match_runner::MatchResult result = match_runner::PlayRunnerMatch(game_dir, order, limits);
    if (!result.Passed()) {
      state.SkipWithError(("a check failed: " + result.failures.front()).c_str());
      return;
    }
    ticks += result.ticks;
    benchmark::DoNotOptimize(result.ticks);
  }
  using benchmark::Counter;
  state.counters["s/match"] =
      Counter(static_cast<double>(state.iterations()), Counter::kIsRate | Counter::kInvert);
  state.counters["ticks/s"] = Counter(static_cast<double>(ticks), Counter::kIsRate);
  state.counters["ticks/match"] = Counter(static_cast<double>(ticks), Counter::kAvgIterations);
}
BENCHMARK(BM_WholeMatch)
    ->ArgName("minutes")
    ->Arg(3)
    ->Arg(5)
    ->Arg(10)
    ->Arg(15)
    ->Arg(20)
    ->Arg(90)
    ->Unit(benchmark::kMillisecond);

}  // namespace
