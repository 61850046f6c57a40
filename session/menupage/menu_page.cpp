/*
 * Builds a page's buttons and icons from layout units, then runs them: each update steps the slide
 * first and afterwards turns one menu action into events for HandleEvent. MovingAxes ties the
 * parts together: opening and closing set it to 1, the animation step replaces it with the real
 * count, and 0 means the page is at rest. Closing swaps every button's start and target, and Show
 * swaps them back if the page was closed. The page owns its buttons and icons, and Selected is an
 * index into the buttons.
 */
#include "session/menupage/menu_page.h"

#include <algorithm>

#include "platform/errors.h"
#include "render/layout_scaling.h"
#include "session/match_text.h"
#include "session/menupage/menu_input.h"

namespace {

constexpr const char* kPageCaption = "MENUPAGE";

std::int32_t Whole(float v) { return static_cast<std::int32_t>(v); }

// A body from the description: a sprite, a polygon or a coloured rectangle.
void SetBody(MenuButton& button, const ButtonDescription& d) {
  // A normal sprite wins even when the polygon flag is set; colours are the last resort.
  if (d.NormalSprite != 0) {
    button.SetSprites(d.NormalSprite, d.SelectedSprite);
  } else if (d.Flags & kButtonPolygon) {
    // Limited before the loop because the local array holds just kWidgetPolygonPoints pairs.
    const std::int32_t count = std::clamp(d.PointCount, 0, kWidgetPolygonPoints);
    float points[kWidgetPolygonPoints * 2];
    for (std::int32_t i = 0; i < count; ++i) {
      points[2 * i] = d.Points[2 * i];
      points[2 * i + 1] = d.Points[2 * i + 1];
      ScaleLayoutPointF(&points[2 * i], &points[2 * i + 1]);
    }
    button.SetPolygon(d.NormalColour, d.SelectedColour, count, points);
  } else {
    button.SetColours(d.NormalColour, d.SelectedColour, d.CornerAlphas, d.CornerColours);
  }
}

void SetLabel(MenuButton& button, const ButtonDescription& d) {
  // Inline text comes before the text id; with neither, the button keeps its initial state of no
  // label.
  if (d.LabelText[0] != '\0')
    button.SetLabelText(d.LabelText);
  else if (d.HasLabelTextId)
    button.SetLabelTextId(d.LabelTextId);
}

}  // namespace

MENUPAGE::MENUPAGE() { std::fill(std::begin(IconVisible), std::end(IconVisible), 1); }
MENUPAGE::~MENUPAGE() = default;

void MENUPAGE::Draw() { DrawWith(GameTextFont()); }

void MENUPAGE::Update() {
  CountAnimations();
  DispatchEvents(ReadInput());
}

void MENUPAGE::HandleEvent(std::int32_t, std::uint32_t) {}
void MENUPAGE::OnShow() {}
void MENUPAGE::OnClosed() {}
void MENUPAGE::OnOpened() {}
void MENUPAGE::OnVisibilityToggled() {}

// The order matters: SetMovement aims with Speed, and SetBody's colour path reads the flags, so
// both are stored first. The returned pointer stays good after the move into Buttons, since only
// ownership moves, but the page remains the owner.
MenuButton* MENUPAGE::AddButton(const ButtonDescription& d) {
  if (ButtonCount >= kPageButtonLimit) {
    ExMessageBox(kPageCaption, "Cannot add any more buttons. Increase MAXBUTTONS");
    return nullptr;
  }
  auto owned = std::make_unique<MenuButton>();
  MenuButton& b = *owned;
  b.SetFlags(d.Flags);
  b.Speed = d.Speed;
  b.SetEasing(d.Easing, d.Divisor);
  b.SetDepth(d.Depth);
  b.SetMovement(d.TargetX, d.TargetY, d.StartX, d.StartY, true);
  b.SetSize(d.Width, d.Height);
  SetBody(b, d);
  SetLabel(b, d);
  b.SetColourIndices(d.NormalColourIndex, d.SelectedColourIndex, d.LabelStyle, d.Alignment);
  b.State = d.State;
  b.PressCallback = d.PressCallback;
  b.LabelOffsetX = Whole(ScaleLayoutX(d.LabelOffsetX));
  b.LabelOffsetY = Whole(ScaleLayoutY(d.LabelOffsetY));
  Buttons[ButtonCount++] = std::move(owned);
  return &b;
}

MenuWidget* MENUPAGE::AddIcon(std::int32_t x, std::int32_t y, std::int32_t depth,
                              std::int32_t width, std::int32_t height, std::uint32_t sprite,
                              std::uint32_t colour) {
  if (IconCount >= kPageIconLimit) {
    ExMessageBox(kPageCaption, "Cannot add any more icons. Increase MAXICONS");
    return nullptr;
  }
  auto owned = std::make_unique<MenuWidget>();
  MenuWidget& icon = *owned;
  ScaleLayoutPoint(&x, &y);
  // Start and target are the same because CountAnimations steps only buttons; an icon stands where
  // it is put.
  icon.StartX = icon.TargetX = static_cast<float>(x);
  icon.StartY = icon.TargetY = static_cast<float>(y);
  icon.PutAtStart();
  icon.Depth = static_cast<float>(depth);
  if (width != -1) icon.Width = static_cast<float>(Whole(ScaleLayoutX(width)));
  if (height != -1) icon.Height = static_cast<float>(Whole(ScaleLayoutY(height)));
  if (sprite != 0)
    icon.SetSprite(sprite);
  else
    icon.SetColour(colour);
  IconVisible[IconCount] = 1;
  Icons[IconCount++] = std::move(owned);
  return &icon;
}

