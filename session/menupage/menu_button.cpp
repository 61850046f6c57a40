/*
 * Moves and draws a button as two motions, the button's own and its body's, given the same path,
 * size and easing so that the bevels and label, placed from the button, stay on the body. Setters
 * store the looks for both states, and ShowNormal and ShowSelected switch the body and the label's
 * colour index between them. Flags and Speed take effect only when later calls read them: set
 * Flags before SetColours, and Speed before SetMovement. Drawing goes from body to bevels to
 * label, with the last two at fixed depths whatever SetDepth was given.
 */
#include "session/menupage/menu_button.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "render/layout_scaling.h"
#include "render/renderer_interface.h"
#include "render/text_font.h"

namespace {

constexpr float kBevelDepth = 1.9f;
// The labels' depth, 1.5, as the font's whole-number depth takes it: still
// nearer than the bevels.
constexpr std::int32_t kLabelDepth = 1;

enum EdgeSide : int { EDGE_TOP, EDGE_BOTTOM, EDGE_RIGHT, EDGE_LEFT };

// One edge strip: drawn when its flag is set, `pixels` thick in screen pixels, so it does not grow
// with the layout scale.
struct Bevel {
  std::uint32_t flag;
  EdgeSide side;
  std::int32_t pixels;
  std::uint32_t colour;
};

// In drawing order; the thin bevel is four pieces under one flag.
constexpr Bevel kBevels[] = {
    {kButtonTopDark, EDGE_TOP, 2, 0x606060},
    {kButtonBottomBlack, EDGE_BOTTOM, 2, 0x000000},
    {kButtonRightBlack, EDGE_RIGHT, 2, 0x000000},
    {kButtonLeftDark, EDGE_LEFT, 2, 0x606060},
    {kButtonThinBevel, EDGE_TOP, 1, 0x606060},
    {kButtonThinBevel, EDGE_BOTTOM, 2, 0x000000},
    {kButtonThinBevel, EDGE_RIGHT, 1, 0x000000},
    {kButtonThinBevel, EDGE_LEFT, 1, 0x606060},
    {kButtonTopWhite, EDGE_TOP, 2, 0xFFFFFF},
    {kButtonTopLight, EDGE_TOP, 2, 0xDDDDDD},
    {kButtonBottomGrey, EDGE_BOTTOM, 2, 0x848484},
    {kButtonRightLight, EDGE_RIGHT, 2, 0xDDDDDD},
    {kButtonLeftLight, EDGE_LEFT, 2, 0xDDDDDD},
};

// The three looks a label can take; SetColourIndices uses the same range for the style.
bool IsLook(std::int32_t index) { return index >= 0 && index <= 2; }

// The font page and colour of a label by its style and look.
struct LabelLook {
  std::int32_t page;
  std::uint32_t colour;
};
// Styles 0 and 1 show the look by changing the font page and stay white. Any other style keeps
// page 4 and changes the colour: black for 0, white for 1, yellow for 2.
LabelLook LookOf(std::int32_t style, std::int32_t index) {
  switch (style) {
    case 0: return {index == 1 ? 2 : 3, 0xFFFFFF};
    case 1: return {index == 1 ? 0 : 1, 0xFFFFFF};
    default: break;
  }
  const std::uint32_t colour = index == 0 ? 0x000000u : index == 2 ? 0xFFFF00u : 0xFFFFFFu;
  return {4, colour};
}

// A layout offset's magnitude scaled, its sign kept.
std::int32_t ScaledOffsetX(std::int32_t d) {
  // Scaling the magnitude makes both signs round alike: at a scale of 1.5, 5 becomes 7.5 and then
  // 7, and -5 becomes -7.
  const std::int32_t m = static_cast<std::int32_t>(ScaleLayoutX(std::abs(d)));
  return d < 0 ? -m : m;
}
std::int32_t ScaledOffsetY(std::int32_t d) {
  const std::int32_t m = static_cast<std::int32_t>(ScaleLayoutY(std::abs(d)));
  return d < 0 ? -m : m;
}

std::int32_t Whole(float v) { return static_cast<std::int32_t>(v); }

}  // namespace

void ButtonDescription::SetLabelText(const char* text) {
  if (!text) {
    LabelText[0] = '\0';
    HasLabelTextId = 0;
    return;
  }
  // At most 127 characters are copied, and the last byte is set by hand because strncpy adds no 0
  // to a text that fills its room. The text-id flag stays as it was; a non-empty inline text wins
  // over it when the page builds the button.
  std::strncpy(LabelText, text, sizeof LabelText - 1);
  LabelText[sizeof LabelText - 1] = '\0';
}

void ButtonDescription::SetLabelTextId(std::uint32_t id) {
  LabelTextId = id;
  HasLabelTextId = 1;
  LabelText[0] = '\0';
}

MenuButton::MenuButton() : Body(std::make_unique<MenuWidget>()) {}

void MenuButton::SetLabelText(const char* text) {
  LabelTextId = 0;
  if (!text) {
    HasLabel = 0;
    LabelText[0] = '\0';
    return;
  }
  // A longer text is cut: the button holds kLabelCharacters and the 0.
  std::strncpy(LabelText, text, kLabelCharacters);
  LabelText[kLabelCharacters] = '\0';
  HasLabel = 1;
}

