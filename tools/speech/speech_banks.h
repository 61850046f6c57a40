// A language's two speech banks, made with the synthesiser: nm.mad, three
// recordings of every spoken name of the database (level, lifted, excited;
// 11025 Hz), and ph.mad, the 2053 entries of the phrase bank (22050 Hz).
// Both are 8-bit mono waves; a recording several entries share is stored
// once, so they have the same offset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/speech/phrase_catalogue.h"
#include "tools/speech/speech_synthesis.h"

namespace speech {

inline constexpr std::uint32_t kNameRate = 11025;
inline constexpr std::uint32_t kPhraseRate = 22050;
// A restart waits for the phrase playing, so none may run long.
inline constexpr double kLongestPhraseSeconds = 3.5;
inline constexpr double kLongestNameSeconds = 1.5;

struct SpokenName {
  std::uint32_t id = 0;  // the speech id, 1..
  std::string name;      // as the database spells it
};
// The names the database speaks, by speech id; false with the reason when
// one id has two names.
bool DatabaseSpokenNames(std::vector<SpokenName>& names, std::string& error);

// "NMBX%04x.WAV" and its Y and Z (variant 0..2).
std::string NameEntryName(int variant, std::uint32_t id);
// The phrase bank's entry names.
std::string PhraseEntryName(int entry);

// How each delivery and each name variant is spoken.
VoiceSetting VoiceOf(Delivery delivery);
VoiceSetting NameVoiceOf(int variant);
// The text a name variant is given: its punctuation sets the tune.
std::string NameText(const std::string& name, int variant);

struct BankFigures {
  int texts = 0;             // distinct phrase texts spoken
  int phrase_recordings = 0; // distinct recordings in ph.mad
  int name_recordings = 0;
  double longest_phrase = 0; // seconds
  std::size_t phrase_bytes = 0, name_bytes = 0;
};

struct LanguageBanks {
  std::vector<std::uint8_t> names;    // nm.mad
  std::vector<std::uint8_t> phrases;  // ph.mad
  BankFigures figures;
};

// How a text becomes samples at 22050 Hz: the synthesiser, or a test's
// stand-in.
using Synthesis = std::vector<std::int16_t> (*)(const std::string& text, const VoiceSetting& voice);

// Both banks of a language from its plan and the names, spoken by
// `speak` (the synthesiser, opened in that language). False with the
// reason, for instance a phrase that stays over 3.5 s however fast it is
// said.
bool MakeLanguageBanks(const PhrasePlan& plan, const std::vector<SpokenName>& names,
                       Synthesis speak, LanguageBanks& banks, std::string& error);

}  // namespace speech
