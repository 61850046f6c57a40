/*
 * Exercises the colour conversion by filling the global blocks, running a conversion and reading
 * back the records, palettes or tables it wrote. Pixel format, software path and weather are set
 * case by case, because they decide which branch the same call takes. The fixture empties the
 * shared blocks before and after a test, so no test depends on an earlier one. Fatal paths run in
 * a child process, and their text is read from a log in a temporary directory. Expected colours
 * are mostly packed channel by channel, since the channel order is what is being checked.
 */
#include "scene/colour_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/testkit/testkit.h"
#include "match/match_state.h"
#include "platform/errors_test_support.h"
#include "records/match_settings.h"
#include "records/model_files.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/texture_store.h"
#include "scene/pitch.h"
#include "scene/tim_list.h"

namespace {

// TIM colours keep red in the low five bits, green in the next five and blue in bits 10 to 14, so
// kRed is plain 31. White reads the same in either 5:5:5 order.
constexpr std::uint16_t kWhite = 0x7fff, kRed = 0x001f, kGreen = 0x03e0, kBlue = 0x7c00;

std::uint16_t Rgb555(unsigned r, unsigned g, unsigned b) {
  return static_cast<std::uint16_t>(r << 10 | g << 5 | b);
}
// Green runs from 0 to 63 here, red and blue from 0 to 31. A full five-bit green moved over with
// its lowest bit clear is written 62, the same field as 31 * 64 in the tables below.
std::uint16_t Rgb565(unsigned r, unsigned g, unsigned b) {
  return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}
std::uint16_t Tim(unsigned r, unsigned g, unsigned b) {
  return static_cast<std::uint16_t>(b << 10 | g << 5 | r);
}

class ColourConversionTest : public ::testing::Test {
 protected:
  ColourConversionTest() { Reset(); }
  ~ColourConversionTest() override { Reset(); }
  static void Reset() {
    static const TextureStoreBlock kFreshStore{};
    TextureStore = kFreshStore;
    TimLists = {};
    ColourTables = {};
    PitchScene = {};
    RenderGlobals = {};
    RenderPath = {};
    // A test may have pointed this at settings on its own stack. It has to be null before the next
    // test, or MatchWeatherCode would read a dead object instead of the front end's choice.
    Match.CurrentMatchSettings = nullptr;
    FrontEndMatch = {};
  }
  static void SetWeather(std::int32_t weather) {
    CurrentFrontEndSettings().Weather = static_cast<std::uint8_t>(weather);
  }
  std::string DebugLog() const {
    return DebugLogIn(dir_.path());
  }
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

TEST(TimColourToDisplayTest, TimColoursInEachDisplayLayout) {
  struct Case {
    std::uint16_t tim;
    std::int32_t format;
    std::uint16_t display;
  };
  // White in 5:6:5 is 0xffdf and not 0xffff, because green's five bits fill the upper five of six.
  // Bit 15 is dropped in both display modes but kept in the 8-bit mode, as the last three rows
  // show.
  const Case cases[] = {
      {kWhite, PIXEL_FORMAT_555, 0x7fff},
      {kWhite, PIXEL_FORMAT_565, 31 * 2048 + 31 * 64 + 31},
      {0, PIXEL_FORMAT_555, 0},
      {0, PIXEL_FORMAT_565, 0},
      {kRed, PIXEL_FORMAT_555, 31 << 10},
      {kRed, PIXEL_FORMAT_565, 31 << 11},
      {kGreen, PIXEL_FORMAT_555, 31 << 5},
      {kGreen, PIXEL_FORMAT_565, 31 << 6},
      {kBlue, PIXEL_FORMAT_555, 31},
      {kBlue, PIXEL_FORMAT_565, 31},
      {0x8000 | kRed, PIXEL_FORMAT_555, 31 << 10},
      {0x8000 | kRed, PIXEL_FORMAT_565, 31 << 11},
      {0x8000 | kRed, PIXEL_FORMAT_8BIT, 0x8000 | kRed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimColourToDisplay(c.tim, c.format), c.display) << c.tim << " in " << c.format;
}

// Lightening needs both the software path and weather 4 or 9; the last two rows take away one of
// them each. The spare field is filled to show that writing the colour leaves its neighbour alone.
TEST_F(ColourConversionTest, FlatColoursTakeTheDisplayLayoutAndTheSoftwarePathsFog) {
  struct Case {
    std::int32_t format;
    std::int32_t software;
    std::int32_t weather;
    std::uint16_t tim;
    std::uint16_t display;
  };
  // A lightened channel is (c + 31) / 2 with the fraction dropped: Tim(2, 3, 4) gives 33 / 2 = 16,
  // 34 / 2 = 17 and 35 / 2 = 17. Green comes out as a five-bit value times 64, so black ends at 15
  // * 64, below the six-bit 31 that LightenPaletteForWeather gives.
  const Case cases[] = {
      {PIXEL_FORMAT_565, 0, 0, kWhite, 31 * 2048 + 31 * 64 + 31},
      {PIXEL_FORMAT_555, 0, 0, kWhite, kWhite},
      {PIXEL_FORMAT_565, 1, 9, kWhite, 31 * 2048 + 31 * 64 + 31},
      {PIXEL_FORMAT_565, 1, 9, 0, 15 * 2048 + 15 * 64 + 15},
      {PIXEL_FORMAT_565, 1, 4, 0, 15 * 2048 + 15 * 64 + 15},
      {PIXEL_FORMAT_555, 1, 4, 0, Rgb555(15, 15, 15)},
      {PIXEL_FORMAT_555, 1, 9, kRed, Rgb555(31, 15, 15)},
      {PIXEL_FORMAT_565, 1, 9, Tim(2, 3, 4), 16 * 2048 + 17 * 64 + 17},  // rounded down
      {PIXEL_FORMAT_565, 0, 9, 0, 0},  // not without the software path
      {PIXEL_FORMAT_565, 1, 5, 0, 0},
  };
  for (const Case& c : cases) {
    RenderGlobals.PixelFormat = c.format;
    RenderPath.SoftwareTexturePath = c.software;
    SetWeather(c.weather);
    PrimitiveBlock b;
    b.f3 = {PrimF3{{0, 1, 2}, c.tim}};
    b.f4 = {PrimF4{{0, 1, 2, 3}, c.tim, 0x5555}};
    ConvertModelColours(b);
    SCOPED_TRACE(::testing::Message() << c.tim << " in " << c.format << " software " << c.software
                                      << " weather " << c.weather);
    EXPECT_EQ(b.f3[0].colour, c.display);
    EXPECT_EQ(b.f4[0].colour, c.display);
    EXPECT_EQ(b.f4[0].spare, 0x5555);
  }
}

TEST_F(ColourConversionTest, TheWeatherIsTheMatchsWhileAMatchRunsElseTheFrontEndsChoice) {
  // Blank settings give 0. The front end's 9 is then hidden by the running match's 4, so the front
  // end is consulted only while no match settings are in force.
  EXPECT_EQ(MatchWeatherCode(), 0);
  SetWeather(9);
  EXPECT_EQ(MatchWeatherCode(), 9);
  MatchSettings running;
  running.Weather = 4;
  Match.CurrentMatchSettings = &running;
  EXPECT_EQ(MatchWeatherCode(), 4);
}

// The field that held a colour holds a palette index afterwards. Tim(22, 1, 0) is 2 and 1 steps
// from entry 9, so it becomes 9; Tim(30, 30, 29) misses white by 1, 1 and 2 and becomes 1.
TEST_F(ColourConversionTest, InTheEightBitModeAFlatColourBecomesItsNearestPaletteEntry) {
  RenderGlobals.PixelFormat = PIXEL_FORMAT_8BIT;
  RenderPath.SoftwareTexturePath = 1;
  SetWeather(9);  // no fog lightening in this mode
  TextureStore.DisplayPalette[1] = kWhite;
  TextureStore.DisplayPalette[9] = Tim(20, 0, 0);
  PrimitiveBlock b;
  b.f3 = {PrimF3{{0, 1, 2}, Tim(22, 1, 0)}, PrimF3{{0, 1, 2}, Tim(30, 30, 29)}};
  ConvertModelColours(b);
  EXPECT_EQ(b.f3[0].colour, 9);
  EXPECT_EQ(b.f3[1].colour, 1);
}

// A later entry has to be strictly nearer to win, so of the equal entries 4 and 200 the answer is
// 4. The same rule settles the tie between 7 and 8 and the blank palette.
TEST_F(ColourConversionTest, TheNearestEntryIsTheFirstOfTheClosestAndAnExactOneStopsTheWalk) {
  std::uint16_t* palette = TextureStore.DisplayPalette;
  palette[4] = Tim(10, 20, 30);
  palette[200] = Tim(10, 20, 30);
  std::uint16_t wanted = Tim(10, 20, 30);
  EXPECT_EQ(FindNearestPaletteColour(&wanted), 4);

  // Equally far from 7 and 8: the lower wins.
  palette[7] = Tim(5, 5, 5);
  palette[8] = Tim(7, 5, 5);
  wanted = Tim(6, 5, 5);
  EXPECT_EQ(FindNearestPaletteColour(&wanted), 7);

  // Bit 15 is not a channel; the all-black palette answers entry 0.
  wanted = static_cast<std::uint16_t>(0x8000 | Tim(10, 20, 30));
  EXPECT_EQ(FindNearestPaletteColour(&wanted), 4);
  for (int i : {4, 7, 8, 200}) palette[i] = 0;
  wanted = kWhite;
  EXPECT_EQ(FindNearestPaletteColour(&wanted), 0);
}

// Two listed TIMs: 0 opaque in page 3 at (16, 32), 1 transparent in page 5
// at (100, 200); each with its own handle.
void ListTwoTims() {
  // The placement fields run x, y, width, height, handle, transparency, page. Palettes stay blank,
  // since the tests compare the addresses of the tables and not their contents.
  TimLists.TimCount = 2;
  TextureStore.TimPlacement[0] = {16, 32, 64, 64, 0xa000, 0, 3};
  TextureStore.TimPlacement[1] = {100, 200, 32, 16, 0xb000, 1, 5};
}

TEST_F(ColourConversionTest, FlatTexturedRecordsTakeTheirTimsPlacePalettePageAndTransparency) {
  ListTwoTims();
  PrimitiveBlock b;
  // The texture field goes in as a TIM number and comes out as a page or handle, so a record can
  // be converted once: a second pass would take page 3 for TIM 3. The handle case below therefore
  // builds a new block.
  b.ft3 = {PrimFT3{{1, 2, 3, 4, 5, 6}, {0, 1, 2}, 0, nullptr, 7}};
  b.ft4 = {PrimFT4{{1, 2, 3, 4, 5, 6, 7, 55}, {0, 1, 2, 3}, 1, nullptr, 0}};
  ConvertModelColours(b);
  const PrimFT3& t = b.ft3[0];
  // Even texels are x and gain the TIM's left edge, odd ones are y and gain its top: 1 + 16 = 17
  // and 2 + 32 = 34.
  const std::uint8_t ft3_texels[6] = {17, 34, 19, 36, 21, 38};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.texels[i], ft3_texels[i]) << i;
  EXPECT_EQ(t.texture, 3u);
  EXPECT_EQ(t.clut, TextureStore.TimPalettes[0]);
  EXPECT_EQ(t.transparent, 0u);
  EXPECT_EQ(t.vertices[2], 2);
  const PrimFT4& q = b.ft4[0];
  const std::uint8_t ft4_texels[8] = {101, 202, 103, 204, 105, 206, 107, 255};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(q.texels[i], ft4_texels[i]) << i;
  EXPECT_EQ(q.texture, 5u);
  EXPECT_EQ(q.clut, TextureStore.TimPalettes[1]);
  EXPECT_EQ(q.transparent, 1u);

  RenderPath.TextureByHandle = 1;
  PrimitiveBlock h;
  h.ft4 = {PrimFT4{{}, {0, 1, 2, 3}, 1, nullptr, 0}};
  h.fst3 = {PrimFST3{{}, {0, 1, 2}, {}, 0, nullptr, 0}};
  ConvertModelColours(h);
  EXPECT_EQ(h.ft4[0].texture, 0xb000u);
  EXPECT_EQ(h.fst3[0].texture, 0xa000u);
}

TEST_F(ColourConversionTest, RecordsNamingNoTimAreLeftAsTheyAre) {
  ListTwoTims();
  // The array serves for its address alone, which matches no TIM palette or colour table, so a
  // write to clut would show.
  const std::uint16_t marker[1] = {};
  PrimitiveBlock b;
  b.ft4 = {PrimFT4{{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12}, kNoTexture, marker, 13}};
  b.fst3 = {PrimFST3{{1, 2, 3, 4, 5, 6}, {0, 1, 2}, {3, 4, 5}, kNoTexture, marker, 0x10}};
  ConvertModelColours(b);
  const PrimFT4& q = b.ft4[0];
  for (int i = 0; i < 8; ++i) EXPECT_EQ(q.texels[i], i + 1) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(q.vertices[i], i + 9) << i;
  EXPECT_EQ(q.texture, kNoTexture);
  EXPECT_EQ(q.clut, marker);
  EXPECT_EQ(q.transparent, 13u);
  EXPECT_EQ(b.fst3[0].texels[5], 6);
  EXPECT_EQ(b.fst3[0].texture, kNoTexture);
  EXPECT_EQ(b.fst3[0].clut, marker);
  EXPECT_EQ(b.fst3[0].flags, 0x10u);
}

TEST_F(ColourConversionTest, LitTexturedRecordsSetBitZeroAndTakeTheColourTableOutsideEightBits) {
  // Lit records keep their draw mode in flags, and a transparent TIM adds bit 0 to it: 0x18
  // becomes 0x19. Flat records have their transparent field overwritten instead.
  for (std::int32_t format : {PIXEL_FORMAT_555, PIXEL_FORMAT_565, PIXEL_FORMAT_8BIT}) {
    SCOPED_TRACE(format);
    RenderGlobals.PixelFormat = format;
    ListTwoTims();
    PrimitiveBlock b;
    b.fst3 = {PrimFST3{{1, 2, 3, 4, 5, 6}, {0, 1, 2}, {7, 8, 9}, 1, nullptr, 0x18}};
    b.fst4 = {PrimFST4{{1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3}, {}, 0, nullptr, 0x10}};
    ConvertModelColours(b);
    const std::uint16_t* expected_table = format == PIXEL_FORMAT_8BIT
                                              ? TextureStore.TimPalettes[1]
                                              : TextureStore.ClutTables[1].colours;
    EXPECT_EQ(b.fst3[0].clut, expected_table);
    EXPECT_EQ(b.fst3[0].flags, 0x19u);
    EXPECT_EQ(b.fst3[0].texture, 5u);
    EXPECT_EQ(b.fst3[0].texels[0], 101);
    EXPECT_EQ(b.fst3[0].texels[1], 202);
    EXPECT_EQ(b.fst3[0].lights[2], 9);
    EXPECT_EQ(b.fst4[0].flags, 0x10u) << "an opaque TIM leaves the draw mode";
    EXPECT_EQ(b.fst4[0].texels[7], 40);
    EXPECT_EQ(b.fst4[0].texture, 3u);
  }
}

TEST_F(ColourConversionTest, AModelTimPastTheListIsFatalNamingIt) {
  ListTwoTims();
  PrimitiveBlock b;
  b.fst4 = {PrimFST4{{}, {0, 1, 2, 3}, {}, 1, nullptr, 0}};
  // TIM 1 is valid until this rebase makes it 2, equal to the count and so the first number out of
  // range. The rebase lets it through; the conversion is what refuses it.
  RemapStadiumTims(b, 1);
  EXPECT_EXIT(ConvertStadiumColours(b), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), FatalReportText("Model TIM out of range", "TIM 2 is past the 2 TIMs listed"));

