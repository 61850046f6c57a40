// The kick executors.
#pragma once

#include "match/match_state.h"

// The kick a player makes at the contact of a volley or a catch.
void MakeContactKick(PlayerRecord& player);
