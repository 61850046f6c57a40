/*
 * Drives the clock functions against the global match state and checks the clock's step, its
 * marks, stoppage time, period changes, fatigue and the computer teams' decisions. The fixture
 * resets the shared state before each test and swaps the remark hooks for ones that record the
 * calls; RunningAt then puts the play in a period at a chosen clock value. The fixture sets up a
 * ten-minute match at 25 ticks a second, where the step is 9 and a minute is 1500 units. Where
 * chance plays a part, a test counts the draws or arranges the next one, so the outcome does not
 * rest on luck.
 */
#include "match/match_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/ball_stage.h"
#include "match/camera_words.h"
#include "match/match_fixture_test_support.h"
#include "match/match_tick.h"
#include "match/random_draws_test_support.h"
#include "match/restarts.h"
#include "match/session_words.h"

namespace {

constexpr std::int32_t kMinute = 1500;  // one match minute at 25 ticks a second

// Kept outside the fixture because the hook lambdas below capture nothing and can reach only
// variables with static storage.
std::vector<int> said_events;
int half_time_remarks = 0;
int full_time_remarks = 0;

class MatchClockTest : public ::testing::Test, public MatchFixture {
 protected:
  // The blocks are globals that outlive a test, so they are reset here. The session comes before
  // SetMatchClockMarks, which reads the tick rate, and the length in the settings must match its
  // argument: the step comes from the argument and the stoppage divisor from the settings.
  MatchClockTest() {
    MatchSession = MatchSessionBlock{};
    MatchClockWords = MatchClockBlock{};
    Restarts = RestartsBlock{};
    MatchCamera = MatchCameraBlock{};
    FoulState = FoulStateBlock{};
    MatchTick = MatchTickBlock{};
    said_events.clear();
    half_time_remarks = 0;
    full_time_remarks = 0;
    MatchPresentation.SayEvent = [](std::int32_t event, std::int32_t, std::int32_t) {
      said_events.push_back(event);
    };
    MatchPresentation.CommentOnHalfTimeScore = [] { ++half_time_remarks; };
    MatchPresentation.CommentOnFullTimeScore = [] { ++full_time_remarks; };
    settings_.MatchLength = 10;
    SetMatchClockMarks(10);
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      p.index = static_cast<std::int16_t>(k);
      p.team = k < 11 ? 0 : 1;
      p.active = 1;
      p.energy = 32000;
    }
  }

  // Play running in `period` at `clock`, with no restart pending.
  void RunningAt(std::int16_t period, std::int32_t clock, std::int32_t ticks_since_restart) {
    Match.PeriodCode = period;
    Match.MatchClock = clock;
    Match.TicksSinceRestart = ticks_since_restart;
    // A pending restart would make IsPeriodTimeOver answer 0 before it looks at the clock.
    // StoppageTime is left as the caller set it.
    Match.RestartCode = RESTART_NONE;
    Match.ClockStopped = 0;
  }
};

TEST_F(MatchClockTest, TheStepFollowsTheMatchLengthAndStandsInPractice) {
  // The step is 90 / minutes rounded down, so 20 minutes gives 4, not 4.5. The length is passed as
  // the argument; the settings supply only the practice flag.
  struct Case {
    std::uint16_t flags;
    std::int32_t minutes;
    std::int32_t step;
  } cases[] = {{0, 3, 30},  {0, 5, 18}, {0, 10, 9},  {0, 15, 6}, {0, 20, 4},
               // Lengths outside 1..90 are held to it: no division by zero
               // and no match whose clock never moves.
               {0, 0, 90},  {0, 90, 1}, {0, 200, 1}, {MATCH_PRACTICE, 10, 0}};
  for (const Case& c : cases) {
    settings_.MatchFlags = c.flags;
    // Values the call must overwrite, so that the checks of 0 and stopped below mean something.
    Match.MatchClock = 777;
    Match.ClockStopped = 0;
    SetMatchClockMarks(c.minutes);
    EXPECT_EQ(MatchClockWords.MatchClockStep, c.step) << c.minutes;
    EXPECT_EQ(Match.MatchClock, 0);
    EXPECT_EQ(Match.ClockStopped, 1);
  }
}

