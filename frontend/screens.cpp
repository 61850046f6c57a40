/*
 * Runs the front end one frame at a time and carries the player from screen to screen.
 * UpdateFrontEndScreen calls the handler that CurrentScreen selects, then draws the icon bar and
 * the pointer over it and moves the panels. The bar comes after the handler, so the BackClicked
 * and ForwardClicked a handler reads were set by the bar in the frame before. A change of screen
 * takes two steps: a new CurrentScreen, and an enter preset that puts the panels at their starting
 * places. CurrentScreen may hold a value outside the tables, so lookups by screen are guarded by
 * IsScreenId.
 */
#include "frontend/screens.h"

#include "frontend/controls_screen.h"
#include "frontend/exit_screens.h"
#include "frontend/friendly_select.h"
#include "frontend/front_end_drawing.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_sounds.h"
#include "frontend/least_screens.h"
#include "frontend/load_save_screen.h"
#include "frontend/main_menu.h"
#include "frontend/match_preview.h"
#include "frontend/season_screens.h"
#include "management/season_management.h"
#include "management/team_editor.h"
#include "records/network_game.h"
#include "records/saved_games.h"
#include "render/blitters.h"
#include "render/sprites.h"
#include "render/text_font.h"

namespace {

constexpr std::int32_t kIconSound = 0;
constexpr std::int32_t kSoundRate = 22050;
// A lit icon is the rim sprite of its own number, a dimmed one is 17 higher: load/save, icon 5, is
// sprite 5 when lit and 22 when dimmed.
constexpr std::int32_t kFirstDimmedIcon = 17;
constexpr std::int32_t kForwardArrowSprite = 14, kBackArrowSprite = 15, kPointerSprite = 16;
constexpr std::int32_t kBackdropSprite = 103;
// These two and the backdrop are taken from Ed2Sprites, while the arrows and the pointer above are
// numbers in RimSprites.
constexpr std::int32_t kNavigationLeft = 104, kNavigationRight = 107;

// The value is signed, so both ends are checked: -1 must fail just as kScreenCount does.
bool IsScreenId(std::int32_t screen) { return screen >= 0 && screen < kScreenCount; }

// Must name the same six screens as kIconTargets. OpenIconScreen relies on it to tell an icon
// screen from one worth returning to.
bool IsIconScreen(std::int32_t screen) {
  return screen == SCREEN_CONTROLS || screen == SCREEN_MATCH_OPTIONS ||
         screen == SCREEN_AUDIO_VISUAL || screen == SCREEN_LOAD_SAVE ||
         screen == SCREEN_SKILL_SETUP || screen == SCREEN_BONUS;
}

// Written as exclusions, so a screen value outside the tables gets the backdrop too.
bool HasCommonBackdrop(std::int32_t screen) {
  return screen != SCREEN_TEAM_EDITOR && screen != SCREEN_TEAM_MANAGEMENT &&
         screen != SCREEN_TRANSFER_NEWS;
}

// Decides only about the two pictures in DrawNavigationArrows. Which arrows answer the mouse is
// set by IconBarArrows.
bool HasNavigationArrows(std::int32_t screen) {
  return screen == SCREEN_MAIN_MENU || screen == SCREEN_PRACTICE_SETUP ||
         screen == SCREEN_SEASON_SELECT || screen == SCREEN_CUP_SELECT ||
         screen == SCREEN_KNOCKOUT_SIZE || screen == SCREEN_BONUS;
}

void DrawRim(std::int32_t x, std::int32_t y, std::int32_t sprite) {
  DrawSprite(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
             static_cast<std::int16_t>(sprite), FrontEndGraphics.RimSprites,
             FrontEndState.SpriteFrameCounter);
}

// A preset's `more` takes no arguments, so these two wrappers read the page or team at the moment
// of entry. Whoever enters such a screen must set those fields before the preset is applied.
void EnterCurrentEditorPage() { EnterTeamEditorPage(TeamEditor.EditorPage); }
void EnterCurrentManagementPage() {
  EnterManagementPage(TeamManagement.ManagementPageKind, TeamManagement.ManagementScreenTeam);
}

// With both slides unused and no `more`, applying it changes nothing: the panels stay where the
// last screen left them.
constexpr EnterPreset kNoPreset{};
// The preview's own preset places panel 0 the same way and loads the two
// teams' flags and the home team's stadium.
constexpr EnterPreset kTeamsPreset{Slide(1280, 103, 71, 103), {}, EnterMatchPreviewScreen};
constexpr EnterPreset kTeamEditorPreset{{}, {}, EnterCurrentEditorPage};
constexpr EnterPreset kManagementPreset{{}, {}, EnterCurrentManagementPage};
constexpr EnterPreset kMiniLeagueTablePreset{Slide(1280, 104, 70, 104), {}};
constexpr EnterPreset kCustomSeasonSetupPreset{Slide(1280, 179, 198, 179), {}};

// The icon screen each of icons 0..5 opens, with its preset.
struct IconTarget {
  std::int32_t screen;
  void (*enter)();
};
// Indexed by icon number, so the order must follow IconBarIcon. There are ICON_EXIT entries, that
// is 0..5; the exit icon has none and RunIcon must send it elsewhere.
constexpr IconTarget kIconTargets[ICON_EXIT] = {
    {SCREEN_BONUS, EnterCentredPanelScreen},         {SCREEN_SKILL_SETUP, EnterSkillSetupScreen},
    {SCREEN_MATCH_OPTIONS, EnterMatchOptionsScreen}, {SCREEN_CONTROLS, EnterControlsScreen},
    {SCREEN_AUDIO_VISUAL, EnterAudioVisualScreen},   {SCREEN_LOAD_SAVE, EnterLoadSaveScreen},
};

// A screen outside the table offers no arrows and no icon but the exit,
// which leads out of it through "exit current game".
bool IconOffered(std::int32_t screen, std::int32_t icon) {
  const bool known = IsScreenId(screen);
  // The test of `known` comes first so that an unknown screen never indexes the table. An online
  // service match withdraws the exit on every screen.
  if (icon == ICON_EXIT)
    return (!known || IconBarTable.rows[screen][ICON_EXIT]) && !NetGame.OnlineServiceMatch;
  if (!known) return false;
  // Column 5 of IconBarTable is not consulted; the two flag tables and the kind of game decide.
  // The match preview, screen 8, is listed, yet a friendly there still gets the dimmed icon.
  if (icon == ICON_LOAD_SAVE) {
    const bool listed = LoadSaveIconFirst.flags[screen] || LoadSaveIconSecond.flags[screen];
    const std::int32_t type = FrontEndState.CurrentGameType;
    return listed && type != GAME_FRIENDLY && type != GAME_PRACTICE;
  }
  return IconBarTable.rows[screen][icon] != 0;
}

// Sets the flags from the pointer's place alone, without looking at the button. A handler has to
// join them with FrontEndClicked to recognise a click on an arrow.
void UpdateArrows(std::int32_t screen) {
  if (!IsMouseInRect(71, 406, 240, 448, FrontEndState.FrontEndMouse)) return;
  const bool known = IsScreenId(screen);
  // The outer rectangle covers both arrows and this one its left part, so what remains is the
  // forward arrow. On the main menu, which has no back arrow, a pointer at x = 80 ends in this
  // branch and sets neither flag.
  if (IsMouseInRect(71, 406, 116, 447, FrontEndState.FrontEndMouse)) {
    if (known && IconBarArrows.pairs[screen].back) {
      DrawRim(70, 405, kBackArrowSprite);
      FrontEndState.BackClicked = 1;
    }
  } else if (known && IconBarArrows.pairs[screen].forward) {
    DrawRim(113, 406, kForwardArrowSprite);
    FrontEndState.ForwardClicked = 1;
  }
}

// Drops a half-typed name, an open question and the chosen slot, so that each opening by the icon
// starts afresh. The slot index lives in SavedGames and needs its own reset.
void ClearLoadSaveScreen() {
  LoadSaveScreen = {};
  SavedGames.SaveSlotIndex = kNoSaveSlot;
}

void OpenIconScreen(std::int32_t icon) {
  FrontEndStateBlock& s = FrontEndState;
  // Only a screen that is not itself an icon screen is remembered. Going from the friendly to
  // match options and on to skill leaves ReturnScreen at the friendly, so icon screens never
  // return to one another. It must happen before CurrentScreen is overwritten below.
  if (!IsIconScreen(s.CurrentScreen)) s.ReturnScreen = s.CurrentScreen;
  if (icon == ICON_LOAD_SAVE) ClearLoadSaveScreen();
  kIconTargets[icon].enter();
  s.CurrentScreen = kIconTargets[icon].screen;
}

// The exit icon: on the main menu "exit to Windows", which its "NO" leaves
// back to the main menu; elsewhere "exit current game".
void OpenExitScreen() {
  FrontEndStateBlock& s = FrontEndState;
  // Without this a second click would store the exit screen as its own return screen.
  if (s.CurrentScreen == SCREEN_EXIT_CURRENT_GAME || s.CurrentScreen == SCREEN_EXIT_TO_WINDOWS)
    return;
  if (s.CurrentScreen == SCREEN_MAIN_MENU) {
    s.ReturnScreen = SCREEN_MAIN_MENU;
    s.CloseRequestScreen = SCREEN_MAIN_MENU;
    s.CurrentScreen = SCREEN_EXIT_TO_WINDOWS;
  } else {
    // The opener is stored as it is, even a value outside the tables such as 45.
    s.ExitGameReturnScreen = s.CurrentScreen;
    s.CurrentScreen = SCREEN_EXIT_CURRENT_GAME;
  }
}

void RunIcon(std::int32_t icon) {
  // Played before the choice, so the icon also sounds on an exit screen, where OpenExitScreen then
  // does nothing.
  PlayFrontEndSound(kIconSound, 0, kSoundRate);
  if (icon == ICON_EXIT) {
    OpenExitScreen();
  } else {
    OpenIconScreen(icon);
  }
}

// The handlers draw with the panel clip; the bar and the pointer may go
// anywhere on the back buffer the loop set as the target.
void UnclipBlitTarget() {
  // Surface and pitch are kept and only the clip is widened to the full front end. With no surface
  // set there is nothing to widen.
  if (BlitTarget.surface)
    SetBlitTarget(BlitTarget.surface, BlitTarget.pitch, 0, 0, kFrontEndWidth, kFrontEndHeight);
}

}  // namespace

