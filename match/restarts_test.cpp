/*
 * Runs the restart code on the global match blocks and compares the words it leaves there with
 * tables of expected values. The fixture puts both sides and the ball in known places; a test then
 * dirties or arranges some words, calls SetUpRestart, a chooser or GetRestartCaptionCode, and
 * reads back Match, Restarts, Ball and the controller slots, while sounds and remarks are
 * collected in Heard. Codes 17..25 are team 1's forms of team 0's 1..9, so 4 and 20 are both
 * corners. Because the blocks are global, what one table row changes is still there for the next,
 * and the loops set back the words their rows depend on.
 */
#include "match/restarts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "match/ball_stage.h"
#include "match/ball_stage_test_support.h"
#include "match/camera_words.h"
#include "match/keeper_decisions.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/officials.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/session_words.h"
#include "match/set_piece_takers.h"
#include "match/shoot_out.h"
#include "records/match_settings.h"

namespace {

// The pitch in world units: x runs from goal line to goal line, 0..L, and z from touchline to
// touchline, 0..W. CX and CZ are the halves, so (CX, CZ) is the centre spot. Team 0 defends the
// goal at x = L and team 1 the one at x = 0, which is why team 0's goal kick is expected near L
// and its penalty near 0.
constexpr std::int16_t L = 28672;
constexpr std::int16_t W = 18432;
constexpr std::int16_t CX = 14336;
constexpr std::int16_t CZ = 9216;

// Puts the global blocks back to their defaults before each test, as GoogleTest builds a new
// fixture object per test but globals keep their values.
class RestartsTest : public ::testing::Test, public BallStageFixture {
 protected:
  RestartsTest() {
    Restarts = RestartsBlock{};
    SetPieceTakers = SetPieceTakersBlock{};
    PlayerMovement = PlayerMovementBlock{};
    CardScene = CardSceneBlock{};
    MatchSession.PanelNoticeBits = 0;
    MatchCamera = MatchCameraBlock{};
    // Records 0..10 are team 0 and 11..21 team 1, with the keepers at 0 and 11. The expected
    // record numbers in the tests rest on this split.
    Match.TeamBStart = 11;
    Match.PlayerCount = 22;
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
    Match.PeriodCode = PERIOD_FIRST_HALF;
    // Player i of each team lives at x = 1000 + 2000 i on the centre line.
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      // The index starts again for team 1, so players k and k + 11 share a home: 4 and 15 both
      // live at x = 9000. As the homes also share one z, the distance in x alone decides who is
      // nearest.
      const int i = k < 11 ? k : k - 11;
      p.active = 1;
      p.action_class = ACTION_IDLE;
      p.home = {static_cast<std::int16_t>(1000 + 2000 * i), 0, CZ};
      p.position = p.home;
    }
    // Away from the fixed spots and from the places the tests hand in, so a restart taken where
    // the ball lies can be told from the others.
    Ball.BallState.position = {5000, 0, 3000};
  }
  // Static, so the captureless lambdas in the tables can call it without a fixture pointer.
  static PlayerRecord& P(int k) { return Match.MatchPlayers[k]; }
  static MatchSettings& CurrentSettingsForTest() {
    return *Match.CurrentMatchSettings;
  }
  // The spot has to be written before the call, since set-up reads it to work out the final one.
  // For restarts with a fixed spot, such as a kick-off, the given point is simply overwritten.
  static void SetUpAt(std::int32_t code, Point3 spot) {
    Match.RestartSpot = spot;
    SetUpRestart(code);
  }
  static int Count(const std::vector<std::int32_t>& heard, std::int32_t what) {
    int n = 0;
    for (std::int32_t e : heard) n += e == what ? 1 : 0;
    return n;
  }
};

