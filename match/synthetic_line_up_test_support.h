// Two teams of eleven placed from a made-up tactics block instead of a
// tactics file: the line-up the engine's seeded run and its benchmark start
// from. Each caller gives the home points and dresses the players itself, so
// each keeps its own numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "match/match_state.h"
#include "match/player_animation.h"
#include "match/tactics.h"

struct SyntheticLineUp {
  // Player i of each team has his home at (home_x + step_x i, home_z +
  // step_z i) in the tactics block's fractions, and role i.
  std::int16_t home_x = 0;
  std::int16_t step_x = 0;
  std::int16_t home_z = 0;
  std::int16_t step_z = 0;
  // Called for record k once the player stands on his kick-off point; sets
  // what the caller wants of him and returns the clip he starts.
  std::function<std::int32_t(PlayerRecord& player, int k)> dress;
};

// Records 0..21 active and on their kick-off points, each in his clip.
inline void PlaceSyntheticLineUp(const SyntheticLineUp& line_up) {
  std::vector<TacticsEntry> block;
  for (int i = 0; i < 11; ++i) {
    block.push_back({static_cast<std::int16_t>(line_up.home_x + line_up.step_x * i),
                     static_cast<std::int16_t>(line_up.home_z + line_up.step_z * i),
                     static_cast<std::int16_t>(i), 1024, 512, 512, 512});
  }
  const auto bytes = static_cast<std::uint32_t>(block.size() * sizeof(TacticsEntry));
  ApplyTactics(block.data(), bytes, 1, 11, 22);
  ApplyTactics(block.data(), bytes, 0, 0, 11);
  for (int k = 0; k < 22; ++k) {
    PlayerRecord& p = Match.MatchPlayers[k];
    p.index = static_cast<std::int16_t>(k);
    p.active = 1;
    p.position = p.kick_off;
    SetPlayerAnimation(p, line_up.dress(p, k));
  }
}
