/*
 * Pins the rasteriser's pixels and some of its intermediate values against worked-out
 * expectations. A drawing test builds a RasterTestTarget, which binds itself as the global target,
 * sends vertices through Draw and then reads single pixels, a text picture or a count. Several
 * clip tests call RasterClipWindow directly, and the first group checks reciprocals and one edge
 * step without drawing. Many pages and tables hold values computed from their own index, so that a
 * wrong lookup shows as a wrong number. Since target, window and walker are global, drawing lands
 * in whichever target was bound last.
 */
#include "render/rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "render/raster_internal.h"
#include "render/raster_test_support.h"

namespace {

constexpr std::uint32_t kFlat = 0;  // polygon, clipped, polygon edges

// Takes the vertices by value so that calls can pass braced lists, and passes their number on as
// count, including 0. The pointers default to null, so a test names just the ones its type reads.
void Draw(std::vector<RasterVertex> v, std::uint32_t flags, std::uint32_t colour = 0,
          const void* texture = nullptr, const void* table = nullptr, const void* clut = nullptr) {
  DrawRasterPrimitive(v.data(), static_cast<std::uint32_t>(v.size()), texture, table, clut, colour,
                      flags);
}

// Reversing the list flips the winding while keeping the same outline.
std::vector<RasterVertex> Reversed(std::vector<RasterVertex> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

// --- reciprocals and gradients -------------------------------------------

TEST(RasterReciprocals, TableAndHalving) {
  // Entries 0 and 1 are pinned at zero. From 2 on, the values checked are 0xFFFFFFFF / n rounded
  // down: 3 gives 1431655765 and 255 gives 16843009.
  EXPECT_EQ(ReciprocalTable[0], 0u);
  EXPECT_EQ(ReciprocalTable[1], 0u);
  EXPECT_EQ(ReciprocalTable[2], 0x7FFFFFFFu);
  EXPECT_EQ(ReciprocalTable[3], 1431655765u);
  EXPECT_EQ(ReciprocalTable[255], 16843009u);
  EXPECT_EQ(ReciprocalInt(255), ReciprocalTable[255]);
  // Past the table, the divisor is halved until it fits and the entry is shifted back by as many
  // places: 640 to 320 to 160 is two halvings. An odd divisor rounds up, so 257 uses entry 129.
  EXPECT_EQ(ReciprocalInt(640), ReciprocalTable[160] >> 2);
  EXPECT_EQ(ReciprocalInt(257), ReciprocalTable[129] >> 1);
  EXPECT_EQ(ReciprocalInt(256), ReciprocalTable[128] >> 1);
  EXPECT_EQ(ReciprocalFloat(0), 0.0f);
  // Small divisors give the value to six decimals, not the nearest float to 1/3; 300 lies beyond
  // the 256 entries and gives the true quotient.
  EXPECT_EQ(ReciprocalFloat(3), 0.333333f);
  EXPECT_EQ(ReciprocalFloat(7), 0.142857f);
  EXPECT_EQ(ReciprocalFloat(255), 0.003922f);
  EXPECT_EQ(ReciprocalFloat(300), 1.0f / 300.0f);
}

TEST(RasterGradients, ScaledDifferencesAreSymmetricAndOneShort) {
  // 3.0 in 16.16 over 3 falls one short of 65536 because the reciprocal was rounded down. The
  // negative case mirrors it at -65535, while HighWord rounds downwards and gives -65536.
  EXPECT_EQ(ScaleByReciprocal(196608, ReciprocalInt(3)), 65535);
  EXPECT_EQ(ScaleByReciprocal(-196608, ReciprocalInt(3)), -65535);
  // A divisor of 1 has reciprocal 0, so the scaled difference is 0 whatever the numerator.
  EXPECT_EQ(ScaleByReciprocal(65536 * 5, ReciprocalInt(1)), 0);
  EXPECT_EQ(ScaleByReciprocal(65536, ReciprocalInt(2)), 32767);
  EXPECT_EQ(HighWord(-196608, ReciprocalInt(3)), -65536);
}

TEST(RasterGradients, StartEdgeStepsTheSlotAttributesOnly) {
  // The slot set names x, u and v but not intensity. The vertices below still carry intensities, 7
  // and 9, so loading them by mistake would show.
  RasterWalker.slots = MakeEdgeSlots<kAttrX | kAttrUV, kAttrX | kAttrUV>();
  RasterVertex list[2] = {RV(0, 0, 0, 0, 7 << 16), RV(3, 3, 3 << 16, 6 << 16, 9 << 16)};
  for (auto& v : list) {
    // StartEdge expects 16.16 positions, the form in which the polygon edge stage leaves its
    // lists.
    v.x <<= 16;
    v.y <<= 16;
  }
  const RasterVertex* cursor = list;
  EdgeState s{};
  EdgeGradient g{};
  StartEdge(cursor, s, g);
  // The cursor has moved on to the edge's end vertex, from which the next edge would start.
  EXPECT_EQ(cursor, list + 1);
  EXPECT_EQ(s.row, 0);
  EXPECT_EQ(g.end_row, 3);
  // x and u rise by 3.0 over three rows, one short of 65536 per row as in the test above; v rises
  // by 6.0 and gives 131071, one short of 2.0.
  EXPECT_EQ(g.dx, 65535);
  EXPECT_EQ(g.du, 65535);
  EXPECT_EQ(g.dv, 131071);
  EXPECT_EQ(RasterWalker.slots.step(s, g), 1);
  EXPECT_EQ(s.u, 65535);
  EXPECT_EQ(s.intensity, 0);  // not loaded by this set
}

// --- coverage --------------------------------------------------------------

class Raster16 : public ::testing::Test {
 protected:
  // Two pixels larger each way than the usual 4x4 shape, so a stray column or row shows up.
  RasterTestTarget<std::uint16_t> target{6, 6};
};

TEST_F(Raster16, TriangleSquareAndDiamondCoverTheirPixelsInBothWindings) {
  // Pictures list the top row first. The right end of a span and the row of the largest y are not
  // drawn, so corners 0 and 4 cover four pixels. The diamond is empty on row 0, where it has no
  // width, and covers x 1 and 2 on row 1.
  struct Case {
    std::vector<RasterVertex> vertices;
    const char* picture;
  } const cases[] = {
      {{RV(0, 0), RV(4, 0), RV(0, 4)}, "......\n......\n#.....\n##....\n###...\n####..\n"},
      {{RV(0, 0), RV(4, 0), RV(4, 4), RV(0, 4)},
       "......\n......\n####..\n####..\n####..\n####..\n"},
      {{RV(2, 0), RV(4, 2), RV(2, 4), RV(0, 2)},
       "......\n......\n.##...\n####..\n.##...\n......\n"},
  };
  for (const Case& c : cases) {
    // The edge stage picks its left and right chains from the signed area, so both windings must
    // give the same picture.
    for (bool reverse : {false, true}) {
      target.Fill(0);
      Draw(reverse ? Reversed(c.vertices) : c.vertices, kFlat, 0x1234);
      EXPECT_EQ(target.Coverage(), c.picture) << "reversed " << reverse;
    }
  }
}

TEST_F(Raster16, FlatPolygonAndDegenerateInputsDrawNothing) {
  // All vertices share row 2, so the edge stage finds no top and bottom to run between.
  Draw({RV(0, 2), RV(4, 2), RV(5, 2)}, kFlat, 1);
  Draw({RV(1, 1), RV(3, 3)}, kFlat, 1);  // too few after clipping
  Draw({}, kFlat, 1);
  EXPECT_EQ(target.Count(0), 36u);
}

// 8-bit remap of the destination through i -> i + 1 counts how often each
// pixel is drawn.
std::array<std::uint8_t, 256> CountingRemap() {
  std::array<std::uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(i + 1);
  return t;
}

TEST(RasterCoverage, SharedEdgesAreDrawnOnceWithoutGaps) {
  RasterTestTarget<std::uint8_t> target(64, 64);
  const auto remap = CountingRemap();
  // An inner point joined to nine ring points: each neighbouring pair of triangles shares one
  // edge, and all nine meet at the centre.
  const RasterVertex centre = RV(31, 29);
  const RasterVertex ring[] = {RV(2, 3),   RV(20, 1),  RV(45, 2),  RV(61, 9), RV(62, 33),
                               RV(58, 60), RV(33, 62), RV(10, 57), RV(1, 40)};
  constexpr int n = sizeof ring / sizeof ring[0];
  for (bool reverse : {false, true}) {
    target.Fill(0);
    for (int i = 0; i < n; ++i) {
      std::vector<RasterVertex> tri = {centre, ring[i], ring[(i + 1) % n]};
      Draw(reverse ? Reversed(tri) : tri, 12, 0, nullptr, remap.data());
    }
    // Every pixel inside the fan is drawn exactly once; the fan as one
    // polygon covers exactly the same pixels.
    RasterTestTarget<std::uint8_t> whole(64, 64);
    // Drawn in two pieces because a clipped polygon may have at most six vertices. The pieces
    // share ring[0] and ring[5], and the diagonal between them must not be drawn twice either.
    Draw({ring[0], ring[1], ring[2], ring[3], ring[4], ring[5]}, 12, 0, nullptr, remap.data());
    Draw({ring[0], ring[5], ring[6], ring[7], ring[8]}, 12, 0, nullptr, remap.data());
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // At most 1 rules out overlap; equality with the other target rules out gaps.
        ASSERT_LE(target.At(x, y), 1) << x << "," << y;
        ASSERT_EQ(target.At(x, y), whole.At(x, y)) << x << "," << y;
      }
    // Guards against both targets being empty, which would pass the comparison above.
    EXPECT_GT(target.Count(1), 2500u);
    // Constructing `whole` made it the rasteriser's target, and its pixels are freed at the end of
    // this round. Without binding again, the next round would draw into released memory.
    target.Bind();
  }
}

// --- clipping ----------------------------------------------------------------

TEST(RasterClip, EdgesOfTheWindowAreInsideAndSpansExcludeTheirRightEnd) {
  RasterTestTarget<std::uint16_t> target(640, 4);
  // x 640 and y 4 lie exactly on the window's bounds and so are not cut. Ten columns by four rows
  // make the 40 pixels.
  Draw({RV(630, 0), RV(640, 0), RV(640, 4), RV(630, 4)}, kFlat, 7);
  EXPECT_EQ(target.At(639, 0), 7);
  EXPECT_EQ(target.At(630, 3), 7);
  EXPECT_EQ(target.Count(7), 40u);
}

TEST(RasterClip, TriangleOutsideIsDroppedAndCutsInterpolate) {
  RasterTestTarget<std::uint16_t> target(16, 16);
  // Every vertex is beyond x 16, so the first cut leaves nothing and the clip stage reports
  // failure.
  Draw({RV(20, 0), RV(30, 0), RV(25, 10)}, kFlat, 7);
  EXPECT_EQ(target.Count(7), 0u);

  target.Window(4, 12, 0, 16);
  // u is x in 16.16 at every corner, so a right interpolation keeps that relation at the cut. Both
  // sides stick out, and the four corners move to x 4 and 12.
  RasterVertex work[kRasterWorkVertices] = {RV(0, 0, 0), RV(16, 0, 16 << 16), RV(16, 8, 16 << 16),
                                            RV(0, 8, 0)};
  std::uint32_t count = 4;
  ASSERT_TRUE(RasterClipWindow(work, count, 0));
  ASSERT_EQ(count, 4u);
  for (std::uint32_t i = 0; i < count; ++i) {
    EXPECT_TRUE(work[i].x == 4 || work[i].x == 12);
    EXPECT_EQ(work[i].u, work[i].x << 16) << i;  // u follows x across the cut
  }
}

TEST(RasterClip, RoundsTiesToEvenAndDropsRepeats) {
  RasterTestTarget<std::uint16_t> target(16, 16);
  target.Window(0, 16, 0, 16);
  // The cut at x = 16 lies half way: u = 1.5 rounds to 2, 2.5 to 2.
  RasterVertex work[kRasterWorkVertices] = {RV(0, 0, 1), RV(32, 0, 3), RV(0, 10, 1)};
  std::uint32_t count = 3;
  ASSERT_TRUE(RasterClipWindow(work, count, 0));
  bool found = false;
  // The right bound cuts two edges, giving (16, 0) and (16, 5); the check on y picks the first.
  for (std::uint32_t i = 0; i < count; ++i)
    if (work[i].x == 16 && work[i].y == 0) {
      EXPECT_EQ(work[i].u, 2);
      found = true;
    }
  EXPECT_TRUE(found);

  // The first vertex repeats the last and the second repeats the first, so two of the five go. No
  // bound is crossed here, which shows that repeats are dropped without any cut.
  RasterVertex repeats[kRasterWorkVertices] = {RV(1, 1), RV(1, 1), RV(5, 1), RV(5, 5), RV(1, 1)};
  count = 5;
  ASSERT_TRUE(RasterClipWindow(repeats, count, 0));
  EXPECT_EQ(count, 3u);
}

TEST(RasterClip, AFoldedPolygonThatOutgrowsTheBuffersIsRefused) {
  RasterTestTarget<std::uint16_t> target(16, 16);
  target.Window(0, 16, 0, 16);
  // Six vertices zigzagging across both side bounds: the right cut leaves
  // nine and the left cut would leave twelve, more than the buffers hold.
  // The array has room to spare behind the ten entries a work buffer has,
  // marked, so that a write past them shows.
  RasterVertex work[4 * kRasterWorkVertices];
  // The first cut goes into the clip buffer and the second comes back into `work`, so an overflow
  // of the second would land on these marked entries.
  for (RasterVertex& v : work) v = RV(12345, 12345);
  const RasterVertex zigzag[6] = {RV(24, 1), RV(-8, 3), RV(24, 5), RV(-8, 7), RV(24, 9), RV(-8, 11)};
  std::copy(std::begin(zigzag), std::end(zigzag), work);
  std::uint32_t count = 6;
  // The count check returns 0 vertices before writing out of range, and that is below the minimum
  // of three.
  EXPECT_FALSE(RasterClipWindow(work, count, 0));
  for (int i = kRasterWorkVertices; i < 4 * kRasterWorkVertices; ++i)
    EXPECT_EQ(work[i].x, 12345) << "written past the buffer at " << i;

  // Six vertices pass the input limit of DrawRasterPrimitive, so here it is the clip stage that
  // turns the polygon away.
  Draw({RV(24, 1), RV(-8, 3), RV(24, 5), RV(-8, 7), RV(24, 9), RV(-8, 11)}, kFlat, 7);
  EXPECT_EQ(target.Count(7), 0u);
}

TEST(RasterSetup, PolygonCountsAboveTheBuffersAreRefused) {
  RasterTestTarget<std::uint16_t> target(32, 32);
  std::vector<RasterVertex> seven = {RV(10, 0),  RV(20, 0),  RV(26, 8), RV(26, 16),
                                     RV(20, 24), RV(10, 24), RV(4, 12)};
  // Seven vertices break the limit of six that leaves room for four cuts. With clipping off
  // nothing can grow, so the same list is accepted up to the ten entries of the work buffer.
  Draw(seven, kFlat, 5);
  EXPECT_EQ(target.Count(5), 0u);
  Draw(seven, kFlat | kRasterNoClip, 5);
  EXPECT_GT(target.Count(5), 0u);
  std::vector<RasterVertex> eleven(11, RV(1, 1));
  Draw(eleven, kRasterNoClip, 6);
  EXPECT_EQ(target.Count(6), 0u);
  // Exactly at the limit for a clipped polygon, so it must draw.
  std::vector<RasterVertex> six(seven.begin(), seven.begin() + 6);
  target.Fill(0);
  Draw(six, kFlat, 5);
  EXPECT_GT(target.Count(5), 0u);
}

// --- span formulas -----------------------------------------------------------

struct Page8 {
  // 256 rows of 256 texels. Many tests rely on texel (1, 1) being 17 and (2, 1) being 18.
  std::vector<std::uint8_t> texels = std::vector<std::uint8_t>(65536);
  // Texel (u, v) = u + 16 v, low byte.
  Page8() {
    for (int v = 0; v < 256; ++v)
      for (int u = 0; u < 256; ++u) texels[v * 256 + u] = static_cast<std::uint8_t>(u + 16 * v);
  }
};

// The added 0x100 tells a drawn texel 0 apart from a cleared pixel.
std::array<std::uint16_t, 256> IdentityClut() {
  std::array<std::uint16_t, 256> c{};
  for (int i = 0; i < 256; ++i) c[i] = static_cast<std::uint16_t>(0x100 + i);
  return c;
}

// A 4x4 square at the origin with u = x and v = y texels plus an offset.
std::vector<RasterVertex> TexturedSquare(int u0 = 0, int v0 = 0, int size = 4) {
  // v grows with y, so texture row 0 lies along the bottom row of the target, unlike in the sprite
  // tests.
  return {RV(0, 0, u0 << 16, v0 << 16), RV(size, 0, (u0 + size) << 16, v0 << 16),
          RV(size, size, (u0 + size) << 16, (v0 + size) << 16),
          RV(0, size, u0 << 16, (v0 + size) << 16)};
}

TEST_F(Raster16, TexelsThroughTheColourTableWrapAtThePageEdge) {
  Page8 page;
  auto clut = IdentityClut();
  Draw(TexturedSquare(254, 0), 1, 0, page.texels.data(), nullptr, clut.data());
  // u 254.0 at x = 0 steps right: 254, 255, 0, 1 (from the right end).
  std::uint16_t row0[4];
  for (int x = 0; x < 4; ++x) row0[x] = target.At(x, 0);
  EXPECT_EQ(row0[0], 0x100 + 254);
  EXPECT_EQ(row0[1], 0x100 + 255);
  EXPECT_EQ(row0[2], 0x100 + 0);
  EXPECT_EQ(row0[3], 0x100 + 1);
  // Row 1 adds 16 to the texel: 254 + 16 = 270, whose low byte is 14.
  EXPECT_EQ(target.At(0, 1), 0x100 + ((254 + 16) & 255));
}

TEST_F(Raster16, KeyedTexelsLeaveTheDestination) {
  Page8 page;
  auto clut = IdentityClut();
  target.Fill(0x5555);
  // The colour argument is the key for type 6. The later draw of type 1 gets the same 17 and still
  // paints that texel, so the key belongs to the type.
  Draw(TexturedSquare(0, 0), 6, 17, page.texels.data(), nullptr, clut.data());
  EXPECT_EQ(target.At(1, 1), 0x5555);  // texel 1 + 16 = 17 is the key
  EXPECT_EQ(target.At(0, 1), 0x100 + 16);
  target.Fill(0x5555);
  Draw(TexturedSquare(0, 0), 1, 17, page.texels.data(), nullptr, clut.data());
  EXPECT_EQ(target.At(1, 1), 0x100 + 17);
}

TEST_F(Raster16, BlendFormulas) {
  Page8 page;
  std::array<std::uint16_t, 256> white{};
  // Every texel index gives the same white, so the result depends on the blend alone and not on
  // the texture position.
  white.fill(0x7FFF);
  // Types 23 to 25 take the mask from the colour's high half and the source pixel from its low
  // half; 19 to 21 take the mask from the colour and the source from the texel. The mask clears
  // the bits that a shift would push into the neighbouring channel: 0x7FFF AND 0x7BDE, shifted by
  // one, is 0x3DEF. In the last row, four quarters of white give 0x739C, since the low bits are
  // lost.
  struct Case {
    std::uint32_t type, colour;
    std::uint16_t destination, expected;
  } const cases[] = {
      {23, (0x7BDEu << 16) | 0x7FFF, 0x0000, 0x3DEF},  // half of white over black
      {23, (0x7BDEu << 16) | 0x0000, 0x7FFF, 0x3DEF},
      {24, (0x739Cu << 16) | 0x7FFF, 0x0000, 0x1CE7},  // quarter source
      {25, (0x739Cu << 16) | 0x7FFF, 0x0000, 0x56B5},  // three-quarter source
      {19, 0x7BDE, 0x0000, 0x3DEF},
      {20, 0x739C, 0x0000, (0x7FFF >> 2) & (0x739C >> 2)},
      {21, 0x739C, 0x0000, 3 * ((0x7FFF >> 2) & (0x739C >> 2))},
      {20, 0x739C, 0x7FFF, ((0x7FFF >> 2) & (0x739C >> 2)) * 4},
  };
  for (const Case& c : cases) {
    target.Fill(c.destination);
    Draw(TexturedSquare(), c.type, c.colour, page.texels.data(), nullptr, white.data());
    EXPECT_EQ(target.At(2, 2), c.expected) << "type " << c.type;
  }
}

TEST_F(Raster16, HalfBlendKeyedOnTheTableArgument) {
  Page8 page;
  std::array<std::uint16_t, 256> white{};
  white.fill(0x7FFF);
  // No table exists at this address; the pointer carries the key in its low byte, 0x1000 + 17.
  const void* key17 = reinterpret_cast<const void*>(std::uintptr_t{0x1000 + 17});
  Draw(TexturedSquare(), 22, 0x7BDE, page.texels.data(), key17, white.data());
  EXPECT_EQ(target.At(1, 1), 0);       // texel 17
  EXPECT_EQ(target.At(0, 1), 0x3DEF);  // texel 16
}

std::vector<std::uint16_t> LevelTable() {
  // Entry = level * 32 + component, in each channel's own bit field.
  std::vector<std::uint16_t> t(3 * 1024);
  // Three tables of 1024 entries, for red, green and blue. Level 31 returns the component
  // unchanged and level 0 gives black; level 15 on component 17 gives 255 / 31 = 8.
  for (int l = 0; l < 32; ++l)
    for (int c = 0; c < 32; ++c) {
      int value = (l * c) / 31;
      t[l * 32 + c] = static_cast<std::uint16_t>(value << 10);
      t[1024 + l * 32 + c] = static_cast<std::uint16_t>(value << 5);
      t[2048 + l * 32 + c] = static_cast<std::uint16_t>(value);
    }
  return t;
}

TEST_F(Raster16, ChannelLevelsFromVertexColoursAndIntensityClampAbove31) {
  auto levels = LevelTable();
  const int full = 31 << 16;
  // Type 4: r, g, b levels x the colour word's components.
  Draw({RV(0, 0, 0, 0, 0, full, 0, full), RV(4, 0, 0, 0, 0, full, 0, full),
        RV(4, 4, 0, 0, 0, full, 0, full), RV(0, 4, 0, 0, 0, full, 0, full)},
       4, (31u << 16) | (31u << 8) | 31u, nullptr, levels.data());
  // Green has level 0, so it vanishes although the colour word asks for 31 of it.
  EXPECT_EQ(target.At(1, 1), (31 << 10) | 31);
  // Type 17: intensity above 31 stays at the top level.
  const int over = 200 << 16;
  target.Fill(0);
  Draw({RV(0, 0, 0, 0, over), RV(4, 0, 0, 0, over), RV(4, 4, 0, 0, over), RV(0, 4, 0, 0, over)}, 17,
       (10u << 16) | (20u << 8) | 31u, nullptr, levels.data());
  // A level of 200 would read far past the channel's 32 rows; clamped to 31 it returns the
  // components 10, 20 and 31 unchanged.
  EXPECT_EQ(target.At(2, 2), (10 << 10) | (20 << 5) | 31);
}

TEST_F(Raster16, TexelComponentsTimesIntensity) {
  Page8 page;
  auto levels = LevelTable();
  std::vector<std::uint8_t> rgb(256 * 3);
  // Three bytes per texel value, with green following the index, so the green of the result tells
  // which texel was read.
  for (int i = 0; i < 256; ++i) {
    rgb[i * 3] = 31;
    rgb[i * 3 + 1] = static_cast<std::uint8_t>(i & 31);
    rgb[i * 3 + 2] = 0;
  }
  const int half = 15 << 16;
  std::vector<RasterVertex> square = TexturedSquare();
  for (auto& v : square) v.intensity = half;
  Draw(square, 15, 0, page.texels.data(), levels.data(), rgb.data());
  // texel at (1, 1) is 17: green component 17.
  EXPECT_EQ(target.At(1, 1), ((15 * 31 / 31) << 10) | ((15 * 17 / 31) << 5));
  target.Fill(0x4444);
  // Type 18 with 17 in the colour argument leaves texel 17, so the fill colour must still be
  // there.
  Draw(square, 18, 17, page.texels.data(), levels.data(), rgb.data());
  EXPECT_EQ(target.At(1, 1), 0x4444);
}

TEST(RasterSpans, SpansWiderThanTheTexelCacheAreDrawnWhole) {
  RasterTestTarget<std::uint16_t> target(1600, 2);
  Page8 page;
  auto levels = LevelTable();
  std::vector<std::uint8_t> rgb(256 * 3, 31);
  const int i = 31 << 16;
  // Intensity and the three colour levels are all at the top, so the same square serves type 5,
  // which uses the colours, and type 15, which uses intensity.
  std::vector<RasterVertex> wide = {
      RV(0, 0, 0, 0, i, i, i, i), RV(1600, 0, 1600 << 16, 0, i, i, i, i),
      RV(1600, 2, 1600 << 16, 0, i, i, i, i), RV(0, 2, 0, 0, i, i, i, i)};
  for (std::uint32_t type : {5u, 15u}) {
    target.Fill(0);
    Draw(wide, type, 0, page.texels.data(), levels.data(), rgb.data());
    // 1600 columns by 2 rows. With every colour table byte at 31, each texel comes out white, so a
    // pixel left out anywhere in the span lowers the count.
    EXPECT_EQ(target.Count(0x7FFF), 3200u) << type;
  }
}

TEST_F(Raster16, ChannelFilterOfTheDestination) {
  // The filter swaps red and blue of a 5:5:5 pixel.
  std::vector<std::uint16_t> filter(96);
  // The 96 entries are three groups of 32, indexed by the red, green and blue of the pixel already
  // in the target.
  for (int i = 0; i < 32; ++i) {
    filter[i] = static_cast<std::uint16_t>(i);             // red -> blue
    filter[32 + i] = static_cast<std::uint16_t>(i << 5);   // green stays
    filter[64 + i] = static_cast<std::uint16_t>(i << 10);  // blue -> red
  }
  target.Fill((3 << 10) | (7 << 5) | 21);
  Draw(TexturedSquare(), 12, (10u << 16) | (5u << 8) | 0u, nullptr, filter.data());
  // Red 3 moves to blue and blue 21 to red. The colour word given above plays no part in the
  // expected value.
  EXPECT_EQ(target.At(0, 0), (21 << 10) | (7 << 5) | 3);
  EXPECT_EQ(target.At(5, 5), (3 << 10) | (7 << 5) | 21);
}

TEST(RasterStipple, HalfThePixelsWithAlternatingPhase) {
  RasterTestTarget<std::uint16_t> target(640, 2);
  Draw({RV(0, 0), RV(640, 0), RV(640, 2), RV(0, 2)}, 9, 3);
  // Half of the 1280 pixels. The checks below add that each row has 320 of them and that the two
  // rows start on different columns.
  EXPECT_EQ(target.Count(3), 640u);
  int first_row0 = target.At(0, 0) == 3 ? 0 : 1;
  int first_row1 = target.At(0, 1) == 3 ? 0 : 1;
  EXPECT_NE(first_row0, first_row1);
  int drawn = 0;
  for (int x = 0; x < 640; ++x) drawn += target.At(x, 0) == 3;
  EXPECT_EQ(drawn, 320);
}

TEST(Raster8, FlatTexelShadeRemapAndBlendTypes) {
  RasterTestTarget<std::uint8_t> target(8, 8, 9);
  Page8 page;
  std::vector<std::uint8_t> shade(65536);
  // The exclusive or depends on both row and column, so mixing up level and colour rows or
  // dropping one of them changes most results.
  for (int l = 0; l < 256; ++l)
    for (int c = 0; c < 256; ++c) shade[l * 256 + c] = static_cast<std::uint8_t>(l ^ c);
  std::vector<std::uint8_t> blend(65536);
  // Not symmetric, so the order of the operands is pinned: texel 18 over 9 gives 36, while the
  // other way round would give 45.
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) blend[a * 256 + b] = static_cast<std::uint8_t>(a + 2 * b);
  std::array<std::uint8_t, 256> remap{};
  for (int i = 0; i < 256; ++i) remap[i] = static_cast<std::uint8_t>(255 - i);

