// A sweep of every primitive type of both depths over many seeded random
// primitives: in and out of the window, tiny and wide, attributes in range
// and wildly out of it (clamped levels, wrapping sums). The target's hash
// pins every pixel, so that a faster stage, walker or span routine that
// changes any of them is caught.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "render/rasteriser.h"
#include "render/raster_test_support.h"

namespace {

struct Random {
  std::uint32_t state;
  std::uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state;
  }
  std::int32_t Range(std::int32_t lo, std::int32_t hi) {
    return lo + static_cast<std::int32_t>((Next() >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
  }
};

// Texture, tables and colours large enough for the reads of every type:
// 16-bit texels, shade and filter tables index up to 65535 entries;
// colour components stay below 32 as the level tables expect.
struct SweepData {
  std::vector<std::uint16_t> texture = std::vector<std::uint16_t>(65536);
  std::vector<std::uint16_t> table_store = std::vector<std::uint16_t>(65536 + 128);
  std::vector<std::uint8_t> clut = std::vector<std::uint8_t>(1024);
  std::vector<std::int32_t> row_offsets = std::vector<std::int32_t>(256);
  std::uint16_t* table = nullptr;  // 256-byte aligned: type 22 keys on its address
  SpriteParams sprite{};

  explicit SweepData(Random& random) {
    for (auto& t : texture) t = static_cast<std::uint16_t>(random.Next() >> 16);
    const auto address = reinterpret_cast<std::uintptr_t>(table_store.data());
    table = table_store.data() + ((256 - address % 256) % 256) / 2;
    for (int i = 0; i < 65536; ++i) table[i] = static_cast<std::uint16_t>(random.Next() >> 16);
    for (auto& c : clut) c = static_cast<std::uint8_t>(random.Next() >> 27);
    for (auto& o : row_offsets) o = random.Range(-8 << 16, 8 << 16);
    sprite = {0x7BDE, reinterpret_cast<const std::uint8_t*>(table), nullptr};
  }
};

// How far a primitive's attributes range: near one level (so that a span
// crosses one or two level steps), over and beyond the levels, or any 32
// bits.
enum class Spread { kNear, kWide, kWild };

std::int32_t Attribute(Random& random, Spread spread, std::int32_t base, std::int32_t range) {
  switch (spread) {
    case Spread::kNear:
      return base + random.Range(-3 << 15, 3 << 15);
    case Spread::kWide:
      return random.Range(-range, range);
    case Spread::kWild:
      break;
  }
  return static_cast<std::int32_t>(random.Next());
}

RasterVertex RandomVertex(Random& random, Spread spread, std::int32_t base, int width,
                          int height) {
  RasterVertex v{};
  v.x = random.Range(-40, width + 40);
  v.y = random.Range(-40, height + 40);
  v.u = Attribute(random, spread, base * 8, 300 << 16);
  v.v = Attribute(random, spread, base * 8, 300 << 16);
  v.intensity = Attribute(random, spread, base, 40 << 16);
  v.r = Attribute(random, spread, base, 40 << 16);
  v.g = Attribute(random, spread, base, 40 << 16);
  v.b = Attribute(random, spread, base, 40 << 16);
  return v;
}

// Some primitives are small, around one point, as a match's figures are.
void DrawRandomPrimitive(Random& random, SweepData& data, std::uint32_t type, int width,
                         int height) {
  const Spread spread = static_cast<Spread>(random.Range(0, 2));
  const std::int32_t base = random.Range(0, 31 << 16);
  const bool small = random.Range(0, 1) == 0;
  const std::uint32_t count = type == 36 ? 2u : static_cast<std::uint32_t>(random.Range(1, 7));
  RasterVertex v[8];
  for (std::uint32_t i = 0; i < count; ++i)
    v[i] = RandomVertex(random, spread, base, width, height);
  if (small)
    for (std::uint32_t i = 1; i < count; ++i) {
      v[i].x = v[0].x + random.Range(-6, 6);
      v[i].y = v[0].y + random.Range(-6, 6);
    }
  const std::uint32_t colour = random.Next();
  std::uint32_t flags = type;
  const void* table = data.table;
  if (type == 26 || type == 27 || type == 28 || type == 29 || type == 30 || type == 31 ||
      type == 32) {
    flags = type | 0x10100 | (random.Range(0, 1) ? kRasterSpriteAnyOrder : 0);
    data.sprite.row_offsets = random.Range(0, 1) ? data.row_offsets.data() : nullptr;
    table = &data.sprite;
  } else if (type == 36) {
    flags = kRasterFlagsLine;
  }
  DrawRasterPrimitive(v, count, data.texture.data(), table, data.clut.data(), colour, flags);
}

template <class Pixel>
std::uint64_t SweepHash(std::uint32_t seed) {
  constexpr int kWidth = 96, kHeight = 72;
  Random random{seed};
  SweepData data(random);
  RasterTestTarget<Pixel> target(kWidth, kHeight);
  target.Window(7, 90, 5, 66);
  // The target is hashed after every primitive: later ones draw over it.
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (int pass = 0; pass < 3; ++pass)
    for (std::uint32_t type = 0; type < kRasterTypeCount; ++type)
      for (int n = 0; n < 40; ++n) {
        DrawRandomPrimitive(random, data, type, kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x) h = (h ^ target.At(x, y)) * 0x100000001B3ull;
      }
  return h;
}

std::string Hex(std::uint64_t h) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(h));
  return text;
}

TEST(RasterSweep, EveryTypeOfBothDepthsKeepsItsPixels) {
  EXPECT_EQ(Hex(SweepHash<std::uint16_t>(1)), "0x7B2D7599DF8A1763");
  EXPECT_EQ(Hex(SweepHash<std::uint16_t>(2)), "0x7DE57AB82F326A53");
  EXPECT_EQ(Hex(SweepHash<std::uint8_t>(3)), "0x2DDDD1F095956A9E");
  EXPECT_EQ(Hex(SweepHash<std::uint8_t>(4)), "0xCF2B0E4C1850A20F");
}

}  // namespace
