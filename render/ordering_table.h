// The software renderer's depth sort: primitives become packets in buckets
// by depth, and the buckets are drawn far to near, so that nearer packets
// overwrite farther ones. There is no depth buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "render/rasteriser.h"

inline constexpr int kOrderingBuckets = 2144;
inline constexpr int kOccupancyWords = (kOrderingBuckets + 31) / 32;  // 67
inline constexpr int kPacketPoolSize = 48000;
// Fixed buckets of the back end: flat shadow models and flat background
// groups are drawn first, deferred 2D polygons late.
inline constexpr int kFirstBucket = 1;
inline constexpr int kDeferred2DBucket = 1644;

// Packet kinds: which drawer and raster type a packet is drawn with.
enum PacketKind : std::uint8_t {
  PACKET_TEX1_QUAD = 0,
  PACKET_FT4 = 1,
  PACKET_TEX1_TRIANGLE = 2,
  PACKET_FT3 = 3,
  PACKET_F3 = 4,
  PACKET_F4 = 5,
  PACKET_FST3 = 6,  // + flag bit 0
  PACKET_FST4 = 8,  // + flag bit 0
  PACKET_G3 = 10,
  PACKET_G4 = 11,
  PACKET_LIT = 20,  // added to the FST and GT kinds while lit
  PACKET_GLOW = 50,
};

// One primitive waiting in its bucket. Fields a kind does not use are left
// as they were.
struct OrderingPacket {
  OrderingPacket* next;
  std::uint8_t kind;
  std::uint8_t vertex_count;
  RasterVertex vertices[4];
  std::uint32_t colour;          // flat kinds: the pixel colour
  const std::uint8_t* texture;   // textured kinds: the page's texels
  const std::uint16_t* clut;     // textured kinds: the colour table
};

struct OrderingTableBlock {
  OrderingPacket* heads[kOrderingBuckets] = {};
  std::uint32_t occupancy[kOccupancyWords] = {};
  // Carved from the start every frame; made by the first clear, so that a
  // program that never draws with it never holds it.
  std::vector<OrderingPacket> pool;
  std::int32_t write_position = 0;
  // Packets a frame asked for beyond the pool: dropped, and counted here.
  std::int64_t dropped = 0;
};
inline OrderingTableBlock OrderingTable;

// Empties the table: the pool from its start, count / 32 occupancy words.
// The first clear makes the pool.
void ClearOrderingTable(OrderingTableBlock& table, std::int32_t count);
// The next packet of the pool, or null (counted in `dropped`) when the pool
// is used up. The packet is the caller's until it is inserted.
OrderingPacket* AllocateOrderingPacket(OrderingTableBlock& table);
// Links the packet in front of its bucket's chain: drawn before the ones
// inserted earlier. A bucket outside the table takes the nearest one.
void InsertOrderingPacket(OrderingTableBlock& table, std::int32_t bucket, OrderingPacket* packet);
// The sort value of a depth: 0 near ... 2044 far; depth-sorted primitives go
// to bucket 2144 - value.
std::int32_t DepthToBucket(float depth);
// The bucket of a depth-sorted primitive.
inline std::int32_t BucketOfDepth(float depth) { return kOrderingBuckets - DepthToBucket(depth); }
// Draws the occupied buckets of count / 32 occupancy words, in increasing
// number, each chain from its head. The table stays as it is.
void FlushOrderingTable(const OrderingTableBlock& table, std::int32_t count);

// The packet drawers, one rasteriser call each.
void DrawPacketTex1(const OrderingPacket& packet);
void DrawPacketTex6(const OrderingPacket& packet);
void DrawPacketTex1B(const OrderingPacket& packet);
void DrawPacketTex6B(const OrderingPacket& packet);
void DrawPacketFlat(const OrderingPacket& packet);
void DrawPacketGouraud(const OrderingPacket& packet);
void DrawPacketLit15(const OrderingPacket& packet);
void DrawPacketLit18(const OrderingPacket& packet);
void DrawPacketGlow(const OrderingPacket& packet);
