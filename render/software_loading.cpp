// The software renderer's loading screen and loading bar, written straight
// into the back buffer and presented at once.
#include <algorithm>
#include <cstring>

#include "render/render_globals.h"
#include "render/software_driver.h"

namespace {

// The bar: four rows, the first five rows above the bottom; the second of
// them is the lighter one.
constexpr std::int32_t kBarRows = 4;
constexpr std::int32_t kBarRowsAboveBottom = 5;
constexpr std::int32_t kBarLightRow = 1;

struct BarColours {
  std::uint16_t filled, filled_light, empty, empty_light;
};
constexpr BarColours kBarColours565{0xF800, 0xFC10, 0x0000, 0x528A};
constexpr BarColours kBarColours555{0x7C00, 0x7E10, 0x0000, 0x294A};

// Fills the back buffer with the picture (rows packed), or clears it when
// there is none, and presents it.
void ShowPicture(const std::uint16_t* picture) {
  if (!swBufferLock()) return;
  const std::size_t width = static_cast<std::size_t>(std::max(RenderGlobals.ScreenWidth, 0));
  for (std::size_t row = 0; row < RenderGlobals.FrameRows.size(); ++row) {
    std::uint8_t* out = RenderGlobals.FrameRows[row];
    if (picture) std::memcpy(out, picture + row * width, width * 2);
    else std::memset(out, 0, width * 2);
  }
  swBufferUnlock();
  swSwapBuffers();
}

// The filled columns at `position`: all of them without a total to step.
std::int32_t FilledColumns(std::int32_t position) {
  const std::int32_t width = std::max(RenderGlobals.ScreenWidth, 0);
  if (SoftwareDriver.loading_bar_total <= 0) return width;
  const float filled = static_cast<float>(position) * SoftwareDriver.loading_bar_scale;
  if (!(filled > 0.0f)) return 0;
  if (filled >= static_cast<float>(width)) return width;
  return static_cast<std::int32_t>(filled);
}

void FillRow(std::int32_t row, std::int32_t filled, std::uint16_t bar, std::uint16_t rest) {
  if (row < 0 || row >= static_cast<std::int32_t>(RenderGlobals.FrameRows.size())) return;
  auto* pixels =
      reinterpret_cast<std::uint16_t*>(RenderGlobals.FrameRows[static_cast<std::size_t>(row)]);
  std::fill(pixels, pixels + filled, bar);
  std::fill(pixels + filled, pixels + std::max(RenderGlobals.ScreenWidth, 0), rest);
}

}  // namespace

// Both buffers get the picture: it is shown twice.
void swLoadingScreen() {
  const std::uint16_t* picture = SoftwareDriver.LoadingPicture;
  ShowPicture(picture);
  ShowPicture(picture);
}

void swLoadingBarStart(std::int32_t total) {
  if (SoftwareDriver.NoLoadingBar) return;
  SoftwareDriver.loading_bar_total = total;
  SoftwareDriver.loading_bar_scale =
      total > 0 ? static_cast<float>(RenderGlobals.ScreenWidth) / static_cast<float>(total) : 0.0f;
}

void swLoadingBarStep(std::int32_t position) {
  if (SoftwareDriver.NoLoadingBar) return;
  if (!swBufferLock()) return;
  const std::int32_t filled = FilledColumns(position);
  const BarColours& c =
      RenderGlobals.PixelFormat == PIXEL_FORMAT_565 ? kBarColours565 : kBarColours555;
  const std::int32_t first = RenderGlobals.ScreenHeight - kBarRowsAboveBottom;
  for (std::int32_t r = 0; r < kBarRows; ++r) {
    const bool light = r == kBarLightRow;
    FillRow(first + r, filled, light ? c.filled_light : c.filled, light ? c.empty_light : c.empty);
  }
  swBufferUnlock();
  swSwapBuffers();
}
