// The pitch's effect sounds and the crowd: a short queue that plays an
// effect now or a few ticks on, and the crowd's ambience, which loops,
// follows the ball along the pitch, cross-fades to another bed as play
// moves, and carries the reactions and chants over it.
#pragma once

#include <cstdint>

#include "session/audio_banks.h"

// The crowd's ambience reactions: the middle third, the ends, a free kick
// or a penalty, and a goal just scored.
inline constexpr std::int32_t kAmbienceMiddle = 1;
inline constexpr std::int32_t kAmbienceEnds = 3;
inline constexpr std::int32_t kAmbienceSetPiece = 5;
inline constexpr std::int32_t kAmbienceGoal = 11;

// The crowd's reactions (0..16): each plays one of a few crowd sounds.
struct CrowdReactionRow {
  std::int32_t count;  // sounds to choose from; 0 plays the base
  std::int32_t base;   // the first crowd sound
};
inline constexpr int kCrowdReactionCount = 17;
inline constexpr CrowdReactionRow kCrowdReactions[kCrowdReactionCount] = {
    {0, 1},  {3, 0},  {3, 3},  {1, 6},  {1, 7},  {1, 8},  {1, 9},  {1, 10}, {1, 11},
    {3, 12}, {1, 12}, {1, 1},  {1, 7},  {1, 15}, {2, 16}, {1, 18}, {1, 19}};
inline constexpr std::int32_t kCrowdChant = 2;
// A cross-fade takes this many ticks.
inline constexpr std::int32_t kCrossFadeSteps = 32;

// The crowd's voices: the looping ambience, the reaction over it, the
// chant timer, and the cross-fade from one ambience to the next.
struct CrowdChannelBlock {
  SampleVoice AmbienceVoice;
  std::int32_t AmbienceSample = 0;  // crowd sound + 1, 0 none
  std::int32_t Spare = 0;
  std::int32_t AmbienceTimer = 0;  // ticks to the next ambience change
  SampleVoice ReactionVoice;
  std::int32_t ReactionSample = 0;  // crowd sound + 1
  std::int32_t ReactionMode = 0;
  std::int32_t RepeatFlag = 0;
  std::int32_t RepeatCount = 0;
  std::int32_t ChantTimer = 0;
  std::int32_t Fading = 0;
  SampleVoice FadingOutVoice;
  SampleVoice FadingInVoice;
  std::int32_t FadingOutVolume = 0;
  std::int32_t FadingInVolume = 0;
  std::int32_t FadePhase = 0;
  std::int32_t FadeStepsLeft = 0;
};
inline CrowdChannelBlock CrowdChannel;

// Sets the pending effect sound (1..17), replacing one still pending, and
// plays it at once when its delay is 0.
void QueueSoundEffect(std::int32_t effect, std::int32_t delay_ticks);
// Plays the queued effects that are due and counts the others down.
void PlayPendingEffects();
// A crowd reaction: mode 0 plays it once over the ambience (reset flag 3
// clears the repeats), mode 1 makes it the ambience by a cross-fade.
void PlayCrowdReaction(std::int32_t reaction, std::int32_t mode, std::int32_t unused,
                       std::int32_t reset);
// One tick of the crowd: the ambience follows the ball or fades, the chants
// come and go, and the next ambience is chosen by where the ball is.
void UpdateCrowd();
// The ambience remembered starts again (after the sound was stopped).
void RestartCrowdAmbience();