void MenuButton::SetLabelTextId(std::uint32_t id) {
  // The inline text has to go, since DrawLabel prefers it to the id whenever its first character
  // is not 0.
  LabelText[0] = '\0';
  LabelTextId = id;
  HasLabel = id != 0;
}

// The current look follows the normal one at once, while a new selected index shows only at the
// next ShowSelected. The alignment is replaced even when the indices are refused.
void MenuButton::SetColourIndices(std::int32_t normal, std::int32_t selected, std::int32_t style,
                                  std::uint32_t alignment) {
  if (IsLook(normal)) {
    NormalColourIndex = normal;
    CurrentColourIndex = normal;
  }
  if (IsLook(selected)) SelectedColourIndex = selected;
  if (IsLook(style)) LabelStyle = style;
  Alignment = alignment;
}

void MenuButton::SetSprites(std::uint32_t normal, std::uint32_t selected) {
  NormalSprite = normal;
  SelectedSprite = selected;
  Body->SetSprite(normal);
}

void MenuButton::SetSprite(std::uint32_t sprite) { Body->SetSprite(sprite); }

void MenuButton::SetSpriteSelected(std::uint32_t sprite) {
  Body->SetSprite(sprite);
  CurrentColourIndex = SelectedColourIndex;
}

void MenuButton::SetColours(std::uint32_t normal, std::uint32_t selected,
                            const std::uint8_t* alphas, const std::uint32_t* corner_colours) {
  NormalColour = normal;
  SelectedColour = selected;
  Body->SetColour(normal, alphas, corner_colours);
  // Set after SetColour so that the flags have the last word on the kind; with both flags set,
  // translucent wins.
  Body->Kind = (Flags & kButtonTranslucent) ? WIDGET_TRANSLUCENT
               : (Flags & kButtonGouraud)   ? WIDGET_GOURAUD
                                            : WIDGET_FLAT;
}

void MenuButton::SetPolygon(std::uint32_t normal, std::uint32_t selected, std::int32_t count,
                            const float* points) {
  NormalColour = normal;
  SelectedColour = selected;
  Body->Colour = normal;
  Body->Kind = WIDGET_POLYGON;
  // The count is limited before the copy, which takes two floats a point: 4 points copy 8 floats.
  // Null points change the count but keep the old coordinates.
  Body->PointCount = std::clamp(count, 0, kWidgetPolygonPoints);
  if (points) std::copy(points, points + Body->PointCount * 2, Body->Points);
}

void MenuButton::SetFlags(std::uint32_t flags) { Flags = flags; }

void MenuButton::SetDepth(float depth) {
  Depth = depth;
  Body->Depth = depth;
}

// Sizes are cut to whole pixels, and the body receives both sides even when -1 kept one, so the
// two rectangles stay equal.
void MenuButton::SetSize(std::int32_t width, std::int32_t height) {
  if (width != -1) Width = static_cast<float>(Whole(ScaleLayoutX(width)));
  if (height != -1) Height = static_cast<float>(Whole(ScaleLayoutY(height)));
  Body->Width = Width;
  Body->Height = Height;
}

void MenuButton::SetEasing(std::uint8_t easing, std::int32_t divisor) {
  Easing = easing;
  Divisor = divisor;
  Body->Easing = easing;
  Body->Divisor = divisor;
}

void MenuButton::SetMovement(std::int32_t target_x, std::int32_t target_y, std::int32_t start_x,
                             std::int32_t start_y, bool scale) {
  if (scale) {
    ScaleLayoutPoint(&target_x, &target_y);
    ScaleLayoutPoint(&start_x, &start_y);
  }
  // Both motions get the same path and the same Speed, which must already be set; otherwise the
  // body would part from its bevels and label.
  for (MenuMotion* m : {static_cast<MenuMotion*>(this), static_cast<MenuMotion*>(Body.get())}) {
    if (target_x != -1) m->TargetX = static_cast<float>(target_x);
    if (target_y != -1) m->TargetY = static_cast<float>(target_y);
    if (start_x != -1) m->StartX = static_cast<float>(start_x);
    if (start_y != -1) m->StartY = static_cast<float>(start_y);
    m->PutAtStart();
    m->AimFromStart(Speed);
  }
}

// Here -1 is a real shift of one unit, not a mark for keeping a coordinate, hence the scaling by
// magnitude. Nothing is put back at its start, so a button already sliding carries on from where
// it is.
void MenuButton::MoveBy(std::int32_t target_dx, std::int32_t target_dy, std::int32_t start_dx,
                        std::int32_t start_dy, bool scale) {
  if (scale) {
    target_dx = ScaledOffsetX(target_dx);
    target_dy = ScaledOffsetY(target_dy);
    start_dx = ScaledOffsetX(start_dx);
    start_dy = ScaledOffsetY(start_dy);
  }
  for (MenuMotion* m : {static_cast<MenuMotion*>(this), static_cast<MenuMotion*>(Body.get())}) {
    m->TargetX += static_cast<float>(target_dx);
    m->TargetY += static_cast<float>(target_dy);
    m->StartX += static_cast<float>(start_dx);
    m->StartY += static_cast<float>(start_dy);
    m->AimFromCurrent(Speed);
  }
}

