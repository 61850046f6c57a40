/*
 * Builds the body models of the players, officials and bench. LoadPlayerModels prepares the shirt
 * backs, loads the body files, and gives each figure its own copy of four detail levels in a
 * normal set and, except for officials, an alternate keeper set. On the way the local texture
 * numbers in the files become loaded TIM numbers, and the records that show the shirt back are
 * noted. SetFigureAltModels and SetFigureBackTim later work on the finished models and rely on
 * those notes and on FigureAltInUse. Match, MatchTeams, MatchAssets and the keeper kit numbers
 * must be filled in beforehand.
 */
#include "scene/figure_setup.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "database/match_teams.h"
#include "match/match_state.h"
#include "match/substitutions.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/mad_files.h"
#include "records/match_settings.h"
#include "records/model_files.h"
#include "render/texture_store.h"
#include "scene/colour_conversion.h"
#include "scene/figure_shadows.h"
#include "scene/kits.h"
#include "scene/match_assets.h"
#include "scene/model_bank.h"
#include "scene/skeleton.h"
#include "scene/tim_list.h"
#include "scene/transform.h"

namespace {

// The values index both the name table and ModelFiles, so the three must keep the same order.
enum FigureModelFile { kPlayerFile, kSlimFile, kKeeper0File, kKeeper1File, kModelFileCount };
constexpr const char* kModelFileNames[kModelFileCount] = {
    "GAMEDATA\\MODELS\\player.mad", "GAMEDATA\\MODELS\\playerf.mad",
    "GAMEDATA\\MODELS\\keeper0.mad", "GAMEDATA\\MODELS\\keeper1.mad"};

// The loaded files while the figures are built.
struct LoadedModelFiles {
  LoadedFile files[kModelFileCount];
};
// Filled by LoadModelFiles and emptied by FreeModelFiles; in between, BuildFigureModels copies
// from it, so the figures hold nothing that points into these buffers.
LoadedModelFiles ModelFiles;

// Squad entries are fixed whatever the number of players: officials from 22, the bench from 25,
// five for each team.
constexpr std::int32_t kFirstBenchEntry = 25;
constexpr std::int32_t kFirstOfficialEntry = 22;
constexpr std::int32_t kSubstitutesPerTeam = 5;
// The one back that all waiting substitutes of a team share; with eleven players a side it follows
// their slots 0..10.
constexpr std::int32_t kWaitingBackSlot = 11;
// Must agree with kKeeperKitRules, which count local 12 from the keeper kit without a shift.
constexpr std::int32_t kKeeperBackInKeeperKit = 12;
constexpr std::int32_t kKeeperKitOwnSet = 2;
constexpr float kBodyScale = 0.6f;

std::int32_t PlayerCount() { return Match.PlayerCount; }

// The rows of MapFigureTim: the first whose range holds the local number
// gives the base it is counted from and what is added to it.
enum class TimBase { Skin, Common, Kit, KeeperKit };
// A row turns a local number into base + local + add; both ends of the range are included.
struct FigureTimRule {
  std::int32_t first, last;
  TimBase base;
  std::int32_t add;
};
// Local numbers are read as signed 16-bit values, so this upper end takes in the largest of them.
constexpr std::int32_t kAnyTim = 0x7fff;
// The added -8 and -12 make each bank start at 0: local 20 with a kit starting at 100 gives 100 +
// 20 - 12 = 108. Negative numbers match no row.
constexpr FigureTimRule kNormalTimRules[] = {
    {0, 7, TimBase::Skin, 0}, {8, 11, TimBase::Common, -8}, {12, kAnyTim, TimBase::Kit, -12}};
// The second row takes any number, so the common range has to stand before it.
constexpr FigureTimRule kOwnKeeperKitRules[] = {{8, 10, TimBase::Common, -8},
                                                {-kAnyTim, kAnyTim, TimBase::KeeperKit, 0}};
// 29..31 must come before the open range from 12, which would otherwise give them to the keeper
// kit. Local 29 with a kit starting at 100 gives 113.
constexpr FigureTimRule kKeeperKitRules[] = {{29, 31, TimBase::Kit, -16},
                                             {0, 7, TimBase::Skin, 0},
                                             {8, 11, TimBase::Common, -8},
                                             {12, kAnyTim, TimBase::KeeperKit, 0}};

template <std::size_t N>
const FigureTimRule* RuleFor(const FigureTimRule (&rules)[N], std::int32_t local) {
  // The first match wins, so the order of the rows is part of their meaning; null means that no
  // range holds the number.
  for (const FigureTimRule& r : rules)
    if (local >= r.first && local <= r.last) return &r;
  return nullptr;
}

// The keeper kit a figure's alternate set wears: team 1's for its keeper
// and its substitutes, team 0's otherwise.
std::int32_t KeeperKitNumberOf(std::int32_t figure) {
  // Three officials and team 0's five substitutes follow the players, so team 1's bench starts at
  // count + 8.
  const bool team1 = figure == Match.TeamBStart || figure >= PlayerCount() + 8;
  return Figures.KeeperKitNumbers[team1 ? 1 : 0];
}

std::int32_t SkinFirstTim(std::int32_t figure) {
  const std::uint32_t skin = MatchTeams.MatchSquads[SquadEntryOfFigure(figure)].skin;
  // A skin number outside the banks falls back to bank 0 instead of indexing past the array.
  return MatchAssets.skin_first[skin < static_cast<std::uint32_t>(kSkinBanks) ? skin : 0];
}

std::int32_t BaseValue(TimBase base, const FigureTimBases& bases, std::int32_t figure) {
  switch (base) {
    case TimBase::Skin: return SkinFirstTim(figure);
    case TimBase::Common: return bases.common;
    case TimBase::Kit: return bases.kit;
    case TimBase::KeeperKit: return bases.keeper_kit;
  }
  return bases.kit;
}

// The shirt-back notes are kept under three keys: one for the alternate set and, for the normal
// set, one for each of the two bodies.
std::int32_t ModelKey(std::int32_t figure, std::int32_t set) {
  if (set == 1) return kShirtBackKeyKeeper;
  return Figures.FigureBodyFlag[figure] ? kShirtBackKeyFlagged : kShirtBackKeyNormal;
}

std::int32_t KeyInUse(std::int32_t figure) {
  // Follows the set now in FigureBodies; after a swap the other key's indices would point at
  // unrelated records.
  return ModelKey(figure, Figures.FigureAltInUse[figure] ? 1 : 0);
}

[[noreturn]] void RefuseModelFile(const char* name, const std::string& what) {
  const std::string code = std::string(name) + ": " + what;
  ExFatalError("Damaged figure model", code.c_str());
}

template <class Record>
void NoteShirtBacks(std::vector<ShirtBackRecord<Record>>& list, ShirtBackSpan& span,
                    const std::vector<Record>& records) {
  span.start = static_cast<std::int32_t>(list.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Compares with the local number, so this must run before MapTims replaces it with a loaded
    // TIM.
    if (records[i].texture != static_cast<std::uint32_t>(kFigureShirtBackTim)) continue;
    if (span.count >= kShirtBackRecordsPerModel ||
        list.size() >= static_cast<std::size_t>(kShirtBackListCapacity))
      ExFatalError("SetPlayerModel", "More shirt-back records than the lists hold");
    // Keeps a whole copy of the record in its unprepared state together with its place in the
    // group, so that PutBackShirtRecords can prepare it again with another texture.
    list.push_back({records[i], static_cast<std::uint32_t>(i)});
    ++span.count;
  }
}

void NoteModelShirtBacks(const PrimitiveBlock& block, std::int32_t key, std::int32_t level) {
  ShirtBackRecordsBlock& s = Figures.ShirtBackRecords;
  // One bit for each level: the first model built under a key is noted and later ones share its
  // spans. Noting again would move the span's start and add to its count.
  if (s.KeyMasks[key] & (1u << level)) return;
  s.KeyMasks[key] |= 1u << level;
  NoteShirtBacks(s.fst3, s.fst3_spans[key][level], block.fst3);
  NoteShirtBacks(s.fst4, s.fst4_spans[key][level], block.fst4);
}

template <class Record>
void MapTims(std::vector<Record>& records, const FigureTimBases& bases, std::int32_t figure,
             std::int32_t set) {
  for (Record& r : records) {
    // Untextured records keep their marker; mapping it would turn it into a texture number.
    if (r.texture == kNoTexture) continue;
    const std::int32_t local = static_cast<std::int16_t>(r.texture & 0xffff);
    const std::int32_t real = MapFigureTim(local, bases, figure, set);
    if (real < 0) ExFatalError("SetPlayerModel", "A body names a TIM outside its banks");
    r.texture = static_cast<std::uint32_t>(real);
  }
}

// Instances keep the address returned here, so a model must stay where it is in the store for as
// long as they are used.
Model* NewModel() {
  try {
    return &SceneStore.models.emplace_back();
  } catch (const std::bad_alloc&) {
    ExFatalError("SetPlayerModel", "Error allocating player model");
  }
}

Instance* NewInstance(Model* model) {
  try {
    Instance& instance = SceneStore.instances.emplace_back();
    instance.model = model;
    // Copied once, so the model's vertex count has to be set before the instance is made.
    instance.vertex_count = model->vertex_count;
    return &instance;
  } catch (const std::bad_alloc&) {
    ExFatalError("SetPlayerModel", "Error allocating player model");
  }
}

FigureModelFile FileOf(std::int32_t figure, std::int32_t set) {
  if (set == 0) return Figures.FigureBodyFlag[figure] ? kSlimFile : kPlayerFile;
  // Officials count as team 2, which the clamp brings to 1 to keep the index within the two keeper
  // kits.
  const std::int32_t team = std::clamp(TeamOfFigure(figure), 0, 1);
  return Figures.KeeperKitNumbers[team] == kKeeperKitOwnSet ? kKeeper1File : kKeeper0File;
}

// The first figure of each side is its keeper; on the bench the squad entry's role group decides,
// with 0 for a keeper.
bool IsKeeperFigure(std::int32_t figure) {
  if (figure == 0 || figure == Match.TeamBStart) return true;
  if (KindOfFigure(figure) != FigureKind::Substitute) return false;
  return MatchTeams.MatchSquads[SquadEntryOfFigure(figure)].role_group == 0;
}

void LoadModelFiles() {
  const std::int32_t* k = Figures.KeeperKitNumbers;
  ModelFiles.files[kPlayerFile] = LoadMatchFile(kModelFileNames[kPlayerFile], DISK_UNLESS_COMPACT);
  ModelFiles.files[kSlimFile] = LoadMatchFile(kModelFileNames[kSlimFile], DISK_UNLESS_COMPACT);
  // A keeper file is read just when one of the teams needs it; with kits 0 and 2 both are loaded,
  // with 0 and 1 the first alone.
  if (k[0] < kKeeperKitOwnSet || k[1] < kKeeperKitOwnSet)
    ModelFiles.files[kKeeper0File] =
        LoadMatchFile(kModelFileNames[kKeeper0File], DISK_UNLESS_COMPACT);
  if (k[0] == kKeeperKitOwnSet || k[1] == kKeeperKitOwnSet)
    ModelFiles.files[kKeeper1File] =
        LoadMatchFile(kModelFileNames[kKeeper1File], DISK_UNLESS_COMPACT);
}

void FreeModelFiles() {
  // std::free accepts null, so slots that were not loaded need no check; the reset below keeps the
  // freed pointers from being used again.
  for (LoadedFile& file : ModelFiles.files) std::free(file.data);
  ModelFiles = {};
}

}  // namespace