  // A count past the list's end does not widen it.
  TimLists.TimCount = kTimLimit + 10;
  // The bound is the smaller of the count and the table size: min(522, 512) = 512, so TIM 512 is
  // refused and the message names 512. Going by the count alone would let in numbers past the
  // tables.
  PrimitiveBlock far;
  far.ft3 = {PrimFT3{{}, {0, 1, 2}, kTimLimit, nullptr, 0}};
  EXPECT_EXIT(ConvertModelColours(far), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), FatalReportText("Model TIM out of range", "TIM 512 is past the 512 TIMs listed"));
}

TEST_F(ColourConversionTest, GouraudColoursAreLightenedOnlyForStadiumsInFog) {
  // Lightening works in place and would compound if repeated, so the cases start from copies of
  // one constant block.
  const PrimitiveBlock original = [] {
    PrimitiveBlock b;
    b.g3 = {PrimG3{{0, 1, 2}, {0, 0xffff, Rgb565(2, 3, 4)}, 2}};
    b.g4 = {PrimG4{{0, 1, 2, 3}, {0, kWhite, kRed, Rgb565(10, 20, 30)}, 0}};
    return b;
  }();
  struct Case {
    std::int32_t format;
    std::int32_t weather;
    bool lightened;
  };
  const Case cases[] = {
      {PIXEL_FORMAT_565, 9, true},  {PIXEL_FORMAT_555, 4, true},   {PIXEL_FORMAT_565, 0, false},
      {PIXEL_FORMAT_555, 8, false}, {PIXEL_FORMAT_8BIT, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.format << " weather " << c.weather);
    RenderGlobals.PixelFormat = c.format;
    SetWeather(c.weather);
    PrimitiveBlock model = original;
    ConvertModelColours(model);
    EXPECT_EQ(model.g3[0].colours[2], original.g3[0].colours[2]);
    EXPECT_EQ(model.g4[0].colours[3], original.g4[0].colours[3]);

    PrimitiveBlock stadium = original;
    ConvertStadiumColours(stadium);
    if (!c.lightened) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(stadium.g4[0].colours[i], original.g4[0].colours[i]);
      continue;
    }
    // Always as 5:6:5, whatever the display's layout.
    EXPECT_EQ(stadium.g3[0].colours[0], Rgb565(15, 31, 15));
    EXPECT_EQ(stadium.g3[0].colours[1], 0xffff);
    EXPECT_EQ(stadium.g3[0].colours[2], Rgb565(16, 33, 17));
    EXPECT_EQ(stadium.g4[0].colours[1], Rgb565(23, 63, 31));  // 0x7fff taken as 5:6:5
    // kRed is 31, which read as 5:6:5 is full blue: blue stays at 31 while red and green rise from
    // 0 to 15 and 31.
    EXPECT_EQ(stadium.g4[0].colours[2], Rgb565(15, 31, 31));
    EXPECT_EQ(stadium.g4[0].colours[3], Rgb565(20, 41, 30));
    EXPECT_EQ(stadium.g3[0].flags, 2);
  }
}

