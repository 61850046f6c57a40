// Least form until the match audio comes in: nothing plays.
#include "session/match_sounds.h"

void QueueSoundEffect(std::int32_t, std::int32_t) {}
void PlayCrowdReaction(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
