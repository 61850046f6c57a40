/*
 * Loads the heads that the match's figures wear and hangs them on the figures. LoadMatchHeads
 * marks the heads in use, then copies, scales and parses each one's models and registers its
 * textures; PrepareHeadModels later fixes up the texture numbers and colours, once per head.
 * SetupHeads makes an object for every figure and level of detail, with its own vertices but with
 * the primitives and normals of the parsed head. Heads.HeadModels must therefore stay untouched
 * while those objects are in use, until FreeMatchHeads ends the cycle.
 */
#include "scene/heads.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "database/match_teams.h"
#include "match/match_state.h"
#include "platform/errors.h"
#include "records/mad_files.h"
#include "records/model_files.h"
#include "scene/colour_conversion.h"
#include "scene/figure_setup.h"
#include "scene/match_assets.h"
#include "scene/model_bank.h"
#include "scene/tim_list.h"

// Offsets in model units, before the figure's scales. With a height scale of 1.5, entry 1 moves
// its vertices by -45 in y.
const PartAttachOffset PartAttachOffsets[4] = {
    {0, 0, 0, 0}, {0, 0, -30, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};

namespace {

constexpr const char* kHeadsFile = "GAMEDATA\\HEADS\\HEADS.MAD";
constexpr std::int16_t kUnitScale = 4096;
// Figures 0 .. PlayerCount + 12: the players, the officials and the bench.
constexpr std::int32_t kFiguresBeyondPlayers = 13;

// Longer messages are cut by snprintf at 159 characters and the terminator.
struct ReportText {
  char text[160];
};

[[noreturn]] void DamagedHeadBank(const char* what, std::int32_t head) {
  ReportText report;
  std::snprintf(report.text, sizeof report.text, "%s: head %d: %s", kHeadsFile, head, what);
  ExFatalError("Damaged head bank", report.text);
}

// The heads the directory holds: its first offset / 16.
std::uint32_t HeadBankCount(const LoadedFile& file) {
  if (!file.data || file.size < sizeof(HeadBankEntry))
    ExFatalError("Damaged head bank", "GAMEDATA\\HEADS\\HEADS.MAD: no directory");
  std::uint32_t first;
  std::memcpy(&first, file.data, sizeof first);
  // The first section starts where the directory ends, so its offset is also the directory's
  // length. At least one whole entry is required, because head 0 is the fallback; an offset of
  // 1600 means 100 heads.
  if (first < sizeof(HeadBankEntry) || first > file.size)
    ExFatalError("Damaged head bank", "GAMEDATA\\HEADS\\HEADS.MAD: its directory is not sound");
  return first / sizeof(HeadBankEntry);
}

// The clamp keeps the figure number inside the tables, which have kFigureCount places. 22 players
// ask for 35 figures.
std::int32_t HeadFigureCount() {
  return std::clamp<std::int32_t>(Match.PlayerCount + kFiguresBeyondPlayers, 0, kFigureCount);
}

// A head that is not there has no directory entry to read: the figure
// wears head 0, which every directory holds.
void MarkUsedHeads(std::uint32_t head_count) {
  std::fill(std::begin(Heads.HeadUsed), std::end(Heads.HeadUsed), 0u);
  std::fill(std::begin(Heads.FigureHeadIds), std::end(Heads.FigureHeadIds), 0u);
  // Both the directory and the Heads tables limit a head number, so the smaller one counts.
  const std::uint32_t limit = std::min<std::uint32_t>(head_count, kHeadCount);
  for (std::int32_t f = 0; f < HeadFigureCount(); ++f) {
    const std::uint32_t head = MatchTeams.MatchSquads[SquadEntryOfFigure(f)].head;
    Heads.FigureHeadIds[f] = head < limit ? head : 0;
    // Figures that share a head mark the same slot, so that head is loaded once.
    Heads.HeadUsed[Heads.FigureHeadIds[f]] = 1;
  }
}

bool SectionInside(const MadEntry& section, std::uint32_t size) {
  // The sum is made in 64 bits. In 32 bits, offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10
  // and pass.
  return std::uint64_t{section.offset} + section.size <= size;
}

[[noreturn]] void NoMemoryForHeads() {
  ExFatalError("Memory allocation error", "ERROR: Problem allocating memory for heads");
}

// A factor of 4096 is one. 100 at factor 1224 gives 122400 >> 12 = 29, while -100 gives -30, since
// the shift rounds down.
std::int16_t Scaled(std::int16_t value, std::int16_t factor) {
  return static_cast<std::int16_t>((std::int32_t{value} * factor) >> 12);
}

// The copy of head h's model bank, scaled and parsed.
void CopyHeadModels(const LoadedFile& file, const HeadBankEntry& entry, std::int32_t h) {
  if (!SectionInside(entry.models, file.size))
    DamagedHeadBank("its model bank lies past the end of the file", h);
  // malloc(0) may return null, which would look like a lack of memory, so at least one byte is
  // asked for.
  void* copy = std::malloc(std::max<std::uint32_t>(entry.models.size, 1));
  if (!copy) NoMemoryForHeads();
  std::memcpy(copy, static_cast<const std::uint8_t*>(file.data) + entry.models.offset,
              entry.models.size);
  Heads.HeadModelBanks[h] = copy;
  Heads.HeadModelBankSizes[h] = entry.models.size;
  // The scales go into the copy, leaving the loaded file as it was, and before the parse, so that
  // the parsed vertices already carry them.
  ScaleHeadModels(copy, entry.models.size, Heads.HeadScales[h]);

  std::string error;
  bool parsed = false;
  try {
    parsed = ParseModelBank(copy, entry.models.size, BankVertices::Short, Heads.HeadModels[h],
                            error);
  } catch (const std::bad_alloc&) {
    NoMemoryForHeads();
  }
  if (!parsed) DamagedHeadBank(error.c_str(), h);
  if (Heads.HeadModels[h].size() < kHeadLevels)
    DamagedHeadBank("its model bank holds fewer than three models", h);
}

// The TIM bank lies inside HEADS.MAD, which its owner frees.
void RegisterHeadTims(const LoadedFile& file, const HeadBankEntry& entry, std::int32_t h) {
  if (!SectionInside(entry.tims, file.size))
    DamagedHeadBank("its TIM bank lies past the end of the file", h);
  ReportText name;
  std::snprintf(name.text, sizeof name.text, "%s head %d", kHeadsFile, h);
  Heads.HeadFirstTims[h] = RegisterTimBank(
      static_cast<std::uint8_t*>(file.data) + entry.tims.offset, entry.tims.size, name.text);
}

[[noreturn]] void NoMemoryForHeadObject(const char* what) {
  ExFatalError("Memory allocation error (SetupHeads)", what);
}

// Level k of the head figure f wears, in the pool and on the figure's head
// part: x 0.6, then the attach offset at the figure's scales.
SceneVertex* PlaceHeadVertices(std::int32_t f, const ParsedModel& level) {
  const auto count = static_cast<std::uint32_t>(level.vertices.size());
  SceneVertex* vertices = AddPoolVertices(level.vertices.data(), count, "the heads");
  // Both scales are 1 here, which leaves the built-in 0.6. It comes before the offset so that the
  // offset is not shrunk too: -30 in y stays -30 at height scale 1 instead of becoming -18.
  ScaleModelVertices(vertices, count, 1, 1);
  OffsetModelVertices(vertices, count, PartAttachOffsets[kHeadAttachPart],
                      Figures.FigureWidthScale[f], Figures.FigureHeightScale[f]);
  return vertices;
}

// Vertices go into the pool once per figure and level because each figure has its own width and
// height. A head worn by two figures still has one set of primitives and normals.
Instance* NewHeadObject(std::int32_t f, std::int32_t k) {
  const std::uint32_t head = Heads.FigureHeadIds[f];
  if (Heads.HeadModels[head].size() < kHeadLevels) {
    ReportText report;
    std::snprintf(report.text, sizeof report.text, "Head %u of figure %d is not loaded", head, f);
    ExFatalError("SetupHeads", report.text);
  }
  ParsedModel& level = Heads.HeadModels[head][static_cast<std::size_t>(k)];
  Instance* object = nullptr;
  Model* model = nullptr;
  try {
    object = &SceneStore.instances.emplace_back();
  } catch (const std::bad_alloc&) {
    NoMemoryForHeadObject("Unable to allocate memory for head object");
  }
  try {
    model = &SceneStore.models.emplace_back();
  } catch (const std::bad_alloc&) {
    NoMemoryForHeadObject("Unable to allocate memory for head model");
  }
  // These point into Heads.HeadModels, so clearing or resizing that head's list would leave the
  // model with dangling pointers.
  model->primitives = &level.primitives;
  model->normals = level.normals.data();
  model->normal_count = static_cast<std::uint32_t>(level.normals.size());
  model->vertex_count = static_cast<std::uint32_t>(level.vertices.size());
  model->vertices = PlaceHeadVertices(f, level);
  // The bounds come last, when the vertices have their final size and place.
  ComputeModelBounds(*model);
  *object = Instance{kIdentityMatrix34, model->vertex_count, model, 0};
  return object;
}

}  // namespace

void LoadMatchHeads() {
  const LoadedFile& file = MatchAssets.heads;
  MarkUsedHeads(HeadBankCount(file));
  for (std::int32_t h = 0; h < kHeadCount; ++h) {
    if (!Heads.HeadUsed[h]) continue;
    HeadBankEntry entry;
    // MarkUsedHeads marks only numbers below the directory's count, so this entry lies inside the
    // file.
    std::memcpy(&entry, static_cast<const std::uint8_t*>(file.data) + h * sizeof entry,
                sizeof entry);
    CopyHeadModels(file, entry, h);
    RegisterHeadTims(file, entry, h);
  }
  // Taken after the loop, so that the banks of all used heads are registered by then.
  TimLists.HeadTimBankCount = TimLists.PendingTimBankCount;
}

void ScaleHeadModels(void* bank, std::uint32_t size, const HeadScale& scale) {
  // At unit scale each value would come out unchanged, so the pass is skipped.
  if (scale.x == kUnitScale && scale.y == kUnitScale && scale.z == kUnitScale) return;
  auto* bytes = static_cast<std::uint8_t*>(bank);
  if (size < sizeof(ModelBankEntry)) return;
  std::uint32_t first;
  std::memcpy(&first, bytes, sizeof first);
  // The directory's length gives the number of entries, held to the bank's size and to the levels
  // in use; models after those keep their stored size.
  const std::uint32_t models =
      std::min<std::uint32_t>(kHeadLevels, std::min(first, size) / sizeof(ModelBankEntry));
  for (std::uint32_t m = 0; m < models; ++m) {
    ModelBankEntry entry;
    std::memcpy(&entry, bytes + m * sizeof entry, sizeof entry);
    // A section that reaches outside the bank is left alone, so nothing is written past the copy.
    if (!SectionInside(entry.vertices, size)) continue;
    const std::uint32_t count = entry.vertices.size / sizeof(ShortVertexImage);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint8_t* at = bytes + entry.vertices.offset + i * sizeof(ShortVertexImage);
      ShortVertexImage v;
      // Copied out and back because the offset in the bank may not suit the alignment of the
      // struct.
      std::memcpy(&v, at, sizeof v);
      v.x = Scaled(v.x, scale.x);
      v.y = Scaled(v.y, scale.y);
      v.z = Scaled(v.z, scale.z);
      std::memcpy(at, &v, sizeof v);
    }
  }
}

