// The match frame as the loop draws it: DrawMatchFrame at 640x480x16 through
// the software renderer, on a match of the generated data played 2000 ticks
// (about 80 seconds) from its start, every frame of the same state.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "render/ordering_table.h"
#include "session/drawn_match_test_support.h"

namespace {

void BM_DrawMatchFrame(benchmark::State& state) {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  auto match = std::make_unique<DrawnMatch>(dir ? dir : ".");
  if (!match->opened()) {
    state.SkipWithError("the software renderer did not open");
    return;
  }
  match->Play(2000);
  for (auto _ : state) DrawMatchFrame();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
  state.counters["packets"] = static_cast<double>(OrderingTable.write_position);
}
BENCHMARK(BM_DrawMatchFrame)->Unit(benchmark::kMillisecond);

}  // namespace
