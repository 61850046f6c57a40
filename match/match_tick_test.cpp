/*
 * Runs logic ticks through UpdateMatch, and goals through RecordGoal, on a small hand-made match
 * and reads the outcome from shared globals. The fixture lays out 22 players and the ball; a test
 * then changes the few words its rule depends on, calls the engine and compares Match, Ball,
 * MatchTick or ControllerSlots. Those blocks are program-wide, so state carries over between calls
 * within a test, and a loop over cases has to put back what an earlier case may have changed.
 */
#include "match/match_tick.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "match/match_fixture_test_support.h"
#include "match/player_animation.h"
#include "match/presentation_hooks.h"
#include "records/network_game.h"

namespace {

class MatchTickTest : public ::testing::Test, public MatchFixture {
 protected:
  // The tick's own block and the network block are reset here by hand. The players stand in a row
  // at z 1000, from x 1000 to x 22000, while the ball lies at the centre of the 28672 by 18432
  // pitch. That leaves over 8000 between the ball and the nearest man, so a test has to move
  // somebody before he can meet it.
  MatchTickTest() {
    MatchTick = MatchTickBlock{};
    NetGame = NetGameBlock{};
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      p.index = static_cast<std::int16_t>(k);
      p.team = k < 11 ? 0 : 1;
      p.active = 1;
      p.position = {static_cast<std::int16_t>(1000 + 1000 * k), 0, 1000};
      p.clip = 154;
      p.clip_record = &ClipRecordFor(154);
      p.clock_step = p.clip_record->clock_step;
      // As a start of the clip leaves him: he decides again when it ends.
      p.ticks_left = static_cast<std::int16_t>(p.clip_record->frame_count);
    }
    Ball.BallState.position = {14336, 0, 9216};
  }
};

// The count is raised before it is compared: 48 and 49 become 49 and 50 and are still given, while
// 50 becomes 51 and ends the watch with the count back at 0.
TEST_F(MatchTickTest, AnOffsideIsWatchedFor50TicksAndNotOneMore) {
  for (std::int16_t before : {48, 49, 50}) {
    // An offside given in one case leaves a restart and a statistic behind, so each case starts
    // from reset globals and sets up its offender again.
    ResetMatchGlobals();
    PlayerRecord& offender = Match.MatchPlayers[9];
    offender.team = 0;
    offender.position = {5000, 0, 5000};
    Ball.BallState.position = {5100, 0, 5100};  // within 512
    Match.OffsidePlayer = &offender;
    Match.OffsidePosition = {4000, 0, 4000};
    Match.OffsidePending = before;
    UpdateMatch();
    const bool given = before + 1 <= 50;
    EXPECT_EQ(Match.RestartCode, given ? 22 : 0) << before;
    EXPECT_EQ(Match.TeamMatchStats[1][TEAM_STAT_OFFSIDES], given ? 1 : 0) << before;
    if (given) {
      // The restart is taken from the stored offside position, x 4000, and not from x 5000, where
      // the offender stands by now.
      EXPECT_EQ(Match.RestartSpot.x, 4000);
    } else {
      EXPECT_EQ(Match.OffsidePending, 0);
    }
  }
}

TEST_F(MatchTickTest, TheTicksSinceTheSetUpHoldAtTheirLargestAndNeverWrap) {
  // A match longer than 32,767 ticks (every match of 15 minutes or more)
  // must not read as one whose ball was only just kicked.
  struct Case {
    std::int16_t before, after;
  };
  for (const Case c : {Case{0, 1}, Case{32766, 32767}, Case{32767, 32767}}) {
    // Writing the counter directly reaches the limit without running 32,767 ticks.
    MatchTick.TicksSinceKick = c.before;
    UpdateMatch();
    EXPECT_EQ(MatchTick.TicksSinceKick, c.after) << c.before;
  }
}

// The offender is number 15, of team 1. While his own team has the ball the watch counts on from 3
// to 4; once possession passes to team 0 it drops to 0 and no restart is given.
TEST_F(MatchTickTest, AnOffsideWatchEndsWhenTheOtherTeamHasTheBall) {
  PlayerRecord& offender = Match.MatchPlayers[15];
  offender.position = {5000, 0, 5000};
  Ball.BallState.position = {9000, 0, 9000};
  Match.OffsidePlayer = &offender;
  Match.OffsidePending = 3;
  Match.PossessionTeam = 1;
  UpdateMatch();
  EXPECT_EQ(Match.OffsidePending, 4);  // far from the ball: still watched
  Match.PossessionTeam = 0;
  UpdateMatch();
  EXPECT_EQ(Match.OffsidePending, 0);
  EXPECT_EQ(Match.RestartCode, 0);
}

