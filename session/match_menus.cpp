#include "session/match_menus.h"

#include "match/match_state.h"
#include "match/session_words.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "session/commentary.h"
#include "session/match_frame.h"
#include "session/match_loop.h"
#include "session/match_menu_pages.h"
#include "session/match_network.h"
#include "session/match_overlays.h"
#include "session/replay_frames.h"

namespace {

bool AnySideHuman() {
  const MatchSettings& settings = CurrentFrontEndSettings();
  return settings.HomeSide != 0 || settings.AwaySide != 0;
}

// The pages a reason shows over a match that stands still: all but the
// team management pages and the replay's controls.
bool PausesTheMatch(std::int32_t reason) {
  return reason != MENU_TEAM_0_MANAGEMENT && reason != MENU_TEAM_1_MANAGEMENT &&
         reason != MENU_REPLAY_CONTROLS;
}

// The menu opens over a paused match; with the frozen backdrop the frame is
// drawn once more for the menus to keep.
void OpenMenuState(std::int32_t reason) {
  MatchLoop.MatchMenuOpen = 1;
  MatchMenus.MatchMenuCloseRequest = 0;
  MatchMenus.MenuEscapeBlock = 0;
  MatchMenus.InstantReplayRequest = 0;
  if (!PausesTheMatch(reason)) return;
  if (!NetworkMatch()) {
    MatchLoop.MatchPaused = 1;
    PauseMatchAudio(1);
  }
  if (MatchOverlays.MenuBackdropOption) {
    DrawMatchFrame();
    MatchLoop.MatchViewHidden = 1;
    MatchOverlays.BackdropSaveRequest = 1;
  }
}

// The network is served while the page waits: passes of the loop that
// simulate nothing, until the pages let the match go on (or it ended).
// Each pass runs nested inside the tick that opened the menu.
void WaitOnNetworkPage() {
  MatchMenus.NetworkModal = 1;
  while (MatchMenus.NetworkModal && MatchSession.CurrentMatchEndCode == 0) {
    NetGame.NetTickPending = 1;
    RunMatchFrame();
  }
}

}  // namespace

void OpenMatchMenu(std::int32_t reason) {
  if (Match.IncidentState != 0 && reason != MENU_REPLAY_CONTROLS && reason != MENU_CLOSE_ALL)
    return;
  MatchMenus.MenuOpenClock = MatchLoop.FrameClock;
  MatchMenus.MenuOpenAccumulator = MatchLoop.MatchTickAccumulator;
  if (!AnySideHuman()) {
    // Nobody could answer these: the demonstration and "-KVNX" play on and
    // end by themselves.
    if (reason == MENU_KICK_OFF_CONTROLLERS) return;
    if (reason == MENU_MATCH_OVER) {
      MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
      return;
    }
  }
  if (reason == MENU_CLOSE_ALL) {
    CloseAllPauseMenuPages();
    return;
  }
  if (ReplayPlayPending() && reason != MENU_REPLAY_CONTROLS) return;
  OpenMenuState(reason);
  SelectPauseMenuPages(reason);
  if (NetworkMatch() && (reason == MENU_KICK_OFF_CONTROLLERS || reason == MENU_MATCH_OVER))
    WaitOnNetworkPage();
}

void RequestMatchQuit() {
  if (MatchLoop.MatchMenuOpen) return;
  if (NetworkMatch()) MatchNetHooks.NetRequestPause();
  OpenMatchMenu(MENU_QUIT_CONFIRM);
}
