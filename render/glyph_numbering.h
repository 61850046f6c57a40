// The one glyph numbering every font page of the game shares, so a text
// encoded once draws in any page: glyph 0 ends a text; 1..64 are the codes
// 32..95 in order (space 1, '%' 6, '&' 7, digits 17..26, capitals 34..59);
// 65..69 the codes 96 and 123..126; 70..101 the Latin-1 capitals 192..223
// (the lower-case accented letters map onto them); 102 on the signs of
// 160..191 the texts use. Every other code draws as the space.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::uint8_t kSpaceGlyph = 1;
inline constexpr int kFirstAccentGlyph = 70;  // code 192
inline constexpr int kFirstSignGlyph = 102;

// The signs of 160..191 that have glyphs, in glyph order from 102.
inline constexpr std::array<std::uint8_t, 4> kSignCodes = {163 /* £ */, 171 /* « */,
                                                           176 /* ° */, 187 /* » */};
// Glyphs 0..kGlyphCount - 1 exist on every page.
inline constexpr int kGlyphCount = kFirstSignGlyph + static_cast<int>(kSignCodes.size());

// The Latin-1 code a glyph shows (0 for glyph 0 and beyond the last).
constexpr std::uint8_t GlyphCode(int glyph) {
  if (glyph >= 1 && glyph <= 64) return static_cast<std::uint8_t>(glyph + 31);
  if (glyph == 65) return 96;
  if (glyph >= 66 && glyph <= 69) return static_cast<std::uint8_t>(glyph + 57);
  if (glyph >= kFirstAccentGlyph && glyph < kFirstSignGlyph)
    return static_cast<std::uint8_t>(glyph + 122);
  if (glyph >= kFirstSignGlyph && glyph < kGlyphCount)
    return kSignCodes[static_cast<std::size_t>(glyph - kFirstSignGlyph)];
  return 0;
}

// The glyph of a Latin-1 code as a text file's character map holds it: a-z
// and the lower-case accented letters take their capitals' glyphs; a code
// without a glyph (0..31, 127..159, the unused signs) takes the space.
constexpr std::uint8_t GlyphOfCode(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 32);
  if (c >= 224) c = static_cast<std::uint8_t>(c - 32);
  if (c >= 32 && c <= 95) return static_cast<std::uint8_t>(c - 31);
  if (c == 96) return 65;
  if (c >= 123 && c <= 126) return static_cast<std::uint8_t>(c - 57);
  if (c >= 192) return static_cast<std::uint8_t>(c - 122);
  for (std::size_t k = 0; k < kSignCodes.size(); ++k)
    if (kSignCodes[k] == c) return static_cast<std::uint8_t>(kFirstSignGlyph + k);
  return kSpaceGlyph;
}

static_assert(GlyphOfCode('%') == 6 && GlyphOfCode('&') == 7);
static_assert(GlyphOfCode(201) == 79 && GlyphOfCode(233) == 79);
static_assert(GlyphCode(GlyphOfCode('E')) == 'E' && GlyphCode(kGlyphCount - 1) == 187);
