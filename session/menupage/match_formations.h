// The twelve formations of the team management page: how many players of
// the eleven stand in each position group, and the formation's text.
#pragma once

#include <cstdint>

inline constexpr int kPositionGroups = 4;  // goalkeepers, defenders, midfielders, forwards
inline constexpr int kMatchFormationCount = 12;

struct Formation {
  std::int32_t groups[kPositionGroups];
  std::uint32_t text;
};

inline constexpr Formation MatchFormations[kMatchFormationCount] = {
    {{1, 4, 4, 2}, 27}, {{1, 4, 4, 2}, 26}, {{1, 4, 3, 3}, 29}, {{1, 4, 5, 1}, 33},
    {{1, 5, 3, 2}, 35}, {{1, 3, 5, 2}, 30}, {{1, 5, 2, 3}, 34}, {{1, 5, 4, 1}, 36},
    {{1, 5, 1, 4}, 37}, {{1, 3, 4, 3}, 31}, {{1, 4, 3, 3}, 28}, {{1, 4, 2, 4}, 32},
};

// Every formation fields eleven.
constexpr bool FormationsFieldEleven() {
  for (const Formation& f : MatchFormations) {
    std::int32_t players = 0;
    for (std::int32_t n : f.groups) players += n;
    if (players != 11) return false;
  }
  return true;
}
static_assert(FormationsFieldEleven());
