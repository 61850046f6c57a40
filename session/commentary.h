// The match commentary as the match engine asks for it.
#pragma once

#include <cstdint>

struct PlayerRecord;

// A commentary request (event 0..183, chance class 1..3); it may be dropped.
void SayEvent(std::int32_t event, std::int32_t chance_class, std::int32_t force);
// An event said with chance class 2.
void SayPlayEvent(std::int32_t event);
// True while a streamed commentary phrase plays.
bool IsPhraseStreamPlaying();
// The remark at a kick-off after a goal.
void SayEarlyLeadRemark();
void CommentOnGoal(const PlayerRecord* scorer);
// Stops a spoken name that is playing.
void StopNameSample();
// Remarks after a cross, and after a long pass or a lofted kick.
void CommentOnKick(const PlayerRecord* kicker);
void CommentOnBackwardKick(const PlayerRecord* kicker);
// The remark about the fouling player at a free kick, the one at a
// penalty's award, and the score-line remarks at half and full time.
void CommentOnRestart();
void CommentOnPenaltyAward();
void CommentOnHalfTimeScore();
void CommentOnFullTimeScore();
// The remark when a thrower side-steps along the touchline.
void SayRepeatRemark();
// The remark on the match's figures as the statistics page opens.
void CommentOnMatchStatistics();
// Every restart starts the repeat counters afresh.
void ResetCommentaryRepeats();
// The crowd's background sound starts afresh (the screen has been opened).
void RestartCrowdAmbience();
// The commentary of a new match, with the load of its audio banks.
void InitialiseCommentary();
// 1 pauses the match's sounds and speech, 0 lets them go on.
void PauseMatchAudio(std::int32_t paused);
// One step of the commentary: the queued phrases and names are spoken.
void UpdateCommentary();
// Queues a phrase of two parts (the second `second` after the first).
void QueueTwoPartPhrase(std::int32_t first, std::int32_t second, std::int32_t chance_class);
