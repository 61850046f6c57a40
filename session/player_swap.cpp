// Least form until the player swap comes in beside the play-again reset:
// the two players keep their places.
#include "session/player_swap.h"

void SwapTeamPlayers(std::int32_t, std::int32_t) {}
