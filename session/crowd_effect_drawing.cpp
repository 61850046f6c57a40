/*
 * Gives the per-frame crowd drawing an empty body, so calling it changes nothing.
 */
#include "session/crowd_effect_drawing.h"

void DrawCrowdEffects() {}
