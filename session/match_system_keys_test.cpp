/*
 * Plays the input stage one tick at a time and checks what HandleMatchSystemKeys does to the
 * display, the menus, the camera and the match's end code. A test names the keys that are down;
 * Tick writes them as the current key state, runs the handler and keeps them as the previous
 * state, so a press differs from a hold only through the tick before. That is why many tests put
 * an empty tick ahead of a key they press again. Menus are noticed by the clock value they keep on
 * opening, and mouse movement comes from events injected into the headless back end.
 */
#include "session/match_system_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "host/backend/clock.h"
#include "host/backend/headless.h"
#include "host/testkit/testkit.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/match_state.h"
#include "match/session_words.h"
#include "platform/display_test_support.h"
#include "platform/input.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/renderer_drivers.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/match_network.h"
#include "session/match_overlays.h"
#include "session/match_session.h"

namespace {

// Indexes into ExKeyState, matching the codes the handler looks up. The left and right Control and
// Alt keys have separate codes.
constexpr int ESCAPE = 0x01, TAB = 0x0F, P = 0x19, RETURN = 0x1C, LCTRL = 0x1D, C = 0x2E,
              LALT = 0x38, F3 = 0x3D, F11 = 0x57, RCTRL = 0x9D, RALT = 0xB8;
// The loop's clock as a menu opens: a menu that opened keeps it.
constexpr std::uint32_t kOpeningClock = 4321;

// At namespace scope so that the hook's lambda can count without a capture; SetUp puts it back to
// 0 for each test.
int pause_requests = 0;

class SystemKeysTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ListDevices();
    MatchSystemKeys = MatchSystemKeysBlock{};
    ControllerSlots = ControllersBlock{};
    MatchLoop = MatchLoopBlock{};
    MatchMenus = MatchMenusBlock{};
    MatchCamera = MatchCameraBlock{};
    NetGame = NetGameBlock{};
    MatchNetHooks = MatchNetHooksBlock{};
    // Must follow the reset of the hooks, which would drop it.
    MatchNetHooks.NetRequestPause = [] { ++pause_requests; };
    pause_requests = 0;
    settings_ = MatchSettings{};
    settings_.MatchFlags = MATCH_FULL;
    Match.CurrentMatchSettings = &settings_;
    // Also after its block's reset: MenuOpened recognises an opening by this very value.
    MatchLoop.FrameClock = kOpeningClock;
  }
  void TearDown() override {
    // The settings die with the fixture, so Match must not go on pointing at them.
    Match.CurrentMatchSettings = nullptr;
    DisplayTest::TearDown();
  }
  // One tick of the input stage: the keys as they are now, the system
  // keys, and the key state kept for the next tick.
  static void Tick(std::initializer_list<int> down) {
    // Keys missing from the list count as released, because the whole state is cleared before the
    // listed ones get the 0x80 bit that means down.
    std::memset(ExInput.ExKeyState, 0, sizeof ExInput.ExKeyState);
    for (int k : down) ExInput.ExKeyState[k] = 0x80;
    HandleMatchSystemKeys();
    // Kept only after the handler ran. Copied earlier, each key would look held already and no
    // press would be new.
    std::memcpy(ControllerSlots.PreviousKeyState, ExInput.ExKeyState, 256);
  }
  // Whether a menu opened since the last look (the opening keeps the
  // loop's clock).
  static bool MenuOpened() {
    const bool opened = MatchMenus.MenuOpenClock == kOpeningClock;
    // Cleared so that the next call reports only a later opening.
    MatchMenus.MenuOpenClock = 0;
    return opened;
  }
  MatchSettings settings_;
};

TEST_F(SystemKeysTest, AltReturnSwitchesBetweenWindowAndFullScreenOncePerPress) {
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  // Return has to be the key that goes down, while Alt need only be held at that moment. The steps
  // build on each other: the fourth goes to full screen, the fifth changes nothing, and the
  // seventh comes back because the sixth let Return go.
  struct Step {
    std::initializer_list<int> keys;
    std::int32_t full_screen;
  } steps[] = {
      {{RETURN}, 0},           // Return alone
      {{}, 0},
      {{LALT}, 0},
      {{LALT, RETURN}, 1},     // pressed with Alt held
      {{LALT, RETURN}, 1},     // still held: once a press
      {{LALT}, 1},
      {{RALT, RETURN}, 0},
      {{RETURN}, 0},
      {{RETURN, LALT}, 0},     // Alt joining a held Return is no new press
  };
  int n = 0;
  for (const auto& s : steps) {
    Tick(s.keys);
    EXPECT_EQ(ExDisplay.ExFullScreen, s.full_screen) << "tick " << n++;
  }
  EXPECT_FALSE(host::headless::WindowFullScreen());

  // A back end that owns the display forbids the switch.
  RendererSelection.FullScreenToggleAllowed = 0;
  // The last step left Return down. Without this release the next tick would hold no new press,
  // and the check would pass without trying the switch.
  Tick({});
  Tick({LALT, RETURN});
  EXPECT_EQ(ExDisplay.ExFullScreen, 0);
  // SetUp here does not restore this, and the 256-colour check below needs the switch allowed, or
  // the mode would stay for the wrong reason.
  RendererSelection.FullScreenToggleAllowed = 1;

  // A full screen of 256 colours stays as it is (only the crowd's sound
  // starts afresh).
  ASSERT_EQ(ExSetFullScreenMode(Mode(640, 480, 8)), 0);
  Tick({});
  Tick({LALT, RETURN});
  EXPECT_EQ(ExDisplay.ExFullScreen, 1);
  EXPECT_EQ(ExDisplay.current_mode->bits_per_pixel, 8);
}

