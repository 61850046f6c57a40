#include "scene/stadium.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "match/match_state.h"
#include "platform/errors.h"
#include "records/mad_files.h"
#include "records/match_settings.h"
#include "records/model_files.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/shading_tables.h"
#include "render/texture_store.h"
#include "render/vertex_buffers.h"
#include "scene/colour_conversion.h"
#include "scene/match_assets.h"
#include "scene/model_bank.h"
#include "scene/scene_maths.h"
#include "scene/stadium_table.h"
#include "scene/tim_list.h"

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

// The limits of what one variant's bank may ask of the game: fatal,
// naming the variant.
[[noreturn]] void Overrun(const std::string& reason) {
  const std::string code =
      "stadium variant " + std::to_string(MatchAssets.StadiumVariant) + ": " + reason;
  ExFatalError("addnewstadium", code.c_str());
}

Model* NewStadiumModel() {
  try {
    return &SceneStore.models.emplace_back();
  } catch (const std::bad_alloc&) {
    ExFatalError("addnewstadium", "Error allocating model structure");
  }
}

// The software back end draws the side glass opaque, hiding the stand
// behind it: its records go.
template <class Record>
void RemoveSideGlass(std::vector<Record>& records) {
  const std::int32_t glass = TimLists.SideGlassTim;
  if (!RenderPath.SoftwareRendererActive || glass <= 0) return;
  std::erase_if(records,
                [&](const Record& r) { return r.texture == static_cast<std::uint32_t>(glass); });
}

bool IsAdvertTim(std::uint32_t texture) {
  for (const std::int32_t tim : TimLists.AdvertTims)
    if (tim >= 0 && texture == static_cast<std::uint32_t>(tim)) return true;
  return false;
}

// The software back end sorts the boards and the bank's first TIM by these
// flags.
template <class Record>
void MarkDepthFlags(std::vector<Record>& records, std::uint32_t first_tim) {
  for (Record& r : records) {
    if (IsAdvertTim(r.texture)) r.flags |= PRIM_ADVERT_DEPTH;
    if (r.texture == first_tim) r.flags |= PRIM_FIRST_TIM_DEPTH;
  }
}

std::int32_t TexelRange(const PrimFST4& r, int axis) {
  std::int32_t low = 255, high = 0;
  for (int c = 0; c < 4; ++c) {
    low = std::min<std::int32_t>(low, r.texels[2 * c + axis]);
    high = std::max<std::int32_t>(high, r.texels[2 * c + axis]);
  }
  return high - low;
}

bool TopEdgeFirst(const PrimFST4& r) {
  const auto v = [&](int c) { return r.texels[2 * c + 1]; };
  return v(0) == v(1) && v(0) < v(3) && v(1) < v(2);
}

void TurnOnce(PrimFST4& r) {
  const PrimFST4 old = r;
  for (int c = 0; c < 4; ++c) {
    const int from = (c + 1) % 4;
    r.texels[2 * c] = old.texels[2 * from];
    r.texels[2 * c + 1] = old.texels[2 * from + 1];
    r.vertices[c] = old.vertices[from];
    r.lights[c] = old.lights[from];
  }
}

// Slot s's template: the record on its TIM's place in the page, with the
// TIM's colour table and its page (or handle).
PrimFST4 AdvertTemplate(const PrimFST4& record, std::int32_t tim) {
  PrimFST4 t = record;
  const TimPlacementRecord& at = TextureStore.TimPlacement[tim];
  for (int c = 0; c < 4; ++c) {
    t.texels[2 * c] = static_cast<std::uint8_t>(t.texels[2 * c] + at.x);
    t.texels[2 * c + 1] = static_cast<std::uint8_t>(t.texels[2 * c + 1] + at.y);
  }
  BuildClutTable(tim);
  t.clut = TextureStore.ClutTables[tim].colours;
  t.texture = RenderPath.TextureByHandle ? at.handle : at.page;
  NormaliseQuad(t);
  return t;
}

