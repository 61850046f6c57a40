// Colour conversion between the TIM layout of the data and the display's.
#pragma once

#include <cstdint>

#include "records/primitives.h"

// A TIM colour in the display layout of `pixel_format` (15: 5:5:5, 16:
// 5:6:5 with green's lowest bit clear; the 8-bit mode keeps the TIM colour).
std::uint16_t TimColourToDisplay(std::uint16_t colour, std::int32_t pixel_format);
// Prepares a model's records for the display: the flat colours of F3 and F4
// in the display layout.
void ConvertModelColours(PrimitiveBlock& block);
