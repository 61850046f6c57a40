// The front end's loop: its typed codes, the attract match after a long idle
// time, the press edges of the mouse, the close request and the frame's
// passes; and the panel's darkening.
#include "frontend/front_end_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/front_end_graphics_test_support.h"
#include "frontend/front_end_match.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/game_main.h"
#include "frontend/league_tables.h"
#include "frontend/screen_ids.h"
#include "frontend/typed_codes.h"
#include "frontend/win_main_steps_test_support.h"
#include "host/backend/headless.h"
#include "host/crt/crt.h"
#include "host/ddraw/ddraw.h"
#include "host/dinput/dinput.h"
#include "host/fs/paths.h"
#include "host/testkit/testkit.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "scene/flags.h"

namespace {

void PutKey(std::int32_t key) {
  KeyRing& ring = ExInput.ExKeyRing;
  ring.keys[ring.write] = static_cast<std::uint8_t>(key);
  ring.write = (ring.write + 1) % kKeyRingSize;
}

std::int32_t KeyOf(char c) {
  if (c == ' ') return kSpaceScanCode;
  return LetterScanCodes[c - 'A'];
}

// Types the text a key a frame, then Enter; the code of the last frame.
std::int32_t Type(const std::string& text) {
  for (char c : text) {
    PutKey(KeyOf(c));
    EXPECT_EQ(ReadTypedCode(), -1) << c;
  }
  PutKey(kEnterScanCode);
  return ReadTypedCode();
}

TEST(TypedCodes, TheTableHoldsItsFiftyEightCodesThenTheEnd) {
  for (int k = 0; k < kTypedCodeCount; ++k) {
    const std::string code = TypedCodeTable[k];
    EXPECT_GE(code.size(), 5u) << k;
    EXPECT_LE(code.size(), 14u) << k;
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ "), std::string::npos) << k;
  }
  EXPECT_STREQ(TypedCodeTable[kTypedCodeCount], "END");
}

// A code typed whole and Entered gives its place in the table; "END" and a
// text that matches nothing give none; the text is emptied either way.
TEST(TypedCodes, EnterGivesTheCodeTypedOrNone) {
  TypedCodes = TypedCodesBlock{};
  EXPECT_EQ(Type("OAK PELM"), 0);
  EXPECT_EQ(Type("HUSH TIDE"), 57);
  EXPECT_EQ(Type("END"), -1);
  EXPECT_EQ(Type("OAK PEL"), -1);
  EXPECT_EQ(TypedCodes.TypedCodeLength, 0);
  // Enter on an empty text, and keys that are no letters, do nothing.
  PutKey(kEnterScanCode);
  EXPECT_EQ(ReadTypedCode(), -1);
  PutKey(0x02);  // the 1 key
  EXPECT_EQ(ReadTypedCode(), -1);
  EXPECT_EQ(TypedCodes.TypedCodeLength, 0);
  EXPECT_EQ(ReadTypedCode(), -1) << "no key waiting";
}

// Thirty letters are kept: a 31st is dropped, so a code behind thirty
// letters of rubbish can never match.
TEST(TypedCodes, AThirtyFirstLetterIsDropped) {
  TypedCodes = TypedCodesBlock{};
  for (int i = 0; i < 31; ++i) {
    PutKey(KeyOf('Q'));
    ReadTypedCode();
  }
  EXPECT_EQ(TypedCodes.TypedCodeLength, 30);
  EXPECT_EQ(std::string(TypedCodes.TypedCodeText), std::string(30, 'Q'));
  EXPECT_EQ(Type("BLURT"), -1);
  EXPECT_EQ(Type("BLURT"), 42) << "once the text was emptied";
}

// On the main menu a code flips whether its hidden team may be chosen;
// elsewhere the keys are not read.
TEST(TypedCodes, ACodeOnTheMainMenuFlipsItsHiddenTeam) {
  Leagues = LeagueTablesBlock{};
  LeagueTableRow& row = Leagues.LeagueTables[26][3];
  row.Team = kFirstHiddenTeam + 5;  // "FIG RAVEN"
  row.Selectable = 0;
  auto type_on = [](std::int32_t screen, const std::string& text) {
    FrontEndState.CurrentScreen = screen;
    for (char c : text + "\n") {
      PutKey(c == '\n' ? kEnterScanCode : KeyOf(c));
      CheckTypedCodes();
    }
  };
  type_on(SCREEN_MAIN_MENU, "FIG RAVEN");
  EXPECT_EQ(row.Selectable, 1);
  type_on(SCREEN_FRIENDLY, "FIG RAVEN");
  EXPECT_EQ(row.Selectable, 1);
  EXPECT_EQ(ExKeyWaiting(), 1) << "the friendly screen left the keys";
  ExFlushKeys();
  type_on(SCREEN_MAIN_MENU, "FIG RAVEN");
  EXPECT_EQ(row.Selectable, 0);
  FrontEndState = FrontEndStateBlock{};
}

// Leagues 0 to 23 of one row each, team and flag numbered alike.
void OneTeamALeague() {
  Leagues = LeagueTablesBlock{};
  for (auto& count : Leagues.LeagueTeamCounts) count = 0;
  for (int league = 0; league < 24; ++league) {
    Leagues.LeagueTeamCounts[league] = 1;
    Leagues.LeagueTables[league][0].Team = static_cast<std::int16_t>(24 * league);
    Leagues.LeagueTables[league][0].Flag = static_cast<std::int16_t>(100 + league);
  }
}

struct IdleCase {
  std::int32_t screen;
  std::uint32_t idle_ms;
  bool plays;
};

// The attract match starts on the main menu once more than 80 s passed
// without the mouse; never on another screen. It is a short match of two
// teams drawn from different rows, and the menu's teams come back after it.
TEST(AttractMatch, StartsAfterEightySecondsIdleOnTheMainMenuOnly) {
  OneTeamALeague();
  FrontEndMatchHooks.PlayMatch = [] {};  // the match is played elsewhere
  const IdleCase cases[] = {{SCREEN_MAIN_MENU, 80001, true},
                            {SCREEN_MAIN_MENU, 80000, false},
                            {SCREEN_FRIENDLY, 500000, false},
                            {SCREEN_EXIT_TO_WINDOWS, 90000, false}};
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " " + std::to_string(c.idle_ms));
    FrontEndMatch = FrontEndMatchBlock{};
    Flags = FlagsBlock{};
    FrontEndState.CurrentScreen = c.screen;
    FrontEndTeams.HomeTeam = 33;
    FrontEndTeams.AwayTeam = 44;
    // Across the clock's wrap, as any other time.
    FrontEndState.IdleClockStart = 0xFFFFF000u;
    FrontEndClock.GameClock = FrontEndState.IdleClockStart + c.idle_ms;
    StartAttractMatchWhenIdle();
    const MatchSettings& s = FrontEndMatch.FrontEndMatchSettings;
    EXPECT_EQ(s.MatchFlags == (MATCH_ATTRACT | MATCH_FULL), c.plays);
    EXPECT_EQ(Flags.FlagA >= 0, c.plays) << "the two teams' flags loaded";
    if (c.plays) {
      EXPECT_EQ(s.Stadium, 7);
      EXPECT_EQ(s.MatchLength, 4);
      EXPECT_EQ(FrontEndMatch.MatchSettingsPtr, &s);
      EXPECT_EQ(FrontEndState.IdleClockStart, FrontEndClock.GameClock);
    }
    EXPECT_EQ(FrontEndTeams.HomeTeam, 33);
    EXPECT_EQ(FrontEndTeams.AwayTeam, 44);
    EXPECT_EQ(FrontEndState.AttractMatchActive, 0);
  }
  FrontEndState = FrontEndStateBlock{};
  FrontEndMatchHooks = {};
}