TEST_F(ColourConversionTest, StadiumTimsAreRebasedLikeAModels) {
  PrimitiveBlock b;
  // The offset is added to real TIM numbers, 0 to 30 and 2 to 32. Added to kNoTexture it would
  // make an untextured record look like one that names a TIM.
  b.ft3 = {PrimFT3{{}, {}, 0, nullptr, 0}, PrimFT3{{}, {}, kNoTexture, nullptr, 0}};
  b.fst4 = {PrimFST4{{}, {}, {}, 2, nullptr, 0}};
  RemapStadiumTims(b, 30);
  EXPECT_EQ(b.ft3[0].texture, 30u);
  EXPECT_EQ(b.ft3[1].texture, kNoTexture);
  EXPECT_EQ(b.fst4[0].texture, 32u);
}

TEST_F(ColourConversionTest, AColourTableHoldsThePaletteAndItsChannelsByTheLayout) {
  // Both mixed colours are chosen to split into 3, 17 and 29: the 5:6:5 green 35 is 100011 in
  // binary, and its top five bits are 17.
  const std::uint16_t red555 = Rgb555(31, 0, 0), mixed555 = Rgb555(3, 17, 29);
  const std::uint16_t red565 = Rgb565(31, 0, 0), mixed565 = Rgb565(3, 35, 29);
  TextureStore.TimPalettes[7][0] = red555;
  TextureStore.TimPalettes[7][1] = mixed555;
  TextureStore.TimPalettes[7][255] = 0xffff;
  RenderGlobals.PixelFormat = PIXEL_FORMAT_555;
  BuildClutTable(7);
  const ClutTable& table = TextureStore.ClutTables[7];
  EXPECT_EQ(table.colours[1], mixed555);
  EXPECT_EQ(table.colours[255], 0xffff);
  const std::uint8_t expected555[3][3] = {{31, 0, 0}, {3, 17, 29}, {31, 31, 31}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(table.channels[k < 2 ? k : 255][0], expected555[k][0]) << k;
    EXPECT_EQ(table.channels[k < 2 ? k : 255][1], expected555[k][1]) << k;
    EXPECT_EQ(table.channels[k < 2 ? k : 255][2], expected555[k][2]) << k;
  }

  // The 16-bit split: green's top five bits. The 8-bit mode gets it too.
  for (std::int32_t format : {PIXEL_FORMAT_565, PIXEL_FORMAT_8BIT}) {
    RenderGlobals.PixelFormat = format;
    TextureStore.TimPalettes[7][0] = red565;
    TextureStore.TimPalettes[7][1] = mixed565;
    BuildClutTable(7);
    EXPECT_EQ(table.colours[0], red565);
    const std::uint8_t expected565[2][3] = {{31, 0, 0}, {3, 17, 29}};
    for (int k = 0; k < 2; ++k) {
      for (int ch = 0; ch < 3; ++ch)
        EXPECT_EQ(table.channels[k][ch], expected565[k][ch]) << format << " " << k << " " << ch;
    }
  }
}

