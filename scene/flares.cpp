/*
 * All three calls return at once, leaving ActiveFlareCount as it was.
 */
#include "scene/flares.h"

void LaunchFlare(float, float, float, std::uint32_t) {}
void UpdateFlares() {}
void DrawFlares() {}