TEST_F(MatchClockTest, TheMarksAreMinutesAtTheTickRate) {
  const std::int32_t minutes[11] = {1, 30, 43, 45, 50, 90, 95, 105, 110, 120, 125};
  for (std::int32_t rate : {25, 28}) {
    MatchSession.MatchTickRate = rate;
    ComputeClockMarks();
    for (int k = 0; k < 11; ++k) EXPECT_EQ(Match.ClockMarks[k], minutes[k] * 60 * rate) << rate;
  }
}

TEST_F(MatchClockTest, StoppageTimeGrowsWithTheRestartsUpToFiveMinutes) {
  struct Case {
    std::uint16_t length;
    std::int32_t divisor;
  } cases[] = {{3, 7}, {5, 12}, {10, 24}, {15, 36}, {20, 48}};
  for (const Case& c : cases) {
    settings_.MatchLength = c.length;
    // For length 10 the divisor is 24: 23 restarts give 1500 + 1437 = 2937, 24 give 3000, 72 give
    // 6000, and 1000 are cut to 7500. One restart below the divisor shows that a part of a minute
    // counts.
    for (std::int32_t restarts : {c.divisor - 1, c.divisor, 3 * c.divisor, 1000}) {
      Restarts.RestartCount = restarts;
      // ComputeStoppageTime returns at once when a value is already there, so it is cleared before
      // each call.
      Match.StoppageTime = 0;
      Match.AddedTimeBoardTimer = 0;
      RunningAt(PERIOD_SECOND_HALF, 88 * kMinute + 1, 0);
      ComputeStoppageTime();
      std::int32_t expected = kMinute + kMinute * restarts / c.divisor;
      if (expected > 5 * kMinute) expected = 5 * kMinute;
      EXPECT_EQ(Match.StoppageTime, expected) << c.length << " " << restarts;
      EXPECT_EQ(Match.AddedTimeBoardTimer, 250);
    }
  }
}

TEST_F(MatchClockTest, StoppageTimeIsWorkedOutOnceLateInEachHalfOnly) {
  // Equal to the divisor for ten minutes, so a calculation that is due gives two minutes, 3000.
  // The rows for the halves stand on the mark and one unit past it, since the comparison is
  // strict; the extra-time rows get none, however late.
  Restarts.RestartCount = 24;
  struct Case {
    std::int16_t period;
    std::int32_t clock;
    std::int32_t expected;
  } cases[] = {{PERIOD_FIRST_HALF, 43 * kMinute, 0},      {PERIOD_FIRST_HALF, 43 * kMinute + 1, 3000},
               {PERIOD_SECOND_HALF, 88 * kMinute, 0},     {PERIOD_SECOND_HALF, 88 * kMinute + 1, 3000},
               {PERIOD_EXTRA_FIRST, 108 * kMinute, 0},    {PERIOD_EXTRA_SECOND, 123 * kMinute, 0}};
  for (const Case& c : cases) {
    Match.StoppageTime = 0;
    RunningAt(c.period, c.clock, 0);
    ComputeStoppageTime();
    EXPECT_EQ(Match.StoppageTime, c.expected) << c.period << " " << c.clock;
  }
  // Once worked out it stays, however many restarts follow.
  Match.StoppageTime = 0;
  RunningAt(PERIOD_FIRST_HALF, 44 * kMinute, 0);
  ComputeStoppageTime();
  // Worked out anew, 200 restarts would reach the cap of 7500.
  Restarts.RestartCount = 200;
  ComputeStoppageTime();
  EXPECT_EQ(Match.StoppageTime, 3000);
}

