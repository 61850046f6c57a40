#include "session/audio_banks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/crt/crt.h"
#include "match/match_state.h"
#include "database/match_teams.h"
#include "platform/data_files.h"
#include "platform/sound.h"
#include "platform/wave_files.h"
#include "records/mad_files.h"
#include "records/match_settings.h"
#include "render/renderer_drivers.h"
#include "session/match_loading.h"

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

namespace {

std::int32_t CrowdRange(std::int32_t volume) { return std::clamp(volume, kQuietestCrowdVolume, 0); }
std::int32_t Muted(std::int32_t volume) { return volume < kMutedBelowVolume ? 1 : 0; }

}  // namespace

void SetMatchVolumes(const MatchSettings& settings) {
  AudioBanksBlock& a = AudioBanks;
  a.CrowdVolume = SoundLevelAttenuation(settings.CrowdVolume);
  a.EffectsVolume = SoundLevelAttenuation(settings.EffectsVolume);
  a.CommentaryVolume = SoundLevelAttenuation(settings.CommentaryVolume);
  a.MusicVolume = SoundLevelAttenuation(settings.MusicVolume);
  a.CrowdCeiling = CrowdRange(a.CrowdVolume);
  a.CrowdFloor = CrowdRange(a.CrowdVolume - kCrowdFloorBelow);
  a.ReactionVolume = CrowdRange(a.CrowdVolume - kReactionBelow);
  a.CurrentCrowdVolume = a.CrowdVolume;
  a.CommentaryMuted = Muted(a.CommentaryVolume);
  a.EffectsMuted = Muted(a.EffectsVolume);
  a.CrowdMuted = Muted(a.CrowdVolume);
}

// ---- Paths ----

namespace {

constexpr const char* kAudioFolder = "gamedata\\audio";

const char* LanguageFolder(std::int32_t language) {
  switch (language) {
    case LANGUAGE_FRENCH: return "fr";
    case LANGUAGE_GERMAN: return "de";
    case LANGUAGE_ITALIAN: return "it";
    default: return "en";
  }
}

const char* BankFileName(AudioBank bank) {
  switch (bank) {
    case AudioBank::Effects: return "fx.mad";
    case AudioBank::Crowd: return "cr.mad";
    case AudioBank::Names: return "nm.mad";
    case AudioBank::Phrases: return "ph.mad";
  }
  return "";
}

}  // namespace

// The effects and the crowd lie on the hard disk unless the installation is
// Compact; the speech of the language lies there only in a Maximum one.
std::string AudioBankPath(AudioBank bank, std::int32_t install_kind, std::int32_t language,
                          const char* data_path) {
  const bool speech = bank == AudioBank::Names || bank == AudioBank::Phrases;
  const bool from_cd = speech ? install_kind != INSTALL_MAXIMUM : install_kind == INSTALL_COMPACT;
  std::string path = from_cd ? std::string(data_path ? data_path : "") + "\\" : std::string();
  path += kAudioFolder;
  if (speech) path += std::string("\\") + LanguageFolder(language);
  return path + "\\" + BankFileName(bank);
}

void BuildAudioBankPaths() {
  const std::int32_t kind = ExDataFiles.InstallKind, language = ExDataFiles.GameLanguage;
  const char* cd = ExDataFiles.DataPath;
  AudioBanks.EffectBankPath = AudioBankPath(AudioBank::Effects, kind, language, cd);
  AudioBanks.CrowdBankPath = AudioBankPath(AudioBank::Crowd, kind, language, cd);
  AudioBanks.NameBankPath = AudioBankPath(AudioBank::Names, kind, language, cd);
  AudioBanks.PhraseBankPath = AudioBankPath(AudioBank::Phrases, kind, language, cd);
}

// ---- The load ----

