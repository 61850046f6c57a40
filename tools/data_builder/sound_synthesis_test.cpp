#include "tools/data_builder/sound_synthesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/data_builder/sound_test_support.h"

namespace data_builder::synth {
namespace {

// A hum that wanders: noise through a narrow low band.
Sound Hum(std::uint32_t seed, double seconds) {
  Sound s(seconds, 11025);
  Noise noise(seed);
  Biquad band[2] = {Biquad::BandPass(11025, 300, 4.0), Biquad::BandPass(11025, 300, 4.0)};
  for (double& v : s.samples) v = band[1].Run(band[0].Run(noise.Next()));
  return s;
}

// A sound cut where it stands far from its start clicks when it runs
// round; made into a loop it runs on from its end into its start, and
// keeps all but the crossfade.
TEST(SeamlessLoop, TheEndRunsOnIntoTheStart) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    Sound s = Hum(seed, 3.0);
    // The plain cut: in the last fifth of a second, where the sound lies
    // farthest from where it begins.
    std::vector<double> cut = s.samples;
    std::size_t end = cut.size() - 2200;
    for (std::size_t i = end; i < cut.size(); ++i)
      if (std::fabs(cut[i] - cut[0]) > std::fabs(cut[end] - cut[0])) end = i;
    cut.resize(end + 1);
    EXPECT_FALSE(sound_check::LoopsSmoothly(cut, s.rate));
    const std::size_t before = s.samples.size();
    MakeSeamlessLoop(s, 0.5);
    EXPECT_EQ(s.samples.size(), before - static_cast<std::size_t>(0.5 * 11025));
    EXPECT_TRUE(sound_check::LoopsSmoothly(s.samples, s.rate));
  }
}

// The power of a sound within a band around `hz`.
double BandPower(const Sound& s, double hz) {
  Biquad band[2] = {Biquad::BandPass(s.rate, hz, 4), Biquad::BandPass(s.rate, hz, 4)};
  double power = 0;
  for (double v : s.samples) {
    const double b = band[1].Run(band[0].Run(v));
    power += b * b;
  }
  return power;
}

// A voice's vowels lie where their formants are: "ee" high and low, "oo"
// low and low, "ah" with its first two close in the middle.
TEST(Voices, EachVowelHasItsFormants) {
  auto say = [](const Vowel& vowel) {
    Sound s(0.6, 11025);
    VoiceShape v;
    v.pitch = 120;
    AddVoice(s, v, {{0.6, vowel}});
    return s;
  };
  const Sound ee = say(kVowelI), oo = say(kVowelU), ah = say(kVowelA);
  // The second formant: far up for "ee", far down for "oo".
  EXPECT_GT(BandPower(ee, 2290) / BandPower(ee, 870), 10 * BandPower(oo, 2290) / BandPower(oo, 870));
  // The first: high for "ah", low for "ee".
  EXPECT_GT(BandPower(ah, 730) / BandPower(ah, 270), 10 * BandPower(ee, 730) / BandPower(ee, 270));
}

}  // namespace
}  // namespace data_builder::synth
