#include "session/match_overlays.h"

#include <cstring>

#include "match/controls/controllers.h"
#include "match/session_words.h"
#include "platform/input.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "session/match_menu_pages.h"
#include "session/match_menus.h"
#include "session/match_session.h"

namespace {
// The small screens of the software renderer take the pictures drawn for
// 512 pixels.
constexpr std::int32_t kFullMenuWidth = 640;
constexpr int kEscapeKey = 0x01;
constexpr int kLeftControl = 0x1D;
constexpr int kRightControl = 0x9D;

bool KeyDown(int key) { return (ExInput.ExKeyState[key] & 0x80) != 0; }
bool NewlyPressed(int key) {
  return KeyDown(key) && (ControllerSlots.PreviousKeyState[key] & 0x80) == 0;
}

bool EscapeAsked() { return NewlyPressed(kEscapeKey) || ControllerSlots.MenuButtonPressed != 0; }
bool ControlHeld() { return KeyDown(kLeftControl) || KeyDown(kRightControl); }

// Escape steps back a page; with none to go back to it leaves the menu (the
// highlights' browser leaves at its own time).
void AnswerEscape() {
  if (!EscapeAsked() || MatchMenus.MenuEscapeBlock != 0 || ControlHeld()) return;
  if (GoBackPauseMenuPage()) return;
  if (MatchSession.BrowsingHighlights)
    MatchMenus.MatchMenuCloseRequest = 1;
  else
    CloseAllPauseMenuPages();
}

}  // namespace

bool SmallMenuScreen() {
  return RenderPath.SoftwareRendererActive && RenderGlobals.ScreenWidth < kFullMenuWidth;
}

const char* MatchMenuPicturesFile() {
  return SmallMenuScreen() ? "GAMEDATA\\512_ing.MAD" : "GAMEDATA\\INGFREND.MAD";
}

void DriveMatchMenus() {
  if (ControllerSlots.InputSkipTicks != 0)
    --ControllerSlots.InputSkipTicks;
  else
    AnswerEscape();
  if (MatchMenus.MatchMenuCloseRequest) CloseAllPauseMenuPages();
  ControllerSlots.MenuButtonPressed = 0;
  ControllerSlots.MenuButtonHeld = 0;
  MatchSessionHooks.UpdateMenuPages();
  std::memcpy(ControllerSlots.PreviousKeyState, ExInput.ExKeyState,
              sizeof ControllerSlots.PreviousKeyState);
}
