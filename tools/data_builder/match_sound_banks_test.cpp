// The match's effect and crowd banks read back as the game reads them, and
// heard for what they are meant to be: every name in its bank at 11025 Hz,
// the whistle a high note, a kick short and low, the net a rustle, the
// crowd's beds filling their length and looping without a seam, the roars
// over the beds.
#include "tools/data_builder/match_sound_banks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "platform/errors.h"
#include "platform/wave_files.h"
#include "records/mad_files.h"
#include "session/audio_banks.h"
#include "tools/data_builder/sound_test_support.h"

namespace data_builder {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kMatchSoundRate;

// A wave of the bank as the sample loader gives it.
std::vector<double> Load(const std::string& path, const char* name) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  EXPECT_NE(file, nullptr);
  const std::int32_t offset = FindMadEntry(file, name);
  std::fclose(file);
  EXPECT_GT(offset, 0) << name;
  std::uint32_t size = 0;
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  EXPECT_EQ(WaveLoadFile(path.c_str(), &size, &format, &data, offset), 0) << name;
  std::vector<double> out;
  if (!format) return out;
  EXPECT_EQ(format->wFormatTag, 1) << name;
  EXPECT_EQ(format->nChannels, 1) << name;
  EXPECT_EQ(format->nSamplesPerSec, kMatchSoundRate) << name;
  EXPECT_EQ(format->wBitsPerSample, 16) << name;
  const auto* samples = reinterpret_cast<const std::int16_t*>(data);
  for (std::uint32_t i = 0; i < size / 2; ++i) out.push_back(samples[i] / 32768.0);
  ExFree(data);
  ExFree(format);
  return out;
}

double Rms(const std::vector<double>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}
double Peak(const std::vector<double>& s) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

// The share of the sound's power within `low`..`high` Hz, by a plain DFT
// over windows of 256 samples.
double BandShare(const std::vector<double>& s, double low, double high, std::size_t from = 0,
                 std::size_t to = SIZE_MAX) {
  constexpr std::size_t kWindow = 256;
  to = std::min(to, s.size());
  double in_band = 0, all = 0;
  for (std::size_t start = from; start + kWindow <= to; start += kWindow) {
    for (std::size_t k = 1; k < kWindow / 2; ++k) {
      double re = 0, im = 0;
      for (std::size_t n = 0; n < kWindow; ++n) {
        const double w = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(n) / kWindow);
        re += w * s[start + n] * std::cos(2 * kPi * static_cast<double>(k * n) / kWindow);
        im -= w * s[start + n] * std::sin(2 * kPi * static_cast<double>(k * n) / kWindow);
      }
      const double power = re * re + im * im, hz = static_cast<double>(k) * kRate / kWindow;
      all += power;
      if (hz >= low && hz <= high) in_band += power;
    }
  }
  return all > 0 ? in_band / all : 0.0;
}

class MatchSoundBankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::uint8_t> fx = EffectSoundBank(), cr = CrowdSoundBank();
    ASSERT_TRUE(testkit::WriteFile(effects_, std::string(fx.begin(), fx.end())));
    ASSERT_TRUE(testkit::WriteFile(crowd_, std::string(cr.begin(), cr.end())));
  }
  testkit::TempDir dir_;
  const std::string effects_ = dir_ / "fx.mad", crowd_ = dir_ / "cr.mad";
};

TEST_F(MatchSoundBankTest, EveryEffectIsFoundAudibleAndUnclipped) {
  std::set<std::vector<double>> distinct;
  for (int slot = 0; slot < kEffectSampleCount; ++slot) {
    SCOPED_TRACE(kEffectSampleNames[slot]);
    const std::vector<double> s = Load(effects_, kEffectSampleNames[slot]);
    ASSERT_FALSE(s.empty());
    EXPECT_LE(s.size(), 2 * kMatchSoundRate) << "at most two seconds";
    if (slot == EFFECT_SILENT_5 - 1 || slot == EFFECT_SILENT_8 - 1) {
      EXPECT_EQ(Peak(s), 0.0);
      continue;
    }
    EXPECT_GT(Peak(s), 0.3) << "audible";
    EXPECT_LT(Peak(s), 0.99) << "not clipped";
    EXPECT_LT(std::fabs(s.back()), 0.01) << "ends without a click";
    distinct.insert(s);
  }
  EXPECT_EQ(distinct.size(), 15u) << "each effect its own sound";
  // One directory entry a name: the silent sample is stored once.
  std::FILE* file = std::fopen(effects_.c_str(), "rb");
  MadNamedEntry first{};
  ASSERT_EQ(std::fread(&first, sizeof first, 1, file), 1u);
  std::fclose(file);
  EXPECT_EQ(first.offset / sizeof(MadNamedEntry), 16u);
  file = std::fopen(effects_.c_str(), "rb");
  EXPECT_EQ(NamedBankFault(file), "");
  std::fclose(file);
  file = std::fopen(crowd_.c_str(), "rb");
  EXPECT_EQ(NamedBankFault(file), "");
  std::fclose(file);
}