TEST_F(ColourConversionTest, AllTablesAreBuiltBelowTheTimCountOnly) {
  TimLists.TimCount = 3;
  // Palette 3 is filled as well, so its table staying at 0 shows that the loop stops at the count
  // and not at a blank palette.
  for (int t = 0; t < 4; ++t) TextureStore.TimPalettes[t][5] = static_cast<std::uint16_t>(100 + t);
  BuildAllClutTables();
  for (int t = 0; t < 3; ++t) EXPECT_EQ(TextureStore.ClutTables[t].colours[5], 100 + t) << t;
  EXPECT_EQ(TextureStore.ClutTables[3].colours[5], 0);
}

TEST_F(ColourConversionTest, ATableOutsideTheListIsFatal) {
  // -1 and kTimLimit are the nearest numbers outside on each side. The bound is the size of the
  // tables and not the number of TIMs listed: an earlier test builds table 7 without setting a
  // count.
  EXPECT_EXIT(BuildClutTable(-1), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), FatalReportText("BuildClutTable", "TIM -1 has no colour table"));
  EXPECT_EXIT(BuildClutTable(kTimLimit), ::testing::ExitedWithCode(1), "");
}

TEST_F(ColourConversionTest, PalettesChangeLayoutBothWaysAndTheirTablesFollow) {
  TimLists.TimCount = 2;
  // Going to 5:6:5 moves red and green up one bit, so 31 * 1024 becomes 31 * 2048 and green 31
  // becomes 62.
  TextureStore.TimPalettes[0][0] = 31 * 1024;
  TextureStore.TimPalettes[0][1] = Rgb555(5, 31, 9);
  // Moved up with red, bit 15 would land on bit 16. The result is cut to 16 bits, so just the
  // three channels remain.
  TextureStore.TimPalettes[0][2] = static_cast<std::uint16_t>(0x8000 | Rgb555(1, 2, 3));
  TextureStore.TimPalettes[2][0] = 31 * 1024;  // past the count: left

  RenderGlobals.PixelFormat = PIXEL_FORMAT_565;
  ConvertTimCluts();
  EXPECT_EQ(TextureStore.TimPalettes[0][0], 31 * 2048);
  EXPECT_EQ(TextureStore.TimPalettes[0][1], Rgb565(5, 62, 9));
  EXPECT_EQ(TextureStore.TimPalettes[0][2], Rgb565(1, 4, 3)) << "kept to 16 bits";
  EXPECT_EQ(TextureStore.TimPalettes[2][0], 31 * 1024);
  EXPECT_EQ(TextureStore.ClutTables[0].colours[1], Rgb565(5, 62, 9));
  EXPECT_EQ(TextureStore.ClutTables[0].channels[1][1], 31);

  // On the way back green loses its lowest bit, which the first pass left clear, so the two
  // colours checked here return unchanged.
  RenderGlobals.PixelFormat = PIXEL_FORMAT_555;
  ConvertTimCluts();
  EXPECT_EQ(TextureStore.TimPalettes[0][0], 31 * 1024);
  EXPECT_EQ(TextureStore.TimPalettes[0][1], Rgb555(5, 31, 9));
  EXPECT_EQ(TextureStore.ClutTables[0].channels[0][0], 31);
  EXPECT_EQ(TextureStore.ClutTables[0].channels[1][1], 31);
}

