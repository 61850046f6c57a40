// The renderer-level words the scene and the back ends share: the opened
// display mode and its frame-buffer rows, the lighting of the draw pass, the
// near-plane switches of the draw slots and the buckets and depth bias of
// background primitives.
#pragma once

#include <cstdint>
#include <vector>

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
  // Bytes from one frame-buffer row to the next, and each row's address
  // (row 0 at the top), valid while the back buffer is locked.
  std::int32_t ScreenPitch = 0;
  std::vector<std::uint8_t*> FrameRows;
  // While 1 the draw slots drop a primitive with a vertex behind the eye;
  // while NearTestAllVertices is 1 the near tests and depth sums use all of
  // a primitive's vertices, else its first. The figure drawing clears both
  // for a distant figure.
  std::int32_t RejectNegativeDepth = 1;
  std::int32_t NearTestAllVertices = 1;
  // The software back end's bucket for the G and FST groups of a background
  // object, and for the prelit groups of the background layer being drawn
  // (0 the sky, 1 its second layer).
  std::int32_t ObjectBucket = 0;
  std::int32_t BackgroundLayer = 0;
  // Added to the bucket value of the prelit groups: 30 while the objects
  // pass draws, -25 or 30 in the layer pass, else 0.
  std::int32_t GroupDepthBias = 0;
  // Added to a box shadow's depth by the hardware back ends; the shadow
  // drawing lowers it after each light's shadow of an object, so that the
  // shadows of several lights do not fight.
  float ShadowDepthOffset = 0;
};
inline RenderGlobalsBlock RenderGlobals;

// Rebuilds FrameRows from a locked surface (row 0 at `address`, each next
// row `pitch` bytes on) and points the rasteriser at it, when the address,
// the pitch or the number of rows differs from the table in use.
void UpdateFrameRowTable(std::uint8_t* address, std::int32_t pitch, std::int32_t rows);
