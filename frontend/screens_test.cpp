/*
 * Checks the screen tables directly, and the behaviour of the bar, the presets and the handlers by
 * moving a simulated mouse. A typical case sets CurrentScreen, places the pointer with Point or
 * Click, runs UpdateIconBar or a whole UpdateFrontEndScreen, then looks at FrontEndState and at
 * single pixels. The choice of call matters: the full frame also draws the pointer and moves the
 * panels, so tests of a lit icon's pixel or a panel's exact start call the bar alone. Fields that
 * must stay untouched are first filled with marker values.
 */
#include "frontend/screens.h"

#include <gtest/gtest.h>

#include <set>

#include "frontend/least_screens.h"
#include "frontend/screens_test_support.h"

namespace {

using screens_test::ScreenTest;
using screens_test::SpriteColour;
using G = FrontEndGraphicsBlock;

// Lets a test tell by colour which rim sprite was drawn at a point.
std::uint16_t Rim(int sprite) { return SpriteColour(&G::RimSprites, sprite); }

TEST(IconBarTables, IconScreensLeaveOutThemselvesAndTheEndScreensOfferOnlyTheExit) {
  struct Case {
    int screen;
    int columns[8];
  };
  // The sample takes each screen that lacks its own icon (7, 15, 16, 34, 35), screens with column
  // 5 clear (8, 22), three that offer only the exit (37, 40, 43) and three with every flag set (0,
  // 36, 44).
  for (const Case& c : {Case{0, {1, 1, 1, 1, 1, 1, 1, 1}}, Case{7, {1, 1, 1, 0, 1, 1, 1, 1}},
                        Case{8, {1, 1, 1, 1, 1, 0, 1, 1}}, Case{15, {1, 1, 0, 1, 1, 1, 1, 1}},
                        Case{16, {1, 1, 1, 1, 0, 1, 1, 1}}, Case{34, {1, 0, 1, 1, 1, 1, 1, 1}},
                        Case{35, {0, 1, 1, 1, 1, 1, 1, 1}}, Case{36, {1, 1, 1, 1, 1, 1, 1, 1}},
                        Case{37, {0, 0, 0, 0, 0, 0, 1, 1}}, Case{40, {0, 0, 0, 0, 0, 0, 1, 1}},
                        Case{43, {0, 0, 0, 0, 0, 0, 1, 1}}, Case{44, {1, 1, 1, 1, 1, 1, 1, 1}},
                        Case{22, {1, 1, 1, 1, 1, 0, 1, 1}}}) {
    for (int col = 0; col < kIconBarColumns; ++col)
      EXPECT_EQ(IconBarTable.rows[c.screen][col], c.columns[col]) << c.screen << " " << col;
  }
  // The sum covers the screens not sampled above: 360 flags less 44 zeros leaves 316, so a stray
  // zero on any other screen shows up here.
  int ones = 0;
  for (const auto& row : IconBarTable.rows)
    for (std::int32_t flag : row) ones += flag;
  // 5 own icons, 5 x 5 end-screen icons and 14 column-5 zeros.
  EXPECT_EQ(ones, 45 * 8 - 5 - 25 - 14);

  for (int s = 0; s < kScreenCount; ++s) {
    const bool no_back = s == 0 || s == 41 || s == 42 || s == 43;
    EXPECT_EQ(IconBarArrows.pairs[s].back, no_back ? 0 : 1) << s;
    EXPECT_EQ(IconBarArrows.pairs[s].forward, 1) << s;
  }
  // The second table holds the first one's nine screens plus the main menu and screen 44.
  const std::set<int> first = {8, 10, 12, 20, 21, 24, 25, 30, 32};
  for (int s = 0; s < kScreenCount; ++s) {
    EXPECT_EQ(LoadSaveIconFirst.flags[s], first.count(s) ? 1 : 0) << s;
    EXPECT_EQ(LoadSaveIconSecond.flags[s], first.count(s) || s == 0 || s == 44 ? 1 : 0) << s;
  }
}

TEST(ScreenHandlers, EveryScreenHasItsOwnHandlerAndNoOtherValueIsLookedUp) {
  std::set<ScreenHandler> handlers;
  for (int s = 0; s < kScreenCount; ++s) {
    ASSERT_NE(kScreenHandlers[s], nullptr) << s;
    handlers.insert(ScreenHandlerOf(s));
  }
  // A set drops duplicates, so its size equals kScreenCount only if no two screens share a
  // handler.
  EXPECT_EQ(handlers.size(), static_cast<std::size_t>(kScreenCount));
  // 45 is the first value past the end; -1 and INT32_MIN try the lower bound.
  for (int s : {-1, 45, 1000, INT32_MIN}) EXPECT_EQ(ScreenHandlerOf(s), nullptr) << s;
}

TEST_F(ScreenTest, SkillOpenedFromMatchOptionsReturnsToTheScreenThatOpenedTheOptions) {
  FrontEndState.CurrentScreen = SCREEN_FRIENDLY;
  FrontEndState.CurrentGameType = GAME_FRIENDLY;
  Click(IconX(ICON_MATCH_OPTIONS), kIconPointY);
  UpdateIconBar();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MATCH_OPTIONS);
  EXPECT_EQ(FrontEndState.ReturnScreen, SCREEN_FRIENDLY);
  // The bar alone does not move the panels, so panel 0 is still exactly at its start. 1280 and 168
  // come from kMatchOptionsPreset.
  EXPECT_EQ(FrontEndState.PanelPositions[0].x, 1280);
  EXPECT_EQ(FrontEndState.PanelTargets[1].y, 168);

