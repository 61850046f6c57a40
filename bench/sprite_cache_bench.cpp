// The sprite block cache under pressure: 64 sprites of 256x192 (96 KB each,
// four times what the cache holds) drawn in turn, one frame apart, so every
// draw evicts and reads a sprite from its file. Items are cache loads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/sprites.h"

namespace {

constexpr int kSprites = 64, kWidth = 256, kHeight = 192;

struct PressedCache {
  std::filesystem::path folder;
  std::vector<SpriteRecord> records;

  PressedCache() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velto3-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    const std::string file = (folder / "sprites.565").string();
    std::vector<std::uint16_t> pixels(std::size_t(kSprites) * kWidth * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<std::uint16_t>(i * 2654435761u >> 16);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(pixels.data()),
               static_cast<std::streamsize>(pixels.size() * 2));
    for (int k = 0; k < kSprites; ++k) {
      SpriteRecord record;
      record.width = kWidth;
      record.height = kHeight;
      record.file_offset = static_cast<std::uint32_t>(k * kWidth * kHeight * 2);
      record.file_name = file;
      records.push_back(record);
    }
    InitialiseBlockCache();
  }
  ~PressedCache() {
    FreeBlockCache();
    std::filesystem::remove_all(folder);
  }
};

void BM_SpriteCacheLoadsWhileEvicting(benchmark::State& state) {
  PressedCache cache;
  const SpriteBank bank{cache.records.data(), kSprites};
  std::int16_t n = 0;
  std::int32_t frame = 0;
  for (auto _ : state) {
    DrawSprite(0, 0, n, bank, ++frame);
    n = static_cast<std::int16_t>((n + 1) % kSprites);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("loads");
}
BENCHMARK(BM_SpriteCacheLoadsWhileEvicting)->Unit(benchmark::kMicrosecond);

}  // namespace