  Draw(TexturedSquare(), 0, 0x1234);
  // An 8-bit target takes the low byte of the colour.
  EXPECT_EQ(target.At(3, 3), 0x34);
  Draw(TexturedSquare(), 1, 0, page.texels.data());
  EXPECT_EQ(target.At(2, 1), 18);
  Draw(TexturedSquare(), 10, 0, page.texels.data(), remap.data());
  EXPECT_EQ(target.At(2, 1), 255 - 18);
  Draw(TexturedSquare(), 8, 5, nullptr, remap.data());
  // No texture here: the colour 5 itself goes through the remap, 255 - 5.
  EXPECT_EQ(target.At(2, 1), 250);
  target.Fill(9);
  Draw(TexturedSquare(), 13, 0, page.texels.data(), blend.data());
  EXPECT_EQ(target.At(2, 1), 18 + 2 * 9);
  target.Fill(9);
  Draw(TexturedSquare(), 14, 18, page.texels.data(), blend.data());
  // Type 14 is keyed on the colour argument, so texel 18 leaves the 9.
  EXPECT_EQ(target.At(2, 1), 9);
  std::vector<RasterVertex> lit = TexturedSquare();
  for (auto& v : lit) v.intensity = 6 << 16;
  Draw(lit, 5, 0, page.texels.data(), shade.data());
  EXPECT_EQ(target.At(2, 1), 6 ^ 18);
  Draw(lit, 4, 40, nullptr, shade.data());
  EXPECT_EQ(target.At(2, 1), 6 ^ 40);
  // Types without an 8-bit routine draw nothing.
  target.Fill(9);
  Draw(TexturedSquare(), 2, 1, page.texels.data());
  Draw(TexturedSquare(), 23, 1);
  EXPECT_EQ(target.Count(9), 64u);
}

