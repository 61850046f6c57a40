#include "match/controls/input_stage.h"

#include <cstring>

#include "host/dinput/dinput.h"
#include "match/session_words.h"
#include "platform/input.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/view_setup.h"

namespace {

// The button bit of each map entry, in the order the maps list them.
constexpr std::uint32_t kEntryButtons[kButtonMapEntries] = {
    CONTROL_POWER,  CONTROL_PASS,    CONTROL_CHIP,      CONTROL_SHOOT,
    CONTROL_CANCEL, CONTROL_ONE_TWO, CONTROL_AIM_RIGHT, CONTROL_AIM_LEFT,
};

enum KeyMapDirection : int { KEY_UP = 8, KEY_DOWN = 9, KEY_LEFT = 10, KEY_RIGHT = 11 };

constexpr std::int16_t kKeyAxisStep = 4096;
constexpr int kMenuButton = 9;  // the tenth button byte: the pause menu's button

// A stick axis over its 0..65535 range, as a share of the whole.
constexpr double kAxisScale = 1.5259021896696422e-5;
// Between these shares the stick counts as centred; the ends belong to it.
constexpr double kDeadZoneLow = 0.3;
constexpr double kDeadZoneHigh = 0.7;
constexpr float kCentredShare = 0.5f;

bool Down(std::uint8_t state) { return (state & 0x80) != 0; }

bool Detecting() { return ControllerSlots.ReaderDetectMode != 0; }

std::int32_t ReadKeyboard(ControlInput& entry, const std::uint8_t (&map)[kKeyMapEntries]) {
  const std::uint8_t* now = ExInput.ExKeyState;
  const std::uint8_t* before = ControllerSlots.PreviousKeyState;
  const bool detect = Detecting();
  std::int32_t result = 0;
  for (int e = 0; e < kButtonMapEntries; ++e) {
    const std::uint8_t key = map[e];
    if (Down(now[key])) {
      entry.Held |= kEntryButtons[e];
      result = 1;
      if (detect && !Down(before[key])) entry.Released |= kEntryButtons[e];
    } else if (!detect && Down(before[key])) {
      entry.Released |= kEntryButtons[e];
    }
  }
  struct Direction {
    int map_entry;
    std::int16_t* axis;
    std::int16_t step;
  };
  const Direction directions[] = {
      {KEY_UP, &entry.AxisZ, static_cast<std::int16_t>(-kKeyAxisStep)},
      {KEY_DOWN, &entry.AxisZ, kKeyAxisStep},
      {KEY_LEFT, &entry.AxisX, static_cast<std::int16_t>(-kKeyAxisStep)},
      {KEY_RIGHT, &entry.AxisX, kKeyAxisStep},
  };
  for (const Direction& d : directions) {
    const std::uint8_t key = map[d.map_entry];
    // A menu moves one step a press; play follows the key while it is held.
    const bool counts = detect ? Down(now[key]) && !Down(before[key]) : Down(now[key]);
    if (!counts) continue;
    *d.axis = static_cast<std::int16_t>(*d.axis + d.step);
    result = 1;
  }
  return result;
}

// One axis of a stick: its movement when it lies outside the dead zone.
bool OutsideDeadZone(double share) { return share < kDeadZoneLow || share > kDeadZoneHigh; }
bool InsideDeadZone(float share) { return share > kDeadZoneLow && share < kDeadZoneHigh; }
std::int16_t AxisMovement(double share) {
  return static_cast<std::int16_t>(static_cast<std::int32_t>(10000.0 * share - 5000.0));
}

std::int32_t ReadJoystickOfType(ControlInput& entry, std::int32_t joystick) {
  return ReadJoystick(entry, joystick, ControllerSlots.PadControllerIndex[joystick],
                      ControllerSlots.JoystickStates[joystick]);
}

// Runs one reader the way the menus do: press edges, not held buttons.
std::int32_t ReadDetecting(ControlInput& entry, std::int32_t device_type) {
  ControllerSlots.ReaderDetectMode = 1;
  const std::int32_t result = ControllerReaderTable[device_type](entry);
  ControllerSlots.ReaderDetectMode = 0;
  return result;
}

// The menus read nothing while input is skipped, and count the skip down.
bool SkippingInput() {
  if (ControllerSlots.InputSkipTicks == 0) return false;
  --ControllerSlots.InputSkipTicks;
  return true;
}

bool IsAttractMatch() { return (CurrentSettings().MatchFlags & MATCH_ATTRACT) != 0; }

}  // namespace

