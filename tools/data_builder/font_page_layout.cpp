#include "tools/data_builder/font_page_layout.h"

#include <algorithm>

#include "records/tim_files.h"
#include "render/glyph_numbering.h"
#include "tools/data_builder/glyph_raster.h"
#include "tools/data_builder/tim_writer.h"

namespace data_builder {
namespace {

// Rectangles stand this far apart, so a filtering renderer never samples a
// neighbour's ink.
constexpr int kGlyphGap = 1;
constexpr int kNarrowestSpace = 2;

// Where every glyph's ink lies relative to its pen position: the page's
// rectangles share one height and one baseline row.
struct CellExtent {
  int above = 0;  // rows above the baseline
  int below = 0;  // rows from the baseline down
};

// The glyph's rectangle runs from the pen position (or its ink, when that
// starts left of it) to its advance (or its ink's end), widened by the edge.
int CellLeft(const GlyphBitmap& g, int edge) { return std::min(0, g.left) - edge; }
int CellWidth(const GlyphBitmap& g, int edge) {
  return std::max(g.advance, g.left + g.width) + edge - CellLeft(g, edge);
}

CellExtent PageExtent(const std::vector<GlyphBitmap>& glyphs, int edge) {
  CellExtent e;
  for (const GlyphBitmap& g : glyphs) {
    if (g.width == 0 || g.height == 0) continue;
    e.above = std::max(e.above, g.top);
    e.below = std::max(e.below, g.height - g.top);
  }
  e.above += edge;
  e.below += edge;
  return e;
}

bool RenderPageGlyphs(int pixel_size, std::vector<GlyphBitmap>& glyphs, std::string& error) {
  glyphs.assign(kGlyphCount, GlyphBitmap{});
  for (int glyph = 1; glyph < kGlyphCount; ++glyph)
    if (!RenderGlyph(pixel_size, GlyphCode(glyph), glyphs[glyph], error)) return false;
  return true;
}

// The glyph's coverage into the page with its top-left pixel at (x, y).
void Stamp(FontPage& page, const GlyphBitmap& g, int x, int y) {
  for (int gy = 0; gy < g.height; ++gy)
    for (int gx = 0; gx < g.width; ++gx) {
      const std::size_t at = static_cast<std::size_t>(y + gy) * page.width + (x + gx);
      page.ink[at] =
          std::max(page.ink[at], g.coverage[static_cast<std::size_t>(gy * g.width + gx)]);
    }
}

// The edge: the ink's coverage spread over a disc of the edge's radius,
// inside each glyph's own rectangle.
void SpreadEdge(FontPage& page, int radius) {
  page.edge = page.ink;
  if (radius <= 0) return;
  for (std::size_t k = 1; k < page.table.size(); ++k) {
    const GlyphRect& r = page.table[k];
    for (int y = r.v; y < r.v + r.height; ++y)
      for (int x = r.u; x < r.u + r.width; ++x) {
        std::uint8_t most = 0;
        for (int dy = -radius; dy <= radius; ++dy)
          for (int dx = -radius; dx <= radius; ++dx) {
            const int sx = x + dx, sy = y + dy;
            if (dx * dx + dy * dy > radius * radius + 1 || sx < r.u || sy < r.v ||
                sx >= r.u + r.width || sy >= r.v + r.height)
              continue;
            most = std::max(most, page.ink[static_cast<std::size_t>(sy) * page.width + sx]);
          }
        page.edge[static_cast<std::size_t>(y) * page.width + x] = most;
      }
  }
}

int Mix(int from, int to, int coverage) {
  return (from * (255 - coverage) + to * coverage + 127) / 255;
}

}  // namespace

bool BuildFontPage(const FontPageStyle& style, FontPage& page, std::string& error) {
  std::vector<GlyphBitmap> glyphs;
  if (!RenderPageGlyphs(style.pixel_size, glyphs, error)) return false;
  const CellExtent extent = PageExtent(glyphs, style.edge);
  const int cell_height = extent.above + extent.below;
  page = FontPage{};
  page.table.assign(kGlyphCount, GlyphRect{0, 0, 0, 0});
  // The space takes the typeface's own gap once the game has widened it by
  // half an 'E'.
  const int half_e = CellWidth(glyphs[GlyphOfCode('E')], style.edge) / 2;
  std::vector<int> widths(kGlyphCount, 0);
  for (int glyph = 1; glyph < kGlyphCount; ++glyph)
    widths[glyph] = CellWidth(glyphs[glyph], style.edge);
  widths[kSpaceGlyph] = std::max(kNarrowestSpace, glyphs[kSpaceGlyph].advance - half_e);
  int x = 0, y = 0;
  for (int glyph = 1; glyph < kGlyphCount; ++glyph) {
    if (x + widths[glyph] > page.width) {
      x = 0;
      y += cell_height + kGlyphGap;
    }
    page.table[glyph] =
        GlyphRect{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                  static_cast<std::int16_t>(widths[glyph]), static_cast<std::int16_t>(cell_height)};
    x += widths[glyph] + kGlyphGap;
  }
  page.height = y + cell_height;
  const int limit =
      style.kind == FontPageKind::Match ? kMatchPageMaxHeight : kFrontEndPageMaxHeight;
  if (page.height > limit) {
    error = std::string("the glyphs of ") + style.name + " need " + std::to_string(page.height) +
            " rows, more than " + std::to_string(limit);
    return false;
  }
  page.ink.assign(static_cast<std::size_t>(page.width) * page.height, 0);
  for (int glyph = 1; glyph < kGlyphCount; ++glyph) {
    const GlyphBitmap& g = glyphs[glyph];
    const GlyphRect& r = page.table[glyph];
    if (glyph != kSpaceGlyph)
      Stamp(page, g, r.u + g.left - CellLeft(g, style.edge), r.v + extent.above - g.top);
  }
  SpreadEdge(page, style.edge);
  return true;
}

Bytes FontPageTable(const FontPage& page) {
  Bytes out;
  for (const GlyphRect& r : page.table) Append(out, r);
  return out;
}

std::uint16_t FrontEndFontPixel(const FontPageStyle& style, int ink, int edge) {
  if (std::max(ink, edge) < kFrontEndInkFloor) return 0;
  const int r = Mix(style.ground.r, style.ink.r, ink), g = Mix(style.ground.g, style.ink.g, ink),
            b = Mix(style.ground.b, style.ink.b, ink);
  const auto pixel = static_cast<std::uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31));
  // Black would be the blitter's key: the darkest ink is one step above it.
  return pixel != 0 ? pixel : static_cast<std::uint16_t>(1 << 10 | 1 << 5 | 1);
}

