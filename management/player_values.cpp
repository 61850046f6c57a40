#include "management/player_values.h"

// Transfer values belong to the transfer market, which is not built yet; the
// restored states stand as they were saved until it is.
void UpdatePlayerValues() {}
