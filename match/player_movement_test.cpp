/*
 * Runs the player stage on a fixture of two full teams and compares positions, targets, clips and
 * head turns with values worked out by hand. Most tests walk a table of cases: each pass puts the
 * shared state back, applies the case's own change, calls one function or the whole of
 * UpdatePlayers, and compares. The state is global, so whatever a case alters must be set again
 * before the next one. Cases with a text print it on failure to show which row broke.
 */
#include "match/player_movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "match/animation_clips.h"
#include "match/angles.h"
#include "match/ball.h"
#include "match/human_control.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/officials.h"
#include "match/open_play.h"
#include "match/player_animation.h"
#include "match/restart_wait.h"
#include "match/session_words.h"
#include "records/match_settings.h"

namespace {

// Two teams of eleven standing in a row along x, each in the standing clip,
// facing +x, with the ball in the middle of the pitch.
class PlayerStageTest : public ::testing::Test, public MatchFixture {
 protected:
  PlayerStageTest() {
    // Must come before the loop, since Start reads each clip's record from these tables.
    InitialiseClipTables();
    // These blocks are globals that outlive a test, so every test starts from fresh ones.
    PlayerMovement = PlayerMovementBlock{};
    OpenPlay = OpenPlayBlock{};
    Kicks = KicksBlock{};
    HumanControl = HumanControlBlock{};
    CardScene = CardSceneBlock{};
    MatchSession.PanelNoticeBits = 0;
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      p.index = static_cast<std::int16_t>(k);
      p.team = k < 11 ? 0 : 1;
      p.active = 1;
      // Record k stands at x 1000 + 1000k, which puts P(3) at 4000 and P(15) at 16000. The tests
      // rely on these round distances.
      p.position = {static_cast<std::int16_t>(1000 + 1000 * k), 0, 5000};
      p.origin = p.position;
      p.target = p.position;
      p.home = p.position;
      p.facing_cos = 4096;
      p.energy = 32000;
      // All are equally far from the ball, so a test makes someone the nearest by lowering a
      // single distance.
      p.ball_distance = 3000;
      Start(p, 154);
    }
    Ball.BallState.position = {14336, 0, 9216};
  }
  static PlayerRecord& P(int k) { return Match.MatchPlayers[k]; }
  // The player is in `clip` as its start leaves him, without its set-up.
  static void Start(PlayerRecord& p, int clip, std::int16_t action_class = ACTION_IDLE) {
    // Sets the fields that have to agree on the clip. The clip clock is left alone, so a test that
    // needs a certain clock sets it itself.
    p.clip = static_cast<std::int16_t>(clip);
    p.clip_record = &ClipRecordFor(clip);
    p.clock_step = p.clip_record->clock_step;
    p.ticks_left = static_cast<std::int16_t>(p.clip_record->frame_count);
    p.action_class = action_class;
  }
};

// Each row starts with ten equal outfield players at 3000 and changes a few of them. The winner is
// therefore decided by the rule the row names and not by leftovers.
TEST_F(PlayerStageTest, TheChaseCandidateIsTheNearestPlayerWhoCanRun) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::int32_t include_humans;
    int expected;  // -1: nobody
  } cases[] = {
      {"the nearest", [] { P(4).ball_distance = 500; }, 1, 4},
      {"a chase run beats a nearer player",
       [] {
         P(4).ball_distance = 500;
         Start(P(8), 164, ACTION_RUN_TO_TARGET);
         // Ten times as far as P(4), to show that the clip alone decides.
         P(8).ball_distance = 5000;
       },
       1, 8},
      {"fallen, getting up, sliding and injured players are passed over",
       [] {
         P(4).action_class = ACTION_FALL;
         P(5).action_class = ACTION_GET_UP;
         P(6).action_class = ACTION_SLIDE;
         P(7).action_class = ACTION_INJURED;
         // All four are nearer than P(9), so missing any one of the excluded classes would change
         // the answer.
         for (int k : {4, 5, 6, 7}) P(k).ball_distance = 100;
         P(9).ball_distance = 900;
       },
       1, 9},
      {"the keeper, the excluded and the inactive are passed over",
       [] {
         // The search starts at record 1, so even a distance of 0 does not bring the keeper in.
         P(0).ball_distance = 0;
         P(3).ball_distance = 100;
         PlayerMovement.ChaseExcluded = &P(3);
         P(2).ball_distance = 50;
         P(2).active = 0;
         P(6).ball_distance = 400;
       },
       1, 6},
      {"the first of equals", [] { P(3).ball_distance = P(5).ball_distance = 200; }, 1, 3},
      {"a human when humans count",
       [] {
         P(2).human = 1;
         P(2).ball_distance = 100;
         P(5).ball_distance = 300;
       },
       1, 2},
      {"no human when they do not",
       [] {
         P(2).human = 1;
         P(2).ball_distance = 100;
         P(5).ball_distance = 300;
       },
       0, 5},
      {"nobody 32000 or more away",
       [] {
         // Exactly on the limit, which the strict comparison refuses.
         for (int k = 1; k < 11; ++k) P(k).ball_distance = 32000;
       },
       1, -1},
  };
  for (const Case& c : cases) {
    // Undoes every field that a row may touch; Start also returns the action class to idle.
    for (int k = 1; k < 11; ++k) {
      P(k).ball_distance = 3000;
      P(k).human = 0;
      P(k).active = 1;
      Start(P(k), 154);
    }
    PlayerMovement.ChaseExcluded = nullptr;
    c.arrange();
    PlayerRecord* expected = c.expected < 0 ? nullptr : &P(c.expected);
    EXPECT_EQ(FindChaseCandidate(1, c.include_humans), expected) << c.what;
  }
  // Team 1's search runs over its own records.
  P(17).ball_distance = 10;
  // TeamBStart + 1 is record 12, and P(17) at 10 is nearer than anyone on either side.
  EXPECT_EQ(FindChaseCandidate(Match.TeamBStart + 1, 1), &P(17));
}