TEST_F(MatchTickTest, TheRestartDelayWaitsAtOneForTheCommentaryOffline) {
  struct Case {
    std::int16_t delay;
    bool network;
    std::int16_t expected;
  } cases[] = {{-3, false, -2}, {0, false, 0}, {5, false, 4}, {1, false, 0}, {2, true, 1},
               {1, true, 1}, {-1, true, 0}};
  // No phrase is streaming in this build, so offline the delay counts down
  // through 1; in a network game it always stops at 1.
  for (const Case& c : cases) {
    // The delay moves towards 0 from either side: -3 becomes -2 and -1 becomes 0, and the stop at
    // 1 concerns positive delays only.
    Match.RestartDelay = c.delay;
    NetGame.NetworkGame = c.network ? 1 : 0;
    UpdateMatch();
    EXPECT_EQ(Match.RestartDelay, c.expected) << c.delay << " " << c.network;
  }
}

TEST_F(MatchTickTest, AStandingPlayerKnocksALowBallBackAtHalfSpeed) {
  struct Case {
    std::int16_t clip;
    std::int16_t ball_y;
    bool blocks;
  } cases[] = {{0, 0, true}, {2, 100, true}, {3, 0, true}, {41, 0, false}, {154, 0, false},
               {0, 460, false}};
  // Number 14 is in team 1, so a block shows as possession passing from 0 to 1. Clips 0, 2 and 3
  // block and 41 and 154 do not; with clip 0 a ball at height 0 is stopped and one at 460 passes
  // over.
  for (const Case& c : cases) {
    PlayerRecord& p = Match.MatchPlayers[14];
    p.clip = c.clip;
    p.clip_record = &ClipRecordFor(c.clip);
    p.position = {7000, 0, 7000};
    Match.PossessionTeam = 0;
    // A block in the case before has already given team 1 the ball, so possession, the kick flag
    // and both holders are set back before the next ball is played.
    Match.KickFlag = 0;
    Match.BallHolder = nullptr;
    Match.PreviousBallHolder = nullptr;
    // The ball arrives 100 away after this tick's step.
    Ball = BallBlock{};
    Ball.BallState.position = {6900, c.ball_y, 7000};
    Ball.BallState.velocity_x = 0;
    Ball.BallState.velocity_z = 4000;
    // Replaces the z set above: the ball starts 15 short of the player's line, and its velocity
    // carries it level with him within the tick.
    Ball.BallState.position.z = static_cast<std::int16_t>(7000 - 15);
    UpdateMatch();
    if (c.blocks) {
      EXPECT_EQ(Match.PossessionTeam, 1) << c.clip;
      EXPECT_LT(Ball.BallState.velocity_z, 0) << c.clip;
    } else {
      EXPECT_EQ(Match.PossessionTeam, 0) << c.clip << " " << c.ball_y;
      EXPECT_GT(Ball.BallState.velocity_z, 0) << c.clip;
    }
  }
}

TEST_F(MatchTickTest, GoalsAreLoggedUpTo70AndAlwaysCounted) {
  PlayerRecord& scorer = Match.MatchPlayers[9];
  Match.BallHolder = &scorer;
  // At 1500 clock units to the minute, 18007 falls in minute 12; the 7 left over shows that the
  // division rounds down.
  Match.MatchClock = 1500 * 12 + 7;
  // The log slot follows from the goals of both teams together. With 69 already scored the next
  // goal takes slot 69, the last of the 70.
  Match.TeamScore[0] = 69;
  RecordGoal(0);
  EXPECT_EQ(Match.TeamScore[0], 70);
  EXPECT_EQ(Match.GoalLog[69].minute, 12);
  EXPECT_EQ(Match.GoalLog[69].controller, kNoGoalController);
  EXPECT_EQ(Match.RestartCode, 8);
  EXPECT_EQ(Match.StoppageTimer, 1);
  RecordGoal(1);  // the 71st: counted, not logged
  EXPECT_EQ(Match.TeamScore[1], 1);
  EXPECT_EQ(Match.RestartCode, 24);
  EXPECT_EQ(Match.TeamMatchStats[1][TEAM_STAT_GOALS], 1);
  EXPECT_EQ(Match.PlayerMatchStats[9].goals, 1);
  // Number 9 plays for team 0, so the goal for team 1 is an own goal and his ordinary tally stays
  // at 1.
  EXPECT_EQ(Match.PlayerMatchStats[9].own_goals, 1);
  EXPECT_EQ(scorer.queued_clip, 44);
  // No controller steers the scorer, so his goals fall to entry 8, the value HolderController
  // starts with.
  EXPECT_EQ(Match.ControllerGoals[8].for_own_team, 1);
  EXPECT_EQ(Match.ControllerGoals[8].into_own_net, 1);
}