// The position in the list is the screen id, so an entry put in or taken out in the middle shifts
// every later screen. An entry left off the end would be null, and its screen would run without a
// handler.
const ScreenHandler kScreenHandlers[kScreenCount] = {
    ScreenMainMenu,                    // 0
    ScreenPracticeSetup,               // 1
    ScreenSeasonSelect,                // 2
    ScreenCustomCompetitionStages,     // 3
    RunFriendlyTeamSelect,             // 4
    ScreenNetworkLobby,                // 5
    ScreenTeamEditor,                  // 6
    ScreenControls,                    // 7
    ScreenMatchPreview,                // 8
    ScreenTeamManagement,              // 9
    ScreenSeasonFixtures,              // 10
    ScreenSeasonResults,               // 11
    ScreenSeasonTable,                 // 12
    ScreenSeasonTeamSelect,            // 13
    ScreenPractice,                    // 14
    ScreenMatchOptions,                // 15
    ScreenAudioVisual,                 // 16
    ScreenLoadSave,                    // 17
    ScreenExitToWindows,               // 18
    ScreenTransferNews,                // 19
    ScreenNone,                        // 20
    ScreenPromotionRelegation,         // 21
    ScreenCustomSeasonTeams,           // 22
    ScreenCupSelect,                   // 23
    ScreenKnockoutRound,               // 24
    ScreenMiniLeagueTable,             // 25
    ScreenMiniLeaguePickTeams,         // 26
    ScreenCustomCompetitionPool,       // 27
    ScreenKnockoutPickTeams,           // 28
    ScreenCustomSeasonUserTeams,       // 29
    ScreenCustomSeasonFixtures,        // 30
    ScreenCustomSeasonResults,         // 31
    ScreenCustomLeagueTables,          // 32
    ScreenKnockoutSize,                // 33
    ScreenSkillSetup,                  // 34
    ScreenBonus,                       // 35
    ScreenCustomSeasonSetup,           // 36
    ScreenExitCurrentGame,             // 37
    ScreenCustomCompetitionPickTeams,  // 38
    ScreenTopScorers,                  // 39
    ScreenSeasonEnd,                   // 40
    ScreenCustomSeasonWinner,          // 41
    ScreenModeError,                   // 42
    ScreenCompetitionWinner,           // 43
    ScreenMiniLeagueSize,              // 44
};

