#include "frontend/front_end_sounds.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "frontend/front_end_drawing.h"
#include "frontend/front_end_loop.h"
#include "frontend/settings_file.h"
#include "host/crt/crt.h"
#include "host/win32/win32.h"
#include "platform/data_files.h"
#include "platform/sound.h"
#include "platform/wave_files.h"
#include "platform/surfaces.h"
#include "session/audio_banks.h"

namespace {

constexpr std::uint32_t kMusicRate = 44100;
constexpr std::uint32_t kFadeWaitStepMs = 10;

bool SoundOutputOpen() { return ExSound.ExDirectSound.open; }

// Sound calls must not run under a surface lock: a locked back buffer is
// let go around `call` and locked again, its pixels' address refreshed.
template <typename Call>
void OutsideBackBufferLock(Call call) {
  if (!ExSurfaces.back_locked) {
    call();
    return;
  }
  ExUnlockBackBuffer();
  call();
  LockFrontEndBackBuffer();
}

// Rests `ms` of GameClock, showing frames and pumping messages.
void WaitShowingFrames(std::uint32_t ms) {
  const std::uint32_t start = UpdateGameClock();
  for (;;) {
    PumpFrontEndMessages();
    if (GameClockSince(start) >= ms) return;
    win32::Sleep(kFadeWaitStepMs);
  }
}

}  // namespace

std::uint32_t UpdateGameClock(std::int32_t) {
  FrontEndClock.GameClock = win32::GetTickCount();
  return FrontEndClock.GameClock;
}

std::uint32_t GameClockSince(std::uint32_t start) { return UpdateGameClock() - start; }

void LoadFrontEndSounds() {
  // A damaged bank is left out as a missing one is: every effect silent.
  if (std::FILE* bank = crt::fopen(kFrontEndSoundBank, "rb")) {
    const std::string fault = NamedBankFault(bank);
    std::fclose(bank);
    if (!fault.empty()) {
      ReportDamagedFileLeftOut(kFrontEndSoundBank, fault.c_str());
      return;
    }
  }
  for (std::int32_t slot = 0; slot < kFrontEndSoundCount; ++slot) {
    std::FILE* bank = crt::fopen(kFrontEndSoundBank, "rb");
    if (!bank) continue;
    // A name the bank lacks is handed on as -1, which the loader refuses:
    // that slot stays silent.
    const std::int32_t offset = FindMadEntry(bank, FrontEndSoundNames[slot]);
    ExLoadSample(slot, kFrontEndSoundBank, offset);
    std::fclose(bank);
  }
}

void FreeFrontEndSounds() {
  for (std::int32_t slot = 0; slot < kFrontEndSoundCount; ++slot) ExFreeSample(slot);
  if (SoundOutputOpen()) ExShutdownSound();
}

void PlayFrontEndSound(std::int32_t slot, std::int32_t loop, std::int32_t frequency,
                       std::int32_t pan, std::int32_t) {
  const std::int32_t level = SettingsLevels.EffectsVolume;
  if (level == 0 || !SoundOutputOpen()) return;
  const std::int32_t attenuation = SoundLevelAttenuation(level);
  OutsideBackBufferLock([&] { ExPlaySample(slot, attenuation, frequency, pan, loop); });
}

void StartFrontEndMusic(std::int32_t kind) {
  FrontEndMusicBlock& m = FrontEndMusic;
  if (m.MusicPlaying != MUSIC_NONE) StopFrontEndMusic();
  m.MusicWanted = 1;
  m.MusicPlaying = kind == MUSIC_CD || kind == MUSIC_STREAM ? kind : MUSIC_NONE;
  if (m.MusicPlaying != MUSIC_STREAM) return;
  if (!SoundOutputOpen()) {
    m.MusicPlaying = MUSIC_NONE;
    return;
  }
  StartMusicStream();
}

std::int32_t StopFrontEndMusic() {
  FrontEndMusicBlock& m = FrontEndMusic;
  m.MusicWanted = 0;
  if (m.MusicPlaying == MUSIC_NONE) return 0;
  if (m.MusicPlaying == MUSIC_STREAM) {
    if (!SoundOutputOpen()) {
      m.MusicPlaying = MUSIC_NONE;
      return 0;
    }
    // Stopped only while it is listed: the worker may have freed it.
    ExStopStream(&MusicStream);
    MusicStream = nullptr;
  }
  m.MusicPlaying = MUSIC_NONE;
  return 1;
}

void StartMusicStream() {
  // One music stream at most: the handle is never overwritten while its
  // stream plays.
  ExStopStream(&MusicStream);
  MusicStream = nullptr;
  // Damaged music is left out as missing music is: nothing plays.
  if (const char* fault = WaveFileFault(kFrontEndMusicFile)) {
    ReportDamagedFileLeftOut(kFrontEndMusicFile, fault);
    return;
  }
  OutsideBackBufferLock([] {
    ExPlayStream(&MusicStream, kFrontEndMusicFile, FrontEndMusic.MusicStreamVolume, kMusicRate, 0,
                 1, 0);
  });
}

void SetFrontEndMusicVolume(std::int32_t attenuation) {
  attenuation = std::clamp(attenuation, kSilentAttenuation, 0);
  FrontEndMusicBlock& m = FrontEndMusic;
  if (m.MusicPlaying == MUSIC_STREAM && SoundOutputOpen())
    ExSetStreamVolume(MusicStream.load(), attenuation);
  m.MusicStreamVolume = attenuation;
}

std::int32_t NextFadeLevel(std::int32_t level, std::int32_t step) {
  return std::max(level - std::max(step, 1), 0);
}

void FadeMusicVolume(std::int32_t level, std::int32_t step) {
  while (level > 0) {
    level = NextFadeLevel(level, step);
    WaitShowingFrames(kFadeStepMs);
    SetFrontEndMusicVolume(SoundLevelAttenuation(level));
  }
  SetFrontEndMusicVolume(kSilentAttenuation);
}
