// What the session's tick does around the engine's (the session ends once
// the match is over, a requested substitution starts at a stoppage, a
// paused tick only settles the nets, the automatic replays and the
// free-kick marker), and what a pass of the loop makes of the time since
// the last one.
#include "session/match_loop.h"
#include "session/match_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "database/match_teams.h"
#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/testkit/testkit.h"
#include "match/camera_words.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/presentation_hooks.h"
#include "match/session_words.h"
#include "match/substitutions.h"
#include "net/net_match.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/view_setup.h"
#include "scene/mad_archives.h"
#include "session/match_menu_pages.h"
#include "session/match_menus.h"
#include "session/match_overlays.h"
#include "session/match_resources.h"
#include "session/match_session.h"
#include "session/menupage/pause_menu.h"
#include "session/replay_frames.h"

namespace {

constexpr std::int16_t CX = 14336;

class MatchLoopTest : public ::testing::Test {
 protected:
  // These blocks are globals, so what one test leaves in them would reach the next. The match
  // itself is a local of each test and is already gone when this runs.
  ~MatchLoopTest() override {
    MatchLoop = MatchLoopBlock{};
    MatchSessionHooks = MatchSessionHooksBlock{};
  }
  // A match started and played to its first kick-off, its taker at the
  // ball; the input stage reads nothing.
  void ReadyKickOff(DatabaseMatch& match) {
    match.Start();
    // Without a hook ReadTickInput returns before it polls the keyboard, so no key disturbs these
    // ticks while no menu is open.
    MatchSessionHooks.TickInput = nullptr;
    // The bound turns a kick-off that never comes into a failure after 5000 ticks instead of an
    // endless loop.
    for (int tick = 0; tick < 5000; ++tick) {
      RunMatchTick();
      const PlayerRecord* taker = Match.RestartTaker;
      // The stoppage timer has to be 0 as well: while it runs, StartRequestedSubstitution refuses,
      // and the substitution cases built on this kick-off would not start.
      if (Match.RestartCode == RESTART_KICK_OFF && taker && taker->action_class == ACTION_IDLE &&
          Match.RestartDelay < 79 && Match.StoppageTimer == 0) {
        return;
      }
    }
    // FAIL returns from this helper alone; the test that called it goes on.
    FAIL() << "no kick-off";
  }
};

// The period code is written after the start, and one tick carries it to HandlePeriodAndMatchEnds.
// A short game's end sets the end code there directly; a finished match or shoot-out goes through
// EndTheMatch, which sets it for a local match that has no menu open.
TEST_F(MatchLoopTest, TheSessionEndsOnceTheMatchOrItsShootOutIsOver) {
  struct Case {
    std::int16_t period;
    std::int32_t end_code;
  };
  const Case cases[] = {{PERIOD_MATCH_OVER, MATCH_END_LEAVE},
                        {PERIOD_SHORT_GAME_OVER, MATCH_END_LEAVE},
                        {PERIOD_SHOOT_OUT_OVER, MATCH_END_LEAVE},
                        {PERIOD_SECOND_HALF, 0},
                        {PERIOD_SHOOT_OUT, 0}};
  DatabaseMatch match(testkit::GameDir());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    // A stale end code is planted, so that the 0 expected after Start proves that the start
    // cleared it.
    MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
    match.Start();
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0) << "every match session starts afresh";
    MatchSessionHooks.TickInput = nullptr;
    Match.PeriodCode = c.period;
    RunMatchTick();
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, c.end_code);
  }
}

