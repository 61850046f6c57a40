/*
 * Turns text into samples through espeak-ng. OpenSynthesiser must succeed first; Synthesise then
 * points the shared state at its own vector, the library hands the sound to TakeSamples piece by
 * piece, and the filled vector is returned. That state is one per process and has no lock, so
 * calls must not overlap.
 */
#include "tools/speech/speech_synthesis.h"

#include <espeak-ng/speak_lib.h>

namespace speech {
namespace {

struct Synthesiser {
  bool open = false;
  std::vector<std::int16_t>* out = nullptr;
};
Synthesiser SpeechSynthesiser;

int TakeSamples(short* samples, int count, espeak_EVENT*) {
  if (samples && count > 0 && SpeechSynthesiser.out)
    SpeechSynthesiser.out->insert(SpeechSynthesiser.out->end(), samples, samples + count);
  return 0;  // go on
}

}  // namespace

bool OpenSynthesiser(const std::string& language, std::string& error) {
  if (!SpeechSynthesiser.open) {
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 500, nullptr,
                                       espeakINITIALIZE_DONT_EXIT);
    // On a wrong rate `open` stays false, so Synthesise returns no samples.
    if (rate != kSynthesisRate) {
      error = rate <= 0 ? "the speech synthesiser does not start (is espeak-ng-data there?)"
                        : "the speech synthesiser speaks at " + std::to_string(rate) + " Hz";
      return false;
    }
    espeak_SetSynthCallback(TakeSamples);
    SpeechSynthesiser.open = true;
  }
  // Chosen on every call, so a second call can change the voice without starting the library
  // again.
  if (espeak_SetVoiceByName(language.c_str()) != EE_OK) {
    error = "the speech synthesiser has no voice \"" + language + "\"";
    return false;
  }
  return true;
}

void CloseSynthesiser() {
  if (SpeechSynthesiser.open) espeak_Terminate();
  SpeechSynthesiser = Synthesiser{};
}

std::string SynthesiserVersion() {
  const char* data_path = nullptr;
  const char* version = espeak_Info(&data_path);
  return version ? version : "";
}

std::vector<std::int16_t> Synthesise(const std::string& text, const VoiceSetting& voice) {
  std::vector<std::int16_t> samples;
  if (!SpeechSynthesiser.open) return samples;
  espeak_SetParameter(espeakRATE, voice.rate, 0);
  espeak_SetParameter(espeakPITCH, voice.pitch, 0);
  espeak_SetParameter(espeakRANGE, voice.range, 0);
  espeak_SetParameter(espeakVOLUME, 100, 0);
  SpeechSynthesiser.out = &samples;
  // The size counts the closing zero as well.
  espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
               nullptr);
  espeak_Synchronize();
  // Cleared before `samples` leaves this function, so the callback never holds a stale pointer.
  SpeechSynthesiser.out = nullptr;
  return samples;
}

}  // namespace speech
