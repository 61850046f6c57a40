// The pitch effects of fx.mad, each built from tones, noise and filters.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "session/audio_banks.h"
#include "tools/data_builder/file_output.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/match_sound_banks.h"
#include "tools/data_builder/sound_synthesis.h"
#include "tools/data_builder/wave_writer.h"

namespace data_builder {
namespace {

using synth::Biquad;
using synth::kPi;
using synth::Noise;
using synth::Sound;

constexpr double kRate = kMatchSoundRate;

// The referee's pea whistle: a high note warbled by the pea, which beats
// the air some 35 times a second, over the breath that drives it.
Sound RefereeWhistle(double seconds, std::uint32_t seed) {
  Sound s(seconds + 0.05, kRate);
  Noise noise(seed);
  Biquad air = Biquad::BandPass(kRate, 3000, 6);
  Biquad breath = Biquad::BandPass(kRate, 1800, 0.8);
  double phase = 0, trill = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (t > seconds) break;
    const double blow = std::min({1.0, t / 0.015, (seconds - t) / 0.03});
    // The pea's rate rises a little as the blow settles.
    trill += 2 * kPi * (32 + 6 * std::min(1.0, t / 0.2)) / kRate;
    const double pea = std::sin(trill);
    const double hz = 2950 * (1 + 0.012 * pea) * (1 + 0.01 * std::min(1.0, t / 0.05));
    phase += 2 * kPi * hz / kRate;
    // Its overtones lie above what 11025 Hz can hold: the note alone.
    const double tone = std::sin(phase);
    s.samples[i] = blow * ((0.75 + 0.25 * pea) * tone + 0.35 * air.Run(noise.Next()) +
                           0.03 * breath.Run(noise.Next()));
  }
  return s;
}

// A boot on the ball: the ball's low thump, the leather's sharp slap, and
// the first instant's click.
Sound Kick(double thump_hz, double slap_hz, double strength, std::uint32_t seed) {
  Sound s(0.28, kRate);
  Noise noise(seed);
  Biquad slap = Biquad::BandPass(kRate, slap_hz, 1.4), leather = Biquad::BandPass(kRate, slap_hz * 2.1, 2);
  double phase = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = thump_hz * (0.6 + 0.4 * std::exp(-t / 0.02));
    phase += 2 * kPi * hz / kRate;
    const double thump = std::sin(phase) * std::exp(-t / 0.035) * std::min(1.0, t / 0.001);
    const double x = noise.Next();
    const double crack = (slap.Run(x) * 2.2 + leather.Run(x) * 1.2) * std::exp(-t / 0.007);
    const double click = t < 0.0015 ? noise.Next() * (1 - t / 0.0015) : 0.0;
    s.samples[i] = strength * (1.1 * thump + crack + 0.5 * click);
  }
  return s;
}

// The ball landing on the turf: a dull thud and the ball's hollow ring.
Sound Bounce() {
  Sound s(0.25, kRate);
  Noise noise(61);
  Biquad turf = Biquad::LowPass(kRate, 900);
  double phase = 0, ring = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2 * kPi * (130 - 40 * std::min(1.0, t / 0.05)) / kRate;
    ring += 2 * kPi * 340 / kRate;
    s.samples[i] = std::sin(phase) * std::exp(-t / 0.04) + 0.35 * std::sin(ring) * std::exp(-t / 0.06) +
                   0.6 * turf.Run(noise.Next()) * std::exp(-t / 0.012);
  }
  return s;
}

