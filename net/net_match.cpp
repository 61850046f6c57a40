/*
 * Points the tick's input hook at the input stage, empties the controller slots for a network game
 * and ends such a match with the leave code.
 */
#include "net/net_match.h"

#include "match/controls/controllers.h"
#include "match/session_words.h"
#include "records/network_game.h"
#include "session/match_network.h"

void NetStartMatch() {
  // Ahead of the network test: a local match takes its input through this hook too.
  StoreTickInputStage();
  if (!NetGame.NetworkGame) return;
  ControllerSlots.ControllerCount = kNetworkSlotCount;
  ControllerSlots.TeamControllerCounts[0] = 0;
  ControllerSlots.TeamControllerCounts[1] = 0;
}

void NetOnControlsReset() {}
void NetOnMatchLoaded() {}
void NetSyncMatchStart() {}
void NetSendLeaving() {}
void NetRestorePlayerIds() {}

void NetQuitMatch() {
  if (NetGame.NetworkGame) MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
}

void NetReportResult() {}
void NetRequestPause() {}
void NetRequestUnpause() {}
void NetFreeFrameHistory() {}
void NetUpdate() {}