void TakeTemplates(const PrimFST4& record) {
  RollingAdverts& adverts = Stadiums.adverts;
  for (int s = 0; s < kAdvertSlots; ++s) {
    const std::int32_t tim = TimLists.AdvertTims[s];
    if (adverts.taken[s] || tim < 0 || record.texture != static_cast<std::uint32_t>(tim)) continue;
    adverts.templates[s] = AdvertTemplate(record, tim);
    adverts.taken[s] = true;
  }
}

bool IsRollingPanel(const PrimFST4& record) {
  const std::int32_t rolling = TimLists.AdvertTims[kAdvertSlots - 1];
  return rolling >= 0 && record.texture == static_cast<std::uint32_t>(rolling) &&
         IsAdvertSized(record);
}

// Lists A and B of one panel, its moving edge on vertex slots n, n + 1.
void AddPanel(RollingPanels& panels, PrimFST4 record, std::uint32_t n) {
  NormaliseQuad(record);
  PrimFST4 incoming = record, outgoing = record;
  const auto slot = [](std::uint32_t v) { return static_cast<std::uint16_t>(v); };
  incoming.vertices[0] = slot(n);
  incoming.vertices[1] = slot(n + 1);
  outgoing.vertices[2] = slot(n + 1);
  outgoing.vertices[3] = slot(n);
  panels.incoming.push_back(incoming);
  panels.outgoing.push_back(outgoing);
}

// Takes the advert templates from the part's boards and moves its rolling
// panels out of the model into the part's lists; the vertex slots the
// panels need, past `vertex_count`.
std::uint32_t ExtractPanels(int part, PrimitiveBlock& block, std::uint32_t vertex_count) {
  RollingPanels& panels = Stadiums.panels[part];
  std::vector<PrimFST4> kept;
  for (const PrimFST4& r : block.fst4) {
    if (IsAdvertSized(r)) TakeTemplates(r);
    if (!IsRollingPanel(r)) {
      kept.push_back(r);
      continue;
    }
    if (panels.incoming.size() == kRollingPanelLimit)
      Overrun("stand part " + std::to_string(part) + " has more than " +
              std::to_string(kRollingPanelLimit) + " rolling panels");
    Stadiums.adverts.height = TexelRange(r, 1);
    AddPanel(panels, r, vertex_count + 2 * static_cast<std::uint32_t>(panels.incoming.size()));
  }
  block.fst4 = std::move(kept);
  const std::uint32_t slots = 2 * static_cast<std::uint32_t>(panels.incoming.size());
  if (vertex_count + slots > static_cast<std::uint32_t>(kTransformVertexLimit))
    Overrun("stand part " + std::to_string(part) + " needs " + std::to_string(vertex_count) +
            " vertices and " + std::to_string(slots) + " panel slots, more than the " +
            std::to_string(kTransformVertexLimit) + " of one transform");
  return slots;
}

// One stadium object: its records rebased on the stadium's TIMs, the side
// glass gone where it cannot be drawn, the boards marked, a stand part's
// rolling panels taken out, then its vertices (with room for the panels'
// slots) into the pool and its records prepared for the display; no
// normals (stands are prelit).
Model* BuildStandModel(int object, const Section& vertices, const Section& primitives,
                       std::uint32_t first_tim) {
  const std::uint32_t count = vertices.size / sizeof(VertexImage);
  if (count > static_cast<std::uint32_t>(kModelVertexLimit))
    Damaged("object " + std::to_string(object) + " has " + std::to_string(count) +
            " vertices, more than " + std::to_string(kModelVertexLimit));
  PrimitiveBlock block;
  std::string error;
  if (!ParsePrimitiveBlock(primitives.bytes, primitives.size, count, block, error))
    Damaged("object " + std::to_string(object) + ": " + error);
  RemapStadiumTims(block, first_tim);
  RemoveSideGlass(block.fst3);
  RemoveSideGlass(block.fst4);
  MarkDepthFlags(block.fst3, first_tim);
  MarkDepthFlags(block.fst4, first_tim);
  const std::uint32_t slots = object < kStandParts ? ExtractPanels(object, block, count) : 0;
  std::vector<SceneVertex> read(count + slots, SceneVertex{0, 0, 0, 0});
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto v = Read<VertexImage>(vertices.bytes + i * sizeof(VertexImage));
    read[i] = {v.x, v.y, v.z, 0.0f};
  }
  SceneVertex* pooled = AddPoolVertices(read.data(), count + slots, "addnewstadium");
  Model* model = NewStadiumModel();
  model->vertices = pooled;
  model->vertex_count = count;
  model->primitives = StorePrimitiveBlock(std::move(block));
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
      Overrun(std::string("the trailing section's ") + what + " run past its end");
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

