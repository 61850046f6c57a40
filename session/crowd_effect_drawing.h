// The crowd's waving flags and paper of every frame.
#pragma once

// Least form until the crowd effects are built: nothing is drawn.
void DrawCrowdEffects();
