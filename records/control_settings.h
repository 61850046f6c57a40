// The control settings: which device plays in each of the six controller
// slots, and per device the key codes or button numbers of its eight
// action controls and four directions.
#pragma once

#include <cstdint>

inline constexpr int kControlSettingRows = 6;  // pads 1..4, keyboard set 1, set 2
inline constexpr int kControlSettingEntries = 12;
inline constexpr int kKeyboardSet1Row = 4;
inline constexpr int kKeyboardSet2Row = 5;
inline constexpr int kDeviceSlots = 6;
inline constexpr int kPadDevices = 4;

// A slot's device: pads 1..4 as 0..3, then the two keyboard sets.
inline constexpr std::int32_t kDeviceKeyboardSet1 = 4;
inline constexpr std::int32_t kDeviceKeyboardSet2 = 5;
inline constexpr std::int32_t kNoDevice = -1;

struct ControlSettingsBlock {
  // Eight action controls, then up, down, left, right: a keyboard set's key
  // codes, or a pad's button numbers (some of which may be keys).
  std::int32_t ControlMap[kControlSettingRows][kControlSettingEntries] = {};
  // 1 where the ControlMap entry is a keyboard key, 0 where it is a button.
  std::int32_t ControlIsKey[kControlSettingRows][kControlSettingEntries] = {};
  // The buttons of pads 1..4, as the defaults found them.
  std::int32_t PadButtonCount[kPadDevices] = {};
  // The device of each slot; the kick-off gives the human sides the devices
  // in slot order. A game without pads has the two keyboard sets.
  std::int32_t SlotDevices[kDeviceSlots] = {kDeviceKeyboardSet1, kDeviceKeyboardSet2, kNoDevice,
                                            kNoDevice,           kNoDevice,           kNoDevice};
};
inline ControlSettingsBlock ControlSettings;
