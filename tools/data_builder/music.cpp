#include "tools/data_builder/music.h"
#include "tools/data_builder/file_output.h"
#include "tools/data_builder/wave_writer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace data_builder {
namespace {

constexpr double kPi = 3.14159265358979323846;

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Chord {
  int bass;
  int tones[3];
};
// C, A minor, F, G: round and round.
constexpr Chord kChords[4] = {{48, {60, 64, 67}}, {45, {57, 60, 64}},
                              {41, {53, 57, 60}}, {43, {55, 59, 62}}};

struct Mix {
  std::vector<double> left, right;
  explicit Mix(std::size_t frames) : left(frames, 0.0), right(frames, 0.0) {}

  // One note from `start` for `length` frames; `voice` gives the sample at
  // time t (seconds) into the note. Short fades at both ends keep it free
  // of clicks (and the loop free of a seam).
  template <typename Voice>
  void Note(std::size_t start, std::size_t length, double pan, Voice voice) {
    const std::size_t fade = kMusicRate / 200;
    for (std::size_t i = 0; i < length && start + i < left.size(); ++i) {
      double t = static_cast<double>(i) / kMusicRate;
      double v = voice(t);
      if (i < fade) v *= static_cast<double>(i) / fade;
      if (length - i < fade) v *= static_cast<double>(length - i) / fade;
      left[start + i] += v * (1.0 - pan);
      right[start + i] += v * (1.0 + pan);
    }
  }
};

// A deterministic noise source for the drums.
struct Noise {
  std::uint32_t state = 0x1234567u;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  }
};

}  // namespace

std::vector<std::uint8_t> FrontEndMusicWave() {
  const std::size_t bar = kMusicFramesPerBar;
  const std::size_t beat = bar / 4;
  const std::size_t eighth = beat / 2;
  const std::size_t frames = bar * kMusicBars;
  Mix mix(frames);
  Noise noise;
  for (int b = 0; b < kMusicBars; ++b) {
    const Chord& chord = kChords[b % 4];
    std::size_t at = static_cast<std::size_t>(b) * bar;
    // A soft pad that swells and fades within the bar.
    for (int tone : chord.tones) {
      double hz = NoteHz(tone);
      mix.Note(at, bar, 0.0, [hz](double t) {
        double swell = std::sin(kPi * t / 2.0);
        return 0.06 * swell * swell *
               (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t));
      });
    }
    // Plucked bass on every beat, the root and its octave.
    for (int k = 0; k < 4; ++k) {
      double hz = NoteHz(chord.bass + (k % 2 ? 12 : 0));
      mix.Note(at + k * beat, beat, 0.0, [hz](double t) {
        double phase = std::fmod(hz * t, 1.0);
        double triangle = 4.0 * std::fabs(phase - 0.5) - 1.0;
        return 0.22 * triangle * std::exp(-t * 6.0);
      });
    }
    // A bell arpeggio in eighths, left and right; busier in the second half.
    static const int kPattern[2][8] = {{0, 1, 2, 1, 0, 1, 2, 1}, {0, 1, 2, 3, 2, 1, 2, 3}};
    const int* pattern = kPattern[b >= kMusicBars / 2 ? 1 : 0];
    for (int k = 0; k < 8; ++k) {
      int step = pattern[k];
      int tone = step == 3 ? chord.tones[0] + 24 : chord.tones[step] + 12;
      double hz = NoteHz(tone);
      mix.Note(at + k * eighth, eighth, k % 2 ? 0.35 : -0.35, [hz](double t) {
        return 0.09 * std::exp(-t * 9.0) *
               (std::sin(2 * kPi * hz * t) + 0.25 * std::sin(6 * kPi * hz * t));
      });
    }
    // Drums: kick on 1 and 3, snare on 2 and 4, a quiet hat on the off-beats.
    for (int k = 0; k < 4; ++k) {
      std::size_t beat_at = at + k * beat;
      if (k % 2 == 0) {
        mix.Note(beat_at, beat, 0.0, [](double t) {
          double phase = 2 * kPi * (50.0 * t + 70.0 * (1.0 - std::exp(-t * 30.0)) / 30.0);
          return 0.35 * std::sin(phase) * std::exp(-t * 12.0);
        });
      } else {
        mix.Note(beat_at, beat, 0.0, [&noise](double t) {
          return (0.10 * noise.Next() + 0.08 * std::sin(2 * kPi * 190.0 * t)) * std::exp(-t * 22.0);
        });
      }
      mix.Note(beat_at + eighth, eighth, 0.2,
               [&noise](double t) { return 0.04 * noise.Next() * std::exp(-t * 80.0); });
    }
  }
  std::vector<double> interleaved;
  interleaved.reserve(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    interleaved.push_back(mix.left[i]);
    interleaved.push_back(mix.right[i]);
  }
  return PcmWaveFile(interleaved, 2, kMusicRate, 0.8);
}

bool WriteFrontEndMusic(const std::string& folder, std::string& error) {
  std::vector<std::uint8_t> wave = FrontEndMusicWave();
  return WriteFileReplacing(std::filesystem::path(folder) / kFrontEndMusicPath, BytesOf(wave), error);
}

}  // namespace data_builder
