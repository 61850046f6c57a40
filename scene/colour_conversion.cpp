#include "scene/colour_conversion.h"

std::uint16_t TimColourToDisplay(std::uint16_t colour, std::int32_t) { return colour; }
void ConvertModelColours(PrimitiveBlock&) {}
