/*
 * Exercises the shared front-end drawing code and the sky gradient through the global blocks they
 * read and write. Plain tests cover panels, sky and display modes; FrontEndScreen adds a software
 * renderer for the back buffer, the rasteriser and the renderer list; FrontEndTexts installs a
 * font that records glyphs, so names and captions are checked by position, page and glyph number.
 * A global may point at a test's local buffer or device, and has to be cleared before that object
 * goes.
 */
#include "frontend/front_end_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "database/team_names.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_state.h"
#include "frontend/league_season.h"
#include "frontend/screen_ids.h"
#include "platform/display.h"
#include "platform/surfaces.h"
#include "records/match_settings.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/software_frame_test_support.h"
#include "render/text_font_test_support.h"

namespace {

TEST(FrontEndPanels, APanelFromTheLeftStopsAPixelShortOneFromTheRightArrives) {
  FrontEndState = FrontEndStateBlock{};
  FrontEndState.PanelPositions[0] = {-640, 1280};
  FrontEndState.PanelTargets[0] = {187, 70};
  FrontEndState.PanelPositions[255] = {1280, -1280};
  FrontEndState.PanelTargets[255] = {70, 107};
  // The longest way, from -1280 to 107, is 1387 and settles after 11 halvings, so 40 frames leave
  // nothing moving.
  for (int frame = 0; frame < 40; ++frame) MoveFrontEndPanels();
  EXPECT_EQ(FrontEndState.PanelPositions[0].x, 186);
  EXPECT_EQ(FrontEndState.PanelPositions[0].y, 70);
  EXPECT_EQ(FrontEndState.PanelPositions[255].x, 70);
  EXPECT_EQ(FrontEndState.PanelPositions[255].y, 106);
  // Each frame halves the distance left.
  FrontEndState.PanelPositions[1] = {0, 0};
  FrontEndState.PanelTargets[1] = {100, -100};
  MoveFrontEndPanels();
  EXPECT_EQ(FrontEndState.PanelPositions[1].x, 50);
  EXPECT_EQ(FrontEndState.PanelPositions[1].y, -50);
}

// Each sky row's two pixels: A, the row's colour, and B, that of twelve
// rows lower, A first on even rows and B first on odd ones.
TEST(FrontEndSky, EachWeatherHasItsGradientDithered) {
  struct Case {
    std::uint8_t weather;
    std::int32_t pixel_format, row;
    std::uint16_t first, second;
  };
  const Case cases[] = {
      // Clear day (5:6:5 and 5:5:5): rows 12 and 13 at a band's edge.
      {0, PIXEL_FORMAT_565, 12, 0x53DF, 0x5C1F},
      {0, PIXEL_FORMAT_565, 13, 0x5C1F, 0x53DF},
      {0, PIXEL_FORMAT_555, 12, 0x29FF, 0x2E1F},
      {9, PIXEL_FORMAT_565, 239, 0xA65A, 0x9E1B},
      // Grey (1..4): one level in every channel.
      {3, PIXEL_FORMAT_555, 36, 0x18C6, 0x1CE7},
      {1, PIXEL_FORMAT_565, 0, 0x2945, 0x2945},
      // Red evening.
      {5, PIXEL_FORMAT_565, 100, 0x60C3, 0x70C3},
      // Night (6..8) is black.
      {7, PIXEL_FORMAT_565, 100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weather " << int{c.weather} << " row " << c.row);
    // SkyRowColour takes only the row; the weather and the pixel format reach it through these two
    // globals.
    CurrentFrontEndSettings().Weather = c.weather;
    RenderGlobals.PixelFormat = c.pixel_format;
    const std::uint32_t pair = SkyRowColour(c.row);
    EXPECT_EQ(pair & 0xFFFF, c.first);
    EXPECT_EQ(pair >> 16, c.second);
  }
}

TEST(FrontEndSky, TheGradientFillsTheUpperHalfOfTheDrawBuffer) {
  CurrentFrontEndSettings().Weather = 0;
  RenderGlobals.PixelFormat = PIXEL_FORMAT_565;
  FrontEndState.FrontEndDrawBuffer = nullptr;
  DrawSkyGradient();  // no buffer: nothing to draw into
  // 0x1234 marks untouched pixels: row 240, the first of the lower half, must still hold it after
  // the fill.
  std::vector<std::uint16_t> buffer(640 * 480, 0x1234);
  FrontEndState.FrontEndDrawBuffer = buffer.data();
  DrawSkyGradient();
  // An even row, an odd one and the last of the gradient, each at both edges, catch a swapped
  // dither or a fill that stops short.
  for (int row : {0, 13, 239}) {
    const std::uint32_t pair = SkyRowColour(row);
    for (int x : {0, 1, 638, 639})
      EXPECT_EQ(buffer[static_cast<std::size_t>(row * 640 + x)], x % 2 ? pair >> 16 : pair & 0xFFFF)
          << row << "," << x;
  }
  EXPECT_EQ(buffer[240 * 640], 0x1234);
  // The buffer is a local, so the global must not keep pointing at it once the test returns.
  FrontEndState = FrontEndStateBlock{};
}

// A device of these modes, in this order.
class ModeList {
 public:
  // The modes are chained by address inside modes_, which is sized once in the initialiser;
  // growing it later could move the elements and leave the next pointers dangling.
  explicit ModeList(const std::vector<std::vector<int>>& sizes) : modes_(sizes.size()) {
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      modes_[i].width = sizes[i][0];
      modes_[i].height = sizes[i][1];
      modes_[i].bits_per_pixel = sizes[i][2];
      modes_[i].next = i + 1 < sizes.size() ? &modes_[i + 1] : nullptr;
    }
    device_.modes = modes_.empty() ? nullptr : modes_.data();
    ExDisplay.selected_device = &device_;
  }
  // device_ dies with this object, so the global is emptied rather than left pointing at it.
  ~ModeList() { ExDisplay.selected_device = nullptr; }
  // The collector stores pointers to the modes themselves, so tests compare addresses, which also
  // tells apart two modes of equal size.
  const DisplayMode* at(std::size_t i) const { return &modes_[i]; }

 private:
  std::vector<DisplayMode> modes_;
  DisplayDevice device_;
};

TEST(FrontEndModes, OnlyModesAFrontEndCanUseAreCollectedInListOrder) {
  const ModeList list({{320, 200, 16},  {640, 480, 16}, {1024, 768, 16}, {640, 480, 24},
                       {400, 300, 16},  {800, 600, 16}, {400, 480, 8},   {512, 300, 16},
                       {320, 400, 16},  {320, 240, 8},  {960, 720, 15},  {640, 480, 32},
                       {1280, 600, 16}, {512, 384, 16}});
  CollectDisplayModes();
  // Index 0 falls out for its 200 rows, 2 and 12 for a width of 1024 or more, 3 and 11 for their
  // depth, 4 and 6 for being 400 wide, 7 for 300 rows, and 8 for being higher than wide; the 8-bit
  // mode 9 and the 15-bit mode 10 stay.
  const std::vector<std::size_t> offered = {1, 5, 9, 10, 13};
  ASSERT_EQ(FrontEndDrawing.FrontEndDisplayModeCount, static_cast<std::int32_t>(offered.size()));
  for (std::size_t i = 0; i < offered.size(); ++i)
    EXPECT_EQ(FrontEndDrawing.FrontEndDisplayModes[i], list.at(offered[i])) << i;
  EXPECT_EQ(FrontEndDrawing.FrontEndDisplayModes[offered.size()], nullptr);
  // The list is cleared before each walk.
  const ModeList none({});
  CollectDisplayModes();
  EXPECT_EQ(FrontEndDrawing.FrontEndDisplayModeCount, 0);
  EXPECT_EQ(FrontEndDrawing.FrontEndDisplayModes[0], nullptr);
}

TEST(FrontEndModes, NoMoreModesThanTheListHoldsAreKept) {
  // 300 usable modes exceed the 256 places; the walk has to stop there, as one more store would
  // land beyond the array.
  std::vector<std::vector<int>> sizes(300, {640, 480, 16});
  const ModeList list(sizes);
  CollectDisplayModes();
  EXPECT_EQ(FrontEndDrawing.FrontEndDisplayModeCount, kFrontEndDisplayModeLimit);
}

class FrontEndScreen : public SoftwareFrameTest {
 protected:
  void SetUp() override {
    SoftwareFrameTest::SetUp();
    OpenSoftware();
    FrontEndDrawing = FrontEndDrawingBlock{};
  }
  void TearDown() override {
    // A test may end with the back buffer still locked, as the copy test does, or leave early on a
    // failed ASSERT; the lock is given back before the base class tears down.
    if (ExSurfaces.back_locked) ExUnlockBackBuffer();
    SoftwareFrameTest::TearDown();
  }
};

// Two renderers: 8, 16 and 24-bit modes, then a 16-bit one.
std::int32_t ProbeTwo(RendererDescriptor* descriptor, std::int32_t, std::int32_t) {
  const RendererMode modes[4] = {{640, 480, 8}, {640, 480, 16}, {800, 600, 24}, {512, 384, 16}};
  std::memcpy(descriptor[0].name, "First", 6);
  std::memcpy(descriptor[1].name, "Second", 7);
  // Modes are written through the pointer already in descriptor 0, so the caller must have given
  // it storage before probing.
  descriptor[0].modes[0] = modes[0];
  descriptor[0].modes[1] = modes[1];
  descriptor[0].modes[2] = modes[2];
  descriptor[0].mode_count = 3;
  // The second renderer's modes start right after the first one's three, so both share one run of
  // storage without overlapping.
  descriptor[1].modes = descriptor[0].modes + 3;
  descriptor[1].modes[0] = modes[3];
  descriptor[1].mode_count = 1;
  return 2;
}

TEST_F(FrontEndScreen, TheRendererModesAreEveryModeOfMoreThanEightBits) {
  const RendererDriver kept = RendererDriverTable[kSoftwareDriverRow];
  // Only Probe is swapped, and the whole row is put back before the first ASSERT, whose early
  // return would otherwise leave the replacement in the table for later tests.
  RendererDriverTable[kSoftwareDriverRow].Probe = ProbeTwo;
  ListRendererModes();
  RendererDriverTable[kSoftwareDriverRow] = kept;
  struct Expected {
    const char* name;
    std::int32_t descriptor, mode, width, height, bits;
  };
  // First's mode 0 has 8 bits and is left out, yet the next keeps its own ModeIndex 1; Second
  // counts from 0 again.
  const Expected expected[] = {
      {"First", 0, 1, 640, 480, 16}, {"First", 0, 2, 800, 600, 24}, {"Second", 1, 0, 512, 384, 16}};
  ASSERT_EQ(FrontEndDrawing.RendererModeCount, 3);
  for (int i = 0; i < 3; ++i) {
    const RendererModeEntry& e = FrontEndDrawing.RendererModeList[i];
    EXPECT_STREQ(e.RendererName, expected[i].name);
    EXPECT_EQ(e.DescriptorIndex, expected[i].descriptor);
    EXPECT_EQ(e.ModeIndex, expected[i].mode);
    EXPECT_EQ(e.Width, expected[i].width);
    EXPECT_EQ(e.Height, expected[i].height);
    EXPECT_EQ(e.BitsPerPixel, expected[i].bits);
  }
}

std::int32_t ProbeNothing(RendererDescriptor*, std::int32_t, std::int32_t) { return 0; }

TEST_F(FrontEndScreen, WithoutRenderersABoxSaysSoAndTheListIsEmpty) {
  // A first listing with the real driver fills the list, so the zero at the end shows that the old
  // entries no longer count.
  ListRendererModes();
  ASSERT_GT(FrontEndDrawing.RendererModeCount, 0);
  const RendererDriver kept = RendererDriverTable[kSoftwareDriverRow];
  RendererDriverTable[kSoftwareDriverRow].Probe = ProbeNothing;
  testing::internal::CaptureStderr();
  ListRendererModes();
  const std::string said = testing::internal::GetCapturedStderr();
  RendererDriverTable[kSoftwareDriverRow] = kept;
  EXPECT_NE(said.find("NO RENDERERS"), std::string::npos) << said;
  EXPECT_EQ(FrontEndDrawing.RendererModeCount, 0);
}

TEST_F(FrontEndScreen, ABufferIsCopiedIntoTheLockedBackBufferOnly) {
  std::vector<std::uint16_t> buffer(640 * 480);
  // Neighbouring pixels differ by 7 and the 16-bit pattern repeats only after 65536 pixels, over
  // 102 rows, so a row copied to the wrong place shows: row 0 starts with 1, row 1 with 4481.
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint16_t>(i * 7 + 1);
  CopyFrontEndBuffer(buffer.data());  // not locked: nothing to copy into
  ASSERT_EQ(LockFrontEndBackBuffer(), 1);
  CopyFrontEndBuffer(nullptr);
  CopyFrontEndBuffer(buffer.data());
  const ddraw::DDSURFACEDESC& desc = FrontEndDrawing.BackBufferDesc;
  ASSERT_EQ(static_cast<void*>(FrontEndDrawing.BackBufferPixels), desc.lpSurface);
  for (int row : {0, 1, 240, 479}) {
    const auto* line = reinterpret_cast<const std::uint16_t*>(
        static_cast<const std::uint8_t*>(desc.lpSurface) + row * desc.lPitch);
    EXPECT_EQ(std::memcmp(line, &buffer[static_cast<std::size_t>(row * 640)], 1280), 0) << row;
  }
}

TEST_F(FrontEndScreen, TheDrawBufferTakesTheRasterisersRows) {
  std::vector<std::uint16_t> buffer(640 * 480);
  FrontEndState.FrontEndDrawBuffer = nullptr;
  SelectFrontEndDrawBuffer();  // none: the rows stay
  FrontEndState.FrontEndDrawBuffer = buffer.data();
  SelectFrontEndDrawBuffer();
  ASSERT_EQ(RenderGlobals.FrameRows.size(), 480u);
  EXPECT_EQ(RenderGlobals.FrameRows[0], reinterpret_cast<std::uint8_t*>(buffer.data()));
  EXPECT_EQ(RenderGlobals.FrameRows[479], reinterpret_cast<std::uint8_t*>(&buffer[479 * 640]));
  EXPECT_EQ(RasterTarget.pitch, 1280);
  EXPECT_EQ(RasterTarget.surface, reinterpret_cast<std::uint8_t*>(buffer.data()));
  // After another pass pointed the rasteriser elsewhere, the same buffer
  // takes it back.
  ASSERT_NE(Renderer.hwfpBufferLock(), 0);
  Renderer.hwfpBufferUnlock();
  SelectFrontEndDrawBuffer();
  EXPECT_EQ(RenderGlobals.FrameRows[0], reinterpret_cast<std::uint8_t*>(buffer.data()));
  EXPECT_EQ(RasterTarget.surface, reinterpret_cast<std::uint8_t*>(buffer.data()));
  FrontEndState = FrontEndStateBlock{};
}

// The front end's font, recording each glyph drawn: where, from which
// texel column (the glyph's number in the fixture's table) and page.
struct DrawnGlyph {
  std::int32_t x, glyph, page;
  float z;
};
class RecordingFont : public BlittedTextFont {
 public:
  using BlittedTextFont::BlittedTextFont;
  // Nothing is rendered; only the left edge, the glyph's texel column, the page and z are kept,
  // which is what the tests below compare.
  void DrawGlyph(float z, std::int32_t x0, std::int32_t, std::int32_t, std::int32_t,
                 std::int32_t u0, std::int32_t, std::int32_t, std::int32_t, std::int32_t page_id,
                 std::uint32_t) override {
    drawn.push_back({x0, u0, page_id, z});
  }
  std::vector<DrawnGlyph> drawn;

