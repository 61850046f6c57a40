/*
 * Drives the substitution and injury code against a match state built by hand, and at the end
 * through a complete match. The fixture fills the global match blocks and puts recorders in place
 * of the presentation hooks; a test then sets a few words of the state, calls the function
 * concerned or steps UpdateSubstitutes, and reads back the records, the recorded hook calls and
 * the number of random draws taken. Substitutions are followed from the request through the
 * exchange to the end of the run to the touchline, and the injury scene up to the request it
 * leaves behind. Since the state is global, tables of cases restore by hand what an earlier case
 * may have changed.
 */
#include "match/substitutions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "database/match_teams.h"
#include "host/testkit/testkit.h"
#include "match/animation_clips.h"
#include "match/body_scales.h"
#include "match/camera_words.h"
#include "match/clip_choice.h"
#include "match/database_match_test_support.h"
#include "match/geometry.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/officials.h"
#include "match/player_animation.h"
#include "match/random_draws_test_support.h"
#include "match/restarts.h"
#include "match/session_words.h"
#include "session/match_loop.h"
#include "session/match_session.h"

namespace {

// The centre of the pitch, half of L and W below: 28672 / 2 = 14336 and 18432 / 2 = 9216.
constexpr std::int16_t CX = 14336;
constexpr std::int16_t CZ = 9216;
constexpr std::int16_t L = 28672;
constexpr std::int16_t W = 18432;
// A standing clip, in which a restart taker counts as ready; the running clip 41 makes a request
// wait.
constexpr std::int16_t kStandClip = 154;

// One recorded hook call. What a, b and c hold depends on the list it is in; a hook with fewer
// arguments fills up with constants.
struct HookCall {
  std::int32_t a;
  std::int32_t b;
  std::int32_t c;
};
// The hook lambdas capture nothing, so their records live at namespace scope and outlast a test;
// the fixture's constructor empties them.
std::vector<HookCall> replayed_events;
std::vector<HookCall> figure_swaps;
std::vector<HookCall> remarks;  // (event, class, 0) for SayEvent, (event, 0, 1) for SayPlayEvent

// Role groups of the squad entries.
constexpr std::uint32_t K = 0;  // goalkeeper
constexpr std::uint32_t D = 1;  // defender
constexpr std::uint32_t M = 2;  // midfielder
constexpr std::uint32_t F = 3;  // forward

// Leaves a match in which a request by team 0 is granted at once: a throw-in, no delay or incident
// running, and a taker in a standing clip. A test changes just the words it is about.
class SubstitutionsTest : public ::testing::Test, public MatchFixture {
 protected:
  SubstitutionsTest() {
    // These blocks are globals shared by the tests, so they are cleared before anything is placed;
    // a leftover notice bit or camera hold would otherwise show up in a later test.
    MatchTeams = MatchSquadBlock{};
    CardScene = CardSceneBlock{};
    Restarts = RestartsBlock{};
    MatchCamera = MatchCameraBlock{};
    MatchSession = MatchSessionBlock{};
    replayed_events.clear();
    figure_swaps.clear();
    remarks.clear();
    InitialiseClipTables();
    MatchPresentation.AddReplayedEvent = [](std::int32_t kind, std::int32_t a, std::int32_t b) {
      replayed_events.push_back({kind, a, b});
    };
    MatchPresentation.SwapSubstituteFigure = [](std::int32_t leaving, std::int32_t squad) {
      figure_swaps.push_back({leaving, squad, 0});
    };
    MatchPresentation.SayEvent = [](std::int32_t event, std::int32_t chance, std::int32_t) {
      remarks.push_back({event, chance, 0});
    };
    MatchPresentation.SayPlayEvent = [](std::int32_t event) { remarks.push_back({event, 0, 1}); };
    // Two rows of eleven, team 0 at z 6000 and team 1 at z 12000, 2200 apart in x. Record 14, for
    // instance, has 14 % 11 = 3 and stands at x 2000 + 6600 = 8600.
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = PlaceRecord(k, {static_cast<std::int16_t>(2000 + 2200 * (k % 11)), 0,
                                        static_cast<std::int16_t>(k < 11 ? 6000 : 12000)});
      SetPlayerAnimation(p, kStandClip);
      p.energy = 30000;
      MatchTeams.MatchSquads[k].role_group = M;
    }
    // Entries 0 and 11 are the two keepers; the loop above has made everyone a midfielder, so this
    // has to come after it.
    MatchTeams.MatchSquads[0].role_group = K;
    MatchTeams.MatchSquads[11].role_group = K;
    for (int s = 0; s < 10; ++s) {
      MatchSquadEntry& e = MatchTeams.MatchSquads[kFirstSubstituteEntry + s];
      e.shirt = 11 + s % 5;
      e.height = 190;
      e.build = 85;
      e.traits = static_cast<std::uint8_t>(0x11);  // left-footed, a free-kick taker
      e.role_group = M;
      // Different numbers for each entry and skill, so a value copied from the wrong place shows.
      // The largest is 100 + 90 + 5 = 195, which still fits the byte.
      for (int k = 0; k < 6; ++k) e.skills[k] = static_cast<std::uint8_t>(100 + 10 * s + k);
    }
    // Copying a placed player gives both records a valid clip and clock step to start from. Their
    // index and active flag must be set after the copy, which would overwrite them.
    for (PlayerRecord& sub : Match.SubstituteRecords) sub = Match.MatchPlayers[6];
    Match.SubstituteRecords[0].index = 25;
    Match.SubstituteRecords[1].index = 30;
    Match.SubstituteRecords[0].active = Match.SubstituteRecords[1].active = 0;
    // A throw-in for team 0 whose taker stands at the ball.
    Match.RestartCode = RESTART_THROW_IN;
    Match.RestartSpot = {9000, 0, 0};
    Match.RestartTaker = &P(7);
    Match.BallPlaced = 1;
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
  }
  static PlayerRecord& P(int k) { return Match.MatchPlayers[k]; }
  static PlayerRecord& Sub(int team) { return Match.SubstituteRecords[team]; }
  // Sets the role groups of bench slots 0 to 4, going through BenchSquadEntry so that the same
  // list serves either team.
  static void SetBenchGroups(int team, const std::uint32_t (&groups)[5]) {
    for (int s = 0; s < 5; ++s) MatchTeams.MatchSquads[BenchSquadEntry(team, s)].role_group = groups[s];
  }
  // Steps the substitutes until the team's state leaves SUB_RUNNING.
  static int RunOff(int team, int limit = 3000) {
    // Returns the number of steps taken, counted from 1, or -1 when the limit is reached. The
    // state should be SUB_RUNNING on entry: from another state the first step already ends the
    // loop and the result 1 says nothing about a run.
    for (int tick = 1; tick <= limit; ++tick) {
      UpdateSubstitutes();
      if (Match.SubstitutionState[team] != SUB_RUNNING) return tick;
    }
    return -1;
  }
};