TEST_F(MatchClockTest, APeriodEndsAfterTwoSecondsOfPlayOrAtTheHardMark) {
  struct Case {
    std::int16_t period;
    std::int32_t regular;  // the last clock value that is never over
    std::int32_t hard;     // past this it is over whatever the play
  } cases[] = {{PERIOD_FIRST_HALF, 46 * kMinute, 50 * kMinute},
               {PERIOD_SECOND_HALF, 91 * kMinute, 95 * kMinute},
               // Extra time has no stoppage time.
               {PERIOD_EXTRA_FIRST, 105 * kMinute, 110 * kMinute},
               {PERIOD_EXTRA_SECOND, 120 * kMinute, 125 * kMinute}};
  for (const Case& c : cases) {
    // Set by hand, so IsPeriodTimeOver does not compute it. It moves the regular end of the halves
    // from 45 to 46 and from 90 to 91, while the extra-time rows show that it is ignored there.
    Match.StoppageTime = kMinute;
    RunningAt(c.period, c.regular, 500);
    EXPECT_EQ(IsPeriodTimeOver(), 0) << c.period;
    RunningAt(c.period, c.regular + 1, 50);
    EXPECT_EQ(IsPeriodTimeOver(), 0) << c.period;
    RunningAt(c.period, c.regular + 1, 51);
    EXPECT_EQ(IsPeriodTimeOver(), 1) << c.period;
    RunningAt(c.period, c.hard, 0);
    EXPECT_EQ(IsPeriodTimeOver(), 0) << c.period;
    RunningAt(c.period, c.hard + 1, 0);
    EXPECT_EQ(IsPeriodTimeOver(), 1) << c.period;
    // Never while a restart is pending, even far past the mark.
    Match.RestartCode = RESTART_CORNER;
    Match.MatchClock = c.hard + 10 * kMinute;
    EXPECT_EQ(IsPeriodTimeOver(), 0) << c.period;
  }
}

TEST_F(MatchClockTest, AShortMatchEndsAtThirtyMinutes) {
  for (std::uint16_t flag : {MATCH_ATTRACT, MATCH_SHORT_GAME, std::uint16_t{0}}) {
    settings_.MatchFlags = flag;
    Match.SubstitutionState[0] = 1;
    Match.SubstitutionState[1] = 2;
    // One step of 9 takes the clock from 44997 to 45006, past the 30-minute mark. Minute 30 is not
    // divisible by 4, so no incident can touch the substitution states.
    RunningAt(PERIOD_FIRST_HALF, 30 * kMinute - 3, 0);
    UpdateMatchClock();
    const bool short_game = flag != 0;
    EXPECT_EQ(Match.PeriodCode, short_game ? PERIOD_SHORT_GAME_OVER : PERIOD_FIRST_HALF) << flag;
    EXPECT_EQ(Match.ClockStopped, short_game ? 1 : 0) << flag;
    EXPECT_EQ(Match.SubstitutionState[1], short_game ? 0 : 2) << flag;
    // The engine never leaves the short match's end.
    if (short_game) {
      HandlePeriodEnd();
      EXPECT_EQ(Match.PeriodCode, PERIOD_SHORT_GAME_OVER);
    }
  }
}

TEST_F(MatchClockTest, TheWhistleEndsEachPeriodWithItsCodeAndRemark) {
  constexpr int kNone = -1;
  // The clocks stand one unit past the hard mark, so a period ends with no running ticks at all.
  // Event 26 is the extra-time remark; a level score with a shoot-out to follow has neither remark
  // nor comment, because the match is still open.
  struct Case {
    std::int16_t period;
    std::int32_t clock;
    std::uint16_t flags;
    std::int16_t goals1;
    std::int16_t pending;
    int event;  // said, or kNone
    int half_time;
    int full_time;
  } cases[] = {
      {PERIOD_FIRST_HALF, 50 * kMinute + 1, 0, 0, PERIOD_END_FIRST_HALF, kNone, 1, 0},
      {PERIOD_SECOND_HALF, 95 * kMinute + 1, MATCH_EXTRA_TIME, 0, PERIOD_END_NORMAL_TIME, 26, 0, 0},
      {PERIOD_SECOND_HALF, 95 * kMinute + 1, MATCH_EXTRA_TIME, 1, PERIOD_END_NORMAL_TIME, kNone, 0, 1},
      {PERIOD_SECOND_HALF, 95 * kMinute + 1, MATCH_SHOOT_OUT_WHEN_LEVEL, 0, PERIOD_END_NORMAL_TIME,
       kNone, 0, 0},
      {PERIOD_SECOND_HALF, 95 * kMinute + 1, 0, 0, PERIOD_END_NORMAL_TIME, kNone, 0, 1},
      {PERIOD_EXTRA_FIRST, 110 * kMinute + 1, 0, 0, PERIOD_END_EXTRA_FIRST, kNone, 0, 0},
      {PERIOD_EXTRA_SECOND, 125 * kMinute + 1, 0, 0, PERIOD_END_EXTRA_TIME, kNone, 0, 0},
  };
  for (const Case& c : cases) {
    said_events.clear();
    half_time_remarks = full_time_remarks = 0;
    settings_.MatchFlags = c.flags;
    Match.TeamScore[0] = 0;
    Match.TeamScore[1] = c.goals1;
    Match.StoppageTime = 7;
    Match.StoppageTimer = 0;
    RunningAt(c.period, c.clock, 0);
    UpdateMatchClock();
    // The period stays the one just played; what comes next is held in PendingPeriodCode.
    EXPECT_EQ(Match.PeriodCode, c.period);
    EXPECT_EQ(Match.RestartCode, RESTART_PERIOD_OVER) << c.period;
    EXPECT_EQ(Match.PendingPeriodCode, c.pending) << c.period;
    EXPECT_EQ(Match.StoppageTimer, 1);
    EXPECT_EQ(Match.ClockStopped, 1);
    EXPECT_EQ(Match.StoppageTime, 0);
    EXPECT_EQ(said_events, c.event == kNone ? std::vector<int>{} : std::vector<int>{c.event})
        << c.period << " " << c.flags;
    EXPECT_EQ(half_time_remarks, c.half_time) << c.period;
    EXPECT_EQ(full_time_remarks, c.full_time) << c.period << " " << c.flags;
  }
}