TEST_F(PlayerStageTest, ATeamWithNobodyToSendKeepsItsChaser) {
  // Team 0's only outfield players are down, up, sliding or injured.
  const std::int16_t classes[] = {ACTION_FALL, ACTION_GET_UP, ACTION_SLIDE, ACTION_INJURED};
  // The remainders of 1 to 10 by 4 cover all four classes, so nobody on team 0 can be sent.
  for (int k = 1; k < 11; ++k) P(k).action_class = classes[k % 4];
  Match.BallChasers[0] = &P(7);
  Match.BallChasers[1] = &P(15);
  P(15).ball_distance = 100;
  ChooseBallChasers();
  EXPECT_EQ(Match.BallChasers[0], &P(7));
  EXPECT_EQ(Match.BallChasers[1], &P(15));

  // In practice team 1 is its keeper alone: it keeps its own chaser, never
  // team 0's.
  Match.TeamBStart = 11;
  Match.PlayerCount = 12;
  // A count of 1 is the keeper alone, for which the search gives null at once.
  Match.TeamPlayerCount[1] = 1;
  P(4).action_class = ACTION_IDLE;
  // The other outfield players are still down, so P(4) is the one who can be chosen.
  P(4).ball_distance = 50;
  Match.BallChasers[0] = &P(3);
  Match.BallChasers[1] = &P(11);
  ChooseBallChasers();
  EXPECT_EQ(Match.BallChasers[0], &P(4));
  EXPECT_EQ(Match.BallChasers[1], &P(11));
}

TEST_F(PlayerStageTest, TheBallHolderChasesForHisTeamWhileTheBallIsAtHisFeet) {
  // P(6) is nearer than the holder, so choosing P(9) shows that the search was skipped.
  P(6).ball_distance = 100;
  Match.BallHolder = &P(9);
  Match.KickFlag = 1;
  ChooseBallChasers();
  EXPECT_EQ(Match.BallChasers[0], &P(9));
  Match.KickFlag = 2;  // the flag names team 1: team 0 chooses as usual
  ChooseBallChasers();
  EXPECT_EQ(Match.BallChasers[0], &P(6));
}

TEST_F(PlayerStageTest, ANewTeam0ChaserSendsTeam1sChaserAgainAndStepsHimself) {
  Match.BallChasers[0] = &P(2);
  Match.BallChasers[1] = &P(15);
  P(5).ball_distance = 100;  // team 0's new chaser
  P(5).target = {0, 0, 0};   // far away: he will run
  P(15).ball_distance = 100;  // team 1 keeps its chaser
  // Team 1's chaser must be in a running class, because a standing one would get a new target
  // without turning to it.
  Start(P(15), 41, ACTION_RUN_TO_TARGET);
  P(15).target = {0, 0, 0};
  // With the ball on team 0's side and nobody dribbling, team 1's chaser is a defender who goes
  // straight for the ball.
  Match.PossessionTeam = 0;
  ChooseBallChasers();
  EXPECT_EQ(Match.BallChasers[0], &P(5));
  EXPECT_EQ(Match.BallChasers[1], &P(15));
  // Team 1's chaser was aimed at the ball and turned to it ...
  EXPECT_EQ(P(15).target.x, Ball.BallState.position.x);
  EXPECT_EQ(P(15).target.z, Ball.BallState.position.z);
  // He stands at x 16000 and the ball lies at 14336, so turning to it makes the cosine negative.
  EXPECT_LT(P(15).facing_cos, 0);
  EXPECT_EQ(P(15).clip, 41);
  // ... while team 0's new one had his clip stepped: he jogs to his target.
  EXPECT_EQ(P(5).clip, 64);

  // A human new chaser is left to his controller.
  Match.BallChasers[0] = &P(2);
  P(7).ball_distance = 50;
  P(7).human = 1;
  P(7).target = {0, 0, 0};
  ChooseBallChasers();
  EXPECT_EQ(Match.BallChasers[0], &P(7));
  // Still the standing clip: team 0's branch skips the step for a human.
  EXPECT_EQ(P(7).clip, 154);
}

// The expected turns are negative angles. In the last row the ball is at angle 0 and the heading
// 1000, so the look stops at 1000 - 768 = 232 and is stored as -232.
TEST_F(PlayerStageTest, TheHeadTurnsAtMost768TowardsTheBall) {
  PlayerRecord& p = P(3);
  p.position = {5000, 0, 5000};
  struct Case {
    Point3 ball;
    std::int16_t heading;
    std::int16_t turn;
  } cases[] = {
      {{6000, 0, 6000}, 0, -512},   // 512 to the left: within reach
      {{5000, 0, 6000}, 0, -768},   // a quarter turn: held at 768
      {{4000, 0, 5000}, 0, -768},   // straight behind
      {{5000, 0, 4000}, 0, 768},    // a quarter turn the other way
      {{6000, 0, 5000}, 1000, -232},  // the limit is taken from his heading
  };
  // An odd period adds half a turn to every expected value and changes nothing else.
  for (std::int16_t period : {0, 1}) {
    Match.PeriodCode = period;
    for (const Case& c : cases) {
      Ball.BallState.position = c.ball;
      p.heading_angle = c.heading;
      // Starts as following the body, so the 0 expected later must have been written by the call.
      p.head_turn[3] = -1;
      UpdateHeadTracking(p);
      EXPECT_EQ(p.head_turn[1], c.turn + 2048 * period) << c.ball.x << " " << c.ball.z;
      EXPECT_EQ(p.head_turn[3], 0);
    }
  }
}

