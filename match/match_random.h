// The match's own random generator: every random decision of the simulation
// draws from it in a fixed order, so that peers starting from the same seed
// compute the same match.
#pragma once

#include <cstdint>

struct MatchRandomBlock {
  std::uint32_t MatchRandomState[4] = {};
  std::uint8_t MatchRandomSeed = 0;
};
inline MatchRandomBlock MatchRandom;

// 1 exactly when a + b + 1 would overflow 32 bits (a >= NOT b): the chain
// adds one more than a true carry would, and peers must do the same.
constexpr std::uint32_t RandomCarry(std::uint32_t a, std::uint32_t b) { return a >= ~b ? 1u : 0u; }

void SeedRandom(std::uint8_t seed);
// 0..32767.
std::int32_t NextRandom();
