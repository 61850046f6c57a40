// Least forms until the in-match menus come in: a menu acts as if its page
// were shown and closed at once. The kick-off page gives each human side
// the next free device of the controller slots, the statistics page lets
// the match go on, the end-of-match page leaves and the quit question is
// answered yes. A team management page that would open for a requested
// substitution closes without one, so the held restart goes on.
#include "session/match_menus.h"
#include "session/match_network.h"

#include "match/controls/controllers.h"
#include "match/match_state.h"
#include "match/session_words.h"
#include "match/substitutions.h"
#include "platform/window.h"
#include "records/control_settings.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "session/commentary.h"
#include "session/match_loop.h"
#include "session/match_overlays.h"
#include "session/replay_frames.h"

namespace {

constexpr std::int32_t kQuitProgram = 99;
constexpr std::int32_t kKeyboardSet1 = 0;
constexpr std::int32_t kKeyboardSet2 = 1;
constexpr std::int32_t kFirstJoystick = 2;


bool AnySideHuman() {
  const MatchSettings& settings = CurrentFrontEndSettings();
  return settings.HomeSide != 0 || settings.AwaySide != 0;
}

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
    if (device < 0) return;
    BindController(ControllerSlots.ControllerCount, device, team);
  }
}

// The page opens, unless a replay plays (only its controls open then); a
// local match pauses under every menu but the replay's.
bool ShowMatchMenu(std::int32_t reason) {
  if (ReplayState.PlaysLeft > 0 && reason != MENU_REPLAY_CONTROLS) return false;
  MatchLoop.MatchMenuOpen = 1;
  if (reason != MENU_REPLAY_CONTROLS && !NetworkMatch()) {
    MatchLoop.MatchPaused = 1;
    PauseMatchAudio(1);
  }
  return true;
}

// The page's choice as soon as it is shown.
void AnswerMatchMenu(std::int32_t reason) {
  switch (reason) {
    case MENU_KICK_OFF_CONTROLLERS:
      if (!NetworkMatch()) BindHumanSides();
      break;
    case MENU_PERIOD_STATISTICS:
      MatchOverlays.MatchMenuMode = 0;
      break;
    case MENU_QUIT_CONFIRM:
      MatchSession.CurrentMatchEndCode =
          (ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT) ? kQuitProgram : MATCH_END_LEAVE;
      ExWindow.ExWindowRequests = 0;
      break;
    case MENU_MATCH_OVER:
      MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
      break;
    default:
      break;
  }
}

// Every page closed: the match goes on, unpaused outside network matches.
void CloseMatchMenus() {
  MatchLoop.MatchMenuOpen = 0;
  if (NetworkMatch()) return;
  MatchLoop.MatchPaused = 0;
  PauseMatchAudio(0);
}

// The network is served while the page waits: passes of the loop that
// simulate nothing, until the page clears the flag (or the match ended).
void WaitOnNetworkPage() {
  MatchMenus.NetworkModal = 1;
  while (MatchMenus.NetworkModal && MatchSession.CurrentMatchEndCode == 0) {
    NetGame.NetTickPending = 1;
    RunMatchFrame();
  }
}

}  // namespace

void OpenMatchMenu(std::int32_t reason) {
  if (reason == MENU_TEAM_0_MANAGEMENT || reason == MENU_TEAM_1_MANAGEMENT) {
    EndSubstitution(reason - MENU_TEAM_0_MANAGEMENT);
    return;
  }
  if (reason == MENU_KICK_OFF_CONTROLLERS && !AnySideHuman()) return;
  if (reason == MENU_CLOSE_ALL) return;  // nothing stays open to close
  if (!ShowMatchMenu(reason)) return;
  if (NetworkMatch() && (reason == MENU_KICK_OFF_CONTROLLERS || reason == MENU_MATCH_OVER))
    WaitOnNetworkPage();
  AnswerMatchMenu(reason);
  CloseMatchMenus();
}

void RequestMatchQuit() {
  if (MatchLoop.MatchMenuOpen) return;
  if (NetworkMatch()) MatchNetHooks.NetRequestPause();
  OpenMatchMenu(MENU_QUIT_CONFIRM);
}
