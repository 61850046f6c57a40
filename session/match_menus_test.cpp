// Opening the in-match menus: what may open when, and the network's wait;
// and the least pages, each acting as if shown and closed at once.
#include "session/match_menus.h"
#include "session/match_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "host/testkit/testkit.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/match_state.h"
#include "match/session_words.h"
#include "platform/window.h"
#include "records/control_settings.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "session/match_loop.h"
#include "session/match_overlays.h"
#include "session/match_session.h"
#include "session/replay_frames.h"

namespace {

// Runs against a match started from the real game data, so OpenMatchMenu reaches the same page
// code as in play. The blocks it changes are globals shared by the whole test program, and the
// destructor puts them back to their defaults for the next test.
class MatchMenusTest : public ::testing::Test {
 protected:
  MatchMenusTest() : match_(testkit::GameDir()) { match_.Start(); }
  // This body runs before match_ is destroyed, so the match is taken down with the blocks already
  // at their defaults and no test hook left in place.
  ~MatchMenusTest() override {
    MatchLoop = MatchLoopBlock{};
    MatchOverlays = MatchOverlaysBlock{};
    MatchMenus = MatchMenusBlock{};
    MatchNetHooks = MatchNetHooksBlock{};
    MatchSessionHooks = MatchSessionHooksBlock{};
    ReplayState = ReplayStateBlock{};
    Match.IncidentState = 0;
    NetGame = NetGameBlock{};
    ExWindow.ExWindowRequests = 0;
  }
  DatabaseMatch match_;
};

// The bindings are filled in controller order, not by side: with only the away side human its
// device lands in entry 0, and the sign alone tells the team.
TEST_F(MatchMenusTest, TheKickOffPageGivesEachHumanSideTheNextSlotsDevice) {
  constexpr std::int32_t kNone = -1;
  struct Case {
    const char* why;
    std::uint16_t home, away;
    std::int32_t pads[4];   // the platform controller of pads 1..4
    std::int32_t slots[6];  // the slots' devices: pads 0..3, keyboard sets 4 and 5
    std::int16_t bindings[2];  // per slot: -(type + 1) for team 0, type + 1 for team 1
  };
  // In these rows keyboard sets 4 and 5 have types 0 and 1, and pad n has type n + 2. In the
  // passed-over case slot 0 has no device and pad 0 no controller, so the home side gets pad 2,
  // type 4, stored as -(4 + 1) = -5. The away side gets set 5, type 1, stored as 2.
  const Case cases[] = {
      {"the home side on keyboard set 1", 1, 0, {kNone, kNone, kNone, kNone}, {4, 5, -1, -1, -1, -1},
       {-1, 0}},
      {"both sides on the keyboard's sets", 2, 2, {kNone, kNone, kNone, kNone},
       {4, 5, -1, -1, -1, -1}, {-1, 2}},
      {"the away side takes the first slot's pad", 0, 1, {0, kNone, kNone, kNone},
       {0, 4, 5, -1, -1, -1}, {3, 0}},
      {"the slots' order, not the pads'", 2, 1, {3, 4, kNone, kNone}, {1, 0, 4, 5, -1, -1},
       {-4, 3}},
      {"a slot without a device or with an absent pad is passed over", 1, 1,
       {kNone, kNone, 2, kNone}, {-1, 0, 2, 5, 4, -1}, {-5, 2}},
      {"nobody plays", 0, 0, {0, 1, kNone, kNone}, {0, 1, 4, 5, -1, -1}, {0, 0}},
      {"no device left for the away side", 1, 1, {kNone, kNone, kNone, kNone},
       {4, -1, -1, -1, -1, -1}, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ResetControllers();
    // The in-use marks are cleared by hand, so that a device taken in one case is free again in
    // the next.
    std::fill(std::begin(ControllerSlots.DeviceInUse), std::end(ControllerSlots.DeviceInUse), 0);
    for (int j = 0; j < 4; ++j) ControllerSlots.PadControllerIndex[j] = c.pads[j];
    for (int s = 0; s < 6; ++s) ControlSettings.SlotDevices[s] = c.slots[s];
    MatchSettings& settings = CurrentFrontEndSettings();
    settings.HomeSide = c.home;
    settings.AwaySide = c.away;
    OpenMatchMenu(MENU_KICK_OFF_CONTROLLERS);
    EXPECT_EQ(ControllerSlots.SlotBindings[0], c.bindings[0]);
    EXPECT_EQ(ControllerSlots.SlotBindings[1], c.bindings[1]);
    EXPECT_EQ(ControllerSlots.ControllerCount, (c.bindings[0] != 0) + (c.bindings[1] != 0));
    if (c.home) {
      // Asserted, not just expected, because the next line reads through the pointer.
      ASSERT_NE(ControllerSlots.Controllers[0].Player, nullptr);
      EXPECT_EQ(ControllerSlots.Controllers[0].Player->team, 0) << "the home side first";
    }
    // OpenMenuState sets both words to 1 before the page is chosen, so zeros here mean the page
    // has closed again inside the call. With no human side the call returns before setting either.
    EXPECT_EQ(MatchLoop.MatchMenuOpen, 0) << "the page closed at once";
    EXPECT_EQ(MatchLoop.MatchPaused, 0);
  }
}

TEST_F(MatchMenusTest, TheStatisticsPageLetsTheMatchGoOnAndTheEndOfMatchPageLeaves) {
  MatchOverlays.MatchMenuMode = 1;
  MatchLoop.MatchPaused = 1;
  // The mode and the pause set above stand for a break in play; the page has to clear both without
  // ending the match.
  OpenMatchMenu(MENU_PERIOD_STATISTICS);
  EXPECT_EQ(MatchOverlays.MatchMenuMode, 0);
  EXPECT_EQ(MatchLoop.MatchPaused, 0);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0);

  OpenMatchMenu(MENU_PAUSE);
  EXPECT_EQ(MatchLoop.MatchPaused, 0) << "a pause shown and closed at once";
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0);