  Click(IconX(ICON_SKILL), kIconPointY);
  UpdateIconBar();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SKILL_SETUP);
  // Still the friendly: opening one icon screen from another must not overwrite ReturnScreen.
  EXPECT_EQ(FrontEndState.ReturnScreen, SCREEN_FRIENDLY);

  // The bar notes the pointer on the back arrow; the next frame's press is
  // the skill screen's back click.
  Point(kBackX, kArrowY);
  UpdateFrontEndScreen();
  // The pointer on the arrow without a press sets the flag but does not leave the screen.
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SKILL_SETUP);
  Click(kBackX, kArrowY);
  UpdateFrontEndScreen();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_FRIENDLY);
  // 69 and 68 are the resting places in kPanelSlideInPreset, so going back also starts the
  // friendly's panels again.
  EXPECT_EQ(FrontEndState.PanelTargets[0].x, 69);
  EXPECT_EQ(FrontEndState.PanelTargets[1].x, 68);
  // Only the sign is checked, because the full frame has run MoveFrontEndPanels since the preset
  // put the panel at -1280.
  EXPECT_LT(FrontEndState.PanelPositions[0].x, 0);
}

TEST_F(ScreenTest, TheLoadSaveIconIsDimmedInAFriendlyOrPracticeEvenWhereItIsOffered) {
  for (std::int32_t type : {GAME_FRIENDLY, GAME_PRACTICE}) {
    Restart();
    FrontEndState.CurrentScreen = SCREEN_MATCH_PREVIEW;
    FrontEndState.CurrentGameType = type;
    Click(IconX(ICON_LOAD_SAVE), kIconPointY);
    UpdateIconBar();
    // 22 is the dimmed load/save icon, 17 + 5. The click must neither light it nor change the
    // screen.
    EXPECT_EQ(Pixel(IconX(ICON_LOAD_SAVE), kIconPointY), Rim(22)) << type;
    EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MATCH_PREVIEW) << type;
  }
  // The screen is still the match preview from the last pass, so the kind of game is the one thing
  // that now makes the icon available.
  FrontEndState.CurrentGameType = GAME_LEAGUE_SEASON;
  // Leftovers of an earlier visit, set so that the clearing on opening can be seen.
  LoadSaveScreen.SaveNameLength = 4;
  LoadSaveScreen.SaveNameEntry = 1;
  LoadSaveScreen.SaveNameText[0] = 'A';
  LoadSaveScreen.LoadSaveConfirm = 1;
  SavedGames.SaveSlotIndex = 3;
  // First without a press, to see the lit icon while the screen is still the preview; the click
  // follows.
  Point(IconX(ICON_LOAD_SAVE), kIconPointY);
  UpdateIconBar();
  EXPECT_EQ(Pixel(IconX(ICON_LOAD_SAVE), kIconPointY), Rim(5));
  Click(IconX(ICON_LOAD_SAVE), kIconPointY);
  UpdateIconBar();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_LOAD_SAVE);
  EXPECT_EQ(FrontEndState.ReturnScreen, SCREEN_MATCH_PREVIEW);
  EXPECT_EQ(LoadSaveScreen.SaveNameLength, 0);
  EXPECT_EQ(LoadSaveScreen.SaveNameEntry, 0);
  EXPECT_EQ(LoadSaveScreen.SaveNameText[0], 0);
  EXPECT_EQ(LoadSaveScreen.LoadSaveConfirm, kNoQuestion);
  EXPECT_EQ(SavedGames.SaveSlotIndex, 0xFFFF);
  // The start of panel 0 in kLoadSavePreset, which is the same preset as the controls screen's.
  EXPECT_EQ(FrontEndState.PanelPositions[0].x, -1280);
}

