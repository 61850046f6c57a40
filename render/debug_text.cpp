#include "render/debug_text.h"

#include <cstddef>
#include <cstdio>

#include "render/render_globals.h"

namespace {

// Each glyph as eight rows of three cells ('#' lit), the fourth column
// always clear so characters 4 pixels apart keep a gap. Capitals and digits
// stand on rows 1 to 5; lower case is smaller and descends to rows 6 and 7.
constexpr const char* kGlyphPictures[kDebugFontCodes] = {
    "... ... ... ... ... ... ... ...",  // space
    "... .#. .#. .#. ... .#. ... ...",  // !
    "... #.# #.# ... ... ... ... ...",  // "
    "... #.# ### #.# ### #.# ... ...",  // #
    ".#. .## #.. .#. ..# ##. .#. ...",  // $
    "... #.# ..# .#. #.. #.# ... ...",  // %
    "... .#. #.# .#. #.# .## ... ...",  // &
    "... .#. .#. ... ... ... ... ...",  // '
    "... ..# .#. .#. .#. ..# ... ...",  // (
    "... #.. .#. .#. .#. #.. ... ...",  // )
    "... ... #.# .#. #.# ... ... ...",  // *
    "... ... .#. ### .#. ... ... ...",  // +
    "... ... ... ... .#. .#. #.. ...",  // ,
    "... ... ... ### ... ... ... ...",  // -
    "... ... ... ... ... .#. ... ...",  // .
    "... ..# ..# .#. #.. #.. ... ...",  // /
    "... ### #.# #.# #.# ### ... ...",  // 0
    "... .#. ##. .#. .#. ### ... ...",  // 1
    "... ##. ..# .#. #.. ### ... ...",  // 2
    "... ##. ..# .#. ..# ##. ... ...",  // 3
    "... #.# #.# ### ..# ..# ... ...",  // 4
    "... ### #.. ##. ..# ##. ... ...",  // 5
    "... .## #.. ### #.# ### ... ...",  // 6
    "... ### ..# .#. .#. .#. ... ...",  // 7
    "... ### #.# ### #.# ### ... ...",  // 8
    "... ### #.# ### ..# ##. ... ...",  // 9
    "... ... .#. ... .#. ... ... ...",  // :
    "... ... .#. ... .#. .#. #.. ...",  // ;
    "... ..# .#. #.. .#. ..# ... ...",  // <
    "... ... ### ... ### ... ... ...",  // =
    "... #.. .#. ..# .#. #.. ... ...",  // >
    "... ##. ..# .#. ... .#. ... ...",  // ?
    "... .#. #.# ### #.. .## ... ...",  // @
    "... .#. #.# ### #.# #.# ... ...",  // A
    "... ##. #.# ##. #.# ##. ... ...",  // B
    "... .## #.. #.. #.. .## ... ...",  // C
    "... ##. #.# #.# #.# ##. ... ...",  // D
    "... ### #.. ##. #.. ### ... ...",  // E
    "... ### #.. ##. #.. #.. ... ...",  // F
    "... .## #.. #.# #.# .## ... ...",  // G
    "... #.# #.# ### #.# #.# ... ...",  // H
    "... ### .#. .#. .#. ### ... ...",  // I
    "... ..# ..# ..# #.# .#. ... ...",  // J
    "... #.# #.# ##. #.# #.# ... ...",  // K
    "... #.. #.. #.. #.. ### ... ...",  // L
    "... #.# ### ### #.# #.# ... ...",  // M
    "... ##. #.# #.# #.# #.# ... ...",  // N
    "... .#. #.# #.# #.# .#. ... ...",  // O
    "... ##. #.# ##. #.. #.. ... ...",  // P
    "... .#. #.# #.# ##. .## ... ...",  // Q
    "... ##. #.# ##. #.# #.# ... ...",  // R
    "... .## #.. .#. ..# ##. ... ...",  // S
    "... ### .#. .#. .#. .#. ... ...",  // T
    "... #.# #.# #.# #.# ### ... ...",  // U
    "... #.# #.# #.# #.# .#. ... ...",  // V
    "... #.# #.# ### ### #.# ... ...",  // W
    "... #.# #.# .#. #.# #.# ... ...",  // X
    "... #.# #.# .#. .#. .#. ... ...",  // Y
    "... ### ..# .#. #.. ### ... ...",  // Z
    "... ##. #.. #.. #.. ##. ... ...",  // [
    "... #.. #.. .#. ..# ..# ... ...",  // backslash
    "... .## ..# ..# ..# .## ... ...",  // ]
    "... .#. #.# ... ... ... ... ...",  // ^
    "... ... ... ... ... ... ### ...",  // _
    "... #.. .#. ... ... ... ... ...",  // `
    "... ... .## #.# #.# .## ... ...",  // a
    "... #.. ##. #.# #.# ##. ... ...",  // b
    "... ... .## #.. #.. .## ... ...",  // c
    "... ..# .## #.# #.# .## ... ...",  // d
    "... ... .#. ### #.. .## ... ...",  // e
    "... ..# .#. ### .#. .#. ... ...",  // f
    "... ... .## #.# #.# .## ..# ##.",  // g
    "... #.. ##. #.# #.# #.# ... ...",  // h
    "... .#. ... .#. .#. .#. ... ...",  // i
    "... ..# ... ..# ..# ..# #.# .#.",  // j
    "... #.. #.# ##. ##. #.# ... ...",  // k
    "... ##. .#. .#. .#. .## ... ...",  // l
    "... ... ##. ### #.# #.# ... ...",  // m
    "... ... ##. #.# #.# #.# ... ...",  // n
    "... ... .#. #.# #.# .#. ... ...",  // o
    "... ... ##. #.# #.# ##. #.. #..",  // p
    "... ... .## #.# #.# .## ..# ..#",  // q
    "... ... #.# ##. #.. #.. ... ...",  // r
    "... ... .## #.. ..# ##. ... ...",  // s
    "... .#. ### .#. .#. ..# ... ...",  // t
    "... ... #.# #.# #.# .## ... ...",  // u
    "... ... #.# #.# #.# .#. ... ...",  // v
    "... ... #.# #.# ### #.# ... ...",  // w
    "... ... #.# .#. .#. #.# ... ...",  // x
    "... ... #.# #.# #.# .## ..# ##.",  // y
    "... ... ### ..# #.. ### ... ...",  // z
    "... .## .#. ##. .#. .## ... ...",  // {
    "... .#. .#. .#. .#. .#. ... ...",  // |
    "... ##. .#. .## .#. ##. ... ...",  // }
    "... ... ##. .## ... ... ... ...",  // ~
    "... ### ### ### ### ### ... ...",  // 127: a solid block
};

consteval std::array<std::uint8_t, kDebugFontCodes * kDebugCharHeight> BuildDebugFont() {
  std::array<std::uint8_t, kDebugFontCodes * kDebugCharHeight> font{};
  for (std::int32_t code = 0; code < kDebugFontCodes; ++code) {
    const char* picture = kGlyphPictures[code];
    for (std::int32_t row = 0; row < kDebugCharHeight; ++row) {
      std::uint8_t bits = 0;
      for (std::int32_t column = 0; column < 3; ++column)
        if (picture[row * 4 + column] == '#') bits |= static_cast<std::uint8_t>(8 >> column);
      font[static_cast<std::size_t>(code * kDebugCharHeight + row)] = bits;
    }
  }
  return font;
}

// The glyph of `code` when it has one and the whole character fits on the
// locked frame rows at (x, y); else null.
const std::uint8_t* GlyphToDraw(std::int32_t x, std::int32_t y, std::int32_t code) {
  const RenderGlobalsBlock& g = RenderGlobals;
  if (x < 0 || y < 0 || x >= g.ScreenWidth - 8 || y + 7 >= g.ScreenHeight) return nullptr;
  // Codes outside the font and a frame buffer not locked (no rows) would
  // read or write outside their tables.
  if (code < kDebugFontFirstCode || code > kDebugFontLastCode) return nullptr;
  if (g.FrameRows.size() < static_cast<std::size_t>(y + kDebugCharHeight)) return nullptr;
  return &DebugFont[static_cast<std::size_t>((code - kDebugFontFirstCode) * kDebugCharHeight)];
}

template <typename Pixel>
void DrawDebugChar(std::int32_t x, std::int32_t y, std::int32_t code) {
  const std::uint8_t* glyph = GlyphToDraw(x, y, code);
  if (glyph == nullptr) return;
  const auto foreground = static_cast<Pixel>(DebugText.Foreground);
  const auto background = static_cast<Pixel>(DebugText.Background);
  const bool transparent = DebugText.Transparent != 0;
  for (std::int32_t row = 0; row < kDebugCharHeight; ++row) {
    Pixel* pixels =
        reinterpret_cast<Pixel*>(RenderGlobals.FrameRows[static_cast<std::size_t>(y + row)]) + x;
    for (std::int32_t column = 0; column < kDebugCharWidth; ++column) {
      if (glyph[row] & (8 >> column))
        pixels[column] = foreground;
      else if (!transparent)
        pixels[column] = background;
    }
  }
}

}  // namespace

