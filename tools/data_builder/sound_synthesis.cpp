/*
 * Builds sounds sample by sample in a Sound's buffer of doubles, from plain tones and filters up
 * to voices, crowds, applause and whistles. The generators add to what the buffer already holds
 * and stop at its end, so parts are layered by calling one after another on a sound already long
 * enough. AddReverb lengthens the buffer and MakeSeamlessLoop shortens it, so a loop is closed
 * after its reverb is added. Talkers and shouters are lists of Segments that RenderVoice turns
 * into samples. Random choices are drawn in turn from Noise objects, so adding or reordering a
 * draw changes everything drawn after it.
 */
#include "tools/data_builder/sound_synthesis.h"

#include <algorithm>
#include <cmath>

namespace data_builder::synth {

// Equal temperament from note 69 at 440 Hz: twelve notes double the frequency, so 81 gives 880 Hz
// and 57 gives 220 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// ---- Filters ----

namespace {

// The common terms of the cookbook's sections.
struct Terms {
  double cosw, alpha;
};
// The frequency is held below half the sample rate, where the sections stop making sense: at a
// rate of 8000, a request for 5000 Hz becomes 3920. `q` must be above zero, as alpha divides by
// it.
Terms TermsOf(double rate, double hz, double q) {
  const double w = 2 * kPi * std::clamp(hz, 10.0, rate * 0.49) / rate;
  return {std::cos(w), std::sin(w) / (2 * q)};
}

}  // namespace

Biquad Biquad::BandPass(double rate, double hz, double q) {
  Biquad b;
  b.RetuneBandPass(rate, hz, q);
  return b;
}

// Only the coefficients are replaced, not the filter's memory, so RenderVoice can move a formant
// while it is sounding without a restart. The gain is 1 at the centre frequency whatever `q` is,
// so a narrower band doesn't get louder at its peak.
void Biquad::RetuneBandPass(double rate, double hz, double q) {
  const Terms t = TermsOf(rate, hz, q);
  const double a0 = 1 + t.alpha;
  b0 = t.alpha / a0;
  b1 = 0;
  b2 = -t.alpha / a0;
  a1 = -2 * t.cosw / a0;
  a2 = (1 - t.alpha) / a0;
}

// The gain is 1 for a constant input, so the level of the lowest frequencies is kept; it falls to
// zero at half the sample rate.
Biquad Biquad::LowPass(double rate, double hz, double q) {
  const Terms t = TermsOf(rate, hz, q);
  const double a0 = 1 + t.alpha;
  Biquad b;
  b.b0 = (1 - t.cosw) / 2 / a0;
  b.b1 = (1 - t.cosw) / a0;
  b.b2 = b.b0;
  b.a1 = -2 * t.cosw / a0;
  b.a2 = (1 - t.alpha) / a0;
  return b;
}

// The three b terms add up to zero, so a constant offset is removed entirely, while the gain
// reaches 1 at half the sample rate.
Biquad Biquad::HighPass(double rate, double hz, double q) {
  const Terms t = TermsOf(rate, hz, q);
  const double a0 = 1 + t.alpha;
  Biquad b;
  b.b0 = (1 + t.cosw) / 2 / a0;
  b.b1 = -(1 + t.cosw) / a0;
  b.b2 = b.b0;
  b.a1 = -2 * t.cosw / a0;
  b.a2 = (1 - t.alpha) / a0;
  return b;
}

// ---- Sound ----

std::size_t Sound::At(double seconds) const {
  // Negative times are caught before the cast, which is undefined for them. The result can equal
  // the sample count, one past the last sample, so callers test the index before they write.
  if (seconds <= 0) return 0;
  return std::min(static_cast<std::size_t>(seconds * rate), samples.size());
}

// Unlike the parts placed through At, `start` is cast directly and so must not be negative.
// `length` must be above zero, since the glide divides by it.
void Sound::Tone(double start, double length, double from_hz, double to_hz, double decay,
                 double level) {
  const auto first = static_cast<std::size_t>(start * rate);
  const auto count = static_cast<std::size_t>(length * rate);
  double phase = 0;
  for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = from_hz + (to_hz - from_hz) * t / length;
    // The phase is summed step by step so that a glide ends on the right pitch. Taking the sine of
    // hz * t instead would sweep twice as far: 400 to 800 Hz would end at 1200.
    phase += 2 * kPi * hz / rate;
    // The note rises over 2.5 ms and is let go over its last 5 ms, which keeps both ends from
    // clicking.
    const double attack = std::min(1.0, t * 400.0);
    const double release = std::min(1.0, (length - t) * 200.0);
    // With a fifth of the third harmonic added the wave is flattened, and peaks at about 0.87 of
    // `level`.
    samples[first + i] += level * attack * release * std::exp(-t * decay) *
                          (std::sin(phase) + 0.2 * std::sin(3 * phase));
  }
}

