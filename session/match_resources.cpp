#include "session/match_resources.h"

// Least forms until the load chain is wired.
void LoadMatchData() {}
void FreeMatchResources() {}
