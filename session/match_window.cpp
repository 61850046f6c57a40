/*
 * Pauses the match, its sound and, in network play, the other machines when the window goes away,
 * and puts things back when it returns. MatchWindowInactive pairs the two functions, so one
 * absence is saved and restored once however often either is called.
 */
#include "session/match_window.h"

#include "records/network_game.h"
#include "render/renderer_drivers.h"
#include "session/commentary.h"
#include "session/match_loop.h"
#include "session/match_network.h"
#include "session/match_session.h"

void OnMatchWindowDeactivate() {
  RendererTaskSwitch(0);
  if (MatchSetup.MatchWindowInactive) return;
  if (NetGame.NetworkGame) {
    // The other machines are asked to wait; no tick runs here meanwhile.
    NetGame.NetTickPending = 1;
    if (!MatchLoop.MatchMenuOpen) MatchNetHooks.NetRequestPause();
  }
  // Must come before the forced pause, or the return would find 1 saved for a match that was
  // running.
  MatchSetup.PausedBeforeDeactivation = MatchLoop.MatchPaused;
  MatchLoop.MatchPaused = 1;
  PauseMatchAudio(1);
  MatchSetup.MatchWindowInactive = 1;
}

void OnMatchWindowActivate() {
  RendererTaskSwitch(1);
  if (MatchSetup.MatchWindowInactive) {
    if (NetGame.NetworkGame) {
      NetGame.NetTickPending = 0;
      if (!MatchLoop.MatchMenuOpen) MatchNetHooks.NetRequestUnpause();
    }
    MatchLoop.MatchPaused = MatchSetup.PausedBeforeDeactivation;
    PauseMatchAudio(MatchLoop.MatchPaused);
    MatchSessionHooks.RestartFrontEndClocks();
    MatchSetup.MatchWindowInactive = 0;
  }
  // Stands outside the test above, so a match in progress is marked even when no absence came
  // before.
  if (MatchSetup.MatchInProgress) MatchSetup.ReactivatedDuringMatch = 1;
}