 protected:
  bool GlyphFits(std::int32_t, const GlyphRect&, const GlyphRect&) const override { return true; }
};

class FrontEndTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Text 0 is AB and text 1 is HELLO; team 3 is mapped to text 1 below, while custom team 660
    // gets AB as a name string, so the two sources can't be mistaken for each other.
    folder_.WriteTexts("fetext", {font_test::Glyphs("AB"), font_test::Glyphs("HELLO")});
    const std::string table = folder_.WriteTable("plain");
    auto font = std::make_unique<RecordingFont>("fetext");
    // All nine pages use the same table, so the recorded page number, not the glyphs, tells which
    // one a text was drawn in.
    for (int page = 0; page < 9; ++page) font->AddPage(page, table.c_str(), false);
    // The raw pointer is taken before the move, as FrontEndFonts owns the font from then on; it is
    // valid until the font is reset there.
    font_ = font.get();
    FrontEndFonts.FrontEndFont = std::move(font);
    FrontEndFonts.TeamNameTextIds[3] = 1;
    TeamNames.TeamLongNames[660] = "AB";
  }
  void TearDown() override {
    FrontEndFonts = FrontEndFontsBlock{};
    TeamNames = DefaultTeamNames();
    CompetitionProgress = CompetitionProgressBlock{};
    LeagueSeason = LeagueSeasonBlock{};
    FrontEndState = FrontEndStateBlock{};
  }
  // Reading also empties the record, so the next check sees only its own glyphs; look at drawn
  // itself first when x, page or z matter.
  std::vector<std::int32_t> GlyphsDrawn() {
    std::vector<std::int32_t> glyphs;
    for (const DrawnGlyph& g : font_->drawn) glyphs.push_back(g.glyph);
    font_->drawn.clear();
    return glyphs;
  }
  // The expected text goes through the font's own mapping, which ends with a 0, so it is compared
  // as glyph numbers, not characters.
  std::vector<std::int32_t> GlyphsOf(const char* text) {
    std::vector<std::int32_t> glyphs;
    for (const std::uint8_t* g = font_->MapString(text); *g; ++g) glyphs.push_back(*g);
    return glyphs;
  }

  font_test::FontFolder folder_;
  RecordingFont* font_ = nullptr;
};

