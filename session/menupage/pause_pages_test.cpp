// The pause menu's pages on a match of the generated data: what each reason
// shows, which rows may be chosen, the controller page's rows, the team
// management page's changes and refusals, and the statistics.
#include "session/menupage/pause_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/match_clock.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/presentation_hooks.h"
#include "match/substitutions.h"
#include "platform/input.h"
#include "records/control_settings.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "database/team_names.h"
#include "render/recording_renderer.h"
#include "render/renderer_interface.h"
#include "session/match_loop.h"
#include "session/match_menu_pages.h"
#include "session/match_menus.h"
#include "session/match_network.h"
#include "session/match_overlays.h"
#include "session/menupage/pause_pages.h"
#include "session/replay_frames.h"

namespace {

// Key codes used as indices into ExInput.ExKeyState, where the tests write 0x80 for a key held
// down and 0 for one let go.
constexpr std::uint8_t kKeyUp = 0xC8, kKeyDown = 0xD0, kKeyLeft = 0xCB, kKeyRight = 0xCD;
constexpr std::uint8_t kKeyFire = 0x39, kKeyReturn = 0x1C;
constexpr std::int32_t kBad = 15, kOk = 14, kClick = 13, kIn = 16;

// The hooks are lambdas without captures, so what they record has to live outside the fixture. The
// fixture clears the sounds; the closing test resets the request count for each case.
std::vector<std::int32_t> sounds;
int unpause_requests = 0;

// Starts a generated match with a silent recording renderer, a known key map and freshly built
// pause pages. The tests work on the program's global blocks, so the destructor puts those it
// lists back to their defaults for the next test.
class PausePagesTest : public ::testing::Test {
 protected:
  PausePagesTest() : match_(testkit::GameDir()) {
    match_.Start();
    // A hold-off left over here would make the pages ignore the first keys of a test.
    ControllerSlots.InputSkipTicks = 0;
    BindRecordingRenderer();
    RecordingRenderer.silent = true;
    MatchPresentation.QueueSoundEffect = [](std::int32_t effect, std::int32_t) {
      sounds.push_back(effect);
    };
    std::uint8_t* map = ControllerSlots.KeyMap1;
    // The whole map is emptied first, so that only the five keys set below act as controls for key
    // set 1.
    std::fill(map, map + kKeyMapEntries, 0);
    map[0] = kKeyFire;
    map[8] = kKeyUp;
    map[9] = kKeyDown;
    map[10] = kKeyLeft;
    map[11] = kKeyRight;
    BuildPauseMenuPages();
    // Cleared as the last step, so a test counts only sounds queued after the set-up.
    sounds.clear();
  }
  ~PausePagesTest() override {
    // The pages are freed while the blocks they use still hold the test's state; the resets come
    // after.
    FreePauseMenuPages();
    PauseMenuPages = PauseMenuPagesBlock{};
    MatchLoop = MatchLoopBlock{};
    MatchMenus = MatchMenusBlock{};
    MatchOverlays = MatchOverlaysBlock{};
    NetGame = NetGameBlock{};
    MatchNetHooks = MatchNetHooksBlock{};
    MatchPresentation = kQuietMatchPresentation;
    ExInput = ExInputBlock{};
    ReplayState = ReplayStateBlock{};
    RecordingRenderer = RecordingRendererBlock{};
    Renderer = kUnboundRendererSlots;
  }

  static PauseMenuManager& Menu() { return *PauseMenuPages.Menu; }
  template <class PageClass>
  static PageClass& PageAt(std::int32_t index) {
    // The cast to a reference throws when the index holds another page class, so a wrong build
    // order fails the test at once.
    return dynamic_cast<PageClass&>(*Menu().Pages[index]);
  }
  static MatchSettings& Settings() { return CurrentFrontEndSettings(); }

  // The menu opened for `reason`, as OpenMatchMenu opens it.
  static void Open(std::int32_t reason) {
    MatchLoop.MatchMenuOpen = 1;
    MatchMenus.MatchMenuCloseRequest = 0;
    Menu().SelectPages(reason);
  }
  // Pages shown as a switch would leave them.
  static void ShowPages(std::initializer_list<std::int32_t> pages) {
    // MENU_CLOSE_ALL has an empty page list, so this call hides what was open and clears
    // SubstitutionRequested before the wanted pages are shown.
    MatchLoop.MatchMenuOpen = 1;
    Menu().SelectPages(MENU_CLOSE_ALL);
    for (std::int32_t p : pages) {
      Menu().Visible[p] = 1;
      Menu().Pages[p]->Show();
    }
  }
  // One tick of the open menu as the menu driver runs it.
  static void Drive() {
    // The close request is acted on before the pages update, so a request made during one tick
    // takes effect in the next. Copying the key state afterwards lets the next tick tell a new
    // press from a held key.
    if (MatchMenus.MatchMenuCloseRequest) Menu().CloseAllPages();
    Menu().UpdatePages();
    std::memcpy(ControllerSlots.PreviousKeyState, ExInput.ExKeyState,
                sizeof ControllerSlots.PreviousKeyState);
  }
  static bool Moving() {
    // A pending switch counts as movement even if no page has a moving axis at that moment;
    // otherwise Settle could stop between the old page and the new one.
    if (Menu().SwitchPending) return true;
    for (std::int32_t p = 0; p < Menu().PageCount; ++p)
      if (Menu().Visible[p] && Menu().Pages[p]->MovingAxes != 0) return true;
    return false;
  }
  static void Settle() {
    // Runs at least one tick, so that a waiting close request is noticed, and at most 100, so that
    // a page that never comes to rest cannot hang the test.
    for (int i = 0; i < 100 && (Moving() || i == 0); ++i) Drive();
  }
  // A key pressed for one tick and let go the next.
  static void Tap(std::uint8_t key) {
    // The second tick, with the key up, makes the next Tap of the same key a new press.
    ExInput.ExKeyState[key] = 0x80;
    Drive();
    ExInput.ExKeyState[key] = 0;
    Drive();
  }
  static std::vector<std::int32_t> VisiblePages() {
    std::vector<std::int32_t> pages;
    // Pages are collected by rising index, so expected lists must be written in that order.
    for (std::int32_t p = 0; p < Menu().PageCount; ++p)
      if (Menu().Visible[p]) pages.push_back(p);
    return pages;
  }

