// The speech synthesiser, run inside the builder: text in, 22050 Hz 16-bit
// samples out, in one language's voice at a time. The library keeps one
// voice for the whole process, so a process makes one language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace speech {

inline constexpr int kSynthesisRate = 22050;

struct VoiceSetting {
  int rate;   // words a minute
  int pitch;  // 0..100, 50 the voice's own
  int range;  // 0..100 of pitch movement, 50 the voice's own
};

// Starts the synthesiser with the voice of a language folder ("en", "fr",
// "de", "it"); false with the reason.
bool OpenSynthesiser(const std::string& language, std::string& error);
void CloseSynthesiser();
// The library's version, which the made speech is keyed by.
std::string SynthesiserVersion();
// The text spoken (UTF-8; punctuation shapes the tune), silence and all.
std::vector<std::int16_t> Synthesise(const std::string& text, const VoiceSetting& voice);

}  // namespace speech