TEST_F(ScreenTest, TheExitIconLeavesToWindowsFromTheMainMenuAndElseTheCurrentGame) {
  struct Case {
    std::int32_t screen, online, goes_to;
  };
  // Besides the two ways out, the cases cover both exit screens, where the click must change
  // nothing, and an online match, where the icon is not offered at all.
  for (const Case& c : {Case{SCREEN_MAIN_MENU, 0, SCREEN_EXIT_TO_WINDOWS},
                        Case{SCREEN_FRIENDLY, 0, SCREEN_EXIT_CURRENT_GAME},
                        Case{SCREEN_MATCH_OPTIONS, 0, SCREEN_EXIT_CURRENT_GAME},
                        Case{SCREEN_SEASON_END, 0, SCREEN_EXIT_CURRENT_GAME},
                        Case{SCREEN_EXIT_CURRENT_GAME, 0, SCREEN_EXIT_CURRENT_GAME},
                        Case{SCREEN_EXIT_TO_WINDOWS, 0, SCREEN_EXIT_TO_WINDOWS},
                        Case{SCREEN_NETWORK_LOBBY, 1, SCREEN_NETWORK_LOBBY}}) {
    SCOPED_TRACE(c.screen);
    Restart();
    FrontEndState.CurrentScreen = c.screen;
    // 99 marks the three return fields, so a field the click should not write can be told from one
    // that was set.
    FrontEndState.ReturnScreen = FrontEndState.CloseRequestScreen = 99;
    FrontEndState.ExitGameReturnScreen = 99;
    NetGame.OnlineServiceMatch = c.online;
    Click(IconX(ICON_EXIT), kIconPointY);
    UpdateIconBar();
    // In an online match the exit is not drawn even dimmed, so the pixel stays 0.
    EXPECT_EQ(Pixel(IconX(ICON_EXIT), kIconPointY), c.online ? 0 : Rim(ICON_EXIT));
    EXPECT_EQ(FrontEndState.CurrentScreen, c.goes_to);
    const bool to_windows = c.screen == SCREEN_MAIN_MENU;
    // True only when the click really moved to the exit screen. Starting on
    // SCREEN_EXIT_CURRENT_GAME makes it false, and ExitGameReturnScreen must keep its 99.
    const bool to_game = c.goes_to == SCREEN_EXIT_CURRENT_GAME && c.screen != c.goes_to;
    EXPECT_EQ(FrontEndState.ReturnScreen, to_windows ? 0 : 99);
    EXPECT_EQ(FrontEndState.CloseRequestScreen, to_windows ? 0 : 99);
    EXPECT_EQ(FrontEndState.ExitGameReturnScreen, to_game ? c.screen : 99);
  }
}

