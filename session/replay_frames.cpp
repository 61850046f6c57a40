// Least form until the replay ring comes in: no tick is kept.
#include "session/replay_frames.h"

const ReplayFrameWords* GetReplayFrame(std::int32_t) { return nullptr; }
