// Least forms until the commentary engine comes in: nothing is heard.
#include "session/match_audio.h"

void PauseMatchAudio(std::int32_t) {}
void UpdateCommentary() {}
void QueueTwoPartPhrase(std::int32_t, std::int32_t, std::int32_t) {}
