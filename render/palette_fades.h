// The palette of the 8-bit modes set from 6-bit RGB triplets, and fades
// over it (the game shows no fades, but they are kept whole).
#pragma once

#include <cstdint>

inline constexpr std::int32_t kPaletteComponents = 256 * 3;  // red, green, blue a colour, 0..63

// The timed fades' components, kept between calls.
struct PaletteFadeBlock {
  float Components[kPaletteComponents] = {};
};
inline PaletteFadeBlock PaletteFade;

// Every entry of ExPalette from its triplet x 4 with flags 4; then applied.
void SetPaletteRGB(const std::uint8_t* rgb);
// Every non-zero component of `rgb` falls by `step` (1 when 0 or less), not
// below 0, and the palette is set, until all are 0.
void FadePaletteOut(std::uint8_t* rgb, std::int32_t step);
// `rgb` starts black; every component rises by `step` (1 when 0 or less)
// toward `target`, not past it, and the palette is set, until all match.
void FadePaletteIn(std::uint8_t* rgb, const std::uint8_t* target, std::int32_t step);
// One step of a fade toward `target` (from black when `restart`) or to
// black (from `palette` when `restart`) that ends at `end`: 0 while steps
// remain, each call moving every component by its remaining difference over
// the remaining steps, (end - now) / per_step; then 1, the fade in setting
// `target` itself. A per_step of 0 or less leaves no steps.
std::int32_t FadePaletteInTimed(const std::uint8_t* target, std::int32_t now, std::int32_t end,
                                std::int32_t per_step, std::int32_t restart);
std::int32_t FadePaletteOutTimed(const std::uint8_t* palette, std::int32_t now, std::int32_t end,
                                 std::int32_t per_step, std::int32_t restart);
