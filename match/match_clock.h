// The match clock, its periods and stoppage time.
#pragma once

void UpdateMatchClock();
