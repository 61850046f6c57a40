// The installed font pages read back as the game reads them: files by their
// game paths (any letter case), a front-end picture's pixels from byte 20,
// a match page through the game's TIM check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

struct PagePicture {
  int width = 0, height = 0;
  bool match = false;
  std::vector<std::uint16_t> pixels;   // front end: 5:5:5 pixels; match: colour indices
  std::vector<std::uint16_t> colours;  // match: the TIM's 256 colours
};

// The file at a game path below `root`; false when it cannot be read.
bool ReadGameFile(const std::filesystem::path& root, const std::string& game_path,
                  std::vector<std::uint8_t>& out);
// Member k of a plain TIM bank; empty when it is not there.
std::vector<std::uint8_t> BankMember(const std::vector<std::uint8_t>& bank, std::size_t k);
// Why the bytes are not a page picture (empty when they are); `out` gets it.
std::string FrontEndPictureFault(const std::vector<std::uint8_t>& file, PagePicture& out);
std::string MatchPictureFault(const std::vector<std::uint8_t>& tim, PagePicture& out);

}  // namespace data_builder
