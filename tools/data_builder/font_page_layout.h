// One font page made in one step: every glyph of the game's numbering
// rendered from the typeface, set out in rows of a picture 256 pixels wide,
// and the glyph table saying where each one lies. The picture is a front-end
// font picture (direct 16-bit pixels) or a match texture (8-bit, a ramp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/text_font.h"
#include "tools/data_builder/mad_writer.h"

namespace data_builder {

enum class FontPageKind { FrontEnd, Match };

// Channels of 0..31.
struct Rgb5 {
  int r = 0, g = 0, b = 0;
};

struct FontPageStyle {
  const char* name;  // the table is <name>.tab, a front-end picture <name>.tim
  FontPageKind kind;
  int pixel_size;  // the typeface's em, in pixels
  Rgb5 ink;
  // What the ink's edges fade into: the panel colour the text sits on, the
  // colour of a dark edge, or the start of a match page's ramp.
  Rgb5 ground;
  int edge;  // a border of `ground` this many pixels wide round the ink
};

inline constexpr int kFontPageWidth = 256;
// A match page is one TIM inside one texture page.
inline constexpr int kMatchPageMaxHeight = 256;
inline constexpr int kFrontEndPageMaxHeight = 1024;
// Coverage below these is ground: a front-end pixel 0 (the glyph blitter's
// key) or a match texel of index 0 (the transparent colour). The match
// floor is higher because tinted text draws every texel above it in full
// ink.
inline constexpr int kFrontEndInkFloor = 24;
inline constexpr int kMatchInkFloor = 64;

struct FontPage {
  std::vector<GlyphRect> table;  // glyphs 0..kGlyphCount - 1; glyph 0 empty
  int width = kFontPageWidth, height = 0;
  std::vector<std::uint8_t> ink;   // coverage 0..255 a pixel, rows top first
  std::vector<std::uint8_t> edge;  // the edge's coverage (its ink widened)
};

// False with the reason when a glyph cannot be rendered or the glyphs do
// not fit the picture.
bool BuildFontPage(const FontPageStyle& style, FontPage& page, std::string& error);

// The glyph table file: 8 bytes a glyph.
Bytes FontPageTable(const FontPage& page);
// The picture: a 16-bit TIM of display-order 5:5:5 pixels (red high) for
// the front end, an 8-bit TIM for the match.
Bytes FontPagePicture(const FontPageStyle& style, const FontPage& page);

// A front-end pixel for the ink and edge coverage at one place: 0 where
// both are below the floor, never 0 elsewhere, bit 15 always clear.
std::uint16_t FrontEndFontPixel(const FontPageStyle& style, int ink, int edge);
// A match page's colours: 0 the transparent colour, 1..255 the ramp from
// the ground to the ink by coverage, none of them 0 in 15 bits.
std::vector<std::uint16_t> MatchFontColours(const FontPageStyle& style);
std::uint8_t MatchFontTexel(int ink);

}  // namespace data_builder
