/*
 * Drives the input stage through the real platform input layer on a headless backend and checks
 * what lands in the ring entries and in ControllerSlots. Joystick movement goes in as injected
 * backend events, while keys are written straight into the key state. Some tests call a single
 * reader, others the menus' detection functions, and the rest run whole ticks through
 * ReadAllControllers. Presses and releases come from comparing a read with the state kept from the
 * one before, so the order of reads within a test matters.
 */
#include "match/controls/input_stage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/backend/headless.h"
#include "host/dinput/dinput.h"
#include "match/camera_words.h"
#include "match/match_fixture_test_support.h"
#include "match/session_words.h"
#include "platform/input.h"
#include "platform/input_test_support.h"
#include "platform/window.h"
#include "records/network_game.h"
#include "render/view_setup.h"

namespace {

// Joystick types start at 2, so JOY1 is joystick 0 of the backend and of the per-joystick tables.
constexpr std::int32_t KEYS1 = 0, KEYS2 = 1, JOY1 = 2, JOY2 = 3;

// Keyboard set 1 as a new installation has it, and a second set on letters.
constexpr std::uint8_t kSet1[kKeyMapEntries] = {0x4F, 0x50, 0x52, 0x4B, 0x4D, 0x4C,
                                                0x51, 0x9C, 0xC8, 0xD0, 0xCB, 0xCD};
// No key is shared with set 1, so one press never counts for both sets. The attract-match cases
// use the first entry, a button, and the tenth, the down direction.
constexpr std::uint8_t kSet2[kKeyMapEntries] = {0x2E, 0x2F, 0x39, 0x20, 0x22, 0x21,
                                                0x30, 0x31, 0x1E, 0x2C, 0x56, 0x2D};
// These have to match the last four entries of kSet1, which the reader takes as up, down, left and
// right.
constexpr int UP = 0xC8, DOWN = 0xD0, LEFT = 0xCB, RIGHT = 0xCD;
constexpr int PAD1 = 0x4F, PAD4 = 0x4B, PAD_ENTER = 0x9C;  // power, shoot, aim left of set 1

// Kept outside the test class because the hooks are plain function pointers, whose lambdas cannot
// capture the test object.
int calls_system_keys = 0;
int calls_net_update = 0;

class InputStageTest : public ::testing::Test {
 protected:
  // Input is started first and the maps are filled afterwards. The joystick maps are the identity,
  // so button 2 is chip, button 3 is shoot and button 6 is aim right unless a test loads its own
  // map.
  void SetUp() override {
    StartFreshInput();
    NetGame = NetGameBlock{};
    MatchSession = MatchSessionBlock{};
    MatchCamera = MatchCameraBlock{};
    ViewSetup = ViewSetupBlock{};
    calls_system_keys = calls_net_update = 0;
    InputStageHooks.HandleMatchSystemKeys = [] { ++calls_system_keys; };
    InputStageHooks.NetUpdate = [] { ++calls_net_update; };
    std::memcpy(ControllerSlots.KeyMap1, kSet1, sizeof kSet1);
    std::memcpy(ControllerSlots.KeyMap2, kSet2, sizeof kSet2);
    for (auto& row : ControllerSlots.JoystickButtonMaps)
      for (int e = 0; e < kButtonMapEntries; ++e) row[e] = static_cast<std::uint8_t>(e);
  }
  // The hooks go back to their empty defaults, so that later tests do not run these counters.
  void TearDown() override {
    InputStageHooks = InputStageHooksBlock{};
    ExShutdownInput();
  }

