// The commentary's triggers on scripted match states: the score-line
// remarks, the pass watch, the goal call and the look back through the
// replay ring, and where the remarks draw the match's random numbers.
#include "session/commentary_triggers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "match/match_clock.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/player_animation.h"
#include "records/commentary_phrases.h"
#include "session/commentary.h"
#include "session/commentary_test_support.h"

namespace {

class Triggers : public CommentaryTest {
 protected:
  static void Score(std::int16_t home, std::int16_t away) {
    Match.TeamScore[0] = home;
    Match.TeamScore[1] = away;
  }
  // One tick of the possession watch as the commentary runs it.
  static void WatchTick() {
    // The watch compares the match with the snapshot of the tick before, so the snapshot comes
    // second; taken first, it would equal the present state and no change would show.
    PossessionRemarks();
    TakeCommentarySnapshot();
  }
};

TEST_F(Triggers, TheHalfAndFullTimeRemarksSayTheScoreLine) {
  // Half time and full time part the leads differently. At half time 2-0 shares 164 with 1-0, and
  // 4-0 moves to 166; at full time 1-0 has 170 to itself, and 2-0 already has the 172 of 4-0. The
  // away side's numbers follow the same pattern.
  struct Case {
    std::int16_t home, away;
    std::int32_t half_time, full_time;
  } const cases[] = {
      {0, 0, 162, 168}, {2, 2, 163, 169}, {1, 0, 164, 170}, {2, 0, 164, 172}, {3, 1, 164, 172},
      {4, 0, 166, 172}, {0, 1, 165, 171}, {0, 2, 165, 173}, {0, 3, 167, 173},
  };
  for (const Case& c : cases) {
    Score(c.home, c.away);
    Hush();
    CommentOnHalfTimeScore();
    EXPECT_EQ(Live().TwoPartState, 2);
    EXPECT_EQ(Live().FirstEvent, 72);
    EXPECT_EQ(Live().SecondEvent, c.half_time) << c.home << "-" << c.away;
    EXPECT_EQ(Live().Priority, 3);
    Hush();
    CommentOnFullTimeScore();
    EXPECT_EQ(Live().FirstEvent, 22);
    EXPECT_EQ(Live().SecondEvent, c.full_time) << c.home << "-" << c.away;
  }
}

// A pass from a set piece: the taker kicks it from his feet, it flies, and
// the man it was aimed at takes it at his feet.
class SetPiecePass : public Triggers {
 protected:
  static constexpr int kTaker = 5, kReceiver = 7;

