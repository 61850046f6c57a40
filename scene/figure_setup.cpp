#include "scene/figure_setup.h"

#include <cstddef>

#include "scene/skeleton.h"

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

// Least form until the figures come in: no figure model is built.
void LoadPlayerModels() {}