// Also indexed by screen id. Controls, match options, audio visual, load/save and skill (7, 15,
// 16, 17, 34) have no preset here: their panels are placed by the functions in kIconTargets, and
// EnterScreen leaves them alone.
const EnterPreset kEnterPresets[kScreenCount] = {
    kMainMenuPreset,           // 0
    kFromRightTo187Preset,     // 1
    kFromRightTo187Preset,     // 2
    kNoPreset,                 // 3
    kPanelSlideInPreset,       // 4
    kNoPreset,                 // 5
    kTeamEditorPreset,         // 6
    kNoPreset,                 // 7
    kTeamsPreset,              // 8
    kManagementPreset,         // 9
    kTeamsPreset,              // 10
    kTeamsPreset,              // 11
    kTeamsPreset,              // 12
    kPanelSlideInPreset,       // 13
    kNoPreset,                 // 14
    kNoPreset,                 // 15
    kNoPreset,                 // 16
    kNoPreset,                 // 17
    kNoPreset,                 // 18
    kManagementPreset,         // 19
    kNoPreset,                 // 20
    kNoPreset,                 // 21
    kNoPreset,                 // 22
    kCupSelectPreset,          // 23
    kNoPreset,                 // 24
    kMiniLeagueTablePreset,    // 25
    kNoPreset,                 // 26
    kNoPreset,                 // 27
    kNoPreset,                 // 28
    kNoPreset,                 // 29
    kNoPreset,                 // 30
    kNoPreset,                 // 31
    kNoPreset,                 // 32
    kCompetitionSizePreset,    // 33
    kNoPreset,                 // 34
    kCentredPanelPreset,       // 35
    kCustomSeasonSetupPreset,  // 36
    kNoPreset,                 // 37
    kNoPreset,                 // 38
    kManagementPreset,         // 39
    kCentredPanelPreset,       // 40
    kCentredPanelPreset,       // 41
    kNoPreset,                 // 42
    kCentredPanelPreset,       // 43
    kCompetitionSizePreset,    // 44
};