  // Without a human side OpenMatchMenu sets this code itself and opens nothing; with one, the code
  // has to come from the page.
  OpenMatchMenu(MENU_MATCH_OVER);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE);
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
}

// At namespace scope because the hook is a plain function pointer, so the lambda stored in it can
// capture nothing.
int pause_requests = 0;

TEST_F(MatchMenusTest, TheQuitQuestionIsAnsweredYes) {
  struct Case {
    const char* why;
    std::uint32_t requests;
    std::int32_t network, menu_open;
    std::int32_t end_code;
    std::uint32_t requests_after;
    int pauses_asked;
  };
  // With the quit bit set the end code is 99 and the whole request word is emptied, the display
  // change too; without it the answer only leaves the match. In the last row RequestMatchQuit
  // returns at once, so the request stays for later.
  const Case cases[] = {
      {"the close box leaves the program", WINDOW_REQUEST_QUIT | WINDOW_REQUEST_DISPLAY_CHANGED, 0,
       0, 99, 0, 0},
      {"a quit from the pause menu leaves the match", 0, 0, 0, MATCH_END_LEAVE, 0, 0},
      {"the other machines are asked to pause", WINDOW_REQUEST_QUIT, 1, 0, 99, 0, 1},
      {"not while a menu is open", WINDOW_REQUEST_QUIT, 0, 1, 0, WINDOW_REQUEST_QUIT, 0},
  };
  MatchNetHooks.NetRequestPause = [] { ++pause_requests; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    pause_requests = 0;
    MatchSession.CurrentMatchEndCode = 0;
    ExWindow.ExWindowRequests = c.requests;
    // The quit question is not one of the two reasons that wait on the network, so the call
    // returns in a network match as well.
    NetGame.NetworkGame = c.network;
    MatchLoop.MatchMenuOpen = c.menu_open;
    RequestMatchQuit();
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, c.end_code);
    EXPECT_EQ(ExWindow.ExWindowRequests, c.requests_after);
    EXPECT_EQ(pause_requests, c.pauses_asked);
  }
}

