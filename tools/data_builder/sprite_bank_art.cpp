/*
 * Draws a bank's sprites in order, taking for each number a glyph if it has one, else its size
 * run's own painter, else a numbered panel. The glyphs share one typeface size and baseline, so
 * these are fitted once before the first sprite is drawn. Each glyph then goes from rendered
 * coverage to a grid with room for the outline, then to coloured pixels, and is trimmed last.
 * Colours stay 0xRRGGBB while they are blended; OpaquePixel555 packs them and never gives 0, which
 * leaves 0 free to mean transparent in the trimming.
 */
#include "tools/data_builder/sprite_bank_art.h"

#include <algorithm>

#include "tools/data_builder/glyph_raster.h"
#include "tools/data_builder/tim_canvas.h"

namespace data_builder {
namespace {

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// Blends each channel on its own and rounds to nearest: 0x00 toward 0xFF at t 0.5 gives 127.5 +
// 0.5 = 128. t must lie in 0..1, since a channel outside 0..255 would spill into its neighbours
// when shifted into place.
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, float t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float a = static_cast<float>(Channel(from, shift));
    const float b = static_cast<float>(Channel(to, shift));
    out |= static_cast<std::uint32_t>(a + (b - a) * t + 0.5f) << shift;
  }
  return out;
}

// Where a bank's glyphs stand in their sprites: the typeface size that
// fits every glyph with its outline into the glyph height, and the row
// the baseline lies under.
struct GlyphCell {
  int pixel_size = 0;
  int baseline = 0;  // rows above it are above the baseline
  int ascent = 0;    // the tallest glyph's rows above the baseline
};

bool RenderBankGlyph(const SpriteBankSpec& bank, int pixel_size, int n, GlyphBitmap& out,
                     std::string& error) {
  // Through unsigned char first: where char is signed, a character above 127 would otherwise widen
  // to a huge code.
  const auto code = static_cast<std::uint32_t>(static_cast<unsigned char>(GlyphCharacter(bank, n)));
  return RenderGlyph(pixel_size, code, out, error);
}

// The dash of the big digits is placed by its own top, not on the digits'
// line.
bool IsLooseGlyph(const SpriteBankSpec& bank, int n) {
  return bank.glyphs == BankGlyphs::DigitsAndDash && n == 10;
}

// Tries sizes from one and a half times the glyph height downward, so the first that fits is the
// largest. With 20 rows and an outline of 1, the room is 18 rows and the search runs from 30 down
// to 4.
bool FitGlyphCell(const SpriteBankSpec& bank, GlyphCell& cell, std::string& error) {
  const int room = bank.glyph_height - 2 * bank.style.outline_width;
  for (int size = bank.glyph_height * 3 / 2; size >= 4; --size) {
    // Measured apart over all glyphs, as the tallest and the deepest may be different ones;
    // starting at 0, a glyph that ends above the baseline does not lessen the descent.
    int ascent = 0, descent = 0;
    for (int n = 0; n < GlyphSpriteCount(bank); ++n) {
      if (IsLooseGlyph(bank, n)) continue;
      GlyphBitmap glyph;
      if (!RenderBankGlyph(bank, size, n, glyph, error)) return false;
      ascent = std::max(ascent, glyph.top);
      descent = std::max(descent, glyph.height - glyph.top);
    }
    if (ascent + descent <= room) {
      // The baseline is set from the bottom, so spare rows fall at the top. With 20 rows, outline
      // 1, ascent 14 and descent 4 it is 15: ink fills rows 1 to 18, and rows 0 and 19 are left to
      // the outline.
      cell = {size, bank.glyph_height - bank.style.outline_width - descent, ascent};
      return true;
    }
  }
  error = BankName(bank) + ": no glyph size fits " + std::to_string(bank.glyph_height) + " rows";
  return false;
}

// Coverage on a grid; outside reads 0.
struct CoverageGrid {
  int width = 0, height = 0;
  std::vector<std::uint8_t> values;
  CoverageGrid(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w * h), 0) {}
  std::uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return values[static_cast<std::size_t>(y * width + x)];
  }
  // The strongest coverage within `radius` (a rounded disc).
  std::uint8_t Near(int x, int y, int radius) const {
    // The extra `radius` in the test rounds the disc outward: radius 1 takes in the diagonals (2
    // <= 2), while radius 2 leaves out its corners (8 > 6). Radius 0 reads just the pixel itself.
    std::uint8_t best = 0;
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (dx * dx + dy * dy <= radius * radius + radius)
          best = std::max(best, At(x + dx, y + dy));
    return best;
  }
};

