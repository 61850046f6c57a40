// The front end's animated backdrop: the pitch seen from above its centre,
// the view turning slowly about it, drawn through the renderer slots.
#pragma once

#include <cstdint>

struct FrontEndBackdropBlock {
  // The rotation of the backdrop view, in radians.
  float BackdropAngle = 0;
  // The stadium the backdrop shows: the match stadium after start-up and
  // after every match.
  std::int32_t BackdropStadium = 0;
};
inline FrontEndBackdropBlock FrontEndBackdrop;

// The backdrop's view (the match lens at 640x480, the eye 700 over the pitch
// centre looking at a point 8192 away at the backdrop angle), then the
// pitch, unlit, below the horizon row 0.
void DrawFrontEndPitch();
// One backdrop frame: cleared, drawn, `draw_over` (when given) drawn over it
// into the still locked back buffer, presented; then the view turns on by
// 0.003 radians.
void DrawFrontEndBackdrop(void (*draw_over)() = nullptr);