TEST_F(MatchClockTest, EachPeriodEndLeadsToWhatFollows) {
  // Stands for flags that must come out as they went in.
  constexpr std::uint16_t kUnchanged = 0xFFFF;
  // The two shoot-out rows show the masks at work: 0x3EF0 & 0x1CA4 is 0x1CA0, and the
  // shoot-out-alone flags add 3; after extra time 0x3EF4 & 0x1C20 is 0x1C20, which becomes 0x1C23.
  struct Case {
    std::int16_t code;
    std::uint16_t flags;
    std::int16_t goals1;
    std::int16_t period;
    std::int32_t clock;  // for a period started, else -1
    std::uint16_t flags_after;
  } cases[] = {
      {PERIOD_END_FIRST_HALF, 0, 0, PERIOD_SECOND_HALF, 45 * kMinute, kUnchanged},
      // Practice has one half.
      {PERIOD_END_FIRST_HALF, MATCH_PRACTICE, 0, PERIOD_MATCH_OVER, -1, kUnchanged},
      {PERIOD_END_NORMAL_TIME, MATCH_EXTRA_TIME, 0, PERIOD_EXTRA_FIRST, 90 * kMinute, kUnchanged},
      // The golden goal comes into force with extra time.
      {PERIOD_END_NORMAL_TIME, MATCH_EXTRA_TIME | MATCH_GOLDEN_GOAL, 0, PERIOD_EXTRA_FIRST,
       90 * kMinute, MATCH_EXTRA_TIME | MATCH_GOLDEN_GOAL | MATCH_GOLDEN_GOAL_IN_FORCE},
      {PERIOD_END_NORMAL_TIME, MATCH_EXTRA_TIME, 2, PERIOD_DECIDED, -1, kUnchanged},
      {PERIOD_END_NORMAL_TIME, 0, 0, PERIOD_MATCH_OVER, -1, kUnchanged},
      // A shoot-out keeps 0x1CA4 of the flags after normal time, 0x1C20 after
      // extra time, and is then a shoot-out alone.
      {PERIOD_END_NORMAL_TIME, 0x3EF0 & ~MATCH_EXTRA_TIME & ~MATCH_PRACTICE, 0, PERIOD_SHOOT_OUT,
       120 * kMinute, 0x1CA3},
      {PERIOD_END_EXTRA_FIRST, 0, 0, PERIOD_EXTRA_SECOND, 105 * kMinute, kUnchanged},
      {PERIOD_END_EXTRA_TIME, MATCH_SHOOT_OUT_WHEN_LEVEL, 1, PERIOD_DECIDED, -1, kUnchanged},
      {PERIOD_END_EXTRA_TIME, MATCH_EXTRA_TIME, 0, PERIOD_MATCH_OVER, -1, kUnchanged},
      {PERIOD_END_EXTRA_TIME, 0x3EF4 & ~MATCH_PRACTICE, 0, PERIOD_SHOOT_OUT, 120 * kMinute, 0x1C23},
      {PERIOD_MATCH_OVER, 0, 0, PERIOD_MATCH_OVER, -1, kUnchanged},
  };
  for (const Case& c : cases) {
    ResetMatchGlobals();
    // Needed after the reset, because SetMatchFlags writes through this pointer and drops the
    // change when it is null.
    Match.CurrentMatchSettings = &settings_;
    MatchClockWords = MatchClockBlock{};
    settings_.MatchFlags = c.flags;
    Match.TeamScore[1] = c.goals1;
    Match.PeriodCode = c.code;
    // A value no period starts at, so an untouched clock can be told from a set one.
    Match.MatchClock = 12345;
    // Height 40 shows that the ball is laid on the ground, not just copied to the spot.
    Match.RestartSpot = {3000, 40, 500};
    Ball.BallState.position = {20000, 300, 9000};
    Ball.BallState.velocity_x = 700;
    HandlePeriodEnd();
    EXPECT_EQ(Match.PeriodCode, c.period) << c.code << " " << c.flags;
    EXPECT_EQ(Match.MatchClock, c.clock < 0 ? 12345 : c.clock) << c.code << " " << c.flags;
    EXPECT_EQ(settings_.MatchFlags, c.flags_after == kUnchanged ? c.flags : c.flags_after)
        << c.code << " " << c.flags;
    if (c.clock >= 0) {
      // A period starts from its kick-off on the centre spot; the shoot-out
      // from its first kick, side 0's.
      if (c.period == PERIOD_SHOOT_OUT) {
        // StartPeriod sets up a kick-off here too, but StartShootOut runs after it and leaves the
        // penalty as the restart.
        EXPECT_EQ(Match.RestartCode, RESTART_PENALTY) << c.code;
      } else {
        EXPECT_TRUE(IsRestartOfEitherTeam(Match.RestartCode, RESTART_KICK_OFF)) << c.code;
      }
      EXPECT_EQ(MatchCamera.RestartCameraTime, 4096);
    } else {
      EXPECT_EQ(Ball.BallState.position.x, 3000) << c.code;
      EXPECT_EQ(Ball.BallState.position.y, 0);
      EXPECT_EQ(Ball.BallState.velocity_x, 0);
    }
  }
}

