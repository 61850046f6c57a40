// The controllers: joysticks found at start, keyboard keys mapped onto their
// buttons and axes, and the read that folds the two together.
#include <algorithm>
#include <cstring>

#include "platform/input.h"

using namespace dinput;

namespace {

// Guards each index into ExControllers that comes from a caller.
bool ValidController(std::int32_t n) { return n >= 0 && n < kControllerCount; }

// Reads the array that the last ExPollKeyboard filled, so mapped keys are only as fresh as that
// poll.
bool KeyDown(std::uint8_t key) { return (ExInput.ExKeyState[key] & 0x80) != 0; }

// Where axis i of a controller lies in the joystick state: x, y, z, the
// z rotation, then the two sliders.
LONG& Axis(DIJOYSTATE& state, int i) {
  // The result refers into the caller's state, so writing to it changes the axis there. The index
  // isn't checked and must be 0 to 5.
  LONG* axes[6] = {&state.lX, &state.lY, &state.lZ, &state.lRz, &state.rglSlider[0],
                   &state.rglSlider[1]};
  return *axes[i];
}

// A read that fails reports a centred stick and no buttons, so that it never
// looks like a stick pushed hard into one corner.
void CentredState(DIJOYSTATE& state) {
  state = DIJOYSTATE{};
  state.lX = state.lY = state.lZ = state.lRx = state.lRy = state.lRz = kAxisCentre;
  state.rglSlider[0] = state.rglSlider[1] = kAxisCentre;
  // A hat value of 0 means pushed up, so the hats need their own centred value rather than the
  // cleared one.
  for (DWORD& pov : state.rgdwPOV) pov = kHatCentred;
}

}  // namespace

// This drops the maps and the device pointers but frees no device: the joysticks belong to the
// list in ExInput.joysticks.
std::int32_t ExClearControllers() {
  for (ControllerDevice& c : ExInput.ExControllers) c = ControllerDevice{};
  return 0;
}

// Existing key maps are lost here, even when it returns E_FAIL, so map keys after enumerating.
std::int32_t ExEnumerateJoysticks() {
  ExClearControllers();
  ExInput.joystick_count = 0;
  if (!ExInput.ExDirectInput) return E_FAIL;
  return ExInput.ExDirectInput->EnumDevices(DIDEVTYPE_JOYSTICK, ExJoystickEnumCallback,
                                            &ExInput.joysticks, DIEDFL_ATTACHEDONLY);
}

BOOL ExJoystickEnumCallback(const DIDEVICEINSTANCEA* description, void* list) {
  // Only 16 controller records exist: further joysticks are left out.
  if (!description || ExInput.joystick_count >= kControllerCount) return DIENUM_CONTINUE;
  auto* joystick = new InputDevice(description->guidInstance);
  joystick->device_type = description->dwDevType;
  std::memcpy(joystick->instance_name, description->tszInstanceName, sizeof joystick->instance_name);
  std::memcpy(joystick->product_name, description->tszProductName, sizeof joystick->product_name);
  joystick->instance_name[sizeof joystick->instance_name - 1] = 0;
  joystick->product_name[sizeof joystick->product_name - 1] = 0;
  // Appending at the tail keeps the list in the order of enumeration. The list owns the device
  // from here on, even if the set-up below fails.
  auto** tail = static_cast<InputDevice**>(list);
  while (*tail) tail = &(*tail)->next;
  *tail = joystick;

  ControllerDevice& record = ExInput.ExControllers[ExInput.joystick_count];
  record.device = joystick;
  record.caps = DIDEVCAPS{};
  if (!Failed(joystick->SetDataFormat(&c_dfDIJoystick)) &&
      !Failed(joystick->SetCooperativeLevel(DISCL_EXCLUSIVE | DISCL_FOREGROUND)) && joystick->device2 &&
      !Failed(joystick->device2->GetCapabilities(&record.caps))) {
    record.flags = CONTROLLER_DEVICE;
    // Kept apart because mapping keys can raise caps.dwAxes. A two-axis stick mapped up to axis 3
    // has a count of 4 but still 2 axes of its own.
    record.own_axis_count = record.caps.dwAxes;
    // The count rises only on success, so the next joystick takes over a record whose set-up
    // failed and the used records stay contiguous.
    ++ExInput.joystick_count;
  } else {
    record.flags = 0;
    record.device = nullptr;
  }
  return DIENUM_CONTINUE;
}

