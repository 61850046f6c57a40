// The heading of a direction, through the guarded polynomial and through the
// library alone, over a turn of facings and a spread of 32-bit directions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "match/angles.h"

namespace {

struct Direction {
  std::int32_t x, z;
};

std::vector<Direction> Directions(bool facings) {
  std::vector<Direction> out;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 4096; ++i) {
    seed = seed * 1664525u + 1013904223u;
    if (facings) {
      const double a = i * 0.0015339807878856412;  // a turn in 4096 steps
      out.push_back({static_cast<std::int32_t>(std::cos(a) * 4096),
                     static_cast<std::int32_t>(std::sin(a) * 4096)});
    } else {
      out.push_back({static_cast<std::int32_t>(seed),
                     static_cast<std::int32_t>(seed * 2654435761u) >> (seed & 15)});
    }
  }
  return out;
}

template <std::int32_t (*Angle)(std::int32_t, std::int32_t)>
void BM_Angle(benchmark::State& state) {
  const std::vector<Direction> directions = Directions(state.range(0) == 0);
  for (auto _ : state) {
    std::int32_t sum = 0;
    for (const Direction& d : directions) sum += Angle(d.x, d.z);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(directions.size()));
}
// Argument 0: facings of 4096 units; 1: seeded 32-bit directions.
BENCHMARK(BM_Angle<AngleOf>)->Name("BM_AngleOf")->Arg(0)->Arg(1);
BENCHMARK(BM_Angle<LibraryAngleOf>)->Name("BM_LibraryAngleOf")->Arg(0)->Arg(1);

}  // namespace