void MenuButton::ResetToStart() {
  PutAtStart();
  Body->PutAtStart();
}

// After the swap the button is put at its former target, so one reversed half-way jumps there
// before it sets off. Reversing twice restores the original path.
void MenuButton::Reverse() {
  for (MenuMotion* m : {static_cast<MenuMotion*>(this), static_cast<MenuMotion*>(Body.get())}) {
    std::swap(m->StartX, m->TargetX);
    std::swap(m->StartY, m->TargetY);
    m->PutAtStart();
    m->AimFromStart(Speed);
  }
}

// Only flat and sprite bodies change; translucent, gouraud and polygon bodies keep their colours
// and show the selection through the label alone.
void MenuButton::ShowSelected() {
  if (State == BUTTON_STATIC) return;
  if (Body->Kind == WIDGET_FLAT) Body->Colour = SelectedColour;
  if (Body->Kind == WIDGET_SPRITE) Body->SetSprite(SelectedSprite);
  CurrentColourIndex = SelectedColourIndex;
}

void MenuButton::ShowNormal() {
  if (State == BUTTON_STATIC) return;
  if (Body->Kind == WIDGET_FLAT) Body->Colour = NormalColour;
  if (Body->Kind == WIDGET_SPRITE) Body->SetSprite(NormalSprite);
  CurrentColourIndex = NormalColourIndex;
}

std::int32_t MenuButton::AnimateStep() {
  // Button and body are both counted, so a slide along one axis adds 2 while both are moving.
  MovingAxes = MenuMotion::AnimateStep() + Body->AnimateStep();
  return MovingAxes;
}

void MenuButton::DrawBevels() const {
  for (const Bevel& b : kBevels) {
    if (!(Flags & b.flag)) continue;
    const float n = static_cast<float>(b.pixels);
    // Starts from the whole rectangle and pulls in one side: with X 100 and Width 80, a right edge
    // of 2 pixels spans 178 to 180.
    float x0 = X, y0 = Y, x1 = X + Width, y1 = Y + Height;
    switch (b.side) {
      case EDGE_TOP: y1 = Y + n; break;
      case EDGE_BOTTOM: y0 = Y + Height - n; break;
      case EDGE_RIGHT: x0 = X + Width - n; break;
      case EDGE_LEFT: x1 = X + n; break;
    }
    Renderer.hwfpDrawRect(kBevelDepth, Whole(x0), Whole(y0), Whole(x1), Whole(y1), b.colour);
  }
}

void MenuButton::DrawLabel(TextFont& font) const {
  const LabelLook look = LookOf(LabelStyle, CurrentColourIndex);
  font.Colour = look.colour;
  font.SelectPage(look.page);
  font.SpaceRule = 1;
  const bool inline_text = LabelText[0] != '\0';
  float label_y = Y + (Height - static_cast<float>(font.Height())) * 0.5f;
  // The default place is two spaces in from the left, measured under space rule 1 before the
  // narrow rule can change the width of a space.
  float label_x = X + 2.0f * static_cast<float>(font.StringWidth(" "));
  if (Alignment & kLabelNarrowSpaces) font.SpaceRule = 0;
  // Measured under the same space rule the text is drawn with, so that right and centred labels
  // line up.
  const float width =
      static_cast<float>(inline_text ? font.StringWidth(LabelText)
                                     : font.TextIdWidth(static_cast<std::int32_t>(LabelTextId)));
  // Later bits override earlier ones, so centre beats right. With X 100, Width 200 and a text 60
  // wide, right gives 240 and centre 170. Right-plus-offset works from the edge again, so an
  // offset of -10 gives 230 even if the add-offset bit has already moved the label.
  if (Alignment & kLabelRight) label_x = X + Width - width;
  if (Alignment & kLabelCentre) label_x = X + (Width - width) * 0.5f;
  if (Alignment & kLabelAddOffsetX) label_x += static_cast<float>(LabelOffsetX);
  if (Alignment & kLabelRightPlusOffset)
    label_x = X + Width - width + static_cast<float>(LabelOffsetX);
  if (Alignment & kLabelAddOffsetY) label_y += static_cast<float>(LabelOffsetY);
  if (inline_text)
    font.DrawString(Whole(label_x), Whole(label_y), kLabelDepth, LabelText);
  else
    font.DrawTextId(Whole(label_x), Whole(label_y), kLabelDepth,
                    static_cast<std::int32_t>(LabelTextId));
  // The font belongs to the caller, so the narrow rule must not leak into the next text drawn with
  // it.
  font.SpaceRule = 1;
}

void MenuButton::Draw(TextFont* font) const {
  if (!(Flags & kButtonNoBody)) Body->Draw();
  if (Flags != 0) DrawBevels();
  if (HasLabel && font) DrawLabel(*font);
}