TEST_F(ColourConversionTest, FixedPaletteEntriesAreSetInTheEightBitModeOnly) {
  RenderGlobals.PixelFormat = PIXEL_FORMAT_565;
  SetFixedPaletteEntries();
  // Had the call written anything, entry 4 would be 32767.
  EXPECT_EQ(TextureStore.DisplayPalette[4], 0);

  RenderGlobals.PixelFormat = PIXEL_FORMAT_8BIT;
  TextureStore.DisplayPalette[0] = 0x1234;
  TextureStore.DisplayPalette[8] = 0x4321;
  SetFixedPaletteEntries();
  const std::uint16_t expected[8] = {0, 32232, 31, 31744, 32767, 13290, 1023, 26425};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(TextureStore.DisplayPalette[i], expected[i]) << i;
  EXPECT_EQ(TextureStore.DisplayPalette[57], 797);
  EXPECT_EQ(TextureStore.DisplayPalette[8], 0x4321) << "not a fixed entry";
  EXPECT_EQ(TextureStore.DisplayPalette[61], 0) << "the pitch shades come later";

  ColourTables.SecondEntryBright = 0;
  SetFixedPaletteEntries();
  EXPECT_EQ(TextureStore.DisplayPalette[1], 8192);
}

TEST_F(ColourConversionTest, PitchShadesRunFromDarkestToLightestInTheDisplayLayout) {
  struct Case {
    std::int32_t format;
    std::uint16_t base;
    std::uint16_t shades[kPitchShadeColours];
  };
  // Shade k is maximum x (0.2 + 0.1k) + base x (0.8 - 0.1k), with the fraction dropped. From black
  // in 5:5:5 the first is 6.2, so 6, and the last 21.7, so 21. Green in 5:6:5 has 63 as its
  // maximum, which gives 12.6 and 44.1.
  const Case cases[] = {
      {PIXEL_FORMAT_555, kWhite, {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite}},
      // 18.9 + 0.7 x 63 falls just short of 63 in double precision.
      {PIXEL_FORMAT_565, 0xffff, {0xffff, Rgb565(31, 62, 31), 0xffff, 0xffff, 0xffff, 0xffff}},
      {PIXEL_FORMAT_555,
       0,
       {Rgb555(6, 6, 6), Rgb555(9, 9, 9), Rgb555(12, 12, 12), Rgb555(15, 15, 15),
        Rgb555(18, 18, 18), Rgb555(21, 21, 21)}},
      {PIXEL_FORMAT_565,
       0,
       {Rgb565(6, 12, 6), Rgb565(9, 18, 9), Rgb565(12, 25, 12), Rgb565(15, 31, 15),
        Rgb565(18, 37, 18), Rgb565(21, 44, 21)}},
      // 6.2 + 0.8 x 10 = 14.2, 9.3 + 0.7 x 10 = 16.3 ...; green 12.6 + 0.8 x 40 = 44.6.
      {PIXEL_FORMAT_565,
       Rgb565(10, 40, 20),
       {Rgb565(14, 44, 22), Rgb565(16, 46, 23), Rgb565(18, 49, 24), Rgb565(20, 51, 25),
        Rgb565(22, 53, 26), Rgb565(24, 56, 27)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.format << " base " << c.base);
    RenderGlobals.PixelFormat = c.format;
    PitchScene.PitchTextureBase = c.base;
    ShadePitchColours();
    EXPECT_EQ(ColourTables.PitchShadeCount, 6);
    for (int k = 0; k < kPitchShadeColours; ++k)
      EXPECT_EQ(ColourTables.PitchShadeColours[k], c.shades[k]) << k;
  }
  EXPECT_EQ(TextureStore.DisplayPalette[61], 0);
}

TEST_F(ColourConversionTest, InTheEightBitModeThePitchShadesArePaletteEntries) {
  RenderGlobals.PixelFormat = PIXEL_FORMAT_8BIT;
  // Blue 10 gives 6.2 + 8 = 14.2 for the first shade and 21.7 + 3 = 24.7 for the last, while green
  // is already full and stays at 31.
  PitchScene.PitchTextureBase = Tim(0, 31, 10);  // the TIM colour in this mode
  ShadePitchColours();
  EXPECT_EQ(ColourTables.PitchShadeCount, 6);
  const std::uint16_t shades[kPitchShadeColours] = {Tim(6, 31, 14),  Tim(9, 31, 16),
                                                    Tim(12, 31, 18), Tim(15, 31, 20),
                                                    Tim(18, 31, 22), Tim(21, 31, 24)};
  for (int k = 0; k < kPitchShadeColours; ++k) {
    // In this mode the array holds palette numbers 61 to 66, and the mixed colours go into those
    // entries, still in the TIM layout.
    EXPECT_EQ(ColourTables.PitchShadeColours[k], 61 + k) << k;
    EXPECT_EQ(TextureStore.DisplayPalette[61 + k], shades[k]) << k;
  }
}

TEST_F(ColourConversionTest, FogLightensPalettesHalfWayToWhiteInTheDisplayModes) {
  struct Case {
    std::int32_t format;
    std::int32_t weather;
    std::uint16_t in;
    std::uint16_t out;
  };
  // The input is already in the display layout, and green is halved over all six bits: 4 becomes
  // (4 + 63) / 2 = 33. A full channel stays where it is.
  const Case cases[] = {
      {PIXEL_FORMAT_565, 4, 0, Rgb565(15, 31, 15)},
      {PIXEL_FORMAT_565, 9, Rgb565(31, 63, 31), Rgb565(31, 63, 31)},
      {PIXEL_FORMAT_565, 9, Rgb565(2, 4, 6), Rgb565(16, 33, 18)},
      {PIXEL_FORMAT_555, 9, 0, Rgb555(15, 15, 15)},
      {PIXEL_FORMAT_555, 4, Rgb555(31, 1, 2), Rgb555(31, 16, 16)},
      {PIXEL_FORMAT_565, 3, Rgb565(2, 4, 6), Rgb565(2, 4, 6)},
      {PIXEL_FORMAT_555, 5, 0, 0},
      {PIXEL_FORMAT_8BIT, 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.format << " weather " << c.weather << " " << c.in);
    RenderGlobals.PixelFormat = c.format;
    SetWeather(c.weather);
    std::uint16_t colours[3] = {c.in, c.in, 0x1111};
    LightenPaletteForWeather(colours, 2);
    EXPECT_EQ(colours[0], c.out);
    EXPECT_EQ(colours[1], c.out);
    EXPECT_EQ(colours[2], 0x1111) << "past the count";
  }
}

}  // namespace
