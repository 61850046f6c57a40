/*
 * Checks fonts end to end: small text files and glyph tables are written to a folder, loaded
 * through the real constructors and AddPage, and the resulting widths, rectangles and pixels
 * compared with numbers worked out by hand. Most cases use a font whose DrawGlyph only records its
 * arguments, so layout is tested without a renderer or picture. Screen size and layout scale are
 * program-wide state, set before a scaled page is added and reset after the test. Faults that end
 * the program run in a child process, and the parent then reads the report left on disk.
 */
#include "render/text_font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "render/render_globals.h"
#include "render/software_frame_test_support.h"
#include "render/text_font_test_support.h"
#include "render/texture_store.h"
#include "render/layout_scaling.h"

namespace {

using font_test::Digit;
using font_test::FontFolder;
using font_test::Glyphs;
using font_test::kSpaceGlyph;
using font_test::Letter;
using font_test::PlainTable;

// One DrawGlyph call. The fields are filled by position, so they must keep the order of
// DrawGlyph's parameters; most share one type, and a swap would still compile.
struct DrawnGlyph {
  float z;
  std::int32_t x0, y0, x1, y1, u0, v0, u1, v1, page_id;
  std::uint32_t colour;
};

// Records the glyphs it is asked to draw.
class RecordingFont : public TextFont {
 public:
  using TextFont::TextFont;
  void DrawGlyph(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                 std::int32_t u0, std::int32_t v0, std::int32_t u1, std::int32_t v1,
                 std::int32_t page_id, std::uint32_t colour) override {
    drawn.push_back({z, x0, y0, x1, y1, u0, v0, u1, v1, page_id, colour});
  }
  std::vector<DrawnGlyph> drawn;
};

// Text ids of the fixture's "fetext".
constexpr std::int32_t kTextAB = 0;
constexpr std::int32_t kTextHello = 1;  // 8 + 6 + 8 + 8 + 8 = 38 wide
// The first id past the fixture's texts; it must follow the list that SetUp writes.
constexpr std::int32_t kTextCount = 3;

class TextFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    // A text's place in this list is its id, so the constants above depend on the order.
    folder_.WriteTexts("fetext", {Glyphs("AB"), Glyphs("HELLO"), Glyphs("A A")});
    plain_ = folder_.WriteTable("plain");
  }
  void TearDown() override {
    // MakeFont changes both blocks for a scaled page. Without the reset a later test would scale
    // to 1280x960.
    RenderGlobals = RenderGlobalsBlock{};
    LayoutScaling = LayoutScalingBlock{};
  }
  // A font with the plain table unscaled as page 0 (id 7) and, when asked,
  // scaled for a 1280x960 screen as page 1 (id 8).
  std::unique_ptr<RecordingFont> MakeFont(bool with_scaled_page = false) {
    auto font = std::make_unique<RecordingFont>("fetext");
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(font->AddPage(7, plain_.c_str(), false), 0);
    if (with_scaled_page) {
      RenderGlobals.ScreenWidth = 1280;
      RenderGlobals.ScreenHeight = 960;
      // The order matters: the screen size feeds the scale tables, and AddPage makes its scaled
      // copy from them. 1280 / 640 and 960 / 480 both give 2, so page 1 is page 0 doubled.
      BuildLayoutScaleTables();
      EXPECT_EQ(font->AddPage(8, plain_.c_str(), true), 1);
    }
    return font;
  }
  // Copies the glyphs out of the font's buffer, which the next mapping overwrites. The copy ends
  // at the first 0, so a character wrongly mapped to a 0 in mid-string would show as a shortened
  // result.
  static std::string Mapped(TextFont& font, const char* text) {
    return reinterpret_cast<const char*>(font.MapString(text));
  }

  FontFolder folder_;
  std::string plain_;
};