  DatabaseMatch match_;
};

// Runs through every reason and compares the visible pages and the shared words. Each case begins
// from deliberately wrong values, so a reset that did not happen shows up.
TEST_F(PausePagesTest, EachReasonShowsItsPagesInOrder) {
  ASSERT_EQ(Menu().PageCount, kPauseMenuPageCount);
  // The masks are sums of event bits: 1 tick, 2 moved, 4 pressed, 8 extra. The camera page's 6 is
  // pressed and moved; the replay page's 15 is all four.
  const std::uint32_t masks[kPauseMenuPageCount] = {0, 4, 6, 1, 0, 7, 15, 1, 4, 5};
  for (std::int32_t p = 0; p < kPauseMenuPageCount; ++p)
    EXPECT_EQ(Menu().Pages[p]->EventMask, masks[p]) << p;
  struct Case {
    std::int32_t reason;
    std::vector<std::int32_t> pages;
    std::int32_t requested, managed;
  };
  const Case cases[] = {
      {MENU_PAUSE, {0, 1}, 0, 0},
      {MENU_KICK_OFF_CONTROLLERS, {0, 3}, 0, 0},
      {MENU_TEAM_0_MANAGEMENT, {0, 5}, 1, 0},
      {MENU_TEAM_1_MANAGEMENT, {0, 5}, 1, 1},
      {MENU_REPLAY_CONTROLS, {6}, 0, 0},
      {MENU_CLOSE_ALL, {}, 0, 0},
      {MENU_PERIOD_STATISTICS, {0, 4}, 0, 0},
      {MENU_QUIT_CONFIRM, {7, 8}, 0, 0},
      {MENU_MATCH_OVER, {7, 9}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // A depth of 3 and a running close stand for a menu left in the middle of something.
    // SelectPages has to bring both back to 0.
    Menu().BackStackDepth = 3;
    Menu().ClosingAll = 1;
    // Starts hidden so that the one reason that shows the view can be told from those that leave
    // the word alone.
    MatchLoop.MatchViewHidden = 1;
    PauseMenuPages.ManagedTeam = 0;
    PauseMenuPages.StatisticsAutoClose = 0;
    Open(c.reason);
    EXPECT_EQ(VisiblePages(), c.pages);
    for (std::int32_t p : c.pages) EXPECT_EQ(Menu().Pages[p]->Opening, 1) << p;
    EXPECT_EQ(PauseMenuPages.SubstitutionRequested, c.requested);
    EXPECT_EQ(PauseMenuPages.ManagedTeam, c.managed);
    const bool statistics = c.reason == MENU_PERIOD_STATISTICS;
    EXPECT_EQ(PauseMenuPages.StatisticsAutoClose, statistics ? 1 : 0);
    EXPECT_EQ(MatchLoop.MatchViewHidden, statistics ? 0 : 1) << "the statistics draw the pitch";
    EXPECT_EQ(Menu().BackStackDepth, 0);
    EXPECT_EQ(Menu().ClosingAll, 0);
  }
}

// Each case sets the match up, opens the pause menu and spells the ten row states as a string,
// which is compared with the expected one.
TEST_F(PausePagesTest, ThePauseMenuOffersOnlyTheRowsThisMatchAllows) {
  // Bits, so that kBoth is 1 | 2 and each side can be tested by itself below.
  enum : int { kNone = 0, kHome = 1, kAway = 2, kBoth = 3 };
  struct Case {
    const char* why;
    bool network;
    std::uint16_t flags;
    std::uint8_t substitutions;
    int bound;
    int home_used;
    const char* selectable;  // rows 0..9: 'x' may be chosen
  };
  // Position in the string is the row number. With only the home side bound, "xx.x.xxxxx" has dots
  // at 2 and 4, the away team and its substitution. Practice loses 3, 4 and 6: both substitutions
  // and the statistics.
  const Case cases[] = {
      {"a local match, the home side bound", false, MATCH_FULL, 1, kHome, 0, "xx.x.xxxxx"},
      {"both sides bound", false, MATCH_FULL, 1, kBoth, 0, "xxxxxxxxxx"},
      {"nobody bound", false, MATCH_FULL, 1, kNone, 0, "x....xxxxx"},
      {"a network match follows the bound controllers, but asks for no substitution", true,
       MATCH_FULL, 1, kBoth, 0, ".xx..xx.xx"},
      {"a network match without a controller of its own", true, MATCH_FULL, 1, kNone, 0,
       ".....xx.xx"},
      {"practice", false, MATCH_PRACTICE, 1, kBoth, 0, "xxx..x.xxx"},
      {"substitutions off", false, MATCH_FULL, 0, kBoth, 0, "xxx..xxxxx"},
      {"three of the home team's five used", false, MATCH_FULL, 1, kBoth, 3, "xxx.xxxxxx"},
      {"two used", false, MATCH_FULL, 1, kBoth, 2, "xxxxxxxxxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    NetGame.NetworkGame = c.network;
    Settings().MatchFlags = c.flags;
    Settings().OptionSubstitutions = c.substitutions;
    // All bindings are cleared first, as those of the previous case would still count as a bound
    // side.
    std::fill(std::begin(ControllerSlots.SlotBindings), std::end(ControllerSlots.SlotBindings), 0);
    if (c.bound & kHome) ControllerSlots.SlotBindings[0] = -1;
    // Any positive value binds the away side; the row rules look only at the sign.
    if (c.bound & kAway) ControllerSlots.SlotBindings[1] = 3;
    // Marks the first home_used of the five bench places. With 3 the home substitution row closes,
    // with 2 it stays open.
    for (int b = 0; b < 5; ++b) Match.BenchUsed[0][b] = b < c.home_used;
    Open(MENU_PAUSE);
    const PauseMainPage& page = PageAt<PauseMainPage>(PAUSE_MAIN_PAGE);
    std::string got;
    for (int row = 0; row < kPauseMainRows; ++row)
      got += page.Buttons[row]->State == BUTTON_SELECTABLE ? 'x' : '.';
    EXPECT_EQ(got, c.selectable);
    // The same page serves all the cases, so the row selected in one may be static in the next.
    // The selection must have moved, and only its new row may keep the selected colour.
    EXPECT_TRUE(page.IsSelectable(page.Selected)) << "the selection rests on a row that can be chosen";
    EXPECT_EQ(page.Buttons[page.Selected]->CurrentColourIndex, 1);
    for (int row = 0; row < kPauseMainRows; ++row)
      if (row != page.Selected) {
        EXPECT_EQ(page.Buttons[row]->CurrentColourIndex, 0) << row;
      }
  }
}

// Walks the menu with keys first, then sends events straight to the page to check the substitution
// and replay rows.
TEST_F(PausePagesTest, PauseMenuRowsSwitchAskAndClose) {
  ControllerSlots.SlotBindings[0] = -1;
  Settings().OptionSubstitutions = 1;
  Open(MENU_PAUSE);
  Settle();
  EXPECT_EQ(sounds.front(), kIn);
  PauseMainPage& page = PageAt<PauseMainPage>(PAUSE_MAIN_PAGE);
  EXPECT_EQ(page.Selected, PAUSE_ROW_REPLAY);
  // With only the home side bound, the selection goes from row 0 to 1, 3 and 5, because rows 2 and
  // 4 are static.
  for (int i = 0; i < 3; ++i) Tap(kKeyDown);
  ASSERT_EQ(page.Selected, PAUSE_ROW_CAMERA) << "the static away rows are passed over";
  Tap(kKeyFire);
  Settle();
  EXPECT_EQ(VisiblePages(), (std::vector<std::int32_t>{0, 2})) << "the camera page";
  // The camera page was reached through a switch, which left the main page on the back-stack.
  // After one step back the stack is empty and the next call returns false.
  EXPECT_TRUE(Menu().GoBackPage());
  Settle();
  EXPECT_EQ(VisiblePages(), (std::vector<std::int32_t>{0, 1}));
  EXPECT_FALSE(Menu().GoBackPage()) << "nothing behind the pause menu";

  // The home substitution: asked for, and refused while the away team has one.
  Match.SubstitutionState[1] = SUB_REQUESTED;
  sounds.clear();
  // The away request blocks this one: the state stays as it was, the bad sound is queued and the
  // menu is not asked to close.
  page.HandleEvent(PAUSE_ROW_HOME_SUBSTITUTION, MENU_EVENT_PRESSED);
  EXPECT_EQ(Match.SubstitutionState[0], SUB_NONE);
  EXPECT_EQ(sounds, std::vector<std::int32_t>{kBad});
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 0);
  Match.SubstitutionState[1] = SUB_NONE;
  page.HandleEvent(PAUSE_ROW_HOME_SUBSTITUTION, MENU_EVENT_PRESSED);
  EXPECT_EQ(Match.SubstitutionState[0], SUB_REQUESTED);
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 1);
  // Labels are chosen in OnShow, so the page is shown again before the label of the standing
  // request is read.
  page.OnShow();
  EXPECT_EQ(page.Buttons[PAUSE_ROW_HOME_SUBSTITUTION]->LabelTextId, 14u) << "the request's label";
  // Pressing the same row while the request stands takes it back.
  page.HandleEvent(PAUSE_ROW_HOME_SUBSTITUTION, MENU_EVENT_PRESSED);
  EXPECT_EQ(Match.SubstitutionState[0], SUB_NONE) << "taken back";

  // The replay row asks for the replay and closes the menu.
  MatchMenus.MatchMenuCloseRequest = 0;
  page.HandleEvent(PAUSE_ROW_REPLAY, MENU_EVENT_PRESSED);
  EXPECT_EQ(MatchMenus.InstantReplayRequest, 1);
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 1);
}

