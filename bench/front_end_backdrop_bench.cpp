// The front end's backdrop passes into its draw buffer through the software
// renderer, over the match scene of the generated data as the start-up's
// set-up pass leaves it: the sky and pitch pass, and the stadium pass. The
// front-end loop draws one of them in two frames of every three.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frontend/front_end_backdrop.h"
#include "frontend/front_end_drawing.h"
#include "frontend/front_end_state.h"
#include "session/drawn_match_test_support.h"

namespace {

template <void (*Pass)()>
void BM_BackdropPass(benchmark::State& state) {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  auto match = std::make_unique<DrawnMatch>(dir ? dir : ".");
  if (!match->opened()) {
    state.SkipWithError("the software renderer did not open");
    return;
  }
  std::vector<std::uint16_t> buffer(640 * 480);
  FrontEndState.FrontEndDrawBuffer = buffer.data();
  SelectFrontEndDrawBuffer();
  for (auto _ : state) {
    Pass();
    benchmark::DoNotOptimize(buffer.data());
  }
  FrontEndState.FrontEndDrawBuffer = nullptr;
  state.counters["passes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_TEMPLATE(BM_BackdropPass, DrawFrontEndPitch)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BackdropPass, DrawFrontEndStadium)->Unit(benchmark::kMillisecond);

}  // namespace