TEST_F(TextFonts, MapStringTakesTheMapsGlyphsSaveTheFixedOnes) {
  auto font = MakeFont();
  struct Case {
    const char* text;
    std::string glyphs;
  };
  // The literal with code 5 is written in two parts because a hex escape takes in every hex digit
  // after it, and the A would become part of the number. Its expected result is the A alone: codes
  // without a glyph are dropped, not stored as a 0 that would end the string.
  const Case cases[] = {
      {"50%", {char(Digit('5')), char(Digit('0')), 6}},  // not the map's 50
      {"&", {7}},
      {"\xE9", {79}},  // é and É share a glyph
      {"\xC9", {79}},
      {"\xFF", {101}},
      {"a b", Glyphs("A B")},
      {"\x05" "A\x1F", Glyphs("A")},  // codes below 32 have no glyph
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Mapped(*font, c.text), c.glyphs) << c.text;
  // Strings are cut at 255 characters, inside the buffer's first part.
  const std::string long_text(300, 'A');
  // 255 glyphs and the ending 0 fill exactly 256 bytes, so a mapped string stops just short of
  // kTruncatedCopyOffset and cannot overwrite a truncated copy.
  EXPECT_EQ(Mapped(*font, long_text.c_str()), std::string(255, char(Letter('A'))));
}

TEST_F(TextFonts, WidthsFollowTheSpaceRuleTheExtraAdvanceAndTheScaledCopy) {
  auto font = MakeFont(true);
  // "A A": A 8, space 4, 'E' 6 on page 0; all doubled on page 1.
  struct Case {
    int page, space_rule, extra, width;
  };
  // Under space rule 1 the extra advance is added to every glyph, and the space also gets half an
  // 'E'. Under rule 0 the extra is not added; being non-zero, it only selects the scaled table's
  // 'E' where there is one. On page 1 with extra 1, half of 12 is 6, so an 'A' takes 16 + 6 = 22
  // and the space 8 + 6 = 14.
  const Case cases[] = {
      {0, 1, 0, 8 + (4 + 3) + 8},
      {0, 1, 1, 9 + (5 + 3) + 9},
      {0, 0, 0, 11 + 7 + 11},  // every glyph widens by half an 'E'
      {0, 0, 1, 11 + 7 + 11},  // no scaled copy: the main 'E', no extra
      {1, 1, 0, 16 + (8 + 6) + 16},
      {1, 1, 1, 17 + (9 + 6) + 17},
      {1, 0, 0, 19 + 11 + 19},  // the main table's 'E'
      {1, 0, 1, 22 + 14 + 22},  // the scaled table's 'E'
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " rule " << c.space_rule << " extra "
                                    << c.extra);
    // Fatal on failure, since a refused selection keeps the old page and the widths below would be
    // measured on the wrong one.
    ASSERT_TRUE(font->SelectPage(c.page));
    font->SpaceRule = static_cast<std::uint8_t>(c.space_rule);
    font->ExtraAdvances[c.page] = c.extra;
    EXPECT_EQ(font->StringWidth("A A"), c.width);
    // Text 2 is the same "A A" stored as glyphs, so the path without character mapping must
    // measure the same.
    EXPECT_EQ(font->TextIdWidth(2), c.width);
    font->ExtraAdvances[c.page] = 0;
  }
  // The last case left rule 0 set.
  font->SpaceRule = 1;
  EXPECT_EQ(font->StringWidth(""), 0);
  font->SelectPage(0);
  EXPECT_EQ(font->Height(), 12);
  font->SelectPage(1);
  EXPECT_EQ(font->Height(), 24);
}

