// The input devices fed by the sdl backend, under SDL's offscreen video
// driver and its virtual joysticks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/backend/backend.h"
#include "host/dinput/dinput.h"

namespace dinput {
namespace {

// Fixture that switches the host to the SDL backend before the DirectInput object is created, and
// releases the devices a test made before the system they came from.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The trial start only finds out whether the offscreen driver works here. SDL is shut down
    // again straight away, so the backend meets a library that is not yet initialised.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Quit();
    host::UseBackend(host::SdlBackend());
    ASSERT_EQ(DirectInputCreateA(nullptr, DIRECTINPUT_VERSION, &system_, nullptr), DI_OK);
  }
  void TearDown() override {
    for (Device* d : made_) d->Release();
    // A skip in SetUp still runs TearDown, and then system_ is still null.
    if (system_) system_->Release();
  }

  Device* Make(const GUID& guid, const DIDATAFORMAT& format, DWORD buffer = 0) {
    Device* d = nullptr;
    EXPECT_EQ(system_->CreateDevice(guid, &d, nullptr), DI_OK);
    if (!d) return nullptr;
    // Recorded before the remaining calls, so the device is released even when one of them fails
    // its expectation.
    made_.push_back(d);
    EXPECT_EQ(d->SetDataFormat(&format), DI_OK);
    // Background cooperation keeps these tests independent of the window focus.
    EXPECT_EQ(d->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    if (buffer) {
      DIPROPDWORD p;
      p.dwData = buffer;
      EXPECT_EQ(d->SetProperty(DIPROP_BUFFERSIZE, &p.diph), DI_OK);
    }
    EXPECT_EQ(d->Acquire(), DI_OK);
    return d;
  }

  // The joysticks the enumeration lists, by name.
  std::vector<std::string> Joysticks() {
    std::vector<std::string> names;
    system_->EnumDevices(
        DIDEVTYPE_JOYSTICK,
        [](const DIDEVICEINSTANCEA* d, void* ref) {
          static_cast<std::vector<std::string>*>(ref)->push_back(d->tszInstanceName);
          return DIENUM_CONTINUE;
        },
        &names, DIEDFL_ATTACHEDONLY);
    return names;
  }

  DirectInput* system_ = nullptr;
  std::vector<Device*> made_;
};

// Puts a key event in SDL's own queue. Only the scancode is filled in, the key symbol stays zero,
// so the expected codes must come from the scancode.
void PushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  SDL_PushEvent(&e);
}

TEST_F(SdlInputTest, KeysArriveAsTheGamesKeyCodes) {
  Device* keyboard = Make(GUID_SysKeyboard, c_dfDIKeyboard, 10);
  PushKey(SDL_SCANCODE_ESCAPE, true);
  PushKey(SDL_SCANCODE_RALT, true);
  PushKey(SDL_SCANCODE_ESCAPE, false);
  DIDEVICEOBJECTDATA data[10];
  DWORD count = 10;
  ASSERT_EQ(keyboard->GetDeviceData(sizeof data[0], data, &count, 0), DI_OK);
  // One record per transition, in the order pushed: Escape down (0x01, 0x80), right Alt down
  // (0xB8), Escape up (data 0).
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(data[0].dwOfs, 0x01u);
  EXPECT_EQ(data[0].dwData, 0x80u);
  EXPECT_EQ(data[1].dwOfs, 0xB8u);
  EXPECT_EQ(data[2].dwData, 0u);
  std::uint8_t keys[256];
  ASSERT_EQ(keyboard->GetDeviceState(256, keys), DI_OK);
  EXPECT_EQ(keys[0x01], 0);
  EXPECT_EQ(keys[0xB8], 0x80);
}

TEST_F(SdlInputTest, GameControllerIsAPadWithItsButtonsAndAxesInPlace) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test pad";
  // Attached before the enumeration and before Make, since JoystickInstance(0) needs a joystick to
  // stand for.
  int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
  std::vector<std::string> names = Joysticks();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "Test pad");

  Device* pad = Make(JoystickInstance(0), c_dfDIJoystick);
  DIDEVCAPS caps;
  ASSERT_EQ(pad->GetCapabilities(&caps), DI_OK);
  EXPECT_EQ(caps.dwAxes, 6u);
  EXPECT_EQ(caps.dwButtons, 13u);
  EXPECT_EQ(caps.dwPOVs, 1u);

  SDL_Joystick* virt = SDL_JoystickOpen(device);
  ASSERT_NE(virt, nullptr);
  SDL_JoystickSetVirtualAxis(virt, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(virt, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  // Full right on X must read 65535 and the lowest Y must read 0. The right stick is left alone
  // and so reads its centre, 32767, while an untouched trigger reads 0.
  SDL_JoystickSetVirtualAxis(virt, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(virt, SDL_CONTROLLER_BUTTON_START, 1);
  SDL_JoystickSetVirtualButton(virt, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  DIJOYSTATE s;
  ASSERT_EQ(pad->Poll(), DI_OK);
  ASSERT_EQ(pad->GetDeviceState(sizeof s, &s), DI_OK);
  EXPECT_EQ(s.lX, 65535);
  EXPECT_EQ(s.lY, 0);
  EXPECT_EQ(s.lZ, 32767);
  EXPECT_EQ(s.rglSlider[0], 0) << "a trigger at rest";
  EXPECT_EQ(s.rglSlider[1], 65535);
  EXPECT_EQ(s.rgbButtons[9], 0x80) << "start is the menu button";
  EXPECT_EQ(s.rgbButtons[7], 0x80) << "the right trigger pressed";
  EXPECT_EQ(s.rgbButtons[0], 0);
  // The d-pad arrives as a hat angle in hundredths of a degree, so left is 270 * 100.
  EXPECT_EQ(s.rgdwPOV[0], 27000u);

  SDL_JoystickClose(virt);
  SDL_JoystickDetachVirtual(device);
  EXPECT_EQ(pad->Poll(), DIERR_INPUTLOST) << "unplugged";
  EXPECT_TRUE(Joysticks().empty());
}

}  // namespace
}  // namespace dinput
