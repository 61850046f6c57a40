#include "session/match_loop.h"

#include "match/match_tick.h"
#include "session/replay_frames.h"

void RunMatchTick() {
  UpdateMatch();
  RecordReplayFrame();
}