TEST_F(Raster16, SixteenBitPagesShadeTablesAndFilterGroups) {
  std::vector<std::uint16_t> page16(65536);
  // The exclusive or keeps a texel's value different from its number, so returning the index
  // instead of the texel would fail.
  for (int i = 0; i < 65536; ++i) page16[i] = static_cast<std::uint16_t>(i ^ 0x5A5A);
  Page8 page;
  // texel (1, 1) is number 257 on a 16-bit page and index 17 on an 8-bit one
  Draw(TexturedSquare(), 2, 0, page16.data());
  EXPECT_EQ(target.At(1, 1), 257 ^ 0x5A5A);
  target.Fill(0x1111);
  Draw(TexturedSquare(), 3, 257 ^ 0x5A5A, page16.data());
  EXPECT_EQ(target.At(1, 1), 0x1111);
  EXPECT_EQ(target.At(2, 1), 258 ^ 0x5A5A);

  std::vector<std::uint16_t> shade(65536);
  for (int i = 0; i < 65536; ++i) shade[i] = static_cast<std::uint16_t>(i);
  std::vector<RasterVertex> lit = TexturedSquare();
  for (auto& v : lit) v.intensity = 9 << 16;
  Draw(lit, 16, 0, page.texels.data(), shade.data());
  // Each entry equals its index, so the pixel shows the lookup itself: level 9 times 256 plus
  // texel 17.
  EXPECT_EQ(target.At(1, 1), 9 * 256 + 17);

  // Types 13 and 14 pick the filter group of the texel.
  std::vector<std::uint16_t> groups(256 * 96);
  // 96 entries per texel value. The red third returns the texel and the other two return 0, so the
  // pixel names the group used, whatever the target held.
  for (int t = 0; t < 256; ++t)
    for (int e = 0; e < 96; ++e) groups[t * 96 + e] = static_cast<std::uint16_t>(e < 32 ? t : 0);
  target.Fill(0x0003);
  Draw(TexturedSquare(), 13, 0, page.texels.data(), groups.data());
  EXPECT_EQ(target.At(1, 1), 17);
  target.Fill(0x0003);
  // For this type the key sits in the colour's top byte.
  Draw(TexturedSquare(), 14, 17u << 24, page.texels.data(), groups.data());
  EXPECT_EQ(target.At(1, 1), 0x0003);
  EXPECT_EQ(target.At(2, 1), 18);

  // Type 40 walks the polygon and leaves every pixel.
  target.Fill(0x2222);
  Draw(lit, 40, 0, page.texels.data());
  EXPECT_EQ(target.Count(0x2222), 36u);
}

