// A match of the built data open in the software renderer and played 2000
// ticks, for the benchmarks of what its frames draw.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "session/drawn_match_test_support.h"

inline std::unique_ptr<DrawnMatch> OpenDrawnMatch(benchmark::State& state) {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  auto match = std::make_unique<DrawnMatch>(dir ? dir : ".");
  if (!match->opened()) {
    state.SkipWithError("the software renderer did not open");
    return nullptr;
  }
  match->Play(2000);
  return match;
}
