#include "match/shoot_out.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/testkit/testkit.h"
#include "match/ball_stage_test_support.h"
#include "match/camera_words.h"
#include "match/clip_choice.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/match_codes.h"
#include "match/officials.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/session_words.h"
#include "match/set_piece_takers.h"
#include "records/match_settings.h"
#include "session/match_loop.h"

namespace {

constexpr std::int16_t CX = 14336;
constexpr std::int16_t CZ = 9216;
constexpr std::int16_t kSpotX = 2816;

struct GoalRemarks {
  int count = 0;
  const PlayerRecord* scorer = nullptr;
};
GoalRemarks GoalRemarked;

class ShootOutTest : public ::testing::Test, public BallStageFixture {
 protected:
  ShootOutTest() {
    Restarts = RestartsBlock{};
    RestartPositions = RestartPositionsBlock{};
    SetPieceTakers = SetPieceTakersBlock{};
    PlayerMovement = PlayerMovementBlock{};
    CardScene = CardSceneBlock{};
    MatchSession.PanelNoticeBits = 0;
    MatchCamera = MatchCameraBlock{};
    GoalRemarked = GoalRemarks{};
    MatchPresentation.CommentOnGoal = [](const PlayerRecord* scorer) {
      ++GoalRemarked.count;
      GoalRemarked.scorer = scorer;
    };
    settings_.MatchFlags = MATCH_FULL | MATCH_SHOOT_OUT_ONLY;
    Match.TeamBStart = 11;
    Match.PlayerCount = 22;
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      const int i = k < 11 ? k : k - 11;
      p.active = 1;
      p.action_class = ACTION_IDLE;
      p.home = {static_cast<std::int16_t>(1000 + 2000 * i), 0, CZ};
      p.position = p.home;
    }
  }
  static PlayerRecord& P(int k) { return Match.MatchPlayers[k]; }

  // The kick set up now is taken: `goal` 'G' goes in (the taker still holds
  // the ball's credit), anything else misses; then it is judged. True once
  // the shoot-out is decided.
  static bool Kick(char goal) {
    PlayerRecord* taker = Match.RestartTaker;
    Match.BallHolder = taker;
    if (goal == 'G') RecordShootOutGoal(taker->team);
    Match.ShootOutWaiting = 76;
    UpdateShootOut();
    return Match.RestartCode == RESTART_SHOOT_OUT_DECIDED;
  }

  // The panel as rows "s0s1" joined by commas: "11,12,00,...".
  static std::string Marks() {
    std::string out;
    for (int row = 0; row < kShootOutMarkRows; ++row) {
      if (row) out += ',';
      out += static_cast<char>('0' + ShootOut.ShootOutMarks[row][0]);
      out += static_cast<char>('0' + ShootOut.ShootOutMarks[row][1]);
    }
    return out;
  }
};

