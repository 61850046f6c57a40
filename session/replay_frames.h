// The ticks the replay keeps, as far as the match engine reads them back.
#pragma once

#include <cstdint>

#include "match/presentation_hooks.h"

// The kept tick `offset` ticks back from the newest (0 newest, negative
// older); null outside the ring.
const ReplayFrameWords* GetReplayFrame(std::int32_t offset);
