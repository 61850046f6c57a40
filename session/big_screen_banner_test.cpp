/*
 * Drives the big screen's scrolling banner from hand-built file images and checks the texels, key
 * sequences and load failures that come out. GlyphIndex, MessageFile and FontPicture make the
 * three inputs; Install hands them over in memory, while the loader tests write them to a
 * temporary folder. A test then shows a section and steps the scroll, and ExpectBannerColumn
 * compares one screen column with what FontTexel gives for the picture. The banner keeps its state
 * in globals, so the fixture resets them around its tests. Data has to be installed before a
 * section can be shown; scrolling without it draws nothing.
 */
#include "session/big_screen_banner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "platform/data_files.h"
#include "platform/errors_test_support.h"
#include "platform/input.h"
#include "render/renderer_drivers.h"
#include "render/texture_store.h"
#include "scene/match_assets.h"
#include "scene/skeleton.h"
#include "session/match_milliseconds.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kScreenTim = 5;
// The screen sits away from the page's corner, so a step that forgot the placement's x or y would
// write outside the texels that Texel looks at.
constexpr int kPage = 3, kTimX = 16, kTimY = 32;
// The test glyph 'A': three columns at (10, 4), each texel telling its
// column and row apart.
constexpr int kGlyphU = 10, kGlyphV = 4, kGlyphWidth = 3;

// Appends the word low byte first, the order both file formats use: 129 becomes 81 00 00 00 in
// hex. The tests that patch a single byte of a finished file rely on this.
void Put32(Bytes& out, std::uint32_t w) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
}

// The four words of a glyph record that the tests vary; GlyphIndex writes the record's other three
// as 0.
struct Glyph {
  std::uint32_t code, u, v, width;
};

// Builds a count word followed by seven words, 28 bytes, for each glyph. The default count_word of
// ~0u stands for the true number of glyphs; any other value is written as it is, so a test can
// claim 129 glyphs, or one glyph with no record behind it.
Bytes GlyphIndex(std::initializer_list<Glyph> glyphs, std::uint32_t count_word = ~0u) {
  Bytes out;
  Put32(out, count_word == ~0u ? static_cast<std::uint32_t>(glyphs.size()) : count_word);
  for (const Glyph& g : glyphs)
    for (std::uint32_t w : {g.code, 0u, g.u, g.v, g.width, 0u, 0u}) Put32(out, w);
  return out;
}

