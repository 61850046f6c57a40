/*
 * Tests the depth sort at three levels: the depth arithmetic alone, the heads and occupancy bits
 * left by insertion, and the colour that survives on a drawn target. The drawn packets cover the
 * same area, so the surviving colour tells which came last. The fixture's tests share the global
 * OrderingTable, reset before each one.
 */
#include "render/ordering_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/raster_test_support.h"

namespace {

// The depths sit around the band edges. 4095.4 rounds to 4095 and gives 4095 >> 3 = 511, while
// 4095.6 rounds to 4096 and opens the next band at 512. Depth 0 misses the first band, which
// starts at 1, and gives (-4096 >> 4) + 512 = 256.
TEST(DepthToBucket, MapsDepthBandsAsTheTableSorts) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    float depth;
    std::int32_t value;
  } cases[] = {
      {4095.4f, 511},  {4095.6f, 512},  {0.0f, 256},      {-0.4f, 256},   {-4096.0f, 0},
      {-4097.0f, -1},  {1.0f, 0},       {7.0f, 0},        {7.5f, 1},      {8.0f, 1},
      {12287.0f, 1023}, {12288.0f, 1024}, {28071.0f, 1517}, {28072.0f, 1538},
      {79999.0f, 1943}, {80000.0f, 2044}, {1.0e9f, 2044},   {kInf, 2044},
      {std::numeric_limits<float>::quiet_NaN(), 2044},
  };
  for (const auto& c : cases) EXPECT_EQ(DepthToBucket(c.depth), c.value) << c.depth;
  // Far behind the eye: a defined value below every band, never a
  // conversion of an unbounded float.
  EXPECT_LT(DepthToBucket(-kInf), -1000000);
  // The subtraction reverses the order: value 512 goes to bucket 2144 - 512 = 1632, drawn before
  // 1633.
  EXPECT_EQ(BucketOfDepth(4095.6f), 1632);
  EXPECT_EQ(BucketOfDepth(4095.4f), 1633);
  EXPECT_EQ(BucketOfDepth(0.0f), 1888);
  EXPECT_EQ(BucketOfDepth(80000.0f), 100);
}

// A flat packet covering the whole 8x8 target in one colour.
OrderingPacket FlatPacket(std::uint8_t kind, std::uint32_t colour) {
  OrderingPacket p{};
  p.kind = kind;
  p.vertex_count = 4;
  p.vertices[0] = RV(0, 0);
  p.vertices[1] = RV(0, 8);
  p.vertices[2] = RV(8, 8);
  p.vertices[3] = RV(8, 0);
  p.colour = colour;
  return p;
}

class OrderingTableTest : public testing::Test {
 protected:
  void SetUp() override {
    // The fresh block has an empty pool, so the clear must follow to allocate it before a test
    // takes packets.
    OrderingTable = OrderingTableBlock{};
    ClearOrderingTable(OrderingTable, kOrderingBuckets);
  }
  // The colour the target holds after a flush over `count` buckets.
  std::uint16_t FlushedColour(std::int32_t count = kOrderingBuckets) {
    RasterTestTarget<std::uint16_t> target(8, 8, 0);
    FlushOrderingTable(OrderingTable, count);
    return target.At(3, 3);
  }
  // The table links packets by address without copying them, so these must outlive each flush.
  // They need not come from the pool.
  OrderingPacket a_ = FlatPacket(PACKET_F4, 0x1111), b_ = FlatPacket(PACKET_F4, 0x2222);
};

TEST_F(OrderingTableTest, ABucketDrawsItsNewestPacketFirst) {
  InsertOrderingPacket(OrderingTable, 500, &a_);
  InsertOrderingPacket(OrderingTable, 500, &b_);
  // b went in last, is drawn first, and a covers it.
  EXPECT_EQ(FlushedColour(), 0x1111);
}

TEST_F(OrderingTableTest, BucketsDrawInIncreasingNumber) {
  InsertOrderingPacket(OrderingTable, 1700, &a_);
  InsertOrderingPacket(OrderingTable, 33, &b_);
  EXPECT_EQ(FlushedColour(), 0x1111);
  // The flush leaves the table as it was: a second flush draws the same.
  EXPECT_EQ(FlushedColour(), 0x1111);
}

TEST_F(OrderingTableTest, TheLastBucketIsDrawnAndOutsideNumbersClampToTheEnds) {
  // Bucket 2143 is bit 31 of word 66, the last bit a flush can reach.
  InsertOrderingPacket(OrderingTable, kOrderingBuckets - 1, &a_);
  EXPECT_EQ(FlushedColour(), 0x1111);
  InsertOrderingPacket(OrderingTable, 5000, &b_);
  EXPECT_EQ(OrderingTable.heads[kOrderingBuckets - 1], &b_);
  OrderingPacket c = FlatPacket(PACKET_F4, 0x3333);
  InsertOrderingPacket(OrderingTable, -7, &c);
  EXPECT_EQ(OrderingTable.heads[0], &c);
  EXPECT_EQ(OrderingTable.occupancy[0], 1u);
}

TEST_F(OrderingTableTest, UnknownKindsArePassedOverAndShortCountsDrawNothing) {
  OrderingPacket odd = FlatPacket(12, 0x3333);
  InsertOrderingPacket(OrderingTable, 40, &odd);
  EXPECT_EQ(FlushedColour(), 0);
  InsertOrderingPacket(OrderingTable, 0, &a_);
  // 31 / 32 leaves no words to scan; 32 / 32 leaves one, covering buckets 0 to 31.
  EXPECT_EQ(FlushedColour(31), 0);
  EXPECT_EQ(FlushedColour(32), 0x1111);
}

TEST_F(OrderingTableTest, ClearingEmptiesTheBucketsAndRewindsThePool) {
  AllocateOrderingPacket(OrderingTable);
  InsertOrderingPacket(OrderingTable, 2000, &a_);
  ClearOrderingTable(OrderingTable, 31);  // under one word: nothing cleared
  EXPECT_EQ(FlushedColour(), 0x1111);
  ClearOrderingTable(OrderingTable, kOrderingBuckets);
  EXPECT_EQ(OrderingTable.write_position, 0);
  // heads[2000] still points at a_; the cleared occupancy bit is what hides it.
  EXPECT_EQ(FlushedColour(), 0);
}

TEST_F(OrderingTableTest, AFullPoolRefusesAndCountsWhatItDropped) {
  for (int i = 0; i < kPacketPoolSize; ++i)
    ASSERT_NE(AllocateOrderingPacket(OrderingTable), nullptr);
  EXPECT_EQ(AllocateOrderingPacket(OrderingTable), nullptr);
  EXPECT_EQ(AllocateOrderingPacket(OrderingTable), nullptr);
  EXPECT_EQ(OrderingTable.dropped, 2);
  ClearOrderingTable(OrderingTable, kOrderingBuckets);
  EXPECT_NE(AllocateOrderingPacket(OrderingTable), nullptr);
}

}  // namespace
