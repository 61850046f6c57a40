// The 90 heads of HEADS.MAD: the match copies the heads its figures wear,
// scales them, adds their TIMs and later gives every figure three head
// objects, one per detail level.
#pragma once

#include <cstdint>

#include "scene/models.h"

inline constexpr int kHeadCount = 90;
inline constexpr int kHeadLevels = 3;

struct HeadScale {
  std::int16_t x = 3686, y = 3686, z = 3686;  // 4096 = 1.0
  std::int16_t spare = 0;
};

// A row of the part attachment table: a word, then x, y, z.
struct PartAttachOffset {
  std::int32_t word;
  std::int16_t x, y, z;
};
inline constexpr int kHeadAttachPart = 1;
extern const PartAttachOffset PartAttachOffsets[4];

struct HeadsBlock {
  std::uint32_t HeadUsed[kHeadCount] = {};
  // The match's own copy of each used head's model bank.
  void* HeadModelBanks[kHeadCount] = {};
  std::uint32_t HeadModelBankSizes[kHeadCount] = {};
  std::int32_t HeadFirstTims[kHeadCount] = {};
  HeadScale HeadScales[kHeadCount];
};
inline HeadsBlock Heads;

// After HEADS.MAD is loaded: copies, scales and registers the used heads.
void LoadMatchHeads();
void ScaleHeadModels(void* bank, std::uint32_t size, const HeadScale& scale);
void ScaleModelVertices(SceneVertex* vertices, std::uint32_t count, float a, float b);
void OffsetModelVertices(SceneVertex* vertices, std::uint32_t count,
                         const PartAttachOffset& offset, float w, float h);
void AddVertexOffset(SceneVertex* vertices, std::uint32_t count, const std::int16_t offset[3]);
// Frees the head copies.
void FreeMatchHeads();
