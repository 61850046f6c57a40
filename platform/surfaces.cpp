// Surfaces in their least form: one 16-bit back buffer of the current mode's
// size, shown as it is.
#include "platform/surfaces.h"

#include <vector>

#include "host/backend/backend.h"
#include "platform/display.h"

namespace {

std::vector<std::uint16_t>& BackPixels() {
  static std::vector<std::uint16_t> pixels;
  return pixels;
}

void EnsureSurfaces() {
  std::int32_t w = ExDisplay.ExScreenWidth, h = ExDisplay.ExScreenHeight;
  if (w <= 0 || h <= 0) return;
  auto& pixels = BackPixels();
  if (pixels.size() != static_cast<std::size_t>(w) * h) pixels.assign(static_cast<std::size_t>(w) * h, 0);
  ExSurfaces.exist = true;
  ExSurfaces.back_pitch = w * 2;
  ExSurfaces.front_pitch = w * 2;
}

}  // namespace

void ExReleaseSurfaces() {
  BackPixels().clear();
  ExSurfaces = ExSurfaceBlock{};
}

void ExPresent() {
  EnsureSurfaces();
  if (!ExSurfaces.exist || ExSurfaces.suspended > 0) return;
  host::FrameImage frame;
  frame.pixels = BackPixels().data();
  frame.width = ExDisplay.ExScreenWidth;
  frame.height = ExDisplay.ExScreenHeight;
  frame.pitch = ExSurfaces.back_pitch;
  frame.layout = host::PixelLayout::Rgb565;
  host::ActiveBackend().present(frame);
}

void ExUpdatePalette(std::int32_t) {}

void ExRestoreLostSurfaces() {}

void* ExLockBackBuffer(std::int32_t* pitch) {
  EnsureSurfaces();
  if (!ExSurfaces.exist) return nullptr;
  ExSurfaces.back_locked = true;
  if (pitch) *pitch = ExSurfaces.back_pitch;
  return BackPixels().data();
}

void ExUnlockBackBuffer() { ExSurfaces.back_locked = false; }

void* ExLockFrontBuffer(std::int32_t* pitch) {
  EnsureSurfaces();
  if (!ExSurfaces.exist) return nullptr;
  ExSurfaces.front_locked = true;
  if (pitch) *pitch = ExSurfaces.front_pitch;
  return BackPixels().data();
}

void ExUnlockFrontBuffer() { ExSurfaces.front_locked = false; }
