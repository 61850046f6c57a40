// The pictures of a stadium's named TIM bank: the big screen, four brand
// boards of made-up firms, the side glass, the seated crowd, the standing
// crowd on terrace steps, the roof sheets, the floodlight lamps and their
// glow.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

struct StadiumPaint {
  std::uint16_t seat;  // TIM colours
  std::uint16_t roof;
  std::uint16_t steel;
  int brand_offset;    // which brand each ADVERT slot shows: (slot + offset) mod 4
  std::uint32_t seed;  // the crowd's faces and shirts
};

inline constexpr int kBrandCount = 4;
// The made-up firms on the boards.
extern const char* const kBrandNames[kBrandCount];

// The members in the order of StadiumTim, named as the game looks them up.
std::vector<std::pair<std::string, Bytes>> StadiumTextures(const StadiumPaint& paint, bool night);

}  // namespace data_builder