// Adds the corrections in place to each table, so a second call on the same tables would shift the
// parts twice.
void ApplySkeletonOffsets() {
  for (SkeletonTableRows& table : Skeleton.SkeletonTable) {
    for (int part = 0; part < kSkeletonParts; ++part) {
      const SkeletonOffset& fix = kSkeletonOffsets[static_cast<std::size_t>(part)];
      SkeletonRow& row = table[static_cast<std::size_t>(part)];
      row.x = static_cast<std::int16_t>(row.x + fix.x);
      row.y = static_cast<std::int16_t>(row.y + fix.y);
      row.z = static_cast<std::int16_t>(row.z + fix.z);
    }
  }
}

// Figures are numbered without gaps: players from 0, then three officials, then the bench. With 22
// players the officials are 22..24 and the bench starts at 25; with fewer players both move down.
FigureKind KindOfFigure(std::int32_t figure) {
  if (figure < PlayerCount()) return FigureKind::Player;
  if (figure < PlayerCount() + 3) return FigureKind::Official;
  return FigureKind::Substitute;
}

// Gives 2 for officials, so a caller must deal with that value before indexing an array of two
// teams.
std::int32_t TeamOfFigure(std::int32_t figure) {
  switch (KindOfFigure(figure)) {
    case FigureKind::Player: return figure < Match.TeamBStart ? 0 : 1;
    case FigureKind::Official: return 2;
    case FigureKind::Substitute: return figure < PlayerCount() + 3 + kSubstitutesPerTeam ? 0 : 1;
  }
  return 2;
}

