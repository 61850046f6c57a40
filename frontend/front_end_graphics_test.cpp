/*
 * Runs the start-up graphics loading against small data files written into a temporary folder, and
 * reads the outcome from the globals, the error stream, the report file and drawn pixels. The
 * tests cover the pixel conversion, the font pages, the sprite banks, the screen titles and the
 * loading picture. Damage to a required file is expected to end the process, so those cases run as
 * death tests; damage to an optional one must leave its data empty and print a line. The fixtures
 * clear the shared globals afterwards so that one test's data does not reach the next.
 */
#include "frontend/front_end_graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/front_end_graphics_test_support.h"
#include "frontend/front_end_state.h"
#include "host/testkit/testkit.h"
#include "platform/data_files.h"
#include "platform/surfaces.h"
#include "render/blitters.h"
#include "render/software_frame_test_support.h"

namespace {

using namespace front_end_data;

class FrontEndGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ExDataFiles = ExDataFilesBlock{};
  }
  void TearDown() override {
    // The cache is freed while BlockCache still holds its memory pointer, which the reset on the
    // next line wipes.
    FreeBlockCache();
    BlockCache = {};
    // The target may still point at a vector local to the test body, which is gone by now.
    BlitTarget = {};
    FrontEndGraphics = {};
    FrontEndFonts = {};
    FrontEndState = {};
    ExDataFiles = ExDataFilesBlock{};
  }
  void WriteBank(const std::string& file, const std::string& bytes) {
    testkit::MakeFolders(dir_ / "data");
    testkit::WriteFile(dir_ / ("data/" + file), bytes);
  }

  testkit::TempDir dir_;
  // Initialised from dir_, so it must stay declared after it. Members are destroyed in reverse
  // order, so this one goes before the folder does.
  testkit::ScopedCurrentDir here_{dir_.path()};
};

TEST(PixelConversion, RedAndGreenMoveUpAndTheNewGreenBitIsClear) {
  struct Case {
    std::uint16_t from, to;
  };
  // For white, 0x7FFF, the red and green bits 0x7FE0 move up to 0xFFC0 and the blue 0x1F stays,
  // giving 0xFFDF.
  for (const Case& c : {Case{0x7C00, 0xF800}, Case{0x03E0, 0x07C0}, Case{0x001F, 0x001F},
                        Case{0x7FFF, 0xFFDF}, Case{0x0421, 0x0841}, Case{0, 0}}) {
    EXPECT_EQ(Pixel555To565(c.from), c.to) << std::hex << c.from;
  }
}

TEST(SpriteBankFiles, TheLastThreeLettersNameTheLayout) {
  EXPECT_EQ(SpriteBankFile("data\\Ed1.mad", true), "data\\Ed1.565");
  EXPECT_EQ(SpriteBankFile("data\\Ed1.mad", false), "data\\Ed1.555");
  // A name of fewer than three letters loses all of them.
  EXPECT_EQ(SpriteBankFile("ad", true), "565");
  // The sum of the counts in kSpriteBanks, with the 36 sprites of font1.mad counted twice because
  // two banks read that file.
  EXPECT_EQ(kSpriteTableCount, 934);
}

