// Our stand-in for the input interface of the game's platform: a system
// object that creates devices and lists the attached joysticks, and devices
// for the keyboard, the mouse and each joystick. A device is set up with a
// data format and a cooperative level, acquired, and then read either as an
// immediate state record or as a queue of buffered changes.
//
// The devices see every backend event (host/backend/event_hub.h) and pull new
// ones from the backend whenever the game reads them. A device acquired for
// the foreground is lost when the application loses the focus: its next read
// says so, and it must be acquired again once the focus is back.
#pragma once

#include <cstdint>
#include <vector>

#include "host/backend/backend.h"

namespace dinput {

using HRESULT = std::int32_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;

inline constexpr HRESULT DI_OK = 0;
inline constexpr HRESULT DI_NOEFFECT = 1;          // nothing to poll, already acquired ...
inline constexpr HRESULT DI_BUFFEROVERFLOW = 1;    // the event queue dropped events
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005);
inline constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000C);
inline constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001E);
inline constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AA);
inline constexpr HRESULT DIERR_NOTBUFFERED = static_cast<HRESULT>(0x80040207);
inline constexpr HRESULT DIERR_UNPLUGGED = static_cast<HRESULT>(0x80040209);
inline constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8007047E);

inline bool Failed(HRESULT result) { return result < 0; }

struct GUID {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};
  friend bool operator==(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16);

extern const GUID GUID_SysKeyboard;
extern const GUID GUID_SysMouse;
extern const GUID IID_IDirectInputDevice;
extern const GUID IID_IDirectInputDevice2;  // 5944E682-C92E-11CF-BFC7-444553540000
// The instance of the backend's joystick `index`.
GUID JoystickInstance(int index);

inline constexpr DWORD DIRECTINPUT_VERSION = 0x0500;

// Device types.
inline constexpr DWORD DIDEVTYPE_DEVICE = 1;
inline constexpr DWORD DIDEVTYPE_MOUSE = 2;
inline constexpr DWORD DIDEVTYPE_KEYBOARD = 3;
inline constexpr DWORD DIDEVTYPE_JOYSTICK = 4;

// Enumeration.
inline constexpr DWORD DIEDFL_ALLDEVICES = 0;
inline constexpr DWORD DIEDFL_ATTACHEDONLY = 1;
inline constexpr BOOL DIENUM_STOP = 0;
inline constexpr BOOL DIENUM_CONTINUE = 1;

// Cooperative levels.
inline constexpr DWORD DISCL_EXCLUSIVE = 1;
inline constexpr DWORD DISCL_NONEXCLUSIVE = 2;
inline constexpr DWORD DISCL_FOREGROUND = 4;
inline constexpr DWORD DISCL_BACKGROUND = 8;

// GetDeviceData flags.
inline constexpr DWORD DIGDD_PEEK = 1;

struct DIDEVICEINSTANCEA {
  DWORD dwSize = sizeof(DIDEVICEINSTANCEA);
  GUID guidInstance;
  GUID guidProduct;
  DWORD dwDevType = 0;
  char tszInstanceName[260] = {};
  char tszProductName[260] = {};
  GUID guidFFDriver;
  std::uint16_t wUsagePage = 0;
  std::uint16_t wUsage = 0;
};
static_assert(sizeof(DIDEVICEINSTANCEA) == 580);

struct DIDEVCAPS {
  DWORD dwSize = sizeof(DIDEVCAPS);
  DWORD dwFlags = 0;
  DWORD dwDevType = 0;
  DWORD dwAxes = 0;
  DWORD dwButtons = 0;
  DWORD dwPOVs = 0;
  DWORD dwFFSamplePeriod = 0;
  DWORD dwFFMinTimeResolution = 0;
  DWORD dwFirmwareRevision = 0;
  DWORD dwHardwareRevision = 0;
  DWORD dwFFDriverVersion = 0;
};
static_assert(sizeof(DIDEVCAPS) == 44);
inline constexpr DWORD DIDC_ATTACHED = 1;

// One buffered change: the byte offset of the object in the device's state
// record, its new value, when it happened and its place among all changes.
struct DIDEVICEOBJECTDATA {
  DWORD dwOfs = 0;
  DWORD dwData = 0;
  DWORD dwTimeStamp = 0;
  DWORD dwSequence = 0;
};
static_assert(sizeof(DIDEVICEOBJECTDATA) == 16);

struct DIMOUSESTATE {
  LONG lX = 0;   // movement since the previous read
  LONG lY = 0;
  LONG lZ = 0;   // wheel
  std::uint8_t rgbButtons[4] = {};
};
static_assert(sizeof(DIMOUSESTATE) == 16);