TEST_F(Raster16, RgbLevelTypesKeyOnTheTexel) {
  Page8 page;
  auto levels = LevelTable();
  std::vector<std::uint8_t> rgb(256 * 3, 31);
  const int full = 31 << 16;
  std::vector<RasterVertex> square = TexturedSquare();
  // Full levels and full components give white wherever a texel is drawn, so a black pixel after
  // the clear is one that the key left out.
  for (auto& v : square) v.r = v.g = v.b = full;
  Draw(square, 5, 0, page.texels.data(), levels.data(), rgb.data());
  EXPECT_EQ(target.At(1, 1), 0x7FFF);
  target.Fill(0);
  Draw(square, 7, 17, page.texels.data(), levels.data(), rgb.data());
  EXPECT_EQ(target.At(1, 1), 0);
  EXPECT_EQ(target.At(2, 1), 0x7FFF);
}

TEST(RasterVerticalEdges, EachEdgeKeepsTheXOfItsStartVertex) {
  for (std::uint32_t type : {33u, 35u}) {
    RasterTestTarget<std::uint16_t> target(6, 6);
    Page8 page;
    std::vector<std::uint16_t> page16(65536, 0x4321);
    auto clut = IdentityClut();
    // The cast gives both branches of the conditional a common type, as the two pages have
    // different element types.
    const void* texture = type == 33 ? static_cast<const void*>(page.texels.data()) : page16.data();
    Draw({RV(0, 0), RV(4, 0, 4 << 16), RV(0, 4, 0, 4 << 16)}, type, 0x9999, texture, nullptr,
         clut.data());
    // The right edge starts at (4, 0) and keeps x 4 instead of sloping in to (0, 4), so the
    // triangle fills a whole 4x4 block.
    EXPECT_EQ(target.Coverage(), "......\n......\n####..\n####..\n####..\n####..\n") << type;
  }
  RasterTestTarget<std::uint8_t> target(6, 6);
  Page8 page;
  std::array<std::uint8_t, 256> remap{};
  remap.fill(77);
  Draw({RV(0, 0), RV(4, 0, 4 << 16), RV(0, 4, 0, 4 << 16)}, 34, 0x99, page.texels.data(),
       remap.data());
  // The 8-bit counterpart fills the same 4x4 block; the remap gives 77 for whatever texel is read.
  EXPECT_EQ(target.Count(77), 16u);
}