TEST_F(SystemKeysTest, AModeThatNeitherWayCanBeSetIsFatal) {
  testkit::TempDir temp;
  // The fatal error's report goes to debug.txt in the current directory, so the move to the
  // temporary one comes before the tick. The exit happens in a child process, which leaves the
  // file as the way to read the message.
  testkit::ScopedCurrentDir here(temp.path());
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  ExDisplay.current_mode = nullptr;  // neither change takes no mode
  EXPECT_EXIT(Tick({LALT, RETURN}), ::testing::ExitedWithCode(1), "");
  std::ifstream report(temp / "debug.txt");
  std::stringstream text;
  text << report.rdbuf();
  EXPECT_NE(text.str().find("cannot handle mode"), std::string::npos) << text.str();
}

// Every press is a new key against the last tick's key state: a key held
// acts once, F11 asks for one screenshot, P pauses and goes on.
TEST_F(SystemKeysTest, AKeyActsOnTheTickItGoesDownAndNotWhileHeld) {
  // The expected values carry over from step to step. In {F3, P} after {F3}, only P is new, so the
  // pause comes on while the view stays at 8; the view reaches 9 only after F3 was released.
  struct Step {
    std::initializer_list<int> keys;
    std::int32_t paused, screenshot, user_view;
  } steps[] = {
      {{P}, 1, 0, 7},      {{P}, 1, 0, 7},  {{}, 1, 0, 7},        {{P}, 0, 0, 7},
      {{F11}, 0, 1, 7},    {{F11}, 0, 0, 7}, {{F3}, 0, 0, 8},      {{F3, P}, 1, 0, 8},
      {{F3, F11}, 1, 1, 8}, {{}, 1, 0, 8},   {{F3}, 1, 0, 9},
  };
  int n = 0;
  for (const auto& s : steps) {
    // The handler raises the request but does not lower it, so a held F11 would otherwise still
    // read 1 on its second tick.
    RendererSelection.ScreenshotRequest = 0;  // as a present that takes it
    Tick(s.keys);
    EXPECT_EQ(MatchLoop.MatchPaused, s.paused) << "tick " << n;
    EXPECT_EQ(RendererSelection.ScreenshotRequest, s.screenshot) << "tick " << n;
    EXPECT_EQ(MatchCamera.UserCameraMode, s.user_view) << "tick " << n;
    ++n;
  }
}

TEST_F(SystemKeysTest, EscapeOrTheMenuButtonOpensThePauseMenuInALocalMatch) {
  // Control makes no difference in a local match. The menu button has no previous state to compare
  // with: the handler opens the menu on any tick that finds it set.
  struct Step {
    std::initializer_list<int> keys;
    std::uint8_t menu_button;
    bool opens;
  } steps[] = {{{}, 0, false},       {{ESCAPE}, 0, true},        {{ESCAPE}, 0, false},
               {{}, 0, false},       {{ESCAPE, LCTRL}, 0, true}, {{}, 1, true},
               {{}, 0, false}};
  int n = 0;
  for (const auto& s : steps) {
    ControllerSlots.MenuButtonPressed = s.menu_button;
    Tick(s.keys);
    EXPECT_EQ(MenuOpened(), s.opens) << "tick " << n++;
  }
  EXPECT_EQ(pause_requests, 0);

  // The camera page starts from the user's view when one is on; the
  // letterbox's switch is as it was.
  MatchCamera.CurrentCameraMode = 4;
  MatchOverlays.LetterboxOff = 0;
  MatchOverlays.MatchMenuMode = 1;
  Tick({ESCAPE});
  EXPECT_EQ(MatchCamera.UserCameraMode, 4);
  EXPECT_EQ(MatchOverlays.LetterboxOff, 0);
  EXPECT_EQ(MatchOverlays.MatchMenuMode, 0);
  MatchCamera.CurrentCameraMode = 16;  // the restart camera
  // Lets Escape go, so that the next tick really opens the menu and the unchanged view proves
  // something.
  Tick({});
  Tick({ESCAPE});
  EXPECT_EQ(MatchCamera.UserCameraMode, 4) << "an automatic shot is no user view";
}

