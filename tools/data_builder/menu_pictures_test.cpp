// The in-match menu archives read back: 59 sound pictures each, the match
// text's font pages and the paper where the text and the crowd effects look,
// and every picture the pages name painted at its size, in a pixel mode the
// match takes, over a clear ground.
#include "tools/data_builder/menu_pictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/data_builder/builder_banks_test_support.h"
#include "tools/data_builder/indexed_tim.h"

namespace data_builder {
namespace {

using namespace menu_pictures;

int Inked(const TimView& t) {
  int n = 0;
  for (int p : t.pixels) n += t.colours[static_cast<std::size_t>(p)] != 0;
  return n;
}

TEST(MenuPictures, BothArchivesHold59SoundPicturesWithFontPagesAndPaper) {
  const std::vector<TimView> large = ReadTimBank(MenuPictureBank(false));
  const std::vector<TimView> small = ReadTimBank(MenuPictureBank(true));
  ASSERT_EQ(large.size(), static_cast<std::size_t>(kMenuPictures));
  ASSERT_EQ(small.size(), static_cast<std::size_t>(kMenuPictures));
  for (int id = 0; id < kMenuPictures; ++id) {
    SCOPED_TRACE("picture " + std::to_string(id));
    const int side = 256;  // a texture page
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
    EXPECT_EQ(paper->colours.size(), 256u);
    EXPECT_GE(paper->width, kPaperWidth);
    EXPECT_GE(paper->height, kPaperHeight);
  }
}

// Every named picture but the font pages and the paper is painted, at its
// layout size in the large archive (its own for the stretched bars) and at
// 0.8 of it in the 512 one, with colour 0 the only clear one and used round
// the picture's edge, so it never shows as a box. Twins differ, and no two
// pictures are the same.
TEST(MenuPictures, EveryNamedPictureIsPaintedAtItsSizeOverAClearGround) {
  const std::vector<TimView> large = ReadTimBank(MenuPictureBank(false));
  const std::vector<TimView> small = ReadTimBank(MenuPictureBank(true));
  ASSERT_EQ(large.size(), static_cast<std::size_t>(kMenuPictures));
  std::set<std::vector<int>> seen;
  for (const MenuPictureRow& row : kMenuPictureRows) {
    if (row.picture == kCrowdPaper) continue;
    SCOPED_TRACE(row.name);
    const MenuPictureMaking* making = MenuPictureMade(row.picture);
    ASSERT_NE(making, nullptr) << "a named picture without its painter";
    const TimView& t = large[static_cast<std::size_t>(row.picture)];
    const TimView& s = small[static_cast<std::size_t>(row.picture)];
    EXPECT_EQ(t.bits, making->bits);
    EXPECT_EQ(s.bits, making->bits);
    if (making->width == 0) {
      EXPECT_NEAR(t.width, row.width, 2);
      EXPECT_EQ(t.height, row.height);
    }
    EXPECT_NEAR(s.width, t.width * kSmallMenuScale, 2);
    EXPECT_NEAR(s.height, t.height * kSmallMenuScale, 1);
    for (const TimView* v : {&t, &s}) {
      EXPECT_EQ(v->colours[0], 0) << "colour 0 is the clear one";
      // An unused entry of the table may be 0; no pixel may show it.
      for (int p : v->pixels) ASSERT_TRUE(p == 0 || v->colours[static_cast<std::size_t>(p)] != 0);
      EXPECT_GT(Inked(*v), v->width * v->height / 8) << "painted, not blank";
    }
    EXPECT_TRUE(seen.insert(t.pixels).second || row.picture == kGaugeFillFull)
        << "the same pixels as another picture";
  }
  // The stretched bars and fills fill their rectangle; the symbols and
  // objects leave clear ground at their corners.
  for (MenuPicture filled : {kRowBar, kRowBarLit, kHeadingBar, kGaugeFill, kGaugeFillFull})
    EXPECT_EQ(Inked(large[filled]), large[filled].width * large[filled].height);
  for (MenuPicture shaped : {kLock, kGamepad, kReplayPlay, kReplayCamera, kYellowCard,
                             kShootOutScored, kDeviceSign}) {
    const TimView& t = large[shaped];
    EXPECT_EQ(t.pixels.front(), 0) << t.width;
    EXPECT_EQ(t.pixels.back(), 0) << t.width;
  }
  // A lit twin shows the same symbol in other colours.
  for (MenuPicture normal : {kReplayPlay, kReplayPause, kReplayCamera, kReplayStepBack,
                             kReplayStepForward, kReplayExit, kReplayPreviousHighlight,
                             kReplayNextHighlight, kReplaySlowPlay, kRowBar}) {
    const TimView& plain = large[normal];
    const TimView& lit = large[static_cast<std::size_t>(LitTwin(normal))];
    EXPECT_NE(plain.colours, lit.colours) << normal;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i)
      ASSERT_EQ(plain.pixels[i] == 0, lit.pixels[i] == 0) << normal << " at " << i;
  }
  // The members nothing draws stay tiny.
  for (int member = kMenuFontPages; member < kMenuPictures; ++member) {
    if (FindMenuPicture(member)) continue;
    EXPECT_LE(large[member].width * large[member].height, 16) << member;
  }
}

// Colour 0 is the transparent one, every other colour opaque; a picture of
// few colours keeps them exactly, one of many keeps the main ones close.
TEST(MenuPictures, PicturesAreIndexedIntoTheTimsColours) {
  SpritePicture few{4, 2, {0, 0x7C00, 0x03E0, 0x001F, 0x7C00, 0, 0x0001, 0x7FFF}};
  const IndexedPicture a = IndexPicture(few, 16);
  ASSERT_EQ(a.colours.size(), 16u);
  EXPECT_EQ(a.pixels[0], 0);
  EXPECT_EQ(a.pixels[5], 0);
  EXPECT_EQ(a.pixels[1], a.pixels[4]);
  std::set<std::uint8_t> kept(a.pixels.begin(), a.pixels.end());
  EXPECT_EQ(kept.size(), 6u) << "five opaque colours and the clear one";
  EXPECT_EQ(a.colours[a.pixels[1]], TimColour(31, 0, 0));
  EXPECT_NE(a.colours[a.pixels[6]], 0) << "near black stays opaque";

  // 64 greys and a red: the cut to 15 keeps the red and spans the greys.
  SpritePicture many{65, 1, {}};
  for (int g = 0; g < 64; ++g)
    many.pixels.push_back(static_cast<std::uint16_t>((g / 2) * 0x421 | 0x0001));
  many.pixels.push_back(0x7C00);
  const IndexedPicture b = IndexPicture(many, 16);
  for (int p : b.pixels) EXPECT_NE(p, 0);
  EXPECT_EQ(b.colours[b.pixels.back()], TimColour(31, 0, 0));
  const auto green = [&](int i) {
    return b.colours[b.pixels[static_cast<std::size_t>(i)]] >> 5 & 31;
  };
  EXPECT_LE(green(0), 3);
  EXPECT_GE(green(63), 28);
  for (int i = 0; i < 64; ++i) EXPECT_NEAR(green(i), i / 2, 3) << i;
}

}  // namespace
}  // namespace data_builder
