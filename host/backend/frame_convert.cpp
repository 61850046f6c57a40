#include "host/backend/frame_convert.h"

#include <cstdio>
#include <cstring>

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

RgbFrame ConvertFrame(const FrameImage& frame) {
  RgbFrame result;
  if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return result;
  result.width = frame.width;
  result.height = frame.height;
  result.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y)
    ConvertFrameRow(frame, y, &result.pixels[static_cast<std::size_t>(y) * frame.width]);
  return result;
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
  std::vector<std::uint8_t> row(static_cast<std::size_t>(frame.width) * 3);
  for (int y = 0; ok && y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      std::uint32_t p = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
      row[3 * x] = static_cast<std::uint8_t>(p);
      row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(p >> 16);
    }
    ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
  }
  return std::fclose(file) == 0 && ok;
}

}  // namespace host
