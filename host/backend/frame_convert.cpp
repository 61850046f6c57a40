#include "host/backend/frame_convert.h"

#include <cstdio>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {
namespace {

// Replicates the top bits so that full intensity stays full.
constexpr std::uint32_t Expand5(std::uint32_t v) { return (v << 3) | (v >> 2); }
constexpr std::uint32_t Expand6(std::uint32_t v) { return (v << 2) | (v >> 4); }

// Each reader turns `count` pixels of a row, from pixel `x0`, into
// 0x00RRGGBB pixels in a loop of its own.

// 16-bit 5:6:5 (kRedShift 11, kGreenBits 6) or x:5:5:5 (10, 5).
template <int kRedShift, int kGreenBits>
struct Read16 {
  static std::uint32_t Pixel(std::uint32_t p) {
    const std::uint32_t g = (p >> 5) & ((1u << kGreenBits) - 1);
    return (Expand5((p >> kRedShift) & 0x1Fu) << 16) |
           ((kGreenBits == 6 ? Expand6(g) : Expand5(g)) << 8) | Expand5(p & 0x1Fu);
  }
  void Row(const std::uint8_t* line, int x0, int count, std::uint32_t* out) const {
    line += 2 * x0;
    int x = 0;
#if defined(__SSE2__)
    // Eight at a time: the channels cut out and widened as Pixel widens
    // them, then interleaved into whole pixels.
    const __m128i five = _mm_set1_epi16(0x1F), green = _mm_set1_epi16((1 << kGreenBits) - 1);
    for (; x + 8 <= count; x += 8) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 2 * x));
      __m128i r = _mm_and_si128(_mm_srli_epi16(p, kRedShift), five);
      __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), green);
      __m128i b = _mm_and_si128(p, five);
      r = _mm_or_si128(_mm_slli_epi16(r, 3), _mm_srli_epi16(r, 2));
      g = _mm_or_si128(_mm_slli_epi16(g, 8 - kGreenBits), _mm_srli_epi16(g, 2 * kGreenBits - 8));
      b = _mm_or_si128(_mm_slli_epi16(b, 3), _mm_srli_epi16(b, 2));
      const __m128i gb = _mm_or_si128(_mm_slli_epi16(g, 8), b);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi16(gb, r));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm_unpackhi_epi16(gb, r));
    }
#endif
    for (; x < count; ++x)
      out[x] = Pixel(std::uint32_t{line[2 * x]} | (std::uint32_t{line[2 * x + 1]} << 8));
  }
};

// 24-bit and 32-bit: blue, green, red bytes first.
template <int kBytes>
struct ReadBytes {
  void Row(const std::uint8_t* line, int x0, int count, std::uint32_t* out) const {
    const std::uint8_t* p = line + kBytes * x0;
    for (int x = 0; x < count; ++x, p += kBytes)
      out[x] = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
  }
};

// 8-bit through its palette, made into pixels once for the frame; without
// a palette an index is its own grey.
struct ReadIndexed {
  std::uint32_t colours[256];
  explicit ReadIndexed(const std::uint8_t (*palette)[4]) {
    for (std::uint32_t i = 0; i < 256; ++i)
      colours[i] = palette ? (std::uint32_t{palette[i][0]} << 16) |
                                 (std::uint32_t{palette[i][1]} << 8) | palette[i][2]
                           : (i << 16) | (i << 8) | i;
  }
  void Row(const std::uint8_t* line, int x0, int count, std::uint32_t* out) const {
    for (int x = 0; x < count; ++x) out[x] = colours[line[x0 + x]];
  }
};

// Calls `convert` with the reader of the frame's layout: the choice is made
// once for the frame.
template <class Convert>
void WithReader(const FrameImage& frame, Convert convert) {
  switch (frame.layout) {
    case PixelLayout::Indexed8: {
      const ReadIndexed read(frame.palette);
      convert(read);
      return;
    }
    case PixelLayout::Rgb565: convert(Read16<11, 6>{}); return;
    case PixelLayout::Rgb555: convert(Read16<10, 5>{}); return;
    case PixelLayout::Rgb888: convert(ReadBytes<3>{}); return;
    case PixelLayout::Xrgb8888: convert(ReadBytes<4>{}); return;
  }
}