// Notes start `gap` apart from the beginning of the sound and each lasts `ring`, so they overlap
// when `ring` is the longer. Each has a quieter octave above it that dies away sooner, giving a
// bright strike and a plainer tail.
void Sound::Chime(std::initializer_list<int> notes, double gap, double ring, double level) {
  double at = 0;
  for (int note : notes) {
    Tone(at, ring, NoteHz(note), NoteHz(note), 7.0, level);
    Tone(at, ring, 2 * NoteHz(note), 2 * NoteHz(note), 12.0, level * 0.3);
    at += gap;
  }
}

// Covers the whole sound with noise through a one-pole low-pass. The filter opens from 0.05 to
// 0.65 at the middle and closes again while the loudness follows the same arch squared, so the
// noise brightens as it swells.
void Sound::Swish(double level) {
  Noise noise;
  double low = 0;
  const double length = Seconds();
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double shape = std::sin(kPi * t / length);
    const double opening = 0.05 + 0.6 * shape;
    low += opening * (noise.Next() - low);
    samples[i] += level * shape * shape * low;
  }
}

// Samples are added index for index with no resampling, so both sounds must have the same rate.
// What runs past the end is dropped, and a negative `at` starts the other sound at zero instead of
// cutting its head.
void Sound::Mix(const Sound& other, double at, double gain) {
  const std::size_t first = At(at);
  for (std::size_t i = 0; i < other.samples.size() && first + i < samples.size(); ++i)
    samples[first + i] += gain * other.samples[i];
}

void Sound::Scale(double gain) {
  for (double& v : samples) v *= gain;
}

// The filter is taken by value: the caller's copy keeps its state, and can be applied to another
// sound from the same starting point.
void Sound::Filter(Biquad filter) {
  for (double& v : samples) v = filter.Run(v);
}

void Sound::FadeEnds(double in_seconds, double seconds) {
  const double n = static_cast<double>(samples.size());
  // Fades are at least one sample long, so a length of zero divides by one. The first and last
  // samples still become zero in that case.
  const double fade_in = std::max(1.0, in_seconds * rate), fade_out = std::max(1.0, seconds * rate);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Where the two fades overlap in a short sound the lower one wins; they are not multiplied.
    const double k = static_cast<double>(i);
    samples[i] *= std::min({1.0, k / fade_in, (n - 1 - k) / fade_out});
  }
}

double Sound::Peak() const {
  double peak = 0;
  for (double v : samples) peak = std::max(peak, std::fabs(v));
  return peak;
}

