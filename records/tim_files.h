// The TIM image: a texture of 16 or 256 indexed colours with its colour
// table, as the game reads it from its texture banks and the data builder
// writes it. Little-endian; the colour table always comes first.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kTimIdentifier = 0x10;
inline constexpr std::uint32_t kTimHasColourTable = 8;
inline constexpr std::uint32_t kTimPixelModeMask = 7;
inline constexpr std::uint32_t kTimMode4Bit = 0;
inline constexpr std::uint32_t kTimMode8Bit = 1;

#pragma pack(push, 1)

struct TimHeader {
  std::uint32_t identifier;           // +0: ignored by the game
  std::uint32_t flags;                // +4: bits 0..2 the pixel mode
  std::uint32_t colour_table_bytes;   // +8: 12 + the colours
  std::uint16_t colour_table_x;       // +12
  std::uint16_t colour_table_y;       // +14
  std::uint16_t colour_count;         // +16: 16 or 256
  std::uint16_t colour_table_height;  // +18: 1
};
static_assert(sizeof(TimHeader) == 20);

// Follows the colours.
struct TimImageHeader {
  std::uint32_t image_bytes;   // +0: 12 + the pixels
  std::uint16_t x;             // +4
  std::uint16_t y;             // +6
  std::uint16_t width_units;   // +8: 16-bit units: pixels / 4 (4-bit), / 2 (8-bit)
  std::uint16_t height;        // +10
};
static_assert(sizeof(TimImageHeader) == 12);

#pragma pack(pop)

// TIM colours: red bits 0..4, green 5..9, blue 10..14; 0 is transparent and
// 0x8000 opaque black.
inline constexpr std::uint16_t TimColour(int red, int green, int blue) {
  return static_cast<std::uint16_t>((red & 31) | (green & 31) << 5 | (blue & 31) << 10);
}