TEST_F(TextFonts, TheScaledCopyKeepsTheUnsetValues) {
  std::vector<GlyphRect> table = PlainTable();
  // -1 marks an unset value and must come through as -1, not doubled to -2. The set values beside
  // it do scale: 5 to 10 and 7 to 14.
  table[100] = {-1, 5, -1, 7};
  const std::string name = folder_.WriteTable("keep", table);
  auto font = MakeFont(true);
  // MakeFont(true) has taken pages 0 and 1, and has also built the scale tables this page needs.
  ASSERT_EQ(font->AddPage(9, name.c_str(), true), 2);
  // Both kinds of table are indexed by page number, so the scaled copy of page 2 is at 2 although
  // only two pages are scaled.
  const GlyphRect& scaled = font->ScaledTables[2][100];
  EXPECT_EQ(scaled.u, -1);
  EXPECT_EQ(scaled.v, 10);
  EXPECT_EQ(scaled.width, -1);
  EXPECT_EQ(scaled.height, 14);
  EXPECT_EQ(font->GlyphTables[2][100].v, 5);
}

TEST_F(TextFonts, GlyphsAreDrawnAtTheScreenSizeFromTheMainTablesTexels) {
  auto font = MakeFont(true);
  font->SelectPage(1);
  font->Colour = 0x123456;
  font->DrawString(100, 50, 3, "AB");
  ASSERT_EQ(font->drawn.size(), 2u);
  const DrawnGlyph& a = font->drawn[0];
  EXPECT_EQ(a.z, 3.0f);
  EXPECT_EQ(a.x0, 100);
  EXPECT_EQ(a.y0, 50);
  // Screen sizes come from the scaled copy: 'A' is 8 x 10 texels and covers 16 x 20 pixels, ending
  // at 100 + 16 and 50 + 20.
  EXPECT_EQ(a.x1, 116);
  EXPECT_EQ(a.y1, 70);
  // The plain table puts each of these letters at a u equal to its glyph number, so u0 tells which
  // glyph was drawn.
  EXPECT_EQ(a.u0, Letter('A'));
  EXPECT_EQ(a.v0, 0);
  EXPECT_EQ(a.u1, Letter('A') + 8);
  EXPECT_EQ(a.v1, 10);
  EXPECT_EQ(a.page_id, 8);
  EXPECT_EQ(a.colour, 0x123456u);
  // The next glyph starts after the scaled advance of 16, not the 8 of the main table.
  EXPECT_EQ(font->drawn[1].x0, 116);
  EXPECT_EQ(font->drawn[1].u0, Letter('B'));

  font->drawn.clear();
  // Ids beyond either end of the index draw nothing and do not end the program; the valid id below
  // shows that the font still works after them.
  font->DrawTextId(0, 0, 1, kTextCount);  // past the index
  font->DrawTextId(0, 0, 1, -1);
  EXPECT_TRUE(font->drawn.empty());
  EXPECT_EQ(font->TextIdWidth(kTextCount), 0);
  font->DrawTextId(0, 0, 1, kTextHello);
  EXPECT_EQ(font->drawn.size(), 5u);
}

TEST_F(TextFonts, PagesAreTwentyAtMostAndSelectionRefusesWhatIsNotThere) {
  auto font = MakeFont();
  EXPECT_EQ(font->LastGlyphCount, font_test::kTableGlyphs);
  EXPECT_FALSE(font->SelectPage(1));
  // Starts at 1 because MakeFont has already added page 0.
  for (int p = 1; p < kFontPageLimit; ++p) EXPECT_EQ(font->AddPage(p, plain_.c_str(), false), p);
  EXPECT_EQ(font->AddPage(20, plain_.c_str(), false), -1);
  EXPECT_EQ(font->PageCount, kFontPageLimit);
  EXPECT_TRUE(font->SelectPage(19));
  EXPECT_FALSE(font->SelectPage(20));
  EXPECT_FALSE(font->SelectPage(-1));
  // The refused selections left the last good page current.
  EXPECT_EQ(font->CurrentPage, 19);
  // A table's size need not be whole glyphs.
  folder_.WriteRaw("gamedata/language/odd.tab",
                   std::string(font_test::kTableGlyphs * sizeof(GlyphRect) + 5, '\0'));
  auto other = std::make_unique<RecordingFont>("fetext");
  other->AddPage(0, "gamedata\\language\\odd.tab", false);
  // The 5 spare bytes are less than one 8-byte glyph and are not counted.
  EXPECT_EQ(other->LastGlyphCount, font_test::kTableGlyphs);
}

