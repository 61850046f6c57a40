// Keyboard, mouse and joysticks: the buffered keyboard with its small ring of
// pressed keys and their auto-repeat, the 256-entry key state, the mouse, and
// up to 16 controllers (a joystick, keyboard keys standing in for its buttons
// and axes, or both).
#pragma once

#include <cstdint>

#include "host/dinput/dinput.h"

// A device of the input system, made for one instance. Every operation goes
// through the second device interface, which is null when the device could
// not be made.
class InputDevice {
 public:
  explicit InputDevice(const dinput::GUID& instance);
  ~InputDevice();
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  dinput::HRESULT SetDataFormat(const dinput::DIDATAFORMAT* format);
  dinput::HRESULT SetCooperativeLevel(std::uint32_t flags);
  // The three reads re-acquire a lost or unacquired device once and retry.
  dinput::HRESULT Poll();
  dinput::HRESULT GetDeviceData(std::uint32_t object_size, dinput::DIDEVICEOBJECTDATA* data,
                                std::uint32_t* count, std::uint32_t flags);
  dinput::HRESULT GetDeviceState(std::uint32_t size, void* data);
  dinput::HRESULT Acquire();
  dinput::HRESULT Unacquire();
  std::int32_t ReleaseDevice();

  dinput::Device* device = nullptr;
  dinput::Device* device2 = nullptr;
  dinput::GUID instance_guid;
  std::uint32_t device_type = 0;
  char instance_name[260] = {};
  char product_name[260] = {};
  InputDevice* next = nullptr;
  // What making the device returned (DI_OK, or why `device2` is null).
  dinput::HRESULT create_result = dinput::DI_OK;
};

inline constexpr int kControllerCount = 16;
inline constexpr int kControllerButtons = 32;
inline constexpr int kControllerAxisKeys = 12;  // two keys for each of axes 0..5
inline constexpr int kKeyRingSize = 4;
inline constexpr int kKeyboardEvents = 10;      // the keyboard's event buffer
inline constexpr std::uint32_t kKeyRepeatDelay = 250;
inline constexpr std::uint32_t kKeyRepeatInterval = 125;

enum ControllerFlag : std::uint32_t {
  CONTROLLER_DEVICE = 1,
  CONTROLLER_BUTTON_MAP = 2,
  CONTROLLER_AXIS_MAP = 4,
  CONTROLLER_ACQUIRED = 8,
};

struct ControllerDevice {
  std::uint32_t flags = 0;
  dinput::DIDEVCAPS caps;
  InputDevice* device = nullptr;
  std::uint32_t own_axis_count = 0;
  std::uint8_t button_map[kControllerButtons] = {};
  std::uint8_t axis_map[kControllerAxisKeys] = {};  // low-end key, high-end key per axis
};

struct MouseState {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint8_t left = 0;
  std::uint8_t right = 0;
  std::uint8_t middle = 0;
};

struct KeyRing {
  std::uint8_t keys[kKeyRingSize] = {};
  std::uint32_t read = 0;
  std::uint32_t write = 0;
};

struct ExInputBlock {
  dinput::DirectInput* ExDirectInput = nullptr;
  InputDevice* keyboard = nullptr;
  InputDevice* mouse = nullptr;
  InputDevice* joysticks = nullptr;  // every joystick made, in enumeration order
  std::uint8_t ExKeyState[256] = {};
  KeyRing ExKeyRing;
  std::int32_t held_key = 0;
  std::uint32_t next_repeat_time = 0;
  ControllerDevice ExControllers[kControllerCount];
  std::int32_t joystick_count = 0;
};
inline ExInputBlock ExInput;

// 0 (DI_OK) when the keyboard and the mouse are set up; E_FAIL when input
// is already set up; else the error code of the step that failed. Without
// the input interface it shows the DirectX box and ends the program.
std::int32_t ExInitialiseInput();
void ExShutdownInput();
// 0 (DI_OK) when the joysticks were enumerated; E_FAIL without input; else
// the enumeration's error code.
std::int32_t ExEnumerateJoysticks();
// Always DIENUM_CONTINUE (1): a joystick that cannot be set up is left out.
dinput::BOOL ExJoystickEnumCallback(const dinput::DIDEVICEINSTANCEA* description, void* list);
// Always 0.
std::int32_t ExClearControllers();
// 1 when acquired (or nothing to acquire); 0 for a bad number or a refusal.
std::int32_t ExAcquireController(std::int32_t n);
// Both give 1 when mapped; 0 for a bad controller, button or axis half.
std::int32_t ExMapControllerButton(std::int32_t n, std::int32_t key, std::int32_t button);
std::int32_t ExMapControllerAxis(std::int32_t n, std::int32_t key, std::int32_t half);
// 1 when read; 0 for a bad number or a failed read (a centred state then).
std::int32_t ExReadController(std::int32_t n, dinput::DIJOYSTATE* state);

void ExPollKeyboard();
// The next key typed, never 0; it waits for one and cannot fail.
std::int32_t ExGetKey();
// 1 when a key is waiting; 0 when none is.
std::int32_t ExKeyWaiting();
void ExFlushKeys();
// Losing the focus stops a held key from repeating.
void ExClearHeldKey();

// 1 when read; 0 when the cursor is outside the window's picture (the state
// stays as it was).
std::int32_t ExReadMouse(MouseState* state);
// 1 when read; 0 without a mouse or when the read fails.
std::int32_t ExReadMouseDevice(dinput::DIMOUSESTATE* state);
// Always 0, whether the mouse is acquired or let go.
std::int32_t ExSetMouseAcquired(std::int32_t acquired);

// Back to the state at load (tests); releases nothing.
void ExResetInputState();
