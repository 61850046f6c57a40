// Least forms until the nets are drawn: they never move.
#include "scene/goal_nets.h"

void UpdateGoalNets() {}
void PushNetPanelsZMinus() {}
void PushNetPanelsZPlus() {}
void PushNetPanel0() {}
void PushNetPanel1() {}