// What a person hears first in each: where its sound lies and how long it
// lasts.
TEST_F(MatchSoundBankTest, EachEffectSoundsAsWhatItIs) {
  const std::vector<double> whistle = Load(effects_, "shrtref.wav"),
                            long_whistle = Load(effects_, "lngref.wav");
  EXPECT_GT(BandShare(whistle, 2600, 3400), 0.6) << "a whistle is a high note";
  EXPECT_GT(long_whistle.size(), 3 * whistle.size()) << "the long whistle is long";
  for (const char* kick : {"newkick2.wav", "pass.wav"}) {
    SCOPED_TRACE(kick);
    const std::vector<double> s = Load(effects_, kick);
    const double head = Rms(s, 0, static_cast<std::size_t>(0.06 * kRate));
    EXPECT_GT(head, 4 * Rms(s, static_cast<std::size_t>(0.15 * kRate))) << "over at once";
    EXPECT_GT(BandShare(s, 40, 300, 0, static_cast<std::size_t>(0.1 * kRate)), 0.4)
        << "a thump, low";
  }
  EXPECT_GT(Rms(Load(effects_, "newkick2.wav")), Rms(Load(effects_, "pass.wav")))
      << "a shot is harder than a pass";
  const std::vector<double> net = Load(effects_, "netting.wav");
  EXPECT_GT(BandShare(net, 1000, 5500, static_cast<std::size_t>(0.05 * kRate)), 0.6)
      << "the net rustles";
  EXPECT_GT(net.size(), 0.5 * kRate);
  const std::vector<double> post = Load(effects_, "post.wav");
  EXPECT_GT(Rms(post, static_cast<std::size_t>(0.5 * kRate), static_cast<std::size_t>(0.8 * kRate)),
            0.02)
      << "the post rings on";
  EXPECT_GT(BandShare(post, 480, 560, static_cast<std::size_t>(0.3 * kRate)), 0.4)
      << "at its own note";
}

TEST_F(MatchSoundBankTest, TheCrowdIsFoundAndItsBedsLoopWithoutASeam) {
  double beds = 0, roars = 0;
  for (int index = 0; index < kCrowdSampleCount; ++index) {
    SCOPED_TRACE(kCrowdSampleNames[index]);
    const std::vector<double> s = Load(crowd_, kCrowdSampleNames[index]);
    ASSERT_GT(s.size(), kMatchSoundRate) << "over a second";
    EXPECT_LT(s.size(), 10 * kMatchSoundRate);
    EXPECT_LT(Peak(s), 0.99) << "not clipped";
    const double rms = Rms(s);
    EXPECT_GT(rms, 0.02) << "audible";
    if (!CrowdSoundLoops(index)) {
      EXPECT_LT(std::fabs(s.back()), 0.01) << "ends without a click";
      if (index >= 12 && index <= 14) roars += rms / 3;
      continue;
    }
    beds += rms / 5;
    // A bed sounds all through: no stretch of it falls quiet.
    const std::size_t half = kMatchSoundRate / 2;
    for (std::size_t at = 0; at + half <= s.size(); at += half)
      EXPECT_GT(Rms(s, at, at + half), 0.5 * rms) << "at " << at;
    // Its end runs into its start as any sample runs into the next, and the
    // sound on both sides of the seam is alike.
    EXPECT_TRUE(sound_check::LoopsSmoothly(s, kRate));
    const std::size_t tenth = kMatchSoundRate / 10;
    const double end = Rms(s, s.size() - tenth), start = Rms(s, 0, tenth);
    EXPECT_LT(std::max(end, start) / std::min(end, start), 1.6);
  }
  EXPECT_GT(roars, 1.3 * beds) << "a goal's roar rises over the crowd's murmur";
}

TEST(MatchSoundBanks, TheInstallationHoldsTheBanks) {
  std::string installed;
  ASSERT_TRUE(testkit::ReadFile(testkit::GameDir() + "/" + kEffectBankPath, installed));
  std::vector<std::uint8_t> built = EffectSoundBank();
  EXPECT_TRUE(installed == std::string(built.begin(), built.end()));
  ASSERT_TRUE(testkit::ReadFile(testkit::GameDir() + "/" + kCrowdBankPath, installed));
  built = CrowdSoundBank();
  EXPECT_TRUE(installed == std::string(built.begin(), built.end()));
}

}  // namespace
}  // namespace data_builder
