/*
 * Checks how shirt numbers are loaded, tinted and drawn on shirt backs, how kit TIMs are composed
 * from templates, and how custom kits are saved, using small banks written to a temporary folder.
 * KitsTest sets up the TIM list and the files; ShirtNumberTest adds glyphs of odd sizes and a copy
 * of the texture pages, and KitLayerTest adds eight tiny TIMs whose colours tell where they came
 * from. The code under test works on global blocks such as Kits, KitEditorState, TimLists and
 * TextureStore, so order matters: banks are registered and packed first, glyphs are loaded before
 * they are drawn, and templates are loaded before a kit is composed again. Expected TIM indices
 * follow from the order of registration.
 */
#include "scene/kits.h"

#include <gtest/gtest.h>

#include "host/crt/crt.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "match/match_state.h"
#include "records/kit_editor_state.h"
#include "records/mad_files.h"
#include "records/match_settings.h"
#include "records/tim_files.h"
#include "scene/kit_colours.h"
#include "scene/shirt_numbers.h"
#include "scene/texture_test_support.h"
#include "tools/data_builder/figure_textures.h"
#include "tools/data_builder/kit_banks.h"
#include "tools/data_builder/kit_templates.h"

namespace {

using data_builder::Bytes;
using texture_test::MallocCopy;
using texture_test::TexelAt;
using texture_test::Tim;

constexpr std::uint16_t kWhite = TimColour(31, 31, 31);

// A glyph of `width` x `height` texels of colour 1 but for texel (1, 0),
// colour 0; its colour 1 white.
Bytes Glyph(int width, int height) {
  // One element per texel, also at 4 bits a texel. Texel (1, 0) is the second element of the first
  // row, hence index 1 whatever the width.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 1);
  pixels[1] = 0;
  std::vector<std::uint16_t> colours(16, 0);
  colours[1] = kWhite;
  colours[2] = TimColour(3, 3, 3);
  return Tim(4, width, height, colours, pixels);
}

// Glyph 0 is 20 wide, 1 is 52 wide (past the back), 2 is 30 high (past
// the back once raised); the rest 16 x 24.
Bytes TestGlyphBank() {
  std::vector<Bytes> glyphs{Glyph(20, 4), Glyph(52, 4), Glyph(16, 30)};
  while (glyphs.size() < kNumberGlyphs) glyphs.push_back(Glyph(16, 24));
  return data_builder::MadImage(glyphs);
}

// The TIM layout a match set-up leaves behind, made small: two kits (in
// BLANK.MAD's layout) at 0 and 16, twelve shirt backs a side at 32 and 44,
// packed; the editor's files in the current folder.
class KitsTest : public texture_test::TextureTest {
 protected:
  // Starts from empty kit and editor blocks, since both are global and would otherwise carry one
  // test's kit into the next.
  void SetUp() override {
    Kits = KitsBlock{};
    KitEditorState = KitEditorStateBlock{};
    // A page counter other than 0 makes the number loader act for the editor, so glyph colours
    // come out without fog; the fog test sets it to 0 to get the match's behaviour.
    KitEditorState.PageCounter = 1;
    // The colour checks split palette entries as 5:6:5, so the format has to be set before any
    // palette is made.
    RenderGlobals.PixelFormat = PIXEL_FORMAT_565;
    WriteFile("GAMEDATA/TEAMS/NUMBERS.MAD", data_builder::NumberGlyphBank());
    WriteFile("GAMEDATA/TEAMS/BACKS.MAD", data_builder::ShirtBackBank());
    WriteFile("GAMEDATA/TEAMS/BLANK.MAD", data_builder::BlankKitBank());
    for (const data_builder::SceneFile& f : data_builder::KitTemplateFiles())
      WriteFile(f.path, f.bytes);
    for (const std::string& f : data_builder::CustomKitFolders()) testkit::MakeFolders(dir_ / f);
    // Both kits are registered before either set of backs, which gives 0 and 16, then 32 and 44. A
    // single loop over the sides would put side 0's backs at 16 and shift the indices the tests
    // expect.
    for (int side = 0; side < 2; ++side)
      MatchAssets.kit_first[side] = Register(data_builder::BlankKitBank());
    for (int side = 0; side < 2; ++side)
      MatchAssets.backs_first[side] = Register(data_builder::ShirtBackBank());
    PackTexturePages(TimLists.TimList, TimLists.TimCount);
  }
  // The editor's buffers are released while the state blocks still hold their values; the blocks
  // are cleared last.
  void TearDown() override {
    FreeKitEditorBuffers();
    for (void* bank : banks_) std::free(bank);
    Kits = KitsBlock{};
    KitEditorState = KitEditorStateBlock{};
  }
  // Registration gets the address of the malloc'd copy itself, so the copy is kept in banks_ until
  // TearDown frees it. Returns the index of the bank's first TIM, which the set-up stores as the
  // first kit or back of a side.
  std::int32_t Register(const Bytes& bank) {
    banks_.push_back(MallocCopy(bank));
    return RegisterTimBank(banks_.back(), bank.size(), "a test bank");
  }
  // ASSERT_TRUE needs a function returning void, and a failure leaves this function alone: the
  // calling test runs on, already marked as failed.
  void WriteFile(const std::string& path, const Bytes& bytes) {
    testkit::MakeFolders(std::filesystem::path(dir_ / path).parent_path().string());
    ASSERT_TRUE(testkit::WriteFile(dir_ / path, std::string(bytes.begin(), bytes.end())));
  }
  // Takes over the file block that LoadShirtNumbers returns, so that TearDown frees it. A style
  // that loads nothing returns null, which is not kept.
  void LoadNumbers(std::int32_t side, std::int32_t style) {
    LoadedFile file = LoadShirtNumbers(side, style);
    if (file.data) banks_.push_back(file.data);
  }
  // Every colour slot's both colours the factors of kit colour `colour`.
  static void PaintKit(std::int32_t side, int colour) {
    KitEditorSide& s = KitEditorState.sides[side];
    for (int slot = 0; slot < kKitColourSlots; ++slot) {
      for (int which = 0; which < kKitSlotColours; ++which) {
        s.red[slot][which] = KitColourFactors[colour].red;
        s.green[slot][which] = KitColourFactors[colour].green;
        s.blue[slot][which] = KitColourFactors[colour].blue;
      }
    }
  }
  std::vector<void*> banks_;
};

struct Rgb565 {
  int r, g, b;
};
// Red is the top five bits, green the middle six and blue the low five, so green runs to 63 where
// the others stop at 31.
Rgb565 Split565(std::uint16_t c) { return {c >> 11, (c >> 5) & 63, c & 31}; }

// The white digit's colour under factors f: 31, 62 and 31 in 5:6:5.
Rgb565 TintedWhite(double fr, double fg, double fb) {
  // The cast drops the fraction before the cap is applied: 31 x 0.2 = 6.2 gives 6, and 62 x 2 =
  // 124 is held at 63.
  auto held = [](double v, int max) { return std::min(max, static_cast<int>(v)); };
  // Green starts from 62, not 63, because a five-bit 31 widened to six bits is doubled. At factor
  // 1 the white digit is therefore 31, 62, 31.
  return {held(31 * fr, 31), held(62 * fg, 63), held(31 * fb, 31)};
}

TEST(KitColoursTest, TheTablesHoldTheirNamedEntries) {
  struct Entry {
    int index;
    KitColourRgb rgb;
  };
  // Spot checks spread over the table, with neighbours such as 32 and 33 or 199 and 200 that
  // differ slightly, so that a table shifted by one entry shows up.
  const Entry named[] = {{0, {0.2, 0.2, 0.2}},     {1, {0.2, 0.2, 0.2}},   {2, {0.25, 0.25, 0.25}},
                         {14, {0.85, 0.85, 0.85}}, {17, {1.0, 1.0, 1.0}},  {18, {1.0, 1.0, 1.0}},
                         {32, {2.8, 2.8, 2.8}},    {33, {2.7, 2.7, 2.9}},  {41, {2.0, 2.0, 0.1}},
                         {50, {2.0, 1.7, 0.1}},    {75, {2.0, 1.0, 0.1}},  {100, {2.5, 0.2, 0.2}},
                         {130, {1.6, 0.1, 1.6}},   {150, {1.5, 0.8, 2.3}}, {160, {0.1, 0.1, 2.0}},
                         {199, {0.1, 1.3, 0.1}},   {200, {0.1, 1.4, 0.1}}, {211, {0.1, 2.5, 0.1}},
                         {224, {1.4, 2.7, 1.4}}};
  for (const Entry& e : named) {
    SCOPED_TRACE(e.index);
    EXPECT_DOUBLE_EQ(KitColourFactors[e.index].red, e.rgb.red);
    EXPECT_DOUBLE_EQ(KitColourFactors[e.index].green, e.rgb.green);
    EXPECT_DOUBLE_EQ(KitColourFactors[e.index].blue, e.rgb.blue);
  }
  // Range check over the whole table, which catches a mistyped factor in the entries not named
  // above.
  for (const KitColourRgb& c : KitColourFactors) {
    for (double v : {c.red, c.green, c.blue}) {
      EXPECT_GE(v, 0.1);
      EXPECT_LE(v, 2.9);
    }
  }
}

TEST_F(KitsTest, TheLayoutPutsGlyphsThenTemplatesBehindSideOnesBacks) {
  // Side 1's twelve backs fill 44 to 55, so its sixteen-glyph neighbour for side 0 starts at 56
  // and side 1's glyphs at 72. Templates follow at 72 + 16 = 88, and side 0 has 37 of them before
  // side 1's start at 125.
  EXPECT_EQ(ShirtBackCount(), 12);
  EXPECT_EQ(NumberGlyphFirst(0), 56);
  EXPECT_EQ(NumberGlyphFirst(1), 72);
  // Three banks' room would be 44 + 36 = 80, inside side 1's glyphs.
  EXPECT_EQ(KitTemplateFirst(0), 88);
  EXPECT_EQ(KitTemplateFirst(1), 125);
}

// The white digit under each style's factors, with the style's aliases.
TEST_F(KitsTest, EachNumberStyleTintsTheGlyphsByItsFactors) {
  struct Case {
    std::int32_t style;
    double fr, fg, fb;
  };
  // Styles 4 and 25 share factors, as do 18 and 1, and 0 and 21. From 50 on, a style takes the kit
  // colour 50 below it: 150 gives colour 100's 2.5, 0.2, 0.2 and 274 gives colour 224's. Style 300
  // would be colour 250 and is expected to leave the digit at factor 1.
  const Case cases[] = {
      {4, 0.2, 0.2, 2},          {25, 0.2, 0.2, 2}, {18, 2, 2, 2},       {1, 2, 2, 2},
      {0, 0.2, 0.1, 0.2},        {17, 1, 0.1, 1},   {21, 0.2, 0.1, 0.2}, {50 + 100, 2.5, 0.2, 0.2},
      {50 + 224, 1.4, 2.7, 1.4}, {19, 1, 1, 1},     {35, 1, 1, 1},       {300, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    LoadNumbers(0, c.style);
    EXPECT_EQ(Kits.NoShirtNumbers[0], 0);
    const Rgb565 got = Split565(TextureStore.TimPalettes[NumberGlyphFirst(0) + 3][1]);
    const Rgb565 want = TintedWhite(c.fr, c.fg, c.fb);
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.b, want.b);
    EXPECT_EQ(TextureStore.TimPalettes[NumberGlyphFirst(0) + 3][0], 0) << "transparent stays";
  }
}

// Fog lightens the match's glyphs (colour 0 staying transparent); the
// editor shows its numbers as they are.
TEST_F(KitsTest, FogLightensTheMatchsGlyphsButNotTheEditors) {
  MatchSettings settings{};
  settings.Weather = 4;
  Match.CurrentMatchSettings = &settings;
  const std::int32_t glyph = NumberGlyphFirst(0);
  // Style 0 is dark, which leaves room to see the fog: a digit already at red 31 would stay at (31
  // + 31) >> 1 = 31.
  LoadNumbers(0, 0);
  const std::uint16_t editor = TextureStore.TimPalettes[glyph][1];
  KitEditorState.PageCounter = 0;
  LoadNumbers(0, 0);
  // The pointer leads to a local variable, so it is cleared before the test returns and the
  // variable goes away.
  Match.CurrentMatchSettings = nullptr;
  const Rgb565 dark = Split565(editor), lit = Split565(TextureStore.TimPalettes[glyph][1]);
  // Fog moves each channel halfway to its maximum, rounding down: red 6 becomes (6 + 31) >> 1 = 18
  // and green 6 becomes (6 + 63) >> 1 = 34.
  EXPECT_EQ(lit.r, (dark.r + 31) >> 1);
  EXPECT_EQ(lit.g, (dark.g + 63) >> 1);
  EXPECT_EQ(TextureStore.TimPalettes[glyph][0], 0);
}

TEST_F(KitsTest, StyleTwentyLoadsNothingAndLeavesTheBacksPlain) {
  // Puts known colours in side 1's glyph palettes first, so that the check below can tell whether
  // style 20 overwrote them.
  LoadNumbers(1, 4);
  const std::uint16_t before = TextureStore.TimPalettes[NumberGlyphFirst(1)][1];
  EXPECT_EQ(LoadShirtNumbers(1, 20).data, nullptr);
  EXPECT_EQ(Kits.NoShirtNumbers[1], 1);
  EXPECT_EQ(TextureStore.TimPalettes[NumberGlyphFirst(1)][1], before);
  const std::vector<std::uint8_t> page(TextureStore.TexturePages,
                                       TextureStore.TexturePages + kTexturePageBytes);
  DrawShirtNumber(1, 0, 0, 20);
  EXPECT_TRUE(std::equal(page.begin(), page.end(), TextureStore.TexturePages));
}

// The glyph bank with glyphs of odd sizes, loaded for side 0.
class ShirtNumberTest : public KitsTest {
 protected:
  // The odd glyph bank replaces the one KitsTest wrote and has to be in place before LoadNumbers
  // reads it. The pages are copied after the load, so that later differences come from drawing.
  void SetUp() override {
    KitsTest::SetUp();
    WriteFile("GAMEDATA/TEAMS/NUMBERS.MAD", TestGlyphBank());
    LoadNumbers(0, 1);
    pages_.assign(TextureStore.TexturePages,
                  TextureStore.TexturePages + sizeof TextureStore.TexturePages);
  }
  // Whether every texel outside the back's rectangle is as it was.
  bool OnlyTheBackChanged(std::int32_t back) const {
    const TimPlacementRecord& p = TextureStore.TimPlacement[back];
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      const int page = static_cast<int>(i / kTexturePageBytes);
      const int y = static_cast<int>(i % kTexturePageBytes) / kTexturePageSide;
      const int x = static_cast<int>(i % kTexturePageSide);
      const bool inside =
          page == p.page && x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
      if (!inside && TextureStore.TexturePages[i] != pages_[i]) return false;
    }
    return true;
  }
  // The texel of a TIM as it was at set-up, found with the same page, row and column arithmetic
  // that OnlyTheBackChanged undoes. u and v count from the TIM's own corner.
  std::uint8_t Before(std::int32_t tim, int u, int v) const {
    const TimPlacementRecord& p = TextureStore.TimPlacement[tim];
    return pages_[p.page * kTexturePageBytes + (p.y + v) * kTexturePageSide + p.x + u];
  }
  std::vector<std::uint8_t> pages_;
};