// A throw-in's touchline follows from the sign of z alone: z = 0 gives -128, while z = 1 already
// gives W + 128. Its x is held to 768..L - 768, so L - 767 = 27905 comes back as 27904. The corner
// index is 0 or 1 at x = 0 and 2 or 3 at x = L, the odd one on the side where z is above CZ.
TEST_F(RestartsTest, EachRestartIsTakenFromItsOwnSpot) {
  struct Case {
    std::int32_t code;
    std::int16_t period;
    Point3 given;  // where the ball went out or the foul was
    Point3 spot;
    std::int16_t corner;  // -1: no corner
  } cases[] = {
      // Throw-ins: 768 from either goal line at most, 128 beyond the line.
      {3, 0, {100, 40, -20}, {768, 0, -128}, -1},
      {3, 0, {767, 0, 0}, {768, 0, -128}, -1},
      {3, 0, {768, 0, 1}, {768, 0, W + 128}, -1},
      {19, 0, {9000, 0, W + 30}, {9000, 0, W + 128}, -1},
      {19, 0, {L - 768, 0, W + 1}, {L - 768, 0, W + 128}, -1},
      {19, 0, {L - 767, 0, -5}, {L - 768, 0, -128}, -1},
      // Corners on the side the ball left; on the centre line the near one.
      {4, 0, {-30, 0, CZ + 1}, {0, 0, W - 128}, 1},
      {4, 0, {-30, 0, CZ}, {0, 0, 128}, 0},
      {20, 0, {L + 30, 0, CZ + 1}, {L, 0, W - 128}, 3},
      {20, 0, {L + 30, 0, CZ}, {L, 0, 128}, 2},
      {2, 0, {L + 50, 0, 400}, {L - 1408, 0, CZ - 1970}, -1},
      {18, 0, {-50, 0, W - 400}, {1408, 0, CZ - 1970}, -1},
      // Penalties; in the shoot-out every kick at the same goal.
      {7, 0, {1000, 0, 1000}, {2816, 0, CZ}, -1},
      {23, 0, {1000, 0, 1000}, {L - 2816, 0, CZ}, -1},
      {7, PERIOD_SHOOT_OUT, {1000, 0, 1000}, {2816, 0, CZ}, -1},
      {23, PERIOD_SHOOT_OUT, {1000, 0, 1000}, {2816, 0, CZ}, -1},
      {1, 0, {1000, 0, 1000}, {CX, 0, CZ}, -1},
      {17, 0, {1000, 0, 1000}, {CX, 0, CZ}, -1},
      {10, 0, {1000, 0, 1000}, {CX, 0, CZ}, -1},
      // The end of a period where the ball lies; a free kick where the foul was.
      {32, 0, {1000, 0, 1000}, {5000, 0, 3000}, -1},
      {5, 0, {7000, 30, 6000}, {7000, 0, 6000}, -1},
  };
  for (const Case& c : cases) {
    Match.PeriodCode = c.period;
    // Cleared for each row, so an index seen after a corner row was set by that row and not by the
    // one before it.
    Match.CornerIndex = -1;
    // Set-up moves the ball, to the centre for a kick-off for instance. The row for code 32
    // expects the spot where the ball lies, so it has to be put back first.
    Ball.BallState.position = {5000, 0, 3000};
    SetUpAt(c.code, c.given);
    const Point3& s = Match.RestartSpot;
    EXPECT_EQ(s.x, c.spot.x) << c.code << " " << c.given.x << "," << c.given.z;
    // The height is dropped even when the given point has one, as in the rows with y = 40 and y =
    // 30.
    EXPECT_EQ(s.y, 0) << c.code;
    EXPECT_EQ(s.z, c.spot.z) << c.code << " " << c.given.x << "," << c.given.z;
    EXPECT_EQ(Match.CornerIndex, c.corner) << c.code << " " << c.given.z;
  }
}

// A goal kick or corner starts with 150 ticks, or 50 in the shoot-out period. The keeper's ball
// starts below zero, at -25, and the other rows start at 0. The short whistle belongs to
// throw-ins, free kicks and penalties, and is absent for kick-offs and for the restarts with a
// delay other than 0.
TEST_F(RestartsTest, OnlyGoalKicksAndCornersWaitTheLongDelay) {
  struct Case {
    std::int32_t code;
    std::int16_t period;
    std::int32_t delay;
    bool whistle;  // the short whistle 25 ticks on
  } cases[] = {
      {2, 0, 150, false},  {18, 0, 150, false}, {4, 0, 150, false},
      {20, 0, 150, false}, {2, PERIOD_SHOOT_OUT, 50, false},
      {3, 0, 0, true},     {19, 0, 0, true},    {5, 0, 0, true},
      {21, 0, 0, true},    {6, 0, 0, true},     {22, 0, 0, true},
      {7, 0, 0, true},     {23, 0, 0, true},    {1, 0, 0, false},
      {9, 0, -25, false},  {25, 0, -25, false}, {0, 0, 0, false},
  };
  for (const Case& c : cases) {
    Match.PeriodCode = c.period;
    // A value no row expects, so a delay of 0 proves that set-up wrote the word.
    Match.RestartDelay = 77;
    Heard.sounds.clear();
    Heard.remarks.clear();
    SetUpAt(c.code, {9000, 0, 40});
    EXPECT_EQ(Match.RestartDelay, c.delay) << c.code << " " << c.period;
    // Counted rather than just looked for, so a whistle requested twice fails too.
    EXPECT_EQ(Count(Heard.sounds, 1), c.whistle ? 1 : 0) << c.code;
  }
}