TEST_F(MatchLoopTest, EveryMatchStartsFromTheSameKeeperBytesAndALength) {
  // A length of 0 comes back as 5, while 7 is kept as it was asked for.
  for (const std::uint16_t length : {0, 7}) {
    SCOPED_TRACE(length);
    DatabaseMatch match(testkit::GameDir());
    MatchSettings& settings = CurrentFrontEndSettings();
    // Leftovers of an earlier match are planted. None of 3, 9 and 5 equals an expected byte, so a
    // byte that the start did not rewrite shows up.
    for (std::uint8_t& b : settings.KeeperDiveStyle) b = 3;
    for (std::uint8_t& b : settings.KeeperHandling) b = 9;
    for (std::uint8_t& b : settings.PerMatchSpare) b = 5;
    DatabaseMatchOptions options;
    options.length = length;
    match.Start(options);
    // The bytes are read by their offset, so this check also rests on the record's layout: a field
    // added before offset 132 would move them.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&CurrentFrontEndSettings());
    const std::uint8_t expected[6] = {255, 255, 0, 0, 0, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(bytes[132 + k], expected[k]) << k;
    EXPECT_EQ(CurrentFrontEndSettings().MatchLength, length == 0 ? 5 : length);
  }
}

// The states are written straight into the match and one tick is run. Starting a substitution is
// the tick's last stage, so the states read afterwards are what StartRequestedSubstitution decided
// in that tick.
TEST_F(MatchLoopTest, ARequestedSubstitutionStartsAtTheStoppageTeamZeroFirst) {
  struct Case {
    const char* why;
    std::function<void()> set_up;
    std::int16_t team0_after, team1_after;
  };
  const Case cases[] = {
      {"team 0's computer request",
       [] {
         Match.PlayerToReplace = &Match.MatchPlayers[5];
         Match.SubstitutionState[0] = SUB_REQUESTED;
       },
       SUB_RUNNING, SUB_NONE},
      {"team 1 waits while team 0 asks",
       [] {
         Match.PlayerToReplace = &Match.MatchPlayers[5];
         Match.SubstitutionState[0] = SUB_REQUESTED;
         // A tick takes up one request at most. Team 0's is looked for first, so this one stays
         // SUB_REQUESTED for a later tick.
         Match.SubstitutionState[1] = SUB_REQUESTED;
       },
       SUB_RUNNING, SUB_REQUESTED},
      {"team 1 alone",
       [] {
         Match.PlayerToReplace = &Match.MatchPlayers[15];
         Match.SubstitutionState[1] = SUB_REQUESTED;
       },
       SUB_NONE, SUB_RUNNING},
      {"the other team's substitution still runs",
       [] {
         Match.PlayerToReplace = &Match.MatchPlayers[5];
         Match.SubstitutionState[0] = SUB_REQUESTED;
         Match.SubstitutionState[1] = SUB_RUNNING;
         // A running substitution needs an active record with a way left to go: this one stands at
         // z 9000 and heads for -356, so a single tick does not finish it and team 1 stays
         // SUB_RUNNING.
         PlayerRecord& sub = Match.SubstituteRecords[1];
         sub.active = 1;
         sub.position = {CX, 0, 9000};
         sub.target = {CX, 0, -356};
         SetPlayerAnimation(sub, 41);
       },
       SUB_REQUESTED, SUB_RUNNING},
      {"a goal's whistle still runs",
       [] {
         Match.PlayerToReplace = &Match.MatchPlayers[5];
         Match.SubstitutionState[0] = SUB_REQUESTED;
         // A timer of 1 is enough, because the stage compares it with 0 and holds the request back
         // at any other value.
         Match.StoppageTimer = 1;
       },
       SUB_REQUESTED, SUB_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case plays a match of its own, since a substitution made in one would still be counted
    // in the next.
    DatabaseMatch match(testkit::GameDir());
    ReadyKickOff(match);
    c.set_up();
    RunMatchTick();
    EXPECT_EQ(Match.SubstitutionState[0], c.team0_after);
    EXPECT_EQ(Match.SubstitutionState[1], c.team1_after);
    // A substitution counts as made from the moment it runs, not from its completion; a request
    // that still waits counts nothing.
    EXPECT_EQ(CountSubstitutionsMade(0), c.team0_after == SUB_RUNNING ? 1 : 0);
  }
}

TEST_F(MatchLoopTest, AHumanTeamsRequestShowsItsSubstituteAndOpensItsPage) {
  DatabaseMatch match(testkit::GameDir());
  ReadyKickOff(match);
  // A bound controller makes team 0 a human team, whose request leads to the management page
  // instead of a substitution that the computer picks.
  ASSERT_TRUE(BindController(0, 0, 0));
  Match.SubstitutionState[0] = SUB_REQUESTED;
  RunMatchTick();
  const PlayerRecord& sub = Match.SubstituteRecords[0];
  // PlaceSubstituteAtTouchline runs before the page is opened, so the figure is still there after
  // the page has closed again within the same tick.
  EXPECT_EQ(sub.active, 1) << "the substitute stands at the touchline";
  EXPECT_EQ(sub.position.x, CX - 512);
  EXPECT_EQ(sub.position.z, -356);
  EXPECT_EQ(Match.SubstitutionState[0], SUB_NONE) << "the page closes without a substitution";
  EXPECT_EQ(CountSubstitutionsMade(0), 0);
  // With nothing to wait for, the substitute leaves the touchline at the
  // next tick.
  RunMatchTick();
  EXPECT_EQ(Match.SubstituteRecords[0].active, 0);
}

// ---- The tick's stages on a started match ----

class MatchTickStagesTest : public ::testing::Test {
 protected:
  // The match is a member, so that all cases of a test share one started match; each case must
  // therefore set every word it depends on.
  MatchTickStagesTest() : match_(testkit::GameDir()) {
    match_.Start();
    MatchSessionHooks.TickInput = nullptr;
  }
  // A destructor's body runs before the members are destroyed, so these resets happen while the
  // match still exists. They also drop the hooks that a test has set, which would otherwise be
  // called from later tests.
  ~MatchTickStagesTest() override {
    MatchLoop = MatchLoopBlock{};
    MatchSessionHooks = MatchSessionHooksBlock{};
    ReplayState = ReplayStateBlock{};
    NetGame = NetGameBlock{};
    MatchPresentation = kQuietMatchPresentation;
  }
  DatabaseMatch match_;
};

// A lambda without captures can count only in a variable of static duration, hence this one
// outside the test.
int nets_settled = 0;

TEST_F(MatchTickStagesTest, APausedTickOnlySettlesTheNets) {
  // Live ticks come first, so that the values compared below belong to a match in motion and not
  // to its initial state.
  for (int tick = 0; tick < 30; ++tick) RunMatchTick();
  MatchPresentation.UpdateGoalNets = [] { ++nets_settled; };
  MatchLoop.MatchPaused = 1;
  const std::int32_t engine_ticks = Match.MatchTickCounter;
  const std::int32_t camera_time = MatchCamera.CameraTime;
  const std::int32_t write_slot = ReplayRing.WriteSlot;
  const Point3 ball = Ball.BallState.position;
  nets_settled = 0;
  // A paused tick still returns true, since false is kept for a tick that waits for its network
  // frame.
  for (int tick = 0; tick < 10; ++tick) EXPECT_TRUE(RunMatchTick());
  EXPECT_EQ(nets_settled, 10);
  EXPECT_EQ(Match.MatchTickCounter, engine_ticks) << "the match does not move";
  EXPECT_EQ(MatchCamera.CameraTime, camera_time);
  EXPECT_EQ(ReplayRing.WriteSlot, write_slot) << "nothing is recorded";
  EXPECT_EQ(Ball.BallState.position.x, ball.x);

  MatchLoop.MatchPaused = 0;
  // The paused branch is not taken now, so the eleventh call has to come from UpdateMatch.
  RunMatchTick();
  EXPECT_EQ(nets_settled, 11) << "the engine's own tick settles them";
  EXPECT_EQ(Match.MatchTickCounter, engine_ticks + 1);
  // The loop keeps its camera step in a constant of its own source file, so the 256 is repeated
  // here.
  EXPECT_EQ(MatchCamera.CameraTime, camera_time + 256);
}

TEST_F(MatchTickStagesTest, ANetworkTickWithoutItsInputFrameIsSpentWithoutSimulation) {
  NetGame.NetworkGame = 1;
  NetGame.NetTickPending = 1;
  // Dropping requests comes after the wait for the frame. The request therefore outlives the first
  // tick and is gone after the second, which pins the order of the two steps.
  Match.SubstitutionState[0] = SUB_REQUESTED;
  const std::int32_t engine_ticks = Match.MatchTickCounter;
  EXPECT_FALSE(RunMatchTick());
  EXPECT_EQ(Match.MatchTickCounter, engine_ticks);
  EXPECT_EQ(Match.SubstitutionState[0], SUB_REQUESTED);
  NetGame.NetTickPending = 0;
  EXPECT_TRUE(RunMatchTick());
  EXPECT_EQ(Match.MatchTickCounter, engine_ticks + 1);
  EXPECT_EQ(Match.SubstitutionState[0], SUB_NONE) << "a network match has no substitutions";
}

// Paused ticks keep the engine's words as the case sets them.
TEST_F(MatchTickStagesTest, AutomaticReplaysOfSetPiecesAndGoalsOnlyWithTheOption) {
  // The timers are tried on both sides of their limits. A set piece replays when the penalty timer
  // is exactly 25, so 26 gives nothing; a goal replays once the stoppage timer is above 80, so 81
  // does and 80 does not.
  struct Case {
    const char* why;
    std::uint8_t option;
    std::int32_t network;
    std::int16_t restart, penalty_timer, period;
    std::uint16_t stoppage;
    std::int16_t scoring_team;
    std::int32_t plays;      // 0: no replay
    std::int16_t spot_x;     // the restart spot after the tick
  };
  const std::int16_t length = Pitch.PitchLength;
  const Case cases[] = {
      {"a penalty just kicked", 1, 0, RESTART_PENALTY, 25, PERIOD_FIRST_HALF, 0, 0, 1, 777},
      {"team 1's free kick", 1, 0, RestartForTeam(RESTART_FREE_KICK, 1), 25, PERIOD_FIRST_HALF, 0, 0,
       1, 777},
      {"a corner", 1, 0, RESTART_CORNER, 25, PERIOD_FIRST_HALF, 0, 0, 2, 777},
      {"the kick a tick later", 1, 0, RESTART_PENALTY, 26, PERIOD_FIRST_HALF, 0, 0, 0, 777},
      {"a shoot-out kick", 1, 0, RESTART_PENALTY, 25, PERIOD_SHOOT_OUT, 0, 0, 0, 777},
      {"team 1's goal", 1, 0, RESTART_AFTER_GOAL, 0, PERIOD_FIRST_HALF, 81, 1, 2, length},
      {"team 0's goal", 1, 0, RESTART_AFTER_GOAL, 0, PERIOD_FIRST_HALF, 81, 0, 2, 0},
      {"the celebration just begun", 1, 0, RESTART_AFTER_GOAL, 0, PERIOD_FIRST_HALF, 80, 1, 0, 777},
      {"no option", 0, 0, RESTART_PENALTY, 25, PERIOD_FIRST_HALF, 0, 0, 0, 777},
      {"a network match", 1, 1, RESTART_PENALTY, 25, PERIOD_FIRST_HALF, 0, 0, 0, 777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ReplayState = ReplayStateBlock{};
    // The mode before the replay differs from the automatic one, so that the saved and the new
    // mode can be told apart.
    ReplayState.ReplayMode = 3;
    // A mark left by the case before would keep a goal's replay from starting: the two goal cases
    // follow each other.
    MatchLoop.ReplayRequested = 0;
    MatchLoop.MatchPaused = 1;
    // More than one tick is owed, and RunMatchTick takes nothing off by itself, so a 0 afterwards
    // comes from StartActionReplay.
    MatchLoop.MatchTickAccumulator = 5000;
    NetGame.NetworkGame = c.network;
    CurrentFrontEndSettings().OptionAutoReplays = c.option;
    Match.RestartCode = c.restart;
    Match.PenaltyTimer = c.penalty_timer;
    Match.PeriodCode = c.period;
    Match.StoppageTimer = c.stoppage;
    Match.ScoringTeam = c.scoring_team;
    // The 777 marks an untouched spot. Only a goal's replay moves it, to the pitch's length when
    // team 1 scored and to 0 otherwise.
    Match.RestartSpot.x = 777;
    RunMatchTick();
    EXPECT_EQ(ReplayState.PlaysLeft, c.plays);
    EXPECT_EQ(Match.RestartSpot.x, c.spot_x);
    if (c.plays == 0) continue;
    EXPECT_EQ(ReplayState.ReplayMode, 2) << "automatic";
    EXPECT_EQ(ReplayState.PreviousReplayMode, 3) << "the mode before comes back after";
    EXPECT_EQ(MatchLoop.MatchTickAccumulator, 0);
    EXPECT_EQ(MatchLoop.CameraSnap, 1);
    // The goal's replay is asked for once; a set piece's mark is cleared
    // at once, with no celebration running.
    EXPECT_EQ(MatchLoop.ReplayRequested, c.stoppage != 0 ? 1 : 0);
  }
}

TEST_F(MatchTickStagesTest, TheFreeKickMarkerStandsBetweenTheBallAndTheGoalsMiddle) {
  struct Case {
    std::int16_t x, z;
    bool shown;
    float marker_x, marker_z, yaw;
  };
  const std::int16_t cz = Pitch.PitchCentreZ;
  // The marker lies 2340 units from the ball on the line to (0, cz). From x 5000 straight out that
  // is 5000 - 2340 = 2660. In the second case the sides 3000 and 4000 give a length of 5000, so x
  // loses 2340 * 3 / 5 = 1404 and becomes 1596, and z gains 2340 * 4 / 5 = 1872, from cz - 4000 to
  // cz - 2128.
  const Case cases[] = {
      {5000, cz, true, 2660.0f, static_cast<float>(cz), 3.14159265f},
      {3000, static_cast<std::int16_t>(cz - 4000), true, 1596.0f, cz - 2128.0f,
       std::atan(4000.0f / -3000.0f) + 3.14159265f},
      {0, cz, false, 0, 0, 0},  // on the goal line's middle: no direction
  };
  CurrentFrontEndSettings().MatchFlags = MATCH_PRACTICE_FREE_KICKS;
  // The marker's stage runs whether or not the match is paused, so the engine's tick can be left
  // out here.
  MatchLoop.MatchPaused = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // A marker that is already shown is not computed again, so without this the second case would
    // find the first one's position.
    MatchLoop.FreeKickMarkerShown = 0;
    Match.RestartCode = RESTART_FREE_KICK;
    // The marker goes only when no free kick is pending and this word is 0 too. Set to 1, it holds
    // the marker after the restart code is cleared, and the two conditions can be checked one
    // after the other.
    Match.SetPieceCamera = 1;
    Match.RestartSpot.x = c.x;
    Match.RestartSpot.z = c.z;
    RunMatchTick();
    ASSERT_EQ(MatchLoop.FreeKickMarkerShown, c.shown ? 1 : 0);
    if (!c.shown) continue;
    EXPECT_NEAR(MatchLoop.FreeKickMarker.x, c.marker_x, 0.01f);
    EXPECT_NEAR(MatchLoop.FreeKickMarker.z, c.marker_z, 0.01f);
    EXPECT_EQ(MatchLoop.FreeKickMarker.y, 0.0f);
    EXPECT_NEAR(MatchLoop.FreeKickMarker.yaw, c.yaw, 1e-5f);
    // It stays while the kick is taken, and goes once play is open again.
    Match.RestartCode = RESTART_NONE;
    RunMatchTick();
    EXPECT_EQ(MatchLoop.FreeKickMarkerShown, 1);
    Match.SetPieceCamera = 0;
    RunMatchTick();
    EXPECT_EQ(MatchLoop.FreeKickMarkerShown, 0);
  }
}

TEST_F(MatchTickStagesTest, ALocalPeriodEndShowsTheStatisticsAndPlayGoesOn) {
  for (int tick = 0; tick < 30; ++tick) RunMatchTick();
  Match.PeriodCode = PERIOD_END_FIRST_HALF;
  // HandleEndedPeriod clears the mode, sets it to 1 again and then opens the statistics page. The
  // 0 found after the tick is therefore the work of the page's closing.
  MatchOverlays.MatchMenuMode = 1;
  RunMatchTick();
  EXPECT_NE(Match.PeriodCode, PERIOD_END_FIRST_HALF) << "the period's end was handled";
  EXPECT_EQ(MatchOverlays.MatchMenuMode, 0) << "the statistics page closed at once";
  EXPECT_EQ(MatchLoop.MatchPaused, 0);
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0);
  // The fixture's destructor does not reset the overlays, so the test does it itself.
  MatchOverlays = MatchOverlaysBlock{};
}

int results_reported = 0, quits = 0;

TEST_F(MatchTickStagesTest, TheMatchsEndByTheKindOfMatch) {
  struct Case {
    const char* why;
    std::int32_t network, online;
    std::uint16_t flags;
    std::int32_t abort;
    std::int32_t end_code, menu_mode, reported, quit;
  };
  // The menu mode shows the order of steps in EndTheMatch. The local end menu is opened first and
  // the mode set afterwards, so it stays 1; for the online service the mode is set before the page
  // opens, and the page's closing brings it back to 0. The local menu's end code also comes from
  // the opening, since the code is zeroed just before it.
  const Case cases[] = {
      {"a local match", 0, 0, MATCH_FULL, 0, MATCH_END_LEAVE, 0, 0, 0},
      {"with its end-of-match menu", 0, 0, MATCH_FULL | 0x1000, 0, MATCH_END_LEAVE, 1, 0, 0},
      {"an abort", 0, 0, MATCH_FULL, 1, MATCH_END_LEAVE, 0, 0, 0},
      {"a network match", 1, 0, MATCH_FULL, 0, MATCH_END_LEAVE, 0, 0, 1},
      {"the online service", 1, 1, MATCH_FULL, 0, 0, 0, 1, 0},
  };
  MatchNetHooks.NetReportResult = [] { ++results_reported; };
  // On this path EndTheMatch sets no end code itself but leaves that to the quit hook, so the stub
  // has to end the session as well as count.
  MatchNetHooks.NetQuitMatch = [] {
    ++quits;
    LeaveFinishedMatch();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    results_reported = quits = 0;
    // A menu mode of 1 left by the case before would make EndTheMatch skip the end-of-match menu
    // and the highlights.
    MatchOverlays = MatchOverlaysBlock{};
    MatchSession.CurrentMatchEndCode = 0;
    NetGame.NetworkGame = c.network;
    NetGame.OnlineServiceMatch = c.online;
    NetGame.MatchAbortRequested = c.abort;
    CurrentFrontEndSettings().MatchFlags = c.flags;
    Match.PeriodCode = PERIOD_MATCH_OVER;
    RunMatchTick();
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, c.end_code);
    EXPECT_EQ(MatchOverlays.MatchMenuMode, c.menu_mode);
    EXPECT_EQ(results_reported, c.reported);
    EXPECT_EQ(quits, c.quit);
  }
  // These hooks and the overlays are not among the globals that the fixture resets.
  MatchNetHooks = MatchNetHooksBlock{};
  MatchOverlays = MatchOverlaysBlock{};
}