// A player brought down: a body hitting the ground, the turf under him and
// the breath knocked out of him.
Sound Foul() {
  Sound s(0.55, kRate);
  Noise noise(71);
  Biquad ground = Biquad::LowPass(kRate, 500), scuff = Biquad::BandPass(kRate, 1200, 0.8);
  double phase = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2 * kPi * (75 - 25 * std::min(1.0, t / 0.1)) / kRate;
    const double x = noise.Next();
    s.samples[i] = 1.1 * std::sin(phase) * std::exp(-t / 0.07) +
                   1.6 * ground.Run(x) * std::exp(-t / 0.05) +
                   0.5 * scuff.Run(x) * std::exp(-t / 0.12);
  }
  // "Oof": a short grunt as he lands.
  synth::VoiceShape v;
  v.start = 0.03;
  v.pitch = 135;
  v.breath = 0.45;
  v.level = 2.2;
  v.glide = 0.02;
  v.seed = 72;
  synth::AddVoice(s, v,
                  {{0.04, synth::kVowelU, 1.0, 1.15, 0.4, 0.5},
                   {0.14, synth::kVowelU, 0.9, 1.0, 1.0, 0.0},
                   {0.08, synth::kVowelEr, 0.0, 0.85, 0.6, 0.2}});
  return s;
}

// The ball on the post: the tube rings with its bending partials over a
// short knock.
Sound Post() {
  Sound s(1.3, kRate);
  Noise noise(91);
  constexpr double kPartials[][3] = {
      {520, 1.0, 0.9}, {1435, 0.6, 0.55}, {2810, 0.4, 0.35}, {4640, 0.2, 0.2}};
  for (const auto& p : kPartials) {
    double phase = noise.Unit() * 2 * kPi;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      phase += 2 * kPi * p[0] * (1 + 0.0015 * std::sin(2 * kPi * 3 * t)) / kRate;
      s.samples[i] += p[1] * std::sin(phase) * std::exp(-t / p[2]) * std::min(1.0, t / 0.0008);
    }
  }
  Sound knock = Kick(110, 1300, 0.7, 92);
  s.Mix(knock, 0, 1.0);
  return s;
}

// The ball in the net: a soft thud, then the mesh rustling and rattling as
// it takes the ball and swings back.
Sound Net() {
  Sound s(0.85, kRate);
  Noise noise(101);
  Biquad mesh = Biquad::BandPass(kRate, 2600, 0.9), cords = Biquad::BandPass(kRate, 1100, 1.2);
  double shake = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = std::min(1.0, t / 0.025) * std::exp(-t / 0.22);
    // The knots tick against each other as the net swings.
    shake += (noise.Unit() < 0.02 ? 1.0 : 0.0) - shake * 0.08;
    const double x = noise.Next();
    s.samples[i] = env * (mesh.Run(x) * (1.2 + 1.5 * shake) + 0.8 * cords.Run(x));
  }
  s.Mix(Kick(90, 700, 0.45, 102), 0, 1.0);
  return s;
}

// A goalkeeper's gloves closing on the ball: a flat slap and a short thud.
Sound Catch() {
  Sound s(0.2, kRate);
  Noise noise(111);
  Biquad slap = Biquad::BandPass(kRate, 1600, 0.7);
  double phase = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2 * kPi * 160 / kRate;
    s.samples[i] = 2.0 * slap.Run(noise.Next()) * std::exp(-t / 0.009) +
                   0.8 * std::sin(phase) * std::exp(-t / 0.03);
  }
  return s;
}

// A sliding tackle: studs and legs tearing along the turf.
Sound Slide() {
  Sound s(0.7, kRate);
  Noise noise(121);
  Biquad grass = Biquad::BandPass(kRate, 900, 0.9);
  double rough = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / s.Seconds();
    if (i % 16 == 0) grass.RetuneBandPass(kRate, 1300 - 700 * u, 0.9);
    rough += (noise.Next() - rough) * 0.02;
    const double env = std::sin(kPi * std::min(1.0, u * 1.3)) * std::min(1.0, t / 0.02);
    s.samples[i] = env * grass.Run(noise.Next()) * (1 + 4 * rough);
  }
  return s;
}

