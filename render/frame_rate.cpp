/*
 * Counts calls, turns every nineteenth into a rate from the clock, and draws the latest rate while
 * the display is on.
 */
#include "render/frame_rate.h"

#include "render/debug_text.h"
#include "render/render_globals.h"

namespace {

constexpr std::int32_t kFrameRateRow = 52;

void MeasureFrameRate() {
  FrameRateHooksBlock& hooks = FrameRateHooks;
  const std::uint32_t now = hooks.MatchClock();
  // Unsigned subtraction stays right when the clock wraps; 950 ms gives 19 x 1000 / 950 = 20.
  const auto elapsed = static_cast<std::int32_t>(now - static_cast<std::uint32_t>(*hooks.Time));
  // No time passed (or the clock went back): the rate shown stays rather
  // than becoming infinite.
  if (elapsed > 0)
    *hooks.Rate = static_cast<float>(kFrameRateCalls) * 1000.0f / static_cast<float>(elapsed);
  *hooks.Time = static_cast<std::int32_t>(now);
  *hooks.Frames = 0;
}

}  // namespace

void DrawFrameRate() {
  FrameRateHooksBlock& hooks = FrameRateHooks;
  // Counted before the display check, so the rate stays current while hidden.
  if (++*hooks.Frames >= kFrameRateCalls) MeasureFrameRate();
  if (hooks.DisplayOn() == 0) return;
  const std::int32_t width = RenderGlobals.ScreenWidth;
  DrawDebugString(width - 128, kFrameRateRow, "FPS:");
  DrawDebugFloat(width - 64, kFrameRateRow, *hooks.Rate);
}
