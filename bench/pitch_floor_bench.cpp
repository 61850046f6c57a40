// The software pitch floor alone: 640x480 in 16 bits, a match camera whose
// ground horizon lies above row 150, the floor drawn from the bottom up to
// row 150 (330 rows). Items are pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "render/pitch_floor.h"
#include "render/render_globals.h"
#include "render/view_setup.h"

namespace {

// Times the software pitch floor over one fixed view. The FloorScene constructor points the row
// table at its own frame, gives the span routines one noise texture per level and sets the camera.
// The timed loop then only redraws that view, so the scene has to outlive the loop.
constexpr int kWidth = 640, kHeight = 480, kHorizon = 150;

struct FloorScene {
  std::vector<std::uint16_t> frame = std::vector<std::uint16_t>(kWidth * kHeight);
  std::vector<std::uint16_t> levels[kPitchSpanRoutines];

  FloorScene() {
    RenderGlobals = {};
    RenderGlobals.ScreenWidth = kWidth;
    RenderGlobals.ScreenHeight = kHeight;
    UpdateFrameRowTable(reinterpret_cast<std::uint8_t*>(frame.data()), kWidth * 2, kHeight);
    const std::uint16_t* textures[kPitchSpanRoutines];
    std::uint32_t seed = 7;
    for (int k = 0; k < kPitchSpanRoutines; ++k) {
      // The side halves per level: 256, 128, 64 and so on.
      const int side = 256 >> k;
      levels[k].resize(std::size_t(side) * side + 1);
      for (std::uint16_t& texel : levels[k]) {
        seed = seed * 1103515245u + 12345u;
        // The high half is taken because the low bits of such a generator repeat after short
        // periods.
        texel = static_cast<std::uint16_t>(seed >> 16);
      }
      textures[k] = levels[k].data();
    }
    PatchPitchSpanTextures(textures);
    Projection = {};
    ViewSetup = {};
    const std::int32_t eye[3] = {9000, 2500, -2000}, target[3] = {14336, 0, 12000};
    SetViewFromEyeTarget(target, eye);
  }
};

void BM_PitchFloor640x480(benchmark::State& state) {
  // Static, so repeated calls with other iteration counts reuse one scene.
  static FloorScene scene;
  for (auto _ : state) {
    DrawPitchFloor(kHorizon);
    benchmark::ClobberMemory();
  }
  // One iteration counts 640 * 330 = 211,200 pixels.
  state.SetItemsProcessed(state.iterations() * kWidth * (kHeight - kHorizon));
  state.SetLabel("pixels");
}
BENCHMARK(BM_PitchFloor640x480)->Unit(benchmark::kMillisecond);

}  // namespace