TEST_F(ShootOutTest, TheKicksAlternateUntilOneSideCannotBeCaught) {
  struct Case {
    const char* what;
    const char* kicks;  // in order, side 0 first: G goal, M miss
    int decided_after;  // kicks; 0 = still open after all of them
    int score0, score1;
    const char* marks;
  } cases[] = {
      {"4-2 after four each: side 1's fourth miss ends it", "GGGGGMGM", 8, 4, 2,
       "11,11,12,12,00,00"},
      {"4-3 after four each needs the fifth pair", "GGGGGMGG", 0, 4, 3, "11,11,12,11,00,00"},
      {"side 0 misses its fifth at 4-3: side 1 keeps its fifth", "GGGGGMGGM", 0, 4, 3,
       "11,11,12,11,20,00"},
      {"side 1 misses that fifth: side 0 wins", "GGGGGMGGMM", 10, 4, 3, "11,11,12,11,22,00"},
      {"side 1 scores that fifth: level after five each", "GGGGGMGGMG", 0, 4, 4,
       "11,11,12,11,21,00"},
      {"side 0's miss decides for side 1", "GGMGMGM", 7, 1, 3, "11,21,21,20,00,00"},
      {"the winner's own goal decides: no mark beyond it", "MGMGMG", 6, 0, 3,
       "21,21,21,00,00,00"},
      {"sudden death: side 0's miss decides nothing before side 1 kicks", "GGGGGGGGGGM", 0, 5,
       5, "11,11,11,11,11,20"},
      {"sudden death: decided once both have kicked", "GGGGGGGGGGMG", 12, 5, 6,
       "11,11,11,11,11,21"},
      {"a complete sudden-death pair scrolls the panel and clears its row", "GGGGGGGGGGGG", 0,
       6, 6, "11,11,11,11,11,00"},
      {"the panel shows the last five pairs", "GGGGGGGGGGGGMMGM", 16, 7, 6,
       "11,11,11,11,22,12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartShootOut();
    const std::string kicks = c.kicks;
    int decided_after = 0;
    for (std::size_t n = 0; n < kicks.size() && decided_after == 0; ++n) {
      const int side = static_cast<int>(n % 2);
      ASSERT_EQ(Match.RestartCode, RestartForTeam(RESTART_PENALTY, side)) << "kick " << n + 1;
      ASSERT_EQ(Match.RestartTaker->team, side);
      if (Kick(kicks[n])) decided_after = static_cast<int>(n + 1);
      EXPECT_EQ(Match.ShootOutWaiting, 0);
    }
    EXPECT_EQ(decided_after, c.decided_after);
    EXPECT_EQ(Match.ShootOutScore[0], c.score0);
    EXPECT_EQ(Match.ShootOutScore[1], c.score1);
    EXPECT_EQ(Marks(), c.marks);
    if (c.decided_after) {
      EXPECT_EQ(Match.ClockStopped, 1);
      EXPECT_EQ(Match.StoppageTimer, 1);
    } else {
      // The next kick waits for its run.
      EXPECT_EQ(Match.StoppageTimer, 0);
      EXPECT_EQ(Match.BallPlaced, 1);
      EXPECT_EQ(Match.SetPieceCamera, 2);
    }
  }
}

TEST_F(ShootOutTest, EveryKickIsPlacedOnTheSameSpotWithEverybodyElseOnTheRing) {
  StartShootOut();
  EXPECT_EQ(Match.PeriodCode, PERIOD_SHOOT_OUT);
  EXPECT_EQ(Match.SetPieceCamera, 2);
  EXPECT_EQ(Match.StoppageTimer, 0);
  // Each side's walk starts at its last record, but every kick chooses again:
  // the first kick of each side is its second-last record's.
  const int takers[] = {9, 20, 8, 19};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    PlayerRecord* taker = Match.RestartTaker;
    ASSERT_EQ(taker, &P(takers[n]));
    const Point3& ball = Ball.BallState.position;
    EXPECT_EQ(ball.x, kSpotX);
    EXPECT_EQ(ball.z, CZ);
    EXPECT_EQ(ball.y, 0);
    EXPECT_EQ(Ball.BallState.velocity_x | Ball.BallState.velocity_y | Ball.BallState.velocity_z,
              0);
    EXPECT_EQ(Match.BallPlaced, 1);
    EXPECT_EQ(Restarts.RestartWait, 100);
    EXPECT_EQ(Restarts.RestartAim, 0);
    EXPECT_EQ(taker->position.x, kSpotX + 512);
    EXPECT_EQ(taker->position.z, CZ);
    EXPECT_EQ(taker->origin.x, taker->position.x);
    EXPECT_EQ(taker->target.x, kSpotX);
    EXPECT_EQ(taker->formation.x, kSpotX);
    EXPECT_EQ(taker->clip, 154);
    // The keeper facing him takes his stance.
    EXPECT_EQ(P(taker->team == 0 ? 11 : 0).clip, 126);
    for (int k = 0; k < 22; ++k) {
      const PlayerRecord& p = P(k);
      if (&p == taker) continue;
      EXPECT_EQ(p.position.x, p.target.x) << k;
      EXPECT_EQ(p.position.z, p.target.z) << k;
      EXPECT_EQ(p.origin.x, p.position.x) << k;
      // Round the centre spot, shifted towards the side's own half.
      const int centre = CX + (p.team == 1 ? 1024 : -1024);
      EXPECT_LE(std::abs(p.position.x - centre) + std::abs(p.position.z - CZ), 1100) << k;
    }
    Kick('G');
  }
}