// CurrentPage is 0 even before a page 0 exists. Such a font must draw and measure nothing, unlike
// a glyph beyond a loaded table, which is fatal.
TEST_F(TextFonts, AFontWithoutPagesDrawsAndMeasuresNothing) {
  RecordingFont font("fetext");
  font.DrawString(0, 0, 1, "AB");
  EXPECT_TRUE(font.drawn.empty());
  EXPECT_EQ(font.StringWidth("AB"), 0);
  EXPECT_EQ(font.Height(), 0);
}

TEST_F(TextFonts, TruncateToWidthShortensACopyInTheBuffer) {
  auto font = MakeFont();
  const char* word = "ABCDFG";  // 8 each
  // An exact fit, 6 * 8 = 48, counts as fitting: the caller's own pointer comes back, not a copy.
  EXPECT_EQ(font->TruncateToWidth(word, 48), word);
  // Four letters take 32 and are too wide; three take 24.
  const char* three = font->TruncateToWidth(word, 30);
  EXPECT_EQ(three, reinterpret_cast<const char*>(font->Buffer + kTruncatedCopyOffset));
  EXPECT_STREQ(three, "ABC");
  // Not even one letter fits in 7. This call reuses the same part of the buffer, so `three` must
  // not be read after it.
  EXPECT_STREQ(font->TruncateToWidth(word, 7), "");
  // A long text is measured and copied only as far as strings go.
  const std::string long_text(300, 'A');
  // Only the first 255 of the 300 letters are measured, so 2040 pixels are enough and the uncut
  // text is returned. One pixel less leaves room for 254.
  EXPECT_EQ(font->TruncateToWidth(long_text.c_str(), 8 * 255), long_text.c_str());
  EXPECT_EQ(std::strlen(font->TruncateToWidth(long_text.c_str(), 8 * 255 - 1)), 254u);
  EXPECT_STREQ(font->TruncateToWidth(long_text.c_str(), 16), "AA");
}

// The front-end helpers, on a recording font handed to them.
class FrontEndHelpers : public TextFonts {
 protected:
  // The base SetUp must run first, as it writes the files loaded here. Both pages share one table
  // and differ only in id, so a recorded page_id of 7 or 8 tells which page a helper used.
  void SetUp() override {
    TextFonts::SetUp();
    font_ = std::make_unique<RecordingFont>("fetext");
    font_->AddPage(7, plain_.c_str(), false);
    font_->AddPage(8, plain_.c_str(), false);
  }
  // Hands over the recorded glyphs and leaves the record empty, so index 0 is the first glyph of
  // the next draw.
  std::vector<DrawnGlyph> Take() {
    std::vector<DrawnGlyph> d;
    d.swap(font_->drawn);
    return d;
  }
  std::unique_ptr<RecordingFont> font_;
};

TEST_F(FrontEndHelpers, AlignedTextsStartAtAreCentredOnOrEndAtX) {
  // "HELLO" is 38 wide: centred on 100 it starts at 81, ending at 100 it starts at 62. The unknown
  // value 3 behaves like 0.
  const struct {
    int align, x;
  } cases[] = {{0, 100}, {1, 100 - 19}, {2, 100 - 38}, {3, 100}};
  for (const auto& c : cases) {
    // Goes back to page 0 so that each helper call has to select page 1 itself.
    font_->SelectPage(0);
    DrawTextIdAligned(font_.get(), 100, 50, 2.7f, kTextHello, c.align, 1);
    std::vector<DrawnGlyph> d = Take();
    ASSERT_EQ(d.size(), 5u) << c.align;
    EXPECT_EQ(d[0].x0, c.x) << c.align;
    EXPECT_EQ(d[0].y0, 50);
    // The helper takes a float z but the font's own calls take an integer, so 2.7 arrives as 2.
    EXPECT_EQ(d[0].z, 2.0f);
    EXPECT_EQ(d[0].page_id, 8);
    EXPECT_EQ(font_->CurrentPage, 1);  // left selected
    DrawStringAligned(font_.get(), 100, 50, 1.0f, "HELLO", c.align, 1);
    EXPECT_EQ(Take()[0].x0, c.x) << c.align;
  }
}

