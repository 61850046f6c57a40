/*
 * Exercises the binding of input devices to controller slots and the per-slot work built on it,
 * with the global Match and ControllerSlots blocks serving as both input and result. A binding
 * gives the slot a player record, marks that record human and fills the device, reader and team
 * tables, so the tests compare these with each other after a bind, an unbind, a rebuild or a
 * reset. Later tests advance the input rings, latch released buttons and clamp a peer's input.
 * Because the blocks outlive a test, the test class puts them back to a known state before each
 * one.
 */
#include "match/controls/controllers.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/controls/input_stage.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "records/control_settings.h"
#include "records/network_game.h"

namespace {

// These are indices into ControllerReaderTable. Joystick tables are indexed by the type less 2, so
// JOY2 uses row 1.
constexpr std::int32_t KEYS1 = 0, KEYS2 = 1, JOY1 = 2, JOY2 = 3;

class ControllersTest : public ::testing::Test {
 protected:
  // The fixture_ member is built before this body runs, so these blocks are cleared after the
  // match has been set up. Clearing the hooks keeps a callback installed by one test from being
  // called in the next.
  ControllersTest() {
    NetGame = NetGameBlock{};
    ControlSettings = ControlSettingsBlock{};
    InputStageHooks = InputStageHooksBlock{};
  }
  static PlayerRecord* Record(int k) { return &Match.MatchPlayers[k]; }
  static ControllerRecord& Slot(int s) { return ControllerSlots.Controllers[s]; }
  // Copies the whole fixed-length list, empty entries included, so a comparison also catches a
  // stale slot number left behind the last valid one.
  static std::vector<std::int16_t> TeamList(int team) {
    const auto& list = ControllerSlots.TeamControllerSlots[team];
    return {list, list + kControllerSlots};
  }
  // Adds up the human flags of all records, not just those the slots point to, so a player left
  // marked after its slot has gone shows up in the total.
  static int HumanCount() {
    int n = 0;
    for (const PlayerRecord& p : Match.MatchPlayers) n += p.human;
    return n;
  }

  MatchFixture fixture_;
};

using List = std::vector<std::int16_t>;
constexpr std::int16_t E = kEmptySlotEntry;

// The record is 5, plus 11 for team 1, plus the slot number. The slot number counts, not the rank
// within the team: slot 2 is team 0's second controller, yet it gets 5 + 2 = 7 and not 6.
TEST_F(ControllersTest, EachSlotSteersItsTeamsSixthPlayerOnInSlotOrder) {
  // A leftover ring position, to show that binding starts the ring again at 0.
  Slot(0).RingIndex = 6;
  ASSERT_TRUE(BindController(0, KEYS1, 0));
  ASSERT_TRUE(BindController(1, JOY1, 1));
  ASSERT_TRUE(BindController(2, KEYS2, 0));

  const int expected[] = {5, 5 + 11 + 1, 7};
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(Slot(s).Player, Record(expected[s])) << s;
    EXPECT_EQ(Slot(s).PreviousPlayer, Record(expected[s])) << s;
    EXPECT_EQ(Record(expected[s])->human, 1) << s;
    EXPECT_EQ(Slot(s).AutoSwitch, 1) << s;
    EXPECT_EQ(Slot(s).RingIndex, 0) << s;
  }
  EXPECT_EQ(HumanCount(), 3);
  EXPECT_EQ(ControllerSlots.ControllerCount, 3);
  // The sign of a binding holds the team, negative for team 0 and positive for team 1. The device
  // is stored plus one, so that device 0 still has a sign and 0 can mean an unbound slot.
  EXPECT_EQ(ControllerSlots.SlotBindings[0], -(KEYS1 + 1));
  EXPECT_EQ(ControllerSlots.SlotBindings[1], JOY1 + 1);
  EXPECT_EQ(ControllerSlots.SlotBindings[2], -(KEYS2 + 1));
  EXPECT_EQ(ControllerSlots.SlotReaders[1], ControllerReaderTable[JOY1]);
  EXPECT_EQ(ControllerSlots.SlotReaders[2], ControllerReaderTable[KEYS2]);
  const std::uint8_t in_use[kDeviceTypes] = {1, 1, 1, 0, 0, 0};
  for (int d = 0; d < kDeviceTypes; ++d) EXPECT_EQ(ControllerSlots.DeviceInUse[d], in_use[d]) << d;
  EXPECT_EQ(ControllerSlots.TeamControllerCounts[0], 2);
  EXPECT_EQ(ControllerSlots.TeamControllerCounts[1], 1);
  EXPECT_EQ(TeamList(0), (List{0, 2, E, E, E, E, E, E}));
  EXPECT_EQ(TeamList(1), (List{1, E, E, E, E, E, E, E}));
}

