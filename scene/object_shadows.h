// The shadows objects cast on the pitch: the ball's round one and the box
// shadows of the flag posts and the pitch-side objects.
#pragma once

struct Instance;

// Least forms until the shadows are built: nothing is drawn.
void DrawRoundShadow(const Instance& instance);
void DrawBoxShadow(const Instance& instance);
