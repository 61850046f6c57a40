// A frame buffer of a test's own for the debug text to draw into, 8-bit
// or 16-bit pixels behind RenderGlobals.FrameRows, with ways to read back
// what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/debug_text.h"
#include "render/render_globals.h"

namespace debug_text_test {

// The frame, every pixel starting as `fill`.
template <typename Pixel>
class DebugFrame {
 public:
  DebugFrame(int width, int height, Pixel fill = 0x22)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {
    Bind();
  }
  // Makes this the frame the debug text draws into.
  void Bind() {
    RenderGlobals = RenderGlobalsBlock{};
    RenderGlobals.ScreenWidth = width_;
    RenderGlobals.ScreenHeight = height_;
    RenderGlobals.PixelFormat = sizeof(Pixel) == 1 ? PIXEL_FORMAT_8BIT : PIXEL_FORMAT_565;
    RenderGlobals.ScreenPitch = width_ * static_cast<int>(sizeof(Pixel));
    for (int row = 0; row < height_; ++row)
      RenderGlobals.FrameRows.push_back(reinterpret_cast<std::uint8_t*>(&At(0, row)));
  }
  ~DebugFrame() { RenderGlobals = RenderGlobalsBlock{}; }
  DebugFrame(const DebugFrame&) = delete;
  DebugFrame& operator=(const DebugFrame&) = delete;

  Pixel& At(int x, int row) { return pixels_[static_cast<std::size_t>(row * width_ + x)]; }
  const std::vector<Pixel>& pixels() const { return pixels_; }
  int Changed(Pixel fill = 0x22) const {
    int n = 0;
    for (Pixel p : pixels_) n += p != fill;
    return n;
  }
  // Row `row` of the 4x8 cell at (x, y): '#' foreground, '.' background,
  // ' ' left alone.
  std::string CellRow(int x, int y, int row) {
    std::string s;
    for (int c = 0; c < 4; ++c) {
      const Pixel p = At(x + c, y + row);
      s += p == static_cast<Pixel>(DebugText.Foreground)   ? '#'
           : p == static_cast<Pixel>(DebugText.Background) ? '.'
                                                           : ' ';
    }
    return s;
  }

 private:
  int width_, height_;
  std::vector<Pixel> pixels_;
};

}  // namespace debug_text_test
