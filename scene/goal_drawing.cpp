#include "scene/goal_drawing.h"

void DrawGoalsAndNets() {}