TEST_F(MatchClockTest, ASkippedWaitPlacesThePlayersAndRestoresThePeriod) {
  // The request is a negative code that carries the period; HandlePeriodEnd takes the period out
  // of it again without starting that period anew.
  Match.PeriodCode = PlacePlayersAtOnceRequest(PERIOD_EXTRA_FIRST);
  HandlePeriodEnd();
  EXPECT_EQ(Match.PeriodCode, PERIOD_EXTRA_FIRST);
}

TEST_F(MatchClockTest, TheKickOffAlternatesFromPeriodToPeriod) {
  // The first half's kick-off is team 0's (from the walk-out); then team 1,
  // team 0 and team 1 again.
  const std::int16_t expected[] = {RestartForTeam(RESTART_KICK_OFF, 1), RESTART_KICK_OFF,
                                   RestartForTeam(RESTART_KICK_OFF, 1)};
  const std::int16_t periods[] = {PERIOD_SECOND_HALF, PERIOD_EXTRA_FIRST, PERIOD_EXTRA_SECOND};
  // The fixture leaves the toggle at 0, so the three calls find 0, 1 and 0, and team 1 kicks off
  // when it is 0.
  for (int k = 0; k < 3; ++k) {
    FoulState.FoulKind = 1;
    FoulState.AdvantageTimer = 9;
    Match.StoppageTimer = 5;
    StartPeriod(periods[k]);
    EXPECT_EQ(Match.PeriodCode, periods[k]);
    EXPECT_EQ(Match.RestartCode, expected[k]) << k;
    EXPECT_EQ(FoulState.FoulKind, 0);
    EXPECT_EQ(FoulState.AdvantageTimer, 0);
    EXPECT_EQ(Match.StoppageTimer, 0);
  }
}