void PrepareModelBank(std::vector<ParsedModel>& models, std::uint32_t first_tim) {
  for (ParsedModel& model : models) {
    // A second preparation would add the TIM base and the page places again.
    if (model.primitives.prepared)
      ExFatalError("PrepareModelBank", "Primitive block prepared twice");
    RemapModelTims(model.primitives, first_tim);
    ConvertModelColours(model.primitives);
    // Set after both passes. As figures share these primitives, preparation goes by head and not
    // by figure.
    model.primitives.prepared = true;
  }
}

void PrepareHeadModels(std::int32_t head, std::uint32_t first_tim) {
  // The range is tested before the number is used as an index. An empty list means that no figure
  // wears the head, or that the heads have been freed.
  if (head < 0 || head >= kHeadCount || Heads.HeadModels[head].empty()) {
    ReportText report;
    std::snprintf(report.text, sizeof report.text, "Head %d is not loaded", head);
    ExFatalError("PrepareHeadModels", report.text);
  }
  PrepareModelBank(Heads.HeadModels[head], first_tim);
}

// Figures past the count get null pointers. Each call adds new objects to the scene store, so a
// repeat without emptying the store leaves the earlier ones in it.
void SetupHeads() {
  for (std::int32_t f = 0; f < kFigureCount; ++f)
    for (std::int32_t k = 0; k < kHeadLevels; ++k)
      Heads.FigureHeads[f][k] = f < HeadFigureCount() ? NewHeadObject(f, k) : nullptr;
}

