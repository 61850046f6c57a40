// The goals and their nets of every frame.
#pragma once

// Least form until the goal drawing is built: nothing is drawn.
void DrawGoalsAndNets();
