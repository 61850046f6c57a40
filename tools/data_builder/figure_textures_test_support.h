// What the kit and figure texture tests share: a TIM bank read back and held
// to the format the game trusts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "records/mad_files.h"
#include "records/tim_files.h"
#include "tools/data_builder/figure_textures.h"

namespace data_builder {

struct ReadTim {
  TimShape shape{};
  std::vector<std::uint16_t> colours;
  std::vector<std::uint8_t> texels;  // one per pixel, rows top first
  std::size_t bytes = 0;             // the section's size
};

template <class T>
inline bool ReadAt(const std::vector<std::uint8_t>& data, std::size_t at, T& out) {
  if (at > data.size() || data.size() - at < sizeof out) return false;
  std::memcpy(&out, data.data() + at, sizeof out);
  return true;
}

// One TIM filling `size` bytes at `at`: empty `error` when it is sound (the
// colour table 1 high with 16 colours at 4 bits or 256 at 8, the blocks'
// lengths right, the pixels inside and nothing after them).
inline ReadTim ReadOneTim(const std::vector<std::uint8_t>& data, std::size_t at, std::size_t size,
                          std::string& error) {
  ReadTim tim;
  tim.bytes = size;
  auto fail = [&](const std::string& why) {
    error = why;
    return tim;
  };
  TimHeader h{};
  if (!ReadAt(data, at, h)) return fail("no header");
  const std::uint32_t mode = h.flags & kTimPixelModeMask;
  if (h.identifier != kTimIdentifier || !(h.flags & kTimHasColourTable))
    return fail("not a TIM with a colour table");
  if (h.colour_table_height != 1) return fail("colour table not 1 high");
  if (!((mode == kTimMode4Bit && h.colour_count == 16) ||
        (mode == kTimMode8Bit && h.colour_count == 256)))
    return fail("mode " + std::to_string(mode) + " with " + std::to_string(h.colour_count) +
                " colours");
  if (h.colour_table_bytes != 12u + 2u * h.colour_count) return fail("colour block length");
  std::size_t p = at + sizeof h;
  tim.colours.resize(h.colour_count);
  for (std::uint16_t& c : tim.colours) {
    if (!ReadAt(data, p, c)) return fail("colours cut off");
    p += 2;
  }
  TimImageHeader image{};
  if (!ReadAt(data, p, image)) return fail("no image header");
  p += sizeof image;
  const int bits = mode == kTimMode4Bit ? 4 : 8;
  tim.shape = {bits, image.width_units * (bits == 4 ? 4 : 2), image.height};
  const std::size_t pixel_bytes =
      static_cast<std::size_t>(tim.shape.width) * image.height * bits / 8;
  if (image.image_bytes != 12 + pixel_bytes) return fail("image block length");
  if (p + pixel_bytes != at + size || at + size > data.size())
    return fail("pixels do not end the section");
  for (std::size_t i = 0; i < pixel_bytes; ++i) {
    const std::uint8_t b = data[p + i];
    if (bits == 4) {
      tim.texels.push_back(b & 15);
      tim.texels.push_back(b >> 4);
    } else {
      tim.texels.push_back(b);
    }
  }
  return tim;
}

// The TIMs of a MadEntry bank, in directory order; empty `error` when the
// directory and every TIM are sound and the sections follow one another.
inline std::vector<ReadTim> ReadTimBank(const std::vector<std::uint8_t>& bank, std::string& error) {
  std::vector<ReadTim> tims;
  error.clear();
  MadEntry first{};
  if (!ReadAt(bank, 0, first) || first.offset % sizeof(MadEntry) != 0 || first.offset == 0) {
    error = "no directory";
    return tims;
  }
  std::size_t expected = first.offset;
  for (std::size_t k = 0; k < first.offset / sizeof(MadEntry); ++k) {
    MadEntry e{};
    if (!ReadAt(bank, k * sizeof e, e) || e.offset != expected) {
      error = "section " + std::to_string(k) + " out of order";
      return tims;
    }
    tims.push_back(ReadOneTim(bank, e.offset, e.size, error));
    if (!error.empty()) {
      error = "TIM " + std::to_string(k) + ": " + error;
      return tims;
    }
    expected += e.size;
  }
  if (expected != bank.size()) error = "bytes after the last section";
  return tims;
}

// A bank that must be sound: its TIMs, the test failing otherwise.
inline std::vector<ReadTim> ReadSoundBank(const std::vector<std::uint8_t>& bank) {
  std::string error;
  std::vector<ReadTim> tims = ReadTimBank(bank, error);
  EXPECT_EQ(error, "");
  return tims;
}

// No texel shows the transparent colour: a figure texture has no holes.
inline void ExpectNoHoles(const std::vector<ReadTim>& tims) {
  for (std::size_t k = 0; k < tims.size(); ++k)
    for (std::uint8_t t : tims[k].texels) ASSERT_NE(tims[k].colours[t], 0) << "TIM " << k;
}

struct Rgb5 {
  int r, g, b;
};
inline Rgb5 Channels(std::uint16_t c) { return {c & 31, c >> 5 & 31, c >> 10 & 31}; }

// Whether a TIM colour is a shade of `rgb`, from a deep shadow to a
// highlight, one step either way.
inline bool ShadeOf(std::uint16_t colour, KitRgb rgb) {
  const Rgb5 c = Channels(colour);
  auto near = [](int got, int full) {
    const int low = static_cast<int>(full * 0.6) / 8 - 1;
    const int high = std::min(255, static_cast<int>(full * 1.1)) / 8 + 1;
    return got >= low && got <= high;
  };
  return near(c.r, rgb.r) && near(c.g, rgb.g) && near(c.b, rgb.b);
}

// The share of the TIM's texels whose colour is a shade of `rgb`.
inline double ShareOf(const ReadTim& tim, KitRgb rgb) {
  std::size_t n = 0;
  for (std::uint8_t t : tim.texels) n += ShadeOf(tim.colours[t], rgb);
  return tim.texels.empty() ? 0 : static_cast<double>(n) / tim.texels.size();
}

}  // namespace data_builder