double Sound::Rms() const {
  double sum = 0;
  for (double v : samples) sum += v * v;
  // An empty sound reports silence instead of dividing zero by zero.
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// ---- Reverb and loops ----

namespace {

// A circular buffer that gives back what was written n steps earlier, provided that each step
// reads before it writes. `low` is the damping memory of the combs; the all-pass stages leave it
// alone.
struct DelayLine {
  std::vector<double> data;
  std::size_t at = 0;
  double low = 0;
  // At least one sample is kept, because Write takes the position modulo the size.
  explicit DelayLine(std::size_t n) : data(std::max<std::size_t>(n, 1), 0.0) {}
  double Read() const { return data[at]; }
  void Write(double v) {
    data[at] = v;
    at = (at + 1) % data.size();
  }
};

}  // namespace

// Four damped combs side by side build the echoes and two all-pass stages in a row thicken them;
// the result is added over the dry sound. `decay_seconds` must be above zero and is the time the
// echoes take to fall by 60 dB.
void AddReverb(Sound& sound, double wet, double decay_seconds, double tail) {
  const double rate = sound.rate;
  static constexpr double kCombSeconds[4] = {0.0297, 0.0371, 0.0411, 0.0437};
  static constexpr double kPassSeconds[2] = {0.0050, 0.0017};
  std::vector<DelayLine> combs, passes;
  double feedback[4];
  for (int i = 0; i < 4; ++i) {
    combs.emplace_back(static_cast<std::size_t>(kCombSeconds[i] * rate));
    // Each comb gets the gain that brings it to a thousandth after `decay_seconds`, however long
    // its delay. For 1.5 seconds the first has 10^(-0.0594), about 0.87, and the longer ones less,
    // so all four fade together.
    feedback[i] = std::pow(10.0, -3.0 * kCombSeconds[i] / decay_seconds);
  }
  for (double s : kPassSeconds) passes.emplace_back(static_cast<std::size_t>(s * rate));
  // The silence is added first so that the loop below runs on into it and the echoes can ring out
  // there.
  sound.samples.resize(sound.samples.size() + static_cast<std::size_t>(tail * rate), 0.0);
  constexpr double kDamp = 0.3;
  for (double& v : sound.samples) {
    double out = 0;
    for (int i = 0; i < 4; ++i) {
      DelayLine& c = combs[static_cast<std::size_t>(i)];
      const double delayed = c.Read();
      // Each trip round the comb loses some treble, so the echoes grow duller as they fade. The
      // smoothing passes a constant unchanged, so `feedback` alone sets how long the lows last.
      c.low = delayed * (1 - kDamp) + c.low * kDamp;
      c.Write(v + c.low * feedback[i]);
      out += delayed;
    }
    out *= 0.25;
    for (DelayLine& p : passes) {
      const double delayed = p.Read();
      // The same 0.5 fed back here and taken off below makes the stage all-pass: it smears echoes
      // in time but leaves the balance of frequencies as it was.
      const double x = out + delayed * 0.5;
      p.Write(x);
      out = delayed - x * 0.5;
    }
    // The echo is added only after the combs have taken the dry sample, so the output is not fed
    // back a second time.
    v += wet * out;
  }
}

// Folds the last `crossfade` seconds over the first and cuts them off, so 10 seconds with a
// crossfade of 1 become 9. The new first sample is the one that used to follow the new last
// sample, so the jump back is as smooth as the recording was there.
void MakeSeamlessLoop(Sound& sound, double crossfade) {
  const std::size_t fade = sound.At(crossfade);
  // The head and tail must not overlap. When they would, or the fade is empty, the sound is left
  // as it was.
  if (fade == 0 || 2 * fade >= sound.samples.size()) return;
  const std::size_t length = sound.samples.size() - fade;
  std::vector<double>& s = sound.samples;
  for (std::size_t i = 0; i < fade; ++i) {
    const double w = static_cast<double>(i) / static_cast<double>(fade);
    // Square-root weights keep the power steady for noise-like sound, whose head and tail are
    // unrelated; straight weights would dip in the middle.
    s[i] = s[i] * std::sqrt(w) + s[length + i] * std::sqrt(1 - w);
  }
  s.resize(length);
}

// ---- Voices ----

namespace {

// The glottis's flow over one period (0..1): opening, closing, closed.
double GlottalFlow(double phase) {
  constexpr double kOpening = 0.4, kClosing = 0.16;
  if (phase < kOpening) return 0.5 * (1 - std::cos(kPi * phase / kOpening));
  // The flow falls faster than it rose and stops abruptly at 0.56 of the period. That sharp stop
  // holds most of the treble that the formants then shape.
  if (phase < kOpening + kClosing) return std::cos(0.5 * kPi * (phase - kOpening) / kClosing);
  return 0.0;
}

// In Hz, and scaled along with the formants, so a smaller speaker keeps the same sharpness: a
// first formant of 720 Hz has a q of 8 at any scale.
constexpr double kBandwidths[3] = {90, 120, 180};
// The higher formants lifted over the source's fall, so that each vowel is
// heard for what it is.
constexpr double kFormantGains[3] = {1.0, 0.9, 0.6};
// Retuning costs a sine and a cosine for each formant, and the formants glide slowly enough to be
// updated once in 32 samples.
constexpr std::size_t kRetuneEvery = 32;

// The voice's samples, from its start.
std::vector<double> RenderVoice(double rate, const VoiceShape& v, const std::vector<Segment>& segs) {
  // The length is the sum of the segments. The voice's start is not looked at here; placing the
  // samples is left to the callers.
  double total = 0;
  for (const Segment& s : segs) total += s.seconds;
  std::vector<double> out(static_cast<std::size_t>(total * rate), 0.0);
  // The first segment is read below to set the starting state, so an empty list has to leave here.
  if (segs.empty() || out.empty()) return out;
  Noise noise(v.seed);
  // The share of the distance to the target covered in each sample, with `glide` as the time
  // constant. A glide of zero is treated as one sample, which covers about 63% at once.
  const double smooth = 1 - std::exp(-1.0 / std::max(1.0, v.glide * rate));
  double f[3] = {segs[0].vowel.f1 * v.formant_scale, segs[0].vowel.f2 * v.formant_scale,
                 segs[0].vowel.f3 * v.formant_scale};
  // Pitch and formants start on the first segment's values, but the level starts at zero so that
  // the voice fades in.
  double level = 0, pitch = segs[0].pitch, voicing = segs[0].voicing, hiss = segs[0].hiss;
  Biquad formant[3];
  for (int k = 0; k < 3; ++k)
    formant[k] = Biquad::BandPass(rate, f[k], f[k] / (kBandwidths[k] * v.formant_scale));
  Biquad hiss_filter = Biquad::HighPass(rate, 2400);
  // A random starting point in the period, and another in the vibrato below, keep voices of like
  // pitch from moving in step.
  double phase = noise.Unit(), flow = 0, wander = 0;
  const double vibrato_start = noise.Unit() * 2 * kPi, vibrato_step = 2 * kPi * v.vibrato_hz / rate;
  double vib_re = std::cos(vibrato_start), vib_im = std::sin(vibrato_start);
  const double vib_cos = std::cos(vibrato_step), vib_sin = std::sin(vibrato_step);
  std::size_t seg = 0;
  // Several short segments can be passed in a single sample, and the last one is held to the end,
  // so rounding in the sum can't run off the list.
  double seg_end = segs[0].seconds;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    while (t >= seg_end && seg + 1 < segs.size()) seg_end += segs[++seg].seconds;
    const Segment& s = segs[seg];
    const double target[3] = {s.vowel.f1 * v.formant_scale, s.vowel.f2 * v.formant_scale,
                              s.vowel.f3 * v.formant_scale};
    for (int k = 0; k < 3; ++k) f[k] += smooth * (target[k] - f[k]);
    level += smooth * (s.level - level);
    pitch += smooth * (s.pitch - pitch);
    voicing += smooth * (s.voicing - voicing);
    hiss += smooth * (s.hiss - hiss);
    if (i % kRetuneEvery == 0)
      for (int k = 0; k < 3; ++k)
        formant[k].RetuneBandPass(rate, f[k], f[k] / (kBandwidths[k] * v.formant_scale));
    // Noise smoothed over about 50 ms, so the pitch drifts instead of buzzing. Smoothing leaves
    // little of it, hence the factor of 8 where it is used.
    wander += (noise.Next() * v.jitter - wander) * (20.0 / rate);
    // The vibrato turns as a phasor: a sine a sample without a call.
    const double turned = vib_re * vib_cos - vib_im * vib_sin;
    // This still needs the old `vib_re`, so that is overwritten only afterwards; otherwise the
    // step would not be a pure rotation.
    vib_im = vib_re * vib_sin + vib_im * vib_cos;
    vib_re = turned;
    const double f0 = v.pitch * pitch * (1 + v.vibrato * vib_im + 8 * wander);
    phase += f0 / rate;
    phase -= std::floor(phase);
    const double g = GlottalFlow(phase);
    // The change in flow, scaled by the samples in a period so that loudness does not depend on
    // pitch. At a rate of 20000 the closing lasts 32 samples at 100 Hz and 16 at 200 Hz; both
    // average a fall of about 1.56 after scaling. The floor of 40 Hz limits the factor when the
    // pitch is very low.
    const double voiced = (g - flow) * rate / std::max(f0, 40.0) * 0.25;
    flow = g;
    const double breath = noise.Next();
    const double excitation = voicing * ((1 - v.breath) * voiced + v.breath * breath * 0.6);
    double sample = 0;
    for (int k = 0; k < 3; ++k) sample += kFormantGains[k] * formant[k].Run(excitation);
    // Hiss bypasses the formants and has its own high-pass, so a segment can hiss with no voicing
    // at all.
    sample += hiss * 0.5 * hiss_filter.Run(breath);
    out[i] = v.level * level * sample;
  }
  return out;
}

}  // namespace

