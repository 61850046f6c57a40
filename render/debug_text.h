// The 4x8 debug text drawn straight into the locked frame buffer (the
// frame-rate display): the font, the colours and the drawers.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::int32_t kDebugFontFirstCode = 32;  // space
inline constexpr std::int32_t kDebugFontLastCode = 127;
inline constexpr std::int32_t kDebugFontCodes = kDebugFontLastCode - kDebugFontFirstCode + 1;
inline constexpr std::int32_t kDebugCharWidth = 4, kDebugCharHeight = 8;

// 8 bytes a code from 32; in each byte bits 3, 2, 1, 0 are the row's four
// pixels from left to right.
extern const std::array<std::uint8_t, kDebugFontCodes * kDebugCharHeight> DebugFont;

struct DebugTextBlock {
  // Frame-buffer pixels: a 16-bit colour, or a palette index at 8 bits.
  std::uint32_t Foreground = 0x7FFF;
  std::uint32_t Background = 0;
  std::int32_t Transparent = 1;  // clear bits leave the picture as it is
  std::int32_t DebugTextOff = 0;  // set by the session: strings draw nothing
};
inline DebugTextBlock DebugText;

// One character at (x, y) of the frame rows (8-bit or 16-bit pixels);
// nothing when x or y is negative, x >= ScreenWidth - 8, y + 7 >=
// ScreenHeight, the rows are not there, or the code has no glyph.
void DrawDebugChar8(std::int32_t x, std::int32_t y, std::int32_t code);
void DrawDebugChar16(std::int32_t x, std::int32_t y, std::int32_t code);
// Each character upper-cased, 4 pixels apart, by the pixel format's drawer.
void DrawDebugString(std::int32_t x, std::int32_t y, const char* text);
// " %d " and " % 6.2f ".
void DrawDebugNumber(std::int32_t x, std::int32_t y, std::int32_t n);
void DrawDebugFloat(std::int32_t x, std::int32_t y, float value);
