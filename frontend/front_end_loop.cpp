#include "frontend/front_end_loop.h"

#include <cstring>

#include "frontend/front_end_backdrop.h"
#include "frontend/front_end_drawing.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_match.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/league_tables.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"
#include "frontend/typed_codes.h"
#include "host/crt/crt.h"
#include "management/team_editor.h"
#include "platform/display.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "render/blitters.h"
#include "render/rasteriser.h"
#include "render/sprites.h"
#include "scene/flags.h"

namespace {

constexpr std::uint8_t kButtonDown = 0x80;
constexpr std::int32_t kDrawPasses = 3;
// The attract match: two teams of the first 24 leagues, computer against
// computer, a short match that any key ends.
constexpr int kAttractLeagues = 24;
constexpr std::uint8_t kAttractStadium = 7;
constexpr std::uint16_t kAttractFlags = MATCH_ATTRACT | MATCH_FULL;
constexpr std::uint16_t kAttractMinutes = 4;
// The typed codes' hidden teams are the rows of these two leagues.
constexpr int kHiddenLeagues[2] = {25, 26};
constexpr std::int32_t kEvenCodeSound = 11, kOddCodeSound = 12;
constexpr std::int32_t kSoundRate = 22050;
// The team editor draws over the panel on its pages after the first two.
constexpr std::int32_t kEditorPlainPages = 1;

struct FrameSprite {
  std::int16_t n, x, y;
};
constexpr FrameSprite kFrameSprites[] = {{7, 44, 13},  {8, 46, 396}, {9, 44, 102},
                                         {10, 590, 102}, {12, 0, 404}, {13, 600, 404}};
// The menu panel DarkenMenuPanel halves, both ends included.
constexpr std::int32_t kDarkX0 = 52, kDarkX1 = 589, kDarkY0 = 101, kDarkY1 = 396;
// A pair of pixels halved: the bits that crossed into a lower channel or
// the lower pixel are cleared.
constexpr std::uint32_t kHalfMask565 = 0x7BEF7BEFu;
constexpr std::uint32_t kHalfMask555 = 0x3DEF3DEFu;

// One (league, row) of the attract match's draw; false when the league
// drawn has no teams to draw from.
struct LeagueRow {
  int league = 0, row = 0;
};
bool DrawLeagueRow(LeagueRow& out) {
  out.league = crt::rand() % kAttractLeagues;
  const std::int32_t count = LeagueRowCount(out.league);
  if (count <= 0) return false;
  out.row = crt::rand() % count;
  return true;
}

const LeagueTableRow& RowOf(const LeagueRow& at) { return Leagues.LeagueTables[at.league][at.row]; }

// Two different rows, a drawn first; false when a league drawn is empty.
bool DrawAttractTeams(LeagueRow& a, LeagueRow& b) {
  do {
    if (!DrawLeagueRow(a) || !DrawLeagueRow(b)) return false;
  } while (a.league == b.league && a.row == b.row);
  return true;
}

void SetAttractMatchSettings() {
  MatchSettings& settings = FrontEndMatch.FrontEndMatchSettings;
  settings.Stadium = kAttractStadium;
  settings.MatchFlags = kAttractFlags;
  settings.Weather = 0;
  settings.MatchLength = kAttractMinutes;
  FrontEndMatch.MatchSettingsPtr = &settings;
}

void PlayAttractMatch(const LeagueRow& a, const LeagueRow& b) {
  const std::uint16_t home = FrontEndTeams.HomeTeam, away = FrontEndTeams.AwayTeam;
  FrontEndTeams.HomeTeam = static_cast<std::uint16_t>(RowOf(b).Team);
  FrontEndTeams.AwayTeam = static_cast<std::uint16_t>(RowOf(a).Team);
  LoadFlagPair(RowOf(b).Flag, RowOf(a).Flag);
  FrontEndState.AttractMatchActive = 1;
  FrontEndMatchHooks.PlayMatch();
  FrontEndState.AttractMatchActive = 0;
  FrontEndTeams.HomeTeam = home;
  FrontEndTeams.AwayTeam = away;
}

// A button down in the first frame of its press only.
void ApplyPressEdge(std::uint8_t& button, std::uint8_t& held) {
  if (!(button & kButtonDown)) {
    held = 0;
  } else if (!held) {
    held = 1;
  } else {
    button = 0;
  }
}

bool MouseMoved() {
  const MouseState& now = FrontEndState.FrontEndMouse;
  const MouseState& before = FrontEndLoop.PreviousMouse;
  return now.x != before.x || now.y != before.y || now.left != before.left ||
         now.right != before.right;
}

void UseDrawBuffer() {
  SetBlitTarget(FrontEndState.FrontEndDrawBuffer, kFrontEndBufferPitch, 0, 0, kFrontEndWidth,
                kFrontEndHeight);
}

void UseBackBuffer(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  SetBlitTarget(FrontEndDrawing.BackBufferPixels, FrontEndDrawing.BackBufferDesc.lPitch, x0, y0,
                x1, y1);
}

// The screen draws on the last finished backdrop, clipped to the panel.
void ShowScreenOverBackdrop() {
  CopyFrontEndBuffer(FrontEndState.FrontEndShowBuffer);
  UseBackBuffer(kPanelClipX0, kPanelClipY0, kPanelClipX1, kPanelClipY1);
  UpdateFrontEndScreen();
}

bool EditorDrawsOverPanel() {
  return FrontEndState.CurrentScreen == SCREEN_TEAM_EDITOR &&
         TeamEditor.EditorPage > kEditorPlainPages && TeamEditor.EditorSubState == 0;
}

// The frame, the title, then the screen; the finished buffer is shown from
// the next frame on.
void DrawFramePass() {
  if (!EditorDrawsOverPanel()) DarkenMenuPanel();
  UseDrawBuffer();
  DrawFrontEndFrame();
  DrawScreenTitle();
  ShowScreenOverBackdrop();
  std::swap(FrontEndState.FrontEndDrawBuffer, FrontEndState.FrontEndShowBuffer);
}

// The backdrop is built over three frames into the hidden buffer.
void DrawBackdropPass() {
  switch (FrontEndState.DrawPass) {
    case 0:
      DrawFrontEndPitch();
      ShowScreenOverBackdrop();
      break;
    case 1:
      DrawFrontEndStadium();
      ShowScreenOverBackdrop();
      break;
    default:
      DrawFramePass();
      break;
  }
}

void FlipHiddenTeam(std::int32_t code) {
  for (int league : kHiddenLeagues)
    for (LeagueTableRow& row : Leagues.LeagueTables[league])
      if (row.Team == kFirstHiddenTeam + code) row.Selectable = row.Selectable ? 0 : 1;
}

// The letter, space or Enter of a key code; 0 for any other key.
char TypedCharacter(std::int32_t key) {
  for (int i = 0; i < 26; ++i)
    if (LetterScanCodes[i] == key) return static_cast<char>('A' + i);
  if (key == kSpaceScanCode) return ' ';
  if (key == kEnterScanCode) return '\n';
  return 0;
}

std::int32_t MatchTypedText() {
  std::int32_t found = -1;
  if (TypedCodes.TypedCodeLength > 0) {
    for (std::int32_t k = 0; std::strcmp(TypedCodeTable[k], kTypedCodeEnd) != 0; ++k)
      if (std::strcmp(TypedCodeTable[k], TypedCodes.TypedCodeText) == 0) {
        found = k;
        break;
      }
  }
  TypedCodes = TypedCodesBlock{};
  return found;
}

}  // namespace

