// The input system's devices and the keyboard and mouse set-up.
#include "platform/input.h"

#include "platform/errors.h"
#include "platform/window.h"

using namespace dinput;

// Makes the device in two steps: the first interface from CreateDevice, then the second by
// QueryInterface on it. If only the second step fails, `device` is kept so that ReleaseDevice can
// still free it, and create_result holds that step's error.
InputDevice::InputDevice(const GUID& instance) : instance_guid(instance) {
  create_result = ExInput.ExDirectInput ? ExInput.ExDirectInput->CreateDevice(instance, &device, nullptr)
                                        : E_FAIL;
  if (Failed(create_result)) {
    device = nullptr;
    return;
  }
  void* second = nullptr;
  create_result = device->QueryInterface(IID_IDirectInputDevice2, &second);
  device2 = Failed(create_result) ? nullptr : static_cast<Device*>(second);
}

// Unacquire goes through device2, which ReleaseDevice sets to null, so it has to come first.
InputDevice::~InputDevice() {
  Unacquire();
  ReleaseDevice();
}

HRESULT InputDevice::SetDataFormat(const DIDATAFORMAT* format) {
  return device2 ? device2->SetDataFormat(format) : E_FAIL;
}

// The window handle is read at the time of the call, so the window must exist before input is set
// up.
HRESULT InputDevice::SetCooperativeLevel(std::uint32_t flags) {
  return device2 ? device2->SetCooperativeLevel(ExWindow.ExWindowHandle, flags) : E_FAIL;
}

namespace {

bool NeedsAcquire(HRESULT result) { return result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED; }

// Runs a read; when the device was lost or not acquired, acquires it and,
// when that works, runs the read once more. A failing acquire gives its own code.
template <typename Read>
HRESULT WithReacquire(InputDevice& input, Read read) {
  // `read` can run twice, so it must set up afresh whatever its first run may have changed.
  HRESULT result = read();
  if (!NeedsAcquire(result)) return result;
  HRESULT acquired = input.Acquire();
  if (Failed(acquired)) return acquired;
  return read();
}

}  // namespace

HRESULT InputDevice::Poll() {
  if (!device2) return E_FAIL;
  return WithReacquire(*this, [&] { return device2->Poll(); });
}

HRESULT InputDevice::GetDeviceData(std::uint32_t object_size, DIDEVICEOBJECTDATA* data,
                                   std::uint32_t* count, std::uint32_t flags) {
  if (!device2) return E_FAIL;
  // The count goes in as the room in `data` and comes out as the number of events read. It is put
  // back before each try; if a failed read left 0 there, the retry would ask for no events.
  std::uint32_t wanted = count ? *count : 0;
  HRESULT result = WithReacquire(*this, [&] {
    if (count) *count = wanted;
    return device2->GetDeviceData(object_size, data, count, flags);
  });
  // An overflow means older events were lost but the read itself worked, so callers see it as
  // DI_OK.
  return result == DI_BUFFEROVERFLOW ? DI_OK : result;
}

HRESULT InputDevice::GetDeviceState(std::uint32_t size, void* data) {
  if (!device2) return E_FAIL;
  return WithReacquire(*this, [&] { return device2->GetDeviceState(size, data); });
}

HRESULT InputDevice::Acquire() { return device2 ? device2->Acquire() : E_FAIL; }
HRESULT InputDevice::Unacquire() { return device2 ? device2->Unacquire() : E_FAIL; }

// Releases until the reference count reaches 0, whoever holds the references, then clears both
// pointers so that a second call finds nothing to release.
std::int32_t InputDevice::ReleaseDevice() {
  if (device2)
    while (device2->Release() != 0) {
    }
  // Both interfaces are one object, so releasing one to 0 freed the other.
  if (!device2 && device)
    while (device->Release() != 0) {
    }
  device = nullptr;
  device2 = nullptr;
  return 0;
}

// A step that fails returns at once and leaves what was already made in ExInput. ExShutdownInput
// must then run before another try, because a non-null ExDirectInput gives E_FAIL here.
std::int32_t ExInitialiseInput() {
  if (ExInput.ExDirectInput) return E_FAIL;
  if (Failed(DirectInputCreateA(ExWindow.instance, DIRECTINPUT_VERSION, &ExInput.ExDirectInput,
                                nullptr))) {
    ExInput.ExDirectInput = nullptr;
    ExReportDirectXMissing();
  }

  ExInput.keyboard = new InputDevice(GUID_SysKeyboard);
  InputDevice& keyboard = *ExInput.keyboard;
  if (!keyboard.device2) return keyboard.create_result;
  HRESULT result = keyboard.SetDataFormat(&c_dfDIKeyboard);
  if (Failed(result)) return result;
  // DirectInput buffers no events by default, so GetDeviceData needs this size. It must be set
  // before Acquire, as the property cannot be changed on an acquired device.
  DIPROPDWORD buffer;
  buffer.diph.dwHow = DIPH_DEVICE;
  buffer.dwData = kKeyboardEvents;
  result = keyboard.device2->SetProperty(DIPROP_BUFFERSIZE, &buffer.diph);
  if (Failed(result)) return result;
  // A foreground device is lost when the window loses the focus, which is the case WithReacquire
  // handles on the next read.
  result = keyboard.SetCooperativeLevel(DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
  if (Failed(result)) return result;
  result = keyboard.Acquire();
  if (Failed(result)) return result;

  // The mouse is acquired by the match when it wants movement.
  ExInput.mouse = new InputDevice(GUID_SysMouse);
  InputDevice& mouse = *ExInput.mouse;
  if (!mouse.device2) return mouse.create_result;
  result = mouse.SetDataFormat(&c_dfDIMouse);
  if (Failed(result)) return result;
  result = mouse.SetCooperativeLevel(DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  if (Failed(result)) return result;
  return DI_OK;
}

void ExShutdownInput() {
  delete ExInput.keyboard;
  ExInput.keyboard = nullptr;
  delete ExInput.mouse;
  ExInput.mouse = nullptr;
  // The list head moves on before the delete, because `next` lives in the joystick being freed.
  while (InputDevice* joystick = ExInput.joysticks) {
    ExInput.joysticks = joystick->next;
    delete joystick;
  }
  // The controller records must not keep the joysticks just freed.
  for (ControllerDevice& c : ExInput.ExControllers) {
    if (!c.device) continue;
    c.device = nullptr;
    // Only the device's own bits go; the key maps stay in force. Flags of 11 (device, button map,
    // acquired) become 2.
    c.flags &= ~(CONTROLLER_DEVICE | CONTROLLER_ACQUIRED);
  }
  // The devices are gone by now, so the interface that made them is released last; the null
  // pointer lets ExInitialiseInput run again.
  if (ExInput.ExDirectInput)
    while (ExInput.ExDirectInput->Release() != 0) {
    }
  ExInput.ExDirectInput = nullptr;
}

void ExResetInputState() { ExInput = ExInputBlock{}; }
