// A checksum of the live match state by field group: the ball, the player
// records (with the nearest players, ball distances and head turns), the
// match's random generator, the match words (with the goal mouth, the
// pending foul, the slide marks, the pass being played, the restart block,
// the clock, offside, the cards, substitutions and the shoot-out) and the
// controls (the controller slots with their input rings, the kick meters and
// the dribbling duel). Two runs that should be the same compare their
// checksums tick by tick, and the first group that differs says where to
// look; peers playing in lock-step compare the same checksum.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// FNV-1a over the little-endian bytes of each value, every value widened to
// 64 bits first, so the hash is the same on every machine and whatever the
// width of the field it came from.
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

struct MatchChecksum {
  std::uint64_t ball = 0;
  std::uint64_t players = 0;
  std::uint64_t random = 0;
  std::uint64_t words = 0;
  std::uint64_t controls = 0;
};

MatchChecksum ComputeMatchChecksum();

// The name of the first group in which two checksums differ, or null when
// they agree. The generator is looked at first: once it differs every other
// group follows it, so it is the likeliest cause.
const char* FirstDifferingGroup(const MatchChecksum& a, const MatchChecksum& b);