// Runs the bar three times with the pointer on back, on forward and on neither; each run must drop
// the flag of the one before. No button is pressed, since the flags depend on position alone.
TEST_F(ScreenTest, AnArrowFlagLastsTheFrameThePointerIsOverIt) {
  FrontEndState.CurrentScreen = SCREEN_FRIENDLY;
  Point(kBackX, kArrowY);
  UpdateIconBar();
  EXPECT_EQ(FrontEndState.BackClicked, 1);
  EXPECT_EQ(FrontEndState.ForwardClicked, 0);
  EXPECT_EQ(Pixel(75, 410), Rim(15));
  Point(kForwardX, kArrowY);
  UpdateIconBar();
  EXPECT_EQ(FrontEndState.BackClicked, 0);
  EXPECT_EQ(FrontEndState.ForwardClicked, 1);
  EXPECT_EQ(Pixel(150, 440), Rim(14));
  Point(300, 300);
  UpdateIconBar();
  EXPECT_EQ(FrontEndState.BackClicked + FrontEndState.ForwardClicked, 0);

  // These screens have no back arrow: no flag and no picture on the left, while forward still
  // works.
  for (std::int32_t screen : {0, 41, 42, 43}) {
    Restart();
    FrontEndState.CurrentScreen = screen;
    Point(kBackX, kArrowY);
    UpdateIconBar();
    EXPECT_EQ(FrontEndState.BackClicked, 0) << screen;
    EXPECT_EQ(Pixel(75, 410), 0) << screen;
    Point(kForwardX, kArrowY);
    UpdateIconBar();
    EXPECT_EQ(FrontEndState.ForwardClicked, 1) << screen;
  }
}

TEST_F(ScreenTest, WhileAKeyIsCapturedTheBarIsDimmedAndDead) {
  // The two capture flags take different paths through UpdateIconBar, an early return for the
  // controls and the ordinary loop for the editor, and must give the same result.
  for (int who = 0; who < 2; ++who) {
    SCOPED_TRACE(who == 0 ? "controls" : "editor");
    Restart();
    FrontEndState.CurrentScreen = SCREEN_FRIENDLY;
    (who == 0 ? ControlsScreen.ControlCaptureActive : TeamEditor.EditorInputCapture) = 1;
    Point(kBackX, kArrowY);
    UpdateIconBar();
    EXPECT_EQ(FrontEndState.BackClicked, 0);
    // Icons 0..5 appear as sprites 17..22. The exit has no dimmed picture, so its place stays
    // empty.
    for (int i = 0; i < ICON_EXIT; ++i) EXPECT_EQ(Pixel(IconX(i), kIconPointY), Rim(17 + i)) << i;
    EXPECT_EQ(Pixel(IconX(ICON_EXIT), kIconPointY), 0);
    // Every icon is clicked in turn, the exit included, and none may change the screen.
    for (int i = 0; i < kIconCount; ++i) {
      Click(IconX(i), kIconPointY);
      UpdateIconBar();
      EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_FRIENDLY) << i;
    }
  }
}

TEST_F(ScreenTest, AScreenOutsideTheTableIsNeverLookedUpAndItsExitLeadsOut) {
  for (std::int32_t screen : {45, -1, 1000}) {
    SCOPED_TRACE(screen);
    Restart();
    FrontEndState.CurrentScreen = screen;
    // A marker: EnterScreen must return without touching the panels.
    FrontEndState.PanelTargets[0] = {5, 5};
    EnterScreen();
    EXPECT_EQ(FrontEndState.PanelTargets[0].x, 5);
    // One frame to put the pointer on the arrow and one to press, the sequence that would leave a
    // screen with a working back arrow.
    Point(kBackX, kArrowY);
    UpdateFrontEndScreen();
    Click(kBackX, kArrowY);
    UpdateFrontEndScreen();
    EXPECT_EQ(FrontEndState.BackClicked, 0);
    EXPECT_EQ(FrontEndState.CurrentScreen, screen);
    for (int i = 0; i < ICON_EXIT; ++i) EXPECT_EQ(Pixel(IconX(i), kIconPointY), Rim(17 + i)) << i;
    Click(IconX(ICON_EXIT), kIconPointY);
    UpdateFrontEndScreen();
    EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_EXIT_CURRENT_GAME);
    // The unknown value itself is recorded as the screen to return to.
    EXPECT_EQ(FrontEndState.ExitGameReturnScreen, screen);
  }
}