// The controlled player 3 is there as a decoy: credit has to go to the last kicker, who gains a
// shot along with the goal.
TEST_F(MatchTickTest, AGoalWithNobodyOnTheBallGoesToTheLastKicker) {
  PlayerRecord& kicker = Match.MatchPlayers[16];
  PlayerRecord& controlled = Match.MatchPlayers[3];
  Control(controlled, 0, 0);
  Match.LastKicker = &kicker;
  RecordGoal(1);
  EXPECT_EQ(Match.GoalScorer, &kicker);
  EXPECT_EQ(Match.PlayerMatchStats[16].goals, 1);
  EXPECT_EQ(Match.PlayerMatchStats[16].shots, 1);

  Match.LastKicker = nullptr;
  Match.BallHolder = nullptr;  // the first goal's restart gave its scorer the ball
  RecordGoal(0);  // nobody to credit: the score and the log only
  EXPECT_EQ(Match.GoalScorer, nullptr);
  EXPECT_EQ(Match.TeamScore[0], 1);
  EXPECT_EQ(Match.GoalLog[1].controller, kNoGoalController);
}

// The hooks below are lambdas without captures, so what they hear has to be kept outside the test
// body.
std::vector<std::string> heard;

TEST_F(MatchTickTest, TheEngineTellsThePresentationThroughItsTable) {
  MatchPresentation.OnGoalScoredHook = [](std::int32_t side) {
    heard.push_back("goal scored " + std::to_string(side));
  };
  MatchPresentation.PlayCrowdReaction = [](std::int32_t sample, std::int32_t, std::int32_t,
                                           std::int32_t fade) {
    heard.push_back("crowd " + std::to_string(sample) + " " + std::to_string(fade));
  };
  MatchPresentation.CommentOnGoal = [](const PlayerRecord* scorer) {
    heard.push_back("remark on " + std::to_string(scorer ? scorer->index : -1));
  };
  MatchPresentation.UpdateGoalNets = [] { heard.push_back("nets"); };
  Match.BallHolder = &Match.MatchPlayers[20];
  MatchTick.PenaltyKickTicks = 1;  // a penalty's goal is remarked on at once
  RecordGoal(1);
  // Comparing the whole list checks the order of the calls as well as that nothing else was heard.
  EXPECT_EQ(heard, (std::vector<std::string>{"goal scored 1", "crowd 9 3", "remark on 20"}));
  heard.clear();
  UpdateMatch();
  // The remark was already made with the goal, so the next tick must not repeat it.
  EXPECT_EQ(heard, (std::vector<std::string>{"nets"}));
}

TEST_F(MatchTickTest, TheKickOffFollowsTheCelebration) {
  PlayerRecord& scorer = Match.MatchPlayers[9];
  scorer.position = {3000, 0, 3000};
  scorer.kick_off = {20000, 0, 9000};
  Match.BallHolder = &scorer;
  RecordGoal(0);
  int ticks = 0;
  // RecordGoal starts the timer at 1 and the kick-off sets it back to 0. The bound of 400 keeps a
  // timer that never ends from hanging the test.
  while (Match.StoppageTimer != 0 && ticks < 400) {
    UpdateMatch();
    ++ticks;
    if (Match.StoppageTimer == 122) {
      // Moved to the far corner for the celebration.
      EXPECT_EQ(scorer.origin.x, 28672 - 4096);
      EXPECT_EQ(scorer.origin.z, 18432 - 4096);
      EXPECT_EQ(Match.SetPieceCamera, 5);
    }
  }
  EXPECT_EQ(ticks, 180);
  EXPECT_EQ(Match.RestartCode, 17);  // team 1 kicks off after team 0 scored
  EXPECT_EQ(scorer.position.x, 20000);
  EXPECT_EQ(Ball.BallState.position.x, 14336);
  EXPECT_EQ(Match.BallPlaced, 1);
}