TEST_F(FrontEndHelpers, AtAndCentredDrawAboveTheBaseline) {
  DrawTextIdAt(font_.get(), kTextAB, 10, 40, 0);
  std::vector<DrawnGlyph> d = Take();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].x0, 10);
  // 40 less the baseline of 12.
  EXPECT_EQ(d[0].y0, 28);
  EXPECT_EQ(d[0].z, 1.0f);
  DrawStringAt(font_.get(), "AB", 10, 40, 1);
  EXPECT_EQ(Take()[0].page_id, 8);
  DrawStringCentred(font_.get(), "AB", 10, 40, 100, 0);
  // "AB" is 16 wide, so 84 pixels remain and the text starts at 10 + 42 = 52.
  EXPECT_EQ(Take()[0].x0, 10 + (100 - 16) / 2);
  // A box narrower than the text: the division truncates toward zero.
  DrawTextIdCentred(font_.get(), kTextHello, 0, 40, 1, 0);
  // (1 - 38) / 2 is -37 / 2, which gives -18; rounding down would give -19.
  EXPECT_EQ(Take()[0].x0, -18);
  EXPECT_EQ(GetTextIdWidth(font_.get(), kTextHello, 1), 38);
  EXPECT_EQ(GetStringWidth(font_.get(), "A A", 1), 23);
}

TEST_F(FrontEndHelpers, ClippedStringsStopWithinTenPixelsOfTheirMaximum) {
  const std::string narrow(100, 'I');  // 1 pixel each: far more than max / 5
  // The whole-text check comes first: "AB" in 16 is drawn complete, though its first letter
  // already reaches 8 + 10 = 18. "ABCDFG" in 30 gives 18, then 26, then 34, and stops at the
  // third. The narrow text stops at 20 letters, since 20 + 10 is 30.
  const struct {
    const char* text;
    int max_width;
    std::size_t glyphs;
  } cases[] = {
      {"AB", 16, 2},            // fits: whole
      {"ABCDFG", 30, 3},        // 24 + 10 reaches 30 at the third
      {"ABCDFG", 11, 1},
      {narrow.c_str(), 30, 20},
      {"ABCDFG", 10, 0},        // no room
      {"ABCDFG", -5, 0},
  };
  for (const auto& c : cases) {
    DrawStringClipped(font_.get(), c.text, 5, 40, 0, c.max_width);
    std::vector<DrawnGlyph> d = Take();
    EXPECT_EQ(d.size(), c.glyphs) << c.text << " in " << c.max_width;
    // The cases without room record nothing, so there is no first glyph to look at.
    if (!d.empty()) {
      EXPECT_EQ(d[0].y0, 28);
    }
  }
}

TEST_F(FrontEndHelpers, WithoutAFontNothingIsDrawn) {
  // The drawing calls return nothing to compare; getting past them without a crash is the check.
  DrawStringAt(nullptr, "AB", 0, 0, 0);
  DrawStringClipped(nullptr, "ABCDFG", 0, 0, 0, 20);
  DrawTextIdAligned(nullptr, 0, 0, 1.0f, kTextAB, 0, 0);
  EXPECT_EQ(GetStringWidth(nullptr, "AB", 0), 0);
  EXPECT_EQ(GetTextIdWidth(nullptr, kTextAB, 0), 0);
}

// A blitted page checks its rectangles against the front end's picture:
// 256 pixels a row, 4 rows.
std::vector<std::uint16_t> SmallPicture(256 * 4, 1);

