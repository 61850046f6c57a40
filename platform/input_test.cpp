/*
 * Drives the keyboard, controller and mouse input through injected events and a clock that the
 * tests move themselves. Injected events reach the game's own polls and reads, and the checks look
 * at what those return or at the shared ExInput state. SetUp gives fresh state but leaves
 * initialisation to the test, so that a failure can be armed or joysticks attached first. Times
 * count from start_, which lets key repeats be checked to the millisecond.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/backend/headless.h"
#include "host/dinput/dinput.h"
#include "host/win32/win32.h"
#include "platform/display.h"
#include "platform/input_test_support.h"
#include "platform/window.h"

namespace {

using host::EventKind;

// DirectInput key codes, which also serve as indexes into ExKeyState. The arrows lie above 0x7F,
// so a code needs a full unsigned byte.
constexpr int A = 0x1E, S = 0x1F, D = 0x20, F = 0x21;
constexpr int LEFT = 0xCB, RIGHT = 0xCD, UP = 0xC8, DOWN = 0xD0;

// The meaning of a, b and c depends on the kind: a key code in a, a position in a and b for
// MouseMove, or joystick, axis and value for JoyAxis. Repeats are timed from the poll that sees a
// press, not from the time stamped here.
void Inject(EventKind kind, int a = 0, int b = 0, int c = 0) {
  host::headless::InjectEvent(host::Event{kind, host::clock::Now(), a, b, c});
}
void Press(int key) { Inject(EventKind::KeyDown, key); }
void Release(int key) { Inject(EventKind::KeyUp, key); }

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFreshInput();
    // Taking the base from the current clock keeps the offsets valid whatever time it already
    // shows.
    start_ = host::clock::Now() + 1000;
    host::clock::AdvanceTo(start_);
  }
  // Some tests shut the input down themselves, so a second ExShutdownInput has to be harmless.
  void TearDown() override { ExShutdownInput(); }

  void Init() { ASSERT_EQ(ExInitialiseInput(), 0); }

  // Polls at `ms` after the start and takes every key the ring then holds.
  std::vector<int> PollAt(std::uint32_t ms) {
    // The clock must move before the poll, because ExPollKeyboard reads the time once to decide
    // which repeats are due.
    host::clock::AdvanceTo(start_ + ms);
    ExPollKeyboard();
    return TakeKeys();
  }
  // ExKeyWaiting has to be asked before each take, since ExGetKey on an empty ring waits instead
  // of returning.
  static std::vector<int> TakeKeys() {
    std::vector<int> keys;
    while (ExKeyWaiting()) keys.push_back(ExGetKey());
    return keys;
  }

  std::uint32_t start_ = 0;
};

using Keys = std::vector<int>;

// The poll at 0 sets next_repeat_time to 250, and a repeat is entered while that time plus 125 is
// strictly less than now. After the poll at 501 it stands at 500, so the poll at 900 enters the
// repeats of 625, 750 and 875. The one of 1000 fails the strict comparison at 1000 and passes at
// 1001.
TEST_F(InputTest, HeldKeyRepeatsAfterItsDelayThenAtItsInterval) {
  Init();
  Press(A);
  EXPECT_EQ(PollAt(0), Keys{A});
  struct Step {
    std::uint32_t at;
    std::size_t repeats;
  };
  // The first repeat comes only after more than 375 ms, then one every 125 ms;
  // repeats missed between two polls arrive together.
  for (Step step : {Step{200, 0}, Step{375, 0}, Step{376, 1}, Step{500, 0}, Step{501, 1},
                    Step{625, 0}, Step{900, 3}, Step{1000, 0}, Step{1001, 1}}) {
    Keys keys = PollAt(step.at);
    EXPECT_EQ(keys, Keys(step.repeats, A)) << "at " << step.at << " ms";
  }
  // The last repeat left the time at 1000, so the next would need more than 1125 ms; the release
  // falls between the two.
  host::clock::AdvanceTo(start_ + 1050);
  Release(A);
  EXPECT_EQ(PollAt(1050), Keys{});
  EXPECT_EQ(PollAt(3000), Keys{}) << "a released key stops repeating";
}

TEST_F(InputTest, FullRingDropsRepeatsWhileTheirTimeGoesOn) {
  Init();
  Press(A);
  host::clock::AdvanceTo(start_);
  ExPollKeyboard();
  // Due by now are the repeats of 375, 500, 625, 750 and 875. The time advances to 875 even for
  // the three that are dropped, so 1001 yields just the repeat of 1000.
  host::clock::AdvanceTo(start_ + 1000);
  ExPollKeyboard();  // five repeats were due; only two fit beside the press
  EXPECT_EQ(TakeKeys(), (Keys{A, A, A}));
  EXPECT_EQ(PollAt(1001), Keys{A}) << "the dropped repeats are not made up for";
}

TEST_F(InputTest, RingHoldsThreeKeysAndStaysWaitingUntilAllAreTaken) {
  Init();
  // One slot stays free to tell a full ring from an empty one. The poll sets held_key whether or
  // not the ring took the press, so F is held though it can't be read.
  for (int key : {A, S, D, F}) Press(key);
  ExPollKeyboard();
  for (int key : {A, S, D}) {
    ASSERT_EQ(ExKeyWaiting(), 1);
    EXPECT_EQ(ExGetKey(), key);
  }
  EXPECT_EQ(ExKeyWaiting(), 0);
  EXPECT_EQ(ExInput.held_key, F) << "the fourth press still became the held key";
}

TEST_F(InputTest, SecondPressTakesOverTheRepeat) {
  Init();
  Press(A);
  EXPECT_EQ(PollAt(0), Keys{A});
  // The poll at 100 restarts the delay for S, whose first repeat therefore needs more than 100 +
  // 375 = 475 ms. The release of A at 200 doesn't match held_key, so it leaves the repeat alone.
  host::clock::AdvanceTo(start_ + 100);
  Press(S);
  EXPECT_EQ(PollAt(100), Keys{S});
  host::clock::AdvanceTo(start_ + 200);
  Release(A);
  EXPECT_EQ(PollAt(200), Keys{});
  EXPECT_EQ(PollAt(475), Keys{});
  EXPECT_EQ(PollAt(476), Keys{S}) << "releasing the first key does not stop the second's repeat";
}

TEST_F(InputTest, LosingTheFocusStopsTheRepeat) {
  Init();
  Press(A);
  EXPECT_EQ(PollAt(0), Keys{A});
  // No release is injected, so the window procedure itself has to clear the held key. Otherwise
  // the poll at 2000 would fill the ring with repeats of A.
  ExWindowProc(nullptr, win32::WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(PollAt(2000), Keys{});
}

TEST_F(InputTest, FlushEmptiesTheRingButKeepsTheHeldKey) {
  Init();
  Press(A);
  Press(S);
  host::clock::AdvanceTo(start_);
  ExPollKeyboard();
  // The flush only moves the write position back to the read position. S, the later press, stays
  // held with its repeat time intact, so it still repeats at 376.
  ExFlushKeys();
  EXPECT_EQ(ExKeyWaiting(), 0);
  EXPECT_EQ(PollAt(376), Keys{S});
}

TEST_F(InputTest, GetKeySkipsEmptyCodesAndWaitsForAKey) {
  Init();
  // Code 0 takes a ring slot like any other press; it is ExGetKey that discards it and goes on to
  // A.
  Press(0);
  Press(A);
  ExPollKeyboard();
  EXPECT_EQ(ExGetKey(), A);
  EXPECT_EQ(ExKeyWaiting(), 0);
  // With the ring empty it waits, pumping, until the held key repeats.
  EXPECT_EQ(ExGetKey(), A);
  // The test never moves the clock itself, so the wait inside ExGetKey must have carried it past
  // the first repeat.
  EXPECT_GT(host::clock::Now(), start_ + 375);
}

TEST_F(InputTest, KeyStateShowsTheKeysDownAtThePoll) {
  Init();
  Press(A);
  Press(0xB8);
  ExPollKeyboard();
  EXPECT_EQ(ExInput.ExKeyState[A], 0x80);
  EXPECT_EQ(ExInput.ExKeyState[0xB8], 0x80);
  EXPECT_EQ(ExInput.ExKeyState[S], 0);
  Release(A);
  ExPollKeyboard();
  EXPECT_EQ(ExInput.ExKeyState[A], 0);
}

TEST_F(InputTest, KeyboardOverflowCountsAsSuccess) {
  Init();
  // Twelve presses overrun a device buffer of ten. The poll still handles the ten it gets: the
  // first three fill the ring, the tenth, 0x19, becomes the held key, and the state read that
  // follows shows even the twelfth, 0x1B, as down.
  const int keys[12] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B};
  for (int key : keys) Press(key);
  ExPollKeyboard();
  EXPECT_EQ(TakeKeys(), (Keys{0x10, 0x11, 0x12}));
  EXPECT_EQ(ExInput.held_key, 0x19) << "the tenth press is the last the buffer kept";
  EXPECT_EQ(ExInput.ExKeyState[0x1B], 0x80) << "the key state is read after an overflow too";
}

TEST_F(InputTest, KeyboardLostWithTheFocusIsAcquiredAgainWhenItReturns) {
  Init();
  Press(A);
  ExPollKeyboard();
  EXPECT_EQ(TakeKeys(), Keys{A});
  Inject(EventKind::Deactivate);
  Press(S);
  // The poll returns as soon as the buffered read fails, before it touches the ring or the key
  // state.
  ExPollKeyboard();
  EXPECT_EQ(ExKeyWaiting(), 0);
  EXPECT_EQ(ExInput.ExKeyState[A], 0x80) << "a failed poll leaves the key state as it was";

  Inject(EventKind::Activate);
  Press(D);
  // This poll gets the keyboard back, but D was pressed before that and is lost. F comes after it
  // and is buffered. A then reads as up although no release was injected.
  ExPollKeyboard();
  EXPECT_EQ(TakeKeys(), Keys{}) << "presses before the new acquisition are not buffered";
  Press(F);
  ExPollKeyboard();
  EXPECT_EQ(TakeKeys(), Keys{F});
  EXPECT_EQ(ExInput.ExKeyState[A], 0);
  EXPECT_EQ(ExInput.ExKeyState[F], 0x80);
}

TEST_F(InputTest, InitialisationReportsTheFirstFailingStep) {
  Init();
  EXPECT_EQ(ExInitialiseInput(), dinput::E_FAIL) << "a second initialisation";
  ExShutdownInput();
  EXPECT_EQ(dinput::testing::LiveDevices(), 0);
  EXPECT_EQ(dinput::testing::LiveSystems(), 0);

  using dinput::testing::Operation;
  struct Case {
    Operation operation;
    int after;  // calls that work before the failing one (1: the mouse's)
  };
  for (Case c : {Case{Operation::CreateDevice, 0}, Case{Operation::SetDataFormat, 0},
                 Case{Operation::SetProperty, 0}, Case{Operation::SetCooperativeLevel, 0},
                 Case{Operation::Acquire, 0}, Case{Operation::CreateDevice, 1},
                 Case{Operation::SetCooperativeLevel, 1}}) {
    dinput::testing::Reset();
    ExResetInputState();
    // The fourth argument lets the keyboard's call succeed, so that the same operation fails on
    // the mouse, which is set up second.
    dinput::testing::FailNext(c.operation, dinput::DIERR_INVALIDPARAM, 1, c.after);
    EXPECT_EQ(ExInitialiseInput(), dinput::DIERR_INVALIDPARAM)
        << static_cast<int>(c.operation) << " after " << c.after;
    // Shutdown has to cope with a half-finished start, such as a keyboard without a mouse, and
    // still release what was created.
    ExShutdownInput();
    EXPECT_EQ(dinput::testing::LiveDevices(), 0);
  }
}

TEST_F(InputTest, MissingInputSystemShowsTheDirectXBox) {
  // The statement runs in a child process, so neither the exit nor the armed failure reaches the
  // other tests.
  EXPECT_EXIT(
      {
        dinput::testing::FailNext(dinput::testing::Operation::Create, dinput::E_FAIL);
        ExInitialiseInput();
      },
      ::testing::ExitedWithCode(1), "DirectX v5 not found");
}

TEST_F(InputTest, KeyboardOnlyControllerReadsItsMappedKeys) {
  Init();
  // Enumeration clears the controller records, so the keys must be mapped after it.
  ASSERT_EQ(ExEnumerateJoysticks(), 0);
  EXPECT_EQ(ExInput.joystick_count, 0);
  ASSERT_EQ(ExMapControllerButton(3, A, 0), 1);
  ASSERT_EQ(ExMapControllerButton(3, S, 5), 1);
  ASSERT_EQ(ExMapControllerAxis(3, LEFT, 0), 1);
  ASSERT_EQ(ExMapControllerAxis(3, RIGHT, 1), 1);
  const ControllerDevice& c = ExInput.ExControllers[3];
  EXPECT_EQ(c.flags, CONTROLLER_BUTTON_MAP | CONTROLLER_AXIS_MAP);
  // The highest mapped button, 5, gives a count of 6, even though only two buttons have keys.
  // Halves 0 and 1 are the low and high ends of the same axis, hence one axis.
  EXPECT_EQ(c.caps.dwButtons, 6u);
  EXPECT_EQ(c.caps.dwAxes, 1u);
  EXPECT_EQ(ExAcquireController(3), 1);

  struct Case {
    std::vector<int> down;
    std::int32_t x;
    std::uint8_t button0, button5;
  };
  for (const Case& k : {Case{{}, 32767, 0, 0}, Case{{A}, 32767, 0x80, 0},
                        Case{{LEFT, S}, 0, 0, 0x80}, Case{{RIGHT}, 65535, 0, 0},
                        Case{{LEFT, RIGHT, A, S}, 32767, 0x80, 0x80}}) {
    std::fill(std::begin(ExInput.ExKeyState), std::end(ExInput.ExKeyState), 0);
    // The keys are written straight into the state array, because a poll would overwrite them with
    // the real key state.
    for (int key : k.down) ExInput.ExKeyState[key] = 0x80;
    dinput::DIJOYSTATE state;
    ASSERT_EQ(ExReadController(3, &state), 1);
    EXPECT_EQ(state.lX, k.x);
    EXPECT_EQ(state.lY, 0) << "only axis 0 is mapped";
    EXPECT_EQ(state.rgbButtons[0], k.button0);
    EXPECT_EQ(state.rgbButtons[5], k.button5);
    EXPECT_EQ(state.rgbButtons[1], 0);
  }
}

class JoystickTest : public InputTest {
 protected:
  // The joysticks must be in place before enumeration, which fills the records. The numbered names
  // show which device ended up in which record.
  void Attach(int count, int axes = 2, int buttons = 10) {
    std::vector<host::JoystickInfo> list;
    for (int i = 0; i < count; ++i) list.push_back({"Pad " + std::to_string(i), axes, buttons, 1});
    dinput::testing::UseJoysticks(list);
    Init();
    ASSERT_EQ(ExEnumerateJoysticks(), 0);
  }
  // Counted apart from joystick_count, because a joystick that fails its set-up is in the list but
  // not in the count.
  static int ListLength() {
    int n = 0;
    for (InputDevice* d = ExInput.joysticks; d; d = d->next) ++n;
    return n;
  }
};

TEST_F(JoystickTest, TwoAxisJoystickWithAFourAxisMap) {
  Attach(1);
  ASSERT_EQ(ExInput.joystick_count, 1);
  EXPECT_STREQ(ExInput.ExControllers[0].device->instance_name, "Pad 0");
  EXPECT_EQ(ExInput.ExControllers[0].own_axis_count, 2u);
  ASSERT_EQ(ExAcquireController(0), 1);
  EXPECT_EQ(ExInput.ExControllers[0].flags, CONTROLLER_DEVICE | CONTROLLER_ACQUIRED);
  const int keys[8] = {LEFT, RIGHT, UP, DOWN, A, S, D, F};
  // Halves pair up as low and high: LEFT and RIGHT on x, UP and DOWN on y, A and S on z, D and F
  // on the z rotation. The stick has only the first two axes, so the other two rest at 32767 until
  // a key moves them.
  for (int half = 0; half < 8; ++half) ExMapControllerAxis(0, keys[half], half);
  Inject(EventKind::JoyAxis, 0, 0, 32767);
  Inject(EventKind::JoyAxis, 0, 1, -32768);
  Inject(EventKind::JoyButtonDown, 0, 9);

  dinput::DIJOYSTATE state;
  ASSERT_EQ(ExReadController(0, &state), 1);
  EXPECT_EQ(state.lX, 65535);
  EXPECT_EQ(state.lY, 0);
  EXPECT_EQ(state.lZ, 32767);
  EXPECT_EQ(state.lRz, 32767);
  EXPECT_EQ(state.rgbButtons[9], 0x80);

  ExInput.ExKeyState[LEFT] = 0x80;  // the joystick's own axes take keys too
  ExInput.ExKeyState[D] = 0x80;
  ASSERT_EQ(ExReadController(0, &state), 1);
  EXPECT_EQ(state.lX, 0);
  EXPECT_EQ(state.lZ, 32767);
  EXPECT_EQ(state.lRz, 0);
}

TEST_F(JoystickTest, FailedReadGivesACentredStickAndNoButtons) {
  Attach(1);
  ASSERT_EQ(ExAcquireController(0), 1);
  ExMapControllerButton(0, A, 2);
  ExInput.ExKeyState[A] = 0x80;
  Inject(EventKind::JoyAxis, 0, 0, -32768);
  Inject(EventKind::JoyButtonDown, 0, 1);
  dinput::DIJOYSTATE state;
  ASSERT_EQ(ExReadController(0, &state), 1);
  EXPECT_EQ(state.lX, 0);

  auto expect_centred = [](const dinput::DIJOYSTATE& s) {
    EXPECT_EQ(s.lX, 32767);
    EXPECT_EQ(s.lY, 32767);
    EXPECT_EQ(s.lZ, 32767);
    EXPECT_EQ(s.lRz, 32767);
    for (std::uint8_t b : s.rgbButtons) EXPECT_EQ(b, 0);
  };
  // A is mapped to button 2 and still down, yet the failed read must show no buttons: it returns
  // before the keys are folded in.
  dinput::testing::FailNext(dinput::testing::Operation::GetDeviceState, dinput::DIERR_INPUTLOST);
  EXPECT_EQ(ExReadController(0, &state), 0);
  expect_centred(state);

  // Lost with the focus: the read fails until the focus is back.
  Inject(EventKind::Deactivate);
  EXPECT_EQ(ExReadController(0, &state), 0);
  expect_centred(state);
  Inject(EventKind::Activate);
  ASSERT_EQ(ExReadController(0, &state), 1);
  EXPECT_EQ(state.lX, 0);

  // Unplugged: the same until it is plugged in again.
  Inject(EventKind::JoyRemoved, 0);
  EXPECT_EQ(ExReadController(0, &state), 0);
  expect_centred(state);
  Inject(EventKind::JoyAdded, 0);
  EXPECT_EQ(ExReadController(0, &state), 1);
  EXPECT_EQ(state.rgbButtons[2], 0x80);

  EXPECT_EQ(ExReadController(16, &state), 0) << "no such controller";
  expect_centred(state);
}

TEST_F(JoystickTest, SeventeenthJoystickIsRefused) {
  Attach(17);
  // The limit applies before a device is created, so the list stops at 16 along with the records.
  EXPECT_EQ(ExInput.joystick_count, 16);
  EXPECT_EQ(ListLength(), 16);
  for (const ControllerDevice& c : ExInput.ExControllers) {
    EXPECT_EQ(c.flags, CONTROLLER_DEVICE);
    EXPECT_NE(c.device, nullptr);
  }
  EXPECT_STREQ(ExInput.ExControllers[15].device->instance_name, "Pad 15");
  ExShutdownInput();
  EXPECT_EQ(dinput::testing::LiveDevices(), 0);
  EXPECT_EQ(ExInput.ExControllers[0].device, nullptr);
}

TEST_F(JoystickTest, JoystickThatCannotBeSetUpIsLeftOut) {
  // The failure hits the first joystick. Its record is not counted and is used again for the next
  // one, so Pad 1 lands in record 0.
  dinput::testing::FailNext(dinput::testing::Operation::GetCapabilities, dinput::E_FAIL);
  Attach(3);
  EXPECT_EQ(ExInput.joystick_count, 2);
  EXPECT_EQ(ListLength(), 3) << "the failed joystick stays in the list until shutdown";
  EXPECT_STREQ(ExInput.ExControllers[0].device->instance_name, "Pad 1");
  EXPECT_STREQ(ExInput.ExControllers[1].device->instance_name, "Pad 2");
  EXPECT_EQ(ExInput.ExControllers[2].device, nullptr);
  EXPECT_EQ(ExInput.ExControllers[2].flags, 0u);
  ExShutdownInput();
  EXPECT_EQ(dinput::testing::LiveDevices(), 0);
  EXPECT_EQ(dinput::testing::LiveSystems(), 0);
}

TEST_F(JoystickTest, MapsOutsideTheirTablesAreRefused) {
  Attach(0);
  EXPECT_EQ(ExMapControllerButton(0, A, 32), 0);
  EXPECT_EQ(ExMapControllerButton(0, A, -1), 0);
  EXPECT_EQ(ExMapControllerAxis(0, A, 12), 0);
  EXPECT_EQ(ExMapControllerButton(16, A, 0), 0);
  EXPECT_EQ(ExAcquireController(-1), 0);
  // The refused calls above must not have left a flag behind, since the ranges are checked before
  // the record is touched.
  EXPECT_EQ(ExInput.ExControllers[0].flags, 0u);
  EXPECT_EQ(ExMapControllerButton(0, A, 31), 1);
  EXPECT_EQ(ExInput.ExControllers[0].caps.dwButtons, 32u);
  // Half 11 is the high end of axis 5, so the count becomes 11 / 2 + 1 = 6.
  EXPECT_EQ(ExMapControllerAxis(0, A, 11), 1);
  EXPECT_EQ(ExInput.ExControllers[0].caps.dwAxes, 6u);
  ExClearControllers();
  EXPECT_EQ(ExInput.ExControllers[0].flags, 0u);
}

class MouseTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    win32::WNDCLASSA wc;
    wc.lpfnWndProc = win32::DefWindowProcA;
    wc.lpszClassName = "input test";
    ASSERT_NE(win32::RegisterClassA(&wc), 0);
    // A popup window has no border or caption, so its client area starts exactly at 100, 50.
    ExWindow.ExWindowHandle = win32::CreateWindowExA(0, "input test", "input test",
                                                     win32::WS_POPUP, 100, 50, 640, 480, nullptr,
                                                     nullptr, nullptr, nullptr);
    ASSERT_NE(ExWindow.ExWindowHandle, nullptr);
    ExDisplay.ExScreenWidth = 640;
    ExDisplay.ExScreenHeight = 480;
    ExDisplay.ExFullScreen = 0;
  }
};

TEST_F(MouseTest, WindowedReadIsClientRelativeAndRefusedOutsideTheClientArea) {
  Init();
  Inject(EventKind::MouseMove, 10, 10);
  Inject(EventKind::MouseButtonDown, 0);
  struct Case {
    int x, y;
    std::int32_t result;
  };
  // The client area spans x from 100 to 739 and y from 50 to 529. The cases take both corners and
  // a point just beyond each edge.
  for (Case c : {Case{150, 70, 1}, Case{100, 50, 1}, Case{739, 529, 1}, Case{99, 70, 0},
                 Case{740, 70, 0}, Case{150, 530, 0}, Case{150, 49, 0}}) {
    win32::SetCursorPos(c.x, c.y);
    MouseState m{-7, -7, 9, 9, 9};
    EXPECT_EQ(ExReadMouse(&m), c.result) << c.x << "," << c.y;
    if (c.result) {
      EXPECT_EQ(m.x, c.x - 100);
      EXPECT_EQ(m.y, c.y - 50);
      // Only the top bit means held; the lowest bit is a toggle that changes from press to press.
      EXPECT_EQ(m.left & 0x80, 0x80);
      EXPECT_EQ(m.right, 0);
      EXPECT_EQ(m.middle, 0);
    } else {
      EXPECT_EQ(m.x, -7) << "left untouched";
      EXPECT_EQ(m.left, 9);
    }
  }
}

TEST_F(MouseTest, FullScreenReadAlwaysAnswers) {
  Init();
  ExDisplay.ExFullScreen = 1;
  // In full screen the cursor is neither shifted nor checked against the screen size, so even a
  // negative position is passed on.
  win32::SetCursorPos(5000, -3);
  MouseState m;
  EXPECT_EQ(ExReadMouse(&m), 1);
  EXPECT_EQ(m.x, 5000);
  EXPECT_EQ(m.y, -3);
  EXPECT_EQ(m.left, 0);
}

TEST_F(MouseTest, MouseDeviceGivesMovementOnceAcquired) {
  Init();
  // A move before the acquisition must not count: the later move from 10, 10 to 14, 4 alone gives
  // 4 and -6.
  Inject(EventKind::MouseMove, 10, 10);
  EXPECT_EQ(ExSetMouseAcquired(1), 0);
  Inject(EventKind::MouseMove, 14, 4);
  Inject(EventKind::MouseButtonDown, 0);
  dinput::DIMOUSESTATE m;
  ASSERT_EQ(ExReadMouseDevice(&m), 1);
  EXPECT_EQ(m.lX, 4);
  EXPECT_EQ(m.lY, -6);
  EXPECT_EQ(m.rgbButtons[0], 0x80);
  EXPECT_EQ(ExSetMouseAcquired(0), 0);
  // With both the state read and a new acquisition set to fail, the read has to report 0.
  dinput::testing::FailNext(dinput::testing::Operation::GetDeviceState, dinput::DIERR_INPUTLOST);
  dinput::testing::FailNext(dinput::testing::Operation::Acquire, dinput::DIERR_OTHERAPPHASPRIO);
  EXPECT_EQ(ExReadMouseDevice(&m), 0);
}

}  // namespace
