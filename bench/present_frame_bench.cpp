// Presenting one 640x480x16 frame: the software renderer's swap (the blit
// into the window's part of the screen) and the backend's present after it.
// Arg 0: headless with no frame written; 1: headless writing each frame as a
// TGA (into a scratch folder emptied now and then, outside the timing);
// 2: the sdl backend's conversion into a texture-sized buffer in place of
// the backend's present. Compare with BM_DrawMatchFrame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/backend/backend.h"
#include "host/backend/frame_convert.h"
#include "platform/display.h"
#include "platform/display_stand_in_test_support.h"
#include "platform/surfaces.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// The sdl backend's streaming texture, as SDL_LockTexture gives it.
std::vector<std::uint32_t>& Texture() {
  static std::vector<std::uint32_t> texture(static_cast<std::size_t>(kWidth) * kHeight);
  return texture;
}

void ConvertIntoTexture(const host::FrameImage& frame) {
  if (frame.width > kWidth || frame.height > kHeight) return;
  host::ConvertFrameInto(frame, Texture().data(), kWidth * 4);
}

const host::Backend& TextureBackend() {
  static const host::Backend backend = [] {
    host::Backend b = host::HeadlessBackend();
    b.name = "texture";
    b.present = ConvertIntoTexture;
    return b;
  }();
  return backend;
}

// Something of every colour, so no conversion gets an easy frame.
void FillBackBuffer() {
  Renderer.hwfpBufferLock();
  std::uint32_t seed = 7;
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(RenderGlobals.FrameRows[y]);
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1103515245u + 12345u;
      row[x] = static_cast<std::uint16_t>(seed >> 16);
    }
  }
  Renderer.hwfpBufferUnlock();
}

// VELTO3_FRAMES names a scratch folder while this lives; Empty() takes the
// frames written so far away.
struct FramesFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("velto3-present-bench-" + std::to_string(std::random_device{}()));
  FramesFolder() {
    std::filesystem::create_directories(path);
    setenv("VELTO3_FRAMES", path.c_str(), 1);
  }
  ~FramesFolder() {
    unsetenv("VELTO3_FRAMES");
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  FramesFolder(const FramesFolder&) = delete;
  FramesFolder& operator=(const FramesFolder&) = delete;
  void Empty() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
      std::filesystem::remove(entry.path(), ignored);
  }
};

// The software renderer open at 640x480x16 in a window, as a match opens
// it, for the benchmark's run only.
struct SoftwareWindow {
  bool opened = false;
  SoftwareWindow() {
    ResetDisplayStandIn();
    ListDisplayDevices();
    opened = swSelect(0) != 0 && Renderer.hwfpInitialise() != 0 &&
             Renderer.hwfpOpen(kWidth, kHeight, 16) != 0;
  }
  ~SoftwareWindow() {
    Renderer.hwfpClose();
    Renderer.hwfpShutdown();
    ExReleaseSurfaces();
    ExReleaseObjects();
    ExFreeDisplayDevices();
  }
  SoftwareWindow(const SoftwareWindow&) = delete;
  SoftwareWindow& operator=(const SoftwareWindow&) = delete;
};

// The backend started afresh, so that it reads the settings again.
void StartAfresh(const host::Backend& backend) {
  host::UseBackend(&backend == &TextureBackend() ? host::HeadlessBackend() : TextureBackend());
  host::UseBackend(backend);
}

void PresentFrames(benchmark::State& state, const FramesFolder* frames) {
  SoftwareWindow window;
  if (!window.opened) {
    state.SkipWithError("the software renderer did not open");
    return;
  }
  FillBackBuffer();
  std::int64_t presented = 0;
  for (auto _ : state) {
    Renderer.hwfpSwapBuffers();
    if (frames && ++presented % 32 == 0) {
      state.PauseTiming();
      frames->Empty();
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(Texture().data());
}

void BM_PresentFrame(benchmark::State& state) {
  switch (state.range(0)) {
    case 0:
      StartAfresh(host::HeadlessBackend());
      PresentFrames(state, nullptr);
      state.SetLabel("headless");
      break;
    case 1: {
      const FramesFolder frames;
      StartAfresh(host::HeadlessBackend());
      PresentFrames(state, &frames);
      StartAfresh(TextureBackend());  // headless stops before its folder goes
      state.SetLabel("headless, frames written");
      break;
    }
    default:
      StartAfresh(TextureBackend());
      PresentFrames(state, nullptr);
      state.SetLabel("sdl conversion");
      break;
  }
}
BENCHMARK(BM_PresentFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
