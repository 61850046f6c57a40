// A match heard on the sound stand-in: small banks of every kind written
// into a folder (effects, crowd, a fallback name, and a phrase bank whose
// 2053 entries all speak one short phrase), and the sound devices and the
// stream worker opened as the program's start opens them. Tests and the
// benchmark share it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/dsound/dsound.h"
#include "platform/sound.h"
#include "platform/streams.h"
#include "platform/wave_test_support.h"
#include "records/mad_files.h"
#include "session/audio_banks.h"

namespace commentary_sound {

inline std::string Wave(std::size_t bytes, std::uint32_t rate) {
  wave_fixture::Format format;
  format.rate = rate;
  return wave_fixture::Image(format, wave_fixture::Pattern(bytes));
}

// A bank's image: the directory, then the waves its entries point at, each
// entry at `wave_of[i]` of `waves`.
inline std::string BankImage(const std::vector<std::string>& names,
                             const std::vector<std::string>& waves,
                             const std::vector<std::size_t>& wave_of) {
  const std::uint32_t directory = static_cast<std::uint32_t>(names.size() * sizeof(MadNamedEntry));
  std::vector<std::uint32_t> offsets;
  std::uint32_t at = directory;
  for (const std::string& wave : waves) {
    offsets.push_back(at);
    at += static_cast<std::uint32_t>(wave.size());
  }
  std::string image(directory, '\0');
  for (std::size_t i = 0; i < names.size(); ++i) {
    MadNamedEntry entry{};
    std::snprintf(entry.name, sizeof entry.name, "%s", names[i].c_str());
    entry.offset = offsets[wave_of[i]];
    entry.size = static_cast<std::uint32_t>(waves[wave_of[i]].size());
    std::memcpy(image.data() + i * sizeof entry, &entry, sizeof entry);
  }
  for (const std::string& wave : waves) image += wave;
  return image;
}

// Each name its own wave, a little longer than the one before.
inline std::string NamedBank(const char* const* names, int count, std::size_t bytes) {
  std::vector<std::string> list, waves;
  std::vector<std::size_t> wave_of;
  for (int i = 0; i < count; ++i) {
    list.emplace_back(names[i]);
    waves.push_back(Wave(bytes + 2 * static_cast<std::size_t>(i), kMatchSampleRate));
    wave_of.push_back(static_cast<std::size_t>(i));
  }
  return BankImage(list, waves, wave_of);
}

// Every entry of the directory speaks the one phrase behind it.
inline std::string PhraseBank(std::size_t phrase_bytes) {
  std::vector<std::string> names;
  for (int i = 0; i < kPhraseDirectoryEntries; ++i) names.push_back("p" + std::to_string(i) + ".wav");
  return BankImage(names, {Wave(phrase_bytes, kPhraseRate)},
                   std::vector<std::size_t>(names.size(), 0));
}

// A bank file in place of whatever the folder links there.
inline void WriteBank(const std::filesystem::path& path, const std::string& image) {
  std::filesystem::remove(path);
  std::ofstream(path, std::ios::binary).write(image.data(), static_cast<std::streamsize>(image.size()));
}

// The game's data folder in `game`, in whatever letter case it has there.
inline std::filesystem::path DataFolder(const std::filesystem::path& game) {
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(game, missing)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (name == "gamedata") return entry.path();
  }
  return game / "gamedata";
}

// The four English banks of an installation of the Maximum kind in `game`.
// A phrase lasts `phrase_ms` of the clock.
inline void WriteBanks(const std::filesystem::path& game, int phrase_ms = 400) {
  const std::filesystem::path audio = DataFolder(game) / "audio";
  std::filesystem::create_directories(audio / "en");
  WriteBank(audio / "fx.mad", NamedBank(kEffectSampleNames, kEffectSampleCount, 600));
  WriteBank(audio / "cr.mad", NamedBank(kCrowdSampleNames, kCrowdSampleCount, 4000));
  const char* const fallback[] = {kFallbackNameSample};
  WriteBank(audio / "en" / "nm.mad", NamedBank(fallback, 1, 2000));
  WriteBank(audio / "en" / "ph.mad",
            PhraseBank(static_cast<std::size_t>(kPhraseRate) * 2 * phrase_ms / 1000));
}

inline bool sound_open = false;

// The devices as the program's start lists them, the stand-in's own, and
// the stream worker that plays the phrases.
inline void OpenSoundDevices() {
  sound_open = true;
  dsound::testing::Reset();
  ExSound = ExSoundBlock{};
  ExStreams = ExStreamsBlock{};
  ExEnumerateSoundDevices();
  ExInitialiseStreams();
}

inline void CloseSound() {
  if (!sound_open) return;
  sound_open = false;
  FreeAudioBanks();
  ExStopAllStreams();
  ExShutdownStreams();
  if (ExSound.ExDirectSound.open) ExShutdownSound();
  ExFreeSoundDevices();
  AudioBanks = AudioBanksBlock{};
  PhraseStream = nullptr;
}

// The volume a voice plays at, or 1 when none plays there.
inline std::int32_t VoiceVolume(SampleVoice voice) {
  if (voice.IsNone() || !ExSound.ExVoices[voice.index] || !ExSound.ExVoices[voice.index]->Buffer)
    return 1;
  dsound::LONG volume = 1;
  ExSound.ExVoices[voice.index]->Buffer->GetVolume(&volume);
  return volume;
}

}  // namespace commentary_sound