TEST_F(ShootOutTest, TheTakerWalkSkipsTheKeeperTheFirstOutfieldRecordAndTheInactive) {
  struct Case {
    const char* what;
    int side;
    int from;
    int inactive;  // -1 none
    int chosen;
  } cases[] = {
      {"one record back", 0, 10, -1, 9},
      {"the first outfield record is passed over: round to the last", 0, 2, -1, 10},
      {"an inactive record is passed over", 0, 6, 5, 4},
      {"an inactive last record on the wrap", 0, 2, 10, 9},
      {"side 1 goes round within its own records", 1, 13, -1, 21},
      {"side 1 from its walk's start", 1, 22, -1, 21},
      {"a stored index outside the side starts at its last", 1, 3, -1, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int k = 0; k < 22; ++k) P(k).active = 1;
    if (c.inactive >= 0) P(c.inactive).active = 0;
    Match.ShootOutTaker[c.side] = static_cast<std::int16_t>(c.from);
    EXPECT_EQ(ChooseNextShootOutTaker(c.side), c.chosen);
    EXPECT_EQ(Match.ShootOutTaker[c.side], c.chosen);
  }
}

TEST_F(ShootOutTest, ASideWithNobodyEligibleStillHasATakerAndTheShootOutGoesOn) {
  // Only the keeper and the first outfield record are left on side 0.
  for (int k = 2; k < 11; ++k) P(k).active = 0;
  Match.ShootOutTaker[0] = 7;
  EXPECT_EQ(ChooseNextShootOutTaker(0), 1);
  P(1).active = 0;
  EXPECT_EQ(ChooseNextShootOutTaker(0), 0);
  // A side of two records has no eligible record at all.
  P(1).active = 1;
  Match.TeamBStart = 2;
  EXPECT_EQ(ChooseNextShootOutTaker(0), 1);
  Match.TeamBStart = 11;

  StartShootOut();
  ASSERT_NE(Match.RestartTaker, nullptr);
  EXPECT_EQ(Match.RestartTaker->team, 0);
  for (int n = 0; n < 6 && !Kick(n % 2 ? 'G' : 'M'); ++n) {
  }
  EXPECT_EQ(Match.RestartCode, RESTART_SHOOT_OUT_DECIDED);
  EXPECT_EQ(Match.ShootOutScore[1], 3);
}

TEST_F(ShootOutTest, AGoalMarksTheKickAndTheHolderReactsByHisSide) {
  StartShootOut();
  PlayerRecord& taker = *Match.RestartTaker;
  PlayerRecord& keeper = P(11);

  // The taker's goal: his celebration, from the same draw the game takes.
  MatchRandomBlock before = MatchRandom;
  PlayerRecord copy = taker;
  const std::int16_t celebration = ChooseCelebrationClip(copy);
  MatchRandom = before;
  Match.BallHolder = &taker;
  Match.StoppageTimer = 0;
  RecordShootOutGoal(0);
  EXPECT_EQ(taker.clip, celebration);
  EXPECT_EQ(ShootOut.ShootOutMarks[0][0], SHOOT_OUT_MARK_SCORED);
  EXPECT_EQ(Match.ShootOutScore[0], 1);
  EXPECT_EQ(Match.LastScoringSide, 0);
  EXPECT_EQ(Match.StoppageTimer, 1);
  EXPECT_EQ(GoalRemarked.count, 1);
  EXPECT_EQ(GoalRemarked.scorer, &taker);

  // Side 1's goal with side 0's keeper holding the ball: he is dejected.
  ShootOut.ShootOutKicks[1] = 7;  // a sudden-death kick
  before = MatchRandom;
  copy = P(0);
  const std::int16_t dejected = ChooseDejectedClip(copy);
  MatchRandom = before;
  Match.BallHolder = &P(0);
  RecordShootOutGoal(1);
  EXPECT_EQ(P(0).clip, dejected);
  EXPECT_EQ(ShootOut.ShootOutMarks[kSuddenDeathRow][1], SHOOT_OUT_MARK_SCORED);
  EXPECT_EQ(Match.LastScoringSide, 1);

  // Without a holder or an awarded kick the goal still counts, and nothing
  // else is touched.
  const int keeper_clip = keeper.clip;
  const std::string marks = Marks();
  Match.BallHolder = nullptr;
  ShootOut.ShootOutKicks[1] = 0;
  RecordShootOutGoal(1);
  EXPECT_EQ(Match.ShootOutScore[1], 2);
  EXPECT_EQ(Marks(), marks);
  EXPECT_EQ(keeper.clip, keeper_clip);
  EXPECT_EQ(GoalRemarked.scorer, nullptr);
  RecordShootOutGoal(2);  // no such side
  EXPECT_EQ(Match.ShootOutScore[0] + Match.ShootOutScore[1], 3);
}