TEST_F(MatchTickTest, AFullDrawChoosesTheCelebratingTeamByOneDraw) {
  Match.PeriodCode = 28;
  // Works out the random state the tick should leave. The draws are made on the live block, then
  // the swap puts the untouched state back and keeps the advanced one in expected. One draw picks
  // the team and 44 more follow, so a single draw too many or too few in the scene fails the
  // comparison.
  MatchRandomBlock expected = MatchRandom;
  std::swap(MatchRandom, expected);
  const bool team0 = NextRandom() < 16384;
  for (int i = 0; i < 11 * 4; ++i) NextRandom();
  std::swap(MatchRandom, expected);
  UpdateMatch();
  EXPECT_EQ(Match.PeriodCode, 30);
  EXPECT_EQ(Match.SetPieceCamera, 6);
  EXPECT_EQ(std::memcmp(expected.MatchRandomState, MatchRandom.MatchRandomState, 16), 0);
  // The team not chosen leaves the pitch; the first player of each side stands for his team.
  const int stay = team0 ? 0 : 11;
  const int leave = team0 ? 11 : 0;
  EXPECT_EQ(Match.MatchPlayers[leave].active, 0);
  EXPECT_EQ(Match.MatchPlayers[stay].active, 1);
  const std::int16_t clip = Match.MatchPlayers[stay].clip;
  EXPECT_TRUE(clip == 184 || clip == 12);
  EXPECT_GE(Match.MatchPlayers[stay].position.x, 28672 - 3072 - 1024);
  // The scene plays 125 ticks in all (the first with its start), then the
  // match is over.
  for (int i = 0; i < 124; ++i) UpdateMatch();
  EXPECT_EQ(Match.PeriodCode, 30);
  UpdateMatch();
  EXPECT_EQ(Match.PeriodCode, 22);
  // Period 22 is final: further ticks still raise the tick counter but start no new scene.
  const std::int32_t ticks = Match.MatchTickCounter;
  UpdateMatch();
  EXPECT_EQ(Match.MatchTickCounter, ticks + 1);
  EXPECT_EQ(Match.PeriodCode, 22);
}

// Player 1 owns slots 10 to 19. His cursor moves from 0 to 1 before the print is laid, so the
// first one lands in slot 11.
TEST_F(MatchTickTest, FootprintsAreLaidInSnowOnly) {
  // An outfield player: the keepers turn to the ball as they are stepped.
  PlayerRecord& p = Match.MatchPlayers[1];
  p.position.x = 1000;
  p.clip_clock = 0;  // the first tick of a cycle
  p.facing_cos = 4096;
  UpdateMatch();
  EXPECT_EQ(MatchTick.FootprintLife[11], 0);
  settings_.Weather = 3;
  UpdateMatch();
  EXPECT_EQ(MatchTick.FootprintCursor[1], 1);
  // The print is laid and then fades within the same tick, which leaves 44 of its 45 ticks.
  EXPECT_EQ(MatchTick.FootprintLife[11], kFootprintLife - 1);
  EXPECT_EQ(MatchTick.Footprints[11].x, 1000);
  EXPECT_EQ(MatchTick.Footprints[11].heading, 0);
  Match.PeriodCode = 1;  // mirrored for the second half
  p.clip_clock = 0;      // his clip has moved on: a cycle starts again
  UpdateMatch();
  // The player has not moved: the second half mirrors x to 27672 and turns the heading by 2048.
  EXPECT_EQ(MatchTick.Footprints[12].x, 28672 - 1000);
  EXPECT_EQ(MatchTick.Footprints[12].heading, 2048);
}

TEST_F(MatchTickTest, PossessionIsCountedForTheHolderAndTheTeam) {
  PlayerRecord& holder = Match.MatchPlayers[4];
  Match.BallHolder = &holder;
  ControllerSlots.ControllerCount = 1;
  ControllerSlots.Controllers[0].LatchedButtons = 3;
  UpdateMatch();
  EXPECT_EQ(Match.PreviousBallHolder, &holder);
  // The tick that finds a new holder starts his count at 0 and clears the latched buttons.
  EXPECT_EQ(Match.PossessionTicks, 0);
  EXPECT_EQ(ControllerSlots.Controllers[0].LatchedButtons, 0);
  for (int i = 0; i < 300; ++i) UpdateMatch();
  // The holder's count stops at 250, while the team's total has no such stop here and includes the
  // first tick: 1 + 300 = 301.
  EXPECT_EQ(Match.PossessionTicks, 250);
  EXPECT_EQ(Match.TeamMatchStats[0][TEAM_STAT_POSSESSION_TICKS], 301);
}

}  // namespace
