// The pitch's dimensions: the scene's pitch set-up stores them; the match
// engine reads them everywhere and never writes them.
#pragma once

#include <cstdint>

struct PitchDimensionsBlock {
  std::int16_t PitchLength = 28672;
  std::int16_t PitchWidth = 18432;
  std::int16_t PitchCentreX = 14336;
  std::int16_t PitchCentreZ = 9216;
  // Selects the small pitch; the session clears it before every match, so
  // every match is played eleven a side.
  std::uint8_t FiveASideMatch = 0;
};
inline PitchDimensionsBlock Pitch;
