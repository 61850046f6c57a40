// Every frame of a whole match timed: the first two teams' three-minute
// match, set up as the session sets one up with the software renderer open
// at 640x480x16, one frame drawn after every tick from the walk-out to the
// final whistle. The counters give the median frame, the 99th percentile,
// the worst frame with the tick it was drawn at, the camera's view mode and
// the figures it drew.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "match/camera_words.h"
#include "match/match_tick.h"
#include "match/session_words.h"
#include "scene/figure_drawing.h"
#include "session/drawn_match_test_support.h"
#include "session/match_frame.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stops a match that never ends: well past the longest three-minute match.
constexpr int kTickLimit = 20000;

void BM_WholeMatchFrames(benchmark::State& state) {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  for (auto _ : state) {
    auto match = std::make_unique<DrawnMatch>(dir ? dir : ".");
    if (!match->opened()) {
      state.SkipWithError("the software renderer did not open");
      return;
    }
    std::vector<double> frames;
    double worst = 0;
    int worst_tick = 0;
    int worst_mode = 0, worst_figures = 0;
    for (int tick = 0; MatchSession.CurrentMatchEndCode == 0 && tick < kTickLimit; ++tick) {
      match->Play(1);
      const Clock::time_point start = Clock::now();
      DrawMatchFrame();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      frames.push_back(ms);
      if (ms > worst) {
        worst = ms;
        worst_tick = tick;
        worst_mode = MatchCamera.CurrentCameraMode;
        worst_figures = static_cast<int>(std::count_if(
            std::begin(FigureDrawing.FigureVisible), std::end(FigureDrawing.FigureVisible),
            [](std::int32_t v) { return v != 0; }));
      }
    }
    if (frames.empty()) continue;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median ms"] = sorted[sorted.size() / 2];
    // One frame in a hundred is slower than this: steadier than the worst,
    // which a busy machine can spoil.
    state.counters["p99 ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["worst ms"] = worst;
    state.counters["worst at tick"] = worst_tick;
    state.counters["worst view mode"] = worst_mode;
    state.counters["worst figures drawn"] = worst_figures;
    state.counters["frames"] = static_cast<double>(frames.size());
  }
}
BENCHMARK(BM_WholeMatchFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