// With 22 players figure and entry are the same number. With 12, figure 13 is the second official,
// 22 + 13 - 12 = 23, and figure 15 the first substitute, entry 25. The clamp keeps the result a
// valid index even for a figure out of range.
std::int32_t SquadEntryOfFigure(std::int32_t figure) {
  const std::int32_t n = PlayerCount();
  std::int32_t entry = figure;
  if (figure >= n) entry = figure < n + 3 ? kFirstOfficialEntry + figure - n
                                          : kFirstBenchEntry + figure - n - 3;
  return std::clamp(entry, 0, kMatchSquadEntries - 1);
}

// The reverse of SquadEntryOfFigure for the bench alone; -1 for an entry that is not on it or
// whose figure would lie past the last one.
std::int32_t FigureOfSubstitute(std::int32_t squad_entry) {
  if (squad_entry < kFirstBenchEntry || squad_entry >= kMatchSquadEntries) return -1;
  const std::int32_t figure = PlayerCount() + 3 + squad_entry - kFirstBenchEntry;
  return figure < kFigureCount ? figure : -1;
}

FigureTimBases FigureBasesOf(std::int32_t figure, std::int32_t set) {
  const MatchAssetsBlock& a = MatchAssets;
  const std::int32_t team = TeamOfFigure(figure);
  FigureTimBases b;
  b.common = a.common_first;
  // The officials' alternate set, were one built, would take team 1's kit.
  const std::int32_t kit_team = team == 2 ? (set == 0 ? -1 : 1) : team;
  b.kit = kit_team < 0 ? a.referee_first : a.kit_first[kit_team];
  // Officials land on side 1 here, but the normal set they are built with uses neither the keeper
  // kit nor a back slot for them.
  const std::int32_t side = kit_team == 0 ? 0 : 1;
  b.keeper_kit = a.keeper_first[side];
  b.shirt_back = a.backs_first[side];
  return b;
}

