/*
 * Holds the figure bodies' model banks against the limits their drawing relies on, adding a line
 * of text for each breach and carrying on. The heads are parsed once; then each body bank is read,
 * and each detail level is checked by itself and against the heads it may wear. A bank is kept in
 * two forms, parsed models and raw vertices, because the part number sits in a raw vertex's fourth
 * word. The neck check counts on vertices 0..3 being the neck ring, which the body builder ensures
 * by adding the torso first.
 */
#include "tools/data_builder/figure_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "records/mad_files.h"
#include "records/model_files.h"
#include "scene/figures.h"
#include "scene/heads.h"
#include "scene/model_bank.h"
#include "scene/skeleton.h"
#include "scene/transform.h"
#include "tools/data_builder/figure_models.h"
#include "tools/data_builder/head_models.h"
#include "tools/data_builder/installed_files.h"

namespace data_builder {
namespace {

// No part of a footballer lies farther than this from its joint (drawn
// units): a vertex beyond it hangs on the wrong part.
constexpr double kPartReach = 220;
// The neck's screen points are the body's: the head's own must lie this
// near them for the swap not to pull the neck out of shape.
constexpr double kNeckTolerance = 6;

struct Point {
  double x, y, z;
};

// raw is filled only once the whole bank has parsed, so an empty raw marks a bank that failed.
struct FileModels {
  std::vector<ParsedModel> models;
  std::vector<std::vector<ShortVertexImage>> raw;  // per model, with the part words
};

bool ReadBank(const std::filesystem::path& path, const std::string& what, FileModels& out,
              std::vector<std::string>& faults) {
  Bytes bytes;
  if (!ReadWholeFile(path, bytes)) {
    faults.push_back(what + ": missing");
    return false;
  }
  std::string error;
  if (!ParseModelBank(bytes.data(), bytes.size(), BankVertices::Short, out.models, error)) {
    faults.push_back(what + ": " + error + " (the game refuses the bank)");
    return false;
  }
  // The bank opens with one entry per model, and vertices.offset counts from the bank's start. The
  // walk waits for the parse to succeed because it takes its counts from the parsed models.
  for (std::size_t m = 0; m < out.models.size(); ++m) {
    ModelBankEntry entry;
    std::memcpy(&entry, bytes.data() + m * sizeof entry, sizeof entry);
    std::vector<ShortVertexImage>& v = out.raw.emplace_back(out.models[m].vertices.size());
    std::memcpy(v.data(), bytes.data() + entry.vertices.offset, v.size() * sizeof(ShortVertexImage));
  }
  return true;
}

template <class Record>
int ShirtBacks(const std::vector<Record>& records) {
  return static_cast<int>(std::count_if(records.begin(), records.end(), [](const Record& r) {
    return r.texture == static_cast<std::uint32_t>(kFigureShirtBackTim);
  }));
}

void CheckParts(const FileModels& body, const std::string& what, int level,
                std::vector<std::string>& faults) {
  const std::string at = what + " level " + std::to_string(level);
  const std::vector<ShortVertexImage>& raw = body.raw[static_cast<std::size_t>(level)];
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const ShortVertexImage& v = raw[i];
    if (v.pad < 0 || v.pad >= kBodyParts) {
      faults.push_back(at + ": vertex " + std::to_string(i) + " names part " +
                       std::to_string(v.pad) + ", not 0..11");
      // Without a valid part there is no joint to measure from, so such a vertex gets one line,
      // not two.
      continue;
    }
    // A vertex is stored relative to its own part's joint, so its length, scaled to drawn units,
    // is its distance from that joint.
    const double reach = kBodyFileScale * std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                                                    static_cast<double>(v.z) * v.z);
    // The text drops the fraction: a vertex at 220.7 is reported as lying 220 away.
    if (reach > kPartReach)
      faults.push_back(at + ": vertex " + std::to_string(i) + " lies " +
                       std::to_string(static_cast<int>(reach)) + " from its joint");
  }
  const ParsedModel& m = body.models[static_cast<std::size_t>(level)];
  // The limit holds for triangles and quads separately, hence the larger count and not the sum: 10
  // and 12 count as 12.
  const int backs = std::max(ShirtBacks(m.primitives.fst3), ShirtBacks(m.primitives.fst4));
  if (backs > kShirtBackRecordsPerModel)
    faults.push_back(at + ": " + std::to_string(backs) + " shirt-back records of one kind, more than " +
                     std::to_string(kShirtBackRecordsPerModel));
}

// A body's neck-ring vertex in its head part's frame, at rest.
Point BodyNeckPoint(const ShortVertexImage& v, int skeleton) {
  // A vertex of the head part is already in the wanted frame; one of another part is taken as
  // lying in the torso's. With the head's joint at y -156, a ring vertex at -135 comes out at 21.
  const SkeletonRow& row = kInitialSkeletonTable[skeleton][kSkeletonHeadPart];
  const SkeletonOffset& fix = kSkeletonOffsets[kSkeletonHeadPart];
  Point p{kBodyFileScale * static_cast<double>(v.x), kBodyFileScale * static_cast<double>(v.y), kBodyFileScale * static_cast<double>(v.z)};
  if (v.pad != kSkeletonHeadPart) {
    p.x -= row.x + fix.x;
    p.y -= row.y + fix.y;
    p.z -= row.z + fix.z;
  }
  return p;
}

Point HeadNeckPoint(const ShortVertexImage& v) {
  const PartAttachOffset& attach = PartAttachOffsets[kHeadAttachPart];
  return {kHeadFileScale * v.x + attach.x, kHeadFileScale * v.y + attach.y,
          kHeadFileScale * v.z + attach.z};
}