ScreenHandler ScreenHandlerOf(std::int32_t screen) {
  return IsScreenId(screen) ? kScreenHandlers[screen] : nullptr;
}

void ApplyEnterPreset(const EnterPreset& preset) {
  const PanelSlide* slides[2] = {&preset.panel0, &preset.panel1};
  for (int panel = 0; panel < 2; ++panel) {
    // An unused slide leaves that panel's position and target as they were; kControlsPreset, for
    // one, touches panel 0 only.
    if (!slides[panel]->used) continue;
    FrontEndState.PanelPositions[panel] = slides[panel]->start;
    FrontEndState.PanelTargets[panel] = slides[panel]->target;
  }
  // Runs last, so whatever it places overrides the slides above.
  if (preset.more) preset.more();
}

void UpdateFrontEndScreen() {
  // Copied once, so the backdrop, the handler and the navigation pictures belong to the same
  // screen even if the handler changes CurrentScreen. UpdateIconBar reads the field again and
  // already works for the new one.
  const std::int32_t screen = FrontEndState.CurrentScreen;
  if (HasCommonBackdrop(screen))
    DrawSprite(70, 360, kBackdropSprite, FrontEndGraphics.Ed2Sprites,
               FrontEndState.SpriteFrameCounter);
  if (screen == SCREEN_MAIN_MENU) FrontEndState.CurrentGameType = GAME_NONE;
  if (const ScreenHandler handler = ScreenHandlerOf(screen)) handler();
  if (HasNavigationArrows(screen)) DrawNavigationArrows();
  UnclipBlitTarget();
  UpdateIconBar();
  const MouseState& mouse = FrontEndState.FrontEndMouse;
  // Drawn after the bar so that the pointer lies on top of the icons.
  DrawRim(mouse.x, mouse.y, kPointerSprite);
  // Comes last, when the handler or an icon may already have placed the panels of a new screen.
  MoveFrontEndPanels();
}

