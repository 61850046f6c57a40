#include "scene/pitch.h"

void SetPitchDimensions() {
  Pitch.PitchLength = 28672;
  Pitch.PitchWidth = 18432;
  Pitch.PitchCentreX = 14336;
  Pitch.PitchCentreZ = 9216;
}

// Least forms until the pitch's grid and texture are built.
void BuildPitchShadeGrid(std::int32_t, std::int32_t) {}
void LoadPitchTextures() {}
bool CheckPitchLightGrid(const void*, std::uint32_t) { return false; }
