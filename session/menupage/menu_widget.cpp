/*
 * Moves menu pieces one step at a time and draws them at whole pixels through the renderer's
 * slots. A piece is put at its start, aimed to get its constant-speed steps (easing needs none),
 * then stepped until AnimateStep returns 0. The fractional position lives in AnimatedX and
 * AnimatedY and carries over between steps; X and Y are its truncated copy, the one Draw reads.
 * Draw picks the slot by Kind alone, which SetSprite changes and SetColour leaves.
 */
#include "session/menupage/menu_widget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/presentation_hooks.h"
#include "render/renderer_interface.h"
#include "render/texture_store.h"

namespace {

// Proportional easing snaps within this distance of the target.
constexpr float kSnapDistance = 2.0f;

// One axis of a step; 1 while it still moves.
std::int32_t StepAxis(float& animated, float target, float step, bool easing,
                      std::int32_t divisor) {
  if (easing) {
    if (std::fabs(animated - target) >= kSnapDistance) {
      // A divisor below 1 counts as 1, so nothing is divided by zero; the piece then lands on its
      // target in this step but still reports moving, and the next call returns 0.
      animated += (target - animated) / static_cast<float>(std::max(divisor, 1));
      return 1;
    }
    animated = target;
    return 0;
  }
  // What is left after the step, measured from the target so that a piece
  // already there snaps whatever its step.
  if (std::fabs(step) >= std::fabs(animated - target + step)) {
    animated = target;
    return 0;
  }
  // From 0 toward 31 at 4.37 a step, the sixth call would end 4.80 short and steps on; the seventh
  // would end 0.44 short, less than a step, and snaps above.
  animated += step;
  return 1;
}

std::int32_t Whole(float v) { return static_cast<std::int32_t>(v); }

}  // namespace

void QueueMenuSound(std::int32_t effect) { MatchPresentation.QueueSoundEffect(effect, 0); }

void MenuMotion::PutAtStart() {
  AnimatedX = StartX;
  AnimatedY = StartY;
  X = std::trunc(AnimatedX);
  Y = std::trunc(AnimatedY);
}

void MenuMotion::AimFrom(float from_x, float from_y, std::int32_t speed) {
  const float dx = TargetX - from_x;
  const float dy = TargetY - from_y;
  // Each difference is truncated before its absolute value is taken, so a target less than a pixel
  // away on both axes counts as length 0 and the divisions below never see a zero.
  const std::int32_t length = std::abs(Whole(dx)) + std::abs(Whole(dy));
  if (length == 0) return;
  StepX = static_cast<float>(speed) * dx / static_cast<float>(length);
  StepY = static_cast<float>(speed) * dy / static_cast<float>(length);
}

void MenuMotion::AimFromStart(std::int32_t speed) { AimFrom(StartX, StartY, speed); }
void MenuMotion::AimFromCurrent(std::int32_t speed) { AimFrom(X, Y, speed); }

std::int32_t MenuMotion::AnimateStep() {
  const bool easing = Easing != 0;
  const std::int32_t moving = StepAxis(AnimatedX, TargetX, StepX, easing, Divisor) +
                              StepAxis(AnimatedY, TargetY, StepY, easing, Divisor);
  X = std::trunc(AnimatedX);
  Y = std::trunc(AnimatedY);
  return moving;
}

void MenuWidget::SetSprite(std::uint32_t tim) {
  if (tim == 0 || tim >= static_cast<std::uint32_t>(kTimLimit)) return;
  const TimPlacementRecord& place = TextureStore.TimPlacement[tim];
  Sprite = &place;
  TextureId = tim;
  TextureLeft = 0;
  TextureTop = 0;
  TextureRight = place.width;
  TextureBottom = place.height;
  Kind = WIDGET_SPRITE;
}

void MenuWidget::SetColour(std::uint32_t colour, const std::uint8_t* alphas,
                           const std::uint32_t* corner_colours) {
  Colour = colour;
  if (alphas) std::copy(alphas, alphas + kWidgetCorners, CornerAlphas);
  if (corner_colours)
    std::copy(corner_colours, corner_colours + kWidgetCornerColours, CornerColours);
}

void MenuWidget::Draw() const {
  const std::int32_t x0 = Whole(X), y0 = Whole(Y);
  // The far edges are truncated after the sum: X 10 and Width 30.5 end at 40.
  const std::int32_t x1 = Whole(X + Width), y1 = Whole(Y + Height);
  switch (Kind) {
    case WIDGET_FLAT:
      Renderer.hwfpDrawRect(Depth, x0, y0, x1, y1, Colour);
      break;
    case WIDGET_SPRITE:
      Renderer.hwfpDrawRectTex(Depth, x0, y0, x1, y1, static_cast<float>(TextureLeft),
                               static_cast<float>(TextureTop), static_cast<float>(TextureRight),
                               static_cast<float>(TextureBottom),
                               static_cast<std::int32_t>(TextureId), 0xFFFFFF);
      break;
    case WIDGET_TRANSLUCENT:
      Renderer.hwfpDrawRectAlpha(Depth, x0, y0, x1, y1, CornerAlphas[0], CornerAlphas[1],
                                 CornerAlphas[2], CornerAlphas[3], Colour);
      break;
    case WIDGET_GOURAUD:
      Renderer.hwfpDrawRectGouraud(Depth, x0, y0, x1, y1, CornerColours[0], CornerColours[1],
                                   CornerColours[2], CornerColours[3]);
      break;
    case WIDGET_POLYGON:
      Renderer.hwfpDrawPoly2D(Depth, PointCount, Points, Colour, 1, 0);
      break;
    default:
      break;
  }
}
