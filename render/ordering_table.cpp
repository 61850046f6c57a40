#include "render/ordering_table.h"

#include <bit>
#include <new>

#include "platform/errors.h"
#include "render/render_globals.h"
#include "render/rounding.h"
#include "render/shading_tables.h"

namespace {

// Raster types of the drawers.
constexpr std::uint32_t kRasterFlat = 0;
constexpr std::uint32_t kRasterTexture = 1;
constexpr std::uint32_t kRasterTextureKeyed = 6;
constexpr std::uint32_t kRasterGlow = 12;
constexpr std::uint32_t kRasterLit = 15;
constexpr std::uint32_t kRasterGouraud = 17;
constexpr std::uint32_t kRasterLitKeyed = 18;

void DrawTextured(const OrderingPacket& p, const void* table, std::uint32_t type) {
  DrawRasterPrimitive(p.vertices, p.vertex_count, p.texture, table, p.clut, 0, type);
}

using PacketDrawer = void (*)(const OrderingPacket&);

// The drawer of each kind; null passes the packet over.
PacketDrawer DrawerOf(std::uint8_t kind) {
  switch (kind) {
    case 0: case 2: return DrawPacketTex1;
    case 1: case 3: return DrawPacketTex6;
    case 4: case 5: return DrawPacketFlat;
    case 6: case 8: return DrawPacketTex1B;
    case 7: case 9: return DrawPacketTex6B;
    case 10: case 11: return DrawPacketGouraud;
    case 26: case 28: return DrawPacketLit15;
    case 27: case 29: return DrawPacketLit18;
    case 50: return DrawPacketGlow;
    default: return nullptr;
  }
}

void DrawPacket(const OrderingPacket& p) {
  if (PacketDrawer draw = DrawerOf(p.kind)) draw(p);
}

// The packets lie all over the pool in drawing order: each one is asked
// for while the one before it is drawn.
void PrefetchPacket(const OrderingPacket* p) {
  const char* bytes = reinterpret_cast<const char*>(p);
  for (std::size_t offset = 0; offset < sizeof(OrderingPacket); offset += 64)
    __builtin_prefetch(bytes + offset);
  __builtin_prefetch(bytes + sizeof(OrderingPacket) - 1);
}

// Depths this far out all land in the farthest bucket; bounding them first
// keeps the rounding to an integer defined.
constexpr float kFarDepth = 80000.0f;
constexpr float kNearDepthBound = -1.0e8f;

}  // namespace

void ClearOrderingTable(OrderingTableBlock& table, std::int32_t count) {
  // The pool is taken at the first frame; without the memory for it the game
  // cannot draw at all and ends with its out-of-memory box.
  if (table.pool.empty()) {
    try {
      table.pool.resize(kPacketPoolSize);
    } catch (const std::bad_alloc&) {
      ExReportOutOfMemory();
    }
  }
  table.write_position = 0;
  const std::int32_t words = count / 32;
  for (std::int32_t w = 0; w < words && w < kOccupancyWords; ++w) table.occupancy[w] = 0;
}

OrderingPacket* AllocateOrderingPacket(OrderingTableBlock& table) {
  if (table.write_position >= static_cast<std::int32_t>(table.pool.size())) {
    ++table.dropped;
    return nullptr;
  }
  return &table.pool[static_cast<std::size_t>(table.write_position++)];
}

void InsertOrderingPacket(OrderingTableBlock& table, std::int32_t bucket, OrderingPacket* packet) {
  if (bucket < 0) bucket = 0;
  if (bucket >= kOrderingBuckets) bucket = kOrderingBuckets - 1;
  std::uint32_t& word = table.occupancy[bucket / 32];
  const std::uint32_t bit = 1u << (bucket % 32);
  OrderingPacket* head = table.heads[bucket];  // left over from an earlier frame when empty
  packet->next = (word & bit) ? head : nullptr;
  word |= bit;
  table.heads[bucket] = packet;
}

std::int32_t DepthToBucket(float depth) {
  if (!(depth < kFarDepth)) return 2044;  // far, or not a number
  if (depth < kNearDepthBound) depth = kNearDepthBound;
  // Halves round to even, as everywhere the renderer rounds.
  const std::int32_t d = RoundHalfEven(depth);
  if (d >= 1 && d < 4096) return d >> 3;
  if (d < 12288) return ((d - 4096) >> 4) + 512;
  if (d < 28072) return ((d - 12288) >> 5) + 1024;
  if (d < 80000) return ((d - 28072) >> 7) + 1538;
  return 2044;
}

void FlushOrderingTable(const OrderingTableBlock& table, std::int32_t count) {
  const std::int32_t words = count / 32;
  const OrderingPacket* pending = nullptr;  // drawn once the next is on its way
  for (std::int32_t w = 0; w < words && w < kOccupancyWords; ++w) {
    const std::uint32_t bits = table.occupancy[w];
    if (!bits) continue;
    const int highest = 31 - std::countl_zero(bits);
    for (int b = 0; b <= highest; ++b) {
      if (!(bits & (1u << b))) continue;
      for (const OrderingPacket* p = table.heads[w * 32 + b]; p; p = p->next) {
        PrefetchPacket(p);
        if (pending) DrawPacket(*pending);
        pending = p;
      }
    }
  }
  if (pending) DrawPacket(*pending);
}

void DrawPacketTex1(const OrderingPacket& p) { DrawTextured(p, nullptr, kRasterTexture); }
void DrawPacketTex6(const OrderingPacket& p) { DrawTextured(p, nullptr, kRasterTextureKeyed); }
void DrawPacketTex1B(const OrderingPacket& p) { DrawTextured(p, nullptr, kRasterTexture); }
void DrawPacketTex6B(const OrderingPacket& p) { DrawTextured(p, nullptr, kRasterTextureKeyed); }

void DrawPacketFlat(const OrderingPacket& p) {
  DrawRasterPrimitive(p.vertices, p.vertex_count, nullptr, nullptr, nullptr, p.colour, kRasterFlat);
}

void DrawPacketGouraud(const OrderingPacket& p) {
  DrawRasterPrimitive(p.vertices, p.vertex_count, nullptr, ShadingTables.Gouraud, nullptr, 0,
                      kRasterGouraud);
}

void DrawPacketLit15(const OrderingPacket& p) {
  DrawTextured(p, ShadingTables.Lighting, kRasterLit);
}

void DrawPacketLit18(const OrderingPacket& p) {
  DrawTextured(p, ShadingTables.Lighting, kRasterLitKeyed);
}

// The glow filter reads each channel of the pixel under it at the shift
// the colour word gives (red in byte 2, green in byte 1, blue in byte 0):
// the display's own channel positions, so that each channel meets its own
// part of the glow table.
std::uint32_t ChannelShiftWord() {
  return RenderGlobals.PixelFormat == PIXEL_FORMAT_565 ? (11u << 16) | (6u << 8)
                                                        : (10u << 16) | (5u << 8);
}

void DrawPacketGlow(const OrderingPacket& p) {
  DrawRasterPrimitive(p.vertices, p.vertex_count, nullptr, ShadingTables.Glow, nullptr,
                      ChannelShiftWord(), kRasterGlow);
}
