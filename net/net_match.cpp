#include "net/net_match.h"

#include "match/controls/controllers.h"
#include "match/controls/input_stage.h"
#include "records/network_game.h"
#include "session/match_loop.h"

void NetStartMatch() {
  MatchLoop.TickInputHook = ReadAllControllers;
  if (!NetGame.NetworkGame) return;
  ControllerSlots.ControllerCount = kNetworkSlotCount;
  ControllerSlots.TeamControllerCounts[0] = 0;
  ControllerSlots.TeamControllerCounts[1] = 0;
}

void NetOnControlsReset() {}