TEST_F(MatchTickStagesTest, AGameSpeedSetsTheTickRateAndTheClockKeepsItsSeconds) {
  struct Case {
    const char* why;
    std::int32_t controllers;
    std::uint16_t options[2];
    std::int32_t network;
    std::int32_t rate;
  };
  // The speed is the highest whole option word among the bound slots, and 1 to 3 are added to 25:
  // words 1 and 3 give 28. The word 0x103 is 259, outside that range, so the rate stays 25
  // although its low bits hold a 3.
  const Case cases[] = {
      {"speed 1", 1, {1, 0}, 0, 26},
      {"speed 2", 1, {2, 0}, 0, 27},
      {"the highest of two", 2, {1, 3}, 0, 28},
      {"only bound slots count", 1, {0, 3}, 0, 25},
      {"an option bit beside the speed", 1, {0x103, 0}, 0, 25},
      {"no controllers", 0, {3, 3}, 0, 25},
      {"a network match", 1, {3, 0}, 1, 25},
  };
  MatchSettings& settings = CurrentFrontEndSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case starts again from 25 ticks a second, where a clock of 1500 is 60 seconds. At 28
    // the same minute is 28 * 1500 / 25 = 1680 ticks.
    MatchSession.MatchTickRate = 25;
    ControllerSlots.ControllerCount = c.controllers;
    settings.ControlOptions[0] = c.options[0];
    settings.ControlOptions[1] = c.options[1];
    NetGame.NetworkGame = c.network;
    Match.MatchClock = 1500;
    SetMatchTickRate();
    EXPECT_EQ(MatchSession.MatchTickRate, c.rate);
    EXPECT_EQ(Match.MatchClock, 1500 * c.rate / 25) << "a minute at the new rate";
    // The marks are in ticks as well, so they have to follow the rate: at 26 the first lies at
    // 1560 and the sixth, 90 minutes, at 140400.
    EXPECT_EQ(Match.ClockMarks[0], 60 * c.rate);
    EXPECT_EQ(Match.ClockMarks[5], 90 * 60 * c.rate);
  }
  // The clock keeps its seconds back and forth, and starts at 0 from no rate.
  settings.ControlOptions[0] = 0;
  ControllerSlots.ControllerCount = 1;
  NetGame.NetworkGame = 0;
  // The way back: 25 * 1680 / 28 = 1500.
  MatchSession.MatchTickRate = 28;
  Match.MatchClock = 1680;
  SetMatchTickRate();
  EXPECT_EQ(Match.MatchClock, 1500);
  // With an old rate of 0 the conversion would divide by zero, so SetMatchTickRate sets the clock
  // to 0 instead.
  MatchSession.MatchTickRate = 0;
  SetMatchTickRate();
  EXPECT_EQ(Match.MatchClock, 0);
  // The controller count outlives the fixture, so it is put back here.
  ControllerSlots.ControllerCount = 0;
}

