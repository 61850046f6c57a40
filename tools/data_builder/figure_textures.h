// The textures every figure shares: the boots, hair and dark details of the
// COMMON bank, its four skin tones, the twelve shirt backs the numbers are
// drawn on and the number glyphs; and the painting that the kit banks use
// too, so that every figure texture is shaded alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "scene/figure_tims.h"
#include "tools/data_builder/database_kits.h"
#include "tools/data_builder/mad_writer.h"

namespace data_builder {

// The depth and size of one TIM.
struct TimShape {
  int bits;  // 4 (16 colours) or 8 (256 colours)
  int width;
  int height;
};
constexpr int ColourCount(TimShape s) { return s.bits == 4 ? 16 : 256; }
// The header (20 bytes), the colours, the image header (12) and the pixels.
constexpr std::size_t TimBytes(TimShape s) {
  return 20 + 2 * static_cast<std::size_t>(ColourCount(s)) + 12 +
         static_cast<std::size_t>(s.width) * s.height * s.bits / 8;
}
constexpr bool SameShape(TimShape a, TimShape b) {
  return a.bits == b.bits && a.width == b.width && a.height == b.height;
}

// A shirt back: the kit's TIM 0, the keeper kit's TIM 12 and every TIM of
// BACKS.MAD, which the game copies over one another.
inline constexpr TimShape kShirtBackShape{8, kShirtBackWidth, 32};
// COMMON member 0: boots, hair, soles and studs, dark details.
inline constexpr TimShape kCommonShapes[kCommonTims] = {
    {4, 32, 16}, {4, 32, 32}, {4, 16, 16}, {4, 32, 32}};
// A skin bank: arms, hands, knees and legs, neck, then the same four in the
// shade.
inline constexpr TimShape kSkinShapes[kSkinTimsPerBank] = {{4, 32, 32}, {4, 16, 16}, {4, 32, 32},
                                                           {4, 16, 16}, {4, 32, 32}, {4, 16, 16},
                                                           {4, 32, 32}, {4, 16, 16}};
inline constexpr int kSkinTones = 4;  // COMMON members 1..4, light to dark
// The glyphs: one digit 16 wide, two digits 32; 24 high, so that the
// raised style (drawn from row 8) still ends inside the back.
inline constexpr int kGlyphHeight = 24;
inline constexpr int kRaisedNumberRow = 8;
inline constexpr int kGlyphDigitIndex = 1;    // the white digit
inline constexpr int kGlyphOutlineIndex = 2;  // its dark outline
static_assert(kRaisedNumberRow + kGlyphHeight <= kShirtBackShape.height);

// The palette bands of a figure texture: a first colour, a second (the
// pattern's) and a trim colour, each as a ramp of shades from shadow to
// highlight. In a 16-colour TIM entries 0..5 hold the first, 6..11 the
// second and 12..15 the trim; in a 256-colour TIM 16..31, 32..47 and 48..63,
// entries 0..15 being left to the shirt number and the rest unused (0).
enum class Band : std::uint8_t { First, Second, Trim };
struct BandColours {
  KitRgb first, second, trim;
};
// The texel of a band's shade, `light` 0 (shadow) .. 1 (highlight).
std::uint8_t BandTexel(TimShape shape, Band band, double light);
// The shading of cloth: soft folds, darker towards the bottom.
double ClothLight(int x, int y, int height);
// The texels of a picture, rows top first, each from `rule` (x, y).
std::vector<std::uint8_t> PaintTexels(TimShape shape,
                                      const std::function<std::uint8_t(int x, int y)>& rule);
// One TIM of the shape with one texel per pixel (rows top first) and the
// bands' colours.
Bytes PaintedTim(TimShape shape, const std::vector<std::uint8_t>& texels,
                 const BandColours& colours);
// The eight TIMs of a skin tone 0..3 (a skin bank's sections).
std::vector<Bytes> SkinTims(int tone);
// The dark details of the common bank (its TIM 3).
Bytes DarkDetailTim();

// COMMON: member 0 the common bank, members 1..4 the skin tones.
std::vector<Bytes> CommonArchiveMembers();
// BACKS.MAD: twelve plain grey shirt backs.
Bytes ShirtBackBank();
// NUMBERS.MAD: glyph k shows the number k + 1.
Bytes NumberGlyphBank();

}  // namespace data_builder