const std::uint8_t* Line(const FrameImage& frame, int y) {
  return static_cast<const std::uint8_t*>(frame.pixels) +
         static_cast<std::ptrdiff_t>(y) * frame.pitch;
}

// Pixels into blue, green, red bytes: four pixels into twelve bytes at a
// time (stored in this machine's little-endian order), then the rest one
// by one.
void PackBgr(const std::uint32_t* pixels, int count, std::uint8_t* out) {
  int x = 0;
  for (; x + 4 <= count; x += 4, out += 12) {
    const std::uint64_t p0 = pixels[x], p1 = pixels[x + 1], p2 = pixels[x + 2], p3 = pixels[x + 3];
    const std::uint64_t first = p0 | (p1 << 24) | (p2 << 48);
    const auto last = static_cast<std::uint32_t>((p2 >> 16) | (p3 << 8));
    std::memcpy(out, &first, 8);
    std::memcpy(out + 8, &last, 4);
  }
  for (; x < count; ++x, out += 3) {
    out[0] = static_cast<std::uint8_t>(pixels[x]);
    out[1] = static_cast<std::uint8_t>(pixels[x] >> 8);
    out[2] = static_cast<std::uint8_t>(pixels[x] >> 16);
  }
}

}  // namespace

void ConvertFrameInto(const FrameImage& frame, std::uint32_t* out, std::ptrdiff_t out_pitch) {
  if (!frame.pixels) return;
  WithReader(frame, [&](const auto& read) {
    auto* row = reinterpret_cast<std::uint8_t*>(out);
    for (int y = 0; y < frame.height; ++y, row += out_pitch)
      read.Row(Line(frame, y), 0, frame.width, reinterpret_cast<std::uint32_t*>(row));
  });
}

void ConvertFrameToBgr(const FrameImage& frame, std::uint8_t* out, std::ptrdiff_t out_pitch) {
  if (!frame.pixels) return;
  WithReader(frame, [&](const auto& read) {
    // A piece of a row at a time through pixels that stay in the cache.
    constexpr int kPiece = 256;
    std::uint32_t piece[kPiece];
    std::uint8_t* row = out;
    for (int y = 0; y < frame.height; ++y, row += out_pitch) {
      const std::uint8_t* line = Line(frame, y);
      for (int x0 = 0; x0 < frame.width; x0 += kPiece) {
        const int count = frame.width - x0 < kPiece ? frame.width - x0 : kPiece;
        read.Row(line, x0, count, piece);
        PackBgr(piece, count, row + 3 * x0);
      }
    }
  });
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
  ConvertFrameInto(frame, out.pixels.data(), static_cast<std::ptrdiff_t>(frame.width) * 4);
  return true;
}

void FillTgaHeader(int width, int height, std::uint8_t (&header)[kTgaHeaderBytes]) {
  std::memset(header, 0, sizeof header);
  header[2] = 2;  // uncompressed true colour
  header[12] = static_cast<std::uint8_t>(width & 0xFF);
  header[13] = static_cast<std::uint8_t>(width >> 8);
  header[14] = static_cast<std::uint8_t>(height & 0xFF);
  header[15] = static_cast<std::uint8_t>(height >> 8);
  header[16] = 24;
  header[17] = 0x20;  // rows from the top
}

bool EncodeTga(const FrameImage& frame, std::vector<std::uint8_t>& out) {
  const bool empty = !frame.pixels || frame.width <= 0 || frame.height <= 0;
  const int width = empty ? 0 : frame.width, height = empty ? 0 : frame.height;
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  try {
    out.resize(kTgaHeaderBytes + row * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    out = std::vector<std::uint8_t>{};
    return false;
  }
  std::uint8_t header[kTgaHeaderBytes];
  FillTgaHeader(width, height, header);
  std::memcpy(out.data(), header, sizeof header);
  if (!empty) ConvertFrameToBgr(frame, out.data() + kTgaHeaderBytes, static_cast<std::ptrdiff_t>(row));
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

bool WriteTga(const std::string& path, const RgbFrame& frame) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::uint8_t header[kTgaHeaderBytes];
  FillTgaHeader(frame.width, frame.height, header);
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
