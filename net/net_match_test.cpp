#include "net/net_match.h"

#include <gtest/gtest.h>

#include "match/controls/controllers.h"
#include "match/controls/input_stage.h"
#include "records/network_game.h"
#include "session/match_loop.h"

namespace {

TEST(NetMatchStart, EveryMatchReadsItsInputThroughTheStageAndANetworkGameHasOnlyNetworkSlots) {
  for (int network = 0; network < 2; ++network) {
    MatchLoop = MatchLoopBlock{};
    ControllerSlots = ControllersBlock{};
    NetGame.NetworkGame = network;
    ControllerSlots.ControllerCount = 2;
    ControllerSlots.TeamControllerCounts[0] = 1;
    ControllerSlots.TeamControllerCounts[1] = 1;
    NetStartMatch();
    EXPECT_EQ(MatchLoop.TickInputHook, &ReadAllControllers) << network;
    EXPECT_EQ(ControllerSlots.ControllerCount, network ? kNetworkSlotCount : 2);
    EXPECT_EQ(ControllerSlots.TeamControllerCounts[0], network ? 0 : 1);
    EXPECT_EQ(ControllerSlots.TeamControllerCounts[1], network ? 0 : 1);
  }
  NetGame = NetGameBlock{};
}

}  // namespace
