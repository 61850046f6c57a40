/*
 * Draws with the software renderer's 2D slots and checks the result pixel by pixel, once in 5:6:5
 * and once in 5:5:5. The fixture opens the driver, writes a small two-letter texture into the
 * global texture store and clears its placement and page afterwards. A test typically calls
 * NewFrame for a frame of one known colour, draws, then reads single pixels, counts a colour over
 * the whole frame or compares frame hashes. Deferred polygons and depth-sorted quads are checked
 * as packets in the ordering table, which swStartFrame has to empty first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "render/ordering_table.h"
#include "render/software_driver.h"
#include "render/software_frame_test_support.h"
#include "render/texture_store.h"

namespace {

constexpr int kGlyphTim = 5;
constexpr int kGlyphPage = 2;
constexpr int kGlyphX = 16;  // the TIM's place in its page
constexpr int kGlyphY = 32;
constexpr std::uint8_t kInk = 7;  // the glyph's colour index; 0 around it
// Both palette words differ from the four text colours, so a pixel tells which colour table the
// draw went through.
constexpr std::uint16_t kTimInk = 0x1234;
constexpr std::uint16_t kTimPaper = 0x0BAD;

// An 8 x 8 "A" and "B", side by side in the TIM.
constexpr const char* kGlyphRows[8] = {
    "..##....####....", ".#..#...#...#...", "#....#..#...#...", "#....#..####....",
    "######..#...#...", "#....#..#...#...", "#....#..####....", "................"};

class Software2D : public SoftwareFrameTest, public testing::WithParamInterface<std::int32_t> {
 protected:
  void SetUp() override {
    SoftwareFrameTest::SetUp();
    OpenSoftware(GetParam());
    PlaceGlyphTim();
  }
  // TextureStore is global and outlives the test, so the placement record and the page's texels
  // are reset before the base fixture closes down.
  void TearDown() override {
    TextureStore.TimPlacement[kGlyphTim] = TimPlacementRecord{};
    std::memset(TexturePage(kGlyphPage), 0, kTexturePageBytes);
    SoftwareFrameTest::TearDown();
  }

  // A fresh frame of one colour, locked.
  void NewFrame(std::uint16_t colour) {
    // A test may ask for several frames in a row; the one still open is ended before the next
    // begins.
    if (SoftwareDriver.locked) EndFrame();
    BeginFrame(colour);
  }

  bool Is565() const { return GetParam() == PIXEL_FORMAT_565; }
  // The expected half blend of source s over destination d. The mask clears the lowest bit of each
  // channel, so that the shift by one cannot carry a bit into the channel below. White over black
  // in 5:6:5 gives 0xF7DE >> 1 = 0x7BEF: 31, 63, 31 become 15, 31, 15. Each side is halved before
  // the sum, so two odd values lose one: white over white gives 30, not 31.
  std::uint16_t Half(std::uint16_t s, std::uint16_t d) const {
    const std::uint32_t m = Is565() ? 0xF7DE : 0x7BDE;
    return static_cast<std::uint16_t>(((s & m) >> 1) + ((d >> 1) & (m >> 1)));
  }

  // Writes the glyphs at the TIM's place in its page, one byte a texel and 256 bytes a row, and
  // fills its palette. Tests call it again to change only the transparent flag.
  static void PlaceGlyphTim(std::uint8_t transparent = 1) {
    TimPlacementRecord& p = TextureStore.TimPlacement[kGlyphTim];
    p = TimPlacementRecord{};
    p.x = kGlyphX;
    p.y = kGlyphY;
    p.width = 16;
    p.height = 8;
    p.page = kGlyphPage;
    p.transparent = transparent;
    std::uint8_t* page = TexturePage(kGlyphPage);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 16; ++c)
        page[(kGlyphY + r) * 256 + kGlyphX + c] = kGlyphRows[r][c] == '#' ? kInk : 0;
    // Index 0 gets a visible colour too. When it is drawn it shows as kTimPaper, and when it is
    // keyed out the background stays, so the two cases cannot be confused.
    for (std::uint16_t& entry : TextureStore.TimPalettes[kGlyphTim]) entry = kTimPaper;
    TextureStore.TimPalettes[kGlyphTim][kInk] = kTimInk;
  }

  // Counts over the whole frame, so a stray pixel far from the expected shape changes the result
  // as well.
  std::size_t CountPixels(std::uint16_t value) {
    std::size_t n = 0;
    for (int row = 0; row < kHeight; ++row)
      for (int x = 0; x < kWidth; ++x) n += Pixel(x, row) == value;
    return n;
  }
};

TEST_P(Software2D, RectanglesCoverTheirRowsCountedFromTheTop) {
  NewFrame(0);
  swDrawRect(0, 10, 20, 30, 40, 0xFFFFFF);
  const std::uint16_t white = ConvertColour(0xFFFFFF);
  EXPECT_EQ(Pixel(10, 20), white);
  // The right and bottom edges are exclusive: columns 10 to 29 and rows 20 to 39 are filled, which
  // makes 20 x 20 pixels.
  EXPECT_EQ(Pixel(29, 39), white);
  EXPECT_EQ(Pixel(30, 39), 0);
  EXPECT_EQ(Pixel(29, 40), 0);
  EXPECT_EQ(Pixel(10, 19), 0);
  EXPECT_EQ(CountPixels(white), 20u * 20u);

  // The translucent rectangle is a half blend whatever the alphas.
  swDrawRectAlpha(0, 20, 30, 50, 60, 0, 0, 0, 0, 0x00FF00);
  const std::uint16_t green = ConvertColour(0x00FF00);
  // One sample lies where both rectangles overlap and one where only the second covers the black
  // background. The third, at row 25, lies above the second and right of the first.
  EXPECT_EQ(Pixel(25, 35), Half(green, white));
  EXPECT_EQ(Pixel(45, 55), Half(green, 0));
  EXPECT_EQ(Pixel(45, 25), 0);
}

TEST_P(Software2D, GouraudRectangleTakesEachCornersColour) {
  NewFrame(0);
  const std::uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF;
  // The colours go clockwise from the upper-left corner: upper left, upper right, lower right,
  // lower left.
  swDrawRectGouraud(0, 100, 100, 164, 164, red, green, blue, white);
  // The pixels next to the corners hold nearly their corner's colour.
  auto channels = [&](std::uint16_t p) {
    // Green has six bits in 5:6:5; shifting by 6 instead of 5 drops its lowest one, so each
    // channel runs from 0 to 31 in both formats.
    return Is565() ? std::vector<int>{p >> 11, (p >> 6) & 31, p & 31}
                   : std::vector<int>{p >> 10, (p >> 5) & 31, p & 31};
  };
  auto near = [&](int x, int row, std::vector<int> want) {
    const std::vector<int> got = channels(Pixel(x, row));
    // A tolerance of one step allows for the interpolation: the sampled pixel lies next to the
    // corner, not exactly on it.
    for (int ch = 0; ch < 3; ++ch)
      EXPECT_NEAR(got[ch], want[ch], 1) << "channel " << ch << " at " << x << "," << row;
  };
  near(100, 100, {31, 0, 0});
  near(163, 100, {0, 31, 0});
  near(163, 163, {0, 0, 31});
  near(100, 163, {31, 31, 31});
  EXPECT_EQ(Pixel(99, 120), 0);
}

// Colour index 0 is transparent when the TIM says so; the four text colours
// draw every other texel in their one colour, other colours use the TIM's.
TEST_P(Software2D, TexturedRectangleChoosesItsColourTableAndKey) {
  const std::uint16_t paper = 0x5555;
  const std::uint16_t red = Is565() ? 0xFA08 : 0x7D08;
  const std::uint16_t yellow = Is565() ? 0xFFE0 : 0x7FE0;
  const std::uint16_t blue = Is565() ? 0x421F : 0x211F;
  // Each case gives the colour asked for, the TIM's transparent flag, and the pixels expected on
  // and around the glyph. 0xAAFF4040 still counts as the red text colour, so the top byte does not
  // matter. 0x123456 is no text colour and falls back to the TIM's palette. With the flag at 0,
  // red fills the whole rectangle, because all 256 entries of a text table hold the same colour.
  struct Case {
    std::uint32_t colour;
    std::uint8_t transparent;
    std::uint16_t ink, around;
  } cases[] = {
      {0xFF4040, 1, red, paper},        {0x00FFFF00, 1, yellow, paper},
      {0x4040FF, 1, blue, paper},       {0x000000, 1, 0, paper},
      {0xAAFF4040, 1, red, paper},      {0x123456, 1, kTimInk, paper},
      {0xFF4040, 0, red, red},          {0x123456, 0, kTimInk, kTimPaper},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.colour << " transparent " << int(c.transparent));
    PlaceGlyphTim(c.transparent);
    NewFrame(paper);
    // Sixteen by eight texels go onto sixteen by eight pixels, so each pixel can be compared with
    // one character of kGlyphRows.
    swDrawRectTex(0, 40, 30, 56, 38, 0, 0, 16, 8, kGlyphTim, c.colour);
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 16; ++col)
        ASSERT_EQ(Pixel(40 + col, 30 + r), kGlyphRows[r][col] == '#' ? c.ink : c.around)
            << col << "," << r;
    // The neighbours just left, right and below must keep the background.
    EXPECT_EQ(Pixel(39, 30), paper);
    EXPECT_EQ(Pixel(56, 30), paper);
    EXPECT_EQ(Pixel(40, 38), paper);
  }
}

TEST_P(Software2D, TexturedRectangleReadsTheTimsPlaceAndRoundsItsTexels) {
  NewFrame(0);
  // Twice the size: each texel two pixels; from texel column 8 the "B".
  swDrawRectTex(0, 0, 0, 16, 16, 8, 0, 16, 8, kGlyphTim, 0xFF4040);
  std::string got;
  // Every second pixel is read in both directions, which gives one sample per texel of the doubled
  // glyph: 16 pixels over 8 texels.
  for (int r = 0; r < 16; r += 2) {
    for (int c = 0; c < 16; c += 2) got += Pixel(c, r) ? '#' : '.';
    got += '\n';
  }
  std::string want;
  for (const char* row : kGlyphRows) want += std::string(row + 8, 8) + "\n";
  EXPECT_EQ(got, want);

}

TEST_P(Software2D, WhatCannotBeDrawnDrawsNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  NewFrame(0x0101);
  // Each refused call below must leave this hash as it is, so one comparison at the end covers
  // them all.
  const std::uint64_t untouched = FrameHash();
  // The first two calls use the numbers just outside the TIM table, -1 and kTimLimit. The next
  // three spoil a texture coordinate; 1e9 is finite but far beyond a page 256 texels wide.
  swDrawRectTex(0, 0, 0, 16, 8, 0, 0, 16, 8, -1, 0xFF4040);
  swDrawRectTex(0, 0, 0, 16, 8, 0, 0, 16, 8, kTimLimit, 0xFF4040);
  swDrawRectTex(0, 0, 0, 16, 8, nan, 0, 16, 8, kGlyphTim, 0xFF4040);
  swDrawRectTex(0, 0, 0, 16, 8, 0, 0, inf, 8, kGlyphTim, 0xFF4040);
  swDrawRectTex(0, 0, 0, 16, 8, 0, 0, 1e9f, 8, kGlyphTim, 0xFF4040);
  // The upper-left corner must come first.
  swDrawRectTex(0, 16, 8, 0, 0, 0, 0, 16, 8, kGlyphTim, 0xFF4040);
  // The rectangle overlaps the screen, yet it is refused whole instead of being clipped, because
  // its left edge is at -33554432.
  swDrawRect(0, -(1 << 25), 0, 100, 100, 0xFFFFFF);
  // This is 2 to the power of 25, which a float holds exactly.
  const float big = 16777216.0f * 2;
  const float triangles[][6] = {{0, 0, 100, 0, nan, 100},
                                {0, 0, 100, 0, inf, 100},
                                {0, 0, 100, 0, 50, big},
                                {-big, 0, 100, 0, 50, 100}};
  for (const auto& t : triangles) {
    // Each triangle goes through both the opaque and the blended drawing, since alpha 0xFF and
    // 0x80 take different ways.
    swDrawPoly2D(0, 3, t, 0xFFFFFFFF, 0, 0);
    swDrawPoly2D(0, 3, t, 0x80FFFFFF, 1, 0);
  }
  // With a count of 2, only the first four numbers belong to the polygon and they are finite, so
  // here the count alone is the reason to draw nothing.
  swDrawPoly2D(0, 2, triangles[0], 0xFFFFFFFF, 0, 0);
  swDrawPoly2D(0, -4, triangles[0], 0xFFFFFFFF, 0, 0);
  const float good[4] = {0, 0, 0, 0}, beyond[4] = {big, 10, 0, 0}, odd[4] = {10, nan, 0, 0};
  // The x and y are drawable; the infinite third number is enough to drop the line.
  const float endless_depth[4] = {10, 10, inf, 0};
  swDrawLine(good, beyond, 0xFFFFFF, 0);
  swDrawLine(odd, good, 0xFFFFFF, 0);
  swDrawLine(good, endless_depth, 0xFFFFFF, 0);
  EXPECT_EQ(FrameHash(), untouched);
  // The same calls with drawable values do draw.
  swDrawPoly2D(0, 3, std::vector<float>{0, 0, 100, 0, 50, 100}.data(), 0xFFFFFFFF, 0, 0);
  // Without this check the test would also pass if the driver drew nothing at all.
  EXPECT_NE(FrameHash(), untouched);
}

TEST_P(Software2D, Polygon2DIsOpaqueOnlyAtFullAlpha) {
  const std::uint16_t back = ConvertColour(0x204060);
  const float square[8] = {10, 10, 30, 10, 30, 30, 10, 30};
  NewFrame(back);
  swDrawPoly2D(0, 4, square, 0xFFC08040, 1, 0);  // the translucent flag is not read
  EXPECT_EQ(Pixel(20, 20), ConvertColour(0xC08040));
  NewFrame(back);
  // Alpha 0 does not make the polygon invisible: each alpha below 0xFF gives the same half blend.
  swDrawPoly2D(0, 4, square, 0x00C08040, 0, 0);
  EXPECT_EQ(Pixel(20, 20), Half(ConvertColour(0xC08040), back));
  // The square from 10 to 30 covers 400 pixels, with the far edges left out as for rectangles.
  EXPECT_EQ(CountPixels(Half(ConvertColour(0xC08040), back)), 20u * 20u);
}

// An octagon has more points than one clipped rasteriser primitive may:
// it is drawn in pieces, and each pixel it covers is blended once, also
// where the window cuts it.
TEST_P(Software2D, ALargePolygonIsDrawnInPiecesBlendedOnce) {
  const std::uint16_t back = ConvertColour(0x404040);
  const std::uint16_t colour = ConvertColour(0xFFFF00);
  // The shifts put the centre at x = 200, 50 and 660. The first fits on the screen, the second
  // reaches to about -96 and the third to about 805.
  for (float dx : {0.0f, -150.0f, 460.0f}) {
    SCOPED_TRACE(dx);
    std::vector<float> octagon;
    for (int i = 0; i < 8; ++i) {
      const double a = (i + 0.3) * 3.14159265358979 / 4;
      // Rounding down to whole numbers keeps later truncation to integers from moving a corner, so
      // both ways of drawing below get the same shape.
      octagon.push_back(dx + 200.0f + static_cast<float>(std::floor(150 * std::cos(a))));
      octagon.push_back(240.0f + static_cast<float>(std::floor(150 * std::sin(a))));
    }
    NewFrame(back);
    swDrawPoly2D(0, 8, octagon.data(), 0x80FFFF00, 1, 0);
    const std::size_t blended = CountPixels(Half(colour, back));
    // Every pixel must be either blended once or untouched. A pixel blended twice matches neither:
    // in 5:6:5 the red channel goes from 8 to 19 after one blend and to 24 after two.
    EXPECT_EQ(blended + CountPixels(back), static_cast<std::size_t>(kWidth * kHeight));
    EXPECT_GT(blended, 10000u);
    if (dx != 0) continue;
    // The whole octagon lies on the screen: the rasteriser may draw it in
    // one unclipped call, which covers the same pixels.
    NewFrame(back);
    std::vector<RasterVertex> v;
    // The rasteriser counts y up from the bottom, so the rows are turned over here as the 2D slots
    // do it.
    for (int i = 0; i < 8; ++i)
      v.push_back(RasterVertex{static_cast<std::int32_t>(octagon[2 * i]),
                               kHeight - static_cast<std::int32_t>(octagon[2 * i + 1]), 0, 0, 0, 0,
                               0, 0, 0});
    DrawRasterPrimitive(v.data(), 8, nullptr, nullptr, nullptr, colour, kRasterNoClip);
    // A gap between the pieces would still count as background in the sum above; comparing with
    // the single call catches it.
    EXPECT_EQ(CountPixels(colour), blended);
  }
}

TEST_P(Software2D, DeferredPolygonBecomesAFanOfFlatPacketsInItsBucket) {
  // Empties the ordering table, so the packet counts below start from 0.
  swStartFrame();
  const float pentagon[10] = {100, 100, 200, 110, 220, 200, 150, 260, 90.7f, 190.2f};
  // Five points make a fan of three triangles. Alpha 0x20 is ignored on this path.
  swDrawPoly2D(0, 5, pentagon, 0x20FF0000, 1, 1);
  EXPECT_EQ(OrderingTable.write_position, 3);
  std::vector<const OrderingPacket*> chain;
  for (const OrderingPacket* p = OrderingTable.heads[kDeferred2DBucket]; p; p = p->next)
    chain.push_back(p);
  ASSERT_EQ(chain.size(), 3u);
  // Inserted at the head: the last triangle of the fan comes first.
  for (int i = 0; i < 3; ++i) {
    const OrderingPacket& p = *chain[2 - i];
    EXPECT_EQ(p.kind, PACKET_F3);
    EXPECT_EQ(p.vertex_count, 3);
    EXPECT_EQ(p.colour, ConvertColour(0xFF0000)) << "deferred polygons are opaque";
    // The triangles share point 0: points 0 1 2, then 0 2 3, then 0 3 4.
    const int points[3] = {0, i + 1, i + 2};
    for (int k = 0; k < 3; ++k) {
      // Coordinates are truncated, not rounded: 90.7 becomes 90, and row 190.2 becomes y = kHeight
      // - 190.
      EXPECT_EQ(p.vertices[k].x, static_cast<int>(pentagon[2 * points[k]]));
      EXPECT_EQ(p.vertices[k].y, kHeight - static_cast<int>(pentagon[2 * points[k] + 1]));
    }
  }
  // Two points span no triangle, so no packet is added.
  swDrawPoly2D(0, 2, pentagon, 0xFFFF0000, 0, 1);
  EXPECT_EQ(OrderingTable.write_position, 3);

  // Drawn late in the frame, over what is sorted farther.
  NewFrame(0);
  // The flush draws into the frame buffer, so a locked frame has to be open by now. The packets
  // queued before NewFrame are still in the table.
  swEndFrame();
  EXPECT_EQ(Pixel(150, 150), ConvertColour(0xFF0000));
}

TEST_P(Software2D, TexturedQuadIsSortedByDepthWhenItFacesTheViewer) {
  PrimFT4 record{};
  const std::uint8_t texels[8] = {0, 0, 16, 0, 16, 8, 0, 8};
  std::memcpy(record.texels, texels, sizeof texels);
  record.texture = kGlyphPage;
  record.clut = TextureStore.TimPalettes[kGlyphTim];
  // y counts upward: (10, 100) is the upper-left corner.
  const ScreenVertex facing[4] = {{10.9f, 100.5f}, {42, 100}, {42, 84}, {10, 84}};
  // The same four corners in the opposite order, which turns the quad's back to the viewer.
  const ScreenVertex away[4] = {{10, 100}, {10, 84}, {42, 84}, {42, 100}};
  swStartFrame();
  // Each of these four calls differs from the accepted one below in a single respect: too small a
  // depth, the wrong winding, a depth that is not a number, and a page number one past the last.
  swDraw2DFT4(facing, &record, 0, 256.0f);
  swDraw2DFT4(away, &record, 0, 1000.0f);
  swDraw2DFT4(facing, &record, 0, std::numeric_limits<float>::quiet_NaN());
  record.texture = kTexturePageCount;
  swDraw2DFT4(facing, &record, 0, 1000.0f);
  EXPECT_EQ(OrderingTable.write_position, 0);
  record.texture = kGlyphPage;
  swDraw2DFT4(facing, &record, 0, 1000.0f);
  ASSERT_EQ(OrderingTable.write_position, 1);
  const OrderingPacket* p = OrderingTable.heads[BucketOfDepth(1000.0f)];
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->kind, PACKET_FT4);
  EXPECT_EQ(p->vertex_count, 4);
  // The position is truncated, 10.9 to 10 and 100.5 to 100. Unlike in the 2D polygons, y is not
  // turned over, as it already counts upward.
  EXPECT_EQ(p->vertices[0].x, 10);
  EXPECT_EQ(p->vertices[0].y, 100);
  // Texel coordinates are stored in 16.16 fixed point.
  EXPECT_EQ(p->vertices[2].u, 16 << 16);
  EXPECT_EQ(p->vertices[2].v, 8 << 16);
  EXPECT_EQ(p->texture, TexturePage(kGlyphPage));
  EXPECT_EQ(p->clut, record.clut);
}

// A line plots pixels where a polygon's y is an edge between rows: the
// point given at row 20 is plotted in the row above it.
TEST_P(Software2D, LineRunsBetweenItsPointsTruncated) {
  NewFrame(0);
  const float from[4] = {10.9f, 20.9f, 5, 0}, to[4] = {30, 20, 5, 0};
  swDrawLine(from, to, 0x00FF00, 0);
  const std::uint16_t green = ConvertColour(0x00FF00);
  // Both points truncate to row 20, and RowToY gives kHeight - 20. Counted from the bottom
  // starting at 0, that pixel row is number 19 from the top.
  EXPECT_EQ(Pixel(10, 19), green);
  EXPECT_EQ(Pixel(29, 19), green);
  EXPECT_EQ(Pixel(30, 19), 0) << "the end point is not plotted";
  EXPECT_EQ(CountPixels(green), 20u);
}

// Everything the 2D slots draw, in one frame.
TEST_P(Software2D, GoldenFrame) {
  NewFrame(ConvertColour(0x182838));
  swDrawRect(0, 20, 20, 180, 120, 0xD02020);
  swDrawRectAlpha(0, 100, 70, 260, 170, 255, 255, 255, 255, 0xFFFFFF);
  swDrawRectGouraud(0, 300, 20, 620, 170, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF);
  // Glyphs, three times the size, on a light strip so the black shows.
  swDrawRect(0, 20, 190, 620, 250, 0xC0C0C0);
  const std::uint32_t inks[5] = {0xFF4040, 0xFFFF00, 0x4040FF, 0x000000, 0x123456};
  // Each glyph pair fills 96 x 48 pixels, six a texel in both directions. The last one ends at 30
  // + 4 * 118 + 96 = 598, inside the strip.
  for (int i = 0; i < 5; ++i)
    swDrawRectTex(0, 30 + i * 118, 196, 30 + i * 118 + 96, 244, 0, 0, 16, 8, kGlyphTim, inks[i]);
  const float hexagon[12] = {120, 270, 200, 300, 200, 380, 120, 410, 40, 380, 40, 300};
  swDrawPoly2D(0, 6, hexagon, 0xFF20C040, 0, 0);
  std::vector<float> octagon;
  for (int i = 0; i < 8; ++i) {
    const double a = (i + 0.5) * 3.14159265358979 / 4;
    octagon.push_back(static_cast<float>(200 + 90 * std::cos(a)));
    octagon.push_back(static_cast<float>(360 + 90 * std::sin(a)));
  }
  // The octagon overlaps the hexagon's right part, so the blend falls on a drawn colour as well as
  // on the background.
  swDrawPoly2D(0, 8, octagon.data(), 0x80E0E020, 1, 0);
  for (int i = 0; i < 12; ++i) {
    const double a = i * 3.14159265358979 / 6;
    const float centre[4] = {480, 360, 0, 0};
    const float end[4] = {static_cast<float>(480 + 100 * std::cos(a)),
                          static_cast<float>(360 + 100 * std::sin(a)), 0, 0};
    swDrawLine(centre, end, i % 2 ? 0xFFFFFF : 0xFF8000, 0);
  }
  EndFrame();
  // The expected hash differs by format because the pixel words do. A change to even one pixel of
  // any shape above should show up here.
  ExpectFrame(std::string("software_2d_") + PixelFormatName(GetParam()),
              GetParam() == PIXEL_FORMAT_565 ? 0xCB8953F6252E7A33ull : 0x59B7293688371F3Full);
}

INSTANTIATE_TEST_SUITE_P(Formats, Software2D, testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555),
                         [](const auto& p) { return PixelFormatName(p.param); });

}  // namespace