// --- Choosing the bench player -------------------------------------------------

TEST_F(SubstitutionsTest, ChooseSubstituteFollowsTheRoleOfThePlayerGoingOff) {
  // In each case the choice depends on the leaving player's role group and on which bench slots
  // are free; -1 stands for a random pick among the free slots 1 to 4.
  struct Case {
    const char* why;
    int leaving;                // the record PlayerToReplace names
    std::uint32_t leaving_group;
    std::uint32_t bench[5];     // role groups of bench slots 0..4
    std::uint16_t used[5];
    int expected;               // -1: the draw chooses the last listed slot
  };
  // Slot 0 comes on directly for a keeper and is otherwise left out of the list. For a midfielder
  // with bench {M, D, F, K, K} the M in slot 0 therefore does not count, and the forward in slot 2
  // is preferred to the defender in slot 1, though the defender's slot is lower.
  const Case cases[] = {
      {"a keeper takes bench slot 0 while it is free", 0, K, {M, K, K, K, K}, {}, 0},
      {"team 1's keeper likewise", 11, K, {F, K, F, F, F}, {}, 0},
      {"slot 0 used: a listed keeper", 0, K, {K, M, D, K, F}, {1, 0, 0, 0, 0}, 3},
      {"slot 0 used and no keeper listed: a draw", 0, K, {K, M, D, D, F}, {1, 0, 0, 0, 0}, -1},
      {"a defender: the lowest free defender", 3, D, {D, M, D, F, D}, {}, 2},
      {"a defender: else the lowest midfielder", 3, D, {D, F, F, M, M}, {}, 3},
      {"a defender: bench slot 0 is never listed", 3, D, {D, F, F, K, F}, {}, -1},
      {"a midfielder: a forward before a defender", 6, M, {M, D, F, K, K}, {}, 2},
      {"a midfielder: a defender last", 6, M, {M, K, K, K, D}, {}, 4},
      {"a forward: a higher forward before a lower midfielder", 9, F, {F, M, D, K, F}, {}, 4},
      {"a forward: never a defender", 9, F, {K, D, D, K, K}, {}, -1},
      {"a used slot is passed over", 14, D, {K, D, M, D, F}, {0, 1, 0, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const int team = c.leaving < 11 ? 0 : 1;
    MatchTeams.MatchSquads[c.leaving].role_group = c.leaving_group;
    SetBenchGroups(team, c.bench);
    for (int s = 0; s < 5; ++s) Match.BenchUsed[team][s] = c.used[s];
    Match.PlayerToReplace = &P(c.leaving);
    // Rebuilds the list a random pick is made from: slots 1 to 4 without the used ones, in rising
    // order.
    std::vector<int> listed;
    for (int s = 1; s < 5; ++s)
      if (!c.used[s]) listed.push_back(s);
    const auto count = static_cast<std::int32_t>(listed.size());
    // Arranges the generator so that the draw lands on the last listed slot, which a fallback to
    // the first slot could not produce. With four listed, (r * 4) >> 15 is 3 from r = 24576
    // upwards, and that is slot 4.
    if (c.expected < 0) ArrangeNextDraw([&](std::int32_t r) { return ((r * count) >> 15) == count - 1; });
    // Taken after the draw has been arranged, so that the count below covers ChooseSubstitute
    // alone.
    const MatchRandomBlock before = MatchRandom;
    const std::int32_t chosen = ChooseSubstitute(team);
    EXPECT_EQ(chosen, c.expected < 0 ? listed.back() : c.expected);
    // A match by role must take no random number: an extra draw would shift the results of later
    // draws in the match.
    EXPECT_EQ(DrawsSince(before), c.expected < 0 ? 1 : 0);
  }
}

// --- The computer's and the user's substitutions ------------------------------

TEST_F(SubstitutionsTest, AComputerTeamBringsItsBenchPlayerOnAndTheLeavingPlayerRunsOff) {
  PlayerRecord& leaving = P(5);
  // An exhausted player, so the 32000 found in the slot afterwards can't be a value left over from
  // him.
  leaving.energy = 0;
  // A copy, because the exchange overwrites this record's position with the substitute's.
  const Point3 was_at = leaving.position;
  MatchTeams.MatchSquads[5].role_group = D;
  // The leaving defender is matched by the defender in bench slot 3, whose squad entry is (0 + 5)
  // * 5 + 3 = 28.
  SetBenchGroups(0, {K, M, F, D, M});
  Match.PlayerToReplace = &leaving;
  Match.SubstitutionState[0] = SUB_REQUESTED;

  // 0 means that no management page is to open. The computer's substitution has been carried out
  // inside the call, as the state that follows shows.
  EXPECT_EQ(UpdateSubstitutionRequest(0), 0);
  EXPECT_EQ(Match.SubstitutionState[0], SUB_RUNNING);
  EXPECT_EQ(Match.BenchUsed[0][3], 1);
  EXPECT_EQ(CountSubstitutionsMade(0), 1);
  EXPECT_EQ(Match.LeavingPlayerIndex[0], 5);
  EXPECT_EQ(MatchSession.PanelNoticeBits, 0x4u);
  EXPECT_EQ(Match.SetPieceCamera, 2);
  ASSERT_EQ(figure_swaps.size(), 1u);
  EXPECT_EQ(figure_swaps[0].a, 5);
  EXPECT_EQ(figure_swaps[0].b, 28);
  ASSERT_EQ(replayed_events.size(), 1u);
  // Kind 1, then the slot and the bench slot, the same two numbers StartSubstitution takes when
  // the event is replayed.
  EXPECT_EQ(replayed_events[0].a, 1);
  EXPECT_EQ(replayed_events[0].b, 5);
  EXPECT_EQ(replayed_events[0].c, 3);
  ASSERT_EQ(remarks.size(), 1u);
  EXPECT_EQ(remarks[0].a, 90) << "the player marked for replacement goes off";

  // The slot is now the bench player, coming on from the touchline.
  const MatchSquadEntry& bench = MatchTeams.MatchSquads[28];
  // CX - 512 is 13824, and the negative z puts him just outside the pitch, beyond the touchline at
  // z 0.
  EXPECT_EQ(leaving.position.x, CX - 512);
  EXPECT_EQ(leaving.position.z, -356);
  // Both the working value and its base come from the bench entry, control from skill 0 and pace
  // from skill 5; a base left behind would still be the leaving player's.
  EXPECT_EQ(leaving.control, bench.skills[0]);
  EXPECT_EQ(leaving.control_base, bench.skills[0]);
  EXPECT_EQ(leaving.pace, bench.skills[5]);
  EXPECT_EQ(leaving.pace_base, bench.skills[5]);
  EXPECT_EQ(leaving.energy, 32000);
  EXPECT_EQ(leaving.height_scale, HeightScaleOf(bench.height)) << "the scale every figure starts with";
  EXPECT_EQ(leaving.build_scale, BuildScaleOf(bench.height, bench.build));
  EXPECT_EQ(leaving.traits, bench.traits);
  EXPECT_EQ(leaving.preferred_foot, 1);
  EXPECT_EQ(leaving.clip, 41);
  EXPECT_EQ(leaving.index, 5) << "the slot keeps its place in the team";
  EXPECT_EQ(leaving.team, 0);

  // The substitute record is the player going off, running to the touchline.
  PlayerRecord& sub = Sub(0);
  // The index names the bench entry although the record is now drawn as the player going off.
  EXPECT_EQ(sub.index, 28);
  EXPECT_EQ(sub.active, 1);
  EXPECT_EQ(sub.position.x, was_at.x);
  EXPECT_EQ(sub.position.z, was_at.z);
  // He runs to the very spot where the incoming player appeared.
  EXPECT_EQ(sub.target.x, CX - 512);
  EXPECT_EQ(sub.target.z, -356);
  EXPECT_EQ(sub.clip, 41);

  const int ticks = RunOff(0);
  // A result of 1 would mean that the first step had ended the run.
  ASSERT_GT(ticks, 1) << "he runs off over many ticks";
  EXPECT_EQ(Match.SubstitutionState[0], SUB_NONE) << "a computer team asks for nothing more";
  EXPECT_EQ(sub.active, 0);
  EXPECT_EQ(Match.SetPieceCamera, 0);
  // He counts as off when he comes near the target, not when he stands exactly on it, hence a
  // bound instead of equality.
  EXPECT_LT(OctagonalDistance(sub.position, sub.target), 512 + 200);
}

// A controller on the team makes it a human one. Its request stops at SUB_WAITING until the page
// names the players, and once the run is over it asks again as long as a substitution is left.
TEST_F(SubstitutionsTest, AHumanTeamWaitsForItsPageAndAsksAgainAfterItsSubstitution) {
  struct Case {
    int made_before;
    std::int16_t after;
  };
  // With none made before, this is the first of three and the request is renewed; with two made
  // before it is the third, and the state goes to SUB_NONE.
  for (const Case c : {Case{0, SUB_REQUESTED}, Case{2, SUB_NONE}}) {
    SCOPED_TRACE(c.made_before);
    // Also frees bench slot 4, which the previous case brought on.
    for (int s = 0; s < 5; ++s) Match.BenchUsed[0][s] = s < c.made_before ? 1 : 0;
    ControllerSlots.TeamControllerCounts[0] = 1;
    // A hold that is already set must survive the substitution. It is moved to
    // SubstitutionCameraHold while the substitute waits and runs, and put back when the run ends.
    MatchCamera.RestartHeld = 1;
    Match.SubstitutionState[0] = SUB_REQUESTED;

    EXPECT_EQ(UpdateSubstitutionRequest(0), 1);
    EXPECT_EQ(Match.SubstitutionState[0], SUB_WAITING);
    EXPECT_EQ(Match.SetPieceCamera, 2);
    EXPECT_EQ(MatchCamera.RestartHeld, 0) << "the camera page's hold waits";
    EXPECT_EQ(Match.SubstitutionCameraHold, 1);

    // Stands in for the management page, which would pass the user's choice.
    EXPECT_TRUE(StartSubstitution(0, 4, 4));
    EXPECT_EQ(Match.SubstitutionState[0], SUB_RUNNING);
    EXPECT_EQ(Match.SubstitutionCameraHold, 1) << "the hold put aside is kept";
    ASSERT_GT(RunOff(0), 0);
    EXPECT_EQ(Match.SubstitutionState[0], c.after);
    EXPECT_EQ(MatchCamera.RestartHeld, 1) << "the hold comes back";
    EXPECT_EQ(Match.SubstitutionCameraHold, 0);
  }
}

// The conditions are the same for both kinds of team; what differs is whether a granted request
// opens the page or is carried out at once. A request that isn't granted stays as it is for a
// later tick.
TEST_F(SubstitutionsTest, ARequestWaitsForAStoppageWithItsTakerReady) {
  struct Case {
    const char* why;
    std::function<void()> set_up;
    bool substitutes;
  };
  // Each entry departs from the ready throw-in in one respect, the two kick-offs in two: there the
  // running stoppage timer doesn't hold the request back as it does at a throw-in. The restart
  // delay has its limit between 78 and 79.
  const Case cases[] = {
      {"a standing throw-in taker", [] {}, true},
      {"open play", [] { Match.RestartCode = RESTART_NONE; }, false},
      {"team 0's keeper's ball", [] { Match.RestartCode = RESTART_KEEPER_BALL; }, false},
      {"team 1's keeper's ball", [] { Match.RestartCode = RestartForTeam(RESTART_KEEPER_BALL, 1); }, false},
      {"a penalty", [] { Match.RestartCode = RESTART_PENALTY; }, false},
      {"team 1's penalty", [] { Match.RestartCode = RestartForTeam(RESTART_PENALTY, 1); }, false},
      {"a free kick", [] { Match.RestartCode = RESTART_FREE_KICK; }, true},
      {"the goal's whistle still runs", [] { Match.StoppageTimer = 5; }, false},
      {"a kick-off with the whistle running", [] {
         Match.RestartCode = RESTART_KICK_OFF;
         Match.StoppageTimer = 5;
       }, true},
      {"team 1's kick-off likewise", [] {
         Match.RestartCode = RestartForTeam(RESTART_KICK_OFF, 1);
         Match.StoppageTimer = 5;
       }, true},
      {"a restart delay of 79", [] { Match.RestartDelay = 79; }, false},
      {"a restart delay of 78", [] { Match.RestartDelay = 78; }, true},
      {"a negative restart delay", [] { Match.RestartDelay = -20; }, true},
      {"no taker", [] { Match.RestartTaker = nullptr; }, false},
      {"the taker still runs to the ball", [] { SetPlayerAnimation(P(7), 41); }, false},
      {"the taker in his step before the kick", [] { SetPlayerAnimation(P(7), 25); }, true},
      {"an incident", [] { Match.IncidentState = 3; }, false},
  };
  for (const bool human : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.why);
      SCOPED_TRACE(human ? "human" : "computer");
      // A granted case changes the restart, the bench and the state, so everything is set up
      // again. Without clearing the bench, the computer's run would use up its three substitutions
      // after three granted cases and drop the later requests.
      Match.RestartCode = RESTART_THROW_IN;
      Match.StoppageTimer = 0;
      Match.RestartDelay = 0;
      Match.IncidentState = 0;
      Match.RestartTaker = &P(7);
      SetPlayerAnimation(P(7), kStandClip);
      for (std::uint16_t& used : Match.BenchUsed[0]) used = 0;
      ControllerSlots.TeamControllerCounts[0] = human ? 1 : 0;
      Match.PlayerToReplace = &P(8);
      Match.SubstitutionState[0] = SUB_REQUESTED;
      // Has to follow the resets above, which would undo it.
      c.set_up();
      const MatchRandomBlock before = MatchRandom;
      const std::int32_t result = UpdateSubstitutionRequest(0);
      if (!c.substitutes) {
        // The return value is 0 here and also after a computer's completed substitution; the state
        // tells the two apart.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Match.SubstitutionState[0], SUB_REQUESTED) << "the request is tried again";
        // Waiting takes no random numbers, so the length of the wait doesn't disturb the match's
        // random sequence.
        EXPECT_EQ(DrawsSince(before), 0);
        EXPECT_EQ(CountSubstitutionsMade(0), 0);
      } else if (human) {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Match.SubstitutionState[0], SUB_WAITING);
      } else {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Match.SubstitutionState[0], SUB_RUNNING);
        EXPECT_EQ(CountSubstitutionsMade(0), 1);
      }
    }
  }
}