// Closes the menu with a replay request set and checks what OnAllClosed leaves behind in a local
// match, during a replay and in a network match.
TEST_F(PausePagesTest, ClosingTheMenuLetsTheMatchGoOnAndTogglesAnAskedReplay) {
  MatchNetHooks.NetRequestUnpause = [] { ++unpause_requests; };
  struct Case {
    const char* why;
    bool network;
    std::int32_t plays_before;
    std::int32_t paused_after, plays_after, unpause_asked;
  };
  // In the second case 2 plays are left, so the same request stops the replay and leaves 0. In the
  // network case the match stays paused and one request to go on is sent.
  const Case cases[] = {
      {"a local match goes on, and the replay asked for plays once", false, 0, 0, 1, 0},
      {"a replay that plays is stopped", false, 2, 0, 0, 0},
      {"a network match asks the others to go on", true, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    unpause_requests = 0;
    NetGame.NetworkGame = c.network;
    MatchLoop.MatchPaused = 1;
    ReplayState.PlaysLeft = c.plays_before;
    // A mode other than 0, so that the return to normal speed can be seen when a replay is
    // started.
    ReplayState.ReplayMode = 2;
    Open(MENU_PAUSE);
    MatchMenus.InstantReplayRequest = 1;
    MatchMenus.NetworkModal = 1;
    MatchLoop.MatchViewHidden = 1;
    Settle();
    Menu().CloseAllPages();
    // The pages need their ticks to close; OnAllClosed's results are read only after that.
    Settle();
    EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
    EXPECT_EQ(MatchLoop.MatchPaused, c.paused_after);
    EXPECT_EQ(MatchLoop.MatchViewHidden, 0);
    EXPECT_EQ(MatchMenus.NetworkModal, 0) << "a waiting network match goes on";
    EXPECT_EQ(ReplayState.PlaysLeft, c.plays_after);
    if (c.plays_after) {
      EXPECT_EQ(ReplayState.ReplayMode, 0) << "at the normal speed";
    }
    EXPECT_EQ(MatchMenus.InstantReplayRequest, 0);
    EXPECT_EQ(unpause_requests, c.unpause_asked);
  }
}

// Opens the controller page for chosen human sides and drives it with keys, starting each test
// with no recorded sounds.
class ControllerPageTest : public PausePagesTest {
 protected:
  ControllerSelectPage& Page() { return PageAt<ControllerSelectPage>(PAUSE_CONTROLLER_PAGE); }
  void OpenWith(std::uint16_t home, std::uint16_t away) {
    Settings().HomeSide = home;
    Settings().AwaySide = away;
    // The controllers are reset after the sides are set and before the page opens, because the
    // page fills its rows from what is set up by then.
    ResetControllers();
    Open(MENU_KICK_OFF_CONTROLLERS);
    Settle();
    sounds.clear();
  }
  void Push(std::uint8_t key) {
    Tap(key);
    // Lets the pictures come to rest, so that the next push meets a page that is standing still.
    Settle();
  }
};

// Both sides are human and the two slots' key sets are swapped, so the rows must follow the slot
// devices and not the row numbers.
TEST_F(ControllerPageTest, TheKickOffRowsStartFromTheHumanSidesAndTheSlotDevices) {
  ControlSettings.SlotDevices[0] = kDeviceKeyboardSet2;
  ControlSettings.SlotDevices[1] = kDeviceKeyboardSet1;
  OpenWith(1, 1);
  EXPECT_EQ(Page().Rows[0].Side, -1);
  EXPECT_EQ(Page().Rows[0].Device, 2) << "key set 2, the first slot's";
  EXPECT_EQ(Page().Rows[1].Side, 1);
  EXPECT_EQ(Page().Rows[1].Device, 1);
  EXPECT_EQ(Page().Rows[2].Device, 0);
  // The label of an assigned row is 94 plus its mode: mode 0 shows 94 here, and mode 3 shows 97 in
  // the next test.
  EXPECT_EQ(Page().Buttons[1]->LabelTextId, 94u) << "an assigned row shows its mode";
  EXPECT_EQ(Page().Buttons[3]->HasLabel, 0) << "an empty row shows nothing";
  // The fixture does not reset ControlSettings, so the swapped devices are put back here.
  ControlSettings = ControlSettingsBlock{};
}

// Moves one row across the page step by step. A refused push queues the bad sound and leaves both
// side and device as they were.
TEST_F(ControllerPageTest, PushesBeyondTheTeamsOrOntoTheComputersTeamAreRefused) {
  OpenWith(1, 0);  // the away side is the computer's
  ControllerSelectPage& page = Page();
  ASSERT_EQ(page.Rows[0].Side, -1);
  ASSERT_EQ(page.Rows[0].Device, 1) << "keyboard set 1";
  // The row already stands at -1, the leftmost side, so this push has nowhere to go.
  Push(kKeyLeft);
  EXPECT_EQ(page.Rows[0].Side, -1) << "clamped";
  EXPECT_EQ(sounds, std::vector<std::int32_t>{kBad});
  sounds.clear();
  Push(kKeyRight);
  EXPECT_EQ(page.Rows[0].Side, 0);
  EXPECT_EQ(page.Rows[0].Device, 0) << "the middle frees the device";
  EXPECT_EQ(sounds, std::vector<std::int32_t>{kOk});
  sounds.clear();
  // From the middle the row would enter the away side, whose setting is 0 here, so it stays in the
  // middle without a device.
  Push(kKeyRight);
  EXPECT_EQ(page.Rows[0].Side, 0) << "a team of control setting 0 takes no device";
  EXPECT_EQ(page.Rows[0].Device, 0);
  EXPECT_EQ(sounds, std::vector<std::int32_t>{kBad});
  EXPECT_TRUE(page.IconVisible[4]) << "the away team's slots are locked";
  EXPECT_FALSE(page.IconVisible[0]);
  sounds.clear();
  Push(kKeyLeft);
  EXPECT_EQ(page.Rows[0].Side, -1);
  EXPECT_EQ(page.Rows[0].Device, 1) << "the row takes the device again";
  // Up takes mode 0 to 1; the two downs that follow go to 0 and then round to 3.
  Push(kKeyUp);
  EXPECT_EQ(page.Rows[0].Mode, 1);
  Push(kKeyDown);
  Push(kKeyDown);
  EXPECT_EQ(page.Rows[0].Mode, 3) << "four modes, round";
  EXPECT_EQ(page.Buttons[1]->LabelTextId, 97u);
  // The first entry is the push back to the home side; the three clicks are the mode changes.
  EXPECT_EQ(sounds, (std::vector<std::int32_t>{kOk, kClick, kClick, kClick}));
}

// Return may close the page only when a side has been taken. MenuEscapeBlock shows whether the
// page is still waiting.
TEST_F(ControllerPageTest, ReturnStartsOnceASideIsTakenWhereTheGameTypeWaitsForOne) {
  OpenWith(2, 2);
  ControllerSelectPage& page = Page();
  // Emptied by hand so that no side is taken, whatever the controllers were bound to.
  for (ControllerRow& row : page.Rows) row = ControllerRow{};
  ExInput.ExKeyState[kKeyReturn] = 0x80;
  Drive();
  EXPECT_EQ(MatchMenus.MenuEscapeBlock, 2) << "both human sides still to be taken";
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 0);
  ExInput.ExKeyState[kKeyReturn] = 0;
  // One push moves row 0 from the middle to side 1. That one side is enough for Return to start
  // the match.
  Push(kKeyRight);
  ASSERT_EQ(page.Rows[0].Side, 1);
  ExInput.ExKeyState[kKeyReturn] = 0x80;
  Drive();
  EXPECT_EQ(MatchMenus.MenuEscapeBlock, 0);
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 1);
  ExInput.ExKeyState[kKeyReturn] = 0;

  // The hold-off after the load takes no key.
  MatchMenus.MatchMenuCloseRequest = 0;
  ControllerSlots.InputSkipTicks = 5;
  ExInput.ExKeyState[kKeyReturn] = 0x80;
  Menu().UpdatePages();
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 0);
  ExInput.ExKeyState[kKeyReturn] = 0;
}

