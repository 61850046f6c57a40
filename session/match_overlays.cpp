#include "session/match_overlays.h"

#include <cstring>

#include "match/controls/controllers.h"
#include "platform/input.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "session/match_menus.h"
#include "session/match_session.h"

namespace {
// The small screens of the software renderer take the pictures drawn for
// 512 pixels.
constexpr std::int32_t kFullMenuWidth = 640;
}  // namespace

const char* MatchMenuPicturesFile() {
  const bool small_screen =
      RenderPath.SoftwareRendererActive && RenderGlobals.ScreenWidth < kFullMenuWidth;
  return small_screen ? "GAMEDATA\\512_ing.MAD" : "GAMEDATA\\INGFREND.MAD";
}

// Least form until the menu pages come in: the pages' update is the only
// thing the open menus do with a key (none reads one yet).
void DriveMatchMenus() {
  if (ControllerSlots.InputSkipTicks != 0) --ControllerSlots.InputSkipTicks;
  ControllerSlots.MenuButtonPressed = 0;
  ControllerSlots.MenuButtonHeld = 0;
  MatchSessionHooks.UpdateMenuPages();
  std::memcpy(ControllerSlots.PreviousKeyState, ExInput.ExKeyState,
              sizeof ControllerSlots.PreviousKeyState);
}