// Axes run 0..65535 with the centre at 32767; a hat reads its direction in
// hundredths of a degree, or 0xFFFFFFFF when centred.
struct DIJOYSTATE {
  LONG lX = 0;                 // 0
  LONG lY = 0;                 // 4
  LONG lZ = 0;                 // 8
  LONG lRx = 0;                // 12
  LONG lRy = 0;                // 16
  LONG lRz = 0;                // 20
  LONG rglSlider[2] = {};      // 24
  DWORD rgdwPOV[4] = {};       // 32
  std::uint8_t rgbButtons[32] = {};  // 48
};
static_assert(sizeof(DIJOYSTATE) == 80);

inline constexpr LONG kAxisLow = 0;
inline constexpr LONG kAxisCentre = 32767;
inline constexpr LONG kAxisHigh = 65535;
inline constexpr DWORD kHatCentred = 0xFFFFFFFF;

// Which state record a device fills; the three standard formats.
struct DIDATAFORMAT {
  DWORD dwSize = 24;
  DWORD dwObjSize = 16;
  DWORD dwFlags = 0;
  DWORD dwDataSize = 0;
  DWORD dwNumObjs = 0;
  DWORD kind = 0;  // which device family the objects of this format describe
};
extern const DIDATAFORMAT c_dfDIKeyboard;  // 256 bytes
extern const DIDATAFORMAT c_dfDIMouse;     // 16 bytes
extern const DIDATAFORMAT c_dfDIJoystick;  // 80 bytes

// Properties.
struct DIPROPHEADER {
  DWORD dwSize = 0;
  DWORD dwHeaderSize = sizeof(DIPROPHEADER);
  DWORD dwObj = 0;
  DWORD dwHow = 0;
};
struct DIPROPDWORD {
  DIPROPHEADER diph{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, 0};
  DWORD dwData = 0;
};
static_assert(sizeof(DIPROPDWORD) == 20);
inline constexpr DWORD DIPH_DEVICE = 0;
enum class Property : std::uint32_t { BufferSize = 1 };
// The property that sets the length of a device's event queue.
inline constexpr Property DIPROP_BUFFERSIZE = Property::BufferSize;

using HWND = void*;

class Device;
class DirectInput;

using EnumDevicesCallback = BOOL (*)(const DIDEVICEINSTANCEA* instance, void* ref);

// A device; the same object answers as the first and the second device
// interface. Reference counted: Release returns the count left and frees the
// device at 0.
class Device {
 public:
  DWORD AddRef();
  DWORD Release();
  HRESULT QueryInterface(const GUID& iid, void** out);

  HRESULT SetDataFormat(const DIDATAFORMAT* format);
  HRESULT SetCooperativeLevel(HWND window, DWORD flags);
  HRESULT SetProperty(Property property, const DIPROPHEADER* header);
  HRESULT GetCapabilities(DIDEVCAPS* caps);
  HRESULT Acquire();
  HRESULT Unacquire();
  HRESULT Poll();
  // `size` must be the data format's size.
  HRESULT GetDeviceState(DWORD size, void* data);
  // Takes up to *count changes (fewer when fewer wait) and says how many in
  // *count; DI_BUFFEROVERFLOW when changes were dropped since the last take.
  HRESULT GetDeviceData(DWORD object_size, DIDEVICEOBJECTDATA* data, DWORD* count, DWORD flags);

  struct Impl;
  Impl* impl = nullptr;

 private:
  friend class DirectInput;
  Device() = default;
  ~Device();
};

class DirectInput {
 public:
  DWORD AddRef();
  DWORD Release();
  HRESULT CreateDevice(const GUID& instance, Device** out, void* outer);
  HRESULT EnumDevices(DWORD type, EnumDevicesCallback callback, void* ref, DWORD flags);

 private:
  friend HRESULT DirectInputCreateA(void*, DWORD, DirectInput**, void*);
  DirectInput() = default;
  ~DirectInput() = default;
  DWORD references_ = 1;
};

HRESULT DirectInputCreateA(void* instance, DWORD version, DirectInput** out, void* outer);

// Backend axis values (-32768..32767) to the device's 0..65535, with the
// backend's rest value 0 at the centre 32767 and both ends reached.
LONG ScaleAxis(std::int32_t backend_value);

namespace testing {
enum class Operation : std::uint8_t {
  Create,
  CreateDevice,
  SetDataFormat,
  SetProperty,
  SetCooperativeLevel,
  GetCapabilities,
  Acquire,
  Poll,
  GetDeviceState,
  GetDeviceData,
};
// After `after` calls that work, the next `count` calls of the operation
// return `result` and do nothing.
void FailNext(Operation operation, HRESULT result, int count = 1, int after = 0);
// Replaces the backend's joystick list (the events still come by index).
void UseJoysticks(const std::vector<host::JoystickInfo>& joysticks);
// How many devices and system objects are alive.
int LiveDevices();
int LiveSystems();
// Forgets failures, joysticks and the state seen from events.
void Reset();
}  // namespace testing

}  // namespace dinput
