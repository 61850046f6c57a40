// The pitch's set-up for a match.
#pragma once

#include "match/pitch_dimensions.h"

// Stores the pitch's dimensions for the match engine.
void SetPitchDimensions();
