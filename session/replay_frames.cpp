/*
 * Keeps the match's recent ticks in a ring of frames and plays them back by writing them over the
 * live match records. RecordReplayFrame fills the slot at WriteSlot and moves on only from a tick
 * marked Keep; SetReplayStart sets ReadSlot some ticks behind it. After that, each PlayReplayFrame
 * turns elapsed system time into due ticks, applies and draws them, and decides whether the play
 * repeats or ends. The slot cursors in ReplayRing and the FrameClock in ReplayState are shared by
 * all these steps, and a negative OldestSlot means that nothing is recorded yet.
 */
#include "session/replay_frames.h"

#include <algorithm>
#include <cmath>

#include "host/win32/win32.h"
#include "match/ball.h"
#include "match/human_control.h"
#include "match/kicks.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/player_animation.h"
#include "match/restarts.h"
#include "match/controls/controllers.h"
#include "records/network_game.h"
#include "scene/goal_nets.h"
#include "session/commentary.h"
#include "session/crowd_effects.h"
#include "session/highlights.h"
#include "session/match_camera.h"
#include "session/match_frame.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/precipitation.h"
#include "session/stadium_screen.h"

namespace {

constexpr int kFirstControllers = 4;
constexpr std::int16_t kHeadKeepsToBody = -1;  // heads keep to their bodies in replays
constexpr std::int16_t kPenaltyReplayTick = 25;  // a penalty's replay is asked for then
constexpr float kReplayTicksPerSecond = 25.0f;
// Slow replay runs at 25 * 0.4 = 10 ticks a second.
constexpr float kSlowReplayFactor = 0.4f;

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
  // With a restart pending, a tick is still kept while the stoppage timer is between 1 and 25,
  // while the countdown runs, or once the ball is placed or kicked.
  if (code != 0 && Match.KickFlag == 0 && Match.BallPlaced == 0 &&
      (celebration == 0 || celebration > 25) && countdown == 0)
    keep = 0;
  // This overrides only the test above; for the restart codes that reach the taker checks below,
  // the result can still become 0.
  if (const PlayerRecord* victim = CardScene.Other; victim && victim->action_class == ACTION_INJURED)
    keep = 1;
  const bool free_kick_counting = (code == 5 || code == 21) && countdown != 0;
  // For these codes the taker has no say, so a missing taker does not drop the tick.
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
  // A team without a defender leaves its word untouched, so it holds what this same slot held
  // before the capture, not necessarily the value of the tick before.
  for (int team = 0; team < 2; ++team)
    if (const PlayerRecord* defender = Match.OffsideLinePlayer[team])
      o[5 + team].extra = IndexOf(defender);
  o[kReplayObjectEntries - 1].extra = Match.PeriodCode;
}

// The first PlayerCount + 3 records; the rest keep what an older capture
// left there.
void CaptureObjects(ReplayFrameWords& frame) {
  // With a PlayerCount of 22 this fills 25 entries; the clamp keeps an odd count inside the entry
  // array.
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
    // Outside 1 to 4 bound controllers all four bytes stay 0.
    if (count <= 0 || count > kFirstControllers) continue;
    const PlayerRecord* player = ControllerSlots.Controllers[k].Player;
    const std::int16_t index = IndexOf(player);
    if (!player || index < 0) continue;
    // The low five bits hold the player's index and the bits above them the marker state: state 2
    // on player 9 gives 2 * 32 + 9 = 73, which splits again as 73 / 32 = 2 and 73 & 31 = 9.
    frame.ControllerBytes[k] =
        static_cast<std::uint8_t>(GetBallHolderMarkerState(*player) * 32 + (index & 31));
  }
}

