// The colour of the scene's light, changed for the ball by the pitch's shade
// under it so that the ball darkens in the stadium's shadow.
#pragma once

#include <cstdint>

// A packed colour (red in bits 16-23, green 8-15, blue 0-7) as both colours
// of light 1: each byte x 16384, capped at full; 124 and up is full.
void SetLightColour(std::uint32_t packed_colour);
// Light 1's colours back to the saved colour (full, as the figures' light
// set-up leaves it).
void RestoreLightColour();