namespace {

bool AttractMatch() { return (CurrentSettings().MatchFlags & MATCH_ATTRACT) != 0; }
bool PracticeMatch() { return (CurrentSettings().MatchFlags & MATCH_PRACTICE) != 0; }
bool SoundOpen() { return ExSound.ExDirectSound.open; }

// One step of the loading bar for each sample, while the match loads.
void StepAudioLoad() {
  if (MatchLoadingState.MatchLoading) StepLoadingBar(1);
}

// The match's own format; the attract match plays at the front end's rate in
// mono, and without the stadium's reverb.
void OpenMatchSoundOutput() {
  AudioBanksBlock& a = AudioBanks;
  ExSound.ExChosenSoundDevice = std::max(ExSound.ExSoundDeviceCount - 1, 0);
  if (SoundOpen()) {
    ExStopAllStreams();
    ExStopAllVoices();
    ExShutdownSound();
  }
  a.ReverbAvailable = 0;
  if (a.MatchAudioEnabled) {
    if (AttractMatch()) {
      ExInitialiseSound(kAttractOutputRate, 16, 1, -1);
    } else if (ExInitialiseSound(kMatchOutputRate, 16, 2, -1)) {
      a.ReverbAvailable = ExSetReverbEnvironment(kMatchReverbEnvironment) == 1 ? 1 : 0;
    }
  }
  if (!SoundOpen()) a.MatchAudioEnabled = 0;
}

// A damaged bank is left out as a missing one is, and a line names it; a
// missing one says nothing.
bool BankUsable(const std::string& path) {
  std::FILE* bank = crt::fopen(path.c_str(), "rb");
  if (!bank) return false;
  const std::string fault = NamedBankFault(bank);
  std::fclose(bank);
  if (fault.empty()) return true;
  ReportDamagedFileLeftOut(path.c_str(), fault.c_str());
  return false;
}

// Each sample of a bank into its slot, the file opened afresh for each.
void LoadNamedSamples(const std::string& path, const char* const* names, std::int32_t count,
                      std::int32_t first_slot) {
  if (!BankUsable(path)) return;
  for (std::int32_t i = 0; i < count; ++i) {
    std::FILE* bank = crt::fopen(path.c_str(), "rb");
    if (!bank) continue;
    // A name the bank lacks is handed on as -1, which the loader refuses:
    // that slot stays silent.
    ExLoadSample(first_slot + i, path.c_str(), FindMadEntry(bank, names[i]));
    StepAudioLoad();
    std::fclose(bank);
  }
}

// The squad entries of a team's starters and then its substitutes.
std::int32_t SquadEntryOf(std::int32_t team, std::int32_t k) {
  constexpr std::int32_t kStarters = 11, kSubstitutes = 5;
  return k < kStarters ? team * kStarters + k : kFirstSubstituteEntry + team * kSubstitutes + (k - kStarters);
}

}  // namespace

void LoadEffectBank() {
  LoadNamedSamples(AudioBanks.EffectBankPath, kEffectSampleNames, kEffectSampleCount,
                   kEffectSlotBase);
}

void LoadCrowdBank() {
  LoadNamedSamples(AudioBanks.CrowdBankPath, kCrowdSampleNames, kCrowdSampleCount,
                   kCrowdSlotBase);
}

void LoadPlayerNameBank() {
  const std::string& path = AudioBanks.NameBankPath;
  if (!BankUsable(path)) return;
  std::FILE* bank = crt::fopen(path.c_str(), "rb");
  if (!bank) return;
  const std::int32_t fallback = FindMadEntry(bank, kFallbackNameSample);
  for (std::int32_t team = 0; team < 2; ++team) {
    for (std::int32_t k = 0; k < kNamesPerTeam; ++k) {
      const MatchSquadEntry& entry = MatchTeams.MatchSquads[SquadEntryOf(team, k)];
      // Only a player with a squad slot has a place among the names.
      if (entry.slot >= kNamesPerTeam) continue;
      for (std::int32_t variant = 0; variant < kNameVariants; ++variant) {
        char name[kMadEntryNameLength + 1];
        std::snprintf(name, sizeof name, "NMB%c%04x.WAV", kNameVariantLetters[variant],
                      static_cast<unsigned>(entry.speech & 0xFFFFu));
        std::int32_t offset = FindMadEntry(bank, name);
        if (offset < 0) offset = fallback;
        ExLoadSample(kNameSlotBase + kNamesPerVariant * variant + kNamesPerTeam * team + entry.slot,
                     path.c_str(), offset);
        StepAudioLoad();
      }
    }
  }
  std::fclose(bank);
}

