// A page's button: a moving rectangle with a body, bevel edges and an
// optional label in the match font, and the plain record page builders fill
// to add one.
#pragma once

#include <cstdint>
#include <memory>

#include "session/menupage/menu_widget.h"

class TextFont;
class MenuButton;

enum ButtonState : std::int32_t {
  BUTTON_HIDDEN = -1,     // not drawn
  BUTTON_STATIC = 0,      // drawn, never selected, its look never changes
  BUTTON_SELECTABLE = 1,
};

// Flags: bevel edges and the body's kind.
inline constexpr std::uint32_t kButtonTopWhite = 0x0001;
inline constexpr std::uint32_t kButtonBottomGrey = 0x0002;
inline constexpr std::uint32_t kButtonRightLight = 0x0004;
inline constexpr std::uint32_t kButtonTopDark = 0x0008;
inline constexpr std::uint32_t kButtonBottomBlack = 0x0010;
inline constexpr std::uint32_t kButtonLeftDark = 0x0020;
inline constexpr std::uint32_t kButtonRightBlack = 0x0040;
inline constexpr std::uint32_t kButtonThinBevel = 0x0080;
inline constexpr std::uint32_t kButtonTranslucent = 0x0100;
inline constexpr std::uint32_t kButtonGouraud = 0x0200;
inline constexpr std::uint32_t kButtonNoBody = 0x0400;
inline constexpr std::uint32_t kButtonPolygon = 0x0800;
inline constexpr std::uint32_t kButtonLeftLight = 0x1000;
inline constexpr std::uint32_t kButtonTopLight = 0x2000;

// Label placement bits.
inline constexpr std::uint32_t kLabelRight = 2;
inline constexpr std::uint32_t kLabelCentre = 4;
inline constexpr std::uint32_t kLabelNarrowSpaces = 8;
inline constexpr std::uint32_t kLabelAddOffsetX = 16;
inline constexpr std::uint32_t kLabelRightPlusOffset = 32;
inline constexpr std::uint32_t kLabelAddOffsetY = 64;

// A button holds at most this many characters of an inline label.
inline constexpr int kLabelCharacters = 34;
inline constexpr int kDescriptionLabelBytes = 128;

using MenuPressCallback = void (*)(MenuButton& button);

// What a page builder hands to MENUPAGE::AddButton, reused from button to
// button. Positions and sizes are 640x480 layout units.
struct ButtonDescription {
  // A new one is all zero (no text id, no label offsets); a builder sets
  // every other field it uses before each button.
  // A copy of `text`; null clears the label and the text-id flag.
  void SetLabelText(const char* text);
  // The id and its flag; the inline text is cleared.
  void SetLabelTextId(std::uint32_t id);

  std::int32_t TargetX = 0, TargetY = 0;
  float Depth = 0.0f;
  std::int32_t LabelOffsetX = 0, LabelOffsetY = 0;
  std::int32_t StartX = 0, StartY = 0;
  std::int32_t Speed = 0;
  std::int32_t Width = -1, Height = -1;  // -1 keeps the default
  std::uint32_t NormalSprite = 0, SelectedSprite = 0;  // TIM ids; a normal sprite 0: none
  std::uint32_t NormalColour = 0, SelectedColour = 0;
  std::uint8_t CornerAlphas[kWidgetCorners] = {};
  std::uint32_t Flags = 0;
  char LabelText[kDescriptionLabelBytes] = {};
  std::int32_t NormalColourIndex = 0, SelectedColourIndex = 0, LabelStyle = 0;
  std::uint32_t Alignment = 0;
  std::int32_t State = BUTTON_STATIC;
  std::uint8_t Easing = 0;
  std::uint32_t LabelTextId = 0;
  std::uint32_t HasLabelTextId = 0;
  std::int32_t Divisor = 1;
  std::uint32_t CornerColours[kWidgetCornerColours] = {};
  std::int32_t PointCount = 0;
  float Points[kWidgetPolygonPoints * 2] = {};
  MenuPressCallback PressCallback = nullptr;
};

class MenuButton : public MenuMotion {
 public:
  MenuButton();

  // An inline label, cut to the characters a button holds; null clears
  // the label.
  void SetLabelText(const char* text);
  // A language text as the label; 0 clears it.
  void SetLabelTextId(std::uint32_t id);
  // An index outside 0..2 leaves that index (or the style) as it is.
  void SetColourIndices(std::int32_t normal, std::int32_t selected, std::int32_t style,
                        std::uint32_t alignment);
  void SetSprites(std::uint32_t normal, std::uint32_t selected);
  void SetSprite(std::uint32_t sprite);
  // The sprite, with the selected look of the label.
  void SetSpriteSelected(std::uint32_t sprite);
  // A translucent body with flag 0x100, a gouraud one with 0x200, else flat.
  void SetColours(std::uint32_t normal, std::uint32_t selected,
                  const std::uint8_t* alphas = nullptr,
                  const std::uint32_t* corner_colours = nullptr);
  // A polygon body of screen points (at most six).
  void SetPolygon(std::uint32_t normal, std::uint32_t selected, std::int32_t count,
                  const float* points);
  void SetFlags(std::uint32_t flags);
  void SetDepth(float depth);
  // Layout units; -1 keeps a side.
  void SetSize(std::int32_t width, std::int32_t height);
  void SetEasing(std::uint8_t easing, std::int32_t divisor);
  // Target and start (layout units with `scale`, else screen pixels; -1
  // keeps a coordinate): button and body are put at the start and aimed
  // from it.
  void SetMovement(std::int32_t target_x, std::int32_t target_y, std::int32_t start_x,
                   std::int32_t start_y, bool scale);
  // Shifts target and start and aims from where the button is drawn now.
  void MoveBy(std::int32_t target_dx, std::int32_t target_dy, std::int32_t start_dx,
              std::int32_t start_dy, bool scale);
  void ResetToStart();
  // Start and target change places: the way out is the way in.
  void Reverse();
  // The selected or normal look; a static button keeps its own.
  void ShowSelected();
  void ShowNormal();
  // Steps button and body; the axes still moving.
  std::int32_t AnimateStep();
  // Body, bevel edges, then the label in `font` (none: no label).
  void Draw(TextFont* font) const;

  std::unique_ptr<MenuWidget> Body;
  std::uint8_t HasLabel = 0;
  char LabelText[kLabelCharacters + 1] = {};
  std::uint32_t LabelTextId = 0;
  std::int32_t CurrentColourIndex = 0;
  std::int32_t LabelStyle = 0;
  std::uint32_t Alignment = 0;
  std::uint32_t Flags = 0;
  std::int32_t SelectedColourIndex = 0;
  std::int32_t NormalColourIndex = 0;
  std::uint32_t NormalSprite = 0, SelectedSprite = 0;
  std::uint32_t NormalColour = 0, SelectedColour = 0;
  std::int32_t State = BUTTON_STATIC;
  std::int32_t Speed = 0;
  std::int32_t MovingAxes = 0;
  std::int32_t LabelOffsetX = 0, LabelOffsetY = 0;  // screen pixels
  MenuPressCallback PressCallback = nullptr;

 private:
  void DrawBevels() const;
  void DrawLabel(TextFont& font) const;
};
