#include "scene/palette_quantisation.h"

// Least form until the 8-bit palette is built.
void QuantisePalette(const TimInfo*, std::int32_t, std::int32_t, std::int32_t, std::uint16_t*) {}
