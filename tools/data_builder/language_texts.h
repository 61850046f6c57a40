// The language texts: "gametext" and "fetext" (.bin and .off) in the four
// language folders, encoded from the builder's text catalogue.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/data_files.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/text_catalogue.h"

namespace data_builder {

// Text offsets are 16-bit, so a .bin may not grow past this.
inline constexpr std::size_t kTextFileLimit = 65535;
inline constexpr char kLanguageFolder[] = "GAMEDATA/LANGUAGE";

struct TextFileBytes {
  Bytes bin, off;
};

// For its scope, `root` is the current folder and the data-file settings
// are the ones the game's loaders need to open the game's paths below it;
// both are put back at its end.
class InGameFolder {
 public:
  explicit InGameFolder(const std::filesystem::path& root);
  ~InGameFolder();
  InGameFolder(const InGameFolder&) = delete;
  InGameFolder& operator=(const InGameFolder&) = delete;
  bool entered() const { return !failure_; }

 private:
  std::filesystem::path previous_;
  ExDataFilesBlock kept_;
  std::error_code failure_;
};

// The game's path of a language's text file, as gamedata\language\en\fetext.bin.
std::string GamePath(int language, const char* file, const char* extension);
// A file by its game path below the current folder; false when it is not
// there.
bool ReadGameFile(const std::string& game_path, Bytes& out);

// A catalogue text as the game shows it: the UTF-8 wording in Latin-1 with
// every letter a capital (the lower-case accented letters too). False when
// it is no valid UTF-8 or holds a character beyond Latin-1.
bool ShownText(const char* utf8, std::string& shown);

// The catalogue in one language as the game's text files: the character map
// of the game's glyph numbering, then each text mapped as the font maps a
// string; ids without a text share one empty text. False with the reason
// when a text cannot be encoded, an id comes twice or the .bin outgrows
// kTextFileLimit.
bool EncodeTextFiles(const TextCatalogue& catalogue, int language, TextFileBytes& out,
                     std::string& error);

// Writes both text files of every language below `root`, then checks them;
// false with the reason (or the broken rules) when they fail.
bool WriteLanguageTexts(const std::filesystem::path& root, std::string& error);
// Every broken rule of the installed texts, one line each: each file loads
// through the game's font, is at most kTextFileLimit bytes, starts with the
// game's character map, holds the catalogue's number of texts, uses only
// glyphs every font page has, and reads back as the catalogue's wording; the
// team names equal the database's.
std::vector<std::string> CheckLanguageTexts(const std::filesystem::path& root);
// The texts of each file drawn in the front end's font page 1, as TGA
// sheets into `out`; false with the reason when the page or the texts are
// missing or broken.
bool WriteTextProofs(const std::filesystem::path& root, const std::filesystem::path& out,
                     std::string& error);

}  // namespace data_builder
