// Least forms until the crowd's effects come in: the stands stay still.
#include "session/crowd_effects.h"

void UpdateCrowdEffects() {}
void InitialiseCrowdEffects() {}
