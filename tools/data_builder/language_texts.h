// The language texts: "gametext" and "fetext" (.bin and .off) in the four
// language folders, encoded from the builder's text catalogue.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

// Writes both text files of every language below `root`, then checks them;
// false with the reason (or the broken rules) when they fail.
bool WriteLanguageTexts(const std::filesystem::path& root, std::string& error);
// Every broken rule of the installed texts, one line each.
std::vector<std::string> CheckLanguageTexts(const std::filesystem::path& root);
// The texts of each file drawn in its font, as TGA sheets into `out`.
bool WriteTextProofs(const std::filesystem::path& root, const std::filesystem::path& out,
                     std::string& error);

}  // namespace data_builder
