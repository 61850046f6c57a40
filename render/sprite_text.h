// Texts printed with a sprite-bank font, and an old 8x8 character set kept
// from earlier screens (nothing calls it).
#pragma once

#include <cstdint>

#include "render/sprites.h"

struct SpriteTextBlock {
  // Where the next character of the last text would go.
  std::int32_t SpriteTextEndX = 0;
};
inline SpriteTextBlock SpriteText;

// The glyph of a character, or -1 for one that repeats the glyph before it.
std::int32_t SpriteGlyphNumber(unsigned char c);
// One character of a sprite-font text: the glyph now current, whether it
// is drawn (else the character takes a space's room), the top of the
// drawn glyph for the line y, and how far x moves on.
struct SpriteGlyphStep {
  std::int32_t glyph = 0;
  bool drawn = false;
  std::int32_t top = 0;
  std::int32_t advance = 4;
};
SpriteGlyphStep NextSpriteGlyph(unsigned char c, std::int32_t glyph, std::int32_t y,
                                SpriteBank bank);
// Glyphs sit on the line y (each glyph's top is y - its height); a space is
// 4 pixels, a glyph its width + 1. The glyphs are dated `frame`, the
// caller's sprite frame counter.
void DrawSpriteText(const char* text, std::int32_t x, std::int32_t y, SpriteBank bank,
                    std::int32_t frame);

inline constexpr int kCharSet8x8Count = 96;  // ' ' to DEL
inline constexpr int kCharPicturePitch = 320;

struct CharSet8x8Block {
  std::uint8_t CharacterData[kCharSet8x8Count * 8] = {};
};
inline CharSet8x8Block CharSet8x8;

// Reads "chars.c": numbers with "%d," until one fails or the set is full;
// a missing file is fatal.
void LoadCharFile();
// Sets to 1 the bytes of character n in a 320-byte-wide byte picture.
void DrawChar8x8(std::uint8_t* buffer, std::int32_t n);
// Upper-cased, each character 4 bytes on from the one before.
void DrawString8x8(std::uint8_t* buffer, const char* text);
void DrawInteger8x8(std::uint8_t* buffer, std::int32_t value);
