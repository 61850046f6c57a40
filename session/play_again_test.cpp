// A match of the generated data played a while and then played again from
// its kick-off: what the reset clears, and what it keeps.
#include "session/play_again.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "database/match_teams.h"
#include "host/testkit/testkit.h"
#include "match/body_scales.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/match_checksum.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/scripted_human_test_support.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_resources.h"
#include "session/match_session.h"
#include "session/player_swap.h"

namespace {

constexpr int kTicksPlayed = 1500;

// The script on slot 0, written into the rings as network play writes them.
void ScriptedHumanTick() {
  AdvanceInputRings();
  WriteScriptedHumanInput();
}

class PlayAgainTest : public ::testing::Test {
 protected:
  ~PlayAgainTest() override {
    MatchLoop = MatchLoopBlock{};
    MatchSessionHooks = MatchSessionHooksBlock{};
  }
  // The match started with keyboard set 1 on the home side, as the
  // controller page binds it, a script playing it.
  static void StartWithAHumanSide(DatabaseMatch& match) {
    match.Start();
    ScriptedHuman = ScriptedHumanBlock{};
    MatchSessionHooks.TickInput = ScriptedHumanTick;
    ASSERT_TRUE(BindController(0, 0, 0));
  }
  static void PlayFromTheStart(DatabaseMatch& match) {
    StartWithAHumanSide(match);
    for (int t = 0; t < kTicksPlayed && MatchSession.CurrentMatchEndCode == 0; ++t) RunMatchTick();
    ASSERT_GT(Match.TeamMatchStats[0][TEAM_STAT_POSSESSION_TICKS], 0) << "the match was played";
  }
};

TEST_F(PlayAgainTest, TheMatchStandsAsANewMatchOfTheSameSidesWouldStart) {
  MatchStateDigest new_match, played_again;
  {
    DatabaseMatch match(testkit::GameDir());
    PlayFromTheStart(match);
    StartWithAHumanSide(match);
    new_match = TakeMatchStateDigest();
  }
  {
    DatabaseMatch match(testkit::GameDir());
    PlayFromTheStart(match);
    // A new match seeds the generator and holds the input off at its start;
    // playing again does neither.
    SeedRandom(0);
    ControllerSlots.InputSkipTicks = kMatchStartInputSkipTicks;
    ResetMatchForPlayAgain();
    played_again = TakeMatchStateDigest();
  }
  EXPECT_EQ(FirstDifferingField(new_match, played_again), "");
}

TEST_F(PlayAgainTest, TheShootOutAndTheFirstMatchsWearAreForgottenTheLineUpAndDevicesKept) {
  DatabaseMatch match(testkit::GameDir());
  PlayFromTheStart(match);
  Match.ShootOutScore[0] = 3;
  Match.ShootOutScore[1] = 2;
  Match.ShootOutWaiting = 9;
  MatchLoop.KickOffSoundPlayed = 1;
  MatchGlobalWords.HighlightCount = 4;
  Match.MatchPlayers[23].pace = 7;  // an assistant's record too
  // The user moved two players during the first match.
  SwapTeamPlayers(2, 7);
  const char* const moved_name = MatchGlobalWords.FigureNameTable[2];
  const std::int32_t moved_shirt = MatchTeams.MatchSquads[2].shirt;
  const std::uint16_t moved_slot = Match.MatchPlayers[2].shirt_slot;

  ResetMatchForPlayAgain();

  EXPECT_EQ(Match.ShootOutScore[0] + Match.ShootOutScore[1], 0);
  EXPECT_EQ(Match.ShootOutWaiting, 0);
  EXPECT_EQ(MatchLoop.KickOffSoundPlayed, 0);
  EXPECT_EQ(MatchGlobalWords.HighlightCount, 0);
  EXPECT_EQ(Match.PeriodCode, PERIOD_FIRST_HALF);
  EXPECT_EQ(Match.RestartCode, RESTART_MATCH_START);
  EXPECT_EQ(Match.TeamScore[0] + Match.TeamScore[1], 0);
  EXPECT_EQ(Match.TeamMatchStats[0][TEAM_STAT_POSSESSION_TICKS], 0);
  for (int k = 0; k < kMatchRecordCount; ++k) {
    const PlayerRecord& r = Match.MatchPlayers[k];
    const MatchSquadEntry& e = MatchTeams.MatchSquads[k];
    SCOPED_TRACE("record " + std::to_string(k));
    const std::int16_t skills[6][2] = {{r.control, r.control_base},   {r.heading, r.heading_base},
                                       {r.tackling, r.tackling_base}, {r.shooting, r.shooting_base},
                                       {r.passing, r.passing_base},   {r.pace, r.pace_base}};
    for (int s = 0; s < 6; ++s) {
      EXPECT_EQ(skills[s][0], e.skills[s]);
      EXPECT_EQ(skills[s][1], e.skills[s]);
    }
    EXPECT_EQ(r.energy, 32000);
    EXPECT_EQ(r.height_scale, HeightScaleOf(e.height));
    EXPECT_EQ(r.build_scale, BuildScaleOf(e.height, e.build));
  }
  // The line-up as the user left it.
  EXPECT_EQ(MatchGlobalWords.FigureNameTable[2], moved_name);
  EXPECT_EQ(MatchTeams.MatchSquads[2].shirt, moved_shirt);
  EXPECT_EQ(Match.MatchPlayers[2].shirt_slot, moved_slot);
  // The keyboard still steers the home side, from the record a new binding
  // gives it.
  EXPECT_EQ(ControllerSlots.ControllerCount, 1);
  EXPECT_EQ(ControllerSlots.Controllers[0].Player, &Match.MatchPlayers[5]);
  EXPECT_EQ(Match.MatchPlayers[5].human, 1);
  EXPECT_EQ(ControllerSlots.TeamControllerCounts[0], 1);
}

}  // namespace
