// The frame conversion as it was first written, one pixel at a time with the
// layout chosen for each, kept for tests as the reference the faster
// conversions must match: the same pixels, the same file bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "host/backend/frame_convert.h"
#include "host/testkit/testkit.h"

namespace frame_reference {

inline std::uint32_t Expand(std::uint32_t value, int bits) {
  return (value << (8 - bits)) | (value >> (2 * bits - 8));
}

inline void ConvertRow(const host::FrameImage& frame, int row, std::uint32_t* out) {
  using host::PixelLayout;
  const auto* line = static_cast<const std::uint8_t*>(frame.pixels) +
                     static_cast<std::ptrdiff_t>(row) * frame.pitch;
  for (int x = 0; x < frame.width; ++x) {
    std::uint32_t r = 0, g = 0, b = 0;
    switch (frame.layout) {
      case PixelLayout::Indexed8: {
        std::uint8_t index = line[x];
        if (frame.palette) {
          r = frame.palette[index][0];
          g = frame.palette[index][1];
          b = frame.palette[index][2];
        } else {
          r = g = b = index;
        }
        break;
      }
      case PixelLayout::Rgb565: {
        std::uint16_t p;
        std::memcpy(&p, line + 2 * x, 2);
        r = Expand(p >> 11, 5);
        g = Expand((p >> 5) & 0x3F, 6);
        b = Expand(p & 0x1F, 5);
        break;
      }
      case PixelLayout::Rgb555: {
        std::uint16_t p;
        std::memcpy(&p, line + 2 * x, 2);
        r = Expand((p >> 10) & 0x1F, 5);
        g = Expand((p >> 5) & 0x1F, 5);
        b = Expand(p & 0x1F, 5);
        break;
      }
      case PixelLayout::Rgb888:
        b = line[3 * x];
        g = line[3 * x + 1];
        r = line[3 * x + 2];
        break;
      case PixelLayout::Xrgb8888:
        b = line[4 * x];
        g = line[4 * x + 1];
        r = line[4 * x + 2];
        break;
    }
    out[x] = (r << 16) | (g << 8) | b;
  }
}

inline host::RgbFrame Convert(const host::FrameImage& frame) {
  host::RgbFrame out;
  if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return out;
  out.width = frame.width;
  out.height = frame.height;
  out.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y)
    ConvertRow(frame, y, &out.pixels[static_cast<std::size_t>(y) * frame.width]);
  return out;
}

// The TGA file's bytes the first headless backend wrote for `frame`.
inline std::string Tga(const host::FrameImage& frame) {
  testkit::TempDir folder;
  const std::string path = folder / "frame.tga";
  std::string bytes;
  if (!host::WriteTga(path, Convert(frame)) || !testkit::ReadFile(path, bytes)) return "unwritten";
  return bytes;
}

}  // namespace frame_reference
