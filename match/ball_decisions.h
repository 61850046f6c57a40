// What a player does when he reaches the ball in open play.
#pragma once

#include <cstdint>

#include "match/match_state.h"

std::int16_t ChooseOpenPlayAction(PlayerRecord& player);
// The ball is nobody's at the feet any more.
void ReleaseBall();
// Too fast for the player to control, and above the ground.
bool IsBallTooFast(const PlayerRecord& player);