  // Joysticks of the backend as joysticks 1.. of the game.
  void AttachJoysticks(int count) {
    std::vector<host::JoystickInfo> list;
    for (int i = 0; i < count; ++i) list.push_back({"Pad " + std::to_string(i), 2, 12, 0});
    // The list must be in place before input is initialised and enumerated. Only after a device is
    // acquired is it entered in PadControllerIndex, where ReadJoystickOfType looks up which device
    // to read.
    dinput::testing::UseJoysticks(list);
    ASSERT_EQ(ExInitialiseInput(), 0);
    ASSERT_EQ(ExEnumerateJoysticks(), 0);
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(ExAcquireController(i), 1);
      ControllerSlots.PadControllerIndex[i] = i;
    }
  }
  static void Inject(host::EventKind kind, int a, int b = 0, int c = 0) {
    host::headless::InjectEvent(host::Event{kind, host::clock::Now(), a, b, c});
  }
  // Moves joystick `j`'s x axis to where the device reads `lx`.
  static void StickX(int j, std::int32_t lx) {
    // Finds the raw value by trying the whole 16-bit range against the device's own scaling, so no
    // test has to know the inverse. The counter is wider than 16 bits so that it can step past
    // 32767 and end the loop.
    for (std::int32_t v = -32768; v <= 32767; ++v) {
      if (dinput::ScaleAxis(v) != lx) continue;
      Inject(host::EventKind::JoyAxis, j, 0, v);
      return;
    }
    FAIL() << "no backend value reads as " << lx;
  }
  static void Button(int j, int b, bool down) {
    Inject(down ? host::EventKind::JoyButtonDown : host::EventKind::JoyButtonUp, j, b);
  }
  // Replaces the whole key state, so a key not listed is up. 0x80 is the bit the readers test. The
  // previous key state is left alone, which is what turns the change into a press or a release.
  static void Keys(std::vector<int> down) {
    std::memset(ExInput.ExKeyState, 0, sizeof ExInput.ExKeyState);
    for (int k : down) ExInput.ExKeyState[k] = 0x80;
  }
  static const ControlInput& Newest(int slot) { return CurrentControlInput(slot); }
  static int Slot0Ring() { return ControllerSlots.Controllers[0].RingIndex; }

  MatchFixture fixture_;
};

// The zone's ends are 0.3 and 0.7 of 65535, or 19660.5 and 45874.5, so each limit falls between
// two neighbouring readings. 19660 gives 10000 * 0.29999 - 5000, cut to -2000, while 19661 already
// counts as centred.
TEST_F(InputStageTest, TheStickCountsOutsideItsDeadZoneOnly) {
  AttachJoysticks(1);
  struct Case {
    std::int32_t lx;
    std::int16_t axis;
    std::int32_t result;
  } cases[] = {{0, -5000, 1},    {19660, -2000, 1}, {19661, 0, 0}, {32767, 0, 0},
               {45874, 0, 0},    {45875, 2000, 1},  {65535, 5000, 1}};
  for (const Case& c : cases) {
    StickX(0, c.lx);
    ControlInput entry;
    EXPECT_EQ(ReadJoystick1(entry), c.result) << c.lx;
    EXPECT_EQ(entry.AxisX, c.axis) << c.lx;
    EXPECT_EQ(entry.AxisZ, 0) << "y rests at the centre";
    // Reads made in play store the centre here whatever the stick does, so a stick still pushed
    // when a menu opens counts as a new push there.
    EXPECT_EQ(ControllerSlots.JoystickLastAxes[0][0], 0.5f);
  }
  // The y axis moves AxisZ the same way; a missing joystick reports nothing.
  Inject(host::EventKind::JoyAxis, 0, 1, -32768);
  ControlInput entry;
  EXPECT_EQ(ReadJoystick1(entry), 1);
  EXPECT_EQ(entry.AxisZ, -5000);
  ControlInput none;
  EXPECT_EQ(ReadJoystick2(none), 0);
  EXPECT_EQ(none.AxisX, 0);
  EXPECT_EQ(none.AxisZ, 0);
}

TEST_F(InputStageTest, AFailedReadReportsNothingAndTheNextGoodReadSeesTheRelease) {
  AttachJoysticks(1);
  StickX(0, 0);
  Button(0, 3, true);
  ControlInput first;
  // The stick is at its end as well, but a held button's 2 replaces the axis's 1.
  ASSERT_EQ(ReadJoystick1(first), 2);
  EXPECT_EQ(first.Held, CONTROL_SHOOT);

  dinput::testing::FailNext(dinput::testing::Operation::GetDeviceState, dinput::DIERR_INPUTLOST);
  ControlInput failed;
  EXPECT_EQ(ReadJoystick1(failed), 0);
  EXPECT_EQ(failed.AxisX, 0);
  EXPECT_EQ(failed.Held, 0u);
  EXPECT_EQ(failed.Released, 0u) << "a failed read is no release";

  // The button goes up after the failed read. That read kept the older state with the button down,
  // so the release is still noticed.
  Button(0, 3, false);
  ControlInput after;
  // The 1 comes from the stick, which is still at its end; a release by itself does not count as
  // input.
  EXPECT_EQ(ReadJoystick1(after), 1);
  EXPECT_EQ(after.AxisX, -5000);
  EXPECT_EQ(after.Released, CONTROL_SHOOT);
}