TEST_F(RestartsTest, SetPieceTakersAndKickOffsWaitFiftyTicks) {
  struct Case {
    std::int32_t code;
    std::uint16_t wait;
  } cases[] = {{1, 50}, {2, 50}, {4, 50}, {5, 50}, {6, 50}, {7, 50}, {3, 0}, {8, 0}, {9, 0}};
  for (const Case& c : cases) {
    // Nonzero beforehand, so the rows expecting 0 show that the wait is cleared for restarts that
    // have none.
    Restarts.RestartWait = 9;
    SetUpAt(c.code, {9000, 0, 40});
    EXPECT_EQ(Restarts.RestartWait, c.wait) << c.code;
  }
  // The keeper's ball points into the pitch.
  SetUpRestart(9);
  // The sides guard opposite ends, so the same restart needs a different aim for each: 2048 for
  // team 0 and 0 for team 1.
  EXPECT_EQ(Restarts.RestartAim, 2048);
  SetUpRestart(25);
  EXPECT_EQ(Restarts.RestartAim, 0);
}

// In practice team 1's corner at or beyond the centre line (x >= CX) becomes team 0's goal kick,
// and team 1's goal kick at x <= CX becomes team 0's corner. The centre line itself counts for
// both swaps; one unit to the other side, CX - 1 or CX + 1, leaves the code alone. Team 1's
// kick-off becomes team 0's wherever the spot is.
TEST_F(RestartsTest, PracticeKeepsTeamOneAtItsOwnEndAndGivesTeamZeroTheKickOff) {
  struct Case {
    bool practice;
    std::int32_t code;
    std::int16_t spot_x;
    std::int32_t becomes;
  } cases[] = {
      {true, 20, CX, 2},       {true, 20, CX + 500, 2}, {true, 20, CX - 1, 20},
      {true, 18, CX, 4},       {true, 18, CX - 500, 4}, {true, 18, CX + 1, 18},
      {true, 17, CX, 1},       {false, 20, CX, 20},     {false, 18, CX, 18},
      {false, 17, CX, 17},
  };
  for (const Case& c : cases) {
    CurrentSettingsForTest().MatchFlags = c.practice ? MATCH_PRACTICE : 0;
    Restarts.RestartCount = 0;
    SetUpAt(c.code, {c.spot_x, 0, 100});
    EXPECT_EQ(Match.RestartCode, c.becomes) << c.practice << " " << c.code << " " << c.spot_x;
    // Both words must hold the code after the swap. Were one to keep 20 and the other 2, readers
    // of the two would disagree about whose restart it is.
    EXPECT_EQ(Match.GivenRestartCode, c.becomes) << c.code;
    // A swap made by running the whole set-up a second time would leave 2 here.
    EXPECT_EQ(Restarts.RestartCount, 1) << c.code;  // counted once
    // The taker belongs to the team of the restart it became.
    EXPECT_EQ(Match.RestartTaker->team, c.becomes >= 16 ? 1 : 0) << c.code;
  }
}

