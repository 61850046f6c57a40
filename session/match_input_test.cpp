// A match's input from the start of the session to the slots' rings: the
// input stage stored at the match start, run first in every tick, and
// scripted keys and joystick events read through the devices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/input_devices.h"
#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/testkit/testkit.h"
#include "match/controls/controllers.h"
#include "match/controls/input_stage.h"
#include "match/database_match_test_support.h"
#include "match/match_state.h"
#include "platform/input.h"
#include "platform/window.h"
#include "session/match_loop.h"
#include "session/match_network.h"
#include "session/match_session.h"
#include "session/match_system_keys.h"

namespace {

constexpr std::int32_t KEYS1 = 0, JOY1 = 2;

class MatchInputTest : public ::testing::Test {
 protected:
  void TearDown() override {
    MatchNetHooks = MatchNetHooksBlock{};
    MatchLoop = MatchLoopBlock{};
    MatchSessionHooks.TickInput = nullptr;
    InputStageHooks = InputStageHooksBlock{};
  }
};

int net_starts = 0;

TEST_F(MatchInputTest, TheMatchStartStoresTheInputStageAndStartsTheSlotsAfresh) {
  DatabaseMatch match(testkit::GameDir());
  match.Start();
  EXPECT_EQ(MatchSessionHooks.TickInput, &ReadAllControllers) << "the quiet default stores the stage";
  EXPECT_EQ(InputStageHooks.HandleMatchSystemKeys, &HandleMatchSystemKeys);

  // Slots bound before the start (a match played again) are set up anew;
  // the controller page binds them after the start.
  ASSERT_TRUE(BindController(0, KEYS1, 0));
  ASSERT_TRUE(BindController(1, JOY1, 1));
  MatchSessionHooks.TickInput = nullptr;
  MatchNetHooks.NetStartMatch = [] {
    ++net_starts;
    MatchSessionHooks.TickInput = ReadAllControllers;
  };
  match.Start();
  EXPECT_EQ(net_starts, 1);
  EXPECT_EQ(MatchSessionHooks.TickInput, &ReadAllControllers);
  EXPECT_EQ(ControllerSlots.ControllerCount, 0);
  EXPECT_EQ(ControllerSlots.SlotBindings[1], 0);
  EXPECT_EQ(ControllerSlots.DeviceInUse[JOY1], 0);
  for (const PlayerRecord& p : Match.MatchPlayers) EXPECT_EQ(p.human, 0);
  EXPECT_EQ(ControllerSlots.InputSkipTicks, 25);
}

std::int32_t counter_seen = -1;

TEST_F(MatchInputTest, TheInputStageRunsBeforeTheRestOfTheTick) {
  DatabaseMatch match(testkit::GameDir());
  match.Start();
  MatchSessionHooks.TickInput = [] { counter_seen = static_cast<std::int32_t>(Match.MatchTickCounter); };
  const auto before = Match.MatchTickCounter;
  RunMatchTick();
  EXPECT_EQ(counter_seen, static_cast<std::int32_t>(before));
  EXPECT_NE(Match.MatchTickCounter, before) << "the engine ticked after the stage";
  MatchSessionHooks.TickInput = nullptr;
  RunMatchTick();  // no stage: the tick goes on without input
  EXPECT_EQ(counter_seen, static_cast<std::int32_t>(before));
}

// The real devices between the script and the rings: the keyboard polled by
// the tick, the joystick read by its reader, the default controls of a new
// installation.
TEST_F(MatchInputTest, ScriptedKeysAndJoystickEventsReachTheSlotsRings) {
  testkit::TempDir temp;
  const std::string script = temp / "input.txt";
  ASSERT_TRUE(testkit::WriteFile(script,
                                 "1500 key NUMPAD4 down\n"
                                 "1500 key LEFT down\n"
                                 "1500 joy 0 axis x 32767\n"
                                 "1500 joy 0 button 0 down\n"
                                 "1900 key NUMPAD4 up\n"
                                 "1900 key LEFT up\n"
                                 "1900 joy 0 button 0 up\n"));
  setenv("VELTO3_INPUT", script.c_str(), 1);
  ASSERT_TRUE(host::IsHeadless());
  host::ActiveBackend();
  ExWindow.ExActivationState = 1;
  ASSERT_EQ(ExInitialiseInput(), 0);
  ASSERT_EQ(ExEnumerateJoysticks(), 0);
  DatabaseMatch match(testkit::GameDir());  // every match block starts fresh
  SelectDefaultInputDevices();
  SetDefaultControls();
  ASSERT_EQ(ControllerSlots.PadControllerIndex[0], 0);
  match.Start();
  ASSERT_TRUE(BindController(0, KEYS1, 0));
  ASSERT_TRUE(BindController(1, JOY1, 1));

  int keys_held = 0, keys_released = 0, joystick_held = 0, joystick_released = 0;
  std::int16_t joystick_axis = 0, key_axis_while_held = 0;
  while (host::clock::Elapsed() < 2600) {
    host::clock::AdvanceTo(host::clock::Now() + 40);
    RunMatchTick();
    const ControlInput& keys = CurrentControlInput(0);
    const ControlInput& joystick = CurrentControlInput(1);
    if (keys.Held == CONTROL_SHOOT) {
      ++keys_held;
      key_axis_while_held = keys.AxisX;
    }
    if (keys.Released == CONTROL_SHOOT) ++keys_released;
    if (joystick.Held == CONTROL_POWER) ++joystick_held;
    if (joystick.Released == CONTROL_POWER) ++joystick_released;
    if (joystick.AxisX) joystick_axis = joystick.AxisX;
  }
  EXPECT_GE(keys_held, 9);
  EXPECT_LE(keys_held, 11);
  EXPECT_EQ(key_axis_while_held, -4096);
  EXPECT_EQ(keys_released, 1);
  EXPECT_EQ(joystick_held, keys_held);
  EXPECT_EQ(joystick_released, 1);
  EXPECT_EQ(joystick_axis, 5000);
  ExShutdownInput();
}

}  // namespace
