#include "session/replay_frames.h"

#include "match/match_state.h"

namespace {

// The holder's place among the match records; -1 for none.
std::int16_t HolderIndex() {
  const PlayerRecord* holder = Match.BallHolder;
  for (int i = 0; i < kMatchRecordCount; ++i)
    if (holder == &Match.MatchPlayers[i]) return static_cast<std::int16_t>(i);
  return -1;
}

}  // namespace

void ResetReplayRing() { ReplayRing = ReplayRingBlock{}; }

void RecordReplayFrame() {
  if (ReplayRing.Captured > 0) ReplayRing.WriteSlot = (ReplayRing.WriteSlot + 1) % kReplayRingFrames;
  if (ReplayRing.Captured < kReplayRingFrames) ++ReplayRing.Captured;
  ReplayFrameWords& frame = ReplayRing.Frames[ReplayRing.WriteSlot];
  frame.RestartCode = Match.RestartCode;
  frame.KickFlag = Match.KickFlag;
  frame.HolderIndex = HolderIndex();
}

const ReplayFrameWords* GetReplayFrame(std::int32_t offset) {
  if (offset > 0 || -offset >= ReplayRing.Captured) return nullptr;
  const std::int32_t slot = (ReplayRing.WriteSlot + offset + kReplayRingFrames) % kReplayRingFrames;
  return &ReplayRing.Frames[slot];
}

// Least form until the replay's playback comes in: the plays end at once,
// so the match goes on.
void PlayReplayFrame() { ReplayState.PlaysLeft = 0; }
