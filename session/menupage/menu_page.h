// A page of the in-match menus and panels: up to 99 buttons and 99 icons
// that slide in from their starts to their targets when the page opens and
// back out when it closes. Pages are a family of classes: each fills its
// buttons in its constructor and reacts through the seven virtual slots.
#pragma once

#include <cstdint>
#include <memory>

#include "session/menupage/menu_button.h"
#include "session/menupage/menu_widget.h"

class TextFont;

inline constexpr int kPageSlots = 100;
inline constexpr int kPageButtonLimit = 99;
inline constexpr int kPageIconLimit = 99;

// What a page's update hands to its HandleEvent.
enum MenuEvent : std::uint32_t {
  MENU_EVENT_TICK = 1,     // every update
  MENU_EVENT_MOVED = 2,    // the selection moved, or a button was pressed
  MENU_EVENT_PRESSED = 4,  // the selected button was pressed
  MENU_EVENT_EXTRA = 8,    // only from pages' own input readers
};

// Icons vanish while this many axes of the page still move.
inline constexpr std::int32_t kIconsHiddenMovingAxes = 10;

// The page base class; the name is the game's own.
class MENUPAGE {
 public:
  MENUPAGE();
  virtual ~MENUPAGE();
  MENUPAGE(const MENUPAGE&) = delete;
  MENUPAGE& operator=(const MENUPAGE&) = delete;

  // Slot 0: buttons, then the icons once the page has nearly settled.
  virtual void Draw();
  // Slot 1: the animation step, then the events of the page's input.
  virtual void Update();
  // Slots 2 to 6; the base does nothing.
  virtual void HandleEvent(std::int32_t button, std::uint32_t event);
  virtual void OnShow();
  virtual void OnClosed();
  virtual void OnOpened();
  virtual void OnVisibilityToggled();

  // Appends a button built from the description; null when the page has
  // 99 already (a message box says so, once a call).
  MenuButton* AddButton(const ButtonDescription& description);
  // An icon that does not move: position and size in layout units (-1
  // keeps a default size), a sprite's picture or else a flat rectangle of
  // the colour; null when the page has 99 icons already.
  MenuWidget* AddIcon(std::int32_t x, std::int32_t y, std::int32_t depth, std::int32_t width,
                      std::int32_t height, std::uint32_t sprite, std::uint32_t colour);
  // Opens the page: buttons at their starts with the normal look, the first
  // selectable one selected, then OnShow.
  void Show();
  // Sends the buttons back the other way (closing, or opening again).
  void ToggleVisibility();
  // Steps the buttons while anything moves; at rest it costs nothing.
  void CountAnimations();
  // Reads the menu input of source 0 and moves or presses the selection.
  std::uint32_t ReadInput();
  // HandleEvent with the pressed, extra and moved bits that the mask and the
  // input share, in that order, then the tick whenever the mask has it.
  void DispatchEvents(std::uint32_t input);
  // Draw in a given font (Draw's is the match's).
  void DrawWith(TextFont* font);
  // The selection on the first selectable button, with the looks; false
  // (and the selection left alone) when there is none.
  bool SelectFirstSelectable();
  // Whether `index` names a button the selection can rest on.
  bool IsSelectable(std::int32_t index) const;

  std::unique_ptr<MenuWidget> Icons[kPageSlots];
  std::uint8_t IconVisible[kPageSlots];
  std::unique_ptr<MenuButton> Buttons[kPageSlots];
  std::int32_t ButtonCount = 0;
  std::int32_t IconCount = 0;
  std::int32_t Selected = 0;
  // The buttons' moving axes summed; 0: the page is at rest.
  std::int32_t MovingAxes = 0;
  std::uint8_t Opening = 0;         // from Show until OnOpened has run
  std::uint8_t CloseWhenStill = 0;  // the panels' way to close a page
  std::int32_t Closed = 0;          // 1 while the buttons go out or are out
  std::uint32_t EventMask = 0;

 private:
  std::uint32_t MoveSelection(std::int32_t direction);
};