TEST_F(PlayerStageTest, TheHeadFollowsTheBodyOutsideTheLookingClasses) {
  PlayerRecord& p = P(3);
  p.heading_angle = 300;
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::uint32_t scene_flags;
    bool turned;  // turned with the body (at restarts)
  } cases[] = {
      {"falling", [] { P(3).action_class = ACTION_FALL; }, 0, false},
      {"in a turning jog", [] { Start(P(3), 66, ACTION_JOG); }, 0, false},
      {"on the ball", [] { Match.BallHolder = &P(3); }, 0, false},
      {"at a restart", [] { Match.RestartCode = 3; }, 0, false},
      {"at a restart with heads shown", [] { Match.RestartCode = 3; }, 0x4000000, true},
  };
  for (const Case& c : cases) {
    Match.BallHolder = nullptr;
    Match.RestartCode = 0;
    Start(p, 154);
    c.arrange();
    settings_.SceneFlags = c.scene_flags;
    // A value no row would produce, to show whether the turn word was written or left alone.
    p.head_turn[1] = 77;
    p.head_turn[3] = 0;
    UpdateHeadTracking(p);
    if (c.turned) {
      // The turn is the heading of 300 with its sign changed, and the ball plays no part.
      EXPECT_EQ(p.head_turn[1], -300) << c.what;
      EXPECT_EQ(p.head_turn[3], 0) << c.what;
    } else {
      EXPECT_EQ(p.head_turn[3], -1) << c.what;
      EXPECT_EQ(p.head_turn[1], 77) << c.what;
    }
  }
}

// The tick's two head passes, the first only noting a look at the ball,
// must leave every head turn as two full passes do: the first pass's look
// stays where the last leaves the head to the body, in any order of changes
// between them.
TEST_F(PlayerStageTest, TheEarlyHeadLookLeavesTheHeadAsTwoFullPassesDo) {
  // Each step stands for what can happen between the first and the last head pass of a tick. The
  // rows cover all three outcomes of the last pass: the ball, the body and the heading.
  struct Step {
    const char* what;
    std::function<void()> between;  // what the player's step changes
  } steps[] = {
      {"nothing", [] {}},
      {"the ball and the body move", [] {
         Ball.BallState.position = {1000, 0, 9000};
         P(3).heading_angle = 1500;
         P(3).position.x = 7000;
       }},
      {"he falls", [] { P(3).action_class = ACTION_FALL; }},
      {"he falls as the ends change", [] {
         P(3).action_class = ACTION_FALL;
         Match.PeriodCode = 1;
       }},
      {"he takes the ball", [] { Match.BallHolder = &P(3); }},
      {"a restart is given", [] { Match.RestartCode = 3; }},
      {"a restart with heads shown", [this] {
         Match.RestartCode = 3;
         settings_.SceneFlags = 0x4000000;
       }},
  };
  // Puts back everything the steps may change, so both runs begin from the same state.
  const auto arrange = [this] {
    Match.BallHolder = nullptr;
    Match.RestartCode = 0;
    Match.PeriodCode = 0;
    settings_.SceneFlags = 0;
    Start(P(3), 154);
    P(3).position = {5000, 0, 5000};
    P(3).heading_angle = 200;
    // None of these words is 0, so a run that fails to clear words 0 and 2 shows up in the
    // comparison.
    P(3).head_turn[0] = P(3).head_turn[1] = P(3).head_turn[2] = 55;
    P(3).head_turn[3] = 0;
    // From (5000, 5000) this is a little over an eighth of a turn, within 768 of the heading 200,
    // so the first look is not cut short by the limit.
    Ball.BallState.position = {6000, 0, 6100};
  };
  for (const Step& step : steps) {
    arrange();
    // The reference: two full passes with the step in between, whose result is stored before the
    // state is set up again.
    UpdateHeadTracking(P(3));
    step.between();
    UpdateHeadTracking(P(3));
    std::int16_t expected[4];
    std::copy(std::begin(P(3).head_turn), std::end(P(3).head_turn), expected);

    arrange();
    NoteEarlyHeadLook(P(3));
    step.between();
    SettleHeadLook(P(3));
    // All four words are compared, since a wrong turn under a head that follows the body would not
    // show in the last word alone.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(P(3).head_turn[k], expected[k]) << step.what << " " << k;
  }
  // A record the last pass does not reach keeps the first pass's look.
  arrange();
  UpdateHeadTracking(P(3));
  const std::int16_t look = P(3).head_turn[1];
  arrange();
  NoteEarlyHeadLook(P(3));
  // Called without SettleHeadLook, as happens to a record beyond the last pass's range.
  FlushEarlyHeadLooks();
  EXPECT_EQ(P(3).head_turn[1], look);
  EXPECT_EQ(P(3).head_turn[3], 0);
  EXPECT_FALSE(PlayerMovement.EarlyHeadLooks[3].pending);
}

