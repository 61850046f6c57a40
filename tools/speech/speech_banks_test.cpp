// A language's two banks made with a stand-in synthesiser and read back by
// the game's loaders: each text recorded once, the unreached entries one
// silence, three recordings a name beside the silent fallback, and a phrase
// that runs long said faster until it fits.
#include "tools/speech/speech_banks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>

#include "host/testkit/testkit.h"
#include "platform/errors.h"
#include "platform/wave_files.h"
#include "session/audio_banks.h"
#include "tools/speech/speech_audio.h"

namespace speech {
namespace {

// Speaks 60 ms a letter at 168 words a minute, as a tone between two
// silences; the tone's pitch follows the voice's, so deliveries differ.
std::vector<std::int16_t> ToneSpeech(const std::string& text, const VoiceSetting& voice) {
  const double seconds = 0.06 * static_cast<double>(text.size()) * 168.0 / voice.rate;
  const auto n = static_cast<std::size_t>(seconds * kSynthesisRate);
  std::vector<std::int16_t> out(2205, 0);  // 100 ms before
  for (std::size_t i = 0; i < n; ++i)
    out.push_back(static_cast<std::int16_t>(
        12000 * std::sin(2 * std::numbers::pi * (200.0 + 4 * voice.pitch) * static_cast<double>(i) / kSynthesisRate)));
  out.insert(out.end(), 4410, 0);  // 200 ms after
  return out;
}

std::vector<std::int16_t> Mute(const std::string&, const VoiceSetting&) { return {}; }

// A plan of three texts: two entries share the first, one says the second
// in another delivery, and the rest are silent.
PhrasePlan SmallPlan(const std::string& long_text) {
  PhrasePlan plan;
  plan.entry_text.fill(-1);
  plan.texts = {{"Corner kick.", Delivery::Steady}, {"Goal!", Delivery::GoalCall}, {long_text, Delivery::Steady}};
  plan.entry_text[0] = 0;
  plan.entry_text[19] = 0;
  plan.entry_text[343] = 1;
  plan.entry_text[2052] = 2;
  return plan;
}

struct Read {
  std::uint32_t rate = 0, channels = 0, bytes = 0;
  int peak = 0;
};

Read ReadWave(const std::string& path, std::int32_t offset) {
  Read r;
  std::uint32_t size = 0;
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  EXPECT_EQ(WaveLoadFile(path.c_str(), &size, &format, &data, offset), 0);
  if (!format) return r;
  r.rate = format->nSamplesPerSec;
  r.channels = format->nChannels;
  r.bytes = size;
  for (std::uint32_t i = 0; i < size; ++i) r.peak = std::max(r.peak, std::abs(int{data[i]} - 128));
  ExFree(data);
  ExFree(format);
  return r;
}

std::vector<std::int32_t> Offsets(const std::string& path, const std::vector<std::string>& names) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  EXPECT_NE(file, nullptr);
  std::vector<std::int32_t> offsets;
  if (!file) return offsets;
  EXPECT_EQ(NamedBankFault(file), "");
  for (const std::string& name : names) offsets.push_back(FindMadEntry(file, name.c_str()));
  std::fclose(file);
  return offsets;
}

TEST(LanguageBanks, EachTextIsRecordedOnceAndTheUnreachedShareOneSilence) {
  testkit::TempDir dir;
  const std::vector<SpokenName> names = {{1, "Crowfield"}, {0x2a, "M\xfcller"}};
  LanguageBanks banks;
  std::string error;
  // 70 letters take 4.2 s at the steady pace: said faster, they fit.
  ASSERT_TRUE(MakeLanguageBanks(SmallPlan(std::string(70, 'a')), names, ToneSpeech, banks, error)) << error;
  EXPECT_EQ(banks.figures.texts, 3);
  EXPECT_EQ(banks.figures.phrase_recordings, 4) << "three texts and the silence";
  EXPECT_LE(banks.figures.longest_phrase, kLongestPhraseSeconds);
  EXPECT_GT(banks.figures.longest_phrase, 3.0);
  const std::string phrases = dir / "ph.mad";
  ASSERT_TRUE(testkit::WriteFile(phrases, std::string(banks.phrases.begin(), banks.phrases.end())));
  std::vector<std::string> entry_names;
  for (int entry = 0; entry < kPhraseEntryCount; ++entry) entry_names.push_back(PhraseEntryName(entry));
  const std::vector<std::int32_t> at = Offsets(phrases, entry_names);
  ASSERT_EQ(at.size(), static_cast<std::size_t>(kPhraseEntryCount));
  EXPECT_EQ(at[0], at[19]);
  EXPECT_NE(at[0], at[343]);
  std::set<std::int32_t> silent;
  for (int entry = 0; entry < kPhraseEntryCount; ++entry)
    if (entry != 0 && entry != 19 && entry != 343 && entry != 2052) silent.insert(at[entry]);
  ASSERT_EQ(silent.size(), 1u);
  EXPECT_EQ(ReadWave(phrases, *silent.begin()).peak, 0);
  for (int entry : {0, 343, 2052}) {
    SCOPED_TRACE(entry);
    const Read wave = ReadWave(phrases, at[entry]);
    EXPECT_EQ(wave.rate, kPhraseRate);
    EXPECT_EQ(wave.channels, 1u);
    EXPECT_GT(wave.peak, 100) << "spoken up to nine tenths of full scale";
    EXPECT_LE(wave.bytes, kLongestPhraseSeconds * kPhraseRate);
  }
  // The quiet lead and tail are cut to 30 and 40 ms round the voice.
  EXPECT_NEAR(ReadWave(phrases, at[0]).bytes, (0.06 * 12 + 0.07) * kPhraseRate, 0.005 * kPhraseRate);
}

TEST(LanguageBanks, EveryNameHasThreeRecordingsBesideTheSilentFallback) {
  testkit::TempDir dir;
  const std::vector<SpokenName> names = {{1, "Crowfield"}, {0x2a, "M\xfcller"}};
  LanguageBanks banks;
  std::string error;
  ASSERT_TRUE(MakeLanguageBanks(SmallPlan("Short."), names, ToneSpeech, banks, error)) << error;
  EXPECT_EQ(banks.figures.name_recordings, 7);
  const std::string path = dir / "nm.mad";
  ASSERT_TRUE(testkit::WriteFile(path, std::string(banks.names.begin(), banks.names.end())));
  const std::vector<std::int32_t> at =
      Offsets(path, {"NMBX0000.WAV", "NMBX0001.WAV", "NMBY0001.WAV", "NMBZ0001.WAV", "nmbx002a.wav",
                     "NMBY002A.WAV", "NMBZ002A.WAV"});
  ASSERT_EQ(at.size(), 7u);
  EXPECT_EQ(std::set<std::int32_t>(at.begin(), at.end()).size(), 7u);
  EXPECT_EQ(ReadWave(path, at[0]).peak, 0);
  for (std::size_t i = 1; i < at.size(); ++i) {
    const Read wave = ReadWave(path, at[i]);
    EXPECT_EQ(wave.rate, kNameRate);
    EXPECT_GT(wave.peak, 100);
  }
  // The names' letters reach the synthesiser as UTF-8.
  EXPECT_EQ(NameText("M\xfcller", 2), "M\xc3\xbcller!");
  EXPECT_EQ(NameEntryName(1, 0x2a), "NMBY002a.WAV");
}

TEST(LanguageBanks, ATextThatStaysLongOrMakesNoSoundIsRefusedByName) {
  LanguageBanks banks;
  std::string error;
  EXPECT_FALSE(MakeLanguageBanks(SmallPlan(std::string(200, 'a')), {}, ToneSpeech, banks, error));
  EXPECT_NE(error.find("runs over 3.5"), std::string::npos) << error;
  EXPECT_FALSE(MakeLanguageBanks(SmallPlan("Short."), {}, Mute, banks, error));
  EXPECT_NE(error.find("\"Corner kick.\" makes no sound"), std::string::npos) << error;
}

TEST(SpeechAudio, ShapingCutsTheQuietFadesTheTailAndHalvingKeepsTheVoiceBand) {
  std::vector<std::int16_t> samples(1000, 0);
  for (int i = 0; i < 500; ++i) samples.push_back(static_cast<std::int16_t>(i % 2 ? 8000 : -8000));
  samples.insert(samples.end(), 3000, 0);
  const std::vector<double> shaped = ShapeSpeech(samples, 22050, 10, 40);
  EXPECT_EQ(shaped.size(), 220u + 500u + 882u);
  EXPECT_DOUBLE_EQ(*std::max_element(shaped.begin(), shaped.end()), 1.0);
  EXPECT_DOUBLE_EQ(shaped.back(), 0.0);
  EXPECT_TRUE(ShapeSpeech(std::vector<std::int16_t>(500, 0), 22050, 10, 40).empty());
  // A 1 kHz tone passes at the half rate; one of 8 kHz, beyond its band, does not.
  auto tone = [](double hz) {
    std::vector<double> t;
    for (int i = 0; i < 4410; ++i) t.push_back(std::sin(2 * std::numbers::pi * hz * i / 22050));
    return t;
  };
  EXPECT_EQ(HalveRate(tone(1000)).size(), 2205u);
  EXPECT_NEAR(RmsOf(HalveRate(tone(1000))), RmsOf(tone(1000)), 0.05);
  EXPECT_LT(RmsOf(HalveRate(tone(8000))), 0.05);
}

}  // namespace
}  // namespace speech
