/*
 * Draws the two yes/no questions and carries out the answer. Each screen call draws the panel, the
 * question and both buttons, and the buttons report a click as they are drawn. A no puts
 * CurrentScreen back to a screen remembered in FrontEndState; a yes either abandons the game for
 * the main menu or shuts the program down through the exit hook.
 */
#include "frontend/exit_screens.h"

#include <cstdint>

#include "database/database.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/game_main.h"
#include "frontend/league_tables.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"
#include "frontend/settings_file.h"
#include "frontend/sprite_map.h"
#include "management/line_up_selection.h"
#include "management/season_management.h"
#include "management/team_editor.h"
#include "net/net_lobby.h"
#include "platform/surfaces.h"
#include "render/sprite_text.h"
#include "render/sprites.h"
#include "render/text_font.h"

namespace {

constexpr std::int32_t kPanelX = 170, kPanelY = 155;
constexpr std::int32_t kTextX = 260;
constexpr std::int32_t kMusicFadeStep = 4;
constexpr std::int32_t kPlainTextPage = 8;

// The question's lines and the answers' labels are sprite-font texts.
SpriteBank QuestionFont() { return FrontEndGraphics.Font5Sprites; }
SpriteBank AnswerFont() { return FrontEndGraphics.Font3Sprites; }

struct AnswerButton {
  std::int32_t x, y;              // the button
  std::int32_t label_x, label_y;  // the label's start and line
  const char* label;
};
constexpr AnswerButton kYes{203, 245, 238, 290, "YES"};
constexpr AnswerButton kNo{329, 245, 372, 290, "NO"};

// The bank is a pointer to a member of FrontEndGraphics, looked up at each draw, so the sprite
// comes from the bank held there at that moment.
void Draw(const SpriteRef& sprite, std::int32_t x, std::int32_t y) {
  DrawSprite(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
             static_cast<std::int16_t>(sprite.index), FrontEndGraphics.*sprite.bank,
             FrontEndState.SpriteFrameCounter);
}

// Draws the button, lit while the pointer is over it; true when it is
// clicked.
bool AnswerClicked(const AnswerButton& button) {
  const SpriteRef plain = sprite_map::kAnswerButton;
  // The hit test uses the plain sprite in both states, so lighting the button can't change the
  // area that counts as over it.
  const bool hovered =
      IsMouseOverSprite(button.x, button.y, plain.index, FrontEndGraphics.*plain.bank,
                        FrontEndState.FrontEndMouse);
  Draw(hovered ? sprite_map::kAnswerButtonLit : plain, button.x, button.y);
  DrawSpriteText(button.label, button.label_x, button.label_y, AnswerFont(),
                 FrontEndState.SpriteFrameCounter);
  return hovered && FrontEndClicked();
}

void RestartIdleClock() {
  // The clock is brought up to date first, or the idle time would be counted from an old reading.
  UpdateGameClock();
  FrontEndState.IdleClockStart = FrontEndClock.GameClock;
}

bool IsIconScreenForExit(std::int32_t screen) {
  return screen == SCREEN_TEAM_EDITOR || screen == SCREEN_CONTROLS ||
         screen == SCREEN_MATCH_OPTIONS || screen == SCREEN_AUDIO_VISUAL ||
         screen == SCREEN_LOAD_SAVE || screen == SCREEN_SKILL_SETUP || screen == SCREEN_BONUS;
}

constexpr const char* kLostLines[3] = {"EXIT CURRENT GAME", "CURRENT GAME DATA WILL BE", "LOST"};

void DrawExitGameQuestion() {
  const FrontEndStateBlock& s = FrontEndState;
  if (!IsIconScreenForExit(s.ExitGameReturnScreen)) {
    for (int i = 0; i < 3; ++i)
      DrawStringAt(CurrentFrontEndFont(), kLostLines[i], kTextX, 185 + 12 * i, kPlainTextPage);
  } else if (s.ReturnScreen == SCREEN_MAIN_MENU) {
    // Here the main menu lies behind the icon screen, so the question warns of no lost game.
    DrawSpriteText("RETURN TO MAIN MENU", kTextX, 195, QuestionFont(),
                   FrontEndState.SpriteFrameCounter);
  } else {
    for (int i = 0; i < 3; ++i)
      DrawSpriteText(kLostLines[i], kTextX, 195 + 12 * i, QuestionFont(),
                     FrontEndState.SpriteFrameCounter);
  }
}

// The season's changes to the database (transfers, line-ups, the players'
// season) are undone.
void RestoreDatabaseAfterSeason() {
  // Loading comes first because the resets, ratings and line-ups below work on the loaded records.
  LoadDatabase();
  ResetSeasonPlayerStates();
  RateAllPlayers();
  for (int league = 0; league <= 26; ++league) {
    for (std::int32_t row = 0; row < LeagueRowCount(league); ++row)
      SelectTeamLineUp(Leagues.LeagueTables[league][row].Team);
  }
}

void AbandonCurrentGame() {
  EnterMainMenuScreen();
  FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
  RestartIdleClock();
  InitialiseTeamEditor();
  // A league season reloads the database; after a friendly, changes to it stay.
  if (FrontEndState.CurrentGameType == GAME_LEAGUE_SEASON) RestoreDatabaseAfterSeason();
  if (FrontEndState.ExitGameReturnScreen == SCREEN_NETWORK_LOBBY) NetCloseSession();
}

// The settings are saved on the way out; the music fades first.
void LeaveProgram() {
  FadeMusicVolume(SettingsLevels.MusicVolume, kMusicFadeStep);
  StopFrontEndMusic();
  WriteSettings();
  ExUnlockBackBuffer();
  FreeSpriteTable();
  // The flag is set before the hook because the default hook ends the program; with a hook that
  // returns, the request to quit is still on record.
  FrontEndState.FrontEndQuit = 1;
  ExitScreenHooks.ExitProgram();
}

}  // namespace

void ScreenExitToWindows() {
  Draw(sprite_map::kQuestionPanel, kPanelX, kPanelY);
  DrawSpriteText("EXIT TO WINDOWS", kTextX, 195, QuestionFont(), FrontEndState.SpriteFrameCounter);
  // Both answers are taken before either is acted on, since AnswerClicked also draws its button
  // and a skipped call would leave it off the screen.
  const bool yes = AnswerClicked(kYes);
  const bool no = AnswerClicked(kNo);
  if (yes) {
    LeaveProgram();
  } else if (no) {
    // EnterScreen takes no argument, so the screen to enter is set first.
    FrontEndState.CurrentScreen = FrontEndState.CloseRequestScreen;
    EnterScreen();
    RestartIdleClock();
  }
}

void ScreenExitCurrentGame() {
  Draw(sprite_map::kQuestionPanel, kPanelX, kPanelY);
  DrawExitGameQuestion();
  const bool yes = AnswerClicked(kYes);
  const bool no = AnswerClicked(kNo);
  if (yes) {
    AbandonCurrentGame();
  } else if (no) {
    // Unlike the exit to Windows, a no here skips EnterScreen, so the panel targets stay as they
    // were.
    FrontEndState.CurrentScreen = FrontEndState.ExitGameReturnScreen;
  }
}

void ScreenNone() {}
