// The figures' per-match words that the scene's set-up writes before the
// figures themselves are built.
#pragma once

#include <cstdint>

inline constexpr int kFigureCount = 35;

struct FiguresBlock {
  float FigureWidthScale[kFigureCount] = {};
  float FigureHeightScale[kFigureCount] = {};
  std::int32_t KeeperKitNumbers[2] = {};
  // Depths between detail levels 0/1, 1/2 and 2/3.
  float FigureDetailDepths[3] = {2048, 4096, 7000};
};
inline FiguresBlock Figures;