TEST_F(ShirtNumberTest, ATwentyWideGlyphStartsFourteenInAndItsColourZeroKeepsTheShirt) {
  const std::int32_t back = MatchAssets.backs_first[0] + 3;
  DrawShirtNumber(0, 0, 3, 1);
  // The back is 48 wide, so a 20 wide glyph starts at (48 - 20) / 2 = 14 and ends at column 33.
  // Columns 13 and 34 just outside it, and row 4 below its four rows, must keep the shirt.
  EXPECT_EQ(TexelAt(back, 13, 0), Before(back, 13, 0));
  EXPECT_EQ(TexelAt(back, 14, 0), 1);
  EXPECT_EQ(TexelAt(back, 15, 0), Before(back, 15, 0)) << "glyph colour 0";
  EXPECT_EQ(TexelAt(back, 33, 0), 1);
  EXPECT_EQ(TexelAt(back, 34, 0), Before(back, 34, 0));
  EXPECT_EQ(TexelAt(back, 14, 4), Before(back, 14, 4));
  // The drawn texels are glyph colour numbers, so the back needs the glyph's colour as well, both
  // in its palette and in the CLUT table made from it.
  EXPECT_EQ(TextureStore.TimPalettes[back][1], TextureStore.TimPalettes[NumberGlyphFirst(0)][1]);
  EXPECT_EQ(TextureStore.ClutTables[back].colours[1], TextureStore.TimPalettes[back][1]);
  EXPECT_TRUE(OnlyTheBackChanged(back));
}