// Calls OnClosed on hand-made rows and reads back the slots, then opens the page again to check
// the way back from bindings to rows.
TEST_F(ControllerPageTest, ClosingBindsTheRowsInOrderWithTheirModesOptions) {
  OpenWith(1, 1);
  ControllerSelectPage& page = Page();
  // Four different masks, so the option found in a slot tells which mode it was copied from.
  for (std::uint16_t m = 0; m < 4; ++m) Settings().SkillMasks[m] = static_cast<std::uint16_t>(0x100 + m);
  page.Rows[0] = {1, 4, 2};   // pad 2 for the away side, mode 2
  page.Rows[1] = {0, 0, 0};   // nothing
  page.Rows[2] = {-1, 2, 3};  // key set 2 for the home side, mode 3
  page.Rows[3] = {-1, 1, 0};
  page.OnClosed();
  EXPECT_EQ(ControllerSlots.ControllerCount, 3);
  // A binding is side times device: 1 * 4 = 4 for row 0, -1 * 2 = -2 for row 2 and -1 * 1 = -1 for
  // row 3.
  EXPECT_EQ(ControllerSlots.SlotBindings[0], 4) << "pad 2 (type 3) for the second team";
  // The empty row 1 takes no slot, so row 2 lands in slot 1 and row 3 in slot 2.
  EXPECT_EQ(ControllerSlots.SlotBindings[1], -2);
  EXPECT_EQ(ControllerSlots.SlotBindings[2], -1);
  EXPECT_EQ(ControllerSlots.SlotBindings[3], 0);
  // Each used slot gets the mask of its row's mode: modes 2, 3 and 0 give 0x102, 0x103 and 0x100.
  EXPECT_EQ(Settings().ControlOptions[0], 0x102);
  EXPECT_EQ(Settings().ControlOptions[1], 0x103);
  EXPECT_EQ(Settings().ControlOptions[2], 0x100);
  EXPECT_EQ(ControllerSlots.Controllers[1].Player->team, 0);

  // Opened again from the pause menu, the rows show what is bound.
  Open(MENU_KICK_OFF_CONTROLLERS);
  EXPECT_EQ(page.Rows[0].Side, 1);
  EXPECT_EQ(page.Rows[0].Device, 4);
  EXPECT_EQ(page.Rows[0].Mode, 2);
  // The rows come back packed: what was set up in row 2 now stands in row 1, with the gap gone.
  EXPECT_EQ(page.Rows[1].Device, 2);
  EXPECT_EQ(page.Rows[1].Mode, 3);
}

