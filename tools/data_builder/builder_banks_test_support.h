// What the tests of the builder's textures and banks share: TIMs read back
// as the game's TIM adders read them (with the checks they make), the MAD
// directories, model banks parsed by the game's parser, and the geometry
// of faces placed in the world.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "records/mad_files.h"
#include "records/tim_files.h"
#include "scene/model_bank.h"
#include "tools/data_builder/scene_data_test_support.h"

namespace data_builder {

using Bytes = std::vector<std::uint8_t>;

struct TimView {
  bool sound = false;
  std::string fault;
  int bits = 0;  // 4 or 8
  std::vector<std::uint16_t> colours;
  int width = 0, height = 0;
  std::vector<int> pixels;  // colour indices, rows top first
};

// One TIM of `size` bytes: sound when its colour table is one row of 16 or
// 256 colours, its pixel mode 4- or 8-bit and its pixels inside `size`.
inline TimView ReadTim(const std::uint8_t* at, std::size_t size) {
  TimView t;
  const auto fail = [&t](const char* why) {
    t.fault = why;
    return t;
  };
  TimHeader h;
  if (size < sizeof h) return fail("shorter than its header");
  std::memcpy(&h, at, sizeof h);
  const std::uint32_t mode = h.flags & kTimPixelModeMask;
  if (h.colour_table_height != 1) return fail("colour table height not 1");
  if (h.colour_count != 16 && h.colour_count != 256) return fail("colour count");
  if (mode != kTimMode4Bit && mode != kTimMode8Bit) return fail("pixel mode");
  const std::size_t image_at = sizeof h + 2u * h.colour_count;
  TimImageHeader image;
  if (size < image_at + sizeof image) return fail("no image header");
  t.colours.resize(h.colour_count);
  std::memcpy(t.colours.data(), at + sizeof h, 2u * h.colour_count);
  std::memcpy(&image, at + image_at, sizeof image);
  t.bits = mode == kTimMode4Bit ? 4 : 8;
  t.width = image.width_units * (t.bits == 4 ? 4 : 2);
  t.height = image.height;
  const std::size_t pixel_bytes = static_cast<std::size_t>(t.width) * t.height * t.bits / 8;
  if (size < image_at + sizeof image + pixel_bytes) return fail("pixels past the section");
  const std::uint8_t* pixels = at + image_at + sizeof image;
  for (int i = 0; i < t.width * t.height; ++i)
    t.pixels.push_back(t.bits == 4 ? (pixels[i / 2] >> (4 * (i % 2))) & 15 : pixels[i]);
  t.sound = true;
  return t;
}

inline TimView ReadTim(const Bytes& bytes) { return ReadTim(bytes.data(), bytes.size()); }

// The directory of a MAD image whose records are `record_size` bytes with
// the offset and size at `field`: MadEntry (8, 0) or MadNamedEntry (24, 16).
inline std::vector<MadEntry> MadDirectory(const Bytes& image, std::size_t record_size = 8,
                                          std::size_t field = 0) {
  std::vector<MadEntry> entries;
  if (image.size() < record_size) return entries;
  MadEntry first;
  std::memcpy(&first, image.data() + field, sizeof first);
  for (std::size_t k = 0; k < first.offset / record_size; ++k) {
    MadEntry e;
    std::memcpy(&e, image.data() + k * record_size + field, sizeof e);
    entries.push_back(e);
  }
  return entries;
}

inline bool InsideImage(const Bytes& image, const MadEntry& e) {
  return std::uint64_t{e.offset} + e.size <= image.size();
}

// Every TIM of a plain bank; an entry past the image reads as unsound.
inline std::vector<TimView> ReadTimBank(const Bytes& bank) {
  std::vector<TimView> tims;
  for (const MadEntry& e : MadDirectory(bank))
    tims.push_back(InsideImage(bank, e) ? ReadTim(bank.data() + e.offset, e.size) : TimView{});
  return tims;
}

struct NamedTim {
  std::string name;
  TimView tim;
};

inline std::vector<NamedTim> ReadNamedTimBank(const Bytes& bank) {
  std::vector<NamedTim> tims;
  const std::vector<MadEntry> entries =
      MadDirectory(bank, sizeof(MadNamedEntry), offsetof(MadNamedEntry, offset));
  for (std::size_t k = 0; k < entries.size(); ++k) {
    char name[kMadEntryNameLength + 1] = {};
    std::memcpy(name, bank.data() + k * sizeof(MadNamedEntry), kMadEntryNameLength);
    const MadEntry& e = entries[k];
    tims.push_back(
        {name, InsideImage(bank, e) ? ReadTim(bank.data() + e.offset, e.size) : TimView{}});
  }
  return tims;
}

inline bool UsesColourZero(const TimView& t) {
  return std::any_of(t.pixels.begin(), t.pixels.end(), [&](int p) { return t.colours[p] == 0; });
}

inline std::vector<ParsedModel> ParseBank(const Bytes& bank,
                                          BankVertices kind = BankVertices::Float) {
  std::vector<ParsedModel> models;
  std::string error;
  EXPECT_TRUE(ParseModelBank(bank.data(), bank.size(), kind, models, error)) << error;
  return models;
}

// A face's normal in the world once placed by `m` (Newell's sum over its
// corners in record order): the side the renderer's back-face test keeps.
inline WorldPoint PlacedNormal(const Matrix34& m, const std::vector<SceneVertex>& vertices,
                               const std::uint16_t* corners, int count) {
  WorldPoint n{0, 0, 0};
  for (int k = 0; k < count; ++k) {
    const WorldPoint a = ToWorld(m, vertices[corners[k]]);
    const WorldPoint b = ToWorld(m, vertices[corners[(k + 1) % count]]);
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

// Whether the placed face shows its front to the world point `eye`.
inline bool ShowsFrontTo(const Matrix34& m, const std::vector<SceneVertex>& vertices,
                         const std::uint16_t* corners, int count, const WorldPoint& eye) {
  const WorldPoint n = PlacedNormal(m, vertices, corners, count);
  const WorldPoint a = ToWorld(m, vertices[corners[0]]);
  return n.x * (eye.x - a.x) + n.y * (eye.y - a.y) + n.z * (eye.z - a.z) > 0;
}

}  // namespace data_builder
