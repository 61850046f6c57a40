// The three detail words of the audio-visual options.
#pragma once

#include <cstdint>

struct DetailSettingsBlock {
  std::int32_t A = 0;
  std::int32_t B = 0;
  std::int32_t C = 0;
};
inline DetailSettingsBlock DetailSettings;