// Drops the low 8 bits, rounding down, and limits the rest to 16 bits so that a fast ball cannot
// change sign: 100000 becomes 390, and 10000000, which would be 39062, becomes 32767.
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
  // Two values share one word: kick flag 1 with possession 1 gives 3. The low bit is the
  // possession as long as the team is 0 or 1.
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
  // A number of 0 means no hit, so the hit data left in an unused entry from an older capture is
  // ignored on playback.
  frame.NetHitNumbers[0] = frame.NetHitNumbers[1] = 0;
  int kept = 0;
  for (int flag = 0; flag < kNetMotionFlagCount && kept < 2; ++flag) {
    if (GoalNets.NetMotionFlags[flag] == 0) continue;
    // A panel has one flag at its own number and a second kNetPanelCount further on; the remainder
    // leads both to the same panel record.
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

// The remainder of a negative number is negative in C++, so the ring size is added and the
// remainder taken again: slot -3 becomes the third slot from the ring's end. NextSlot needs no
// such care, since it only counts up.
std::int32_t WrappedSlot(std::int32_t slot) {
  return ((slot % kReplayRingFrames) + kReplayRingFrames) % kReplayRingFrames;
}

void ApplyObjects(const ReplayFrameWords& frame) {
  const int count = std::clamp<int>(Match.PlayerCount + 3, 0, kReplayObjectEntries);
  for (int i = 0; i < count; ++i) {
    PlayerRecord& r = Match.MatchPlayers[i];
    const ReplayObjectEntry& e = frame.Objects[i];
    r.position = {e.x, e.y, e.z};
    r.facing_cos = e.facing_cos;
    r.facing_sin = e.facing_sin;
    r.mirrored = static_cast<std::uint16_t>(e.mirrored);
    r.clip = e.clip;
    r.clip_clock = e.clock_low;  // the kept 16 bits, sign-extended
    // The head turn kept in the entry is not written back to the record here.
    r.head_turn[3] = kHeadKeepsToBody;
  }
}

void ApplyBallAndMarker(const ReplayFrameWords& frame) {
  Ball.BallState.position = {frame.BallPosition[0], frame.BallPosition[1], frame.BallPosition[2]};
  Ball.roll_angle = frame.RollAngle;
  Match.PeriodCode = frame.PeriodCode();
  FreeKickMarkerWords& m = MatchLoop.FreeKickMarker;
  m.x = frame.MarkerPosition[0];
  m.y = frame.MarkerPosition[1];
  m.z = frame.MarkerPosition[2];
  m.yaw = frame.MarkerYaw;
  MatchLoop.FreeKickMarkerShown = frame.MarkerShown;
  MatchFrame.SwingingObjectAngle = frame.SwingingObjectAngle;
}

// A kept net hit: its motion flag set again, the impact back in its panel
// and, unless stepping, the panel deformed by it.
void ApplyNetHit(const ReplayNetHit& hit, std::int16_t number, std::int32_t stepping) {
  // Numbers are the flag's index + 1, so 0, an empty entry, stops here.
  if (number < 1 || number > kNetMotionFlagCount) return;
  GoalNets.NetMotionFlags[number - 1] = 1;
  NetPanel& panel = GoalNets.records[(number - 1) % kNetPanelCount];
  NetImpact impact;
  std::copy(std::begin(hit.p1), std::end(hit.p1), impact.p1);
  std::copy(std::begin(hit.p2), std::end(hit.p2), impact.p2);
  impact.band = hit.band;
  impact.kind = hit.kind;
  SetNetImpact(impact, panel);
  if (stepping == 0) DeformNet(panel.band, panel);
}

// The panels a motion flag is set for show their deformed mesh.
void CopyMovingNetsToModels() {
  for (const int panel : {1, 0, 3, 2}) {
    if (GoalNets.NetMotionFlags[panel] != 0 || GoalNets.NetMotionFlags[panel + kNetPanelCount] != 0)
      CopyNetMeshToModel(GoalNets.records[panel]);
  }
}

// A new camera of the table for each automatic play, each used once a
// round; an incident's replay (no goal being celebrated) frames the pair.
void ChooseReplayCamera() {
  std::uint8_t* used = ReplayState.CameraUsed;
  // Must come before the draw below, which repeats until it meets an unused camera and would never
  // end if all were used.
  if (std::all_of(used, used + kAutoReplayCameraCount, [](std::uint8_t u) { return u != 0; }))
    std::fill(used, used + kAutoReplayCameraCount, std::uint8_t{0});
  std::int32_t pick = RandomBelow(kAutoReplayCameraCount);
  while (used[pick] != 0) pick = RandomBelow(kAutoReplayCameraCount);
  used[pick] = 1;
  MatchCamera.CurrentCameraMode = kAutoReplayCameraModes[pick];
  // The camera drawn above stays marked as used even when the incident camera takes its place.
  if (Match.StoppageTimer == 0 && ReplayState.HighlightsPlaying == 0)
    MatchCamera.CurrentCameraMode = kIncidentReplayCameraMode;
}

void StepCamera(bool with_weather) {
  // The old view has to be saved before the update, as the drawn view is made from the previous
  // and the current one.
  MatchView.PreviousCamera = MatchView.Current;
  UpdateMatchCamera();
  if (with_weather) UpdateWeather();
}

// Ticks of the system clock since the last pass, as replay ticks.
float ReplayTicksSince(std::uint32_t now) {
  // A paused match adds no time, and since RunReplayClock still renews ClockStart, the pause is
  // not made up for afterwards. Otherwise 100 ms give 2.5 ticks. The unsigned difference stays
  // right when the system's tick count wraps round.
  if (MatchLoop.MatchPaused) return 0;
  return static_cast<float>(now - ReplayState.ClockStart) * kReplayTicksPerSecond / 1000.0f;
}

void RunReplayClock() {
  ReplayStateBlock& state = ReplayState;
  const std::uint32_t now = win32::GetTickCount();
  switch (state.ReplayMode) {
    case kReplayPaused:
      // While paused, time does not move the clock, only step requests do. Stepping stays 1 on a
      // pass without a request, which keeps ApplyNetHit from deforming the net again for the same
      // tick; a step clears it so that the new tick's nets are deformed. A request in each
      // direction in one pass cancels out.
      state.Stepping = 1;
      if (state.StepForwardRequest) {
        state.FrameClock += kReplayStepFrames;
        state.StepForwardRequest = 0;
        state.Stepping = 0;
      }
      if (state.StepBackRequest) {
        state.FrameClock -= kReplayStepFrames;
        state.StepBackRequest = 0;
        state.Stepping = 0;
      }
      break;
    case kReplayAutomatic: {
      state.FrameClock += ReplayTicksSince(now) * state.SpeedFactor;
      // Adds the same whole ticks that AdvanceReplayPlayback will take as due; the fraction stays
      // in FrameClock. A clock of 2.2 counts 2 here and leaves 0.2 for the next pass.
      state.PlaybackCount += static_cast<std::int32_t>(state.FrameClock);
      const ReplayFrameWords& last = ReplayRing.Frames[WrappedSlot(ReplayRing.LastCapturedSlot)];
      MatchCamera.CloseUpPlayerIndex = last.HolderIndex;
      break;
    }
    case kReplaySlow: state.FrameClock += ReplayTicksSince(now) * kSlowReplayFactor; break;
    default: state.FrameClock += ReplayTicksSince(now); break;
  }
  state.ClockStart = now;
}

// The read slot on to the next kept tick; false when a whole round of the
// ring found none (the replay ends).
bool MoveToNextKeptFrame() {
  std::int32_t& slot = ReplayRing.ReadSlot;
  // One round at most, so a ring whose Keep flags are all 0 ends the replay instead of searching
  // forever.
  for (int passed = 0; passed < kReplayRingFrames; ++passed) {
    slot = NextSlot(slot);
    if (ReplayRing.Frames[slot].Keep) return true;
  }
  ReplayState.SearchOpen = 0;
  return false;
}

// Shows `count` kept ticks on from the read slot; an automatic play stops
// at the newest. False when the replay ended.
bool ShowDueFrames(std::int32_t count) {
  // A count of 0 or less, as after a step back, shows nothing here and still returns true.
  for (std::int32_t k = 0; k < count; ++k) {
    // PlaybackCount goes on rising while the picture rests on the newest tick, so PlayReplayFrame
    // still finds the end of the play. In the other modes reading runs on past the write slot to
    // the older ticks.
    if (ReplayState.ReplayMode == kReplayAutomatic && ReplayRing.ReadSlot == ReplayRing.WriteSlot) break;
    if (!MoveToNextKeptFrame() || ReplayState.SearchOpen == 0) {
      ReplayState.PlaysLeft = 0;
      return false;
    }
    // Every due tick is applied, not just the last, so that no net hit is skipped and the camera
    // and weather move once for each tick.
    ApplyReplayFrame(ReplayRing.Frames[ReplayRing.ReadSlot], ReplayState.Stepping);
    StepCamera(true);
    if (ReplayRing.ReadSlot == ReplayRing.WriteSlot) CopyMovingNetsToModels();
  }
  return true;
}

}  // namespace

