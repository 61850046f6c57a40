#include "tools/frame_tool/slide_marks.h"

#include "match/tackles.h"
#include "session/match_camera.h"

namespace frame_tool {
namespace {

// A heading of a quarter turn back lays the mark along -z.
constexpr std::int16_t kAlongMinusZ = -1024;
// The eye's height, and how far it stands back from the marks' middle.
constexpr std::int32_t kEyeHeight = 800, kEyeBack = 400;

void LayPosedMarks() {
  SlideMarkRing = SlideMarksBlock{};
  for (int k = 0; k < kPosedMarks; ++k) {
    const auto x = static_cast<std::int16_t>(kPosedMarkX + (k - 1) * kPosedMarkGap);
    SlideMarkRing.SlideMarks[k] = {x, kAlongMinusZ, kPosedMarkZ, kPosedMarkLength};
  }
  SlideMarkRing.SlideMarkCount = kPosedMarks;
  SlideMarkRing.SlideMarkCursor = kPosedMarks - 1;
}

// Above the marks' middle, looking down at it from the near side.
CameraViewWords AboveTheMarks() {
  const std::int32_t middle_z = kPosedMarkZ - kPosedMarkLength / 2;
  CameraViewWords view;
  view.Eye[0] = kPosedMarkX;
  view.Eye[1] = kEyeHeight;
  view.Eye[2] = middle_z - kEyeBack;
  view.Target[0] = kPosedMarkX;
  view.Target[1] = 0;
  view.Target[2] = middle_z;
  return view;
}

}  // namespace

SlideMarkFrames DrawSlideMarkFrames() {
  SlideMarkFrames frames;
  const CameraViewWords view = AboveTheMarks();
  LayPosedMarks();
  frames.marks = DrawFrameFrom(view);
  SlideMarkRing = SlideMarksBlock{};
  frames.grass = DrawFrameFrom(view);
  return frames;
}

}  // namespace frame_tool
