// Least forms until the front end's sounds come in.
#include "frontend/front_end_sounds.h"

#include "host/win32/win32.h"

std::uint32_t UpdateGameClock(std::int32_t) {
  FrontEndClock.GameClock = win32::GetTickCount();
  return FrontEndClock.GameClock;
}
std::int32_t SoundLevelAttenuation(std::int32_t) { return 0; }
void LoadFrontEndSounds() {}
void FreeFrontEndSounds() {}
void PlayFrontEndSound(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void StartFrontEndMusic(std::int32_t) {}
std::int32_t StopFrontEndMusic() { return 0; }
void StartMusicStream() {}
void SetFrontEndMusicVolume(std::int32_t) {}
void FadeMusicVolume(std::int32_t, std::int32_t) {}
