// The restart camera's shots: the close-up and its player, every shot of
// mode 16 with its divisors, lens, class and number, the taker shot and the
// penalty-spot view, the Bezier paths, the fly-bys against our stadiums'
// stands, and the period's path to the tunnel. None of it draws the match's
// random numbers.
#include "session/restart_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/crt/crt.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/match_random.h"
#include "match/match_tick.h"
#include "match/officials.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/stadium_points.h"
#include "match/substitutions.h"
#include "render/renderer_interface.h"
#include "session/replay_frames.h"
#include "tools/data_builder/stadium_models.h"

// Beside the point's own type, where the comparisons of the tests find them.
static bool operator==(const CameraPoint& a, const CameraPoint& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
// Lets a failed comparison print the coordinates themselves, and lets the fly-by test put an eye
// straight into its failure message.
static std::ostream& operator<<(std::ostream& out, const CameraPoint& p) {
  return out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

namespace {

// Cx and Cz are half of L and W, so the point (Cx, Cz) stays where it is when a shot is turned for
// the period, while (x, z) goes to (L - x, W - z). Expected values below lean on both facts.
constexpr std::int32_t L = 28672, W = 18432, Cx = 14336, Cz = 9216;

// What one call of ComputeRestartCamera gives back. Divisors, lens and shot number are not here:
// the code leaves them in MatchCamera, so they must be read before another shot is computed.
struct Shot {
  CameraPoint eye, target;
  std::int32_t shot_class = 0;
};

// The eye as ApplyViewSettings turns it with the given settings in force.
CameraPoint Turned(CameraPoint eye, const CameraPoint& target, std::int16_t angle,
                   std::int16_t scale) {
  // The live settings are swapped for the length of one call and put back, so an expected value
  // can be worked out in the middle of a test without disturbing it. The height offset in force is
  // carried over, which means the caller must have set it, or had it restored, before asking for
  // the turned eye.
  const CameraViewSettings live = MatchCamera.LiveViewSettings;
  MatchCamera.LiveViewSettings = {0, angle, scale, live.HeightOffset};
  ApplyViewSettings(eye, target);
  MatchCamera.LiveViewSettings = live;
  return eye;
}

// Seeds the C library's generator so that its next draw falls below 16384
// (team 0) or not.
void NextCrtDrawFramesTeam0(bool team0) {
  // Tries seeds from 1 upwards until the first draw falls on the wanted side. That trial uses up
  // the draw, so the same seed is set again before returning; without it the code under test would
  // receive the second number and might frame the other team.
  for (unsigned seed = 1;; ++seed) {
    crt::srand(seed);
    if ((crt::rand() < 16384) == team0) {
      crt::srand(seed);
      return;
    }
  }
}

// The fixture works on the global match blocks, so it clears them both before and after each test.
// A table of cases either calls Fresh for each case or sets back by hand the fields its cases
// change.
class RestartCameraTest : public ::testing::Test, public MatchFixture {
 protected:
  RestartCameraTest() { Fresh(); }
  ~RestartCameraTest() override { ResetMatchGlobals(); }

  // A fresh match for each case of a table: the players of both teams in
  // a row along z = 5000, the officials on the centre spot.
  void Fresh() {
    ResetMatchGlobals();
    Ball = BallBlock{};
    ControllerSlots = ControllersBlock{};
    settings_ = MatchSettings{};
    // The match reads its settings through this pointer, so a test that writes settings_.Stadium
    // changes the stadium the fly-by code sees.
    Match.CurrentMatchSettings = &settings_;
    MatchCamera = MatchCameraBlock{};
    MatchView = MatchViewBlock{};
    MatchTick = MatchTickBlock{};
    CardScene = CardSceneBlock{};
    Restarts = RestartsBlock{};
    RestartPositions = RestartPositionsBlock{};
    ReplayState = ReplayStateBlock{};
    Stadium = StadiumPointsBlock{};
    // The spacing of 1000 along x gives each player his own place, from 0 to 21000, so a shot that
    // picked the wrong record would show a wrong x. Records 22 to 24 are the officials and get
    // team 2, which belongs to neither side.
    for (int k = 0; k < 22; ++k) PlaceRecord(k, {static_cast<std::int16_t>(1000 * k), 0, 5000});
    for (int k = 22; k < 25; ++k) {
      PlaceRecord(k, {Cx, 0, Cz}).team = 2;
    }
    // Gives the C library's generator a known state, so a close-up chosen without further seeding
    // takes team 0.
    NextCrtDrawFramesTeam0(true);
  }

  static Shot Restart(std::int32_t r) {
    Shot s;
    s.shot_class = ComputeRestartCamera(r, s.eye, s.target);
    return s;
  }
  // Both values live in MatchCamera and tell how the move to the new view is smoothed; 0 means a
  // straight cut. Call it right after the shot it is meant to check.
  static void Divisors(std::int16_t eye, std::int16_t target) {
    EXPECT_EQ(MatchCamera.EyeDivisor, eye);
    EXPECT_EQ(MatchCamera.TargetDivisor, target);
  }
  // A set piece that may be taken, its ball on the spot.
  static void ReadyAndPlaced() {
    Match.RestartDelay = 0;
    Match.BallPlaced = 1;
  }
};

// --- Bezier ---------------------------------------------------------------

TEST_F(RestartCameraTest, BothBezierFormsStartAndEndOnTheirEndPoints) {
  // The middle points lie far off the line between the ends. An exact match at the ends therefore
  // shows that their weights there are exactly 0, with no rounding left over.
  const FlyByPoint f[4] = {{100, 200, 300, 0}, {-500, 900, 0, 0}, {7000, 0, 40, 0},
                           {-2000, 1500, -600, 0}};
  // Each pair is the curve parameter and the index of the control point the curve must then be on.
  for (auto [n, at] : {std::pair{0, 0}, std::pair{4096, 3}}) {
    const FlyByPoint p = EvaluateBezierFloat(n, f);
    EXPECT_EQ(p.x, f[at].x);
    EXPECT_EQ(p.y, f[at].y);
    EXPECT_EQ(p.z, f[at].z);
    EXPECT_EQ(p.w, 0);
  }
  // The 9 in the spare field must not reach the result: the fixed form writes 0 there instead of
  // blending it.
  const CameraPathPoint q[4] = {{100, 200, 300, 9}, {-500, 900, 0, 9}, {7000, 0, 40, 9},
                                {-2000, 1500, -600, 9}};
  for (auto [t, at] : {std::pair{0, 0}, std::pair{4096, 3}}) {
    const CameraPathPoint p = EvaluateBezierFixed(t, q);
    EXPECT_EQ(p.x, q[at].x);
    EXPECT_EQ(p.y, q[at].y);
    EXPECT_EQ(p.z, q[at].z);
    EXPECT_EQ(p.pad, 0);
  }
  // Half way, in whole 4096ths: weights 512, 1536, 1536, 512.
  const CameraPathPoint mid = EvaluateBezierFixed(2048, q);
  // The x sum is 9011200, which is exactly 2200 after the shift. The z sum is -92160, or -22.5 in
  // whole units, and the shift rounds down to -23 where a division would give -22, so the two are
  // not interchangeable.
  EXPECT_EQ(mid.x, (512 * 100 + 1536 * -500 + 1536 * 7000 + 512 * -2000) >> 12);
  EXPECT_EQ(mid.z, (512 * 300 + 1536 * 0 + 1536 * 40 + 512 * -600) >> 12);
}

TEST_F(RestartCameraTest, PathEightRunsFromItsFirstToItsLastPoints) {
  MatchCamera.FlyByVariant = 0;  // every stadium without a row of its own flies path 8 first
  settings_.Stadium = 12;
  MatchCamera.RestartCameraTime = 0;
  CameraPoint eye, target;
  ComputeFlyByView(eye, target);
  EXPECT_EQ(eye, (CameraPoint{10000, 1500, 16000}));
  EXPECT_EQ(target, (CameraPoint{15000, 0, 25000}));
  // The last point is read straight from the curve because the clock stops at 4095, one step short
  // of the end. The view at that last tick can only be near it, hence the tolerance of 2 below.
  const FlyByPoint end = EvaluateBezierFloat(4096, FlyByPaths[8].Eye);
  EXPECT_EQ(end.x, 30000);
  EXPECT_EQ(end.z, 10000);
  MatchCamera.RestartCameraTime = 4095;  // the clock's last value
  ComputeFlyByView(eye, target);
  EXPECT_NEAR(eye.x, 30000, 2);
  EXPECT_NEAR(eye.y, 1000, 2);
  EXPECT_NEAR(target.x, 5000, 2);
  Divisors(0, 0);
}

// --- Close-ups --------------------------------------------------------------

TEST_F(RestartCameraTest, TheCloseUpScanTakesTheFirstFreePlayerOrTheLowestIndex) {
  // The scan runs downwards, from record 10 to 1 for team 0 and from 21 to 12 for team 1, so
  // records 0 and 11 are not chosen. It passes over the taker and inactive players, and when
  // nobody is left it ends on the lowest index, 1 or 12, active or not.
  struct Case {
    const char* what;
    bool team0;
    std::function<void()> arrange;
    std::int16_t expected;
  } cases[] = {
      {"team 0 from its last record", true, [] {}, 10},
      {"the taker is skipped", true, [] { Match.RestartTaker = &Match.MatchPlayers[10]; }, 9},
      {"inactive players are skipped", true,
       [] {
         Match.MatchPlayers[10].active = 0;
         Match.RestartTaker = &Match.MatchPlayers[9];
       },
       8},
      {"nobody free: the lowest index", true,
       [] {
         for (int k = 0; k < 11; ++k) Match.MatchPlayers[k].active = 0;
       },
       1},
      {"team 1 from the last record", false, [] {}, 21},
      {"team 1 without its keeper", false,
       [] {
         for (int k = 11; k < 22; ++k) Match.MatchPlayers[k].active = 0;
       },
       12},
      {"practice always frames team 0", false,
       [] {
         // The draw below would name team 1, but practice overrides it. The number is still drawn,
         // as the check of the generator after each case shows.
         Match.CurrentMatchSettings->MatchFlags = MATCH_PRACTICE;
         Match.PlayerCount = 12;
       },
       10},
  };
  for (const Case& c : cases) {
    Fresh();
    c.arrange();
    // Only the expected record gets this heading, so finding it in CloseUpHeading shows that it
    // was copied from the chosen player.
    Match.MatchPlayers[c.expected].heading_angle = 777;
    NextCrtDrawFramesTeam0(c.team0);
    // The first draw is thrown away and the second remembered, then the generator is seeded again.
    // If the function draws exactly once, the next number is the remembered one; no draw or two
    // would give another.
    crt::rand();
    const int second = crt::rand();
    NextCrtDrawFramesTeam0(c.team0);
    EXPECT_EQ(ChooseCloseUpPlayer(), 1) << c.what;
    EXPECT_EQ(MatchCamera.CloseUpPlayerIndex, c.expected) << c.what;
    EXPECT_EQ(MatchCamera.CloseUpHeading, 777) << c.what;
    EXPECT_EQ(crt::rand(), second) << c.what << ": one draw of the C library's generator";
  }
}

TEST_F(RestartCameraTest, TheRestartCloseUpFramesThePlayerTheRestartNames) {
  // The four records are all different and none is 10, so the result tells which rule was used.
  // The taker is record 4 unless a case replaces him, which leaves 10 as the scan's answer for
  // team 0.
  PlayerRecord* receiver = &Match.MatchPlayers[7];
  PlayerRecord* kicker = &Match.MatchPlayers[15];
  PlayerRecord* offender = &Match.MatchPlayers[18];
  PlayerRecord* taker = &Match.MatchPlayers[4];
  struct Case {
    const char* what;
    std::int16_t code;
    std::function<void()> arrange;
    std::int32_t expected;  // 10: the scan's choice
  } cases[] = {
      {"goal kick: the last pass's receiver", RESTART_GOAL_KICK,
       [&] { Match.PassReceiver = receiver; }, 7},
      {"corner of team 1", RestartForTeam(RESTART_CORNER, 1), [&] { Match.PassReceiver = receiver; },
       7},
      {"corner without a receiver", RESTART_CORNER, [] {}, 10},
      {"throw-in: the last kicker", RESTART_THROW_IN, [&] { Match.LastKicker = kicker; }, 15},
      {"throw-in taken by the last kicker", RestartForTeam(RESTART_THROW_IN, 1),
       [&] { Match.LastKicker = Match.RestartTaker = kicker; }, 10},
      {"throw-in by a keeper's record", RESTART_THROW_IN,
       [&] {
         // The last kicker is someone else here, yet a taker at record 11 is enough to send the
         // choice to the scan.
         Match.LastKicker = kicker;
         Match.RestartTaker = &Match.MatchPlayers[11];
       },
       10},
      {"free kick: the offender", RESTART_FREE_KICK, [&] { Match.FoulingPlayer = offender; }, 18},
      {"free kick by the offender's keeper: the kicker", RestartForTeam(RESTART_FREE_KICK, 1),
       [&] {
         // An offender at record 0 is not framed; the last kicker, record 15, takes his place. A
         // goalkeeper is thus not shown as the offender.
         Match.FoulingPlayer = &Match.MatchPlayers[0];
         Match.LastKicker = kicker;
       },
       15},
      {"indirect free kick: the scan", RESTART_INDIRECT_FREE_KICK,
       [&] { Match.FoulingPlayer = offender; }, 10},
      {"kick-off: the scan", RESTART_KICK_OFF, [&] { Match.LastKicker = kicker; }, 10},
  };
  for (const Case& c : cases) {
    // The cases share one match without Fresh, so pointers left by the case before must be cleared
    // first. A stale receiver or kicker would otherwise be framed where the scan is expected.
    Match.PassReceiver = Match.LastKicker = Match.FoulingPlayer = nullptr;
    Match.RestartTaker = taker;
    Match.RestartCode = c.code;
    c.arrange();
    NextCrtDrawFramesTeam0(true);
    EXPECT_EQ(ChooseRestartCloseUpPlayer(), c.expected) << c.what;
  }
}

TEST_F(RestartCameraTest, TheCloseUpStandsBeforeThePlayerByHisHeading) {
  PlayerRecord& p = PlaceRecord(6, {10000, 0, 5000});
  // A height scale of 4096 is one whole, so the expected eye height of 320 is the unscaled one.
  p.height_scale = 4096;
  MatchCamera.CloseUpPlayerIndex = 6;
  MatchCamera.CloseUpHeading = 256;  // a = 0
  CameraPoint eye, target;
  ComputeCloseUpView(eye, target);
  // c = -4096, s = 0, c' = -trunc(4096 cos 64) = -4076, s' = 401.
  EXPECT_EQ(eye, (CameraPoint{10000 - 1024, 320, 5000}));
  EXPECT_EQ(target, (CameraPoint{10000 + 4076, 0, 5000 - 401}));
  MatchCamera.CloseUpHeading = 256 - 1024;  // a = a quarter turn
  ComputeCloseUpView(eye, target);
  EXPECT_EQ(eye, (CameraPoint{10000, 320, 5000 + 1024}));

  // -1 lies below the players, 22 is the first official and 300 is beyond all records. None may be
  // used to read a player's position, so a new index is chosen first; the seed for team 1 makes
  // that index 21.
  for (std::int16_t bad : {std::int16_t{-1}, std::int16_t{22}, std::int16_t{300}}) {
    MatchCamera.CloseUpPlayerIndex = bad;
    NextCrtDrawFramesTeam0(false);
    ComputeCloseUpView(eye, target);
    EXPECT_EQ(MatchCamera.CloseUpPlayerIndex, 21) << bad << " chooses a player first";
  }
}

// --- The restart camera's shots -----------------------------------------------

struct ShotCase {
  const char* what;
  // Runs after the match has been made fresh and before the shot is computed, so it has to set
  // only what differs from the fixture's starting state.
  std::function<void()> arrange;
  std::int32_t r;
  CameraPoint eye, target;
  std::int16_t eye_divisor, target_divisor;
  std::int32_t lens;
  std::int32_t shot_class;
  std::int32_t shot_number;
};

// The shot is an argument, so it is computed before this body reads the divisors, lens and number
// from MatchCamera. Computing another shot in between would make these checks look at the wrong
// one.
void Expect(const ShotCase& c, const Shot& s) {
  EXPECT_EQ(s.eye, c.eye) << c.what;
  EXPECT_EQ(s.target, c.target) << c.what;
  EXPECT_EQ(MatchCamera.EyeDivisor, c.eye_divisor) << c.what;
  EXPECT_EQ(MatchCamera.TargetDivisor, c.target_divisor) << c.what;
  EXPECT_EQ(MatchCamera.CameraLens, c.lens) << c.what;
  EXPECT_EQ(s.shot_class, c.shot_class) << c.what;
  EXPECT_EQ(MatchCamera.CameraShotNumber, c.shot_number) << c.what;
}

// Scenes, substitutions, goals and incidents.
TEST_F(RestartCameraTest, EachStoppageSceneHasItsShot) {
  PlayerRecord& scorer = Match.MatchPlayers[9];
  const ShotCase cases[] = {
      {"end of match, team 1 level", [] { Match.SetPieceCamera = 6; }, RESTART_NONE,
       {L + 512, 256, Cz + 4096}, {Cx, 256, 0}, 0, 0, 4096, 0, 3},
      {"end of match, team 0 ahead",
       [] {
         // With the scores level the eye stands beyond the end at L; with team 0 ahead it moves to
         // the other end, at -512. The target stays the same, so the score decides only the side
         // looked from.
         Match.SetPieceCamera = 6;
         Match.TeamScore[0] = 2;
       },
       RESTART_NONE, {-512, 256, Cz + 4096}, {Cx, 256, 0}, 0, 0, 4096, 0, 3},
      {"the keeper replaced at his team's penalty",
       [] {
         // The leaving player is record 11 and the penalty is his own team's code, so the
         // substitute's record is framed instead of the man running off. The eye stands 585 in
         // front of him, a seventh of the facing's 4096, and the target is shifted sideways by
         // 128.
         Match.SubstitutionState[1] = SUB_RUNNING;
         Match.LeavingPlayerIndex[1] = 11;
         Match.RestartCode = RestartForTeam(RESTART_PENALTY, 1);
         PlayerRecord& q = Match.SubstituteRecords[1];
         q.position = {100, 0, 200};
         q.facing_cos = 4096;
       },
       RestartForTeam(RESTART_PENALTY, 1), {100 + 585, 300, 200}, {100, 300, 200 + 128}, 0, 0,
       4096, 0, 1},
      {"a player runs off",
       [] {
         // Both teams have a change in hand, but only team 1's is running. Its leaving player is
         // framed, so a change that is merely requested for team 0 does not take the shot first.
         Match.SubstitutionState[0] = SUB_REQUESTED;
         Match.SubstitutionState[1] = SUB_RUNNING;
         Match.LeavingPlayerIndex[1] = 15;
         PlaceRecord(15, {20000, 0, 3000}, 0, 4096);
       },
       RESTART_THROW_IN, {Cx, 2048, Cz}, {20000 + 128, 300, 3000}, 8, 8, 4096, 0, 2},
      {"the substitute waits, first half of the clock",
       [] {
         // This case and the next lie on the two sides of a switch in the clock: 0x18000 still
         // gives the view close to the substitute, while 0x17F00, only 256 lower, gives the one
         // from behind him towards the pitch.
         Match.SubstitutionState[0] = SUB_WAITING;
         Match.SubstituteRecords[0].position = {6000, 0, -600};
         MatchCamera.CameraTime = 0x18000;
       },
       RESTART_THROW_IN, {6000 + 448, 300, -600 + 320}, {6000 - 1500, 300, -600 - 384}, 0, 0, 4096,
       0, 3},
      {"the substitute waits, second half of the clock",
       [] {
         Match.SubstitutionState[0] = SUB_WAITING;
         Match.SubstituteRecords[0].position = {6000, 0, -600};
         MatchCamera.CameraTime = 0x17F00;
       },
       RESTART_THROW_IN, {6000 + 1024, 512, -600 - 2048}, {6000, 256, Cz}, 0, 0, 4096, 0, 3},
      {"the goal's scorer, late in the celebration",
       [&] {
         // With the timer at 122 the eye is a sixth of the way from the scorer to the centre:
         // (14336 - 26000) / 6 is -1944 and (9216 - 15000) / 6 is -964, so it stands at (24056,
         // 320, 14036).
         Match.SetPieceCamera = 5;
         Match.GoalScorer = &scorer;
         scorer.position = {26000, 0, 15000};
         Match.StoppageTimer = 122;
       },
       RESTART_AFTER_GOAL, {26000 + (Cx - 26000) / 6, 320, 15000 + (Cz - 15000) / 6},
       {26000, 320, 15000}, 2, 2, 4096, 8, 4},
      {"the goal's scorer beside the far corner flag",
       [&] {
         // The scorer stands where he did in the case before; only the timer differs. At 30 the
         // eye is 2048 further along x and at z = 17408, beyond him instead of on the centre's
         // side.
         Match.SetPieceCamera = 5;
         Match.GoalScorer = &scorer;
         scorer.position = {26000, 0, 15000};
         Match.StoppageTimer = 30;
       },
       RESTART_AFTER_GOAL, {28048, 256, W - 1024}, {26000, 256, 15000}, 2, 2, 4096, 8, 4},
      {"the goal's scorer near the left-hand goal",
       [&] {
         // The timer is late, but a replay play is still left, and that keeps the early view. The
         // eye's z is 9000 - 108 - 2048 = 6844, where 108 is half the 216 between the scorer and
         // the centre line's 9216.
         Match.SetPieceCamera = 5;
         Match.GoalScorer = &scorer;
         scorer.position = {1000, 0, 9000};
         Match.StoppageTimer = 122;
         ReplayState.PlaysLeft = 1;
       },
       RESTART_AFTER_GOAL, {256, 256, 9000 - 108 - 2048}, {1000, 256, 9000}, 2, 2, 4096, 8, 4},
      {"a substitution waits for the celebration",
       [&] {
         // A waiting substitute would have his own shot in other scenes. During the celebration
         // the scorer keeps the camera, and the result equals the case before although the timer
         // is now 30.
         Match.SetPieceCamera = 5;
         Match.GoalScorer = &scorer;
         scorer.position = {1000, 0, 9000};
         Match.StoppageTimer = 30;
         Match.SubstitutionState[0] = SUB_WAITING;
       },
       RESTART_AFTER_GOAL, {256, 256, 9000 - 108 - 2048}, {1000, 256, 9000}, 2, 2, 4096, 8, 4},
      {"the injured player",
       [] {
         // The eye stands 1365 from the injured man, a third of 4096, on the lower z side. The
         // generic shot uses the same distance on the higher z side, which tells the two apart.
         Match.SetPieceCamera = 2;
         Match.IncidentState = 2;
         Match.PlayerToReplace = &PlaceRecord(14, {5000, 0, 6000});
       },
       RESTART_FREE_KICK, {5000, 768, 6000 - 1365}, {5000, 0, 6000}, 0, 0, 4096, 2, 6},
      {"a booked player's scene has ended",
       [] {
         // A later incident stage without a red card leaves nobody to follow, so the shot falls
         // back to the generic one round the restart spot, with number 10.
         Match.SetPieceCamera = 2;
         Match.IncidentState = 3;
         CardScene.IncidentStage = 1;
         Match.FoulingPlayer = &Match.MatchPlayers[3];
         Match.RestartSpot = {4000, 0, 7000};
       },
       RESTART_FREE_KICK, {4000, 768, 7000 + 1365}, {4000, 512, 7000}, 2, 2, 4096, 2, 10},
      {"the injured player is missing",
       [] {
         // PlayerToReplace is null here, and in the next case GoalScorer is. Both scenes must test
         // the pointer before using the record and fall back to the generic shot.
         Match.SetPieceCamera = 2;
         Match.IncidentState = 2;
         Match.RestartSpot = {4000, 0, 7000};
       },
       RESTART_FREE_KICK, {4000, 768, 7000 + 1365}, {4000, 512, 7000}, 2, 2, 4096, 2, 10},
      {"the scorer is missing",
       [] {
         Match.SetPieceCamera = 5;
         Match.RestartSpot = {Cx, 0, Cz};
       },
       RESTART_AFTER_GOAL, {Cx, 768, Cz + 1365}, {Cx, 512, Cz}, 2, 2, 4096, 2, 10},
  };
  for (const ShotCase& c : cases) {
    Fresh();
    MatchCamera.CameraShotNumber = 3;  // the end of the match leaves it
    c.arrange();
    // An unchanged scene lets the shot keep its own divisors; a scene that differs from the last
    // tick's cuts with both at 0. The line has to follow the case's arrangement, which is what
    // sets the scene.
    MatchTick.PreviousSetPieceCamera = Match.SetPieceCamera;
    Expect(c, Restart(c.r));
  }
}

TEST_F(RestartCameraTest, TheCardSceneLooksPastTheOffenderAtTheReferee) {
  Match.SetPieceCamera = MatchTick.PreviousSetPieceCamera = 2;
  Match.IncidentState = 3;
  Match.FoulingPlayer = &PlaceRecord(3, {8000, 0, 8000});
  PlayerRecord& referee = Match.MatchPlayers[22];
  referee.position = {8400, 0, 8200};
  referee.facing_cos = 0;
  referee.facing_sin = -4096;
  // Odd values are put in force so that a missed restore would show. The expected eye below also
  // relies on the restore, because Turned takes its height offset from the live settings.
  MatchCamera.LiveViewSettings = {0, 100, 5000, 40};
  const Shot s = Restart(RESTART_FREE_KICK);
  // The target lies midway between the two men: (8000 + 8400) / 2 = 8200 and (8000 + 8200) / 2 =
  // 8100.
  const CameraPoint target{8200, 384, 8100};
  EXPECT_EQ(s.target, target);
  EXPECT_EQ(s.eye, Turned({8000 - 1024, 2240, 8000}, target, -1648, 12928));
  EXPECT_EQ(MatchCamera.LiveViewSettings.Angle, 100) << "the live settings are put back";
  EXPECT_EQ(MatchCamera.LiveViewSettings.DistanceScale, 5000);
  EXPECT_EQ(s.shot_class, 2);
  EXPECT_EQ(MatchCamera.CameraShotNumber, 7);
  Divisors(0, 0);
}

TEST_F(RestartCameraTest, ASentOffPlayerIsWatchedFromWhereTheCameraIs) {
  Match.SetPieceCamera = MatchTick.PreviousSetPieceCamera = 2;
  Match.IncidentState = 3;
  CardScene.IncidentStage = 1;
  CardScene.Offender = &PlaceRecord(5, {3000, 0, 4000});
  Match.PlayerMatchStats[5].red_card = 1;
  // In the second half the drawn view is turned against match space. The eye at (20000, 2000) must
  // come back as (8672, 16432), since the caller will turn the shot again. The eye's own height of
  // 900 is dropped for 2048.
  Match.PeriodCode = PERIOD_SECOND_HALF;
  MatchView.Current.Eye[0] = 20000;
  MatchView.Current.Eye[1] = 900;
  MatchView.Current.Eye[2] = 2000;
  const Shot s = Restart(RESTART_FREE_KICK);
  EXPECT_EQ(s.eye, (CameraPoint{L - 20000, 2048, W - 2000})) << "in match space, 2048 high";
  EXPECT_EQ(s.target, (CameraPoint{3000, 256, 4000}));
  EXPECT_EQ(s.shot_class, 16);
  EXPECT_EQ(MatchCamera.CameraShotNumber, 5);
  Divisors(16, 16);
}

// The restarts by the remembered code.
TEST_F(RestartCameraTest, EachRestartHasItsShot) {
  // Record 4 serves as the taker throughout the table. The pointer is returned so that a case can
  // also set where he is walking to.
  const auto taker_at = [](Point3 at) {
    Match.RestartTaker = &PlaceRecord(4, at);
    return Match.RestartTaker;
  };
  // For the kick-off the target's z is halfway between the referee and the touchline nearer to
  // him: 9000 gives 4500, while 10000 gives (10000 + 18432) / 2 = 14216. For goal kicks, corners
  // and penalties the eye stands across the pitch from the taker, so each end is tried.
  const ShotCase cases[] = {
      {"kick-off: the referee from behind the far touchline",
       [] { Match.MatchPlayers[22].position = {14336, 0, 9000}; }, RESTART_KICK_OFF,
       {Cx - 2048, 384, W + 2048}, {14336, 0, 4500}, 16, 16, 4096, 0, 9},
      {"kick-off with the referee in the far half",
       [] { Match.MatchPlayers[22].position = {14000, 0, 10000}; }, RestartForTeam(RESTART_KICK_OFF, 1),
       {Cx - 2048, 384, W + 2048}, {14000, 0, (10000 + W) / 2}, 16, 16, 4096, 0, 9},
      {"goal kick while the keeper fetches the ball",
       [&] {
         // He is 2000 from the place he walks to, too far for the close framing of a keeper near
         // his spot, so the view comes from the diagonally opposite corner.
         PlayerRecord* t = taker_at({1000, 0, 5000});
         t->target = {3000, 0, 5000};
       },
       RESTART_GOAL_KICK, {L + 512, 3072, W + 512}, {1000, 256, 5000}, 2, 2, 4096, 2, 9},
      {"goal kick from the far end's far half",
       [&] {
         PlayerRecord* t = taker_at({27000, 0, 12000});
         t->target = {25000, 0, 12000};
       },
       RestartForTeam(RESTART_GOAL_KICK, 1), {-512, 3072, -512}, {27000, 256, 12000}, 2, 2, 4096,
       2, 9},
      {"corner before the taker is ready", [&] { taker_at({200, 0, 300}); }, RESTART_CORNER,
       {Cx - Cz / 2, 2048, W + 1024}, {200, 256, 300}, 2, 2, 4096, 2, 9},
      {"corner at the far end", [&] { taker_at({28500, 0, 18000}); },
       RestartForTeam(RESTART_CORNER, 1), {Cx + Cz / 2, 2048, -1024}, {28500, 256, 18000}, 2, 2,
       4096, 2, 9},
      {"penalty before it may be taken", [&] { taker_at({200, 0, 300}); }, RESTART_PENALTY,
       {Cx - Cz / 2, 2048, W + 1024}, {200, 256, 300}, 2, 2, 4096, 2, 9},
      {"free kick: from beyond the wall, clear of the goal mouth",
       [&] {
         // The eye is the taker's place plus four times the wall's offset: 10000 - 4 * 2300 = 800.
         // Its z would be 9000, in front of the goal, and is moved aside to 7168. The target uses
         // the restart spot, 10100, not the taker's x.
         taker_at({10000, 0, 9000});
         RestartPositions.WallGeometry.offset_x = -2300;
         Match.RestartSpot = {10100, 0, 9000};
       },
       RESTART_FREE_KICK, {10000 - 9200, 896, Cz - 2048}, {10100, 256, 9000}, 2, 2, 4096, 2, 9},
      {"free kick: the eye kept near the pitch",
       [&] {
         // Four times the offset would put the eye at x = 33000, so it is held at L + 1024 =
         // 29696. Its z, 3000 - 4 * 500 = 1000, needs no limit.
         taker_at({25000, 0, 3000});
         RestartPositions.WallGeometry.offset_x = 2000;
         RestartPositions.WallGeometry.offset_z = -500;
         Match.RestartSpot = {25000, 0, 3100};
       },
       RestartForTeam(RESTART_INDIRECT_FREE_KICK, 1), {L + 1024, 896, 1000}, {25000, 256, 3100}, 2,
       2, 4096, 2, 9},
      {"a decided shoot-out keeps the view",
       [] {
         MatchView.Current.Eye[0] = 111;
         MatchView.Current.Eye[1] = 222;
         MatchView.Current.Eye[2] = 333;
         MatchView.Current.Target[2] = 444;
       },
       RESTART_SHOOT_OUT_DECIDED, {111, 222, 333}, {0, 0, 444}, 0, 0, 4096, 0, 9},
      {"after a goal: the generic shot", [] { Match.RestartSpot = {Cx, 0, Cz}; },
       RESTART_AFTER_GOAL, {Cx, 768, Cz + 1365}, {Cx, 512, Cz}, 2, 2, 4096, 2, 10},
      {"a code that names no restart", [] { Match.RestartSpot = {Cx, 0, Cz}; }, 12,
       {Cx, 768, Cz + 1365}, {Cx, 512, Cz}, 2, 2, 4096, 2, 10},
      {"a corner without its taker", [] { Match.RestartSpot = {0, 0, 0}; }, RESTART_CORNER,
       {0, 768, 1365}, {0, 512, 0}, 2, 2, 4096, 2, 10},
      {"a throw-in without its taker", [] { Match.RestartSpot = {0, 0, 0}; }, RESTART_THROW_IN,
       {0, 768, 1365}, {0, 512, 0}, 2, 2, 4096, 2, 10},
      {"a scene that starts this tick cuts", [&] {
         // The same corner as above, but the scene was 0 on the last tick. Eye and target do not
         // change; only the divisors fall from 2 to 0.
         taker_at({200, 0, 300});
         MatchTick.PreviousSetPieceCamera = 0;
         Match.SetPieceCamera = 1;
       },
       RESTART_CORNER, {Cx - Cz / 2, 2048, W + 1024}, {200, 256, 300}, 0, 0, 4096, 2, 9},
  };
  for (const ShotCase& c : cases) {
    Fresh();
    Match.RestartDelay = 50;  // not ready unless a case says so
    Match.SetPieceCamera = MatchTick.PreviousSetPieceCamera = 1;
    c.arrange();
    Expect(c, Restart(c.r));
  }
}

TEST_F(RestartCameraTest, AKeeperNearHisSpotIsFramedByModeNine) {
  PlayerRecord& keeper = PlaceRecord(0, {27000, 0, 9000});
  Match.RestartTaker = &keeper;
  MatchView.Current.Eye[0] = 5;
  MatchView.Current.Target[0] = 6;
  // Both codes share this branch. The shot is already in draw space, and its class has to say so,
  // or the caller would turn it a second time in the periods that are turned.
  for (std::int16_t code : {RESTART_GOAL_KICK, RESTART_KEEPER_BALL}) {
    keeper.target = {27500, 0, 9500};  // 750 away
    // Mode 9 moves its lift each time it runs: both start from the same lift.
    const std::int16_t lift = MatchCamera.LiftCounter;
    CameraPoint nine_eye, nine_target;
    ComputeCameraModeView(9, nine_eye, nine_target);
    MatchCamera.LiftCounter = lift;
    const Shot s = Restart(code);
    EXPECT_EQ(s.shot_class, kShotInDrawSpace) << code;
    EXPECT_EQ(s.eye, nine_eye) << code;
    EXPECT_EQ(s.target, nine_target) << code;
  }
  // He is still 750 from his target, but a ready keeper who holds the ball gets the taker shot, so
  // being near the spot is not enough to keep mode 9.
  keeper.action_held = 1;  // holding the ball for his kick
  ReadyAndPlaced();
  EXPECT_EQ(Restart(RESTART_KEEPER_BALL).shot_class, 4) << "the taker shot";
  EXPECT_EQ(MatchCamera.DistanceTestFlag, 0);
  keeper.action_held = 0;
  keeper.target = {25900, 0, 9000};  // 1100 away
  EXPECT_EQ(Restart(RESTART_GOAL_KICK).shot_class, 2) << "the taker shot once ready";
  EXPECT_EQ(MatchCamera.CameraLens, 3072);
}

TEST_F(RestartCameraTest, TheThrowInLooksAlongTheThrowersFacing) {
  PlayerRecord& t = PlaceRecord(4, {10000, 0, -300});
  // The origin differs from the position by 100 and 50, so the expected values show which one a
  // view starts from: the first state uses the origin, the second the position.
  t.origin = {9900, 0, -250};
  t.height_scale = 4096;
  Match.RestartTaker = &t;
  Match.SetPieceCamera = MatchTick.PreviousSetPieceCamera = 1;
  // Facing +x: a = 0. Without frames the ball is at the clip's start.
  AnimationClip clip{};
  t.clip_record = &clip;
  Shot s = Restart(RESTART_THROW_IN);
  CameraPoint target{9900 + 4096, 192, -250};
  EXPECT_EQ(s.target, target);
  EXPECT_EQ(s.eye, Turned({9900 - 682, 440, -250}, target, 32, 4096));
  EXPECT_EQ(s.shot_class, 2);
  Divisors(8, 8);

  // The frame is kept inside the clip whatever the clock says.
  MotionFrame frames[2]{};
  frames[1].root_x = 100;
  frames[1].root_z = 50;
  clip.frames = frames;
  clip.frame_count = 2;
  t.clip_clock = 8000;
  // The frame's sideways root movement changes sign when the clip is mirrored and the forward one
  // does not: x is 9900 + 100 either way, z is -200 or -300.
  for (std::uint16_t mirrored : {0, 1}) {
    t.mirrored = mirrored;
    s = Restart(RESTART_THROW_IN);
    const std::int32_t z = -250 + (mirrored ? -50 : 50);
    target = {10000 + 4096, 192, z};
    EXPECT_EQ(s.target, target) << mirrored;
    EXPECT_EQ(s.eye, Turned({10000 - 682, 440, z}, target, 32, 4096)) << mirrored;
  }

  // The second state: beside him, a quarter turn less. Facing +z is a = 1024.
  t.facing_cos = 0;
  t.facing_sin = -4096;
  t.action_class = 22;
  s = Restart(RestartForTeam(RESTART_THROW_IN, 1));
  // The offset (1567, 3784) is the direction 768 on the scale where his facing is 1024, and the
  // eye stands a third of 4096 along it, at (10522, 1024, 961). It starts from his position, not
  // his origin.
  EXPECT_EQ(s.eye, (CameraPoint{10000 + 1567 / 3, 1024, -300 + 3784 / 3}));
  EXPECT_EQ(s.target, (CameraPoint{10000, 384, -300}));
  Divisors(0, 0);
}

// --- Taker shot -------------------------------------------------------------

TEST_F(RestartCameraTest, TheTakerShotFollowsTheTakersButtons) {
  PlayerRecord& t = PlaceRecord(4, {3000, 0, 3000});
  t.height_scale = 4096;
  PlayerRecord& mate = PlaceRecord(8, {7000, 0, 1000});
  Match.RestartTaker = &t;
  Ball.BallState.position = {3000, 0, 3000};
  Control(t, 0, 0);
  ControlInput& input = ControllerSlots.Controllers[0].Inputs[0];
  Match.RestartCode = RESTART_CORNER;
  Restarts.RestartAim = 0;
  // Angle and scale are values that no expected shot uses, so a shot that forgot to set its own
  // would fail. The 55 must survive each case.
  MatchCamera.LiveViewSettings = {0, 7, 4096, 55};
  // The target is one full unit ahead of the ball along -x for this corner, and its height works
  // out as 4096 * 25 / 256 = 400.
  const CameraPoint behind_target{3000 - 4096, 4096 * 25 / 256, 3000};
  // The eye before the turn: 256 along a - 384, above the ball.
  // cos and sin of -384 are 3405 and -2275 in 4096ths.
  const CameraPoint behind{3000 + 256 * 3405 / 4096, 420, 3000 + 256 * -2275 / 4096};
  struct Case {
    const char* what;
    std::uint32_t held;
    PlayerRecord* partner;
    std::uint16_t mirrored;
    CameraPoint eye, target;
    std::int16_t divisors;
  } cases[] = {
      {"a pass button with a team-mate: the pass", CONTROL_AIM_RIGHT, &mate, 0,
       {5000, 1536, 2000}, {9000, 0, 0}, 8},
      {"the other pass button", CONTROL_ONE_TWO, &mate, 0, {5000, 1536, 2000}, {9000, 0, 0}, 8},
      {"a pass button but nobody to pass to", CONTROL_AIM_RIGHT, nullptr, 0,
       Turned({behind.x, 420 + 1280, behind.z}, behind_target, 32, 6024), behind_target, 2},
      {"no button", 0, &mate, 0, Turned({behind.x, 420 + 1280, behind.z}, behind_target, 32, 6024),
       behind_target, 2},
      {"mirrored", 0, &mate, 1, Turned({behind.x, 420 + 1280, behind.z}, behind_target, -32, 6024),
       behind_target, 2},
      {"aiming", CONTROL_AIM_LEFT, &mate, 0, Turned({behind.x, 420, behind.z}, behind_target, 64, 4768),
       behind_target, 2},
      {"aiming, mirrored", CONTROL_CANCEL, &mate, 1,
       Turned({behind.x, 420, behind.z}, behind_target, -16, 4768), behind_target, 2},
  };
  for (const Case& c : cases) {
    input.Held = c.held;
    t.partner = c.partner;
    t.mirrored = c.mirrored;
    // Set before each call so that the check below proves the shot clears it, whichever branch it
    // takes.
    MatchCamera.DistanceTestFlag = 1;
    CameraPoint eye, target;
    ComputeTakerShot(eye, target);
    EXPECT_EQ(eye, c.eye) << c.what;
    EXPECT_EQ(target, c.target) << c.what;
    EXPECT_EQ(MatchCamera.CameraLens, 3072) << c.what;
    Divisors(c.divisors, c.divisors);
    EXPECT_EQ(MatchCamera.DistanceTestFlag, 0) << c.what;
    EXPECT_EQ(MatchCamera.LiveViewSettings.HeightOffset, 55) << c.what;
  }
  // The keeper's ball: from behind him along the aim.
  input.Held = 0;
  t.mirrored = 0;
  // With the same aim of 0 the keeper's ball looks along +x where the corner looked along -x, and
  // its eye is 256 directly behind the ball instead of off to one side.
  Match.RestartCode = RestartForTeam(RESTART_KEEPER_BALL, 1);
  CameraPoint eye, target;
  ComputeTakerShot(eye, target);
  const CameraPoint out{3000 + 4096, 400, 3000};
  EXPECT_EQ(target, out);
  EXPECT_EQ(eye, Turned({3000 - 256, 420 + 1280, 3000}, out, 32, 6024));
}

// --- Penalty-spot view --------------------------------------------------------

TEST_F(RestartCameraTest, ThePenaltySpotViewByPlacementTakerAndVariant) {
  // The offset shows in the expected eye heights: 1948, 156 and 668 are 2048, 256 and 768 less
  // this 100. Targets are not changed by it.
  MatchCamera.LiveViewSettings.HeightOffset = 100;
  PlayerRecord& t = PlaceRecord(4, {2000, 0, 9000});
  const CameraPoint near_spot{1182, 256, Cz};
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::int32_t sx;
    CameraPoint eye, target;
    std::int32_t lens;
  } cases[] = {
      {"the ball not yet placed: the taker from behind the goal", [] {}, 2816,
       {-2048, 1948, Cz}, {2000, 384, 9000}, 4096},
      {"the far end", [] {}, L - 2816, {L + 2048, 1948, Cz}, {2000, 384, 9000}, 4096},
      {"the run-up", [&] {
         // The switch lies between 30 and 31 ticks of the run-up. At 31 the eye is beside the ball
         // with the narrower lens value of 3072; at 30, in a later case, the view is still the one
         // from up the pitch.
         Match.BallPlaced = 1;
         t.action_class = 7;
         MatchTick.PenaltyKickTicks = 31;
       },
       2816, {2304, 156, Cz - 1024}, {2816, 256, Cz}, 3072},
      {"the strike", [&] {
         // The strike does not look at the tick count, which is 0 here. The eye passes to the
         // other side, 1280 behind the spot's x and 1024 across.
         Match.BallPlaced = 1;
         t.action_class = 8;
       },
       2816, {1536, 156, Cz + 1024}, {2816, 256, Cz}, 3072},
      {"early in the run-up: from up the pitch", [&] {
         Match.BallPlaced = 1;
         t.action_class = 7;
         MatchTick.PenaltyKickTicks = 30;
       },
       2816, {Turned({7168, 580, Cz}, near_spot, 0, 2560).x, 668, Cz}, near_spot, 4096},
      {"after a goal, nothing placed", [&] { Match.RestartCode = RESTART_AFTER_GOAL; }, 2816,
       {Turned({7168, 580, Cz}, near_spot, 0, 2560).x, 668, Cz}, near_spot, 4096},
      {"the computer's kick: the scene's choice", [&] {
         Match.BallPlaced = 1;
         ControllerSlots.ControllerCount = 0;
         Match.SceneCameraChoice = 3;
       },
       2816, {3715, 2260, 13217}, near_spot, 4096},
      {"the computer's kick at the far end", [&] {
         // At the far end the chosen view is mirrored through the centre, x to L - x and z to W -
         // z, so the eye of choice 4 lies at L + 4549, beyond the goal line.
         Match.BallPlaced = 1;
         ControllerSlots.ControllerCount = 0;
         Match.SceneCameraChoice = 4;
       },
       L - 2816, {L + 4549, 9308, W - 9216}, {L - 1182, 256, Cz}, 4096},
      {"a choice outside the table takes the first", [&] {
         // Choice 9 must not index past the table. It gives the same eye as choice 0, which the
         // case without a taker uses.
         Match.BallPlaced = 1;
         ControllerSlots.ControllerCount = 0;
         Match.SceneCameraChoice = 9;
       },
       2816, {4580, 156, 11142}, near_spot, 4096},
      {"the keeper holds it: the taker's view", [&] {
         // The kick is the computer's, yet the goalkeeper at record 11 holding the ball brings
         // back the view that a controlled taker would have.
         Match.BallPlaced = 1;
         ControllerSlots.ControllerCount = 0;
         Match.MatchPlayers[11].action_held = 1;
         t.action_class = 8;
       },
       2816, {1536, 156, Cz + 1024}, {2816, 256, Cz}, 3072},
      {"no taker: the scene's choice", [&] {
         Match.RestartTaker = nullptr;
         Match.BallPlaced = 1;
       },
       2816, {4580, 156, 11142}, near_spot, 4096},
  };
  for (const Case& c : cases) {
    // The cases run on one match, so each field that a case may change is set back first. Control
    // comes after the count is cleared and gives the taker his controller again, which an earlier
    // case may have taken away.
    Match.RestartTaker = &t;
    Match.RestartCode = RESTART_PENALTY;
    Match.BallPlaced = 0;
    Match.SceneCameraChoice = 0;
    Match.MatchPlayers[11].action_held = 0;
    MatchTick.PenaltyKickTicks = 0;
    t.action_class = 0;
    ControllerSlots.ControllerCount = 0;
    Control(t, 0, 0);
    MatchCamera.CameraLens = 4096;
    // Any value but 0 would do: the view has to write both divisors itself, and a 5 left behind
    // would show that it did not.
    MatchCamera.EyeDivisor = MatchCamera.TargetDivisor = 5;
    c.arrange();
    CameraPoint eye, target;
    ComputePenaltySpotView(c.sx, Cz, eye, target);
    EXPECT_EQ(eye, c.eye) << c.what;
    EXPECT_EQ(target, c.target) << c.what;
    EXPECT_EQ(MatchCamera.CameraLens, c.lens) << c.what;
    Divisors(0, 0);
  }
}

// --- Fly-bys -------------------------------------------------------------------

// An eye keeps this far from every solid part of a stand, across and up.
constexpr double kStandClearance = 128;

// Samples nine points, the eye and its neighbours 128 away in x and z, and widens each solid span
// by 128 up and down. One hit is enough to count as inside.
bool InsideStands(int stadium, const CameraPoint& eye) {
  for (double dx : {-kStandClearance, 0.0, kStandClearance})
    for (double dz : {-kStandClearance, 0.0, kStandClearance})
      for (const data_builder::SolidSpan& span :
           data_builder::StadiumSolidAt(stadium, eye.x + dx, eye.z + dz))
        if (eye.y > span.low - kStandClearance && eye.y < span.high + kStandClearance) return true;
  return false;
}

TEST_F(RestartCameraTest, EveryFlyByKeepsOutOfTheStandsOfTheStadiumsThatFlyIt) {
  // Tries the helper on a point known to be solid and one known to be free. Without this a helper
  // that always answered no would let the whole sweep below pass.
  ASSERT_TRUE(InsideStands(0, {15000, 700, 22000})) << "the far tier's crowd of the arena";
  ASSERT_FALSE(InsideStands(0, {15000, 1000, 22000})) << "path 4's end, above that crowd";
  // A set, because a row may name the same path in several columns; each path is then flown only
  // once in each stadium.
  std::set<std::pair<int, int>> flown;  // (path, stadium)
  for (int stadium = 0; stadium < kFlyByStadiumRows; ++stadium)
    for (int variant = 0; variant < kFlyByVariants; ++variant)
      flown.insert({FlyBySelectTable[stadium][variant], stadium});
  std::set<int> paths;
  for (const auto& [path, stadium] : flown) {
    paths.insert(path);
    // The first variant of the stadium's row that flies the path.
    int variant = 0;
    while (FlyBySelectTable[stadium][variant] != path) ++variant;
    settings_.Stadium = static_cast<std::uint8_t>(stadium);
    MatchCamera.FlyByVariant = variant;
    // Steps of 8 reach 4088, and the last step of 7 lands on 4095, so the clock's final value is
    // tested too. From there the next step gives 4102 and ends the loop.
    for (std::int32_t n = 0; n <= 4095; n += n < 4088 ? 8 : 7) {
      MatchCamera.RestartCameraTime = n;
      CameraPoint eye, target;
      ComputeFlyByView(eye, target);
      ASSERT_GE(eye.y, 256) << "path " << path << " at " << n;
      ASSERT_FALSE(InsideStands(stadium, eye))
          << "path " << path << " in stadium " << stadium << " at " << n << ": " << eye;
    }
  }
  // A path that no stadium selects would have skipped the clearance checks without a failure, so
  // the count makes sure the table reaches all twelve.
  EXPECT_EQ(paths.size(), static_cast<std::size_t>(kFlyByPaths)) << "every path is flown";
}

TEST_F(RestartCameraTest, TheStadiumPicksTheFlyByRowWithinTheTable) {
  MatchCamera.FlyByVariant = 2;
  MatchCamera.RestartCameraTime = 0;
  const auto first_eye = [](int path) {
    const FlyByPoint& p = FlyByPaths[path].Eye[0];
    return CameraPoint{static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y),
                       static_cast<std::int32_t>(p.z)};
  };
  // Row 30 is the last of the 31, while 91 and 255 lie past the table and must still give one of
  // its paths. 255 is the largest number the stadium's byte can hold.
  for (auto [stadium, path] : {std::pair{4, 3}, std::pair{30, 3}, std::pair{91, 3},
                               std::pair{255, 3}, std::pair{26, 10}, std::pair{0, 10}}) {
    settings_.Stadium = static_cast<std::uint8_t>(stadium);
    CameraPoint eye, target;
    ComputeFlyByView(eye, target);
    EXPECT_EQ(eye, first_eye(path)) << "stadium " << stadium;
  }
}

TEST_F(RestartCameraTest, TheFlyByVariantWrapsAtEightWithTheSoftwareRenderer) {
  for (auto [software, wrap] : {std::pair{1, 8}, std::pair{0, 16}}) {
    RenderPath.SoftwareRendererActive = software;
    // Starting two below the limit, the first set-up reaches the last variant and the second must
    // wrap to 0, for example 6, 7, 0 with the software renderer.
    MatchCamera.FlyByVariant = wrap - 2;
    SetUpRestart(RESTART_MATCH_START);
    EXPECT_EQ(MatchCamera.FlyByVariant, wrap - 1);
    SetUpRestart(RESTART_MATCH_START);
    EXPECT_EQ(MatchCamera.FlyByVariant, 0) << software;
    EXPECT_EQ(MatchCamera.FlyByActive, 1);
  }
  RenderPath.SoftwareRendererActive = 0;
}

TEST_F(RestartCameraTest, TheMatchStartFliesItsPathWithoutSmoothing) {
  MatchCamera.FlyByActive = 1;
  MatchCamera.FlyByVariant = 4;
  settings_.Stadium = 0;  // path 4
  MatchCamera.RestartCameraTime = 0;
  // The scene is not new on this tick, so the zero divisors come from the fly-by itself and not
  // from the cut at a scene's start.
  Match.SetPieceCamera = MatchTick.PreviousSetPieceCamera = 1;
  const Shot s = Restart(RESTART_MATCH_START);
  EXPECT_EQ(s.eye, (CameraPoint{30000, 35000, 0}));
  EXPECT_EQ(s.target, (CameraPoint{14336, 0, 14336}));
  EXPECT_EQ(s.shot_class, 0);
  Divisors(0, 0);
}

// --- The period's end -----------------------------------------------------------

TEST_F(RestartCameraTest, ThePeriodEndsWithAFlightFromTheViewToTheTunnel) {
  Stadium.TunnelPoint[0] = Cx;
  Stadium.TunnelPoint[1] = -1024;
  for (std::int16_t period : {PERIOD_FIRST_HALF, PERIOD_SECOND_HALF}) {
    Match.PeriodCode = period;
    // The path takes its first points from the view on screen, so the view must be filled in
    // before StartRestartCameraPath runs. Changing it later would not move the start.
    const std::int32_t eye_at[3] = {5000, 4000, -3000}, target_at[3] = {9000, 0, 7000};
    for (int k = 0; k < 3; ++k) {
      MatchView.Current.Eye[k] = eye_at[k];
      MatchView.Current.Target[k] = target_at[k];
    }
    StartRestartCameraPath(RESTART_PERIOD_OVER);
    Match.SetPieceCamera = MatchTick.PreviousSetPieceCamera = 1;
    MatchCamera.RestartCameraTime = 0;
    Shot s = Restart(RESTART_PERIOD_OVER);
    EXPECT_EQ(s.eye, (CameraPoint{5000, 4000, -3000})) << "from where the eye was";
    EXPECT_EQ(s.target, (CameraPoint{9000, 0, 7000}));
    EXPECT_EQ(s.shot_class, kShotInDrawSpace);
    Divisors(0, 0);
    MatchCamera.RestartCameraTime = 4095;
    s = Restart(RESTART_PERIOD_OVER);
    // The tunnel as drawn: the near touchline's, or the far one's when the
    // scene is turned.
    const std::int32_t tunnel_z = period == PERIOD_FIRST_HALF ? -1024 : W + 1024;
    // The eye ends 2048 from the tunnel towards the pitch, which is +z from -1024 but -z from W +
    // 1024. The x needs no such sign, since Cx is the same after the turn.
    const std::int32_t in = period == PERIOD_FIRST_HALF ? 1 : -1;
    EXPECT_NEAR(s.eye.x, Cx + 3072, 8) << period;
    EXPECT_NEAR(s.eye.y, 1280, 8) << period;
    EXPECT_NEAR(s.eye.z, tunnel_z + in * 2048, 8) << period;
    // The target has run a quarter of its path, a little over half way.
    const double gone = (s.target.z - 7000.0) / (tunnel_z - 7000.0);
    // A quarter along a cubic path the first point keeps a weight of (3/4)^3 = 27/64, about 0.42.
    // A target whose other points all lie at the tunnel has then gone about 0.58 of the way,
    // inside these bounds.
    EXPECT_GT(gone, 0.5) << period;
    EXPECT_LT(gone, 0.6) << period;
  }
}

TEST_F(RestartCameraTest, ADecidedShootOutKeepsTheEyeAsItsPathsStart) {
  MatchView.Current.Eye[0] = 1234;
  MatchView.Current.Eye[1] = 567;
  MatchView.Current.Eye[2] = -89;
  // A marker in the first slot: a decided shoot-out may write the eye into slot 4 only, and this
  // shows whether the rest is left alone.
  MatchCamera.RestartPathPoints[0] = {1, 2, 3, 0};
  StartRestartCameraPath(RESTART_SHOOT_OUT_DECIDED);
  EXPECT_EQ(MatchCamera.RestartPathPoints[4].x, 1234);
  EXPECT_EQ(MatchCamera.RestartPathPoints[4].y, 567);
  EXPECT_EQ(MatchCamera.RestartPathPoints[4].z, -89);
  EXPECT_EQ(MatchCamera.RestartPathPoints[0].x, 1) << "nothing else changes";
  // A corner has no path to prepare, so the stored point must stay as the shoot-out left it.
  StartRestartCameraPath(RESTART_CORNER);
  EXPECT_EQ(MatchCamera.RestartPathPoints[4].x, 1234);
}

// --- Determinism -------------------------------------------------------------

TEST_F(RestartCameraTest, ThousandsOfShotsLeaveTheMatchRandomNumbersAlone) {
  SeedRandom(77);
  NextRandom();
  const MatchRandomBlock before = MatchRandom;
  // With these pointers set, the scenes reach their real shots instead of falling back to the
  // generic one, so their branches are covered as well.
  Match.RestartTaker = &PlaceRecord(4, {2000, 0, 500});
  Match.GoalScorer = &Match.MatchPlayers[9];
  Match.FoulingPlayer = &Match.MatchPlayers[3];
  Match.PlayerToReplace = &Match.MatchPlayers[14];
  const std::uint8_t scenes[] = {0, 1, 2, 5, 6};
  const std::int16_t codes[] = {1, 2, 3, 4, 5, 7, 9, 10, 11, 18, 19, 21, 23, 25, 32, 8};
  // Five scenes and sixteen codes share no factor, so 80 passes meet each pairing of the two. The
  // passed code steps by 7, which also visits all sixteen but mostly differs from
  // Match.RestartCode. Every third pass has no valid close-up player and so forces a draw from the
  // C library's generator.
  for (int k = 0; k < 1000; ++k) {
    Match.SetPieceCamera = scenes[k % 5];
    Match.IncidentState = static_cast<std::int16_t>(k % 4);
    CardScene.IncidentStage = static_cast<std::int16_t>((k / 4) % 2);
    Match.RestartCode = codes[k % 16];
    MatchCamera.CloseUpPlayerIndex = static_cast<std::int16_t>(k % 3 == 0 ? -1 : k % 22);
    CameraPoint eye, target;
    ComputeRestartCamera(codes[(k * 7) % 16], eye, target);
    ComputeCloseUpView(eye, target);
    ChooseRestartCloseUpPlayer();
  }
  // All four words of the state are compared, since one draw by a shot would upset the sequence
  // the match depends on.
  for (int w = 0; w < 4; ++w) EXPECT_EQ(MatchRandom.MatchRandomState[w], before.MatchRandomState[w]);
}

}  // namespace