std::int32_t RunFrontEnd() {
  StartFrontEndLoop();
  while (!FrontEndState.FrontEndQuit) RunFrontEndFrame();
  DisplayMode* mode = ExFindModeAtLeast(kFrontEndWidth, kFrontEndHeight, 8);
  return mode ? ExSetWindowedMode(mode) : -1;
}

void StartFrontEndLoop() {
  FrontEndState.FrontEndQuit = 0;
  FrontEndState.SpriteFrameCounter = 0;
  RestartIdleClock();
}

void RunFrontEndFrame() {
  CheckTypedCodes();
  FrontEndLoop.PreviousMouse = FrontEndState.FrontEndMouse;
  FrontEndLoop.FrameStartTime = UpdateGameClock();
  ++FrontEndState.SpriteFrameCounter;
  StartAttractMatchWhenIdle();
  ReadFrontEndMouse();
  if (LockFrontEndFrame()) DrawBackdropPass();
  // (Network play's lobby pages, when they come, clear their highlighted
  // entry here.)
  if (MouseMoved()) RestartIdleClock();
  FrontEndState.DrawPass = (FrontEndState.DrawPass + 1) % kDrawPasses;
  if (ExSurfaces.back_locked) ExUnlockBackBuffer();
  FrontEndDrawing.BackBufferPixels = nullptr;
  PumpFrontEndMessages();
}