// A start before zero is moved to zero and the voice is then heard from its beginning. AddBabble,
// which needs voices already under way, therefore places its samples itself.
void AddVoice(Sound& sound, const VoiceShape& voice, const std::vector<Segment>& segments) {
  const std::vector<double> rendered = RenderVoice(sound.rate, voice, segments);
  const std::size_t first = sound.At(voice.start);
  for (std::size_t i = 0; i < rendered.size() && first + i < sound.samples.size(); ++i)
    sound.samples[first + i] += rendered[i];
}

// Draws exactly three numbers, in the order f1, f2, f3, which the braces guarantee.
Vowel Varied(const Vowel& v, Noise& noise, double amount) {
  return {v.f1 * (1 + amount * noise.Next()), v.f2 * (1 + amount * noise.Next()),
          v.f3 * (1 + amount * noise.Next())};
}

// ---- A crowd's parts ----

namespace {

constexpr Vowel kVowels[] = {kVowelA, kVowelE, kVowelI, kVowelO, kVowelU, kVowelAe, kVowelEr};

// A man's or a woman's voice: pitch and formant scale.
struct Person {
  double pitch, formants;
};
// For a pitch of 120 the men fall between 96 and 150 Hz and the women between about 194 and 274,
// the latter with formants 12 to 20% higher.
Person SomeoneIn(Noise& noise, double men_pitch, double men_share = 0.65) {
  if (noise.Unit() < men_share) return {men_pitch * noise.Between(0.8, 1.25), 1.0};
  return {men_pitch * 1.9 * noise.Between(0.85, 1.2), noise.Between(1.12, 1.2)};
}

// The share of the shape at `t` of a sound that swells in over `attack`
// and dies away over `release` at its end.
double Swell(double t, double seconds, double attack, double release) {
  // Outside the stretch the share is zero. Attack and release are quarter sines multiplied
  // together, so where they overlap the peak stays below 1; halfway through the attack alone the
  // share is about 0.71.
  if (t < 0 || t > seconds) return 0.0;
  const double in = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  const double out = release > 0 ? std::min(1.0, (seconds - t) / release) : 1.0;
  return std::sin(0.5 * kPi * in) * std::sin(0.5 * kPi * out);
}

}  // namespace

