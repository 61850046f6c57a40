// The speech banks of a program folder read back as the game reads them:
// each language's folder, its two banks' directories and names, the waves'
// rates and lengths, every reached phrase sounding and every other entry
// the one silence, the score and weather maps landing in their blocks, and
// three recordings of every speech id of the database.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace speech {

// What is wrong with the language's banks in the program folder `game`;
// empty when nothing is.
std::vector<std::string> CheckSpeechBanks(const std::filesystem::path& game, int language);
// A language not built has no banks in the program folder, so it is silent
// in speech as a missing bank is.
std::vector<std::string> CheckSpeechAbsent(const std::filesystem::path& game, int language);

}  // namespace speech
