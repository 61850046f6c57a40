/*
 * Builds a language's phrase bank and name bank in memory from a phrase plan, the database's names
 * and a synthesis function. Each text is spoken, trimmed and, if it is too long, spoken again
 * faster; the result becomes an 8-bit wave that is stored once however many entries use it. Entry
 * names and recording indices are gathered in two parallel lists, from which the bank image is
 * then written. The first text that fails ends the whole build with a reason.
 */
#include "tools/speech/speech_banks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "database/database_records.h"
#include "tools/data_builder/database_content.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/wave_writer.h"
#include "tools/speech/speech_audio.h"

namespace speech {
namespace {

using data_builder::Bytes;

// The voice reaches nine tenths of full scale.
constexpr double kLoudness = 0.9;
// Silence kept before the first sound (a plosive's faint burst comes
// before the voice) and after the last.
constexpr int kLeadMs = 30;
constexpr int kTailMs = 40;
// Each try at a phrase that runs long is said this much faster.
constexpr double kHurry = 1.12;
// The first try counts, so the rate rises at most five times before the last one: 168, 188, 211,
// 236, 264, 296.
constexpr int kTries = 6;

// Recordings stored once: a second one of the same bytes is the first.
struct Recordings {
  // Only ever appended to, so an index handed out stays valid.
  std::vector<Bytes> all;
  // From a hash to the indices in `all` of the recordings that have it.
  std::unordered_map<std::size_t, std::vector<int>> by_hash;
};

// Returns the index of the stored recording, old or new. The hash only narrows the search; the
// full comparison decides, so two different waves with one hash both stay.
int AddRecording(Recordings& recordings, Bytes bytes) {
  const std::size_t key = std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  for (int index : recordings.by_hash[key])
    if (recordings.all[static_cast<std::size_t>(index)] == bytes) return index;
  // The key was taken from the bytes above, before this move empties them.
  recordings.all.push_back(std::move(bytes));
  const int index = static_cast<int>(recordings.all.size() - 1);
  recordings.by_hash[key].push_back(index);
  return index;
}

Bytes Silence(std::uint32_t rate) {
  const std::vector<double> nothing(rate / 20, 0.0);  // 50 ms
  return data_builder::PcmWaveFile8(nothing, 1, rate, 0.0);
}

// The text said in the voice, hurried until it fits `longest` seconds.
bool SpeakWithin(Synthesis speak, const std::string& text, VoiceSetting voice, double longest,
                 std::vector<double>& shaped, std::string& error) {
  // The voice is a copy, so the faster rate lasts for this text only and the next one starts from
  // its delivery's own pace.
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // Length is measured after trimming, so the synthesiser's own silence does not count against
    // the limit, while the short lead and tail do.
    shaped = ShapeSpeech(speak(text, voice), kSynthesisRate, kLeadMs, kTailMs);
    if (shaped.empty()) {
      error = "\"" + text + "\" makes no sound";
      return false;
    }
    const double seconds = static_cast<double>(shaped.size()) / kSynthesisRate;
    if (seconds <= longest) return true;
    voice.rate = static_cast<int>(std::lround(voice.rate * kHurry));
  }
  error = "\"" + text + "\" runs over " + std::to_string(longest) + " s however fast it is said";
  return false;
}

// Latin-1 (the database's letters) as UTF-8 (the synthesiser's).
std::string Utf8Of(const std::string& latin1) {
  std::string out;
  // The unsigned type matters: a negative char would pass the test for ASCII. 0xFC becomes 0xC3
  // 0xBC.
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

bool DatabaseSpokenNames(std::vector<SpokenName>& names, std::string& error) {
  data_builder::GeneratedDatabase database;
  if (!data_builder::BuildDatabase(database, error)) return false;
  // Ordered by id, so the names come out in ascending order whatever the order of the players.
  std::map<std::uint32_t, std::string> by_id;
  for (const PlayerFileRecord& player : database.players) {
    const std::uint32_t id = DecodeReference(player.speech);
    // Zero means no spoken name. It also keeps id 0 free for the silent fallback entry.
    if (id == 0) continue;
    // A name that fills all 16 bytes has no terminator, so the search is bounded by the field.
    const char* end = std::find(player.display_name, player.display_name + 16, '\0');
    const std::string name(player.display_name, end);
    auto [at, added] = by_id.emplace(id, name);
    // Several players may share an id as long as their names are spelled the same.
    if (!added && at->second != name) {
      error = "speech id " + std::to_string(id) + " names both " + at->second + " and " + name;
      return false;
    }
  }
  names.clear();
  for (const auto& [id, name] : by_id) names.push_back(SpokenName{id, name});
  return true;
}

std::string NameEntryName(int variant, std::uint32_t id) {
  char text[16];
  // The variant picks its letter from the string and must be 0 to 2. The mask holds the id to four
  // hex digits, so the name is 12 characters and fits the buffer.
  std::snprintf(text, sizeof text, "NMB%c%04x.WAV", "XYZ"[variant], id & 0xFFFFu);
  return text;
}

std::string PhraseEntryName(int entry) {
  char text[16];
  std::snprintf(text, sizeof text, "ph%04d.wav", entry);
  return text;
}

VoiceSetting VoiceOf(Delivery delivery) {
  switch (delivery) {
    case Delivery::GoalCall: return VoiceSetting{205, 72, 95};
    case Delivery::Lively: return VoiceSetting{182, 58, 75};
    case Delivery::Steady: break;
  }
  return VoiceSetting{168, 46, 55};
}

VoiceSetting NameVoiceOf(int variant) {
  switch (variant) {
    case 1: return VoiceSetting{165, 58, 60};  // lifted
    case 2: return VoiceSetting{190, 74, 95};  // excited
    default: return VoiceSetting{160, 46, 35};  // level
  }
}

std::string NameText(const std::string& name, int variant) {
  // The variant is used as an index without a check, so it must be 0 to 2 here too.
  static constexpr const char* kEndings[] = {",", "?", "!"};
  return Utf8Of(name) + kEndings[variant];
}

// Use the banks only when this returns true: a failure among the names leaves the phrase bank
// already filled in.
bool MakeLanguageBanks(const PhrasePlan& plan, const std::vector<SpokenName>& names,
                       Synthesis speak, LanguageBanks& banks, std::string& error) {
  banks = LanguageBanks{};
  BankFigures& figures = banks.figures;
  // The phrases: one recording a text, the unreached entries one silence.
  Recordings phrases;
  const int silent = AddRecording(phrases, Silence(kPhraseRate));
  std::vector<int> of_text;
  for (const SpokenText& spoken : plan.texts) {
    std::vector<double> shaped;
    if (!SpeakWithin(speak, spoken.text, VoiceOf(spoken.delivery), kLongestPhraseSeconds, shaped,
                     error))
      return false;
    figures.longest_phrase = std::max(figures.longest_phrase,
                                      static_cast<double>(shaped.size()) / kSynthesisRate);
    // One index for each text, in the plan's order, even where two texts turn out to share a
    // recording. The entries below look their recording up by text number.
    of_text.push_back(AddRecording(phrases, data_builder::PcmWaveFile8(shaped, 1, kPhraseRate, kLoudness)));
  }
  std::vector<std::string> entry_names;
  std::vector<int> entry_recording;
  for (int entry = 0; entry < kPhraseEntryCount; ++entry) {
    const int text = plan.entry_text[static_cast<std::size_t>(entry)];
    entry_names.push_back(PhraseEntryName(entry));
    // A negative text number marks an entry that nothing speaks.
    entry_recording.push_back(text < 0 ? silent : of_text[static_cast<std::size_t>(text)]);
  }
  banks.phrases = data_builder::SharedNamedMadImage(entry_names, entry_recording, phrases.all);
  figures.texts = static_cast<int>(plan.texts.size());
  figures.phrase_recordings = static_cast<int>(phrases.all.size());
  // The names: the silent fallback first, then X, Y and Z of every id.
  Recordings voices;
  std::vector<std::string> name_entries = {NameEntryName(0, 0)};
  std::vector<int> name_recording = {AddRecording(voices, Silence(kNameRate))};
  for (const SpokenName& name : names) {
    for (int variant = 0; variant < 3; ++variant) {
      std::vector<double> shaped;
      if (!SpeakWithin(speak, NameText(name.name, variant), NameVoiceOf(variant),
                       kLongestNameSeconds, shaped, error))
        return false;
      name_entries.push_back(NameEntryName(variant, name.id));
      // The length limit was applied at the synthesis rate; halving the rate halves the sample
      // count too, so the duration stays the same.
      name_recording.push_back(
          AddRecording(voices, data_builder::PcmWaveFile8(HalveRate(shaped), 1, kNameRate, kLoudness)));
    }
  }
  banks.names = data_builder::SharedNamedMadImage(name_entries, name_recording, voices.all);
  figures.name_recordings = static_cast<int>(voices.all.size());
  figures.phrase_bytes = banks.phrases.size();
  figures.name_bytes = banks.names.size();
  return true;
}

}  // namespace speech
