// The front end's blitters into a 640x480 16-bit picture: glyphs through
// BlitGlyph16 at 10 and 20 pixels, and 64x32 keyed sprites through
// BlitSprite16, spread over the window with a few cut at its edges. Items
// are glyphs or sprites.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "render/blitters.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

struct BlitScene {
  std::vector<std::uint16_t> picture = std::vector<std::uint16_t>(kWidth * kHeight);
  std::vector<std::uint16_t> glyphs = std::vector<std::uint16_t>(256 * 64);
  std::vector<std::uint16_t> sprite = std::vector<std::uint16_t>(64 * 32);

  BlitScene() {
    std::uint32_t seed = 11;
    // About a third of the pixels transparent, as in a font or a sprite.
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      const auto value = static_cast<std::uint16_t>(seed >> 16);
      return value % 3 == 0 ? std::uint16_t{0} : static_cast<std::uint16_t>(value | 1);
    };
    for (std::uint16_t& p : glyphs) p = next();
    for (std::uint16_t& p : sprite) p = next();
    SetBlitTarget(picture.data(), kWidth * 2, 0, 0, kWidth, kHeight);
  }
  ~BlitScene() { BlitTarget = {}; }
};

void BM_BlitGlyph16(benchmark::State& state) {
  BlitScene scene;
  const auto size = static_cast<std::int32_t>(state.range(0));
  std::int32_t i = 0;
  for (auto _ : state) {
    const std::int32_t x = (i * 37) % (kWidth + size) - size / 2;
    const std::int32_t y = (i * 13) % (kHeight + size) - size / 2;
    BlitGlyph16(scene.glyphs.data(), x, y, (i * 24) % 224, (i * 7) % 40, size, size);
    ++i;
  }
  benchmark::DoNotOptimize(scene.picture.data());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlitGlyph16)->Arg(10)->Arg(20);

void BM_BlitSprite16(benchmark::State& state) {
  BlitScene scene;
  std::int32_t i = 0;
  for (auto _ : state) {
    const std::int32_t x = (i * 37) % (kWidth + 64) - 32;
    const std::int32_t y = (i * 13) % (kHeight + 32) - 16;
    BlitSprite16(x, y, 64, 32, scene.sprite.data());
    ++i;
  }
  benchmark::DoNotOptimize(scene.picture.data());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlitSprite16);

}  // namespace