// The slots whose template was found, in slot order; without any the
// boards stay as they are and the rolling is switched off.
void StartAdverts() {
  RollingAdverts& adverts = Stadiums.adverts;
  for (int s = 0; s < kAdvertSlots; ++s)
    if (adverts.taken[s]) adverts.present[adverts.present_count++] = s;
  if (adverts.present_count == 0) {
    RenderSwitches.frame.words[kRollingAdvertSwitch] = 0;
    return;
  }
  adverts.current = 0;
  adverts.next = adverts.present_count >= 2 ? 1 : 0;
  // The boards at rest show list A: it starts on the current advert, so
  // the first roll does not begin with a jump to another one.
  SetAdvertPanels(adverts.current, adverts.current);
}

std::int32_t CheckedPosition(std::int32_t position) {
  const std::int32_t count = Stadiums.adverts.present_count;
  return count > 0 ? std::clamp(position, 0, count - 1) : 0;
}

template <class Record>
void TakeAdvert(Record& r, const PrimFST4& from) {
  std::copy(std::begin(from.texels), std::end(from.texels), r.texels);
  r.texture = from.texture;
  r.clut = from.clut;
}

}  // namespace

bool IsAdvertSized(const PrimFST4& record) {
  return TexelRange(record, 0) >= kPanelMinURange && TexelRange(record, 1) >= kPanelMinVRange;
}

void NormaliseQuad(PrimFST4& record) {
  for (int turn = 0; turn < 4 && !TopEdgeFirst(record); ++turn) TurnOnce(record);
}

void SetAdvertPanels(std::int32_t incoming, std::int32_t outgoing) {
  const RollingAdverts& adverts = Stadiums.adverts;
  if (adverts.present_count == 0) return;
  const PrimFST4& a = adverts.templates[adverts.present[CheckedPosition(incoming)]];
  const PrimFST4& b = adverts.templates[adverts.present[CheckedPosition(outgoing)]];
  for (RollingPanels& part : Stadiums.panels) {
    for (PrimFST4& r : part.incoming) TakeAdvert(r, a);
    for (PrimFST4& r : part.outgoing) TakeAdvert(r, b);
  }
}

void addnewstadium(std::uint32_t first_tim, const void* bank, std::size_t size, float x,
                   float y, float z, float a, float b) {
  Stadiums = {};
  Stadiums.stadium = std::clamp<std::int32_t>(MatchStadium(), 0, kStadiumCount - 1);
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
  ReadTrailingSection(sections.back(), x, z);
  if ((Stadiums.flags & 1u) == 0) RenderSwitches.frame.words[kBigScreenSwitch] = 0;
  StartAdverts();
}

void InitialiseStadiumMatrix() {
  const float s = 1024.0f * kPitchRecordScale;
  const float frame[3][3] = {{0.0f, 0.0f, 0.0f}, {s, 0.0f, 0.0f}, {0.0f, 0.0f, s}};
  std::memcpy(ShadingTables.PitchTextureFrame, frame, sizeof frame);
}
