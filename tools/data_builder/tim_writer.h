// The writer of TIM images: 16 colours at 4 bits a pixel or 256 at 8.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

struct TimDescription {
  int bits = 8;  // 4 or 8
  int width = 0;  // a multiple of 4 (4-bit) or 2 (8-bit)
  int height = 0;
  std::vector<std::uint16_t> colours;  // 16 or 256 TIM colours
  std::vector<std::uint8_t> pixels;    // one colour index per pixel, rows top first
};

Bytes TimImage(const TimDescription& tim);

}  // namespace data_builder
