// Least form until the decisions at the ball come in: the player stands.
#include "match/ball_decisions.h"

std::int16_t ChooseOpenPlayAction(PlayerRecord&) { return 154; }
void ReleaseBall() {}
bool IsBallTooFast(const PlayerRecord&) { return false; }