TEST_F(InputStageTest, JoystickButtonsFollowTheirMapAndButtonTenAsksForTheMenu) {
  AttachJoysticks(1);
  // Entries are in button-bit order, so button 4 is power and button 1 is shoot. Pass has no
  // button, and button 9, the tenth, is in no entry and reaches the menu flags alone.
  const std::uint8_t map[kButtonMapEntries] = {4, kNoJoystickButton, 0, 1, 5, 31, 6, 7};
  std::memcpy(ControllerSlots.JoystickButtonMaps[0], map, sizeof map);
  for (int b = 0; b < 12; ++b) Button(0, b, b == 4 || b == 1 || b == 9);
  ASSERT_TRUE(BindController(0, JOY1, 0));
  ReadAllControllers();
  EXPECT_EQ(Newest(0).Held, CONTROL_POWER | CONTROL_SHOOT);
  EXPECT_EQ(ControllerSlots.MenuButtonHeld, 1);
  EXPECT_EQ(ControllerSlots.MenuButtonPressed, 1);

  Button(0, 1, false);
  // Both menu flags are cleared at the start of a tick. The pressed one is set again only if the
  // button was up in the state before.
  ReadAllControllers();
  EXPECT_EQ(Newest(0).Held, CONTROL_POWER);
  EXPECT_EQ(Newest(0).Released, CONTROL_SHOOT);
  EXPECT_EQ(ControllerSlots.MenuButtonHeld, 1);
  EXPECT_EQ(ControllerSlots.MenuButtonPressed, 0) << "pressed once, held since";
}

TEST_F(InputStageTest, AKeyIsHeldEveryTickAndReleasedOnceAfterItGoesUp) {
  ASSERT_TRUE(BindController(0, KEYS1, 0));
  struct Tick {
    std::vector<int> down;
    std::uint32_t held, released;
  } ticks[] = {
      {{PAD4}, CONTROL_SHOOT, 0},
      {{PAD4, PAD1}, CONTROL_SHOOT | CONTROL_POWER, 0},
      {{PAD1}, CONTROL_POWER, CONTROL_SHOOT},
      {{}, 0, CONTROL_POWER},
      {{}, 0, 0},
      {{PAD_ENTER}, CONTROL_AIM_LEFT, 0},
  };
  int tick = 0;
  for (const Tick& t : ticks) {
    Keys(t.down);
    ReadAllControllers();
    EXPECT_EQ(Newest(0).Held, t.held) << "tick " << tick;
    EXPECT_EQ(Newest(0).Released, t.released) << "tick " << tick;
    // The ring moves on before the devices are read, so the first tick after binding writes entry
    // 1, not entry 0.
    EXPECT_EQ(Slot0Ring(), (tick + 1) % kInputRingLength);
    ++tick;
  }
  EXPECT_EQ(calls_system_keys, tick);
}

