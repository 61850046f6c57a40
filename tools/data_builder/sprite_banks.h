// The front end's 26 sprite banks, each as a .555 and a .565 file: the
// sprite font banks drawn from the build's typeface, every other sprite a
// numbered panel of ours.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

// Writes every bank below `root`, then checks them; false with the reason
// (or the broken rules) when they fail.
bool WriteSpriteBanks(const std::filesystem::path& root, std::string& error);
// Every broken rule of the installed banks, one line each.
std::vector<std::string> CheckSpriteBanks(const std::filesystem::path& root);
// One TGA sheet a bank into `out`.
bool WriteBankProofs(const std::filesystem::path& root, const std::filesystem::path& out,
                     std::string& error);

}  // namespace data_builder