TEST(Raster8, KeyedStippleDestinationAndColumnTableTypes) {
  RasterTestTarget<std::uint8_t> target(8, 8, 9);
  Page8 page;
  std::array<std::uint8_t, 256> remap{};
  for (int i = 0; i < 256; ++i) remap[i] = static_cast<std::uint8_t>(i + 1);
  std::vector<std::uint8_t> shade(65536);
  // Returns the level and ignores the column, so the pixels drawn by types 39 and 7 show the level
  // alone.
  for (int i = 0; i < 65536; ++i) shade[i] = static_cast<std::uint8_t>(i >> 8);

  Draw(TexturedSquare(), 6, 17, page.texels.data());
  EXPECT_EQ(target.At(1, 1), 9);
  EXPECT_EQ(target.At(2, 1), 18);
  target.Fill(9);
  Draw(TexturedSquare(), 11, 17, page.texels.data(), remap.data());
  EXPECT_EQ(target.At(1, 1), 9);
  EXPECT_EQ(target.At(2, 1), 19);
  Draw(TexturedSquare(), 12, 0, nullptr, remap.data());
  // The keyed draw before this left the 9 here, and the remap of the target raises it by one.
  EXPECT_EQ(target.At(1, 1), 10);
  target.Fill(0);
  // The square covers the whole target, so half of it is 32. The two inequalities then show that
  // the pattern alternates along x and along y.
  Draw(TexturedSquare(0, 0, 8), 9, 5);
  EXPECT_EQ(target.Count(5), 32u);
  EXPECT_NE(target.At(0, 0), target.At(1, 0));
  EXPECT_NE(target.At(0, 0), target.At(0, 1));

  // Type 38: column = (table[u] + colour byte 0) AND 255 of row v.
  std::array<std::uint8_t, 512> columns{};
  // One array serves two types: type 38 reads it as its table, and type 39 gets it as the last
  // argument and uses the second half.
  for (int u = 0; u < 256; ++u) {
    columns[u] = static_cast<std::uint8_t>(u * 2);
    columns[256 + u] = static_cast<std::uint8_t>(u + 3);  // type 39's shade level
  }
  Draw(TexturedSquare(), 38, 1, page.texels.data(), columns.data());
  // u 2 gives 4, plus the colour byte 1 is column 5; row 1 adds 16, so the texel is 21.
  EXPECT_EQ(target.At(2, 1), static_cast<std::uint8_t>((2 * 2 + 1) + 16));
  Draw(TexturedSquare(), 39, 1, page.texels.data(), shade.data(), columns.data());
  EXPECT_EQ(target.At(2, 1), 2 + 3);
  std::vector<RasterVertex> lit = TexturedSquare();
  for (auto& v : lit) v.intensity = 3 << 16;
  Draw(lit, 7, 17, page.texels.data(), shade.data());
  EXPECT_EQ(target.At(2, 1), 3);
  EXPECT_EQ(target.At(1, 1), 1 + 3);  // keyed: type 39's pixel stays
}