// Each word is first given a value that differs from the one expected after set-up, so a reset
// that is left out shows up as a failure.
TEST_F(RestartsTest, ARestartStartsFromCleanWords) {
  FoulState.FoulKind = 3;
  FoulState.AdvantageTimer = 40;
  Match.OffsidePending = 12;
  Match.PossessionTicks = 90;
  Restarts.RestartWait = 7;
  Match.PassReceiver = &P(4);
  Kicks.ReturnPassPlayer = &P(5);
  Match.BallPlaced = 1;
  SetPieceTakers.SetPieceKickStarted = 1;
  Match.KickFlag = 2;
  Ball.curl = 300;
  // The code in force is moved to PreviousRestartCode before the new one replaces it; the later
  // penalty in this test then finds the throw-in there.
  Match.RestartCode = RESTART_NONE;
  Match.ClockStopped = 0;
  Match.TicksSinceRestart = 800;
  KeeperDecisions.KeeperCommitted[0] = KeeperDecisions.KeeperCommitted[1] = 1;
  for (ControllerRecord& c : ControllerSlots.Controllers) {
    c.LatchedButtons = 0x45;
    c.AerialRequest = 1;
  }
  for (int k = 0; k < 22; ++k) {
    P(k).spread_phase_x = P(k).spread_phase_z = 100;
    P(k).plan_run_ticks = P(k).plan_wait_ticks = P(k).plan_clip = P(k).plan_skip_frames = 5;
    P(k).countdown = 9;
  }
  SetUpAt(RestartForTeam(RESTART_THROW_IN, 1), {9000, 0, 0});

  EXPECT_EQ(FoulState.FoulKind, FOUL_NONE);
  EXPECT_EQ(FoulState.AdvantageTimer, 0);
  EXPECT_EQ(Match.OffsidePending, 0);
  EXPECT_EQ(Match.PossessionTicks, 0);
  EXPECT_EQ(Restarts.RestartWait, 0);
  EXPECT_EQ(Match.PassReceiver, nullptr);
  EXPECT_EQ(Kicks.ReturnPassPlayer, nullptr);
  EXPECT_EQ(Match.BallPlaced, 0);
  EXPECT_EQ(SetPieceTakers.SetPieceKickStarted, 0);
  EXPECT_EQ(Match.KickFlag, 0);
  EXPECT_EQ(Ball.curl, 0);
  EXPECT_EQ(Match.PreviousRestartCode, RESTART_NONE);
  EXPECT_EQ(Match.ClockStopped, 1);
  EXPECT_EQ(Match.TicksSinceRestart, 0);
  EXPECT_EQ(MatchSession.PanelNoticeBits, 1u);
  EXPECT_EQ(Restarts.RestartCount, 1);
  EXPECT_EQ(KeeperDecisions.KeeperCommitted[0], 0);
  EXPECT_EQ(KeeperDecisions.KeeperCommitted[1], 0);
  for (const ControllerRecord& c : ControllerSlots.Controllers) {
    EXPECT_EQ(c.LatchedButtons, 0);
    EXPECT_EQ(c.AerialRequest, 0);
  }
  for (int k = 0; k < 22; ++k) {
    // The spread phases start again from 0xFFFF, not from 0 like the plan words and the countdown
    // below.
    EXPECT_EQ(P(k).spread_phase_x, 0xFFFF) << k;
    EXPECT_EQ(P(k).spread_phase_z, 0xFFFF) << k;
    // The five words held 5 + 5 + 5 + 5 + 9 = 29, so any single one left as it was keeps the sum
    // from being 0.
    EXPECT_EQ(P(k).plan_run_ticks + P(k).plan_wait_ticks + P(k).plan_clip +
                  P(k).plan_skip_frames + P(k).countdown,
              0)
        << k;
  }
  // The throw: the nearest team-1 player by his home walks to the ball.
  PlayerRecord* taker = Match.RestartTaker;
  // Stops the test on null, because the checks below read through the pointer.
  ASSERT_NE(taker, nullptr);
  EXPECT_EQ(taker, &P(15));  // home x 9000
  EXPECT_EQ(Match.BallHolder, taker);
  // The taker is taken out of the chase for the ball as well as being made its holder; he has his
  // own target, the ball's place.
  EXPECT_EQ(PlayerMovement.ChaseExcluded, taker);
  EXPECT_EQ(taker->queued_clip, 41);
  EXPECT_EQ(taker->target.x, Ball.BallState.position.x);
  EXPECT_EQ(taker->target.z, Ball.BallState.position.z);
  EXPECT_EQ(Count(Heard.remarks, 3), 1);

  // The next restart remembers this one; a running penalty keeps the
  // keepers' commitment, and the shoot-out's kicks leave the panels alone.
  KeeperDecisions.KeeperCommitted[1] = 1;
  // Any running penalty will do: 4 is nonzero, which keeps the commitment set above, whereas the
  // throw-in earlier cleared both keepers' with no penalty running. Set-up then starts the timer
  // afresh at 1, so the old value must be looked at before it is overwritten.
  Match.PenaltyTimer = 4;
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  MatchSession.PanelNoticeBits = 0;
  SetUpRestart(RESTART_PENALTY);
  EXPECT_EQ(Match.PreviousRestartCode, RestartForTeam(RESTART_THROW_IN, 1));
  EXPECT_EQ(KeeperDecisions.KeeperCommitted[1], 1);
  EXPECT_EQ(MatchSession.PanelNoticeBits, 0u);
  EXPECT_EQ(Match.PenaltyTimer, 1);
}

