// The texture tests' fixture: fresh TIM list, texture store, packing and
// palette state for every test, a folder for debug.txt, and TIM images made
// with the data builder's writers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "platform/errors_test_support.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/texture_store.h"
#include "scene/match_assets.h"
#include "scene/palette_quantisation.h"
#include "scene/texture_pages.h"
#include "scene/tim_list.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/tim_writer.h"

namespace texture_test {

using data_builder::Bytes;

class TextureTest : public ::testing::Test {
 protected:
  TextureTest() { Reset(); }
  ~TextureTest() override { Reset(); }
  static void Reset() {
    TimLists = TimListBlock{};
    // Too big for a temporary; all zeros is its initial state.
    std::memset(static_cast<void*>(&TextureStore), 0, sizeof TextureStore);
    TexturePacking = TexturePackingBlock{};
    PaletteQuantisation = PaletteQuantisationBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    RenderPath = RenderPathBlock{};
    MatchAssets = MatchAssetsBlock{};
  }
  std::string DebugLog() const {
    return DebugLogIn(dir_.path());
  }
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

// Colours that are never 0 and change under every display layout.
inline std::vector<std::uint16_t> Ramp(int count) {
  std::vector<std::uint16_t> colours(count);
  for (int i = 0; i < count; ++i) colours[i] = static_cast<std::uint16_t>(0x0400 + i * 33);
  return colours;
}

inline Bytes Tim(int bits, int width, int height, std::vector<std::uint16_t> colours,
                 std::vector<std::uint8_t> pixels = {}) {
  data_builder::TimDescription d;
  d.bits = bits;
  d.width = width;
  d.height = height;
  d.colours = std::move(colours);
  d.pixels = std::move(pixels);
  return data_builder::TimImage(d);
}

// A std::malloc'd copy: the packing frees registered banks with std::free.
inline void* MallocCopy(const Bytes& bytes) {
  void* copy = std::malloc(bytes.size());
  std::memcpy(copy, bytes.data(), bytes.size());
  return copy;
}

// The TIM's texel (u, v) where the packing put it.
inline std::uint8_t TexelAt(int tim, int u, int v) {
  const TimPlacementRecord& p = TextureStore.TimPlacement[tim];
  return TexturePage(p.page)[(p.y + v) * kTexturePageSide + p.x + u];
}

}  // namespace texture_test
