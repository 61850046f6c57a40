/*
 * Turns a character code into a coverage map and reports line metrics, both through one FreeType
 * face opened on first use and kept until exit. Each call sets the face's pixel size again before
 * reading from it, so sizes can be mixed in any order. A failed opening is kept as text, which
 * RenderGlyph hands back, while FontMetrics answers with zeros.
 */
#include "tools/data_builder/glyph_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace data_builder {
namespace {

// One library and face for the builder's run; FreeType keeps no other state.
struct Typeface {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string error;

  Typeface() {
    if (FT_Init_FreeType(&library) != 0) {
      error = "cannot start the font renderer";
      return;
    }
    if (FT_New_Face(library, GlyphFontPath(), 0, &face) != 0)
      error = std::string("cannot read the typeface ") + GlyphFontPath();
  }
  // The face goes first: closing the library also destroys its faces.
  ~Typeface() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;
};

Typeface& TheTypeface() {
  static Typeface typeface;
  return typeface;
}

// A width of 0 tells FreeType to use the height for both.
bool SetSize(Typeface& t, int pixel_size) {
  return t.face && FT_Set_Pixel_Sizes(t.face, 0, static_cast<FT_UInt>(pixel_size)) == 0;
}

}  // namespace

const char* GlyphFontPath() { return VELTO3_GLYPH_FONT; }

bool RenderGlyph(int pixel_size, std::uint32_t code, GlyphBitmap& out, std::string& error) {
  Typeface& t = TheTypeface();
  if (!t.error.empty()) {
    error = t.error;
    return false;
  }
  const FT_UInt index = FT_Get_Char_Index(t.face, code);
  // Index 0 is the typeface's missing-glyph box, refused for every code but the space, which needs
  // no ink.
  if (!SetSize(t, pixel_size) || (index == 0 && code != ' ') ||
      FT_Load_Glyph(t.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
    error = "the typeface has no glyph for code " + std::to_string(code);
    return false;
  }
  const FT_GlyphSlot slot = t.face->glyph;
  const FT_Bitmap& map = slot->bitmap;
  out = {};
  out.width = static_cast<int>(map.width);
  out.height = static_cast<int>(map.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  // Advances are in 64ths of a pixel, and adding 32 rounds to the nearest: 480 (7.5 pixels) gives
  // 512 >> 6 = 8.
  out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  // Rows are copied singly because the pitch may include padding beyond the width.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.coverage[static_cast<std::size_t>(y * out.width + x)] =
          map.buffer[static_cast<std::ptrdiff_t>(y) * map.pitch + x];
  return true;
}

GlyphMetrics FontMetrics(int pixel_size) {
  Typeface& t = TheTypeface();
  GlyphMetrics m;
  if (!t.error.empty() || !SetSize(t, pixel_size)) return m;
  const FT_Size_Metrics& s = t.face->size->metrics;
  // Adding 63 rounds up, so no ink row is cut off: 1168 (18.25 pixels) gives 19.
  m.ascender = static_cast<int>((s.ascender + 63) >> 6);
  // FreeType's descender is negative below the baseline, hence the sign change.
  m.descender = static_cast<int>((-s.descender + 63) >> 6);
  m.line_height = static_cast<int>((s.height + 63) >> 6);
  return m;
}

}  // namespace data_builder
