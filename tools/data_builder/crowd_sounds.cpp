// The crowd of cr.mad: every sound made of many voices (talking, singing,
// shouting), hands, whistles and the noise of a full stand, in a stadium's
// echo.
#include <algorithm>
#include <cmath>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "session/audio_banks.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/match_sound_banks.h"
#include "tools/data_builder/sound_synthesis.h"
#include "tools/data_builder/wave_writer.h"

namespace data_builder {
namespace {

using namespace synth;

constexpr double kRate = kMatchSoundRate;
// The seconds a looping bed lays over its own start.
constexpr double kLoopCrossfade = 1.0;

// The crowd indices, in cr.mad's order.
enum Crowd : int {
  AMBI2, AMBI4, AMBI6, CHANT1, UNITED, TANNOY1, AMBI8, FOUL2, RESTLESS, NEARMISS,
  LAUGH, SAVE, GOAL, GOAL2, GOAL3, ITSSAVED, CLEAR, GOODCLEA, CROWDBOO, ENDGAME,
};

struct Bed {
  double seconds;
  int talkers;
  double talk, liveliness, roar, brightness;
  int shouts, whistles;
  double claps;
  std::uint32_t seed;
};

// A stand between the moments: thousands talking at once, a few voices
// rising out of it now and then, a clap here and there.
Sound AmbienceBed(const Bed& bed) {
  Sound s(bed.seconds + kLoopCrossfade, kRate);
  AddRoar(s, 0, s.Seconds(), bed.roar, 0, 0, bed.brightness, bed.seed);
  AddBabble(s, 0, s.Seconds(), bed.talkers, bed.talk, bed.liveliness, bed.seed + 1);
  Noise noise(bed.seed + 2);
  for (int k = 0; k < bed.shouts; ++k) {
    ShoutSpec shout;
    shout.start = noise.Between(0.0, s.Seconds() - 1.0);
    shout.seconds = noise.Between(0.4, 0.9);
    shout.voices = 1 + static_cast<int>(noise.Unit() * 3);
    shout.level = 0.5;
    shout.pitch = noise.Between(130, 190);
    shout.pitch_fall = 0.3;
    shout.vowels = {noise.Unit() < 0.5 ? kVowelO : kVowelE, kVowelA};
    shout.attack = 0.05;
    shout.release = 0.2;
    shout.seed = bed.seed + 100 + static_cast<std::uint32_t>(k);
    AddShout(s, shout);
  }
  if (bed.whistles > 0) AddFanWhistles(s, 0, s.Seconds(), bed.whistles, 0.05, bed.seed + 3);
  if (bed.claps > 0)
    AddApplause(s, 0, s.Seconds(), 4, bed.claps, 0.05, 0.5, 0.5, bed.seed + 4);
  AddReverb(s, 0.35, 1.4, 0);
  MakeSeamlessLoop(s, kLoopCrossfade);
  return s;
}

// The restless crowd: grumbling, jeers, whistles and a slow handclap.
Sound Restless() {
  Sound s(8.0 + kLoopCrossfade, kRate);
  AddRoar(s, 0, s.Seconds(), 0.05, 0, 0, 1400, 801);
  AddBabble(s, 0, s.Seconds(), 45, 0.8, 1.3, 802);
  Noise noise(803);
  for (int k = 0; k < 5; ++k) {
    ShoutSpec boo;
    boo.start = noise.Between(0.0, s.Seconds() - 1.5);
    boo.seconds = noise.Between(0.8, 1.4);
    boo.voices = 8;
    boo.level = 0.5;
    boo.pitch = 110;
    boo.vowels = {kVowelU};
    boo.attack = 0.2;
    boo.release = 0.4;
    boo.seed = 810 + static_cast<std::uint32_t>(k);
    AddShout(s, boo);
  }
  AddFanWhistles(s, 0, s.Seconds(), 9, 0.08, 804);
  std::vector<double> beats;
  for (double t = 0.3; t < s.Seconds(); t += 1.05) beats.push_back(t);
  AddClaps(s, beats, 12, 0.08, 805);
  AddReverb(s, 0.35, 1.4, 0);
  MakeSeamlessLoop(s, kLoopCrossfade);
  return s;
}

// A sung note of a chant, or a shouted syllable: its vowel and its length
// in beats, and its pitch (a note number; the men sing it an octave below
// the women).
struct Sung {
  Vowel vowel;
  double beats;
  int note;
  double hiss = 0;  // a consonant before it
};

// The crowd singing together: every voice the same tune, each a little off
// in time and pitch, with the hands on the beats.
Sound Chant(const std::vector<Sung>& tune, double beat, int voices, std::uint32_t seed,
            const std::vector<double>& clap_beats, double tail) {
  double beats = 0;
  for (const Sung& n : tune) beats += n.beats;
  Sound s(beats * beat + tail, kRate);
  Noise noise(seed);
  for (int v = 0; v < voices; ++v) {
    const bool woman = noise.Unit() < 0.35;
    VoiceShape voice_shape;
    voice_shape.start = 0.05 + noise.Next() * 0.03;
    voice_shape.pitch = NoteHz(48) * (woman ? 2.0 : 1.0) * std::pow(2.0, noise.Next() * 0.025);
    voice_shape.formant_scale = woman ? 1.15 : 1.0;
    voice_shape.breath = 0.35;
    voice_shape.vibrato = noise.Between(0.005, 0.015);
    voice_shape.level = noise.Between(0.5, 1.0) / std::sqrt(static_cast<double>(voices));
    voice_shape.glide = 0.035;
    voice_shape.seed = seed + 13u * static_cast<std::uint32_t>(v + 1);
    std::vector<Segment> segs;
    for (const Sung& n : tune) {
      const double length = n.beats * beat;
      const double pitch = std::pow(2.0, (n.note - 48) / 12.0);
      const double gap = std::min(0.06, length * 0.2);
      if (n.hiss > 0) {
        segs.push_back({gap, n.vowel, 0.2, pitch, 0.0, n.hiss});
      } else {
        segs.push_back({gap, n.vowel, 0.35, pitch, 1.0, 0.0});
      }
      segs.push_back({length - gap, Varied(n.vowel, noise), 1.0, pitch, 1.0, 0.0});
    }
    segs.push_back({0.3, kVowelEr, 0.0, 1.0, 0.0, 0.0});
    AddVoice(s, voice_shape, segs);
  }
  std::vector<double> claps;
  for (double b : clap_beats) claps.push_back(0.05 + b * beat);
  AddClaps(s, claps, 30, 0.35, seed + 1);
  AddRoar(s, 0, s.Seconds(), 0.04, 0.3, 0.6, 1600, seed + 2);
  AddReverb(s, 0.4, 1.6, 0);
  return s;
}

// "Oh-le, oh-le oh-le oh-le": a tune of two bars and its answer.
Sound Chant1() {
  const std::vector<Sung> tune = {
      {kVowelO, 1, 55},  {kVowelE, 1, 60},   {kVowelO, 0.5, 60}, {kVowelE, 0.5, 59},
      {kVowelO, 0.5, 57}, {kVowelE, 0.5, 59}, {kVowelO, 1, 60},  {kVowelE, 1, 62},
      {kVowelO, 1, 64},  {kVowelE, 0.5, 62}, {kVowelO, 0.5, 60}, {kVowelE, 2, 59},
  };
  return Chant(tune, 0.42, 50, 401, {1, 3, 5, 7, 9, 11}, 0.8);
}

// "U-ni-ted!", twice, each followed by three claps.
Sound United() {
  const std::vector<Sung> tune = {
      {kVowelU, 1, 57},   {kVowelI, 0.75, 57, 0.0}, {kVowelE, 1.25, 55, 0.9}, {kVowelEr, 1, 55},
      {kVowelU, 1, 57},   {kVowelI, 0.75, 57, 0.0}, {kVowelE, 1.25, 55, 0.9}, {kVowelEr, 1, 55},
  };
  // The silent beats after each call are the claps'.
  std::vector<Sung> shouted = tune;
  shouted[3].beats = 1;
  shouted[7].beats = 1;
  Sound s = Chant(shouted, 0.4, 45, 501, {3, 3.5, 4, 7, 7.5, 8}, 0.7);
  return s;
}

// The stadium announcer: the address system's two-note chime, then a man's
// voice through the horns' narrow band, its echo coming back off the
// stands, over the crowd.
Sound Tannoy() {
  Sound speech(3.8, kRate);
  speech.Tone(0.0, 0.6, NoteHz(76), NoteHz(76), 3, 0.5);
  speech.Tone(0.35, 0.8, NoteHz(72), NoteHz(72), 3, 0.5);
  VoiceShape voice;
  voice.start = 1.0;
  voice.pitch = 115;
  voice.breath = 0.1;
  voice.vibrato = 0.003;
  voice.jitter = 0.03;
  voice.level = 1.2;
  voice.glide = 0.03;
  voice.seed = 601;
  Noise noise(602);
  std::vector<Segment> words;
  static constexpr Vowel kSaid[] = {kVowelA, kVowelE, kVowelI, kVowelO, kVowelAe, kVowelEr, kVowelU};
  double t = 0;
  // Two phrases, each falling in pitch to its end.
  for (int phrase = 0; phrase < 2; ++phrase) {
    const double phrase_start = t;
    const double phrase_length = 1.1;
    while (t - phrase_start < phrase_length) {
      const double fall = 1.15 - 0.3 * (t - phrase_start) / phrase_length;
      if (noise.Unit() < 0.6) {
        words.push_back({noise.Between(0.04, 0.07), kVowelE, 0.3, fall, 0.0, noise.Between(0.4, 1.0)});
        t += words.back().seconds;
      }
      const Vowel& v = kSaid[static_cast<std::size_t>(noise.Unit() * 6.99)];
      words.push_back({noise.Between(0.08, 0.16), v, noise.Between(0.7, 1.0), fall, 1.0, 0.0});
      t += words.back().seconds;
    }
    words.push_back({0.3, kVowelEr, 0.0, 1.0, 0.0, 0.0});
    t += 0.3;
  }
  AddVoice(speech, voice, words);
  // The horns: nothing below 400 Hz or above 3 kHz, and a little overdriven.
  for (int k = 0; k < 2; ++k) {
    speech.Filter(Biquad::HighPass(kRate, 400));
    speech.Filter(Biquad::LowPass(kRate, 3000));
  }
  const double peak = speech.Peak();
  for (double& v : speech.samples) v = std::tanh(2.0 * v / peak);
  // The echo: the far stands return it a quarter and half a second later.
  Sound s(speech.Seconds() + 1.0, kRate);
  s.Mix(speech, 0, 1.0);
  s.Mix(speech, 0.27, 0.45);
  s.Mix(speech, 0.55, 0.22);
  AddReverb(s, 0.5, 2.0, 0);
  Sound crowd(s.Seconds(), kRate);
  AddBabble(crowd, 0, crowd.Seconds(), 30, 0.8, 1.0, 603);
  AddRoar(crowd, 0, crowd.Seconds(), 0.03, 0.2, 0.5, 1200, 604);
  AddReverb(crowd, 0.3, 1.4, 0);
  crowd.FadeEnds(0.3, 0.6);
  s.Mix(crowd, 0, 0.35 * s.Peak() / std::max(crowd.Peak(), 1e-9));
  s.FadeEnds(0.001, 0.3);
  return s;
}

// A shout of the whole crowd with its roar under it.
Sound CrowdShout(double seconds, const ShoutSpec& shout, double roar, double brightness) {
  Sound s(seconds, kRate);
  AddShout(s, shout);
  AddRoar(s, shout.start, shout.seconds, roar, shout.attack, shout.release, brightness,
          shout.seed + 1);
  return s;
}

ShoutSpec Shout(double start, double seconds, int voices, double pitch, std::vector<Vowel> vowels,
                std::uint32_t seed) {
  ShoutSpec s;
  s.start = start;
  s.seconds = seconds;
  s.voices = voices;
  s.pitch = pitch;
  s.vowels = std::move(vowels);
  s.seed = seed;
  return s;
}

Sound Foul2() {
  ShoutSpec ooh = Shout(0.0, 1.0, 50, 150, {kVowelU, kVowelO}, 701);
  ooh.pitch_rise = 0.35;
  ooh.attack = 0.12;
  ooh.release = 0.5;
  Sound s = CrowdShout(3.0, ooh, 0.10, 1800);
  ShoutSpec boo = Shout(0.7, 2.0, 40, 110, {kVowelU}, 702);
  boo.level = 0.8;
  boo.attack = 0.3;
  boo.release = 0.8;
  AddShout(s, boo);
  AddFanWhistles(s, 0.5, 2.2, 8, 0.12, 703);
  AddReverb(s, 0.35, 1.5, 0.3);
  return s;
}

Sound NearMiss() {
  ShoutSpec ooh = Shout(0.0, 2.3, 70, 140, {kVowelO, kVowelO, kVowelU}, 901);
  ooh.pitch_rise = 0.5;
  ooh.pitch_fall = 0.7;
  ooh.attack = 0.25;
  ooh.release = 1.1;
  Sound s = CrowdShout(3.0, ooh, 0.12, 2000);
  AddApplause(s, 1.6, 1.3, 25, 4.5, 0.25, 0.3, 0.8, 902);
  AddReverb(s, 0.35, 1.5, 0.3);
  return s;
}

Sound Laugh() {
  Sound s(2.8, kRate);
  Noise noise(1001);
  constexpr int kLaughers = 40;
  for (int v = 0; v < kLaughers; ++v) {
    const bool woman = noise.Unit() < 0.45;
    VoiceShape voice_shape;
    voice_shape.start = noise.Between(0.0, 0.5);
    voice_shape.pitch = (woman ? 240 : 135) * noise.Between(0.85, 1.2);
    voice_shape.formant_scale = woman ? 1.16 : 1.0;
    voice_shape.breath = 0.45;
    voice_shape.level = noise.Between(0.5, 1.0) / std::sqrt(double{kLaughers});
    voice_shape.glide = 0.015;
    voice_shape.seed = 1010 + static_cast<std::uint32_t>(v);
    std::vector<Segment> ha;
    const double step = noise.Between(0.16, 0.24);
    const int count = 5 + static_cast<int>(noise.Unit() * 6);
    for (int k = 0; k < count; ++k) {
      const double fade = 1.0 - 0.07 * k;
      const double pitch = 1.1 - 0.03 * k;
      ha.push_back({step * 0.35, kVowelA, 0.15 * fade, pitch, 0.0, 0.6});  // the "h"
      ha.push_back({step * 0.65, Varied(kVowelA, noise), fade, pitch, 1.0, 0.0});
    }
    ha.push_back({0.2, kVowelEr, 0.0, 1.0, 0.0, 0.0});
    AddVoice(s, voice_shape, ha);
  }
  AddRoar(s, 0, 2.6, 0.04, 0.2, 1.0, 1800, 1002);
  AddReverb(s, 0.35, 1.4, 0.2);
  return s;
}

Sound Save() {
  ShoutSpec aah = Shout(0.0, 1.4, 60, 155, {kVowelA, kVowelAe}, 1101);
  aah.pitch_rise = 0.3;
  aah.pitch_fall = 0.2;
  aah.attack = 0.15;
  aah.release = 0.6;
  Sound s = CrowdShout(3.4, aah, 0.12, 2200);
  AddApplause(s, 0.4, 2.8, 40, 5.0, 0.35, 0.3, 1.2, 1102);
  AddReverb(s, 0.35, 1.5, 0.3);
  return s;
}

// The crowd's roar at a goal: a great shout that climbs and holds, the
// stands' noise, hands and whistles.
Sound GoalRoar(double seconds, double pitch, double rise, std::vector<Vowel> vowels,
               std::uint32_t seed) {
  ShoutSpec yes = Shout(0.0, seconds - 0.6, 90, pitch, std::move(vowels), seed);
  yes.pitch_rise = rise;
  yes.pitch_fall = 0.15;
  yes.attack = 0.25;
  yes.release = seconds * 0.35;
  yes.spread = 0.25;
  yes.breath = 0.45;
  yes.level = 1.8;
  Sound s = CrowdShout(seconds + 0.5, yes, 0.22, 3000);
  AddApplause(s, 0.5, seconds - 0.8, 60, 5.5, 0.2, 0.5, seconds * 0.3, seed + 2);
  AddFanWhistles(s, 0.4, seconds - 1.0, 10, 0.12, seed + 3);
  AddReverb(s, 0.4, 1.8, 0.3);
  return s;
}

Sound Goal2() {
  Sound s = GoalRoar(5.5, 170, 0.45, {kVowelE, kVowelA}, 1301);
  // As the roar settles the crowd breaks into "hey! hey!".
  Noise noise(1305);
  for (int k = 0; k < 3; ++k) {
    ShoutSpec hey = Shout(3.6 + 0.55 * k, 0.35, 40, 190, {kVowelE}, 1310 + static_cast<std::uint32_t>(k));
    hey.attack = 0.03;
    hey.release = 0.15;
    hey.spread = 0.04;
    hey.level = 0.9;
    AddShout(s, hey);
  }
  AddClaps(s, {3.55, 4.1, 4.65}, 30, 0.3, 1306);
  return s;
}

Sound ItsSaved() {
  ShoutSpec aww = Shout(0.0, 1.3, 55, 150, {kVowelO, kVowelU}, 1501);
  aww.pitch_rise = 0.1;
  aww.pitch_fall = 0.6;
  aww.attack = 0.1;
  aww.release = 0.7;
  Sound s = CrowdShout(2.9, aww, 0.09, 1600);
  AddApplause(s, 0.9, 1.8, 25, 4.5, 0.22, 0.4, 0.9, 1502);
  AddReverb(s, 0.35, 1.5, 0.3);
  return s;
}

Sound Clear(bool good) {
  ShoutSpec hey = Shout(0.0, good ? 0.8 : 0.5, good ? 50 : 30, 170, {kVowelE, kVowelA}, good ? 1701 : 1601);
  hey.attack = 0.05;
  hey.release = 0.3;
  hey.spread = 0.08;
  Sound s = CrowdShout(good ? 2.6 : 1.5, hey, 0.08, 2000);
  AddApplause(s, 0.2, good ? 2.2 : 1.1, good ? 40 : 15, 5.0, good ? 0.3 : 0.18, 0.2, 0.6,
              good ? 1702 : 1602);
  AddReverb(s, 0.35, 1.4, 0.2);
  return s;
}

Sound Boo() {
  ShoutSpec boo = Shout(0.0, 2.7, 70, 105, {kVowelU, kVowelU, kVowelO}, 1801);
  boo.attack = 0.3;
  boo.release = 0.9;
  boo.spread = 0.35;
  boo.breath = 0.3;
  Sound s = CrowdShout(3.2, boo, 0.08, 1200);
  AddFanWhistles(s, 0.2, 2.6, 10, 0.12, 1802);
  AddReverb(s, 0.35, 1.5, 0.3);
  return s;
}

// The final whistle's cheer: a long roar, hands and whistles, a chant
// rising out of it, all dying away.
Sound EndGame() {
  Sound s = GoalRoar(7.5, 165, 0.35, {kVowelE, kVowelA, kVowelA}, 1901);
  Sound chant = Chant1();
  chant.FadeEnds(0.4, 1.0);
  s.Mix(chant, 3.0, 0.35 * s.Peak() / std::max(chant.Peak(), 1e-9));
  s.FadeEnds(0.001, 2.0);
  return s;
}

Sound MakeCrowd(int index) {
  switch (index) {
    case AMBI2: return AmbienceBed({8.0, 50, 1.0, 1.0, 0.035, 1300, 2, 0, 0.0, 201});
    case AMBI4: return AmbienceBed({8.0, 60, 1.0, 1.1, 0.04, 1400, 3, 1, 0.0, 211});
    case AMBI6: return AmbienceBed({8.0, 70, 1.1, 1.25, 0.05, 1600, 5, 2, 2.0, 221});
    case CHANT1: return Chant1();
    case UNITED: return United();
    case TANNOY1: return Tannoy();
    case AMBI8: return AmbienceBed({8.0, 80, 1.3, 1.45, 0.07, 1900, 8, 3, 3.0, 231});
    case FOUL2: return Foul2();
    case RESTLESS: return Restless();
    case NEARMISS: return NearMiss();
    case LAUGH: return Laugh();
    case SAVE: return Save();
    case GOAL: return GoalRoar(5.0, 175, 0.5, {kVowelE, kVowelA}, 1201);
    case GOAL2: return Goal2();
    case GOAL3: return GoalRoar(4.5, 195, 0.55, {kVowelI, kVowelE, kVowelA}, 1401);
    case ITSSAVED: return ItsSaved();
    case CLEAR: return Clear(false);
    case GOODCLEA: return Clear(true);
    case CROWDBOO: return Boo();
    default: return EndGame();
  }
}

// The beds sit under everything; the reactions and roars rise over them.
double Loudness(int index) {
  switch (index) {
    case AMBI2:
    case AMBI4:
    case AMBI6:
    case AMBI8:
    case RESTLESS: return 0.35;
    case GOAL:
    case GOAL2:
    case GOAL3:
    case ENDGAME: return 0.7;
    default: return 0.55;
  }
}

}  // namespace

bool CrowdSoundLoops(int index) {
  return index == AMBI2 || index == AMBI4 || index == AMBI6 || index == AMBI8 || index == RESTLESS;
}

std::vector<std::uint8_t> CrowdSoundWave(int index) {
  Sound s = MakeCrowd(index);
  if (!CrowdSoundLoops(index)) s.FadeEnds(0.002, 0.15);
  return PcmWaveFile(s.samples, 1, kMatchSoundRate, Loudness(index));
}

// The sounds are made side by side: each is its own, from its own seeds,
// so the bank is the same whatever the order they finish in.
std::vector<std::uint8_t> CrowdSoundBank() {
  std::vector<std::future<Bytes>> made;
  for (int index = 0; index < kCrowdSampleCount; ++index)
    made.push_back(std::async(std::launch::async, CrowdSoundWave, index));
  std::vector<std::pair<std::string, Bytes>> sections;
  for (int index = 0; index < kCrowdSampleCount; ++index)
    sections.emplace_back(kCrowdSampleNames[index], made[static_cast<std::size_t>(index)].get());
  return NamedMadImage(sections);
}

}  // namespace data_builder
