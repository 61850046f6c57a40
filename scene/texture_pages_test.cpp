/*
 * Packs small made-up TIMs and reads the results from the global texture store, fill marks and
 * debug log. The first fixture supplies blank TIMs for tests that call the packing directly, where
 * only sizes and order matter. The second builds banks in memory, registers them as a match would
 * and runs the whole texture step, to check numbering, ownership and the 8-bit palette. Failures
 * end the program, so those tests run the call in a child process and then read what it logged;
 * the parent's globals stay as they were.
 */
#include "scene/texture_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/testkit/testkit.h"
#include "scene/texture_test_support.h"

namespace {

using data_builder::MadImage;
using data_builder::NamedMadImage;
using texture_test::Bytes;
using texture_test::Ramp;
using texture_test::TexelAt;
using texture_test::Tim;

class TexturePagesTest : public texture_test::TextureTest {
 protected:
  // A list entry of the given size whose pixels and colours are all 0.
  TimInfo Blank(int width, int height) {
    // All blank entries share one pixel buffer and one colour table, so a list made of them is
    // valid only while the fixture lives. The buffer holds a whole page, 256 x 256 bytes, which is
    // the most the packing reads for one TIM.
    TimInfo t;
    t.pixels = blank_pixels_.data();
    t.colour_table = blank_colours_.data();
    t.pixel_mode = 1;
    t.colour_count = 256;
    t.width = width;
    t.height = height;
    return t;
  }
  std::vector<TimInfo> BlankList(const std::vector<std::pair<int, int>>& sizes) {
    std::vector<TimInfo> list;
    for (const auto& [w, h] : sizes) list.push_back(Blank(w, h));
    return list;
  }
  std::vector<std::uint8_t> blank_pixels_ = std::vector<std::uint8_t>(kTexturePageBytes);
  std::vector<std::uint16_t> blank_colours_ = std::vector<std::uint16_t>(256);
};

struct Placed {
  int x, y, page;
  bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << "(" << p.x << ", " << p.y << ") page " << p.page;
}

Placed PlacementOf(int tim) {
  // The position is that of the first texel, after the gutter, and not the corner of the reserved
  // rectangle.
  const TimPlacementRecord& r = TextureStore.TimPlacement[tim];
  return {r.x, r.y, r.page};
}

TEST_F(TexturePagesTest, TimsLandWhereTheSearchFindsRoomFirst) {
  struct Case {
    const char* what;
    bool software;
    std::vector<std::pair<int, int>> sizes;
    std::vector<Placed> placed;
  };
  // In the second case all areas are 2048, so the list order stands. The first TIM takes (0, 0)
  // and moves the marks of its columns to 32, where the second starts. Row 0's mark is then 64,
  // and the tall one, searched for row by row, starts there.
  const Case cases[] = {
      {"hardware: a gutter of 2 left and above", false, {{64, 32}}, {{2, 2, 0}}},
      {"software: wide ones down a column, a tall one along row 0", true,
       {{64, 32}, {64, 32}, {32, 64}},
       {{0, 0, 0}, {0, 32, 0}, {64, 0, 0}}},
      {"a whole page has no gutter", false, {{256, 256}, {256, 256}}, {{0, 0, 0}, {0, 0, 1}}},
      {"256 wide: only the vertical gutter", false, {{256, 128}}, {{0, 2, 0}}},
      {"a full page sends the next one on", false, {{256, 256}, {8, 8}}, {{0, 0, 0}, {2, 2, 1}}},
      // Areas 64, 256, 64, 256: the exchange sort gives 3, 1, 2, 0 (a stable
      // sort would give 1, 3, 0, 2), placed left to right along row 0.
      {"equal areas keep the exchange sort's order", true,
       {{8, 8}, {16, 16}, {8, 8}, {16, 16}},
       {{40, 0, 0}, {16, 0, 0}, {32, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // This flag decides the gutter: 0 with the software renderer, otherwise 2, dropped along a
    // side that is 256 long.
    RenderPath.SoftwareRendererActive = c.software;
    const std::vector<TimInfo> list = BlankList(c.sizes);
    PackTexturePages(list.data(), static_cast<std::int32_t>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(PlacementOf(static_cast<int>(i)), c.placed[i]) << "TIM " << i;
      const TimPlacementRecord& r = TextureStore.TimPlacement[i];
      // The recorded size is the TIM's own, without the gutter that was reserved with it.
      EXPECT_EQ(r.width, c.sizes[i].first);
      EXPECT_EQ(r.height, c.sizes[i].second);
      EXPECT_EQ(r.handle, static_cast<TextureHandle>(r.page + 1));
    }
  }
}

// The hardware 64 x 32 TIM reserves columns 0..65 and rows 0..33: the fill
// marks of those rows and columns move past it, the next ones stay.
TEST_F(TexturePagesTest, APlacedTimMovesTheFillMarksOfItsGutteredRectangle) {
  const std::vector<TimInfo> list = BlankList({{64, 32}});
  PackTexturePages(list.data(), 1);
  EXPECT_EQ(TexturePacking.RowFillMarks[0][0], 66);
  EXPECT_EQ(TexturePacking.RowFillMarks[0][33], 66);
  EXPECT_EQ(TexturePacking.RowFillMarks[0][34], 0);
  EXPECT_EQ(TexturePacking.ColumnFillMarks[0][0], 34);
  EXPECT_EQ(TexturePacking.ColumnFillMarks[0][65], 34);
  EXPECT_EQ(TexturePacking.ColumnFillMarks[0][66], 0);
  EXPECT_TRUE(TexturePacking.Occupancy.empty());  // released after packing
  // A second packing starts from clear marks.
  PackTexturePages(list.data(), 1);
  // With the old marks kept, the column search would start at row 34 and the TIM would land at (2,
  // 36), even though the occupancy map is new.
  EXPECT_EQ(PlacementOf(0), (Placed{2, 2, 0}));
}

TEST_F(TexturePagesTest, TexelsAreCopiedByColourCountAndDisplayMode) {
  std::vector<std::uint16_t> colours(256, 0);
  colours[1] = 0x1234;
  colours[2] = 0x8000 | 0x0567;  // bit 15 is not part of the colour
  colours[3] = 0x8000;           // opaque black masks to colour 0
  colours[0x21] = 0x0777;        // a colour the lookup does not know
  colours[0x12] = 0x1234;
  const std::vector<std::uint8_t> bytes = {0x21, 0x03, 0x30, 0x12};
  // One entry for each 15-bit colour. An entry left at 0 stands for a colour the quantisation did
  // not meet, and gives texel 0.
  PaletteQuantisation.ColourLookup15.assign(32768, 0);
  PaletteQuantisation.ColourLookup15[0x1234] = 0x1290;  // the low byte is the index
  PaletteQuantisation.ColourLookup15[0x0567] = 71;
  struct Case {
    const char* what;
    std::int32_t format;
    std::uint32_t colour_count;
    std::vector<std::uint8_t> texels;  // 4 x 1 (or 8 x 1 for 16 colours)
  };
  // With 16 colours byte 0x21 is texels 1 and 2: colour 0x1234 gives 0x90, and 0x8567 loses bit 15
  // and gives 71. With 256 colours the same byte is the single index 0x21, whose colour 0x0777 has
  // no entry and gives 0.
  const Case cases[] = {
      {"256 colours, 16-bit: the bytes", PIXEL_FORMAT_565, 256, {0x21, 0x03, 0x30, 0x12}},
      {"16 colours, 15-bit: low nibble first", PIXEL_FORMAT_555, 16, {1, 2, 3, 0, 0, 3, 2, 1}},
      {"256 colours, 8-bit: through the lookup", PIXEL_FORMAT_8BIT, 256, {0, 0, 0, 0x90}},
      {"16 colours, 8-bit: through the lookup", PIXEL_FORMAT_8BIT, 16,
       {0x90, 71, 0, 0, 0, 0, 71, 0x90}},
      {"no texels for another colour count", PIXEL_FORMAT_565, 64, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last case places its TIM but copies nothing, so texels left by an earlier case would be
    // taken for its result.
    std::memset(TextureStore.TexturePages, 0, sizeof TextureStore.TexturePages);
    RenderGlobals.PixelFormat = c.format;
    TimInfo t;
    // The field is not const, but the packing only reads through it.
    t.pixels = const_cast<std::uint8_t*>(bytes.data());
    t.colour_table = colours.data();
    t.colour_count = c.colour_count;
    t.width = static_cast<std::int32_t>(c.texels.size());
    t.height = 1;
    // Kept because packing in the 8-bit mode releases the lookup; it is put back below for the
    // next case.
    std::vector<std::uint16_t> lookup = PaletteQuantisation.ColourLookup15;
    PackTexturePages(&t, 1);
    std::vector<std::uint8_t> texels;
    for (int u = 0; u < t.width; ++u) texels.push_back(TexelAt(0, u, 0));
    EXPECT_EQ(texels, c.texels);
    // The 8-bit lookup is released by the packing; the others leave it.
    EXPECT_EQ(PaletteQuantisation.ColourLookup15.empty(), c.format == PIXEL_FORMAT_8BIT);
    PaletteQuantisation.ColourLookup15 = lookup;
  }
}

TEST_F(TexturePagesTest, TimsBeyondTheLastPageEndTheGameWithTheReport) {
  const std::vector<TimInfo> list = BlankList(std::vector<std::pair<int, int>>(17, {256, 256}));
  // Each 256 x 256 TIM fills one of the 16 pages, so the seventeenth finds none. The exit takes
  // place in a child process, and the parent can go on to pack 16 of them.
  EXPECT_EXIT(PackTexturePages(list.data(), 17), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(),
            "\nSYSTEM ERROR:\n_____________\n\nType   : TIMPRO\n"
            "Code   : Cannot Fits any more tims. No more TPAGE space left\n");
  PackTexturePages(list.data(), 16);
  EXPECT_EQ(PlacementOf(15), (Placed{0, 0, 15}));
  // Too big for any page.
  const std::vector<TimInfo> wide = BlankList({{255, 4}});
  // The gutter makes it 257 wide, so the column search ends before its first step (257 - 255 - 2 =
  // 0). A TIM 256 wide would fit, as it has no gutter on that side.
  EXPECT_EXIT(PackTexturePages(wide.data(), 1), ::testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("No more TPAGE space left"), std::string::npos);
  TimPlacementRecord record;
  // Sizes outside 0..256 are turned down before any page is searched, with a return of 0 and not
  // an exit.
  EXPECT_EQ(FindTexturePageSpace(record, 257, 1), 0);
  EXPECT_EQ(FindTexturePageSpace(record, -1, 1), 0);
}

TEST_F(TexturePagesTest, MoreTimsThanTheListHoldsAreRefused) {
  const std::vector<TimInfo> list = BlankList(std::vector<std::pair<int, int>>(513, {4, 4}));
  // The count is checked before the list is read or sorted. 512 is the last count accepted, as the
  // packing below shows.
  EXPECT_EXIT(PackTexturePages(list.data(), 513), ::testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("ERROR: Too many tims"), std::string::npos) << DebugLog();
  PackTexturePages(list.data(), 512);
  EXPECT_EQ(TextureStore.TimPlacement[511].width, 4);
}

TEST_F(TexturePagesTest, ASortArrayThatCannotBeHadIsTheReport) {
  const std::vector<TimInfo> list = BlankList(std::vector<std::pair<int, int>>(512, {4, 4}));
  // The failing allocation is set up inside the exiting statement, so it affects the child process
  // alone. The occupancy map reports the same text as the sort array, so the log does not tell
  // which of the two failed.
  EXPECT_EXIT(
      {
        testkit::FailAllocations(512 * 8);
        PackTexturePages(list.data(), 512);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("Code   : Cannot Malloc space for sort array"), std::string::npos)
      << DebugLog();
}

// The match's texture step: the shirt backs registered after everything
// else, every TIM packed, and every registered bank but the heads' freed.
class BuildTexturePagesTest : public TexturePagesTest {
 protected:
  // Each team gets a copy of its own, because the texture step registers the two as separate banks
  // and frees both; one shared block would be freed twice.
  void LoadBacks(const Bytes& backs) {
    for (LoadedFile& f : MatchAssets.backs) {
      f.data = texture_test::MallocCopy(backs);
      f.size = static_cast<std::uint32_t>(backs.size());
    }
  }
};

TEST_F(BuildTexturePagesTest, BacksComeLastAndTheRegisteredBanksAreFreed) {
  RenderGlobals.PixelFormat = PIXEL_FORMAT_565;
  const Bytes heads = MadImage({Tim(8, 16, 16, Ramp(256))});
  const Bytes kit = MadImage({Tim(8, 32, 32, Ramp(256)), Tim(4, 8, 8, Ramp(16))});
  const Bytes stadium = NamedMadImage({{"ADVERT01", Tim(8, 64, 64, Ramp(256))}});
  void* head_bank = texture_test::MallocCopy(heads);  // the heads file's own
  RegisterTimBank(head_bank, heads.size(), "HEADS");
  // Freeing starts at this index in the list of banks, so the heads have to be registered first
  // for their bank to be the one that stays.
  TimLists.HeadTimBankCount = 1;
  RegisterTimBank(texture_test::MallocCopy(kit), kit.size(), "KIT.MAD");
  RegisterStadiumTimBank(texture_test::MallocCopy(stadium), stadium.size(), "STADIUM.MAD");
  LoadBacks(MadImage({Tim(8, 16, 32, Ramp(256)), Tim(8, 16, 32, Ramp(256))}));
  BuildTexturePages();
  // The heads bring TIM 0, the kit 1 and 2, the stadium 3. The backs of the first team are then 4
  // and 5, those of the second 6 and 7.
  EXPECT_EQ(MatchAssets.backs_first[0], 4);
  EXPECT_EQ(MatchAssets.backs_first[1], 6);
  EXPECT_EQ(TimLists.TimCount, 8);
  EXPECT_EQ(TextureStore.MatchTimCount, 8);
  EXPECT_EQ(TimLists.PendingTimBankCount, 0);
  EXPECT_EQ(TimLists.StadiumTimBankCount, 0);
  for (int t = 0; t < 8; ++t) EXPECT_NE(TextureStore.TimPlacement[t].width, 0) << t;
  // TIM 3 is the 64 x 64 advert. Its area of 4096 puts it first in the sort, so it gets the first
  // place of page 0, moved in by the gutter.
  EXPECT_EQ(PlacementOf(3), (Placed{2, 2, 0}));  // the largest first
  std::free(head_bank);  // still ours: a second free would be caught here
}

// In the 8-bit mode the palette is chosen before the backs are added: their
// colours map to palette index 0.
TEST_F(BuildTexturePagesTest, EightBitBacksTakeNoPartInThePalette) {
  // This mode also skips the weather's lightening, so the colours reach the palette as they are
  // given here.
  RenderGlobals.PixelFormat = PIXEL_FORMAT_8BIT;
  const std::uint16_t kit_colour = 0x1A63, back_colour = 0x2B94;
  std::vector<std::uint16_t> kit_colours(256, 0), back_colours(256, 0);
  kit_colours[1] = kit_colour;
  back_colours[1] = back_colour;
  // Every pixel is index 1, so any texel of the TIM shows what became of that one colour.
  const Bytes kit = MadImage({Tim(8, 4, 4, kit_colours, std::vector<std::uint8_t>(16, 1))});
  RegisterTimBank(texture_test::MallocCopy(kit), kit.size(), "KIT.MAD");
  LoadBacks(MadImage({Tim(8, 4, 4, back_colours, std::vector<std::uint8_t>(16, 1))}));
  BuildTexturePages();
  EXPECT_EQ(TextureStore.DisplayPalette[255], kit_colour);  // the largest chosen value
  EXPECT_EQ(TexelAt(0, 0, 0), 255);
  EXPECT_EQ(TexelAt(MatchAssets.backs_first[0], 3, 3), 0);
  EXPECT_EQ(TexelAt(MatchAssets.backs_first[1], 0, 0), 0);
  EXPECT_TRUE(PaletteQuantisation.ColourLookup15.empty());
}

}  // namespace
