/*
 * Drives the keyboard, mouse and joystick devices through their public calls, with events injected
 * into the headless backend in place of hardware. The fixture resets the module's test controls,
 * creates one system object and releases what a test made. A test then usually makes a device,
 * acquires it, injects events and compares return codes and state records. The order matters:
 * acquisition decides which events count, and a list of joysticks has to be set up before a device
 * is made for one of them.
 */
#include "host/dinput/dinput.h"

#include <gtest/gtest.h>

#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/backend/headless.h"

namespace dinput {
namespace {

using host::Event;
using host::EventKind;

// Stamps the event with the current host time. What a, b and c mean depends on the kind: a key
// event has its code in a, a mouse move has x and y, and a joystick axis event has the joystick,
// the axis and the value.
void Inject(EventKind kind, int a = 0, int b = 0, int c = 0) {
  host::headless::InjectEvent(Event{kind, host::clock::Now(), a, b, c});
}

class DinputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::ActiveBackend();
    testing::Reset();
    ASSERT_EQ(DirectInputCreateA(nullptr, DIRECTINPUT_VERSION, &system_, nullptr), DI_OK);
  }
  void TearDown() override {
    // Devices go first, then the system object that made them.
    for (Device* d : made_) d->Release();
    system_->Release();
  }

  // A device set up the way the game sets up each kind.
  Device* Make(const GUID& guid, const DIDATAFORMAT& format, DWORD cooperation,
               DWORD buffer = 0) {
    // The device is returned unacquired, so a test can check what happens before Acquire and
    // choose when events start to count.
    Device* d = nullptr;
    EXPECT_EQ(system_->CreateDevice(guid, &d, nullptr), DI_OK);
    if (!d) return nullptr;
    made_.push_back(d);
    EXPECT_EQ(d->SetDataFormat(&format), DI_OK);
    EXPECT_EQ(d->SetCooperativeLevel(nullptr, cooperation), DI_OK);
    // A buffer of 0 leaves the property unset, and GetDeviceData then answers DIERR_NOTBUFFERED.
    if (buffer) {
      DIPROPDWORD p;
      p.dwData = buffer;
      EXPECT_EQ(d->SetProperty(DIPROP_BUFFERSIZE, &p.diph), DI_OK);
    }
    return d;
  }
  Device* Keyboard(DWORD buffer = 0) {
    return Make(GUID_SysKeyboard, c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, buffer);
  }

  DirectInput* system_ = nullptr;
  std::vector<Device*> made_;
};

// Follows one foreground keyboard through acquisition, loss of the focus and recovery.
TEST_F(DinputTest, ForegroundDeviceIsLostWithTheFocusAndAcquiredAgainAfterIt) {
  Device* keyboard = Keyboard();
  std::uint8_t keys[256];
  EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  EXPECT_EQ(keyboard->Acquire(), DI_NOEFFECT);
  Inject(EventKind::KeyDown, 0x1E);
  ASSERT_EQ(keyboard->GetDeviceState(256, keys), DI_OK);
  EXPECT_EQ(keys[0x1E], 0x80);
  EXPECT_EQ(keys[0x1F], 0);

  Inject(EventKind::Deactivate);
  // The loss is reported once as DIERR_INPUTLOST. After that the device counts as simply not
  // acquired, and it cannot be acquired again until the focus is back.
  EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_INPUTLOST);
  EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
  EXPECT_EQ(keyboard->Poll(), DIERR_NOTACQUIRED);
  EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);

  Inject(EventKind::Activate);
  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  ASSERT_EQ(keyboard->GetDeviceState(256, keys), DI_OK);
  EXPECT_EQ(keys[0x1E], 0) << "keys held when the focus went are up";
  // Polling an acquired keyboard has no effect to report, whereas an acquired joystick answers
  // DI_OK.
  EXPECT_EQ(keyboard->Poll(), DI_NOEFFECT);
}

