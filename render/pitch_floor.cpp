#include "render/pitch_floor.h"

#include "render/software_driver.h"

// Least forms until the floor is built.
void DrawPitchFloor(std::int32_t) {}
void PatchPitchSpanTextures(const std::uint16_t* const textures[kPitchSpanRoutines]) {
  for (int k = 0; k < kPitchSpanRoutines; ++k) PitchFloor.span_textures[k] = textures[k];
}
void PitchSpan(int, std::uint32_t, std::uint16_t*, std::int32_t, std::uint32_t, std::uint32_t,
               std::uint32_t, std::uint32_t) {}

void swDrawPitch(std::int32_t horizon_row) { DrawPitchFloor(horizon_row); }