void ResetReplayRing() {
  ReplayRing = ReplayRingBlock{};
  ReplayState.PlaysLeft = 0;
  ReplayState.FrameClock = 0;
  ReplayState.HighlightsPlaying = 0;
}

// The cursors stay where they are, so ReplayFramesHeld still counts these slots, but playback
// passes over them and the next capture takes the current write slot again.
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

// Overwrites live positions, clips, ball, period and net flags, so the match records no longer
// describe the live match afterwards.
void ApplyReplayFrame(const ReplayFrameWords& frame, std::int32_t stepping) {
  ApplyObjects(frame);
  ApplyBallAndMarker(frame);
  // Cleared first, because ApplyNetHit only sets flags and those of the tick shown before would
  // otherwise remain.
  std::fill(std::begin(GoalNets.NetMotionFlags), std::end(GoalNets.NetMotionFlags), 0);
  // Entry 4 holds the offender's index + 1, so that 0 is no incident.
  const std::int16_t offender = frame.Objects[4].extra;
  // A value of 8 points at MatchPlayers[7]. With 0 the incident words are left as they are.
  if (offender > 0 && offender <= kMatchRecordCount) {
    Match.IncidentState = 1;
    CardScene.Offender = &Match.MatchPlayers[offender - 1];
  }
  for (int k = 0; k < 2; ++k) ApplyNetHit(frame.NetHits[k], frame.NetHitNumbers[k], stepping);
}