  // Plays the pass over three watched ticks: the taker holds the ball, the ball flies with a
  // receiver named, the receiver holds it. Team 0 attacks towards low x, so a `receiver_x` below
  // the taker's 16000 is a forward pass.
  void Pass(std::int16_t receiver_x, std::int32_t completed_before) {
    PlayerRecord& taker = Match.MatchPlayers[kTaker];
    PlayerRecord& receiver = Match.MatchPlayers[kReceiver];
    taker.position.x = 16000;
    taker.action_class = ACTION_KICK_AT_FEET;
    Match.BallHolder = &taker;
    Match.KickFlag = 1;  // team 0's holder has the ball at his feet
    Match.PossessionTeam = 0;
    // This tick puts the taker, ball at his feet, into the snapshot; the next one can then see the
    // kick as a change and start the pass.
    WatchTick();
    Match.KickFlag = 0;
    Match.PassReceiver = &receiver;
    WatchTick();
    EXPECT_EQ(CommentaryTriggers.PassState, kSetPiecePass);
    // Set only once the pass is under way, so the count is the one the case asks for, whatever
    // earlier calls of Pass left behind.
    CommentaryTriggers.PassCounters[0] = completed_before;
    receiver.position.x = receiver_x;
    Ball.BallState.position.x = receiver_x;
    Match.BallHolder = &receiver;
    Match.PassReceiver = nullptr;
    Match.KickFlag = 1;
    // Seeded just before the tick that decides the remark, so that no draw of the earlier ticks
    // comes between the seed and the choice.
    SeedPassing(25);  // the remarks of passes pass one time in four
    WatchTick();
  }
};

TEST_F(SetPiecePass, DeepInTheAttackingQuarterItIsThatWhateverTheCounters) {
  // The counts lie on both sides of the limit that matters further out, yet 29 comes each time.
  // The pass itself is still counted, so 9 becomes 10.
  for (const std::int32_t completed : {0, 2, 3, 9}) {
    Hush();
    Pass(5000, completed);
    EXPECT_EQ(Live().PendingEvent, 29) << completed << " passes before";
    EXPECT_EQ(CommentaryTriggers.PassCounters[0], completed + 1);
    EXPECT_EQ(CommentaryTriggers.PassState, kNoPass);
  }
}

TEST_F(SetPiecePass, FurtherOutAForwardPassCountsOnlyAfterThreeCompleted) {
  // From 16000 to 12000 is 4000 forward but short of the attacking quarter, so here the counter
  // decides: 3 completed before give 28, 1 gives only the name.
  Pass(12000, 3);
  EXPECT_EQ(Live().PendingEvent, 28);
  Hush();
  Pass(12000, 1);
  EXPECT_EQ(Live().PendingEvent, 180) << "only the receiver's name";
}

TEST_F(Triggers, LosingTheBallCountsAgainstTheTeamAndIsSaid) {
  PlayerRecord& passer = Match.MatchPlayers[4];
  passer.position.x = 20000;  // team 0 far from the end it attacks
  Match.BallHolder = &passer;
  Match.PossessionTeam = 0;
  Match.KickFlag = 1;
  passer.action_class = ACTION_KICK_AT_FEET;
  WatchTick();
  Match.KickFlag = 0;
  Match.PassReceiver = &Match.MatchPlayers[6];
  WatchTick();
  // A loss takes one off the count and does not clear it: 4 becomes 3.
  CommentaryTriggers.PassCounters[0] = 4;
  // Player 15 was not the one aimed at, and the possession changes sides with him, so the pass
  // under way ends as lost.
  Match.BallHolder = &Match.MatchPlayers[15];
  Match.PossessionTeam = 1;
  SeedPassing(25);
  WatchTick();
  EXPECT_EQ(CommentaryTriggers.PassCounters[0], 3);
  EXPECT_EQ(Live().PendingEvent, 39);
}

class GoalCalls : public Triggers {
 protected:
  static constexpr int kScorer = 9;
  void SetUp() override {
    Match.GoalScorer = &Match.MatchPlayers[kScorer];
    Match.RestartCode = RESTART_AFTER_GOAL;  // team 0 scored
    Match.PossessionTeam = 0;
  }
  static void Shot(std::int16_t clip, std::uint8_t goals) {
    Match.PlayerMatchStats[kScorer].goals = goals;
    // Starts from a blank analysis, so only the holder, the clip and the goal tally can decide the
    // call and nothing carries over from the case before.
    CommentaryTriggers.LastShot = ShotAnalysis{};
    CommentaryTriggers.LastShot.HolderId = kScorer;
    CommentaryTriggers.LastShot.ReceptionClip = clip;
  }
};

TEST_F(GoalCalls, AHatTrickIsCalledBeforeAnyRuleOfTheShot) {
  struct Case {
    std::int16_t clip;
    std::uint8_t goals;
    std::int32_t call;
  } const cases[] = {
      {20, 3, 110}, {20, 2, 33}, {31, 1, 44}, {45, 4, 44}, {34, 3, 110}, {71, 1, 35}, {2, 1, 40},
  };
  for (const Case& c : cases) {
    Hush();
    Shot(c.clip, c.goals);
    GoalCall();
    EXPECT_EQ(Live().PendingEvent, c.call) << "clip " << c.clip << ", goals " << int{c.goals};
  }
}

TEST_F(GoalCalls, AGoalForTheSideWithoutTheBallIsAnOwnGoal) {
  Shot(2, 1);
  // The restart code still says team 0 scored; possession with team 1 contradicts it, and GoalCall
  // takes that as an own goal.
  Match.PossessionTeam = 1;
  GoalCall();
  EXPECT_EQ(Live().PendingEvent, 42);
  EXPECT_EQ(ChooseReplayRemark(), 137);
  EXPECT_EQ(CommentaryTriggers.OwnGoal, 0) << "the flag is the replay remark's to clear";
  // The first choice used the flag up, so a second one for the same goal falls through to the
  // rules of the shot.
  EXPECT_NE(ChooseReplayRemark(), 137);
}

// A move the ring kept: a pass called for and played, held at the feet,
// then struck first time into the net.
class LastShot : public CommentaryTest {
 protected:
  static constexpr int kPasser = 4, kScorer = 9;

  // Records one frame. Only the holder, the flag and the ball are set here, so restart, receiver,
  // caller and actions must be set before the ticks they belong to. The fixed z keeps all
  // distances along x.
  static void Tick(int holder, std::int16_t kick_flag, std::int16_t ball_x) {
    Match.BallHolder = &Match.MatchPlayers[holder];
    Match.KickFlag = kick_flag;
    Ball.BallState.position.x = ball_x;
    Ball.BallState.position.z = Pitch.PitchCentreZ;
    RecordReplayFrame();
  }

