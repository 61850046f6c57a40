// Where the made speech lives. Synthesising four languages takes a while
// and fills a few hundred megabytes, so it is made once per checkout into
// one folder beside the build folders, under a key of everything it is
// made from (the language's texts of the catalogue, the names, the
// synthesis code and the synthesiser's version); every program folder then hard-links the banks
// (copies them across file systems), so the build folders share one copy.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/data_builder/install_layout.h"
#include "tools/speech/speech_banks.h"

namespace speech {

// The program folder's audio folder, which the other sample banks share.
inline constexpr const char* kAudioFolder = data_builder::kAudioBankFolder;
inline constexpr const char* kNameBankFile = "nm.mad";
inline constexpr const char* kPhraseBankFile = "ph.mad";

struct SpeechSource {
  std::string_view catalogue;          // what the language's catalogue says (PlanImage)
  const std::vector<SpokenName>* names = nullptr;
  std::string_view code_digest;        // of the synthesis and shaping code
  std::string_view synthesiser;        // its version
};

// 16 hexadecimal digits that change with anything the language's banks are
// made from.
std::string SpeechKey(const SpeechSource& source, int language);

// The folder of a language's banks under the store: "<store>/<lang>-<key>".
std::filesystem::path MadeSpeechFolder(const std::filesystem::path& store, int language,
                                       const std::string& key);

// Puts the made banks in place: written into a scratch folder of the store
// and renamed, so a folder of the store is always whole; a folder another
// build finished first is kept. Older keys of the language are removed
// (program folders keep their links).
bool StoreLanguageBanks(const std::filesystem::path& store, int language, const std::string& key,
                        const LanguageBanks& banks, std::string& error);

// Links (or copies) the language's two banks from `made` into the program
// folder's gamedata\audio\<lang>, replacing what was there.
bool LinkLanguageBanks(const std::filesystem::path& made, const std::filesystem::path& game,
                       int language, std::string& error);
// Removes a language's banks from the program folder (a language not
// built is silent).
bool DropLanguageBanks(const std::filesystem::path& game, int language, std::string& error);

// Hard-links `from` as `to` (replacing it), or copies it where a link
// cannot be made.
bool LinkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& error);

}  // namespace speech
