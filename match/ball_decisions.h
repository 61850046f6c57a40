// What a player does when he reaches the ball in open play.
#pragma once

#include <cstdint>

#include "match/match_state.h"

std::int16_t ChooseOpenPlayAction(PlayerRecord& player);