void ScaleModelVertices(SceneVertex* vertices, std::uint32_t count, float a, float b) {
  // a acts on x and z, b on y, each on top of the fixed 0.6: a = 0.5 multiplies x and z by 0.3.
  const float across = 0.6f * a;
  const float up = 0.6f * b;
  for (std::uint32_t i = 0; i < count; ++i) {
    vertices[i].x *= across;
    vertices[i].y *= up;
    vertices[i].z *= across;
  }
}

void OffsetModelVertices(SceneVertex* vertices, std::uint32_t count,
                         const PartAttachOffset& offset, float w, float h) {
  // Width scales the offset in x and z, height in y, so the offset follows the figure's build.
  const float dx = offset.x * w, dy = offset.y * h, dz = offset.z * w;
  for (std::uint32_t i = 0; i < count; ++i) {
    vertices[i].x += dx;
    vertices[i].y += dy;
    vertices[i].z += dz;
  }
}

// Adds the offset as it stands, with no figure scale.
void AddVertexOffset(SceneVertex* vertices, std::uint32_t count, const std::int16_t offset[3]) {
  for (std::uint32_t i = 0; i < count; ++i) {
    vertices[i].x += offset[0];
    vertices[i].y += offset[1];
    vertices[i].z += offset[2];
  }
}

void FreeMatchHeads() {
  for (std::int32_t h = 0; h < kHeadCount; ++h) {
    // Unused heads have a null pointer here, which free accepts, and nulling it afterwards makes a
    // second call harmless.
    std::free(Heads.HeadModelBanks[h]);
    Heads.HeadModelBanks[h] = nullptr;
    Heads.HeadModelBankSizes[h] = 0;
    // The head models in the scene store still point at these primitives and normals, so they must
    // not be drawn after this.
    Heads.HeadModels[h].clear();
  }
  // The head objects live in the scene store, which the teardown empties.
  for (auto& levels : Heads.FigureHeads)
    for (Instance*& object : levels) object = nullptr;
}