// The kept heading is given again only for the facing it was worked out for.
TEST_F(PlayerStageTest, TheKeptHeadingFollowsEveryChangeOfFacing) {
  struct Facing {
    std::int16_t c, s;
  } facings[] = {{4096, 0},  {4096, 0},     {0, 0},       {0, -4096},   {4096, -4096},
                 {-4096, -4096}, {-4096, 1}, {-4096, 0}, {2896, 2896}, {2896, -2896},
                 {-32768, 32767}, {-32768, -32768}, {2896, 2896}};
  // The list repeats one facing, changes one component at a time, flips a sign and goes to the
  // 16-bit ends. A stored heading that ignored either component would fail on one of these.
  for (const Facing& f : facings) {
    P(5).facing_cos = f.c;
    P(5).facing_sin = f.s;
    EXPECT_EQ(FacingHeadingOf(P(5)), AngleOf(f.c, -f.s)) << f.c << ", " << f.s;
  }
  // Another record keeps its own; a reset block knows none.
  P(6).facing_cos = 100;
  P(6).facing_sin = 0;
  EXPECT_EQ(FacingHeadingOf(P(6)), 0);
  // P(5) last had (2896, 2896), and the call for P(6) in between must not have replaced his entry.
  EXPECT_EQ(FacingHeadingOf(P(5)), AngleOf(2896, -2896));
  PlayerMovement = PlayerMovementBlock{};
  P(5).facing_cos = 0;
  P(5).facing_sin = 0;
  // A fresh block already holds the facing (0, 0) with heading 0, so this is answered without
  // working anything out and must still be right.
  EXPECT_EQ(FacingHeadingOf(P(5)), 0);
}

TEST_F(PlayerStageTest, EnergyIsNeverLeftBelow4096UnlessItIsGone) {
  P(3).energy = 3000;
  P(4).energy = 0;
  P(5).energy = 5000;
  // One below the floor, and on team 1, so the edge and the second team are both covered.
  P(14).energy = 4095;
  // The floor is applied inside the stage's outfield loop, so the whole stage has to run.
  UpdatePlayers();
  EXPECT_EQ(P(3).energy, 4096);
  EXPECT_EQ(P(4).energy, 0);
  EXPECT_EQ(P(5).energy, 5000);
  EXPECT_EQ(P(14).energy, 4096);
}

// Each row lowers one player of each team by 50, so it shows both who pays and who is spared.
TEST_F(PlayerStageTest, EnergyIsTakenOnlyFromTeamsWhoseControllerAsksForFatigue) {
  struct Case {
    const char* what;
    int steered;  // the record slot 0 steers, -1 none
    std::uint16_t options;
    std::int16_t team0_after, team1_after;
  } cases[] = {
      {"no controller", -1, 0, 20000, 20000},
      {"a team-0 controller with fatigue", 2, CONTROL_OPTION_FATIGUE, 19950, 20000},
      {"a team-0 controller without", 2, CONTROL_OPTION_AERIAL_CHOICE, 20000, 20000},
      {"a team-1 controller with fatigue", 13, CONTROL_OPTION_FATIGUE, 20000, 19950},
  };
  for (const Case& c : cases) {
    // Clears the slot, or the controller of the row before would still steer a team.
    ControllerSlots = ControllersBlock{};
    if (c.steered >= 0) Control(P(c.steered), 0, c.options);
    P(3).energy = P(14).energy = 20000;
    LowerPlayerEnergy(P(3), 50);
    LowerPlayerEnergy(P(14), 50);
    EXPECT_EQ(P(3).energy, c.team0_after) << c.what;
    EXPECT_EQ(P(14).energy, c.team1_after) << c.what;
  }
}

// Twelve records split into 0 to 5 and 6 to 11. P(8) belongs to team 0 but to the second half, so
// the field names and the teams part ways here.
TEST_F(PlayerStageTest, InPracticeTheNearestPlayersComeFromTheTwoHalvesOfTheRecords) {
  Match.TeamBStart = 11;
  Match.PlayerCount = 12;
  for (int k = 0; k < 12; ++k) P(k).position = {static_cast<std::int16_t>(1000 * k), 0, 0};
  PlayerRecord& p = P(8);  // a team-0 player among records 6..11
  UpdateNearestPlayers(p, 2);
  EXPECT_EQ(p.nearest_team0, 5);
  EXPECT_EQ(p.nearest_team0_distance, 3000);
  EXPECT_EQ(p.nearest_team1, 7);  // 9 is as near, but later
  EXPECT_EQ(p.nearest_team1_distance, 1000);
  // The last three improvements of each half, newest first.
  const NearestHistoryEntry(&first)[3] = PlayerMovement.NearestHistory[0];
  const NearestHistoryEntry(&second)[3] = PlayerMovement.NearestHistory[1];
  // In the first half every record is nearer than the one before, so 5, 4 and 3 remain, and record
  // 3 is 5000 away.
  EXPECT_EQ(first[0].index, 5);
  EXPECT_EQ(first[1].index, 4);
  EXPECT_EQ(first[2].distance, 5000);
  EXPECT_EQ(second[0].index, 7);
  EXPECT_EQ(second[1].index, 6);
  // In the second half only 6 and 7 improve the distance. Record 9 merely equals 7, so the third
  // entry stays unused.
  EXPECT_EQ(second[2].index, -1);

  // Each half starts its search afresh: a player near the first half is
  // still given the nearest of the second.
  PlayerRecord& q = P(2);
  // A stale distance that must not act as the limit of the new search.
  q.nearest_team1_distance = 0;
  UpdateNearestPlayers(q, 2);
  EXPECT_EQ(q.nearest_team1, 6);
  EXPECT_EQ(q.nearest_team1_distance, 4000);

  // Once a tick: the fields stay, the history is wiped.
  P(4).position = p.position;
  UpdateNearestPlayers(p, 6);
  EXPECT_EQ(p.nearest_team0, 5);
  EXPECT_EQ(PlayerMovement.NearestHistory[0][0].index, -1);
  // Clears the mark, which opens the way for the new search below.
  UpdatePlayerHeadings();
  UpdateNearestPlayers(p, 2);
  EXPECT_EQ(p.nearest_team0, 4);
  EXPECT_EQ(p.nearest_team0_distance, 0);
}

