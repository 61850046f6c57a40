#include "frontend/main_menu.h"

#include <cstdint>

#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/knockout_cup.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "frontend/match_preview.h"
#include "frontend/network_services.h"
#include "frontend/practice_screens.h"
#include "frontend/screens.h"
#include "host/crt/crt.h"
#include "management/team_editor.h"
#include "net/net_lobby.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/network_game.h"
#include "render/sprites.h"
#include "render/text_font.h"

namespace {

constexpr int kButtonCount = 6;
constexpr std::int32_t kButtonStep = 40;
constexpr std::int32_t kLabelDrop = 8;
constexpr std::int32_t kFrameSprite = 0, kLitButton = 1, kPlainButton = 2;
constexpr std::int32_t kLitPage = 5, kPlainPage = 1;
constexpr std::int32_t kCentred = 1;
constexpr std::int32_t kButtonSound = 4;
constexpr std::int32_t kSoundRate = 22050;
constexpr std::uint8_t kSideFree = 0xFF;

// The buttons top to bottom: friendly, cup, league season, practice,
// network, team editor; the label of each.
constexpr std::int32_t kButtonTexts[kButtonCount] = {181, 180, 179, 178, 182, 183};

// The friendly and the network lobby choose their sides afresh: every team
// of leagues 0..27 is free and neither side is taken.
void ForgetFriendlySides() {
  for (int league = 0; league <= 27; ++league)
    for (LeagueTableRow& row : Leagues.LeagueTables[league]) row.FriendlySide = kSideFree;
  FrontEndTeams.HomeTeam = kNoTeam;
  FrontEndTeams.AwayTeam = kNoTeam;
}

// Every team of the database's leagues is played by the computer.
void ClearDatabaseLeagueControls() {
  for (int league = 0; league <= 26; ++league) {
    for (std::int32_t row = 0; row < LeagueRowCount(league); ++row)
      Leagues.LeagueTables[league][row].Control = 0;
  }
}

bool StartFriendly() {
  ForgetFriendlySides();
  FrontEndTeams.TeamListScroll = 0;
  ResetPanelSlideIn();
  FrontEndState.CurrentScreen = SCREEN_FRIENDLY;
  FrontEndState.CurrentGameType = GAME_FRIENDLY;
  return true;
}

bool StartCup() {
  FrontEndTeams.TeamListScroll = 0;
  EnterCupSelectScreen();
  FrontEndState.CurrentScreen = SCREEN_CUP_SELECT;
  FrontEndState.CurrentGameType = GAME_CUP_SELECT;
  KnockoutCup.TeamsRemaining = 16;
  MakeRandomCupDraw();
  return true;
}

bool StartLeagueSeason() {
  ClearDatabaseLeagueControls();
  FrontEndTeams.TeamListScroll = 0;
  ClearLeagueStatistics();
  FrontEndState.CurrentScreen = SCREEN_SEASON_SELECT;
  FrontEndState.CurrentGameType = GAME_LEAGUE_SEASON;
  SetUpCompetitionTables();
  LeagueSeason.SeasonWeek = 0;
  EnterSeasonSelectScreen();
  return true;
}

bool StartPractice() {
  FrontEndTeams.TeamListScroll = 0;
  FrontEndState.CurrentScreen = SCREEN_PRACTICE_SETUP;
  FrontEndState.CurrentGameType = GAME_PRACTICE;
  EnterPracticeSetupScreen();
  return true;
}

// False when the services cannot start: the box says so and the menu stays.
bool StartNetworkLobby() {
  ForgetFriendlySides();
  ComputeDataFileChecksums();
  if (InitialiseNetworkServices() != 1) {
    ExMessageBox("", "CANT INIT NETWORK SERVICES");
    return false;
  }
  FrontEndTeams.TeamListScroll = 0;
  NetGame.NetRole = 0;
  NetResetPlayerCount();
  NetGame.NetLobbyState = 0;
  FrontEndState.CurrentScreen = SCREEN_NETWORK_LOBBY;
  FrontEndState.CurrentGameType = GAME_NETWORK;
  return true;
}

bool StartTeamEditor() {
  FrontEndTeams.TeamListScroll = 0;
  FrontEndState.CurrentScreen = SCREEN_TEAM_EDITOR;
  FrontEndState.CurrentGameType = GAME_TEAM_EDITOR;
  InitialiseNewCustomTeam();
  return true;
}

// Button k's action; true when it changed the screen.
using ButtonAction = bool (*)();
constexpr ButtonAction kButtonActions[kButtonCount] = {
    StartFriendly, StartCup, StartLeagueSeason, StartPractice, StartNetworkLobby, StartTeamEditor};

// A team of the first sixteen rows of leagues 21 to 24.
std::uint16_t RandomQuickMatchTeam() {
  const int row = crt::rand() % 16;
  const int league = 21 + crt::rand() % 4;
  return static_cast<std::uint16_t>(Leagues.LeagueTables[league][row].Team);
}

void StartQuickMatch() {
  FrontEndState.CurrentGameType = GAME_QUICK_MATCH;
  do {
    FrontEndTeams.HomeTeam = RandomQuickMatchTeam();
    FrontEndTeams.AwayTeam = RandomQuickMatchTeam();
  } while (FrontEndTeams.HomeTeam == FrontEndTeams.AwayTeam);
  FrontEndTeams.HomeControl = 1;
  FrontEndTeams.AwayControl = 1;
  FrontEndState.CurrentScreen = SCREEN_MATCH_PREVIEW;
  EnterMatchPreviewScreen();
}

// Draws button k (lit while hovered) and its label, which slides with the
// panel; true when the pointer is over it.
bool DrawButton(int k) {
  const PanelPoint panel = FrontEndState.PanelPositions[1];
  const PanelPoint target = FrontEndState.PanelTargets[1];
  const SpriteBank bank = FrontEndGraphics.NewMenuSprites;
  const std::int32_t y = panel.y + kButtonStep * k;
  const bool hovered =
      IsMouseOverSprite(panel.x, y, kPlainButton, bank, FrontEndState.FrontEndMouse);
  DrawSprite(static_cast<std::int16_t>(panel.x), static_cast<std::int16_t>(y),
             hovered ? kLitButton : kPlainButton, bank, FrontEndState.SpriteFrameCounter);
  DrawTextIdAligned(CurrentFrontEndFont(), 320 + (panel.x - target.x), y + kLabelDrop, 1.0f,
                    kButtonTexts[k], kCentred, hovered ? kLitPage : kPlainPage);
  return hovered;
}

}  // namespace

void ScreenMainMenu() { UpdateMainMenu(); }

void UpdateMainMenu() {
  const PanelPoint frame = FrontEndState.PanelPositions[0];
  DrawSprite(static_cast<std::int16_t>(frame.x), static_cast<std::int16_t>(frame.y), kFrameSprite,
             FrontEndGraphics.NewMenuSprites, FrontEndState.SpriteFrameCounter);
  int hovered = -1;
  for (int k = 0; k < kButtonCount; ++k)
    if (DrawButton(k)) hovered = k;
  if (!FrontEndClicked()) return;
  // A press on a button is the button's alone: no quick match while the
  // pointer rests on one, the last among them.
  if (hovered >= 0) {
    if (kButtonActions[hovered]()) {
      PlayFrontEndSound(kButtonSound, 0, kSoundRate);
      FrontEndState.CompetitionUnderway = 0;
    }
    return;
  }
  if (FrontEndState.ForwardClicked) StartQuickMatch();
}
