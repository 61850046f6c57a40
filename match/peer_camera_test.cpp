// Two machines of a network match run the same engine tick by tick while
// each shows its own camera: one keeps the default view, the other switches
// views, holds its camera, hides its view for stretches and sees the human
// taker as a remote player's. Their matches must stay equal on every tick,
// and no camera step may touch the match or draw its random numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/match_checksum.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/presentation_hooks.h"
#include "match/restart_wait.h"
#include "match/scripted_human_test_support.h"
#include "match/session_words.h"
#include "records/network_game.h"
#include "session/match_camera.h"
#include "session/match_loop.h"
#include "session/match_session.h"

namespace {

// What one machine does with its own camera.
struct PeerSetup {
  std::int32_t local_controller = 0;  // 1: slot 0's human is another machine's player
  bool varies_view = false;           // turns through the user views as the match goes
  bool holds = false;                 // holds its camera in stretches
  bool hides_view = false;            // hides its view in other stretches
};

// The match as the other machines must see it, after one tick.
struct TickState {
  MatchStateDigest digest;
  std::uint32_t notices = 0;
};

// Where two machines' ticks part: a field of the match, the panels'
// notices, or nothing.
std::string Difference(const TickState& a, const TickState& b) {
  const std::string field = FirstDifferingField(a.digest, b.digest);
  if (!field.empty()) return field;
  return a.notices == b.notices ? "" : "the panel notices";
}

// How much of the waits and shots one run went through, counted on the
// machine with the default view.
struct Coverage {
  int close_up_ticks = 0;
  int restart_shot_ticks = 0;
  int remote_taker_ticks = 0;  // a human takes a restart the camera turns away from
  // The wait changed the shot while the other machine held or hid its view.
  int held_changes = 0;
  int hidden_changes = 0;
};

constexpr int kStretch = 400;  // ticks of each stretch of holding or hiding

// The stretch a tick lies in: 0 plain, 1 held, 2 hidden.
int StretchOf(int tick) { return (tick / kStretch) % 3; }

// The input of the one human, written once and seen by every machine.
struct PeerInput {
  std::vector<ControlInput> sent;  // slot 0's newest entry, tick by tick
  std::size_t next = 0;
  bool writes = false;  // this machine's script plays; else it replays the inputs
  bool holds = false;
  void (*goal_nets)() = nullptr;
};
PeerInput peer_input;

void PeerTickInput() {
  AdvanceInputRings();
  ControllerRecord& slot = ControllerSlots.Controllers[0];
  if (peer_input.writes) {
    WriteScriptedHumanInput();
    peer_input.sent.push_back(slot.Inputs[slot.RingIndex]);
  } else if (peer_input.next < peer_input.sent.size()) {
    slot.Inputs[slot.RingIndex] = peer_input.sent[peer_input.next++];
  }
  // The hold is let go before the engine's tick, where a set piece reads it.
  MatchCamera.RestartHeld = 0;
}

// The goal nets move after the engine's set pieces have looked at the
// hold: from there to the end of the tick this machine holds its camera, as
// the camera page holds it only while this machine's engine is not looking.
void HoldAfterTheSetPieces() {
  peer_input.goal_nets();
  if (peer_input.holds) MatchCamera.RestartHeld = 1;
}

void ChooseView(std::int16_t view) {
  MatchCamera.CurrentCameraMode = view;
  MatchCamera.PreviousCameraMode = view;
  MatchCamera.UserCameraMode = view;
}

// The golden match's teams and referee in a 5-minute match (long enough
// for a close-up, a restart shot and a remote taker), close-ups before
// restarts on, and slot 0's human on team 0.
void StartPeerMatch(DatabaseMatch& match, bool network, std::int32_t local_controller) {
  NetGame = NetGameBlock{};
  NetGame.NetworkGame = network ? 1 : 0;
  NetGame.NetLocalController = local_controller;
  DatabaseMatchOptions options;
  options.length = 5;
  options.weather = 2;
  options.fouls = 1;
  options.bookings = 1;
  options.offside = 1;
  options.strictness = 160;
  options.judgement = 40;
  CurrentFrontEndSettings().OptionCloseUps = 1;
  match.Start(options);
  // Slot 0 steers team 0's player on every machine, bound as a local match
  // binds it (network play's own binding is not built yet).
  NetGame.NetworkGame = 0;
  ScriptedHuman = ScriptedHumanBlock{};
  EXPECT_TRUE(BindController(0, 0, 0));
  NetGame.NetworkGame = network ? 1 : 0;
  peer_input.next = 0;
  peer_input.holds = false;
  MatchSessionHooks.TickInput = PeerTickInput;
}

// A restart whose shot the camera gives up for the user's view when its
// human taker is another machine's player.
bool RemoteTakerRestart() {
  const std::int32_t code = Match.RestartCode & ~kSecondTeamRestart;
  const bool swapped_code = (code >= RESTART_GOAL_KICK && code <= RESTART_PENALTY) ||
                            code == RESTART_KEEPER_BALL;
  const PlayerRecord* taker = Match.RestartTaker;
  return swapped_code && Match.IncidentState == 0 && taker && taker->human &&
         Match.RestartCameraShot == kRestartCameraShot;
}

// One machine's match; each tick's state goes to `each_tick`, which may stop
// the match by returning false.
using TickStates = std::function<bool(const TickState&)>;
void PlayPeer(const PeerSetup& setup, Coverage* coverage, const TickStates& each_tick) {
  DatabaseMatch match(testkit::GameDir());
  StartPeerMatch(match, true, setup.local_controller);
  peer_input.goal_nets = MatchPresentation.UpdateGoalNets;
  MatchPresentation.UpdateGoalNets = HoldAfterTheSetPieces;
  for (int tick = 0; tick < 30000 && MatchSession.CurrentMatchEndCode == 0; ++tick) {
    if (setup.varies_view && tick % 97 == 0) ChooseView(static_cast<std::int16_t>(tick / 97 % 10));
    peer_input.holds = setup.holds && StretchOf(tick) == 1;
    MatchLoop.MatchViewHidden = setup.hides_view && StretchOf(tick) == 2 ? 1 : 0;
    const std::int16_t shot_before = Match.RestartCameraShot;
    RunMatchTick();
    if (!each_tick({TakeMatchStateDigest(), MatchSession.PanelNoticeBits})) break;
    if (!coverage) continue;
    const bool shot_changed = Match.RestartCameraShot != shot_before;
    coverage->close_up_ticks += Match.RestartCameraShot == kCloseUpCameraShot;
    coverage->restart_shot_ticks += Match.RestartCameraShot == kRestartCameraShot;
    coverage->remote_taker_ticks += RemoteTakerRestart();
    coverage->held_changes += shot_changed && StretchOf(tick) == 1;
    coverage->hidden_changes += shot_changed && StretchOf(tick) == 2;
  }
  MatchPresentation.UpdateGoalNets = peer_input.goal_nets;
  MatchLoop = MatchLoopBlock{};
  MatchSessionHooks.TickInput = nullptr;
  NetGame = NetGameBlock{};
}

TEST(PeerCameraTest, TwoMachinesShowingDifferentCamerasPlayTheSameMatch) {
  peer_input = PeerInput{};
  peer_input.writes = true;
  Coverage coverage;
  std::vector<TickState> plain;
  PlayPeer({}, &coverage, [&](const TickState& state) {
    plain.push_back(state);
    return true;
  });
  ASSERT_GT(plain.size(), 6000u) << "the match ended early";
  EXPECT_EQ(Match.PeriodCode, PERIOD_MATCH_OVER);

  peer_input.writes = false;
  std::size_t ticks = 0;
  std::string difference;
  PlayPeer({.local_controller = 1, .varies_view = true, .holds = true, .hides_view = true}, nullptr,
           [&](const TickState& state) {
             if (++ticks <= plain.size()) difference = Difference(plain[ticks - 1], state);
             return ticks <= plain.size() && difference.empty();
           });
  ASSERT_EQ(difference, "") << "the machines differ first at tick " << ticks << " in " << difference;
  EXPECT_EQ(ticks, plain.size()) << "the other machine's match ended at another tick";
  // The run went through what the machines' cameras disagree about.
  EXPECT_GT(coverage.close_up_ticks, 0);
  EXPECT_GT(coverage.restart_shot_ticks, 0);
  EXPECT_GT(coverage.remote_taker_ticks, 0);
  EXPECT_GT(coverage.held_changes, 0);
  EXPECT_GT(coverage.hidden_changes, 0);
}

// A thousand camera steps through a match, in every wait and shot it
// shows and with views turned through: none changes the match or draws
// from its generator.
TEST(PeerCameraTest, ACameraStepNeverTouchesTheMatchOrItsRandomNumbers) {
  peer_input = PeerInput{};
  peer_input.writes = true;
  DatabaseMatch match(testkit::GameDir());
  StartPeerMatch(match, false, 0);
  int steps = 0;
  int close_ups = 0;
  for (int tick = 0; steps < 1000 && MatchSession.CurrentMatchEndCode == 0; ++tick) {
    RunMatchTick();
    if (tick % 8 != 0) continue;
    ChooseView(static_cast<std::int16_t>(steps % 10));
    const MatchStateDigest before = TakeMatchStateDigest();
    const MatchRandomBlock random = MatchRandom;
    const std::uint32_t notices = MatchSession.PanelNoticeBits;
    UpdateMatchCamera();
    ASSERT_EQ(FirstDifferingField(before, TakeMatchStateDigest()), "") << "step " << steps;
    ASSERT_EQ(std::memcmp(&random, &MatchRandom, sizeof random), 0) << "step " << steps;
    ASSERT_EQ(MatchSession.PanelNoticeBits, notices) << "step " << steps;
    close_ups += Match.RestartCameraShot == kCloseUpCameraShot;
    ++steps;
  }
  EXPECT_EQ(steps, 1000);
  EXPECT_GT(close_ups, 0) << "the steps met a close-up";
  MatchLoop = MatchLoopBlock{};
  MatchSessionHooks.TickInput = nullptr;
}

}  // namespace