// The search runs from the highest record down, giving 10 then 9 for team 0 and 21 then 20 for
// team 1. The places are mirrored for the two sides: team 0's taker stands at CX + 64 and his
// partner at CX + 256, team 1's at CX - 64 and CX - 256. The z offsets, -128 and +512, are the
// same for both.
TEST_F(RestartsTest, TheKickOffTakerAndPartnerComeFromTheBackOfTheSide) {
  struct Case {
    std::int32_t code;
    int taker, partner;
    std::int16_t dx;  // the taker stands right of the ball for team 0
  } cases[] = {{1, 10, 9, 64}, {17, 21, 20, -64}};
  for (const Case& c : cases) {
    SetUpRestart(c.code);
    ASSERT_EQ(Match.RestartTaker, &P(c.taker)) << c.code;
    ASSERT_EQ(Match.RestartPlayers[0], &P(c.partner)) << c.code;
    EXPECT_EQ(P(c.taker).active, 1);
    EXPECT_EQ(P(c.taker).target.x, CX + c.dx);
    EXPECT_EQ(P(c.taker).target.z, CZ - 128);
    EXPECT_EQ(P(c.partner).target.x, CX + 4 * c.dx);
    EXPECT_EQ(P(c.partner).target.z, CZ + 512);
    EXPECT_EQ(Ball.BallState.position.x, CX);
    EXPECT_EQ(Ball.BallState.position.z, CZ);
    // The index stays set here because no controller is on the side; for a side with a human
    // player it is expected to be 0.
    EXPECT_EQ(Match.KickOffPartnerIndex, c.partner) << c.code;
    EXPECT_EQ(Match.KickOffPanelTimer, 75);
  }
  // Unavailable, replaced and inactive players are passed over.
  P(10).action_class = ACTION_FALL;
  Match.PlayerToReplace = &P(9);
  P(8).active = 0;
  // Record 10 is falling, 9 is due to go off and 8 is inactive, so 7 is the first one left
  // counting down.
  EXPECT_EQ(FindKickOffPlayer(0), &P(7));
  // With nobody else left the keeper comes last.
  for (int k = 1; k < 11; ++k) P(k).active = 0;
  Match.RestartTaker = nullptr;
  EXPECT_EQ(FindKickOffPlayer(0), &P(0));
}

TEST_F(RestartsTest, AHumanTeamIsHandedItsTakerAndThePartnerIndexIsCleared) {
  Control(P(3), 0, 0);
  SetUpRestart(RESTART_KICK_OFF);
  EXPECT_EQ(Match.KickOffPartnerIndex, 0);
  EXPECT_EQ(ControllerSlots.Controllers[0].Player, &P(10));
  // The hand-over keeps the old player in the slot and moves the human flag along with the
  // controller, so exactly one of the two records is marked human afterwards.
  EXPECT_EQ(ControllerSlots.Controllers[0].PreviousPlayer, &P(3));
  EXPECT_EQ(P(10).human, 1);
  EXPECT_EQ(P(3).human, 0);
  // The other side's restart leaves the controller where it is; in the
  // shoot-out only the shoot-out's own hand-over moves it, to the next taker
  // (the one before the last taker).
  SetUpRestart(RestartForTeam(RESTART_KICK_OFF, 1));
  EXPECT_EQ(ControllerSlots.Controllers[0].Player, &P(10));
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  // Takers are used from the back of the side downwards, so a last taker of 7 makes 6 the next.
  Match.ShootOutTaker[0] = 7;
  P(6).action_class = ACTION_JOG;  // on his way: he keeps his stand queued
  SetUpRestart(RESTART_PENALTY);
  EXPECT_EQ(Match.RestartTaker, &P(6));
  // In the shoot-out the taker has clip 154 queued, not the walk 41 that an ordinary set piece
  // gives him.
  EXPECT_EQ(P(6).queued_clip, 154);
  EXPECT_EQ(Count(Heard.remarks, 56), 1);
  EXPECT_EQ(ControllerSlots.Controllers[0].Player, &P(6));
}

