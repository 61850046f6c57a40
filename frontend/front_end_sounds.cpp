// Least forms until the front end's sounds come in.
#include "frontend/front_end_sounds.h"

#include "host/win32/win32.h"
#include "platform/streams.h"

namespace {
ExStreamHandle FrontEndLeastMusic{nullptr};
}

std::uint32_t UpdateGameClock(std::int32_t) {
  FrontEndClock.GameClock = win32::GetTickCount();
  return FrontEndClock.GameClock;
}
std::int32_t SoundLevelAttenuation(std::int32_t) { return 0; }
void LoadFrontEndSounds() {}
void FreeFrontEndSounds() {}
void PlayFrontEndSound(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
// The least music: the stream at full volume, as long as the sound output
// is open.
void StartFrontEndMusic(std::int32_t kind) {
  if (kind != 2) return;
  ExPlayStream(&FrontEndLeastMusic, "data\\dunmor08.wav", 0, 22050, 0, 1, 0);
}
std::int32_t StopFrontEndMusic() {
  const bool playing = FrontEndLeastMusic.load() != nullptr;
  ExCloseStream(&FrontEndLeastMusic);
  return playing ? 1 : 0;
}
void StartMusicStream() {}
void SetFrontEndMusicVolume(std::int32_t) {}
void FadeMusicVolume(std::int32_t, std::int32_t) {}