// --- sprites -------------------------------------------------------------

std::vector<RasterVertex> Sprite(int x0, int y0, int x1, int y1, int u0, int v0, int u1, int v1) {
  // Two opposite corners. The orientation test wants the upper left one first, so y0 is the larger
  // y, and v then grows down the screen.
  return {RV(x0, y0, u0 << 16, v0 << 16), RV(x1, y1, u1 << 16, v1 << 16)};
}

TEST(RasterSprites, TexelsMapOneToOneFromTheUpperLeftCorner) {
  RasterTestTarget<std::uint16_t> target(40, 40);
  Page8 page;
  auto clut = IdentityClut();
  SpriteParams params{0, nullptr, nullptr};
  Draw(Sprite(4, 36, 36, 4, 0, 0, 32, 32), kRasterFlagsSprite, 0, page.texels.data(), &params,
       clut.data());
  // The sprite spans y 4 to 36 with the upper bound left out, so row 35 is its highest and shows
  // texture row 0.
  for (int j = 0; j < 32; ++j)
    for (int k = 0; k < 32; ++k)
      ASSERT_EQ(target.At(4 + k, 35 - j), 0x100 + ((k + 16 * j) & 255)) << k << "," << j;
  EXPECT_EQ(target.Count(0), 40u * 40u - 32u * 32u);
}

