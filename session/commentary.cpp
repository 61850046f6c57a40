// Least form until the commentary comes in: nothing is said, no phrase is
// ever playing, and there is no sound to pause.
#include "session/commentary.h"

void SayEvent(std::int32_t, std::int32_t, std::int32_t) {}
void SayPlayEvent(std::int32_t) {}
bool IsPhraseStreamPlaying() { return false; }
void SayEarlyLeadRemark() {}
void CommentOnGoal(const PlayerRecord*) {}
void StopNameSample() {}
void CommentOnKick(const PlayerRecord*) {}
void CommentOnBackwardKick(const PlayerRecord*) {}
void CommentOnRestart() {}
void CommentOnPenaltyAward() {}
void CommentOnHalfTimeScore() {}
void CommentOnFullTimeScore() {}
void SayRepeatRemark() {}
void CommentOnMatchStatistics() {}
void ResetCommentaryRepeats() {}
void RestartCrowdAmbience() {}
void InitialiseCommentary() {}
void PauseMatchAudio(std::int32_t) {}
void UpdateCommentary() {}
void QueueTwoPartPhrase(std::int32_t, std::int32_t, std::int32_t) {}
