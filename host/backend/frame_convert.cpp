#include "host/backend/frame_convert.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace host {
namespace {

std::uint32_t Expand(std::uint32_t value, int bits) {
  // Replicates the top bits so that full intensity stays full.
  return (value << (8 - bits)) | (value >> (2 * bits - 8));
}

}  // namespace

void ConvertFrameRow(const FrameImage& frame, int row, std::uint32_t* out) {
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

bool ConvertFrame(const FrameImage& frame, RgbFrame& out) {
  if (!frame.pixels || frame.width <= 0 || frame.height <= 0) {
    out.width = out.height = 0;
    out.pixels.clear();
    return true;
  }
  try {
    out.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
  } catch (const std::bad_alloc&) {
    out = RgbFrame{};
    return false;
  }
  out.width = frame.width;
  out.height = frame.height;
  for (int y = 0; y < frame.height; ++y)
    ConvertFrameRow(frame, y, &out.pixels[static_cast<std::size_t>(y) * frame.width]);
  return true;
}

bool WriteTga(const std::string& path, const RgbFrame& frame) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::uint8_t header[18] = {};
  header[2] = 2;  // uncompressed true colour
  header[12] = static_cast<std::uint8_t>(frame.width & 0xFF);
  header[13] = static_cast<std::uint8_t>(frame.width >> 8);
  header[14] = static_cast<std::uint8_t>(frame.height & 0xFF);
  header[15] = static_cast<std::uint8_t>(frame.height >> 8);
  header[16] = 24;
  header[17] = 0x20;  // rows from the top
  bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
  // A piece of a row at a time, in room of its own: writing needs no memory.
  constexpr int kPiece = 1024;
  std::uint8_t piece[3 * kPiece];
  for (int y = 0; ok && y < frame.height; ++y) {
    for (int x0 = 0; ok && x0 < frame.width; x0 += kPiece) {
      const int n = frame.width - x0 < kPiece ? frame.width - x0 : kPiece;
      for (int i = 0; i < n; ++i) {
        std::uint32_t p = frame.pixels[static_cast<std::size_t>(y) * frame.width + x0 + i];
        piece[3 * i] = static_cast<std::uint8_t>(p);
        piece[3 * i + 1] = static_cast<std::uint8_t>(p >> 8);
        piece[3 * i + 2] = static_cast<std::uint8_t>(p >> 16);
      }
      const auto bytes = static_cast<std::size_t>(3 * n);
      ok = std::fwrite(piece, 1, bytes, file) == bytes;
    }
  }
  return std::fclose(file) == 0 && ok;
}

}  // namespace host