// The expected speeds are written as run distance times factor over 256. The multiplication comes
// before the shift, so 816 * 370 >> 8 is 1179.
TEST_F(PlayerStageTest, RunSpeedTakesPaceAndBallControlByClass) {
  struct Case {
    std::int16_t action_class;
    int clip;
    std::int16_t pace, control;
    std::int32_t speed;
  } cases[] = {
      {ACTION_RUN_TO_TARGET, 41, 200, 0, 816 * 370 >> 8},   // a quarter of the pace counts
      {ACTION_JOG, 64, 0, 0, 528 * 320 >> 8},
      {ACTION_RUN_TO_TARGET, 164, 200, 0, 151 * 456 >> 8},  // the chase run: all of it
      {ACTION_DRIBBLE, 42, 100, 128, 816 * 281 >> 8},       // control up to 128 adds nothing
      {ACTION_DRIBBLE, 42, 100, 200, 816 * 299 >> 8},
      {ACTION_IDLE, 41, 200, 200, 816},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = P(3);
    p.pace = c.pace;
    p.control = c.control;
    EXPECT_EQ(GetAnimationRunSpeed(p, c.action_class, c.clip), c.speed) << c.clip;
  }
}

// P(3) starts every row facing +x with some velocity left over, so a zero result and an unchanged
// facing both say something.
TEST_F(PlayerStageTest, VelocityComesFromTheClipOrTheStandingPlayerTurns) {
  Ball.BallState.position = {4000, 0, 9000};  // ahead along +z of P(3)
  const Point3 ahead_target = {9000, 0, 5000};  // along +x
  struct Case {
    const char* what;
    int clip;
    std::int16_t action_class;
    std::function<void()> arrange;
    Point3 velocity;
    std::int16_t facing_cos, facing_sin;
  } cases[] = {
      {"a run along +x", 41, ACTION_RUN_TO_TARGET, [] {}, {90, 0, 0}, 4096, 0},
      {"a run along +z", 41, ACTION_RUN_TO_TARGET,
       [] {
         P(3).facing_cos = 0;
         // A sine of -4096 faces +z, so the same run speed of 90 appears in z with a positive
         // sign.
         P(3).facing_sin = -4096;
       },
       {0, 0, 90}, 0, -4096},
      {"the steering's velocity first", 41, ACTION_RUN_TO_TARGET,
       [] {
         HumanControl.OverrideVelocity[0] = 7;
         // y stays 0, since the code looks at x and z to decide whether there is an override.
         HumanControl.OverrideVelocity[2] = -3;
       },
       {7, 0, -3}, 4096, 0},
      {"standing, he faces the ball", 154, ACTION_IDLE, [] {}, {0, 0, 0}, 0, -4096},
      {"fallen, he keeps his facing", 154, ACTION_FALL, [] {}, {0, 0, 0}, 4096, 0},
      {"the taker keeps his aim", 154, ACTION_IDLE,
       [] {
         Match.RestartCode = 5;
         // Without the taker rule he would turn to the ball at +z, as the standing row does.
         Match.RestartTaker = &P(3);
       },
       {0, 0, 0}, 4096, 0},
      {"a kick from the start faces its target", 154, ACTION_KICK_FROM_START,
       [] { P(3).facing_cos = -4096; }, {0, 0, 0}, 4096, 0},
      {"a root-motion clip stands still", 12, ACTION_CELEBRATION, [] { P(3).velocity.y = 5; },
       {0, 0, 0}, 4096, 0},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = P(3);
    Match.RestartCode = 0;
    Match.RestartTaker = nullptr;
    p.position = {4000, 0, 5000};
    p.target = ahead_target;
    p.facing_cos = 4096;
    p.facing_sin = 0;
    p.pace = 200;
    // Non-zero at the start, so the rows that expect a standstill prove that the velocity was
    // cleared.
    p.velocity = {11, 0, 11};
    Start(p, c.clip, c.action_class);
    c.arrange();
    UpdatePlayerVelocity(p);
    EXPECT_EQ(p.velocity.x, c.velocity.x) << c.what;
    EXPECT_EQ(p.velocity.y, c.velocity.y) << c.what;
    EXPECT_EQ(p.velocity.z, c.velocity.z) << c.what;
    // The facing is compared for the running rows as well, where it must come through unchanged.
    EXPECT_EQ(p.facing_cos, c.facing_cos) << c.what;
    EXPECT_EQ(p.facing_sin, c.facing_sin) << c.what;
  }
  // The steering's velocity is used once.
  EXPECT_EQ(HumanControl.OverrideVelocity[0], 0);
  EXPECT_EQ(HumanControl.OverrideVelocity[2], 0);
}

