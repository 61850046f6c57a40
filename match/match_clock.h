// The match clock, its periods and stoppage time.
#pragma once

#include <cstdint>

#include "match/match_codes.h"

void UpdateMatchClock();
// The clock and its marks for a match of this many minutes.
void SetMatchClockMarks(std::int32_t minutes);
