// The figure skeletons: where each of the twelve body parts hangs from its
// parent, one table for the regular body and one for figures with the body
// flag, and the corrections added to both once per run.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kSkeletonParts = 12;
inline constexpr int kSkeletonTables = 2;
inline constexpr int kSkeletonHeadPart = 1;

struct SkeletonRow {
  std::int32_t parent;  // part 0 is the root and its own parent
  std::int16_t x, y, z;
  std::int16_t unused[5];
};

struct SkeletonOffset {
  std::int16_t x, y, z, spare;
};

using SkeletonTableRows = std::array<SkeletonRow, kSkeletonParts>;

inline constexpr std::array<SkeletonTableRows, kSkeletonTables> kInitialSkeletonTable = {{
    {{{0, 0, 60, 0, {}},
      {0, 0, -118, 0, {}},
      {0, -12, -88, -78, {}},
      {2, 0, 103, -3, {}},
      {0, -12, -88, 72, {}},
      {4, 0, 103, 3, {}},
      {0, 0, 74, -23, {}},
      {6, 16, 138, 0, {}},
      {7, 0, 113, -1, {}},
      {0, 0, 74, 23, {}},
      {9, 16, 138, 8, {}},
      {10, 0, 113, 1, {}}}},
    {{{0, 0, 60, 0, {}},
      {0, 0, -80, 0, {}},
      {0, 0, -92, -40, {}},
      {2, 0, 103, -3, {}},
      {0, 0, -92, 40, {}},
      {4, 0, 103, 3, {}},
      {0, 0, 74, -23, {}},
      {6, 16, 138, 0, {}},
      {7, 0, 113, -1, {}},
      {0, 0, 74, 23, {}},
      {9, 16, 138, 8, {}},
      {10, 0, 113, 1, {}}}},
}};

inline constexpr std::array<SkeletonOffset, kSkeletonParts> kSkeletonOffsets = {{
    {0, 24, 0, 0},
    {0, -38, 0, 0},
    {0, -28, 0, 0},
    {0, -32, -16, 0},
    {0, -28, 8, 0},
    {0, -32, 16, 0},
    {0, -32, 56, 0},
    {-10, -16, 8, 0},
    {-16, 8, 0, 0},
    {0, -32, -56, 0},
    {-10, -16, -8, 0},
    {-16, 8, 0, 0},
}};

struct SkeletonBlock {
  // Table 1 is the body-flag figures'. An in-match key sequence moves the
  // head part's y offset of both.
  std::array<SkeletonTableRows, kSkeletonTables> SkeletonTable = kInitialSkeletonTable;
};
inline SkeletonBlock Skeleton;
