// The font pages as the game reads them back: the installed set keeps every
// rule, a spoilt table or picture is refused, and a page draws through the
// game's own font and glyph blitter with its ground left out.
#include "tools/data_builder/font_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "platform/data_files.h"
#include "render/blitters.h"
#include "render/glyph_numbering.h"
#include "render/text_font.h"
#include "tools/data_builder/file_output.h"
#include "tools/data_builder/font_page_files.h"
#include "tools/data_builder/installed_files.h"
#include "tools/data_builder/menu_pictures.h"

namespace data_builder {
namespace {

namespace fs = std::filesystem;

// Matches by substring, so a case can name only the telling part of a fault line. An empty list
// gives false, which makes a spoilt page that raises no fault fail its test.
bool AnyFaultHas(const std::vector<std::string>& faults, const std::string& text) {
  return std::any_of(faults.begin(), faults.end(),
                     [&](const std::string& f) { return f.find(text) != std::string::npos; });
}

// One fault a line, for the failure message only.
std::string Joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

// The menu archives the match's pages live in, then the pages.
void InstallPages(const fs::path& root) {
  std::string error;
  // The folder must exist before the archives go in, and the archives before the pages:
  // WriteFontPages ends by checking the match's pages inside both archives. A failed ASSERT here
  // leaves only this helper, and the calling test runs on.
  fs::create_directories(root / "GAMEDATA");
  ASSERT_TRUE(
      WriteFileReplacing(root / "GAMEDATA/INGFREND.MAD", BytesOf(MenuPictureBank(false)), error));
  ASSERT_TRUE(
      WriteFileReplacing(root / "GAMEDATA/512_ing.MAD", BytesOf(MenuPictureBank(true)), error));
  ASSERT_TRUE(WriteFontPages(root, error)) << error;
}

TEST(FontPages, TheInstalledPagesKeepEveryRuleAndTheCheckGivesTheGameBack) {
  const fs::path folder = fs::current_path();
  // A copy taken before the check, since the check reads through the game's own globals and may
  // not leave them or the current folder changed.
  const ExDataFilesBlock data_files = ExDataFiles;
  for (const std::string& fault : CheckFontPages(testkit::GameDir())) ADD_FAILURE() << fault;
  EXPECT_EQ(fs::current_path(), folder);
  EXPECT_EQ(ExDataFiles.InstallKind, data_files.InstallKind);
}

TEST(FontPages, WithoutTheMenuArchivesTheWriterFails) {
  testkit::TempDir root;
  std::string error;
  EXPECT_FALSE(WriteFontPages(root.path(), error));
  // Both archives have to be named in the one error text, so the first unreadable file must not
  // end the check.
  EXPECT_NE(error.find("INGFREND.MAD: cannot be read"), std::string::npos) << error;
  EXPECT_NE(error.find("512_ing.MAD: cannot be read"), std::string::npos) << error;
}

// Glyph `glyph` of a table file rewritten.
void SetGlyph(const fs::path& file, int glyph, GlyphRect r) {
  Bytes bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  // The table is a plain run of 8-byte rectangles with glyph 0 first, so glyph 34 starts at byte
  // 272. The glyph must lie within the file, as the copy is not bounded here.
  std::memcpy(bytes.data() + glyph * sizeof r, &r, sizeof r);
  std::string error;
  ASSERT_TRUE(WriteFileReplacing(file, BytesOf(bytes), error));
}

// Cutting to 50 * 8 = 400 bytes leaves 50 whole glyphs. A failing resize throws, which fails the
// test.
void Resize(const fs::path& file, std::size_t bytes) { fs::resize_file(file, bytes); }

// A rectangle on the blank ground right of the page's last glyph.
void OntoBlankGround(const fs::path& file, int glyph) {
  Bytes bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  GlyphRect last;
  std::memcpy(&last, bytes.data() + (kGlyphCount - 1) * sizeof last, sizeof last);
  // Room for a gap of 2, the 8 wide rectangle and 2 spare columns within the 256 pixel row. The
  // new rectangle keeps the last glyph's row and height, so it stays inside the picture and breaks
  // no height rule, leaving the missing ink to be reported.
  ASSERT_LE(last.u + last.width + 12, 256);
  SetGlyph(file, glyph,
           {static_cast<std::int16_t>(last.u + last.width + 2), last.v, 8, last.height});
}

// One 16-bit pixel of a front-end picture rewritten.
void SetPixel(const fs::path& file, std::size_t index, std::uint16_t pixel) {
  Bytes bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  // Skips the 20 bytes before the pixels. The index is row * 256 + column: row 3, column 8 is 776,
  // which lands at byte 1572.
  std::memcpy(bytes.data() + 20 + 2 * index, &pixel, 2);
  std::string error;
  ASSERT_TRUE(WriteFileReplacing(file, BytesOf(bytes), error));
}

struct SpoiltCase {
  const char* name;
  std::function<void(const fs::path&)> spoil;
  // Part of the fault line expected after the spoiling.
  const char* fault;
};

TEST(FontPages, ASpoiltTableOrPictureIsRefused) {
  const std::string lang = "GAMEDATA/LANGUAGE/", pics = "newuni/graphics/";
  const SpoiltCase cases[] = {
      {"a rectangle past the picture's right edge",
       [&](const fs::path& r) {
         // Fields run u, v, width, height: 250 + 20 = 270 passes the 256 pixel edge.
         SetGlyph(r / (lang + "20-wh-bu.tab"), 34, {250, 0, 20, 24});
       },
       "20-wh-bu.tab: glyph 34 (code 65) lies outside its picture"},
      {"a rectangle below a match page",
       [&](const fs::path& r) {
         // Only the table is spoilt, but a match page's picture sits in a menu archive, so the
         // fault names the archive member and the table together.
         SetGlyph(r / (lang + "score5.tab"), 17, {0, 200, 10, 17});
       },
       "512_ing.MAD member 4 (score5) with gamedata\\language\\score5.tab: glyph 17 (code 48) lies "
       "outside"},
      {"an empty glyph",
       [&](const fs::path& r) {
         SetGlyph(r / (lang + "mainfont.tab"), 60, {0, 0, 0, 0});
       },
       "mainfont.tab: glyph 60 (code 91) is empty"},
      {"a glyph onto another",
       [&](const fs::path& r) {
         // The top left corner of the page, where glyph 1 already lies.
         SetGlyph(r / (lang + "16black.tab"), 40, {0, 0, 12, 20});
       },
       "glyph 40 (code 71) overlaps glyph 1"},
      {"a glyph over blank ground",
       [&](const fs::path& r) { OntoBlankGround(r / (lang + "13-bl-gr.tab"), 34); },
       "13-bl-gr.tab: glyph 34 (code 65) has no ink"},
      {"a table short of glyphs",
       [&](const fs::path& r) { Resize(r / (lang + "10-wh-rd.tab"), 50 * 8); },
       "10-wh-rd.tab: 50 glyphs, not 106"},
      {"a short picture",
       [&](const fs::path& r) { Resize(r / (pics + "16-bl-gr.tim"), 20 + 512 * 40); },
       "16-bl-gr.tim: 20500 bytes where its header says"},
      {"a missing picture", [&](const fs::path& r) { fs::remove(r / (pics + "10-bl-gr.tim")); },
       "newuni\\graphics\\10-bl-gr.tim: cannot be read"},
      {"a pixel the 5:6:5 conversion turns into the key",
       [&](const fs::path& r) { SetPixel(r / (pics + "20-bl-gr.tim"), 256 * 3 + 8, 0x8000); },
       "20-bl-gr.tim: ink the game would draw as its transparent key"},
      {"ink on the ground",
       [&](const fs::path& r) {
         const fs::path file = r / (pics + "mainfont.tim");
         // The last pixel is worked out from the file size, so the case holds for whatever height
         // the picture has.
         SetPixel(file, (fs::file_size(file) - 20) / 2 - 1, 0x7FFF);  // the bottom right corner
       },
       "mainfont.tim: ink outside every glyph"},
  };
  for (const SpoiltCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that no damage carries over to the next.
    testkit::TempDir root;
    InstallPages(root.path());
    // The pages must pass before the spoiling, or the fault found afterwards would prove nothing.
    ASSERT_TRUE(CheckFontPages(root.path()).empty());
    c.spoil(root.path());
    const std::vector<std::string> faults = CheckFontPages(root.path());
    // One match is enough, because a single change may break several rules at once.
    EXPECT_TRUE(AnyFaultHas(faults, c.fault)) << Joined(faults);
  }
}

// Ground is the blitter's key 0; ink is never 0 nor has bit 15, which the
// 5:6:5 conversion would shift out; a match page's ramp keeps colour 0 for
// the transparent ground and no 15-bit 0 (transparent in the 8-bit display).
TEST(FontPages, PixelsKeepClearOfTheTransparentKeys) {
  const FontPageStyle& black_on_grey = kFontPageStyles[kMatchFontPages + 1];
  const FontPageStyle& white_on_blue = kFontPageStyles[kMatchFontPages + 5];
  // Coverage just under the floor counts as ground and gives the key.
  EXPECT_EQ(FrontEndFontPixel(black_on_grey, kFrontEndInkFloor - 1, kFrontEndInkFloor - 1), 0);
  // Full black ink is 1 in each five-bit channel, 0x0421, because true black would be 0 and vanish
  // as the key.
  EXPECT_EQ(FrontEndFontPixel(black_on_grey, 255, 255), 1 << 10 | 1 << 5 | 1);
  EXPECT_EQ(FrontEndFontPixel(white_on_blue, 255, 255), 0x7FFF);
  const std::uint16_t edge = FrontEndFontPixel(white_on_blue, 128, 128);
  // Blue is the low five bits here, compared with the channel in bits 10 to 14.
  EXPECT_GT(edge & 31, (edge >> 10) & 31) << "half-covered pixels lean to the blue panel";
  for (int ink = 0; ink < 256; ++ink)
    EXPECT_EQ(FrontEndFontPixel(white_on_blue, ink, ink) & 0x8000, 0);
  for (int s = 0; s < kMatchFontPages; ++s) {
    const std::vector<std::uint16_t> colours = MatchFontColours(kFontPageStyles[s]);
    // Asserted first, since the loop below reads all 256 entries.
    ASSERT_EQ(colours.size(), 256u);
    EXPECT_EQ(colours[0], 0);
    for (int k = 1; k < 256; ++k)
      EXPECT_NE(colours[k] & 0x7FFF, 0) << kFontPageStyles[s].name << " " << k;
  }
  EXPECT_EQ(MatchFontTexel(kMatchInkFloor - 1), 0);
  EXPECT_EQ(MatchFontTexel(255), 255);
}

// Pixels from byte 20 of a front-end picture, as the front end loads them.
std::vector<std::uint16_t> LoadedPicture(const fs::path& file) {
  Bytes bytes;
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. The file
  // needs at least its 20 leading bytes for the size sum to hold.
  EXPECT_TRUE(ReadWholeFile(file, bytes));
  std::vector<std::uint16_t> pixels((bytes.size() - 20) / 2);
  std::memcpy(pixels.data(), bytes.data() + 20, pixels.size() * 2);
  return pixels;
}

struct LoadedPicturesBlock {
  std::vector<std::uint16_t> page0;
};
// Owns the pixels that the font's picture view points at, so the vector must not be resized or
// cleared while the font draws.
LoadedPicturesBlock LoadedPictures;

TEST(FontPages, AFrontEndPageDrawsItsInkAndLeavesTheGroundThrough) {
  testkit::TempDir root;
  InstallPages(root.path());
  // A text file of the numbering's character map for the font.
  Bytes bin;
  // Codes 32 to 191 give 160 glyph bytes, and the closing 0 lands at offset 160.
  for (int c = 32; c < 192; ++c) bin.push_back(GlyphOfCode(static_cast<std::uint8_t>(c)));
  bin.push_back(0);
  std::string error;
  fs::create_directories(root.path() + "/GAMEDATA/LANGUAGE/en");
  ASSERT_TRUE(WriteFileReplacing(root / "GAMEDATA/LANGUAGE/en/t.bin", BytesOf(bin), error));
  // The two bytes are 160, low byte first, the offset of that closing 0. The length is passed
  // because the string holds a zero byte.
  ASSERT_TRUE(
      WriteFileReplacing(root / "GAMEDATA/LANGUAGE/en/t.off", std::string("\xA0\x00", 2), error));
  // The font and its table are opened by relative paths, so the temporary folder has to be current
  // first.
  testkit::ScopedCurrentDir cwd(root.path());
  ExDataFiles = {};
  LoadedPictures.page0 = LoadedPicture(root / "newuni/graphics/20-wh-bu.tim");
  const FontPictureView pictures[1] = {
      {LoadedPictures.page0.data(), static_cast<std::uint32_t>(LoadedPictures.page0.size())}};
  BlittedTextFont font("t");
  font.Pictures = pictures;
  ASSERT_EQ(font.AddPage(0, "gamedata\\language\\20-wh-bu.tab", false), 0);
  const GlyphRect h = font.GlyphTables[0][GlyphOfCode('H')];
  const GlyphRect i = font.GlyphTables[0][GlyphOfCode('I')];
  // The width is the plain sum of the glyph widths, with no gap added between letters.
  EXPECT_EQ(font.StringWidth("HI"), h.width + i.width);
  EXPECT_EQ(font.Height(), h.height);

  constexpr int kWidth = 64, kRows = 32;
  constexpr std::uint16_t kScreen = 0x1234;
  std::vector<std::uint16_t> screen(kWidth * kRows, kScreen);
  // The pitch is in bytes, 128 for 64 pixels of 16 bits.
  SetBlitTarget(screen.data(), kWidth * 2, 0, 0, kWidth, kRows);
  font.DrawString(2, 1, 1, "HI");
  int ink = 0, ground = 0, ground_kept = 0;
  for (int y = 0; y < h.height; ++y)
    for (int x = 0; x < h.width; ++x) {
      // The picture is 256 pixels wide, while the H on the screen starts at column 2, row 1.
      const std::uint16_t p = LoadedPictures.page0[(h.v + y) * 256 + h.u + x];
      const std::uint16_t shown = screen[(1 + y) * kWidth + 2 + x];
      if (p != 0) {
        ink += shown == p;
      } else {
        ground_kept += shown == kScreen;
        ++ground;
      }
    }
  EXPECT_GT(ink, 30) << "the H's ink is on the screen";
  // Keeps the next comparison from passing on a glyph with hardly any ground.
  EXPECT_GT(ground, 30);
  EXPECT_EQ(ground_kept, ground) << "the ground around the H lets the screen through";
  LoadedPictures = {};
  // The blit target points into this test's local screen, so it is cleared before that goes.
  BlitTarget = {};
}

TEST(FontPages, TheProofDrawsASheetAPage) {
  testkit::TempDir root, out;
  InstallPages(root.path());
  std::string error;
  ASSERT_TRUE(WriteFontPageProofs(root.path(), out.path(), error)) << error;
  for (const FontPageStyle& style : kFontPageStyles) {
    const fs::path sheet = fs::path(out.path()) / (std::string("font-") + style.name + ".tga");
    ASSERT_TRUE(fs::exists(sheet)) << sheet;
    // More than an 18-byte TGA header and 40 rows of 256 pixels at 3 bytes each, 30738 bytes, so a
    // bare header or a stub fails.
    EXPECT_GT(fs::file_size(sheet), 18u + 3u * 256 * 40);
  }
}

}  // namespace
}  // namespace data_builder