TEST_F(ShirtNumberTest, StyleEighteenDrawsFromRowEight) {
  const std::int32_t back = MatchAssets.backs_first[0];
  DrawShirtNumber(0, 0, 0, 18);
  EXPECT_EQ(TexelAt(back, 14, 0), Before(back, 14, 0));
  // The glyph is four rows high, so from row 8 it covers rows 8 to 11 and leaves row 12 alone.
  EXPECT_EQ(TexelAt(back, 14, 8), 1);
  EXPECT_EQ(TexelAt(back, 14, 11), 1);
  EXPECT_EQ(TexelAt(back, 14, 12), Before(back, 14, 12));
}

TEST_F(ShirtNumberTest, AGlyphPastTheBackIsClippedToIt) {
  const std::int32_t back = MatchAssets.backs_first[0] + 5;
  DrawShirtNumber(0, 1, 5, 1);  // 52 wide
  // Centring gives (48 - 52) / 2 = -2, so two glyph columns fall off each side. The hole at glyph
  // column 1 is among them, and column 0 of the back shows glyph column 2.
  EXPECT_EQ(TexelAt(back, 0, 0), 1);
  EXPECT_EQ(TexelAt(back, 47, 0), 1);
  DrawShirtNumber(0, 2, 5, 18);  // 30 high from row 8
  // Rows 8 to 37 are wanted but the back ends at row 31. A 16 wide glyph starts at column 16, so
  // this is its left edge on the last row.
  EXPECT_EQ(TexelAt(back, 16, 31), 1);
  EXPECT_TRUE(OnlyTheBackChanged(back));
}