TEST_F(PlayerStageTest, AtTheEndOfARootMotionCycleThePlayerMovesByTheWholeCycle) {
  PlayerRecord& p = P(3);
  Match.RestartCode = 8;  // after a goal a celebration goes on
  Start(p, 12, ACTION_CELEBRATION);
  const std::int32_t step = 4096 / 60;
  // The step is 68, so the clock starts at 4030 and the update takes it to 4098, two past the end
  // of the cycle.
  p.clip_clock = 4096 - step + 2;
  // Frame 59 is the last of the 60, so its root offset is the travel of the whole cycle.
  Frame(12, 59).root_x = 300;
  Frame(12, 59).root_z = 40;
  UpdateComputerPlayer(p);
  EXPECT_EQ(p.clip, 12);
  EXPECT_EQ(p.position.x, 4000 + 300);
  EXPECT_EQ(p.position.z, 5000 + 40);
  // The origin moves along, so that the next cycle starts from the new place.
  EXPECT_EQ(p.origin.x, p.position.x);
  // The 2 left over after the wrap, neither 0 nor 4098.
  EXPECT_EQ(p.clip_clock, 2);
}

// In each row of the table the wait may count only when the run is already at 0, and a negative
// wait is left as it is.
TEST_F(PlayerStageTest, AComputerPlayersTickCountsDownAndMovesHim) {
  struct Case {
    std::int16_t run, wait;
    std::int16_t run_after, wait_after;
  } cases[] = {{3, 2, 2, 2}, {0, 2, 0, 1}, {0, 0, 0, 0}, {0, -2, 0, -2}};
  for (const Case& c : cases) {
    PlayerRecord& p = P(3);
    Start(p, 154);
    p.position = {4000, 0, 5000};
    p.velocity = {5, 1, -4};
    p.countdown = 2;
    p.plan_run_ticks = c.run;
    p.plan_wait_ticks = c.wait;
    UpdateComputerPlayer(p);
    EXPECT_EQ(p.plan_run_ticks, c.run_after);
    EXPECT_EQ(p.plan_wait_ticks, c.wait_after);
    EXPECT_EQ(p.countdown, 1);
    // 4000 plus the velocity of 5. No decision is due in this tick, so the velocity is used as the
    // row set it.
    EXPECT_EQ(p.position.x, 4005);
    EXPECT_EQ(p.position.y, 1);
    EXPECT_EQ(p.position.z, 4996);
    EXPECT_EQ(p.ticks_left, 28);
    EXPECT_EQ(p.clip, 154);
  }
  // With no ticks left he decides in the middle of the clip: in open play
  // he makes half-way for his formation point, here his home.
  PlayerRecord& p = P(3);
  // The update takes it to -1, which is what calls for a decision although the clip has not ended.
  p.ticks_left = 0;
  p.home = {9000, 0, 5000};
  const std::int32_t x = p.position.x;  // where he stands when he decides
  UpdateComputerPlayer(p);
  // He stands at 4005 after the table, so the target is 4005 + (4995 >> 1) = 6502.
  EXPECT_EQ(p.target.x, x + ((9000 - x) >> 1));
  EXPECT_EQ(p.clip, 64);
}

// Weathers 3 and 8 are the snow ones. From 120 a slide keeps 114 there and 109 elsewhere, so it
// loses 6 instead of 11.
TEST_F(PlayerStageTest, ASlideIsDampedTwiceAsLittleInSnow) {
  struct Case {
    std::uint8_t weather;
    Point3 velocity;
  } cases[] = {{0, {109, 0, -54}}, {1, {109, 0, -54}}, {3, {114, 0, -57}}, {8, {114, 0, -57}}};
  for (const Case& c : cases) {
    settings_.Weather = c.weather;
    PlayerRecord& p = P(3);
    Start(p, 52, ACTION_SLIDE);
    p.position = {4000, 0, 5000};
    p.velocity = {120, 0, -60};
    UpdateComputerPlayer(p);
    EXPECT_EQ(p.velocity.x, c.velocity.x) << int{c.weather};
    EXPECT_EQ(p.velocity.z, c.velocity.z) << int{c.weather};
    // The position moves by the damped speed, which fixes the order of damping and moving.
    EXPECT_EQ(p.position.x, 4000 + c.velocity.x) << int{c.weather};
  }
}

TEST_F(PlayerStageTest, TheCardSceneIsStagedWhenTheRefereeReachesTheOffender) {
  // Two clocks on either side of the threshold: with a step of 60 the first reaches 4020 and the
  // second 4100 after two more steps.
  for (std::int32_t clock : {3900, 3980}) {
    // Record 22 comes right after the 22 players, where the stage looks for the referee.
    PlayerRecord& referee = P(22);
    referee.clip_clock = clock;
    referee.clock_step = 60;
    // Set again on each pass, because staging the scene changes the state, the card kind and the
    // notice.
    Match.IncidentState = 3;
    Match.CardKind = 1;
    MatchSession.PanelNoticeBits = 0;
    UpdatePlayers();
    const bool staged = clock + 120 > 4095;
    EXPECT_EQ(Match.IncidentState, staged ? 1 : 3) << clock;
    EXPECT_EQ(Match.CardKind, staged ? 0 : 1) << clock;
    EXPECT_EQ(MatchSession.PanelNoticeBits, staged ? 1u : 0u) << clock;
  }
}