TEST_F(InputStageTest, DirectionKeysAddUpAndOppositeOnesCancel) {
  struct Case {
    std::vector<int> down;
    std::int16_t x, z;
    std::int32_t result;
  } cases[] = {
      {{}, 0, 0, 0},
      {{LEFT}, -4096, 0, 1},
      {{UP, RIGHT}, 4096, -4096, 1},
      {{DOWN}, 0, 4096, 1},
      {{LEFT, RIGHT}, 0, 0, 1},
      {{UP, DOWN, LEFT, RIGHT}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Keys(c.down);
    ControlInput entry;
    EXPECT_EQ(ReadKeyboardSet1(entry), c.result);
    EXPECT_EQ(entry.AxisX, c.x);
    EXPECT_EQ(entry.AxisZ, c.z);
    ControlInput other;
    EXPECT_EQ(ReadKeyboardSet2(other), 0) << "the arrows are set 1's";
  }
}

// The menus see a key or a push once, on the tick it starts.
TEST_F(InputStageTest, DetectionReadsTakePressEdgesOnly) {
  AttachJoysticks(2);
  struct Step {
    std::vector<int> keys;
    std::int32_t stick_x;  // joystick 2's lX
    std::int32_t type;     // what DetectActiveController answers
    std::int16_t axis_x;
    std::uint32_t held, released;
  } steps[] = {
      {{}, 32767, -1, 0, 0, 0},
      {{LEFT, PAD4}, 32767, KEYS1, -4096, CONTROL_SHOOT, CONTROL_SHOOT},
      {{LEFT, PAD4}, 32767, KEYS1, 0, CONTROL_SHOOT, 0},  // held: no edge, but held counts
      {{LEFT}, 32767, -1, 0, 0, 0},                       // a held arrow is no new input
      {{}, 65535, JOY2, 5000, 0, 0},
      {{}, 65535, -1, 0, 0, 0},
      {{}, 32767, -1, 0, 0, 0},
      {{}, 0, JOY2, -5000, 0, 0},
  };
  int n = 0;
  for (const Step& s : steps) {
    Keys(s.keys);
    StickX(1, s.stick_x);
    ControlInput entry;
    EXPECT_EQ(DetectActiveController(entry), s.type) << "step " << n;
    EXPECT_EQ(entry.AxisX, s.axis_x) << "step " << n;
    EXPECT_EQ(entry.Held, s.held) << "step " << n;
    EXPECT_EQ(entry.Released, s.released) << "step " << n;
    EXPECT_EQ(ControllerSlots.ReaderDetectMode, 0);
    // The detection functions do not store the key state themselves. Without this copy the left
    // arrow would look newly pressed again in the third step.
    std::memcpy(ControllerSlots.PreviousKeyState, ExInput.ExKeyState, 256);
    ++n;
  }

  // One device type alone; a joystick button's press edge.
  Keys({});
  Button(0, 2, true);
  ControlInput entry;
  EXPECT_EQ(ReadControllerOfType(entry, KEYS2), -1);
  EXPECT_EQ(ReadControllerOfType(entry, JOY1), JOY1);
  EXPECT_EQ(entry.Held, CONTROL_CHIP);
  EXPECT_EQ(entry.Released, CONTROL_CHIP);
  ControlInput again;
  // No copy is needed here, as a joystick read keeps its own previous state. The button is
  // therefore held without a new edge.
  EXPECT_EQ(ReadControllerOfType(again, JOY1), JOY1) << "a held button is still input";
  EXPECT_EQ(again.Released, 0u);
  EXPECT_EQ(ReadControllerOfType(again, 6), -1);
}

// The rings are advanced before the skip is checked, so the old values of 9 are cleared on both
// ticks although no device is read.
TEST_F(InputStageTest, SkippedTicksStillClearTheRingsButReadNothing) {
  ASSERT_TRUE(BindController(0, KEYS1, 0));
  for (ControlInput& in : ControllerSlots.Controllers[0].Inputs) in = ControlInput{9, 9, 9, 9, 9, 9};
  ControllerSlots.InputSkipTicks = 2;
  Keys({PAD4, LEFT});
  for (int tick = 1; tick <= 2; ++tick) {
    ReadAllControllers();
    EXPECT_EQ(Slot0Ring(), tick);
    EXPECT_EQ(Newest(0).Held, 0u) << tick;
    EXPECT_EQ(Newest(0).AxisX, 0) << tick;
    EXPECT_EQ(ControllerSlots.PreviousKeyState[PAD4], 0) << "the key-state copy waits";
    EXPECT_EQ(ControllerSlots.InputSkipTicks, 2 - tick);
  }
  EXPECT_EQ(calls_system_keys, 0);
  ControlInput menu;
  // Menu reads use the same counter as the tick, so this one call uses up the last skipped tick.
  ControllerSlots.InputSkipTicks = 1;
  EXPECT_EQ(ReadControllerOfType(menu, KEYS1), -1) << "the menus skip too";
  EXPECT_EQ(ControllerSlots.InputSkipTicks, 0);

  ReadAllControllers();
  EXPECT_EQ(Newest(0).Held, CONTROL_SHOOT);
  EXPECT_EQ(Newest(0).AxisX, -4096);
  EXPECT_EQ(ControllerSlots.PreviousKeyState[PAD4], 0x80);
  EXPECT_EQ(calls_system_keys, 1);
}

TEST_F(InputStageTest, EveryReadCarriesTheCamerasHeading) {
  ASSERT_TRUE(BindController(0, KEYS1, 0));
  ASSERT_TRUE(BindController(1, KEYS2, 1));
  ReadAllControllers();
  EXPECT_EQ(Newest(0).HeadingCos, 4096);
  EXPECT_EQ(Newest(1).HeadingSin, 0);
  // The scale is 4096 for one, so -2896 and 2896 are the cosine and sine of 135 degrees. Both
  // slots get them, whatever device they read.
  ViewSetup.HeadingCos4096 = -2896;
  ViewSetup.HeadingSin4096 = 2896;
  ReadAllControllers();
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(Newest(s).HeadingCos, -2896) << s;
    EXPECT_EQ(Newest(s).HeadingSin, 2896) << s;
  }
}

