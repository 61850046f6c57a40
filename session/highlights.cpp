// Least forms until the instant replay and the highlights come in: no
// highlight is kept, so there is none to browse, and a replay shows nothing
// (its playback ends the plays).
#include "session/highlights.h"

void StartInstantReplay() {}
void EndInstantReplay() {}
void BrowseHighlights() {}
