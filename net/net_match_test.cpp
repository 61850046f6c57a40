/*
 * Runs the start and the end of a match with the network flag at 0 and at 1. The records are
 * globals, so each pass sets the ones it checks and each test ends by putting NetGame back.
 */
#include "net/net_match.h"

#include <gtest/gtest.h>

#include "match/controls/controllers.h"
#include "match/controls/input_stage.h"
#include "match/session_words.h"
#include "records/network_game.h"
#include "session/match_loop.h"
#include "session/match_session.h"

namespace {

TEST(NetMatchStart, EveryMatchReadsItsInputThroughTheStageAndANetworkGameHasOnlyNetworkSlots) {
  for (int network = 0; network < 2; ++network) {
    MatchLoop = MatchLoopBlock{};
    // Cleared on both passes, so a hook found below was stored by this pass and not left by the
    // one before.
    MatchSessionHooks.TickInput = nullptr;
    ControllerSlots = ControllersBlock{};
    NetGame.NetworkGame = network;
    // Counts other than 0 tell the cases apart: a local match must keep 2, 1 and 1.
    ControllerSlots.ControllerCount = 2;
    ControllerSlots.TeamControllerCounts[0] = 1;
    ControllerSlots.TeamControllerCounts[1] = 1;
    NetStartMatch();
    EXPECT_EQ(MatchSessionHooks.TickInput, &ReadAllControllers) << network;
    EXPECT_EQ(ControllerSlots.ControllerCount, network ? kNetworkSlotCount : 2);
    EXPECT_EQ(ControllerSlots.TeamControllerCounts[0], network ? 0 : 1);
    EXPECT_EQ(ControllerSlots.TeamControllerCounts[1], network ? 0 : 1);
  }
  NetGame = NetGameBlock{};
}

TEST(NetMatchEnd, OnlyANetworkMatchIsEndedByTheNetwork) {
  for (int network = 0; network < 2; ++network) {
    NetGame.NetworkGame = network;
    MatchSession.CurrentMatchEndCode = MATCH_END_NONE;
    NetQuitMatch();
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, network ? MATCH_END_LEAVE : MATCH_END_NONE);
  }
  NetGame = NetGameBlock{};
  MatchSession.CurrentMatchEndCode = MATCH_END_NONE;
}

}  // namespace