// The counterpart of the foreground case: the same Deactivate event leaves a background device
// readable with no new Acquire.
TEST_F(DinputTest, BackgroundDeviceKeepsItsAcquisition) {
  Device* keyboard =
      Make(GUID_SysKeyboard, c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  Inject(EventKind::Deactivate);
  std::uint8_t keys[256];
  EXPECT_EQ(keyboard->GetDeviceState(256, keys), DI_OK);
}

TEST_F(DinputTest, BufferedQueueKeepsItsSizeAndReportsOverflowOnce) {
  Device* keyboard = Keyboard(3);
  Inject(EventKind::KeyDown, 0x10);  // before acquisition: not queued
  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  // Five presses meet a buffer of three: 0x1E, 0x30 and 0x2E are kept, while 0x20 and 0x12 are
  // lost. The oldest records survive, not the newest.
  for (int code : {0x1E, 0x30, 0x2E, 0x20, 0x12}) Inject(EventKind::KeyDown, code);

  DIDEVICEOBJECTDATA data[8];
  DWORD count = 8;
  // Peeking removes neither the records nor the overflow mark, so the next real read reports the
  // overflow again.
  ASSERT_EQ(keyboard->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, DIGDD_PEEK),
            DI_BUFFEROVERFLOW);
  EXPECT_EQ(count, 3u);
  // Reading two of the three records clears the overflow mark. The third then comes back with a
  // plain DI_OK.
  count = 2;
  ASSERT_EQ(keyboard->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0),
            DI_BUFFEROVERFLOW);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(data[0].dwOfs, 0x1Eu);
  EXPECT_EQ(data[0].dwData, 0x80u);
  EXPECT_EQ(data[1].dwOfs, 0x30u);
  EXPECT_LT(data[0].dwSequence, data[1].dwSequence);
  count = 8;
  ASSERT_EQ(keyboard->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0), DI_OK);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(data[0].dwOfs, 0x2Eu);

  // With the queue drained there is room again, so this release is recorded as usual.
  Inject(EventKind::KeyUp, 0x1E);
  count = 8;
  ASSERT_EQ(keyboard->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0), DI_OK);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(data[0].dwData, 0u);
}

TEST_F(DinputTest, CallsOutsideTheRulesAreRefused) {
  Device* unbuffered = Keyboard();
  ASSERT_EQ(unbuffered->Acquire(), DI_OK);
  DIDEVICEOBJECTDATA data[1];
  DWORD count = 1;
  EXPECT_EQ(unbuffered->GetDeviceData(sizeof data[0], data, &count, 0), DIERR_NOTBUFFERED);
  // The data format is fixed while the device is acquired.
  EXPECT_EQ(unbuffered->SetDataFormat(&c_dfDIKeyboard), DIERR_ACQUIRED);
  std::uint8_t big[256];
  // The size passed must match the data format, which is 256 bytes for the keyboard.
  EXPECT_EQ(unbuffered->GetDeviceState(16, big), DIERR_INVALIDPARAM);

  // Made by hand, because Make would already set the data format whose absence is tested here.
  Device* mouse = nullptr;
  ASSERT_EQ(system_->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
  made_.push_back(mouse);
  EXPECT_EQ(mouse->Acquire(), DIERR_INVALIDPARAM) << "no data format yet";
  EXPECT_EQ(mouse->SetDataFormat(&c_dfDIKeyboard), DIERR_INVALIDPARAM);
  // Exclusive and nonexclusive contradict each other, so the pair is refused even with a valid
  // foreground flag.
  EXPECT_EQ(mouse->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE |
                                                    DISCL_FOREGROUND),
            DIERR_INVALIDPARAM);
  DIDEVCAPS caps;
  caps.dwSize = 40;
  EXPECT_EQ(mouse->GetCapabilities(&caps), DIERR_INVALIDPARAM);

  Device* none = nullptr;
  // No joysticks were set up for this test, so index 0 names no device and the out pointer stays
  // null.
  EXPECT_EQ(system_->CreateDevice(JoystickInstance(0), &none, nullptr), DIERR_DEVICENOTREG);
  EXPECT_EQ(none, nullptr);
}

