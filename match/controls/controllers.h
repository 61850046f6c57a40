// The controller slots that steer players, and one tick's input of one
// controller (a fixed 16-byte layout that network play sends unchanged).
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct ControlInput {
  std::int16_t AxisX = 0;       // +0
  std::int16_t AxisZ = 0;       // +2
  std::int16_t HeadingCos = 0;  // +4
  std::int16_t HeadingSin = 0;  // +6
  std::uint32_t Held = 0;       // +8
  std::uint32_t Released = 0;   // +12
};
static_assert(sizeof(ControlInput) == 16);

inline constexpr int kControllerSlots = 8;
inline constexpr int kInputRingLength = 10;

struct ControllerRecord {
  PlayerRecord* Player = nullptr;
  PlayerRecord* PreviousPlayer = nullptr;
  std::uint16_t AutoSwitch = 0;
  std::int16_t RingIndex = 0;
  std::uint16_t ForceSwitch = 0;
  ControlInput Inputs[kInputRingLength];
  std::uint16_t AerialRequest = 0;
  std::uint16_t LatchedButtons = 0;
  std::int16_t AimPoint[2] = {};
  std::int16_t AimFlags = 0;
};

inline constexpr int kDeviceTypes = 6;  // keyboard sets 1 and 2, joysticks 1..4
inline constexpr int kJoysticks = 4;
inline constexpr int kKeyMapEntries = 12;     // eight buttons, then up, down, left, right
inline constexpr int kButtonMapEntries = 8;
inline constexpr std::int16_t kEmptySlotEntry = 127;  // an unused entry of a team's slot list
inline constexpr int kJoystickStateBytes = 80;
inline constexpr int kJoystickButtonBytes = 48;  // where the 32 button bytes start in a state
inline constexpr std::uint8_t kNoJoystickButton = 0xFF;  // a map entry that names no button
// What a device can give, and what a peer's input is kept inside.
inline constexpr std::int16_t kJoystickAxisLimit = 5000;
inline constexpr std::int16_t kHeadingLimit = 4096;

// A reader fills one input and returns non-zero when its device gave input.
using ControllerReader = std::int32_t (*)(ControlInput& entry);

struct ControllersBlock {
  ControllerRecord Controllers[kControllerSlots];
  std::int32_t ControllerCount = 0;  // slots 0 .. count - 1 are bound
  // Per slot the device type d as d + 1 for team 1 and -(d + 1) for team 0;
  // 0 unbound. Rebinding reads it back.
  std::int16_t SlotBindings[kControllerSlots] = {};
  ControllerReader SlotReaders[kControllerSlots] = {};
  std::uint8_t DeviceInUse[kDeviceTypes] = {};
  // Per team the slots that steer its players, in binding order.
  std::int16_t TeamControllerCounts[2] = {};
  std::int16_t TeamControllerSlots[2][kControllerSlots] = {
      {127, 127, 127, 127, 127, 127, 127, 127}, {127, 127, 127, 127, 127, 127, 127, 127}};
  // Where each team's next control-switching pass starts.
  std::int16_t SwitchRotation[2] = {};
  std::uint8_t KeyMap1[kKeyMapEntries] = {};
  std::uint8_t KeyMap2[kKeyMapEntries] = {};
  std::uint8_t JoystickButtonMaps[kJoysticks][kButtonMapEntries] = {};
  // The platform controller of joysticks 1..4, -1 when there is none.
  std::int32_t PadControllerIndex[kJoysticks] = {-1, -1, -1, -1};
  // Each joystick's last state (read as the previous one at the next read).
  std::uint8_t JoystickStates[kJoysticks][kJoystickStateBytes] = {};
  float JoystickLastAxes[kJoysticks][2] = {};  // detection mode only
  std::uint8_t PreviousKeyState[256] = {};
  std::uint8_t InputSkipTicks = 0;    // input stages skipped while non-zero
  std::uint8_t ReaderDetectMode = 0;  // 1 while a menu's detection read runs
  // Joystick button 10: newly pressed, and held (the pause menu's button).
  std::uint8_t MenuButtonPressed = 0;
  std::uint8_t MenuButtonHeld = 0;
};
inline ControllersBlock ControllerSlots;

// The slot that steers the player, or -1; slots are searched from 0.
std::int32_t FindPlayerController(const PlayerRecord* player);
// The bound slots, at most the table's eight.
std::int32_t BoundControllerCount();
// The first bound slot that steers a player of the team, or -1; and how
// many bound slots do.
std::int32_t FirstControllerOfTeam(std::int32_t team);
std::int32_t CountTeamControllers(std::int32_t team);
// The match settings' option word of a slot (0 for no slot), and whether it
// has an option.
std::uint16_t ControllerOptions(std::int32_t slot);
bool ControllerHasOption(std::int32_t slot, std::uint16_t mask);
// The newest input of a slot (the entry at its ring index).
const ControlInput& CurrentControlInput(std::int32_t slot);

// Button bits of Held and Released.
inline constexpr std::uint32_t CONTROL_SHOOT = 0x01;
inline constexpr std::uint32_t CONTROL_CHIP = 0x02;
inline constexpr std::uint32_t CONTROL_PASS = 0x04;
inline constexpr std::uint32_t CONTROL_POWER = 0x08;
inline constexpr std::uint32_t CONTROL_AIM_LEFT = 0x10;
inline constexpr std::uint32_t CONTROL_CANCEL = 0x20;
inline constexpr std::uint32_t CONTROL_AIM_RIGHT = 0x40;
inline constexpr std::uint32_t CONTROL_ONE_TWO = 0x80;

// First-time kick requests in LatchedButtons.
inline constexpr std::uint16_t kLatchedShot = 1;
inline constexpr std::uint16_t kLatchedPass = 2;
inline constexpr std::uint16_t kLatchedHeader = 4;
// Header and volley requests in AerialRequest.
inline constexpr std::uint16_t kAerialHeader = 1;
inline constexpr std::uint16_t kAerialVolley = 4;      // a volley at goal
inline constexpr std::uint16_t kAerialPassVolley = 8;  // a volley to a team-mate

// Latches the newest pressed buttons of every bound slot as first-time
// kick requests (open play only).
void ControlButtons();

// Match set-up: the key maps from the settings, devices free, slots reset.
void InitialiseControllers();
void ShutdownControllers();
void CopyControlSettings();
// Binds `slot` to a device type (0..5) for a team (0 or 1); a bad slot,
// device or team is refused (false).
bool BindController(std::int32_t slot, std::int32_t device_type, std::int32_t team);
void UnbindController(std::int32_t slot);
// Binds every bound slot's device again to its team, in slot order, so that
// each steers the record a fresh binding gives it (the match set-up's reset
// leaves the bindings but frees the records they steered).
void RebindControllers();
void RebindControllersWith(std::int32_t device_type, std::int32_t team);
// After each shoot-out kick with option 0x200 the one controller changes sides.
void RebindFirstControllerOnly();
void ResetControllers();
// The match set-up's clearing of every slot and team list.
void ClearControllerSlots();
// Each bound slot's ring moves on to a cleared newest entry.
void AdvanceInputRings();
// A peer's input kept inside what a device can give: axes +-5000, camera
// words +-4096.
ControlInput ClampControlInput(const ControlInput& input);
