/*
 * Counts its own calls in the shared session words, turns each full batch into a rate from the
 * match clock, and draws the last rate when the display flag is set.
 */
#include "session/frame_rate.h"

#include "render/debug_text.h"
#include "render/render_globals.h"
#include "session/match_globals.h"
#include "session/match_milliseconds.h"

namespace {

constexpr std::int32_t kFrameRateRow = 52;

void MeasureFrameRate() {
  MatchGlobalWordsBlock& words = MatchGlobalWords;
  // Subtracted unsigned below, so the difference survives a wrap of the clock.
  const std::uint32_t now = MatchTime.MatchMilliseconds;
  const auto elapsed =
      static_cast<std::int32_t>(now - static_cast<std::uint32_t>(words.FrameRateTime));
  // No time passed (or the clock went back): the rate shown stays rather
  // than becoming infinite.
  if (elapsed > 0)
    words.FrameRateDisplay =
        static_cast<float>(kFrameRateCalls) * 1000.0f / static_cast<float>(elapsed);
  words.FrameRateTime = static_cast<std::int32_t>(now);
  words.FrameRateFrames = 0;
}

}  // namespace

void DrawFrameRate() {
  MatchGlobalWordsBlock& words = MatchGlobalWords;
  // Counts before looking at the flag, so measuring goes on while the display is off.
  if (++words.FrameRateFrames >= kFrameRateCalls) MeasureFrameRate();
  if (words.FrameRateDisplayOn == 0) return;
  const std::int32_t width = RenderGlobals.ScreenWidth;
  DrawDebugString(width - 128, kFrameRateRow, "FPS:");
  DrawDebugFloat(width - 64, kFrameRateRow, words.FrameRateDisplay);
}