// The expected panels after entering a screen. With `panel1` false, start1 and target1 are ignored
// and panel 1 must still hold the marker from MarkPanels.
struct PresetCase {
  int screen;
  PanelPoint start0, target0;
  bool panel1;
  PanelPoint start1, target1;
};

void ExpectPanels(const PresetCase& c) {
  const PanelPoint untouched{7, 7};
  auto same = [](PanelPoint a, PanelPoint b) { return a.x == b.x && a.y == b.y; };
  EXPECT_TRUE(same(FrontEndState.PanelPositions[0], c.start0));
  EXPECT_TRUE(same(FrontEndState.PanelTargets[0], c.target0));
  EXPECT_TRUE(same(FrontEndState.PanelPositions[1], c.panel1 ? c.start1 : untouched));
  EXPECT_TRUE(same(FrontEndState.PanelTargets[1], c.panel1 ? c.target1 : untouched));
}

// No preset uses 7 as a coordinate, so a panel still at {7, 7} was not placed. Must run before
// each entry that ExpectPanels checks.
void MarkPanels() {
  for (int p = 0; p < 2; ++p)
    FrontEndState.PanelPositions[p] = FrontEndState.PanelTargets[p] = {7, 7};
}

TEST_F(ScreenTest, EnterScreenPlacesThePanelsOfTheScreensThatHaveAPreset) {
  const PanelPoint u{7, 7};
  // The figures are written out rather than taken from the preset constants, so a changed preset
  // fails here. Screen 10 also runs EnterMatchPreviewScreen, after which panel 0 must still start
  // at 1280 and rest at 71.
  const PresetCase cases[] = {
      {0, {-640, 105}, {187, 105}, true, {-640, 108}, {196, 108}},
      {1, {1280, 158}, {187, 158}, false, {}, {}},
      {2, {1280, 158}, {187, 158}, false, {}, {}},
      {4, {-1280, 112}, {69, 112}, true, {1280, 164}, {68, 164}},
      {13, {-1280, 112}, {69, 112}, true, {1280, 164}, {68, 164}},
      {10, {1280, 103}, {71, 103}, false, {}, {}},
      {23, {-640, 149}, {187, 149}, false, {}, {}},
      {25, {1280, 104}, {70, 104}, false, {}, {}},
      {33, {-1280, 105}, {187, 105}, false, {}, {}},
      {44, {-1280, 105}, {187, 105}, false, {}, {}},
      {35, {-1280, 112}, {69, 112}, true, {1280, 162}, {70, 162}},
      {40, {-1280, 112}, {69, 112}, true, {1280, 162}, {70, 162}},
      {43, {-1280, 112}, {69, 112}, true, {1280, 162}, {70, 162}},
      {36, {1280, 179}, {198, 179}, false, {}, {}},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.screen);
    MarkPanels();
    FrontEndState.CurrentScreen = c.screen;
    EnterScreen();
    ExpectPanels(c);
  }
  // Screens with kNoPreset. Passing the marker as the expected panel 0 demands that neither panel
  // moved. 7, 15, 16 and 17 are here because only their icon functions place panels.
  for (int screen : {3, 5, 7, 14, 15, 16, 17, 18, 20, 24, 37, 42}) {
    SCOPED_TRACE(screen);
    MarkPanels();
    FrontEndState.CurrentScreen = screen;
    EnterScreen();
    ExpectPanels({screen, u, u, false, {}, {}});
  }
}

