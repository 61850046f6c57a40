/*
 * Checks how window messages turn into request bits, activation state and mode resets, on a
 * headless backend. Tests either call the window procedure directly through Send, which shows its
 * return value, or inject input through Pump, which takes the whole path of queue, translation and
 * dispatch. Both leave their results in the shared ExWindow block. Request bits accumulate there,
 * so tests clear them between steps.
 */
#include <gtest/gtest.h>

#include "host/backend/clock.h"
#include "host/backend/headless.h"
#include "host/backend/key_codes.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/startup_test_support.h"
#include "platform/window.h"

namespace {

using namespace win32;

constexpr LPARAM kAltContext = LPARAM{1} << 29;

// A started game window: class registered, window shown, start-up over.
class WindowProcTest : public StartupFixture {
 protected:
  // The order matters: the class must exist before a window can be made, and the devices must be
  // listed before a mode is looked up. ExModeChangeActive starts at 1 and is cleared by hand, as
  // WinMain does before GameMain; otherwise display changes would be ignored.
  void SetUp() override {
    StartupFixture::SetUp();
    ASSERT_NE(ExRegisterWindowClass(), 0);
    ExEnumerateDisplayDevices();
    ExDisplay.selected_device = ExDisplay.ExDisplayDevices;
    ExDisplay.start_mode = ExFindModeAtLeast(640, 480, 16);
    ASSERT_EQ(ExSetWindowedMode(ExDisplay.start_mode), 0);
    ExWindow.ExModeChangeActive = 0;
    // Taken only now, because setting the mode is what gives ExWindow its game window.
    window_ = ExWindow.ExWindowHandle;
    ASSERT_EQ(ExInitialiseInput(), 0);
  }

  LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) { return ExWindowProc(window_, message, w, l); }

  // All events are queued before a single pump, so the keyboard poll at its end sees the state
  // after the last event.
  void Pump(std::initializer_list<host::Event> events) {
    for (const host::Event& e : events) host::headless::InjectEvent(e);
    ExPumpMessages();
  }

  HWND window_ = nullptr;
};

TEST_F(WindowProcTest, QuitRequestsLeaveTheWindowOpen) {
  struct Case {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    bool quits;
  };
  const Case cases[] = {
      {WM_SYSCOMMAND, SC_CLOSE, 0, true},
      {WM_SYSKEYDOWN, 0x73, kAltContext, true},   // Alt+F4
      {WM_SYSCHAR, 0x73, kAltContext, true},      // Alt+s
      {WM_SYSKEYDOWN, 0x73, 0, false},            // F10 menu key path without Alt
      {WM_SYSCHAR, 0x53, kAltContext, false},     // Alt+S typed with shift
      {WM_KEYDOWN, 0x73, kAltContext, false},
  };
  for (const Case& c : cases) {
    // Request bits are only ever added by the procedure, so a quit left from an earlier row would
    // spoil the rows that expect none.
    ExWindow.ExWindowRequests = 0;
    EXPECT_EQ(Send(c.message, c.wparam, c.lparam), 0);
    EXPECT_EQ(ExWindow.ExWindowRequests, c.quits ? WINDOW_REQUEST_QUIT : 0u) << c.message;
    EXPECT_TRUE(IsWindow(window_));
  }
}

// The game draws its own pointer: over its window the system's one is
// hidden while ExCursorHidden says so, and while the display count is
// negative (the match) whatever the shape.
TEST_F(WindowProcTest, ThePointerOverTheWindowIsTheGamesOwn) {
  const host::Event move{host::EventKind::MouseMove, host::clock::Now(), 100, 100};
  ExWindow.ExCursorHidden = 0;
  // The procedure reads ExCursorHidden only on WM_SETCURSOR, so each change of the flag needs a
  // mouse move before it shows.
  Pump({move});
  EXPECT_TRUE(host::headless::CursorShown());
  ExWindow.ExCursorHidden = 1;
  Pump({move});
  EXPECT_FALSE(host::headless::CursorShown());

  ExWindow.ExCursorHidden = 0;
  Pump({move});
  ASSERT_TRUE(host::headless::CursorShown());
  // This takes the display count from 0 to -1, which hides the pointer although ExCursorHidden is
  // 0; the next call brings it back to 0.
  ShowCursor(0);
  EXPECT_FALSE(host::headless::CursorShown());
  ShowCursor(1);
  EXPECT_TRUE(host::headless::CursorShown());
}