TEST_F(ShootOutTest, HumanTakersTakeTheirSidesKicksInTurnAndOnlyTheKeeperOptionKeepsGoal) {
  // Side 0: slot 0 keeps goal, slot 1 does not; side 1's slot 2 does not.
  Control(P(5), 0, CONTROL_OPTION_SHOOT_OUT_SWAP);
  Control(P(6), 1, 0);
  Control(P(16), 2, 0);
  StartShootOut();
  const int side0_turns[] = {0, 1, 0, 1, 0, 1};
  int side0_kicks = 0;
  for (int n = 0; n < 12; ++n) {
    SCOPED_TRACE(n);
    const PlayerRecord* taker = Match.RestartTaker;
    if (n % 2 == 0) {
      EXPECT_EQ(FindPlayerController(taker), side0_turns[side0_kicks++]);
      // Side 1 has no controller with the keeper option: its keeper is the
      // computer's.
      EXPECT_EQ(FindPlayerController(&P(11)), -1);
    } else {
      EXPECT_EQ(FindPlayerController(taker), 2);
      EXPECT_EQ(FindPlayerController(&P(0)), 0);
    }
    // Every controller still steers one player of its own side.
    for (int slot = 0; slot < 3; ++slot)
      EXPECT_EQ(ControllerSlots.Controllers[slot].Player->team, slot < 2 ? 0 : 1);
    if (Kick('G')) break;
  }

  // The keeper option alone decides: with it on slot 1 only, slot 1 keeps
  // goal for every kick of side 1, whichever controller's turn it is.
  ResetMatchGlobals();
  Match.CurrentMatchSettings = &settings_;
  ControllerSlots = ControllersBlock{};
  for (int k = 0; k < 22; ++k) {
    P(k).index = static_cast<std::int16_t>(k);
    P(k).team = k < 11 ? 0 : 1;
    P(k).active = 1;
  }
  Control(P(5), 0, 0);
  Control(P(6), 1, CONTROL_OPTION_SHOOT_OUT_SWAP);
  StartShootOut();
  for (int n = 0; n < 8; ++n) {
    if (n % 2 == 1) {
      EXPECT_EQ(FindPlayerController(&P(0)), 1) << n;
    }
    Kick('G');
  }
}