TEST_F(RestartsTest, TheSpecialistNearestByHomeTakesTheSetPiece) {
  // Team 1's corner takers: 13 (home x 5000) and 18 (home x 15000).
  P(13).traits = TRAIT_CORNER_TAKER;
  // His traits are 64 | 16 = 80, so the search must test for a shared bit; comparing the whole
  // word with the mask would miss him.
  P(18).traits = TRAIT_CORNER_TAKER | TRAIT_FREE_KICK_TAKER;
  P(11).traits = TRAIT_CORNER_TAKER;  // the keeper is never one
  // From x = 28672 the homes are 13672 away for 18 and 23672 for 13.
  EXPECT_EQ(FindSetPieceSpecialist(L, 128, 1, TRAIT_CORNER_TAKER), &P(18));
  // The keeper, 11, has the trait and lives at x = 1000, nearer than 13 at 5000. Only leaving him
  // out of the search gives this answer.
  EXPECT_EQ(FindSetPieceSpecialist(0, 128, 1, TRAIT_CORNER_TAKER), &P(13));
  // Equal distances keep the earlier record.
  EXPECT_EQ(FindSetPieceSpecialist(10000, CZ, 1, TRAIT_CORNER_TAKER), &P(13));
  // Any trait of the mask will do.
  EXPECT_EQ(FindSetPieceSpecialist(0, CZ, 1, TRAIT_FREE_KICK_TAKER), &P(18));

  // The chooser makes him the taker, walking to the ball.
  ChooseCornerTaker(L, 128, 1);
  EXPECT_EQ(Match.RestartTaker, &P(18));
  EXPECT_EQ(P(18).queued_clip, 41);
}

// The order of choice is a free marked player, then a marked but busy one, then the nearest
// available player whether marked or not. Someone inactive or due to be replaced does not count as
// marked at all, so he does not hold back the last step.
TEST_F(RestartsTest, WithoutAnAvailableSpecialistTheFallbacksDecide) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int taker;
  } cases[] = {
      // Nobody marked: the nearest available player by home (x 7000 is 3).
      {"no specialist", [] {}, 3},
      {"the marked one is inactive", [] { P(8).traits = TRAIT_PENALTY_TAKER; P(8).active = 0; },
       3},
      {"the marked one is to be replaced",
       [] { P(8).traits = TRAIT_PENALTY_TAKER; Match.PlayerToReplace = &P(8); }, 3},
      // Marked but all busy: the first of them in record order.
      {"all marked ones busy",
       [] {
         P(8).traits = P(5).traits = TRAIT_PENALTY_TAKER;
         // Players 5 and 8 are both busy, yet 5 is chosen although the unmarked 3 is free and
         // lives right at x = 7000: a busy specialist goes before a free player without the trait.
         P(5).action_class = ACTION_FALL;
         P(8).action_class = ACTION_TACKLE + 1;
       },
       5},
      {"a side of one record",
       [] {
         P(8).traits = TRAIT_PENALTY_TAKER;
         // A count of 1 leaves no outfield record for the specialist search, so the mark on 8 goes
         // unseen. The nearest-player fallback still reaches record 3, beyond that count.
         Match.TeamPlayerCount[0] = 1;
       },
       3},
  };
  for (const Case& c : cases) {
    // Undoes what earlier rows arranged; without it player 8, made inactive in one row, would stay
    // so in those after it.
    for (int k = 0; k < 22; ++k) {
      P(k).traits = 0;
      P(k).active = 1;
      P(k).action_class = ACTION_IDLE;
    }
    Match.PlayerToReplace = nullptr;
    Match.TeamPlayerCount[0] = 11;
    Match.RestartTaker = nullptr;
    c.arrange();
    EXPECT_EQ(FindSetPieceSpecialist(7000, CZ, 0, TRAIT_PENALTY_TAKER), &P(c.taker)) << c.what;
  }
}

// The injury scene starts only if the player to be replaced is in clip 138 and his team has
// allowance left. Starting it sets IncidentState to 2 and uses up one: 1 becomes 0. With no
// allowance, or with clip 139, both words stay as they were.
TEST_F(RestartsTest, ThePenaltyTakerWalksUpAndTheFreeKickOfAnInjuryStartsTheScene) {
  P(9).traits = TRAIT_PENALTY_TAKER;
  SetUpRestart(RESTART_PENALTY);
  EXPECT_EQ(Match.RestartTaker, &P(9));
  EXPECT_EQ(P(9).clip, 41);  // he stood, so he starts walking at once
  EXPECT_EQ(Match.PenaltyTimer, 1);

  struct Case {
    std::int16_t allowance;
    std::int16_t clip;
    std::int16_t incident;
  } cases[] = {{1, 138, 2}, {0, 138, 0}, {1, 139, 0}};
  for (const Case& c : cases) {
    Match.IncidentState = 0;
    // Index 1 because the player to be replaced, 14, belongs to team 1, although the free kick is
    // team 0's.
    Match.InjuryAllowance[1] = c.allowance;
    Match.PlayerToReplace = &P(14);
    P(14).clip = c.clip;
    Heard.crowd.clear();
    SetUpAt(RESTART_FREE_KICK, {6000, 0, 5000});
    EXPECT_EQ(Match.IncidentState, c.incident) << c.allowance << " " << c.clip;
    EXPECT_EQ(Match.InjuryAllowance[1], c.incident == 2 ? c.allowance - 1 : c.allowance);
    // The crowd call comes exactly once per free kick, whether or not the scene starts.
    EXPECT_EQ(Heard.crowd, std::vector<std::int32_t>{12});
    EXPECT_EQ(Match.PenaltyTimer, 0);
  }
}

