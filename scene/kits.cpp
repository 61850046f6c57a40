#include "scene/kits.h"

// Least form until the kits are built: the shirt backs stay plain.
void DrawShirtNumber(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
