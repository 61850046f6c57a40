// Least forms until the flags come in: nothing is drawn.
#include "scene/flags.h"

void LoadFlagPair(int, int) {}
void DrawFlagPair() {}
void StopFlagWave() {}
void SetFlagPosition(float, float) {}
