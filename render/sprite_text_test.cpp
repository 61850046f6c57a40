/*
 * Checks how characters become glyphs, how far a text advances, and how the 8x8 set is loaded and
 * plotted. The sprite-font tests build a bank of known sizes and compare the end x that
 * DrawSpriteText leaves in the global SpriteText with sums worked out by hand. The 8x8 tests write
 * their own chars.c into a temporary working folder, load it into the global CharSet8x8, then look
 * at single bytes of a picture. Both globals outlive a test, so CharSet8x8 is cleared in SetUp.
 */
#include "render/sprite_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/sprites_test_support.h"

namespace {

class SpriteTextTest : public SpriteCacheTest {
 protected:
  // A font of `count` glyphs, each of its own width and height.
  SpriteBank Font(int count = 95) {
    // Neighbouring glyphs differ in width, so an off-by-one glyph shows up in the end x. The
    // default of 95 just covers the highest glyph in the table, 94.
    std::vector<std::pair<std::int32_t, std::int32_t>> sizes;
    for (int k = 0; k < count; ++k) sizes.emplace_back(2 + k % 5, 5 + k % 3);
    WriteBank(sizes, "font.565");
    return Bank();
  }
  std::int32_t Width(int glyph) const { return sprites_[static_cast<std::size_t>(glyph)].width; }
  std::int32_t Height(int glyph) const {
    return sprites_[static_cast<std::size_t>(glyph)].height;
  }
};

TEST(SpriteGlyphs, CharactersChooseTheirGlyphs) {
  // Codes from 128 up need the int and the unsigned char cast; a signed char would turn them
  // negative. -1 marks characters that repeat the glyph before them.
  const std::pair<int, int> cases[] = {
      {'A', 0},  {'Z', 25},  {'a', 0},   {'z', 25},  {'0', 26},  {'9', 35},  {'/', 60},
      {'_', 48}, {'%', 42},  {'(', 46},  {')', 47},  {'-', 50},  {'.', 61},  {'\'', 62},
      {'?', 63}, {'#', 54},  {128, 74},  {135, 74},  {132, 72},  {142, 72},  {147, 87},
      {153, 89}, {160, 67},  {164, 84},  {'!', -1},  {',', -1},  {165, -1},  {255, -1},
  };
  for (const auto& [c, glyph] : cases)
    EXPECT_EQ(SpriteGlyphNumber(static_cast<unsigned char>(c)), glyph) << c;
}

TEST_F(SpriteTextTest, DashesAndApostrophesSitHigher) {
  const SpriteBank bank = Font();
  const char* text = "A-B'";
  const int glyphs[] = {0, 50, 1, 62};
  const int lifts[] = {0, 4, 0, 6};
  std::int32_t glyph = 0;
  for (int i = 0; i < 4; ++i) {
    // The glyph is fed back in, as DrawSpriteText does. For '-', glyph 50 is 7 high, so its top is
    // 100 - 7 - 4 = 89.
    const SpriteGlyphStep step = NextSpriteGlyph(static_cast<unsigned char>(text[i]), glyph,
                                                 100, bank);
    glyph = step.glyph;
    EXPECT_EQ(step.glyph, glyphs[i]) << i;
    EXPECT_TRUE(step.drawn);
    EXPECT_EQ(step.top, 100 - Height(glyphs[i]) - lifts[i]) << i;
    EXPECT_EQ(step.advance, Width(glyphs[i]) + 1) << i;
  }
}

TEST_F(SpriteTextTest, ATextDrawsItsGlyphsAndEndsWhereTheNextWouldGo) {
  const SpriteBank bank = Font();
  TestSpriteFrame = 5;
  DrawSpriteText("A-B", 10, 100, bank, TestSpriteFrame);
  // 10 + 3 + 3 + 4 = 20.
  EXPECT_EQ(SpriteText.SpriteTextEndX, 10 + Width(0) + 1 + Width(50) + 1 + Width(1) + 1);
  for (int k = 0; k < bank.count; ++k) {
    const bool drawn = k == 0 || k == 50 || k == 1;
    // Pixels are loaded only when a sprite is drawn, so a null pointer proves that a glyph was
    // never used.
    EXPECT_EQ(sprites_[static_cast<std::size_t>(k)].pixels != nullptr, drawn) << k;
    if (drawn) {
      EXPECT_EQ(sprites_[static_cast<std::size_t>(k)].last_drawn, 5);
    }
  }
  DrawSpriteText("B C", 0, 100, bank, TestSpriteFrame);
  EXPECT_EQ(SpriteText.SpriteTextEndX, Width(1) + 1 + 4 + Width(2) + 1);
  // The end x is written inside the character loop, which an empty text never enters, so 13 stays
  // from the text before.
  DrawSpriteText("", 0, 100, bank, TestSpriteFrame);
  EXPECT_EQ(SpriteText.SpriteTextEndX, Width(1) + 1 + 4 + Width(2) + 1) << "untouched";
}

TEST_F(SpriteTextTest, OtherCharactersRepeatTheGlyphBeforeThem) {
  const SpriteBank bank = Font();
  DrawSpriteText("!B!!", 0, 50, bank, TestSpriteFrame);
  // The current glyph starts at 0, so the leading '!' prints A: 3 + 3 * 4 = 15.
  EXPECT_EQ(SpriteText.SpriteTextEndX, 3 * (Width(1) + 1) + Width(0) + 1) << "A at the start";
  DrawSpriteText("C !", 0, 50, bank, TestSpriteFrame);
  EXPECT_EQ(SpriteText.SpriteTextEndX, 2 * (Width(2) + 1) + 4) << "a space keeps the glyph";
}

// A screen-title font has letters only: digits (and what repeats them)
// take a space's room.
TEST_F(SpriteTextTest, GlyphsPastTheBankTakeASpacesRoom) {
  const SpriteBank bank = Font(26);
  DrawSpriteText("A1!B", 0, 50, bank, TestSpriteFrame);
  // '1' is glyph 27, past the 26 present, and '!' repeats it: 3 + 4 + 4 + 4 = 15.
  EXPECT_EQ(SpriteText.SpriteTextEndX, Width(0) + 1 + 4 + 4 + Width(1) + 1);
  EXPECT_EQ(CacheProblem(), "");
  const SpriteGlyphStep step = NextSpriteGlyph('1', 0, 50, bank);
  // The missing glyph still becomes current, which is why a repeat after it is not drawn either.
  EXPECT_EQ(step.glyph, 27);
  EXPECT_FALSE(step.drawn);
  DrawSpriteText("AB", 0, 50, SpriteBank{}, TestSpriteFrame);
  EXPECT_EQ(SpriteText.SpriteTextEndX, 8) << "an empty bank";
}

// The old 8x8 set, read from "chars.c" in the working folder.
class CharSet8x8Test : public ::testing::Test {
 protected:
  void SetUp() override { CharSet8x8 = {}; }
  void Load(const std::string& text) {
    ASSERT_TRUE(testkit::WriteFile(dir_ / "chars.c", text));
    LoadCharFile();
  }
  static std::string Rows(const std::vector<int>& rows) {
    std::string text;
    for (int row : rows) text += std::to_string(row) + ",";
    return text;
  }
  std::uint8_t picture_[kCharPicturePitch * 8] = {};
  testkit::TempDir dir_;
  // Must stay below dir_, whose path it needs when constructed.
  testkit::ScopedCurrentDir here_{dir_.path()};
};

TEST_F(CharSet8x8Test, AMissingFileIsFatal) {
  // The exit happens in a child process; the report it leaves in the shared working folder can
  // then be read here.
  EXPECT_EXIT(LoadCharFile(), ::testing::ExitedWithCode(1), "");
  std::string report;
  testkit::ReadFile(dir_ / "debug.txt", report);
  EXPECT_NE(report.find("Type   : Error\nCode   : couldn't open character file\n"),
            std::string::npos)
      << report;
}

TEST_F(CharSet8x8Test, ACharacterSetsItsBitsEightDownToOne) {
  // Character 1: a full row, the two outer bits, bit 0 alone, 256 (no bits
  // of a byte), then bit 7.
  Load(Rows({0, 0, 0, 0, 0, 0, 0, 0, 255, 0x81, 1, 256, 0x80, 0, 0, 0}));
  // Drawing only sets bytes and never clears them, so this 7 must survive a row whose sole bit is
  // not shown.
  picture_[2 * kCharPicturePitch + 3] = 7;
  DrawChar8x8(picture_, 1);
  const std::string expected[5] = {"01111111", "01000000", "00070000", "00000000", "01000000"};
  for (int row = 0; row < 5; ++row) {
    std::string got;
    for (int column = 0; column < 8; ++column)
      got += static_cast<char>('0' + picture_[row * kCharPicturePitch + column]);
    EXPECT_EQ(got, expected[row]) << row;
  }
  DrawChar8x8(picture_, -1);
  DrawChar8x8(picture_, kCharSet8x8Count);  // nothing: outside the set
}

TEST_F(CharSet8x8Test, PrintersUpperCaseAndStepFourBytes) {
  std::vector<int> rows(kCharSet8x8Count * 8, 0);
  // Bit b lands in column 8 - b, so these four characters mark columns 1, 2, 3 and 4 and cannot be
  // confused.
  rows[8 * ('A' - 32)] = 0x80;
  rows[8 * ('!' - 32)] = 0x40;
  rows[8 * ('-' - 32)] = 0x20;
  rows[8 * ('5' - 32)] = 0x10;
  Load(Rows(rows));
  DrawString8x8(picture_, "a!");
  EXPECT_EQ(picture_[1], 1);
  EXPECT_EQ(picture_[4 + 2], 1);
  DrawInteger8x8(picture_ + 100, -5);
  // '-' starts at 100 and '5' four bytes on, at 104.
  EXPECT_EQ(picture_[100 + 3], 1);
  EXPECT_EQ(picture_[104 + 4], 1);
  int set = 0;
  for (std::uint8_t byte : picture_) set += byte;
  // Two marks from each text, and no stray bytes.
  EXPECT_EQ(set, 4);
}

TEST_F(CharSet8x8Test, ReadingStopsAtTheFirstFailureOrAFullSet) {
  Load("1,2,x,3,");
  EXPECT_EQ(CharSet8x8.CharacterData[1], 2);
  // The scan fails at x before anything is stored, so the slot keeps its cleared 0 and the 3 is
  // never reached.
  EXPECT_EQ(CharSet8x8.CharacterData[2], 0);
  Load(Rows(std::vector<int>(kCharSet8x8Count * 8 + 50, 9)));
  EXPECT_EQ(CharSet8x8.CharacterData[kCharSet8x8Count * 8 - 1], 9);
}

}  // namespace