TEST_F(SystemKeysTest, ANetworkMatchAsksToLeaveOnEscapeAndIsNotPausedByP) {
  NetGame.NetworkGame = 1;
  // pause_requests is a running total. Either Control key suppresses Escape here, and the empty
  // steps make each Escape a new press.
  struct Step {
    std::initializer_list<int> keys;
    int pause_requests;
    std::int32_t end_code;  // the quit question (answered yes for now)
  } steps[] = {
      {{P}, 0, 0},
      {{ESCAPE, LCTRL}, 0, 0},
      {{}, 0, 0},
      {{ESCAPE, RCTRL}, 0, 0},
      {{}, 0, 0},
      {{ESCAPE}, 1, MATCH_END_LEAVE},
  };
  int n = 0;
  for (const auto& s : steps) {
    Tick(s.keys);
    EXPECT_EQ(MatchLoop.MatchPaused, 0) << "tick " << n;
    EXPECT_EQ(pause_requests, s.pause_requests) << "tick " << n;
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, s.end_code) << "tick " << n;
    ++n;
  }
}

TEST_F(SystemKeysTest, EscapeOpensNothingDuringAnIncident) {
  // The key handler does not look at IncidentState; the refusal comes from the opening of the
  // menu.
  Match.IncidentState = 1;
  Tick({ESCAPE});
  EXPECT_FALSE(MenuOpened());
  Match.IncidentState = 0;
  Tick({});
  Tick({ESCAPE});
  EXPECT_TRUE(MenuOpened());
}

TEST_F(SystemKeysTest, TheCloseBoxAsksTheQuitQuestion) {
  ExWindow.ExWindowRequests = WINDOW_REQUEST_QUIT;
  Tick({});
  EXPECT_TRUE(MenuOpened());
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_QUIT_PROGRAM);
  // The request is used up, otherwise the handler would ask again on the next tick.
  EXPECT_EQ(ExWindow.ExWindowRequests, 0u);
}

TEST_F(SystemKeysTest, F3StepsThroughTheTenUserViews) {
  // The two modes step separately and are not made equal: user 9 with current 4 gives 0 and 5. A
  // current mode of 10 still steps, and since only 9 wraps to 0, it becomes 11.
  struct Case {
    std::int16_t user;
    std::int32_t current;
    std::int16_t user_after;
    std::int32_t current_after;
  } cases[] = {
      {0, 0, 1, 1},
      {9, 9, 0, 0},    // view 9 goes round to view 0
      {3, 12, 4, 12},  // an automatic shot stays on
      {2, 10, 3, 11},  // only modes above 10 stay
      {9, 4, 0, 5},
  };
  for (const Case& c : cases) {
    MatchCamera.UserCameraMode = c.user;
    MatchCamera.CurrentCameraMode = c.current;
    Tick({});
    Tick({F3});
    EXPECT_EQ(MatchCamera.UserCameraMode, c.user_after) << c.user << " " << c.current;
    EXPECT_EQ(MatchCamera.CurrentCameraMode, c.current_after) << c.user << " " << c.current;
  }
}

TEST_F(SystemKeysTest, TabHeldPutsTheViewBackEveryTick) {
  // 300, 5000 and -40 are all off the neutral view, so a value the reset missed would show.
  MatchCamera.LiveViewSettings = CameraViewSettings{0, 300, 5000, -40};
  Tick({TAB});
  EXPECT_EQ(MatchCamera.LiveViewSettings.Angle, 0);
  EXPECT_EQ(MatchCamera.LiveViewSettings.DistanceScale, 4096);
  EXPECT_EQ(MatchCamera.LiveViewSettings.HeightOffset, 0);
  MatchCamera.LiveViewSettings.Angle = 12;
  Tick({TAB});
  EXPECT_EQ(MatchCamera.LiveViewSettings.Angle, 0) << "held, not only pressed";
}