// A controller made of keys alone has nothing to acquire and succeeds.
std::int32_t ExAcquireController(std::int32_t n) {
  if (!ValidController(n)) return 0;
  ControllerDevice& c = ExInput.ExControllers[n];
  if ((c.flags & CONTROLLER_DEVICE) && c.device && Failed(c.device->Acquire())) return 0;
  c.flags |= CONTROLLER_ACQUIRED;
  return 1;
}

std::int32_t ExMapControllerButton(std::int32_t n, std::int32_t key, std::int32_t button) {
  if (!ValidController(n) || button < 0 || button >= kControllerButtons) return 0;
  ControllerDevice& c = ExInput.ExControllers[n];
  c.flags |= CONTROLLER_BUTTON_MAP;
  c.button_map[button] = static_cast<std::uint8_t>(key);
  // The count only grows: mapping button 5 makes it at least 6, and a device that reports more
  // keeps its own number.
  c.caps.dwButtons = std::max<DWORD>(c.caps.dwButtons, static_cast<DWORD>(button + 1));
  return 1;
}

// An even half is the key for an axis's low end and the following odd half the key for its high
// end. Half 5 is thus the high end of axis 2 and makes the count at least 3.
std::int32_t ExMapControllerAxis(std::int32_t n, std::int32_t key, std::int32_t half) {
  if (!ValidController(n) || half < 0 || half >= kControllerAxisKeys) return 0;
  ControllerDevice& c = ExInput.ExControllers[n];
  c.flags |= CONTROLLER_AXIS_MAP;
  c.axis_map[half] = static_cast<std::uint8_t>(key);
  c.caps.dwAxes = std::max<DWORD>(c.caps.dwAxes, static_cast<DWORD>(half / 2 + 1));
  return 1;
}

std::int32_t ExReadController(std::int32_t n, DIJOYSTATE* state) {
  *state = DIJOYSTATE{};
  if (!ValidController(n)) {
    CentredState(*state);
    return 0;
  }
  ControllerDevice& c = ExInput.ExControllers[n];
  if ((c.flags & CONTROLLER_DEVICE) && c.device) {
    // Some joysticks only refresh their state when polled. The result is ignored because the state
    // read below decides success.
    c.device->Poll();
    if (!c.device->device2 ||
        Failed(c.device->device2->GetDeviceState(sizeof(DIJOYSTATE), state))) {
      CentredState(*state);
      return 0;
    }
  }
  // Keys only add presses, so a button held on the device stays down. A map entry of 0 means no
  // key.
  if (c.flags & CONTROLLER_BUTTON_MAP)
    for (int i = 0; i < kControllerButtons; ++i)
      if (c.button_map[i] && KeyDown(c.button_map[i])) state->rgbButtons[i] = 0x80;
  DWORD count = c.caps.dwAxes;
  // Axis can address six axes, so with a larger count the axis keys are left out.
  if ((c.flags & CONTROLLER_AXIS_MAP) && count >= 1 && count <= 6) {
    for (int i = static_cast<int>(count) - 1; i >= 0; --i) {
      LONG& axis = Axis(*state, i);
      // Axes beyond the device's own would otherwise keep the cleared 0, which is the low end.
      if (c.own_axis_count <= static_cast<DWORD>(i)) axis = kAxisCentre;
      if (KeyDown(c.axis_map[2 * i])) axis = kAxisLow;
      // With both keys down the low key has just set 0, so the high key brings the axis back to
      // 32767 instead of 65535. A stick held at 0 is centred by the high key in the same way.
      if (KeyDown(c.axis_map[2 * i + 1])) axis = axis != 0 ? kAxisHigh : kAxisCentre;
    }
  }
  return 1;
}
