/*
 * Maps layout coordinates to screen pixels, by table inside the grid and by integer arithmetic
 * outside it; the point functions wrap this and pass -1 through.
 */
#include "render/layout_scaling.h"

#include "render/render_globals.h"

// Run this again whenever the screen size changes: the tables keep the old size, while values
// outside the grid use the current one.
void BuildLayoutScaleTables() {
  const auto width = static_cast<float>(RenderGlobals.ScreenWidth);
  const auto height = static_cast<float>(RenderGlobals.ScreenHeight);
  for (int x = 0; x < kLayoutWidth; ++x)
    LayoutScaling.LayoutScaleX[static_cast<std::size_t>(x)] =
        static_cast<float>(x) * width * 0.0015625f;
  for (int y = 0; y < kLayoutHeight; ++y)
    LayoutScaling.LayoutScaleY[static_cast<std::size_t>(y)] =
        static_cast<float>(y) * height * 0.0020833334f;
}

// Table results keep their fraction: at width 1000, 639 gives 998.4375. The 64-bit product cannot
// overflow.
float ScaleLayoutX(std::int32_t x) {
  if (x >= 0 && x < kLayoutWidth) return LayoutScaling.LayoutScaleX[static_cast<std::size_t>(x)];
  return static_cast<float>(static_cast<std::int64_t>(x) * RenderGlobals.ScreenWidth / kLayoutWidth);
}

float ScaleLayoutY(std::int32_t y) {
  if (y >= 0 && y < kLayoutHeight) return LayoutScaling.LayoutScaleY[static_cast<std::size_t>(y)];
  return static_cast<float>(static_cast<std::int64_t>(y) * RenderGlobals.ScreenHeight /
                            kLayoutHeight);
}

void ScaleLayoutPoint16(std::int16_t* x, std::int16_t* y) {
  if (*x != -1) *x = static_cast<std::int16_t>(static_cast<std::int32_t>(ScaleLayoutX(*x)));
  if (*y != -1) *y = static_cast<std::int16_t>(static_cast<std::int32_t>(ScaleLayoutY(*y)));
}

void ScaleLayoutPoint(std::int32_t* x, std::int32_t* y) {
  if (*x != -1) *x = static_cast<std::int32_t>(ScaleLayoutX(*x));
  if (*y != -1) *y = static_cast<std::int32_t>(ScaleLayoutY(*y));
}

// Only exactly -1.0 is kept; at width 1280, -1.5 is cut to -1 and scaled to -2.
void ScaleLayoutPointF(float* x, float* y) {
  if (*x != -1.0f) *x = ScaleLayoutX(static_cast<std::int32_t>(*x));
  if (*y != -1.0f) *y = ScaleLayoutY(static_cast<std::int32_t>(*y));
}
