/*
 * Checks the default device choice, the default controls and the mapping of keys onto pad buttons
 * by calling each function and reading back the global blocks it writes. SetUp gives every test
 * fresh input and cleared blocks, and TearDown shuts the input down. The first test plugs
 * joysticks into the fake DirectInput through Attach, so controllers are found and acquired there.
 * The others write controller flags, button counts or settings straight into the globals. Whole
 * rows are compared as vectors, so an entry that should have stayed untouched is checked along
 * with those that change.
 */
#include "frontend/input_devices.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/backend/backend.h"
#include "host/dinput/dinput.h"
#include "match/controls/controllers.h"
#include "platform/input.h"
#include "platform/input_test_support.h"
#include "platform/window.h"
#include "records/control_settings.h"

namespace {

using Row = std::vector<std::int32_t>;

class InputDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFreshInput();
        // Both blocks are globals that outlive a test, so flags, counts and slots left by one test
        // would otherwise reach the next.
        ControllerSlots = ControllersBlock{};
    ControlSettings = ControlSettingsBlock{};
  }
  void TearDown() override { ExShutdownInput(); }

  // The fake gets its list before the input is initialised and enumerated. A failed ASSERT here
  // leaves only this helper, and the calling test carries on.
  void Attach(int count) {
    std::vector<host::JoystickInfo> list;
    for (int i = 0; i < count; ++i) list.push_back({"Pad " + std::to_string(i), 2, 10, 0});
    dinput::testing::UseJoysticks(list);
    ASSERT_EQ(ExInitialiseInput(), 0);
    ASSERT_EQ(ExEnumerateJoysticks(), 0);
  }
  // Copies the slots so that a comparison covers the unused ones at the end as well.
  static Row Slots() { return {ControlSettings.SlotDevices, ControlSettings.SlotDevices + kDeviceSlots}; }
  static Row Joysticks() {
    return {ControllerSlots.PadControllerIndex, ControllerSlots.PadControllerIndex + kJoysticks};
  }
  static Row SettingsRow(int row) {
    return {ControlSettings.ControlMap[row], ControlSettings.ControlMap[row] + kControlSettingEntries};
  }
  static Row FlagsRow(int row) {
    return {ControlSettings.ControlIsKey[row], ControlSettings.ControlIsKey[row] + kControlSettingEntries};
  }
};

TEST_F(InputDevicesTest, TheJoysticksComeFirstAndTheKeyboardSetsFollow) {
  struct Case {
    int joysticks;
    // Counted from 0: with three joysticks and a value of 1, the first is acquired, the second
    // refused and the third not asked for, which leaves one pad and puts the keyboard sets in
    // slots 1 and 2.
    int refused_acquire;  // the acquisition that fails, -1 none
    Row joystick_devices, slots;
  } cases[] = {
      {0, -1, {-1, -1, -1, -1}, {4, 5, -1, -1, -1, -1}},
      {2, -1, {0, 1, -1, -1}, {0, 1, 4, 5, -1, -1}},
      {4, -1, {0, 1, 2, 3}, {0, 1, 2, 3, 4, 5}},
      {6, -1, {0, 1, 2, 3}, {0, 1, 2, 3, 4, 5}},
      {3, 1, {0, -1, -1, -1}, {0, 4, 5, -1, -1, -1}},  // a refusal ends the search
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.joysticks << " joysticks");
    // The case before has left the input initialised through Attach, so it is shut down before
    // Attach starts it again.
    ExShutdownInput();
    dinput::testing::Reset();
    Attach(c.joysticks);
    // The refusal is set after Attach, so it meets the acquisitions that SelectDefaultInputDevices
    // makes.
    if (c.refused_acquire >= 0)
      dinput::testing::FailNext(dinput::testing::Operation::Acquire, dinput::DIERR_OTHERAPPHASPRIO, 1,
                                c.refused_acquire);
    // With fewer than four pads nothing is assigned to the last slot, so it reads -1 only if all
    // slots are emptied first.
    ControlSettings.SlotDevices[5] = 3;  // from an earlier choice
    SelectDefaultInputDevices();
    EXPECT_EQ(Joysticks(), c.joystick_devices);
    EXPECT_EQ(Slots(), c.slots);
    for (int j = 0; j < kJoysticks; ++j) {
      if (c.joystick_devices[static_cast<std::size_t>(j)] < 0) continue;
      // Indexing controllers by pad number works here because the attached joysticks fill the
      // controllers from 0 without gaps.
      EXPECT_TRUE(ExInput.ExControllers[j].flags & CONTROLLER_ACQUIRED) << j;
    }
  }
}