// ---- The pass ----

int input_stages = 0;
// ReadTickInput calls its hook once a tick while no menu is open, so this counts the ticks run,
// including those that end without simulating anything.
void CountInputStage() { ++input_stages; }

// A match with its scene loaded, drawn by the recording renderer on the
// virtual clock; the input stage only counts the ticks.
class MatchPassTest : public ::testing::Test {
 protected:
  MatchPassTest() : match_(testkit::GameDir()) {
    host::ActiveBackend();
    ExWindow.ExActivationState = 1;
    SetUpMatchTeams(0, 1);
    OpenMadArchives();
    BindRecordingRenderer();
    // The test that reads the recorded slot names turns this off first.
    RecordingRenderer.silent = true;
    MatchSettings& settings = CurrentFrontEndSettings();
    settings.MatchFlags = MATCH_FULL;
    settings.MatchLength = 4;
    settings.Weather = 0;
    PrepareMatchSettings();
    LoadMatch();
    MatchSessionHooks.TickInput = CountInputStage;
    // Zeroed last, so that the count holds nothing from the setup.
    input_stages = 0;
  }
  // The match's resources are freed while the renderer's slots are still bound; the slots and the
  // global blocks go back to their initial state after that, so that the next test starts from
  // unbound slots.
  ~MatchPassTest() override {
    FreeMatchResources();
    CloseMadArchives();
    Renderer = kUnboundRendererSlots;
    RecordingRenderer = RecordingRendererBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    Projection = ProjectionBlock{};
    MatchLoop = MatchLoopBlock{};
    MatchSessionHooks = MatchSessionHooksBlock{};
    MatchOverlays = MatchOverlaysBlock{};
    MatchMenus = MatchMenusBlock{};
    ReplayState = ReplayStateBlock{};
    NetGame = NetGameBlock{};
    MatchPresentation = kQuietMatchPresentation;
    ExWindow.ExWindowRequests = 0;
  }
  // One pass, `elapsed` milliseconds after the last one.
  static void PassAfter(std::uint32_t elapsed) {
    // The base is moved back instead of the clock forward, and unsigned arithmetic gives the pass
    // exactly `elapsed` even where it wraps: 0xFFFFFFF6 puts the base 10 ms ahead of the clock.
    MatchLoop.LastFrameClock = host::clock::Now() - elapsed;
    RunMatchFrame();
  }
  DatabaseMatch match_;
};

