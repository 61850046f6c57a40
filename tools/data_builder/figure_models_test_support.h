// What the people's tests share: a model bank's entries and raw int16
// vertices (whose fourth word the game's parser does not keep), a head's
// vertices placed as the game places them, and the rest pose's part
// origins of both skeletons.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "records/mad_files.h"
#include "records/model_files.h"
#include "tools/data_builder/figure_models.h"
#include "tools/data_builder/head_models.h"
#include "tools/data_builder/motion_poses.h"

namespace data_builder {

using TestBytes = std::vector<std::uint8_t>;

inline std::vector<ModelBankEntry> BankEntries(const TestBytes& bank) {
  std::vector<ModelBankEntry> entries;
  if (bank.size() < sizeof(ModelBankEntry)) return entries;
  MadEntry first;
  std::memcpy(&first, bank.data(), sizeof first);
  for (std::size_t k = 0; (k + 1) * sizeof(ModelBankEntry) <= first.offset; ++k) {
    ModelBankEntry e;
    std::memcpy(&e, bank.data() + k * sizeof e, sizeof e);
    entries.push_back(e);
  }
  return entries;
}

// The section's records, or none when it lies outside the bank.
template <class Record>
std::vector<Record> SectionRecords(const TestBytes& bank, const MadEntry& section) {
  std::vector<Record> out;
  if (std::uint64_t{section.offset} + section.size > bank.size()) return out;
  out.resize(section.size / sizeof(Record));
  if (!out.empty())
    std::memcpy(out.data(), bank.data() + section.offset, out.size() * sizeof(Record));
  return out;
}

struct TestPoint {
  double x = 0, y = 0, z = 0;
};

// A head vertex in the head part's frame: the match's head scale (an
// arithmetic shift), the figures' 0.6, the attach offset.
inline TestPoint PlacedHeadVertex(const ShortVertexImage& v) {
  auto scaled = [](std::int16_t c) { return static_cast<std::int16_t>((c * 3686) >> 12) * 0.6; };
  return {scaled(v.x), scaled(v.y) + kHeadAttachY, scaled(v.z)};
}

// The part origins at rest (every angle 0) with the root at height 0, y
// down: the clips' own solution for the first skeleton, moved where the
// body-flag skeleton differs.
inline std::array<TestPoint, kFigureParts> RestPartOrigins(bool slim) {
  MotionBodyPart parts[kMotionBodyParts] = {};
  for (MotionBodyPart& p : parts) p.scale = 1;
  const BodyPoints body = SolveBody(parts, 0, 0, 0);
  std::array<TestPoint, kFigureParts> at;
  for (int p = 0; p < kFigureParts; ++p)
    at[p] = {body.joints[p].x, body.joints[p].y, body.joints[p].z};
  if (slim) {
    const std::array<TestPoint, kFigureParts> regular = at;
    for (const SlimSkeletonPart& o : kSlimSkeletonOffsets)
      at[o.part] = {at[0].x + o.x, at[0].y + o.y, at[0].z + o.z};
    for (int hand : {3, 5}) {
      const int arm = hand - 1;
      at[hand] = {at[arm].x + regular[hand].x - regular[arm].x,
                  at[arm].y + regular[hand].y - regular[arm].y,
                  at[arm].z + regular[hand].z - regular[arm].z};
    }
  }
  return at;
}

// The ground under the rest pose, as the clips stand a figure.
inline double RestGround() {
  MotionBodyPart parts[kMotionBodyParts] = {};
  for (MotionBodyPart& p : parts) p.scale = 1;
  return SolveBody(parts, 0, 0, 0).lowest;
}

}  // namespace data_builder
