#include "frontend/input_devices.h"

#include "match/controls/controllers.h"
#include "platform/input.h"
#include "records/control_settings.h"

namespace {

constexpr int kSpareKeySlotsOfFirstJoystick = 8;
constexpr int kSpareKeySlotsOfOtherJoysticks = 4;
// The number keys 1..7, then 1 again, for the buttons a joystick lacks.
constexpr std::int32_t kSpareKeys[kSpareKeySlotsOfFirstJoystick] = {2, 3, 4, 5, 6, 7, 8, 2};
// A joystick's count is kept only while the controls screen can show it.
constexpr std::int32_t kShownButtonLimit = 11;

constexpr std::int32_t kKeyboardDefaults[2][kControlSettingEntries] = {
    // numeric pad 1, 2, 0, 4, 6, 5, 3, Enter; the arrows
    {0x4F, 0x50, 0x52, 0x4B, 0x4D, 0x4C, 0x51, 0x9C, 0xC8, 0xD0, 0xCB, 0xCD},
    // C, V, Space, D, G, F, B, N; A, Z, the key left of Z, X
    {0x2E, 0x2F, 0x39, 0x20, 0x22, 0x21, 0x30, 0x31, 0x1E, 0x2C, 0x56, 0x2D},
};

std::int32_t ButtonCountOf(std::int32_t controller) {
  if (controller < 0 || controller >= kControllerCount) return 0;
  const auto buttons = ExInput.ExControllers[controller].caps.dwButtons;
  return buttons < kControllerButtons ? static_cast<std::int32_t>(buttons) : kControllerButtons;
}

}  // namespace

void SelectDefaultInputDevices() {
  std::int32_t* slots = ControlSettings.SlotDevices;
  for (int s = 0; s < kDeviceSlots; ++s) slots[s] = kNoDevice;
  std::int32_t* joysticks = ControllerSlots.PadControllerIndex;
  for (int j = 0; j < kJoysticks; ++j) joysticks[j] = kNoDevice;
  std::int32_t next = 0;
  for (int j = 0; j < kJoysticks; ++j) {
    while (next < kControllerCount && !(ExInput.ExControllers[next].flags & CONTROLLER_DEVICE)) ++next;
    if (next >= kControllerCount || !ExAcquireController(next)) break;
    joysticks[j] = next++;
  }
  // A slot names pad 1..4 as 0..3, since 4 and 5 are the keyboard sets.
  int slot = 0;
  while (slot < kJoysticks && joysticks[slot] != kNoDevice) {
    slots[slot] = slot;
    ++slot;
  }
  slots[slot] = kDeviceKeyboardSet1;
  slots[slot + 1] = kDeviceKeyboardSet2;
}

void SetDefaultControls() {
  auto& rows = ControlSettings.ControlMap;
  auto& flags = ControlSettings.ControlIsKey;
  for (int j = 0; j < kJoysticks; ++j) {
    for (int e = 0; e < kControlSettingEntries; ++e) {
      rows[j][e] = e;
      flags[j][e] = 0;
    }
    const std::int32_t controller = ControllerSlots.PadControllerIndex[j];
    if (controller == kNoDevice) continue;
    const std::int32_t buttons = ButtonCountOf(controller);
    if (buttons < kShownButtonLimit) ControlSettings.PadButtonCount[j] = buttons;
    // The first joystick may lend keys to all eight buttons, the others to
    // the four that play the ball.
    const int spare = j == 0 ? kSpareKeySlotsOfFirstJoystick : kSpareKeySlotsOfOtherJoysticks;
    for (std::int32_t e = buttons; e < spare; ++e) {
      rows[j][e] = kSpareKeys[e - buttons];
      flags[j][e] = 1;
    }
  }
  for (int k = 0; k < 2; ++k) {
    for (int e = 0; e < kControlSettingEntries; ++e) {
      rows[kKeyboardSet1Row + k][e] = kKeyboardDefaults[k][e];
      flags[kKeyboardSet1Row + k][e] = 1;
    }
  }
}

void MapJoystickKeys() {
  for (int slot = 0; slot < kJoysticks; ++slot) {
    const std::int32_t joystick = ControlSettings.SlotDevices[slot];
    if (joystick < 0 || joystick >= kJoysticks) continue;
    const std::int32_t controller = ControllerSlots.PadControllerIndex[joystick];
    if (controller < 0) continue;
    for (int e = 0; e < kButtonMapEntries; ++e)
      if (ControlSettings.ControlIsKey[joystick][e] == 1)
        ExMapControllerButton(controller, ControlSettings.ControlMap[joystick][e], e);
  }
}
