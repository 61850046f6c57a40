// A small hash for the tests that pin what the engine does (the clip rows,
// the seeded run): FNV-1a over the little-endian bytes of each value, every
// value widened to 64 bits first, so a pin is the same on every machine and
// whatever the width of the field it came from.
#pragma once

#include <cstdint>

#include "match/match_state.h"

class StateHash {
 public:
  void Add(std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= static_cast<std::uint8_t>(value >> (8 * i));
      hash_ *= 1099511628211ull;
    }
  }
  void Add(const Point3& p) {
    Add(p.x);
    Add(p.y);
    Add(p.z);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};
