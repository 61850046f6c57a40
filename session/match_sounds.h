// The pitch effect sounds and the crowd's reactions the match engine asks for.
#pragma once

#include <cstdint>

// Sets the pending effect sound (1..17), replacing one still pending.
void QueueSoundEffect(std::int32_t effect, std::int32_t delay_ticks);
void PlayCrowdReaction(std::int32_t sample, std::int32_t mode, std::int32_t unused,
                       std::int32_t fade);