// Each talker is a random string of pauses, short unvoiced hisses and vowels, rendered on its own
// and added. `liveliness` must be above zero: raising it shortens the vowels and widens the range
// and jitter of the pitch.
void AddBabble(Sound& sound, double start, double seconds, int voices, double level,
               double liveliness, std::uint32_t seed) {
  Noise noise(seed);
  for (int n = 0; n < voices; ++n) {
    const Person who = SomeoneIn(noise, 120);
    VoiceShape v;
    v.pitch = who.pitch;
    v.formant_scale = who.formants;
    v.breath = 0.2;
    // Unrelated voices add in power, so dividing by the root of their number holds the total: 16
    // voices each get a quarter.
    v.level = level * noise.Between(0.4, 1.0) / std::sqrt(static_cast<double>(voices));
    v.jitter = 0.015 * liveliness;
    v.glide = 0.03;
    v.seed = seed + 7919u * static_cast<std::uint32_t>(n + 1);
    // Each talker is already talking when the stretch begins.
    const double lead = noise.Between(0.0, 1.5);
    v.start = start - lead;
    std::vector<Segment> segs;
    double said = 0;
    // The list has to cover the lead as well, because that much is cut from the front below.
    while (said < seconds + lead) {
      Segment s{};
      if (noise.Unit() < 0.12) {
        s = {noise.Between(0.15, 0.7), kVowelEr, 0.0, 1.0, 0.0, 0.0};
      } else {
        if (noise.Unit() < 0.7) {
          // The factor just under 7 keeps the index within 0 to 6, even for a draw of exactly 1.
          const Vowel& next = kVowels[static_cast<std::size_t>(noise.Unit() * 6.99)];
          segs.push_back({noise.Between(0.03, 0.08), next, 0.25, 1.0, 0.0, noise.Between(0.3, 1.0)});
          said += segs.back().seconds;
        }
        const Vowel& vowel = kVowels[static_cast<std::size_t>(noise.Unit() * 6.99)];
        s = {noise.Between(0.07, 0.22) / liveliness, Varied(vowel, noise, 0.06),
             noise.Between(0.5, 1.0), noise.Between(0.9, 1.1 + 0.15 * liveliness), 1.0, 0.0};
      }
      segs.push_back(s);
      said += s.seconds;
    }
    // Voices that began before the sound are cut to it.
    const std::size_t skip = static_cast<std::size_t>(lead * sound.rate);
    const std::vector<double> rendered = RenderVoice(sound.rate, v, segs);
    const std::size_t first = sound.At(start);
    // `i` starts at `skip`, so the unsigned difference can't wrap below zero.
    for (std::size_t i = skip; i < rendered.size() && first + i - skip < sound.samples.size(); ++i)
      sound.samples[first + i - skip] += rendered[i];
  }
}

