/*
 * Scales packed colour bytes to light channels and writes the same three values to both colour
 * fields of light record 1, so setting and restoring keep the two fields equal.
 */
#include "scene/light_colour.h"

#include <algorithm>

#include "render/vertex_buffers.h"
#include "scene/scene_lighting.h"

namespace {

constexpr float kByteScale = 16384.0f;

float ChannelOf(std::uint32_t packed, int shift) {
  return std::min(static_cast<float>((packed >> shift) & 0xFFu) * kByteScale, kFullLight);
}

void SetLightColours(const float colour[3]) {
  LightRecord& light = SceneLights.records[1];
  std::copy(colour, colour + 3, light.triple);
  std::copy(colour, colour + 3, light.colour);
}

}  // namespace

void SetLightColour(std::uint32_t packed_colour) {
  const float colour[3] = {ChannelOf(packed_colour, 16), ChannelOf(packed_colour, 8),
                           ChannelOf(packed_colour, 0)};
  SetLightColours(colour);
}

// The saved values are copied as they stand, without scaling or cap.
void RestoreLightColour() { SetLightColours(SceneLights.saved_colour); }
