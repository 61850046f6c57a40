// Least form until control switching comes in: no controller changes player.
#include "match/control_switching.h"

void UpdateControlSwitching() {}
