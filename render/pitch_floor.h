// The software pitch: one ray a screen row cast onto the ground plane, each
// row filled with texels of a repeating grass texture, a smaller copy of it
// the farther the row lies; and the per-row shade of the markings.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int kPitchSpanRoutines = 8;  // texture sides 256 >> k
inline constexpr int kPitchShadeRampEntries = 32;

struct PitchFloorBlock {
  // The texture each span routine reads (routine k: side 256 >> k, rows
  // packed), as the latest PatchPitchSpanTextures gave them. A pair reads
  // the texel after the one it starts at, so each texture keeps one more
  // readable texel after its last row.
  const std::uint16_t* span_textures[kPitchSpanRoutines] = {};
  // Shade words by distance, built with the pitch textures: entry 0 white,
  // farther entries toward the grass.
  std::uint16_t PitchShadeRamp[kPitchShadeRampEntries] = {};
  // One word per screen row, written by the floor, read by the markings.
  std::vector<std::uint16_t> PitchRowShade;
};
inline PitchFloorBlock PitchFloor;

// Fills the frame-buffer rows from the bottom up to and including the
// horizon row.
void DrawPitchFloor(std::int32_t horizon_row);
// Binds the eight level textures (256 x 256 down to 2 x 2) to the spans.
void PatchPitchSpanTextures(const std::uint16_t* const textures[kPitchSpanRoutines]);
// Span routine k: fills `count` pixels (count / 8 groups of four pairs)
// leftward from the pair at `destination` (the row's rightmost pair), with
// 16.16 texture coordinates stepped by (du, dv) a pair. Each pair is texel
// (u, v) and the texel after it in memory. Nothing is drawn for a routine
// outside 0..7 or one whose texture is not bound.
void PitchSpan(int routine, std::uint32_t u0, std::uint16_t* destination, std::int32_t count,
               std::uint32_t v0, std::uint32_t spare, std::uint32_t du, std::uint32_t dv);
