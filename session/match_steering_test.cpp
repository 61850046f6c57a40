// A player steered through the whole road a key takes in a match: the
// kick-off page binds the device, every tick polls the keyboard and runs
// the input stage, and the engine moves the controlled player. Holding
// Right, or the pad's stick to the right, takes him to the screen's right.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "frontend/input_devices.h"
#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/backend/headless.h"
#include "host/testkit/testkit.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "platform/input.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "session/match_loop.h"
#include "session/match_menus.h"

namespace {

constexpr std::int32_t kRightArrow = 0xCD;  // keyboard set 1's right
constexpr int kSteeredTicks = 50;

enum class Steer { kNothing, kRightKey, kStickRight };

void Tick() {
  host::clock::AdvanceTo(host::clock::Now() + 40);
  RunMatchTick();
}

// How far the controlled players went towards the screen's right in the
// steered ticks: each tick's step of the player the slot steered, along
// the view's right as the input read it.
double ScreenRightTravel(Steer steer) {
  ExWindow.ExActivationState = 1;
  EXPECT_EQ(ExInitialiseInput(), 0);
  EXPECT_EQ(ExEnumerateJoysticks(), 0);
  DatabaseMatch match(testkit::GameDir());
  SelectDefaultInputDevices();
  SetDefaultControls();
  match.Start();
  for (int tick = 0; tick < 5000 && (Match.RestartCode != RESTART_NONE || tick < 100); ++tick) Tick();
  EXPECT_EQ(Match.RestartCode, RESTART_NONE) << "open play";

  // The pad is the first device there is; without it the keyboard's set 1.
  if (steer != Steer::kStickRight)
    for (std::int32_t& device : ControllerSlots.PadControllerIndex) device = -1;
  CurrentFrontEndSettings().HomeSide = 1;
  OpenMatchMenu(MENU_KICK_OFF_CONTROLLERS);
  EXPECT_EQ(ControllerSlots.SlotBindings[0], steer == Steer::kStickRight ? -3 : -1);

  const std::uint32_t now = host::clock::Now();
  if (steer == Steer::kRightKey)
    host::headless::InjectEvent({host::EventKind::KeyDown, now, kRightArrow});
  if (steer == Steer::kStickRight)
    host::headless::InjectEvent({host::EventKind::JoyAxis, now, 0, 0, 32767});

  double travel = 0;
  for (int tick = 0; tick < kSteeredTicks; ++tick) {
    const PlayerRecord* player = ControllerSlots.Controllers[0].Player;
    const Point3 before = player->position;
    Tick();
    const ControlInput& input = CurrentControlInput(0);
    travel += ((player->position.x - before.x) * input.HeadingCos +
               (player->position.z - before.z) * input.HeadingSin) /
              4096.0;
  }
  if (steer == Steer::kRightKey)
    host::headless::InjectEvent({host::EventKind::KeyUp, host::clock::Now(), kRightArrow});
  if (steer == Steer::kStickRight)
    host::headless::InjectEvent({host::EventKind::JoyAxis, host::clock::Now(), 0, 0, 0});
  Tick();
  ExShutdownInput();
  MatchLoop = MatchLoopBlock{};
  return travel;
}

TEST(MatchSteering, HoldingRightOrThePadsStickTakesThePlayerToTheScreensRight) {
  // The script gives the backend its one pad.
  testkit::TempDir temp;
  const std::string script = temp / "input.txt";
  ASSERT_TRUE(testkit::WriteFile(script, "0 joy 0 axis x 0\n"));
  setenv("VELTO3_INPUT", script.c_str(), 1);
  ASSERT_TRUE(host::IsHeadless());
  host::ActiveBackend();
  const double standing = ScreenRightTravel(Steer::kNothing);
  const double by_key = ScreenRightTravel(Steer::kRightKey);
  const double by_stick = ScreenRightTravel(Steer::kStickRight);
  // Two seconds at a run, against a player left to stand.
  EXPECT_GT(by_key, standing + 2000) << "standing " << standing;
  EXPECT_GT(by_stick, standing + 2000) << "standing " << standing;
  unsetenv("VELTO3_INPUT");
}

}  // namespace