TEST_F(MatchPassTest, ThePassesTimeBecomesWholeTicksAndAFraction) {
  // The exact remainders below hold only if no real time goes by between the reading in PassAfter
  // and the pass's own.
  ASSERT_TRUE(host::clock::IsVirtual());
  struct Case {
    const char* why;
    std::int32_t network;
    std::uint8_t role;
    std::int32_t menu_mode;
    std::uint32_t elapsed;
    int ticks;
    std::int32_t left;  // the accumulator after the pass
    float fraction;
    bool base_ahead = false;  // a pass inside a tick counted up to it already
  };
  // A millisecond at 25 ticks a second is 102.4 units. So 40 ms are 4096, one tick; 39 ms are
  // 3993.6, cut to 3993; and the capped 150 ms are 15360, three ticks and 3072 over. A host is
  // held to 8193, two ticks and 1 over, and a client is given 32000, seven ticks and 3328 over.
  const Case cases[] = {
      {"40 ms is one tick at 25 a second", 0, 0, 0, 40, 1, 0, 0.0f},
      {"39 ms truncates", 0, 0, 0, 39, 0, 3993, 3993.0f / 4096},
      {"a second's stall takes 150 ms", 0, 0, 0, 1000, 3, 3072, 0.75f},
      {"so does a minute's", 0, 0, 0, 60000, 3, 3072, 0.75f},
      {"a clock base ahead of the clock", 0, 0, 0, 0xFFFFFFF6u, 3, 3072, 0.75f, true},
      {"a host runs two ticks at most", 1, NET_ROLE_HYBRID, 0, 1000, 2, 1, 1.0f / 4096},
      {"after a minute too", 1, NET_ROLE_DEDICATED, 0, 60000, 2, 1, 1.0f / 4096},
      {"a host's clock base ahead", 1, NET_ROLE_HYBRID, 0, 0xFFFFFFF6u, 2, 1, 1.0f / 4096, true},
      {"a client tries seven", 1, NET_ROLE_JOIN, 0, 3, 7, 3328, 0.8125f},
      {"whatever the time", 1, NET_ROLE_JOIN, 0, 60000, 7, 3328, 0.8125f},
      // Under the half-time menus the time is counted twice, capped alike.
      {"a menu's minute, local", 0, 0, 1, 60000, 3, 3072 + 15360, 18432.0f / 4096},
      {"a menu's minute, host", 1, NET_ROLE_HYBRID, 1, 60000, 2, 8193, 8193.0f / 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    NetGame.NetworkGame = c.network;
    NetGame.NetRole = c.role;
    // In menu mode the pass adds its time again after the ticks, and nothing runs it off before
    // the frame. The fraction therefore passes 1: 3072 + 15360 = 18432 units are 4.5 ticks.
    MatchOverlays.MatchMenuMode = c.menu_mode;
    // What the case before left over would otherwise be added to this one's time.
    MatchLoop.MatchTickAccumulator = 0;
    input_stages = 0;
    PassAfter(c.elapsed);
    EXPECT_EQ(input_stages, c.ticks);
    EXPECT_EQ(MatchLoop.MatchTickAccumulator, c.left);
    EXPECT_FLOAT_EQ(MatchLoop.InterpolationFraction, c.fraction);
    // With the base 10 ms ahead, the signed difference in RunMatchFrame is -10, so the base is
    // left where it is.
    EXPECT_EQ(MatchLoop.LastFrameClock, host::clock::Now() + (c.base_ahead ? 10 : 0))
        << "the base never goes back";
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0);
  }
}

