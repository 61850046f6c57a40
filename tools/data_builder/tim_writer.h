// The writer of TIM images: 16 colours at 4 bits a pixel or 256 at 8, or
// direct 16-bit pixels without a colour table (the front end's pictures).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

// The pixel mode of a TIM of direct 16-bit pixels; it has no colour table,
// so its pixels start at byte 20.
inline constexpr std::uint32_t kTimMode16Bit = 2;
inline constexpr std::size_t kTim16PixelOffset = 20;

struct TimDescription {
  int bits = 8;   // 4, 8 or 16
  int width = 0;  // a multiple of 4 (4-bit) or 2 (8-bit)
  int height = 0;
  std::vector<std::uint16_t> colours;  // 16 or 256 TIM colours (none at 16 bits)
  std::vector<std::uint8_t> pixels;    // one colour index per pixel, rows top first
  std::vector<std::uint16_t> direct;   // 16 bits: one pixel each, rows top first
};

Bytes TimImage(const TimDescription& tim);

}  // namespace data_builder