TEST_F(MatchClockTest, FatigueActsOnlyForAControllerWithTheFatigueOption) {
  PlayerRecord& steered = Match.MatchPlayers[5];
  PlayerRecord& computer = Match.MatchPlayers[6];
  for (PlayerRecord* p : {&steered, &computer}) {
    // Half the fresh energy, so the energy's share of a skill falls from 48 to 24 and that of pace
    // from 97 to 48.
    p->energy = 16000;
    p->control_base = p->heading_base = p->tackling_base = 200;
    p->shooting_base = p->passing_base = p->pace_base = 200;
  }
  // The second pass takes the option away from the same player, and his skills come back to 198
  // although his energy is still 16000: they are computed from the base values.
  for (std::uint16_t options : {CONTROL_OPTION_FATIGUE, std::uint16_t{0}}) {
    Control(steered, 0, options);
    ApplyFatigue(0);
    const bool tires = options != 0;
    // 3/4 of the base plus its share of the energy (32000 for the fresh).
    EXPECT_EQ(steered.control, tires ? 150 + 24 : 198) << options;
    EXPECT_EQ(steered.passing, tires ? 174 : 198);
    EXPECT_EQ(steered.pace, tires ? 100 + 48 : 197) << options;
    EXPECT_EQ(computer.control, 198);
    EXPECT_EQ(computer.pace, 197);
  }
}

TEST_F(MatchClockTest, AMinuteTiresTheFitPlayersOfAFatigueTeamWithOneDrawEach) {
  Control(Match.MatchPlayers[3], 0, CONTROL_OPTION_FATIGUE);
  Match.MatchPlayers[4].energy = 4096;   // tires no further
  Match.MatchPlayers[15].energy = 4096;
  Match.MatchPlayers[7].countdown = 5;   // and a countdown costs 8 more
  // The generator's state is copied, twenty draws are noted, and the state is put back, so
  // ApplyFatigue gets the same twenty. Twenty are the 22 players less the two at 4096.
  const MatchRandomBlock before = MatchRandom;
  std::vector<std::int32_t> draws;
  for (int k = 0; k < 20; ++k) draws.push_back(NextRandom());
  MatchRandom = before;
  ApplyFatigue(1);
  EXPECT_EQ(DrawsSince(before), 20);
  int draw = 0;
  for (int k = 0; k < 22; ++k) {
    const PlayerRecord& p = Match.MatchPlayers[k];
    if (k == 4 || k == 15) {
      EXPECT_EQ(p.energy, 4096);
      continue;
    }
    const std::int32_t loss = (draws[draw++] + 8) & 31;
    // The players of team 1 draw too and lose nothing, so the count of draws does not tell who
    // tired.
    if (p.team == 0) {
      EXPECT_EQ(p.energy, 32000 - loss - (k == 7 ? 8 : 0)) << k;
    } else {
      EXPECT_EQ(p.energy, 32000) << k;  // no controller of his team tires it
    }
  }
}

TEST_F(MatchClockTest, FatigueAndTeamChangesStartInTheFourthMinute) {
  settings_.OptionSubstitutions = 1;
  // Each clock is advanced by 9 before the minutes are compared: 5999 becomes 6008, from minute 3
  // to 4, and 11999 becomes 12008, from 7 to 8. Substitutions are allowed here, but with energies
  // near 32000 no draw is made for one.
  struct Case {
    std::int32_t clock;
    int draws;
  } cases[] = {
      {4 * kMinute - 1, 0},   // minute 3 to 4: not yet
      {5 * kMinute - 1, 22},  // minute 4 to 5: one draw a fit player
      {5 * kMinute + 1, 0},   // within a minute: no draws
      // Minute 7 to 8: the tiring draws, then each computer team's level
      // score draws for the kind of change (no minute mark passed yet).
      {8 * kMinute - 1, 24},
  };
  for (const Case& c : cases) {
    RunningAt(PERIOD_FIRST_HALF, c.clock, 0);
    const MatchRandomBlock before = MatchRandom;
    UpdateMatchClock();
    EXPECT_EQ(DrawsSince(before), c.draws) << c.clock;
    EXPECT_EQ(Match.TicksSinceRestart, 1);
  }
}