TEST_F(FrontEndGraphicsTest, ThirteenPagesBlitFromTheirPicturesAndPageOneIsSelected) {
  // No sprite bank or loading picture is written here, so this also shows that the load completes
  // without them.
  WriteTexts(dir_.path(), "en", {{0, "A"}});
  WriteFontPages(dir_.path());
  LoadFrontEndGraphics();
  TextFont* font = FrontEndFonts.FrontEndFont.get();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->PageCount, kFontPictureCount);
  EXPECT_EQ(font->CurrentPage, 1);
  for (int p = 0; p < kFontPictureCount; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(font->PageIds[p], p);
    EXPECT_EQ(font->ScaleFlags[p], 0);
    EXPECT_EQ(font->TableNames[p], std::string("gamedata\\language\\") + kFontPageNames[p] + ".tab");
    EXPECT_EQ(font->GlyphTables[p].size(), static_cast<std::size_t>(kGlyphCount));
    EXPECT_EQ(font->ExtraAdvances[p], p == 4 || p == 8 || p == 12 ? 1 : 0);
    const FontPictureView picture = FrontEndFonts.FontPictures[p];
    ASSERT_EQ(picture.pixel_count, kPicturePixels);
    EXPECT_EQ(picture.pixels[0], PicturePixel(p, 0, 0));
    EXPECT_EQ(picture.pixels[kPicturePixels - 1], PicturePixel(p, 255, kPictureRows - 1));
  }
  // The pages were checked against the front end's pictures, and the
  // glyphs lie inside them, so none was emptied.
  EXPECT_EQ(FrontEndFonts.FrontEndFont->Pictures.data(), FrontEndFonts.FontPictures);
  EXPECT_EQ(FrontEndFonts.FrontEndFont->Pictures.size(), std::size_t{kFontPictureCount});
  EXPECT_EQ(font->GlyphTables[12][kGlyphCount - 1].width, kGlyphSize);
  // Page 4's glyphs stand one pixel further apart than page 3's.
  const std::int32_t narrow = GetStringWidth(font, "AB", 3);
  // The extra pixel is added for each glyph, so two glyphs make the string 2 wider.
  EXPECT_EQ(GetStringWidth(font, "AB", 4), narrow + 2);
}

TEST_F(FrontEndGraphicsTest, WithFiveSixFivePixelsThePicturesAreConvertedAndTheBanksEndIn565) {
  WriteTexts(dir_.path(), "en", {});
  WriteFontPages(dir_.path());
  // The two layouts hold a first sprite of different width, 2 and 3, so the width read back tells
  // which file was opened.
  WriteBank("rim.555", BankFile({{2, 1}}, 0x100, 25));
  WriteBank("rim.565", BankFile({{3, 1}}, 0x200, 25));
  FrontEndState.FrontEndPixel565 = 1;
  LoadFrontEndGraphics();
  const FontPictureView picture = FrontEndFonts.FontPictures[7];
  // Index 300 is column 44 of row 1, with 256 pixels a row.
  for (std::uint32_t i : {1u, 300u, kPicturePixels - 1}) {
    const std::uint16_t raw = PicturePixel(7, static_cast<int>(i % 256), static_cast<int>(i / 256));
    EXPECT_EQ(picture.pixels[i], Pixel555To565(raw)) << i;
  }
  EXPECT_EQ(FrontEndGraphics.RimSprites.records[0].width, 3);
  EXPECT_EQ(FrontEndGraphics.RimSprites.records[0].file_name, "data\\rim.565");
}

