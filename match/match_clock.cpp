// Least form until the clock comes in: the clock stands still.
#include "match/match_clock.h"

void UpdateMatchClock() {}
