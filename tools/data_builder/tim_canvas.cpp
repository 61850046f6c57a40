/*
 * Paints shapes and block letters as colour indices into a byte grid and turns the finished grid
 * into a TIM. Every drawing call ends in Set, which does the bounds check, so shapes may hang over
 * an edge; text goes through FillRect and discs through FillRing. Later calls overwrite earlier
 * ones, so the order of drawing is the order of layers. Indices get their colours only in
 * CanvasTim, whose table can be built with OpaqueColour and ScaledColour.
 */
#include "tools/data_builder/tim_canvas.h"

#include <algorithm>
#include <cmath>

#include "records/tim_files.h"
#include "tools/data_builder/tim_writer.h"

namespace data_builder {
namespace {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

// Rows top first, bit 4 the leftmost pixel.
struct Glyph {
  char letter;
  std::uint8_t rows[kGlyphHeight];
};

constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
};

// Small letters are folded to capitals before the search. A character without an entry, the space
// among them, gives null, which DrawText treats as a blank cell.
const Glyph* GlyphOf(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& g : kGlyphs)
    if (g.letter == c) return &g;
  return nullptr;
}

}  // namespace

Canvas::Canvas(int w, int h, std::uint8_t fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

void Canvas::Set(int x, int y, std::uint8_t colour) {
  if (x >= 0 && y >= 0 && x < width && y < height)
    pixels[static_cast<std::size_t>(y) * width + x] = colour;
}

// Unlike Set, a position outside reads the nearest edge pixel, so (-3, 0) gives the pixel at (0,
// 0). The canvas must be at least one pixel wide and high, or the clamp bounds cross.
std::uint8_t Canvas::At(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  return pixels[static_cast<std::size_t>(y) * width + x];
}

void Canvas::FillRect(int x0, int y0, int x1, int y1, std::uint8_t colour) {
  // The bounds are trimmed before looping, so a rectangle far larger than the canvas costs only
  // its visible part, and one with x1 <= x0 or y1 <= y0 draws nothing.
  for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) Set(x, y, colour);
}

void Canvas::FillRing(float cx, float cy, float r0, float r1, std::uint8_t colour) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The half moves from the pixel's corner to its centre: a disc at (4, 4) is symmetric about
      // the corner shared by pixels 3 and 4.
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d >= r0 && d <= r1) Set(x, y, colour);
    }
  }
}

void Canvas::FillDisc(float cx, float cy, float r, std::uint8_t colour) {
  // A distance is never negative, so the inner radius of -1 excludes nothing and the middle is
  // filled too.
  FillRing(cx, cy, -1.0f, r, colour);
}

void Canvas::DrawLine(float x0, float y0, float x1, float y1, float thickness,
                      std::uint8_t colour) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length2 = dx * dx + dy * dy;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // t is the place along the segment nearest to the pixel, 0 at the start and 1 at the end.
      // Clamping it gives the line round ends; a segment of no length keeps t at 0 and draws a dot
      // instead of dividing by zero.
      const float t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f) : 0;
      const float ex = px - t * dx, ey = py - t * dy;
      // Squares are compared to spare a root: thickness 2 reaches 1 pixel to either side.
      if (ex * ex + ey * ey <= thickness * thickness / 4) Set(x, y, colour);
    }
  }
}

void Canvas::DrawText(int x, int y, std::string_view text, std::uint8_t colour, int scale) {
  for (char c : text) {
    if (const Glyph* g = GlyphOf(c)) {
      for (int row = 0; row < kGlyphHeight; ++row)
        for (int col = 0; col < kGlyphWidth; ++col)
          if (g->rows[row] & (0x10 >> col))
            FillRect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale,
                     colour);
    }
    // The step is taken for unknown characters as well, which keeps the drawn text in agreement
    // with TextWidth.
    x += (kGlyphWidth + 1) * scale;
  }
}

int TextWidth(std::string_view text, int scale) {
  if (text.empty()) return 0;
  // The gap after the last letter is taken off: two letters at scale 2 give 2 * 6 * 2 - 2 = 22.
  return static_cast<int>(text.size()) * (kGlyphWidth + 1) * scale - scale;
}

Bytes CanvasTim(const Canvas& canvas, const std::vector<std::uint16_t>& colours, int bits) {
  TimDescription tim;
  tim.bits = bits;
  tim.width = canvas.width;
  tim.height = canvas.height;
  tim.colours = colours;
  tim.pixels = canvas.pixels;
  return TimImage(tim);
}

std::uint16_t OpaqueColour(int red, int green, int blue) {
  const std::uint16_t c =
      TimColour(std::clamp(red, 0, 31), std::clamp(green, 0, 31), std::clamp(blue, 0, 31));
  return c == 0 ? std::uint16_t{0x8000} : c;
}

std::uint16_t ScaledColour(std::uint16_t colour, float f) {
  const auto channel = [&](int shift) {
    // Adding 0.5 before the cut rounds to nearest: 31 at f 0.5 becomes 16. Bit 15 of the input is
    // not read, and OpaqueColour limits the results to 0..31.
    return static_cast<int>(static_cast<float>((colour >> shift) & 31) * f + 0.5f);
  };
  return OpaqueColour(channel(0), channel(5), channel(10));
}

}  // namespace data_builder
