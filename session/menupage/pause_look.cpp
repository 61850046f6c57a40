/*
 * Fills the button descriptions that the pause pages add to themselves. Each builder returns a
 * fresh ButtonDescription by value and keeps nothing. Bars and squares fetch their sprites through
 * MenuPicture, which adds a picture number to the menu archive's base, so MatchMenuTextureBase
 * must be set before they are built. RowLabel takes MenuLabel's result and replaces only its two
 * colours.
 */
#include "session/menupage/pause_look.h"

#include "scene/match_assets.h"

std::uint32_t MenuPicture(std::uint32_t n) {
  return static_cast<std::uint32_t>(MatchAssets.MatchMenuTextureBase) + n;
}

ButtonDescription MenuRow(std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height, std::uint32_t text, std::int32_t state) {
  ButtonDescription d;
  // The target is where the row comes to rest. StartY equals TargetY, so the slide is purely
  // horizontal.
  d.TargetX = x;
  d.TargetY = y;
  d.StartX = kRowStartX;
  d.StartY = y;
  d.Speed = kRowSpeed;
  d.Width = width;
  d.Height = height;
  d.Depth = kRowDepth;
  d.NormalSprite = MenuPicture(kPictureRow);
  d.SelectedSprite = MenuPicture(kPictureRowSelected);
  d.Flags = kRowBevels;
  d.NormalColourIndex = 0;
  d.SelectedColourIndex = 1;
  d.LabelStyle = 1;
  d.State = state;
  if (text != 0) d.SetLabelTextId(text);
  return d;
}

ButtonDescription RowSquare(std::int32_t y, std::int32_t height) {
  ButtonDescription d;
  d.TargetX = kSquareX;
  d.TargetY = y;
  d.StartX = kSquareStartX;
  d.StartY = y;
  d.Speed = kRowSpeed;
  d.Width = kSquareWidth;
  d.Height = height;
  d.Depth = kRowDepth;
  d.NormalSprite = MenuPicture(kPictureDefender);
  d.SelectedSprite = MenuPicture(kPictureDefender);
  d.State = BUTTON_STATIC;
  return d;
}

ButtonDescription MenuLabel(std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::uint32_t alignment) {
  ButtonDescription d;
  d.TargetX = x;
  d.TargetY = y;
  // A label travels 704 - 151 = 553 units whatever its x: one resting at 200 starts at 753.
  d.StartX = x + (kRowStartX - kSquareX);
  d.StartY = y;
  d.Speed = kRowSpeed;
  d.Width = width;
  d.Height = height;
  d.Depth = kRowDepth;
  d.Flags = kButtonNoBody;
  // White on the dark panel.
  d.NormalColourIndex = 1;
  d.SelectedColourIndex = 1;
  d.LabelStyle = 1;
  d.Alignment = alignment;
  d.State = BUTTON_STATIC;
  return d;
}

ButtonDescription RowLabel(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::uint32_t alignment) {
  ButtonDescription d = MenuLabel(x, y, width, height, alignment);
  d.NormalColourIndex = 0;
  d.SelectedColourIndex = 0;
  return d;
}
