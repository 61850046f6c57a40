#include "scene/object_shadows.h"

void DrawRoundShadow(const Instance&) {}
void DrawBoxShadow(const Instance&) {}