// Slim bodies take only slim heads and Player only the others; the remaining bodies take every
// head.
bool WornBy(FigureBody body, std::uint32_t head) {
  const bool slim = WearsSlimBody(head);
  if (body == FigureBody::Slim) return slim;
  return body != FigureBody::Player || !slim;
}

void CheckNeck(const FileModels& body, FigureBody kind, const std::string& what, int level,
               const std::vector<FileModels>& heads, std::vector<std::string>& faults) {
  const std::vector<ShortVertexImage>& raw = body.raw[static_cast<std::size_t>(level)];
  // Body level 0 meets the head's model 0, and every later level its model 1.
  const std::size_t head_level = level == 0 ? 0 : 1;
  for (std::uint32_t h = 0; h < heads.size(); ++h) {
    if (!WornBy(kind, h) || heads[h].raw.size() <= head_level) continue;
    const std::vector<ShortVertexImage>& head = heads[h].raw[head_level];
    // The heads that hang from the second skeleton are built with the
    // first one's neck; their joins are not checked until they have their
    // own.
    const bool second_skeleton = kind == FigureBody::Slim || !WornBy(FigureBody::Player, h);
    // This also passes over a keeper paired with a slim head. Only heads of the first skeleton get
    // further, so the index below can be fixed at 0.
    if (second_skeleton) continue;
    const int skeleton = 0;
    const std::string at = what + " level " + std::to_string(level) + " with head " + std::to_string(h);
    // Body and head share one transform, so their vertices add up: 4,000 and 97 exceed 4,096.
    const std::size_t transform = raw.size() + head.size();
    if (transform > static_cast<std::size_t>(kModelVertexLimit))
      faults.push_back(at + ": " + std::to_string(transform) + " vertices, more than " +
                       std::to_string(kModelVertexLimit));
    if (raw.size() < 4 || head.size() < 4) {
      faults.push_back(at + ": fewer than four neck vertices");
      continue;
    }
    double worst = 0;
    // Vertices are paired by index, so both rings must start at the same angle and run the same
    // way round. On a ring with radii 12 and 13, a shift of one vertex alone puts the pairs about
    // 17.7 apart.
    for (int k = 0; k < 4; ++k) {
      const Point a = BodyNeckPoint(raw[static_cast<std::size_t>(k)], skeleton);
      const Point b = HeadNeckPoint(head[static_cast<std::size_t>(k)]);
      worst = std::max(worst, std::hypot(a.x - b.x, a.y - b.y, a.z - b.z));
    }
    if (worst > kNeckTolerance)
      faults.push_back(at + ": the neck rings lie " + std::to_string(static_cast<int>(worst)) +
                       " apart");
  }
}

// Each head's model bank, parsed out of HEADS.MAD.
std::vector<FileModels> ReadHeads(const std::filesystem::path& folder) {
  std::vector<FileModels> heads;
  Bytes bytes;
  if (!ReadWholeFile(folder / kHeadsPath, bytes) || bytes.size() < sizeof(HeadBankEntry)) return heads;
  std::uint32_t first;
  std::memcpy(&first, bytes.data(), sizeof first);
  // The first word is taken as the length of the entry table, which gives the number of heads,
  // capped at kHeadCount.
  const std::uint32_t count = std::min<std::uint32_t>(first / sizeof(HeadBankEntry), kHeadCount);
  for (std::uint32_t h = 0; h < count; ++h) {
    HeadBankEntry entry;
    std::memcpy(&entry, bytes.data() + h * sizeof entry, sizeof entry);
    // The slot is added before the tests below, so a head that fails them stays empty and heads[h]
    // is still head h.
    FileModels& head = heads.emplace_back();
    // Summed in 64 bits, since in 32 an offset of 0xFFFFFFF0 plus a size of 0x20 would wrap to
    // 0x10 and pass.
    if (std::uint64_t{entry.models.offset} + entry.models.size > bytes.size()) continue;
    const std::uint8_t* bank = bytes.data() + entry.models.offset;
    std::string error;
    if (!ParseModelBank(bank, entry.models.size, BankVertices::Short, head.models, error)) continue;
    for (std::size_t m = 0; m < head.models.size(); ++m) {
      ModelBankEntry e;
      std::memcpy(&e, bank + m * sizeof e, sizeof e);
      std::vector<ShortVertexImage>& v = head.raw.emplace_back(head.models[m].vertices.size());
      // Vertex offsets count from this head's bank, not from the start of HEADS.MAD.
      std::memcpy(v.data(), bank + e.vertices.offset, v.size() * sizeof(ShortVertexImage));
    }
  }
  return heads;
}

}  // namespace

void CheckFigureModels(const std::filesystem::path& folder, std::vector<std::string>& faults) {
  const std::vector<FileModels> heads = ReadHeads(folder);
  for (const FigureBodyFile& file : kFigureBodyFiles) {
    FileModels body;
    if (!ReadBank(folder / file.path, file.path, body, faults)) continue;
    // Both checks index the models by level directly, so a short bank must be turned away first.
    if (body.models.size() < static_cast<std::size_t>(kFigureModelLevels)) {
      faults.push_back(std::string(file.path) + ": fewer than four detail levels");
      continue;
    }
    for (int level = 0; level < kFigureModelLevels; ++level) {
      CheckParts(body, file.path, level, faults);
      CheckNeck(body, file.body, file.path, level, heads, faults);
    }
  }
}

}  // namespace data_builder