// Builds the section count, then an offset and a length for each section, then the texts. Offsets
// count from the start of the file: for "AB" and "C" the table ends at 4 + 2 * 8 = 20, so the
// texts start at 20 and 22 and the file is 23 bytes long.
Bytes MessageFile(const std::vector<std::string>& messages) {
  Bytes out;
  Put32(out, static_cast<std::uint32_t>(messages.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(4 + 8 * messages.size());
  for (const std::string& m : messages) {
    Put32(out, offset);
    Put32(out, static_cast<std::uint32_t>(m.size()));
    offset += static_cast<std::uint32_t>(m.size());
  }
  // The key index is the position within the message, not within the file, so the key starts
  // afresh at each section.
  for (const std::string& m : messages)
    for (std::size_t i = 0; i < m.size(); ++i)
      out.push_back(static_cast<std::uint8_t>(m[i]) ^ kBigScreenKey[i % kBigScreenKeyLength]);
  return out;
}

// Texel (x, row) of the test picture: column 0 holds 200 + row, the glyph
// 1 + column * 32 + row, everything else 0.
std::uint8_t FontTexel(int x, int row) {
  if (x == 0) return static_cast<std::uint8_t>(200 + row % 50);
  // The range includes kGlyphU + kGlyphWidth because a glyph is drawn with one column more than
  // its width. Columns 10 to 13 get values from 1 to 126, the remainder by 30 keeping each column
  // inside its own span of 32. They can't be mistaken for column 0, which holds 200 to 249, or for
  // a blank texel.
  if (x >= kGlyphU && x <= kGlyphU + kGlyphWidth && row >= kGlyphV)
    return static_cast<std::uint8_t>(1 + (x - kGlyphU) * 32 + (row - kGlyphV) % 30);
  return 0;
}

Bytes FontPicture() {
  Bytes font(kBigScreenFontBytes);
  for (int row = 0; row < kBigScreenFontRows; ++row)
    for (int x = 0; x < kBigScreenFontWidth; ++x) font[row * kBigScreenFontWidth + x] = FontTexel(x, row);
  return font;
}

// Copies the bytes into a malloc block that the returned buffer owns, as the install call takes
// buffers and not vectors. The extra byte keeps the request above zero for an empty vector.
BigScreenBuffer<std::uint8_t> Buffer(const Bytes& bytes) {
  BigScreenBuffer<std::uint8_t> b(static_cast<std::uint8_t*>(std::malloc(bytes.size() + 1)));
  std::memcpy(b.get(), bytes.data(), bytes.size());
  return b;
}

// Returns a reference, so the fixture can set the height that action 3 moves and the tests can
// read it back.
std::int16_t& HeadOffset(int table) {
  return Skeleton.SkeletonTable[table][kSkeletonHeadPart].y;
}

// Gives each test a 64 x 40 screen, an empty texture store, a stopped banner and no loaded data.
// The helpers are static because what they work on is global.
class BigScreenBannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BigScreenBanner = {};
    RendererSelection.BannerActive = 0;
    BigScreenData = {};
    MatchAssets.BigScreenTim = kScreenTim;
    MatchTime = {};
    TextureStore = {};
    ExInput = {};
    HeadOffset(0) = -118;
    HeadOffset(1) = -80;
    // Has to follow the clearing of TextureStore, which would wipe the placement again.
    PlaceScreen(64, 40);
  }
  void TearDown() override {
    BigScreenData = {};
    MatchAssets.BigScreenTim = -1;
    MatchTime = {};
    // SetUp writes only the two head heights, so the whole skeleton is put back here for whatever
    // test runs next.
    Skeleton = {};
  }

  // Changes the placement only. The texels stay as they were, so a test can resize the screen
  // halfway through and still find the values it planted.
  static void PlaceScreen(int width, int height) {
    TimPlacementRecord& p = TextureStore.TimPlacement[kScreenTim];
    p.x = kTimX;
    p.y = kTimY;
    p.width = static_cast<std::uint16_t>(width);
    p.height = static_cast<std::uint16_t>(height);
    p.page = kPage;
  }
  // The index bytes are a local that ends with this call, while the font and message file are
  // handed over as owned buffers. A failed ASSERT_TRUE leaves only this helper; the test itself
  // runs on.
  static void Install(const std::vector<std::string>& messages,
                      std::initializer_list<Glyph> glyphs = {{'A', kGlyphU, kGlyphV, kGlyphWidth}}) {
    const Bytes index = GlyphIndex(glyphs);
    const Bytes file = MessageFile(messages);
    ASSERT_TRUE(InstallBigScreenData(Buffer(FontPicture()), index.data(), index.size(), Buffer(file),
                                     static_cast<std::uint32_t>(file.size())));
  }
  // Maps a screen position to its texel in the page, so Texel(0, 0) is column 16 of page row 32.
  // Being a reference, it also lets tests plant values that a later step must move, overwrite or
  // leave alone.
  static std::uint8_t& Texel(int x, int row) {
    return TexturePage(kPage)[(kTimY + row) * kTexturePageSide + kTimX + x];
  }
  // Column 62 after a step shows picture column `x` from row `top`.
  static void ExpectBannerColumn(int x, int top, int height = 40) {
    // Each picture row fills one even screen row and the odd row below it stays dark, so a 40-row
    // screen shows 20 picture rows from `top`. Picture rows past the last one are expected as 0.
    for (int k = 0; k < height / 2; ++k) {
      const int row = top + k;
      const std::uint8_t want = row < kBigScreenFontRows ? FontTexel(x, row) : 0;
      ASSERT_EQ(Texel(62, 2 * k), want) << "row " << 2 * k;
      ASSERT_EQ(Texel(62, 2 * k + 1), 0) << "row " << 2 * k + 1;
    }
  }
  // Replaces the whole key state, so a key that isn't listed counts as up on this tick, and then
  // runs the watcher once at time `now`.
  static void Tick(std::uint32_t now, std::initializer_list<std::uint8_t> down) {
    MatchTime.MatchMilliseconds = now;
    std::memset(ExInput.ExKeyState, 0, sizeof ExInput.ExKeyState);
    for (std::uint8_t key : down) ExInput.ExKeyState[key] = 0x80;
    WatchHiddenKeySequences();
  }
  // Presses each key for one 20 ms tick, then lets go for one, from `start`.
  static std::uint32_t Type(std::uint32_t start, std::initializer_list<std::uint8_t> keys,
                            std::uint32_t spacing = 40) {
    // With a spacing of 1,400 from 1,000 the keys go down at 1,000, 2,400 and 3,800, with empty
    // ticks every 20 ms between them. The empty ticks go on after the last key too, and the result
    // is the time at which a further key would go down.
    std::uint32_t now = start;
    for (std::uint8_t key : keys) {
      Tick(now, {key});
      for (std::uint32_t t = now + 20; t < now + spacing; t += 20) Tick(t, {});
      now += spacing;
    }
    return now;
  }
  // The watcher ignores sequences until it has seen Scroll Lock, so tests that type one call this
  // first.
  static void Arm() { Tick(0, {kScrollLockKey}); }
};

