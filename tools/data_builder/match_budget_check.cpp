/*
 * Works out whether the heaviest match on each stadium variant fits the game's fixed limits: the
 * TIM list, the texture pages, the vertices of a transform and the vertex pool. ReadScene loads
 * the shared archives and banks once and totals what does not depend on the stadium; CheckVariant
 * then adds the variant's own stadium, skies and balls. Textures are tested for soundness and
 * counted before they go through the game's own adders and packer, which work on global lists.
 * Where a match has a choice of banks the heaviest is taken for each separately, so the totals are
 * upper bounds and not one particular match.
 */
#include "tools/data_builder/match_budget_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <type_traits>

#include "records/mad_files.h"
#include "records/model_files.h"
#include "records/tim_files.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/texture_store.h"
#include "render/vertex_buffers.h"
#include "scene/figure_tims.h"
#include "scene/heads.h"
#include "scene/mad_archives.h"
#include "scene/model_bank.h"
#include "scene/stadium.h"
#include "scene/stadium_table.h"
#include "scene/texture_pages.h"
#include "scene/tim_list.h"
#include "scene/transform.h"
#include "tools/data_builder/figure_models.h"
#include "tools/data_builder/head_models.h"
#include "tools/data_builder/installed_files.h"

namespace data_builder {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kMatchFigures = 35;
constexpr int kFiguresWithTwoSets = 32;  // players and substitutes; the officials have one
constexpr int kGlyphTimsPerMatch = 2 * kNumberGlyphs;
// Differences between the outermost texel coordinates, so one less than the size: a panel 80
// texels wide spans 79.
constexpr std::uint32_t kAdvertPanelWidth = 79, kAdvertPanelHeight = 31;

template <class T>
bool ReadAt(const Bytes& bytes, std::size_t at, T& value) {
  // The position is compared first, so the subtraction after it cannot wrap below zero.
  if (at > bytes.size() || bytes.size() - at < sizeof value) return false;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return true;
}

// A directory's records: the first offset over the record size, each inside
// the image; nullopt when the directory is not sound.
template <class Record>
std::optional<std::vector<Record>> Directory(const Bytes& image) {
  // The first record's offset: behind the name in a named directory.
  std::size_t at = 0;
  if constexpr (std::is_same_v<Record, MadNamedEntry>) at = offsetof(MadNamedEntry, offset);
  std::uint32_t first = 0;
  if (!ReadAt(image, at, first) || first > image.size()) return std::nullopt;
  // The first section starts right behind the directory, so its offset tells the number of
  // records: 24 with 8-byte records means three. An offset of 0 gives an empty directory and not a
  // failure.
  std::vector<Record> records(first / sizeof(Record));
  for (std::size_t k = 0; k < records.size(); ++k)
    if (!ReadAt(image, k * sizeof(Record), records[k])) return std::nullopt;
  // Only the records are known to lie inside the image, not the sections they point to; callers
  // compare offset and size with the bank themselves.
  return records;
}

using Archive = InstalledArchive;

// The TIMs of a plain TIM bank, or of a named one.
std::size_t TimsOf(const Bytes& bank, bool named = false) {
  // An unsound directory counts as no TIMs; BankFault is what reports it.
  if (named) {
    auto d = Directory<MadNamedEntry>(bank);
    return d ? d->size() : 0;
  }
  auto d = Directory<MadEntry>(bank);
  return d ? d->size() : 0;
}

// The texels of a bank's TIMs together: the weight of a bank when choosing
// the heaviest one.
std::int64_t TexelsOf(const Bytes& bank, bool named = false) {
  std::int64_t texels = 0;
  auto add = [&](std::uint32_t offset) {
    TimHeader header{};
    TimImageHeader image{};
    if (!ReadAt(bank, offset, header)) return;
    // The palette lies between the two headers, two bytes for each colour.
    const std::size_t image_at = offset + sizeof header + header.colour_count * 2u;
    if (!ReadAt(bank, image_at, image)) return;
    // Widths are in 16-bit units, which hold four texels of 4 bits or two of 8. A 4-bit image 64
    // units wide and 256 high has 256 x 256 = 65,536 texels.
    const int per_unit = (header.flags & kTimPixelModeMask) == kTimMode4Bit ? 4 : 2;
    texels += std::int64_t{image.width_units} * per_unit * image.height;
  };
  if (named) {
    if (auto d = Directory<MadNamedEntry>(bank))
      for (const MadNamedEntry& e : *d) add(e.offset);
  } else if (auto d = Directory<MadEntry>(bank)) {
    for (const MadEntry& e : *d) add(e.offset);
  }
  return texels;
}

// The heaviest of a list of banks.
Bytes Heaviest(const std::vector<Bytes>& banks) {
  Bytes best;
  // Below any real weight, so that even a bank that weighs 0 is chosen. An empty list gives an
  // empty bank, and of equals the first is kept.
  std::int64_t weight = -1;
  for (const Bytes& b : banks) {
    // The TIM count comes first and the texels settle ties, as long as a bank stays under a
    // million texels: three TIMs with 10,000 texels (3,010,000) outweigh two with 900,000
    // (2,900,000).
    const std::int64_t w = static_cast<std::int64_t>(TimsOf(b)) * 1000000 + TexelsOf(b);
    if (w > weight) weight = w, best = b;
  }
  return best;
}

// The members 2k + offset of an archive for the given pairs.
std::vector<Bytes> Members(const Archive& a, const std::vector<int>& members) {
  std::vector<Bytes> out;
  for (int m : members) out.push_back(a.member(static_cast<std::size_t>(m)));
  return out;
}

// Archives that alternate two kinds of member are split by first and step: 1, 2 takes the odd
// members and 0, 2 the even ones.
std::vector<int> AllMembers(const Archive& a, int first = 0, int step = 1) {
  std::vector<int> out;
  for (std::size_t m = static_cast<std::size_t>(first); m < a.members(); m += step)
    out.push_back(static_cast<int>(m));
  return out;
}

// The skies a stadium variant shows: day variants in weathers 0..4, the
// floodlit one in 5..9.
std::vector<int> SkyPairsOf(int variant) {
  // Two variants share a stadium, the even one by day and the odd one floodlit: variant 5 is
  // stadium 2 under floodlights, with the skies base + 20 and base + 4. The results are pair
  // numbers k; member 2k holds a sky's TIMs and 2k + 1 its model.
  const int base = kStadiumTable[variant / 2].sky;
  if (variant % 2 == 0) return {base, base + 16, base + 8, base + 12};
  return {base + 20, base + 4};
}

// The banks of one match, in the game's registration order (the heads
// first), as byte copies: the adders change them in place.
struct MatchTextures {
  std::vector<Bytes> pending;  // registered through RegisterTimBank
  Bytes stadium;               // the named stadium bank
  std::vector<Bytes> singles;  // the four flags
  Bytes backs;
};

// Filled once by ReadScene and read only afterwards, so every variant is measured against the same
// heads, figures and fixed models.
struct SceneData {
  Archive archives[kMadArchiveCount];
  Bytes heads, nets, cards, misc, menu, backs;
  std::vector<Bytes> head_tims;  // the 35 heaviest heads' TIM banks
  std::int64_t head_vertices = 0;  // the 35 heaviest heads, three levels each
  std::int64_t body_vertices = 0;  // 32 figures in both sets, the officials in one
  std::int64_t fixed_vertices = 0;  // goals, icons, cards and the objects
};

std::size_t Sum(const std::vector<Bytes>& banks) {
  std::size_t n = 0;
  for (const Bytes& b : banks) n += TimsOf(b);
  return n;
}

std::size_t TimCountOf(const MatchTextures& m) {
  // The backs count twice because PacksIntoPages registers a copy for each team. The shirt
  // numbers' glyphs are in none of these banks, so CheckVariant adds them.
  return Sum(m.pending) + TimsOf(m.stadium, true) + m.singles.size() + 2 * TimsOf(m.backs);
}

// Why a bank is not one the game's adders take, or empty: its directory and
// every TIM in it (a bare TIM when `single`).
std::string BankFault(const Bytes& bank, bool named, bool single) {
  if (single) {
    const char* fault = TimFault(bank.data(), bank.size());
    return fault ? fault : "";
  }
  std::vector<MadEntry> sections;
  if (named) {
    auto d = Directory<MadNamedEntry>(bank);
    if (!d) return "not a TIM bank";
    // Named records are reduced to offset and size, so that one loop can test both kinds of bank.
    for (const MadNamedEntry& e : *d) sections.push_back({e.offset, e.size});
  } else {
    auto d = Directory<MadEntry>(bank);
    if (!d) return "not a TIM bank";
    sections = *d;
  }
  for (std::size_t k = 0; k < sections.size(); ++k) {
    const MadEntry& e = sections[k];
    // Added in 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and pass as inside the
    // bank.
    if (std::uint64_t{e.offset} + e.size > bank.size()) return "TIM " + std::to_string(k) + " past the bank";
    if (const char* fault = TimFault(bank.data() + e.offset, e.size))
      return "TIM " + std::to_string(k) + ": " + fault;
  }
  return "";
}

// Has to pass before PacksIntoPages hands the same banks to the adders. The first fault found is
// the one returned, so a bad bank may hide others behind it.
std::string MatchTexturesFault(const MatchTextures& m) {
  for (const Bytes& b : m.pending)
    if (std::string f = BankFault(b, false, false); !f.empty()) return f;
  if (std::string f = BankFault(m.stadium, true, false); !f.empty()) return "the stadium's: " + f;
  for (const Bytes& b : m.singles)
    if (std::string f = BankFault(b, false, true); !f.empty()) return "a flag: " + f;
  return BankFault(m.backs, false, false);
}

// Registers the match's banks through the game's adders, adds the two shirt
// backs, and packs with the hardware gutters; false when a TIM finds no
// room on the pages.
bool PacksIntoPages(MatchTextures& m, std::string& why, int& pages) {
  // The adders append to this global list, so it is emptied first, or the TIMs of the variant
  // before would count again.
  TimLists = TimListBlock{};
  const RenderPathBlock path = RenderPath;
  const std::int32_t format = RenderGlobals.PixelFormat;
  // The packer depends on these globals, so the hardware path and a 16-bit format are set for the
  // run, and the caller's values are put back below.
  RenderPath.SoftwareRendererActive = 0;
  RenderGlobals.PixelFormat = PIXEL_FORMAT_565;
  for (Bytes& b : m.pending) RegisterTimBank(b.data(), b.size(), "a match bank");
  RegisterStadiumTimBank(m.stadium.data(), m.stadium.size(), "the stadium bank");
  for (Bytes& b : m.singles) AddSingleTim(b.data(), b.size(), "a flag");
  // Two separate copies, since the adders change the bytes in place and a second pass over one
  // buffer would start from altered data.
  Bytes backs[2] = {m.backs, m.backs};
  for (Bytes& b : backs) RegisterTimBank(b.data(), b.size(), "the shirt backs");
  // Read before the list is emptied again at the end, as both the result and the message need it.
  const std::int32_t count = TimLists.TimCount;
  const std::int32_t placed = PackTexturePagesAsFar(TimLists.TimList, count);
  pages = 0;
  for (std::int32_t t = 0; t < count; ++t)
    pages = std::max(pages, TextureStore.TimPlacement[t].page + 1);
  RenderPath = path;
  RenderGlobals.PixelFormat = format;
  TimLists = TimListBlock{};
  if (placed < count)
    why = std::to_string(count - placed) + " of its " + std::to_string(count) +
          " TIMs find no room on the " + std::to_string(kTexturePageCount) + " texture pages";
  return placed == count;
}

// The vertices of a float bank's models, or of an int16 one.
std::int64_t VerticesOfBank(const Bytes& bank, BankVertices kind) {
  std::vector<ParsedModel> models;
  std::string error;
  // A bank that does not parse adds 0 vertices; no fault is raised from here.
  if (!ParseModelBank(bank.data(), bank.size(), kind, models, error)) return 0;
  std::int64_t n = 0;
  for (const ParsedModel& m : models) n += static_cast<std::int64_t>(m.vertices.size());
  return n;
}

std::int64_t Largest(const std::vector<Bytes>& banks, BankVertices kind) {
  std::int64_t most = 0;
  for (const Bytes& b : banks) most = std::max(most, VerticesOfBank(b, kind));
  return most;
}

// A stadium bank's parts: vertices and the rolling-advert panels that each
// adds two vertices for.
struct StadiumCount {
  std::vector<std::int64_t> part_vertices;  // with the panels' extra vertices
  std::int64_t total = 0;
};

// The index of the bank's ADVERT04 TIM, or -1.
std::int32_t RollingAdvertTim(const Bytes& named_bank) {
  auto d = Directory<MadNamedEntry>(named_bank);
  if (!d) return -1;
  for (std::size_t k = 0; k < d->size(); ++k) {
    // One byte longer than the field and zeroed, so that a name filling all of it still has an end
    // for strstr.
    char name[kMadEntryNameLength + 1] = {};
    std::memcpy(name, (*d)[k].name, kMadEntryNameLength);
    // Raises a to z to capitals (97 becomes 65), so the search ignores case.
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    // The position in the directory is the number the primitives use for the texture, so it can be
    // compared with theirs directly.
    if (std::strstr(name, "ADVERT04")) return static_cast<std::int32_t>(k);
  }
  return -1;
}

std::int64_t PanelsOf(const PrimitiveBlock& block, std::int32_t advert) {
  std::int64_t panels = 0;
  for (const PrimFST4& r : block.fst4) {
    // -1 is ruled out first, because as an unsigned number it would become 0xFFFFFFFF, which a
    // record might hold.
    if (advert < 0 || r.texture != static_cast<std::uint32_t>(advert)) continue;
    // The texels alternate u and v over four corners. Taking the lowest and highest of each makes
    // the test independent of corner order, so a mirrored panel counts too: u from 0 to 79 with v
    // from 0 to 31 passes, u from 0 to 78 does not.
    const auto [u0, u1] = std::minmax({r.texels[0], r.texels[2], r.texels[4], r.texels[6]});
    const auto [v0, v1] = std::minmax({r.texels[1], r.texels[3], r.texels[5], r.texels[7]});
    if (std::uint32_t(u1 - u0) >= kAdvertPanelWidth && std::uint32_t(v1 - v0) >= kAdvertPanelHeight)
      ++panels;
  }
  return panels;
}

StadiumCount CountStadium(const Bytes& bank, const Bytes& tims) {
  StadiumCount count;
  auto d = Directory<MadEntry>(bank);
  // The smallest bank with an object has three entries: its vertices, its primitives and one
  // closing section.
  if (!d || d->size() < 3) return count;
  const std::int32_t advert = RollingAdvertTim(tims);
  // Objects are pairs of vertices and primitives, and the last entry belongs to none: seven
  // entries make three objects.
  const std::size_t objects = (d->size() - 1) / 2;
  for (std::size_t k = 0; k < objects; ++k) {
    const MadEntry& v = (*d)[2 * k];
    const MadEntry& p = (*d)[2 * k + 1];
    // The vertex count is not taken from the record's size but from the distance to the
    // primitives, which directly follow.
    const std::uint32_t vertices = (p.offset - v.offset) / sizeof(VertexImage);
    PrimitiveBlock block;
    std::string error;
    // The section's end is tested before the parser gets a pointer into the bank. A part that
    // fails either test is left out of the counts.
    if (std::uint64_t{p.offset} + p.size > bank.size() ||
        !ParsePrimitiveBlock(bank.data() + p.offset, p.size, vertices, block, error))
      continue;
    const std::int64_t panels = k < static_cast<std::size_t>(kStandParts) ? PanelsOf(block, advert) : 0;
    // A part of 100 vertices with three panels counts as 106, both against the transform's limit
    // and in the total.
    count.part_vertices.push_back(vertices + 2 * panels);
    count.total += vertices + 2 * panels;
  }
  return count;
}

// Every figure model file's part words (vertex and normal) below 12, and
// the body vertices of the heaviest match.
void CheckFigures(const std::filesystem::path& folder, SceneData& d,
                  std::vector<std::string>& faults) {
  // The sum over all entries of a file, so a figure is charged with every level of detail; a file
  // that cannot be read stays at 0.
  std::int64_t level_sets[kFigureBodies] = {};
  for (int f = 0; f < kFigureBodies; ++f) {
    const std::string path = kFigureBodyFiles[f].path;
    Bytes file;
    auto dir = ReadWholeFile(folder / path, file) ? Directory<ModelBankEntry>(file) : std::nullopt;
    if (!dir) {
      faults.push_back(path + ": cannot be read as the figures' model bank");
      continue;
    }
    for (const ModelBankEntry& e : *dir) {
      // The sections follow each other as vertices, normals, primitives, so the gap between two
      // offsets over the record size is the number of records.
      const std::uint32_t vertices = (e.normals.offset - e.vertices.offset) / sizeof(ShortVertexImage);
      level_sets[f] += vertices;
      for (std::uint32_t i = 0; i < vertices; ++i) {
        ShortVertexImage v{};
        // A vertex that would lie past the end of the file is not judged here; ReadAt refuses it
        // and the loop goes on.
        if (ReadAt(file, e.vertices.offset + i * sizeof v, v) &&
            (v.pad < 0 || v.pad >= kBodyParts)) {
          faults.push_back(path + ": a vertex's part word " + std::to_string(v.pad) +
                           " is not one of the 12 body parts");
          // One fault for each model is enough; without the break a wrongly built file would list
          // every vertex.
          break;
        }
      }
      const std::uint32_t normals = (e.primitives.offset - e.normals.offset) / sizeof(NormalImage);
      for (std::uint32_t i = 0; i < normals; ++i) {
        NormalImage n{};
        if (ReadAt(file, e.normals.offset + i * sizeof n, n) &&
            !(n.matrix >= 0 && n.matrix < kBodyParts)) {
          faults.push_back(path + ": a normal's part word is not one of the 12 body parts");
          break;
        }
      }
    }
  }
  // Outfield sets: player.mad or playerf.mad; keeper sets: keeper0 or keeper1.
  const std::int64_t outfield = std::max(level_sets[0], level_sets[1]);
  const std::int64_t keeper = std::max(level_sets[2], level_sets[3]);
  // The 32 players and substitutes are charged with an outfield and a keeper set, the three
  // officials with one outfield set. With sets of 1,000 and 900 vertices that is 32 x 1,900 + 3 x
  // 1,000 = 63,800.
  d.body_vertices = kFiguresWithTwoSets * (outfield + keeper) +
                    (kMatchFigures - kFiguresWithTwoSets) * outfield;
}

// The 35 heads with the most TIMs (then texels), and the 35 with the most
// vertices.
void ChooseHeads(SceneData& d, std::vector<std::string>& faults) {
  auto dir = Directory<HeadBankEntry>(d.heads);
  if (!dir) {
    faults.push_back(std::string(kHeadsPath) + ": cannot be read as the head bank");
    return;
  }
  // Textures and vertices are ranked in two lists of their own: the heads with the most TIMs need
  // not be those with the most vertices, and each limit has to hold for its own worst 35.
  std::vector<std::pair<std::int64_t, Bytes>> tims;
  std::vector<std::int64_t> vertices;
  for (const HeadBankEntry& e : *dir) {
    // An entry that reaches past the bank is passed over before the copies below could read beyond
    // its end.
    if (std::uint64_t{e.tims.offset} + e.tims.size > d.heads.size() ||
        std::uint64_t{e.models.offset} + e.models.size > d.heads.size())
      continue;
    Bytes bank(d.heads.begin() + e.tims.offset, d.heads.begin() + e.tims.offset + e.tims.size);
    const std::int64_t weight = static_cast<std::int64_t>(TimsOf(bank)) * 1000000 + TexelsOf(bank);
    tims.emplace_back(weight, std::move(bank));
    Bytes models(d.heads.begin() + e.models.offset,
                 d.heads.begin() + e.models.offset + e.models.size);
    vertices.push_back(VerticesOfBank(models, BankVertices::Short));
  }
  // Heaviest first, by weight alone, so the banks themselves are never compared.
  std::sort(tims.begin(), tims.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::sort(vertices.begin(), vertices.end(), std::greater<>());
  // A bank with fewer than 35 heads gives all it has.
  for (std::size_t h = 0; h < tims.size() && h < static_cast<std::size_t>(kMatchFigures); ++h)
    d.head_tims.push_back(tims[h].second);
  for (std::size_t h = 0; h < vertices.size() && h < static_cast<std::size_t>(kMatchFigures); ++h)
    d.head_vertices += vertices[h];
}

bool ReadScene(const std::filesystem::path& folder, SceneData& d,
               std::vector<std::string>& faults) {
  // A missing archive is not reported here; CheckMatchBudgets tests the stadium archive's member
  // count once the scene is read.
  for (int id = 0; id < kMadArchiveCount; ++id) d.archives[id] = ReadInstalledArchive(folder, id);
  // Needed only for their vertex counts, so they stay local and are not kept in the scene.
  Bytes goals, icons, cards;
  const struct {
    const char* path;
    Bytes* into;
  } loose[] = {{kHeadsPath, &d.heads},
               {"GAMEDATA/MODELS/NETTIMS.MAD", &d.nets},
               {"GAMEDATA/MODELS/CARDTIMS.MAD", &d.cards},
               {"GAMEDATA/MISCTIMS.MAD", &d.misc},
               {"GAMEDATA/INGFREND.MAD", &d.menu},
               {"GAMEDATA/TEAMS/BACKS.MAD", &d.backs},
               {"GAMEDATA/MODELS/NEWNET.MAD", &goals},
               {"GAMEDATA/MODELS/icons.mad", &icons},
               {"GAMEDATA/MODELS/cards.mad", &cards}};
  bool all = true;
  // Goes on after a failure, so that one run names every missing file.
  for (const auto& f : loose) {
    if (!ReadWholeFile(folder / f.path, *f.into)) {
      faults.push_back(std::string(f.path) + ": cannot be read");
      all = false;
    }
  }
  if (!all) return false;
  // The heads are cut out of d.heads, so this has to come after the loop that loads it.
  ChooseHeads(d, faults);
  CheckFigures(folder, d, faults);
  const Archive& objects = d.archives[MAD_OBJECTS];
  // In the objects archive the odd members hold models, counted here; TexturesOf takes the even
  // ones for their TIMs.
  d.fixed_vertices = VerticesOfBank(goals, BankVertices::Short) +
                     VerticesOfBank(icons, BankVertices::Float) +
                     VerticesOfBank(cards, BankVertices::Float) +
                     VerticesOfBank(objects.member(1), BankVertices::Float) +
                     VerticesOfBank(objects.member(3), BankVertices::Float);
  return true;
}

// The heaviest match's textures for a stadium variant.
MatchTextures TexturesOf(const SceneData& d, int variant) {
  const Archive(&a)[kMadArchiveCount] = d.archives;
  MatchTextures m;
  // The order of these additions is the order in which the TIMs reach the packer, and where a TIM
  // lands can depend on those before it, so a reordering may change the page count.
  m.pending = d.head_tims;
  m.pending.push_back(a[MAD_COMMON].member(0));
  for (int s = 1; s <= 4; ++s) m.pending.push_back(a[MAD_COMMON].member(s));
  const Bytes kit = Heaviest(Members(a[MAD_KITS], AllMembers(a[MAD_KITS])));
  // Both teams are taken to wear the heaviest kit, and each registers its own copy.
  m.pending.push_back(kit);
  m.pending.push_back(kit);
  // Keeper kits: kits 0 and 1, or kit 2 for both (when either team wears
  // it both do), whichever pair has more TIMs.
  const Bytes k0 = a[MAD_KEEPRKIT].member(0), k1 = a[MAD_KEEPRKIT].member(1),
              k2 = a[MAD_KEEPRKIT].member(2);
  // With 3 and 4 TIMs in kits 0 and 1 and 4 in kit 2, 8 against 7 chooses kit 2 twice; a tie goes
  // to kit 2 as well.
  const bool third_for_both = 2 * TimsOf(k2) >= TimsOf(k0) + TimsOf(k1);
  m.pending.push_back(third_for_both ? k2 : k0);
  m.pending.push_back(third_for_both ? k2 : k1);
  m.pending.push_back(d.nets);
  m.pending.push_back(d.cards);
  // A stadium's TIMs are its odd member and its models the even one, the reverse of the skies.
  m.stadium = a[MAD_STADIA].member(static_cast<std::size_t>(2 * variant + 1));
  m.pending.push_back(Heaviest(Members(a[MAD_REFKIT], AllMembers(a[MAD_REFKIT]))));
  // The ball archive alternates likewise: the odd members are TIM banks, the even ones models.
  m.pending.push_back(Heaviest(Members(a[MAD_BALLS], AllMembers(a[MAD_BALLS], 1, 2))));
  std::vector<int> skies;
  for (int k : SkyPairsOf(variant)) skies.push_back(2 * k);
  m.pending.push_back(Heaviest(Members(a[MAD_SKIES], skies)));
  m.pending.push_back(d.misc);
  m.pending.push_back(a[MAD_OBJECTS].member(2));
  m.pending.push_back(a[MAD_OBJECTS].member(0));
  m.pending.push_back(d.menu);
  const Bytes small = Heaviest(Members(a[MAD_SMLFLAGS], AllMembers(a[MAD_SMLFLAGS])));
  const Bytes large = Heaviest(Members(a[MAD_FLAGS], AllMembers(a[MAD_FLAGS])));
  // Each team brings one small and one large flag, so the heaviest of either size is entered
  // twice.
  m.singles = {small, small, large, large};
  m.backs = d.backs;
  return m;
}

// The single flags are bare TIMs: Heaviest weighs them by their texels.
void CheckVariant(const SceneData& d, int variant, std::vector<std::string>& faults,
                  MatchBudgetFigures& figures) {
  const std::string what = "stadium variant " + std::to_string(variant) + " (STADIA members " +
                           std::to_string(2 * variant) + ", " + std::to_string(2 * variant + 1) +
                           ")";
  MatchTextures textures = TexturesOf(d, variant);
  const std::size_t tims = TimCountOf(textures) + kGlyphTimsPerMatch;
  // The tests run in this order because each relies on the one before: an unsound bank must not
  // reach the adders, and a match over the limit must not be registered into a list of kTimLimit
  // entries. Either fault therefore leaves the variant without a page count.
  if (const std::string fault = MatchTexturesFault(textures); !fault.empty()) {
    faults.push_back(what + ": a TIM bank of its match is not sound: " + fault);
  } else if (tims > static_cast<std::size_t>(kTimLimit)) {
    faults.push_back(what + ": its heaviest match lists " + std::to_string(tims) +
                     " TIMs with the shirt numbers' glyphs, more than " + std::to_string(kTimLimit));
  } else {
    std::string why;
    int pages = 0;
    if (!PacksIntoPages(textures, why, pages)) faults.push_back(what + ": " + why);
    figures.pages = std::max(figures.pages, pages);
  }
  // Recorded even when the variant failed, so the figures show how far over the limit it is.
  figures.tims = std::max(figures.tims, static_cast<int>(tims));
  const Archive(&a)[kMadArchiveCount] = d.archives;
  const StadiumCount stadium = CountStadium(a[MAD_STADIA].member(static_cast<std::size_t>(2 * variant)),
                                            textures.stadium);
  for (std::size_t p = 0; p < stadium.part_vertices.size(); ++p) {
    // Each part is compared alone, because the limit applies to one transform and not to the
    // stadium as a whole.
    if (stadium.part_vertices[p] > kTransformVertexLimit)
      faults.push_back(what + ": part " + std::to_string(p) + " with its advert panels' extra " +
                       "vertices has " + std::to_string(stadium.part_vertices[p]) +
                       ", more than a transform's " + std::to_string(kTransformVertexLimit));
  }
  std::vector<int> skies;
  for (int k : SkyPairsOf(variant)) skies.push_back(2 * k + 1);
  // The vertices of everything that can stand in one match: the variant's own stadium, its largest
  // sky, the largest ball, and the totals ReadScene prepared.
  const std::int64_t pool =
      stadium.total + Largest(Members(a[MAD_SKIES], skies), BankVertices::Float) +
      Largest(Members(a[MAD_BALLS], AllMembers(a[MAD_BALLS], 0, 2)), BankVertices::Float) +
      d.fixed_vertices + d.body_vertices + d.head_vertices;
  // The type is named because std::max needs both arguments alike, and std::int64_t is not long
  // long on every platform.
  figures.vertices = std::max<long long>(figures.vertices, pool);
  if (pool > kVertexPoolSize)
    faults.push_back(what + ": its heaviest match takes " + std::to_string(pool) +
                     " vertices, more than the pool's " + std::to_string(kVertexPoolSize));
}

}  // namespace

std::vector<std::string> CheckMatchBudgets(const std::filesystem::path& folder,
                                           MatchBudgetFigures* figures) {
  std::vector<std::string> faults;
  MatchBudgetFigures heaviest;
  SceneData data;
  // Without the scene nothing can be measured, so the faults so far are returned and the caller's
  // figures stay untouched.
  if (!ReadScene(folder, data, faults)) return faults;
  // CheckVariant reads members 2v and 2v + 1, so the last variant needs member 2 *
  // kStadiumVariants - 1 to exist.
  if (data.archives[MAD_STADIA].members() < static_cast<std::size_t>(2 * kStadiumVariants)) {
    faults.push_back("GAMEDATA/STADIA/STADIA: " + std::to_string(data.archives[MAD_STADIA].members()) +
                     " members; every stadium has a day and a floodlit pair");
    return faults;
  }
  for (int v = 0; v < kStadiumVariants; ++v) CheckVariant(data, v, faults, heaviest);
  // The maxima over all variants, handed out with or without faults; a null pointer means the
  // caller wants the faults alone.
  if (figures) *figures = heaviest;
  return faults;
}

}  // namespace data_builder