TEST_F(DinputTest, BothInterfacesAreOneObjectFreedAtTheLastRelease) {
  // Kept out of made_, because the test itself releases both references and TearDown must not do
  // so again.
  Device* d = nullptr;
  ASSERT_EQ(system_->CreateDevice(GUID_SysKeyboard, &d, nullptr), DI_OK);
  void* second = nullptr;
  // A successful query adds a reference to the same object, which is why two releases are needed
  // below: the first leaves 1, the second 0.
  ASSERT_EQ(d->QueryInterface(IID_IDirectInputDevice2, &second), DI_OK);
  EXPECT_EQ(second, d);
  GUID other = IID_IDirectInputDevice2;
  other.data1 = 1;
  // Starts out non-null to show that a failed query clears the pointer.
  void* none = d;
  EXPECT_EQ(d->QueryInterface(other, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(testing::LiveDevices(), 1);
  EXPECT_EQ(d->Release(), 1u);
  EXPECT_EQ(d->Release(), 0u);
  EXPECT_EQ(testing::LiveDevices(), 0);
  EXPECT_EQ(testing::LiveSystems(), 1);
}

TEST_F(DinputTest, AxisScaling) {
  struct Case {
    std::int32_t backend;
    LONG device;
  };
  // Both -1 and 0 give the centre, 32767. Going up, 1 gives 32768 and 16384 gives 49151, each
  // 32767 more than the input, while 32767 has to reach the full 65535, which is 32768 more.
  // Values outside the 16-bit range are clamped to 0 or 65535.
  for (Case c : {Case{-32768, 0}, Case{-32767, 1}, Case{-1, 32767}, Case{0, 32767},
                 Case{1, 32768}, Case{16384, 49151}, Case{-16384, 16384}, Case{32767, 65535},
                 Case{100000, 65535}, Case{-100000, 0}})
    EXPECT_EQ(ScaleAxis(c.backend), c.device) << c.backend;
}

TEST_F(DinputTest, JoystickStateFollowsItsEventsInTheRecordLayout) {
  // Each entry gives the name and the numbers of axes, buttons and hats.
  testing::UseJoysticks({{"Pad", 6, 12, 1}, {"Stick", 2, 4, 0}});
  Device* pad = Make(JoystickInstance(0), c_dfDIJoystick, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  Device* stick = Make(JoystickInstance(1), c_dfDIJoystick, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  ASSERT_EQ(pad->Acquire(), DI_OK);
  ASSERT_EQ(stick->Acquire(), DI_OK);
  EXPECT_EQ(pad->Poll(), DI_OK);

  // The step 13107 is 65535 / 5, so the six axes are spread evenly from -32768 on axis 0 to 32767
  // on axis 5. Each record field therefore has its own value, and a swapped pair would show.
  for (int axis = 0; axis < 6; ++axis) Inject(EventKind::JoyAxis, 0, axis, -32768 + axis * 13107);
  Inject(EventKind::JoyButtonDown, 0, 11);
  Inject(EventKind::JoyButtonDown, 0, 12);  // beyond the pad's buttons
  Inject(EventKind::JoyHat, 0, 0, 9000);
  Inject(EventKind::JoyAxis, 1, 0, 32767);
  Inject(EventKind::JoyAxis, 1, 2, 32767);  // the stick has no third axis

  DIJOYSTATE s;
  ASSERT_EQ(pad->GetDeviceState(sizeof s, &s), DI_OK);
  EXPECT_EQ(s.lX, 0);
  EXPECT_EQ(s.lY, ScaleAxis(-32768 + 13107));
  EXPECT_EQ(s.lZ, ScaleAxis(-32768 + 2 * 13107));
  // The fourth axis lands in lRz and the last two in the sliders. lRx is not used and stays 0.
  EXPECT_EQ(s.lRz, ScaleAxis(-32768 + 3 * 13107));
  EXPECT_EQ(s.rglSlider[0], ScaleAxis(-32768 + 4 * 13107));
  EXPECT_EQ(s.rglSlider[1], 65535);
  EXPECT_EQ(s.lRx, 0);
  EXPECT_EQ(s.rgdwPOV[0], 9000u);
  // A hat the pad lacks reads as centred, since 0 would mean pushed up.
  EXPECT_EQ(s.rgdwPOV[1], kHatCentred);
  EXPECT_EQ(s.rgbButtons[11], 0x80);
  EXPECT_EQ(s.rgbButtons[12], 0);
  EXPECT_EQ(s.rgbButtons[0], 0);

  ASSERT_EQ(stick->GetDeviceState(sizeof s, &s), DI_OK);
  EXPECT_EQ(s.lX, 65535);
  EXPECT_EQ(s.lY, 32767) << "at rest";
  EXPECT_EQ(s.lZ, 0) << "an axis the stick does not have";

  DIDEVCAPS caps;
  ASSERT_EQ(stick->GetCapabilities(&caps), DI_OK);
  EXPECT_EQ(caps.dwAxes, 2u);
  EXPECT_EQ(caps.dwButtons, 4u);
  EXPECT_EQ(caps.dwFlags & DIDC_ATTACHED, DIDC_ATTACHED);
}

TEST_F(DinputTest, UnpluggedJoystickFailsUntilPluggedInAgain) {
  testing::UseJoysticks({{"Pad", 2, 8, 0}});
  Device* pad = Make(JoystickInstance(0), c_dfDIJoystick, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  ASSERT_EQ(pad->Acquire(), DI_OK);
  // Moves the axis off its centre, so that the check for a rest position at the end means
  // something.
  Inject(EventKind::JoyAxis, 0, 0, 20000);
  Inject(EventKind::JoyRemoved, 0);
  DIJOYSTATE s;
  // Poll takes the single report of the loss. The later GetDeviceState therefore says not acquired
  // rather than input lost.
  EXPECT_EQ(pad->Poll(), DIERR_INPUTLOST);
  EXPECT_EQ(pad->Acquire(), DIERR_UNPLUGGED);
  EXPECT_EQ(pad->GetDeviceState(sizeof s, &s), DIERR_NOTACQUIRED);

  int listed = 0;
  auto count = [](const DIDEVICEINSTANCEA*, void* n) {
    ++*static_cast<int*>(n);
    return DIENUM_CONTINUE;
  };
  system_->EnumDevices(DIDEVTYPE_JOYSTICK, count, &listed, DIEDFL_ATTACHEDONLY);
  EXPECT_EQ(listed, 0);

  // The same device object becomes usable again; only a new Acquire is needed.
  Inject(EventKind::JoyAdded, 0);
  ASSERT_EQ(pad->Acquire(), DI_OK);
  ASSERT_EQ(pad->GetDeviceState(sizeof s, &s), DI_OK);
  EXPECT_EQ(s.lX, 32767) << "a joystick plugged in again starts at rest";
}

TEST_F(DinputTest, EnumerationListsWhatIsAskedForAndStopsWhenTold) {
  testing::UseJoysticks({{"First pad", 2, 8, 0}, {"Second pad", 2, 8, 0}, {"Third", 2, 8, 0}});
  struct Seen {
    std::vector<DWORD> types;
    std::vector<std::string> names;
    // More than the number of devices listed, so by default the enumeration runs to its end.
    int stop_after = 100;
  };
  auto record = [](const DIDEVICEINSTANCEA* d, void* ref) {
    auto* seen = static_cast<Seen*>(ref);
    seen->types.push_back(d->dwDevType);
    seen->names.push_back(d->tszInstanceName);
    EXPECT_EQ(d->dwSize, sizeof(DIDEVICEINSTANCEA));
    // The entry is recorded before the answer is chosen, so a stop_after of 2 yields exactly two
    // entries.
    return static_cast<int>(seen->types.size()) < seen->stop_after ? DIENUM_CONTINUE : DIENUM_STOP;
  };
  Seen all;
  // Type 0 asks for every kind: the keyboard, the mouse, then the joysticks in their set-up order.
  ASSERT_EQ(system_->EnumDevices(0, record, &all, DIEDFL_ALLDEVICES), DI_OK);
  EXPECT_EQ(all.types, (std::vector<DWORD>{DIDEVTYPE_KEYBOARD, DIDEVTYPE_MOUSE, DIDEVTYPE_JOYSTICK,
                                           DIDEVTYPE_JOYSTICK, DIDEVTYPE_JOYSTICK}));
  Seen two;
  two.stop_after = 2;
  ASSERT_EQ(system_->EnumDevices(DIDEVTYPE_JOYSTICK, record, &two, DIEDFL_ATTACHEDONLY), DI_OK);
  EXPECT_EQ(two.names, (std::vector<std::string>{"First pad", "Second pad"}));
}

TEST_F(DinputTest, MouseReportsMovementSinceTheLastReadWhileAcquired) {
  Device* mouse = Make(GUID_SysMouse, c_dfDIMouse, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  // Sets the pointer position before acquisition. It is the base for the later movement and is not
  // itself counted.
  Inject(EventKind::MouseMove, 100, 100);
  ASSERT_EQ(mouse->Acquire(), DI_OK);
  Inject(EventKind::MouseMove, 110, 95);
  Inject(EventKind::MouseMove, 130, 90);
  Inject(EventKind::MouseWheel, -120);
  Inject(EventKind::MouseButtonDown, 1);
  DIMOUSESTATE m;
  ASSERT_EQ(mouse->GetDeviceState(sizeof m, &m), DI_OK);
  // Movement adds up over events: from (100, 100) by way of (110, 95) to (130, 90) makes 30 and
  // -10.
  EXPECT_EQ(m.lX, 30);
  EXPECT_EQ(m.lY, -10);
  EXPECT_EQ(m.lZ, -120);
  EXPECT_EQ(m.rgbButtons[0], 0);
  EXPECT_EQ(m.rgbButtons[1], 0x80);
  // Reading uses up the movement, but a button is a level and stays 0x80 until it is released.
  ASSERT_EQ(mouse->GetDeviceState(sizeof m, &m), DI_OK);
  EXPECT_EQ(m.lX, 0);
  EXPECT_EQ(m.lY, 0);
  EXPECT_EQ(m.rgbButtons[1], 0x80);
}

TEST_F(DinputTest, TestsCanMakeAnOperationFail) {
  // Armed before the keyboard is made. Make never calls Acquire, so the failure waits for the
  // first explicit one, and the second succeeds.
  testing::FailNext(testing::Operation::Acquire, DIERR_OTHERAPPHASPRIO);
  Device* keyboard = Keyboard();
  EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
  EXPECT_EQ(keyboard->Acquire(), DI_OK);
  testing::FailNext(testing::Operation::Create, E_FAIL);
  DirectInput* other = nullptr;
  EXPECT_EQ(DirectInputCreateA(nullptr, DIRECTINPUT_VERSION, &other, nullptr), E_FAIL);
  EXPECT_EQ(other, nullptr);
  // The armed failure was used up by the call before, so this result comes from the version check
  // itself.
  EXPECT_EQ(DirectInputCreateA(nullptr, 0x0700, &other, nullptr), DIERR_OLDDIRECTINPUTVERSION);
}

}  // namespace
}  // namespace dinput
