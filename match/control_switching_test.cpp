/*
 * Pins down which player each controller slot steers: hand-overs between slots, the forced switch,
 * the per-team rotation, requests at the opponents' set piece, passes in flight, open play and
 * penalties. A test places records around a fixed ball, binds slots to some of them, sets the
 * match globals a rule reads, then runs the switching code and checks whom the slot holds. The
 * state is global, so the table-driven tests clear the records and the controller block at the top
 * of each round. Expected results sit on both sides of each distance limit, so changing a constant
 * or turning a strict comparison into a loose one shows up here.
 */
#include "match/control_switching.h"

#include <gtest/gtest.h>

#include "match/ball.h"
#include "match/controls/controllers.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/pitch_dimensions.h"
#include "match/player_movement.h"

namespace {

// Holds the shared starting state and the helpers that place players and bind slots. Both work on
// the global match and controller blocks, so a test that rebuilds its scene must clear those
// itself.
class ControlSwitchingTest : public ::testing::Test, public MatchFixture {
 protected:
  // These blocks are globals that outlive a test. A leftover ReturnPassPlayer, for instance, would
  // make the open-play rule return early in a later test.
  ControlSwitchingTest() {
    Kicks = KicksBlock{};
    PlayerMovement = PlayerMovementBlock{};
    ControlSwitching = ControlSwitchingBlock{};
    Pitch = PitchDimensionsBlock{};
    // The nearest-mate search ends at the team's start plus this count. A count of 0 would leave
    // it no records to look at.
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
    Ball.BallState.position = {14000, 0, 9000};
  }
  // An idle player `ball_distance` from the ball (placed that far along x).
  PlayerRecord& Put(int index, std::int16_t ball_distance) {
    // Only the fields below are written. The human flag and action_class keep their old values, so
    // a record used again in a loop must be reset first.
    PlayerRecord& p = Match.MatchPlayers[index];
    p.index = static_cast<std::int16_t>(index);
    p.team = index < Match.TeamBStart ? 0 : 1;
    p.active = 1;
    // The offset runs along x alone, so the distance measured from positions equals the
    // ball_distance word. Put(8, 2501) stands at x 16501, exactly 2501 from the ball.
    p.position = {static_cast<std::int16_t>(14000 + ball_distance), 0, 9000};
    p.ball_distance = ball_distance;
    return p;
  }
  // Binds `slot` to the player's team as the controller-assignment page
  // does, following the play.
  ControllerRecord& Bind(int slot, PlayerRecord& p, std::uint16_t options = 0) {
    Control(p, slot, options);
    ControllerRecord& c = ControllerSlots.Controllers[slot];
    c.PreviousPlayer = &p;
    c.AutoSwitch = 1;
    const int team = p.team;
    // Appends the slot to its team's list, so the order of Bind calls is the order in which the
    // rotation visits the slots. The count must start from a cleared block, or a second round
    // would add to the first round's list.
    ControllerSlots.TeamControllerSlots[team][ControllerSlots.TeamControllerCounts[team]++] =
        static_cast<std::int16_t>(slot);
    return c;
  }
  static void Press(int slot, std::uint32_t released) {
    ControllerRecord& c = ControllerSlots.Controllers[slot];
    // The release goes into the ring entry the slot currently points at, so a press must come
    // after the slot is bound and before the switching call.
    c.Inputs[c.RingIndex].Released = released;
  }
  static PlayerRecord* Steered(int slot) { return ControllerSlots.Controllers[slot].Player; }
};

// ---- Hand-overs ----------------------------------------------------------------

TEST_F(ControlSwitchingTest, TwoSlotsOfATeamSwapPlayers) {
  PlayerRecord& a = Put(5, 3000);
  PlayerRecord& b = Put(6, 1000);
  ControllerRecord& slot_a = Bind(0, a);
  ControllerRecord& slot_b = Bind(1, b);
  // Slot A asks for the player slot B steers (as a restart's taker would);
  // his flag is cleared first so that the hand-over is not refused.
  b.human = 0;
  // The other slot is found through the player it steers, not through his flag, so clearing b's
  // flag still leads to the swap branch. Each slot's previous player is then the one it has just
  // given up.
  HandOverControl(&slot_a, &a, &b, 0);
  EXPECT_EQ(slot_a.Player, &b);
  EXPECT_EQ(slot_a.PreviousPlayer, &a);
  EXPECT_EQ(slot_b.Player, &a);
  EXPECT_EQ(slot_b.PreviousPlayer, &b);
  EXPECT_EQ(a.human, 1);
  EXPECT_EQ(b.human, 1);
}

TEST_F(ControlSwitchingTest, AHandOverMovesTheFlagAndRefusesAHumansPlayer) {
  PlayerRecord& a = Put(5, 3000);
  PlayerRecord& b = Put(6, 1000);
  PlayerRecord& c = Put(7, 1000);
  ControllerRecord& slot = Bind(0, a);
  Bind(1, c);
  // No slot steers b, so this is a plain move: a loses the flag because nobody takes him in
  // exchange.
  HandOverControl(&slot, &a, &b, 0);
  EXPECT_EQ(slot.Player, &b);
  EXPECT_EQ(slot.PreviousPlayer, &a);
  EXPECT_EQ(a.human, 0);
  EXPECT_EQ(b.human, 1);
  // c is steered by slot 1 and flagged: outside the shoot-out he stays there.
  HandOverControl(&slot, &b, &c, 0);
  EXPECT_EQ(slot.Player, &b);
  EXPECT_EQ(Steered(1), &c);
  // In the shoot-out the two slots swap.
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  // c is still flagged, but the refusal does not apply in this period. Slot 1 is found steering
  // him and receives b.
  HandOverControl(&slot, &b, &c, 0);
  EXPECT_EQ(slot.Player, &c);
  EXPECT_EQ(Steered(1), &b);
  // Nothing without all three.
  HandOverControl(&slot, &c, nullptr, 0);
  HandOverControl(nullptr, &c, &a, 0);
  EXPECT_EQ(slot.Player, &c);
}

TEST_F(ControlSwitchingTest, APlayerWhoLostHisFlagIsMarkedAgain) {
  PlayerRecord& a = Put(5, 3000);
  ControllerRecord& slot = Bind(0, a);
  slot.AutoSwitch = 0;
  PlayerRecord other;
  slot.PreviousPlayer = &other;
  a.human = 0;
  SwitchControlledPlayer(0);
  EXPECT_EQ(a.human, 1);
  EXPECT_EQ(slot.Player, &a);
  EXPECT_EQ(slot.PreviousPlayer, &a);
}

// ---- The nearest free team-mate ----------------------------------------------------

TEST_F(ControlSwitchingTest, TheNearestFreeTeamMateIsNeverTheKeeperAndTiesKeepRecordOrder) {
  Put(0, 10);    // team 0's keeper, nearest of all
  Put(4, 900);   // human
  Put(3, 800);   // inactive
  Put(2, 700);   // falling
  Put(5, 1200);
  Put(7, 1200);  // as near as record 5: the earlier record wins
  Put(8, 600);   // the restart's taker
  Match.MatchPlayers[4].human = 1;
  Match.MatchPlayers[3].active = 0;
  // Class 9 is not among the classes IsSwitchable accepts, so record 2 is passed over although he
  // is nearer than record 5.
  Match.MatchPlayers[2].action_class = 9;
  Match.RestartTaker = &Match.MatchPlayers[8];
  EXPECT_EQ(FindNearestFreeTeamMate(0), &Match.MatchPlayers[5]);
  // Measured from the positions, not the ball distance words.
  Match.MatchPlayers[7].ball_distance = 0;
  EXPECT_EQ(FindNearestFreeTeamMate(0), &Match.MatchPlayers[5]);
  // 15199 - 14000 gives 1199 against record 5's 1200. The search replaces its best only on a
  // strictly smaller distance, so one unit is enough here where a tie was not.
  Match.MatchPlayers[7].position.x = 15199;  // one nearer
  EXPECT_EQ(FindNearestFreeTeamMate(0), &Match.MatchPlayers[7]);

  // Team 1: its keeper is record TeamBStart; nobody free gives none.
  Put(11, 5);
  // Team 1's search starts at record 12, so the keeper at distance 5 is not considered.
  EXPECT_EQ(FindNearestFreeTeamMate(1), nullptr);
  Put(20, 4000);
  Put(21, 3000);  // beyond the records of a team of ten
  // The search now ends before record 11 + 10 = 21. Record 21 is nearer, at 3000, but lies outside
  // it, which leaves record 20.
  Match.TeamPlayerCount[1] = 10;
  EXPECT_EQ(FindNearestFreeTeamMate(1), &Match.MatchPlayers[20]);
  EXPECT_EQ(FindNearestFreeTeamMate(2), nullptr);
}

TEST_F(ControlSwitchingTest, AForcedSwitchGoesToTheNearestFreeTeamMate) {
  PlayerRecord& a = Put(5, 3000);
  Put(6, 2000);
  PlayerRecord& near = Put(7, 1500);
  ControllerRecord& slot = Bind(0, a);
  slot.AutoSwitch = 0;
  // The forced switch is handled before the automatic setting is looked at, so it works on a slot
  // that has that turned off.
  slot.ForceSwitch = 1;
  Match.RestartCode = RESTART_THROW_IN;
  SwitchControlledPlayer(0);
  EXPECT_EQ(slot.Player, &near);
  EXPECT_EQ(a.human, 0);
}

// ---- The rotation ------------------------------------------------------------------

TEST_F(ControlSwitchingTest, EachSlotIsVisitedOnceAndTheRotationStandsWhereItStarted) {
  // During the team's own restart the first slot visited takes the taker;
  // the ones after it find him steered.
  for (std::int16_t start : {0, 1, 2}) {
    // Without this the three slots would be appended again on each round, and the team's list
    // would no longer hold exactly three entries.
    ControllerSlots = ControllersBlock{};
    for (PlayerRecord& r : Match.MatchPlayers) r = PlayerRecord{};
    PlayerRecord& taker = Put(9, 0);
    // The slots are bound as 2, 0, 1, so list position and slot number differ. With start 1 the
    // first slot visited is slot 0, not slot 1.
    Bind(2, Put(5, 3000));
    Bind(0, Put(6, 3000));
    Bind(1, Put(7, 3000));
    Match.RestartCode = RESTART_CORNER;
    Match.RestartTaker = &taker;
    ControllerSlots.SwitchRotation[0] = start;
    UpdateControlSwitching();
    const int first = ControllerSlots.TeamControllerSlots[0][start];
    EXPECT_EQ(Steered(first), &taker) << start;
    // Three visits move the index on three times around a list of three, back to where it began.
    // The index advances only after each visit, because the restart rule compares it with the slot
    // being visited.
    EXPECT_EQ(ControllerSlots.SwitchRotation[0], start);
    EXPECT_EQ(ControllerSlots.SwitchRotation[1], 0);
  }
}

TEST_F(ControlSwitchingTest, IsSlotNextInRotationReadsTheTeamsList) {
  Bind(3, Put(5, 100));
  Bind(1, Put(6, 100));
  // Position 1 of the list holds slot 1, and slot 3 sits at position 0.
  ControllerSlots.SwitchRotation[0] = 1;
  EXPECT_TRUE(IsSlotNextInRotation(0, 1));
  EXPECT_FALSE(IsSlotNextInRotation(0, 3));
  EXPECT_FALSE(IsSlotNextInRotation(1, 1));
  ControllerSlots.SwitchRotation[0] = 9;  // out of the list
  EXPECT_FALSE(IsSlotNextInRotation(0, 1));
}

TEST_F(ControlSwitchingTest, NothingSwitchesInTheShootOut) {
  PlayerRecord& taker = Put(9, 0);
  PlayerRecord& a = Put(5, 3000);
  Put(6, 100);
  ControllerRecord& slot = Bind(0, a);
  // A forced switch and a missing flag would each change something if the slot were visited. Both
  // staying as they are shows that the update returns before it visits any slot.
  slot.ForceSwitch = 1;
  a.human = 0;
  Match.RestartCode = RESTART_PENALTY;
  Match.RestartTaker = &taker;
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  UpdateControlSwitching();
  EXPECT_EQ(slot.Player, &a);
  EXPECT_EQ(a.human, 0);
  EXPECT_EQ(taker.human, 0);
}

// ---- The opponents' set piece ---------------------------------------------------------

TEST_F(ControlSwitchingTest, AtTheOpponentsFreeKickTheOneTwoButtonPassesToTheNextMateClearOfTheSpot) {
  struct Case {
    const char* name;
    int from;
    std::int16_t code;
    int expected;  // -1: he keeps his player
  };
  // Distances from the spot: record 6 2000, 7 2500 (both too near), 8 2501,
  // 10 2600, 1 2700; record 9 is steered by a human, record 2 runs.
  const Case cases[] = {
      {"the next clear mate", 5, RestartForTeam(RESTART_FREE_KICK, 1), 8},
      {"on past the last of the team to record 1", 10, RestartForTeam(RESTART_FREE_KICK, 1), 1},
      {"a throw-in too", 5, RestartForTeam(RESTART_THROW_IN, 1), 8},
      {"not at a penalty", 5, RestartForTeam(RESTART_PENALTY, 1), -1},
      {"not at his own side's free kick", 5, RESTART_FREE_KICK, -1},
  };
  for (const Case& c : cases) {
    for (PlayerRecord& r : Match.MatchPlayers) r = PlayerRecord{};
    ControllerSlots = ControllersBlock{};
    Match.RestartSpot = {14000, 0, 9000};
    Put(5, 3000);
    Put(6, 2000);
    Put(7, 2500);
    Put(8, 2501);
    Put(9, 5000).human = 1;
    Put(10, 2600);
    Put(1, 2700);
    Put(2, 3000).action_class = 2;  // running: not asked
    PlayerRecord& taker = Put(15, 0);
    // The taker must belong to the side whose restart it is. Codes of 16 and up are team 1's here,
    // and for the rest a team-0 mate takes it, which makes the request invalid.
    Match.RestartTaker = c.code >= 16 ? &taker : &Match.MatchPlayers[6];
    Match.RestartCode = c.code;
    PlayerRecord& from = Match.MatchPlayers[c.from];
    ControllerRecord& slot = Bind(0, from);
    slot.AutoSwitch = 0;  // this request is answered even then
    Press(0, CONTROL_ONE_TWO);
    SwitchControlledPlayer(0);
    EXPECT_EQ(slot.Player, c.expected < 0 ? &from : &Match.MatchPlayers[c.expected]) << c.name;
  }
  // Without the button nothing moves.
  ControllerSlots.Controllers[0].Inputs[0].Released = 0;
  // The last case left automatic switching off, and the code set below is one that would allow the
  // request, so the missing button alone keeps the player.
  PlayerRecord* before = Steered(0);
  Match.RestartCode = RestartForTeam(RESTART_FREE_KICK, 1);
  Match.RestartTaker = &Match.MatchPlayers[15];
  SwitchControlledPlayer(0);
  EXPECT_EQ(Steered(0), before);

  // Nor to a mate at the far corner, 32000 or more from the spot.
  for (PlayerRecord& r : Match.MatchPlayers) r = PlayerRecord{};
  ControllerSlots = ControllersBlock{};
  Match.RestartSpot = {0, 0, 0};
  PlayerRecord& p = Put(5, 0);
  // The distance is the longer side plus half the shorter: 28672 + 9216 = 37888, over the 32000
  // limit. Record 7 gives 20000 + 9000 = 29000 and is taken, although record 6 comes first in the
  // search.
  Put(6, 0).position = {28672, 0, 18432};  // 37888 away
  Put(7, 0).position = {20000, 0, 18000};  // 29000 away
  Put(15, 0);
  Match.RestartTaker = &Match.MatchPlayers[15];
  Bind(0, p);
  Press(0, CONTROL_ONE_TWO);
  SwitchControlledPlayer(0);
  EXPECT_EQ(Steered(0), &Match.MatchPlayers[7]);
}

// ---- A pass in flight ------------------------------------------------------------------

TEST_F(ControlSwitchingTest, ThePassReceiverTakesTheSlotOnceTheBallIsNearerHim) {
  struct Case {
    const char* name;
    std::int16_t passer_distance;
    bool receiver_human;
    int team_slots;        // slots of the passer's team
    bool slot_steers_passer;
    bool handed;
  };
  // The receiver is 500 from the ball, and the slot follows only when the passer is strictly
  // farther: 800 hands over, 500 and 400 do not. When the team has two slots, the one on the
  // passer stays with him and the other goes to the receiver.
  const Case cases[] = {
      {"one slot", 800, false, 1, true, true},
      {"the ball nearer the passer", 400, false, 1, true, false},
      {"as near both", 500, false, 1, true, false},
      {"two slots, this one on the passer", 800, false, 2, true, false},
      {"two slots, this one elsewhere", 800, false, 2, false, true},
      {"the receiver already steered", 800, true, 1, true, false},
  };
  for (const Case& c : cases) {
    for (PlayerRecord& r : Match.MatchPlayers) r = PlayerRecord{};
    ControllerSlots = ControllersBlock{};
    PlayerRecord& passer = Put(5, c.passer_distance);
    PlayerRecord& receiver = Put(6, 500);
    PlayerRecord& third = Put(7, 3000);
    // The flag is set without binding a slot, since the flag alone is what stops the slot from
    // following.
    receiver.human = c.receiver_human ? 1 : 0;
    ControllerRecord& slot = Bind(0, c.slot_steers_passer ? passer : third);
    if (c.team_slots == 2) Bind(1, c.slot_steers_passer ? third : passer);
    Match.PassReceiver = &receiver;
    Match.BallHolder = &passer;
    SwitchControlledPlayer(0);
    EXPECT_EQ(slot.Player == &receiver, c.handed) << c.name;
  }
}

TEST_F(ControlSwitchingTest, NoPassFollowingForAOneTwoOrAnOpponentsPass) {
  PlayerRecord& passer = Put(5, 3000);
  PlayerRecord& receiver = Put(6, 500);
  ControllerRecord& slot = Bind(0, passer);
  Match.PassReceiver = &receiver;
  Match.BallHolder = &passer;
  // A return pass asked for by his own side: the slot waits in open play.
  Kicks.ReturnPassPlayer = &passer;
  SwitchControlledPlayer(0);
  EXPECT_EQ(slot.Player, &passer);
  // The receiver is a team-1 player: nothing follows the ball.
  Kicks.ReturnPassPlayer = nullptr;
  PlayerRecord& opponent = Put(15, 200);
  Match.PassReceiver = &opponent;
  // Sends the slot to the restart rule instead of open play. No taker is set there, so nothing
  // hands it on.
  Match.RestartCode = RESTART_THROW_IN;
  SwitchControlledPlayer(0);
  EXPECT_EQ(slot.Player, &passer);
}

// ---- Open play -------------------------------------------------------------------------

TEST_F(ControlSwitchingTest, InOpenPlayTheSlotGoesToABetterPlacedChaser) {
  struct Case {
    const char* name;
    std::int16_t distance;  // the controlled player's
    std::int16_t possession;
    std::int16_t kick_flag;
    bool holder_is_chaser;
    bool handed;
  };
  // The chaser (record 7) is 300 from the ball.
  const Case cases[] = {
      {"far from the ball", 4097, 1, 0, false, true},
      {"in play", 4096, 1, 0, false, false},
      {"in play near it", 1024, 1, 0, false, false},
      {"at the ball with his side on it", 1023, 0, 0, false, false},
      {"at the ball without it", 1023, 1, 0, false, true},
      {"in play with a team-mate dribbling", 2000, 0, 1, true, true},
      {"in play with an opponent dribbling", 2000, 1, 2, false, false},
      {"nearer than the chaser", 200, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    for (PlayerRecord& r : Match.MatchPlayers) r = PlayerRecord{};
    ControllerSlots = ControllersBlock{};
    PlayerRecord& p = Put(5, c.distance);
    // In the last case the chaser must stand farther off than the player's 200, so that the
    // steered player himself is the nearest.
    PlayerRecord& chaser = Put(7, c.distance == 200 ? 201 : 300);
    PlayerRecord& opponent = Put(15, 50);
    ControllerRecord& slot = Bind(0, p);
    Match.PossessionTeam = c.possession;
    Match.KickFlag = c.kick_flag;
    Match.BallHolder = c.kick_flag == 2 ? &opponent : c.holder_is_chaser ? &chaser : nullptr;
    SwitchControlledPlayer(0);
    EXPECT_EQ(slot.Player == &chaser, c.handed) << c.name;
    // The team's chaser, steered or not, is the one nearest the ball.
    EXPECT_EQ(ControlSwitching.TeamBallChaser[0], c.distance < 300 ? &p : &chaser) << c.name;
  }
}

TEST_F(ControlSwitchingTest, AChaserSteeredByAnotherSlotIsNotTaken) {
  // At 6000 he is outside the in-play distance and the chaser is far nearer, so only the chaser's
  // human flag prevents the switch. The button below is refused for the same reason.
  PlayerRecord& p = Put(5, 6000);
  PlayerRecord& chaser = Put(7, 300);
  ControllerRecord& slot = Bind(0, p);
  Bind(1, chaser);
  SwitchControlledPlayer(0);
  EXPECT_EQ(slot.Player, &p);
  EXPECT_EQ(Steered(1), &chaser);
  // He is still the team's chaser for the markers.
  EXPECT_EQ(ControlSwitching.TeamBallChaser[0], &chaser);
  Press(0, CONTROL_ONE_TWO);
  SwitchControlledPlayer(0);
  EXPECT_EQ(slot.Player, &p);
}

TEST_F(ControlSwitchingTest, TheOneTwoButtonAsksForTheChaserUnlessHeHoldsTheBall) {
  for (bool holds : {false, true}) {
    for (PlayerRecord& r : Match.MatchPlayers) r = PlayerRecord{};
    ControllerSlots = ControllersBlock{};
    // At 1500 the distance rule alone would leave him in place, so a hand-over here can come only
    // from the button. It is ignored when he is the ball holder and KickFlag is 1, his team's
    // number plus one.
    PlayerRecord& p = Put(5, 1500);
    PlayerRecord& chaser = Put(7, 1000);
    ControllerRecord& slot = Bind(0, p);
    Match.PossessionTeam = 0;
    Match.KickFlag = holds ? 1 : 0;
    Match.BallHolder = holds ? &p : nullptr;
    Press(0, CONTROL_ONE_TWO);
    SwitchControlledPlayer(0);
    EXPECT_EQ(slot.Player == &chaser, !holds) << holds;
  }
}

TEST_F(ControlSwitchingTest, AReturnPassOfHisSideHoldsTheSlot) {
  PlayerRecord& p = Put(5, 6000);
  Put(7, 300);
  PlayerRecord& mate = Put(8, 2000);
  ControllerRecord& slot = Bind(0, p);
  Kicks.ReturnPassPlayer = &mate;
  SwitchControlledPlayer(0);
  EXPECT_EQ(slot.Player, &p);
  // The rule returns before it looks for a chaser, so the entry keeps the null it was given at the
  // start.
  EXPECT_EQ(ControlSwitching.TeamBallChaser[0], nullptr);
  // An opponent's return pass does not.
  Kicks.ReturnPassPlayer = &Put(15, 100);
  SwitchControlledPlayer(0);
  EXPECT_EQ(slot.Player, &Match.MatchPlayers[7]);
}

TEST_F(ControlSwitchingTest, AManualSlotStaysWhereItIs) {
  PlayerRecord& p = Put(5, 6000);
  Put(7, 300);
  ControllerRecord& slot = Bind(0, p);
  // The same placing would hand over to record 7 on an automatic slot.
  slot.AutoSwitch = 0;
  SwitchControlledPlayer(0);
  EXPECT_EQ(slot.Player, &p);
}

// ---- Restarts ---------------------------------------------------------------------------

TEST_F(ControlSwitchingTest, AtAPenaltyAgainstHimTheOptionTakesHisKeeper) {
  struct Case {
    const char* name;
    int player;
    std::int16_t code;
    std::uint16_t options;
    int expected;
  };
  // RESTART_PENALTY is team 0's penalty, so it moves only a slot steering a team-1 player, and
  // that slot goes to record 11, team 1's first. Team 1's code moves a team-0 slot to record 0.
  const Case cases[] = {
      {"team 1 at team 0's penalty", 15, RESTART_PENALTY, CONTROL_OPTION_KEEPER_AT_PENALTY, 11},
      {"team 0 at team 1's penalty", 5, RestartForTeam(RESTART_PENALTY, 1),
       CONTROL_OPTION_KEEPER_AT_PENALTY, 0},
      {"without the option", 15, RESTART_PENALTY, 0, 15},
      {"at his own side's penalty", 5, RESTART_PENALTY, CONTROL_OPTION_KEEPER_AT_PENALTY, 5},
  };
  for (const Case& c : cases) {
    for (PlayerRecord& r : Match.MatchPlayers) r = PlayerRecord{};
    ControllerSlots = ControllersBlock{};
    // The keepers stand farther from the ball than the steered player, so the move cannot come
    // from a rule about distance.
    Put(0, 5000);
    Put(11, 5000);
    PlayerRecord& taker = Put(c.code == RESTART_PENALTY ? 9 : 20, 0);
    // In the last case the taker is a team-mate and the slot is next in rotation. Unflagged, he
    // would be handed the slot and the expected record 5 would be lost.
    taker.human = 1;  // the taker is steered already
    Match.RestartTaker = &taker;
    Match.RestartCode = c.code;
    ControllerRecord& slot = Bind(0, Put(c.player, 3000), c.options);
    SwitchControlledPlayer(0);
    EXPECT_EQ(slot.Player, &Match.MatchPlayers[c.expected]) << c.name;
  }
}

}  // namespace