// The glyph's coverage in a grid of its sprite's rows: on the bank's line,
// or for a loose glyph tight around its ink.
CoverageGrid PlaceGlyph(const SpriteBankSpec& bank, const GlyphCell& cell, bool loose,
                        const GlyphBitmap& glyph) {
  const int r = bank.style.outline_width;
  const int height = loose ? glyph.height + 2 * r : bank.glyph_height;
  // The writes below are not bounds-checked. They stay inside because the glyph is rendered at the
  // fitted size, so its top is at most the cell's ascent and its depth at most the descent.
  const int first_row = loose ? r : cell.baseline - glyph.top;
  CoverageGrid grid(glyph.width + 2 * r, height);
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x)
      grid.values[static_cast<std::size_t>((first_row + y) * grid.width + r + x)] =
          glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)];
  return grid;
}

// Anti-aliased over transparent ground: the edge of the ink blends toward
// the outline colour, never toward the key, and the outline stops where
// it is less than half covered.
SpritePicture PaintGlyph(const SpriteBankSpec& bank, const CoverageGrid& grid, int ink_top,
                         int ink_rows) {
  const GlyphStyle& style = bank.style;
  SpritePicture picture{grid.width, grid.height, {}};
  picture.pixels.assign(static_cast<std::size_t>(grid.width * grid.height), 0);
  for (int y = 0; y < grid.height; ++y) {
    // The gradient runs from the first ink row to the last. The clamp holds outline rows above at
    // the top colour and descenders below at the bottom one, and the max keeps ink of a single row
    // from dividing by zero.
    const float t =
        std::clamp(static_cast<float>(y - ink_top) / static_cast<float>(std::max(1, ink_rows - 1)),
                   0.0f, 1.0f);
    const std::uint32_t ink = Mix(style.ink_top, style.ink_bottom, t);
    for (int x = 0; x < grid.width; ++x) {
      const std::uint8_t cover = grid.At(x, y);
      // Any ink at all makes the pixel opaque, however faint: coverage 51 gives one fifth ink over
      // four fifths outline. The outline test matters just where there is no ink.
      if (cover == 0 && grid.Near(x, y, style.outline_width) < 128) continue;
      picture.pixels[static_cast<std::size_t>(y * grid.width + x)] =
          OpaquePixel555(Mix(style.outline, ink, static_cast<float>(cover) / 255.0f));
    }
  }
  return picture;
}

bool ColumnEmpty(const SpritePicture& p, int x) {
  for (int y = 0; y < p.height; ++y)
    if (p.pixels[static_cast<std::size_t>(y * p.width + x)] != 0) return false;
  return true;
}

bool RowEmpty(const SpritePicture& p, int y) {
  for (int x = 0; x < p.width; ++x)
    if (p.pixels[static_cast<std::size_t>(y * p.width + x)] != 0) return false;
  return true;
}

// Cuts away empty columns at both sides (and, for a loose glyph, empty
// rows), so the sprite text's spacing is the outline's.
SpritePicture Trim(const SpritePicture& p, bool rows) {
  // x1 and y1 are one past the end. The loops stop with one column or row left, so a blank glyph
  // such as a space still gives a sprite of some width. Without `rows` the height is kept, which
  // holds the glyphs on their common baseline.
  int x0 = 0, x1 = p.width, y0 = 0, y1 = p.height;
  while (x0 < x1 - 1 && ColumnEmpty(p, x0)) ++x0;
  while (x1 - 1 > x0 && ColumnEmpty(p, x1 - 1)) --x1;
  while (rows && y0 < y1 - 1 && RowEmpty(p, y0)) ++y0;
  while (rows && y1 - 1 > y0 && RowEmpty(p, y1 - 1)) --y1;
  SpritePicture out{x1 - x0, y1 - y0, {}};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      out.pixels.push_back(p.pixels[static_cast<std::size_t>(y * p.width + x)]);
  return out;
}