bool MENUPAGE::IsSelectable(std::int32_t index) const {
  return index >= 0 && index < ButtonCount && Buttons[index]->State == BUTTON_SELECTABLE;
}

bool MENUPAGE::SelectFirstSelectable() {
  for (std::int32_t i = 0; i < ButtonCount; ++i) {
    if (!IsSelectable(i)) continue;
    // The old selection loses its look only if it is another button and still a valid index.
    if (i != Selected && Selected >= 0 && Selected < ButtonCount) Buttons[Selected]->ShowNormal();
    Selected = i;
    Buttons[i]->ShowSelected();
    return true;
  }
  return false;
}

void MENUPAGE::Show() {
  // Marks the page as moving before the first step, so that nobody takes it for a page already at
  // rest.
  MovingAxes = 1;
  Opening = 1;
  CloseWhenStill = 0;
  Selected = 0;
  // Closing left start and target swapped. Toggling swaps them back, so the reset below puts the
  // buttons at their way-in starts and not at their resting places.
  if (Closed) ToggleVisibility();
  for (std::int32_t i = 0; i < ButtonCount; ++i) {
    Buttons[i]->ShowNormal();
    Buttons[i]->ResetToStart();
  }
  SelectFirstSelectable();
  OnShow();
}

void MENUPAGE::ToggleVisibility() {
  MovingAxes = 1;
  Closed = !Closed;
  for (std::int32_t i = 0; i < ButtonCount; ++i) Buttons[i]->Reverse();
  OnVisibilityToggled();
  QueueMenuSound(kMenuSoundOut);
}

void MENUPAGE::CountAnimations() {
  if (MovingAxes == 0) return;
  std::int32_t moving = 0;
  for (std::int32_t i = 0; i < ButtonCount; ++i) moving += Buttons[i]->AnimateStep();
  // Replaces the 1 set by Show or ToggleVisibility with the real sum; a page without buttons comes
  // to rest here at once.
  MovingAxes = moving;
}

// Steps past buttons that cannot be selected and wraps at both ends. The last attempt returns to
// the starting button, so a lone selectable button is selected again, with the click and the moved
// event. If none qualifies, Selected stays as it was.
std::uint32_t MENUPAGE::MoveSelection(std::int32_t direction) {
  // A page with no button, or none that can be selected, only ticks.
  if (ButtonCount == 0) return MENU_EVENT_TICK;
  const std::int32_t from = std::clamp(Selected, 0, ButtonCount - 1);
  Buttons[from]->ShowNormal();
  std::int32_t next = from;
  for (std::int32_t attempt = 0; attempt < ButtonCount; ++attempt) {
    // Adding the count keeps the remainder from going negative: from 0 upwards among 5 buttons, (0
    // - 1 + 5) % 5 is 4.
    next = (next + direction + ButtonCount) % ButtonCount;
    if (!IsSelectable(next)) continue;
    Selected = next;
    Buttons[next]->ShowSelected();
    QueueMenuSound(kMenuSoundClick);
    return MENU_EVENT_TICK | MENU_EVENT_MOVED;
  }
  return MENU_EVENT_TICK;
}

std::uint32_t MENUPAGE::ReadInput() {
  switch (ReadMenuInput(0)) {
    case MENU_ACTION_DOWN:
      return MoveSelection(1);
    case MENU_ACTION_UP:
      return MoveSelection(-1);
    case MENU_ACTION_SELECT: {
      if (!IsSelectable(Selected)) return MENU_EVENT_TICK;
      MenuButton& button = *Buttons[Selected];
      // The callback runs before DispatchEvents, so HandleEvent sees whatever the callback
      // changed.
      if (button.PressCallback) button.PressCallback(button);
      QueueMenuSound(kMenuSoundOk);
      return MENU_EVENT_TICK | MENU_EVENT_MOVED | MENU_EVENT_PRESSED;
    }
    default:
      return MENU_EVENT_TICK;
  }
}

// With mask 5 and input 7, HandleEvent gets 4 and then 1; the moved bit is not in the mask.
// Selected is read afresh for each call, so a handler that changes it affects the events after it.
void MENUPAGE::DispatchEvents(std::uint32_t input) {
  for (const std::uint32_t bit : {MENU_EVENT_PRESSED, MENU_EVENT_EXTRA, MENU_EVENT_MOVED}) {
    if ((EventMask & bit) && (input & bit)) HandleEvent(Selected, bit);
  }
  if (EventMask & MENU_EVENT_TICK) HandleEvent(Selected, MENU_EVENT_TICK);
}

void MENUPAGE::DrawWith(TextFont* font) {
  for (std::int32_t i = 0; i < ButtonCount; ++i) {
    if (Buttons[i]->State != BUTTON_HIDDEN) Buttons[i]->Draw(font);
  }
  // Five buttons sliding along one axis already reach the limit of 10, as each counts its body
  // too.
  if (MovingAxes >= kIconsHiddenMovingAxes || Closed) return;
  for (std::int32_t i = 0; i < IconCount; ++i) {
    if (IconVisible[i]) Icons[i]->Draw();
  }
}
