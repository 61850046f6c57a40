// A game pad under the sdl backend, as a player plugs one in: found at start,
// taken as joystick 1 and read into its slot's ring by the input stage.
#include <gtest/gtest.h>

#include <string>

#include "frontend/input_devices.h"
#include "host/backend/virtual_pads.h"
#include "match/controls/controllers.h"
#include "match/controls/input_stage.h"
#include "match/match_fixture_test_support.h"
#include "platform/input.h"
#include "platform/window.h"

namespace {

constexpr std::int32_t JOY1 = 2;

TEST(SdlPadInput, APadsStickAndButtonsReachItsSlotsRing) {
  std::string why;
  if (!host::testing::UseOffscreenSdl(why)) GTEST_SKIP() << "no offscreen video: " << why;
  const int pad = host::testing::AttachVirtualPad("Test pad", why);
  if (pad < 0) GTEST_SKIP() << "no virtual pads: " << why;

  MatchFixture fixture;
  ExResetInputState();
  ExWindow.ExActivationState = 1;
  ASSERT_EQ(ExInitialiseInput(), 0);
  ASSERT_EQ(ExEnumerateJoysticks(), 0);
  ASSERT_EQ(ExInput.joystick_count, 1);
  SelectDefaultInputDevices();
  ASSERT_EQ(ControllerSlots.PadControllerIndex[0], 0);
  SetDefaultControls();
  InitialiseControllers();
  ASSERT_TRUE(BindController(0, JOY1, 0));

  // Button 0 plays entry 0 (the power button); start is the menu button.
  host::testing::SetVirtualPadStick(pad, 32767, -32768);
  host::testing::SetVirtualPadButton(pad, 0, true);
  host::testing::SetVirtualPadButton(pad, 9, true);
  ReadAllControllers();
  const ControlInput& held = CurrentControlInput(0);
  EXPECT_EQ(held.AxisX, 5000);
  EXPECT_EQ(held.AxisZ, -5000);
  EXPECT_EQ(held.Held, CONTROL_POWER);
  EXPECT_EQ(ControllerSlots.MenuButtonPressed, 1);

  host::testing::SetVirtualPadStick(pad, 0, 0);
  host::testing::SetVirtualPadButton(pad, 0, false);
  host::testing::SetVirtualPadButton(pad, 9, false);
  ReadAllControllers();
  const ControlInput& released = CurrentControlInput(0);
  EXPECT_EQ(released.AxisX, 0);
  EXPECT_EQ(released.AxisZ, 0);
  EXPECT_EQ(released.Held, 0u);
  EXPECT_EQ(released.Released, CONTROL_POWER);
  EXPECT_EQ(ControllerSlots.MenuButtonHeld, 0);

  ExShutdownInput();
  host::testing::DetachVirtualPad(pad);
}

}  // namespace