bool DrawGlyphSprite(const SpriteBankSpec& bank, const GlyphCell& cell, int n, SpritePicture& out,
                     std::string& error) {
  GlyphBitmap glyph;
  if (!RenderBankGlyph(bank, cell.pixel_size, n, glyph, error)) return false;
  const bool loose = IsLooseGlyph(bank, n);
  const CoverageGrid grid = PlaceGlyph(bank, cell, loose, glyph);
  const int r = bank.style.outline_width;
  // Glyphs on the line take the gradient over the cell's ascent, not their own height, so that a
  // given row has the same ink colour in short and tall ones.
  const int ink_top = loose ? r : cell.baseline - cell.ascent;
  const int ink_rows = loose ? glyph.height : cell.ascent;
  out = Trim(PaintGlyph(bank, grid, ink_top, ink_rows), loose);
  return true;
}

}  // namespace

std::uint16_t OpaquePixel555(std::uint32_t rgb) {
  // Adding 127 rounds to the nearest of 31 steps: 5 gives 282 / 255 = 1, but 4 gives 251 / 255 =
  // 0. Very dark colours, not just black, can therefore come out as 0 and need the replacement
  // below.
  const auto five = [rgb](int shift) { return (Channel(rgb, shift) * 31 + 127) / 255; };
  const int pixel = five(16) << 10 | five(8) << 5 | five(0);
  return static_cast<std::uint16_t>(pixel == 0 ? 1 : pixel);
}

SpritePicture DrawPanelSprite(SpriteSize size, std::uint32_t colour, int n) {
  enum : std::uint8_t { kFill = 1, kLight, kDark, kText };
  Canvas canvas(size.width, size.height, kFill);
  const int w = size.width, h = size.height;
  // Below three pixels either way the frame would leave no inside, so the panel stays plain.
  if (w >= 3 && h >= 3) {
    canvas.FillRect(0, 0, w, 1, kDark);
    canvas.FillRect(0, h - 1, w, h, kDark);
    canvas.FillRect(0, 0, 1, h, kDark);
    canvas.FillRect(w - 1, 0, w, h, kDark);
    canvas.FillRect(1, 1, w - 1, 2, kLight);
    canvas.FillRect(1, 1, 2, h - 1, kLight);
  }
  const std::string label = std::to_string(n);
  // The number needs two pixels clear on each side at scale 1, but four at the larger scales. Text
  // is 7 rows tall per scale step, so scale 1 needs 11 rows, scale 2 needs 22, and a panel of 40
  // rows can reach scale 4 if it is wide enough.
  if (TextWidth(label) <= w - 4 && 7 <= h - 4) {
    int scale = 1;
    while (scale < 4 && TextWidth(label, scale + 1) <= w - 8 && 7 * (scale + 1) <= h - 8) ++scale;
    canvas.DrawText((w - TextWidth(label, scale)) / 2, (h - 7 * scale) / 2, label, kText, scale);
  }
  // Indexed by the enum above, so the order must match; the leading 0 fills the place before
  // kFill, which is 1.
  const std::uint16_t colours[] = {
      0, OpaquePixel555(colour), OpaquePixel555(Mix(colour, 0xFFFFFF, 0.5f)),
      OpaquePixel555(Mix(colour, 0x000000, 0.6f)), OpaquePixel555(0xF0F0F0)};
  SpritePicture picture{w, h, {}};
  for (std::uint8_t index : canvas.pixels) picture.pixels.push_back(colours[index]);
  return picture;
}

bool DrawBankSprites(const SpriteBankSpec& bank, std::vector<SpritePicture>& out,
                     std::string& error) {
  out.clear();
  GlyphCell cell;
  // A bank without glyphs skips the fitting, which would have nothing to measure.
  if (GlyphSpriteCount(bank) > 0 && !FitGlyphCell(bank, cell, error)) return false;
  for (int n = 0; n < bank.count; ++n) {
    SpritePicture picture;
    const SpriteSizeRun* run = SpriteRun(bank, n);
    if (n < GlyphSpriteCount(bank)) {
      if (!DrawGlyphSprite(bank, cell, n, picture, error)) return false;
    } else if (run && run->paint) {
      if (!run->paint(n, run->size, picture, error)) {
        // The painter's own message is kept behind the bank and sprite number. On a failure `out`
        // still holds the sprites drawn before it.
        error = BankName(bank) + " sprite " + std::to_string(n) + ": " + error;
        return false;
      }
    } else {
      picture = DrawPanelSprite(PanelSize(bank, n), bank.panel_colour, n);
    }
    out.push_back(std::move(picture));
  }
  return true;
}

}  // namespace data_builder
