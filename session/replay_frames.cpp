#include "session/replay_frames.h"

#include <algorithm>

#include "match/ball.h"
#include "match/human_control.h"
#include "match/kicks.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/player_animation.h"
#include "match/restarts.h"
#include "match/controls/controllers.h"
#include "scene/goal_nets.h"
#include "session/match_camera.h"
#include "session/match_frame.h"
#include "session/match_globals.h"
#include "session/match_loop.h"

namespace {

constexpr int kFirstControllers = 4;

// The record's place among the match records; -1 for none.
std::int16_t IndexOf(const PlayerRecord* record) {
  for (int i = 0; i < kMatchRecordCount; ++i)
    if (record == &Match.MatchPlayers[i]) return static_cast<std::int16_t>(i);
  return -1;
}

std::int32_t NextSlot(std::int32_t slot) { return (slot + 1) % kReplayRingFrames; }

// A pass is in flight from its kick until a player has the ball at his
// feet again.
std::int16_t PassInFlight() {
  return Match.KickFlag == 0 && Match.PassReceiver != nullptr ? 1 : 0;
}

bool IsOneOf(std::int32_t value, std::initializer_list<std::int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Ticks in which the players are only being arranged for a restart are not
// kept: the next capture takes their slot again. An injured player's scene
// is kept, and so is a taker who has begun his set piece.
std::uint8_t KeepFlag() {
  const std::int16_t code = Match.RestartCode;
  const std::int32_t countdown = Restarts.RestartWait;
  const std::uint16_t celebration = Match.StoppageTimer;
  std::uint8_t keep = 1;
  if (code != 0 && Match.KickFlag == 0 && Match.BallPlaced == 0 &&
      (celebration == 0 || celebration > 25) && countdown == 0)
    keep = 0;
  if (const PlayerRecord* victim = CardScene.Other; victim && victim->action_class == ACTION_INJURED)
    keep = 1;
  const bool free_kick_counting = (code == 5 || code == 21) && countdown != 0;
  if (IsOneOf(code, {0, 8, 24}) || free_kick_counting) return keep;
  const PlayerRecord* taker = Match.RestartTaker;
  if (!taker) return 0;
  if (IsOneOf(taker->action_class, {0, 1, 22}) || IsOneOf(taker->clip, {25, 137, 162, 163}))
    return 0;
  return keep;
}

// The match words some entries keep beside their record: the restart, the
// holder's action, the pass in flight and who called for it, the incident's
// offender (his index + 1 while an incident is staged), each team's last
// defender (kept from an older tick while a team has none), the period.
void CaptureExtraWords(ReplayFrameWords& frame) {
  ReplayObjectEntry* o = frame.Objects;
  o[0].extra = Match.RestartCode;
  o[1].extra = Match.BallHolder ? Match.BallHolder->action_class : std::int16_t{-1};
  o[2].extra = PassInFlight();
  o[3].extra = IndexOf(Kicks.ReturnPassPlayer);
  const PlayerRecord* offender = CardScene.Offender;
  o[4].extra = Match.IncidentState != 0 && offender
                   ? static_cast<std::int16_t>(IndexOf(offender) + 1)
                   : std::int16_t{0};
  for (int team = 0; team < 2; ++team)
    if (const PlayerRecord* defender = Match.OffsideLinePlayer[team])
      o[5 + team].extra = IndexOf(defender);
  o[kReplayObjectEntries - 1].extra = Match.PeriodCode;
}

// The first PlayerCount + 3 records; the rest keep what an older capture
// left there.
void CaptureObjects(ReplayFrameWords& frame) {
  const int count = std::clamp<int>(Match.PlayerCount + 3, 0, kReplayObjectEntries);
  for (int i = 0; i < count; ++i) {
    const PlayerRecord& r = Match.MatchPlayers[i];
    ReplayObjectEntry& e = frame.Objects[i];
    e.x = r.position.x;
    e.y = r.position.y;
    e.z = r.position.z;
    e.facing_cos = r.facing_cos;
    e.facing_sin = r.facing_sin;
    e.mirrored = static_cast<std::int16_t>(r.mirrored);
    e.clip = r.clip;
    e.clock_low = static_cast<std::int16_t>(r.clip_clock & 0xffff);
    e.head_turn = r.head_turn[1];
  }
  CaptureExtraWords(frame);
}

void CaptureControllers(ReplayFrameWords& frame) {
  const std::int32_t count = ControllerSlots.ControllerCount;
  for (int k = 0; k < kFirstControllers; ++k) {
    frame.ControllerBytes[k] = 0;
    if (count <= 0 || count > kFirstControllers) continue;
    const PlayerRecord* player = ControllerSlots.Controllers[k].Player;
    const std::int16_t index = IndexOf(player);
    if (!player || index < 0) continue;
    frame.ControllerBytes[k] =
        static_cast<std::uint8_t>(GetBallHolderMarkerState(*player) * 32 + (index & 31));
  }
}

std::int16_t SaturatedHighWord(std::int32_t velocity) {
  return static_cast<std::int16_t>(std::clamp(velocity >> 8, -32768, 32767));
}

void CaptureBall(ReplayFrameWords& frame) {
  const BallStateRecord& ball = Ball.BallState;
  frame.BallPosition[0] = ball.position.x;
  frame.BallPosition[1] = ball.position.y;
  frame.BallPosition[2] = ball.position.z;
  frame.KickFlag = Match.KickFlag;
  frame.BallVelocity[0] = SaturatedHighWord(ball.velocity_x);
  frame.BallVelocity[1] = SaturatedHighWord(ball.velocity_y);
  frame.BallVelocity[2] = SaturatedHighWord(ball.velocity_z);
  frame.HolderIndex = IndexOf(Match.BallHolder);
  frame.RollAngle = Ball.roll_angle;
  frame.KickPossession = static_cast<std::int16_t>(2 * Match.KickFlag + Match.PossessionTeam);
  frame.BallYaw = MatchGlobalWords.RandomYawAngle;
}

void CaptureMarker(ReplayFrameWords& frame) {
  const FreeKickMarkerWords& m = MatchLoop.FreeKickMarker;
  frame.MarkerPosition[0] = m.x;
  frame.MarkerPosition[1] = m.y;
  frame.MarkerPosition[2] = m.z;
  frame.MarkerPosition[3] = 0;
  frame.MarkerYaw = m.yaw;
  frame.MarkerShown = MatchLoop.FreeKickMarkerShown;
  frame.SwingingObjectAngle = MatchFrame.SwingingObjectAngle;
}

// The first two motion flags found set, in order, with their panels'
// impacts.
void CaptureNetHits(ReplayFrameWords& frame) {
  frame.NetHitNumbers[0] = frame.NetHitNumbers[1] = 0;
  int kept = 0;
  for (int flag = 0; flag < kNetMotionFlagCount && kept < 2; ++flag) {
    if (GoalNets.NetMotionFlags[flag] == 0) continue;
    const NetImpact impact = ReadNetImpact(GoalNets.records[flag % kNetPanelCount]);
    ReplayNetHit& hit = frame.NetHits[kept];
    std::copy(std::begin(impact.p1), std::end(impact.p1), hit.p1);
    std::copy(std::begin(impact.p2), std::end(impact.p2), hit.p2);
    hit.band = impact.band;
    hit.kind = impact.kind;
    frame.NetHitNumbers[kept] = static_cast<std::int16_t>(flag + 1);
    ++kept;
  }
}

}  // namespace

void ResetReplayRing() { ReplayRing = ReplayRingBlock{}; }

void ClearReplayKeepFlags() {
  for (ReplayFrameWords& frame : ReplayRing.Frames) frame.Keep = 0;
}

void CaptureReplayFrame(ReplayFrameWords& frame) {
  frame.Keep = KeepFlag();
  CaptureObjects(frame);
  CaptureControllers(frame);
  CaptureBall(frame);
  CaptureMarker(frame);
  CaptureNetHits(frame);
}

// Least form until the playback comes in.
void ApplyReplayFrame(const ReplayFrameWords&, std::int32_t) {}

// Least form until the keep rule comes in: every tick moves the write slot
// on, as the ring did before.
void RecordReplayFrame(bool take_previous_camera) {
  if (take_previous_camera) MatchView.PreviousCamera = MatchView.Current;
  if (ReplayRing.OldestSlot >= 0) {
    ReplayRing.PreviousCapture = ReplayRing.Frames[ReplayRing.WriteSlot];
    ReplayRing.HasPreviousCapture = 1;
    ReplayRing.WriteSlot = NextSlot(ReplayRing.WriteSlot);
  }
  ReplayRing.LastCapturedSlot = ReplayRing.WriteSlot;
  CaptureReplayFrame(ReplayRing.Frames[ReplayRing.WriteSlot]);
  if (ReplayRing.OldestSlot < 0) {
    ReplayRing.OldestSlot = ReplayRing.WriteSlot;
  } else if (ReplayRing.WriteSlot == ReplayRing.OldestSlot) {
    ReplayRing.OldestSlot = NextSlot(ReplayRing.OldestSlot);
  }
}

void RetakeReplayFrame() {
  MatchView.PreviousCamera = MatchView.Current;
  if (ReplayRing.OldestSlot < 0) {
    RecordReplayFrame(false);
    return;
  }
  ReplayRing.LastCapturedSlot = ReplayRing.WriteSlot;
  CaptureReplayFrame(ReplayRing.Frames[ReplayRing.WriteSlot]);
}

const ReplayFrameWords* GetReplayFrame(std::int32_t offset) {
  const ReplayRingBlock& ring = ReplayRing;
  if (ring.OldestSlot < 0 || offset >= kReplayRingFrames || offset <= -kReplayRingFrames)
    return nullptr;
  const std::int32_t back = (ring.LastCapturedSlot - ring.OldestSlot + kReplayRingFrames) % kReplayRingFrames;
  const std::int32_t ahead = (ring.WriteSlot - ring.LastCapturedSlot + kReplayRingFrames) % kReplayRingFrames;
  if (offset < -back || offset > ahead) return nullptr;
  return &ring.Frames[(ring.LastCapturedSlot + offset + kReplayRingFrames) % kReplayRingFrames];
}

std::int32_t ReplayFramesHeld() {
  const ReplayRingBlock& ring = ReplayRing;
  if (ring.OldestSlot < 0) return 0;
  return (ring.WriteSlot - ring.OldestSlot + kReplayRingFrames) % kReplayRingFrames + 1;
}

const ReplayFrameWords* FigureBlendFrame() {
  if (ReplayPlayPending() && ReplayRing.ReadSlot >= 0 && ReplayRing.OldestSlot >= 0 &&
      ReplayRing.ReadSlot != ReplayRing.OldestSlot)
    return &ReplayRing.Frames[(ReplayRing.ReadSlot + kReplayRingFrames - 1) % kReplayRingFrames];
  return ReplayRing.HasPreviousCapture ? &ReplayRing.PreviousCapture : nullptr;
}

const ReplayFrameWords* ReplayShownFrame() {
  const std::int32_t slot = ReplayRing.ReadSlot;
  return slot >= 0 && slot < kReplayRingFrames ? &ReplayRing.Frames[slot] : nullptr;
}

// Least forms until the playback comes in: the plays end at once, so the
// match goes on.
void SetReplayStart() {}
void AdvanceReplayPlayback() { ReplayState.PlaysLeft = 0; }
void PlayReplayFrame() { ReplayState.PlaysLeft = 0; }

void RequestReplayStepForward() { ReplayState.StepForwardRequest = 1; }
void RequestReplayStepBack() { ReplayState.StepBackRequest = 1; }
