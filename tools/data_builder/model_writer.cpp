/*
 * Turns model descriptions into the bytes of a model bank. ModelBankImage makes three sections for
 * each model, in the order vertices, normals, primitive block, and hands the flat list to
 * MadImage.
 */
#include "tools/data_builder/model_writer.h"

#include <cmath>
#include <cstdint>

#include "records/mad_files.h"

namespace data_builder {
namespace {

template <class Image>
void AppendGroup(Bytes& out, const std::vector<Image>& records) {
  // An empty group still writes its zero count, which keeps the later groups in their places.
  Append(out, static_cast<std::uint32_t>(records.size()));
  for (const Image& r : records) Append(out, r);
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3; nothing clamps, so coordinates
// must fit int16.
std::int16_t Short(float v) { return static_cast<std::int16_t>(std::lround(v)); }

}  // namespace

// The groups carry no tag, only a count, so this order alone tells them apart.
Bytes PrimitiveBlockImage(const ModelDescription& m) {
  Bytes out;
  AppendGroup(out, m.f3);
  AppendGroup(out, m.f4);
  AppendGroup(out, m.ft3);
  AppendGroup(out, m.ft4);
  AppendGroup(out, m.fst3);
  AppendGroup(out, m.fst4);
  AppendGroup(out, m.g3);
  AppendGroup(out, m.g4);
  return out;
}

Bytes ModelBankImage(const std::vector<ModelDescription>& models, bool short_vertices) {
  std::vector<Bytes> sections;
  for (const ModelDescription& m : models) {
    Bytes vertices;
    for (const VertexImage& v : m.vertices) {
      if (short_vertices)
        Append(vertices, ShortVertexImage{Short(v.x), Short(v.y), Short(v.z), Short(v.w)});
      else
        Append(vertices, v);
    }
    Bytes normals;
    for (const NormalImage& n : m.normals) Append(normals, n);
    sections.push_back(std::move(vertices));
    sections.push_back(std::move(normals));
    sections.push_back(PrimitiveBlockImage(m));
  }
  return MadImage(sections, 3);
}

}  // namespace data_builder