TEST_F(WindowProcTest, ScreenSaverAndMonitorPowerAreSwallowed) {
  EXPECT_EQ(Send(WM_SYSCOMMAND, SC_SCREENSAVE), 0);
  // The added 2 stands in the low bits that the procedure masks off, so a plain comparison with
  // SC_MONITORPOWER would miss this command.
  EXPECT_EQ(Send(WM_SYSCOMMAND, SC_MONITORPOWER | 2), 0);
  EXPECT_EQ(ExWindow.ExWindowRequests, 0u);
}

TEST_F(WindowProcTest, DisplayChangeWhileInactiveSetsTheModeAgainOnActivation) {
  // While the program is active a display change is only reported; the reset is left pending only
  // in the inactive half below.
  Send(WM_ACTIVATEAPP, 1);
  Send(WM_DISPLAYCHANGE);
  EXPECT_EQ(ExWindow.ExWindowRequests, WINDOW_REQUEST_DISPLAY_CHANGED);
  EXPECT_FALSE(ExWindow.mode_reset_pending);

  ExWindow.ExWindowRequests = 0;
  Send(WM_ACTIVATEAPP, 0);
  EXPECT_EQ(ExWindow.ExActivationState, 0);
  Send(WM_DISPLAYCHANGE);
  EXPECT_EQ(ExWindow.ExWindowRequests, WINDOW_REQUEST_DISPLAY_CHANGED);
  EXPECT_TRUE(ExWindow.mode_reset_pending);

  // The mode is set again on activation: a failing mode change shows it was tried.
  display_testing::FailModeChanges(1);
  // Had activation not tried a mode, the armed failure would still be waiting and would hit the
  // ExSetWindowedMode call at the end.
  Send(WM_ACTIVATEAPP, 1);
  EXPECT_FALSE(ExWindow.mode_reset_pending);
  EXPECT_EQ(ExWindow.ExActivationState, 1);
  EXPECT_EQ(ExSetWindowedMode(ExDisplay.start_mode), 0);  // the one failure was used up
}

TEST_F(WindowProcTest, NothingIsReportedDuringAModeChange) {
  // The program is also made inactive, the case that would otherwise leave a mode reset pending,
  // so both results depend on this flag alone.
  ExWindow.ExModeChangeActive = 1;
  Send(WM_ACTIVATEAPP, 0);
  Send(WM_DISPLAYCHANGE);
  EXPECT_EQ(ExWindow.ExWindowRequests, 0u);
  EXPECT_FALSE(ExWindow.mode_reset_pending);
}

