#include "scene/pitch.h"

void SetPitchDimensions() {
  Pitch.PitchLength = 28672;
  Pitch.PitchWidth = 18432;
  Pitch.PitchCentreX = 14336;
  Pitch.PitchCentreZ = 9216;
}
