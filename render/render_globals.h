// The renderer-level words the scene and the back ends share: the opened
// display mode, the lighting of the draw pass, the near-plane switches of
// the draw slots and the buckets of background primitives.
#pragma once

#include <cstdint>

inline constexpr std::int32_t PIXEL_FORMAT_8BIT = 0;
inline constexpr std::int32_t PIXEL_FORMAT_555 = 15;
inline constexpr std::int32_t PIXEL_FORMAT_565 = 16;

struct RenderGlobalsBlock {
  // The opened display mode, written by hwfpOpen; the start mode until then.
  std::int32_t ScreenWidth = 640;
  std::int32_t ScreenHeight = 480;
  std::int32_t PixelFormat = PIXEL_FORMAT_565;
  // 0: the light table holds a fixed grey; otherwise the scene lights it.
  std::int32_t LightingMode = 1;
  // While 1 the draw slots drop a primitive with a vertex behind the eye;
  // while PrimNearestDepthSwitch is 1 the near test and the sort key use the
  // nearest vertex instead of the first.
  std::int32_t PrimNearRejectSwitch = 1;
  std::int32_t PrimNearestDepthSwitch = 1;
  // The software back end's bucket for the prelit groups of the background
  // layer being drawn (0 the sky, 1 its second layer).
  std::int32_t BackgroundLayer = 0;
};
inline RenderGlobalsBlock RenderGlobals;