// Skipping belongs to the local path, so the counter stays at 5 and the tick runs in full.
// Clearing the menu flags and copying the key state happen in both kinds of game.
TEST_F(InputStageTest, ANetworkGameTakesItsRingsFromTheExchange) {
  ASSERT_TRUE(BindController(0, KEYS1, 0));
  NetGame.NetworkGame = 1;
  ControllerSlots.InputSkipTicks = 5;
  ControllerSlots.MenuButtonPressed = 1;
  Keys({PAD4});
  ReadAllControllers();
  EXPECT_EQ(calls_net_update, 1);
  EXPECT_EQ(calls_system_keys, 1);
  EXPECT_EQ(Slot0Ring(), 0) << "the exchange advances the rings";
  EXPECT_EQ(Newest(0).Held, 0u) << "no device is read";
  EXPECT_EQ(ControllerSlots.InputSkipTicks, 5);
  EXPECT_EQ(ControllerSlots.MenuButtonPressed, 0);
  EXPECT_EQ(ControllerSlots.PreviousKeyState[PAD4], 0x80);
}

TEST_F(InputStageTest, InTheAttractMatchAnUnboundDevicesInputEndsTheMatch) {
  AttachJoysticks(2);
  struct Case {
    const char* why;
    std::uint16_t flags;
    std::vector<int> keys;
    int button_of_joystick_2;  // -1 none
    std::int32_t end_code;
  } cases[] = {
      {"the bound set's key", MATCH_ATTRACT, {PAD4, LEFT}, -1, 0},
      {"the bound joystick's button", MATCH_ATTRACT, {}, -1, 0},
      {"an unbound set's key", MATCH_ATTRACT, {0x2E}, -1, MATCH_END_LEAVE},
      {"an unbound set's direction", MATCH_ATTRACT, {0x2C}, -1, MATCH_END_LEAVE},
      {"an unbound joystick's button", MATCH_ATTRACT, {}, 6, MATCH_END_LEAVE},
      {"an unbound set's key in a match", MATCH_FULL, {0x2E}, 6, 0},
  };
  for (const Case& c : cases) {
    ResetControllers();
    ASSERT_TRUE(BindController(0, KEYS1, 0));
    ASSERT_TRUE(BindController(1, JOY1, 1));
    // The input stage only sets this code and does not clear it, so the result of one case would
    // carry over into the next.
    MatchSession.CurrentMatchEndCode = 0;
    fixture_.settings_.MatchFlags = c.flags;
    Keys(c.keys);
    // Button 2 of the bound joystick is down in every case, so the cases expecting 0 also show
    // that a bound device does not end the match. Keys left from the case before do no harm, since
    // a release gives no result.
    Button(0, 2, true);
    Button(1, 6, c.button_of_joystick_2 == 6);
    ReadAllControllers();
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, c.end_code) << c.why;
  }
}

}  // namespace
