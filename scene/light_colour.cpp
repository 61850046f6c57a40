#include "scene/light_colour.h"

void SetLightColour(std::uint32_t) {}
void RestoreLightColour() {}