TEST_F(SystemKeysTest, MouseLookTurnsThePausedViewWhileCIsHeld) {
  ExWindow.ExActivationState = 1;
  ASSERT_EQ(ExInitialiseInput(), 0);
  ExSetMouseAcquired(1);
  // Gives the later moves a position to be measured from. The tick reads this first event away
  // before the view under test is set.
  host::headless::InjectEvent({host::EventKind::MouseMove, host::clock::Now(), 100, 100});
  Tick({});
  // Positions are absolute and the device reports differences: from (106, 104) to (109, 106) is 3
  // across and 2 down.
  auto move = [](int x, int y) {
    host::headless::InjectEvent({host::EventKind::MouseMove, host::clock::Now(), x, y});
  };
  const CameraViewSettings start{0, 100, 4096, 0};
  MatchCamera.LiveViewSettings = start;

  move(103, 102);
  Tick({C});
  EXPECT_EQ(MatchSystemKeys.MouseLookActive, 0) << "not while the match runs";
  EXPECT_EQ(MatchCamera.LiveViewSettings.Angle, 100);

  // C is still down from the tick before, so pausing now does not start a look. The movement is
  // read all the same and does not pile up for the look that starts later.
  MatchLoop.MatchPaused = 1;
  move(106, 104);
  Tick({C});
  EXPECT_EQ(MatchSystemKeys.MouseLookActive, 0) << "C held from before is no new press";
  Tick({});
  move(109, 106);
  Tick({C});
  EXPECT_EQ(MatchSystemKeys.MouseLookActive, 1);
  EXPECT_EQ(MatchCamera.LiveViewSettings.Angle, 100 - 2 * 3);
  EXPECT_EQ(MatchCamera.LiveViewSettings.HeightOffset, 4 * 2);
  move(109, 110);
  Tick({C});
  EXPECT_EQ(MatchCamera.LiveViewSettings.HeightOffset, 4 * 2 + 4 * 4) << "held: still looking";

  // A view that may not be turned ends the look even with C held, and the move to (120, 120)
  // leaves the angle as it was.
  MatchCamera.CurrentCameraMode = 5;
  move(120, 120);
  Tick({C});
  EXPECT_EQ(MatchSystemKeys.MouseLookActive, 0) << "views 3 and 5 are not turned";
  EXPECT_EQ(MatchCamera.LiveViewSettings.Angle, 100 - 2 * 3);
  MatchCamera.CurrentCameraMode = 7;
  // Going back to an allowed view is not enough; C must be released and pressed again.
  Tick({});
  Tick({C});
  EXPECT_EQ(MatchSystemKeys.MouseLookActive, 1);
  Tick({});
  EXPECT_EQ(MatchSystemKeys.MouseLookActive, 0) << "off as C is let go";
  ExShutdownInput();
}

TEST_F(SystemKeysTest, TheMouseIsTakenAgainAfterTheWindowCameBack) {
  ExWindow.ExActivationState = 1;
  ASSERT_EQ(ExInitialiseInput(), 0);
  // The test does not acquire the mouse itself: the handler does so on this flag, before it reads
  // the device, and then clears the flag.
  MatchSetup.ReactivatedDuringMatch = 1;
  Tick({});
  EXPECT_EQ(MatchSetup.ReactivatedDuringMatch, 0);
  host::headless::InjectEvent({host::EventKind::MouseMove, host::clock::Now(), 10, 10});
  Tick({});
  host::headless::InjectEvent({host::EventKind::MouseMove, host::clock::Now(), 13, 2});
  Tick({});
  EXPECT_EQ(MatchSystemKeys.MouseRead, 1);
  EXPECT_EQ(MatchSystemKeys.MouseMovement.lX, 3);
  EXPECT_EQ(MatchSystemKeys.MouseMovement.lY, -8);
  // No event came in since the last tick, so a movement of 3 left over from before would show
  // here.
  Tick({});
  EXPECT_EQ(MatchSystemKeys.MouseMovement.lX, 0) << "movement since the last tick";
  ExShutdownInput();
}

TEST_F(SystemKeysTest, InADemonstrationAnyKeyEndsTheMatchAndNothingElseIsRead) {
  settings_.MatchFlags = MATCH_ATTRACT;
  Tick({});
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0) << "no key, no end";
  Tick({P});
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE);
  EXPECT_EQ(MatchLoop.MatchPaused, 0) << "the key ends the match, nothing more";
  MatchSession.CurrentMatchEndCode = 0;
  // Escape ends the demonstration like any other key, before the handler reaches the code that
  // opens the pause menu.
  Tick({ESCAPE});
  EXPECT_FALSE(MenuOpened());

  // Outside a demonstration the same keys act.
  MatchSession.CurrentMatchEndCode = 0;
  settings_.MatchFlags = MATCH_FULL;
  // Escape is still down from the demonstration's last tick and must go up before it can count as
  // a new press.
  Tick({});
  Tick({ESCAPE});
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0);
  EXPECT_TRUE(MenuOpened());
}

}  // namespace
