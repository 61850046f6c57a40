// The 90 heads of HEADS.MAD: the match copies the heads its figures wear,
// scales them, adds their TIMs and later gives every figure three head
// objects, one per detail level.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/figures.h"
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
  // The match's own copy of each used head's model bank, scaled.
  void* HeadModelBanks[kHeadCount] = {};
  std::uint32_t HeadModelBankSizes[kHeadCount] = {};
  // The copy parsed: the head at levels 0..2 (and any further models the
  // bank holds). Their primitive blocks are prepared once and shared by every
  // figure wearing the head.
  std::vector<ParsedModel> HeadModels[kHeadCount];
  std::int32_t HeadFirstTims[kHeadCount] = {};
  HeadScale HeadScales[kHeadCount];
  // The head each figure wears: its squad entry's, or head 0 for one the
  // bank lacks.
  std::uint32_t FigureHeadIds[kFigureCount] = {};
  // Each figure's head objects at head levels 0..2 (SetupHeads).
  Instance* FigureHeads[kFigureCount][kHeadLevels] = {};
};
inline HeadsBlock Heads;

// After HEADS.MAD is loaded (MatchAssets.heads): marks the heads the
// figures wear, copies, scales and parses their model banks and registers
// their TIM banks. A figure whose head id is past the bank or outside 0..89
// wears head 0; a damaged bank is fatal.
void LoadMatchHeads();
// x = (x * sx) >> 12 and so on for the int16 vertices of the bank's three
// models; nothing when all factors are 4096. Sections outside `size` are
// left alone (the parse that follows refuses them).
void ScaleHeadModels(void* bank, std::uint32_t size, const HeadScale& scale);
// Once the pages are packed: the used head's models rebased on its first
// TIM and their colours converted. Fatal for a head not loaded or a block
// prepared twice.
void PrepareHeadModels(std::int32_t head, std::uint32_t first_tim);
// The same for every model of any parsed model bank.
void PrepareModelBank(std::vector<ParsedModel>& models, std::uint32_t first_tim);
// Gives every figure 0 .. PlayerCount + 12 its three head objects: each an
// instance at the identity with its own model, whose vertices are the head
// level's copied into the VertexPool, scaled by 0.6 and raised by the
// attach offset at the figure's width and height scales, and whose
// primitives are the head's, shared.
void SetupHeads();
// x and z times 0.6 a, y times 0.6 b.
void ScaleModelVertices(SceneVertex* vertices, std::uint32_t count, float a, float b);
// The offset's x and z times w and its y times h added to every vertex.
void OffsetModelVertices(SceneVertex* vertices, std::uint32_t count,
                         const PartAttachOffset& offset, float w, float h);
void AddVertexOffset(SceneVertex* vertices, std::uint32_t count, const std::int16_t offset[3]);
// The match teardown: frees the head copies and their parsed models.
void FreeMatchHeads();