// Each voice starts up to `spread` late and ends up to `spread` early, which blurs the edges of
// the shout. `shout.vowels` must hold at least one vowel, as one is read at every step.
void AddShout(Sound& sound, const ShoutSpec& shout) {
  Noise noise(shout.seed);
  for (int n = 0; n < shout.voices; ++n) {
    const Person who = SomeoneIn(noise, shout.pitch);
    VoiceShape v;
    const double late = noise.Unit() * shout.spread;
    // The floor of 0.1 keeps the duration above zero, since the steps below divide by it, even
    // when the spread exceeds the shout.
    const double seconds = std::max(0.1, shout.seconds - late - noise.Unit() * shout.spread);
    v.start = shout.start + late;
    v.pitch = who.pitch;
    v.formant_scale = who.formants;
    v.breath = shout.breath;
    v.vibrato = noise.Between(0.005, 0.02);
    v.vibrato_hz = noise.Between(4.0, 6.5);
    v.jitter = 0.02;
    // Scaled by the crowd's size, so that the level is the crowd's whatever
    // the number of voices.
    v.level = shout.level * noise.Between(0.5, 1.0) / std::sqrt(static_cast<double>(shout.voices));
    v.glide = 0.08;
    v.seed = shout.seed + 104729u * static_cast<std::uint32_t>(n + 1);
    // The shout's vowels in turn, in short steps, so that the swell and the
    // climb of the pitch follow the shape smoothly.
    std::vector<Segment> segs;
    constexpr double kStep = 0.05;
    const std::size_t vowels = shout.vowels.size();
    std::vector<Vowel> mine;
    // Varied once for each person, so that a voice keeps its own accent throughout the shout.
    for (const Vowel& vowel : shout.vowels) mine.push_back(Varied(vowel, noise, 0.07));
    for (double t = 0; t < seconds; t += kStep) {
      const double share = t / seconds;
      // Each vowel gets an equal part of the time: with three, a share of 0.5 gives 1.5 and so the
      // second.
      const std::size_t k = std::min(vowels - 1, static_cast<std::size_t>(share * static_cast<double>(vowels)));
      const double swell = Swell(t, seconds, shout.attack, shout.release);
      // The rise is complete after a third of the shout and the fall takes up the second half.
      // With a rise of 0.5 and a fall of 0.25 octaves, three quarters through leaves 0.375, a
      // pitch ratio of about 1.30.
      const double octaves = shout.pitch_rise * std::min(1.0, 3 * share) -
                             shout.pitch_fall * std::max(0.0, 2 * share - 1);
      segs.push_back({kStep, mine[k], swell, std::pow(2.0, octaves), 1.0, 0.0});
    }
    AddVoice(sound, v, segs);
  }
}