// Only the entries the directory holds are read, and an offset is kept only
// where a wave can lie: behind the directory, inside the file. A stream
// asked to start anywhere else would seek outside its file.
void LoadPhraseDirectory() {
  std::int32_t* offsets = AudioBanks.PhraseOffsets;
  std::fill(offsets, offsets + kPhraseDirectoryEntries, -1);
  std::FILE* bank = crt::fopen(AudioBanks.PhraseBankPath.c_str(), "rb");
  if (!bank) return;
  const long length = GetFileLength(bank);
  MadNamedEntry first{};
  if (length > 0 && std::fread(&first, sizeof first, 1, bank) == 1 &&
      std::fseek(bank, 0, SEEK_SET) == 0) {
    const std::uint64_t directory = first.offset - first.offset % sizeof(MadNamedEntry);
    const auto held = static_cast<std::int32_t>(
        std::min<std::uint64_t>(directory / sizeof(MadNamedEntry), kPhraseDirectoryEntries));
    const auto file = static_cast<std::uint64_t>(length);
    std::int32_t outside = 0;
    for (std::int32_t i = 0; i < held; ++i) {
      MadNamedEntry entry{};
      if (std::fread(&entry, sizeof entry, 1, bank) != 1) {
        outside += held - i;
        break;
      }
      const bool inside = entry.offset >= directory && entry.offset < file &&
                          entry.size <= file - entry.offset && entry.offset <= INT32_MAX;
      if (inside) offsets[i] = static_cast<std::int32_t>(entry.offset);
      if (!inside) ++outside;
    }
    // The phrases that are there are spoken; a damaged bank's others are
    // silent, and a line says so.
    if (outside > 0) {
      const std::string why = std::to_string(outside) + " phrases lying outside the file";
      ReportDamagedFileLeftOut(AudioBanks.PhraseBankPath.c_str(), why.c_str());
    }
  } else {
    // A bank that is there but holds not even its first entry is damaged,
    // not missing: all its phrases are silent, and a line says so.
    ReportDamagedFileLeftOut(AudioBanks.PhraseBankPath.c_str(), "no whole directory");
  }
  std::fclose(bank);
}

// A match loaded again over the last one (a test's reload) opens its stream
// afresh: the one still open is closed first, not left behind.
void OpenPhraseStream() {
  ClosePhraseStream();
  ExOpenStream(&PhraseStream, AudioBanks.PhraseBankPath.c_str());
}

void ClosePhraseStream() {
  if (PhraseStream.load()) ExCloseStream(&PhraseStream);
}

void LoadAudioBanks() {
  AudioBanksBlock& a = AudioBanks;
  BuildAudioBankPaths();
  SetMatchVolumes(CurrentSettings());
  a.NameVoice = kNoVoice;
  a.PhraseUseCounts = nullptr;
  std::fill(std::begin(a.PhraseOffsets), std::end(a.PhraseOffsets), -1);
  OpenMatchSoundOutput();
  if (!a.MatchAudioEnabled) return;
  a.PhraseUseCounts = a.PhraseUsageArea ? a.PhraseUsageArea : a.OwnPhraseUsage;
  if (a.EffectsEnabled) LoadEffectBank();
  if (a.CrowdEnabled) LoadCrowdBank();
  if (a.SpeechEnabled) {
    LoadPlayerNameBank();
    LoadPhraseDirectory();
    OpenPhraseStream();
  }
}

void FreeAudioBanks() {
  AudioBanksBlock& a = AudioBanks;
  if (a.MatchAudioEnabled) {
    ExStopAllStreams();
    ExStopAllVoices();
    for (std::int32_t slot = 0; slot < kAudioSlotCount; ++slot) ExFreeSample(slot);
    ClosePhraseStream();
    ExShutdownSound();
  }
  a.NameVoice = kNoVoice;
}

std::int32_t CountAudioLoadSteps() {
  if (AttractMatch()) return 0;
  if (PracticeMatch()) return kEffectSampleCount;
  return kAudioSlotCount;
}

// ---- Playing ----

namespace {

// The phrases spoken in the stadium's own echo.
bool PhraseInReverb(std::int32_t event) { return event == 175 || event == 176 || event == 179; }

SampleVoice VoiceOf(std::int32_t played) { return played >= 0 ? SampleVoice{played} : kNoVoice; }

}  // namespace

