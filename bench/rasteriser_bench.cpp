// Fill rate of the span rasteriser at 640x480 in 16 bits, by raster type, and
// a frame of many small textured triangles.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "render/raster_test_support.h"
#include "render/rasteriser.h"

namespace {

// Times DrawRasterPrimitive under three loads: a full-screen quad per raster type, a full-screen
// sprite given by two corners, and thousands of small triangles. Each benchmark keeps its own
// static set of patterned texels and colour tables, and makes a 16-bit target before it draws.
// Vertices are built ahead of the timed loop, so the loop holds little but the draw calls.
struct Tables {
  std::vector<std::uint8_t> page = std::vector<std::uint8_t>(65536);
  std::vector<std::uint16_t> clut = std::vector<std::uint16_t>(256);
  std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(256 * 3);
  std::vector<std::uint16_t> levels = std::vector<std::uint16_t>(3 * 1024);
  Tables() {
    // The i >> 8 term shifts each run of 256 texels by one; i * 7 alone would repeat exactly every
    // 256. Texel 256 gives 1792 + 1, stored as 1.
    for (int i = 0; i < 65536; ++i) page[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    for (int i = 0; i < 256; ++i) {
      clut[i] = static_cast<std::uint16_t>(i * 0x0101);
      // Each component is kept to 0..31; entry 40 becomes 8, 5, 20.
      rgb[i * 3] = static_cast<std::uint8_t>(i & 31);
      rgb[i * 3 + 1] = static_cast<std::uint8_t>((i >> 3) & 31);
      rgb[i * 3 + 2] = static_cast<std::uint8_t>((i >> 1) & 31);
    }
    for (int i = 0; i < 3 * 1024; ++i) levels[i] = static_cast<std::uint16_t>(i * 3);
  }
};

// One full-screen quad of the given type: 640 x 480 pixels per primitive.
void BM_FillRate640x480(benchmark::State& state) {
  static Tables tables;
  RasterTestTarget<std::uint16_t> target(640, 480);
  const std::uint32_t type = static_cast<std::uint32_t>(state.range(0));
  // The same value goes to all four corners, so it does not vary across the quad.
  const int i = 20 << 16;
  const RasterVertex quad[4] = {RV(0, 0, 0, 0, i, i, i, i), RV(640, 0, 255 << 16, 0, i, i, i, i),
                                RV(640, 480, 255 << 16, 255 << 16, i, i, i, i),
                                RV(0, 480, 0, 255 << 16, i, i, i, i)};
  const void* table =
      type == 15 || type == 17 || type == 4 || type == 5 ? tables.levels.data() : nullptr;
  // Types 15 and 5 take three bytes per entry, the rest 16-bit entries. The cast gives both arms
  // one pointer type.
  const void* clut =
      type == 15 || type == 5 ? static_cast<const void*>(tables.rgb.data()) : tables.clut.data();
  const std::uint32_t colour = type == 23 ? 0xF7DE1234u : 0x00030507u;
  for (auto _ : state) {
    DrawRasterPrimitive(quad, 4, tables.page.data(), table, clut, colour, type);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
  state.SetLabel("pixels");
}
BENCHMARK(BM_FillRate640x480)->Arg(0)->Arg(1)->Arg(4)->Arg(5)->Arg(6)->Arg(15)->Arg(17)->Arg(23);

// A full-screen sprite of type 26 (the renderer's textured rectangles).
void BM_SpriteFill640x480(benchmark::State& state) {
  static Tables tables;
  RasterTestTarget<std::uint16_t> target(640, 480);
  SpriteParams params{0, nullptr, nullptr};
  // Opposite corners, bottom left then top right, with texel 0,0 at the bottom left.
  const RasterVertex corners[2] = {RV(0, 480, 0, 0), RV(640, 0, 255 << 16, 255 << 16)};
  for (auto _ : state) {
    DrawRasterPrimitive(corners, 2, tables.page.data(), &params, tables.clut.data(), 0,
                        kRasterFlagsSprite);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_SpriteFill640x480);

// 4000 small textured, keyed triangles (type 6) scattered over the screen,
// each about 12 pixels on a side: the shape of a match frame's figures.
void BM_SmallTriangleFrame(benchmark::State& state) {
  static Tables tables;
  RasterTestTarget<std::uint16_t> target(640, 480);
  std::vector<RasterVertex> triangles;
  std::uint32_t seed = 12345;
  // Yields 0 to range - 1, so next(4) is at most 3. The fixed seed repeats the same scatter on
  // every call.
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  constexpr int kTriangles = 4000;
  for (int t = 0; t < kTriangles; ++t) {
    // x is at most 623 and the furthest corner adds 12 + 3, giving 638, so no triangle leaves the
    // screen.
    int x = next(640 - 16), y = next(480 - 16);
    triangles.push_back(RV(x, y, 0, 0));
    triangles.push_back(RV(x + 12 + next(4), y + next(4), 40 << 16, 0));
    triangles.push_back(RV(x + next(6), y + 12 + next(4), 0, 40 << 16));
  }
  for (auto _ : state) {
    for (int t = 0; t < kTriangles; ++t)
      DrawRasterPrimitive(&triangles[t * 3], 3, tables.page.data(), nullptr, tables.clut.data(), 0,
                          6);
    benchmark::ClobberMemory();
  }
  // Items here are triangles, so this rate does not compare with the pixel rates above.
  state.SetItemsProcessed(state.iterations() * kTriangles);
  state.SetLabel("triangles");
}
BENCHMARK(BM_SmallTriangleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
