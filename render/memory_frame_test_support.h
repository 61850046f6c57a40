// A small 16-bit frame buffer of the tests' own that the software
// renderer's direct pixel writers draw into through FrameRows, with a shade
// table that inverts every pixel (a shaded pixel of 0 reads non-zero).
#pragma once

#include <cstdint>
#include <vector>

#include "render/polygon_shading.h"
#include "render/render_globals.h"

class MemoryFrame {
 public:
  explicit MemoryFrame(int side) : side_(side), pixels_(static_cast<std::size_t>(side * side)) {
    for (int p = 0; p < kShadeTableEntries; ++p)
      table_[static_cast<std::size_t>(p)] = static_cast<std::uint16_t>(p ^ 0xFFFF);
    RenderGlobals = RenderGlobalsBlock{};
    RenderGlobals.ScreenWidth = side;
    RenderGlobals.ScreenHeight = side;
    RenderGlobals.ScreenPitch = side * 2;
    for (int row = 0; row < side; ++row)
      RenderGlobals.FrameRows.push_back(reinterpret_cast<std::uint8_t*>(&At(0, row)));
    PolygonShading.ShadeTable = table_.data();
  }
  ~MemoryFrame() {
    PolygonShading = PolygonShadingBlock{};
    RenderGlobals = RenderGlobalsBlock{};
  }
  MemoryFrame(const MemoryFrame&) = delete;
  MemoryFrame& operator=(const MemoryFrame&) = delete;

  std::uint16_t& At(int x, int row) {
    return pixels_[static_cast<std::size_t>(row * side_ + x)];
  }
  const std::vector<std::uint16_t>& pixels() const { return pixels_; }
  void Clear() { pixels_.assign(pixels_.size(), 0); }
  // The pixels that are no longer 0.
  int Changed() const {
    int n = 0;
    for (std::uint16_t p : pixels_) n += p != 0;
    return n;
  }

 private:
  int side_;
  std::vector<std::uint16_t> pixels_;
  std::vector<std::uint16_t> table_ = std::vector<std::uint16_t>(kShadeTableEntries);
};