// The menus' sounds: a tick, a yes, a no, and swishes in and out.
Sound Click() {
  Sound s(0.025, kRate);
  s.Tone(0, 0.025, 2200, 1900, 140, 0.8);
  return s;
}
Sound Ok() {
  Sound s(0.3, kRate);
  s.Tone(0, 0.12, synth::NoteHz(76), synth::NoteHz(76), 10, 0.5);
  s.Tone(0.08, 0.22, synth::NoteHz(83), synth::NoteHz(83), 9, 0.5);
  return s;
}
Sound Bad() {
  Sound s(0.3, kRate);
  double phase = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2 * kPi * (170 - 30 * t / 0.3) / kRate;
    double buzz = 0;
    for (int h = 1; h < 20; h += 2) buzz += std::sin(h * phase) / h;
    s.samples[i] = buzz * std::min({1.0, t / 0.005, (0.3 - t) / 0.02});
  }
  return s;
}
Sound Sweep(bool up) {
  Sound s(0.26, kRate);
  Noise noise(up ? 161 : 171);
  Biquad band = Biquad::BandPass(kRate, 800, 3);
  double phase = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = up ? t / s.Seconds() : 1 - t / s.Seconds();
    const double hz = 500 * std::pow(6.0, u);
    if (i % 16 == 0) band.RetuneBandPass(kRate, hz, 3);
    phase += 2 * kPi * hz * 1.5 / kRate;
    const double env = std::sin(kPi * t / s.Seconds());
    s.samples[i] = env * (1.5 * band.Run(noise.Next()) + 0.25 * std::sin(phase));
  }
  return s;
}

Sound Silence() { return Sound(0.1, kRate); }

Sound MakeEffect(int slot) {
  switch (slot + 1) {
    case EFFECT_SHORT_WHISTLE: return RefereeWhistle(0.32, 11);
    case EFFECT_LONG_WHISTLE: return RefereeWhistle(1.15, 21);
    case EFFECT_KICK: return Kick(85, 900, 1.0, 31);
    case EFFECT_PASS: return Kick(120, 1250, 0.6, 41);
    case EFFECT_BOUNCE: return Bounce();
    case EFFECT_FOUL: return Foul();
    case EFFECT_POST: return Post();
    case EFFECT_NET: return Net();
    case EFFECT_CATCH: return Catch();
    case EFFECT_SLIDE: return Slide();
    case EFFECT_CLICK: return Click();
    case EFFECT_OK: return Ok();
    case EFFECT_BAD: return Bad();
    case EFFECT_IN: return Sweep(true);
    case EFFECT_OUT: return Sweep(false);
    default: return Silence();
  }
}

// How loud each is: the whistles carry over everything, a pass is soft.
double Loudness(int slot) {
  switch (slot + 1) {
    case EFFECT_SHORT_WHISTLE:
    case EFFECT_LONG_WHISTLE: return 0.6;
    case EFFECT_PASS: return 0.45;
    case EFFECT_BOUNCE: return 0.4;
    case EFFECT_CLICK:
    case EFFECT_OK:
    case EFFECT_BAD:
    case EFFECT_IN:
    case EFFECT_OUT: return 0.4;
    default: return 0.65;
  }
}

}  // namespace

std::vector<std::uint8_t> EffectSoundWave(int slot) {
  Sound s = MakeEffect(slot);
  s.FadeEnds(0.0005, 0.01);
  return PcmWaveFile(s.samples, 1, kMatchSoundRate, Loudness(slot));
}

std::vector<std::uint8_t> EffectSoundBank() {
  std::vector<std::pair<std::string, Bytes>> sections;
  for (int slot = 0; slot < kEffectSampleCount; ++slot) {
    const std::string name = kEffectSampleNames[slot];
    const bool listed = std::any_of(sections.begin(), sections.end(),
                                    [&](const auto& section) { return section.first == name; });
    if (!listed) sections.emplace_back(name, EffectSoundWave(slot));
  }
  return NamedMadImage(sections);
}

bool WriteMatchSoundBanks(const std::string& folder, std::string& error) {
  const std::filesystem::path root(folder);
  return WriteFileReplacing(root / kEffectBankPath, BytesOf(EffectSoundBank()), error) &&
         WriteFileReplacing(root / kCrowdBankPath, BytesOf(CrowdSoundBank()), error);
}

}  // namespace data_builder