// Opens team 0's management page in either of its two ways and presses its buttons through
// HandleEvent, without moving the selection by keys.
class TeamPageTest : public PausePagesTest {
 protected:
  TeamManagementPage& Page() { return PageAt<TeamManagementPage>(PAUSE_TEAM_PAGE); }
  // The page of team 0, for a requested substitution or from the pause menu.
  void OpenTeamPage(bool requested) {
    if (requested) {
      // This reason sets SubstitutionRequested, which the other branch leaves at 0. That
      // difference decides how the page opens.
      Open(MENU_TEAM_0_MANAGEMENT);
    } else {
      PauseMenuPages.ManagedTeam = 0;
      ShowPages({PAUSE_TITLE_PAGE, PAUSE_TEAM_PAGE});
    }
    Settle();
    sounds.clear();
  }
  void Press(std::int32_t button) { Page().HandleEvent(button, MENU_EVENT_PRESSED); }
};

// Presses each option once or twice from a known value and compares the setting, the label and,
// for the formation, the flag that tells the match.
TEST_F(TeamPageTest, TheFormationGoesRoundFromElevenToZero) {
  Settings().HomeFormation = 11;
  OpenTeamPage(false);
  EXPECT_EQ(Page().Buttons[TEAM_FORMATION]->LabelTextId, 32u);
  // Cleared first, so that the 1 found below can only come from the press.
  MatchClockWords.TeamTacticsChanged[0] = 0;
  Press(TEAM_FORMATION);
  EXPECT_EQ(Settings().HomeFormation, 0);
  EXPECT_EQ(Page().Buttons[TEAM_FORMATION]->LabelTextId, 27u);
  EXPECT_EQ(MatchClockWords.TeamTacticsChanged[0], 1) << "played from the next tick of open play";
  EXPECT_EQ(sounds, std::vector<std::int32_t>{kOk});

  // The other options cycle their words and labels.
  Settings().TacticChoice[0] = 1;
  Press(TEAM_TACTIC);
  EXPECT_EQ(Settings().TacticChoice[0], -1);
  EXPECT_EQ(Page().Buttons[TEAM_TACTIC]->LabelTextId, 101u);
  Press(TEAM_TACTIC);
  EXPECT_EQ(Settings().TacticChoice[0], 0);
  Settings().HomeManMarking = 0;
  Press(TEAM_MARKING);
  EXPECT_EQ(Settings().HomeManMarking, 1);
  EXPECT_EQ(Page().Buttons[TEAM_MARKING]->LabelTextId, 104u);
  Settings().TacticSwitch[0] = 0;
  Press(TEAM_PASSING);
  EXPECT_EQ(Settings().TacticSwitch[0], 1);
  EXPECT_EQ(Page().Buttons[TEAM_PASSING]->LabelTextId, 107u);

  // A network match takes none of them.
  NetGame.NetworkGame = 1;
  sounds.clear();
  Press(TEAM_FORMATION);
  EXPECT_EQ(Settings().HomeFormation, 0);
  EXPECT_EQ(sounds, std::vector<std::int32_t>{kBad});
}