// A menu that opened clears the pages' requests (set here beforehand) and
// keeps the loop's clock; one that did not leaves them.
constexpr std::uint32_t kClock = 777;
// Resetting the block first puts MenuOpenClock at 0, so finding 777 there later proves that the
// call under test stored it.
void ArmRequests() {
  MatchMenus = MatchMenusBlock{};
  MatchMenus.MatchMenuCloseRequest = MatchMenus.MenuEscapeBlock = 1;
  MatchMenus.InstantReplayRequest = 1;
  MatchLoop.FrameClock = kClock;
  MatchLoop.MatchTickAccumulator = 1234;
  MatchSession.CurrentMatchEndCode = 0;
}
// Reads the three words that OpenMenuState clears and not MatchMenuOpen, which is 0 again by now
// when a page closes at once.
bool Opened() {
  return MatchMenus.MatchMenuCloseRequest == 0 && MatchMenus.MenuEscapeBlock == 0 &&
         MatchMenus.InstantReplayRequest == 0;
}

TEST_F(MatchMenusTest, DuringAnIncidentOnlyTheReplaysControlsAndTheCloseOfAllPagesAreTaken) {
  // With a human side, a refusal in the loop comes from the incident and not from the lack of
  // anyone to answer.
  CurrentFrontEndSettings().HomeSide = 1;
  Match.IncidentState = 2;
  // Walks all nine reasons, 0 to 8, and so relies on their values having no gap.
  for (std::int32_t reason = MENU_PAUSE; reason <= MENU_MATCH_OVER; ++reason) {
    ArmRequests();
    OpenMatchMenu(reason);
    const bool taken = reason == MENU_REPLAY_CONTROLS || reason == MENU_CLOSE_ALL;
    // The clock is stored after the incident check but before the close of all pages branches off,
    // so that reason records 777 and yet opens nothing.
    EXPECT_EQ(MatchMenus.MenuOpenClock == kClock, taken) << reason;
    EXPECT_EQ(Opened(), reason == MENU_REPLAY_CONTROLS) << reason;
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0) << reason;
  }
  Match.IncidentState = 0;
  ArmRequests();
  OpenMatchMenu(MENU_PAUSE);
  EXPECT_TRUE(Opened());
  EXPECT_EQ(MatchMenus.MenuOpenClock, kClock);
  EXPECT_EQ(MatchMenus.MenuOpenAccumulator, 1234);
}

TEST_F(MatchMenusTest, WhileAReplayPlaysOnlyItsControlsOpen) {
  ReplayState.PlaysLeft = 1;
  for (std::int32_t reason : {MENU_PAUSE, MENU_PERIOD_STATISTICS, MENU_QUIT_CONFIRM}) {
    ArmRequests();
    OpenMatchMenu(reason);
    // These reasons get as far as storing the clock and are turned back just before OpenMenuState,
    // which leaves the armed requests at 1.
    EXPECT_FALSE(Opened()) << reason;
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0) << "no quit question answered";
  }
  ArmRequests();
  OpenMatchMenu(MENU_REPLAY_CONTROLS);
  EXPECT_TRUE(Opened());
}

// Nobody could answer the kick-off or the end-of-match page of a match
// without a human side: the first never shows, the second leaves at once.
TEST_F(MatchMenusTest, AMatchWithoutAHumanSideOpensNeitherTheKickOffNorTheEndOfMatchPage) {
  MatchSettings& settings = CurrentFrontEndSettings();
  settings.HomeSide = settings.AwaySide = 0;
  // A device is on offer in the first slot, so a controller count of 0 must come from the sides
  // and not from an empty slot list.
  ControlSettings.SlotDevices[0] = kDeviceKeyboardSet1;
  ResetControllers();
  ArmRequests();
  OpenMatchMenu(MENU_KICK_OFF_CONTROLLERS);
  EXPECT_FALSE(Opened());
  EXPECT_EQ(ControllerSlots.ControllerCount, 0);
  // Armed again so that the end code starts from 0 and the leave code below can only come from
  // this call.
  ArmRequests();
  OpenMatchMenu(MENU_MATCH_OVER);
  EXPECT_FALSE(Opened());
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE);
  ArmRequests();
  OpenMatchMenu(MENU_PAUSE);
  EXPECT_TRUE(Opened()) << "the other pages open as ever";
}

}  // namespace
