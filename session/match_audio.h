// The match's commentary and crowd sound engine, as the loop drives it.
#pragma once

#include <cstdint>

// 1 pauses the match's streams, 0 resumes them.
void PauseMatchAudio(std::int32_t pause);
// One step of the commentary: the queued phrases and names are spoken.
void UpdateCommentary();
// Queues a phrase of two parts (the second `second` after the first).
void QueueTwoPartPhrase(std::int32_t first, std::int32_t second, std::int32_t chance_class);
