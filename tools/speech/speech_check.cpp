/*
 * Checks a language's built speech banks against the phrase plan, the database and the game's own
 * loaders, and returns the faults as readable lines. Each bank's directory is read first, then its
 * waves are loaded and compared with the expected names, formats, lengths and loudness. The names
 * go through a second stage, in which the match's loader puts them into its sound slots. The
 * checks set the game's global audio and squad state as they go, and they add to one list of
 * faults, so an empty list means that nothing was found.
 */
#include "tools/speech/speech_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "database/match_teams.h"
#include "platform/errors.h"
#include "platform/sound.h"
#include "platform/wave_files.h"
#include "records/commentary_phrases.h"
#include "records/mad_files.h"
#include "session/audio_banks.h"
#include "tools/speech/phrase_catalogue.h"
#include "tools/speech/speech_banks.h"
#include "tools/speech/speech_store.h"

namespace speech {
namespace {

namespace fs = std::filesystem;

// A recording whose samples all lie this close to the middle is silent (in
// steps of an 8-bit sample).
constexpr int kSoundLevel = 12;

// Lets a unique_ptr close the file on every way out. It is not called for a null pointer, so a
// failed open needs no special case.
struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

// One wave as the game's loader reads it.
struct Wave {
  // True only for plain PCM of 8 or 16 bits; a wave in another format keeps its figures but counts
  // as not loaded.
  bool loaded = false;
  std::uint32_t rate = 0, channels = 0, bits = 0, bytes = 0;
  int peak = 0;  // of |sample - middle|, in 8-bit steps
  // Bytes over bytes a second: 11025 bytes of 8-bit mono at 22050 Hz last 0.5 s. A wave that was
  // never read has zeros here and lasts 0 s instead of dividing by zero.
  double Seconds() const {
    return rate && channels && bits ? static_cast<double>(bytes) / (rate * channels * bits / 8) : 0;
  }
};

Wave LoadWave(const fs::path& bank, std::int32_t offset) {
  Wave wave;
  std::uint32_t size = 0;
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  // A negative offset gives the empty wave without touching the file.
  if (offset < 0 || WaveLoadFile(bank.c_str(), &size, &format, &data, offset) != 0) return wave;
  wave.loaded = format->wFormatTag == 1 && (format->wBitsPerSample == 8 || format->wBitsPerSample == 16);
  wave.rate = format->nSamplesPerSec;
  wave.channels = format->nChannels;
  wave.bits = format->wBitsPerSample;
  wave.bytes = size;
  if (wave.bits == 8) {
    // 8-bit samples are unsigned with their middle at 128.
    for (std::uint32_t i = 0; i < size; ++i) wave.peak = std::max(wave.peak, std::abs(int{data[i]} - 128));
  } else {
    // 16-bit samples are signed with the high byte second, so the odd bytes alone give the level
    // in the same 8-bit steps: 0x1234 counts as 18.
    for (std::uint32_t i = 1; i < size; i += 2)
      wave.peak = std::max(wave.peak, std::abs(int{static_cast<std::int8_t>(data[i])}));
  }
  ExFree(data);
  ExFree(format);
  return wave;
}

// The bank's directory, read as the game's loaders read it: whole, and
// every entry a wave they can load.
bool ReadWholeDirectory(const fs::path& bank, std::vector<MadNamedEntry>& entries,
                        std::vector<std::string>& faults) {
  File file(std::fopen(bank.c_str(), "rb"));
  if (!file) {
    faults.push_back(bank.string() + " is missing");
    return false;
  }
  const std::string fault = NamedBankFault(file.get());
  if (!fault.empty()) {
    faults.push_back(bank.string() + ": " + fault);
    return false;
  }
  MadNamedEntry first{};
  if (std::fread(&first, sizeof first, 1, file.get()) != 1) return false;
  // The first wave starts where the directory ends, so its offset divided by the size of an entry
  // is the number of entries.
  entries.resize(first.offset / sizeof(MadNamedEntry));
  // Back to the start, since the first entry has been read already and belongs in the list too.
  std::fseek(file.get(), 0, SEEK_SET);
  return std::fread(entries.data(), sizeof(MadNamedEntry), entries.size(), file.get()) == entries.size();
}

std::string NameOf(const MadNamedEntry& entry) {
  // A name may fill its field without a terminator, so the search stops at the field's end.
  return std::string(entry.name, std::find(entry.name, entry.name + sizeof entry.name, '\0'));
}

// The three remark maps give a phrase number for each slot. Every number must lead to an entry
// within the block meant for its event, both ends included.
void CheckMapBlocks(std::vector<std::string>& faults) {
  struct Block {
    int event;
    const std::uint8_t* values;
    std::size_t count;
    PhraseBlock block;
  };
  const Block blocks[] = {
      {kScoreRemarkEvent, ScoreRemarkMap.data(), ScoreRemarkMap.size(), kScoreRemarkBlock},
      {kClockRemarkEvent, ClockRemarkMap.data(), ClockRemarkMap.size(), kClockRemarkBlock},
      {kWeatherRemarkEvent, WeatherRemarkMap.data(), WeatherRemarkMap.size(), kWeatherRemarkBlock},
  };
  for (const Block& b : blocks) {
    for (std::size_t slot = 0; slot < b.count; ++slot) {
      // Zero means that the slot says nothing. Other values count from 1, so one is taken off
      // before the lookup: a 3 asks for phrase 2 of the event.
      if (b.values[slot] == 0) continue;
      const int entry = PhraseEntry(b.event, b.values[slot] - 1);
      if (entry < b.block.first_entry || entry > b.block.last_entry)
        faults.push_back("event " + std::to_string(b.event) + " slot " + std::to_string(slot) +
                         " speaks entry " + std::to_string(entry) + ", outside its block");
    }
  }
}

void CheckPhrases(const fs::path& bank, std::vector<std::string>& faults) {
  std::vector<MadNamedEntry> entries;
  if (!ReadWholeDirectory(bank, entries, faults)) return;
  // The loop below indexes the directory by entry number up to the expected count, so a bank of
  // another size ends the check here.
  if (entries.size() != kPhraseEntryCount) {
    faults.push_back("ph.mad holds " + std::to_string(entries.size()) + " entries, not " +
                     std::to_string(kPhraseEntryCount));
    return;
  }
  // The offsets the match streams its phrases from.
  AudioBanks.PhraseBankPath = bank.string();
  // Takes no argument: the bank's path has to be in the global before this call.
  LoadPhraseDirectory();
  const EntryEvents reach = EventsReachingEntries();
  std::set<std::int32_t> silences;
  std::map<std::int32_t, Wave> waves;  // by offset: a shared recording is read once
  for (int entry = 0; entry < kPhraseEntryCount; ++entry) {
    const std::string which = "phrase " + std::to_string(entry);
    if (NameOf(entries[static_cast<std::size_t>(entry)]) != PhraseEntryName(entry))
      faults.push_back(which + " is called " + NameOf(entries[static_cast<std::size_t>(entry)]));
    const std::int32_t offset = AudioBanks.PhraseOffsets[entry];
    // The sign is tested first, because the cast would turn a negative offset into a large
    // positive one.
    if (offset < 0 || static_cast<std::uint32_t>(offset) != entries[static_cast<std::size_t>(entry)].offset) {
      faults.push_back(which + ": the match finds no wave at its offset");
      continue;
    }
    auto found = waves.find(offset);
    if (found == waves.end()) found = waves.emplace(offset, LoadWave(bank, offset)).first;
    const Wave& wave = found->second;
    if (!wave.loaded || wave.rate != kPhraseRate || wave.channels != 1) {
      faults.push_back(which + " is no mono wave of " + std::to_string(kPhraseRate) + " Hz");
      continue;
    }
    // A wave that is too long is still tested for sound, so one entry can bring several faults.
    if (wave.Seconds() > kLongestPhraseSeconds)
      faults.push_back(which + " lasts " + std::to_string(wave.Seconds()) + " s");
    const bool reached = !reach[static_cast<std::size_t>(entry)].empty();
    // With a level of 12, a recording whose samples stay between 116 and 140 counts as silent.
    if (reached && wave.peak <= kSoundLevel) faults.push_back(which + " is reached and silent");
    if (!reached) {
      if (wave.peak > kSoundLevel) faults.push_back(which + " is reached by nothing and sounds");
      // Collects offsets, not contents: two identical silences stored separately count as two.
      silences.insert(offset);
    }
  }
  if (silences.size() > 1)
    faults.push_back("the unreached phrases hold " + std::to_string(silences.size()) + " silences, not one");
}

// The names of up to 32 speech ids loaded into the match's name slots by
// the game's own loader, as the players of both squads; each slot must hold
// that id's own recording, not the fallback.
void LoadNamesAsSquads(const fs::path& bank, const std::vector<SpokenName>& names, std::size_t first,
                       const std::map<std::string, Wave>& expected, std::vector<std::string>& faults) {
  MatchTeams = MatchSquadBlock{};
  for (MatchSquadEntry& entry : MatchTeams.MatchSquads) entry.slot = 0xFF;  // no name slot
  // The last batch may be short: of 40 names, the one starting at 32 holds 8.
  const std::size_t count = std::min<std::size_t>(names.size() - first, 2 * kNamesPerTeam);
  for (std::size_t i = 0; i < count; ++i) {
    const int team = static_cast<int>(i) / kNamesPerTeam, k = static_cast<int>(i) % kNamesPerTeam;
    // The first eleven of a team go to the starters' entries, the other five to its substitutes.
    // Name 20 is team 1, k 4, entry 15; name 29 is team 1, k 13, the eighth substitute entry.
    const int squad = k < 11 ? team * 11 + k : kFirstSubstituteEntry + team * 5 + (k - 11);
    MatchTeams.MatchSquads[squad].speech = names[first + i].id;
    MatchTeams.MatchSquads[squad].slot = static_cast<std::uint8_t>(k);
  }
  // Emptied before loading, so that a sample left from the previous batch cannot pass for one of
  // this batch.
  for (int slot = kNameSlotBase; slot < kAudioSlotCount; ++slot) ExFreeSample(slot);
  AudioBanks.NameBankPath = bank.string();
  LoadPlayerNameBank();
  for (std::size_t i = 0; i < count; ++i) {
    const int team = static_cast<int>(i) / kNamesPerTeam, k = static_cast<int>(i) % kNamesPerTeam;
    for (int variant = 0; variant < kNameVariants; ++variant) {
      const std::string entry = NameEntryName(variant, names[first + i].id);
      // Slots run by variant, then team, then player, the same team and k as were written into the
      // squads above. Name 20 in variant 2 is at the base plus two variants' worth of slots plus
      // 20.
      const SampleRecord* sample =
          ExSound.ExSamples[kNameSlotBase + kNamesPerVariant * variant + kNamesPerTeam * team + k];
      const auto wanted = expected.find(entry);
      if (!sample || sample->State != 1 || !sample->Format) {
        faults.push_back(entry + " does not load into its name slot");
      } else if (sample->Format->nSamplesPerSec != kNameRate || sample->Format->nChannels != 1) {
        faults.push_back(entry + " loads at " + std::to_string(sample->Format->nSamplesPerSec) + " Hz");
      } else if (wanted == expected.end() || sample->DataSize != wanted->second.bytes) {
        faults.push_back(entry + " loads another recording than its own");
      }
    }
  }
}

void CheckNames(const fs::path& bank, std::vector<std::string>& faults) {
  std::vector<MadNamedEntry> entries;
  if (!ReadWholeDirectory(bank, entries, faults)) return;
  std::vector<SpokenName> names;
  std::string error;
  if (!DatabaseSpokenNames(names, error)) {
    faults.push_back(error);
    return;
  }
  // The silent fallback and three variants of every name: 200 names make 601 entries.
  const std::size_t wanted = 1 + 3 * names.size();
  if (entries.size() != wanted)
    faults.push_back("nm.mad holds " + std::to_string(entries.size()) + " entries, not " +
                     std::to_string(wanted));
  File file(std::fopen(bank.c_str(), "rb"));
  const Wave silence = LoadWave(bank, FindMadEntry(file.get(), kFallbackNameSample));
  if (!silence.loaded || silence.peak > kSoundLevel) faults.push_back("NMBX0000.WAV is no silence");
  std::map<std::string, std::uint32_t> offsets;
  // Lookups below need the exact spelling of the entry name, upper and lower case included.
  for (const MadNamedEntry& entry : entries) offsets[NameOf(entry)] = entry.offset;
  std::map<std::string, Wave> waves;
  for (const SpokenName& name : names) {
    // The variants' offsets. Three different ones are needed, so a missing variant or two that
    // share a recording both show up as too few.
    std::set<std::uint32_t> distinct;
    for (int variant = 0; variant < kNameVariants; ++variant) {
      const std::string entry = NameEntryName(variant, name.id);
      auto at = offsets.find(entry);
      if (at == offsets.end()) {
        faults.push_back(entry + " (" + name.name + ") is missing");
        continue;
      }
      const Wave wave = LoadWave(bank, static_cast<std::int32_t>(at->second));
      // At most one fault for each wave, the most basic first: a wave that did not load is not
      // also called silent.
      if (!wave.loaded || wave.rate != kNameRate || wave.channels != 1)
        faults.push_back(entry + " is no mono wave of " + std::to_string(kNameRate) + " Hz");
      else if (wave.peak <= kSoundLevel)
        faults.push_back(entry + " (" + name.name + ") is silent");
      else if (wave.Seconds() > kLongestNameSeconds)
        faults.push_back(entry + " lasts " + std::to_string(wave.Seconds()) + " s");
      // Kept as the reference for the loader stage, which looks recordings up by entry name.
      waves[entry] = wave;
      distinct.insert(at->second);
    }
    if (distinct.size() != kNameVariants) faults.push_back(name.name + " has not three recordings of its own");
  }
  // The list also holds what the map and phrase checks found, so a fault there skips the loader
  // stage as well.
  if (!faults.empty()) return;
  // Every id through the loader the match runs, 32 players at a time.
  ExEnumerateSoundDevices();
  if (ExInitialiseSound(kMatchOutputRate, 16, 2, -1) != 1) {
    faults.push_back("no sound output to load the names into");
    return;
  }
  // The limit of 20 faults is tested between batches, so a single batch can go past it. With 70
  // names the batches start at 0, 32 and 64.
  for (std::size_t first = 0; first < names.size() && faults.size() < 20; first += 2 * kNamesPerTeam)
    LoadNamesAsSquads(bank, names, first, waves, faults);
  // The last batch is still in the slots and is released while the sound output is open.
  for (int slot = kNameSlotBase; slot < kAudioSlotCount; ++slot) ExFreeSample(slot);
  ExShutdownSound();
  ExFreeSoundDevices();
}

}  // namespace

// The language is used as an index without a check, so it must be a valid one. A missing folder is
// the only fault then reported, since both banks would be missing too.
std::vector<std::string> CheckSpeechBanks(const fs::path& game, int language) {
  std::vector<std::string> faults;
  const fs::path folder = game / kAudioFolder / kSpeechLanguages[static_cast<std::size_t>(language)];
  if (!fs::is_directory(folder)) {
    faults.push_back(folder.string() + " is missing");
    return faults;
  }
  CheckMapBlocks(faults);
  CheckPhrases(folder / kPhraseBankFile, faults);
  CheckNames(folder / kNameBankFile, faults);
  return faults;
}

// The counterpart for a language that is not built: either bank file is a fault, while a folder
// that does not exist is none.
std::vector<std::string> CheckSpeechAbsent(const fs::path& game, int language) {
  std::vector<std::string> faults;
  const fs::path folder = game / kAudioFolder / kSpeechLanguages[static_cast<std::size_t>(language)];
  for (const char* bank : {kNameBankFile, kPhraseBankFile})
    if (fs::exists(folder / bank)) faults.push_back((folder / bank).string() + " is there, but not built");
  return faults;
}

}  // namespace speech
