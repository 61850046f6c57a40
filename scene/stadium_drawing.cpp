#include "scene/stadium_drawing.h"

void DrawStadium() {}
