#include "session/match_overlays.h"

// Least form until the overlays are built.
LoadedFile LoadMatchMenuGraphics() { return {}; }