TEST_F(RestartsTest, ASentOffKeeperTakesNoGoalKick) {
  P(0).active = 0;
  SetUpRestart(RESTART_GOAL_KICK);
  ASSERT_NE(Match.RestartTaker, nullptr);
  // Only what matters is fixed here, a taker who is on the pitch and in team 0; which outfield
  // player steps in is left open.
  EXPECT_EQ(Match.RestartTaker->active, 1);
  EXPECT_EQ(Match.RestartTaker->team, 0);
  EXPECT_EQ(Match.BallHolder, Match.RestartTaker);
  // Team 1's keeper, on the pitch, takes his own.
  SetUpRestart(RestartForTeam(RESTART_GOAL_KICK, 1));
  EXPECT_EQ(Match.RestartTaker, &P(11));
}

#ifdef NDEBUG
// Built only with NDEBUG, where the standard assert expands to nothing. The codes are the gaps in
// IsRestartToSetUp, 12..16 and 26..31.
TEST_F(RestartsTest, CodesThatNameNoRestartChangeNothing) {
  // A real restart first, so the words compared below hold more than their defaults.
  SetUpAt(RESTART_CORNER, {-20, 0, 100});
  for (std::int32_t code : {12, 13, 14, 15, 16, 26, 27, 28, 29, 30, 31}) {
    std::vector<unsigned char> before(sizeof Match);
    // Comparing the raw bytes catches a write to any field of Match. Restarts and the ball live in
    // blocks of their own and need separate copies.
    std::memcpy(before.data(), &Match, sizeof Match);
    const RestartsBlock restarts = Restarts;
    const Point3 ball = Ball.BallState.position;
    SetUpRestart(code);
    EXPECT_EQ(std::memcmp(before.data(), &Match, sizeof Match), 0) << code;
    EXPECT_EQ(Restarts.RestartCount, restarts.RestartCount) << code;
    EXPECT_EQ(Restarts.RestartWait, restarts.RestartWait) << code;
    EXPECT_EQ(Ball.BallState.position.x, ball.x) << code;
  }
}
#endif

