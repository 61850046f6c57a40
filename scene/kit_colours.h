// The colour factors of the kits: the team editor's 225 kit colours, which
// also tint a number style of 50 and above, and the 18 factors of the
// ordinary number styles.
#pragma once

#include <cstdint>

inline constexpr int kKitColourCount = 225;
inline constexpr int kNumberStyleFactorCount = 18;
// Number styles of 50 and above name kit colour style - 50.
inline constexpr std::int32_t kKitColourStyleBase = 50;

// Red, green and blue multipliers of a colour's channels.
struct KitColourRgb {
  double red, green, blue;
};

// Greys and whites (0..33), yellows (34..58), oranges and browns (59..94),
// reds (95..120), purples and pinks (121..152), blues (153..189), greens
// (190..224).
extern const KitColourRgb KitColourFactors[kKitColourCount];
extern const KitColourRgb NumberStyleFactors[kNumberStyleFactorCount];

// The factors of a number style once its aliases are mapped (0..17 the
// number styles, 50 + k kit colour k). A style neither table names (19, 30
// to 49, past the kit colours) keeps the glyph's colours: (1, 1, 1).
KitColourRgb NumberStyleColour(std::int32_t style);