// One row meets every condition for forgetting and another has a different camera shot. The last
// three each break one condition, so dropping any of the tests would fail a row.
TEST_F(PlayerStageTest, OpenPlayForgetsTheRestartTakerUnlessTheRestartIsStillShown) {
  struct Case {
    std::int16_t restart;
    std::int16_t shot;  // what the restart wait asks of the camera
    std::int16_t penalty_timer;
    bool forgotten;
  } cases[] = {{0, kNoCameraShot, 0, true},
               {0, kCloseUpCameraShot, 0, true},
               {0, kRestartCameraShot, 0, false},
               {0, kNoCameraShot, 5, false},
               {3, kNoCameraShot, 0, false}};
  for (const Case& c : cases) {
    Match.RestartCameraShot = c.shot;
    Match.RestartCode = c.restart;
    Match.PenaltyTimer = c.penalty_timer;
    Match.RestartTaker = &P(4);
    UpdatePlayers();
    EXPECT_EQ(Match.RestartTaker == nullptr, c.forgotten) << c.restart << " " << c.shot;
  }
}

// The first row keeps him out, and the next three each change one fact that lets him back in. In
// the last row all three have changed, yet the pending restart outweighs them.
TEST_F(PlayerStageTest, APlayerKeptOutOfTheChaseComesBackOnceTheBallLeavesHim) {
  struct Case {
    const char* what;
    std::int16_t restart, kick_flag, possession;
    bool holds;
    bool kept;
  } cases[] = {
      {"he still has it", 0, 0, 0, true, true},
      {"the ball is at his feet", 0, 1, 0, true, false},
      {"the other team has it", 0, 0, 1, true, false},
      {"someone else holds it", 0, 0, 0, false, false},
      {"a restart is pending", 3, 1, 1, false, true},
  };
  for (const Case& c : cases) {
    PlayerMovement.ChaseExcluded = &P(5);
    Match.RestartCode = c.restart;
    Match.KickFlag = c.kick_flag;
    Match.PossessionTeam = c.possession;
    // P(6) is on the same team, so the change of holder is tested without a change of possession.
    Match.BallHolder = c.holds ? &P(5) : &P(6);
    UpdatePlayers();
    EXPECT_EQ(PlayerMovement.ChaseExcluded == &P(5), c.kept) << c.what;
  }
}

TEST_F(PlayerStageTest, ThePlayerNearestAPointIsTheNearestWhoCanBeSwitchedTo) {
  for (int k = 1; k < 11; ++k) Start(P(k), 52, ACTION_SLIDE);  // none can take over
  // The first fallback: nobody can take over, so the first active outfield player is given even
  // though others are nearer.
  EXPECT_EQ(FindNearestAvailablePlayer(6000, 5000, 0), &P(1));  // the first active
  Start(P(3), 154);
  Start(P(7), 154);
  Start(P(5), 154);
  EXPECT_EQ(FindNearestAvailablePlayer(6000, 5000, 0), &P(5));  // home 6000
  Match.PlayerToReplace = &P(5);
  // With P(5) due to be replaced, P(3) at 4000 and P(7) at 8000 are both 2000 from the point, and
  // the lower record wins.
  EXPECT_EQ(FindNearestAvailablePlayer(6000, 5000, 0), &P(3));  // as near as 7, and first
  EXPECT_EQ(FindNearestAvailablePlayer(15000, 5000, 1), &P(14));
  for (int k = 12; k < 22; ++k) P(k).active = 0;
  Match.RestartTaker = &P(20);
  // The last fallback: with no active outfield player on team 1, the restart taker is returned
  // although he is inactive himself.
  EXPECT_EQ(FindNearestAvailablePlayer(15000, 5000, 1), &P(20));
}

// Moving one player breaks the stillness, and making him human or inactive restores it, because
// neither kind is counted.
TEST_F(PlayerStageTest, AComputerPlayerIsStillUnlessHeRuns) {
  EXPECT_EQ(AreComputerPlayersStill(), 1);
  Start(P(6), 41, ACTION_RUN_TO_TARGET);
  EXPECT_EQ(AreComputerPlayersStill(), 0);
  P(6).human = 1;
  EXPECT_EQ(AreComputerPlayersStill(), 1);
  P(6).human = 0;
  P(6).active = 0;
  EXPECT_EQ(AreComputerPlayersStill(), 1);
}

