/*
 * Runs palette fades in two ways, both ending in SetPaletteRGB, which fills the window's palette
 * and applies it. The untimed fades loop until done and change the caller's rgb as they go. The
 * timed ones take one step per call and keep their progress in PaletteFade, which fading in and
 * out share, so a new fade needs `restart` on its first call.
 */
#include "render/palette_fades.h"

#include <algorithm>

#include "platform/surfaces.h"
#include "platform/window.h"

namespace {

// Between the steps of a fade; the fades run as fast as they can.
void WaitBetweenFadeSteps() {}

// A step of 0 or less would never reach the target and the fade loop would not end.
std::int32_t StepSize(std::int32_t step) { return step > 0 ? step : 1; }

// One step of every component toward `target` (0 when null).
void StepToward(std::uint8_t* rgb, const std::uint8_t* target, std::int32_t step) {
  for (std::int32_t i = 0; i < kPaletteComponents; ++i) {
    const std::int32_t goal = target ? target[i] : 0;
    const std::int32_t value = rgb[i];
    // Clamping to the goal lets uneven steps land on it: 10 falling by 4 goes 6, 2, 0.
    const std::int32_t next =
        value < goal ? std::min(value + step, goal) : std::max(value - step, goal);
    rgb[i] = static_cast<std::uint8_t>(next);
  }
}

bool Matches(const std::uint8_t* rgb, const std::uint8_t* target) {
  for (std::int32_t i = 0; i < kPaletteComponents; ++i)
    if (rgb[i] != (target ? target[i] : 0)) return false;
  return true;
}

void StepUntilMatched(std::uint8_t* rgb, const std::uint8_t* target, std::int32_t step) {
  // Tested before stepping, so colours that already match leave the palette unset.
  while (!Matches(rgb, target)) {
    StepToward(rgb, target, StepSize(step));
    SetPaletteRGB(rgb);
    WaitBetweenFadeSteps();
  }
}

// Moves the kept components toward `target` (0 when null) by the remaining
// steps; false once none remain.
bool TimedStep(const std::uint8_t* target, std::int32_t now, std::int32_t end,
               std::int32_t per_step) {
  // Whole steps only. With end 100 and per_step 10, a component of 60 fading to 0 becomes 40 at
  // now 70 (a third of the way), 20 at 80 and 0 at 90.
  const std::int32_t remaining = per_step > 0 ? (end - now) / per_step : 0;
  if (remaining <= 0 || now >= end) return false;
  std::uint8_t rgb[kPaletteComponents];
  for (std::int32_t i = 0; i < kPaletteComponents; ++i) {
    float& c = PaletteFade.Components[i];
    const float goal = target ? static_cast<float>(target[i]) : 0.0f;
    c += (goal - c) / static_cast<float>(remaining);
    // Only the copy is truncated; the kept float carries its fraction into the next call.
    rgb[i] = static_cast<std::uint8_t>(c);
  }
  SetPaletteRGB(rgb);
  return true;
}

}  // namespace

void SetPaletteRGB(const std::uint8_t* rgb) {
  for (std::int32_t i = 0; i < 256; ++i) {
    PaletteEntry& entry = ExWindow.ExPalette[i];
    // Widens 6 bits to 8: 63 becomes 252.
    entry.red = static_cast<std::uint8_t>(rgb[3 * i] * 4);
    entry.green = static_cast<std::uint8_t>(rgb[3 * i + 1] * 4);
    entry.blue = static_cast<std::uint8_t>(rgb[3 * i + 2] * 4);
    entry.flags = PC_NOCOLLAPSE;
  }
  ExUpdatePalette(0);
}

void FadePaletteOut(std::uint8_t* rgb, std::int32_t step) { StepUntilMatched(rgb, nullptr, step); }

void FadePaletteIn(std::uint8_t* rgb, const std::uint8_t* target, std::int32_t step) {
  std::fill(rgb, rgb + kPaletteComponents, std::uint8_t{0});
  StepUntilMatched(rgb, target, step);
}

std::int32_t FadePaletteInTimed(const std::uint8_t* target, std::int32_t now, std::int32_t end,
                                std::int32_t per_step, std::int32_t restart) {
  if (restart) PaletteFade = {};
  if (TimedStep(target, now, end, per_step)) return 0;
  SetPaletteRGB(target);
  return 1;
}

std::int32_t FadePaletteOutTimed(const std::uint8_t* palette, std::int32_t now, std::int32_t end,
                                 std::int32_t per_step, std::int32_t restart) {
  // `palette` is read only here; later calls continue from the kept components.
  if (restart)
    for (std::int32_t i = 0; i < kPaletteComponents; ++i)
      PaletteFade.Components[i] = static_cast<float>(palette[i]);
  return TimedStep(nullptr, now, end, per_step) ? 0 : 1;
}
