// Small banks for the tests of the match's assets, stadium and goals: TIM
// banks that tell their members apart, float and int16 model banks and
// stadium banks with their trailing section.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/model_files.h"
#include "scene/stadium.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/model_writer.h"
#include "tools/data_builder/tim_writer.h"

namespace scene_fixtures {

using data_builder::Bytes;
using data_builder::ModelDescription;

// A 16-colour TIM of 4 x 2 pixels, all of colour 1, which is `mark`.
inline Bytes SmallTim(std::uint16_t mark) {
  data_builder::TimDescription tim;
  tim.bits = 4;
  tim.width = 4;
  tim.height = 2;
  tim.colours.assign(16, 0x8000);
  tim.colours[1] = mark;
  tim.pixels.assign(8, 1);
  return data_builder::TimImage(tim);
}

inline Bytes TimBank(int tims, std::uint16_t mark) {
  std::vector<Bytes> sections;
  for (int i = 0; i < tims; ++i) sections.push_back(SmallTim(static_cast<std::uint16_t>(mark + i)));
  return data_builder::MadImage(sections);
}

inline Bytes StadiumTimBank(int tims, std::uint16_t mark) {
  std::vector<std::pair<std::string, Bytes>> sections;
  for (int i = 0; i < tims; ++i)
    sections.emplace_back("STAND" + std::to_string(i), SmallTim(static_cast<std::uint16_t>(mark + i)));
  return data_builder::NamedMadImage(sections);
}

// A triangle of `size` with a flat record, and with a textured FST3 on TIM
// 0 of its bank when `textured`.
inline ModelDescription Triangle(float size, bool textured = false) {
  ModelDescription m;
  m.vertices = {{0, 0, 0, 9}, {size, 0, 0, 9}, {0, -size, size, 9}};
  m.normals = {{0, -1, 0, 0}, {0, -1, 0, 0}, {0, -1, 0, 0}};
  m.f3 = {{{0, 1, 2}, 0x7fff}};
  if (textured) m.fst3 = {{{0, 0, 3, 0, 0, 1}, {0, 1, 2}, {0, 1, 2}, 0, 0, 0}};
  return m;
}

// `models` triangles of sizes 10, 20, ...; the last textured when asked.
inline Bytes FloatModelBank(int models, bool last_textured = false) {
  std::vector<ModelDescription> list;
  for (int i = 0; i < models; ++i)
    list.push_back(Triangle(10.0f * static_cast<float>(i + 1), last_textured && i + 1 == models));
  return data_builder::ModelBankImage(list);
}

using EmitterLists = std::vector<EmitterPoint>[kStandParts][kEmitterLists];

// The flags, then per stand part four counts and the points of its lists.
inline Bytes TrailingSection(std::uint32_t flags, const EmitterLists& lists) {
  Bytes out;
  data_builder::Append(out, flags);
  for (int part = 0; part < kStandParts; ++part) {
    for (int list = 0; list < kEmitterLists; ++list)
      data_builder::Append(out, static_cast<std::uint32_t>(lists[part][list].size()));
    for (int list = 0; list < kEmitterLists; ++list)
      for (const EmitterPoint& p : lists[part][list]) data_builder::Append(out, p);
  }
  return out;
}

inline Bytes VertexSection(const ModelDescription& m) {
  Bytes out;
  for (const VertexImage& v : m.vertices) data_builder::Append(out, v);
  return out;
}

// A stadium bank of `objects` stand objects (triangles of sizes 100, 200,
// ...) and the trailing section.
inline Bytes StadiumBank(int objects, const Bytes& trailing) {
  std::vector<Bytes> sections;
  for (int k = 0; k < objects; ++k) {
    const ModelDescription m = Triangle(100.0f * static_cast<float>(k + 1));
    sections.push_back(VertexSection(m));
    sections.push_back(data_builder::PrimitiveBlockImage(m));
  }
  sections.push_back(trailing);
  return data_builder::MadImage(sections);
}

inline Bytes StadiumBank(int objects, std::uint32_t flags = 0) {
  static const EmitterLists kNone;
  return StadiumBank(objects, TrailingSection(flags, kNone));
}

}  // namespace scene_fixtures