// Picks the rule table by set and keeper kit, then counts from the rule's base. Returns -1 if no
// row fits, which MapTims treats as fatal.
std::int32_t MapFigureTim(std::int32_t local, const FigureTimBases& bases, std::int32_t figure,
                          std::int32_t set) {
  const FigureTimRule* rule = nullptr;
  if (set == 0) {
    rule = RuleFor(kNormalTimRules, local);
  } else if (KeeperKitNumberOf(figure) == kKeeperKitOwnSet) {
    rule = RuleFor(kOwnKeeperKitRules, local);
  } else {
    rule = RuleFor(kKeeperKitRules, local);
  }
  if (!rule) return -1;
  std::int32_t tim = BaseValue(rule->base, bases, figure) + local + rule->add;
  // The shirt back is the exception: each player has his own copy with his number on it, so the
  // kit's shared texture is replaced below. Figure 5 of team 0 with backs from 500 gets 505.
  if (local != kFigureShirtBackTim) return tim;
  // The range from n + 8 is tested before the one from n + 3, which would also take in team 1's
  // bench. Officials match none of the three and keep the mapped texture.
  const std::int32_t n = PlayerCount();
  if (figure < n) tim = bases.shirt_back + Figures.FigureBackSlot[figure];
  else if (figure >= n + 8) tim = bases.shirt_back + Figures.SubstituteBackSlot[1];
  else if (figure >= n + 3) tim = bases.shirt_back + Figures.SubstituteBackSlot[0];
  return tim;
}