TEST_F(MatchPassTest, WhilePausedTheFractionKeepsItsValue) {
  MatchLoop.MatchTickAccumulator = 0;
  // 20 ms are 2048 units, half a tick, so no tick runs and the fraction becomes 0.5.
  PassAfter(20);
  EXPECT_FLOAT_EQ(MatchLoop.InterpolationFraction, 0.5f);
  MatchLoop.MatchPaused = 1;
  // Another 1024 units make 3072, still less than a tick. The accumulator grows during a pause;
  // what stands still is the fraction that the frame is drawn with.
  PassAfter(10);
  EXPECT_FLOAT_EQ(MatchLoop.InterpolationFraction, 0.5f);
  EXPECT_EQ(MatchLoop.MatchTickAccumulator, 2048 + 1024) << "the time is still owed";
}

TEST_F(MatchPassTest, AReplayStartedInATickTakesTheTimeOwedWithoutGoingBelowNothing) {
  CurrentFrontEndSettings().OptionAutoReplays = 1;
  Match.RestartCode = RESTART_PENALTY;
  Match.PenaltyTimer = 24;  // the engine's tick makes it 25
  MatchLoop.MatchTickAccumulator = 0;
  // 120 ms are 12288 units, three ticks. The first starts the replay, which zeroes the
  // accumulator; taking off that tick would then give -4096, and the limit at 0 keeps it from
  // owing time. The other two ticks never run.
  PassAfter(120);
  EXPECT_EQ(ReplayState.PlaysLeft, 1);
  EXPECT_EQ(input_stages, 1) << "no more ticks once the replay is asked for";
  EXPECT_EQ(MatchLoop.MatchTickAccumulator, 0);
  EXPECT_EQ(MatchLoop.InterpolationFraction, 0.0f);
}