TEST_F(WindowProcTest, PlannedDestructionGoesOnAndUnplannedEndsTheProgram) {
  ExWindow.planned_destroy = true;
  EXPECT_EQ(Send(WM_DESTROY), 0);
  EXPECT_FALSE(ExWindow.planned_destroy);
  EXPECT_EQ(ExWindow.ExModeChangeActive, 1);

  ExWindow.ExModeChangeActive = 0;
  // The unplanned path really ends the process, so it runs in the death test's child process and
  // the fixture here keeps its window.
  EXPECT_EXIT(DestroyWindow(window_), ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowProcTest, PaletteQueriesAndPlainKeys) {
  EXPECT_EQ(Send(WM_QUERYNEWPALETTE), 1);
  EXPECT_EQ(Send(WM_KEYDOWN, 'A'), 0);
}

TEST_F(WindowProcTest, AMouseClickIsTracedOnlyWhileTheLogIsOpen) {
  Send(WM_LBUTTONDOWN, 1, MakeLParam(10, 20));
  EXPECT_FALSE(testkit::FileExists(program_ / "debug.txt"));
  ExErrors.ExDebugLog = std::fopen((program_ / "debug.txt").c_str(), "w");
  Send(WM_LBUTTONDOWN, 1, MakeLParam(10, 20));
  ExCloseDebugLog();
  std::string log;
  testkit::ReadFile(program_ / "debug.txt", log);
  // The position is packed with y in the high word: 20 * 65536 + 10 = 1310730.
  EXPECT_EQ(log, "WM_LBUTTON received W(1) L(1310730)!\n");
}

TEST_F(WindowProcTest, TheCloseBoxAltF4AndAltSArriveAsQuitRequests) {
  using host::EventKind;
  Pump({{EventKind::Close}});
  EXPECT_EQ(ExWindow.ExWindowRequests, WINDOW_REQUEST_QUIT);
  for (int key : {host::key::F4, host::key::S}) {
    ExWindow.ExWindowRequests = 0;
    // Alt goes down first and up last so that the key between them carries the Alt bit. F4 is
    // caught as WM_SYSKEYDOWN, while S needs TranslateMessage to make the WM_SYSCHAR with the
    // lower-case letter.
    Pump({{EventKind::KeyDown, 0, host::key::LMENU}, {EventKind::KeyDown, 0, key},
          {EventKind::KeyUp, 0, key}, {EventKind::KeyUp, 0, host::key::LMENU}});
    EXPECT_EQ(ExWindow.ExWindowRequests, WINDOW_REQUEST_QUIT) << key;
  }
  EXPECT_TRUE(IsWindow(window_));
}

TEST_F(WindowProcTest, AltReturnHeldAsksForTheToggleAtEveryPump) {
  using host::EventKind;
  Pump({{EventKind::KeyDown, 0, host::key::RMENU}, {EventKind::KeyDown, 0, host::key::RETURN}});
  EXPECT_TRUE(ExWindow.ExWindowRequests & WINDOW_REQUEST_TOGGLE_SCREEN);
  ExWindow.ExWindowRequests = 0;
  // No new event is injected: the request comes back purely from the held keys. After Return is
  // released, Alt alone raises nothing.
  ExPumpMessages();
  EXPECT_TRUE(ExWindow.ExWindowRequests & WINDOW_REQUEST_TOGGLE_SCREEN);
  ExWindow.ExWindowRequests = 0;
  Pump({{EventKind::KeyUp, 0, host::key::RETURN}});
  EXPECT_EQ(ExWindow.ExWindowRequests, 0u);
}

TEST_F(WindowProcTest, ANestedPumpReturnsAtOnce) {
  PostMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  // Setting the flag by hand imitates a pump already running. The posted close must stay in the
  // queue and be delivered by the next real pump.
  ExWindow.pump_running = true;
  ExPumpMessages();
  EXPECT_EQ(ExWindow.ExWindowRequests, 0u);
  ExWindow.pump_running = false;
  ExPumpMessages();
  EXPECT_EQ(ExWindow.ExWindowRequests, WINDOW_REQUEST_QUIT);
}

TEST_F(WindowProcTest, AnInactiveProgramSleepsInThePumpUntilActivated) {
  // Deactivated, the pump waits for more messages; with nothing left in the
  // script the headless backend activates the program and closes it.
  Pump({{host::EventKind::Deactivate}});
  // The pump cannot return with a zero state, so it is the quit bit that shows messages were still
  // dispatched after the wait.
  EXPECT_EQ(ExWindow.ExActivationState, 1);
  EXPECT_EQ(ExWindow.ExWindowRequests, WINDOW_REQUEST_QUIT);
}

}  // namespace
