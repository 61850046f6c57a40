// The posed slide marks: the three mark pictures side by side on open grass
// of a match set up for them alone, seen from above, and the same view
// without them, so that a mark's pixels are the ones that differ.
#pragma once

#include <cstdint>

#include "tools/frame_tool/frame_capture.h"

namespace frame_tool {

inline constexpr int kPosedMarks = 3;
// Each mark starts on the line z = kPosedMarkZ and runs kPosedMarkLength
// towards the near touchline; their x lie kPosedMarkGap apart about
// kPosedMarkX, clear of the halfway line.
inline constexpr std::int16_t kPosedMarkX = 15360;
inline constexpr std::int16_t kPosedMarkZ = 5000;
inline constexpr std::int16_t kPosedMarkLength = 512;
inline constexpr std::int16_t kPosedMarkGap = 160;

struct SlideMarkFrames {
  FramePixels marks;  // mark k drawn with picture k
  FramePixels grass;  // the same view with no mark laid
};

// On an open FrameMatch before its first tick; the ring is empty again
// afterwards.
SlideMarkFrames DrawSlideMarkFrames();

}  // namespace frame_tool