TEST_F(ShootOutTest, APracticeShootOutIsSideZerosAloneAndTheOneControllerChangesSides) {
  settings_.MatchFlags = MATCH_SHOOT_OUT_ONLY | MATCH_PRACTICE;
  settings_.ControlOptions[0] = CONTROL_OPTION_SHOOT_OUT_SWAP;
  ASSERT_TRUE(BindController(0, 0, 0));
  StartShootOut();
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Match.RestartCode, RESTART_PENALTY);
    // Scores that would have decided a match decide nothing here.
    EXPECT_FALSE(Kick(n < 6 ? 'G' : 'M'));
    EXPECT_EQ(ControllerSlots.SlotBindings[0] > 0 ? 1 : 0, (n + 1) % 2);
  }
  EXPECT_EQ(Match.ShootOutScore[0], 6);
  EXPECT_EQ(ShootOut.ShootOutKicks[1], 0);
  // Goals are marked, the sixth on the sudden-death row; no miss is.
  EXPECT_EQ(Marks(), "10,10,10,10,10,10");

  // Outside practice the controller stays where it is.
  settings_.MatchFlags = MATCH_FULL | MATCH_SHOOT_OUT_ONLY;
  StartShootOut();
  const std::int16_t binding = ControllerSlots.SlotBindings[0];
  Kick('G');
  EXPECT_EQ(ControllerSlots.SlotBindings[0], binding);
}

class ShootOutMatchTest : public ::testing::Test {
 protected:
  ~ShootOutMatchTest() override { MatchLoop = MatchLoopBlock{}; }
  DatabaseMatch match_{testkit::GameDir()};
};

TEST_F(ShootOutMatchTest, AShootOutAloneIsPlayedToItsDecisionAndEnds) {
  DatabaseMatchOptions options;
  options.flags = MATCH_FULL | MATCH_SHOOT_OUT_ONLY;
  match_.Start(options);
  ASSERT_EQ(Match.PeriodCode, PERIOD_SHOOT_OUT);
  int kicks_run = 0;
  std::int16_t waiting_before = 0;
  int tick = 0;
  for (; tick < 40000 && Match.PeriodCode == PERIOD_SHOOT_OUT; ++tick) {
    RunMatchTick();
    if (Match.ShootOutWaiting == 1 && waiting_before != 1) {
      // A run has started: from the spot in front of the goal at x = 0.
      ++kicks_run;
      EXPECT_EQ(Match.RestartSpot.x, kSpotX);
      EXPECT_EQ(Match.RestartSpot.z, Pitch.PitchCentreZ);
    }
    waiting_before = Match.ShootOutWaiting;
  }
  ASSERT_EQ(Match.PeriodCode, PERIOD_SHOOT_OUT_OVER) << "after " << tick << " ticks";
  EXPECT_EQ(Match.RestartCode, RESTART_SHOOT_OUT_DECIDED);
  const std::int32_t k0 = ShootOut.ShootOutKicks[0];
  const std::int32_t k1 = ShootOut.ShootOutKicks[1];
  const std::int32_t s0 = Match.ShootOutScore[0];
  const std::int32_t s1 = Match.ShootOutScore[1];
  EXPECT_EQ(kicks_run, k0 + k1);
  EXPECT_NE(s0, s1);
  EXPECT_TRUE(k0 == k1 || k0 == k1 + 1);
  if (k0 > 5) {
    EXPECT_EQ(k0, k1);
    EXPECT_EQ(std::abs(s0 - s1), 1);
  } else {
    // Decided only once the loser could no longer catch up.
    const bool side0_won = s0 > s1;
    EXPECT_TRUE(side0_won ? s0 > s1 + (5 - k1) : s1 > s0 + (5 - k0));
    // The panel agrees with the score.
    int marked[2] = {};
    for (const auto& row : ShootOut.ShootOutMarks)
      for (int side = 0; side < 2; ++side) marked[side] += row[side] == SHOOT_OUT_MARK_SCORED;
    EXPECT_EQ(marked[0], s0);
    EXPECT_EQ(marked[1], s1);
  }
  EXPECT_EQ(Match.TeamScore[0] + Match.TeamScore[1], 0);
  // The match stays over.
  for (int more = 0; more < 500; ++more) RunMatchTick();
  EXPECT_EQ(Match.PeriodCode, PERIOD_SHOOT_OUT_OVER);
  EXPECT_EQ(Match.ShootOutScore[0], s0);
  EXPECT_EQ(Match.ShootOutScore[1], s1);
}

}  // namespace