TEST_F(ShirtNumberTest, AGlyphOrSlotOutsideItsRangeDrawsNothing) {
  // There are sixteen glyphs and twelve backs a side, so 16 and 12 are the first values past the
  // end.
  for (std::int32_t number : {-1, 16, 99}) DrawShirtNumber(0, number, 0, 1);
  for (std::int32_t slot : {-1, 12}) DrawShirtNumber(0, 0, slot, 1);
  EXPECT_TRUE(std::equal(pages_.begin(), pages_.end(), TextureStore.TexturePages));
}

// Small TIMs for the layer cases: a destination, base, pattern and trim of
// each depth, 4 x 2 texels.
class KitLayerTest : public KitsTest {
 protected:
  void SetUp() override {
    KitsTest::SetUp();
    const std::vector<std::uint16_t> opaque = texture_test::Ramp(256);
    auto tim = [&](int bits, std::vector<std::uint8_t> pixels) {
      std::vector<std::uint16_t> colours(opaque.begin(), opaque.begin() + (bits == 4 ? 16 : 256));
      return Tim(bits, 4, 2, colours, std::move(pixels));
    };
    // Four 8-bit TIMs, then four 4-bit ones, each group in the order destination, base, pattern,
    // trim. Deep() and Shallow() rely on this order. The destinations are all 0, so a composed
    // texel can be told from an untouched one.
    std::vector<Bytes> tims{
        tim(8, std::vector<std::uint8_t>(8, 0)), tim(8, {16, 17, 18, 19, 20, 21, 22, 23}),
        tim(8, {0, 40, 41, 16, 0, 40, 0, 0}),    tim(8, {0, 0, 0, 0, 237, 237, 5, 0}),
        tim(4, std::vector<std::uint8_t>(8, 0)), tim(4, {0, 1, 2, 3, 4, 5, 0, 1}),
        tim(4, {6, 11, 5, 12, 0, 7, 6, 9}),      tim(4, {12, 13, 14, 12, 15, 14, 0, 13})};
    first_ = TimLists.TimCount;
    Register(data_builder::MadImage(tims));
    PackTexturePages(TimLists.TimList, TimLists.TimCount);
    for (int k = 0; k < 8; ++k) {
      // Each source colour holds its role in the top four bits and its index below, so 0x2028 is
      // the pattern's entry 40. The destinations start at 0xffff, a value no source has, which
      // shows entries that were left alone.
      std::uint16_t* palette = TextureStore.TimPalettes[first_ + k];
      for (int i = 0; i < kPaletteColours; ++i)
        palette[i] = static_cast<std::uint16_t>(k % 4 == 0 ? 0xffff : 0x1000 * (k % 4) + i);
    }
    TextureStore.TimPalettes[Deep(2)][0] = 0;  // the pattern's colour 0
    TextureStore.TimPalettes[Deep(2)][41] = 0;
    TextureStore.TimPalettes[Shallow(2)][8] = 0;
  }
  std::int32_t Deep(int role) const { return first_ + role; }
  std::int32_t Shallow(int role) const { return first_ + 4 + role; }
  std::array<int, 8> Texels(std::int32_t tim) const {
    std::array<int, 8> t{};
    for (int i = 0; i < 8; ++i) t[static_cast<std::size_t>(i)] = TexelAt(tim, i % 4, i / 4);
    return t;
  }
  std::uint16_t Colour(int role, bool deep, int i) const {
    return TextureStore.TimPalettes[deep ? Deep(role) : Shallow(role)][i];
  }
  std::int32_t first_ = 0;
};

