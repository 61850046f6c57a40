// The banks themselves are least forms until they come in: no bank is
// loaded, so the load adds no step to the bar, nothing plays and there is
// nothing to free.
#include "session/audio_banks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/data_files.h"
#include "platform/wave_files.h"
#include "records/mad_files.h"

namespace {

// Equal letter case aside, up to the first zero or the name's 16th byte.
bool SameEntryName(const char (&entry)[kMadEntryNameLength], const char* name) {
  for (int i = 0; i < kMadEntryNameLength; ++i) {
    const auto a = static_cast<unsigned char>(entry[i]), b = static_cast<unsigned char>(name[i]);
    if (std::tolower(a) != std::tolower(b)) return false;
    if (a == 0) return true;
  }
  return true;
}

// From the start of the file: the first entry's offset is the directory's
// size; a directory that claims more than the file holds is no directory.
bool ReadDirectory(std::FILE* bank, std::vector<MadNamedEntry>& entries) {
  MadNamedEntry first;
  if (std::fseek(bank, 0, SEEK_SET) != 0 || std::fread(&first, sizeof first, 1, bank) != 1 ||
      std::fseek(bank, 0, SEEK_SET) != 0)
    return false;
  const long length = GetFileLength(bank);
  if (length < 0 || first.offset > static_cast<unsigned long>(length)) return false;
  entries.resize(first.offset / sizeof(MadNamedEntry));
  return std::fread(entries.data(), sizeof(MadNamedEntry), entries.size(), bank) == entries.size();
}

}  // namespace

std::int32_t FindMadEntry(std::FILE* bank, const char* name) {
  // A longer name than an entry holds is no entry's.
  if (!bank || !name || std::strlen(name) > kMadEntryNameLength) return -1;
  std::vector<MadNamedEntry> entries;
  const bool read = ReadDirectory(bank, entries);
  std::fseek(bank, 0, SEEK_SET);
  if (!read) return -1;
  for (const MadNamedEntry& entry : entries)
    if (SameEntryName(entry.name, name))
      return entry.offset <= static_cast<std::uint32_t>(INT32_MAX)
                 ? static_cast<std::int32_t>(entry.offset)
                 : -1;
  return -1;
}

std::string NamedBankFault(std::FILE* bank) {
  if (!bank) return "cannot be read";
  std::vector<MadNamedEntry> entries;
  if (!ReadDirectory(bank, entries) || entries.empty()) {
    std::fseek(bank, 0, SEEK_SET);
    return "no whole directory";
  }
  const long length = GetFileLength(bank);
  const std::uint64_t directory = entries.size() * sizeof(MadNamedEntry);
  std::string fault;
  for (std::size_t i = 0; i < entries.size() && fault.empty(); ++i) {
    const MadNamedEntry& entry = entries[i];
    const std::string which = "entry " + std::to_string(i);
    if (entry.offset < directory ||
        std::uint64_t{entry.offset} + entry.size > static_cast<std::uint64_t>(length))
      fault = which + " lies outside the file";
    else if (const char* wave = WaveImageFault(bank, entry.offset, entry.size))
      fault = which + ": " + wave;
  }
  std::fseek(bank, 0, SEEK_SET);
  return fault;
}

// 1000 ln 1.5 / ln((130 - L) / 131), truncated: the logarithm of 0 at the
// loudest level is never taken.
std::int32_t SoundLevelAttenuation(std::int32_t level) {
  if (level >= kLoudestSoundLevel) return 0;
  const double attenuation = 1000.0 * std::log(1.5) /
                             std::log(static_cast<double>(kLoudestSoundLevel - level) / 131.0);
  return static_cast<std::int32_t>(std::clamp(attenuation, double{kSilentVolume}, 0.0));
}

void SetMatchVolumes(const MatchSettings&) {}
std::string AudioBankPath(AudioBank, std::int32_t, std::int32_t, const char*) { return {}; }
void BuildAudioBankPaths() {}
void LoadAudioBanks() {}
void LoadEffectBank() {}
void LoadCrowdBank() {}
void LoadPlayerNameBank() {}
void LoadPhraseDirectory() {}
void OpenPhraseStream() {}
void ClosePhraseStream() {}
void FreeAudioBanks() {}
std::int32_t CountAudioLoadSteps() { return 0; }
std::int32_t PhraseEntryNumber(std::int32_t, std::int32_t) { return -1; }
void PlaySpeechItem(SpeechHandle* out, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, std::int32_t) {
  if (out) *out = SpeechHandle{};
}
void StopSpeech(const SpeechHandle&) {}
std::int32_t IsSpeechPlaying(const SpeechHandle&) { return 0; }
std::int32_t StartPhraseStream(SpeechHandle* out, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t, std::int32_t) {
  if (out) *out = SpeechHandle{};
  return 0;
}
void SetPhraseStreamVolume(std::int32_t) {}
SampleVoice PlayEffectSample(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  return kNoVoice;
}
SampleVoice PlayCrowdSample(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  return kNoVoice;
}
std::int32_t IsVoiceActive(SampleVoice) { return 0; }
void StopSampleVoice(SampleVoice) {}
void SetSampleVoiceVolume(SampleVoice, std::int32_t) {}
void SetCrowdVoiceVolume(SampleVoice, std::int32_t) {}
