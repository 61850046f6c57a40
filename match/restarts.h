// Restarts: setting one up and the walk-out before the first kick-off.
#pragma once

#include <cstdint>

void SetUpRestart(std::int32_t code);
void SkipWalkOut();