int kick_off_sounds = 0;

TEST_F(MatchPassTest, TheKickOffSoundPlaysOncePerMatchAndNotInADemonstration) {
  for (const std::uint16_t flags : {MATCH_FULL, MATCH_ATTRACT}) {
    SCOPED_TRACE(flags);
    // Clearing the mark by hand stands for a new match, as both rounds use the same one.
    MatchLoop.KickOffSoundPlayed = 0;
    CurrentFrontEndSettings().MatchFlags = flags;
    MatchPresentation.PlayCrowdReaction = [](std::int32_t sample, std::int32_t mode, std::int32_t,
                                             std::int32_t fade) {
      // Other crowd reactions may come through the same hook, so only a call with the kick-off's
      // own arguments is counted.
      if (sample == 1 && mode == 1 && fade == 3) ++kick_off_sounds;
    };
    kick_off_sounds = 0;
    PassAfter(40);
    // A pause, its end and a replay follow the first pass. None of them may clear the mark, or the
    // sound would be heard again in the middle of the match.
    MatchLoop.MatchPaused = 1;
    PassAfter(40);
    MatchLoop.MatchPaused = 0;
    StartActionReplay();
    PassAfter(40);
    EXPECT_EQ(kick_off_sounds, flags == MATCH_ATTRACT ? 0 : 1);
    // A demonstration sets the mark too and leaves out just the sound.
    EXPECT_EQ(MatchLoop.KickOffSoundPlayed, 1);
  }
}

TEST_F(MatchPassTest, APassInWhichTheEndCodeIsSetIsNotDrawn) {
  RecordingRenderer.silent = false;
  Match.PeriodCode = PERIOD_MATCH_OVER;
  const std::int32_t frames = MatchLoop.MatchFrameCount;
  // The pass's tick sets the end code, RunDueTicks returns false, and RunMatchFrame returns before
  // it counts or draws a frame.
  PassAfter(40);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE);
  EXPECT_EQ(MatchLoop.MatchFrameCount, frames);
  EXPECT_TRUE(RecordedSlotNames().empty());
  // The ended pass returned before it took its tick off the accumulator, so the next one runs that
  // tick although it is just 10 ms long. Both the code and the period have to be put back, or that
  // pass would end undrawn as well.
  MatchSession.CurrentMatchEndCode = 0;
  Match.PeriodCode = PERIOD_FIRST_HALF;
  PassAfter(10);
  EXPECT_EQ(MatchLoop.MatchFrameCount, frames + 1);
  const std::vector<std::string> slots = RecordedSlotNames();
  ASSERT_FALSE(slots.empty());
  EXPECT_EQ(slots.back(), "hwfpSwapBuffers") << "the pass ends with the frame shown";
}

TEST_F(MatchPassTest, TheCloseBoxIsAnsweredWithTheQuitQuestion) {
  ExWindow.ExWindowRequests = WINDOW_REQUEST_QUIT;
  // The request is answered in PresentMatchFrame, after the drawing, so it does not depend on a
  // whole tick being due.
  PassAfter(10);
  ASSERT_EQ(MatchLoop.MatchMenuOpen, 1);
  ASSERT_TRUE(PauseMenuPages.Menu->IsVisible(PAUSE_QUIT_PAGE)) << "the quit question asks";
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0);
  PauseMenuPages.Menu->Page(PAUSE_QUIT_PAGE)->HandleEvent(1, MENU_EVENT_PRESSED);  // yes
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 99) << "the program is left";
  // A request still set would make the next presented frame call RequestMatchQuit again.
  EXPECT_EQ(ExWindow.ExWindowRequests, 0u);
  MatchSession.CurrentMatchEndCode = 0;
}

// A network page that closes, letting the match go on, after three
// updates, each 40 ms after the last.
int page_updates = 0;
void WaitingNetworkPage() {
  // The virtual clock moves here because the nested passes need time to become ticks; with a clock
  // that stands still they would run none, and the third update would never come.
  host::clock::AdvanceTo(host::clock::Now() + 40);
  if (++page_updates == 3) CloseAllPauseMenuPages();
}
void OpenKickOffPageOnce() {
  // Once the page has closed, later ticks reach this hook again, so it opens the page at its first
  // call alone.
  if (input_stages++ == 0) OpenMatchMenu(MENU_KICK_OFF_CONTROLLERS);
}