// The rows fix an order of precedence: an incident's card captions replace the restart's, and a
// running stoppage shows the scorer's side unless the period is ending or it is a shoot-out.
// Otherwise the restart code decides, helped by the wall for a free kick and by the pending
// period, score and match flags for code 32.
TEST_F(RestartsTest, TheCaptionFollowsTheIncidentTheGoalAndTheRestart) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::int32_t caption;
  } cases[] = {
      {"goal kick", [] { Match.RestartCode = 18; }, 0},
      {"throw-in", [] { Match.RestartCode = 3; }, 17},
      {"corner", [] { Match.RestartCode = 20; }, 3},
      {"free kick, wall not set", [] { Match.RestartCode = 5; }, 5},
      {"free kick, wall set", [] { Match.RestartCode = 21; Match.WallReady = 1; }, 6},
      {"indirect free kick", [] { Match.RestartCode = 22; Match.WallReady = 1; }, 2},
      {"penalty", [] { Match.RestartCode = 23; }, 12},
      {"team 0's goal", [] { Match.RestartCode = 8; }, 8},
      {"team 1's goal", [] { Match.RestartCode = 24; }, 9},
      {"keeper's ball", [] { Match.RestartCode = 25; }, 15},
      {"kick-off", [] { Match.RestartCode = 17; }, 2},
      {"open play", [] { Match.RestartCode = 0; }, 2},
      {"released throw", [] { Match.RestartCode = RESTART_THROW_RELEASED; }, 2},
      {"half time", [] { Match.RestartCode = 32; Match.PendingPeriodCode = 4; }, 10},
      {"level, extra time follows",
       [] {
         Match.RestartCode = 32;
         Match.PendingPeriodCode = 5;
         // With both flags set extra time wins, since the kicks would come only after it.
         CurrentSettingsForTest().MatchFlags = MATCH_EXTRA_TIME | MATCH_SHOOT_OUT_WHEN_LEVEL;
       },
       4},
      {"level, kicks follow",
       [] {
         Match.RestartCode = 32;
         Match.PendingPeriodCode = 5;
         CurrentSettingsForTest().MatchFlags = MATCH_SHOOT_OUT_WHEN_LEVEL;
       },
       13},
      {"level, nothing follows", [] { Match.RestartCode = 32; Match.PendingPeriodCode = 5; }, 7},
      {"decided in normal time",
       [] {
         Match.RestartCode = 32;
         Match.PendingPeriodCode = 5;
         // A score of 0:1 makes both flags irrelevant, as they matter only when the sides are
         // level.
         Match.TeamScore[1] = 1;
         CurrentSettingsForTest().MatchFlags = MATCH_EXTRA_TIME | MATCH_SHOOT_OUT_WHEN_LEVEL;
       },
       7},
      {"extra time's half time", [] { Match.RestartCode = 32; Match.PendingPeriodCode = 6; }, 4},
      {"level after extra time, kicks follow",
       [] {
         Match.RestartCode = 32;
         Match.PendingPeriodCode = 7;
         CurrentSettingsForTest().MatchFlags = MATCH_SHOOT_OUT_WHEN_LEVEL;
       },
       13},
      {"decided in extra time",
       [] {
         Match.RestartCode = 32;
         Match.PendingPeriodCode = 7;
         Match.TeamScore[0] = 2;
         CurrentSettingsForTest().MatchFlags = MATCH_SHOOT_OUT_WHEN_LEVEL;
       },
       7},
      // The goal's stoppage shows the scorer's side whatever the restart.
      {"after team 1's goal",
       [] { Match.RestartCode = 3; Match.StoppageTimer = 4; Match.LastScoringSide = 1; }, 9},
      {"after team 0's goal", [] { Match.RestartCode = 17; Match.StoppageTimer = 4; }, 8},
      {"the period's end whistle",
       [] { Match.RestartCode = 32; Match.StoppageTimer = 4; Match.PendingPeriodCode = 4; }, 10},
      {"a shoot-out kick", [] {
         Match.RestartCode = 7;
         Match.StoppageTimer = 4;
         // LastScoringSide is 0 here, so the stoppage alone would give caption 8; the shoot-out
         // period keeps the penalty's 12.
         Match.PeriodCode = PERIOD_SHOOT_OUT;
       },
       12},
      // The incident: booked, sent off, and before the card.
      {"booked",
       [] {
         Match.IncidentState = 1;
         CardScene.IncidentStage = 1;
         CardScene.Offender = &P(4);
         Match.RestartCode = 5;
       },
       18},
      {"sent off",
       [] {
         Match.IncidentState = 1;
         CardScene.IncidentStage = 1;
         CardScene.Offender = &P(4);
         // The row is found from the offender's place in MatchPlayers, so index 4 has to match the
         // &P(4) above.
         Match.PlayerMatchStats[4].red_card = 1;
       },
       14},
      {"before the card",
       [] {
         Match.IncidentState = 3;
         CardScene.Offender = &P(4);
         Match.RestartCode = 5;
       },
       1},
      {"before the card of a player already sent off",
       [] {
         Match.IncidentState = 3;
         CardScene.Offender = &P(4);
         Match.PlayerMatchStats[4].red_card = 1;
         Match.RestartCode = 5;
         // With the incident passed over, the usual free-kick rule applies, and the finished wall
         // turns 5 into 6.
         Match.WallReady = 1;
       },
       6},
  };
  for (const Case& c : cases) {
    // Puts back what the rows arrange, the shoot-out period included. One statistics row is enough
    // because 4 is the only offender used.
    Match.IncidentState = 0;
    CardScene = CardSceneBlock{};
    Match.PlayerMatchStats[4] = PlayerMatchStatsRow{};
    Match.StoppageTimer = 0;
    Match.LastScoringSide = 0;
    Match.PeriodCode = PERIOD_SECOND_HALF;
    Match.TeamScore[0] = Match.TeamScore[1] = 0;
    Match.WallReady = 0;
    CurrentSettingsForTest().MatchFlags = 0;
    c.arrange();
    EXPECT_EQ(GetRestartCaptionCode(), c.caption) << c.what;
  }
}

}  // namespace
