/*
 * Turns a seed into match orders through a generator local to each call, so no draw depends on an
 * earlier batch. DrawBatch takes five draws a match in a fixed order; adding, dropping or moving
 * one changes what a seed gives.
 */
#include "tools/match_runner/batch.h"

#include <cstddef>

#include "records/team_ids.h"

namespace match_runner {

std::uint32_t RunnerRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<std::uint32_t>(z >> 32);
}

// Scales by the product's upper half: a draw of 0x80000000 with n = 100 gives 50. An n of 1 or
// less gives 0 without using up a draw.
int RunnerRandom::Below(int n) {
  if (n <= 1) return 0;
  return static_cast<int>((static_cast<std::uint64_t>(Next()) * static_cast<std::uint64_t>(n)) >>
                          32);
}

std::vector<MatchOrder> DrawBatch(int count, std::uint64_t seed, int minutes, int wind) {
  RunnerRandom random(seed);
  std::vector<MatchOrder> orders;
  orders.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int n = 0; n < count; ++n) {
    MatchOrder order;
    const int home = random.Below(kTeamFileRecordCount);
    int away = random.Below(kTeamFileRecordCount - 1);
    // With home 10, draws 0 to 9 stay and 10 upwards become 11 upwards.
    if (away >= home) ++away;  // any team but the home team, all alike
    order.home = DatabaseTeamList[static_cast<std::size_t>(home)];
    order.away = DatabaseTeamList[static_cast<std::size_t>(away)];
    const int kind = random.Below(100);
    // 0 to 59 is League, 60 to 84 Knockout, 85 to 99 GoldenGoal.
    order.kind = kind < kLeagueShare                    ? MatchKind::League
                 : kind < kLeagueShare + kKnockoutShare ? MatchKind::Knockout
                                                        : MatchKind::GoldenGoal;
    order.weather = random.Below(kMaxWeather + 1);
    order.referee = random.Below(kMaxReferee + 1);
    order.minutes = minutes;
    order.wind = wind;
    orders.push_back(order);
  }
  return orders;
}

int DrawReferee(std::uint64_t seed) {
  RunnerRandom random(seed);
  return random.Below(kMaxReferee + 1);
}

}  // namespace match_runner
