/*
 * Drives the refereeing rules (cards, sending off, offside, the officials' running and signals) by
 * writing the global match blocks, calling one rule function and reading the blocks back. The
 * fixture clears the shared blocks and lines up 25 records, and the tests then overwrite the few
 * fields a rule looks at. Rules that depend on chance are checked against the generator itself: a
 * test peeks at or arranges the coming number, snapshots MatchRandom and counts the draws used.
 * Positions are on a pitch 28672 long and 18432 wide, with team 0 defending the high-x end and
 * team 1 defending x = 0.
 */
#include "match/officials.h"

#include <gtest/gtest.h>

#include "match/ball_stage.h"
#include "match/geometry.h"
#include "match/keeper_positioning.h"
#include "match/match_clock.h"
#include "match/match_fixture_test_support.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/random_draws_test_support.h"
#include "match/stadium_points.h"
#include "records/network_game.h"

namespace {

class OfficialsTest : public ::testing::Test, public MatchFixture {
 protected:
  // The blocks are cleared before InitialiseOfficials() runs, because that call fills in Officials
  // again: the referee's diagonal test reads RefereeSlope straight after construction.
  OfficialsTest() {
    CardScene = CardSceneBlock{};
    Officials = OfficialsBlock{};
    FoulState = FoulStateBlock{};
    MatchTick = MatchTickBlock{};
    NetGame = NetGameBlock{};
    PlayerMovement = PlayerMovementBlock{};
    MatchClockWords = MatchClockBlock{};
    Stadium = StadiumPointsBlock{};
    settings_.OptionBookings = 1;
    settings_.OptionOffside = 1;
    settings_.RefereeStrictness = 100;
    // Records 0 to 10 are team 0 with keeper 0, 11 to 21 are team 1 with keeper 11, and 22 to 24
    // are the referee and his two assistants, marked as team 2. The last x is 1000 + 24000 =
    // 25000, which still fits the 16-bit coordinate.
    for (int k = 0; k < 25; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      p.index = static_cast<std::int16_t>(k);
      p.team = k < 11 ? 0 : (k < 22 ? 1 : 2);
      p.active = 1;
      p.position = {static_cast<std::int16_t>(1000 + 1000 * k), 0, 9000};
      // 4096 is 1.0 in the 12-bit fixed point used for facings, so everyone looks along +x.
      p.facing_cos = 4096;
      SetPlayerAnimation(p, 154);
    }
    InitialiseOfficials();
  }
  PlayerRecord& Player(int k) { return Match.MatchPlayers[k]; }
  PlayerRecord& Referee() { return Match.MatchPlayers[22]; }
};

// The table fixes the precedence. Bookings switched off beats even a forced player and strictness
// 255; with bookings on, strictness 255 or being the forced player gives a card without a draw.
// The remaining cases use exactly one draw, even at strictness 0 where the answer must be no.
TEST_F(OfficialsTest, TheRefereeCardsByTheOptionTheStrictnessAndTheForcedPlayer) {
  PlayerRecord& offender = Player(4);
  Match.FoulingPlayer = &offender;
  struct Case {
    std::uint8_t bookings;
    std::int16_t strictness;
    bool forced;
    int result;  // -1: decided by the draw
    int draws;
  } cases[] = {{0, 255, true, 0, 0},  {1, 255, false, 1, 0}, {1, 0, true, 1, 0},
               {1, 100, false, -1, 1}, {1, 0, false, 0, 1}};
  for (const Case& c : cases) {
    for (std::int32_t severity : {0, 1}) {
      settings_.OptionBookings = c.bookings;
      settings_.RefereeStrictness = c.strictness;
      // Another player is named when the offender is not forced, so the rule has to compare the
      // pointer and not merely test it for null.
      Match.ForcedCardPlayer = c.forced ? &offender : &Player(5);
      // Read before the call, since this is the number the call will consume. At strictness 100 an
      // ordinary foul is carded for r up to 6399 (6399 / 64 = 99) and a penalty foul for r up to
      // 8533 (25599 / 256 = 99).
      const std::int32_t r = PeekRandom();
      // A penalty foul is carded with the chance strictness / 384, any other
      // with strictness / 512.
      const int expected = c.result >= 0 ? c.result
                                         : ((severity == 0 ? r / 64 : r * 3 / 256) < c.strictness);
      const MatchRandomBlock before = MatchRandom;
      EXPECT_EQ(RefereeDecidesCard(offender, severity), expected) << c.strictness << " " << severity;
      EXPECT_EQ(DrawsSince(before), c.draws);
    }
  }
}

TEST_F(OfficialsTest, AFirstOffenceIsAYellowCardWithItsScene) {
  PlayerRecord& offender = Player(14);
  PlayerRecord& fouled = Player(3);
  FoulState.FoulPlacePlayer = &fouled;
  // Both kinds of marking are linked from both ends, once with the offender as marker and once as
  // the man marked, so a booking that cleared one end and left the other would be caught.
  offender.marks = &fouled;
  fouled.marked_by = &offender;
  Player(2).assigned_mark = &offender;
  offender.assigned_marker = &Player(2);
  // Far from his own goal a yellow is all but sure: (draw & 255) <= 192.
  offender.position = {20000, 0, 9000};
  // Moves the generator to a number that fails the sending-off condition at its first half. That
  // is why one draw is expected below: the second, against the strictness, is made when the first
  // half passes.
  ArrangeNextDraw([](std::int32_t r) { return (r & 255) <= 192; });
  const MatchRandomBlock before = MatchRandom;
  BookPlayer(offender);
  EXPECT_EQ(DrawsSince(before), 1);
  EXPECT_EQ(Match.CardKind, 1);
  EXPECT_EQ(Match.IncidentState, 3);
  EXPECT_EQ(CardScene.IncidentStage, 0);
  EXPECT_EQ(CardScene.Offender, &offender);
  EXPECT_EQ(CardScene.Other, &fouled);
  // Clip 41 is the running clip of open play, so the referee is already on the move while the
  // scene is at stage 0.
  EXPECT_EQ(Referee().clip, 41);
  EXPECT_EQ(Match.PlayerMatchStats[14].yellow_cards, 1);
  EXPECT_EQ(Match.TeamMatchStats[1][TEAM_STAT_YELLOW_CARDS], 1);
  EXPECT_EQ(Match.TeamMatchStats[1][TEAM_STAT_RED_CARDS], 0);
  EXPECT_EQ(offender.marks, nullptr);
  EXPECT_EQ(fouled.marked_by, nullptr);
  EXPECT_EQ(Player(2).assigned_mark, nullptr);
  EXPECT_EQ(offender.assigned_marker, nullptr);
}

// A second yellow is decided without any draw, while a first offence that meets the red condition
// takes two. Once five are off, the second yellow brings no card at all and the straight red drops
// to a yellow. A red for a second yellow leaves yellow_cards at 1; the second one is not added.
TEST_F(OfficialsTest, ASecondYellowIsARedUnlessFiveAreAlreadyOff) {
  struct Case {
    bool second_yellow;
    std::int32_t reds_before;
    std::int16_t card;  // 0 none, 1 yellow, 2 red
  } cases[] = {{true, 0, 2}, {true, 4, 2}, {true, 5, 0}, {false, 5, 1}, {false, 0, 2}};
  for (const Case& c : cases) {
    // Card, incident and scene are cleared in each round because the case without a card expects
    // them untouched, and FirstRedCardTime must read 0 when four reds came before.
    Match.CardKind = 0;
    Match.IncidentState = 0;
    CardScene = CardSceneBlock{};
    Match.PlayerMatchStats[6] = PlayerMatchStatsRow{};
    PlayerRecord& offender = Player(6);
    // Near his own goal p is small and a strict referee sends off:
    // (draw & 255) > p and (draw & 511) < strictness.
    offender.position = {28000, 0, 9216};
    settings_.RefereeStrictness = 200;
    Match.PlayerMatchStats[6].yellow_cards = c.second_yellow ? 1 : 0;
    Match.TeamMatchStats[0][TEAM_STAT_RED_CARDS] = c.reds_before;
    Match.MatchClock = 4321;
    Match.TeamScore[1] = 2;
    if (!c.second_yellow) {
      // Looks for a generator state whose next two numbers give a red. Each try draws the pair and
      // restores the state, so on success BookPlayer() meets those same two numbers; on failure
      // the state moves on by one. The limit of 10 stands in for p, so the search is good for any
      // p up to 10. The count keeps the loop finite.
      for (int n = 0; n < 100000; ++n) {
        const MatchRandomBlock now = MatchRandom;
        const bool first = (NextRandom() & 255) > 10;
        const bool second = (NextRandom() & 511) < 200;
        MatchRandom = now;
        if (first && second) break;
        NextRandom();
      }
    }
    const MatchRandomBlock before = MatchRandom;
    BookPlayer(offender);
    EXPECT_EQ(DrawsSince(before), c.second_yellow ? 0 : 2) << c.reds_before;
    EXPECT_EQ(Match.CardKind, c.card) << c.second_yellow << " " << c.reds_before;
    EXPECT_EQ(Match.IncidentState, c.card ? 3 : 0);
    EXPECT_EQ(Match.PlayerMatchStats[6].red_card, c.card == 2 ? 1 : 0);
    EXPECT_EQ(Match.TeamMatchStats[0][TEAM_STAT_RED_CARDS], c.reds_before + (c.card == 2 ? 1 : 0));
    EXPECT_EQ(Match.PlayerMatchStats[6].yellow_cards,
              (c.second_yellow ? 1 : 0) + (c.card == 1 ? 1 : 0));
    if (c.card == 2) {
      // The first red of the team keeps the time, every red the score.
      EXPECT_EQ(CardScene.FirstRedCardTime[0], c.reds_before == 0 ? 4321 : 0);
      EXPECT_EQ(CardScene.ScoreAtLastSendingOff[1], 2);
    }
  }
}

// SendOffPlayer() has a limit of its own, apart from the five reds at which BookPlayer() stops.
// With one human, seven off leaves four players, so one more may go and three remain; with eight
// off it is refused. With two humans the floor is four. Without humans even a tenth player goes.
TEST_F(OfficialsTest, AHumanTeamKeepsEnoughPlayersOnThePitch) {
  struct Case {
    int humans;
    std::int32_t reds;
    bool sent_off;
  } cases[] = {{1, 7, true}, {1, 8, false}, {2, 6, true}, {2, 7, false}, {0, 9, true}};
  for (const Case& c : cases) {
    // Emptied for each case so that humans from the previous one are not counted. Control goes to
    // players 1 and 2, which keeps the offender, player 8, out of it.
    ControllerSlots = ControllersBlock{};
    for (int h = 0; h < c.humans; ++h) Control(Player(1 + h), h, 0);
    Match.TeamMatchStats[0][TEAM_STAT_RED_CARDS] = c.reds;
    Match.PlayerMatchStats[8].red_card = 0;
    Match.CardKind = 0;
    SendOffPlayer(Player(8));
    EXPECT_EQ(Match.CardKind, c.sent_off ? 2 : 0) << c.humans << " " << c.reds;
    EXPECT_EQ(Match.PlayerMatchStats[8].red_card, c.sent_off ? 1 : 0);
  }
}

// Each axis is chosen separately: the scene goes 4096 in from the far edge, 28672 - 4096 = 24576
// in x and 18432 - 4096 = 14336 in z, or to 4096 from the near one. The last case stands exactly
// on the centre and counts as the high side on both axes.
TEST_F(OfficialsTest, TheCardSceneIsStagedInTheOppositeQuadrant) {
  struct Case {
    std::int16_t x, z;
    std::int16_t to_x, to_z;
  } cases[] = {{1000, 1000, 24576, 14336},
               {20000, 1000, 4096, 14336},
               {1000, 15000, 24576, 4096},
               {14336, 9216, 4096, 4096}};
  for (const Case& c : cases) {
    PlayerRecord& offender = Player(9);
    SetPlayerAnimation(offender, 154);
    offender.position = {c.x, 0, c.z};
    const std::int32_t r = PeekRandom();
    const MatchRandomBlock before = MatchRandom;
    StageCardScene(offender);
    EXPECT_EQ(DrawsSince(before), 1);
    EXPECT_EQ(offender.position.x, c.to_x) << c.x << "," << c.z;
    EXPECT_EQ(offender.position.z, c.to_z) << c.x << "," << c.z;
    // Origin and target move along with the position, otherwise he would still have a way to go
    // and leave the spot.
    EXPECT_EQ(offender.origin.x, c.to_x);
    EXPECT_EQ(offender.target.z, c.to_z);
    EXPECT_EQ(offender.clip, 154);
    // The referee stands 512 in front of him, the way he faces.
    const std::int32_t ahead_x = c.to_x + ((offender.facing_cos * 512) >> 12);
    // The sine is subtracted because a positive facing_sin points towards smaller z, the same
    // convention DirectionOf() uses in open play.
    const std::int32_t ahead_z = c.to_z - ((offender.facing_sin * 512) >> 12);
    EXPECT_EQ(Referee().position.x, ahead_x);
    EXPECT_EQ(Referee().position.z, ahead_z);
    EXPECT_EQ(Referee().target.z, ahead_z);
    EXPECT_EQ(Referee().origin.x, ahead_x);
    // Guards the checks above: with a facing of zero length they would pass with the referee
    // standing on top of the offender.
    EXPECT_GT(OctagonalDistance(Referee().position, offender.position), 400);
    // The single draw counted above picks the camera, half the range for each choice.
    EXPECT_EQ(Match.SceneCameraChoice, r < 16384 ? 0 : 2);
  }
}

// Team 1 defends x = 0: its deepest outfield player has the smallest x.
TEST_F(OfficialsTest, EachTeamKeepsItsDeepestAndFarthestForwardPlayer) {
  // Everyone starts level, so just the players moved below decide the result. Player 8 is the
  // farthest forward of team 0 but inactive, so player 7 must be found; of players 3 and 5,
  // equally deep, the lower record wins.
  for (int k = 0; k < 22; ++k) Player(k).position = {14000, 0, 9000};
  Player(3).position.x = 26000;
  Player(5).position.x = 26000;  // as deep, but later
  Player(7).position.x = 2000;
  Player(8).position.x = 1000;
  Player(8).active = 0;  // sent off
  Player(13).position.x = 3000;
  Player(19).position.x = 25000;
  FindTeamExtremes();
  EXPECT_EQ(Match.OffsideLinePlayer[0], &Player(3));
  EXPECT_EQ(Match.ForwardmostPlayer[0], &Player(7));
  EXPECT_EQ(Match.OffsideLinePlayer[1], &Player(13));
  EXPECT_EQ(Match.ForwardmostPlayer[1], &Player(19));
  // With no outfield player left both name the keeper.
  for (int k = 12; k < 22; ++k) Player(k).active = 0;
  FindTeamExtremes();
  EXPECT_EQ(Match.OffsideLinePlayer[1], &Player(11));
  EXPECT_EQ(Match.ForwardmostPlayer[1], &Player(11));
}

class OffsideTest : public OfficialsTest {
 protected:
  // On the half-way line nobody can be offside, so players a test does not move cannot disturb it.
  OffsideTest() {
    for (int k = 0; k < 22; ++k) Player(k).position = {14336, 0, 9000};
  }
  // Team 0 kicks towards x = 0 past team 1's line at `line_x`, to a
  // team-mate at `x`.
  bool Team0PassIsOffside(std::int16_t line_x, std::int16_t x) {
    // Cleared first because CheckOffside() leaves a pending offside alone. The line player is set
    // by hand too: the check reads OffsideLinePlayer and does not search for the deepest man here.
    Match.OffsidePending = 0;
    Match.OffsideLinePlayer[1] = &Player(15);
    Player(15).position.x = line_x;
    Player(9).position = {x, 0, 9000};
    Match.PassReceiver = &Player(9);
    Ball.BallState.velocity_x = -3000;
    CheckOffside(Player(4));
    return Match.OffsidePending != 0;
  }
  // The mirror image: team 1 kicks towards high x, so both the ball's sign and the side of the
  // line are reversed.
  bool Team1PassIsOffside(std::int16_t line_x, std::int16_t x) {
    Match.OffsidePending = 0;
    Match.OffsideLinePlayer[0] = &Player(2);
    Player(2).position.x = line_x;
    Player(18).position = {x, 0, 9000};
    Match.PassReceiver = &Player(18);
    Ball.BallState.velocity_x = 3000;
    CheckOffside(Player(14));
    return Match.OffsidePending != 0;
  }
};

TEST_F(OffsideTest, OffsideIsStrictlyMoreThan750BeyondTheLineAndInTheOtherHalf) {
  // The limit is 10000 - 750 = 9250, and standing on it is still onside. The same margin applies
  // at the half-way line: 14336 - 750 = 13586 is onside and 13585 is not, which for team 1 becomes
  // 15086 and 15087.
  EXPECT_FALSE(Team0PassIsOffside(10000, 9250));
  EXPECT_TRUE(Team0PassIsOffside(10000, 9249));
  EXPECT_EQ(Match.OffsidePlayer, &Player(9));
  EXPECT_EQ(Match.OffsidePosition.x, 9249);
  EXPECT_FALSE(Team1PassIsOffside(18000, 18750));
  EXPECT_TRUE(Team1PassIsOffside(18000, 18751));
  EXPECT_EQ(Match.OffsidePlayer, &Player(18));
  // In his own half a player is never offside, however far past the line.
  EXPECT_FALSE(Team0PassIsOffside(20000, 13586));
  EXPECT_TRUE(Team0PassIsOffside(20000, 13585));
  EXPECT_FALSE(Team1PassIsOffside(8000, 15086));
  EXPECT_TRUE(Team1PassIsOffside(8000, 15087));
  // Nor off the pitch.
  EXPECT_FALSE(Team0PassIsOffside(10000, 0));
}

TEST_F(OffsideTest, OnlyAForwardBallIsJudgedAndOnlyWithTheOption) {
  EXPECT_TRUE(Team0PassIsOffside(10000, 5000));
  // A ball played back towards his own goal.
  Match.OffsidePending = 0;
  // Receiver and line are still those of the offside just found, so the direction of the ball is
  // the one thing that changes the verdict.
  Ball.BallState.velocity_x = 10;
  CheckOffside(Player(4));
  EXPECT_EQ(Match.OffsidePending, 0);
  settings_.OptionOffside = 0;
  EXPECT_FALSE(Team0PassIsOffside(10000, 5000));
  settings_.OptionOffside = 1;
  settings_.MatchFlags = MATCH_PRACTICE;
  EXPECT_FALSE(Team0PassIsOffside(10000, 5000));
  settings_.MatchFlags = 0;
  // One pending already stays the one.
  Match.OffsidePending = 7;
  // The previous helper call left player 9 well offside with the ball going forward, so without
  // the pending word this call would name him.
  Match.OffsidePlayer = &Player(3);
  CheckOffside(Player(4));
  EXPECT_EQ(Match.OffsidePlayer, &Player(3));
}

TEST_F(OffsideTest, WithoutAReceiverTheFirstTeamMateOnTheBallsPathIsJudged) {
  // With no usable receiver the check goes through the kicker's team in record order. All three
  // candidates are beyond 10000 - 750 = 9250, so the ball's path alone separates them.
  Match.PassReceiver = &Player(16);  // an opponent: no receiver of the kicker's team
  Match.OffsideLinePlayer[1] = &Player(15);
  Player(15).position.x = 10000;
  PlayerRecord& kicker = Player(4);
  kicker.position = {12000, 0, 9000};
  Ball.BallState.velocity_x = -4096;
  Ball.BallState.velocity_z = 0;
  // Record 6 is off the path (45 degrees), record 7 within 15 degrees of
  // it, record 8 on it but later.
  Player(6).position = {6000, 0, 3000};
  // 6000 ahead and 1000 aside is about 9.5 degrees. He is chosen over record 8, who is exactly on
  // the path, because he comes earlier in the records.
  Player(7).position = {6000, 0, 8000};
  Player(8).position = {5000, 0, 9000};
  CheckOffside(kicker);
  EXPECT_EQ(Match.OffsidePlayer, &Player(7));
  // An offside position against the path is not looked at.
  Match.OffsidePending = 0;
  Match.OffsidePlayer = nullptr;
  Player(7).position = {6000, 0, 3000};
  // Now 45 degrees off on the other side, so both sides of the path are covered.
  Player(8).position = {6000, 0, 15000};
  CheckOffside(kicker);
  EXPECT_EQ(Match.OffsidePending, 0);
}

TEST_F(OffsideTest, AnOffsideLapsesWhenNobodyPlaysTheBallToHim) {
  ASSERT_TRUE(Team0PassIsOffside(10000, 5000));
  Match.PossessionTeam = 0;
  // The ball lies still and far from the offside player at x = 5000, so nothing can turn the watch
  // into a decision before it runs out.
  Ball.BallState.position = {25000, 0, 2000};
  Ball.BallState.velocity_x = 0;
  // The pass is the watch's first tick; 49 more follow.
  for (int tick = 1; tick <= 49; ++tick) {
    UpdateMatch();
    // Put back after each tick so that the next one again starts with team 0 in possession.
    Match.PossessionTeam = 0;
    ASSERT_NE(Match.OffsidePending, 0) << tick;
  }
  UpdateMatch();
  EXPECT_EQ(Match.OffsidePending, 0);
  // The offside has simply expired; no restart was awarded for it.
  EXPECT_EQ(Match.RestartCode, 0);
}

// The first assistant takes the larger of 14336 and team 0's line, the second the smaller of 14336
// and team 1's. A substitution sends both to half-way during a restart but not in open play. A
// placed ball within 1024 moves an assistant to 1024 on its half-way side: 24500 - 1024 = 23476,
// or 3100 + 1024 = 4124.
TEST_F(OfficialsTest, TheAssistantsFollowTheDeepestPlayersAlongTheTouchlines) {
  PlayerRecord& first = Match.MatchPlayers[23];
  PlayerRecord& second = Match.MatchPlayers[24];
  struct Case {
    std::int16_t line0_x, line1_x;
    std::int16_t restart;
    std::int16_t substitution;
    std::uint16_t placed;
    std::int16_t spot_x;
    std::int16_t first_x, second_x;
  } cases[] = {
      {25000, 4000, 0, 0, 0, 0, 25000, 4000},
      // Never past the half-way line.
      {9000, 20000, 0, 0, 0, 0, 14336, 14336},
      // A substitution at a restart: both at the half-way line.
      {25000, 4000, RESTART_THROW_IN, 1, 0, 0, 14336, 14336},
      {25000, 4000, 0, 1, 0, 0, 25000, 4000},
      // Clear of a placed ball.
      {25000, 4000, RESTART_FREE_KICK, 0, 1, 24500, 23476, 4000},
      {25000, 4000, RESTART_FREE_KICK, 0, 1, 3100, 25000, 4124},
      {25000, 4000, RESTART_FREE_KICK, 0, 0, 24500, 25000, 4000},
  };
  for (const Case& c : cases) {
    Match.OffsideLinePlayer[0] = &Player(1);
    Match.OffsideLinePlayer[1] = &Player(12);
    Player(1).position.x = c.line0_x;
    Player(12).position.x = c.line1_x;
    Match.RestartCode = c.restart;
    Match.SubstitutionState[1] = c.substitution;
    Match.BallPlaced = c.placed;
    Match.RestartSpot = {c.spot_x, 0, 9000};
    UpdateAssistants();
    EXPECT_EQ(first.target.x, c.first_x) << c.line0_x << " " << c.restart << " " << c.spot_x;
    EXPECT_EQ(second.target.x, c.second_x) << c.line1_x << " " << c.restart << " " << c.spot_x;
    EXPECT_EQ(first.target.z, -512);
    EXPECT_EQ(second.target.z, 18432 + 512);
  }
}

TEST_F(OfficialsTest, TheRefereeRunsTheDiagonalBehindThePlay) {
  // 2633 in 12-bit fixed point, the rise in z for each unit of x along the pitch diagonal. The
  // first case below works out as z = 5000 * 2633 / 4096 = 3214, then a quarter of the 5786 to the
  // ball gives 4660; x is 5000 + 2048, less a quarter of 2048, so 6536.
  EXPECT_EQ(Officials.RefereeSlope, 18432 * 4096 / 28672);
  struct Case {
    std::int16_t ball_x, ball_z;
    std::int16_t x, z;
  } cases[] = {
      // 2048 behind the ball towards the half-way line, on the diagonal, then
      // a quarter of the way to the ball.
      {5000, 9000, 5000 + 1536, 3214 + (9000 - 3214) / 4},
      {20000, 1000, 20000 - 1536, 12856 + (1000 - 12856) / 4},
  };
  for (const Case& c : cases) {
    Ball.BallState.position = {c.ball_x, 0, c.ball_z};
    PlayerRecord& referee = Referee();
    referee.clip_clock = 4095;  // the clip ends this tick
    UpdateOfficials();
    EXPECT_EQ(referee.target.x, c.x) << c.ball_x;
    EXPECT_EQ(referee.target.z, c.z) << c.ball_x;
    // Put back at a kick-off, the officials stand where they were going.
    EXPECT_EQ(referee.kick_off.x, c.x);
  }
  // At a restart he makes for a point beside the centre spot instead.
  Match.RestartCode = RESTART_CORNER;
  // Brought to the end of the clip again, so that the restart is taken into account in this very
  // update.
  Referee().clip_clock = 4095;
  UpdateOfficials();
  EXPECT_EQ(Referee().target.x, 14336);
  EXPECT_EQ(Referee().target.z, 9216 + 1024);
}

// The mirroring depends on both the touchline of the throw and the side taking it: adding 16 to
// the code turns the flag the other way at the same spot. The last row shows that a substitution,
// clip 99, takes precedence over the corner.
TEST_F(OfficialsTest, AThrowInIsFlaggedTheWayItGoes) {
  PlayerRecord& first = Match.MatchPlayers[23];
  struct Case {
    std::int16_t restart;
    std::int16_t spot_z;
    std::int16_t substitution;
    std::int16_t clip;
    std::uint16_t mirrored;
  } cases[] = {{RESTART_THROW_IN, 100, 0, 100, 1},     {RESTART_THROW_IN, 18000, 0, 100, 0},
               {RESTART_THROW_IN + 16, 100, 0, 100, 0}, {RESTART_THROW_IN + 16, 18000, 0, 100, 1},
               {RESTART_PENALTY + 16, 9000, 0, 101, 0}, {RESTART_CORNER, 9000, 1, 99, 0}};
  for (const Case& c : cases) {
    SetPlayerAnimation(first, 154);
    first.mirrored = 0;
    first.position = {20000, 0, -512};
    // The target equals the position, so he has arrived and is free to signal; clip and mirroring
    // are reset so that no case inherits them from the one before.
    first.target = first.position;
    Match.RestartCode = c.restart;
    Match.RestartSpot = {20000, 0, c.spot_z};
    Match.SubstitutionState[0] = c.substitution;
    AssistantSignal(first);
    EXPECT_EQ(first.clip, c.clip) << c.restart << " " << c.spot_z;
    EXPECT_EQ(first.mirrored, c.mirrored) << c.restart << " " << c.spot_z;
  }
}

// Runs the scene twice: the first pass sends him towards the tunnel, the second finds him there
// and removes him.
TEST_F(OfficialsTest, ASentOffPlayerWalksOffAndLeavesNothingPointingAtHim) {
  PlayerRecord& offender = Player(17);
  Match.FoulingPlayer = &offender;
  SendOffPlayer(offender);
  ASSERT_EQ(Match.CardKind, 2);
  Match.IncidentState = 1;
  CardScene.IncidentStage = 1;  // the card has been shown
  Stadium.TunnelPoint[0] = 3000;
  Stadium.TunnelPoint[1] = 19000;
  Match.PeriodCode = PERIOD_FIRST_HALF;
  SetPlayerAnimation(offender, 154);
  RunIncidentScene();
  EXPECT_EQ(offender.clip, 41);
  // He belongs to team 1 yet makes for TunnelPoint[0] in the first half, so the index is not
  // simply the team number.
  EXPECT_EQ(offender.target.x, 3000);
  EXPECT_EQ(offender.target.z, 18432 + 256);
  EXPECT_EQ(Match.SetPieceCamera, 2);

  // These references are planted between the two passes so that the removal has something to
  // clear. A pointer left behind would let later ticks treat an inactive record as holder,
  // receiver, chaser or taker.
  Match.BallHolder = &offender;
  Match.PassReceiver = &offender;
  Match.BallChasers[1] = &offender;
  Match.RestartTaker = &offender;
  Match.RestartPlayers[3] = &offender;
  Player(5).marks = &offender;
  offender.marked_by = &Player(5);
  offender.position = {3000, 0, 18500};  // at the tunnel
  RunIncidentScene();
  // Clearing active is what takes him out of the team; FindTeamExtremes(), for one, passes over
  // such records. He is at z = 18500, short of the target 18688, so arrival allows some distance.
  EXPECT_EQ(offender.active, 0);
  EXPECT_EQ(Match.IncidentState, 0);
  EXPECT_EQ(Match.BallHolder, nullptr);
  EXPECT_EQ(Match.PassReceiver, nullptr);
  EXPECT_EQ(Match.BallChasers[1], nullptr);
  EXPECT_EQ(Match.RestartTaker, nullptr);
  EXPECT_EQ(Match.RestartPlayers[3], nullptr);
  EXPECT_EQ(Player(5).marks, nullptr);
}

}  // namespace