TEST_F(FrontEndTexts, DatabaseTeamsAreTheirTextsCustomTeamsTheirNames) {
  font_->SelectPage(2);
  PrintTeamName(100, 50, 3, 3);
  EXPECT_EQ(GlyphsDrawn(), GlyphsOf("HELLO"));
  PrintTeamName(100, 50, 3, 660);
  ASSERT_EQ(font_->drawn.size(), 2u);
  EXPECT_EQ(font_->drawn[0].page, 2) << "the page in use";
  EXPECT_EQ(font_->drawn[0].z, 3.0f) << "the scale is the glyph z";
  EXPECT_EQ(GlyphsDrawn(), GlyphsOf("AB"));
  PrintTeamName(100, 50, 3, 661);  // a custom team without a name
  PrintTeamName(100, 50, 3, kTeamIdCount);
  PrintTeamName(100, 50, 3, -1);
  EXPECT_TRUE(font_->drawn.empty());
}

TEST_F(FrontEndTexts, AlignedNamesEndAtOrCentreOnTheirX) {
  PrintTeamName(100, 50, 1, 3);
  // This plain print from x 100 is the reference; the aligned calls below choose their x so that
  // the first glyph must land on the same spot.
  const std::int32_t first_x = font_->drawn.front().x;
  font_->drawn.clear();
  const std::int32_t width = GetTeamNameWidth(3);
  ASSERT_GT(width, 0);
  DrawTeamNameAligned(100 + width, 50, 1, 3, 2, 6);
  EXPECT_EQ(font_->drawn.front().x, first_x);
  EXPECT_EQ(font_->drawn.front().page, 6) << "drawn in the page asked for";
  EXPECT_EQ(font_->CurrentPage, 6);
  font_->drawn.clear();
  // Halving here rounds the same way as in the code, so an odd width cancels out: 45 adds 22 and
  // takes 22 away.
  DrawTeamNameAligned(100 + width / 2, 50, 1, 3, 1, 6);
  EXPECT_EQ(font_->drawn.front().x, first_x);
  font_->drawn.clear();
  DrawTeamNameAligned(100, 50, 1, 3, 0, 6);
  EXPECT_EQ(font_->drawn.front().x, first_x);
}

