// The stadium: its stand parts built from the stadium bank at match set-up,
// the bank's trailing section of crowd emitter points, and the stadium
// matrix of the pitch texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/models.h"

inline constexpr int kStandParts = 8;
inline constexpr int kStadiumObjectLimit = 9;  // eight stands and the additive part
inline constexpr int kEmitterLists = 4;

struct EmitterPoint {
  float x, y, z, w;
};

struct StadiumBlock {
  Instance* parts[kStadiumObjectLimit] = {};
  std::int32_t part_count = 0;
  bool has_additive_part = false;  // the bank has 19 sections
  std::uint32_t flags = 0;         // bit 0: a big screen
  // Per stand part four lists of crowd emitter points, in stadium space.
  std::vector<EmitterPoint> emitters[kStandParts][kEmitterLists];
};
inline StadiumBlock Stadiums;

// Builds the stand parts of the stadium bank at (x, y, z) turned by a, b,
// their TIMs based at `first_tim`.
void addnewstadium(std::uint32_t first_tim, const void* bank, std::size_t size, float x,
                   float y, float z, float a, float b);
// The pitch texture frame of the match's stadium.
void InitialiseStadiumMatrix();