// Each case arranges one reason for refusal, or a near miss that must be let through, then presses
// one button and reads the sound, the pick and the match state.
TEST_F(TeamPageTest, PicksAreRefusedForTheTakerTheHumanTheSentOffAndTheUsed) {
  struct Case {
    const char* why;
    bool substitutions_view;
    void (*set_up)();
    std::int32_t button;  // player row, or a bench row with row 2 picked first
    bool refused;
  };
  // Player button n stands for match player n - 1, so the taker MatchPlayers[3] is tried through
  // button 4 and the sent-off player 6 through button 7.
  const Case cases[] = {
      {"the restart's taker", false, [] { Match.RestartTaker = &Match.MatchPlayers[3]; }, 4, true},
      {"the kick-off's second taker", false,
       [] {
         Match.RestartCode = RESTART_KICK_OFF;
         Match.RestartPlayers[0] = &Match.MatchPlayers[5];
       },
       6, true},
      {"the partner of another restart may move", false,
       [] {
         Match.RestartCode = RESTART_CORNER;
         Match.RestartPlayers[0] = &Match.MatchPlayers[5];
       },
       6, false},
      {"a human-controlled player in the main view", false,
       [] { Match.MatchPlayers[2].human = 1; }, 3, true},
      {"a human-controlled player in the substitutions view", true,
       [] { Match.MatchPlayers[2].human = 1; }, 3, false},
      {"a sent-off player in the substitutions view", true,
       [] { Match.PlayerMatchStats[6].red_card = 1; }, 7, true},
      {"a sent-off player in the main view", false,
       [] { Match.PlayerMatchStats[6].red_card = 1; }, 7, false},
      {"a used substitute", true, [] { Match.BenchUsed[0][1] = 1; }, TEAM_FIRST_BENCH + 1, true},
      {"a fresh substitute", true, [] {}, TEAM_FIRST_BENCH + 2, false},
      {"a network match", false, [] { NetGame.NetworkGame = 1; }, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Undoes what the earlier cases set, before this case's own set-up runs. A new case that
    // touches another word has to add it here.
    Match.RestartTaker = nullptr;
    Match.RestartCode = RESTART_NONE;
    Match.RestartPlayers[0] = nullptr;
    for (PlayerRecord& p : Match.MatchPlayers) p.human = 0;
    Match.PlayerMatchStats[6].red_card = 0;
    for (auto& used : Match.BenchUsed[0]) used = 0;
    Match.SubstitutionState[0] = SUB_NONE;
    NetGame.NetworkGame = 0;
    MatchMenus.MatchMenuCloseRequest = 0;
    c.set_up();
    // The page is opened for a substitution that is already waiting, which is the state a bench
    // press needs in order to start one.
    if (c.substitutions_view) Match.SubstitutionState[0] = SUB_WAITING;
    OpenTeamPage(c.substitutions_view);
    const bool bench = c.button >= TEAM_FIRST_BENCH;
    // A bench press needs an outgoing player, so row 2 is picked first. The sound of that pick is
    // cleared before the press under test.
    if (bench) Press(TEAM_FIRST_PLAYER + 1);
    sounds.clear();
    Press(c.button);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), c.refused ? kBad : kOk);
    // An accepted bench press uses up the pick and starts the substitution, while a refused one
    // keeps the pick. For a player row it is the reverse: only an accepted press leaves a pick
    // behind.
    if (bench) {
      EXPECT_EQ(Match.SubstitutionState[0], c.refused ? SUB_WAITING : SUB_RUNNING);
      EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, c.refused ? 0 : 1);
    } else {
      EXPECT_EQ(Page().Picked, c.refused ? -1 : c.button);
    }
    // A pick blocks Escape until it is dropped or used.
    EXPECT_EQ(MatchMenus.MenuEscapeBlock, bench ? c.refused : !c.refused);
    // Hides the pages so that the next case opens them afresh.
    Menu().SelectPages(MENU_CLOSE_ALL);
  }
}

