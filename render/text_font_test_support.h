// Font fixtures for the tests: a small language text file, its index and
// glyph tables written below a temporary program folder that is the current
// folder while the fixture lives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "platform/data_files.h"
#include "render/text_font.h"

namespace font_test {

// The fixture's character map: ' ' 1, '0'..'9' 10..19, 'A'..'Z' 20..45,
// '%' 50 and '&' 51 (both overridden by the fonts), every other code 60.
constexpr std::uint8_t kSpaceGlyph = 1;
constexpr std::uint8_t Digit(char c) { return static_cast<std::uint8_t>(10 + (c - '0')); }
constexpr std::uint8_t Letter(char c) { return static_cast<std::uint8_t>(20 + (c - 'A')); }
constexpr int kTableGlyphs = 140;

inline std::vector<std::uint8_t> CharacterMap() {
  std::vector<std::uint8_t> map(kCharacterMapBytes, 60);
  map[0] = kSpaceGlyph;
  for (char c = '0'; c <= '9'; ++c) map[static_cast<std::size_t>(c - 32)] = Digit(c);
  for (char c = 'A'; c <= 'Z'; ++c) map[static_cast<std::size_t>(c - 32)] = Letter(c);
  map['%' - 32] = 50;
  map['&' - 32] = 51;
  return map;
}

// Glyph g at texel (g, 0), 8 x 10; the space 4 wide, 'E' 6, 'I' 1; 'T' 12
// high.
inline std::vector<GlyphRect> PlainTable() {
  std::vector<GlyphRect> table(kTableGlyphs);
  for (int g = 0; g < kTableGlyphs; ++g) table[static_cast<std::size_t>(g)] = {static_cast<std::int16_t>(g), 0, 8, 10};
  table[kSpaceGlyph].width = 4;
  table[Letter('E')].width = 6;
  table[Letter('I')].width = 1;
  table[Letter('T')].height = 12;
  return table;
}

// The glyphs of a string of capitals, digits and spaces.
inline std::string Glyphs(const std::string& text) {
  std::string out;
  for (char c : text)
    out += static_cast<char>(c == ' '                    ? kSpaceGlyph
                             : c >= '0' && c <= '9' ? Digit(c)
                                                    : Letter(c));
  return out;
}

class FontFolder {
 public:
  FontFolder() : here_(dir_.path()) {
    ExDataFiles = ExDataFilesBlock{};
    testkit::MakeFolders(dir_ / "gamedata/language/en");
  }
  // The texts (glyph runs, each ended here by its 0) as <name>.bin and .off.
  void WriteTexts(const std::string& name, const std::vector<std::string>& texts,
                  const std::vector<std::uint8_t>& map = CharacterMap()) {
    std::string bin(map.begin(), map.end());
    std::string off;
    for (const std::string& t : texts) {
      AddOffset(off, bin.size());
      bin += t;
      bin += '\0';
    }
    WriteRaw("gamedata/language/en/" + name + ".bin", bin);
    WriteRaw("gamedata/language/en/" + name + ".off", off);
  }
  static void AddOffset(std::string& off, std::size_t offset) {
    off += static_cast<char>(offset & 0xFF);
    off += static_cast<char>(offset >> 8);
  }
  // A glyph table as gamedata\language\<name>.tab; its game path.
  std::string WriteTable(const std::string& name, const std::vector<GlyphRect>& table = PlainTable()) {
    WriteRaw("gamedata/language/" + name + ".tab",
             std::string(reinterpret_cast<const char*>(table.data()), table.size() * sizeof(GlyphRect)));
    return "gamedata\\language\\" + name + ".tab";
  }
  void WriteRaw(const std::string& path, const std::string& bytes) {
    testkit::WriteFile(dir_ / path, bytes);
  }
  const testkit::TempDir& dir() const { return dir_; }

 private:
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir here_;
};

}  // namespace font_test
