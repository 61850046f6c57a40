#include "render/sprite_text.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "host/crt/crt.h"
#include "platform/errors.h"

namespace {

// The glyph of each character; -1 repeats the glyph before it. Letters
// share glyphs across cases; the code-page-437 accented letters point at
// the font's accented glyphs.
constexpr std::array<std::int16_t, 256> BuildGlyphTable() {
  std::array<std::int16_t, 256> table{};
  for (std::int16_t& glyph : table) glyph = -1;
  for (int i = 0; i < 26; ++i) {
    table['A' + i] = static_cast<std::int16_t>(i);
    table['a' + i] = static_cast<std::int16_t>(i);
  }
  for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<std::int16_t>(26 + i);
  constexpr std::int16_t kPairs[][2] = {
      {'/', 60},  {'_', 48},  {'%', 42},  {'(', 46},  {')', 47},  {'-', 50},  {'.', 61},
      {'\'', 62}, {'?', 63},  {'#', 54},  {128, 74},  {135, 74},  {129, 94},  {154, 94},
      {130, 76},  {131, 70},  {143, 70},  {132, 72},  {142, 72},  {133, 68},  {136, 77},
      {137, 78},  {138, 75},  {144, 75},  {139, 82},  {140, 71},  {141, 79},  {145, 73},
      {146, 73},  {147, 87},  {148, 89},  {153, 89},  {149, 85},  {150, 93},  {151, 91},
      {160, 67},  {161, 80},  {162, 86},  {163, 92},  {164, 84},
  };
  for (const auto& pair : kPairs) table[static_cast<std::size_t>(pair[0])] = pair[1];
  return table;
}
constexpr std::array<std::int16_t, 256> kGlyphTable = BuildGlyphTable();

// How much higher than the line a character sits.
std::int32_t GlyphLift(unsigned char c) {
  if (c == '-') return 4;
  if (c == '\'') return 6;
  return 0;
}

}  // namespace

std::int32_t SpriteGlyphNumber(unsigned char c) { return kGlyphTable[c]; }

SpriteGlyphStep NextSpriteGlyph(unsigned char c, std::int32_t glyph, std::int32_t y,
                                SpriteBank bank) {
  SpriteGlyphStep step;
  step.glyph = glyph;
  if (c == ' ') return step;
  const std::int32_t chosen = SpriteGlyphNumber(c);
  if (chosen >= 0) step.glyph = chosen;
  // A glyph the bank does not have takes a space's room.
  if (step.glyph >= bank.count) return step;
  const SpriteRecord& sprite = bank.records[step.glyph];
  step.drawn = true;
  step.top = y - sprite.height - GlyphLift(c);
  step.advance = sprite.width + 1;
  return step;
}

void DrawSpriteText(const char* text, std::int32_t x, std::int32_t y, SpriteBank bank,
                    std::int32_t frame) {
  std::int32_t glyph = 0;
  for (const char* p = text; *p; ++p) {
    const SpriteGlyphStep step =
        NextSpriteGlyph(static_cast<unsigned char>(*p), glyph, y, bank);
    glyph = step.glyph;
    if (step.drawn)
      DrawSprite(static_cast<std::int16_t>(x), static_cast<std::int16_t>(step.top),
                 static_cast<std::int16_t>(glyph), bank, frame);
    x += step.advance;
    SpriteText.SpriteTextEndX = x;
  }
}

void LoadCharFile() {
  std::FILE* file = crt::fopen("chars.c", "r");
  if (!file) ExFatalError("Error", "couldn't open character file");
  // A longer file stops where the set is full.
  int value = 0;
  for (std::uint8_t& byte : CharSet8x8.CharacterData) {
    if (std::fscanf(file, "%d,", &value) != 1) break;
    byte = static_cast<std::uint8_t>(value);
  }
  std::fclose(file);
}

void DrawChar8x8(std::uint8_t* buffer, std::int32_t n) {
  if (n < 0 || n >= kCharSet8x8Count) return;
  const std::uint8_t* rows = &CharSet8x8.CharacterData[n * 8];
  for (int row = 0; row < 8; ++row) {
    // Columns 0..7 test bits 8 down to 1: a byte never has bit 8, so the
    // glyphs stand one column in and their bit 0 is never shown.
    for (int column = 0; column < 8; ++column)
      if (rows[row] & (0x100 >> column)) buffer[row * kCharPicturePitch + column] = 1;
  }
}

void DrawString8x8(std::uint8_t* buffer, const char* text) {
  for (int i = 0; text[i]; ++i) {
    const int c = std::toupper(static_cast<unsigned char>(text[i]));
    DrawChar8x8(buffer + 4 * i, c - 32);
  }
}

void DrawInteger8x8(std::uint8_t* buffer, std::int32_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  DrawString8x8(buffer, digits);
}