// A waiting substitution must not outlive its page: closing without a choice sets the state back
// to SUB_NONE.
TEST_F(TeamPageTest, APageOpenedForASubstitutionEndsItWhenClosedWithoutOne) {
  Match.SubstitutionState[0] = SUB_WAITING;
  OpenTeamPage(true);
  EXPECT_EQ(Page().SubstitutionsView, 1);
  EXPECT_EQ(Page().Buttons[TEAM_HEADING]->LabelTextId, 17u);
  Press(TEAM_MAIN_VIEW);
  EXPECT_EQ(sounds, std::vector<std::int32_t>{kBad}) << "no way back while the substitution waits";
  // Closes the menu as a whole. The state is read after Settle, when the page has had its ticks to
  // close.
  Menu().CloseAllPages();
  Settle();
  EXPECT_EQ(Match.SubstitutionState[0], SUB_NONE);
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
}

// The page picks the player to be replaced by itself, so a single bench press completes the
// choice.
TEST_F(TeamPageTest, AnInjuredPlayerIsPickedAndTheSelectionWaitsOnTheBench) {
  PlayerRecord& injured = Match.MatchPlayers[4];
  injured.energy = 0;
  Match.PlayerToReplace = &injured;
  Match.SubstitutionState[0] = SUB_WAITING;
  OpenTeamPage(true);
  // Player 4 has button 1 + 4 = 5, and the selection already rests on button 31, the first of the
  // bench.
  EXPECT_EQ(Page().Picked, TEAM_FIRST_PLAYER + 4);
  EXPECT_EQ(Page().Selected, TEAM_FIRST_BENCH);
  // The third place after the first is bench index 3, which is then marked as used.
  Press(TEAM_FIRST_BENCH + 3);
  EXPECT_EQ(Match.SubstitutionState[0], SUB_RUNNING);
  EXPECT_EQ(Match.BenchUsed[0][3], 1);
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 1);
  // This tick acts on the close request. The running state must survive the closing, unlike a
  // waiting one.
  Drive();
  Settle();
  EXPECT_EQ(Match.SubstitutionState[0], SUB_RUNNING) << "a substitution made is not ended";
}

// Reads the statistics twice: with no possession at all, where a share cannot be divided out, and
// with known figures.
TEST_F(PausePagesTest, TheStatisticsShowBothTeamsAndNoPossessionAsNought) {
  MatchOverlays.MatchMenuMode = 1;
  Open(MENU_PERIOD_STATISTICS);
  const MatchStatsPage& page = PageAt<MatchStatsPage>(PAUSE_STATISTICS_PAGE);
  const auto value = [&](int row, int team) {
    // Buttons 10 to 19 hold team 0's values and 20 to 29 team 1's, so value(9, 1) reads button 29.
    return std::string(page.Buttons[10 + 10 * team + row]->LabelText);
  };
  EXPECT_EQ(value(9, 0), "0.0%");
  EXPECT_EQ(value(9, 1), "0.0%");
  Match.TeamScore[0] = 2;
  Match.TeamMatchStats[0][TEAM_STAT_POSSESSION_TICKS] = 30;
  Match.TeamMatchStats[1][TEAM_STAT_POSSESSION_TICKS] = 10;
  // Opened again because the values are taken when the page is shown. Possession is 30 of 30 + 10
  // ticks, which is 75.0%, and 10 of 40 is 25.0%.
  Open(MENU_PERIOD_STATISTICS);
  EXPECT_EQ(value(9, 0), "75.0%");
  EXPECT_EQ(value(9, 1), "25.0%");
  EXPECT_EQ(value(0, 0), "2");
  EXPECT_EQ(Match.TeamMatchStats[0][TEAM_STAT_GOALS], 2) << "the goals are kept beside them";
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 7) << "over the orbiting camera";
  EXPECT_EQ(PauseMenuPages.MatchMenuHeading, 52);
}

// Counts the ticks up to the automatic close, then shows the same page from the pause menu, where
// no such limit applies.
TEST_F(PausePagesTest, TheStatisticsAtAPeriodsEndCloseAfterTenSeconds) {
  MatchCamera.UserCameraMode = 3;
  MatchCamera.CurrentCameraMode = 3;
  MatchOverlays.MatchMenuMode = 1;
  Open(MENU_PERIOD_STATISTICS);
  const int ticks = 10 * MatchSession.MatchTickRate;
  // Runs one tick less than ten seconds, so the request must appear exactly on the next update.
  // UpdatePages is called directly, which leaves the request standing to be read.
  for (int t = 1; t < ticks; ++t) Menu().UpdatePages();
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 0);
  Menu().UpdatePages();
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 1);
  // Settle's first tick carries out the request; the camera words are checked once the page is
  // closed.
  Settle();
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
  EXPECT_EQ(MatchOverlays.MatchMenuMode, 0);
  EXPECT_EQ(PauseMenuPages.StatisticsAutoClose, 0);
  EXPECT_EQ(MatchCamera.UserCameraMode, 3) << "the user's view comes back";
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 3);

  // From the pause menu they stay until Return.
  Open(MENU_PAUSE);
  Settle();
  ShowPages({PAUSE_TITLE_PAGE, PAUSE_STATISTICS_PAGE});
  // Five ticks beyond the limit, to show that the timer is not running when StatisticsAutoClose is
  // 0.
  for (int t = 0; t < ticks + 5; ++t) Menu().UpdatePages();
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 0);
  sounds.clear();
  Tap(kKeyReturn);
  EXPECT_EQ(sounds.front(), kOk);
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 1);
}

