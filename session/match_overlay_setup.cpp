// Least forms until the overlays come in: no page, font or backdrop is
// built, so there is nothing to delete.
#include "session/match_overlay_setup.h"

void InitialiseMatchOverlays() {}
void FreeMatchOverlays() {}
