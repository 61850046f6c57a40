// The front end's clock, its click and screen sounds from data\fefx.mad,
// and its one looping music stream.
#pragma once

#include <cstdint>

struct FrontEndClockBlock {
  std::uint32_t GameClock = 0;  // the tick count in milliseconds
};
inline FrontEndClockBlock FrontEndClock;

struct FrontEndMusicBlock {
  std::int32_t MusicMode = 2;  // the kind the front end plays: the stream
};
inline FrontEndMusicBlock FrontEndMusic;

std::uint32_t UpdateGameClock(std::int32_t unused = 0);
// The attenuation of a sound level of the settings (0..130), in hundredths
// of a decibel: 0 at 130 and above, -10000 at its quietest.
std::int32_t SoundLevelAttenuation(std::int32_t level);
void LoadFrontEndSounds();
void FreeFrontEndSounds();
void PlayFrontEndSound(std::int32_t slot, std::int32_t loop, std::int32_t frequency,
                       std::int32_t pan = 0, std::int32_t unused = 0);
void StartFrontEndMusic(std::int32_t kind);
std::int32_t StopFrontEndMusic();
void StartMusicStream();
void SetFrontEndMusicVolume(std::int32_t attenuation);
void FadeMusicVolume(std::int32_t level, std::int32_t step);