// The expected run is 4 + 11 + 4 columns for "A A" and 4 more after the wrap, 23 steps in all.
TEST_F(BigScreenBannerTest, AGlyphTakesItsWidthAndOneColumnsThenASpaceElevenCopiesOfColumnZero) {
  Install({"A A"});
  ShowBigScreenSection(0);
  // Per step: the picture column shown (-1 for the space's column 0).
  std::vector<int> columns;
  for (int c = 0; c <= kGlyphWidth; ++c) columns.push_back(kGlyphU + c);
  // A space of width 10 also takes one column more than its width, but shows the picture's column
  // 0 each time instead of moving across the picture.
  for (int c = 0; c <= kBigScreenSpaceWidth; ++c) columns.push_back(0);
  for (int c = 0; c <= kGlyphWidth; ++c) columns.push_back(kGlyphU + c);
  for (int c = 0; c <= kGlyphWidth; ++c) columns.push_back(kGlyphU + c);  // wrapped to the start
  for (std::size_t step = 0; step < columns.size(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ScrollBigScreenBanner();
    ExpectBannerColumn(columns[step], columns[step] == 0 ? 0 : kGlyphV);
    // The first step has no earlier column to look for at 61.
    if (step > 0) {
      // The last step's column moved one left; column 63 is never written.
      ASSERT_EQ(Texel(61, 0), FontTexel(columns[step - 1], columns[step - 1] == 0 ? 0 : kGlyphV));
    }
    ASSERT_EQ(Texel(63, 0), 0);
  }
  const ClutTable& clut = TextureStore.ClutTables[kScreenTim];
  EXPECT_EQ(clut.colours[0], 0);
  EXPECT_EQ(clut.colours[1], 0xFFFF);
  // 31 is the most a five-bit channel holds, so colour 1 is full white in the split channels as
  // well as in the packed word.
  EXPECT_EQ(clut.channels[1][0], 31);
  EXPECT_EQ(TextureStore.TimPalettes[kScreenTim][1], 0xFFFF);
}

TEST_F(BigScreenBannerTest, ShowingASectionRestartsTheMessageOnACleanScreen) {
  Install({"AA", "A"});
  ShowBigScreenSection(0);
  // The first column is written at 62 and then moved left by the other five steps, which leaves it
  // at 57. That is the texel checked below once the next section is shown.
  for (int step = 0; step < 6; ++step) ScrollBigScreenBanner();
  // Planted where six steps can't have brought any glyph column, so only a clearing of the whole
  // screen removes it.
  Texel(3, 3) = 9;
  ShowBigScreenSection(1);
  EXPECT_EQ(Texel(3, 3), 0);
  EXPECT_EQ(Texel(57, 0), 0) << "the screen is cleared";
  ScrollBigScreenBanner();
  ExpectBannerColumn(kGlyphU, kGlyphV);
  EXPECT_EQ(RendererSelection.BannerActive, 1);

  // A section number not below the count changes nothing.
  const std::uint8_t* message = BigScreenBanner.message;
  // Lowered by hand so that a refused section which still switched the banner on would show. With
  // two sections, 2 is the first number out of range.
  RendererSelection.BannerActive = 0;
  Texel(3, 3) = 9;
  ShowBigScreenSection(2);
  ShowBigScreenSection(-1);
  EXPECT_EQ(BigScreenBanner.message, message);
  EXPECT_EQ(RendererSelection.BannerActive, 0);
  EXPECT_EQ(Texel(3, 3), 9);
}

// Each message has to yield a column per step even when it has no characters or no glyph; a loop
// that looked for the next drawable character would never end.
TEST_F(BigScreenBannerTest, EmptyMessagesAndMissingGlyphsNeverHang) {
  // A character without a glyph has width 0: one column of the picture's
  // column 0 from row 0. An empty message gives blank columns.
  Install({"", std::string(1, '\x7f'), "A"});
  ShowBigScreenSection(0);
  // Planted in the column being written, so an empty message passes only if the step really stores
  // blank texels there.
  Texel(62, 0) = 7;
  for (int step = 0; step < 3; ++step) {
    ScrollBigScreenBanner();
    ExpectBannerColumn(255, 0);  // a blank column of the picture
  }
  ShowBigScreenSection(1);
  for (int step = 0; step < 3; ++step) {
    ScrollBigScreenBanner();
    ExpectBannerColumn(0, 0);
  }
}

// A 64-row screen asks for 32 picture rows, 80 to 111, but the picture ends at row 87. Screen rows
// from 16 down must therefore be 0 and not whatever follows the font in memory.
TEST_F(BigScreenBannerTest, AGlyphNearThePictureBottomReadsDarkRowsBelowIt) {
  Install({"A"}, {{'A', kGlyphU, 80, kGlyphWidth}});
  PlaceScreen(64, 64);
  ShowBigScreenSection(0);
  ScrollBigScreenBanner();
  ExpectBannerColumn(kGlyphU, 80, 64);
}

TEST_F(BigScreenBannerTest, AScreenItCannotUseIsLeftAlone) {
  Install({"A"});
  ShowBigScreenSection(0);
  struct Case {
    const char* name;
    int width, height;
    std::int32_t tim;
  };
  // The banner writes column 62, which a screen 62 texels wide doesn't have. At width 250 the
  // screen would end at 16 + 250 = 266, beyond the page. The last two cases have no usable
  // placement to look up.
  const Case cases[] = {
      {"62 texels wide", 62, 40, kScreenTim},
      {"past its page", 250, 40, kScreenTim},
      {"no screen", 64, 40, -1},
      {"past the TIM table", 64, 40, kTimLimit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceScreen(c.width, c.height);
    MatchAssets.BigScreenTim = c.tim;
    // Any shift of the row would carry this value to column 0, so the two checks after the step
    // catch a partial scroll as well as a full one.
    Texel(1, 0) = 5;
    ScrollBigScreenBanner();
    EXPECT_EQ(Texel(1, 0), 5);
    EXPECT_EQ(Texel(0, 0), 0);
    // Still 0 after ShowBigScreenSection: the palette is filled by a scroll step that goes
    // through, not by showing a section.
    EXPECT_EQ(TextureStore.ClutTables[kScreenTim].colours[1], 0);
    Texel(1, 0) = 0;
  }
  // One row high: the rows move, nothing is written.
  MatchAssets.BigScreenTim = kScreenTim;
  PlaceScreen(64, 1);
  // Half of one row is no row pair, so nothing is drawn over column 62 and the value shifted in
  // from column 63 stays visible there.
  Texel(63, 0) = 4;
  ScrollBigScreenBanner();
  EXPECT_EQ(Texel(62, 0), 4);
}

TEST_F(BigScreenBannerTest, ActionsShowSectionsMoveTheHeadsOrStopTheBanner) {
  Install({"A", "AA", "AAA"});
  // Indexed by action number. Slots 0 and 3 are fillers, as those actions show no section; action
  // 4 shows section 2, whose message has three characters.
  const std::uint32_t lengths[] = {0, 1, 2, 0, 3};
  for (int action : {1, 2, 4}) {
    RunBigScreenAction(action);
    EXPECT_EQ(BigScreenBanner.message_length, lengths[action]) << action;
    EXPECT_EQ(RendererSelection.BannerActive, 1);
  }
  // Action 3 is a toggle: the first run lowers both values by 256, -118 becoming -374, and the
  // second brings them back. The banner runs on through both.
  RunBigScreenAction(3);
  EXPECT_EQ(HeadOffset(0), -118 - 256);
  EXPECT_EQ(HeadOffset(1), -80 - 256);
  EXPECT_EQ(RendererSelection.BannerActive, 1);
  RunBigScreenAction(3);
  EXPECT_EQ(HeadOffset(0), -118);
  EXPECT_EQ(HeadOffset(1), -80);
  // Any number other than 1 to 4 tried here stops the banner, so the flag is raised again before
  // each one.
  for (int action : {0, 5, -1}) {
    RendererSelection.BannerActive = 1;
    RunBigScreenAction(action);
    EXPECT_EQ(RendererSelection.BannerActive, 0) << action;
  }
}

TEST_F(BigScreenBannerTest, SequenceZeroTypedWithinThreeSecondsClearsTheBanner) {
  RendererSelection.BannerActive = 1;
  Arm();
  Type(1000, {0x2C, 0x15, 0x2C}, 1400);  // the last key at 3,800: 2,800 after the first
  EXPECT_EQ(RendererSelection.BannerActive, 0);
}

// The keys fall at 1,000, 3,000 and 5,000, and the three seconds from the first run out at 4,000.
// The third key is the same as the first, so it opens a new attempt, still alive when the ticks
// end at 6,980.
TEST_F(BigScreenBannerTest, SequenceZeroTypedOverFourSecondsDoesNothing) {
  RendererSelection.BannerActive = 1;
  Arm();
  Type(1000, {0x2C, 0x15, 0x2C}, 2000);
  EXPECT_EQ(RendererSelection.BannerActive, 1);
  EXPECT_EQ(BigScreenBanner.sequence, 0) << "the late first key starts it again";
}

TEST_F(BigScreenBannerTest, NothingHappensBeforeScrollLockIsSeen) {
  RendererSelection.BannerActive = 1;
  // The right keys in good time, but unarmed: they must neither act nor arm the watcher.
  Type(1000, {0x2C, 0x15, 0x2C});
  EXPECT_EQ(RendererSelection.BannerActive, 1);
  EXPECT_FALSE(BigScreenBanner.armed);
  Tick(2000, {kScrollLockKey});
  Tick(2020, {});
  EXPECT_TRUE(BigScreenBanner.armed) << "armed for good";
  Type(3000, {0x2C, 0x15, 0x2C});
  EXPECT_EQ(RendererSelection.BannerActive, 0);
}

TEST_F(BigScreenBannerTest, ALaterSequenceWinsWhenSeveralFirstKeysAreDown) {
  Install({"A", "AA", "AAA"});
  Arm();
  // With both keys down on one tick the higher sequence number is kept.
  Tick(100, {0x11, 0x1E});  // the first keys of sequences 1 and 4
  EXPECT_EQ(BigScreenBanner.sequence, 4);
  // The rest of sequence 4 contains 0x2C and 0x11, the first keys of sequences 0 and 1. They must
  // advance the running sequence and not start another. Afterwards -1 says that none is in
  // progress.
  Type(140, {0x25, 0x2C, 0x11, 0x19, 0x13, 0x2E, 0x10, 0x15});
  EXPECT_EQ(BigScreenBanner.sequence, -1);
  EXPECT_EQ(BigScreenBanner.message_length, 3u) << "action 4 shows section 2";
}

TEST_F(BigScreenBannerTest, KeysCountOnConsecutiveTicksAndDeadlinesSurviveTheClockWrap) {
  Arm();
  // One key a tick: sequence 0 typed on three ticks in a row.
  RendererSelection.BannerActive = 1;
  const std::uint32_t start = 0xFFFFF000u;  // 4,096 ms before the clock wraps
  Tick(start, {0x2C});
  Tick(start + 20, {0x15});
  Tick(start + 40, {0x2C});
  EXPECT_EQ(RendererSelection.BannerActive, 0);
  // Started before the wrap, finished after it, within 3 s.
  RendererSelection.BannerActive = 1;
  // This is 1,536 ms before the wrap, so the second key comes at 464 and the third at 1,364. The
  // limit, start + 3,000, wraps to 1,464; comparing it directly with the start time would make it
  // look already past.
  const std::uint32_t late = 0xFFFFFA00u;
  Tick(late, {0x2C});
  Tick(late + 2000, {0x15});  // past the wrap
  Tick(late + 2900, {0x2C});
  EXPECT_EQ(RendererSelection.BannerActive, 0);
  // One started just before the wrap and idle 3,001 ms later is dropped.
  Tick(late, {0x2C});
  Tick(late + 3001, {});
  EXPECT_EQ(BigScreenBanner.sequence, -1);
}

TEST_F(BigScreenBannerTest, InitialiseFillsTheOctagonTableAndStopsTheBanner) {
  RendererSelection.BannerActive = 1;
  // An empty folder as the working folder makes sure that no real banner files are found.
  testkit::TempDir dir;
  testkit::ScopedCurrentDir cwd(dir.path());
  InitialiseBigScreen();  // no files: no banner
  EXPECT_FALSE(BigScreenData.loaded);
  EXPECT_EQ(RendererSelection.BannerActive, 0);
  // Entry i holds the sine and then the cosine of i * 45 degrees: t[2][0] is sin 90 = 1 and
  // t[5][1] is cos 225, minus the root of a half.
  const float(&t)[8][2] = BigScreenBanner.BigScreenSinCos;
  EXPECT_FLOAT_EQ(t[0][1], 1.0f);
  EXPECT_FLOAT_EQ(t[2][0], 1.0f);
  EXPECT_FLOAT_EQ(t[1][0], static_cast<float>(std::sqrt(0.5)));
  EXPECT_FLOAT_EQ(t[5][1], -static_cast<float>(std::sqrt(0.5)));
  EXPECT_FLOAT_EQ(t[6][0], -1.0f);
  // The sine of a rounded pi isn't exactly 0, and a relative comparison has no useful tolerance
  // near zero, hence the absolute one.
  EXPECT_NEAR(t[4][0], 0.0f, 1e-6f);
}

TEST(BigScreenGlyphIndex, RecordsOutsideTheCodesOrThePictureAreRefusedAndGetNoEntry) {
  struct Case {
    const char* name;
    Glyph glyph;
    bool kept;
  };
  // Codes 32 to 159 have an entry, and the column at u + width must still lie in the picture: 250
  // + 5 = 255 fits, 251 + 5 = 256 doesn't. The huge width added to 10 wraps round to 2 in 32 bits,
  // so a check on the plain sum would let it through.
  const Case cases[] = {
      {"code 31", {31, 1, 0, 4}, false},
      {"code 160", {160, 1, 0, 4}, false},
      {"code 159", {159, 1, 0, 4}, true},
      {"blank column at 255", {'B', 250, 0, 5}, true},
      {"blank column past the picture", {'B', 251, 0, 5}, false},
      {"a width that wraps", {'B', 10, 0, 0xFFFFFFF8u}, false},
      {"u past the picture", {'B', 256, 0, 0}, false},
      {"top row 87", {'B', 1, 87, 4}, true},
      {"top row 88", {'B', 1, 88, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes index = GlyphIndex({c.glyph});
    const char* fault = BigScreenGlyphIndexFault(index.data(), index.size());
    EXPECT_EQ(fault == nullptr, c.kept) << (fault ? fault : "taken");
    BigScreenGlyph table[kBigScreenGlyphLimit] = {};
    // The check and the fill must agree on every record: the fill returns 1 for the one it skips
    // and 0 when it takes it.
    EXPECT_EQ(FillBigScreenGlyphs(index.data(), table), c.kept ? 0 : 1);
    if (c.kept) {
      EXPECT_EQ(table[c.glyph.code - 32].width, static_cast<std::int32_t>(c.glyph.width));
    }
  }
}

TEST(BigScreenFiles, BrokenIndexesAndMessageFilesAreRefused) {
  Bytes past = GlyphIndex({{'A', 1, 0, 3}, {'B', 5, 0, 3}});
  past.pop_back();
  Bytes outside = MessageFile({"AB", "C"});
  outside[12] = 0xF0;  // section 1's offset
  Bytes long_section = MessageFile({"AB"});
  // The file is 14 bytes and its text starts at 12, so a length of 3 ends at 15, one byte too far.
  long_section[8] = 3;  // length 3 of a 2-byte message at the end
  Bytes inside_table = MessageFile({"AB", "CDE"});
  // The table ends at 4 + 2 * 8 = 20. Section 1 would run from 19 to 22 inside a file of 25 bytes,
  // so only a check against the table's end refuses it.
  inside_table[12] = 19;  // section 1 starts at the last byte of the table
  // Starts from the bare count word and patches its low byte to 128; the loop then adds one record
  // for each code from 32 to 159, the largest index allowed.
  Bytes full = GlyphIndex({});
  full[0] = 128;
  for (std::uint32_t code = 32; code < 160; ++code)
    for (std::uint32_t w : {code, 0u, 1u, 0u, 3u, 0u, 0u}) Put32(full, w);
  struct Case {
    const char* name;
    Bytes bytes;
    bool index;  // else a message file
    bool taken;
  };
  const Case cases[] = {
      {"an index without a count", {1, 0}, true, false},
      {"128 glyphs", full, true, true},
      {"129 glyphs", GlyphIndex({}, 129), true, false},
      {"a record past the file", past, true, false},
      {"an empty index", GlyphIndex({}), true, true},
      {"no section count", {3}, false, false},
      {"a section table past the file", Bytes{1, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0}, false, false},
      {"a section outside the file", outside, false, false},
      {"a section one byte too long", long_section, false, false},
      {"a section inside the section table", inside_table, false, false},
      {"three sections", MessageFile({"AB", "", "CDE"}), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* fault = c.index ? BigScreenGlyphIndexFault(c.bytes.data(), c.bytes.size())
                                : BigScreenMessagesFault(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(fault == nullptr, c.taken) << (fault ? fault : "taken");
  }
}

// The loader on real files in a program folder.
class BigScreenLoadTest : public BigScreenBannerTest {
 protected:
  void Write(const char* name, const Bytes& bytes) {
    testkit::MakeFolders(dir_ / "gamedata/stadia");
    ASSERT_TRUE(testkit::WriteFile(dir_ / (std::string("gamedata/stadia/") + name),
                                   std::string(bytes.begin(), bytes.end())));
  }
  void WriteAll() {
    Write("hardware.mad", FontPicture());
    // The file gives the space a width of 2, which the loader must override with its own fixed
    // width.
    Write("hardware.off", GlyphIndex({{'A', kGlyphU, kGlyphV, kGlyphWidth}, {' ', 0, 0, 2}}));
    Write("going.mad", MessageFile({"A", "AA", "AAA"}));
  }
  // Must stay declared before cwd_, whose initialiser uses its path. Members are destroyed in
  // reverse order, so cwd_ goes first, while the folder is still there.
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

TEST_F(BigScreenLoadTest, GoodFilesLoadOnceAndFreeWhole) {
  WriteAll();
  LoadBigScreenData();
  ASSERT_TRUE(BigScreenData.loaded);
  EXPECT_EQ(BigScreenData.glyphs[0].width, kBigScreenSpaceWidth) << "the space is always 10";
  EXPECT_EQ(BigScreenData.glyphs['A' - 32].u, kGlyphU);
  const std::uint8_t* font = BigScreenData.font.get();
  LoadBigScreenData();
  EXPECT_EQ(BigScreenData.font.get(), font) << "loaded once";
  ShowBigScreenSection(2);
  ScrollBigScreenBanner();
  ExpectBannerColumn(kGlyphU, kGlyphV);
  // Freeing also clears the banner's message pointer. The scroll and the show after it must then
  // do nothing, which the planted texel and the null pointer prove.
  FreeBigScreenData();
  EXPECT_FALSE(BigScreenData.loaded);
  EXPECT_EQ(BigScreenData.font, nullptr);
  EXPECT_EQ(BigScreenBanner.message, nullptr);
  Texel(62, 0) = 3;
  ScrollBigScreenBanner();
  EXPECT_EQ(Texel(62, 0), 3) << "nothing without the data";
  ShowBigScreenSection(0);
  EXPECT_EQ(BigScreenBanner.message, nullptr);
}

// The font and its index are the banner's alone: a damaged one is left out
// as a missing one is, the screen without a banner, and a line on the error
// stream names it.
TEST_F(BigScreenLoadTest, ADamagedFontOrIndexIsLeftOutNamedAndAMissingOneQuietly) {
  struct Case {
    const char* name;
    const char* file;
    Bytes bytes;
    const char* line;  // null: nothing said
  };
  Bytes short_font = FontPicture();
  short_font.pop_back();
  Bytes long_font = FontPicture();
  long_font.push_back(1);
  const Case cases[] = {
      {"a font one byte short", "hardware.mad", short_font,
       "gamedata\\stadia\\hardware.mad: shorter than its 22,528 texels; left out\n"},
      {"an empty font", "hardware.mad", {},
       "gamedata\\stadia\\hardware.mad: shorter than its 22,528 texels; left out\n"},
      {"an index of 129 glyphs", "hardware.off", GlyphIndex({}, 129),
       "gamedata\\stadia\\hardware.off: more than 128 glyphs; left out\n"},
      {"an index whose records run past it", "hardware.off", GlyphIndex({}, 1),
       "gamedata\\stadia\\hardware.off: glyph records past the file; left out\n"},
      {"an empty index", "hardware.off", {},
       "gamedata\\stadia\\hardware.off: no glyph count; left out\n"},
      {"a glyph below the picture", "hardware.off", GlyphIndex({{'A', 1, 88, 3}}),
       "gamedata\\stadia\\hardware.off: a glyph lies outside the font picture; left out\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts all three files back in order before one is overwritten, so each round has exactly one
    // damaged file.
    WriteAll();
    Write(c.file, c.bytes);
    ::testing::internal::CaptureStderr();
    LoadBigScreenData();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    EXPECT_FALSE(BigScreenData.loaded);
  }
  WriteAll();
  std::remove((dir_ / "gamedata/stadia/hardware.off").c_str());
  // A missing message file ends the process when it is asked for, so getting past the load shows
  // that the index is looked for first.
  std::remove((dir_ / "gamedata/stadia/going.mad").c_str());
  ::testing::internal::CaptureStderr();
  LoadBigScreenData();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a missing index is not damage";
  EXPECT_FALSE(BigScreenData.loaded) << "no index: going.mad is never asked for";
  WriteAll();
  Write("hardware.mad", long_font);
  LoadBigScreenData();
  EXPECT_TRUE(BigScreenData.loaded) << "the font's first 22,528 texels are taken";
}

TEST_F(BigScreenLoadTest, AMissingMessageFileIsFatal) {
  WriteAll();
  std::remove((dir_ / "gamedata/stadia/going.mad").c_str());
  // The load runs in a child process, since it ends by exiting with code 1. The report it writes
  // stays in the folder for the parent to read.
  EXPECT_EXIT(LoadBigScreenData(), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLogIn(dir_.path()), FatalReportText("error loading file", kBigScreenMessageFile));
}

// The messages are not optional, so a damaged file is as fatal as a missing
// one, the report naming it and what is wrong.
TEST_F(BigScreenLoadTest, ADamagedMessageFileIsFatalNamingIt) {
  Bytes outside = MessageFile({"AB"});
  // Byte 8 is the low byte of the section's length, which now claims 200 bytes from offset 12 of a
  // 14-byte file.
  outside[8] = 200;
  const struct {
    const char* name;
    Bytes bytes;
    const char* why;
  } cases[] = {
      {"a message outside its file", outside, "a message outside the file"},
      {"an empty file", {}, "no section count"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll();
    Write("going.mad", c.bytes);
    // Removes the previous round's report, so the text compared below can only come from this one.
    std::remove((dir_ / "debug.txt").c_str());
    EXPECT_EXIT(LoadBigScreenData(), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(DebugLogIn(dir_.path()),
              FatalReportText("Damaged banner messages",
                              std::string(kBigScreenMessageFile) + ": " + c.why));
  }
}

}  // namespace