void StartAttractMatchWhenIdle() {
  if (FrontEndState.CurrentScreen != SCREEN_MAIN_MENU) return;
  // Unsigned, so a clock that wraps round neither starts it early nor late.
  if (FrontEndClock.GameClock - FrontEndState.IdleClockStart <= kAttractIdleMs) return;
  SetAttractMatchSettings();
  LeagueRow a, b;
  if (DrawAttractTeams(a, b)) PlayAttractMatch(a, b);
  FrontEndState.IdleClockStart = FrontEndClock.GameClock;
}

void ReadFrontEndMouse() {
  MouseState& mouse = FrontEndState.FrontEndMouse;
  ExReadMouse(&mouse);
  ApplyPressEdge(mouse.left, FrontEndState.ButtonHeld[0]);
  ApplyPressEdge(mouse.right, FrontEndState.ButtonHeld[1]);
}

void RestartIdleClock() { FrontEndState.IdleClockStart = UpdateGameClock(); }

void CheckTypedCodes() {
  if (FrontEndState.CurrentScreen != SCREEN_MAIN_MENU) return;
  const std::int32_t code = ReadTypedCode();
  if (code < 0) return;
  PlayFrontEndSound(code % 2 == 0 ? kEvenCodeSound : kOddCodeSound, 0, kSoundRate);
  FlipHiddenTeam(code);
}

std::int32_t ReadTypedCode() {
  if (!ExKeyWaiting()) return -1;
  const char c = TypedCharacter(ExGetKey() & 0xFF);
  if (c == '\n') return MatchTypedText();
  if (c != 0 && TypedCodes.TypedCodeLength < kTypedCodeMaxLength) {
    TypedCodes.TypedCodeText[TypedCodes.TypedCodeLength++] = c;
    TypedCodes.TypedCodeText[TypedCodes.TypedCodeLength] = '\0';
  }
  return -1;
}

void PumpFrontEndMessages() {
  if (ExSurfaces.copy_presentation) {
    ExPresentByCopy(0, -1, -1, 0, 0x7FFFFFFF);
  } else {
    ExPresent();
  }
  ExPumpMessages();
  if (!(ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT)) return;
  if (FrontEndState.CurrentScreen == SCREEN_EXIT_TO_WINDOWS) return;
  ExWindow.ExWindowRequests = 0;
  FrontEndState.CloseRequestScreen = FrontEndState.CurrentScreen;
  FrontEndState.CurrentScreen = SCREEN_EXIT_TO_WINDOWS;
}

bool LockFrontEndFrame() {
  if (!LockFrontEndBackBuffer()) return false;
  SetRasterTarget(FrontEndDrawing.BackBufferDesc.lPitch, 1, kFrontEndWidth, kFrontEndHeight, 0,
                  kFrontEndWidth, 0, kFrontEndHeight);
  SetRasterSurface(FrontEndState.FrontEndDrawBuffer);
  SelectFrontEndDrawBuffer();
  UseBackBuffer(0, 0, kFrontEndWidth, kFrontEndHeight);
  return true;
}

void DarkenMenuPanel() {
  std::uint16_t* buffer = FrontEndState.FrontEndDrawBuffer;
  if (!buffer) return;
  const std::uint32_t mask = FrontEndState.FrontEndPixel565 ? kHalfMask565 : kHalfMask555;
  for (std::int32_t y = kDarkY0; y <= kDarkY1; ++y) {
    std::uint16_t* row = buffer + y * kFrontEndWidth;
    for (std::int32_t x = kDarkX0; x <= kDarkX1; x += 2) {
      std::uint32_t pair;
      std::memcpy(&pair, row + x, sizeof pair);
      pair = (pair >> 1) & mask;
      std::memcpy(row + x, &pair, sizeof pair);
    }
  }
}

void DrawFrontEndFrame() {
  for (const FrameSprite& s : kFrameSprites)
    DrawSprite(s.x, s.y, s.n, FrontEndGraphics.RimSprites, FrontEndState.SpriteFrameCounter);
}
