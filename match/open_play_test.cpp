/*
 * Checks what the open-play decisions leave behind for players off the ball: the clip chosen, the
 * formation point and the target. The tests build player records by hand in the global match
 * state, call one decision function and compare the result with numbers that can be worked out
 * from the table row. One fixture offers a single player at the end of a standing cycle; the other
 * places players of both sides and holds the predicted ball at one point. Because the state is
 * global, records and pointers from an earlier case have to be reset before the next one runs.
 */
#include "match/open_play.h"

#include <gtest/gtest.h>

#include <functional>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "records/match_settings.h"

namespace {

// Fixture for the decisions of one player whose standing cycle is about to end. The pass target
// lies well away from the ball, so running to the one and running to the other are separate cases.
class OpenPlayTest : public ::testing::Test, public MatchFixture {
 protected:
  OpenPlayTest() {
    // These blocks are globals that outlive a test, so they go back to their defaults before a
    // test relies on them.
    Kicks = KicksBlock{};
    OpenPlay = OpenPlayBlock{};
    PlayerMovement = PlayerMovementBlock{};
    MatchTick = MatchTickBlock{};
    Pitch = PitchDimensionsBlock{};
    Ball.BallState.position = {14336, 0, 9216};
    Kicks.PassTarget = {20000, 0, 2000};
  }
  // A player at (5000, 5000) facing +x, at the end of his standing clip's
  // cycle.
  static PlayerRecord& Standing() {
    // Each call wipes and returns the same record. A second call therefore replaces the first
    // player, and pointers to him kept in Match now point at the new one.
    PlayerRecord& p = Match.MatchPlayers[3];
    p = PlayerRecord{};
    p.index = 3;
    p.active = 1;
    p.position = {5000, 0, 5000};
    p.facing_cos = 4096;
    p.clip = 154;
    p.clip_record = &ClipRecordFor(154);
    p.clock_step = p.clip_record->clock_step;
    // One more clock step brings the clock to exactly 4096, a full cycle.
    p.clip_clock = 4096 - p.clock_step;
    p.speed = 10;
    return p;
  }
};

// He faces +x, so the x offset is how far ahead the point lies and the z offset how far to the
// side. As 4096 x the cosine, (4900, 5600) gives about -673 and takes clip 68, while (4000, 5800)
// gives about -3198 and takes clip 66. The two clips mirror opposite ways: a point at higher z
// mirrors 68 but not 66.
TEST_F(OpenPlayTest, TheApproachClipRunsJogsOrTurnsByWhereThePointLies) {
  struct Case {
    const char* what;
    Point3 point;
    std::function<void(PlayerRecord&)> arrange;
    std::int16_t clip;
    std::uint16_t mirrored;  // 9: left as it was
  } cases[] = {
      {"to the ball he runs", {14336, 0, 9216}, [](PlayerRecord&) {}, 41, 9},
      {"to the pass's point he runs", {20000, 0, 2000}, [](PlayerRecord&) {}, 41, 9},
      {"the receiver runs", {7000, 0, 5000}, [](PlayerRecord& p) { Match.PassReceiver = &p; }, 41,
       9},
      {"while the countdown runs, a short run", {7000, 0, 5000},
       [](PlayerRecord& p) { p.countdown = 3; }, 173, 9},
      {"a user's player runs", {7000, 0, 5000}, [](PlayerRecord& p) { p.human = 1; }, 41, 9},
      {"a jog goes on to its cycle's end", {7000, 0, 5000},
       [](PlayerRecord& p) {
         p.clip = 64;
         p.action_class = ACTION_JOG;
         p.clip_clock = 0;
       },
       64, 9},
      {"his own spot: a run", {5000, 0, 5000}, [](PlayerRecord&) {}, 41, 9},
      {"a target within a step: he stands", {7000, 0, 5000},
       [](PlayerRecord& p) { p.target = {5008, 0, 5000}; }, 154, 9},
      {"just ahead: a jog", {5200, 0, 5000}, [](PlayerRecord&) {}, 64, 0},
      {"far ahead: a run", {7000, 0, 5000}, [](PlayerRecord&) {}, 41, 0},
      {"a little behind to one side", {4900, 0, 5600}, [](PlayerRecord&) {}, 68, 1},
      {"a little behind to the other", {4900, 0, 4400}, [](PlayerRecord&) {}, 68, 0},
      {"well behind", {4000, 0, 5800}, [](PlayerRecord&) {}, 66, 0},
      {"well behind the other way", {4000, 0, 4200}, [](PlayerRecord&) {}, 66, 1},
      {"straight behind", {4000, 0, 5000}, [](PlayerRecord&) {}, 67, 0},
  };
  for (const Case& c : cases) {
    // The cases share one record, so a receiver left over from the receiver case would make the
    // later ones run as well.
    Match.PassReceiver = nullptr;
    PlayerRecord& p = Standing();
    p.target = c.point;
    // The mirror is otherwise 0 or 1, so a 9 found afterwards shows that the choice left it alone.
    p.mirrored = 9;
    // Runs after the target is set, so a case can part the target from the point: the standing
    // case asks about x 7000 while his target is 8 units away.
    c.arrange(p);
    EXPECT_EQ(ChooseApproachClip(p, c.point), c.clip) << c.what;
    EXPECT_EQ(p.mirrored, c.mirrored) << c.what;
  }
}

TEST_F(OpenPlayTest, TheChaserIsLeftToTheChaseAndTheOthersMakeHalfWayForTheirPoint) {
  PlayerRecord& chaser = Standing();
  chaser.home = {1000, 0, 1000};
  // The target differs from the home and from the ball, so a decision taken for him would show in
  // it.
  chaser.target = {4000, 0, 4000};
  Match.BallChasers[0] = &chaser;
  DecideOpenPlay(chaser);
  EXPECT_EQ(chaser.target.x, 4000);  // untouched: the chase stage moves him
  EXPECT_EQ(chaser.clip, 154);

  // The holder chasing for his side still decides here, for the ball.
  Match.BallHolder = &chaser;
  // Holding the ball outweighs being a chaser, so his target becomes the ball's x, 14336.
  DecideOpenPlay(chaser);
  EXPECT_EQ(chaser.target.x, Ball.BallState.position.x);

  // Both pointers must go first: the next player is the same record and would still count as
  // chaser and holder.
  Match.BallChasers[0] = nullptr;
  Match.BallHolder = nullptr;
  PlayerRecord& other = Standing();
  other.home = {5100, 0, 5000};
  DecideOpenPlay(other);
  EXPECT_EQ(other.formation.x, 5100);
  // Half-way is counted from where he stands, not from his home: 5000 + (5100 - 5000) / 2 = 5050.
  EXPECT_EQ(other.target.x, 5050);
  EXPECT_EQ(other.clip, 154);  // a step short of it: he stands
}

// Players of both sides in the middle of the pitch, the ball predicted to
// stay at the centre spot, nobody's line set.
class FormationTest : public ::testing::Test, public MatchFixture {
 protected:
  FormationTest() {
    Kicks = KicksBlock{};
    PlayerMovement = PlayerMovementBlock{};
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
    PredictBallAt({14336, 0, 9216});
  }
  // Fills the whole prediction with one point, so the result does not depend on how many ticks
  // ahead the code looks.
  static void PredictBallAt(Point3 point) {
    Ball.BallState.position = point;
    for (BallPredictionEntry& entry : Ball.BallPrediction) entry.position = point;
  }
  // Record k of `team`, active at `at` with his home there, facing +x.
  static PlayerRecord& Place(int k, std::int32_t team, std::int16_t role, Point3 at) {
    // Overwriting the record drops marks and targets of an earlier case. Position and home start
    // equal, so half-way to the formation point is the same from either.
    PlayerRecord& p = Match.MatchPlayers[k];
    p = PlayerRecord{};
    p.index = static_cast<std::int16_t>(k);
    p.team = team;
    p.active = 1;
    p.role = role;
    p.position = at;
    p.home = at;
    p.facing_cos = 4096;
    return p;
  }
};

// Attacking shifts the formation point by 1280 towards the other end: 12000 becomes 13280 for team
// 1 and 10720 for team 0. Sitting deep, 2962 is midway between 1000 and 4924, and 25710 midway
// between 27672 and 23748, the mirror image on a pitch of 28672.
TEST_F(FormationTest, TheTacticChoiceMovesTheUnmarkedPlayersUpOrBack) {
  struct Case {
    const char* what;
    std::int32_t team;
    std::int16_t role;
    std::int16_t home_x;
    std::int16_t tactic;
    bool marking;
    std::int16_t formation_x;
  } cases[] = {
      {"team 1 midfielder, attacking", 1, 8, 12000, 1, false, 13280},
      {"team 0 midfielder, attacking", 0, 8, 12000, 1, false, 10720},
      {"team 1 covering defender, attacking", 1, 3, 6000, 1, false, 7280},
      {"team 0 covering defender, attacking", 0, 3, 22000, 1, false, 20720},
      {"team 1 forward, attacking", 1, 9, 20000, 1, false, 21280},
      {"team 0 forward, attacking", 0, 9, 9000, 1, false, 7720},
      {"a marker stays with his man", 1, 8, 12000, 1, true, 11232},
      {"normal tactics", 1, 8, 12000, 0, false, 12000},
      {"team 1 sitting deep is pulled half-way to the line", 1, 8, 1000, -1, false, 2962},
      {"team 0 sitting deep is pulled half-way to the line", 0, 8, 27672, -1, false, 25710},
      {"sitting deep inside the line", 1, 8, 12000, -1, false, 12000},
  };
  for (const Case& c : cases) {
    settings_.TacticChoice[0] = settings_.TacticChoice[1] = c.tactic;
    // His own side on the ball: a defender covers nobody.
    Match.PossessionTeam = static_cast<std::int16_t>(c.team);
    // The man belongs to the other side. The marking row expects 12000 - 768 = 11232, so the
    // tactic's 1280 is not added for a marker.
    PlayerRecord& man = Place(14, 1 - c.team, 9, {12000, 0, 9216});
    PlayerRecord& p = Place(3, c.team, c.role, {c.home_x, 0, 5000});
    if (c.marking) {
      p.marks = &man;
      p.assigned_mark = &man;
    }
    ChooseFormationPoint(p);
    EXPECT_EQ(p.formation.x, c.formation_x) << c.what;
    // The shift also halves a negative gap: for 10720 from a home of 12000 it gives -640, a target
    // of 11360.
    EXPECT_EQ(p.target.x, c.home_x + ((c.formation_x - c.home_x) >> 1)) << c.what;
  }
}

// On the ball, team 1's x is the ball's plus 7680, cut to the other side's line and then to 28672
// - 2560 = 26112: a ball at 24000 gives 31680, then 28000, then 26112. Defending, it is 14336 plus
// half the ball's x, under the same limits. Team 0 mirrors this. The z is 1024 from the centre on
// the side away from the ball; a ball at exactly 9216 counts as the low side and gives 10240.
TEST_F(FormationTest, TheLinePlayerHoldsHisLineWithinItsBounds) {
  struct Case {
    const char* what;
    std::int32_t team;
    bool own_ball;
    std::int16_t ball_x, ball_z;
    std::int16_t other_line_x;
    std::int16_t x, z;
  } cases[] = {
      {"team 1: 7680 ahead of the ball", 1, true, 5000, 9216, 20000, 12680, 10240},
      {"team 1: never beyond team 0's line", 1, true, 5000, 9216, 9000, 9000, 10240},
      {"team 1: never within 2560 of the end", 1, true, 24000, 12000, 28000, 26112, 8192},
      {"team 0: 7680 ahead of the ball", 0, true, 20000, 9216, 5000, 12320, 10240},
      {"team 0: never beyond team 1's line", 0, true, 20000, 9216, 16000, 16000, 10240},
      {"team 0: never within 2560 of the end", 0, true, 3000, 9216, 500, 2560, 10240},
      {"team 1 defending, ball at his end", 1, false, 0, 9216, 28000, 14336, 10240},
      {"team 1 defending, ball at the centre", 1, false, 14336, 9216, 28000, 21504, 10240},
      {"team 1 defending, held by the line", 1, false, 14336, 9216, 20000, 20000, 10240},
      {"team 1 defending, ball at the far end", 1, false, 28672, 9216, 28600, 26112, 10240},
      {"team 0 defending, ball at the centre", 0, false, 14336, 9217, 0, 7168, 8192},
      {"team 0 defending, held by the line", 0, false, 14336, 9216, 9000, 9000, 10240},
  };
  for (const Case& c : cases) {
    PredictBallAt({c.ball_x, 0, c.ball_z});
    Match.PossessionTeam = static_cast<std::int16_t>(c.own_ball ? c.team : 1 - c.team);
    // This player stands for the other side's line, and his x is the limit the rows speak of.
    PlayerRecord& line = Place(15, 1 - c.team, 2, {c.other_line_x, 0, 9216});
    Match.OffsideLinePlayer[1 - c.team] = &line;
    PlayerRecord& p = Place(4, c.team, 13, {14000, 0, 3000});
    p.target = {1, 77, 2};
    ChooseFormationPoint(p);
    EXPECT_EQ(p.target.x, c.x) << c.what;
    EXPECT_EQ(p.target.z, c.z) << c.what;
    EXPECT_EQ(p.target.y, 77) << c.what << ": only x and z are set";
    EXPECT_EQ(p.formation.x, 0) << c.what;
  }
}

// The word sets how near a forward must be: 2048 for word 0, 1024 for word 1, and no pick-up for 2
// and 3. A forward with an assigned marker is left alone even at 300.
TEST_F(FormationTest, ACoveringPlayerPicksUpAForwardByTheMarkingWord) {
  struct Case {
    const char* what;
    std::uint16_t word;
    std::int16_t gap;  // from the defender to the forward along x
    std::int16_t forward_role;
    bool assigned_marker;
    bool picks_up;
  } cases[] = {
      {"word 0 within 2048", 0, 2000, 9, false, true},
      {"word 0 beyond 2048", 0, 2100, 9, false, false},
      {"word 1 within 1024", 1, 1000, 11, false, true},
      {"word 1 beyond 1024", 1, 1500, 14, false, false},
      {"word 2 never, however near", 2, 300, 9, false, false},
      {"word 3 never", 3, 300, 13, false, false},
      {"not a forward", 0, 300, 8, false, false},
      {"a forward given to somebody at set-up", 0, 300, 9, true, false},
  };
  for (const Case& c : cases) {
    settings_.AwayManMarking = c.word;
    Match.PossessionTeam = 0;
    PlayerRecord& forward = Place(5, 0, c.forward_role, {static_cast<std::int16_t>(6000 + c.gap), 0, 9216});
    PlayerRecord& other = Place(6, 0, 1, {static_cast<std::int16_t>(6000 + c.gap), 0, 3000});
    // The case needs the pointer to be set; the player it names here is on the forward's own side.
    if (c.assigned_marker) forward.assigned_marker = &other;
    PlayerRecord& p = Place(13, 1, 3, {6000, 0, 9216});
    ChooseFormationPoint(p);
    if (c.picks_up) {
      EXPECT_EQ(p.marks, &forward) << c.what;
      EXPECT_EQ(forward.marked_by, &p) << c.what;
      EXPECT_EQ(p.formation.x, forward.position.x - 768) << c.what;
    } else {
      EXPECT_EQ(p.marks, nullptr) << c.what;
      EXPECT_EQ(forward.marked_by, nullptr) << c.what;
      // Goal-side of the ball instead: team 1 behind it, at half its x.
      EXPECT_EQ(p.formation.x, 6000) << c.what;
    }
  }
}

// A mark is kept when it equals the assigned one and is otherwise dropped at both ends, so marks
// and marked_by stay in step.
TEST_F(FormationTest, AnOpenPlayMarkIsLetGoButAnAssignedOneIsKept) {
  settings_.AwayManMarking = 2;
  Match.PossessionTeam = 0;
  PlayerRecord& forward = Place(5, 0, 9, {20000, 0, 9216});
  PlayerRecord& p = Place(13, 1, 3, {16000, 0, 9216});
  p.marks = &forward;
  forward.marked_by = &p;
  ChooseFormationPoint(p);
  EXPECT_EQ(p.marks, nullptr);
  EXPECT_EQ(forward.marked_by, nullptr);
  // Goal-side: the ball is at the centre, past 6304, so half its x.
  EXPECT_EQ(p.formation.x, 14336 >> 1);

  // With the assignment added, the same two players keep each other although the marking word is
  // still 2.
  p.marks = p.assigned_mark = &forward;
  forward.marked_by = forward.assigned_marker = &p;
  ChooseFormationPoint(p);
  EXPECT_EQ(p.marks, &forward);
  EXPECT_EQ(forward.marked_by, &p);
  EXPECT_EQ(p.formation.x, 20000 - 768);  // ahead of the ball, with his man
  EXPECT_EQ(p.formation.z, 9216);         // the ball predicted on the centre line

  // With his side on the ball an open-play mark is let go as well.
  p.assigned_mark = nullptr;
  forward.assigned_marker = nullptr;
  Match.PossessionTeam = 1;
  ChooseFormationPoint(p);
  EXPECT_EQ(p.marks, nullptr);
  EXPECT_EQ(forward.marked_by, nullptr);
}

// The limit is 28672 - 3152 = 25520, so 1.5 x 17000 = 25500 still fits. A player whose home is
// already on his own goal's side of the ball keeps his home x.
TEST_F(FormationTest, GoalSideTeam0TakesOneAndAHalfTimesTheBall) {
  Match.PossessionTeam = 1;
  struct Case {
    std::int16_t ball_x;
    std::int16_t home_x;
    std::int16_t formation_x;
  } cases[] = {
      {8000, 4000, 12000},    // 1.5 x 8000
      {17000, 10000, 25500},  // 1.5 x 17000, just inside PitchLength - 3152
      {17100, 10000, 25520},  // 25650 would pass it
      {8000, 9000, 9000},     // already behind the ball
  };
  for (const Case& c : cases) {
    PredictBallAt({c.ball_x, 0, 9216});
    PlayerRecord& p = Place(2, 0, 2, {c.home_x, 0, 9216});
    ChooseFormationPoint(p);
    EXPECT_EQ(p.formation.x, c.formation_x) << c.ball_x;
  }
}

// The holder stands at z 1000, so a forward 2000 across from him is pushed to 1000 + 8192 = 9192.
// The expected x is the ball's, 27000, in each row.
TEST_F(FormationTest, AForwardSpreadsAcrossFromAHolderOutWide) {
  Match.PossessionTeam = 1;
  PredictBallAt({27000, 0, 1000});
  PlayerRecord& holder = Place(15, 1, 8, {27000, 0, 1000});
  Match.BallHolder = &holder;
  struct Case {
    std::int16_t home_x, home_z;
    std::int16_t x, z;
  } cases[] = {
      {27000, 3000, 27000, 9192},  // 2000 across: thrown out to 8192
      {26000, 1000, 27000, 1000},  // in line with him: he keeps his z
      {27000, 1000, 27000, 1000},  // on his spot: no direction, his z is kept
      {20000, 9000, 27000, 9000},  // too far to spread; not behind the ball
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Place(19, 1, 9, {c.home_x, 0, c.home_z});
    ChooseFormationPoint(p);
    EXPECT_EQ(p.formation.x, c.x) << c.home_x << "," << c.home_z;
    EXPECT_EQ(p.formation.z, c.z) << c.home_x << "," << c.home_z;
  }
}

// Deciding for the forward also decides for the man who marks him: the marker's formation point is
// 9000 - 768 = 8232 and his target 4000 + 2116 = 6116.
TEST_F(FormationTest, AMarkerDownTheChainDecidesWithHisMan) {
  Match.PossessionTeam = 0;
  PlayerRecord& forward = Place(5, 0, 9, {9000, 0, 9216});
  PlayerRecord& marker = Place(13, 1, 3, {4000, 0, 9216});
  forward.marks = nullptr;
  forward.marked_by = &marker;
  marker.marks = marker.assigned_mark = &forward;
  forward.assigned_marker = &marker;
  for (PlayerRecord* p : {&forward, &marker}) {
    p->clip = 154;
    p->clip_record = &ClipRecordFor(154);
    p->clock_step = p->clip_record->clock_step;
  }
  DecideOpenPlay(forward);
  EXPECT_EQ(marker.formation.x, 9000 - 768);
  EXPECT_EQ(marker.target.x, 4000 + ((9000 - 768 - 4000) >> 1));

  // A marker out of his run is left to decide for himself.
  marker.target = {};
  marker.action_class = ACTION_FALL;
  DecideOpenPlay(forward);
  EXPECT_EQ(marker.target.x, 0);
}

TEST_F(FormationTest, WithAnInterceptPlanHeMakesForItsPoint) {
  PlayerRecord& p = Place(3, 0, 8, {12000, 0, 5000});
  p.plan_clip = 73;
  // One word carries two coordinates: x in the low 16 bits and y in the high 16, here 13000 and
  // 40.
  p.plan_point_x = (40 << 16) | 13000;
  p.plan_point_z = 6000;
  MoveOffBall(p);
  EXPECT_EQ(p.target.x, 13000);
  EXPECT_EQ(p.target.y, 40);
  EXPECT_EQ(p.target.z, 6000);
  EXPECT_EQ(p.formation.x, 13000);
}

}  // namespace