// One noise stream feeds all the filters, which stay alive through the loop because each sample
// depends on their memory. The swell shapes the result after filtering.
void AddRoar(Sound& sound, double start, double seconds, double level, double attack,
             double release, double brightness, std::uint32_t seed) {
  Noise noise(seed);
  // A stand's noise falls away above its brightness: the body of it and the
  // wash through two low-passes.
  Biquad low[2] = {Biquad::LowPass(sound.rate, brightness), Biquad::LowPass(sound.rate, brightness)};
  Biquad body = Biquad::BandPass(sound.rate, 700, 0.7), rumble = Biquad::LowPass(sound.rate, 300);
  double wobble = 0;
  const std::size_t first = sound.At(start);
  const auto count = static_cast<std::size_t>(seconds * sound.rate);
  for (std::size_t i = 0; i < count && first + i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / sound.rate;
    const double x = noise.Next();
    // A slow drift, smoothed over about a sixth of a second, that makes the loudness surge and
    // sink; it is small, so it is multiplied by 6 below.
    wobble += (noise.Next() - wobble) * (6.0 / sound.rate);
    const double shaped = low[1].Run(low[0].Run(0.6 * x + 0.9 * body.Run(x))) + 0.5 * rumble.Run(x);
    sound.samples[first + i] +=
        level * Swell(t, seconds, attack, release) * (1 + 6 * wobble) * shaped;
  }
}

namespace {

// One clap: a short burst of noise through a band, at `at` seconds.
void AddClap(Sound& sound, double at, double level, Noise& noise) {
  // Each clap draws its own band and sharpness, so no two hands sound alike. The noise is shared
  // by reference; a copy would make every clap repeat the same draws.
  Biquad band = Biquad::BandPass(sound.rate, noise.Between(900, 2600), noise.Between(1.0, 2.2));
  const std::size_t first = sound.At(at);
  const auto count = static_cast<std::size_t>(0.02 * sound.rate);
  // The burst fades with a time constant of 3 to 6 ms, so little is left when it is cut off at 20
  // ms.
  const double tau = noise.Between(0.003, 0.006);
  for (std::size_t i = 0; i < count && first + i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / sound.rate;
    sound.samples[first + i] += level * std::exp(-t / tau) * band.Run(noise.Next()) * 3.0;
  }
}

}  // namespace