// Follows the camera words while the page is opened, moved through and closed, then checks which
// view is offered when the current one is not the user's.
TEST_F(PausePagesTest, TheCameraPageShowsEachViewLiveAndHoldsTheRestart) {
  MatchCamera.CurrentCameraMode = 4;
  MatchCamera.LiveViewSettings = {0, 100, 4000, 5};
  MatchCamera.RestartHeld = 0;
  ShowPages({PAUSE_TITLE_PAGE, PAUSE_CAMERA_PAGE});
  const CameraSelectPage& page = PageAt<CameraSelectPage>(PAUSE_CAMERA_PAGE);
  // Button 0 is no view, so view n is button n + 1: view 4 in use selects button 5.
  EXPECT_EQ(page.Selected, 5) << "the view in use";
  EXPECT_EQ(MatchCamera.CameraModeSettings[4].Angle, 100) << "the live settings kept";
  EXPECT_EQ(MatchCamera.RestartHeld, 1);
  Settle();
  // An angle unlike the live 100, so that 300 in the live settings proves that view 5's own were
  // loaded.
  MatchCamera.CameraModeSettings[5].Angle = 300;
  Tap(kKeyDown);
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 5);
  EXPECT_EQ(MatchCamera.UserCameraMode, 5);
  EXPECT_EQ(MatchCamera.LiveViewSettings.Angle, 300) << "the view with its own settings";
  // Choosing a view closes the whole menu and lets go of the held restart; the chosen view stays.
  Tap(kKeyFire);
  Settle();
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
  EXPECT_EQ(MatchCamera.RestartHeld, 0);
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 5);

  // An automatic shot in use: the user's view is offered, else view 0.
  MatchCamera.CurrentCameraMode = 16;
  MatchCamera.UserCameraMode = 2;
  ShowPages({PAUSE_TITLE_PAGE, PAUSE_CAMERA_PAGE});
  EXPECT_EQ(page.Selected, 3);
  MatchCamera.CurrentCameraMode = 16;
  // View 12 lies outside the ten offered, so the selection falls back to view 0, button 1.
  MatchCamera.UserCameraMode = 12;
  ShowPages({PAUSE_TITLE_PAGE, PAUSE_CAMERA_PAGE});
  EXPECT_EQ(page.Selected, 1);
}

// Sends the replay page's events one after another; each check depends on the mode left by the
// step before.
TEST_F(PausePagesTest, TheReplayControlsPlayPauseStepAndLeave) {
  ReplayState.ReplayMode = 0;
  ReplayState.PlaysLeft = 1;
  Open(MENU_REPLAY_CONTROLS);
  ReplayControlPage& page = PageAt<ReplayControlPage>(PAUSE_REPLAY_PAGE);
  EXPECT_EQ(page.Selected, 5) << "the way out first";
  Settle();
  // Button 5 is the last one, so a step to the right goes round to button 1.
  Tap(kKeyRight);
  EXPECT_EQ(page.Selected, 1) << "round to play";
  // The play button goes through modes 0, 3, 1 and back to 0: normal, slow, paused, normal.
  page.HandleEvent(1, MENU_EVENT_PRESSED);
  EXPECT_EQ(ReplayState.ReplayMode, 3) << "normal to slow";
  page.HandleEvent(1, MENU_EVENT_PRESSED);
  EXPECT_EQ(ReplayState.ReplayMode, 1) << "paused";
  page.HandleEvent(1, MENU_EVENT_PRESSED);
  EXPECT_EQ(ReplayState.ReplayMode, 0) << "running";
  page.HandleEvent(2, MENU_EVENT_PRESSED);
  EXPECT_EQ(MatchCamera.CurrentCameraMode, kAutoReplayCameraModes[1]);
  EXPECT_EQ(MatchLoop.CameraSnap, 1);
  page.HandleEvent(4, MENU_EVENT_PRESSED);
  EXPECT_EQ(ReplayState.ReplayMode, 1) << "a step pauses";
  // The extra event stands for letting the step button go, which ends the pause that the press
  // began.
  page.HandleEvent(4, MENU_EVENT_EXTRA);
  EXPECT_EQ(ReplayState.ReplayMode, 0) << "and its release plays on";
  page.HandleEvent(5, MENU_EVENT_PRESSED);
  EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 1);
  // The close request is carried out during these ticks, and closing the page drops the play that
  // was left.
  Settle();
  EXPECT_EQ(ReplayState.PlaysLeft, 0) << "the replay ends with its controls";
}

// Opens menus whose headings differ in kind, to show that a text id and a string replace each
// other on the same bar.
TEST_F(PausePagesTest, TheHeadingShowsATextOrTheManagedTeamsName) {
  const MenuButton& bar = *Menu().Pages[PAUSE_TITLE_PAGE]->Buttons[1];
  Open(MENU_PAUSE);
  EXPECT_EQ(bar.LabelTextId, 11u);
  Open(MENU_TEAM_1_MANAGEMENT);
  EXPECT_EQ(bar.LabelTextId, 0u);
  // The label holds only kLabelCharacters characters, so the expected name is cut to that length
  // before the comparison.
  EXPECT_STREQ(bar.LabelText, std::string(TeamNames.TeamLongNames[Settings().AwayTeamName])
                                  .substr(0, kLabelCharacters)
                                  .c_str());
  // Opened straight after the team name, so the flag must go back to 0 or the old string would
  // still win.
  Open(MENU_KICK_OFF_CONTROLLERS);
  EXPECT_EQ(bar.LabelTextId, 147u);
  EXPECT_EQ(PauseMenuPages.MatchMenuHeadingUsesText, 0);
}

}  // namespace
