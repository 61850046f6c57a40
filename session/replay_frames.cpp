#include "session/replay_frames.h"

#include <algorithm>

#include "match/ball.h"
#include "match/kicks.h"
#include "match/match_state.h"
#include "match/officials.h"

namespace {

// The record's place among the match records; -1 for none.
std::int16_t IndexOf(const PlayerRecord* record) {
  for (int i = 0; i < kMatchRecordCount; ++i)
    if (record == &Match.MatchPlayers[i]) return static_cast<std::int16_t>(i);
  return -1;
}

// A pass is in flight from its kick until a player has the ball at his
// feet again.
std::int16_t PassInFlight() {
  return Match.KickFlag == 0 && Match.PassReceiver != nullptr ? 1 : 0;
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

}  // namespace

void ResetReplayRing() { ReplayRing = ReplayRingBlock{}; }

void RecordReplayFrame() {
  if (ReplayRing.Captured > 0) {
    ReplayRing.PreviousCapture = ReplayRing.Frames[ReplayRing.WriteSlot];
    ReplayRing.HasPreviousCapture = 1;
    ReplayRing.WriteSlot = (ReplayRing.WriteSlot + 1) % kReplayRingFrames;
  }
  if (ReplayRing.Captured < kReplayRingFrames) ++ReplayRing.Captured;
  ReplayFrameWords& frame = ReplayRing.Frames[ReplayRing.WriteSlot];
  frame.RestartCode = Match.RestartCode;
  frame.KickFlag = Match.KickFlag;
  frame.HolderIndex = IndexOf(Match.BallHolder);
  CaptureObjects(frame);
  const Point3& ball = Ball.BallState.position;
  frame.BallPosition[0] = ball.x;
  frame.BallPosition[1] = ball.y;
  frame.BallPosition[2] = ball.z;
}

const ReplayFrameWords* FigureBlendFrame() {
  if (ReplayPlayPending() && ReplayRing.ReadSlot >= 0 && ReplayRing.Captured > 1)
    return &ReplayRing.Frames[(ReplayRing.ReadSlot + kReplayRingFrames - 1) % kReplayRingFrames];
  return ReplayRing.HasPreviousCapture ? &ReplayRing.PreviousCapture : nullptr;
}

const ReplayFrameWords* GetReplayFrame(std::int32_t offset) {
  if (offset > 0 || -offset >= ReplayRing.Captured) return nullptr;
  const std::int32_t slot = (ReplayRing.WriteSlot + offset + kReplayRingFrames) % kReplayRingFrames;
  return &ReplayRing.Frames[slot];
}

// Least form until the replay's playback comes in: the plays end at once,
// so the match goes on.
void PlayReplayFrame() { ReplayState.PlaysLeft = 0; }

// Least forms until the replay's playback comes in: the ring keeps no tick
// apart from the others, and no replay stands paused to be stepped.
void ClearReplayKeepFlags() {}
void RequestReplayStepForward() {}
void RequestReplayStepBack() {}
