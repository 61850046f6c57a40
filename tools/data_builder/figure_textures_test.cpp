/*
 * Builds the boots, skin, shirt back and number banks in memory, reads them back with the strict
 * TIM reader and judges the decoded colours and texels. The first test spoils a good bank to show
 * that the reader reports faults, which the later tests rely on through ReadSoundBank. The number
 * tests find digits by their columns with DigitBoxes and compare them as text with Crop. No state
 * passes between tests.
 */
#include "tools/data_builder/figure_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/data_builder/figure_textures_test_support.h"
#include "tools/data_builder/kit_banks.h"

namespace data_builder {
namespace {

// The tests' reader refuses what the game would misread.
TEST(TimBankReader, RefusesTimsTheGameWouldMisread) {
  const Bytes good = NumberGlyphBank();
  const std::size_t tim = 16 * sizeof(MadEntry);  // the first TIM
  struct Case {
    const char* name;
    std::size_t at;
    std::uint8_t value;
    const char* error;
  };
  // Each case changes one byte of the first TIM: 18 is in the colour table's height, 4 in the
  // flags, and 20 + 32 + 10 passes the header and 16 two-byte colours to reach the image height.
  // With 200 rows instead of 24, the pixels no longer match the stored block length.
  const Case cases[] = {
      {"a colour table 2 high", tim + 18, 2, "TIM 0: colour table not 1 high"},
      {"16 colours at 8 bits", tim + 4, kTimMode8Bit | kTimHasColourTable, "TIM 0: mode 1 with 16"},
      {"a taller image than its section", tim + 20 + 32 + 10, 200, "TIM 0: image block length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bad = good;
    bad[c.at] = c.value;
    std::string error;
    ReadTimBank(bad, error);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  std::string error;
  ReadTimBank(Bytes(good.begin(), good.end() - 1), error);
  EXPECT_NE(error, "") << "a bank cut short";
}

bool Same(TimShape a, TimShape b) { return SameShape(a, b); }

// The mean of red + green + blue over the texels, 0 to 93 in whole steps; the TIM must have at
// least one texel.
int Brightness(const ReadTim& tim) {
  long sum = 0;
  for (std::uint8_t t : tim.texels) {
    const Rgb5 c = Channels(tim.colours[t]);
    sum += c.r + c.g + c.b;
  }
  return static_cast<int>(sum / static_cast<long>(tim.texels.size()));
}

TEST(CommonTextures, BootsHairSolesAndDetailsThenFourSkinTonesFromLightToDark) {
  const std::vector<Bytes> members = CommonArchiveMembers();
  ASSERT_EQ(members.size(), 5u);
  const std::vector<ReadTim> common = ReadSoundBank(members[0]);
  // ReadSoundBank notes a fault but still returns what it read, so a wrong count must end the test
  // before the indexing below.
  ASSERT_EQ(common.size(), 4u);
  for (int k = 0; k < kCommonTims; ++k) EXPECT_TRUE(Same(common[k].shape, kCommonShapes[k]));
  ExpectNoHoles(common);
  // ShadeOf takes five-bit reds 1 to 4 for 28 and 16 or more for 235, so no texel counts as both
  // boot and stripe.
  EXPECT_GT(ShareOf(common[0], KitRgb{28, 28, 30}), 0.6) << "black boots";
  EXPECT_GT(ShareOf(common[0], KitRgb{235, 235, 235}), 0.05) << "with white stripes";
  EXPECT_GT(ShareOf(common[1], KitRgb{70, 45, 25}), 0.9) << "dark brown hair";

  // Starts above any possible brightness so that the first tone passes; each later tone must be
  // darker than the one before.
  int lighter = 1 << 30;
  for (int tone = 0; tone < kSkinTones; ++tone) {
    SCOPED_TRACE("skin " + std::to_string(tone));
    const std::vector<ReadTim> skin = ReadSoundBank(members[tone + 1]);
    ASSERT_EQ(skin.size(), 8u);
    ExpectNoHoles(skin);
    for (int k = 0; k < kSkinTimsPerBank; ++k) EXPECT_TRUE(Same(skin[k].shape, kSkinShapes[k]));
    for (int k = 0; k < 4; ++k) EXPECT_LT(Brightness(skin[k + 4]), Brightness(skin[k]));
    EXPECT_LT(Brightness(skin[0]), lighter);
    lighter = Brightness(skin[0]);
  }
}

// CopyTim copies kit TIM 0 or keeper TIM 12 over a shirt back only when
// the sizes are equal.
TEST(ShirtBacks, TwelveBacksTheSizeOfTheKitAndKeeperBacksWithTheNumberEntriesFree) {
  const std::vector<ReadTim> backs = ReadSoundBank(ShirtBackBank());
  ASSERT_EQ(backs.size(), 12u);
  const TimShape kit_back = ReadSoundBank(BlankKitBank())[kKitBackTim].shape;
  for (const Bytes& keeper : KeeperKitMembers())
    EXPECT_TRUE(Same(ReadSoundBank(keeper)[kKeeperBackTim].shape, kit_back));
  for (const ReadTim& back : backs) {
    EXPECT_TRUE(Same(back.shape, kit_back));
    EXPECT_EQ(back.shape.width, 48);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(back.colours[i], 0);
    // With no texel below 16, colours put into the number's entries cannot alter the cloth.
    for (std::uint8_t t : back.texels) ASSERT_GE(t, 16);
  }
  ExpectNoHoles(backs);
}

struct Box {
  int left, right, top, bottom;  // inclusive
};

// The glyph's digit texels inside a box, as rows of '#' and '.'.
std::string Crop(const ReadTim& glyph, Box box) {
  std::string rows;
  for (int y = box.top; y <= box.bottom; ++y, rows += '\n')
    for (int x = box.left; x <= box.right; ++x)
      rows += glyph.texels[y * glyph.shape.width + x] == kGlyphDigitIndex ? '#' : '.';
  return rows;
}

// The boxes of the digits: runs of columns holding digit texels.
std::vector<Box> DigitBoxes(const ReadTim& glyph) {
  std::vector<Box> boxes;
  bool inside = false;
  for (int x = 0; x < glyph.shape.width; ++x) {
    bool digit = false;
    for (int y = 0; y < glyph.shape.height; ++y) {
      if (glyph.texels[y * glyph.shape.width + x] != kGlyphDigitIndex) continue;
      // A box opens only at the first digit texel of a column whose left neighbour had none, so
      // digit texels in columns 3..5 and 8..10 give two boxes. In the other cases a box is already
      // open, which keeps back() valid.
      if (!digit && !inside) boxes.push_back({x, x, y, y});
      Box& b = boxes.back();
      b.right = x;
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
      digit = true;
    }
    inside = digit;
  }
  return boxes;
}

TEST(NumberGlyphs, SixteenOutlinedDigitGlyphsCentredAndNarrowEnoughForTheBack) {
  const std::vector<ReadTim> glyphs = ReadSoundBank(NumberGlyphBank());
  ASSERT_EQ(glyphs.size(), 16u);
  for (std::size_t k = 0; k < glyphs.size(); ++k) {
    SCOPED_TRACE("glyph " + std::to_string(k));
    const ReadTim& g = glyphs[k];
    ASSERT_EQ(g.shape.bits, 4);
    EXPECT_LE(g.shape.width, kShirtBackWidth);
    EXPECT_LE(g.shape.height + kRaisedNumberRow, kShirtBackShape.height);
    EXPECT_EQ(g.colours[0], 0);
    EXPECT_EQ(Channels(g.colours[kGlyphDigitIndex]).r, 31);
    EXPECT_NE(g.colours[kGlyphOutlineIndex], 0);
    // The digits never touch the background or the glyph's edge.
    const int w = g.shape.width, h = g.shape.height;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (g.texels[y * w + x] != kGlyphDigitIndex) continue;
        // This must come before the neighbour loop, which would otherwise read outside the picture
        // or wrap into the next row.
        ASSERT_TRUE(x > 0 && y > 0 && x < w - 1 && y < h - 1) << x << ", " << y;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) ASSERT_NE(g.texels[(y + dy) * w + x + dx], 0);
      }
    const std::vector<Box> boxes = DigitBoxes(g);
    ASSERT_EQ(boxes.size(), k < 9 ? 1u : 2u);
    if (k < 9) {
      // At width 16 left + right must be 14 to 16: columns 4..11 give 15 and pass, 3..10 give 13
      // and fail.
      EXPECT_LE(std::abs(boxes[0].left + boxes[0].right - (w - 1)), 1) << "the digit is centred";
    }
  }
}

// A two-digit number is its two digits' glyphs side by side, in order.
TEST(NumberGlyphs, TwoDigitNumbersAreTheirDigitsInOrder) {
  const std::vector<ReadTim> glyphs = ReadSoundBank(NumberGlyphBank());
  auto digit = [&](int number) {
    return Crop(glyphs[number - 1], DigitBoxes(glyphs[number - 1])[0]);
  };
  for (int number = 10; number <= 16; ++number) {
    SCOPED_TRACE(number);
    const ReadTim& g = glyphs[number - 1];
    const std::vector<Box> boxes = DigitBoxes(g);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Crop(g, boxes[0]), digit(1));
    // For 10 only the leading 1 is compared, since no glyph shows a lone 0 to hold against its
    // second digit.
    if (number > 10) {
      EXPECT_EQ(Crop(g, boxes[1]), digit(number - 10));
    }
  }
}

}  // namespace
}  // namespace data_builder
