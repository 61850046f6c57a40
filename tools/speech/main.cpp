// velto3-speech: the game's speech banks.
//   velto3-speech make LANGUAGE CATALOGUE STORE GAME
//     makes (or finds in STORE) the language's nm.mad and ph.mad and links
//     them into the program folder GAME;
//   velto3-speech drop GAME LANGUAGE...
//     removes those languages' banks from GAME (they are not built);
//   velto3-speech check GAME LANGUAGE...
//     reads the banks of those languages in GAME back through the game's
//     loaders;
//   velto3-speech absent GAME LANGUAGE...
//     finds the banks of those languages (not built) absent from GAME;
//   velto3-speech catalogue CATALOGUE
//     checks the catalogue and counts each language's texts.
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/speech/phrase_catalogue.h"
#include "tools/speech/speech_check.h"
#include "tools/speech/speech_store.h"

namespace {

// The digest of the code the recordings come out of, which the build hands
// in: a change to it makes them afresh.
constexpr const char* kSpeechCodeDigest = VELTO3_SPEECH_CODE_DIGEST;

namespace fs = std::filesystem;

int Fail(const std::string& why) {
  std::fprintf(stderr, "velto3-speech: %s\n", why.c_str());
  return 1;
}

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

int Make(const std::string& language_folder, const fs::path& catalogue_path, const fs::path& store,
         const fs::path& game) {
  const auto started = std::chrono::steady_clock::now();
  const int language = speech::SpeechLanguageIndex(language_folder);
  if (language < 0) return Fail("no language \"" + language_folder + "\" (en, fr, de, it)");
  std::string text, error;
  if (!ReadText(catalogue_path, text)) return Fail("cannot read " + catalogue_path.string());
  speech::PhraseCatalogue catalogue;
  std::array<speech::LanguageTexts, speech::kSpeechLanguageCount> texts;
  if (!speech::ParsePhraseCatalogue(text, catalogue, error) ||
      !speech::ExpandPhraseCatalogue(catalogue, texts, error))
    return Fail(catalogue_path.string() + ": " + error);
  std::vector<speech::SpokenName> names;
  if (!speech::DatabaseSpokenNames(names, error)) return Fail(error);
  const std::string version = speech::SynthesiserVersion();
  // The language's own texts key its banks: another language's change
  // leaves them as they are.
  const speech::PhrasePlan plan = speech::PlanLanguage(texts[static_cast<std::size_t>(language)]);
  const std::string said = speech::PlanImage(plan);
  const speech::SpeechSource source{said, &names, kSpeechCodeDigest, version};
  const std::string key = speech::SpeechKey(source, language);
  const fs::path made = speech::MadeSpeechFolder(store, language, key);
  const bool found = fs::is_regular_file(made / speech::kNameBankFile) &&
                     fs::is_regular_file(made / speech::kPhraseBankFile);
  if (!found) {
    if (!speech::OpenSynthesiser(language_folder, error)) return Fail(error);
    speech::LanguageBanks banks;
    const bool ok = speech::MakeLanguageBanks(plan, names, speech::Synthesise, banks, error);
    speech::CloseSynthesiser();
    if (!ok) return Fail(language_folder + ": " + error);
    if (!speech::StoreLanguageBanks(store, language, key, banks, error)) return Fail(error);
    const speech::BankFigures& f = banks.figures;
    std::printf("velto3-speech %s: %d texts in %d phrase recordings (longest %.2f s), %zu names in "
                "%d recordings; ph.mad %.1f MB, nm.mad %.1f MB\n",
                language_folder.c_str(), f.texts, f.phrase_recordings, f.longest_phrase,
                names.size(), f.name_recordings, f.phrase_bytes / 1e6, f.name_bytes / 1e6);
  }
  if (!speech::LinkLanguageBanks(made, game, language, error)) return Fail(error);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("velto3-speech %s: %s %s in %.1f s\n", language_folder.c_str(),
              found ? "linked the made banks of" : "made and linked", made.string().c_str(), seconds);
  return 0;
}

int Drop(const fs::path& game, int argc, char** argv) {
  for (int i = 3; i < argc; ++i) {
    const int language = speech::SpeechLanguageIndex(argv[i]);
    if (language < 0) return Fail(std::string("no language \"") + argv[i] + "\"");
    std::string error;
    if (!speech::DropLanguageBanks(game, language, error)) return Fail(error);
  }
  return 0;
}

// Each language's banks read back whole, or, with `absent`, missing.
int Check(const fs::path& game, int argc, char** argv, bool absent) {
  int failures = 0;
  for (int i = 3; i < argc; ++i) {
    const int language = speech::SpeechLanguageIndex(argv[i]);
    if (language < 0) return Fail(std::string("no language \"") + argv[i] + "\"");
    const std::vector<std::string> faults =
        absent ? speech::CheckSpeechAbsent(game, language) : speech::CheckSpeechBanks(game, language);
    for (const std::string& fault : faults) {
      std::fprintf(stderr, "velto3-speech %s %s: %s\n", absent ? "absent" : "check", argv[i], fault.c_str());
      ++failures;
    }
    if (faults.empty())
      std::printf("velto3-speech %s: %s\n", argv[i], absent ? "not built, silent" : "the banks read back whole");
  }
  return failures == 0 ? 0 : 1;
}

// The catalogue's rules, and the texts each language records.
int Catalogue(const fs::path& catalogue_path) {
  std::string text, error;
  if (!ReadText(catalogue_path, text)) return Fail("cannot read " + catalogue_path.string());
  speech::PhraseCatalogue catalogue;
  std::array<speech::LanguageTexts, speech::kSpeechLanguageCount> texts;
  if (!speech::ParsePhraseCatalogue(text, catalogue, error) ||
      !speech::ExpandPhraseCatalogue(catalogue, texts, error))
    return Fail(catalogue_path.string() + ": " + error);
  for (int language = 0; language < speech::kSpeechLanguageCount; ++language)
    std::printf("%s: %zu texts\n", speech::kSpeechLanguages[static_cast<std::size_t>(language)],
                speech::PlanLanguage(texts[static_cast<std::size_t>(language)]).texts.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "make" && argc == 6) return Make(argv[2], argv[3], argv[4], argv[5]);
  if (command == "drop" && argc >= 3) return Drop(argv[2], argc, argv);
  if (command == "check" && argc >= 3) return Check(argv[2], argc, argv, false);
  if (command == "absent" && argc >= 3) return Check(argv[2], argc, argv, true);
  if (command == "catalogue" && argc == 3) return Catalogue(argv[2]);
  std::fprintf(stderr,
               "usage: velto3-speech make LANGUAGE CATALOGUE STORE GAME\n"
               "       velto3-speech drop GAME LANGUAGE...\n"
               "       velto3-speech check GAME LANGUAGE...\n"
               "       velto3-speech absent GAME LANGUAGE...\n"
               "       velto3-speech catalogue CATALOGUE\n");
  return 2;
}
