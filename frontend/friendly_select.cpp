// Least form until the friendly screen comes in.
#include "frontend/friendly_select.h"

void RunFriendlyTeamSelect() {}