// Each case puts one argument just outside its range, or below zero, and leaves the other two
// valid. No reset is needed between cases, because a refused call must leave the counts, flags and
// tables at zero.
TEST_F(ControllersTest, ABindingOutsideTheTablesIsRefusedAndChangesNothing) {
  struct Case {
    std::int32_t slot, device, team;
  } cases[] = {{8, KEYS1, 0}, {-1, KEYS1, 0}, {0, 6, 0}, {0, -1, 1}, {0, JOY1, 2}, {0, JOY1, -1}};
  for (const Case& c : cases) {
    EXPECT_FALSE(BindController(c.slot, c.device, c.team)) << c.slot << " " << c.device << " " << c.team;
    EXPECT_EQ(ControllerSlots.ControllerCount, 0);
    EXPECT_EQ(HumanCount(), 0);
    for (int d = 0; d < kDeviceTypes; ++d) EXPECT_EQ(ControllerSlots.DeviceInUse[d], 0);
    for (int s = 0; s < kControllerSlots; ++s) EXPECT_EQ(ControllerSlots.SlotBindings[s], 0);
    EXPECT_EQ(ControllerSlots.TeamControllerCounts[0] + ControllerSlots.TeamControllerCounts[1], 0);
  }
}

// Eight slots on a side too small for one record each: the slots past the
// side's last record take its free outfield players from the back, never the
// other side's keeper, an official or the own keeper.
TEST_F(ControllersTest, ASmallSideGivesItsLastSlotsItsFreeOutfieldPlayers) {
  struct Case {
    std::int16_t team_b_start, player_count;
    std::int32_t team;
    // With sides of 11, team 1's slots 0 to 5 take 16 to 21. Slot 6 would reach 22, which is past
    // the side, so it takes 15 and slot 7 takes 14. With sides of 6, team 0 has record 5 for slot
    // 0 and then 4 down to 1; record 0 is the keeper, so slots 5 to 7 are refused.
    std::vector<int> records;  // per slot in turn; -1 refused
  } cases[] = {
      {11, 22, 1, {16, 17, 18, 19, 20, 21, 15, 14}},
      {11, 22, 0, {5, 6, 7, 8, 9, 10, 4, 3}},
      {6, 12, 0, {5, 4, 3, 2, 1, -1, -1, -1}},
      {6, 12, 1, {11, 10, 9, 8, 7, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    // Drops the eight slots of the case before, since the expected count in bound starts again
    // from zero.
    ResetControllers();
    Match.TeamBStart = c.team_b_start;
    Match.PlayerCount = c.player_count;
    int bound = 0;
    for (int s = 0; s < kControllerSlots; ++s) {
      const int want = c.records[static_cast<std::size_t>(s)];
      SCOPED_TRACE(testing::Message() << "side of " << c.team_b_start << ", team " << c.team << ", slot " << s);
      // The same device is bound to every slot here: a device already in use is no reason for
      // refusal, only the lack of a free player is.
      ASSERT_EQ(BindController(s, KEYS1, c.team), want >= 0);
      if (want < 0) {
        EXPECT_EQ(ControllerSlots.ControllerCount, bound) << "a refused slot is not bound";
        EXPECT_EQ(Slot(s).Player, nullptr);
        continue;
      }
      ++bound;
      EXPECT_EQ(Slot(s).Player, Record(want));
    }
  }
}

// Bound slots stay contiguous from 0, so removing slot 1 brings slot 2's device and team down into
// it. The player does not move along: it is chosen again from the new slot number, 5 + 11 + 1 = 17
// instead of 18, and record 18 must lose its human flag.
TEST_F(ControllersTest, UnbindingTheMiddleOfThreeSlotsMovesTheLastOneDown) {
  ASSERT_TRUE(BindController(0, KEYS1, 0));
  ASSERT_TRUE(BindController(1, KEYS2, 1));
  ASSERT_TRUE(BindController(2, JOY2, 1));
  UnbindController(1);

  EXPECT_EQ(ControllerSlots.ControllerCount, 2);
  EXPECT_EQ(ControllerSlots.SlotBindings[0], -(KEYS1 + 1));
  EXPECT_EQ(ControllerSlots.SlotBindings[1], JOY2 + 1);
  EXPECT_EQ(ControllerSlots.SlotBindings[2], 0);
  EXPECT_EQ(ControllerSlots.SlotReaders[1], ControllerReaderTable[JOY2]);
  EXPECT_EQ(Slot(0).Player, Record(5));
  EXPECT_EQ(Slot(1).Player, Record(5 + 11 + 1)) << "slot 1's player of team 1";
  EXPECT_EQ(Slot(2).Player, nullptr);
  EXPECT_EQ(HumanCount(), 2);
  EXPECT_EQ(Record(5 + 11 + 2)->human, 0) << "the old slot 2's player is the computer's again";
  EXPECT_EQ(ControllerSlots.DeviceInUse[KEYS2], 0);
  EXPECT_EQ(ControllerSlots.DeviceInUse[JOY2], 1);
  EXPECT_EQ(TeamList(0), (List{0, E, E, E, E, E, E, E}));
  EXPECT_EQ(TeamList(1), (List{1, E, E, E, E, E, E, E}));
}

// A rebuild keeps each slot's device and team but picks the players afresh, so slot 0 goes from
// record 20 back to 5 + 11 + 0 = 16. The added device takes the next slot, 2, and with it record 5
// + 11 + 2 = 18.
TEST_F(ControllersTest, ABindingMoreIsAddedBehindTheRebuiltOnes) {
  ASSERT_TRUE(BindController(0, JOY1, 1));
  ASSERT_TRUE(BindController(1, KEYS1, 0));
  Slot(0).Player = Record(20);  // moved on by the play
  RebindControllersWith(KEYS2, 1);
  EXPECT_EQ(ControllerSlots.ControllerCount, 3);
  EXPECT_EQ(Slot(0).Player, Record(16));
  EXPECT_EQ(Slot(1).Player, Record(6));
  EXPECT_EQ(Slot(2).Player, Record(18));
  EXPECT_EQ(ControllerSlots.SlotBindings[2], KEYS2 + 1);
  EXPECT_EQ(TeamList(1), (List{0, 2, E, E, E, E, E, E}));
}

// With the swap option set, slot 0 is bound to the other team and the other slot is dropped,
// leaving one controller. Without it both bindings stay as they were.
TEST_F(ControllersTest, AfterAShootOutKickTheOneControllerMayChangeSides) {
  struct Case {
    std::int32_t team;
    std::uint16_t options;
    std::int32_t expected_team;
  } cases[] = {{0, CONTROL_OPTION_SHOOT_OUT_SWAP, 1},
               {1, CONTROL_OPTION_SHOOT_OUT_SWAP | CONTROL_OPTION_AERIAL_CHOICE, 0},
               {0, 0xFFFF & ~CONTROL_OPTION_SHOOT_OUT_SWAP, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "team " << c.team << " options " << c.options);
    ResetControllers();
    ASSERT_TRUE(BindController(0, JOY1, c.team));
    ASSERT_TRUE(BindController(1, KEYS1, 1 - c.team));
    fixture_.settings_.ControlOptions[0] = c.options;
    fixture_.settings_.ControlOptions[1] = CONTROL_OPTION_SHOOT_OUT_SWAP;  // slot 0's word decides
    RebindFirstControllerOnly();
    const bool swapped = c.expected_team != c.team;
    EXPECT_EQ(ControllerSlots.ControllerCount, swapped ? 1 : 2);
    // For team 0 changing to team 1 this is record 5 + 11 = 16, and the binding turns from -(JOY1
    // + 1) into JOY1 + 1.
    EXPECT_EQ(Slot(0).Player, Record(5 + c.expected_team * 11));
    EXPECT_EQ(ControllerSlots.SlotBindings[0], c.expected_team == 1 ? JOY1 + 1 : -(JOY1 + 1));
    EXPECT_EQ(ControllerSlots.TeamControllerCounts[c.expected_team], 1);
    EXPECT_EQ(HumanCount(), swapped ? 1 : 2);
  }
}

// Covers two resets: ClearControllerSlots, which frees the slots and their players, and
// InitialiseControllers, which also loads the key and button maps.
TEST_F(ControllersTest, TheMatchSetUpClearsTheSlotsAndTheControllersStartAfresh) {
  ASSERT_TRUE(BindController(0, KEYS1, 0));
  ASSERT_TRUE(BindController(1, JOY1, 1));
  Slot(1).RingIndex = 4;
  ControllerSlots.SwitchRotation[1] = 1;
  ClearControllerSlots();
  EXPECT_EQ(ControllerSlots.ControllerCount, 0);
  EXPECT_EQ(HumanCount(), 0);
  EXPECT_EQ(Slot(0).Player, nullptr);
  EXPECT_EQ(Slot(1).PreviousPlayer, nullptr);
  EXPECT_EQ(Slot(1).RingIndex, 0);
  EXPECT_EQ(ControllerSlots.SwitchRotation[1], 0);
  EXPECT_EQ(TeamList(1), (List(kControllerSlots, E)));

  // The controllers' own set-up: the key maps from the settings (low bytes;
  // a joystick button the state has no byte for is never held), every
  // device free, the slots reset; the network hears of it in a network game.
  for (int e = 0; e < kControlSettingEntries; ++e) {
    // The high byte must be dropped: 0x300 + e has to arrive in the map as e.
    ControlSettings.ControlMap[kKeyboardSet1Row][e] = 0x300 + e;
    ControlSettings.ControlMap[kKeyboardSet2Row][e] = 0x40 + e;
  }
  // Unlike the key maps, a joystick value is not cut to its low byte: 0x103 must become
  // kNoJoystickButton, not button 3. The pair 31 and 32 marks the last valid button and the first
  // invalid one.
  const std::int32_t joystick_row[8] = {0, 31, 32, 40, 0x103, -1, 7, 6};
  const std::uint8_t joystick_map[8] = {0, 31, kNoJoystickButton, kNoJoystickButton,
                                        kNoJoystickButton, kNoJoystickButton, 7, 6};
  for (int e = 0; e < 8; ++e) ControlSettings.ControlMap[JOY2 - 2][e] = joystick_row[e];
  // Static, because the hook is a plain function pointer and its lambda can capture nothing.
  static int resets = 0;
  InputStageHooks.NetOnControlsReset = [] { ++resets; };
  for (int network = 0; network < 2; ++network) {
    // Bound again in each pass, so that both the local and the network reset have something to
    // clear. The hook count then equals the pass number: 0 after the local pass, 1 after the
    // network one.
    ASSERT_TRUE(BindController(0, JOY2, 1));
    NetGame.NetworkGame = network;
    InitialiseControllers();
    EXPECT_EQ(resets, network);
    EXPECT_EQ(ControllerSlots.ControllerCount, 0);
    EXPECT_EQ(ControllerSlots.SlotBindings[0], 0);
    EXPECT_EQ(ControllerSlots.DeviceInUse[JOY2], 0);
  }
  EXPECT_EQ(HumanCount(), 0);
  for (int e = 0; e < kKeyMapEntries; ++e) {
    EXPECT_EQ(ControllerSlots.KeyMap1[e], e) << e;
    EXPECT_EQ(ControllerSlots.KeyMap2[e], 0x40 + e) << e;
  }
  for (int e = 0; e < 8; ++e) EXPECT_EQ(ControllerSlots.JoystickButtonMaps[JOY2 - 2][e], joystick_map[e]) << e;
}

// The ring has ten entries, so index 9 wraps to 0 while 3 goes to 4. Slot 2 is filled in the same
// way but not bound, and must keep both its index and its ForceSwitch.
TEST_F(ControllersTest, EachBoundRingMovesOnToAClearedEntryThatKeepsTheCameraWords) {
  ASSERT_TRUE(BindController(0, KEYS1, 0));
  ASSERT_TRUE(BindController(1, KEYS2, 1));
  Slot(0).RingIndex = 9;
  Slot(1).RingIndex = 3;
  Slot(2).RingIndex = 5;  // beyond the bound slots
  for (int s = 0; s < 3; ++s) {
    Slot(s).ForceSwitch = 1;
    for (ControlInput& in : Slot(s).Inputs) in = ControlInput{100, -200, 300, -400, 0xFF, 0x0F};
  }
  AdvanceInputRings();
  EXPECT_EQ(Slot(0).RingIndex, 0);
  EXPECT_EQ(Slot(1).RingIndex, 4);
  EXPECT_EQ(Slot(2).RingIndex, 5);
  EXPECT_EQ(Slot(2).ForceSwitch, 1);
  for (int s = 0; s < 2; ++s) {
    const ControlInput& in = CurrentControlInput(s);
    EXPECT_EQ(Slot(s).ForceSwitch, 0) << s;
    EXPECT_EQ(in.AxisX, 0) << s;
    EXPECT_EQ(in.AxisZ, 0) << s;
    EXPECT_EQ(in.Held, 0u) << s;
    EXPECT_EQ(in.Released, 0u) << s;
    EXPECT_EQ(in.HeadingCos, 300) << s;
    EXPECT_EQ(in.HeadingSin, -400) << s;
    // Adding 9 modulo 10 steps back one entry: from 0 to 9 for slot 0, and from 4 to 3 for slot 1.
    EXPECT_EQ(Slot(s).Inputs[(Slot(s).RingIndex + 9) % 10].Held, 0xFFu) << "older entries stay";
  }
}

// The cases fix the precedence. A restart or a set kick flag stops everything, even a cancel.
// Otherwise a held cancel clears the latch and beats a release in the same tick. After that the
// shoot-out keeps releases from being latched, though a cancel still works there.
TEST_F(ControllersTest, ReleasedButtonsAreLatchedAsFirstTimeKickRequestsInOpenPlay) {
  struct Case {
    const char* why;
    std::int16_t restart, kick_flag, period;
    std::uint32_t held, released;
    std::uint16_t latched_before;
    std::uint16_t latched, aerial;
  } cases[] = {
      {"shot", RESTART_NONE, 0, PERIOD_FIRST_HALF, 0, CONTROL_SHOOT, 0, kLatchedShot, kAerialVolley},
      {"pass", RESTART_NONE, 0, PERIOD_FIRST_HALF, 0, CONTROL_PASS, 0, kLatchedPass, kAerialPassVolley},
      {"header", RESTART_NONE, 0, PERIOD_FIRST_HALF, 0, CONTROL_POWER, 0, kLatchedHeader, kAerialHeader},
      {"all three onto an earlier one", RESTART_NONE, 0, PERIOD_FIRST_HALF, 0,
       CONTROL_SHOOT | CONTROL_PASS | CONTROL_POWER | CONTROL_CHIP, kLatchedPass, 7, 13},
      {"held only", RESTART_NONE, 0, PERIOD_FIRST_HALF, CONTROL_SHOOT, 0, 0, 0, 0},
      {"cancel", RESTART_NONE, 0, PERIOD_FIRST_HALF, CONTROL_CANCEL, CONTROL_SHOOT, kLatchedPass, 0, 0},
      {"shoot-out", RESTART_NONE, 0, PERIOD_SHOOT_OUT, 0, CONTROL_SHOOT, kLatchedPass, kLatchedPass, 0},
      {"cancel in the shoot-out", RESTART_NONE, 0, PERIOD_SHOOT_OUT, CONTROL_CANCEL, 0, kLatchedPass, 0, 0},
      {"a restart", RESTART_CORNER, 0, PERIOD_FIRST_HALF, CONTROL_CANCEL, CONTROL_SHOOT,
       kLatchedPass, kLatchedPass, 0},
      {"the ball on a player", RESTART_NONE, 2, PERIOD_FIRST_HALF, CONTROL_CANCEL, CONTROL_SHOOT,
       kLatchedPass, kLatchedPass, 0},
  };
  for (const Case& c : cases) {
    ResetControllers();
    ASSERT_TRUE(BindController(0, KEYS1, 0));
    ASSERT_TRUE(BindController(1, KEYS2, 1));
    Slot(1).Player = nullptr;  // a slot without a player latches nothing
    Match.RestartCode = c.restart;
    Match.KickFlag = c.kick_flag;
    Match.PeriodCode = c.period;
    for (int s = 0; s < 2; ++s) {
      Slot(s).LatchedButtons = c.latched_before;
      Slot(s).AerialRequest = 0;
      // Entry 0 is the current one, as the binding has just set the ring index to 0.
      Slot(s).Inputs[0] = ControlInput{0, 0, 4096, 0, c.held, c.released};
    }
    ControlButtons();
    EXPECT_EQ(Slot(0).LatchedButtons, c.latched) << c.why;
    EXPECT_EQ(Slot(0).AerialRequest, c.aerial) << c.why;
    // Slot 1 has the same input but no player, so even the cancel cases must leave its latch
    // alone.
    EXPECT_EQ(Slot(1).LatchedButtons, c.latched_before) << c.why;
    EXPECT_EQ(Slot(1).AerialRequest, 0) << c.why;
  }
}

// Axes are limited to 5000 either way, the full deflection of a stick, and the headings to 4096.
// The second case lies one step outside each limit, the third at the ends of the 16-bit range. The
// button words pass through unchanged.
TEST_F(ControllersTest, APeersInputIsKeptInsideWhatADeviceGives) {
  struct Case {
    ControlInput in, out;
  } cases[] = {
      {{5000, -5000, 4096, -4096, 0xFF, 0x81}, {5000, -5000, 4096, -4096, 0xFF, 0x81}},
      {{5001, -5001, 4097, -4097, 1, 2}, {5000, -5000, 4096, -4096, 1, 2}},
      {{32767, -32768, 32767, -32768, 0, 0}, {5000, -5000, 4096, -4096, 0, 0}},
      {{-4096, 123, 0, 2896, 0, 0}, {-4096, 123, 0, 2896, 0, 0}},
  };
  for (const Case& c : cases) {
    const ControlInput out = ClampControlInput(c.in);
    EXPECT_EQ(out.AxisX, c.out.AxisX);
    EXPECT_EQ(out.AxisZ, c.out.AxisZ);
    EXPECT_EQ(out.HeadingCos, c.out.HeadingCos);
    EXPECT_EQ(out.HeadingSin, c.out.HeadingSin);
    EXPECT_EQ(out.Held, c.out.Held);
    EXPECT_EQ(out.Released, c.out.Released);
  }
}

// The search covers bound slots only, so a player pointer left in an unbound slot does not count.
// Once both slots are bound they steer records 5 and 6, and record 6 is found in slot 1.
TEST_F(ControllersTest, APlayerNoBoundSlotSteersHasNoController) {
  Slot(0).Player = Record(4);  // left over, but no slot is bound
  EXPECT_EQ(FindPlayerController(Record(4)), -1);
  ASSERT_TRUE(BindController(0, KEYS1, 0));
  ASSERT_TRUE(BindController(1, KEYS2, 0));
  EXPECT_EQ(FindPlayerController(Record(6)), 1);
  EXPECT_EQ(FindPlayerController(Record(4)), -1);
  EXPECT_EQ(FindPlayerController(nullptr), -1) << "every bound slot has a player";
}

}  // namespace
