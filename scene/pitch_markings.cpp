#include "scene/pitch_markings.h"

// Least form until the pitch markings are built: no lines.
void BuildPitchMarkings() {}