TEST_F(MatchClockTest, ATiredPlayerIsReplacedOneTimeInFour) {
  settings_.OptionSubstitutions = 1;
  Match.MatchPlayers[14].energy = 5000;
  Match.MatchPlayers[17].energy = 5000;  // as tired, but later
  Match.MatchClock = 10 * kMinute;        // no tactics change yet
  Match.TeamScore[1] = 1;                 // ahead: no draw for the kind
  for (bool below : {true, false}) {
    Match.SubstitutionState[1] = 0;
    Match.PlayerToReplace = nullptr;
    // The score and the clock set above leave one draw in the whole call, the one for the
    // substitution, so arranging it settles the result.
    ArrangeNextDraw([below](std::int32_t r) { return (r < 8192) == below; });
    ConsiderTeamChanges(Match.TeamBStart + 1, 1);
    EXPECT_EQ(Match.SubstitutionState[1], below ? 1 : 0);
    EXPECT_EQ(Match.PlayerToReplace, below ? &Match.MatchPlayers[14] : nullptr);
  }
  // Without the option, or not tired enough, no draw is made.
  for (int pass = 0; pass < 2; ++pass) {
    settings_.OptionSubstitutions = pass == 0 ? 0 : 1;
    Match.MatchPlayers[14].energy = Match.MatchPlayers[17].energy = pass == 0 ? 5000 : 8192;
    const MatchRandomBlock before = MatchRandom;
    ConsiderTeamChanges(Match.TeamBStart + 1, 1);
    EXPECT_EQ(DrawsSince(before), 0) << pass;
  }
}

TEST_F(MatchClockTest, TheTacticsChangeByScoreAndMinute) {
  struct Case {
    std::int16_t goals0, goals1;
    std::int32_t clock;
    bool level_draw_leading;  // for level scores
    std::int32_t chance;      // in per cent, from the table
    bool change;              // the percent draw falls below the chance
    std::uint16_t formation_after;
    std::int16_t choice_after;
    int draws;
  } cases[] = {
      // Team 0 trails by one at 86': trailing moves row 0 to row 1.
      {0, 1, 86 * kMinute, false, 40, true, 6, 0, 1},
      {0, 1, 86 * kMinute, false, 40, false, 4, 0, 1},
      {0, 1, 81 * kMinute, false, 30, true, 6, 0, 1},
      {0, 1, 81 * kMinute, false, 30, false, 4, 0, 1},
      // Behind by four counts as two.
      {0, 4, 86 * kMinute, false, 25, true, 6, 0, 1},
      {0, 4, 86 * kMinute, false, 25, false, 4, 0, 1},
      // Ahead by one: leading, from row 0 the choice goes defensive.
      {2, 1, 86 * kMinute, false, 40, true, 4, -1, 1},
      // Ahead by three or more: nothing, not even a draw.
      {3, 0, 86 * kMinute, false, 40, true, 4, 0, 0},
      // Level: the first draw picks the kind.
      {1, 1, 86 * kMinute, true, 15, true, 4, -1, 2},
      {1, 1, 86 * kMinute, false, 15, true, 6, 0, 2},
      {1, 1, 86 * kMinute, false, 15, false, 4, 0, 2},
      // Up to 22' there is no change, only the level draw.
      {1, 1, 22 * kMinute, false, 0, true, 4, 0, 1},
      // Level at 61' has no chance at all, but still draws.
      {1, 1, 61 * kMinute, false, 0, false, 4, 0, 2},
  };
  for (const Case& c : cases) {
    // Formation 4 is found in the top row, column 1. Trailing moves it to 6 below it, and leading
    // finds no row above and sets the tactic choice instead.
    settings_.HomeFormation = 4;
    settings_.TacticChoice[0] = 0;
    MatchClockWords.TeamTacticsChanged[0] = 0;
    Match.TeamScore[0] = c.goals0;
    Match.TeamScore[1] = c.goals1;
    Match.MatchClock = c.clock;
    // Static because the lambdas below capture nothing; they are filled anew for each row.
    static bool leading, change;
    static std::int32_t chance;
    leading = c.level_draw_leading;
    change = c.change;
    chance = c.chance;
    const bool level = c.goals0 == c.goals1;
    if (level) {
      // The draws are used in this order: first the kind of change, then the percentage.
      ArrangeNextTwoDraws([](std::int32_t r) { return (r < 16384) == leading; },
                          [](std::int32_t r) { return (r * 100 / 32768 < chance) == change; });
    } else {
      ArrangeNextDraw([](std::int32_t r) { return (r * 100 / 32768 < chance) == change; });
    }
    // Copied after the arranging, so only the draws made by ConsiderTeamChanges are counted.
    const MatchRandomBlock before = MatchRandom;
    ConsiderTeamChanges(1, 0);
    EXPECT_EQ(DrawsSince(before), c.draws) << c.goals0 << "-" << c.goals1 << " " << c.clock;
    EXPECT_EQ(settings_.HomeFormation, c.formation_after) << c.goals0 << "-" << c.goals1;
    EXPECT_EQ(settings_.TacticChoice[0], c.choice_after) << c.goals0 << "-" << c.goals1;
    EXPECT_EQ(MatchClockWords.TeamTacticsChanged[0], c.formation_after != 4 ? 1 : 0);
  }
}

