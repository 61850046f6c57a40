// The runner's own draws: the pairings, kinds, weather and referees of a
// batch. They come from a small generator of the runner's own, so that a seed
// gives the same batch on every machine and the match's own generator and the
// presentation's are never touched.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/match_runner/match_order.h"

namespace match_runner {

// SplitMix64: a 64-bit counter through a fixed mix; the upper half of each
// mixed value is one draw.
class RunnerRandom {
 public:
  explicit RunnerRandom(std::uint64_t seed) : state_(seed) {}
  std::uint32_t Next();
  // 0..n - 1 (n at least 1).
  int Below(int n);

 private:
  std::uint64_t state_;
};

// In a batch: 60 in 100 league fixtures, 25 cup ties and 15 golden-goal
// friendlies.
inline constexpr int kLeagueShare = 60;
inline constexpr int kKnockoutShare = 25;

// `count` matches drawn from `seed`, each its home team, away team (another
// of the 524), kind, weather code and referee in that order, with the length
// and wind as given.
std::vector<MatchOrder> DrawBatch(int count, std::uint64_t seed, int minutes, int wind);

// The referee of a single match when none is named: the seed's first draw.
int DrawReferee(std::uint64_t seed);

}  // namespace match_runner