TEST_F(MatchPassTest, ANetworkMenuWaitingInsideATickLeavesThePassConsistent) {
  FreePauseMenuPages();  // the page below stands in for them
  NetGame.NetworkGame = 1;
  NetGame.NetRole = NET_ROLE_HYBRID;
  CurrentFrontEndSettings().HomeSide = 1;
  MatchSessionHooks.UpdateMenuPages = WaitingNetworkPage;
  MatchSessionHooks.TickInput = OpenKickOffPageOnce;
  page_updates = 0;
  const std::int32_t engine_ticks = Match.MatchTickCounter;
  const std::int32_t frames = MatchLoop.MatchFrameCount;
  MatchLoop.MatchTickAccumulator = 0;
  const std::uint32_t start = host::clock::Now();
  // The pass owes 80 ms, two ticks, and the first of them opens the page. The first nested pass
  // still finds the old clock base, so it also counts 80 ms and runs two ticks, whose updates move
  // the clock on by the 80 ms that the second nested pass finds.
  PassAfter(80);
  EXPECT_EQ(page_updates, 3) << "two ticks of the first nested pass, and the first of the "
                                 "second, at which the pages closed";
  EXPECT_EQ(MatchLoop.MatchFrameCount, frames + 3) << "two waiting passes and the pass itself";
  EXPECT_EQ(Match.MatchTickCounter, engine_ticks) << "no tick is simulated while it waits";
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
  EXPECT_EQ(ControllerSlots.ControllerCount, 0) << "network play binds the slots";
  // A nested pass runs ticks until less than one is owed. The outer loop then takes off its own
  // tick, which would lead below 0 without the limit in RunDueTicks.
  EXPECT_GE(MatchLoop.MatchTickAccumulator, 0);
  EXPECT_LT(MatchLoop.MatchTickAccumulator, kTickUnits);
  EXPECT_GE(MatchLoop.InterpolationFraction, 0.0f);
  EXPECT_LT(MatchLoop.InterpolationFraction, 1.0f);
  // The last waiting pass began 80 ms on; the pass around it does not put
  // its own older clock back (the ticks' 80 ms since are owed next pass).
  EXPECT_EQ(MatchLoop.LastFrameClock, start + 80);
}

// The kick-off page of a network match waits in passes of the loop run
// inside the opening, with network play's own stand-ins: nothing is
// simulated, and the wait ends once the pages have all closed. Each update
// comes 40 ms after the last (the recording renderer moves no clock); a
// wait that never ends is cut at 200 updates.
int waiting_updates = 0;
void ClosingAtTheSecondUpdate() {
  host::clock::AdvanceTo(host::clock::Now() + 40);
  // This only asks for the closing. UpdateMatchMenuPages acts on it and needs further updates to
  // slide the page out, hence the count above 2 that the test expects.
  if (++waiting_updates == 2) MatchMenus.MatchMenuCloseRequest = 1;
  if (waiting_updates == 200) MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
  UpdateMatchMenuPages();
}

TEST_F(MatchPassTest, ANetworkKickOffPageWaitsInNestedPassesThatSimulateNothing) {
  NetGame.NetworkGame = 1;
  NetGame.NetRole = NET_ROLE_HYBRID;
  CurrentFrontEndSettings().HomeSide = 1;
  MatchNetHooks.NetStartMatch = NetStartMatch;
  MatchNetHooks.NetSyncMatchStart = NetSyncMatchStart;
  MatchNetHooks.NetRequestPause = NetRequestPause;
  MatchNetHooks.NetRequestUnpause = NetRequestUnpause;
  NetStartMatch();
  MatchSessionHooks.UpdateMenuPages = ClosingAtTheSecondUpdate;
  waiting_updates = 0;
  const std::int32_t ticks = Match.MatchTickCounter;
  const std::int32_t frames = MatchLoop.MatchFrameCount;
  // The menu is opened outside a pass, so the clock base is moved back by hand, as PassAfter does;
  // the first nested pass then has two ticks to run.
  MatchLoop.LastFrameClock = host::clock::Now() - 80;
  OpenMatchMenu(MENU_KICK_OFF_CONTROLLERS);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0) << "the pages ended the wait";
  EXPECT_GT(waiting_updates, 2) << "the page slid out over ticks of its own";
  EXPECT_GT(MatchLoop.MatchFrameCount, frames + 1) << "the wait ran passes of the loop";
  EXPECT_EQ(Match.MatchTickCounter, ticks) << "no tick is simulated while it waits";
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
  EXPECT_EQ(MatchMenus.NetworkModal, 0);
  EXPECT_EQ(MatchLoop.MatchPaused, 0) << "a network match is never paused by its menus";

  // Without pages (a match run without its overlays) the wait ends at its
  // first update; an end code set meanwhile ends it too.
  FreePauseMenuPages();
  MatchSessionHooks.UpdateMenuPages = UpdateMatchMenuPages;
  // The wait before has moved the clock base on, so each opening gets 80 ms of its own.
  MatchLoop.LastFrameClock = host::clock::Now() - 80;
  OpenMatchMenu(MENU_KICK_OFF_CONTROLLERS);
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
  // This update closes no page and moves no clock, so the end code is the one thing that can stop
  // the wait.
  MatchSessionHooks.UpdateMenuPages = [] { MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE; };
  MatchLoop.LastFrameClock = host::clock::Now() - 80;
  OpenMatchMenu(MENU_KICK_OFF_CONTROLLERS);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE);
  EXPECT_EQ(MatchMenus.NetworkModal, 1) << "left by the end, not by the pages";
}

}  // namespace
