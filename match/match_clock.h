// The match clock, its periods and stoppage time.
#pragma once

#include <cstdint>

inline constexpr std::int16_t PERIOD_FIRST_HALF = 0;

void UpdateMatchClock();
// The clock and its marks for a match of this many minutes.
void SetMatchClockMarks(std::int32_t minutes);