TEST_F(TextFonts, RectanglesOutsideTheFrontEndPictureAreMadeEmpty) {
  std::vector<GlyphRect> table(font_test::kTableGlyphs, GlyphRect{0, 0, 8, 4});
  // 250 + 6 = 256 ends exactly at the row's end. The next rectangle ends at 257, and the one after
  // needs rows 1 to 4 of a picture that has only 0 to 3.
  table[1] = {250, 0, 6, 4};  // the last columns: fits
  table[2] = {251, 0, 6, 4};
  table[3] = {0, 1, 8, 4};
  const std::string name = folder_.WriteTable("blit", table);
  // Only id 3 has a picture. The font keeps a span onto this array, so the array must outlive its
  // use by the font.
  const FontPictureView pictures[4] = {
      {}, {}, {}, {SmallPicture.data(), static_cast<std::uint32_t>(SmallPicture.size())}};
  BlittedTextFont font("fetext");
  // Must come before AddPage, which checks the rectangles against the pictures only as the page is
  // added.
  font.Pictures = pictures;
  font.AddPage(3, name.c_str(), false);
  const GlyphRect empty{0, 0, 0, 0};
  const bool kept[4] = {true, true, false, false};
  for (int g = 0; g < 4; ++g) {
    const GlyphRect& got = font.GlyphTables[0][static_cast<std::size_t>(g)];
    const GlyphRect& want = kept[g] ? table[static_cast<std::size_t>(g)] : empty;
    // All four fields are cleared, not just the size. Comparing bytes is sound because GlyphRect
    // has no padding.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << g;
  }
  // A page whose picture is not loaded, or past the pictures, is taken as it
  // stands.
  font.AddPage(2, name.c_str(), false);
  // Glyph 3 was emptied on page 0, so its v of 1 shows that this page was not checked.
  EXPECT_EQ(font.GlyphTables[1][3].v, 1);
  font.AddPage(4, name.c_str(), false);
  EXPECT_EQ(font.GlyphTables[2][3].v, 1);
  font.AddPage(-1, name.c_str(), false);
  EXPECT_EQ(font.GlyphTables[3][3].v, 1);
}

// The fatal file faults end the game with a report naming the file at
// fault and what is wrong with it.
TEST_F(TextFonts, BadFilesAreFatalWithTheirNames) {
  const std::string map(reinterpret_cast<const char*>(font_test::CharacterMap().data()),
                        kCharacterMapBytes);
  std::string past_end;
  // The .bin of that case is 160 + 3 = 163 bytes long, so offset 163 is the first one outside it.
  FontFolder::AddOffset(past_end, kCharacterMapBytes + 3);
  // Offsets are little-endian: A0 00 is 160, the first text, and A3 00 is 163, where "CD" begins.
  // Lengths are given because the strings hold 0 bytes. The last case breaks both files, and the
  // report must name the .bin, which is checked first.
  const struct {
    const char* what;
    std::string bin, off;
    const char* report;
  } cases[] = {
      {"offset past the text file", map + std::string("AB\0", 3), past_end,
       "gamedata\\language\\en\\bad.off: a text starts outside the texts of "
       "gamedata\\language\\en\\bad.bin"},
      {"no offsets", map + std::string("AB\0", 3), "",
       "gamedata\\language\\en\\bad.off: holds no texts"},
      {"half an offset", map + std::string("AB\0", 3), std::string("\xA0", 1),
       "gamedata\\language\\en\\bad.off: not whole 16-bit offsets"},
      {"text without its end", map + std::string("AB\0CD", 5),
       std::string("\xA0\x00\xA3\x00", 4),
       "gamedata\\language\\en\\bad.bin: its last text has no ending 0"},
      {"no whole character map", map.substr(0, 100), "",
       "gamedata\\language\\en\\bad.bin: shorter than its character map"},
  };
  for (const auto& c : cases) {
    folder_.WriteRaw("gamedata/language/en/bad.bin", c.bin);
    folder_.WriteRaw("gamedata/language/en/bad.off", c.off);
    // The constructor runs and exits in a child process, so its report can reach this one only
    // through debug.txt.
    EXPECT_EXIT(TextFont("bad"), ::testing::ExitedWithCode(1), "") << c.what;
    std::string report;
    testkit::ReadFile(folder_.dir() / "debug.txt", report);
    EXPECT_NE(report.find("Type   : Damaged font file"), std::string::npos) << c.what;
    EXPECT_NE(report.find(c.report), std::string::npos) << c.what << ": " << report;
  }
  EXPECT_EXIT(TextFont("missing"), ::testing::ExitedWithCode(1), "");
}