// `rate` is claps a second for each clapper, not the sample rate, and must be above zero for the
// loop to advance. Claps are not scaled by the number of clappers, so more of them are louder.
void AddApplause(Sound& sound, double start, double seconds, int clappers, double rate,
                 double level, double attack, double release, std::uint32_t seed) {
  Noise noise(seed);
  for (int n = 0; n < clappers; ++n) {
    // A rate of 4 gives each clapper a steady period between 0.2 and 0.3125 seconds.
    const double period = 1.0 / (rate * noise.Between(0.8, 1.25));
    const double loud = noise.Between(0.4, 1.0);
    // Each one starts a little late and stops a little early.
    const double from = noise.Unit() * std::min(attack, seconds * 0.3);
    const double until = seconds - noise.Unit() * std::min(release, seconds * 0.3);
    // The random first clap and the 10% play in each gap stop the clappers from falling into step.
    for (double t = from + noise.Unit() * period; t < until; t += period * noise.Between(0.9, 1.1))
      AddClap(sound, start + t, level * loud * Swell(t, seconds, attack, release), noise);
  }
}

// The clappers all clap at each of the given times, scattered by some milliseconds so that they
// sound like many hands. The times count from the start of the sound.
void AddClaps(Sound& sound, const std::vector<double>& times, int clappers, double level,
              std::uint32_t seed) {
  Noise noise(seed);
  for (double at : times)
    for (int n = 0; n < clappers; ++n)
      AddClap(sound, at + noise.Next() * 0.015, level * noise.Between(0.5, 1.0), noise);
}

void AddFanWhistles(Sound& sound, double start, double seconds, int count, double level,
                    std::uint32_t seed) {
  Noise noise(seed);
  for (int n = 0; n < count; ++n) {
    // Whistles begin within the first 80% of the stretch, but a long one may run past its end;
    // only the end of the sound cuts it.
    const double at = start + noise.Unit() * seconds * 0.8;
    const double length = noise.Between(0.3, 1.1);
    const double base = noise.Between(1700, 2900);
    // Half of them the two-note wolf whistle, up and then down.
    const bool wolf = noise.Unit() < 0.5;
    Biquad air = Biquad::BandPass(sound.rate, base, 8);
    double phase = 0;
    const std::size_t first = sound.At(at);
    const auto samples = static_cast<std::size_t>(length * sound.rate);
    for (std::size_t i = 0; i < samples && first + i < sound.samples.size(); ++i) {
      const double t = static_cast<double>(i) / sound.rate;
      const double u = t / length;
      // The wolf whistle climbs from 0.8 to 1.3 of its base over the first 40% and then drops to
      // 0.75: from 2000 Hz, 1600 up to 2600 and down to 1500. The others only waver by 5%.
      const double slide = wolf ? (u < 0.4 ? 0.8 + 0.5 * u / 0.4 : 1.3 - 0.55 * (u - 0.4) / 0.6)
                                : 1.0 + 0.05 * std::sin(2 * kPi * 0.8 * t);
      phase += 2 * kPi * base * slide * (1 + 0.004 * std::sin(2 * kPi * 6 * t)) / sound.rate;
      // The loudness dips to 0.3 round the turn, so that the rise and the fall are heard as two
      // notes.
      const double env = Swell(t, length, 0.04, 0.08) * (wolf && u > 0.38 && u < 0.45 ? 0.3 : 1.0);
      sound.samples[first + i] +=
          level * env * (0.8 * std::sin(phase) + 0.4 * air.Run(noise.Next()));
    }
  }
}

}  // namespace data_builder::synth