// Copies the file up to the end of its last section, leaving out anything after it; a directory
// that does not fit the file ends the program with the file's name.
std::vector<std::uint8_t> CopyOfMad(const void* mad, std::uint32_t size, const char* name) {
  const auto* bytes = static_cast<const std::uint8_t*>(mad);
  if (!bytes || size < sizeof(MadEntry)) RefuseModelFile(name, "no directory");
  MadEntry first;
  std::memcpy(&first, bytes, sizeof first);
  // The first section begins right after the directory, so its offset is also the directory's
  // length and gives the number of entries. Checking it against the file size keeps the read of
  // the last entry inside the buffer.
  const std::uint32_t entries = first.offset / sizeof(MadEntry);
  if (entries == 0 || first.offset > size) RefuseModelFile(name, "its directory is not sound");
  MadEntry last;
  std::memcpy(&last, bytes + (entries - 1) * sizeof last, sizeof last);
  // Added in 64 bits, so a large offset and size can't wrap round to a small sum and pass the test
  // below.
  const std::uint64_t length = std::uint64_t{last.offset} + last.size;
  if (length > size) RefuseModelFile(name, "its last section lies past the end of the file");
  try {
    return std::vector<std::uint8_t>(bytes, bytes + length);
  } catch (const std::bad_alloc&) {
    ExFatalError("Memory allocation error", "CopyOfMad failed to allocate enough memory");
  }
}

SceneVertex* AddBodyVertices(const std::uint8_t* image, std::size_t size,
                              const ModelBankEntry& entry, const char* name) {
  const std::uint32_t count = entry.vertices.size / sizeof(ShortVertexImage);
  if (std::uint64_t{entry.vertices.offset} + entry.vertices.size > size)
    RefuseModelFile(name, "vertices past the end of the file");
  std::vector<SceneVertex> vertices(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    ShortVertexImage v;
    std::memcpy(&v, image + entry.vertices.offset + i * sizeof v, sizeof v);
    // The fourth word names the body part that moves the vertex. It is checked here because the
    // part matrices are an array of kBodyParts.
    if (v.pad < 0 || v.pad >= kBodyParts)
      RefuseModelFile(name, "vertex " + std::to_string(i) + " names body part " +
                                std::to_string(v.pad));
    vertices[i] = {static_cast<float>(v.x) * kBodyScale, static_cast<float>(v.y) * kBodyScale,
                   static_cast<float>(v.z) * kBodyScale, static_cast<float>(v.pad)};
  }
  return AddPoolVertices(vertices.data(), count, name);
}

// Turns a freshly read level into a drawable model. The shirt backs are noted while the numbers
// are still local, then the textures are mapped, and the colours are converted last, the same
// order PutBackShirtRecords keeps for its copies.
Model* SetPlayerModel(SceneVertex* vertices, PrimitiveBlock* primitives,
                      const FigureTimBases& bases, std::uint32_t vertex_count,
                      std::int32_t figure, std::int32_t level, std::int32_t set) {
  Model* model = NewModel();
  model->vertices = vertices;
  model->primitives = primitives;
  model->vertex_count = vertex_count;
  // A second pass would take loaded TIM numbers for local ones and map them again.
  if (primitives->prepared) ExFatalError("SetPlayerModel", "Primitive block prepared twice");
  NoteModelShirtBacks(*primitives, ModelKey(figure, set), level);
  MapTims(primitives->ft3, bases, figure, set);
  MapTims(primitives->ft4, bases, figure, set);
  MapTims(primitives->fst3, bases, figure, set);
  MapTims(primitives->fst4, bases, figure, set);
  ConvertModelColours(*primitives);
  primitives->prepared = true;
  ComputeModelBounds(*model);
  return model;
}

