// The builder's own deterministic generator, so the data comes out the same
// on every build.
#pragma once

#include <cstdint>

namespace data_builder {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint32_t Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }
  // 0 .. n - 1 (n above 0).
  std::uint32_t Below(std::uint32_t n) { return Next() % n; }
  // lo .. hi inclusive.
  int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<std::uint32_t>(hi - lo + 1))); }

 private:
  std::uint64_t state_;
};

}  // namespace data_builder