TEST_F(FrontEndGraphicsTest, EveryBankPointsAtItsRecordsInTableOrder) {
  WriteTexts(dir_.path(), "en", {});
  WriteFontPages(dir_.path());
  // The second sprite's pixels follow the first one's, after the bank's 38
  // records.
  WriteBank("trophy.555", BankFile({{4, 2}, {3, 5}}, 0x40, 38));
  // A bank cut short is left out as a missing one is, and says so; so is
  // one whose last sprite's pixels lie past its end.
  WriteBank("newlg.555", BankFile({{6, 7}, {1, 1}}, 0).substr(0, 24));
  // 11 records take 176 bytes and the two 2 by 2 sprites 8 bytes each, 192 in all. Without the
  // last byte sprite 0 still fits, but sprite 1, from 184 to 192, does not.
  std::string cut_pixels = BankFile({{2, 2}, {2, 2}}, 0, 11);
  cut_pixels.pop_back();
  WriteBank("minilge.555", cut_pixels);
  ::testing::internal::CaptureStderr();
  LoadFrontEndGraphics();
  ASSERT_EQ(FrontEndGraphics.SpriteTable.size(), static_cast<std::size_t>(kSpriteTableCount));
  // Walks the table as the loader does: each bank must start where the one before it ended.
  const SpriteRecord* next = FrontEndGraphics.SpriteTable.data();
  for (const SpriteBankEntry& entry : kSpriteBanks) {
    const SpriteBank bank = FrontEndGraphics.*entry.bank;
    EXPECT_EQ(bank.records, next) << entry.file;
    EXPECT_EQ(bank.count, entry.count) << entry.file;
    next += entry.count;
  }
  const SpriteBank trophies = FrontEndGraphics.TrophySprites;
  EXPECT_EQ(trophies.records, &FrontEndGraphics.SpriteTable[12]);
  const SpriteRecord& second = trophies.records[1];
  EXPECT_EQ(second.width, 3);
  EXPECT_EQ(second.height, 5);
  // 608 bytes of records and 16 bytes for the first sprite's 4 by 2 pixels put the second one at
  // 624.
  EXPECT_EQ(second.file_offset, 38 * kSpriteBankRecordBytes + 4 * 2 * 2);
  EXPECT_EQ(second.file_name, "data\\trophy.555");
  // Loading fills in only the record; the pixels stay on disk until the sprite is drawn.
  EXPECT_EQ(second.pixels, nullptr);
  EXPECT_EQ(trophies.records[2].width, 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Record 0 was whole in the file, yet it is empty too: a damaged bank is dropped entirely, not
  // up to the damage.
  EXPECT_EQ(FrontEndGraphics.NewLeagueSprites.records[0].width, 0);
  EXPECT_EQ(FrontEndGraphics.NewLeagueSprites.records[1].width, 0);
  EXPECT_EQ(FrontEndGraphics.MiniLeagueSprites.records[0].width, 0);
  // The file was cut to 24 bytes, one 16-byte record and half of another, so one whole record is
  // counted.
  EXPECT_NE(said.find("data\\newlg.555: 1 of its 16 sprite records; left out"), std::string::npos)
      << said;
  EXPECT_NE(said.find("data\\minilge.555: sprite 1's pixels lie past the end of the file; left out"),
            std::string::npos)
      << said;
  // The pixels come through the block cache on first use.
  ASSERT_NE(BlockCache.memory, nullptr);
  std::vector<std::uint16_t> target(16 * 16);
  // The pitch is in bytes: 16 pixels of 2 bytes make 32.
  SetBlitTarget(target.data(), 32, 0, 0, 16, 16);
  DrawSprite(2, 3, 1, trophies, 0);
  EXPECT_EQ(target[3 * 16 + 2], 0x40 + 16);
  // The sprite is 3 wide and 5 high and drawn at 2, 3, so its last pixel lands on column 4 of row
  // 7 and is its pixel 4 * 3 + 2 = 14.
  EXPECT_EQ(target[7 * 16 + 4], 0x40 + 16 + 14);
}

TEST_F(FrontEndGraphicsTest, AMissingBankLeavesItsRecordsEmptyAndItsSpritesUndrawn) {
  WriteTexts(dir_.path(), "en", {});
  WriteFontPages(dir_.path());
  LoadFrontEndGraphics();
  for (const SpriteRecord& sprite : FrontEndGraphics.SpriteTable) {
    EXPECT_EQ(sprite.width, 0);
    EXPECT_EQ(sprite.height, 0);
    EXPECT_EQ(sprite.file_offset, 0u);
    EXPECT_TRUE(sprite.file_name.empty());
  }
  // Filled with a value other than 0, so that writing empty pixels would show as well.
  std::vector<std::uint16_t> target(16 * 16, 0x1234);
  SetBlitTarget(target.data(), 32, 0, 0, 16, 16);
  DrawSprite(0, 0, 7, FrontEndGraphics.RimSprites, 0);
  for (std::uint16_t pixel : target) ASSERT_EQ(pixel, 0x1234);
}

TEST_F(FrontEndGraphicsTest, ThePictureFileIsReadFromByteTwenty) {
  testkit::MakeFolders(dir_ / "newuni/graphics");
  testkit::WriteFile(dir_ / "newuni/graphics/whole.tim", PictureFile(3));
  const std::vector<std::uint16_t> pixels = LoadFontPicture("newuni\\graphics\\whole.tim", false);
  ASSERT_EQ(pixels.size(), kPicturePixels);
  // Pixel 257 is column 1 of row 1. Reading from a wrong start byte would shift the pixels and
  // give another value.
  EXPECT_EQ(pixels[257], PicturePixel(3, 1, 1));
}

// A font picture is a data file the front end cannot do without: one that
// is cut, emptied or not a TIM of its kind is fatal, naming it.
TEST_F(FrontEndGraphicsTest, ADamagedPictureFileIsFatalNamingIt) {
  testkit::MakeFolders(dir_ / "newuni/graphics");
  const std::string whole = PictureFile(3);
  std::string other_flags = whole;
  // Byte 4 is the low byte of the TIM flags, which must be 2.
  other_flags[4] = 9;
  std::string narrow = whole;
  // Byte 16 is the low byte of the width. 256 is stored as 0 and 1, so 100 here makes it 356;
  // despite the variable's name the row becomes wider, and any width but 256 is refused.
  narrow[16] = 100;
  const struct {
    std::string file;
    const char* why;
  } cases[] = {
      {whole.substr(0, whole.size() / 2), "bytes where its header says"},
      {"", "shorter than its headers"},
      {other_flags, "not a TIM of 16-bit pixels without colours"},
      {narrow, "not 256 pixels a row"},
      {whole + "x", "bytes where its header says"},
  };
  for (const auto& c : cases) {
    testkit::WriteFile(dir_ / "newuni/graphics/bad.tim", c.file);
    // The load runs in a child process that exits with code 1. Its memory is lost to the test, so
    // the reason is read from the report file it leaves in the folder.
    EXPECT_EXIT(LoadFontPicture("newuni\\graphics\\bad.tim", false), ::testing::ExitedWithCode(1),
                "")
        << c.why;
    std::string report;
    testkit::ReadFile(dir_ / "debug.txt", report);
    EXPECT_NE(report.find("Damaged font picture"), std::string::npos) << report;
    EXPECT_NE(report.find("Code   : newuni\\graphics\\bad.tim: "), std::string::npos) << report;
    EXPECT_NE(report.find(c.why), std::string::npos) << report;
  }
}

TEST_F(FrontEndGraphicsTest, TheTitleIsCentredOnX320AtRow53InPageZero) {
  WriteTexts(dir_.path(), "en", {{177, "AB"}, {190, "B"}, {205, "BB"}});
  WriteFontPages(dir_.path());
  LoadFrontEndGraphics();
  std::vector<std::uint16_t> screen(640 * 480);
  SetBlitTarget(screen.data(), 1280, 0, 0, 640, 480);
  // The first column of a row with a pixel other than 0, or -1 for an empty row.
  auto left_edge = [&screen](int row) {
    for (int x = 0; x < 640; ++x)
      if (screen[static_cast<std::size_t>(row * 640 + x)] != 0) return x;
    return -1;
  };
  struct Case {
    std::int32_t screen;
    std::string text;
  };
  // Screen 0 takes text 177, screen 13 text 190 and screen 38 text 205, so the three strings tell
  // the cases apart.
  for (const Case& c : {Case{0, "AB"}, Case{13, "B"}, Case{38, "BB"}}) {
    SCOPED_TRACE(c.screen);
    // Without this the previous case's title would remain under the new one and upset the edge
    // checks.
    std::fill(screen.begin(), screen.end(), 0);
    FrontEndState.CurrentScreen = c.screen;
    DrawScreenTitle();
    // Loading selected page 1, so page 0 here comes from drawing the title.
    EXPECT_EQ(FrontEndFonts.FrontEndFont->CurrentPage, 0);
    const std::int32_t x = 320 - GetStringWidth(CurrentFrontEndFont(), c.text.c_str(), 0) / 2;
    // Row 53 shows the first glyph's top row from x on (0 stays 0).
    const GlyphRect g = GlyphSquare(GlyphOfCode(static_cast<std::uint8_t>(c.text[0])));
    for (int i = 0; i < kGlyphSize; ++i)
      EXPECT_EQ(screen[static_cast<std::size_t>(53 * 640 + x + i)], PicturePixel(0, g.u + i, g.v))
          << i;
    // The rows just above and just below the glyphs must be empty, which fixes the title's top row
    // at 53.
    EXPECT_EQ(left_edge(52), -1);
    EXPECT_EQ(left_edge(53 + kGlyphSize), -1);
    // Not an exact match, because a glyph's leftmost pixels may be 0 and look like background.
    EXPECT_GE(left_edge(53), x);
  }
}

// A 640x480 TGA: the 18-byte header, then pixel i = i * 3 + 1 (5:5:5, top
// row first); `cut` bytes short of whole.
std::string PictureTga(std::size_t cut = 0) {
  // The zero bytes already say that there is no image id and no colour map; only the type, sizes
  // and depth are filled in.
  std::string out(18, '\0');
  out[2] = 2;
  out[12] = static_cast<char>(640 & 0xFF);
  out[13] = 640 >> 8;
  out[14] = static_cast<char>(480 & 0xFF);
  out[15] = 480 >> 8;
  out[16] = 16;
  // The mask keeps bit 15 clear, as a 5:5:5 pixel uses only the lower 15 bits.
  for (std::uint32_t i = 0; i < 640 * 480; ++i) AddU16(out, (i * 3 + 1) & 0x7FFF);
  out.resize(out.size() - cut);
  return out;
}

TEST_F(FrontEndGraphicsTest, APictureIsReadWholeFromByteEighteenInTheDisplaysLayout) {
  testkit::MakeFolders(dir_ / "data");
  // The four extra bytes after the pixels must not matter, since the check asks only for enough
  // bytes.
  testkit::WriteFile(dir_ / "data/whole.tga", PictureTga() + "tail");
  const std::vector<std::uint16_t> kept = LoadFrontEndPicture("data\\whole.tga");
  ASSERT_EQ(kept.size(), 640u * 480u);
  EXPECT_EQ(kept[0], 1);
  // 307199 * 3 + 1 = 921598, which the mask reduces to 4094.
  EXPECT_EQ(kept[640 * 480 - 1], ((640 * 480 - 1) * 3 + 1) & 0x7FFF);
  // The same file is read again with only the layout flag changed, so the first result serves as
  // the reference.
  FrontEndState.FrontEndPixel565 = 1;
  const std::vector<std::uint16_t> converted = LoadFrontEndPicture("data\\whole.tga");
  ASSERT_EQ(converted.size(), kept.size());
  for (std::size_t i : {0u, 1000u, 640u * 480u - 1})
    EXPECT_EQ(converted[i], Pixel555To565(kept[i])) << i;
  EXPECT_TRUE(LoadFrontEndPicture("data\\missing.tga").empty());
}

// The start-up pictures may be left out: a damaged one is left out as a
// missing one is, and a line on the error stream names it and why.
TEST_F(FrontEndGraphicsTest, ADamagedPictureIsLeftOutAndNamed) {
  testkit::MakeFolders(dir_ / "data");
  std::string compressed = PictureTga();
  // Type 10 is run-length encoded true colour in the TGA format, which the reader does not take.
  compressed[2] = 10;
  std::string wide = PictureTga();
  // The high byte of the width goes from 2 to 3, making it 896 instead of 640.
  wide[13] = 3;
  const struct {
    std::string file;
    const char* why;
  } cases[] = {
      {PictureTga(1), "cut short"},
      {PictureTga().substr(0, 300000), "cut short"},
      {"", "shorter than its header"},
      {compressed, "not an uncompressed TGA without a colour map"},
      {wide, "not 640x480 at 16 bits a pixel"},
  };
  for (const auto& c : cases) {
    testkit::WriteFile(dir_ / "data/bad.tga", c.file);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(LoadFrontEndPicture("data\\bad.tga").empty()) << c.why;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string("data\\bad.tga: ") + c.why + "; left out\n");
  }
}