// The checks the constructor runs, as the data builder and the fuzz target
// call them: the first rule broken names the file.
TEST(TextFileChecks, TheFirstBrokenRuleNamesTheFile) {
  std::vector<std::uint8_t> bin = font_test::CharacterMap();
  bin.insert(bin.end(), {'A', 0, 'B', 'C', 0});  // texts at 160 and 162
  std::vector<std::uint8_t> unended = bin;
  // Only the final 0 is replaced, so the offset 160 stays valid and the missing end is the sole
  // fault.
  unended.back() = 'D';
  const struct {
    std::vector<std::uint16_t> offsets;
    const std::vector<std::uint8_t>* file;
    std::size_t bin_size;
    TextFileFault fault;
  } cases[] = {
      {{160, 162}, &bin, bin.size(), TextFileFault::kNone},
      {{160, 161}, &bin, bin.size(), TextFileFault::kNone},  // 161 is the 0: an empty text
      {{}, &bin, bin.size(), TextFileFault::kOff},
      {{160, 165}, &bin, bin.size(), TextFileFault::kOff},  // one past the end
      {{159}, &bin, bin.size(), TextFileFault::kOff},       // inside the map
      {{160}, &unended, unended.size(), TextFileFault::kBin},
      {{160}, &bin, kCharacterMapBytes - 1, TextFileFault::kBin},
  };
  for (const auto& c : cases) {
    // Cleared for every case, so a reason left from an earlier fault cannot pass for a new one.
    const char* why = nullptr;
    EXPECT_EQ(FindTextFileFault(c.file->data(), c.bin_size, c.offsets.data(), c.offsets.size(),
                                &why),
              c.fault)
        << c.offsets.size() << " offsets, " << c.bin_size << " bytes";
    EXPECT_EQ(why == nullptr, c.fault == TextFileFault::kNone);
  }
}

// A table cut short lacks glyphs the texts draw: fatal when the page is
// added, naming both files, not when a text happens to be drawn.
TEST_F(TextFonts, ATableShortOfTheTextsGlyphsIsFatalWhenAdded) {
  // Holds glyphs 0 to 29 only, while the fixture's texts use higher numbers.
  const std::vector<GlyphRect> table(30, GlyphRect{0, 0, 8, 10});
  const std::string name = folder_.WriteTable("short", table);
  RecordingFont font("fetext");
  EXPECT_EXIT(font.AddPage(0, name.c_str(), false), ::testing::ExitedWithCode(1), "");
  std::string report;
  testkit::ReadFile(folder_.dir() / "debug.txt", report);
  EXPECT_NE(report.find("gamedata\\language\\short.tab: 30 glyphs, but "
                        "gamedata\\language\\en\\fetext.bin draws glyph"),
            std::string::npos)
      << report;
  // The first AddPage happened in the child, so this font still has no page. A table that does not
  // exist is fatal as well.
  EXPECT_EXIT(font.AddPage(1, "gamedata\\language\\none.tab", false),
              ::testing::ExitedWithCode(1), "");
}