void RecordReplayFrame(bool take_previous_camera) {
  ReplayRingBlock& ring = ReplayRing;
  if (take_previous_camera) MatchView.PreviousCamera = MatchView.Current;
  bool moved = false;
  if (ring.OldestSlot >= 0) {
    // Copied before the capture below, which writes over this very slot when the tick in it was
    // not kept.
    ring.PreviousCapture = ring.Frames[ring.WriteSlot];
    ring.HasPreviousCapture = 1;
    if (ring.Frames[ring.WriteSlot].Keep) {
      ring.WriteSlot = NextSlot(ring.WriteSlot);
      moved = true;
    }
  }
  ring.LastCapturedSlot = ring.WriteSlot;
  CaptureReplayFrame(ring.Frames[ring.WriteSlot]);
  if (ring.OldestSlot < 0) {
    ring.OldestSlot = ring.WriteSlot;
  } else if (moved && ring.WriteSlot == ring.OldestSlot) {
    ring.OldestSlot = NextSlot(ring.OldestSlot);
  }
}

// Captures nothing: it makes the newest slot the base for GetReplayFrame's offsets again, which
// playback moves along with the read slot.
void RetakeReplayFrame() {
  MatchView.PreviousCamera = MatchView.Current;
  ReplayRing.LastCapturedSlot = ReplayRing.WriteSlot;
}

const ReplayFrameWords* GetReplayFrame(std::int32_t offset) {
  const ReplayRingBlock& ring = ReplayRing;
  if (ring.OldestSlot < 0 || offset >= kReplayRingFrames || offset <= -kReplayRingFrames)
    return nullptr;
  // Offsets count from LastCapturedSlot and may not leave the recorded stretch: with the oldest at
  // 2, the last captured at 6 and the write slot at 8, offsets from -4 to 2 are valid and others
  // give null.
  const std::int32_t back = (ring.LastCapturedSlot - ring.OldestSlot + kReplayRingFrames) % kReplayRingFrames;
  const std::int32_t ahead = (ring.WriteSlot - ring.LastCapturedSlot + kReplayRingFrames) % kReplayRingFrames;
  if (offset < -back || offset > ahead) return nullptr;
  return &ring.Frames[(ring.LastCapturedSlot + offset + kReplayRingFrames) % kReplayRingFrames];
}

std::int32_t ReplayFramesHeld() {
  const ReplayRingBlock& ring = ReplayRing;
  if (ring.OldestSlot < 0) return 0;
  // Both ends count: oldest 3 and write slot 5 make 3 ticks, while oldest 3 and write slot 2 make
  // a full ring.
  return (ring.WriteSlot - ring.OldestSlot + kReplayRingFrames) % kReplayRingFrames + 1;
}

const ReplayFrameWords* FigureBlendFrame() {
  // The oldest slot is left out because the slot before it does not hold the tick that came
  // before.
  if (ReplayPlayPending() && ReplayRing.ReadSlot >= 0 && ReplayRing.OldestSlot >= 0 &&
      ReplayRing.ReadSlot != ReplayRing.OldestSlot)
    return &ReplayRing.Frames[(ReplayRing.ReadSlot + kReplayRingFrames - 1) % kReplayRingFrames];
  return ReplayRing.HasPreviousCapture ? &ReplayRing.PreviousCapture : nullptr;
}