TEST_F(MatchClockTest, TacticsMoveOneRowAlongTheTable) {
  // Formation 5 stands in two columns and is found in the earlier one, so it goes to 9 and not to
  // 10. Formation 12 is not in the table and ends like one at the edge, with only the tactic
  // choice changed.
  struct Case {
    bool leading;
    std::uint16_t formation;
    std::uint16_t after;
    std::int16_t choice;  // the tactic choice afterwards
  } cases[] = {
      {true, 8, 6, 0},   {true, 6, 4, 0},   {true, 11, 1, 0}, {true, 1, 7, 0},
      {true, 3, 3, -1},  {true, 4, 4, -1},  {true, 12, 12, -1},
      {false, 3, 0, 0},  {false, 0, 2, 0},  {false, 4, 6, 0}, {false, 5, 9, 0},
      {false, 2, 2, 1},  {false, 10, 10, 1}, {false, 12, 12, 1},
  };
  for (const Case& c : cases) {
    settings_.AwayFormation = c.formation;
    settings_.TacticChoice[1] = 0;
    MatchClockWords.TeamTacticsChanged[1] = 0;
    if (c.leading) {
      TacticsWhenLeading(1);
    } else {
      TacticsWhenTrailing(1);
    }
    EXPECT_EQ(settings_.AwayFormation, c.after) << c.leading << " " << c.formation;
    EXPECT_EQ(settings_.TacticChoice[1], c.choice) << c.leading << " " << c.formation;
    EXPECT_EQ(MatchClockWords.TeamTacticsChanged[1], c.after != c.formation ? 1 : 0);
  }
}

TEST_F(MatchClockTest, OnlyComputerTeamsChangeAndNotDuringAnInjury) {
  // Past 85 minutes and with a score that is not level, a computer team makes one draw, the
  // percentage. Whether it changes the tactics varies, but not the count.
  Match.MatchClock = 86 * kMinute;
  Match.TeamScore[1] = 1;  // team 1 leads by one: one draw each
  struct Case {
    bool human_team0;
    bool injury;
    int draws;
  } cases[] = {{false, false, 2}, {true, false, 1}, {false, true, 0}};
  for (const Case& c : cases) {
    // Takes the controller of the row before away again, which would otherwise keep team 0 human.
    ControllerSlots = ControllersBlock{};
    if (c.human_team0) Control(Match.MatchPlayers[2], 0, 0);
    Match.IncidentState = c.injury ? 2 : 0;
    // An active player together with state 2 makes RunMinuteIncidents return before either team is
    // looked at.
    Match.PlayerToReplace = c.injury ? &Match.MatchPlayers[4] : nullptr;
    const MatchRandomBlock before = MatchRandom;
    RunMinuteIncidents();
    EXPECT_EQ(DrawsSince(before), c.draws) << c.human_team0 << c.injury;
  }
}

}  // namespace
