// A memory target for the rasteriser tests and benchmarks: pixels addressed
// by (x, y) with y counted upwards from the bottom row, as the vertices are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/rasteriser.h"

template <class Pixel>
class RasterTestTarget {
 public:
  RasterTestTarget(int width, int height, Pixel fill = 0)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {
    Bind();
  }
  // Makes this the rasteriser's target, with the whole of it as the window.
  void Bind() {
    Window(0, width_, 0, height_);
    SetRasterSurface(pixels_.data());
  }
  void Window(int x0, int x1, int y0, int y1) {
    SetRasterTarget(width_ * static_cast<int>(sizeof(Pixel)), sizeof(Pixel) == 2 ? 1 : 0, width_,
                    height_, x0, x1, y0, y1);
  }
  Pixel& At(int x, int y) {
    return pixels_[static_cast<std::size_t>(height_ - 1 - y) * width_ + x];
  }
  void Fill(Pixel p) { pixels_.assign(pixels_.size(), p); }
  // One text row per pixel row from the top: '#' where the pixel differs
  // from `background`.
  std::string Coverage(Pixel background = 0) {
    std::string out;
    for (int y = height_ - 1; y >= 0; --y) {
      for (int x = 0; x < width_; ++x) out += At(x, y) != background ? '#' : '.';
      out += '\n';
    }
    return out;
  }
  std::size_t Count(Pixel p) const {
    std::size_t n = 0;
    for (Pixel q : pixels_) n += q == p;
    return n;
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

inline RasterVertex RV(int x, int y, int u = 0, int v = 0, int intensity = 0, int r = 0, int g = 0,
                       int b = 0) {
  return RasterVertex{x, y, 0, u, v, intensity, r, g, b};
}