const std::array<std::uint8_t, kDebugFontCodes * kDebugCharHeight> DebugFont = BuildDebugFont();

void DrawDebugChar8(std::int32_t x, std::int32_t y, std::int32_t code) {
  DrawDebugChar<std::uint8_t>(x, y, code);
}

void DrawDebugChar16(std::int32_t x, std::int32_t y, std::int32_t code) {
  DrawDebugChar<std::uint16_t>(x, y, code);
}

void DrawDebugString(std::int32_t x, std::int32_t y, const char* text) {
  if (DebugText.DebugTextOff != 0 || text == nullptr) return;
  const bool eight_bit = RenderGlobals.PixelFormat == PIXEL_FORMAT_8BIT;
  for (const char* p = text; *p != '\0'; ++p, x += kDebugCharWidth) {
    std::int32_t code = static_cast<unsigned char>(*p);
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    if (eight_bit)
      DrawDebugChar8(x, y, code);
    else
      DrawDebugChar16(x, y, code);
  }
}

void DrawDebugNumber(std::int32_t x, std::int32_t y, std::int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, " %d ", n);
  DrawDebugString(x, y, text);
}

void DrawDebugFloat(std::int32_t x, std::int32_t y, float value) {
  // A large value would not fit any fixed text; its end is cut off.
  char text[32];
  std::snprintf(text, sizeof text, " % 6.2f ", static_cast<double>(value));
  DrawDebugString(x, y, text);
}
