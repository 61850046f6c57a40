#include "tools/data_builder/front_end_sounds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "frontend/front_end_sounds.h"
#include "tools/data_builder/file_output.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/wave_writer.h"

namespace data_builder {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kFrontEndSoundRate;

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A deterministic noise source for the swish.
struct Noise {
  std::uint32_t state = 0x2545F491u;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  }
};

struct Sound {
  std::vector<double> samples;
  explicit Sound(double seconds) : samples(static_cast<std::size_t>(seconds * kRate), 0.0) {}

  // A tone from `start` seconds for `length` seconds, its frequency going
  // from `from_hz` to `to_hz`, dying away at `decay` a second; a short
  // attack keeps it free of a click.
  void Tone(double start, double length, double from_hz, double to_hz, double decay,
            double level) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double hz = from_hz + (to_hz - from_hz) * t / length;
      phase += 2 * kPi * hz / kRate;
      const double attack = std::min(1.0, t * 400.0);
      const double release = std::min(1.0, (length - t) * 200.0);
      samples[first + i] += level * attack * release * std::exp(-t * decay) *
                            (std::sin(phase) + 0.2 * std::sin(3 * phase));
    }
  }
  // Notes one after another, each `gap` seconds on, ringing `ring` long.
  void Chime(std::initializer_list<int> notes, double gap, double ring, double level) {
    double at = 0;
    for (int note : notes) {
      Tone(at, ring, NoteHz(note), NoteHz(note), 7.0, level);
      Tone(at, ring, 2 * NoteHz(note), 2 * NoteHz(note), 12.0, level * 0.3);
      at += gap;
    }
  }
  // Noise swelling and fading, brighter in the middle.
  void Swish(double level) {
    Noise noise;
    double low = 0;
    const double length = static_cast<double>(samples.size()) / kRate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double shape = std::sin(kPi * t / length);
      const double opening = 0.05 + 0.6 * shape;
      low += opening * (noise.Next() - low);
      samples[i] += level * shape * shape * low;
    }
  }
};

Sound MakeSound(int slot) {
  switch (slot) {
    case 0: {  // icons: a wooden tick
      Sound s(0.06);
      s.Tone(0, 0.06, 1400, 1100, 60, 0.7);
      return s;
    }
    case 1: {  // select: a bright blip
      Sound s(0.08);
      s.Tone(0, 0.08, 880, 990, 25, 0.6);
      return s;
    }
    case 2: {  // bigteam: a rising chime
      Sound s(0.45);
      s.Chime({72, 76, 79}, 0.07, 0.3, 0.45);
      return s;
    }
    case 3: {  // unselect: a falling blip
      Sound s(0.1);
      s.Tone(0, 0.1, 700, 420, 20, 0.6);
      return s;
    }
    case 4: {  // button: a click with a soft thump under it
      Sound s(0.07);
      s.Tone(0, 0.03, 1700, 1500, 90, 0.6);
      s.Tone(0, 0.07, 180, 120, 45, 0.5);
      return s;
    }
    case 5: {  // movehigh: a faint high tick
      Sound s(0.03);
      s.Tone(0, 0.03, 2400, 2300, 120, 0.35);
      return s;
    }
    case 6: {  // back: two notes down
      Sound s(0.2);
      s.Tone(0, 0.09, 784, 784, 20, 0.5);
      s.Tone(0.08, 0.12, 523, 523, 20, 0.5);
      return s;
    }
    case 7: {  // swish
      Sound s(0.32);
      s.Swish(0.9);
      return s;
    }
    case 8: {  // ok: a major chime
      Sound s(0.55);
      s.Chime({67, 72, 76, 79}, 0.06, 0.35, 0.4);
      return s;
    }
    case 9: {  // div: a mid blip
      Sound s(0.09);
      s.Tone(0, 0.09, 520, 560, 22, 0.55);
      return s;
    }
    case 10: {  // click: the shortest tick
      Sound s(0.02);
      s.Tone(0, 0.02, 3000, 2600, 150, 0.5);
      return s;
    }
    case 11: {  // cheat: an arpeggio up
      Sound s(0.6);
      s.Chime({60, 64, 67, 72, 76}, 0.07, 0.3, 0.4);
      return s;
    }
    default: {  // cheat2: an arpeggio down
      Sound s(0.6);
      s.Chime({76, 72, 67, 64, 60}, 0.07, 0.3, 0.4);
      return s;
    }
  }
}

}  // namespace

// Each sound mono, its peak at 70 per cent of full scale.
std::vector<std::uint8_t> FrontEndSoundWave(int slot) {
  return PcmWaveFile(MakeSound(slot).samples, 1, kFrontEndSoundRate, 0.7);
}

std::vector<std::uint8_t> FrontEndSoundBank() {
  std::vector<std::pair<std::string, Bytes>> sections;
  for (int slot = 0; slot < kFrontEndSoundCount; ++slot)
    sections.emplace_back(FrontEndSoundNames[slot], FrontEndSoundWave(slot));
  return NamedMadImage(sections);
}

bool WriteFrontEndSounds(const std::string& folder, std::string& error) {
  const std::vector<std::uint8_t> bank = FrontEndSoundBank();
  return WriteFileReplacing(std::filesystem::path(folder) / kFrontEndSoundBankPath, BytesOf(bank),
                            error);
}

}  // namespace data_builder
