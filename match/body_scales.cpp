#include "match/body_scales.h"

namespace {

// Truncated towards zero; a body word never leaves the 16 bits it lives in.
std::int16_t ToScaleWord(float value) {
  if (!(value < 32767.0f)) return 32767;
  return static_cast<std::int16_t>(value);
}

}  // namespace

std::int16_t HeightScaleOf(std::uint32_t height) {
  const float h = static_cast<float>(height) / 176.0f;
  return ToScaleWord(h * 4096.0f);
}

std::int16_t BuildScaleOf(std::uint32_t height, std::uint32_t build) {
  const float h = static_cast<float>(height) / 176.0f;
  if (h == 0.0f) return 0;  // a figure without a height has no width either
  const float w = (static_cast<float>(build) / 80.0f) / h;
  return ToScaleWord(w * 4096.0f);
}

std::uint16_t PreferredFootOf(std::uint8_t traits) {
  static constexpr std::uint16_t kFoot[4] = {2, 1, 0, 2};
  return kFoot[traits & 3];
}
