#include "scene/stadium.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "match/match_state.h"
#include "platform/errors.h"
#include "records/mad_files.h"
#include "records/match_settings.h"
#include "records/model_files.h"
#include "render/shading_tables.h"
#include "scene/colour_conversion.h"
#include "scene/match_assets.h"
#include "scene/model_bank.h"
#include "scene/scene_maths.h"
#include "scene/stadium_table.h"

namespace {

struct Section {
  const std::uint8_t* bytes;
  std::uint32_t size;
};

template <class T>
T Read(const std::uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The bank is the match's stadium variant's; the report names its member.
[[noreturn]] void Damaged(const std::string& reason) {
  const std::string code = "STADIA member " + std::to_string(2 * MatchAssets.StadiumVariant) +
                           ": " + reason;
  ExFatalError("Damaged stadium bank", code.c_str());
}

// The bank's sections in directory order, each inside the image.
std::vector<Section> ReadSections(const std::uint8_t* bank, std::size_t size) {
  if (!bank || size < sizeof(MadEntry)) Damaged("shorter than its directory");
  const auto directory_bytes = Read<std::uint32_t>(bank);
  const std::uint32_t count = directory_bytes / sizeof(MadEntry);
  if (count == 0 || directory_bytes > size) Damaged("its directory does not fit the file");
  std::vector<Section> sections(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto entry = Read<MadEntry>(bank + i * sizeof(MadEntry));
    if (entry.offset < directory_bytes ||
        static_cast<std::uint64_t>(entry.offset) + entry.size > size)
      Damaged("section " + std::to_string(i) + " lies outside the file");
    sections[i] = {bank + entry.offset, entry.size};
  }
  return sections;
}

// The stadium's settings byte of the match in force.
std::int32_t MatchStadium() {
  const MatchSettings& s =
      Match.CurrentMatchSettings ? *Match.CurrentMatchSettings : CurrentFrontEndSettings();
  return s.Stadium;
}

// The stadiums built wider or longer than their pitch record.
void ScaleForStadium(Model& model) {
  const std::int32_t stadium = MatchStadium();
  if (stadium == 4 || stadium == 30) ScaleModel(model, 4300, 4096, 4096);
  if (stadium == 28) ScaleModel(model, 4900, 4096, 4900);
}

Model* NewStadiumModel() {
  try {
    return &SceneStore.models.emplace_back();
  } catch (const std::bad_alloc&) {
    ExFatalError("addnewstadium", "Error allocating model structure");
  }
}

// One stand object: its vertices into the pool, its records rebased on the
// stadium's TIMs and prepared for the display; no normals (stands are
// prelit).
Model* BuildStandModel(int object, const Section& vertices, const Section& primitives,
                       std::uint32_t first_tim) {
  const std::uint32_t count = vertices.size / sizeof(VertexImage);
  if (count > static_cast<std::uint32_t>(kModelVertexLimit))
    Damaged("object " + std::to_string(object) + " has " + std::to_string(count) +
            " vertices, more than " + std::to_string(kModelVertexLimit));
  std::vector<SceneVertex> read(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto v = Read<VertexImage>(vertices.bytes + i * sizeof(VertexImage));
    read[i] = {v.x, v.y, v.z, 0.0f};
  }
  PrimitiveBlock block;
  std::string error;
  if (!ParsePrimitiveBlock(primitives.bytes, primitives.size, count, block, error))
    Damaged("object " + std::to_string(object) + ": " + error);
  SceneVertex* pooled = AddPoolVertices(read.data(), count, "addnewstadium");
  Model* model = NewStadiumModel();
  model->vertices = pooled;
  model->vertex_count = count;
  model->primitives = StorePrimitiveBlock(std::move(block));
  RemapStadiumTims(*model->primitives, first_tim);
  ConvertStadiumColours(*model->primitives);
  model->primitives->prepared = true;
  ScaleForStadium(*model);
  ComputeModelBounds(*model);
  return model;
}

// The flags and, per stand part, the four lists of crowd emitter points,
// turned from model space into the stadium's place.
void ReadTrailingSection(const Section& section, float x, float z) {
  const std::uint8_t* at = section.bytes;
  const std::uint8_t* end = section.bytes + section.size;
  const auto take = [&](std::size_t bytes, const char* what) {
    if (static_cast<std::size_t>(end - at) < bytes)
      Damaged(std::string("the trailing section's ") + what + " run past its end");
    const std::uint8_t* from = at;
    at += bytes;
    return from;
  };
  Stadiums.flags = Read<std::uint32_t>(take(4, "flags"));
  for (int part = 0; part < kStandParts; ++part) {
    const std::uint8_t* counts = take(kEmitterLists * 4, "counts");
    for (int list = 0; list < kEmitterLists; ++list) {
      const auto n = Read<std::uint32_t>(counts + list * 4);
      const std::uint8_t* points =
          take(static_cast<std::size_t>(n) * sizeof(EmitterPoint), "emitter points");
      std::vector<EmitterPoint>& out = Stadiums.emitters[part][list];
      out.resize(n);
      for (std::uint32_t i = 0; i < n; ++i) {
        const auto p = Read<EmitterPoint>(points + i * sizeof(EmitterPoint));
        out[i] = {x - p.x, p.y, z - p.z, p.w};
      }
    }
  }
}

}  // namespace

// Least form: the stand parts as models and instances and the trailing
// section read; the rolling panels, the advert slots and the side glass
// come later.
void addnewstadium(std::uint32_t first_tim, const void* bank, std::size_t size, float x,
                   float y, float z, float a, float b) {
  Stadiums = {};
  const std::vector<Section> sections =
      ReadSections(static_cast<const std::uint8_t*>(bank), size);
  const auto count = static_cast<std::int32_t>(sections.size());
  const std::int32_t objects = (count - 1) / 2;
  if (objects > kStadiumObjectLimit)
    Damaged(std::to_string(objects) + " objects, more than " +
            std::to_string(kStadiumObjectLimit));
  Stadiums.has_additive_part = count == 2 * kStadiumObjectLimit + 1;
  for (std::int32_t k = 0; k < objects; ++k) {
    Model* model = BuildStandModel(k, sections[2 * k], sections[2 * k + 1], first_tim);
    Stadiums.parts[k] = CreateInstance(model, x, y, z, a, b, 0);
  }
  Stadiums.part_count = objects;
  // The render switches have no big-screen word yet: a stadium without a
  // big screen is told by bit 0 of Stadiums.flags.
  ReadTrailingSection(sections.back(), x, z);
}

void InitialiseStadiumMatrix() {
  const float s = 1024.0f * kPitchRecordScale;
  const float frame[3][3] = {{0.0f, 0.0f, 0.0f}, {s, 0.0f, 0.0f}, {0.0f, 0.0f, s}};
  std::memcpy(ShadingTables.PitchTextureFrame, frame, sizeof frame);
}