// The in-match kind drawn by the software renderer from a TIM: an 8 x 8
// "A" and "B" side by side.
constexpr int kFontTim = 9;
constexpr int kFontTexturePage = 2;
constexpr const char* kTimRows[8] = {
    "..##....####....", ".#..#...#...#...", "#....#..#...#...", "#....#..####....",
    "######..#...#...", "#....#..#...#...", "#....#..####....", "................"};
constexpr std::uint16_t kInk = 0xF800;

class RenderedFontFrame : public SoftwareFrameTest {
 protected:
  void SetUp() override {
    SoftwareFrameTest::SetUp();
    folder_ = std::make_unique<FontFolder>();
    folder_->WriteTexts("gametext", {Glyphs("AB")});
    OpenSoftware(PIXEL_FORMAT_565);
    // Places the TIM at column 16, row 32 of its texture page, 16 wide and 8 high; the texel loop
    // below must fill the same rectangle.
    TimPlacementRecord& p = TextureStore.TimPlacement[kFontTim];
    p = TimPlacementRecord{16, 32, 16, 8, 0, 1, kFontTexturePage};
    std::uint8_t* texels = TexturePage(kFontTexturePage);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 16; ++c) texels[(32 + r) * 256 + 16 + c] = kTimRows[r][c] == '#' ? 3 : 0;
    // Every entry but 3 gets a colour that is not the ink, so a texel looked up through a wrong
    // index cannot pass for part of a letter.
    for (std::uint16_t& entry : TextureStore.TimPalettes[kFontTim]) entry = 0x07E0;
    TextureStore.TimPalettes[kFontTim][3] = kInk;
  }
  void TearDown() override {
    // The placement and the texture page outlive the test, so both are cleared for the tests that
    // follow.
    TextureStore.TimPlacement[kFontTim] = TimPlacementRecord{};
    std::memset(TexturePage(kFontTexturePage), 0, kTexturePageBytes);
    SoftwareFrameTest::TearDown();
    folder_.reset();
  }
  std::unique_ptr<FontFolder> folder_;
};

TEST_F(RenderedFontFrame, GlyphsComeFromTheTimAndOnesOutsideItAreEmpty) {
  std::vector<GlyphRect> table = PlainTable();  // 10 high: outside the TIM
  table[Letter('A')] = {0, 0, 8, 8};
  // 8 + 8 = 16 ends exactly at the TIM's right edge and is kept; the C below would end at 20.
  table[Letter('B')] = {8, 0, 8, 8};
  table[Letter('C')] = {12, 0, 8, 8};  // past the TIM's right edge
  table[kSpaceGlyph] = {0, 7, 8, 1};
  const std::string name = folder_->WriteTable("tim", table);
  RenderedTextFont font("gametext");
  ASSERT_EQ(font.AddPage(kFontTim, name.c_str(), false), 0);
  EXPECT_EQ(font.GlyphTables[0][Letter('C')].width, 0);
  EXPECT_EQ(font.GlyphTables[0][Letter('D')].height, 0);
  // Table rectangles are relative to the TIM: u stays 8 although the B lies at column 16 + 8 = 24
  // of the texture page.
  EXPECT_EQ(font.GlyphTables[0][Letter('B')].u, 8);

  BeginFrame(0);
  font.DrawTextId(40, 30, 1, 0);
  font.DrawString(40, 60, 1, "ACB");  // the empty C takes no room
  // Both lines must give the same picture: with the C emptied to width 0, the B of "ACB" starts at
  // 48, as in "AB".
  for (int top : {30, 60}) {
    std::string got, want;
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 16; ++c) got += Pixel(40 + c, top + r) == kInk ? '#' : '.';
      want += kTimRows[r];
    }
    EXPECT_EQ(got, want) << top;
    // Column 56 is the first after the two 8-pixel letters, and must be untouched.
    EXPECT_EQ(Pixel(56, top), 0);
  }
  ExpectFrame("rendered_text_font", 0xD30B689410573785ull);
}

}  // namespace