// At start the loading picture is shown in the back buffer while the sprite
// banks load; it stays as the picture a match's loading screen is made
// from. Without it nothing is shown.
class LoadingPictureAtStart : public SoftwareFrameTest {
 protected:
  void SetUp() override {
    SoftwareFrameTest::SetUp();
    OpenSoftware(PIXEL_FORMAT_565);
    WriteTexts(dir_.path(), "en", {});
    WriteFontPages(dir_.path());
    // Must agree with the 5:6:5 surface opened above, as the picture is copied in the layout this
    // flag selects.
    FrontEndState.FrontEndPixel565 = 1;
    // Gives the back buffer a known colour, so a test can tell whether anything was copied over
    // it.
    BeginFrame(0x1111);
    EndFrame();
  }
  void TearDown() override {
    // The front end's globals are cleared before the base fixture takes down what it set up, in
    // the reverse order of SetUp.
    FreeBlockCache();
    BlockCache = {};
    FrontEndGraphics = {};
    FrontEndFonts = {};
    FrontEndState = {};
    SoftwareFrameTest::TearDown();
  }
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir here_{dir_.path()};
};

TEST_F(LoadingPictureAtStart, ThePictureIsCopiedIntoTheBackBuffer) {
  testkit::MakeFolders(dir_ / "data");
  testkit::WriteFile(dir_ / "data/cop_load.tga", PictureTga());
  LoadFrontEndGraphics();
  // The load locked the back buffer to copy the picture and must have released it; the test then
  // takes its own lock to read pixels.
  EXPECT_FALSE(ExSurfaces.back_locked);
  ASSERT_NE(FrontEndGraphics.LoadingPicture, nullptr);
  EXPECT_EQ(FrontEndGraphics.LoadingPicture, FrontEndGraphics.LoadingPicturePixels.data());
  ASSERT_NE(Renderer.hwfpBufferLock(), 0);
  // The left, inner and right columns of the first, a middle and the last row would show a wrong
  // pitch or a shifted start.
  for (int row : {0, 239, 479})
    for (int x : {0, 321, 639}) {
      const auto raw = static_cast<std::uint16_t>(((row * 640 + x) * 3 + 1) & 0x7FFF);
      EXPECT_EQ(Pixel(x, row), Pixel555To565(raw)) << x << "," << row;
    }
  EndFrame();
}