void PlaySpeechItem(SpeechHandle* out, std::int32_t event, std::int32_t variant,
                    std::int32_t volume, std::int32_t rate, std::int32_t pan, std::int32_t loop) {
  if (!out || variant == -1 || !AudioBanks.MatchAudioEnabled) return;
  if (event >= kFirstPhraseEvent && event <= kLastPhraseEvent) {
    const std::int32_t entry = PhraseEntry(event, variant);
    if (entry < 0) return;
    const std::int32_t offset = AudioBanks.PhraseOffsets[entry];
    if (offset < 0 || !StartPhraseStream(out, volume, rate, pan, loop, offset)) return;
    ExSetStreamReverbMix(out->stream, PhraseInReverb(event) ? 0.5f : 0.0f);
    return;
  }
  if (event < kFirstNameEvent || event > kLastNameEvent) return;
  if (variant < 0 || variant >= kNamesPerVariant) return;
  *out = SpeechHandle{SpeechHandle::Kind::Name, nullptr};
  AudioBanks.NameVoice = VoiceOf(ExPlaySample(
      kNameSlotBase + (event - kFirstNameEvent) * kNamesPerVariant + variant, volume,
      kMatchSampleRate, pan, loop));
}

void StopSpeech(const SpeechHandle& handle) {
  SampleVoice& name = AudioBanks.NameVoice;
  if (!name.IsNone()) {
    ExStopVoice(name.index);
    name = kNoVoice;
  }
  if (handle.kind == SpeechHandle::Kind::Phrase && handle.stream &&
      handle.stream == PhraseStream.load())
    ExStopStream(&PhraseStream);
}

std::int32_t IsSpeechPlaying(const SpeechHandle& handle) {
  SampleVoice& name = AudioBanks.NameVoice;
  if (!name.IsNone()) {
    if (ExIsVoicePlaying(name.index)) return 1;
    name = kNoVoice;
  }
  return handle.kind == SpeechHandle::Kind::Phrase && ExIsStreamActive(handle.stream) ? 1 : 0;
}

std::int32_t StartPhraseStream(SpeechHandle* out, std::int32_t volume, std::int32_t rate,
                               std::int32_t pan, std::int32_t loop, std::int32_t offset) {
  if (!out) return 0;
  *out = SpeechHandle{};
  if (offset < 0 || rate <= 0 ||
      !ExStartStream(&PhraseStream, volume, static_cast<std::uint32_t>(rate), pan, loop, offset))
    return 0;
  *out = SpeechHandle{SpeechHandle::Kind::Phrase, PhraseStream.load()};
  return 1;
}

void SetPhraseStreamVolume(std::int32_t volume) { ExSetStreamVolume(PhraseStream.load(), volume); }

SampleVoice PlayEffectSample(std::int32_t slot, std::int32_t volume, std::int32_t rate,
                             std::int32_t pan, std::int32_t loop) {
  if (slot < kEffectSlotBase || slot >= kEffectSlotBase + kEffectSampleCount) return kNoVoice;
  if (slot >= kFirstFullVolumeEffectSlot && slot <= kLastFullVolumeEffectSlot) volume = 0;
  return VoiceOf(ExPlaySample(slot, volume, rate, pan, loop));
}

SampleVoice PlayCrowdSample(std::int32_t crowd, std::int32_t volume, std::int32_t rate,
                            std::int32_t pan, std::int32_t loop) {
  if (crowd < 0 || crowd >= kCrowdSampleCount) return kNoVoice;
  const SampleVoice voice = VoiceOf(ExPlaySample(kCrowdSlotBase + crowd, volume, rate, pan, loop));
  if (!voice.IsNone()) ExSetVoiceReverbMix(voice.index, kCrowdReverbMix);
  return voice;
}

std::int32_t IsVoiceActive(SampleVoice voice) {
  return voice.IsNone() ? 0 : ExIsVoicePlaying(voice.index);
}

void StopSampleVoice(SampleVoice voice) {
  if (!voice.IsNone()) ExStopVoice(voice.index);
}

void SetSampleVoiceVolume(SampleVoice voice, std::int32_t volume) {
  if (!voice.IsNone()) ExSetVoiceVolume(voice.index, std::clamp(volume, kSilentVolume, 0));
}

void SetCrowdVoiceVolume(SampleVoice voice, std::int32_t volume) {
  SetSampleVoiceVolume(voice, volume);
}