void EnterScreen() {
  if (IsScreenId(FrontEndState.CurrentScreen))
    ApplyEnterPreset(kEnterPresets[FrontEndState.CurrentScreen]);
}

void UpdateIconBar() {
  // Cleared on each call, so a flag holds until the next frame's bar and no longer.
  FrontEndState.BackClicked = 0;
  FrontEndState.ForwardClicked = 0;
  // While the controls screen waits for a key, the six icons are dimmed and the return skips the
  // arrows, the exit and any click.
  if (ControlsScreen.ControlCaptureActive) {
    for (std::int32_t i = 0; i < ICON_EXIT; ++i) DrawRim(kIconX[i], kIconY, kFirstDimmedIcon + i);
    return;
  }
  const std::int32_t screen = FrontEndState.CurrentScreen;
  // Capture in the team editor reaches the same result through the loop below: nothing counts as
  // offered, so icons 0..5 are dimmed and `lit` stays -1.
  const bool editor_capture = TeamEditor.EditorInputCapture != 0;
  if (!editor_capture) UpdateArrows(screen);
  std::int32_t lit = -1;
  for (std::int32_t i = 0; i < kIconCount; ++i) {
    if (!editor_capture && IconOffered(screen, i)) {
      // An offered icon is drawn only with the pointer over it; otherwise the loop adds nothing at
      // its place.
      if (IsMouseOverSprite(kIconX[i], kIconY, i, FrontEndGraphics.RimSprites,
                            FrontEndState.FrontEndMouse)) {
        DrawRim(kIconX[i], kIconY, i);
        lit = i;
      }
    } else if (i != ICON_EXIT) {
      DrawRim(kIconX[i], kIconY, kFirstDimmedIcon + i);
    }
  }
  // Acts after the loop, so the whole bar is drawn for the old screen before RunIcon can change
  // CurrentScreen, and one click runs at most one icon.
  if (lit >= 0 && FrontEndClicked()) RunIcon(lit);
}

void DrawNavigationArrows() {
  const std::int32_t frame = FrontEndState.SpriteFrameCounter;
  DrawSprite(72, 363, kNavigationLeft, FrontEndGraphics.Ed2Sprites, frame);
  DrawSprite(462, 363, kNavigationRight, FrontEndGraphics.Ed2Sprites, frame);
}

void ScreenModeError() {
  constexpr std::int32_t kCentre = 320, kCentred = 1, kPage = 7;
  TextFont* font = CurrentFrontEndFont();
  DrawStringAligned(font, kCentre, 160, 1.0f, "UNABLE TO INITIALISE THE SELECTED MODE.", kCentred,
                    kPage);
  DrawStringAligned(font, kCentre, 180, 1.0f, "PLEASE RETURN TO THE AUDIO VISUAL MENU", kCentred,
                    kPage);
  DrawStringAligned(font, kCentre, 200, 1.0f, "AND SELECT A DIFFERENT SETTING.", kCentred, kPage);
  // ForwardClicked dates from the frame before, so the pointer must already have been on the arrow
  // when the button goes down.
  if (FrontEndClicked() && FrontEndState.ForwardClicked) {
    FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
    EnterMainMenuScreen();
  }
}

// These functions only apply a preset and leave CurrentScreen to the caller. Taking no arguments,
// they fit the `enter` field of kIconTargets.
void EnterMainMenuScreen() { ApplyEnterPreset(kMainMenuPreset); }
void ResetPanelSlideIn() { ApplyEnterPreset(kPanelSlideInPreset); }
void EnterCentredPanelScreen() { ApplyEnterPreset(kCentredPanelPreset); }
void EnterSkillSetupScreen() { ApplyEnterPreset(kSkillSetupPreset); }
void EnterMatchOptionsScreen() { ApplyEnterPreset(kMatchOptionsPreset); }
void EnterControlsScreen() { ApplyEnterPreset(kControlsPreset); }
void EnterAudioVisualScreen() { ApplyEnterPreset(kAudioVisualPreset); }
void EnterLoadSaveScreen() { ApplyEnterPreset(kLoadSavePreset); }
void EnterCustomSeasonSetupScreen() { ApplyEnterPreset(kCustomSeasonSetupPreset); }