// The rows follow the order of the tests in SetChaserTarget: cases that leave the target alone,
// then the receiver, then the defender. The start value {1, 2, 3} is no real point, so a target
// left alone can be told from one that was set.
TEST_F(PlayerStageTest, AChasersTargetDependsOnWhoHasTheBall) {
  const Point3 ball = {14336, 0, 9216};
  struct Case {
    const char* what;
    std::function<void()> arrange;
    Point3 target;
  } cases[] = {
      {"his team has it", [] { Match.PossessionTeam = 0; }, ball},
      {"nothing at a restart", [] { Match.RestartCode = 5; }, {1, 2, 3}},
      {"nothing with the ball on his foot", [] { P(3).action_class = ACTION_BALL_ON_FOOT; },
       {1, 2, 3}},
      {"a receiver far from the pass's point runs to it",
       [] {
         Match.PassReceiver = &P(3);
         Kicks.PassTarget = {8000, 0, 8000};
       },
       {8000, 0, 8000}},
      {"a receiver near it goes for the ball",
       [] {
         Match.PassReceiver = &P(3);
         // Within 512 of his position at (4000, 5000), so he counts as having reached the pass
         // point.
         Kicks.PassTarget = {4400, 0, 5100};
       },
       ball},
      {"a receiver on his way to a planned header",
       [] {
         Match.PassReceiver = &P(3);
         P(3).plan_clip = 73;
         P(3).plan_run_ticks = 4;
         // Height 90 in the upper 16 bits and x 6000 in the lower.
         P(3).plan_point_x = (90 << 16) | 6000;
         P(3).plan_point_z = 6500;
       },
       {6000, 90, 6500}},
      {"a receiver waiting for it faces the contact",
       [] {
         Match.PassReceiver = &P(3);
         P(3).plan_clip = 73;
         P(3).plan_run_ticks = 0;
         P(3).plan_point_x = (90 << 16) | 6000;
         P(3).plan_point_z = 6500;
         // Facing -x, so the target lies one facing length short of the point in x: 6000 - 4096 =
         // 1904.
         P(3).plan_facing_cos = -4096;
         P(3).plan_facing_sin = 0;
       },
       {6000 - 4096, 0, 6500}},
      {"the duel's side-step point",
       [] {
         OpenPlay.DuelDefender = &P(3);
         OpenPlay.DuelSideStep = 1;
         OpenPlay.DuelSideStepPoint[0] = 7000;
         OpenPlay.DuelSideStepPoint[1] = 2000;
       },
       {7000, 0, 2000}},
      {"the side-step point once he is there",
       [] {
         OpenPlay.DuelDefender = &P(3);
         OpenPlay.DuelSideStep = 1;
         // 300 away on each axis, which is inside the 512 radius, so the side-step ends in this
         // call.
         OpenPlay.DuelSideStepPoint[0] = 4300;
         OpenPlay.DuelSideStepPoint[1] = 5300;
       },
       ball},
      {"the other chaser stands", [] { Match.KickFlag = 2; }, ball},
      {"the other chaser runs off with it: a point goal-side of the ball",
       [] {
         Match.KickFlag = 2;
         P(15).velocity.x = 10;
         // The goal-side step is measured from the old target, so it is put on his position to
         // keep the sum simple. The wanted x is 10000 + 512 + 256 = 10768, and a quarter of the
         // way there is 5692.
         P(3).target = P(3).position;
       },
       {4000 + ((10768 - 4000) >> 2), 0, 5000}},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = P(3);
    Match.RestartCode = 0;
    Match.KickFlag = 0;
    // Team 1 has the ball by default, which makes P(3) a defender unless a row says otherwise.
    Match.PossessionTeam = 1;
    Match.PassReceiver = nullptr;
    Match.BallChasers[0] = &p;
    Match.BallChasers[1] = &P(15);
    OpenPlay = OpenPlayBlock{};
    Kicks = KicksBlock{};
    Ball = BallBlock{};
    Ball.BallState.position = ball;
    // All predictions are alike, so the look-ahead the code picks does not affect the result here.
    for (BallPredictionEntry& e : Ball.BallPrediction) e.position = {10000, 0, 5000};
    P(15).velocity = {};
    // A blank record also clears the done mark, so each row makes its own nearest-player search.
    p = PlayerRecord{};
    p.index = 3;
    p.active = 1;
    p.role = 2;
    p.position = {4000, 0, 5000};
    p.target = {1, 2, 3};
    Start(p, 41, ACTION_RUN_TO_TARGET);
    c.arrange();
    SetChaserTarget(p);
    EXPECT_EQ(p.target.x, c.target.x) << c.what;
    EXPECT_EQ(p.target.y, c.target.y) << c.what;
    EXPECT_EQ(p.target.z, c.target.z) << c.what;
    // A side-step ends where it led.
    if (OpenPlay.DuelDefender == &p) {
      // The flag must drop exactly when the target went over to the ball, and stay set while he is
      // still on his way.
      EXPECT_EQ(OpenPlay.DuelSideStep, c.target.x == ball.x ? 0 : 1) << c.what;
    }
  }
}

// Higher tackling reads a nearer prediction. The skill of -2000 asks for more than there is and
// must be held at the last one, 24 ahead.
TEST_F(PlayerStageTest, TheGoalSidePointLooksAheadByTheTacklersSkill) {
  struct Case {
    std::int16_t tackling;
    std::int32_t ahead;  // the prediction read
  } cases[] = {{0, 6}, {255, 3}, {-2000, 24}};
  for (const Case& c : cases) {
    // The other entries are at the origin, so reading the wrong one would give a clearly different
    // target.
    for (BallPredictionEntry& e : Ball.BallPrediction) e.position = {0, 0, 0};
    // A head that is not 0 makes the look-ahead wrap round the ring, so an index that ignored the
    // head would fail.
    Ball.prediction_head = 7;
    Ball.BallPrediction[(7 + c.ahead) % kPredictionTicks].position = {10000, 0, 5000};
    // The middle of the pitch: the depth is half of 1024, and there is no shift towards the centre
    // line.
    Ball.BallState.position = {14336, 0, 9216};
    PlayerRecord& p = P(3);
    p.team = 0;
    p.role = 2;  // holds deep: a depth of 1024 over the pitch
    p.tackling = c.tackling;
    p.position = {8000, 0, 6000};
    p.target = p.position;
    GoalSidePoint(p);
    // Desired (10000 + 512 + 256, 5000): an eighth of the way in z, a
    // quarter in x, from his position.
    EXPECT_EQ(p.target.x, 8000 + (2768 >> 2)) << c.tackling;
    // -1000 >> 3 is -125, so he ends at 5875.
    EXPECT_EQ(p.target.z, 6000 + (-1000 >> 3)) << c.tackling;
  }
}

}  // namespace
