// The pitch's white lines: flat quads on the ground built from the pitch's
// dimensions once a match.
#pragma once

void BuildPitchMarkings();
