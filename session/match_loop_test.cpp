// What the session's tick does around the engine's: the session ends once
// the match is over, and a requested substitution starts at a stoppage.
#include "session/match_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "host/testkit/testkit.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/player_animation.h"
#include "match/session_words.h"
#include "match/substitutions.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t CX = 14336;

class MatchLoopTest : public ::testing::Test {
 protected:
  ~MatchLoopTest() override { MatchLoop = MatchLoopBlock{}; }
  // A match started and played to its first kick-off, its taker at the
  // ball; the input stage reads nothing.
  void ReadyKickOff(DatabaseMatch& match) {
    match.Start();
    MatchLoop.TickInputHook = nullptr;
    for (int tick = 0; tick < 5000; ++tick) {
      RunMatchTick();
      const PlayerRecord* taker = Match.RestartTaker;
      if (Match.RestartCode == RESTART_KICK_OFF && taker && taker->action_class == ACTION_IDLE &&
          Match.RestartDelay < 79 && Match.StoppageTimer == 0) {
        return;
      }
    }
    FAIL() << "no kick-off";
  }
};

TEST_F(MatchLoopTest, TheSessionEndsOnceTheMatchOrItsShootOutIsOver) {
  struct Case {
    std::int16_t period;
    std::int32_t end_code;
  };
  const Case cases[] = {{PERIOD_MATCH_OVER, MATCH_END_LEAVE},
                        {PERIOD_SHORT_GAME_OVER, MATCH_END_LEAVE},
                        {PERIOD_SHOOT_OUT_OVER, MATCH_END_LEAVE},
                        {PERIOD_SECOND_HALF, 0},
                        {PERIOD_SHOOT_OUT, 0}};
  DatabaseMatch match(testkit::GameDir());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
    match.Start();
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0) << "every match session starts afresh";
    MatchLoop.TickInputHook = nullptr;
    Match.PeriodCode = c.period;
    RunMatchTick();
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, c.end_code);
  }
}

TEST_F(MatchLoopTest, EveryMatchStartsFromTheSameKeeperBytesAndALength) {
  for (const std::uint16_t length : {0, 7}) {
    SCOPED_TRACE(length);
    DatabaseMatch match(testkit::GameDir());
    MatchSettings& settings = CurrentFrontEndSettings();
    for (std::uint8_t& b : settings.KeeperDiveStyle) b = 3;
    for (std::uint8_t& b : settings.KeeperHandling) b = 9;
    for (std::uint8_t& b : settings.PerMatchSpare) b = 5;
    DatabaseMatchOptions options;
    options.length = length;
    match.Start(options);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&CurrentFrontEndSettings());
    const std::uint8_t expected[6] = {255, 255, 0, 0, 0, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(bytes[132 + k], expected[k]) << k;
    EXPECT_EQ(CurrentFrontEndSettings().MatchLength, length == 0 ? 5 : length);
  }
}

TEST_F(MatchLoopTest, ARequestedSubstitutionStartsAtTheStoppageTeamZeroFirst) {
  struct Case {
    const char* why;
    std::function<void()> set_up;
    std::int16_t team0_after, team1_after;
  };
  const Case cases[] = {
      {"team 0's computer request",
       [] {
         Match.PlayerToReplace = &Match.MatchPlayers[5];
         Match.SubstitutionState[0] = SUB_REQUESTED;
       },
       SUB_RUNNING, SUB_NONE},
      {"team 1 waits while team 0 asks",
       [] {
         Match.PlayerToReplace = &Match.MatchPlayers[5];
         Match.SubstitutionState[0] = SUB_REQUESTED;
         Match.SubstitutionState[1] = SUB_REQUESTED;
       },
       SUB_RUNNING, SUB_REQUESTED},
      {"team 1 alone",
       [] {
         Match.PlayerToReplace = &Match.MatchPlayers[15];
         Match.SubstitutionState[1] = SUB_REQUESTED;
       },
       SUB_NONE, SUB_RUNNING},
      {"the other team's substitution still runs",
       [] {
         Match.PlayerToReplace = &Match.MatchPlayers[5];
         Match.SubstitutionState[0] = SUB_REQUESTED;
         Match.SubstitutionState[1] = SUB_RUNNING;
         PlayerRecord& sub = Match.SubstituteRecords[1];
         sub.active = 1;
         sub.position = {CX, 0, 9000};
         sub.target = {CX, 0, -356};
         SetPlayerAnimation(sub, 41);
       },
       SUB_REQUESTED, SUB_RUNNING},
      {"a goal's whistle still runs",
       [] {
         Match.PlayerToReplace = &Match.MatchPlayers[5];
         Match.SubstitutionState[0] = SUB_REQUESTED;
         Match.StoppageTimer = 1;
       },
       SUB_REQUESTED, SUB_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    DatabaseMatch match(testkit::GameDir());
    ReadyKickOff(match);
    c.set_up();
    RunMatchTick();
    EXPECT_EQ(Match.SubstitutionState[0], c.team0_after);
    EXPECT_EQ(Match.SubstitutionState[1], c.team1_after);
    EXPECT_EQ(CountSubstitutionsMade(0), c.team0_after == SUB_RUNNING ? 1 : 0);
  }
}

TEST_F(MatchLoopTest, AHumanTeamsRequestShowsItsSubstituteAndOpensItsPage) {
  DatabaseMatch match(testkit::GameDir());
  ReadyKickOff(match);
  ASSERT_TRUE(BindController(0, 0, 0));
  Match.SubstitutionState[0] = SUB_REQUESTED;
  RunMatchTick();
  const PlayerRecord& sub = Match.SubstituteRecords[0];
  EXPECT_EQ(sub.active, 1) << "the substitute stands at the touchline";
  EXPECT_EQ(sub.position.x, CX - 512);
  EXPECT_EQ(sub.position.z, -356);
  EXPECT_EQ(Match.SubstitutionState[0], SUB_NONE) << "the page closes without a substitution";
  EXPECT_EQ(CountSubstitutionsMade(0), 0);
  // With nothing to wait for, the substitute leaves the touchline at the
  // next tick.
  RunMatchTick();
  EXPECT_EQ(Match.SubstituteRecords[0].active, 0);
}

}  // namespace
