// Least form until the action replay comes in: nothing is replayed, so
// nothing needs to be kept.
#include "session/replayed_events.h"

void AddReplayedEvent(std::int32_t, std::int32_t, std::int32_t) {}
