// The in-match menu archives read back: 59 sound pictures each, the match
// text's font pages and the paper where the text and the crowd effects look.
#include "tools/data_builder/menu_placeholders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/data_builder/builder_banks_test_support.h"

namespace data_builder {
namespace {

TEST(MenuPictures, BothArchivesHold59SoundPicturesWithFontPagesAndPaper) {
  const std::vector<TimView> large = ReadTimBank(MenuPictureBank(false));
  const std::vector<TimView> small = ReadTimBank(MenuPictureBank(true));
  ASSERT_EQ(large.size(), static_cast<std::size_t>(kMenuPictures));
  ASSERT_EQ(small.size(), static_cast<std::size_t>(kMenuPictures));
  for (int id = 0; id < kMenuPictures; ++id) {
    SCOPED_TRACE("picture " + std::to_string(id));
    const int side = id < kMenuFontPages ? 256 : 128;
    for (const TimView* t : {&large[id], &small[id]}) {
      ASSERT_TRUE(t->sound) << t->fault;
      EXPECT_LE(t->width, side);
      EXPECT_LE(t->height, side);
    }
    EXPECT_LE(small[id].width * small[id].height, large[id].width * large[id].height);
  }
  // The font pages: 8-bit over the transparent ground, the same in both
  // archives but for the score page, which is smaller in the 512 one.
  for (int page = 0; page < kMenuFontPages; ++page) {
    SCOPED_TRACE("font page " + std::to_string(page));
    const TimView& t = large[page];
    EXPECT_EQ(t.bits, 8);
    EXPECT_EQ(t.width, 256);
    EXPECT_TRUE(UsesColourZero(t)) << "glyphs over a transparent ground";
    int ink = 0;
    for (int p : t.pixels) ink += p != 0;
    EXPECT_GT(ink, 2000) << "the page holds glyphs";
    if (page < kMenuFontPages - 1)
      EXPECT_EQ(small[page].pixels, t.pixels);
    else
      EXPECT_LT(small[page].height, t.height);
  }
  for (const TimView* paper : {&large[kMenuPaperPicture], &small[kMenuPaperPicture]}) {
    EXPECT_EQ(paper->bits, 8);
    EXPECT_GE(paper->width, kPaperWidth);
    EXPECT_GE(paper->height, kPaperHeight);
  }
}

}  // namespace
}  // namespace data_builder
