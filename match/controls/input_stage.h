// The tick's input stage: every bound device read into its slot's ring, and
// the readers of the six device types (two keyboard sets, four joysticks).
#pragma once

#include <cstdint>

#include "match/controls/controllers.h"

// What the input stage asks of the layers above it: the session's in-match
// system keys and, in a network game, the exchange that fills the rings.
// Each default does nothing.
struct InputStageHooksBlock {
  void (*HandleMatchSystemKeys)() = [] {};
  void (*NetUpdate)() = [] {};
  void (*NetOnControlsReset)() = [] {};
};
inline InputStageHooksBlock InputStageHooks;

// The tick input stage, held by the session's tick input hook.
void ReadAllControllers();
// For the menus: one reader in detection mode; the type when it gave input,
// else -1 (also while input is skipped).
std::int32_t ReadControllerOfType(ControlInput& entry, std::int32_t device_type);
// The first device type whose reader gives input in detection mode, or -1.
std::int32_t DetectActiveController(ControlInput& entry);

std::int32_t ReadKeyboardSet1(ControlInput& entry);
std::int32_t ReadKeyboardSet2(ControlInput& entry);
std::int32_t ReadJoystick1(ControlInput& entry);
std::int32_t ReadJoystick2(ControlInput& entry);
std::int32_t ReadJoystick3(ControlInput& entry);
std::int32_t ReadJoystick4(ControlInput& entry);
// 0 nothing, 1 an axis out of its dead zone, 2 a mapped button (or button
// 10) held.
std::int32_t ReadJoystick(ControlInput& entry, std::int32_t joystick, std::int32_t device,
                          std::uint8_t* state);

inline constexpr ControllerReader ControllerReaderTable[kDeviceTypes] = {
    ReadKeyboardSet1, ReadKeyboardSet2, ReadJoystick1,
    ReadJoystick2,    ReadJoystick3,    ReadJoystick4,
};
