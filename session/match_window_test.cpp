// The game window going away and coming back: the match pauses and resumes
// as it was, once per absence; a network match asks the other machines to
// wait unless a menu has them waiting already.
#include "session/match_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/network_game.h"
#include "session/match_loop.h"
#include "session/match_network.h"
#include "session/match_session.h"

namespace {

std::vector<std::string> calls;

class MatchWindowTest : public ::testing::Test {
 protected:
  MatchWindowTest() {
    calls.clear();
    MatchNetHooks.NetRequestPause = [] { calls.push_back("pause"); };
    MatchNetHooks.NetRequestUnpause = [] { calls.push_back("unpause"); };
    MatchSessionHooks.RestartFrontEndClocks = [] { calls.push_back("clocks"); };
  }
  ~MatchWindowTest() override {
    MatchNetHooks = MatchNetHooksBlock{};
    MatchSessionHooks = MatchSessionHooksBlock{};
    MatchSetup = MatchSetupBlock{};
    MatchLoop = MatchLoopBlock{};
    NetGame = NetGameBlock{};
  }
};

TEST_F(MatchWindowTest, AMatchPausesWhileAwayAndComesBackAsItWas) {
  for (std::int32_t paused : {0, 1}) {
    SCOPED_TRACE(paused);
    calls.clear();
    MatchSetup = MatchSetupBlock{};
    MatchSetup.MatchInProgress = 1;
    MatchLoop.MatchPaused = paused;
    OnMatchWindowDeactivate();
    EXPECT_EQ(MatchLoop.MatchPaused, 1);
    // A second loss of the focus while away keeps what was saved.
    OnMatchWindowDeactivate();
    EXPECT_EQ(MatchSetup.PausedBeforeDeactivation, paused);
    OnMatchWindowActivate();
    EXPECT_EQ(MatchLoop.MatchPaused, paused);
    EXPECT_EQ(MatchSetup.MatchWindowInactive, 0);
    EXPECT_EQ(MatchSetup.ReactivatedDuringMatch, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"clocks"}) << "no network outside network play";
  }
}

TEST_F(MatchWindowTest, OutsideAMatchTheReturnIsNotMarked) {
  OnMatchWindowActivate();  // without an absence: nothing to resume
  EXPECT_TRUE(calls.empty());
  OnMatchWindowDeactivate();
  OnMatchWindowActivate();
  EXPECT_EQ(MatchSetup.ReactivatedDuringMatch, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"clocks"});
}

TEST_F(MatchWindowTest, ANetworkMatchAsksTheOthersToWaitUnlessAMenuHoldsThem) {
  NetGame.NetworkGame = 1;
  OnMatchWindowDeactivate();
  EXPECT_EQ(NetGame.NetTickPending, 1);
  OnMatchWindowActivate();
  EXPECT_EQ(NetGame.NetTickPending, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"pause", "unpause", "clocks"}));

  calls.clear();
  MatchLoop.MatchMenuOpen = 1;
  OnMatchWindowDeactivate();
  OnMatchWindowActivate();
  EXPECT_EQ(calls, std::vector<std::string>{"clocks"});
}

}  // namespace