void ReadAllControllers() {
  const bool network = NetGame.NetworkGame != 0;
  if (!network) {
    AdvanceInputRings();
    // The key-state copy waits too, so that a key let go during the skip
    // is not taken for a release afterwards.
    if (SkippingInput()) return;
  }
  InputStageHooks.HandleMatchSystemKeys();
  ControllerSlots.MenuButtonHeld = 0;
  ControllerSlots.MenuButtonPressed = 0;
  if (network) {
    InputStageHooks.NetUpdate();
  } else {
    for (std::int32_t slot = 0; slot < BoundControllerCount(); ++slot) {
      ControllerRecord& controller = ControllerSlots.Controllers[slot];
      std::int32_t ring = controller.RingIndex;
      if (ring < 0 || ring >= kInputRingLength) ring = 0;
      ControlInput& entry = controller.Inputs[ring];
      if (ControllerReader reader = ControllerSlots.SlotReaders[slot]) reader(entry);
      // The heading of the view last drawn, so that "up" on the stick is
      // away from the camera.
      entry.HeadingCos = static_cast<std::int16_t>(ViewSetup.HeadingCos4096);
      entry.HeadingSin = static_cast<std::int16_t>(ViewSetup.HeadingSin4096);
    }
    // Any key or button of a device nobody plays with ends the demonstration.
    if (IsAttractMatch()) {
      for (std::int32_t type = 0; type < kDeviceTypes; ++type) {
        if (ControllerSlots.DeviceInUse[type]) continue;
        ControlInput scratch;
        if (ControllerReaderTable[type](scratch)) MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
      }
    }
  }
  std::memcpy(ControllerSlots.PreviousKeyState, ExInput.ExKeyState, sizeof ControllerSlots.PreviousKeyState);
}

std::int32_t ReadControllerOfType(ControlInput& entry, std::int32_t device_type) {
  if (SkippingInput()) return -1;
  if (device_type < 0 || device_type >= kDeviceTypes) return -1;
  return ReadDetecting(entry, device_type) ? device_type : -1;
}

std::int32_t DetectActiveController(ControlInput& entry) {
  if (SkippingInput()) return -1;
  for (std::int32_t type = 0; type < kDeviceTypes; ++type)
    if (ReadDetecting(entry, type)) return type;
  return -1;
}

std::int32_t ReadKeyboardSet1(ControlInput& entry) { return ReadKeyboard(entry, ControllerSlots.KeyMap1); }
std::int32_t ReadKeyboardSet2(ControlInput& entry) { return ReadKeyboard(entry, ControllerSlots.KeyMap2); }
std::int32_t ReadJoystick1(ControlInput& entry) { return ReadJoystickOfType(entry, 0); }
std::int32_t ReadJoystick2(ControlInput& entry) { return ReadJoystickOfType(entry, 1); }
std::int32_t ReadJoystick3(ControlInput& entry) { return ReadJoystickOfType(entry, 2); }
std::int32_t ReadJoystick4(ControlInput& entry) { return ReadJoystickOfType(entry, 3); }

std::int32_t ReadJoystick(ControlInput& entry, std::int32_t joystick, std::int32_t device,
                          std::uint8_t* state) {
  if (device < 0 || joystick < 0 || joystick >= kJoysticks || !state) return 0;
  std::uint8_t previous[kJoystickStateBytes];
  std::memcpy(previous, state, sizeof previous);
  dinput::DIJOYSTATE now;
  // A read that fails tells nothing of the stick or the buttons: the last
  // state stays the previous one, so a button let go meanwhile is still seen
  // as released at the next good read.
  if (!ExReadController(device, &now)) return 0;
  static_assert(sizeof now == kJoystickStateBytes);
  std::memcpy(state, &now, kJoystickStateBytes);

  const bool detect = Detecting();
  float* last = ControllerSlots.JoystickLastAxes[joystick];
  const double share[2] = {now.lX * kAxisScale, now.lY * kAxisScale};
  std::int16_t* axes[2] = {&entry.AxisX, &entry.AxisZ};
  std::int32_t result = 0;
  for (int a = 0; a < 2; ++a) {
    if (!OutsideDeadZone(share[a])) continue;
    // A menu takes a push once, when the stick leaves the centre.
    if (detect && !InsideDeadZone(last[a])) continue;
    *axes[a] = static_cast<std::int16_t>(*axes[a] + AxisMovement(share[a]));
    result = 1;
  }
  for (int a = 0; a < 2; ++a) last[a] = detect ? static_cast<float>(share[a]) : kCentredShare;

  const std::uint8_t* map = ControllerSlots.JoystickButtonMaps[joystick];
  for (int e = 0; e < kButtonMapEntries; ++e) {
    const std::uint8_t button = map[e];
    if (button >= kControllerButtons) continue;  // names no button of the state
    const bool held = Down(now.rgbButtons[button]);
    const bool was_held = Down(previous[kJoystickButtonBytes + button]);
    if (held) {
      entry.Held |= kEntryButtons[e];
      result = 2;
      if (detect && !was_held) entry.Released |= kEntryButtons[e];
    } else if (!detect && was_held) {
      entry.Released |= kEntryButtons[e];
    }
  }
  if (Down(now.rgbButtons[kMenuButton])) {
    ControllerSlots.MenuButtonHeld = 1;
    if (!Down(previous[kJoystickButtonBytes + kMenuButton])) ControllerSlots.MenuButtonPressed = 1;
    result = 2;
  }
  return result;
}
