// The match's textures as every back end reads them: the packed texture
// pages, where each TIM lies in them, each TIM's palette and colour table,
// and the 8-bit mode's palette. The scene fills them at match set-up.
#pragma once

#include <cstdint>

inline constexpr int kTimLimit = 512;
inline constexpr int kTexturePageCount = 16;
inline constexpr int kTexturePageSide = 256;
inline constexpr int kTexturePageBytes = kTexturePageSide * kTexturePageSide;
inline constexpr int kPaletteColours = 256;

// The word a back end that addresses textures by handle reads in place of a
// page number: 32 bits on every machine.
using TextureHandle = std::uint32_t;

struct TimPlacementRecord {
  std::uint8_t x = 0;  // the TIM's first texel in its page
  std::uint8_t y = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  TextureHandle handle = 0;  // the page's handle for back ends that use them
  std::uint8_t transparent = 0;  // palette index 0 is the transparent colour
  std::uint8_t page = 0;
};

// One TIM's colour table: its palette in the display layout, then red,
// green and blue of each colour as 5-bit values.
struct ClutTable {
  std::uint16_t colours[kPaletteColours];
  std::uint8_t channels[kPaletteColours][3];
};
static_assert(sizeof(ClutTable) == 1280);

struct TextureStoreBlock {
  // Page p from byte p x 65536, row r of a page at r x 256.
  std::uint8_t TexturePages[kTexturePageCount * kTexturePageBytes];
  TimPlacementRecord TimPlacement[kTimLimit];
  std::uint16_t TimPalettes[kTimLimit][kPaletteColours];
  ClutTable ClutTables[kTimLimit];
  // The 8-bit mode's palette, in the TIM colour layout.
  std::uint16_t DisplayPalette[kPaletteColours];
  // The TIMs the hardware back ends load: TimCount once the pages are built.
  std::int32_t MatchTimCount = 0;
};
inline TextureStoreBlock TextureStore;

// The page's pixels.
inline std::uint8_t* TexturePage(int page) {
  return TextureStore.TexturePages + page * kTexturePageBytes;
}
