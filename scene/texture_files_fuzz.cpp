// Fuzz target: the checks of a TIM image and of a pitch light grid on any
// bytes. A TIM the check takes describes pixels and colours that lie inside
// its bytes; every pixel of it is read here, so a wrong bound is caught by
// the address sanitizer. A light grid it takes is within 1,000 points and
// 40 columns and its light bytes lie inside.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "scene/pitch.h"
#include "scene/tim_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The TIM is read on an even address, as banks place it.
  std::vector<std::uint8_t> copy(data, data + size);
  TimInfo info;
  if (TimFault(copy.data(), copy.size(), &info) == nullptr) {
    const std::size_t pixels = static_cast<std::size_t>(info.width) * info.height;
    const std::size_t bytes = info.colour_count == 16 ? pixels / 2 : pixels;
    unsigned sum = 0;
    for (std::size_t i = 0; i < bytes; ++i) sum += info.pixels[i];
    for (std::uint32_t c = 0; c < info.colour_count; ++c) sum += info.colour_table[c];
    if (info.colour_count != 16 && info.colour_count != 256) __builtin_trap();
    if (sum == 0xffffffffu) return 1;  // keeps the reads
  }
  if (PitchLightGridFault(data, static_cast<std::uint32_t>(size)) == nullptr) {
    std::uint16_t columns, rows;
    std::memcpy(&columns, data, 2);
    std::memcpy(&rows, data + 2, 2);
    const std::size_t points = std::size_t{columns} * rows;
    if (columns < 2 || rows < 2 || points > kPitchGridLimit || 4 + points > size)
      __builtin_trap();
  }
  return 0;
}