const ReplayFrameWords* ReplayShownFrame() {
  const std::int32_t slot = ReplayRing.ReadSlot;
  return slot >= 0 && slot < kReplayRingFrames ? &ReplayRing.Frames[slot] : nullptr;
}

void SetReplayStart() {
  ReplayStateBlock& state = ReplayState;
  state.PlaybackCount = 0;
  state.FramesToPlay = 0;
  if (state.ReplayMode == kReplayAutomatic)
    state.FramesToPlay = Match.PenaltyTimer == kPenaltyReplayTick ? kPenaltyReplayFrames : kAutomaticReplayFrames;
  // Never before the oldest tick the ring holds.
  const std::int32_t back = std::clamp(state.FramesToPlay, 0, std::max(ReplayFramesHeld() - 1, 0));
  state.StartOffset = back;
  ReplayRing.ReadSlot = WrappedSlot(ReplayRing.WriteSlot - back);
  // Must precede ApplyReplayFrame, which clears the motion flags that tell which panels to copy.
  CopyMovingNetsToModels();
  ApplyReplayFrame(ReplayRing.Frames[ReplayRing.ReadSlot], 0);
  if (state.ReplayMode == kReplayAutomatic) ChooseReplayCamera();
  // Snap is on for this one update only, and the previous view is then made equal to the new one,
  // so the first picture does not glide over from the old camera.
  MatchLoop.CameraSnap = 1;
  UpdateMatchCamera();
  UpdateWeather();
  MatchView.PreviousCamera = MatchView.Current;
  MatchLoop.CameraSnap = 0;
}

void AdvanceReplayPlayback() {
  ReplayStateBlock& state = ReplayState;
  state.Stepping = 0;
  if (ReplayRing.ReadSlot < 0) {
    state.PlaysLeft = 0;
    return;
  }
  RunReplayClock();
  const auto due = static_cast<std::int32_t>(state.FrameClock);
  // A step back moves the slot directly, without looking at the Keep flags.
  if (due < 0) ReplayRing.ReadSlot = WrappedSlot(ReplayRing.ReadSlot + due);
  if (MatchLoop.MatchPaused) StepCamera(false);
  // After a long gap the ticks shown are limited to one round of the ring, but the whole due count
  // is taken off the clock below, so no backlog remains.
  if (!ShowDueFrames(std::min(due, kReplayRingFrames))) return;
  if (state.ReplayMode == kReplayPaused) StepCamera(true);
  state.FrameClock -= static_cast<float>(due);
  // A clock of 2.6 shows two ticks and leaves 0.6 as the fraction; after a step back the rest can
  // be negative, hence the absolute value.
  MatchLoop.InterpolationFraction = std::fabs(state.FrameClock);
  ReplayRing.LastCapturedSlot = WrappedSlot(ReplayRing.ReadSlot - 1);
  // Needed when no tick was due or the slot went back, since ShowDueFrames then applied nothing.
  ApplyReplayFrame(ReplayRing.Frames[ReplayRing.ReadSlot], state.Stepping);
}

void PlayReplayFrame() {
  MatchLoop.CameraSnap = 0;
  UpdateReplayCommentary();
  AdvanceReplayPlayback();
  UpdateCrowdEffects();
  DrawMatchFrame();
  PresentMatchFrame();
  AnimateStadiumScreen();
  ReplayStateBlock& state = ReplayState;
  // The count must pass FramesToPlay, not just reach it. SetReplayStart sets it to 0 again for the
  // next play.
  if (state.ReplayMode == kReplayAutomatic && state.PlaybackCount > state.FramesToPlay) {
    state.PlaysLeft = std::max(state.PlaysLeft - 1, 0);
    if (state.PlaysLeft > 0) {
      SetReplayStart();  // the next play, with a new camera
      return;
    }
  } else if (state.PlaysLeft > 0) {
    return;
  }
  // In these two cases the replay is not ended from here, even with no plays left.
  if (NetworkMatch() || state.HighlightsPlaying) return;
  EndInstantReplay();
}

// Only sets a flag, which RunReplayClock takes up in paused mode; several requests before that
// count as one step.
void RequestReplayStepForward() { ReplayState.StepForwardRequest = 1; }
void RequestReplayStepBack() { ReplayState.StepBackRequest = 1; }
