// The colour of the scene's light, changed for the ball by the pitch's shade
// under it.
#pragma once

#include <cstdint>

// Least forms until the light colours are built: the light keeps its colour.
void SetLightColour(std::uint32_t packed_colour);
void RestoreLightColour();