// Calls the enter functions directly. The screen number in each case serves only to label a
// failure, as these functions do not read or set CurrentScreen.
TEST_F(ScreenTest, TheIconScreensPresetsAreTheirOwn) {
  struct Case {
    void (*enter)();
    PresetCase panels;
  };
  const Case cases[] = {
      {EnterSkillSetupScreen, {34, {1280, 107}, {70, 107}, true, {-1280, 168}, {70, 168}}},
      {EnterMatchOptionsScreen, {15, {1280, 107}, {70, 107}, true, {-1280, 168}, {70, 168}}},
      {EnterControlsScreen, {7, {-1280, 107}, {70, 107}, false, {}, {}}},
      {EnterLoadSaveScreen, {17, {-1280, 107}, {70, 107}, false, {}, {}}},
      {EnterAudioVisualScreen, {16, {1280, 107}, {70, 107}, false, {}, {}}},
      {EnterCentredPanelScreen, {35, {-1280, 112}, {69, 112}, true, {1280, 162}, {70, 162}}},
      {EnterMainMenuScreen, {0, {-640, 105}, {187, 105}, true, {-640, 108}, {196, 108}}},
      {ResetPanelSlideIn, {4, {-1280, 112}, {69, 112}, true, {1280, 164}, {68, 164}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panels.screen);
    MarkPanels();
    c.enter();
    ExpectPanels(c.panels);
  }
}

TEST_F(ScreenTest, AFrameDrawsTheBackdropTheNavigationAndThePointerOverTheBar) {
  struct Case {
    std::int32_t screen;
    bool backdrop, navigation;
  };
  const std::uint16_t backdrop = SpriteColour(&G::Ed2Sprites, 103);
  for (const Case& c :
       {Case{SCREEN_FRIENDLY, true, false}, Case{SCREEN_PRACTICE_SETUP, true, true},
        Case{SCREEN_BONUS, true, true}, Case{SCREEN_TEAM_EDITOR, false, false},
        Case{SCREEN_TEAM_MANAGEMENT, false, false}, Case{SCREEN_TRANSFER_NEWS, false, false}}) {
    SCOPED_TRACE(c.screen);
    Restart();
    FrontEndState.CurrentScreen = c.screen;
    // An arbitrary count that must turn up in the backdrop's record.
    FrontEndState.SpriteFrameCounter = 41;
    Point(IconX(ICON_CONTROLS), kIconPointY);
    UpdateFrontEndScreen();
    EXPECT_EQ(Pixel(300, 440), c.backdrop ? backdrop : 0);
    // What the front end draws is dated by its own frame counter.
    EXPECT_EQ(FrontEndGraphics.Ed2Sprites.records[103].last_drawn, c.backdrop ? 41 : 0);
    // The navigation picture is drawn after the backdrop and hides it here; without navigation the
    // backdrop shows, and without either the pixel is 0.
    EXPECT_EQ(Pixel(80, 370), c.navigation ? SpriteColour(&G::Ed2Sprites, 104)
                              : c.backdrop ? backdrop
                                           : 0);
    EXPECT_EQ(Pixel(500, 370), c.navigation ? SpriteColour(&G::Ed2Sprites, 107)
                               : c.backdrop ? backdrop
                                            : 0);
    // The pointer lies over the lit icon.
    EXPECT_EQ(Pixel(IconX(ICON_CONTROLS), kIconPointY), Rim(16));
    // 20 pixels further on, the point is clear of the pointer but still on the icon, so the lit
    // controls icon shows.
    EXPECT_EQ(Pixel(IconX(ICON_CONTROLS) + 20, kIconPointY + 20), Rim(ICON_CONTROLS));
  }
}

TEST_F(ScreenTest, TheMainMenuAlwaysShowsWithNoGameChosen) {
  FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
  // A season left over from before; one frame on the main menu must clear it.
  FrontEndState.CurrentGameType = GAME_LEAGUE_SEASON;
  UpdateFrontEndScreen();
  EXPECT_EQ(FrontEndState.CurrentGameType, GAME_NONE);
  // On another screen the kind of game must survive the frame.
  FrontEndState.CurrentScreen = SCREEN_FRIENDLY;
  FrontEndState.CurrentGameType = GAME_FRIENDLY;
  UpdateFrontEndScreen();
  EXPECT_EQ(FrontEndState.CurrentGameType, GAME_FRIENDLY);
}

TEST_F(ScreenTest, TheModeErrorGoesToTheMainMenuOnAForwardClickOnly) {
  FrontEndState.CurrentScreen = SCREEN_MODE_ERROR;
  // Two back clicks in a row, so a flag set by the first frame would be seen by the second. Screen
  // 42 offers no back arrow, so neither leaves.
  Click(kBackX, kArrowY);
  UpdateFrontEndScreen();
  Click(kBackX, kArrowY);
  UpdateFrontEndScreen();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MODE_ERROR);
  // This frame's handler runs before the bar notes the forward arrow, so the screen stays; the
  // press in the next frame finds the flag set.
  Point(kForwardX, kArrowY);
  UpdateFrontEndScreen();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MODE_ERROR);
  Click(kForwardX, kArrowY);
  UpdateFrontEndScreen();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MAIN_MENU);
  // 196 is where panel 1 rests in kMainMenuPreset, which shows that the menu's preset was applied
  // along with the change of screen.
  EXPECT_EQ(FrontEndState.PanelTargets[1].x, 196);
}

