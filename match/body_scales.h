// What a squad entry says of a figure's body and feet: the scales every
// player record starts a match with, and after a substitution.
#pragma once

#include <cstdint>

// Body scales in 4.12 fixed point from a squad entry's height (centimetres)
// and weight (kilograms): 176 cm is standard height, and the width is the
// weight's share of 80 kg over the height scale.
std::int16_t HeightScaleOf(std::uint32_t height);
std::int16_t BuildScaleOf(std::uint32_t height, std::uint32_t build);
// The squad's foot code (the low two trait bits) as the record's preferred
// foot: 0 and 3 play with both feet (2), 1 the left (1), 2 the right (0).
std::uint16_t PreferredFootOf(std::uint8_t traits);
