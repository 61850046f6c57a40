// Small front-end graphics for the tests, written into a program folder in
// the installation's own folder cases: the "fetext" language files, the 13
// font pictures and glyph tables, and sprite bank files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frontend/front_end_graphics.h"
#include "host/testkit/testkit.h"
#include "render/glyph_numbering.h"
#include "render/text_font.h"

namespace front_end_data {

// Every font picture is 256 x 32 pixels; glyph g is the 8 x 8 square at
// (8 (g mod 32), 8 (g div 32)), so the 106 glyphs fill four rows of them.
constexpr int kPictureRows = 32;
constexpr int kGlyphSize = 8;
constexpr std::uint32_t kPicturePixels = kFontPictureWidth * kPictureRows;

// Pixel (x, y) of picture p in 5:5:5: a third of them 0 (transparent), the
// others different in every picture.
constexpr std::uint16_t PicturePixel(int page, int x, int y) {
  if ((x + 2 * y) % 3 == 0) return 0;
  return static_cast<std::uint16_t>((0x0400 * (page + 1) + x * 7 + y * 3) & 0x7FFF) | 1;
}

inline GlyphRect GlyphSquare(int glyph) {
  return {static_cast<std::int16_t>(kGlyphSize * (glyph % 32)),
          static_cast<std::int16_t>(kGlyphSize * (glyph / 32)), kGlyphSize, kGlyphSize};
}

inline void AddU16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void AddU32(std::string& out, std::uint32_t v) {
  AddU16(out, v & 0xFFFF);
  AddU16(out, v >> 16);
}

// A 16-bit TIM of the picture: the two headers, then the pixels from byte
// 20.
inline std::string PictureFile(int page) {
  std::string out;
  AddU32(out, 0x10);
  AddU32(out, 2);
  AddU32(out, 12 + kPicturePixels * 2);
  AddU16(out, 0);
  AddU16(out, 0);
  AddU16(out, kFontPictureWidth);
  AddU16(out, kPictureRows);
  for (int y = 0; y < kPictureRows; ++y)
    for (int x = 0; x < kFontPictureWidth; ++x) AddU16(out, PicturePixel(page, x, y));
  return out;
}

inline std::string GlyphTableFile() {
  std::string out;
  for (int g = 0; g < kGlyphCount; ++g) {
    const GlyphRect r = GlyphSquare(g);
    for (std::int16_t v : {r.u, r.v, r.width, r.height}) AddU16(out, static_cast<std::uint16_t>(v));
  }
  return out;
}

// The glyphs of a Latin-1 text as the character map gives them.
inline std::string TextGlyphs(const std::string& text) {
  std::string out;
  for (char c : text) out += static_cast<char>(GlyphOfCode(static_cast<std::uint8_t>(c)));
  return out;
}

// fetext.bin and .off: the character map, then each text by id; ids not
// given are empty.
inline void WriteTexts(const std::string& folder, const std::string& language,
                       const std::map<int, std::string>& texts) {
  std::string bin;
  for (int c = 32; c < 32 + kCharacterMapBytes; ++c)
    bin += static_cast<char>(GlyphOfCode(static_cast<std::uint8_t>(c)));
  const std::size_t empty = bin.size();
  bin += '\0';
  const int last = texts.empty() ? 0 : texts.rbegin()->first;
  std::string off;
  for (int id = 0; id <= last; ++id) {
    const auto text = texts.find(id);
    if (text == texts.end()) {
      AddU16(off, static_cast<std::uint32_t>(empty));
      continue;
    }
    AddU16(off, static_cast<std::uint32_t>(bin.size()));
    bin += TextGlyphs(text->second) + '\0';
  }
  const std::string dir = folder + "/GAMEDATA/LANGUAGE/" + language;
  testkit::MakeFolders(dir);
  testkit::WriteFile(dir + "/fetext.bin", bin);
  testkit::WriteFile(dir + "/fetext.off", off);
}

// The 13 pictures and glyph tables; `skip_picture` leaves one picture out.
inline void WriteFontPages(const std::string& folder, int skip_picture = -1) {
  testkit::MakeFolders(folder + "/newuni/graphics");
  testkit::MakeFolders(folder + "/GAMEDATA/LANGUAGE");
  for (int p = 0; p < kFontPictureCount; ++p) {
    const std::string name = kFontPageNames[p];
    if (p != skip_picture) testkit::WriteFile(folder + "/newuni/graphics/" + name + ".tim", PictureFile(p));
    testkit::WriteFile(folder + "/GAMEDATA/LANGUAGE/" + name + ".tab", GlyphTableFile());
  }
}

// A bank file of `records` 16-byte records (at least one per sprite; the
// rest empty), the sprites' pixels after them; sprite k's pixel i is
// `first_pixel` + 16 k + i.
struct BankSprite {
  std::uint32_t width, height;
};
inline std::string BankFile(const std::vector<BankSprite>& sprites, std::uint16_t first_pixel,
                            std::size_t records_in_file = 0) {
  const std::size_t count = std::max(records_in_file, sprites.size());
  std::string records, pixels;
  std::uint32_t offset = static_cast<std::uint32_t>(count * kSpriteBankRecordBytes);
  for (std::size_t k = 0; k < sprites.size(); ++k) {
    const BankSprite& s = sprites[k];
    AddU32(records, s.width);
    AddU32(records, s.height);
    AddU32(records, offset);
    AddU32(records, 0);
    for (std::uint32_t i = 0; i < s.width * s.height; ++i)
      AddU16(pixels, static_cast<std::uint16_t>(first_pixel + 16 * k + i));
    offset += s.width * s.height * 2;
  }
  records.resize(count * kSpriteBankRecordBytes, '\0');
  return records + pixels;
}

// The graphics a program folder needs to start the front end (no sprite
// banks: their sprites then draw nothing); text 177 is the main menu's
// title.
inline void WriteFrontEndData(const std::string& folder, const std::string& language,
                              const std::string& title) {
  WriteTexts(folder, language, {{177, title}});
  WriteFontPages(folder);
}

}  // namespace front_end_data