TEST_F(ScreenTest, ALeastScreenLeavesByItsArrowToItsOpenerOrTheMainMenu) {
  // Screens left out of the loop below; all the others must follow the one simple rule for
  // leaving.
  const std::set<int> built = {
      SCREEN_MAIN_MENU,       SCREEN_FRIENDLY,      SCREEN_MATCH_PREVIEW, SCREEN_TEAM_MANAGEMENT,
      SCREEN_EXIT_TO_WINDOWS, SCREEN_TRANSFER_NEWS, SCREEN_NONE,          SCREEN_EXIT_CURRENT_GAME,
      SCREEN_TOP_SCORERS,     SCREEN_MODE_ERROR,    SCREEN_SEASON_FIXTURES, SCREEN_SEASON_RESULTS,
      SCREEN_SEASON_TABLE,    SCREEN_SEASON_TEAM_SELECT, SCREEN_PROMOTION_RELEGATION,
      SCREEN_SEASON_END};
  const std::set<int> icon_screens = {7, 15, 16, 17, 34, 35};
  for (int screen = 0; screen < kScreenCount; ++screen) {
    if (built.count(screen)) continue;
    SCOPED_TRACE(screen);
    Restart();
    // Of the screens that remain, 41 and 43 have no back arrow and are left by the forward one.
    const bool no_back = IconBarArrows.pairs[screen].back == 0;
    FrontEndState.CurrentScreen = screen;
    // The handlers are called without the bar, so the arrow flag is set by hand, and nothing
    // clears it between the two calls.
    FrontEndState.ReturnScreen = SCREEN_FRIENDLY;
    (no_back ? FrontEndState.ForwardClicked : FrontEndState.BackClicked) = 1;
    // Away from the arrows and without a press: the flag alone must not leave the screen.
    Point(600, 30);
    ScreenHandlerOf(screen)();
    EXPECT_EQ(FrontEndState.CurrentScreen, screen);
    Click(600, 30);
    ScreenHandlerOf(screen)();
    // The icon screens go back to ReturnScreen, here the friendly; the others go to the main menu.
    const bool to_opener = icon_screens.count(screen) != 0;
    EXPECT_EQ(FrontEndState.CurrentScreen, to_opener ? SCREEN_FRIENDLY : SCREEN_MAIN_MENU);
    // Panel 1 rests at 68 in the friendly's preset and at 196 in the main menu's, so the target
    // tells which one was applied.
    EXPECT_EQ(FrontEndState.PanelTargets[1].x, to_opener ? 68 : 196);
  }
}

}  // namespace