TEST_F(FrontEndTexts, TeamNamesStartAtOrEndAtTheirXInTheCurrentPage) {
  font_->SelectPage(2);
  const std::int32_t hello = GetTeamNameWidth(3), ab = GetTeamNameWidth(660);
  ASSERT_GT(ab, 0);
  ASSERT_GT(hello, ab);
  const struct {
    int team, align, x;
    std::size_t glyphs;
  } cases[] = {{3, 1, 200, 5},         {3, 0, 200 - hello, 5}, {660, 1, 200, 2},
               {660, 2, 200 - ab, 2}, {kTeamIdCount, 1, 0, 0}, {-1, 1, 0, 0}};
  for (const auto& c : cases) {
    DrawTeamName(200, 60, 3, c.team, c.align);
    ASSERT_EQ(font_->drawn.size(), c.glyphs) << c.team;
    if (font_->drawn.empty()) continue;
    EXPECT_EQ(font_->drawn[0].x, c.x) << c.team << " align " << c.align;
    EXPECT_EQ(font_->drawn[0].page, 2) << "the page in use";
    EXPECT_EQ(font_->drawn[0].z, 3.0f);
    font_->drawn.clear();
  }
  // This destroys the font, so font_ must not be used after it.
  FrontEndFonts.FrontEndFont.reset();
  DrawTeamName(200, 60, 3, 3, 0);  // without the font: nothing, and no fault
}