TEST_F(KitLayerTest, TheDeepShirtLayersTakePatternWhereItHasColourAndKindOneItsTrim) {
  ApplyKitLayer(1, 0, Deep(0), Deep(1), Deep(2), Deep(3), 1);
  // Texel 1 takes the pattern's 40. Texel 2 has pattern 41, whose colour is 0, so the base's 18
  // stays. Texel 5 has both pattern 40 and trim 237, and the trim wins. Texel 6 has trim 5, which
  // does not count as trim, so it keeps the base's 22.
  EXPECT_EQ(Texels(Deep(0)), (std::array<int, 8>{16, 40, 18, 16, 237, 237, 22, 23}));
  EXPECT_EQ(Colour(0, true, 20), Colour(1, true, 20)) << "16..31 the base's";
  EXPECT_EQ(Colour(0, true, 40), Colour(2, true, 40));
  EXPECT_EQ(Colour(0, true, 41), Colour(1, true, 41)) << "the pattern's colour 0";
  EXPECT_EQ(Colour(0, true, 5), Colour(2, true, 5));
  EXPECT_EQ(Colour(0, true, 237), Colour(3, true, 237));
  // Composing again over the same destination starts from the base, so the 237s of the first call
  // have to go: texel 4 returns to the base's 20 and texel 5 to the pattern's 40.
  ApplyKitLayer(0, 0, Deep(0), Deep(1), Deep(2), Deep(3), 1);
  EXPECT_EQ(Texels(Deep(0)), (std::array<int, 8>{16, 40, 18, 16, 20, 40, 22, 23}));
  EXPECT_EQ(Colour(0, true, 237), Colour(2, true, 237)) << "kind 0 has no trim";
}

