// The control settings of the options screens: per device the key codes or
// button numbers of its eight buttons and four directions.
#pragma once

#include <cstdint>

inline constexpr int kControlSettingRows = 6;  // joysticks 1..4, keyboard set 1, set 2
inline constexpr int kControlSettingEntries = 12;
inline constexpr int kKeyboardSet1Row = 4;
inline constexpr int kKeyboardSet2Row = 5;

struct ControlSettingsBlock {
  // Eight button entries, then up, down, left, right; the low byte of a
  // keyboard row's word is the key code, a joystick row holds button numbers.
  std::int32_t Rows[kControlSettingRows][kControlSettingEntries] = {};
  // 1 where a row's entry is a keyboard key, 0 where it is a button.
  std::int32_t Flags[kControlSettingRows][kControlSettingEntries] = {};
  // The buttons of joysticks 1..4, as the defaults found them.
  std::int32_t PadButtonCount[4] = {};
};
inline ControlSettingsBlock ControlSettings;