std::vector<std::uint16_t> MatchFontColours(const FontPageStyle& style) {
  std::vector<std::uint16_t> colours(256, 0);
  for (int k = 1; k < 256; ++k) {
    const std::uint16_t c =
        TimColour(Mix(style.ground.r, style.ink.r, k), Mix(style.ground.g, style.ink.g, k),
                  Mix(style.ground.b, style.ink.b, k));
    // 0 is the transparent colour, and the 8-bit display takes a colour of
    // 0 in 15 bits (the opaque black too) as transparent.
    colours[static_cast<std::size_t>(k)] = c != 0 ? c : TimColour(1, 1, 1);
  }
  return colours;
}

std::uint8_t MatchFontTexel(int ink) {
  return ink < kMatchInkFloor ? 0 : static_cast<std::uint8_t>(ink);
}

Bytes FontPagePicture(const FontPageStyle& style, const FontPage& page) {
  TimDescription tim;
  tim.width = page.width;
  tim.height = page.height;
  const std::size_t count = page.ink.size();
  if (style.kind == FontPageKind::FrontEnd) {
    tim.bits = 16;
    tim.direct.resize(count);
    for (std::size_t i = 0; i < count; ++i)
      tim.direct[i] = FrontEndFontPixel(style, page.ink[i], page.edge[i]);
  } else {
    tim.bits = 8;
    tim.colours = MatchFontColours(style);
    tim.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) tim.pixels[i] = MatchFontTexel(page.ink[i]);
  }
  return TimImage(tim);
}

}  // namespace data_builder
