// The builder's sound synthesis: tones, chimes and swishes, noise, filters,
// a small stadium reverb, and the voices, claps and whistles a crowd is made
// of. Every sound is mono, its samples doubles of about -1..1, made the same
// on every machine from fixed seeds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace data_builder::synth {

inline constexpr double kPi = 3.14159265358979323846;

double NoteHz(int midi);

// A deterministic noise source, -1..1.
struct Noise {
  std::uint32_t state = 0x2545F491u;
  Noise() = default;
  // Seeds next to each other give sequences apart from their first value.
  explicit Noise(std::uint32_t seed) : state(Scrambled(seed)) {}
  static std::uint32_t Scrambled(std::uint32_t seed) {
    std::uint32_t x = seed * 0x9E3779B9u + 0x7F4A7C15u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    return x;
  }
  double Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  }
  // 0..1.
  double Unit() { return (Next() + 1.0) * 0.5; }
  double Between(double low, double high) { return low + (high - low) * Unit(); }
};

// A second-order filter section.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;
  static Biquad BandPass(double rate, double hz, double q);  // peak gain 1
  static Biquad LowPass(double rate, double hz, double q = 0.7071);
  static Biquad HighPass(double rate, double hz, double q = 0.7071);
  // New coefficients for another centre, the state kept (a moving formant).
  void RetuneBandPass(double rate, double hz, double q);
  double Run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// A mono sound at its rate.
struct Sound {
  double rate;
  std::vector<double> samples;
  Sound(double seconds, double sample_rate)
      : rate(sample_rate), samples(static_cast<std::size_t>(seconds * sample_rate), 0.0) {}

  double Seconds() const { return static_cast<double>(samples.size()) / rate; }
  std::size_t At(double seconds) const;

  // A tone from `start` seconds for `length` seconds, its frequency going
  // from `from_hz` to `to_hz`, dying away at `decay` a second; a short
  // attack keeps it free of a click.
  void Tone(double start, double length, double from_hz, double to_hz, double decay,
            double level);
  // Notes one after another, each `gap` seconds on, ringing `ring` long.
  void Chime(std::initializer_list<int> notes, double gap, double ring, double level);
  // Noise swelling and fading over the whole sound, brighter in the middle.
  void Swish(double level);
  // `other` added in from `at` seconds on, times `gain`.
  void Mix(const Sound& other, double at, double gain);
  void Scale(double gain);
  // Every sample through the filter.
  void Filter(Biquad filter);
  // The sound's tail faded out over its last `seconds`, its head in over
  // its first `in_seconds`.
  void FadeEnds(double in_seconds, double seconds);
  double Peak() const;
  double Rms() const;
};

// A stadium's echo: four damped combs and two all-passes, at `wet` beside
// the dry sound. Its tail rings on past the sound's end into `tail` seconds
// more.
void AddReverb(Sound& sound, double wet, double decay_seconds, double tail);

// The sound made to loop without a seam: its last `crossfade` seconds are
// laid over its first ones (at equal power) and cut off, so that its end
// runs on into its start as it runs on into itself.
void MakeSeamlessLoop(Sound& sound, double crossfade);

// ---- Voices ----

// The first three formants of a vowel, in Hz, for an adult male voice.
struct Vowel {
  double f1, f2, f3;
};
inline constexpr Vowel kVowelA = {730, 1090, 2440};   // "ah"
inline constexpr Vowel kVowelE = {530, 1840, 2480};   // "eh"
inline constexpr Vowel kVowelI = {270, 2290, 3010};   // "ee"
inline constexpr Vowel kVowelO = {570, 840, 2410};    // "oh"
inline constexpr Vowel kVowelU = {300, 870, 2240};    // "oo"
inline constexpr Vowel kVowelAe = {660, 1720, 2410};  // "a" of "cat"
inline constexpr Vowel kVowelEr = {490, 1350, 1690};  // "er"

// The vowel a little off, as each voice has it.
Vowel Varied(const Vowel& v, Noise& noise, double amount = 0.06);

// One stretch of an utterance: a voiced vowel, or (voicing 0) a consonant's
// breath of noise; the voice glides from one stretch into the next.
struct Segment {
  double seconds;
  Vowel vowel;
  double level = 1.0;    // the voice's loudness over the stretch
  double pitch = 1.0;    // times the voice's pitch
  double voicing = 1.0;  // 1 voiced, 0 unvoiced
  double hiss = 0.0;     // a consonant's noise, high in the spectrum
};

struct VoiceShape {
  double start = 0;       // seconds into the sound
  double pitch = 120;     // Hz
  double formant_scale = 1.0;  // 1 a man's, about 1.17 a woman's
  double breath = 0.15;   // the share of breath in the voiced sound
  double vibrato_hz = 5.0;
  double vibrato = 0.01;  // its depth, a share of the pitch
  double jitter = 0.02;   // slow random wander of the pitch
  double level = 1.0;
  double glide = 0.04;    // seconds to glide between stretches
  std::uint32_t seed = 1;
};

// One voice speaking, singing or shouting the segments into `sound`.
void AddVoice(Sound& sound, const VoiceShape& voice, const std::vector<Segment>& segments);

// ---- A crowd's parts ----

// Many voices talking among themselves over `seconds` from `start`: short
// syllables of random vowels and consonants with pauses, men's and women's.
void AddBabble(Sound& sound, double start, double seconds, int voices, double level,
               double liveliness, std::uint32_t seed);
// Many voices shouting one vowel (or a glide of several) together, each a
// little apart in time, pitch and vowel; `shape` is the crowd's swell over
// the shout, and `pitch_rise` octaves the shout climbs by.
struct ShoutSpec {
  double start = 0, seconds = 1;
  int voices = 40;
  double level = 1.0;
  double pitch = 160;      // the men's middle pitch; the women's an octave up
  double pitch_rise = 0;   // octaves the shout climbs by in its first third
  double pitch_fall = 0;   // octaves it sinks by over its second half
  double spread = 0.15;    // seconds the voices start apart
  double attack = 0.15, release = 0.5;
  double breath = 0.35;
  std::vector<Vowel> vowels = {kVowelA};  // glided through in order
  std::uint32_t seed = 1;
};
void AddShout(Sound& sound, const ShoutSpec& shout);
// The roar of a crowd's breath and noise: shaped noise under the voices,
// `brightness` its low-pass frequency.
void AddRoar(Sound& sound, double start, double seconds, double level, double attack,
             double release, double brightness, std::uint32_t seed);
// Hands clapping: `clappers` people, each at about `rate` claps a second.
void AddApplause(Sound& sound, double start, double seconds, int clappers, double rate,
                 double level, double attack, double release, std::uint32_t seed);
// Claps of the whole crowd together on the beats at these times.
void AddClaps(Sound& sound, const std::vector<double>& times, int clappers, double level,
              std::uint32_t seed);
// Fans' whistles: `count` of them, each a sliding high tone.
void AddFanWhistles(Sound& sound, double start, double seconds, int count, double level,
                    std::uint32_t seed);

}  // namespace data_builder::synth
