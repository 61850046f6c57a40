// Least form until the goalkeepers come in.
#include "match/keeper_positioning.h"

void UpdateGoalkeepers() {}
