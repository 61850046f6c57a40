// The match's commentary and crowd: events raised by the engine and by the
// commentary's own watch of the match pass a chance gate, become the more
// telling event their context makes of them, and are queued on one of two
// speech channels (the live commentary and the remarks over a replay),
// which speak phrases from the phrase bank or the ball holder's name. The
// pitch's effect sounds go through a short delayed queue, and the crowd is
// a looping ambience that follows the ball, cross-fades as play moves, and
// reacts.
//
// Presentation choices draw from the presentation's own generator
// (RandomBelow); only the triggers, which run at every tick whatever the
// sound, draw the match's. Without match audio nothing is queued or
// played, and the use counts of the phrases are never touched.
#pragma once

#include <cstdint>

#include "session/audio_banks.h"
#include "session/match_sounds.h"

struct PlayerRecord;

// 0..n - 1 from the presentation's generator, (rand() x n) >> 15; 0 for 0.
std::int32_t RandomBelow(std::int32_t n);

// ---- The engine's state ----

// One of the two speech channels.
struct SpeechChannel {
  std::int32_t PendingVariant = 0;  // or the name index of a name event
  std::int32_t PendingEvent = 0;    // 0 none
  std::int32_t TwoPartState = 0;    // 0 idle, 2 queued, 1 running
  std::int32_t SecondPartState = 0;  // 2 still to play, 1 done
  std::int32_t FirstEvent = 0, FirstVariant = 0;
  std::int32_t SecondEvent = 0, SecondVariant = 0;  // -1 none
  std::int32_t Priority = 0;  // 1..3 of the item pending or playing; 0 none
  std::int32_t TwoPartPriority = 0;
  SpeechHandle Handle;
};

// The speech item the platform plays: the commentary's, the replay's, or none.
inline constexpr std::int32_t kSpeechNone = 0;
inline constexpr std::int32_t kSpeechCommentary = 1;
inline constexpr std::int32_t kSpeechReplay = 2;

inline constexpr int kEffectQueueEntries = 4;
struct EffectQueueEntry {
  std::int32_t Effect = 0;  // 1..17, 0 none
  std::int32_t Delay = 0;   // ticks
};

// The pitch's marks along its length: a quarter and three quarters, a third
// and two thirds.
struct PitchMarks {
  std::int32_t Quarter = 0, ThreeQuarters = 0, Third = 0, TwoThirds = 0;
};


struct CommentaryEngineBlock {
  SpeechChannel CommentaryChannel;
  SpeechChannel ReplayCommentaryChannel;
  std::int32_t SpeechMode = kSpeechNone;
  // Set while the commentary channel speaks the holder's name excitedly.
  std::int32_t NameZ = 0;
  EffectQueueEntry EffectQueue[kEffectQueueEntries] = {};
  std::int32_t StreamsPaused = 0;
  std::int32_t AmbienceReaction = kAmbienceMiddle;
  std::int32_t PreviousAmbienceReaction = kAmbienceMiddle;
  // A goal waits for its call: taken from the engine's word each live tick.
  std::int32_t GoalPending = 0;
  PitchMarks Marks;
};
inline CommentaryEngineBlock CommentaryEngine;


// ---- Raising and queueing ----

// A commentary request (event 0..183, chance class 1..3); force skips the
// chance gate. Events outside 1..183 are never spoken.
void SayEvent(std::int32_t event, std::int32_t chance_class, std::int32_t force);
// 1 when `event` of class `chance_class` passes its gate with the draw `r`
// (0..99): a percentage p passes draws 0..p, so 25 passes 26 in 100 and 0
// still passes one.
bool PassesChanceGate(std::int32_t event, std::int32_t chance_class, std::int32_t r);
// Queues a phrase of two parts (the second after the first) on the
// commentary channel.
void QueueTwoPartPhrase(std::int32_t first, std::int32_t second, std::int32_t chance_class);
// 1 when the event was queued on the channel.
std::int32_t QueuePhrase(SpeechChannel& channel, std::int32_t event, std::int32_t priority);
// The variant (or name index) the event speaks, -1 for nothing.
std::int32_t MapEventToSample(std::int32_t event);
// Picks the least used variant of the event (ties by rand) from `counts`
// and counts it; through the event's map where it has one. -1 for nothing.
std::int32_t PickPhraseVariant(std::uint8_t* counts, std::int32_t event);

// ---- What the engine asks ----

// An event said with chance class 2.
void SayPlayEvent(std::int32_t event);
// True while the commentary channel's phrase is the one sounding.
bool IsPhraseStreamPlaying();
bool IsReplaySpeechPlaying();
// Stops the replay channel's item while it is the one sounding: the one
// stop the engine calls, as play resumes.
void StopReplaySpeech();
void StopNameSample();
// The remark at a kick-off after a goal.
void SayEarlyLeadRemark();
void CommentOnGoal(const PlayerRecord* scorer);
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

// ---- The session's steps ----

// The commentary of a new match, with the load of its audio banks.
void InitialiseCommentary();
// The commentary's state for a match played without sound (the engine's
// tools and tests): the triggers start afresh; nothing will be heard.
void InitialiseSilentCommentary();
// 1 pauses the match's streams, 0 lets them go on.
void PauseMatchAudio(std::int32_t paused);
// Once per live tick: the triggers, then the speech, the effects and the
// crowd.
void UpdateCommentary();
// Once per replay pass: a goal's call and the speech; never the triggers.
void UpdateReplayCommentary();
// Stops the match's music stream; none plays during a match.
void StopMatchMusic();
// Whether the sound output took the reverb environment (the score remark
// says the crowd's roar where it did).
bool ReverbAvailable();