TEST(RasterSprites, OrientationTestAndMirroring) {
  RasterTestTarget<std::uint16_t> target(8, 8);
  Page8 page;
  auto clut = IdentityClut();
  SpriteParams params{0, nullptr, nullptr};
  // The first draw has its corners the wrong way round in x and the second has no height. The
  // set-up stage refuses both, so the target stays empty.
  Draw(Sprite(4, 4, 0, 0, 0, 0, 4, 4), kRasterFlagsSprite, 0, page.texels.data(), &params,
       clut.data());
  Draw(Sprite(0, 4, 4, 4, 0, 0, 4, 4), kRasterFlagsSprite, 0, page.texels.data(), &params,
       clut.data());
  EXPECT_EQ(target.Count(0), 64u);
  // With the test off, the corners swapped left to right mirror the picture.
  Draw(Sprite(4, 4, 0, 0, 0, 0, 4, 4), kRasterFlagsSprite | kRasterSpriteAnyOrder, 0,
       page.texels.data(), &params, clut.data());
  // The upper-left pixel now takes the right corner's u and steps left.
  EXPECT_EQ(target.At(0, 3), 0x100 + 4);
  EXPECT_EQ(target.At(3, 3), 0x100 + 1);
  // Three rows down from the top is texture row 3, which adds 48 to the mirrored column's 1.
  EXPECT_EQ(target.At(3, 0), 0x100 + 1 + 16 * 3);
}

TEST(RasterSprites, KeyRowOffsetsAndLeftClip) {
  RasterTestTarget<std::uint16_t> target(16, 8);
  Page8 page;
  auto clut = IdentityClut();
  // The same shift of eight texels, in 16.16, for all 256 texture rows.
  std::vector<std::int32_t> offsets(256, 8 << 16);
  SpriteParams shifted{0, nullptr, offsets.data()};
  Draw(Sprite(0, 4, 4, 0, 0, 0, 4, 4), kRasterFlagsSprite, 0, page.texels.data(), &shifted,
       clut.data());
  EXPECT_EQ(target.At(0, 3), 0x100 + 8);  // texture row 0 read eight texels further right

  target.Fill(0x7777);
  SpriteParams plain{0, nullptr, nullptr};
  Draw(Sprite(0, 4, 4, 0, 0, 0, 4, 4), kRasterFlagsSpriteKeyed, 1, page.texels.data(), &plain,
       clut.data());
  // Texel (1, 0) has the value 1, which is the key given as the colour.
  EXPECT_EQ(target.At(1, 3), 0x7777);
  EXPECT_EQ(target.At(2, 3), 0x100 + 2);

  target.Fill(0);
  // The sprite starts at x 2 and the window at 6, so the cut drops four columns, and u must start
  // at 4. Columns 6 to 9 over four rows give the 16 pixels.
  target.Window(6, 16, 0, 8);
  Draw(Sprite(2, 4, 10, 0, 0, 0, 8, 4), kRasterFlagsSprite, 0, page.texels.data(), &plain,
       clut.data());
  EXPECT_EQ(target.At(5, 3), 0);
  EXPECT_EQ(target.At(6, 3), 0x100 + 4);  // u interpolated at the cut
  EXPECT_EQ(target.At(9, 3), 0x100 + 7);
  EXPECT_EQ(target.Count(0), 16u * 8u - 16u);
}

TEST(RasterSprites, ReadsStayInsideThePage) {
  RasterTestTarget<std::uint16_t> target(8, 8);
  std::vector<std::uint8_t> page(65536, 3);
  auto clut = IdentityClut();
  SpriteParams plain{0, nullptr, nullptr};
  // Rows past the page's last row and columns past its edge.
  Draw(Sprite(0, 8, 8, 0, 252, 252, 260, 260), kRasterFlagsSprite, 0, page.data(), &plain,
       clut.data());
  // Texels 252 to 259 are asked for in both directions. All 64 pixels must be drawn, with the
  // page's one value.
  EXPECT_EQ(target.Count(0x103), 64u);
}

