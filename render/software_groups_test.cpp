/*
 * Draws one record of each slot in the table below, and glows, and checks what the software
 * renderer makes of them. DrawRecord builds a record over indices into VertexBuffers; the slot
 * takes points, depths and switches from there and from RenderGlobals, then adds a packet to
 * OrderingTable or drops the record. Packets lists the outcome, and DrawnSlots and Single wrap a
 * reset, a draw and that listing. All this state is global, so the fixtures set it up again for
 * each test. GroupFrames calls through Renderer instead and compares finished frames with stored
 * hashes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "render/ordering_table.h"
#include "render/software_driver.h"
#include "render/software_frame_test_support.h"
#include "render/texture_store.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"

namespace {

// The order matters: kSlotNames, kQuad and the textured list further down are indexed by slot, and
// the strings from DrawnSlots name the slots in this order. A new slot takes the same place in all
// of them, before kSlotCount.
enum Slot { F3, F4, G3, G4, FT3, FT4, FST3, FST4, GT3, GT4, kSlotCount };
constexpr const char* kSlotNames[kSlotCount] = {"F3", "F4",  "G3",   "G4",  "FT3",
                                                "FT4", "FST3", "FST4", "GT3", "GT4"};
constexpr bool kQuad[kSlotCount] = {false, true, false, true, false,
                                    true,  false, true, false, true};

using Quad = std::array<std::uint16_t, 4>;

// Static storage keeps the table in place while packets point into it. GroupSlotTest compares only
// addresses inside it, so the colours GroupFrames stores here do not affect those tests.
ClutTable TestClut{};

// One record of the slot's kind over vertices v (the first three for a
// triangle), drawn through the slot.
void DrawRecord(Slot slot, const Quad& v, std::int32_t mode, std::uint32_t flags = 0,
                std::uint32_t page = 0, const std::uint16_t* clut = TestClut.colours,
                std::int32_t count = 1) {
  const ScreenVertex* points = VertexBuffers.ScreenVertices;
  // Pure red, green and blue at 31, then a grey with 16 in each channel, so a swapped vertex or
  // channel shows in the result. G and GT take these words as colours; FST takes the same words as
  // indices into VertexLights.
  const std::uint16_t colours[4] = {0x7C00, 0x03E0, 0x001F, 0x4210};  // RGB555
  switch (slot) {
    case F3: {
      const PrimF3 r{{v[0], v[1], v[2]}, 0x1234};
      return swDrawF3(&r, points, mode, count);
    }
    case F4: {
      const PrimF4 r{{v[0], v[1], v[2], v[3]}, 0x1234, 0};
      return swDrawF4(&r, points, mode, count);
    }
    case G3: {
      const PrimG3 r{{v[0], v[1], v[2]}, {colours[0], colours[1], colours[2]}, 0};
      return swDrawG3(&r, points, mode, count);
    }
    case G4: {
      const PrimG4 r{{v[0], v[1], v[2], v[3]}, {colours[0], colours[1], colours[2], colours[3]},
                     0};
      return swDrawG4(&r, points, mode, count);
    }
    case FT3: {
      // The coordinates are u, v pairs: (0, 63), (32, 0) and (63, 63). On a triangle given as
      // bottom-left, apex, bottom-right this puts the texture's row 0 at the top.
      const PrimFT3 r{{0, 63, 32, 0, 63, 63}, {v[0], v[1], v[2]}, page, clut, 0};
      return swDrawFT3(&r, points, mode, count);
    }
    case FT4: {
      const PrimFT4 r{{0, 63, 0, 0, 63, 0, 63, 63}, {v[0], v[1], v[2], v[3]}, page, clut, 0};
      return swDrawFT4(&r, points, mode, count);
    }
    case FST3:
    case GT3: {
      // FST and GT share one record layout, so only the function called decides whether the four
      // colour words are light indices or colours.
      const PrimFST3 r{{0, 63, 32, 0, 63, 63}, {v[0], v[1], v[2]},
                       {colours[0], colours[1], colours[2]}, page, clut, flags};
      return (slot == FST3 ? swDrawFST3 : swDrawGT3)(&r, points, mode, count);
    }
    case FST4:
    case GT4: {
      const PrimFST4 r{{0, 63, 0, 0, 63, 0, 63, 63}, {v[0], v[1], v[2], v[3]},
                       {colours[0], colours[1], colours[2], colours[3]}, page, clut, flags};
      return (slot == FST4 ? swDrawFST4 : swDrawGT4)(&r, points, mode, count);
    }
    case kSlotCount:
      break;
  }
}

// Every packet in the table with its bucket, in drawing order.
std::vector<std::pair<int, const OrderingPacket*>> Packets() {
  // The occupancy bit is tested before the head is read: bucket 1894 is bit 6 of word 59. A
  // greater depth gives a lower bucket, so the list runs from far to near.
  std::vector<std::pair<int, const OrderingPacket*>> out;
  for (int b = 0; b < kOrderingBuckets; ++b) {
    if (!(OrderingTable.occupancy[b / 32] & (1u << (b % 32)))) continue;
    for (const OrderingPacket* p = OrderingTable.heads[b]; p; p = p->next) out.emplace_back(b, p);
  }
  return out;
}

// A front-facing square (bottom-left, top-left, top-right, bottom-right,
// y up) in vertices 0-3; `kBack` is the same square wound the other way.
constexpr Quad kFront = {0, 1, 2, 3};
// The points stay the same and only the order is reversed, which turns the sign of the area and so
// the facing.
constexpr Quad kBack = {3, 2, 1, 0};

// Calls the swDraw functions directly with no surface open, and looks at packets rather than
// pixels.
class GroupSlotTest : public testing::Test {
 protected:
  // Tests change switches, biases and culling freely and rely on this to put the defaults back.
  // The table is assigned first and cleared after, since the clearing has to work on the fresh
  // block.
  void SetUp() override {
    OrderingTable = OrderingTableBlock{};
    ClearOrderingTable(OrderingTable, kOrderingBuckets);
    RenderGlobals = RenderGlobalsBlock{};
    SoftwareDriver = SoftwareDriverBlock{};
    Projection = ProjectionBlock{};
    const ScreenVertex square[4] = {{100, 100}, {100, 200}, {200, 200}, {200, 100}};
    for (int i = 0; i < 4; ++i) VertexBuffers.ScreenVertices[i] = square[i];
    // Four different depths let the bucket tell which rule a slot used. With bucket = 2144 - depth
    // / 8, vertex 0 gives 2019, the mean of three 1894, the mean of four 1832 and the largest
    // 1644.
    SetDepths({1000, 2000, 3000, 4000});
  }
  void SetDepths(std::array<float, 4> z) {
    // The reciprocal is stored beside the depth, so the two have to change together.
    for (int i = 0; i < 4; ++i) VertexBuffers.ViewVertices[i] = ViewVertex{0, 0, z[i], 1 / z[i]};
  }
  void Reset() { ClearOrderingTable(OrderingTable, kOrderingBuckets); }
  // The slots that made a packet of the record over `v`, by name.
  std::string DrawnSlots(const Quad& v = kFront) {
    std::string out;
    for (int s = 0; s < kSlotCount; ++s) {
      // Without this a packet left by the slot before would be counted for this one.
      Reset();
      DrawRecord(static_cast<Slot>(s), v, 0);
      if (!Packets().empty()) out += std::string(out.empty() ? "" : " ") + kSlotNames[s];
    }
    return out;
  }
  // The one packet of a single record and its bucket.
  std::pair<int, const OrderingPacket*> Single(Slot slot, std::int32_t mode = 0,
                                               std::uint32_t flags = 0) {
    // The packet belongs to the table that is cleared here, so a caller has to finish reading one
    // result before asking for the next.
    Reset();
    DrawRecord(slot, kFront, mode, flags);
    const auto packets = Packets();
    // An EXPECT, because a function that returns a value cannot use ASSERT. With no packet the
    // caller gets bucket -1 and a null pointer.
    EXPECT_EQ(packets.size(), 1u) << kSlotNames[slot];
    return packets.empty() ? std::pair<int, const OrderingPacket*>{-1, nullptr} : packets[0];
  }
};

TEST_F(GroupSlotTest, NearTestsFollowEachSlotsRule) {
  // The nearest depth exactly 5.0 fails the > 5.0 tests of F4, G and FT.
  SetDepths({100, 100, 5, 100});
  EXPECT_EQ(DrawnSlots(), "F3 FST3 FST4 GT3 GT4");
  // With the first vertex only, 5.0 at the third vertex is not seen.
  RenderGlobals.NearTestAllVertices = 0;
  EXPECT_EQ(DrawnSlots(), "F3 F4 G3 G4 FT3 FT4 FST3 FST4 GT3 GT4");
  RenderGlobals.NearTestAllVertices = 1;

  // The negative depth is at vertex 0, which is tested even when only the first vertex counts.
  // With both switches off, F4, G and FT still fail their > 5.0 test on it, while F3, FST and GT
  // let it through.
  SetDepths({-1, 100, 100, 100});
  EXPECT_EQ(DrawnSlots(), "");
  // A distant figure: neither switch set.
  RenderGlobals.RejectNegativeDepth = 0;
  RenderGlobals.NearTestAllVertices = 0;
  EXPECT_EQ(DrawnSlots(), "F3 FST3 FST4 GT3 GT4");
  RenderGlobals = RenderGlobalsBlock{};

  // Only the fourth vertex behind the eye: FST4 tests just the first three.
  SetDepths({100, 100, 100, -1});
  EXPECT_EQ(DrawnSlots(), "F3 G3 FT3 FST3 FST4 GT3");
}

TEST_F(GroupSlotTest, OnlyFtAndGtGroupsHonourCullingOff) {
  EXPECT_EQ(DrawnSlots(kBack), "");
  // Only FT and GT read this switch; F, G and FST drop a back-facing record either way. Setting it
  // back to 1 below shows that it works in both directions.
  swSetCulling(0);
  EXPECT_EQ(DrawnSlots(kBack), "FT3 FT4 GT3 GT4");
  swSetCulling(1);
  EXPECT_EQ(DrawnSlots(kBack), "");
}

TEST_F(GroupSlotTest, KindBucketAndColourTableBySlotModeAndLighting) {
  // Both values differ from each other and from the buckets that depths give here, so a mode 1 row
  // shows which field the slot took: G and FST the first, GT the second.
  RenderGlobals.ObjectBucket = 77;
  RenderGlobals.BackgroundLayer = 3;
  // Marks the untextured slots, for which clut and texture are not compared.
  constexpr int kNone = -1;
  // Depths 1000, 2000, 3000, 4000: mean of 3 = 2000 (bucket 1894), of 4 =
  // 2500 (1832), the largest 4000 (1644); GT3 (6000 + 2 x 1000) x 0.2 =
  // 1600 -> 200 + 40 (1904); GT4 13000 x 0.1428571429 = 1857 -> 232 + 40
  // (1872).
  const struct {
    // For FST and GT the kind is 6, plus 1 with flag bit 0, plus 2 for a quad, plus 20 when
    // lighting is not zero: a lit FST4 with the flag is 6 + 1 + 2 + 20 = 29. Lighting also moves
    // their clut pointer on by 256 entries, while FT keeps offset 0 under lighting 1.
    Slot slot;
    std::int32_t lighting, mode;
    std::uint32_t flags;
    int kind, bucket, clut_offset;
  } cases[] = {
      {F3, 1, 0, 0, 4, 1894, kNone},   {F4, 1, 0, 0, 5, 1832, kNone},
      {G3, 1, 0, 0, 10, 1894, kNone},  {G4, 1, 0, 0, 11, 1832, kNone},
      {FT3, 1, 0, 0, 3, 1894, 0},      {FT4, 1, 0, 0, 1, 1832, 0},
      {FST3, 0, 0, 0, 6, 1894, 0},     {FST3, 0, 0, 1, 7, 1894, 0},
      {FST3, 1, 0, 0, 26, 1894, 256},  {FST3, 2, 0, 1, 27, 1894, 256},
      {FST4, 0, 0, 0, 8, 1832, 0},     {FST4, 1, 0, 1, 29, 1832, 256},
      {GT3, 0, 0, 0, 6, 1904, 0},      {GT3, 1, 0, 1, 27, 1904, 256},
      {GT4, 0, 0, 1, 9, 1872, 0},      {GT4, 2, 0, 0, 28, 1872, 256},
      // Mode 1: fixed buckets, except FT3 (mode not used) and FT4 (the
      // largest depth).
      {F3, 1, 1, 0, 4, 1, kNone},      {F4, 1, 1, 0, 5, 1, kNone},
      {G3, 1, 1, 0, 10, 77, kNone},    {G4, 1, 1, 0, 11, 77, kNone},
      {FST3, 1, 1, 0, 26, 77, 256},    {FST4, 0, 1, 0, 8, 77, 0},
      {GT3, 1, 1, 0, 26, 3, 256},      {GT4, 0, 1, 0, 8, 3, 0},
      {FT3, 1, 1, 0, 3, 1894, 0},      {FT4, 1, 1, 0, 1, 1644, 0},
  };
  for (const auto& c : cases) {
    RenderGlobals.LightingMode = c.lighting;
    const auto [bucket, packet] = Single(c.slot, c.mode, c.flags);
    // Stops the test here, as the lines below read through the pointer.
    ASSERT_NE(packet, nullptr);
    const std::string what = std::string(kSlotNames[c.slot]) + " lighting " +
                             std::to_string(c.lighting) + " mode " + std::to_string(c.mode);
    EXPECT_EQ(packet->kind, c.kind) << what;
    EXPECT_EQ(bucket, c.bucket) << what;
    EXPECT_EQ(packet->vertex_count, kQuad[c.slot] ? 4 : 3) << what;
    if (c.clut_offset != kNone) {
      EXPECT_EQ(packet->clut, TestClut.colours + c.clut_offset) << what;
      EXPECT_EQ(packet->texture, TexturePage(0)) << what;
    }
  }
}

TEST_F(GroupSlotTest, DepthsOfTheFirstVertexWhenNotAllVerticesCount) {
  // The near depth is then vertex 0's, 1000: bucket 2019.
  RenderGlobals.NearTestAllVertices = 0;
  EXPECT_EQ(Single(G3).first, 2019);
  EXPECT_EQ(Single(FT4).first, 2019);
  EXPECT_EQ(Single(F4).first, 1832);  // F4 keeps the mean while negatives are rejected
  // NearTestAllVertices is still 0, and F4 leaves the mean only when both switches are off: its
  // depth goes from 2500 to 1000 and its bucket from 1832 to 2019.
  RenderGlobals.RejectNegativeDepth = 0;
  EXPECT_EQ(Single(F4).first, 2019);
  EXPECT_EQ(Single(F3).first, 1894);  // F3 and FST always take the mean
  EXPECT_EQ(Single(FST4).first, 1832);
}

TEST_F(GroupSlotTest, GtBiasesShiftTheBucket) {
  // The bias is added after the depth is divided by 8, so one unit moves the packet one bucket,
  // and a positive bias moves it back. GT3 with bias -25 and bit 3: 200 - 25 = 175, bucket 1969.
  // GT4 with bias -25 and flags 24: 232 - 25 + 5 x (8 - 24) = 127, bucket 2017.
  const struct {
    Slot slot;
    std::int32_t bias;
    std::uint32_t flags;
    int bucket;
  } cases[] = {
      // GT3: value 200 + bias + 40, the 40 left out with flag bit 3.
      {GT3, 30, 0, 1874},  {GT3, 30, 8, 1914},  {GT3, -25, 0, 1929}, {GT3, -25, 8, 1969},
      {GT3, 0, 1, 1904},
      // GT4: value 232 + bias + 5 x (8 - (flags & 24)).
      {GT4, 0, 8, 1912},   {GT4, 0, 16, 1952},  {GT4, 0, 24, 1992},  {GT4, 30, 0, 1842},
      {GT4, -25, 0, 1897}, {GT4, -25, 24, 2017},
  };
  for (const auto& c : cases) {
    // The slot reads the bias while it draws, so it is set before Single.
    RenderGlobals.GroupDepthBias = c.bias;
    EXPECT_EQ(Single(c.slot, 0, c.flags).first, c.bucket)
        << kSlotNames[c.slot] << " bias " << c.bias << " flags " << c.flags;
  }
}

TEST_F(GroupSlotTest, VertexDataBySlot) {
  VertexBuffers.ScreenVertices[0] = {100.5f, 101.5f};  // halves round to even
  // The index is the first colour word of DrawRecord. The three values differ, and 2.6 has a
  // fraction that must round up to 3, so a swapped or truncated channel fails.
  VertexBuffers.VertexLights[0x7C00] = {20.4f * 65536, 1.0f * 65536, 2.6f};
  RenderGlobals.LightingMode = 2;
  const OrderingPacket* f3 = Single(F3).second;
  EXPECT_EQ(f3->vertices[0].x, 100);
  EXPECT_EQ(f3->vertices[0].y, 102);
  EXPECT_EQ(f3->vertices[2].x, 200);
  EXPECT_EQ(f3->colour, 0x1234u);

  const OrderingPacket* ft4 = Single(FT4).second;
  EXPECT_EQ(ft4->vertices[0].u, 0);
  // Coordinates are held with 16 fraction bits, so texel 63 becomes 63 << 16.
  EXPECT_EQ(ft4->vertices[0].v, 63 << 16);
  EXPECT_EQ(ft4->vertices[3].u, 63 << 16);

  // FST: the light word 0x7C00 names a VertexLights entry, rounded.
  const RasterVertex& fst = Single(FST3).second->vertices[0];
  EXPECT_EQ(fst.intensity, std::lrint(20.4f * 65536));
  EXPECT_EQ(fst.r, fst.intensity);
  EXPECT_EQ(fst.g, 65536);
  EXPECT_EQ(fst.b, 3);

  // G: intensity = blue; r = red, g = green. GT: intensity = red.
  const OrderingPacket* g3 = Single(G3).second;
  // Vertex 0 is pure red, so intensity 0 beside r = 31 << 16 proves that G takes intensity from
  // blue. GT4 gives 31 << 16 for the same vertex because it takes red.
  EXPECT_EQ(g3->vertices[0].intensity, 0);
  EXPECT_EQ(g3->vertices[0].r, 31 << 16);
  EXPECT_EQ(g3->vertices[2].intensity, 31 << 16);
  EXPECT_EQ(g3->vertices[2].b, 31 << 16);
  EXPECT_EQ(g3->vertices[1].g, 31 << 16);
  const OrderingPacket* gt4 = Single(GT4).second;
  EXPECT_EQ(gt4->vertices[0].intensity, 31 << 16);
  EXPECT_EQ(gt4->vertices[0].r, 31 << 16);
  EXPECT_EQ(gt4->vertices[1].g, 31 << 16);
  EXPECT_EQ(gt4->vertices[2].b, 31 << 16);
  EXPECT_EQ(gt4->vertices[3].intensity, 16 << 16);

  // One channel: r, g and b stay zero.
  RenderGlobals.LightingMode = 1;
  EXPECT_EQ(Single(GT3).second->vertices[1].g, 0);
  EXPECT_EQ(Single(FST4).second->vertices[0].r, 0);
}

TEST_F(GroupSlotTest, UnusableRecordsAndCountsBelowOneLeaveTheTable) {
  for (int s = 0; s < kSlotCount; ++s) {
    const Slot slot = static_cast<Slot>(s);
    Reset();
    DrawRecord(slot, kFront, 0, 0, 0, TestClut.colours, 0);
    DrawRecord(slot, kFront, 0, 0, 0, TestClut.colours, -3);
    // The bad index is the first one past the end and sits third, where triangles use it too.
    DrawRecord(slot, {0, 1, kTransformVertexLimit, 3}, 0);  // past the vertex buffers
    // Stronger than an empty listing: no packet was even taken from the pool.
    EXPECT_EQ(OrderingTable.write_position, 0) << kSlotNames[s];
    EXPECT_TRUE(Packets().empty()) << kSlotNames[s];
  }
  const bool textured[kSlotCount] = {false, false, false, false, true,
                                     true,  true,  true,  true,  true};
  for (int s = 0; s < kSlotCount; ++s) {
    if (!textured[s]) continue;
    const Slot slot = static_cast<Slot>(s);
    Reset();
    // Pages count from 0, so the page count itself is the first bad number.
    DrawRecord(slot, kFront, 0, 0, kTexturePageCount);  // no such page
    DrawRecord(slot, kFront, 0, 0, 0, nullptr);         // no colours
    EXPECT_TRUE(Packets().empty()) << kSlotNames[s];
  }
}

TEST_F(GroupSlotTest, PointsOutOfRangeAndDepthsNotFiniteDropTheRecord) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  // The bad values in this test sit at vertex 1 or 2, which triangles and quads share, so one
  // string covers all slots.
  VertexBuffers.ScreenVertices[1] = {100, 3.0e7f};
  EXPECT_EQ(DrawnSlots(), "");
  VertexBuffers.ScreenVertices[1] = {kNaN, 200};
  EXPECT_EQ(DrawnSlots(), "");
  VertexBuffers.ScreenVertices[1] = {100, 200};
  SetDepths({1000, kNaN, 3000, 4000});
  EXPECT_EQ(DrawnSlots(), "");
  SetDepths({1000, 2000, std::numeric_limits<float>::infinity(), 4000});
  EXPECT_EQ(DrawnSlots(), "");
  SetDepths({1000, 2000, 3000, 4000});
  // With good values back every slot draws again, which shows that the empty results came from the
  // bad numbers alone.
  EXPECT_EQ(DrawnSlots(), "F3 F4 G3 G4 FT3 FT4 FST3 FST4 GT3 GT4");
}

TEST_F(GroupSlotTest, AFullPoolDropsTheRestAndCountsThem) {
  // Takes packets until none is left. They are never linked to a bucket, so Packets still finds
  // nothing.
  while (AllocateOrderingPacket(OrderingTable)) {
  }
  // The loop ends on a failed allocation, so the count is zeroed to leave only the drops of the
  // draws below.
  OrderingTable.dropped = 0;
  for (int s = 0; s < kSlotCount; ++s) DrawRecord(static_cast<Slot>(s), kFront, 0);
  EXPECT_TRUE(Packets().empty());
  // One drop for each slot, as each draws a single record.
  EXPECT_EQ(OrderingTable.dropped, kSlotCount);
}

// Glows: vertex 10 at (100, 50, 1000) with size 2: k = 0.6144, centre
// (381.44, row 209.28), half size 26 x 0.9625 = 25.025.
TEST_F(GroupSlotTest, GlowsMakeASquareAboveTheirPointAtItsDepth) {
  // Entries left at zero have size 0 and make no packet, so only the one filled in below counts.
  GlowPoints glows{};
  VertexBuffers.ViewVertices[10] = ViewVertex{100, 50, 1000, 0.001f};
  glows.vertices[0] = 10;
  glows.values[0][0] = 2;
  swDrawGlows(&glows);
  const auto packets = Packets();
  ASSERT_EQ(packets.size(), 1u);
  // 125 is the depth 1000 / 8: a glow is sorted by its own point with no bias.
  EXPECT_EQ(packets[0].first, 2144 - 125);
  const OrderingPacket& p = *packets[0].second;
  EXPECT_EQ(p.kind, PACKET_GLOW);
  ASSERT_EQ(p.vertex_count, 4);
  // Across, 381.44 - 25.025 = 356.4 and 381.44 + 25.025 = 406.5, stored as 356 and 406. The y
  // values run upwards, unlike the row above, and the point lies on the square's lower edge.
  const int expected[4][2] = {{356, 320}, {406, 320}, {406, 270}, {356, 270}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(p.vertices[k].x, expected[k][0]) << k;
    EXPECT_EQ(p.vertices[k].y, expected[k][1]) << k;
  }
}

TEST_F(GroupSlotTest, GlowsThatCannotBeSizedOrPlacedAreSkipped) {
  GlowPoints glows{};
  const struct {
    std::int32_t vertex;
    float z, size;
  } skipped[] = {
      {10, 1000, 0},       // no size
      {11, 1000, 6},       // 40 - 7 x 6 below zero
      {12, 0, 2},          // at the eye
      {13, -50, 2},        // behind it
      {14, 30000, 2},      // 1 - 0.0000375 x 30000 below zero
      {15, 1.0e-30f, 2},   // projected beyond the rasteriser's range
      {-1, 1000, 2},       // no such vertex
      {kTransformVertexLimit, 1000, 2},
  };
  int i = 0;
  for (const auto& s : skipped) {
    // Keeps the test itself from writing outside ViewVertices; the bad indices go only into the
    // glow list.
    if (s.vertex >= 0 && s.vertex < kTransformVertexLimit)
      VertexBuffers.ViewVertices[s.vertex] = ViewVertex{100, 50, s.z, 1};
    glows.vertices[i] = s.vertex;
    glows.values[i][0] = s.size;
    ++i;
  }
  // A good glow after the bad ones shows that a skipped entry does not end the loop.
  VertexBuffers.ViewVertices[16] = ViewVertex{0, 0, 2000, 1};
  glows.vertices[i] = 16;
  glows.values[i][0] = 1;
  swDrawGlows(&glows);
  const auto packets = Packets();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].first, BucketOfDepth(2000));
  // Nothing is checked afterwards: the call only has to return.
  swDrawGlows(nullptr);
}

// Golden frames: each group kind drawn through the slots, sorted and
// flushed by the end of the frame, in both pixel formats.
class GroupFrames : public SoftwareFrameTest, public testing::WithParamInterface<std::int32_t> {
 protected:
  void SetUp() override {
    SoftwareFrameTest::SetUp();
    // The format is chosen before the texture is made, because ConvertColour is not told the
    // format and the colours have to suit it.
    OpenSoftware(GetParam());
    MakeCheckerTexture();
    Renderer.hwfpStartFrame();
  }
  // Page 0 from (0, 0): a 64x64 checker of colours 1 and 2 with a hole of
  // colour 0 (transparent to the keyed kinds) in its middle.
  void MakeCheckerTexture() {
    for (int v = 0; v < 64; ++v)
      for (int u = 0; u < 64; ++u) {
        const int du = u - 32, dv = v - 32;
        // The hole has radius 12 about (32, 32), edge left out: on row 32, u = 21 gives 121 and is
        // colour 0, while u = 20 gives 144 and stays checker. Squares are 8 texels wide, starting
        // with colour 2 at the corner.
        const std::uint8_t texel = du * du + dv * dv < 144 ? 0 : (((u / 8) + (v / 8)) % 2 ? 1 : 2);
        TexturePage(0)[v * kTexturePageSide + u] = texel;
      }
    TestClut = ClutTable{};
    TestClut.colours[1] = ConvertColour(0xFF8000);
    TestClut.colours[2] = ConvertColour(0xF0F0F0);
    // The same colours with five bits a channel, 0xFF8000 being 31, 16, 0. Change both tables
    // together.
    const std::uint8_t channels[3][3] = {{0, 0, 0}, {31, 16, 0}, {30, 30, 30}};
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < 3; ++c) TestClut.channels[i][c] = channels[i][c];
  }
  // A square (bottom-left, top-left, top-right, bottom-right) at depth z.
  Quad Square(float x, float y, float w, float h, float z) {
    const float corners[4][2] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
    Quad q{};
    for (int k = 0; k < 4; ++k)
      q[static_cast<std::size_t>(k)] = Vertex(corners[k][0], corners[k][1], z);
    return q;
  }
  // A triangle standing on its base: bottom-left, apex, bottom-right.
  Quad Triangle(float x, float y, float side, float z) {
    // A braced list is evaluated from left to right, so the vertices are numbered in the order
    // written. The last 0 only fills the Quad; triangle records take three indices.
    return {Vertex(x, y, z), Vertex(x + side / 2, y + side, z), Vertex(x + side, y, z), 0};
  }
  std::uint16_t Vertex(float x, float y, float z) {
    // Point and depth go under the same index, because a record names both with one number. Each
    // shape gets new vertices, so later shapes leave earlier ones alone.
    VertexBuffers.ScreenVertices[next_] = {x, y};
    VertexBuffers.ViewVertices[next_] = ViewVertex{0, 0, z, 1 / z};
    return next_++;
  }
  std::uint16_t next_ = 0;
};

constexpr std::uint16_t kPrelitColours[4] = {0x7FFF, 0x4210, 0x6318, 0x7C00};

TEST_P(GroupFrames, EveryKindAndNearOverFar) {
  BeginFrame(ConvertColour(0x203040));
  const ScreenVertex* sv = VertexBuffers.ScreenVertices;
  const float side = 80, row1 = 340, row2 = 200;
  // Left edges at 20, 125 and so on to 545, so six shapes of 80 fit into 640 columns.
  auto cell = [](int i) { return 20.0f + 105.0f * static_cast<float>(i); };
  const float z = 1000;
  // Light entries 100-103 for the FST records: bright to dim.
  const float levels[4] = {31, 25, 12, 25};
  for (int k = 0; k < 4; ++k)
    VertexBuffers.VertexLights[100 + k] = {levels[k] * 65536, levels[k] * 65536, levels[k] * 65536};
  // FST reads these as entry numbers in VertexLights, while the GT records below carry
  // kPrelitColours, which are colours themselves.
  const std::uint16_t lights[4] = {100, 101, 102, 103};

  // Row 1: flat, gouraud and textured.
  Quad t = Triangle(cell(0), row1, side, z);
  const PrimF3 f3{{t[0], t[1], t[2]}, ConvertColour(0xE03030)};
  Renderer.hwfpDrawF3(&f3, sv, 0, 1);
  Quad q = Square(cell(1), row1, side, side, z);
  const PrimF4 f4{{q[0], q[1], q[2], q[3]}, ConvertColour(0x30C040), 0};
  Renderer.hwfpDrawF4(&f4, sv, 0, 1);
  t = Triangle(cell(2), row1, side, z);
  const PrimG3 g3{{t[0], t[1], t[2]}, {0x7C00, 0x03E0, 0x001F}, 0};
  Renderer.hwfpDrawG3(&g3, sv, 0, 1);
  q = Square(cell(3), row1, side, side, z);
  const PrimG4 g4{{q[0], q[1], q[2], q[3]}, {0x7C00, 0x03E0, 0x001F, 0x7FFF}, 0};
  Renderer.hwfpDrawG4(&g4, sv, 0, 1);
  t = Triangle(cell(4), row1, side, z);
  const PrimFT3 ft3{{0, 63, 32, 0, 63, 63}, {t[0], t[1], t[2]}, 0, TestClut.colours, 0};
  Renderer.hwfpDrawFT3(&ft3, sv, 0, 1);
  q = Square(cell(5), row1, side, side, z);
  const PrimFT4 ft4{{0, 63, 0, 0, 63, 0, 63, 63}, {q[0], q[1], q[2], q[3]}, 0,
                    TestClut.colours, 0};
  Renderer.hwfpDrawFT4(&ft4, sv, 0, 1);

  // Row 2: light-table kinds plain, then lit, then prelit (keyed with flag
  // bit 0: the hole shows the background).
  RenderGlobals.LightingMode = 0;
  t = Triangle(cell(0), row2, side, z);
  const PrimFST3 fst3{{0, 63, 32, 0, 63, 63}, {t[0], t[1], t[2]}, {lights[0], lights[1], lights[2]},
                      0, TestClut.colours, 0};
  Renderer.hwfpDrawFST3(&fst3, sv, 0, 1);
  q = Square(cell(1), row2, side, side, z);
  const PrimFST4 fst4{{0, 63, 0, 0, 63, 0, 63, 63}, {q[0], q[1], q[2], q[3]},
                      {lights[0], lights[1], lights[2], lights[3]}, 0, TestClut.colours, 1};
  Renderer.hwfpDrawFST4(&fst4, sv, 0, 1);
  RenderGlobals.LightingMode = 1;
  t = Triangle(cell(2), row2, side, z);
  const PrimFST3 fst3_lit{{0, 63, 32, 0, 63, 63}, {t[0], t[1], t[2]},
                          {lights[0], lights[1], lights[2]}, 0, TestClut.colours, 0};
  Renderer.hwfpDrawFST3(&fst3_lit, sv, 0, 1);
  q = Square(cell(3), row2, side, side, z);
  const PrimFST4 fst4_lit{{0, 63, 0, 0, 63, 0, 63, 63}, {q[0], q[1], q[2], q[3]},
                          {lights[0], lights[1], lights[2], lights[3]}, 0, TestClut.colours, 1};
  Renderer.hwfpDrawFST4(&fst4_lit, sv, 0, 1);
  t = Triangle(cell(4), row2, side, z);
  const PrimFST3 gt3{{0, 63, 32, 0, 63, 63}, {t[0], t[1], t[2]},
                     {kPrelitColours[0], kPrelitColours[1], kPrelitColours[2]}, 0,
                     TestClut.colours, 0};
  Renderer.hwfpDrawGT3(&gt3, sv, 0, 1);
  q = Square(cell(5), row2, side, side, z);
  const PrimFST4 gt4{{0, 63, 0, 0, 63, 0, 63, 63}, {q[0], q[1], q[2], q[3]},
                     {kPrelitColours[0], kPrelitColours[1], kPrelitColours[2], kPrelitColours[3]},
                     0, TestClut.colours, 1};
  Renderer.hwfpDrawGT4(&gt4, sv, 0, 1);

  // Row 3: drawn near first, yet the far blue lies under the textured quad
  // and both under the near red.
  q = Square(160, 60, 200, 80, 1000);
  const PrimF4 near_quad{{q[0], q[1], q[2], q[3]}, ConvertColour(0xE02020), 0};
  Renderer.hwfpDrawF4(&near_quad, sv, 0, 1);
  q = Square(230, 40, 160, 120, 3000);
  const PrimFT4 middle{{0, 63, 0, 0, 63, 0, 63, 63}, {q[0], q[1], q[2], q[3]}, 0,
                       TestClut.colours, 0};
  Renderer.hwfpDrawFT4(&middle, sv, 0, 1);
  q = Square(60, 30, 400, 100, 6000);
  const PrimF4 far_quad{{q[0], q[1], q[2], q[3]}, ConvertColour(0x2040E0), 0};
  Renderer.hwfpDrawF4(&far_quad, sv, 0, 1);

  Renderer.hwfpEndFrame();
  // A full pool would lose shapes without any other sign, so this tells that failure from a
  // drawing error.
  EXPECT_EQ(OrderingTable.dropped, 0);
  ExpectFrame(std::string("group_kinds_") + PixelFormatName(GetParam()),
              GetParam() == PIXEL_FORMAT_565 ? 0xD778A1A19FB335E3ull : 0x145BE40624C15EA5ull);
}

TEST_P(GroupFrames, GlowsOfALightRow) {
  // The glow filter reads the pixels under it: a blue ramp from top to
  // bottom shows it.
  BeginFrame();
  // Written straight to the buffer; the glows wait in the table until hwfpEndFrame, so the ramp is
  // under them by then.
  for (int row = 0; row < kHeight; ++row)
    for (int x = 0; x < kWidth; ++x)
      Pixel(x, row) = ConvertColour(0x101000u | static_cast<std::uint32_t>(row * 255 / kHeight));
  GlowPoints glows{};
  // A row of lamps from near to far, sizes 1 to 5.
  for (int i = 0; i < 10; ++i) {
    const float z = 600.0f + 500.0f * static_cast<float>(i);
    // Undoes the projection by multiplying by z / 614.4, so lamp i lands 55 columns right of the
    // one before whatever its depth. Lamp 0 is 250 left of the centre and 120 above it.
    VertexBuffers.ViewVertices[i] =
        ViewVertex{(-250.0f + 55.0f * static_cast<float>(i)) * z / 614.4f,
                   (120.0f - 12.0f * static_cast<float>(i)) * z / 614.4f, z, 1 / z};
    glows.vertices[i] = i;
    // A larger value gives a smaller glow, as the half size starts from 40 - 7 x size: 33 for size
    // 1 and 5 for size 5.
    glows.values[i][0] = static_cast<float>(1 + i % 5);
  }
  glows.values[7][0] = 0;  // unlit
  Renderer.hwfpDrawGlows(&glows);
  Renderer.hwfpEndFrame();
  ExpectFrame(std::string("glows_") + PixelFormatName(GetParam()),
              GetParam() == PIXEL_FORMAT_565 ? 0x896858E863FB0575ull : 0x2FEADDB921E3C2A5ull);
}

INSTANTIATE_TEST_SUITE_P(Formats, GroupFrames, testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555),
                         [](const testing::TestParamInfo<std::int32_t>& param) {
                           return std::string(PixelFormatName(param.param));
                         });

}  // namespace
