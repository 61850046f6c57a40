// Which devices play: the joysticks taken as joysticks 1..4 at start, the
// default device of each of the six slots of the controls screen, the
// default controls, and the keys that stand in for a joystick's buttons.
#pragma once

#include <cstdint>

inline constexpr int kDeviceSlots = 6;
// A slot's device: joysticks 1..4 as 0..3, then the two keyboard sets.
inline constexpr std::int32_t kDeviceKeyboardSet1 = 4;
inline constexpr std::int32_t kDeviceKeyboardSet2 = 5;
inline constexpr std::int32_t kNoDevice = -1;

struct InputDevicesBlock {
  // Per slot a joystick, a keyboard set, or none.
  std::int32_t SlotDevices[kDeviceSlots] = {-1, -1, -1, -1, -1, -1};
};
inline InputDevicesBlock InputDevices;

// Joysticks 1..4 are the first platform controllers with a device that can
// be acquired, in order; the first that is missing or refused ends the
// search. The slots get the joysticks, then the two keyboard sets.
void SelectDefaultInputDevices();
// The control settings as a new installation has them: every joystick's
// buttons 0..7 and its stick, a joystick short of buttons helped out with
// the keys 1 to 7, and the two keyboard sets.
void SetDefaultControls();
// At a match's start: every key that the settings give a joystick of the
// first four slots is mapped onto that joystick's button.
void MapJoystickKeys();