TEST_F(FrontEndTexts, TheSeasonCaptionCountsWeeksFromOne) {
  LeagueSeason.SeasonYear = 1998;
  LeagueSeason.SeasonWeek = 2;
  DrawYearAndWeek();
  ASSERT_FALSE(font_->drawn.empty());
  EXPECT_EQ(font_->drawn.front().page, 4);
  EXPECT_EQ(GlyphsDrawn(), GlyphsOf("YEAR 1998, WEEK 3"));
}

TEST_F(FrontEndTexts, TheStageCaptionNamesTheRoundByTheTeamsLeft) {
  struct Case {
    std::int32_t game, teams, stage;
    const char* caption;  // null: none
  };
  // 16 is the fourth entry of the round table and so ROUND 3; 3 and 128 aren't in it. The mini
  // league names no round but still needs a number from the table, here 32.
  const Case cases[] = {
      {GAME_KNOCKOUT_CUP, 2, 0, "FINAL"},
      {GAME_KNOCKOUT_CUP, 16, 0, "ROUND 3"},
      {GAME_KNOCKOUT_CUP, 64, 0, "ROUND 1"},
      {GAME_CUSTOM_KNOCKOUT_STAGE, 8, 1, "STAGE 2 - QUARTER FINALS"},
      {GAME_CUSTOM_KNOCKOUT_STAGE, 4, 0, "STAGE 1 - SEMI FINALS"},
      {GAME_CUSTOM_LEAGUE_STAGE, 32, 2, "STAGE 3 - MINI LEAGUE"},
      {GAME_KNOCKOUT_CUP, 3, 0, nullptr},
      {GAME_KNOCKOUT_CUP, 128, 0, nullptr},
      {GAME_FRIENDLY, 2, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.game << " " << c.teams);
    FrontEndState.CurrentGameType = c.game;
    CompetitionProgress.TeamsRemaining = c.teams;
    CompetitionProgress.CurrentStage = c.stage;
    DrawStageCaption();
    EXPECT_EQ(GlyphsDrawn(), c.caption ? GlyphsOf(c.caption) : std::vector<std::int32_t>{});
  }
}

}  // namespace