TEST(AttractMatch, TheTwoTeamsNeverShareARow) {
  OneTeamALeague();
  FrontEndMatchHooks.PlayMatch = [] {};
  for (unsigned seed = 0; seed < 300; ++seed) {
    crt::srand(seed);
    Flags = FlagsBlock{};
    FrontEndState.IdleClockStart = 0;
    FrontEndClock.GameClock = kAttractIdleMs + 1;
    StartAttractMatchWhenIdle();
    ASSERT_GE(Flags.FlagA, 100) << seed;
    EXPECT_NE(Flags.FlagA, Flags.FlagB) << seed;
  }
  // Without teams to draw from no match is played, and the idle time
  // counts afresh.
  Leagues = LeagueTablesBlock{};
  for (auto& count : Leagues.LeagueTeamCounts) count = 0;
  Flags = FlagsBlock{};
  FrontEndState.IdleClockStart = 0;
  StartAttractMatchWhenIdle();
  EXPECT_EQ(Flags.FlagA, -1);
  EXPECT_EQ(FrontEndState.IdleClockStart, FrontEndClock.GameClock);
  FrontEndState = FrontEndStateBlock{};
  FrontEndMatchHooks = {};
}

// Halving each channel of a pair of pixels: the bits that fall into the
// next channel are cleared, in either layout; the panel's edges are in.
TEST(DarkenMenuPanel, HalvesEveryChannelOfThePanelAndNothingElse) {
  for (std::int32_t layout_565 : {1, 0}) {
    SCOPED_TRACE(layout_565);
    std::vector<std::uint16_t> buffer(kFrontEndPixels, 0xFFFF);
    FrontEndState.FrontEndDrawBuffer = buffer.data();
    FrontEndState.FrontEndPixel565 = layout_565;
    DarkenMenuPanel();
    const std::uint16_t half = layout_565 ? 0x7BEF : 0x3DEF;
    auto at = [&](int x, int y) { return buffer[static_cast<std::size_t>(y * kFrontEndWidth + x)]; };
    for (auto [x, y] : {std::pair{52, 101}, std::pair{589, 396}, std::pair{300, 200}})
      EXPECT_EQ(at(x, y), half) << x << "," << y;
    for (auto [x, y] : {std::pair{51, 101}, std::pair{590, 396}, std::pair{52, 100}, std::pair{589, 397}})
      EXPECT_EQ(at(x, y), 0xFFFF) << x << "," << y;
  }
  // A 5:6:5 white's halves: red 15, green 31, blue 15.
  std::vector<std::uint16_t> buffer(kFrontEndPixels, 0);
  buffer[static_cast<std::size_t>(200 * kFrontEndWidth + 300)] = 0xF800 | 0x07E0 | 0x001F;
  FrontEndState.FrontEndDrawBuffer = buffer.data();
  FrontEndState.FrontEndPixel565 = 1;
  DarkenMenuPanel();
  EXPECT_EQ(buffer[static_cast<std::size_t>(200 * kFrontEndWidth + 300)], (15 << 11) | (31 << 5) | 15);
  FrontEndState = FrontEndStateBlock{};
}

