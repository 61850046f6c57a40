// The banks' checker finds what is wrong in a program folder: banks made
// from the real catalogue and the database's names (spoken by a stand-in),
// then spoiled one fault at a time in their directories.
#include "tools/speech/speech_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>

#include "host/testkit/testkit.h"
#include "records/mad_files.h"
#include "tools/speech/phrase_catalogue.h"
#include "tools/speech/speech_banks.h"
#include "tools/speech/speech_store.h"

namespace speech {
namespace {

namespace fs = std::filesystem;

// A short tone for any text.
std::vector<std::int16_t> Tone(const std::string&, const VoiceSetting& voice) {
  // The text is ignored, so only the voice's pitch can tell two tones apart. 2205 samples at 22050
  // Hz last a tenth of a second; a pitch of 50 gives 350 Hz, which is 35 full waves.
  std::vector<std::int16_t> out;
  for (int i = 0; i < 2205; ++i)
    out.push_back(static_cast<std::int16_t>(9000 * std::sin(2 * std::numbers::pi * (300.0 + voice.pitch) * i / kSynthesisRate)));
  return out;
}

struct Banks {
  LanguageBanks made;
  std::string error;
  Banks() {
    std::string text;
    PhraseCatalogue catalogue;
    std::array<LanguageTexts, kSpeechLanguageCount> texts;
    std::vector<SpokenName> names;
    if (!testkit::ReadFile(testkit::SourceDir() + "/tools/speech/phrases.txt", text) ||
        !ParsePhraseCatalogue(text, catalogue, error) || !ExpandPhraseCatalogue(catalogue, texts, error) ||
        !DatabaseSpokenNames(names, error))
      return;
    // Index 2 is German, in step with the "de" folder and the language 2 that FaultsOf checks.
    MakeLanguageBanks(PlanLanguage(texts[2]), names, Tone, made, error);
  }
};
// Made on the first call and then kept; the result is const, so a test copies the banks before
// spoiling them.
const Banks& MadeBanks() {
  static const Banks banks;
  return banks;
}

// The reference lies over the bank's own bytes, so a write through it changes the directory in
// place. It holds only until the vector is resized.
MadNamedEntry& EntryOf(std::vector<std::uint8_t>& bank, int index) {
  return *reinterpret_cast<MadNamedEntry*>(bank.data() + index * sizeof(MadNamedEntry));
}
int IndexOf(std::vector<std::uint8_t>& bank, const std::string& name) {
  // The first wave starts right behind the directory, so its offset is the directory's length:
  // with three entries it is three entry sizes, and the division gives 3.
  const int count = static_cast<int>(EntryOf(bank, 0).offset / sizeof(MadNamedEntry));
  for (int i = 0; i < count; ++i)
    if (name == EntryOf(bank, i).name) return i;
  return -1;
}

// The faults found in a German folder holding these two banks.
std::vector<std::string> FaultsOf(const std::vector<std::uint8_t>& names,
                                  const std::vector<std::uint8_t>& phrases) {
  testkit::TempDir dir;
  const fs::path folder = fs::path(dir.path()) / kAudioFolder / "de";
  fs::create_directories(folder);
  EXPECT_TRUE(testkit::WriteFile((folder / kNameBankFile).string(), std::string(names.begin(), names.end())));
  EXPECT_TRUE(testkit::WriteFile((folder / kPhraseBankFile).string(), std::string(phrases.begin(), phrases.end())));
  return CheckSpeechBanks(dir.path(), 2);
}

// Looks for part of a message anywhere in the list, since one spoiled entry may raise several
// faults in no promised order.
bool Found(const std::vector<std::string>& faults, const std::string& wanted) {
  for (const std::string& fault : faults)
    if (fault.find(wanted) != std::string::npos) return true;
  return false;
}

TEST(SpeechCheck, FindsEachFaultOfTheBanks) {
  const Banks& banks = MadeBanks();
  ASSERT_EQ(banks.error, "");
  // The untouched banks must pass first, or a fault found below might not come from the spoiling.
  ASSERT_TRUE(FaultsOf(banks.made.names, banks.made.phrases).empty());
  const EntryEvents reach = EventsReachingEntries();
  int first_silent = 0;
  while (!reach[first_silent].empty()) ++first_silent;
  // The lambdas capture nothing, so that they convert to plain function pointers; the silent
  // entry's index therefore comes in as an argument.
  struct Case {
    const char* what;
    void (*spoil)(std::vector<std::uint8_t>& names, std::vector<std::uint8_t>& phrases, int silent);
    const char* fault;
  } cases[] = {
      {"a reached phrase silent",
       [](auto&, auto& phrases, int silent) {
         // Offset and size move together, as both describe the wave; the wave data itself stays
         // where it is.
         EntryOf(phrases, 5).offset = EntryOf(phrases, silent).offset;
         EntryOf(phrases, 5).size = EntryOf(phrases, silent).size;
       },
       "phrase 5 is reached and silent"},
      {"an unreached entry sounding",
       [](auto&, auto& phrases, int silent) {
         EntryOf(phrases, silent).offset = EntryOf(phrases, 5).offset;
         EntryOf(phrases, silent).size = EntryOf(phrases, 5).size;
       },
       "is reached by nothing and sounds"},
      {"an offset past the file",
       [](auto&, auto& phrases, int) { EntryOf(phrases, 7).offset = static_cast<std::uint32_t>(phrases.size()); },
       "entry 7 lies outside the file"},
      {"a name's Y recording missing",
       [](auto& names, auto&, int) { EntryOf(names, IndexOf(names, "NMBY0001.WAV")).name[3] = 'Q'; },
       "NMBY0001.WAV"},
      {"a name's Z recording its X",
       [](auto& names, auto&, int) {
         // Z now shares the wave of X, which leaves name 2 with only two different recordings.
         EntryOf(names, IndexOf(names, "NMBZ0002.WAV")).offset = EntryOf(names, IndexOf(names, "NMBX0002.WAV")).offset;
         EntryOf(names, IndexOf(names, "NMBZ0002.WAV")).size = EntryOf(names, IndexOf(names, "NMBX0002.WAV")).size;
       },
       "has not three recordings of its own"},
      {"the fallback not silent",
       [](auto& names, auto&, int) {
         const MadNamedEntry& fallback = EntryOf(names, 0);
         // The fill starts after 44 bytes, the length of a plain WAV header, so only the samples
         // change.
         std::memset(names.data() + fallback.offset + 44, 250, fallback.size - 44);
       },
       "NMBX0000.WAV is no silence"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh copies for each case keep one fault from showing up in the next.
    std::vector<std::uint8_t> names = banks.made.names, phrases = banks.made.phrases;
    c.spoil(names, phrases, first_silent);
    const std::vector<std::string> faults = FaultsOf(names, phrases);
    EXPECT_TRUE(Found(faults, c.fault)) << (faults.empty() ? "no fault" : faults[0]);
  }
}

TEST(SpeechCheck, ALanguageNotBuiltMustHaveNoBanks) {
  testkit::TempDir dir;
  EXPECT_TRUE(CheckSpeechAbsent(dir.path(), 1).empty());
  const fs::path folder = fs::path(dir.path()) / kAudioFolder / "fr";
  fs::create_directories(folder);
  // Three bytes are no bank, yet the file's mere presence must count as one fault.
  ASSERT_TRUE(testkit::WriteFile((folder / kPhraseBankFile).string(), "old"));
  EXPECT_EQ(CheckSpeechAbsent(dir.path(), 1).size(), 1u);
  EXPECT_FALSE(CheckSpeechBanks(dir.path(), 0).empty()) << "English is missing";
}

}  // namespace
}  // namespace speech
