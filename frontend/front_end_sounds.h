// The front end's clock, its click and screen sounds from data\fefx.mad,
// and its one looping music stream.
#pragma once

#include <cstdint>

#include "platform/streams.h"
// The volume law the front end hears through, SoundLevelAttenuation, is the
// match's too.
#include "session/audio_banks.h"

inline constexpr int kFrontEndSoundCount = 13;
// The sample slot of each sound is its place here.
inline constexpr const char* FrontEndSoundNames[kFrontEndSoundCount] = {
    "icons.wav", "select.wav", "bigteam.wav", "unselect.wav", "button.wav",
    "movehigh.wav", "back.wav", "swish.wav", "ok.wav", "div.wav",
    "click.wav", "cheat.wav", "cheat2.wav"};
inline constexpr const char* kFrontEndSoundBank = "data\\fefx.mad";
inline constexpr const char* kFrontEndMusicFile = "data\\dunmor08.wav";

inline constexpr std::int32_t MUSIC_NONE = 0;
inline constexpr std::int32_t MUSIC_CD = 1;
inline constexpr std::int32_t MUSIC_STREAM = 2;

inline constexpr std::int32_t kSilentAttenuation = kSilentVolume;
// The milliseconds the music's fade rests between its steps.
inline constexpr std::uint32_t kFadeStepMs = 50;

struct FrontEndClockBlock {
  std::uint32_t GameClock = 0;  // the tick count in milliseconds
};
inline FrontEndClockBlock FrontEndClock;

struct FrontEndMusicBlock {
  std::int32_t MusicMode = MUSIC_STREAM;  // the kind the front end plays
  std::int32_t MusicPlaying = MUSIC_NONE;  // the kind started now
  std::int32_t MusicWanted = 0;  // 1 after StartFrontEndMusic, 0 after the stop
  // Hundredths of a decibel: 0 loudest, -10000 silent; the next stream
  // starts with it.
  std::int32_t MusicStreamVolume = 0;
};
inline FrontEndMusicBlock FrontEndMusic;
// The music's stream while it plays (the stream worker clears it when it
// frees the stream); kept apart, as a handle is not copied.
inline ExStreamHandle MusicStream{nullptr};

// The tick count, kept in GameClock.
std::uint32_t UpdateGameClock(std::int32_t unused = 0);
// The milliseconds since `start` by a fresh GameClock, unsigned: a wait
// that spans the clock's wrap lasts as long as any other.
std::uint32_t GameClockSince(std::uint32_t start);

// The 13 sounds into sample slots 0..12; a missing bank or entry leaves its
// slot silent.
void LoadFrontEndSounds();
// Frees them and shuts the sound output down.
void FreeFrontEndSounds();
// One sound at the effects level; nothing at level 0 or without sound.
void PlayFrontEndSound(std::int32_t slot, std::int32_t loop, std::int32_t frequency,
                       std::int32_t pan = 0, std::int32_t unused = 0);
// Music of a kind (MUSIC_NONE, MUSIC_CD, MUSIC_STREAM), what played before
// stopped; a CD never plays, as nothing opens the CD audio.
void StartFrontEndMusic(std::int32_t kind);
// 1 when music was stopped; 0 when none played or the sound output is shut.
std::int32_t StopFrontEndMusic();
// The streamed music, looping; a music stream playing before is stopped.
void StartMusicStream();
// The music volume, kept to -10000..0.
void SetFrontEndMusicVolume(std::int32_t attenuation);
// Down from `level` by `step` to 0, one step each 50 ms of frames; then
// silence.
void FadeMusicVolume(std::int32_t level, std::int32_t step);
// The next level of a fade: `step` less (at least 1), never below 0.
std::int32_t NextFadeLevel(std::int32_t level, std::int32_t step);
