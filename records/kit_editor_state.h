// What the team editor has chosen for its two kits, and its page counter:
// the state the scene's kit composer and shirt numbers read, kept below the
// scene so that the composer (scene) and the editor that drives it
// (management) can both reach it.
#pragma once

#include <cstdint>

inline constexpr int kKitColourSlots = 5;  // shirt, trim, shorts, socks, spare
inline constexpr int kKitSlotColours = 2;  // a slot's first and second colour

// One kit, home (side 0) or away (side 1).
struct KitEditorSide {
  std::int32_t shirt_style = 0;   // 0..25
  std::int32_t shorts_style = 0;  // 0..2
  std::int32_t socks_style = 0;   // 0..3
  // Channel factors of each colour slot's first and second colour.
  double red[kKitColourSlots][kKitSlotColours] = {};
  double green[kKitColourSlots][kKitSlotColours] = {};
  double blue[kKitColourSlots][kKitSlotColours] = {};
  std::int32_t spare = 0;
  std::int32_t number_colour = 0;  // a kit colour, 0..224
};

struct KitEditorStateBlock {
  KitEditorSide sides[2];
  // Non-zero while the team editor is open.
  std::int32_t PageCounter = 0;
};
inline KitEditorStateBlock KitEditorState;