void BuildFigureModels(std::int32_t figure, std::int32_t set) {
  const FigureModelFile which = FileOf(figure, set);
  const char* name = kModelFileNames[which];
  const LoadedFile& file = ModelFiles.files[which];
  std::vector<std::uint8_t>& copy =
      (set == 0 ? Figures.FigureModelFiles : Figures.FigureAltModelFiles)[figure];
  // Each figure holds its own copy for each set, so setting one player's shirt back leaves the
  // others' models alone.
  copy = CopyOfMad(file.data, file.size, name);
  std::vector<ParsedModel> models = ReadModelBank(copy.data(), copy.size(), BankVertices::Short, name);
  if (models.size() < static_cast<std::size_t>(kFigureModelLevels))
    RefuseModelFile(name, "fewer than four detail levels");
  const FigureTimBases bases = FigureBasesOf(figure, set);
  Instance** bodies = (set == 0 ? Figures.FigureBodies : Figures.FigureAltBodies)[figure];
  for (int level = 0; level < kFigureModelLevels; ++level) {
    ModelBankEntry entry;
    std::memcpy(&entry, copy.data() + level * sizeof entry, sizeof entry);
    ParsedModel& parsed = models[static_cast<std::size_t>(level)];
    // Taken from the parsed level, while the vertices themselves are read again from the copy by
    // AddBodyVertices, which also scales them and checks their parts.
    const auto count = static_cast<std::uint32_t>(parsed.vertices.size());
    SceneVertex* vertices = AddBodyVertices(copy.data(), copy.size(), entry, name);
    PrimitiveBlock* block = StorePrimitiveBlock(std::move(parsed.primitives));
    Model* model = SetPlayerModel(vertices, block, bases, count, figure, level, set);
    // The count is read before the next line moves the normals out of the parsed level.
    model->normal_count = static_cast<std::uint32_t>(parsed.normals.size());
    model->normals = StoreNormals(std::move(parsed.normals));
    bodies[level] = NewInstance(model);
  }
}

// Swaps the pointers of all levels, so FigureBodies holds the set in use and drawing need not ask
// which it is. The flag changes together with the swap; if the wanted set is already in place
// nothing happens, so repeated calls do no harm.
void SetFigureAltModels(std::int32_t figure, std::int32_t want_alternate) {
  if (figure < 0 || figure >= kFigureCount) return;
  if ((want_alternate != 0) == (Figures.FigureAltInUse[figure] != 0)) return;
  std::swap(Figures.FigureBodies[figure], Figures.FigureAltBodies[figure]);
  Figures.FigureAltInUse[figure] ^= 1;
}

// Gives the same TIM that MapFigureTim finds for the shirt back, so what is copied or drawn there
// appears on the figure; -1 for officials.
std::int32_t FigureShirtBackTim(std::int32_t figure) {
  const std::int32_t team = TeamOfFigure(figure);
  if (team == 2) return -1;
  const std::int32_t slot = KindOfFigure(figure) == FigureKind::Substitute
                                ? Figures.SubstituteBackSlot[team]
                                : Figures.FigureBackSlot[figure];
  return MatchAssets.backs_first[team] + slot;
}

// Copies the plain back of the kit in use over the figure's own back texture. This wipes a number
// drawn there, so the number has to be drawn afterwards, and FigureAltInUse must be right before
// the call.
void ApplyFigureKit(std::int32_t figure) {
  const std::int32_t team = TeamOfFigure(figure);
  if (team == 2) return;
  const std::int32_t source = Figures.FigureAltInUse[figure]
                                  ? MatchAssets.keeper_first[team] + kKeeperBackInKeeperKit
                                  : MatchAssets.kit_first[team] + kKitBackTim;
  CopyTim(FigureShirtBackTim(figure), source);
}

namespace {

// The noted records of one span with their TIM field set to `tim`, prepared
// as the model's own were, then each put back at its place.
template <class Record>
void PutBackShirtRecords(const std::vector<ShirtBackRecord<Record>>& list, ShirtBackSpan span,
                         std::vector<Record>& group, std::int32_t tim,
                         std::vector<Record>& (*group_of)(PrimitiveBlock&)) {
  // The copies are prepared in a block of their own, because ConvertModelColours works on a whole
  // block and the model's other records are already converted.
  PrimitiveBlock fresh;
  std::vector<Record>& copies = group_of(fresh);
  for (std::int32_t k = 0; k < span.count; ++k) {
    copies.push_back(list[static_cast<std::size_t>(span.start + k)].record);
    copies.back().texture = static_cast<std::uint32_t>(tim);
  }
  ConvertModelColours(fresh);
  for (std::int32_t k = 0; k < span.count; ++k) {
    const std::uint32_t at = list[static_cast<std::size_t>(span.start + k)].index;
    // The copies were added in the order of the span, so the k-th copy belongs to the k-th noted
    // place.
    if (at < group.size()) group[at] = copies[static_cast<std::size_t>(k)];
  }
}

// Passed as function pointers, so that one template can reach either group in the temporary block.
std::vector<PrimFST3>& Fst3Of(PrimitiveBlock& b) { return b.fst3; }
std::vector<PrimFST4>& Fst4Of(PrimitiveBlock& b) { return b.fst4; }

}  // namespace