// Controller 0 has mapped keys but no device, so the search passes over it, as it does over the
// gap from 2 to 4. Controller 5 still counts with a second flag set, since only the device bit is
// tested. Its pad number 1 goes into the slot, where a 5 would mean the second keyboard set.
TEST_F(InputDevicesTest, ControllersWithoutADeviceAreNoJoysticks) {
  ExInput.ExControllers[0].flags = CONTROLLER_BUTTON_MAP;  // keys only
  ExInput.ExControllers[1].flags = CONTROLLER_DEVICE;
  ExInput.ExControllers[5].flags = CONTROLLER_DEVICE | CONTROLLER_AXIS_MAP;
  SelectDefaultInputDevices();
  EXPECT_EQ(Joysticks(), (Row{1, 5, -1, -1}));
  EXPECT_EQ(Slots(), (Row{0, 1, 4, 5, -1, -1})) << "a slot names the joystick, not its controller";
}

// Four pads cover a shortage in the first pad, a shortage in a later one, a pad with buttons to
// spare and an absent pad.
TEST_F(InputDevicesTest, DefaultControlsLendKeysToAJoystickShortOfButtons) {
  struct Pad {
    std::int32_t controller;  // -1 absent
    std::uint32_t buttons;
  } pads[kJoysticks] = {{0, 6}, {1, 2}, {2, 10}, {-1, 3}};
  for (int j = 0; j < kJoysticks; ++j) {
    ControllerSlots.PadControllerIndex[j] = pads[j].controller;
    if (pads[j].controller >= 0) ExInput.ExControllers[pads[j].controller].caps.dwButtons = pads[j].buttons;
  }
  // The absent pad's count of 9 must survive, because its row is left before the count is stored.
  // The key flag set below must go, because the row is reset before the pad is looked up.
  ControlSettings.PadButtonCount[3] = 9;
  ControlSettings.ControlIsKey[3][2] = 1;
  SetDefaultControls();

  EXPECT_EQ(SettingsRow(0), (Row{0, 1, 2, 3, 4, 5, 2, 3, 8, 9, 10, 11}));
  EXPECT_EQ(FlagsRow(0), (Row{0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}));
  // Key codes 2 and 3 equal the button numbers they replace, so this row looks unchanged and only
  // the flags show the lent keys.
  EXPECT_EQ(SettingsRow(1), (Row{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << "keys 1 and 2 for buttons 2 and 3";
  EXPECT_EQ(FlagsRow(1), (Row{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(SettingsRow(2), (Row{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(FlagsRow(2), Row(12, 0));
  EXPECT_EQ(FlagsRow(3), Row(12, 0)) << "an absent joystick has buttons only";
  EXPECT_EQ(SettingsRow(kKeyboardSet1Row),
            (Row{0x4F, 0x50, 0x52, 0x4B, 0x4D, 0x4C, 0x51, 0x9C, 0xC8, 0xD0, 0xCB, 0xCD}));
  EXPECT_EQ(SettingsRow(kKeyboardSet2Row),
            (Row{0x2E, 0x2F, 0x39, 0x20, 0x22, 0x21, 0x30, 0x31, 0x1E, 0x2C, 0x56, 0x2D}));
  EXPECT_EQ(FlagsRow(kKeyboardSet1Row), Row(12, 1));
  EXPECT_EQ(FlagsRow(kKeyboardSet2Row), Row(12, 1));
  const std::int32_t counts[kJoysticks] = {6, 2, 10, 9};
  for (int j = 0; j < kJoysticks; ++j) EXPECT_EQ(ControlSettings.PadButtonCount[j], counts[j]) << j;

  // A first joystick without buttons has keys 1 to 7 and 1 again; a later
  // one keys 1 to 4 for the four that play the ball.
  ExInput.ExControllers[0].caps.dwButtons = 0;
  // The blocks are not cleared before the second call, which shows that each call rebuilds the
  // rows from scratch.
  ExInput.ExControllers[1].caps.dwButtons = 0;
  SetDefaultControls();
  EXPECT_EQ(SettingsRow(0), (Row{2, 3, 4, 5, 6, 7, 8, 2, 8, 9, 10, 11}));
  EXPECT_EQ(SettingsRow(1), (Row{2, 3, 4, 5, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(FlagsRow(1), (Row{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// With three buttons the first pad needs keys for entries 3 to 7 and takes codes 2 to 6, while the
// second stops at entry 3 with code 2. With six, the second pad already has its first four and
// gets none. With eight, neither pad gets a key.
TEST_F(InputDevicesTest, APadOfThreeSixOrEightButtonsGetsKeysForTheOnesItLacks) {
  struct Case {
    std::uint32_t buttons;
    Row pad1, pad1_keys, pad2, pad2_keys;
  } cases[] = {
      {3, {0, 1, 2, 2, 3, 4, 5, 6, 8, 9, 10, 11}, {0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0},
       {0, 1, 2, 2, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {6, {0, 1, 2, 3, 4, 5, 2, 3, 8, 9, 10, 11}, {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, Row(12, 0)},
      {8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, Row(12, 0), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
       Row(12, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.buttons << " buttons");
    // Clears the count stored by the case before, so the last check sees what this call wrote.
    ControlSettings = ControlSettingsBlock{};
    for (int j = 0; j < 2; ++j) {
      ControllerSlots.PadControllerIndex[j] = j;
      ExInput.ExControllers[j].caps.dwButtons = c.buttons;
    }
    SetDefaultControls();
    EXPECT_EQ(SettingsRow(0), c.pad1);
    EXPECT_EQ(FlagsRow(0), c.pad1_keys);
    EXPECT_EQ(SettingsRow(1), c.pad2);
    EXPECT_EQ(FlagsRow(1), c.pad2_keys);
    EXPECT_EQ(ControlSettings.PadButtonCount[0], static_cast<std::int32_t>(c.buttons));
  }
}

// Follows the two lookups from slot to pad and from pad to controller, with numbers that differ at
// each step.
TEST_F(InputDevicesTest, TheKeysOfTheFirstFourSlotsJoysticksBecomeTheirButtons) {
  ControlSettings.ControlMap[0][6] = 0x02;
  ControlSettings.ControlIsKey[0][6] = 1;
  ControlSettings.ControlMap[1][0] = 0x03;
  ControlSettings.ControlIsKey[1][0] = 1;
  ControlSettings.ControlMap[1][9] = 0x04;  // a direction: not a button
  ControlSettings.ControlIsKey[1][9] = 1;
  ControlSettings.ControlMap[2][1] = 0x05;
  ControlSettings.ControlIsKey[2][1] = 1;
  // Slots 0 and 2 hold keyboard sets and are skipped. Slot 1 leads to pad 1 on controller 1, and
  // slot 3 to pad 0 on controller 3. Pad 2 is named only by slot 4, which the mapping does not
  // reach.
  const std::int32_t slots[kDeviceSlots] = {4, 1, 5, 0, 2, -1};
  for (int s = 0; s < kDeviceSlots; ++s) ControlSettings.SlotDevices[s] = slots[s];
  const std::int32_t controllers[kJoysticks] = {3, 1, 2, -1};
  for (int j = 0; j < kJoysticks; ++j) ControllerSlots.PadControllerIndex[j] = controllers[j];
  MapJoystickKeys();
  EXPECT_EQ(ExInput.ExControllers[3].button_map[6], 0x02) << "joystick 1 is controller 3";
  // Pad 0's key would land on controller 0 if the pad number were used as the controller number.
  EXPECT_EQ(ExInput.ExControllers[0].flags, 0u);
  EXPECT_EQ(ExInput.ExControllers[1].button_map[0], 0x03);
  EXPECT_TRUE(ExInput.ExControllers[1].flags & CONTROLLER_BUTTON_MAP);
  // Mapping a key onto button 0 gives a controller without buttons a count of one.
  EXPECT_EQ(ExInput.ExControllers[1].caps.dwButtons, 1u);
  EXPECT_EQ(ExInput.ExControllers[2].flags, 0u) << "slot 4 is beyond the four";
  // The key set for entry 9 must not turn up on any button.
  for (int b = 1; b < kControllerButtons; ++b) EXPECT_EQ(ExInput.ExControllers[1].button_map[b], 0) << b;
}

}  // namespace
