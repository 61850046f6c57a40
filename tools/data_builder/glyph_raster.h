// The glyphs of the game's fonts, rendered at build time from the bold sans
// typeface the build found (VELTO3_GLYPH_FONT) as 8-bit coverage maps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data_builder {

struct GlyphBitmap {
  int width = 0, height = 0;  // of the coverage map
  int left = 0;               // pen position to the map's first column
  int top = 0;                // baseline to the map's first row (up is positive)
  int advance = 0;            // pen step in whole pixels
  std::vector<std::uint8_t> coverage;  // 0..255 a pixel, rows top first
};

struct GlyphMetrics {
  int ascender = 0, descender = 0;  // pixels above and below the baseline
  int line_height = 0;
};

// Renders `code` (a Latin-1 code) with the typeface sized so its em is
// `pixel_size` pixels high. False with a reason when the typeface cannot be
// read or has no such glyph.
bool RenderGlyph(int pixel_size, std::uint32_t code, GlyphBitmap& out, std::string& error);
GlyphMetrics FontMetrics(int pixel_size);

// The typeface the build uses.
const char* GlyphFontPath();

}  // namespace data_builder