// The loop's frames, after a real start-up in this process.
class FrontEndLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::CopyGameFolder(dir_ / "game");
    front_end_data::WriteFrontEndData(dir_ / "game", "en", "AB");
    fs::SetProgramFolder(dir_ / "game");
    RunWinMainStepsBeforeGameMain();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StartUpGame());
    StartFrontEndLoop();
  }

  static void Inject(host::EventKind kind, std::int32_t a = 0, std::int32_t b = 0) {
    host::headless::InjectEvent(host::Event{kind, win32::GetTickCount(), a, b, 0});
  }

  testkit::TempDir dir_;
};

// A held button reads down in the first frame of its press only; the
// screens see one press, however long it is held.
TEST_F(FrontEndLoopTest, AHeldButtonGivesOnePress) {
  auto presses_in = [](int frames) {
    int presses = 0;
    for (int frame = 0; frame < frames; ++frame) {
      RunFrontEndFrame();
      if (FrontEndState.FrontEndMouse.left & 0x80) ++presses;
    }
    return presses;
  };
  Inject(host::EventKind::MouseMove, 320, 240);
  Inject(host::EventKind::MouseButtonDown, 0);
  EXPECT_EQ(presses_in(6), 1) << "held for six frames";
  Inject(host::EventKind::MouseButtonUp, 0);
  EXPECT_EQ(presses_in(3), 0);
  Inject(host::EventKind::MouseButtonDown, 0);
  EXPECT_EQ(presses_in(4), 1) << "pressed again";
}

// The mouse is the only activity: moved, it starts the idle time afresh;
// keys do not.
TEST_F(FrontEndLoopTest, OnlyTheMouseRestartsTheIdleTime) {
  RunFrontEndFrame();
  const std::uint32_t start = FrontEndState.IdleClockStart;
  Inject(host::EventKind::KeyDown, 0x1E);
  for (int frame = 0; frame < 5; ++frame) RunFrontEndFrame();
  EXPECT_EQ(FrontEndState.IdleClockStart, start);
  Inject(host::EventKind::MouseMove, 100, 100);
  RunFrontEndFrame();
  RunFrontEndFrame();
  EXPECT_GT(FrontEndState.IdleClockStart, start);
}

// The backdrop is built over three frames: the buffers change roles on
// every third, while every frame counts for the sprites' ages.
TEST_F(FrontEndLoopTest, TheBuffersSwapEveryThirdFrame) {
  ASSERT_EQ(FrontEndState.DrawPass, 0);
  const std::uint16_t* shown = FrontEndState.FrontEndShowBuffer;
  std::vector<bool> swapped;
  for (int frame = 0; frame < 6; ++frame) {
    RunFrontEndFrame();
    swapped.push_back(FrontEndState.FrontEndShowBuffer != shown);
    shown = FrontEndState.FrontEndShowBuffer;
  }
  EXPECT_EQ(swapped, (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_EQ(FrontEndState.SpriteFrameCounter, 6);
  EXPECT_EQ(FrontEndState.DrawPass, 0);
}

// A close request opens the exit screen and remembers the screen it came
// from; on the exit screen itself it stays pending.
TEST_F(FrontEndLoopTest, ACloseRequestOpensTheExitScreenOnceAndRemembers) {
  FrontEndState.CurrentScreen = SCREEN_FRIENDLY;
  ExWindow.ExWindowRequests = WINDOW_REQUEST_QUIT | WINDOW_REQUEST_TOGGLE_SCREEN;
  PumpFrontEndMessages();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_EXIT_TO_WINDOWS);
  EXPECT_EQ(FrontEndState.CloseRequestScreen, SCREEN_FRIENDLY);
  EXPECT_EQ(ExWindow.ExWindowRequests, 0u);
  ExWindow.ExWindowRequests = WINDOW_REQUEST_QUIT;
  PumpFrontEndMessages();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_EXIT_TO_WINDOWS);
  EXPECT_EQ(FrontEndState.CloseRequestScreen, SCREEN_FRIENDLY);
  EXPECT_EQ(ExWindow.ExWindowRequests, WINDOW_REQUEST_QUIT);
  ExWindow.ExWindowRequests = 0;
}

}  // namespace