TEST_F(KitLayerTest, TheShallowFamiliesComposeTheirBands) {
  struct Case {
    std::int32_t kind;
    std::array<int, 8> texels;
    bool trim_colours, pattern_colours;
  };
  // Trim nibble 14 is a trim for the trim band alone.
  const Case cases[] = {{3, {6, 11, 2, 3, 4, 7, 6, 9}, false, true},
                        {5, {12, 13, 2, 12, 4, 7, 6, 13}, true, true},
                        {9, {0, 1, 2, 3, 4, 5, 0, 1}, true, false},
                        {11, {12, 13, 14, 12, 4, 14, 0, 13}, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ApplyKitLayer(c.kind, 0, Shallow(0), Shallow(1), Shallow(2), Shallow(3), 1);
    EXPECT_EQ(Texels(Shallow(0)), c.texels);
    for (int i = 0; i < 16; ++i) {
      int from = 1;
      if (i >= 12 && c.trim_colours) from = 3;
      // Entry 8 is left out because the set-up made the pattern's colour 8 zero, and a zero there
      // falls back to the base's colour.
      if (i >= 6 && i < 12 && i != 8 && c.pattern_colours) from = 2;
      EXPECT_EQ(Colour(0, false, i), Colour(from, false, i)) << "entry " << i;
    }
    // The destination's entry 16 was 0xffff before the call, so 0 shows that it was cleared and
    // not merely skipped.
    EXPECT_EQ(Colour(0, false, 16), 0) << "entries no rule names";
  }
}

TEST_F(KitLayerTest, StageZeroComposesPalettesOnlyAndStageTwoTexelsOnly) {
  ApplyKitLayer(5, 0, Shallow(0), Shallow(1), Shallow(2), Shallow(3), 0);
  EXPECT_EQ(Texels(Shallow(0)), (std::array<int, 8>{}));
  EXPECT_EQ(Colour(0, false, 13), Colour(3, false, 13));
  // A marker that no source palette holds at this entry. Stage 2 would replace it if it touched
  // palettes.
  TextureStore.TimPalettes[Shallow(0)][13] = 7;
  ApplyKitLayer(5, 0, Shallow(0), Shallow(1), Shallow(2), Shallow(3), 2);
  EXPECT_EQ(Texels(Shallow(0))[0], 12);
  EXPECT_EQ(Colour(0, false, 13), 7);
}

TEST_F(KitsTest, ComposingTintsEachLayerWithItsSlotsColours) {
  PaintKit(0, 17);  // factor 1 everywhere
  KitEditorSide& kit = KitEditorState.sides[0];
  kit.red[2][0] = 2;     // the shorts' first colour: red doubled
  kit.blue[0][1] = 0.5;  // the shirt's second colour: blue halved
  LoadKitTemplates(1, 0, 0, 0);
  const std::int32_t templates = KitTemplateFirst(0);
  const std::uint16_t* grey = Kits.KitTemplatePalettes[5];
  const std::uint16_t* shorts = TextureStore.TimPalettes[MatchAssets.kit_first[0] + 5];
  // The doubled red is capped at 31, while green keeps the grey's value because its factor is
  // still 1.
  EXPECT_EQ(Split565(shorts[3]).r, std::min(31, 2 * Split565(grey[3]).r));
  EXPECT_EQ(Split565(shorts[3]).g, Split565(grey[3]).g);
  // Kit TIM 2: the pattern band from the pattern template, second colour.
  const std::uint16_t* sleeve = TextureStore.TimPalettes[MatchAssets.kit_first[0] + 2];
  const std::uint16_t pattern_grey = Kits.KitTemplatePalettes[18][7];
  EXPECT_EQ(Split565(sleeve[7]).b, Split565(pattern_grey).b / 2);
  EXPECT_EQ(Split565(sleeve[7]).r, Split565(pattern_grey).r);
  // The templates' own palettes were tinted from the kept ones.
  EXPECT_NE(TextureStore.TimPalettes[templates + 5][3], grey[3]);
  // Composing again starts from the untinted greys: the same colours.
  const std::uint16_t once = shorts[3];
  ComposeKit(0, 0);
  EXPECT_EQ(shorts[3], once);
  // Number 10 in kit colour 0's factors on backs 0..2.
  const std::int32_t back = MatchAssets.backs_first[0];
  // Glyph 9 is number 10, as glyphs count from 0.
  EXPECT_EQ(TextureStore.TimPalettes[back][1],
            TextureStore.TimPalettes[NumberGlyphFirst(0) + 9][1]);
}

TEST_F(KitsTest, ATemplateWithFewerColoursThanItsKindReadsIsFatalNamingTheFile) {
  std::vector<Bytes> bases;
  for (int k = 0; k < kKitTims; ++k) {
    // The sizes match the kit layout and just the colour count is short, so that the colour check
    // is what stops the load.
    const data_builder::TimShape s = data_builder::kKitLayout[k];
    bases.push_back(Tim(4, s.width, s.height, texture_test::Ramp(16)));
  }
  WriteFile("data/TEAMS/BACKG/TIMS.MAD", data_builder::MadImage(bases));
  // The exit happens in a child process, so the parent carries on and looks for the message in the
  // debug log.
  EXPECT_EXIT(LoadKitTemplates(0, 0, 0, 0), testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("DATA\\TEAMS\\BACKG\\TIMS.MAD: template 0 has 16 colours where its "
                            "kind reads 256"),
            std::string::npos)
      << DebugLog();
}

// The bytes of a saved kit, or an empty string if there is no file to read; the tests take an
// empty result as proof that nothing was saved.
std::string ReadKit(const testkit::TempDir& dir, int folder, const char* side) {
  char path[80];
  std::snprintf(path, sizeof path, "GAMEDATA/TEAMS/CUSTOM/CTEAM%03d/%s/TIMS.MAD", folder, side);
  std::string bytes;
  testkit::ReadFile(dir / path, bytes);
  return bytes;
}

// TIM k's colour i in a saved kit file.
std::uint16_t SavedColour(const std::string& kit, int k, int i) {
  MadEntry entry;
  std::memcpy(&entry, kit.data() + k * sizeof entry, sizeof entry);
  std::uint16_t colour;
  std::memcpy(&colour, kit.data() + entry.offset + sizeof(TimHeader) + 2 * i, sizeof colour);
  return colour;
}

TEST_F(KitsTest, SlotThreeWritesBothKitsOfFolderFourAndBlackKeepsGreenOne) {
  PaintKit(0, 17);
  KitEditorState.sides[0].shirt_style = 5;
  for (int slot = 0; slot < kKitColourSlots; ++slot) {
    for (int which = 0; which < 2; ++which) {
      KitEditorSide& away = KitEditorState.sides[1];
      away.red[slot][which] = away.green[slot][which] = away.blue[slot][which] = 0;
    }
  }
  // Slots count from 0 and folders from 1, so slot 3 belongs to CTEAM004; the last check makes
  // sure CTEAM003 got nothing.
  EXPECT_EQ(SaveCustomTeamKit(3), 1);
  const std::string home = ReadKit(dir_, 4, "HOME"), away = ReadKit(dir_, 4, "AWAY");
  ASSERT_EQ(home.size(), kBlankKitFileBytes);
  ASSERT_EQ(away.size(), kBlankKitFileBytes);
  // Factors of 0 would turn each colour into 0, which means transparent, so black is saved with
  // green 1 instead.
  for (int k : {1, 5, 13}) EXPECT_EQ(SavedColour(away, k, 3), TimColour(0, 1, 0)) << k;
  EXPECT_NE(SavedColour(home, 1, 20), TimColour(0, 1, 0));
  EXPECT_TRUE(ReadKit(dir_, 3, "HOME").empty());
}

TEST_F(KitsTest, ASlotOutsideTheTwentyFourIsRefused) {
  // Valid slots are 0 to 23, for folders 1 to 24, so these are the nearest values on either side.
  for (std::int32_t slot : {-1, 24}) EXPECT_EQ(SaveCustomTeamKit(slot), 0);
  for (int folder = 1; folder <= 24; ++folder) EXPECT_TRUE(ReadKit(dir_, folder, "HOME").empty());
}

TEST_F(KitsTest, AKitThatCannotBeWrittenIsReportedAndTheOldFileKept) {
  // As long as a real kit but filled with one byte value, so any part of a new kit in the file
  // would show.
  const Bytes old(kBlankKitFileBytes, 0x5a);
  WriteFile("GAMEDATA/TEAMS/CUSTOM/CTEAM002/HOME/TIMS.MAD", old);
  // A folder where the temporary file would go: nothing can be made there,
  // whoever runs the test.
  testkit::MakeFolders(
      crt::replacing_temporary_name((dir_ / "GAMEDATA/TEAMS/CUSTOM/CTEAM002/HOME/TIMS.MAD").c_str()) +
      "/in the way");
  testing::internal::CaptureStderr();
  EXPECT_EQ(SaveCustomTeamKit(1), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("GAMEDATA\\TEAMS\\CUSTOM\\CTEAM002\\HOME\\TIMS.MAD"), std::string::npos)
      << said;
  EXPECT_EQ(ReadKit(dir_, 2, "HOME"), std::string(old.begin(), old.end()));
}

TEST_F(KitsTest, ABlankKitOfTheWrongSizeIsFatalNamingIt) {
  Bytes blank = data_builder::BlankKitBank();
  // One byte too many, 12753 for 12752, shows that the size must match exactly and that a longer
  // file is not cut to fit.
  blank.push_back(0);
  WriteFile("GAMEDATA/TEAMS/BLANK.MAD", blank);
  EXPECT_EXIT(SaveCustomTeamKit(0), testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("GAMEDATA\\TEAMS\\BLANK.MAD: 12753 bytes where 12752 belong"),
            std::string::npos)
      << DebugLog();
}

}  // namespace