  // `caller`: who called for the pass, -1 none.
  static void PlayTheMove(int caller) {
    // The corner's taker on his kick: ticks the ring keeps.
    Match.RestartCode = RESTART_CORNER;
    Match.RestartTaker = &Match.MatchPlayers[kPasser];
    Match.MatchPlayers[kPasser].action_class = ACTION_KICK_FROM_START;
    for (int t = 0; t < 3; ++t) Tick(kPasser, 1, 12000);
    Match.RestartCode = RESTART_NONE;
    Match.RestartTaker = nullptr;
    Match.PassReceiver = &Match.MatchPlayers[kScorer];
    // The caller is set only for the five frames of flight and cleared at the reception, so the
    // analysis can learn of him only from the ring.
    Kicks.ReturnPassPlayer = caller < 0 ? nullptr : &Match.MatchPlayers[caller];
    for (int t = 0; t < 5; ++t) Tick(kPasser, 0, static_cast<std::int16_t>(11000 - 200 * t));
    Match.PassReceiver = nullptr;
    Kicks.ReturnPassPlayer = nullptr;
    Match.MatchPlayers[kScorer].action_class = ACTION_DRIBBLE;
    for (int t = 0; t < 30; ++t) Tick(kScorer, 1, static_cast<std::int16_t>(10000 - 50 * t));
    Match.MatchPlayers[kScorer].action_class = ACTION_VOLLEY;
    Match.MatchPlayers[kScorer].clip = 31;
    // Ten frames from 8000 down to 3500 have nine steps between them, hence a run of 9 * 500 =
    // 4500 at 500 a frame.
    for (int t = 0; t < 10; ++t) Tick(kScorer, 0, static_cast<std::int16_t>(8000 - 500 * t));
  }
};

// The ring holds, newest first, 10 frames of shot, 30 of hold, 5 of flight and 3 of corner. The
// corner shows as the phase's restart but not the reception's, since it was over before the scorer
// had the ball.
TEST_F(LastShot, TheRingGivesTheShotTheHoldAndThePassThatCameBefore) {
  PlayTheMove(kScorer);
  AnalyseLastShot();
  const ShotAnalysis& s = CommentaryTriggers.LastShot;
  EXPECT_EQ(s.HolderId, kScorer);
  EXPECT_EQ(s.ReceptionClip, 31);
  EXPECT_EQ(s.ReceptionAction, ACTION_VOLLEY);
  EXPECT_EQ(s.ReceptionRestart, RESTART_NONE);
  EXPECT_EQ(s.RunDistance, 9 * 500);
  EXPECT_EQ(s.RunPerFrame, 500);
  EXPECT_EQ(s.HeldFrames, 30);
  EXPECT_EQ(s.PassInFlight, 1);
  EXPECT_EQ(s.CallerId, kScorer);
  EXPECT_EQ(s.PreviousAction, ACTION_DRIBBLE);
  EXPECT_EQ(s.PhaseRestart, RESTART_CORNER);
  EXPECT_EQ(ChooseReplayRemark(), 135) << "he called for it";
}

TEST_F(LastShot, ACallBySomebodyElseLeavesOnlyThePassInFlight) {
  // Player 5 calls while the ball goes to player 9. The caller counts only when he is the scorer
  // himself, so the remark is 142 for the pass and not 135.
  PlayTheMove(kPasser + 1);
  AnalyseLastShot();
  EXPECT_EQ(CommentaryTriggers.LastShot.CallerId, -1);
  EXPECT_EQ(CommentaryTriggers.LastShot.PassInFlight, 1);
  EXPECT_EQ(ChooseReplayRemark(), 142);
  PlayTheMove(-1);
  AnalyseLastShot();
  EXPECT_EQ(CommentaryTriggers.LastShot.CallerId, -1);
}

TEST_F(LastShot, AnEmptyRingGivesNothingToRemarkOn) {
  AnalyseLastShot();
  EXPECT_EQ(CommentaryTriggers.LastShot.HolderId, -1);
  EXPECT_EQ(CommentaryTriggers.LastShot.RunDistance, 0);
}

// How many of the match's random numbers a call drew.
template <typename Call>
int DrawsOf(Call call) {
  // Counts draws by replay: keeps the state before and after the call, rewinds, then steps the
  // generator until the two states agree. It finds up to seven draws and gives -1 beyond that. On
  // a match the stream stands where the call left it, so successive counts run on.
  const MatchRandomBlock before = MatchRandom;
  call();
  const MatchRandomBlock after = MatchRandom;
  MatchRandom = before;
  for (int n = 0; n < 8; ++n) {
    if (std::equal(std::begin(MatchRandom.MatchRandomState), std::end(MatchRandom.MatchRandomState),
                   std::begin(after.MatchRandomState)))
      return n;
    NextRandom();
  }
  return -1;
}

TEST_F(Triggers, RemarksDrawTheMatchsNumbersWhereTheyDecide) {
  SeedRandom(5);
  EXPECT_EQ(DrawsOf(SayEarlyLeadRemark), 1);
  EXPECT_EQ(DrawsOf(SayEarlyLeadRemark), 1) << "at every call";
  EXPECT_EQ(DrawsOf([] { SayPlayEvent(89); }), 1);
  EXPECT_EQ(DrawsOf([] { SayPlayEvent(91); }), 0);
  EXPECT_EQ(DrawsOf(CommentOnRestart), 0) << "no offender";
  PlayerRecord& offender = Match.MatchPlayers[3];
  Match.FoulingPlayer = &offender;
  offender.action_class = ACTION_TACKLE;
  EXPECT_EQ(DrawsOf(CommentOnRestart), 0) << "a tackle says 86 alone";
  offender.action_class = ACTION_RUN_TO_TARGET;
  Match.CardKind = 0;
  EXPECT_EQ(DrawsOf(CommentOnRestart), 1);
  // The foul stays as it was and only the card changes, so the second draw is the card's own.
  Match.CardKind = 1;
  EXPECT_EQ(DrawsOf(CommentOnRestart), 2) << "again for a card";
  ResetCommentaryRepeats();
  EXPECT_EQ(DrawsOf(SayRepeatRemark), 0) << "the first side-step";
  EXPECT_EQ(DrawsOf(SayRepeatRemark), 1) << "from the second on";
  Score(1, 1);
  EXPECT_EQ(DrawsOf(CommentOnPenaltyAward), 0) << "not late";
  Match.PeriodCode = PERIOD_SECOND_HALF;
  // Lateness needs the second half as well as the clock. The same 1-1 drew nothing before these
  // two lines, and 2-1 draws nothing after them, so late and level must hold together.
  Match.MatchClock = 86 * Match.ClockMarks[0];
  EXPECT_EQ(DrawsOf(CommentOnPenaltyAward), 1) << "late and level";
  Score(2, 1);
  EXPECT_EQ(DrawsOf(CommentOnPenaltyAward), 0) << "late, not level";
}

TEST_F(Triggers, AWaitingSetPieceDrawsEvery256Ticks) {
  PlayerRecord& taker = Match.MatchPlayers[6];
  Match.RestartTaker = &taker;
  Match.RestartCode = RESTART_THROW_IN;
  Match.BallPlaced = 1;
  SeedRandom(9);
  int draws = 0;
  // 1024 ticks hold four spans of 256, one draw each; the timer itself runs on to 1024 and does
  // not wrap at a remark.
  for (int t = 0; t < 1024; ++t) draws += DrawsOf(PeriodicRestartRemark);
  EXPECT_EQ(draws, 4);
  EXPECT_EQ(CommentaryTriggers.PeriodicTimer, 1024);
  taker.action_class = ACTION_KICK_AT_FEET;
  PeriodicRestartRemark();
  EXPECT_EQ(CommentaryTriggers.PeriodicTimer, 0) << "the taker kicks: the wait is over";
  // The taker is idle again, so only the kick-off code can account for the silence; 600 ticks of a
  // throw-in would have drawn twice more.
  taker.action_class = ACTION_IDLE;
  Match.RestartCode = RESTART_KICK_OFF;
  for (int t = 0; t < 600; ++t) draws += DrawsOf(PeriodicRestartRemark);
  EXPECT_EQ(draws, 4) << "a kick-off waits without remarks";
}

TEST_F(Triggers, TheScoreRemarkComesOncePerMatch) {
  int said = 0;
  Match.MatchClock = 35000 - 30;
  MatchClockWords.MatchClockStep = 30;
  for (int minute = 0; minute < 40; ++minute) {
    // The last tick before the minute changes.
    Match.MatchClock = (Match.MatchClock / 1500 + 1) * 1500 - 1;
    Hush();
    // Seeded alike for each minute, so it is the said flag and not the run of the numbers that
    // keeps the count at one.
    SeedPassing(0);
    ClockRemarks();
    const std::int32_t e = Live().PendingEvent;
    if (e == 178 || e == 179 || (e >= 156 && e <= 161)) ++said;
    Match.MatchClock += 30;
  }
  EXPECT_EQ(said, 1);
  EXPECT_EQ(CommentaryTriggers.ScoreRemarkSaid, 1);
}

}  // namespace