// Unlike a request that merely has to wait, one that can't be met goes to SUB_NONE at once,
// without a draw and without a bench slot being spent.
TEST_F(SubstitutionsTest, AComputerRequestWithNobodyOfItsOwnToReplaceIsDropped) {
  struct Case {
    const char* why;
    PlayerRecord* to_replace;
    int made_before;
  };
  // Index 11 is the first record of team 1 and so tests the edge of team 0's range. The last case
  // names a player of team 0, so it is the limit of three that stops it.
  const Case cases[] = {
      {"the player to replace is the other side's", &P(15), 0},
      {"team 1's keeper, for team 0", &P(11), 0},
      {"nobody to replace", nullptr, 0},
      {"three substitutions made", &P(4), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    for (int s = 0; s < 5; ++s) Match.BenchUsed[0][s] = s < c.made_before ? 1 : 0;
    Match.PlayerToReplace = c.to_replace;
    Match.SubstitutionState[0] = SUB_REQUESTED;
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(UpdateSubstitutionRequest(0), 0);
    EXPECT_EQ(Match.SubstitutionState[0], SUB_NONE) << "no set piece is held for it";
    EXPECT_EQ(DrawsSince(before), 0);
    EXPECT_EQ(CountSubstitutionsMade(0), c.made_before);
    EXPECT_TRUE(figure_swaps.empty());
  }
}

// A refusal must come before anything is written, so state, bench, notice, records and replayed
// events are compared for both teams or for the player concerned.
TEST_F(SubstitutionsTest, StartSubstitutionRefusesWhatThePageOrAReplayCannotAsk) {
  struct Case {
    const char* why;
    int team, slot, bench_slot, made_before;
  };
  // Most values lie one step outside their range. In the last case bench slot 4 is itself free,
  // and the three made before are the reason for refusing.
  const Case cases[] = {
      {"no such team", 2, 3, 1, 0},
      {"a negative team", -1, 3, 1, 0},
      {"a slot before the team", 0, -1, 1, 0},
      {"a slot beyond the team", 1, 11, 1, 0},
      {"a bench slot before the bench", 0, 3, -1, 0},
      {"a bench slot beyond the bench", 0, 3, 5, 0},
      {"a bench player who has come on", 0, 3, 0, 1},
      {"a fourth substitution", 1, 3, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Both teams get the same used slots, so the counts below can be compared with one number.
    for (auto& team : Match.BenchUsed)
      for (int s = 0; s < 5; ++s) team[s] = s < c.made_before ? 1 : 0;
    MatchSession.PanelNoticeBits = 0;
    const PlayerRecord slot_before = P(3);
    EXPECT_FALSE(StartSubstitution(c.team, c.slot, c.bench_slot));
    EXPECT_EQ(Match.SubstitutionState[0], SUB_NONE);
    EXPECT_EQ(Match.SubstitutionState[1], SUB_NONE);
    EXPECT_EQ(CountSubstitutionsMade(0), c.made_before);
    EXPECT_EQ(CountSubstitutionsMade(1), c.made_before);
    EXPECT_EQ(MatchSession.PanelNoticeBits, 0u);
    EXPECT_EQ(Sub(0).active + Sub(1).active, 0);
    EXPECT_EQ(P(3).position.x, slot_before.position.x);
    EXPECT_TRUE(replayed_events.empty());
  }
  for (auto& team : Match.BenchUsed)
    for (std::uint16_t& used : team) used = 0;
  // The upper ends of both ranges are accepted: slot 10 of team 1 is record 11 + 10 = 21, and
  // bench slot 4 is entry (1 + 5) * 5 + 4 = 34.
  EXPECT_TRUE(StartSubstitution(1, 10, 4)) << "team 1's last slot and bench slot are valid";
  EXPECT_EQ(Match.LeavingPlayerIndex[1], 21);
  EXPECT_EQ(Sub(1).index, 34);
}

// RestartTaker and BallHolder point at a slot, not at a person, so after the exchange they name
// the incoming player, who stands at the touchline. The ball must then be released or the restart
// placed afresh.
TEST_F(SubstitutionsTest, ALeavingTakerIsPlacedAgainAndALeavingHolderLetsTheBallGo) {
  struct Case {
    const char* why;
    bool leaving_takes;
    bool leaving_holds;
  };
  for (const Case c : {Case{"the taker goes off", true, false}, Case{"another goes off", false, false},
                       Case{"the holder goes off", false, true}}) {
    SCOPED_TRACE(c.why);
    Match.SubstitutionState[0] = SUB_NONE;
    // Bench slot 1 is used in all three cases and would be refused the second time.
    for (std::uint16_t& used : Match.BenchUsed[0]) used = 0;
    Match.RestartTaker = c.leaving_takes ? &P(2) : &P(7);
    Match.BallPlaced = 1;
    Match.BallHolder = c.leaving_holds ? &P(2) : &P(7);
    Match.KickFlag = 1;
    ASSERT_TRUE(StartSubstitution(0, 2, 1));
    // Clearing BallPlaced is what makes the restart be set up again with the new man; when someone
    // else goes off the placing stands.
    EXPECT_EQ(Match.BallPlaced, c.leaving_takes ? 0 : 1);
    EXPECT_EQ(Match.KickFlag, c.leaving_holds ? 0 : 1);
    ASSERT_GT(RunOff(0), 0);
    EXPECT_EQ(Match.BallPlaced, 1) << "the restart is placed again";
    if (c.leaving_takes) {
      EXPECT_EQ(Match.RestartTaker, &P(2)) << "the slot, now the incoming player, takes it";
      // The bound tells the two places apart: he came on at x 13824, which is 4824 away from the
      // spot's x of 9000.
      EXPECT_LT(OctagonalDistance(P(2).position, Match.RestartSpot), 1024)
          << "and he stands at the ball, not where he came on";
    }
  }
}

// The two teams' substitutes are handled one after the other. While team 0's waits, team 1's keeps
// its clip clock and target, and it is stepped once team 0's substitution has ended.
TEST_F(SubstitutionsTest, WhileTeamZeroWaitsTeamOnesSubstituteIsNotStepped) {
  for (int team = 0; team < 2; ++team) {
    Match.SubstitutionState[team] = SUB_WAITING;
    PlaceSubstituteAtTouchline(team);
    // A known clock value, so that one step shows as exactly one clock_step more.
    Sub(team).clip_clock = 100;
  }
  Match.RestartDelay = 40;
  const std::int32_t step0 = Sub(0).clock_step;
  UpdateSubstitutes();
  // One step takes the delay from 40 to 2, so it is set and not counted down; as long as someone
  // waits, the restart can't run out.
  EXPECT_EQ(Match.RestartDelay, 2) << "the restart is held";
  EXPECT_EQ(Sub(0).clip_clock, 100 + step0);
  // Being stepped also turns his target to the centre of the pitch, whereas placing him had aimed
  // him straight across.
  EXPECT_EQ(Sub(0).target.x, CX);
  EXPECT_EQ(Sub(0).target.z, CZ);
  EXPECT_EQ(Sub(1).clip_clock, 100);
  EXPECT_EQ(Sub(1).target.z, W) << "team 1's substitute still looks across the pitch";

  EndSubstitution(0);
  const std::int32_t step1 = Sub(1).clock_step;
  UpdateSubstitutes();
  EXPECT_EQ(Sub(1).clip_clock, 100 + step1);
  EXPECT_EQ(Sub(1).target.x, CX);

  // At the end of his waiting clip he takes another, and faces the centre.
  Sub(1).clip_clock = 4095;
  // A known facing that doesn't come from the target, so that the turn made with the new clip can
  // be seen.
  Sub(1).facing_cos = 4096;
  Sub(1).facing_sin = 0;
  const MatchRandomBlock before = MatchRandom;
  UpdateSubstitutes();
  // One draw picks among the four waiting clips 79 to 82.
  EXPECT_GE(Sub(1).clip, 79);
  EXPECT_LE(Sub(1).clip, 82);
  EXPECT_EQ(DrawsSince(before), 1);
  std::int16_t cos = 0, sin = 0, distance = 0;
  // The expected facing is worked out from his own position and target, so the check doesn't
  // depend on where exactly he was placed.
  GetDirectionTo(Sub(1).target, Sub(1).position, &cos, &sin, &distance);
  EXPECT_EQ(Sub(1).facing_cos, cos);
  EXPECT_EQ(Sub(1).facing_sin, sin);
}

// During stage 0 of a card incident the whole substitution stage pauses: neither the clip clock
// nor the restart delay is touched. From stage 1 it runs again and holds the restart.
TEST_F(SubstitutionsTest, SubstitutesWaitWhileTheRefereeWalksToAnOffender) {
  Match.SubstitutionState[0] = SUB_WAITING;
  PlaceSubstituteAtTouchline(0);
  Sub(0).clip_clock = 100;
  Match.RestartDelay = 40;
  Match.IncidentState = 1;
  CardScene.IncidentStage = 0;
  UpdateSubstitutes();
  EXPECT_EQ(Sub(0).clip_clock, 100);
  EXPECT_EQ(Match.RestartDelay, 40);
  CardScene.IncidentStage = 1;
  UpdateSubstitutes();
  EXPECT_GT(Sub(0).clip_clock, 100);
  EXPECT_EQ(Match.RestartDelay, 2);
}

// Ending the wait clears the camera and returns the saved hold at any restart. The taker's wait is
// set to 50 at free kicks and penalties of either team; at a throw-in or corner the 7 put in
// beforehand has to remain.
TEST_F(SubstitutionsTest, EndingAWaitingSubstitutionGivesFreeKickTakersTheirWaitAgain) {
  struct Case {
    std::int16_t code;
    std::uint16_t wait;
  };
  const Case cases[] = {{RESTART_FREE_KICK, 50},  {RestartForTeam(RESTART_FREE_KICK, 1), 50},
                        {RESTART_INDIRECT_FREE_KICK, 50}, {RestartForTeam(RESTART_PENALTY, 1), 50},
                        {RESTART_THROW_IN, 7},    {RESTART_CORNER, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Match.RestartCode = c.code;
    Restarts.RestartWait = 7;
    Match.SubstitutionState[1] = SUB_WAITING;
    Match.SetPieceCamera = 2;
    Match.SubstitutionCameraHold = 1;
    MatchCamera.RestartHeld = 0;
    EndSubstitution(1);
    EXPECT_EQ(Match.SubstitutionState[1], SUB_NONE);
    EXPECT_EQ(Match.SetPieceCamera, 0);
    EXPECT_EQ(MatchCamera.RestartHeld, 1);
    EXPECT_EQ(Restarts.RestartWait, c.wait);
  }
}

// --- The injury scene --------------------------------------------------------

TEST_F(SubstitutionsTest, AnInjuredPlayerRecoversOnTheFarSideOfThePitch) {
  // Where the player lies, and where he must be put for his recovery.
  struct Case {
    Point3 lying;
    std::int16_t x, z;
  };
  // In these cases x goes to the opposite end while z stays on his own side: from (5000, 4000) to
  // x 28672 - 4096 = 24576 and z 3072. The second and third pin the boundary: the exact centre
  // belongs to the upper half, one unit less to the lower.
  const Case cases[] = {
      {{5000, 40, 4000}, L - 4096, 3072},
      {{CX, 40, CZ}, 4096, W - 3072},
      {{CX - 1, 40, CZ - 1}, L - 4096, 3072},
      {{20000, 40, 15000}, 4096, W - 3072},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lying.x);
    PlayerRecord& injured = P(9);
    injured.position = injured.origin = c.lying;
    SetPlayerAnimation(injured, 138);
    // The first update adds one clock_step and lands exactly on 2048, which isn't yet past the
    // limit; the second goes beyond it and starts the recovery.
    injured.clip_clock = 2048 - injured.clock_step;
    Match.PlayerToReplace = &injured;
    Match.IncidentState = 2;
    MatchSession.PanelNoticeBits = 0;

    EXPECT_EQ(UpdateInjuryScene(injured), 1);
    EXPECT_EQ(injured.clip, 138) << "at 2048 he still lies";
    EXPECT_EQ(MatchSession.PanelNoticeBits, 0u);

    // Looks ahead at the two numbers the scene will draw, then restores the generator so that it
    // draws the same ones. The order matters: first the injury kind, then the clip.
    const MatchRandomBlock saved = MatchRandom;
    const std::int32_t kind_draw = NextRandom();
    const std::int32_t clip_draw = NextRandom();
    MatchRandom = saved;
    // The five recovery clips; 140 is not among them. A draw of 20000 gives (20000 * 5) >> 15 = 3,
    // clip 143, and as the kind draw (20000 * 3) >> 15 = 1.
    const std::int16_t recovery[] = {139, 141, 142, 143, 144};

    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(UpdateInjuryScene(injured), 1);
    EXPECT_EQ(DrawsSince(before), 2);
    EXPECT_EQ(Match.InjuryKind, (kind_draw * 3) >> 15);
    EXPECT_EQ(injured.clip, recovery[(clip_draw * 5) >> 15]);
    EXPECT_EQ(injured.position.x, c.x);
    EXPECT_EQ(injured.position.z, c.z);
    EXPECT_EQ(injured.position.y, 40);
    // Origin and target move with the position, so neither still points to the place where he was
    // lying.
    EXPECT_EQ(injured.origin.x, c.x);
    EXPECT_EQ(injured.target.z, c.z);
    EXPECT_EQ(Match.SetPieceCamera, 2);
    EXPECT_EQ(MatchSession.PanelNoticeBits, 0x20u);
    // The scene goes on through the recovery clip; its end is tested separately below.
    EXPECT_EQ(Match.IncidentState, 2);
  }
}

// A return of 1 replaces the player's own step, so the others must get 0 to go on moving.
TEST_F(SubstitutionsTest, OnlyTheInjuredPlayerIsHeldByTheScene) {
  PlayerRecord& injured = P(9);
  SetPlayerAnimation(injured, 138);
  Match.PlayerToReplace = &injured;
  Match.IncidentState = 2;
  EXPECT_EQ(UpdateInjuryScene(P(8)), 0);
  EXPECT_EQ(UpdateInjuryScene(injured), 1);
  Match.IncidentState = 1;
  EXPECT_EQ(UpdateInjuryScene(injured), 0) << "a card scene is not his";
  Match.IncidentState = 2;
  // Another player's call is enough to notice that the injured one is gone. The scene therefore
  // ends even if he is no longer updated himself, and a missing PlayerToReplace is handled the
  // same way.
  injured.active = 0;
  EXPECT_EQ(UpdateInjuryScene(P(8)), 0);
  EXPECT_EQ(Match.IncidentState, 0) << "an injured player who left ends the scene";
  Match.IncidentState = 2;
  Match.PlayerToReplace = nullptr;
  EXPECT_EQ(UpdateInjuryScene(P(8)), 0);
  EXPECT_EQ(Match.IncidentState, 0);
}

// When the recovery clip ends, the camera is released, the player's energy drops to 0 and his team
// asks for a substitute if it has one left. The incident becomes a card scene or ends, depending
// on the fouler.
TEST_F(SubstitutionsTest, TheEndOfTheInjurySceneAsksForASubstituteOrStagesTheCard) {
  struct Case {
    const char* why;
    std::uint8_t bookings;
    bool fouler;
    std::uint8_t fouler_yellows, fouler_red;
    int made_before;
    std::int16_t incident;
    std::uint32_t notice;
    std::int16_t state;
  };
  // The card scene needs three things together: bookings switched on, a known fouler, and a yellow
  // or red card in his statistics. If one is missing, the incident ends with notice 0x40.
  const Case cases[] = {
      {"a booked fouler is shown his card", 1, true, 1, 0, 0, 1, 0x1, SUB_REQUESTED},
      {"a fouler sent off before", 1, true, 0, 1, 0, 1, 0x1, SUB_REQUESTED},
      {"a fouler without a card", 1, true, 0, 0, 0, 0, 0x40, SUB_REQUESTED},
      {"no fouler", 1, false, 0, 0, 0, 0, 0x40, SUB_REQUESTED},
      {"no bookings", 0, true, 1, 0, 0, 0, 0x40, SUB_REQUESTED},
      {"three substitutions made", 1, false, 0, 0, 3, 0, 0x40, SUB_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    settings_.OptionBookings = c.bookings;
    // Record 13 belongs to team 1, so the request must appear in state 1 and leave state 0 alone.
    PlayerRecord& injured = P(13);
    PlayerRecord& fouler = P(4);
    // A marker position, set anew for each case; having left it is the sign that the card scene
    // was staged.
    fouler.position = {3000, 0, 4000};
    Match.PlayerMatchStats[4].yellow_cards = c.fouler_yellows;
    Match.PlayerMatchStats[4].red_card = c.fouler_red;
    Match.FoulingPlayer = c.fouler ? &fouler : nullptr;
    for (int s = 0; s < 5; ++s) Match.BenchUsed[1][s] = s < c.made_before ? 1 : 0;
    SetPlayerAnimation(injured, 142);
    // One update brings the clock to exactly 4096, which already counts as the end of the clip.
    injured.clip_clock = 4096 - injured.clock_step;
    injured.energy = 20000;
    Match.PlayerToReplace = &injured;
    Match.IncidentState = 2;
    Match.SubstitutionState[1] = SUB_NONE;
    Match.SetPieceCamera = 2;

    EXPECT_EQ(UpdateInjuryScene(injured), 1);
    EXPECT_EQ(Match.IncidentState, c.incident);
    // The notice isn't cleared between the cases, so finding exactly 0x40 after an earlier 0x1
    // also shows that the new notice replaces the old one.
    EXPECT_EQ(MatchSession.PanelNoticeBits, c.notice);
    EXPECT_EQ(Match.SubstitutionState[1], c.state);
    EXPECT_EQ(Match.SubstitutionState[0], SUB_NONE);
    EXPECT_EQ(injured.energy, 0);
    EXPECT_EQ(Match.SetPieceCamera, 0);
    const bool staged = fouler.position.x != 3000 || fouler.position.z != 4000;
    EXPECT_EQ(staged, c.incident == 1) << "the card scene takes the fouler to a corner";
  }
}

// --- A whole match -----------------------------------------------------------

TEST(SubstitutionsMatchTest, AComputerTeamReplacesItsInjuredPlayerAndPlayGoesOn) {
  // Plays with the game's own data and no prepared state. The options belong together: they
  // produce a match in which a foul injures a player, and changing one may leave the first loop
  // without an injury.
  DatabaseMatch match(testkit::GameDir());
  DatabaseMatchOptions options;
  options.length = 20;
  options.weather = 2;  // the rain of a match in which a foul injures a player
  options.injuries = 1;
  options.fouls = 1;
  options.bookings = 1;
  options.offside = 1;
  options.strictness = 160;
  options.judgement = 40;
  match.Start(options);

  int tick = 0;
  PlayerRecord* injured = nullptr;
  const DatabasePlayer* injured_player = nullptr;
  const DatabasePlayer* incoming = nullptr;
  int team = -1;
  for (; tick < 60000 && !injured; ++tick) {
    RunMatchTick();
    if (Match.IncidentState == 2 && Match.PlayerToReplace) {
      injured = Match.PlayerToReplace;
      team = injured->index < Match.TeamBStart ? 0 : 1;
      // Remembered now, because the exchange puts another database player in this squad entry.
      injured_player = MatchTeams.MatchSquads[injured->index].player;
    }
  }
  ASSERT_NE(injured, nullptr) << "a foul leaves a player injured";
  // Returning from the lambda stops on the very tick of the substitution, before the run-off
  // advances, so the checks below see the fresh exchange. The tick count carries on from the first
  // loop, under the same limit.
  ASSERT_TRUE([&] {
    for (; tick < 60000; ++tick) {
      RunMatchTick();
      if (CountSubstitutionsMade(team) == 1) return true;
    }
    return false;
  }());
  EXPECT_EQ(Match.LeavingPlayerIndex[team], injured->index);
  const int bench_entry = Match.SubstituteRecords[team].index;
  ASSERT_GE(bench_entry, BenchSquadEntry(team, 0));
  ASSERT_LE(bench_entry, BenchSquadEntry(team, 4));
  EXPECT_EQ(MatchTeams.MatchSquads[bench_entry].player, injured_player)
      << "the bench entry now holds the player who went off";
  incoming = MatchTeams.MatchSquads[injured->index].player;
  EXPECT_NE(incoming, injured_player);
  EXPECT_EQ(injured->energy, 32000) << "the slot is the fresh bench player";
  EXPECT_EQ(Match.SubstituteRecords[team].active, 1) << "the injured player runs off";
  EXPECT_EQ(Match.SubstitutionState[team], SUB_RUNNING);

  // He reaches the touchline, the new man plays in his slot, and the match
  // plays on to its end (where the team may have made more substitutions).
  int open_play_ticks = 0;
  bool off = false;
  for (; tick < 200000 && Match.PeriodCode != PERIOD_MATCH_OVER; ++tick) {
    RunMatchTick();
    if (Match.RestartCode == RESTART_NONE) ++open_play_ticks;
    // The checks below run once, on the first tick after he has left. A later substitution by the
    // same team reuses this record and this state and must not be judged by them.
    if (off || Match.SubstituteRecords[team].active != 0) continue;
    off = true;
    EXPECT_EQ(Match.SubstitutionState[team], SUB_NONE);
    EXPECT_EQ(MatchTeams.MatchSquads[injured->index].player, incoming);
  }
  EXPECT_TRUE(off) << "the injured player left the pitch";
  EXPECT_EQ(Match.PeriodCode, PERIOD_MATCH_OVER);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE);
  EXPECT_EQ(Match.SubstituteRecords[team].active, 0);
  EXPECT_EQ(Match.SubstitutionState[team], SUB_NONE);
  // Reaching the end isn't enough, since the clock might run out during a stuck restart; this many
  // ticks of open play show that the game resumed.
  EXPECT_GT(open_play_ticks, 5000);
}

}  // namespace