// Points the shirt back of the set in use at another TIM, on each level that has been built; a
// figure or TIM out of range is ignored. The set not in use keeps its old texture.
void SetFigureBackTim(std::int32_t figure, std::int32_t tim) {
  if (figure < 0 || figure >= kFigureCount) return;
  if (tim < 0 || tim >= TimLists.TimCount) return;
  BuildClutTable(tim);
  const ShirtBackRecordsBlock& s = Figures.ShirtBackRecords;
  const std::int32_t key = KeyInUse(figure);
  for (int level = 0; level < kFigureModelLevels; ++level) {
    const Instance* body = Figures.FigureBodies[figure][level];
    if (!body || !body->model) continue;
    PrimitiveBlock& block = *body->model->primitives;
    PutBackShirtRecords(s.fst3, s.fst3_spans[key][level], block.fst3, tim, Fst3Of);
    PutBackShirtRecords(s.fst4, s.fst4_spans[key][level], block.fst4, tim, Fst4Of);
  }
}

namespace {

void BuildBothSets(std::int32_t f) {
  // LoadPlayerModels sets this flag for keepers before their models exist. It must go back to 0
  // while the sets are built unswapped, or SetFigureAltModels would find the alternate set marked
  // as in use and skip the swap.
  Figures.FigureAltInUse[f] = 0;
  // Must be known before the normal set is built, since both the choice of file and the key of the
  // shirt-back notes depend on it.
  Figures.FigureBodyFlag[f] = WearsSlimBody(MatchTeams.MatchSquads[SquadEntryOfFigure(f)].head);
  BuildFigureModels(f, 0);
  if (KindOfFigure(f) == FigureKind::Official) return;
  BuildFigureModels(f, 1);
  SetFigureAltModels(f, IsKeeperFigure(f) ? 1 : 0);
}

}  // namespace

void LoadPlayerModels() {
  Figures.SubstituteBackSlot[0] = Figures.SubstituteBackSlot[1] = kWaitingBackSlot;
  // Clears the masks along with the lists; with old bits left set, the new models would not be
  // noted.
  Figures.ShirtBackRecords = {};
  // Leaves room for the officials and the bench behind the players, so that the loops below stay
  // within the figure arrays.
  const std::int32_t n = std::clamp<std::int32_t>(PlayerCount(), 0, kFigureCount - kNonPlayerFigures);
  const MatchSettings& settings = CurrentSettings();
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t f = Match.MatchPlayers[i].index;
    if (f < 0 || f >= n) continue;
    const std::int32_t team = TeamOfFigure(f);
    // Slots count from 0 within each team: with team 1 starting at 11, figure 14 gets slot 3.
    Figures.FigureBackSlot[f] = team == 0 ? f : f - Match.TeamBStart;
    // The keeper's back is his own kit's from the start, not the team's.
    Figures.FigureAltInUse[f] = IsKeeperFigure(f) ? 1 : 0;
    // Lays the plain back down first; the number is then drawn over it.
    ApplyFigureKit(f);
    DrawShirtNumber(team, MatchTeams.MatchSquads[SquadEntryOfFigure(f)].shirt,
                    Figures.FigureBackSlot[f], TeamKitDesign(settings, team));
  }
  // A team's substitutes share one back slot, so the first bench figure of each team stands for
  // all five. The flag is cleared so that the team's kit is copied and not the keeper's.
  Figures.FigureAltInUse[n + 3] = Figures.FigureAltInUse[n + 8] = 0;
  ApplyFigureKit(n + 3);
  ApplyFigureKit(n + 8);
  LoadModelFiles();
  try {
    for (std::int32_t f = 0; f < n + kNonPlayerFigures; ++f) BuildBothSets(f);
  } catch (const std::bad_alloc&) {
    ExFatalError("SetPlayerModel", "Error allocating player model");
  }
  // The shadow boxes are made from a single body, figure 1 at level 0, and the step is skipped if
  // that body was not built.
  if (Figures.FigureBodies[1][0]) BuildFigureShadowBoxes(*Figures.FigureBodies[1][0]->model);
  // Can be done now because each figure has its own copy of the file data.
  FreeModelFiles();
}