TEST(RasterSprites, WrappingAndHalfBlendTypes) {
  RasterTestTarget<std::uint16_t> target(8, 8);
  std::vector<std::uint16_t> page16(65536);
  // On row 0 the texel equals its column, so the wrapped column is read straight from the pixel.
  for (int i = 0; i < 65536; ++i) page16[i] = static_cast<std::uint16_t>(i);
  auto clut = IdentityClut();
  SpriteParams params{0x7BDE, nullptr, nullptr};
  // Type 32: the 16-bit texel itself; column 256 wraps to 0.
  Draw(Sprite(0, 4, 4, 0, 254, 0, 258, 4), 0x10120, 0, page16.data(), &params, clut.data());
  EXPECT_EQ(target.At(2, 3), 0);
  EXPECT_EQ(target.At(1, 3), 255);
  // Type 31: the texel's low byte through the colour table.
  Draw(Sprite(0, 4, 4, 0, 254, 1, 258, 5), 0x1011F, 0, page16.data(), &params, clut.data());
  EXPECT_EQ(target.At(2, 3), 0x100);
  // Row 1, column 255 holds 511; its low byte 255 goes through the table to 0x1FF. The wrapped
  // neighbour holds 256, whose low byte is 0.
  EXPECT_EQ(target.At(1, 3), 0x1FF);
  Page8 page;
  std::array<std::uint16_t, 256> white{};
  white.fill(0x7FFF);
  target.Fill(0);
  // Type 30 takes its mask from the sprite record, while the colour argument is the key, here
  // texel 1.
  Draw(Sprite(0, 4, 4, 0, 0, 0, 4, 4), 0x1011E, 1, page.texels.data(), &params, white.data());
  EXPECT_EQ(target.At(0, 3), 0x3DEF);
  EXPECT_EQ(target.At(1, 3), 0);  // keyed
}

TEST(RasterSprites, EightBitTexelKeyedAndWrapped) {
  RasterTestTarget<std::uint8_t> target(8, 8, 2);
  Page8 page;
  SpriteParams plain{0, nullptr, nullptr};
  Draw(Sprite(0, 4, 4, 0, 0, 0, 4, 4), kRasterFlagsSprite, 0, page.texels.data(), &plain);
  // Row 2 is the second from the top of the sprite, so it shows texture row 1: 1 + 16.
  EXPECT_EQ(target.At(1, 2), 17);
  target.Fill(2);
  Draw(Sprite(0, 4, 4, 0, 0, 0, 4, 4), kRasterFlagsSpriteKeyed, 17, page.texels.data(), &plain);
  EXPECT_EQ(target.At(1, 2), 2);
  EXPECT_EQ(target.At(2, 2), 18);
  Draw(Sprite(0, 4, 4, 0, 254, 0, 258, 4), 0x1011F, 0, page.texels.data(), &plain);
  EXPECT_EQ(target.At(2, 3), 0);  // column 256 wraps to 0
  // Types without an 8-bit sprite routine draw nothing.
  target.Fill(2);
  // Types 30 and 32 draw on a 16-bit target in the test before this one; on 8 bits they must leave
  // the fill.
  Draw(Sprite(0, 4, 4, 0, 0, 0, 4, 4), 0x1011E, 0, page.texels.data(), &plain);
  Draw(Sprite(0, 4, 4, 0, 0, 0, 4, 4), 0x10120, 0, page.texels.data(), &plain);
  EXPECT_EQ(target.Count(2), 64u);
}

TEST(RasterSprites, EightBitRemapAndBlend) {
  RasterTestTarget<std::uint8_t> target(8, 8, 2);
  Page8 page;
  std::array<std::uint8_t, 256> remap{};
  for (int i = 0; i < 256; ++i) remap[i] = static_cast<std::uint8_t>(i + 100);
  std::vector<std::uint8_t> blend(65536);
  // Row by target pixel, column by texel: 2 and 18 give 38, while swapped operands would give 182.
  for (int d = 0; d < 256; ++d)
    for (int t = 0; t < 256; ++t) blend[d * 256 + t] = static_cast<std::uint8_t>(d * 10 + t);
  SpriteParams r{0, remap.data(), nullptr};
  Draw(Sprite(0, 4, 4, 0, 0, 0, 4, 4), 0x1011C, 1, page.texels.data(), &r);
  EXPECT_EQ(target.At(0, 3), 100);
  // Both draws use key 1, so texel 1 keeps the fill value.
  EXPECT_EQ(target.At(1, 3), 2);
  SpriteParams b{0, blend.data(), nullptr};
  target.Fill(2);
  Draw(Sprite(0, 4, 4, 0, 0, 0, 4, 4), 0x1011D, 1, page.texels.data(), &b);
  EXPECT_EQ(target.At(2, 2), static_cast<std::uint8_t>(2 * 10 + 18));
}

// --- lines -----------------------------------------------------------------

TEST(RasterLines, EndPointsRoundingAndTargetEdges) {
  // The start pixel is drawn and the end pixel is not, so a line between equal points is empty.
  // Rows between two pixels go to the higher one: from (0, 0) to (3, 1), y is 1/3 at x 1 and the
  // pixel lands on row 1; the falling line rounds the same way.
  struct Case {
    RasterVertex p0, p1;
    std::vector<std::pair<int, int>> pixels;
  } const cases[] = {
      {RV(5, 5), RV(5, 0), {{5, 5}, {5, 4}, {5, 3}, {5, 2}, {5, 1}}},
      {RV(0, 0), RV(3, 1), {{0, 0}, {1, 1}, {2, 1}}},
      {RV(0, 1), RV(3, 0), {{0, 1}, {1, 1}, {2, 1}}},
      {RV(2, 2), RV(2, 2), {}},
  };
  for (const Case& c : cases) {
    RasterTestTarget<std::uint16_t> target(8, 8);
    // The 16-bit pixel takes the colour's low half, which is 9.
    Draw({c.p0, c.p1}, kRasterFlagsLine, 0x10009);
    EXPECT_EQ(target.Count(9), c.pixels.size());
    for (auto [x, y] : c.pixels) EXPECT_EQ(target.At(x, y), 9) << x << "," << y;
  }
  RasterTestTarget<std::uint8_t> target(8, 8);
  // The line set-up accepts exactly two vertices, so neither one nor three draw anything.
  Draw({RV(1, 1)}, kRasterFlagsLine, 4);
  Draw({RV(1, 1), RV(3, 3), RV(5, 5)}, kRasterFlagsLine, 4);
  EXPECT_EQ(target.Count(4), 0u);
  // Crossing the window: cut at the window, drawn from the inside end.
  Draw({RV(2, 3), RV(20, 3)}, kRasterFlagsLine, 4);
  // The line is cut at x 8, the window's right bound, and the end is left out, so x 2 to 7 remain.
  EXPECT_EQ(target.Count(4), 6u);
  EXPECT_EQ(target.At(7, 3), 4);
  // Without clipping, pixels outside the target are skipped.
  target.Fill(0);
  Draw({RV(4, 4), RV(12, 4)}, kRasterFlagsLine | kRasterNoClip, 4);
  // Columns 4 to 7 are on the target; the rest of the line must not spill into other pixels, which
  // the count would show.
  EXPECT_EQ(target.Count(4), 4u);
}

}  // namespace
