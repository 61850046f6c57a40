/*
 * Checks how the two players nearest the ball chase, duel, tackle and kick, by running one game
 * function on hand-built state and reading what it leaves behind. The state is in globals such as
 * Match, Ball and OpenPlay, so the fixtures rebuild it through static Arrange functions that a
 * table loop can call again for each case. Within a case the order matters: rebuild, put the
 * players in their clips, change what the case needs, then step the random generator to fitting
 * numbers, then act. Many tests also count the draws made, because an extra or absent draw would
 * shift the random numbers that follow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/geometry.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/match_random.h"
#include "match/open_play.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/random_draws_test_support.h"
#include "records/match_settings.h"

namespace {

using Draw = std::function<bool(std::int32_t)>;
// Fills a place in a list of draws whose value does not matter but which the code still takes.
const Draw kAny = [](std::int32_t) { return true; };

// Steps the generator until its next draws pass `wanted`, in order.
bool ArrangeDraws(const std::vector<Draw>& wanted) {
  // The search is bounded, so a condition that no draws meet ends in false instead of hanging the
  // test. An empty list succeeds on the first pass and leaves the generator where it was.
  for (int n = 0; n < 400000; ++n) {
    const MatchRandomBlock now = MatchRandom;
    bool all = true;
    for (const Draw& w : wanted) {
      if (!w(NextRandom())) {
        all = false;
        break;
      }
    }
    // Put back on success and failure alike. On success the code under test must draw the very
    // numbers just inspected; on failure the next try starts one draw later, so no overlapping run
    // is skipped.
    MatchRandom = now;
    if (all) return true;
    NextRandom();
  }
  return false;
}

// Team 0's chaser (record 3) and team 1's (record 14) in the middle of the
// pitch, both facing +x, the ball predicted to rest where it is.
class BallChasersTest : public ::testing::Test, public MatchFixture {
 protected:
  BallChasersTest() {
    InitialiseClipTables();
    // Set once here, because ArrangeChasers does not touch the team sizes.
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
    ArrangeChasers();
  }
  // The fixture's state again, for each case of a table.
  static void ArrangeChasers() {
    // These blocks are globals, so a duel, a tackle or a controller left by one case would
    // otherwise leak into the next.
    Kicks = KicksBlock{};
    PlayerMovement = PlayerMovementBlock{};
    OpenPlay = OpenPlayBlock{};
    ControllerSlots = ControllersBlock{};
    Ball.BallState = BallStateRecord{};
    Match.KickFlag = 0;
    Match.PossessionTeam = 0;
    Match.BallHolder = Match.PassReceiver = Match.LastKicker = nullptr;
    // The ball lies 100 ahead of team 1's chaser and 900 from team 0's, who has it behind him
    // while he faces +x.
    PredictBallAt({11100, 0, 9216});
    Place(c0(), 3, 0, {12000, 0, 9216});
    Place(c1(), 14, 1, {11000, 0, 9216});
    Match.BallChasers[0] = &c0();
    Match.BallChasers[1] = &c1();
  }
  static PlayerRecord& c0() { return Match.MatchPlayers[3]; }
  static PlayerRecord& c1() { return Match.MatchPlayers[14]; }
  static void PredictBallAt(Point3 point) {
    Ball.BallState.position = point;
    // With the same point in each entry, the result does not depend on how many ticks ahead the
    // code looks. The ball's velocity is left alone.
    for (BallPredictionEntry& entry : Ball.BallPrediction) entry.position = point;
  }
  static void Place(PlayerRecord& p, int k, std::int32_t team, Point3 at) {
    // Clears the whole record, so traits, partner, countdown or a changed skill must be set after
    // Place, not before.
    p = PlayerRecord{};
    p.index = static_cast<std::int16_t>(k);
    p.team = team;
    p.active = 1;
    p.role = 8;
    p.position = at;
    p.origin = at;
    p.target = at;
    p.energy = 32000;
    p.tackling = p.control = p.pace = 100;
    // A fixed value, not measured from `at`. Tests that depend on the distance to the ball
    // overwrite it.
    p.ball_distance = 3000;
    Play(p, 154);
    p.facing_cos = 4096;  // facing +x, whatever the standing clip turned him to
    p.facing_sin = 0;
  }
  // The player in `clip` at `clock`, as its start leaves him.
  static void Play(PlayerRecord& p, std::int16_t clip, std::int32_t clock = 0) {
    SetPlayerAnimation(p, clip);
    // Written after the clip has started, so the start cannot overwrite the clock the test asked
    // for.
    p.clip_clock = clock;
  }
};

// Team 1's chaser runs at team 0's holder, who comes on at him.
class ChaseRunTest : public BallChasersTest {
 protected:
  ChaseRunTest() { ArrangeRun(); }
  static void ArrangeRun() {
    // Repeats what the base constructor did, so that a loop can call ArrangeRun alone and still
    // get a clean start.
    ArrangeChasers();
    // A held ball is marked by the holder's team plus one: 1 for team 0, 2 for team 1, and 0 when
    // it is loose.
    Match.KickFlag = 1;
    Match.PossessionTeam = 0;
    Match.BallHolder = &c0();
    Play(c0(), 179, 1000);  // a double-step run: class 1
    // He stands at x 12000 and his opponent at 11000, so facing -x means running straight at him.
    c0().facing_cos = -4096;
    Play(c1(), 41, 512);
    // Stored by hand: the positions below would give 600. The distance cases change this field
    // without moving anyone.
    c1().ball_distance = 500;
    PredictBallAt({11600, 0, 9216});
  }
};

// The distance must lie strictly between 256 and 768, which is why the table tries 256, 257, 767
// and 768.
TEST_F(ChaseRunTest, TheChaseRunStartsOnlyWhenTheHolderRunsStraightAtHim) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool chase_run;
  } cases[] = {
      {"the holder runs at him 500 away", [] {}, true},
      {"257 away", [] { c1().ball_distance = 257; }, true},
      {"767 away", [] { c1().ball_distance = 767; }, true},
      {"256 away: he plays the ball", [] { c1().ball_distance = 256; }, false},
      {"768 away", [] { c1().ball_distance = 768; }, false},
      {"the ball is loose", [] { Match.KickFlag = 0; }, false},
      {"the holder dribbles", [] { Play(c0(), 42); }, false},
      {"the holder runs past him at 60 degrees",
       [] {
         // Facings are scaled by 4096. A cosine of -2048 is half of that, 60 degrees off the line
         // to the chaser, and is too wide; the 45 degree case below, at -2896, still counts as
         // running at him.
         c0().facing_cos = -2048;
         c0().facing_sin = 3547;
       },
       false},
      {"the holder runs at him at 45 degrees",
       [] {
         c0().facing_cos = -2896;
         c0().facing_sin = 2896;
       },
       true},
      {"his side has a user",
       [this] {
         Match.MatchPlayers[20].team = 1;
         Control(Match.MatchPlayers[20], 0, 0);
       },
       false},
      {"he is side-stepping in the duel",
       [] {
         OpenPlay.DuelDefender = &c1();
         OpenPlay.DuelSideStep = 1;
       },
       false},
      {"his countdown runs", [] { c1().countdown = 2; }, false},
      {"the holder shoots out of a run",
       [] {
         // Here the holder faces across the pitch and the run still starts: what counts is the run
         // he came from, not his facing during the shot.
         Play(c0(), 16);
         c0().previous_action_class = ACTION_DOUBLE_STEP_RUN;
         c0().facing_cos = 0;
         c0().facing_sin = 4096;
       },
       true},
  };
  for (const Case& c : cases) {
    ArrangeRun();
    // ArrangeRun resets only the two chasers' records, so the user added by one case has to be
    // removed here before the next.
    Match.MatchPlayers[20] = PlayerRecord{};
    // A marker: starting the chase run sets the count to 0, so a value other than 0 afterwards
    // shows that it did not start. It must follow ArrangeRun, which clears OpenPlay.
    OpenPlay.DuelTicks = 9;
    c.arrange();
    RunChaser(c1());
    if (c.chase_run) {
      EXPECT_EQ(c1().clip, 164) << c.what;
      EXPECT_EQ(OpenPlay.DuelTicks, 0) << c.what;
      // The ball lies at the same z and higher x, so facing it exactly gives the full cosine of
      // 4096.
      EXPECT_EQ(c1().facing_cos, 4096) << c.what << ": he faces the ball";
    } else {
      EXPECT_NE(c1().clip, 164) << c.what;
      EXPECT_NE(OpenPlay.DuelTicks, 0) << c.what;
    }
  }
}

TEST_F(ChaseRunTest, AChaseRunGoesOnWithoutStartingAgain) {
  // Halfway through the clip, so a restart would show as a clock set back from 2048.
  Play(c1(), 164, 2048);
  RunChaser(c1());
  EXPECT_EQ(c1().clip, 164);
  EXPECT_EQ(c1().clip_clock, 2048);
}

TEST_F(ChaseRunTest, AChaseRunSlidesInAtADroppingBall) {
  // The pass's receiver still waits for it: the ball drops from 300.
  Play(c0(), 154);
  Match.KickFlag = 0;
  Match.PassReceiver = &c0();
  Play(c1(), 164, 1024);
  // The limit (512 - 44) * 64 is 29952. A falling ball brings the slide on a draw below it and not
  // on one at or above it; a rising ball does not bring it even on a low draw, though the draw is
  // still taken.
  struct Case {
    std::int32_t vertical;
    Draw draw;
    bool slides;
  } cases[] = {
      {-100, [](std::int32_t r) { return r < (512 - 44) * 64; }, true},
      {-100, [](std::int32_t r) { return r >= (512 - 44) * 64; }, false},
      {100, [](std::int32_t r) { return r < (512 - 44) * 64; }, false},
  };
  for (const Case& c : cases) {
    // A slide in the case before has changed his clip, so the chase run is set up again.
    Play(c1(), 164, 1024);
    Ball.BallState.position.y = 300;
    Ball.BallState.velocity_y = c.vertical;
    ArrangeNextDraw(c.draw);
    const MatchRandomBlock before = MatchRandom;
    RunChaser(c1());
    EXPECT_EQ(c1().action_class == ACTION_SLIDE, c.slides) << c.vertical;
    // The lunge's draw, then the slide's choice and its start.
    EXPECT_EQ(DrawsSince(before), c.slides ? 4 : 1) << c.vertical;
  }
}

TEST_F(BallChasersTest, ADodgeStepsTheBallsWidthAwayFromTheBall) {
  // Two things choose the side: the draw's low nine bits against 228, and whether the holder is
  // already in the clip being answered. Each reverses the direction, so when both apply they
  // cancel: a low draw alone gives +1024, a low draw with the holder in the clip gives -1024.
  struct Case {
    const char* what;
    Draw side;
    bool holder_in_clip;
    Draw slide;
    std::int16_t z_shift;
    bool slides;
  } cases[] = {
      {"beaten by the draw: towards -z", [](std::int32_t r) { return (r & 0x1FF) > 228; }, false,
       [](std::int32_t r) { return r >= 7168; }, -1024, false},
      {"within his tackling: towards +z", [](std::int32_t r) { return (r & 0x1FF) <= 228; }, false,
       [](std::int32_t r) { return r >= 7168; }, 1024, false},
      {"the holder in the clip: the other way", [](std::int32_t r) { return (r & 0x1FF) > 228; },
       true, [](std::int32_t r) { return r >= 7168; }, 1024, false},
      {"he slides in", [](std::int32_t r) { return (r & 0x1FF) <= 228; }, true,
       [](std::int32_t r) { return r < 7168; }, -1024, true},
  };
  for (const Case& c : cases) {
    PlayerRecord& chaser = c0();
    Place(chaser, 3, 0, {12000, 0, 9216});
    chaser.traits = 12;  // slides with a draw below (12 + 2) x 512
    // 177 is the same clip that DodgeChallenge is given below; 42 stands for any other.
    Play(c1(), c.holder_in_clip ? 177 : 42);
    OpenPlay.DuelTicks = 9;
    OpenPlay.DuelSideStep = 0;
    ASSERT_TRUE(ArrangeDraws({c.side, c.slide}));
    const MatchRandomBlock before = MatchRandom;
    DodgeChallenge(chaser, c1(), 177, -1);
    EXPECT_EQ(OpenPlay.DuelSideStepPoint[0], 11100) << c.what;
    EXPECT_EQ(OpenPlay.DuelSideStepPoint[1], 9216 + c.z_shift) << c.what;
    EXPECT_EQ(Ball.BallState.position.z, 9216) << c.what << ": the ball stays";
    EXPECT_EQ(OpenPlay.DuelSideStep, 1) << c.what;
    EXPECT_EQ(OpenPlay.DuelTicks, 0) << c.what;
    if (c.slides) {
      EXPECT_EQ(chaser.action_class, ACTION_SLIDE) << c.what;
      // The slide carries him towards the side-step point, not the ball: -900 * 64 / 450 = -128 in
      // x, and -1024 * 64 / 450 = -145 in z after truncation.
      EXPECT_EQ(chaser.velocity.x, (11100 - 12000) * 64 / 450) << c.what;
      EXPECT_EQ(chaser.velocity.z, (9216 + c.z_shift - 9216) * 64 / 450) << c.what;
      // The two draws of the dodge, then three more that the slide takes itself.
      EXPECT_EQ(DrawsSince(before), 5) << c.what;
    } else {
      EXPECT_EQ(chaser.clip, 166) << c.what;
      EXPECT_EQ(chaser.mirrored, 1) << c.what << ": mirrored for a side below 0";
      EXPECT_EQ(DrawsSince(before), 2) << c.what;
    }
  }
}

// Team 1 holds the ball: its chaser attacks, team 0's defends from the goal
// side (team 0 defends the high-x end).
class DuelTest : public BallChasersTest {
 protected:
  DuelTest() { ArrangeDuel(); }
  static void ArrangeDuel() {
    ArrangeChasers();
    Match.KickFlag = 2;
    Match.PossessionTeam = 1;
    Match.BallHolder = &c1();
    // Already the defender, so the call continues a duel under way. Another player here would make
    // it start again from 0.
    OpenPlay.DuelDefender = &c0();
    OpenPlay.DuelLastHeading = 0;
  }
};

TEST_F(DuelTest, EachPhaseOfTheDuelDrawsItsOwnNumbers) {
  // The count goes up by one each tick unless a challenge sets it to 0: 30 becomes 31 when the
  // defender is too far off, but 0 when he steps in. While the attacker runs, his clock of 500 or
  // 2000 separates the late challenge from the feint.
  struct Case {
    const char* what;
    std::int16_t attacker_clip;
    std::int32_t attacker_clock;
    Point3 defender_at;
    std::int16_t defender_clip;
    std::int16_t ticks;  // before the tick
    std::vector<Draw> draws;
    // The draws add up by stage: a late block takes 2, a late slide 5 because the slide has three
    // of its own, and a dodge 4, two to read the feint and two inside DodgeChallenge.
    int drawn;
    std::int16_t clip_after;  // the defender's
    std::uint16_t side_step;
    std::int16_t ticks_after;
  } cases[] = {
      {"dribbling, early on: nothing drawn", 42, 0, {11300, 0, 9216}, 41, 0, {}, 0, 41, 0, 1},
      {"dribbling, later, close in: a side-step", 42, 0, {11300, 0, 9216}, 41, 30, {kAny}, 1, 169,
       1, 0},
      {"dribbling, later, beside him: a body check", 42, 0, {10900, 0, 9300}, 154, 30, {kAny}, 1,
       55, 1, 0},
      {"dribbling, later, far off: the point only", 42, 0, {12000, 0, 9216}, 41, 30, {kAny}, 1, 41,
       1, 31},
      {"running, early on: nothing drawn", 179, 2000, {12000, 0, 9216}, 41, 10, {}, 0, 41, 0, 11},
      {"running, the defender out of reach", 179, 500, {14000, 0, 9216}, 41, 60, {kAny}, 1, 41, 0,
       61},
      {"running, late: he slides in", 179, 500, {12000, 0, 9216}, 41, 60,
       {kAny, [](std::int32_t r) { return r >= 24000; }}, 5, 52, 1, 0},
      {"running, late: he blocks", 179, 500, {12000, 0, 9216}, 41, 60,
       {kAny, [](std::int32_t r) { return r < 24000; }}, 2, 54, 1, 0},
      {"running, reading the feint: a dodge", 179, 2000, {12000, 0, 9216}, 41, 60,
       {kAny, [](std::int32_t r) { return r < 8064; }, kAny,
        [](std::int32_t r) { return r >= 7168; }},
       4, 166, 1, 0},
      {"running, the feint not read", 179, 2000, {12000, 0, 9216}, 41, 60,
       {kAny, [](std::int32_t r) { return r >= 8064; }, [](std::int32_t r) { return r < 24000; }},
       3, 54, 1, 0},
  };
  for (const Case& c : cases) {
    ArrangeDuel();
    Play(c1(), c.attacker_clip, c.attacker_clock);
    Place(c0(), 3, 0, c.defender_at);
    c0().traits = 12;
    // Measured afresh, because Place has just stored 3000 whatever the position.
    c0().ball_distance = Word(OctagonalDistance(c0().position, Ball.BallState.position));
    Play(c0(), c.defender_clip);
    OpenPlay.DuelTicks = c.ticks;
    // Comes after the set-up, so that nothing the set-up might draw can use up the arranged
    // numbers.
    ASSERT_TRUE(ArrangeDraws(c.draws)) << c.what;
    const MatchRandomBlock before = MatchRandom;
    UpdateChaserDuel(&c0(), &c1(), 0);
    EXPECT_EQ(DrawsSince(before), c.drawn) << c.what;
    EXPECT_EQ(c0().clip, c.clip_after) << c.what;
    EXPECT_EQ(OpenPlay.DuelSideStep, c.side_step) << c.what;
    EXPECT_EQ(OpenPlay.DuelTicks, c.ticks_after) << c.what;
    // Leaves out the far-off case, whose count runs on to 31, and the dodge, whose point has a
    // test of its own.
    if (c.side_step && c.ticks_after == 0 && c.clip_after != 166) {
      EXPECT_EQ(OpenPlay.DuelSideStepPoint[0], 11100) << c.what;  // the ball in 18 ticks
    }
  }
}

TEST_F(DuelTest, TheDefendersSideStepsAreMirroredOnlyFromBehind) {
  // Beside and behind the attacker: the body check goes the other way.
  Play(c1(), 42);
  // The attacker stands at x 11000 facing +x, so this is 100 behind him and 84 to one side.
  Place(c0(), 3, 0, {10900, 0, 9300});
  OpenPlay.DuelTicks = 30;
  UpdateChaserDuel(&c0(), &c1(), 0);
  EXPECT_EQ(c0().clip, 55);
  EXPECT_EQ(c0().mirrored, 1);

  // The late block never is: the mode is never below 0.
  Play(c1(), 179, 500);
  Place(c0(), 3, 0, {12000, 0, 9216});
  c0().ball_distance = 900;
  // Set beforehand, so the 0 expected below has to be written by the block itself.
  c0().mirrored = 1;
  OpenPlay.DuelTicks = 60;
  ArrangeNextTwoDraws(kAny, [](std::int32_t r) { return r < 24000; });
  UpdateChaserDuel(&c0(), &c1(), 1);
  EXPECT_EQ(c0().clip, 54);
  EXPECT_EQ(c0().mirrored, 0);
}

TEST_F(DuelTest, ASideStepEndsOnceTheAttackerIsPastAndInAPhasesFirstTicks) {
  // The attacker is at x 11000 and team 1 plays towards high x. A defender at 12000 is therefore
  // still between him and the goal, and one at 10000 has been passed.
  struct Case {
    std::int16_t ticks;
    std::int16_t defender_x;
    std::uint16_t side_step_after;
  } cases[] = {
      {10, 12000, 0},  // early in the phase
      {26, 12000, 1},  // goal-side of him
      {26, 10000, 0},  // passed
  };
  for (const Case& c : cases) {
    Play(c1(), 179, 500);
    Place(c0(), 3, 0, {c.defender_x, 0, 9216});
    // Far from the ball, so the late challenge does not come.
    c0().ball_distance = 2000;
    c0().pace = 0;  // w = 150 is held to 120, h = 60: the phase is long
    OpenPlay.DuelSideStep = 1;
    OpenPlay.DuelTicks = c.ticks;
    UpdateChaserDuel(&c0(), &c1(), 0);
    EXPECT_EQ(OpenPlay.DuelSideStep, c.side_step_after) << c.ticks << " " << c.defender_x;
  }
}

TEST_F(DuelTest, ANewDefenderStartsTheDuelAfresh) {
  // Player 5 stands for an earlier defender; his count of 40 and his side-step must not carry over
  // to the new man. The count reads 1 afterwards because the fresh duel's first tick is already
  // counted.
  OpenPlay.DuelDefender = &Match.MatchPlayers[5];
  OpenPlay.DuelSideStep = 1;
  OpenPlay.DuelTicks = 40;
  Play(c1(), 42);
  UpdateChaserDuel(&c0(), &c1(), 0);
  EXPECT_EQ(OpenPlay.DuelDefender, &c0());
  EXPECT_EQ(OpenPlay.DuelTicks, 1);
  EXPECT_EQ(OpenPlay.DuelSideStep, 0);

  // Nothing while the ball is loose, or with a user's defender.
  OpenPlay.DuelTicks = 7;
  Match.KickFlag = 0;
  UpdateChaserDuel(&c0(), &c1(), 0);
  Match.KickFlag = 2;
  c0().human = 1;
  UpdateChaserDuel(&c0(), &c1(), 0);
  EXPECT_EQ(OpenPlay.DuelTicks, 7);
}

TEST_F(DuelTest, AtCloseQuartersTheChallengeIsJudgedAndThePlayersPushedApart) {
  Play(c1(), 42);                       // dribbling
  Place(c0(), 3, 0, {11200, 0, 9216});  // 200 in front of him, running
  Play(c0(), 41);
  OpenPlay.DuelTicks = 5;
  const MatchRandomBlock before = MatchRandom;
  UpdateChaserDuel(&c0(), &c1(), 0);
  EXPECT_EQ(DrawsSince(before), 2);  // the challenge's two
  // The gap of 200 is split into quarters: each man moves 50 and they end 300 apart.
  EXPECT_EQ(c0().position.x, 11200 + 50);
  EXPECT_EQ(c1().position.x, 11000 - 50);
  EXPECT_EQ(OpenPlay.DuelTicks, 5) << "the duel's count waits";
}

TEST_F(BallChasersTest, PushingApartMovesEachAQuarterOfTheGap) {
  PlayerRecord& p = c0();
  PlayerRecord& q = c1();
  p.energy = 5000;
  q.energy = 4096;
  // Fatigue is on for team 0 only.
  Control(Match.MatchPlayers[6], 0, CONTROL_OPTION_FATIGUE);
  // The option comes from the controller of a team-mate, not from either of the players being
  // pushed.
  Match.MatchPlayers[6].team = 0;
  // The gap is passed in, not measured: the two stand 1000 apart here, yet 103 / 4 moves each by
  // 25, and -7 / 4 gives -1 where flooring would give -2.
  PushPlayersApart(p, q, 103, -7);
  EXPECT_EQ(p.position.x, 12000 + 25);
  EXPECT_EQ(p.position.z, 9216 - 1);  // truncated, not floored
  EXPECT_EQ(p.origin.x, 12000 + 25);
  EXPECT_EQ(p.origin.z, 9216 - 1);
  EXPECT_EQ(q.position.x, 11000 - 25);
  EXPECT_EQ(q.position.z, 9216 + 1);
  EXPECT_EQ(q.origin.x, 11000 - 25);
  EXPECT_EQ(q.origin.z, 9216 + 1);
  EXPECT_EQ(p.energy, 5000 - 8);
  EXPECT_EQ(q.energy, 4096) << "not above 4096";

  // Raised above 4096, so that limit can no longer be the reason his energy stays the same.
  q.energy = 5000;
  PushPlayersApart(p, q, 0, 0);
  EXPECT_EQ(q.energy, 5000) << "his side does not tire";
}

TEST_F(DuelTest, TheChallengeIsWonClearlyNarrowlyOrLost) {
  // With tackling 96 and control 128, x and y are each a draw's top bits.
  c0().tackling = 96;
  c1().control = 128;
  // The result depends on x - y. Above 32 it is a clear win (100 - 67 = 33 gives 2), from 32 down
  // to -31 a narrow one (50 - 81 gives 1), and from -32 it is lost.
  struct Case {
    std::int32_t x, y;  // draw >> 8
    std::int32_t result;
  } cases[] = {{100, 67, 2}, {100, 68, 1}, {50, 81, 1}, {50, 82, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(ArrangeNextTwoDraws([&](std::int32_t r) { return (r >> 8) == c.x; },
                                    [&](std::int32_t r) { return (r >> 8) == c.y; }));
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(CompareChallenge(c0(), c1(), 0), c.result) << c.x << " " << c.y;
    EXPECT_EQ(DrawsSince(before), 2);
  }
  // A user's tackler adds a quarter of his tackling; a user's holder an
  // eighth of his control and 32.
  Control(c0(), 0, 0);
  ASSERT_TRUE(ArrangeNextTwoDraws([](std::int32_t r) { return (r >> 8) == 70; },
                                  [](std::int32_t r) { return (r >> 8) == 120; }));
  // Without the bonus of 24, 70 would fall short of 88 and the challenge would be lost; with it,
  // 94 is enough for a narrow win.
  EXPECT_EQ(CompareChallenge(c0(), c1(), 0), 1);  // 70 + 24 against 120 - 32
  Control(c1(), 1, 0);
  ASSERT_TRUE(ArrangeNextTwoDraws([](std::int32_t r) { return (r >> 8) == 100; },
                                  [](std::int32_t r) { return (r >> 8) == 60; }));
  // The holder's own bonus is 16 + 32, so the margin is 124 - 108 = 16. Without it the margin
  // would be 64, a clear win.
  EXPECT_EQ(CompareChallenge(c0(), c1(), 0), 1);  // 124 against 60 + 48 + 32
}

TEST_F(DuelTest, OnlyANarrowWinInFrontOfTheHolderTakesTheBall) {
  c0().tackling = 96;
  c1().control = 128;
  struct Case {
    const char* what;
    std::int32_t x, y;
    std::int16_t attacker_clip;
    Point3 defender_at;
    bool steals;
    std::int16_t defender_clip;
  } cases[] = {
      {"a narrow win in front", 100, 100, 42, {11500, 0, 9216}, true, 54},
      {"a clear win is not enough", 120, 60, 42, {11500, 0, 9216}, false, 154},
      {"lost", 30, 120, 42, {11500, 0, 9216}, false, 154},
      {"a narrow win from the side", 100, 100, 42, {11000, 0, 9716}, false, 154},
      {"at a kick a win blocks it", 120, 60, 21, {11000, 0, 9716}, false, 54},
  };
  for (const Case& c : cases) {
    ArrangeDuel();
    // ArrangeDuel has just placed both men again with skills of 100, so the values the draws are
    // reckoned against must be set once more.
    c0().tackling = 96;
    c1().control = 128;
    Play(c1(), c.attacker_clip);
    c0().position = c.defender_at;
    Play(c0(), 154);
    // Gives the ball some speed, so that a steal can be seen to stop it.
    Ball.BallState.velocity_x = 500;
    ASSERT_TRUE(ArrangeNextTwoDraws([&](std::int32_t r) { return (r >> 8) == c.x; },
                                    [&](std::int32_t r) { return (r >> 8) == c.y; }));
    // The statistics are not reset between cases, so each one compares against the count before
    // its own challenge.
    const std::uint16_t won = Match.PlayerMatchStats[3].challenges_won;
    TryDuelTackle(c0(), c1(), 0, 0, 0);
    EXPECT_EQ(c0().clip, c.defender_clip) << c.what;
    if (c.steals) {
      EXPECT_EQ(c1().clip, 102) << c.what;
      EXPECT_EQ(c0().clip_clock, 1048) << c.what;
      // The stolen ball counts as team 0's but is not yet held: the kick flag is 0, not 1.
      EXPECT_EQ(Match.KickFlag, 0) << c.what;
      EXPECT_EQ(Match.PossessionTeam, 0) << c.what;
      EXPECT_EQ(Ball.BallState.velocity_x, 0) << c.what;
      EXPECT_EQ(Match.PlayerMatchStats[3].challenges_won, won + 1) << c.what;
    } else {
      EXPECT_EQ(Match.KickFlag, 2) << c.what;
      EXPECT_EQ(Match.PossessionTeam, 1) << c.what;
      EXPECT_EQ(Match.PlayerMatchStats[3].challenges_won, won) << c.what;
    }
  }
}

TEST_F(ChaseRunTest, AChaserTacklesOnHisOwnOnlyOnARareDraw) {
  // The holder runs towards +x, away from a chaser behind him.
  c0().facing_cos = 4096;
  // A draw passes when its low twelve bits are below 16, that is 16 in 4096 or one in 256. From
  // behind the reach is 512, so 300 passes and 600 does not; head on it is 256, so 200 passes and
  // 300 does not.
  struct Case {
    const char* what;
    std::int16_t chaser_cos;
    Point3 at;
    Draw draw;
    std::int16_t clip;
  } cases[] = {
      {"from behind within 512: a slide", 4096, {11700, 0, 9216},
       [](std::int32_t r) { return (r & 0xFFF) < 16; }, 52},
      {"from behind, the draw says no", 4096, {11700, 0, 9216},
       [](std::int32_t r) { return (r & 0xFFF) >= 16; }, 41},
      {"from behind, 600 away", 4096, {11400, 0, 9216},
       [](std::int32_t r) { return (r & 0xFFF) < 16; }, 41},
      {"head on within 256: the short slide", -4096, {12200, 0, 9216},
       [](std::int32_t r) { return (r & 0xFFF) < 16; }, 53},
      {"head on, 300 away", -4096, {12300, 0, 9216},
       [](std::int32_t r) { return (r & 0xFFF) < 16; }, 41},
  };
  for (const Case& c : cases) {
    Play(c1(), 41);
    c1().position = c.at;
    // Set after Play, since starting a clip may turn the player.
    c1().facing_cos = c.chaser_cos;
    ArrangeNextDraw(c.draw);
    TryOpportunisticTackle(c1());
    EXPECT_EQ(c1().clip, c.clip) << c.what;
  }
  // Not while a team-mate tackles: no draw at all.
  PlayerMovement.TeamTackling[1] = 1;
  const MatchRandomBlock before = MatchRandom;
  TryOpportunisticTackle(c1());
  EXPECT_EQ(DrawsSince(before), 0);
}

TEST_F(BallChasersTest, TheHoldersClipKicksOnceItsClockHasPassedTheContact) {
  Match.KickFlag = 1;
  Match.PossessionTeam = 0;
  Match.BallHolder = &c0();
  // Read from the clip's own data, so the cases stay one tick either side of the limit if that
  // data changes.
  const std::int32_t contact = ContactTimeFor(21);
  // With a contact time of 0 the case "at the contact" would merely be the start of the clip.
  ASSERT_NE(contact, 0);
  struct Case {
    const char* what;
    std::int32_t clock;
    bool holder;
    std::uint16_t held;
    bool kicks;
  } cases[] = {
      {"at the contact", contact, true, 0, false},
      {"past it", contact + 1, true, 0, true},
      {"not the holder", contact + 1, false, 0, false},
      {"the action held", contact + 1, true, 1, false},
  };
  for (const Case& c : cases) {
    // A kick clears the flag and records the kicker, so both are put back before each case.
    Match.KickFlag = 1;
    Match.LastKicker = nullptr;
    Match.BallHolder = c.holder ? &c0() : &c1();
    Play(c0(), 21, c.clock);
    c0().action_held = c.held;
    RunChaser(c0());
    EXPECT_EQ(Match.LastKicker == &c0(), c.kicks) << c.what;
    EXPECT_EQ(c0().contact_done, c.kicks ? 1 : 0) << c.what;
  }
}

TEST_F(BallChasersTest, TheLongKickChargesTheLoftMeterForItselfAlone) {
  Match.KickFlag = 1;
  Match.PossessionTeam = 0;
  Match.BallHolder = &c0();
  // An arbitrary marker. The long kick needs a loft of its own, and the meter must read 777 again
  // afterwards; the check on LastKicker proves that a kick took place at all.
  KickMeters.LoftMeter = 777;
  Play(c0(), 22, ContactTimeFor(22) + 1);
  RunChaser(c0());
  EXPECT_EQ(Match.LastKicker, &c0());
  EXPECT_EQ(Match.KickFlag, 0);
  EXPECT_EQ(KickMeters.LoftMeter, 777);
}

TEST_F(BallChasersTest, TheBackHeelIsPlayedBlind) {
  Match.KickFlag = 1;
  Match.PossessionTeam = 0;
  Match.BallHolder = &c0();
  Kicks.ReturnPassPlayer = &Match.MatchPlayers[5];
  Match.PassReceiver = &Match.MatchPlayers[5];
  c0().partner = &Match.MatchPlayers[5];
  Kicks.PassTarget = {9000, 0, 9000};
  Play(c0(), 5, ContactTimeFor(5) + 1);
  // Given again after Play, so that he surely has a partner to lose, whatever starting the clip
  // did to the field.
  c0().partner = &Match.MatchPlayers[5];
  RunChaser(c0());
  EXPECT_EQ(Kicks.ReturnPassPlayer, nullptr);
  EXPECT_EQ(Match.PassReceiver, nullptr);
  EXPECT_EQ(c0().partner, nullptr);
  // He faces +x, so a ball played behind him must move towards lower x.
  EXPECT_LT(Ball.BallState.velocity_x, 0) << "back along his facing";
}

TEST_F(BallChasersTest, InPracticeOnlyTheFirstTeamsChaserRuns) {
  settings_.MatchFlags = MATCH_PRACTICE;
  Play(c0(), 154);
  Play(c1(), 154);
  // One step short of the end of the standing clip, so that this very tick completes its cycle.
  c0().clip_clock = c1().clip_clock = 4096 - c0().clock_step;
  // A target neither man would be given here; the one still holding it afterwards was not run.
  c0().target = c1().target = {20000, 0, 9216};
  UpdateBallChasers();
  EXPECT_NE(c0().target.x, 20000);
  EXPECT_EQ(c1().target.x, 20000);
}

}  // namespace
