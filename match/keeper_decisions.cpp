#include "match/keeper_decisions.h"

#include "match/match_random.h"
#include "match/match_state.h"

// Least form until the goalkeepers' decisions come in: the keeper takes his
// stance, after the one draw every choice of this clip makes first.
std::int32_t ChooseKeeperRestartClip(PlayerRecord&) {
  NextRandom();
  return 126;
}