TEST_F(LoadingPictureAtStart, WithoutThePictureNothingIsShown) {
  LoadFrontEndGraphics();
  EXPECT_EQ(FrontEndGraphics.LoadingPicture, nullptr);
  ASSERT_NE(Renderer.hwfpBufferLock(), 0);
  // The colour from SetUp is still there, so the missing picture left the buffer alone.
  EXPECT_EQ(Pixel(320, 240), 0x1111);
  EndFrame();
  EXPECT_EQ(FrontEndGraphics.SpriteTable.size(), static_cast<std::size_t>(kSpriteTableCount));
}

// A missing text, picture or glyph table ends the game with the loader's
// report naming the file.
TEST_F(FrontEndGraphicsTest, AMissingFontFileIsFatal) {
  struct Case {
    std::string remove;
    std::string reported;
  };
  const Case cases[] = {
      {"newuni/graphics/13-wh-rd.tim", "newuni\\graphics\\13-wh-rd.tim"},
      {"newuni/graphics/mainfont.tim", "newuni\\graphics\\mainfont.tim"},
      {"GAMEDATA/LANGUAGE/16-wh-bu.tab", "gamedata\\language\\16-wh-bu.tab"},
      {"GAMEDATA/LANGUAGE/en/fetext.off", "gamedata\\language\\en\\fetext.off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remove);
    // The files are written afresh for each case, because the previous one removed a file and only
    // the one named here may be missing.
    WriteTexts(dir_.path(), "en", {});
    WriteFontPages(dir_.path());
    std::filesystem::remove(dir_ / c.remove);
    // An earlier case's report is removed, so the one read below must come from this run.
    std::filesystem::remove(dir_ / "debug.txt");
    EXPECT_EXIT(LoadFrontEndGraphics(), ::testing::ExitedWithCode(1), "");
    std::string report;
    ASSERT_TRUE(testkit::ReadFile(dir_ / "debug.txt", report));
    // The report gives the name as the loader asked for it, with backslashes and lower-case
    // folders, not the path of the file removed.
    EXPECT_NE(report.find("Type   : error loading file\nCode   : " + c.reported + "\n"),
              std::string::npos)
        << report;
  }
}

}  // namespace
