/*
 * Routes each pause menu call to the page manager when PauseMenuPages.Menu is set, and otherwise
 * settles the matter here by writing the session's state directly. On that second path a reason
 * goes through AnswerAtOnce, which applies its result, and then CloseMenuWithoutPages, which
 * clears the menu flags. Two network reasons skip the close, which is then left to the next
 * UpdateMatchMenuPages call. BuildPauseMenuPages sets the path by the manager it stores, and
 * FreePauseMenuPages drops that manager.
 */
#include "session/match_menu_pages.h"

#include "match/controls/controllers.h"
#include "match/session_words.h"
#include "match/substitutions.h"
#include "platform/window.h"
#include "records/control_settings.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "session/commentary.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/match_overlays.h"
#include "session/menupage/pause_menu.h"

namespace {

// These types index ControllerSlots.DeviceInUse, so they must not overlap: pad 0 becomes 2, pad 1
// becomes 3.
constexpr std::int32_t kKeyboardSet1 = 0;
constexpr std::int32_t kKeyboardSet2 = 1;
constexpr std::int32_t kFirstJoystick = 2;

// The device type of a controller slot's device: a pad that is there, or a
// keyboard set; -1 for none.
std::int32_t SlotDeviceType(std::int32_t device) {
  if (device >= 0 && device < kJoysticks)
    return ControllerSlots.PadControllerIndex[device] >= 0 ? kFirstJoystick + device : -1;
  if (device == kDeviceKeyboardSet1) return kKeyboardSet1;
  if (device == kDeviceKeyboardSet2) return kKeyboardSet2;
  return -1;
}

// The devices of the controller slots in slot order; a device already
// bound is passed over.
std::int32_t NextFreeDevice(std::int32_t& cursor) {
  while (cursor < kDeviceSlots) {
    // The cursor moves on even when the slot is rejected, so a later call with the same cursor
    // never looks at that slot again.
    const std::int32_t device = SlotDeviceType(ControlSettings.SlotDevices[cursor++]);
    if (device >= 0 && !ControllerSlots.DeviceInUse[device]) return device;
  }
  return -1;
}

// Each human side in turn, the home side first, on the next free slot.
void BindHumanSides() {
  const MatchSettings& settings = CurrentFrontEndSettings();
  const std::uint16_t sides[2] = {settings.HomeSide, settings.AwaySide};
  std::int32_t cursor = 0;
  for (std::int32_t team = 0; team < 2; ++team) {
    if (sides[team] == 0) continue;
    const std::int32_t device = NextFreeDevice(cursor);
    // The cursor has run through the slots by now, so a side still to come would find none either.
    if (device < 0) return;
    BindController(ControllerSlots.ControllerCount, device, team);
  }
}

// The page's choice as soon as it is shown.
void AnswerAtOnce(std::int32_t reason) {
  switch (reason) {
    case MENU_KICK_OFF_CONTROLLERS:
      if (!NetworkMatch()) BindHumanSides();
      break;
    case MENU_TEAM_0_MANAGEMENT:
    case MENU_TEAM_1_MANAGEMENT:
      // The subtraction gives the team, 0 or 1, and needs the two reasons to stay consecutive.
      EndSubstitution(reason - MENU_TEAM_0_MANAGEMENT);
      break;
    case MENU_PERIOD_STATISTICS:
      MatchOverlays.MatchMenuMode = 0;
      break;
    case MENU_QUIT_CONFIRM:
      // The request bits pick the end code, so they must be read before they are cleared below.
      MatchSession.CurrentMatchEndCode = (ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT)
                                             ? MATCH_END_QUIT_PROGRAM
                                             : MATCH_END_LEAVE;
      ExWindow.ExWindowRequests = 0;
      break;
    case MENU_MATCH_OVER:
      MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
      break;
    default:
      break;
  }
}

bool WaitsOnNetwork(std::int32_t reason) {
  return NetworkMatch() && (reason == MENU_KICK_OFF_CONTROLLERS || reason == MENU_MATCH_OVER);
}

// No page to show: the menu is closed at once.
void CloseMenuWithoutPages() {
  MatchLoop.MatchMenuOpen = 0;
  MatchLoop.MatchViewHidden = 0;
  MatchMenus.NetworkModal = 0;
  // A network match keeps its pause state and audio as they are.
  if (NetworkMatch()) return;
  MatchLoop.MatchPaused = 0;
  PauseMatchAudio(0);
}

}  // namespace

void SelectPauseMenuPages(std::int32_t reason) {
  if (PauseMenuPages.Menu) {
    PauseMenuPages.Menu->SelectPages(reason);
    return;
  }
  AnswerAtOnce(reason);
  if (!WaitsOnNetwork(reason)) CloseMenuWithoutPages();
}

void UpdateMatchMenuPages() {
  if (PauseMenuPages.Menu)
    PauseMenuPages.Menu->UpdatePages();
  else if (MatchLoop.MatchMenuOpen)
    CloseMenuWithoutPages();
}

bool GoBackPauseMenuPage() { return PauseMenuPages.Menu && PauseMenuPages.Menu->GoBackPage(); }

void CloseAllPauseMenuPages() {
  if (PauseMenuPages.Menu)
    PauseMenuPages.Menu->CloseAllPages();
  else
    CloseMenuWithoutPages();
}

void DrawPauseMenuPages() {
  if (PauseMenuPages.Menu) PauseMenuPages.Menu->DrawPages();
}

void BuildPauseMenuPages() {
  // The old block is replaced first, so its manager is released before the new one is built.
  PauseMenuPages = PauseMenuPagesBlock{};
  PauseMenuPages.Menu = BuildPauseMenuManager();
}

void FreePauseMenuPages() { PauseMenuPages.Menu.reset(); }
