#include "session/match_projection.h"

// Least form until the match globals are built: the projection keeps the
// start mode's.
void SetProjectionScale() {}
