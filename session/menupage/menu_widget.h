// The in-match pages' drawable pieces: the movement every button and
// widget shares, and the widget itself (a button's body or a page's icon),
// drawn through the renderer's 2D slots. Coordinates here are screen
// pixels: the pages scale their 640x480 layout once, when they store it.
#pragma once

#include <cstdint>

struct TimPlacementRecord;

// Menu sounds, as the match's effect ids.
inline constexpr std::int32_t kMenuSoundClick = 13;
inline constexpr std::int32_t kMenuSoundOk = 14;
inline constexpr std::int32_t kMenuSoundBad = 15;
inline constexpr std::int32_t kMenuSoundIn = 16;
inline constexpr std::int32_t kMenuSoundOut = 17;
// Queues one of them at once, through the match's effect sound.
void QueueMenuSound(std::int32_t effect);

// Where a piece is drawn and where it is going.
struct MenuMotion {
  float X = 0.0f, Y = 0.0f;  // drawn: the animated position truncated
  float Width = 0.0f, Height = 0.0f;
  float Depth = 0.0f;  // the z handed to the 2D slots; smaller is nearer
  float AnimatedX = 0.0f, AnimatedY = 0.0f;
  float StartX = 0.0f, StartY = 0.0f;
  float TargetX = 0.0f, TargetY = 0.0f;
  // 0: constant speed by the steps; else 1/Divisor of what is left a step.
  std::uint8_t Easing = 0;
  std::int32_t Divisor = 1;
  float StepX = 0.0f, StepY = 0.0f;

  // Drawn and animated position at the start.
  void PutAtStart();
  // The constant-speed steps, `speed` pixels a step along the Manhattan
  // length from the start (or from where it is drawn now) to the target;
  // a length of 0 keeps the steps it had.
  void AimFromStart(std::int32_t speed);
  void AimFromCurrent(std::int32_t speed);
  // One step toward the target; the number of axes still moving (0..2).
  std::int32_t AnimateStep();

 private:
  void AimFrom(float from_x, float from_y, std::int32_t speed);
};

enum WidgetKind : std::int32_t {
  WIDGET_FLAT = 0,
  WIDGET_SPRITE = 1,
  WIDGET_TRANSLUCENT = 2,
  WIDGET_GOURAUD = 3,
  WIDGET_POLYGON = 4,
};

inline constexpr int kWidgetCorners = 4;
inline constexpr int kWidgetCornerColours = 6;  // the first four are drawn
inline constexpr int kWidgetPolygonPoints = 6;

// One drawable element. A new one is a white flat rectangle at (0, 0) with
// no size.
class MenuWidget : public MenuMotion {
 public:
  // A TIM's whole picture; 0 changes nothing (and so does a TIM beyond the
  // texture store).
  void SetSprite(std::uint32_t tim);
  // The colour, and the translucent kind's corner alphas and the gouraud
  // kind's corner colours where given; the kind stays.
  void SetColour(std::uint32_t colour, const std::uint8_t* alphas = nullptr,
                 const std::uint32_t* corner_colours = nullptr);
  void Draw() const;

  const TimPlacementRecord* Sprite = nullptr;
  std::uint32_t TextureId = 0;
  std::uint32_t TextureLeft = 0, TextureRight = 0, TextureTop = 0, TextureBottom = 0;
  std::uint32_t Colour = 0xFFFFFF;  // 0xRRGGBB
  std::uint8_t CornerAlphas[kWidgetCorners] = {};
  std::uint32_t CornerColours[kWidgetCornerColours] = {};
  std::int32_t Kind = WIDGET_FLAT;
  std::int32_t PointCount = 0;
  // Screen points x, y; the animation does not move them.
  float Points[kWidgetPolygonPoints * 2] = {};
};
