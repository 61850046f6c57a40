#include "session/match_system_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "host/backend/clock.h"
#include "host/backend/headless.h"
#include "host/testkit/testkit.h"
#include "match/controls/controllers.h"
#include "match/match_state.h"
#include "match/session_words.h"
#include "platform/display_test_support.h"
#include "platform/input.h"
#include "records/match_settings.h"

namespace {

constexpr int ESCAPE = 0x01, RETURN = 0x1C, LALT = 0x38, RALT = 0xB8;

class SystemKeysTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ListDevices();
    MatchSystemKeys = MatchSystemKeysBlock{};
    ControllerSlots = ControllersBlock{};
  }
  static void Keys(std::initializer_list<int> down) {
    std::memset(ExInput.ExKeyState, 0, sizeof ExInput.ExKeyState);
    for (int k : down) ExInput.ExKeyState[k] = 0x80;
  }
};

TEST_F(SystemKeysTest, AltReturnSwitchesBetweenWindowAndFullScreenOncePerPress) {
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  struct Tick {
    std::initializer_list<int> keys;
    std::int32_t full_screen;
  } ticks[] = {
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
  for (const auto& t : ticks) {
    Keys(t.keys);
    HandleMatchSystemKeys();
    EXPECT_EQ(ExDisplay.ExFullScreen, t.full_screen) << "tick " << n++;
  }
  EXPECT_FALSE(host::headless::WindowFullScreen());

  // A full screen of 256 colours stays as it is.
  ASSERT_EQ(ExSetFullScreenMode(Mode(640, 480, 8)), 0);
  Keys({});
  HandleMatchSystemKeys();
  Keys({LALT, RETURN});
  HandleMatchSystemKeys();
  EXPECT_EQ(ExDisplay.ExFullScreen, 1);
  EXPECT_EQ(ExDisplay.current_mode->bits_per_pixel, 8);
}

TEST_F(SystemKeysTest, AModeThatNeitherWayCanBeSetIsFatal) {
  testkit::TempDir temp;
  testkit::ScopedCurrentDir here(temp.path());
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  ExDisplay.current_mode = nullptr;  // neither change takes no mode
  Keys({LALT, RETURN});
  EXPECT_EXIT(HandleMatchSystemKeys(), ::testing::ExitedWithCode(1), "");
  std::ifstream report(temp / "debug.txt");
  std::stringstream text;
  text << report.rdbuf();
  EXPECT_NE(text.str().find("cannot handle mode"), std::string::npos) << text.str();
}

TEST_F(SystemKeysTest, EscapeOrTheJoysticksMenuButtonAsksForThePause) {
  struct Tick {
    std::initializer_list<int> keys;
    std::uint8_t menu_button;
    std::uint8_t pause;
  } ticks[] = {{{}, 0, 0}, {{ESCAPE}, 0, 1}, {{ESCAPE}, 0, 0}, {{}, 0, 0}, {{ESCAPE}, 0, 1},
               {{}, 1, 1}, {{}, 0, 0}};
  int n = 0;
  for (const auto& t : ticks) {
    MatchSystemKeys.PauseRequested = 0;  // as the menu does when it opens
    Keys(t.keys);
    ControllerSlots.MenuButtonPressed = t.menu_button;
    HandleMatchSystemKeys();
    EXPECT_EQ(MatchSystemKeys.PauseRequested, t.pause) << "tick " << n++;
  }
}

TEST_F(SystemKeysTest, TheMouseIsTakenForTheMatchAndReadEveryTick) {
  ExWindow.ExActivationState = 1;
  ASSERT_EQ(ExInitialiseInput(), 0);
  host::headless::InjectEvent({host::EventKind::MouseMove, host::clock::Now(), 10, 10});
  HandleMatchSystemKeys();
  EXPECT_EQ(MatchSystemKeys.MouseAcquired, 1);
  host::headless::InjectEvent({host::EventKind::MouseMove, host::clock::Now(), 13, 2});
  HandleMatchSystemKeys();
  EXPECT_EQ(MatchSystemKeys.MouseRead, 1);
  EXPECT_EQ(MatchSystemKeys.MouseMovement.lX, 3);
  EXPECT_EQ(MatchSystemKeys.MouseMovement.lY, -8);
  HandleMatchSystemKeys();
  EXPECT_EQ(MatchSystemKeys.MouseMovement.lX, 0) << "movement since the last tick";
  ExShutdownInput();
}

TEST_F(SystemKeysTest, InADemonstrationAnyKeyEndsTheMatchAndNothingElseIsRead) {
  MatchSettings settings;
  settings.MatchFlags = MATCH_ATTRACT;
  Match.CurrentMatchSettings = &settings;
  Keys({});
  HandleMatchSystemKeys();
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0) << "no key, no end";
  EXPECT_EQ(MatchSystemKeys.MouseAcquired, 0) << "the demonstration reads no mouse";
  Keys({ESCAPE});
  HandleMatchSystemKeys();
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE);
  EXPECT_EQ(MatchSystemKeys.PauseRequested, 0) << "the key ends the match, nothing more";

  // Outside a demonstration the same key asks for the pause.
  MatchSession.CurrentMatchEndCode = 0;
  settings.MatchFlags = MATCH_FULL;
  Keys({});
  HandleMatchSystemKeys();
  Keys({ESCAPE});
  HandleMatchSystemKeys();
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0);
  EXPECT_EQ(MatchSystemKeys.PauseRequested, 1);
  Match.CurrentMatchSettings = nullptr;
}

}  // namespace
