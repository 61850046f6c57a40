// The match's figures: the players, the three officials and the ten
// substitutes, each a skinned body in four detail levels of one of two
// sets (the outfield body in the team kit, the keeper's body in the keeper
// kit), with its own copy of the model file it was built from.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/figure_tims.h"
#include "scene/models.h"

// Figures 0 .. n-1 the players, n .. n+2 the referee and the assistants,
// n+3 .. n+7 team 0's substitutes, n+8 .. n+12 team 1's (n = PlayerCount).
inline constexpr int kFigureCount = 35;
inline constexpr int kNonPlayerFigures = 13;
inline constexpr int kFigureSets = 2;  // 0 normal, 1 alternate (keeper)

// The heads whose figures wear the slim body and hang from the second
// skeleton table; the heads' builder shapes them for it too.
inline constexpr std::uint32_t kSlimBodyHeads[] = {59, 60, 64};
constexpr bool WearsSlimBody(std::uint32_t head) {
  for (std::uint32_t h : kSlimBodyHeads)
    if (h == head) return true;
  return false;
}

// The model keys of the shirt-back records: the keeper set, the normal set,
// the normal set with the body flag.
inline constexpr int kShirtBackKeys = 3;
inline constexpr int kShirtBackKeyKeeper = 0;
inline constexpr int kShirtBackKeyNormal = 1;
inline constexpr int kShirtBackKeyFlagged = 2;
// Shirt-back records of one model, of one kind (FST3 or FST4), at most.
inline constexpr int kShirtBackRecordsPerModel = 64;
inline constexpr int kShirtBackListCapacity =
    kShirtBackKeys * kFigureModelLevels * kShirtBackRecordsPerModel;

// A shirt-back record as the file gave it (its local TIM 12), with its
// place in the model's group.
template <class Record>
struct ShirtBackRecord {
  Record record;
  std::uint32_t index;
};
struct ShirtBackSpan {
  std::int32_t start = 0, count = 0;
};

struct ShirtBackRecordsBlock {
  std::vector<ShirtBackRecord<PrimFST3>> fst3;
  std::vector<ShirtBackRecord<PrimFST4>> fst4;
  ShirtBackSpan fst3_spans[kShirtBackKeys][kFigureModelLevels] = {};
  ShirtBackSpan fst4_spans[kShirtBackKeys][kFigureModelLevels] = {};
  // Bit k of key: level k recorded.
  std::uint32_t KeyMasks[kShirtBackKeys] = {};
};

struct FiguresBlock {
  float FigureWidthScale[kFigureCount] = {};
  float FigureHeightScale[kFigureCount] = {};
  std::int32_t KeeperKitNumbers[2] = {};
  // Depths between detail levels 0/1, 1/2 and 2/3.
  float FigureDetailDepths[3] = {2048, 4096, 7000};
  // The bodies of the set in use at levels 0..3, and those of the other.
  Instance* FigureBodies[kFigureCount][kFigureModelLevels] = {};
  Instance* FigureAltBodies[kFigureCount][kFigureModelLevels] = {};
  std::int32_t FigureAltInUse[kFigureCount] = {};
  // 1 for the heads that wear the slim body and the second skeleton.
  std::int32_t FigureBodyFlag[kFigureCount] = {};
  // Each figure's own copies of its model files.
  std::vector<std::uint8_t> FigureModelFiles[kFigureCount];
  std::vector<std::uint8_t> FigureAltModelFiles[kFigureCount];
  // The figure's place in its team's shirt-back bank, and per team the
  // place of the substitute waiting to come on.
  std::int32_t FigureBackSlot[kFigureCount] = {};
  std::int32_t SubstituteBackSlot[2] = {};
  ShirtBackRecordsBlock ShirtBackRecords;
};
inline FiguresBlock Figures;
