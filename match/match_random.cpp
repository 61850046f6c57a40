/*
 * Spreads a one-byte seed over four words and steps them as one chain of wrapping additions, each
 * word feeding the next.
 */
#include "match/match_random.h"

void SeedRandom(std::uint8_t seed) {
  if (seed == 0) seed = 127;
  MatchRandom.MatchRandomSeed = seed;
  // Copies the seed into all four bytes of the word: 127 gives 0x7F7F7F7F, so no word starts at
  // zero.
  const std::uint32_t word = seed * 0x01010101u;
  for (std::uint32_t& w : MatchRandom.MatchRandomState) w = word;
}

std::int32_t NextRandom() {
  std::uint32_t* w = MatchRandom.MatchRandomState;
  w[0] += 0x7362541Fu;
  std::uint32_t b = w[1] + 1;
  const std::uint32_t c1 = RandomCarry(w[0], b);
  std::uint32_t t = w[0] + b;
  b = c1 + 0x7FBE6475u;
  const std::uint32_t c2 = RandomCarry(t, b);
  w[1] = t + b;
  b = w[2] + c2;
  const std::uint32_t c3 = RandomCarry(w[1], b);
  t = w[1] + b;
  b = c3 + 0x83265984u;
  const std::uint32_t c4 = RandomCarry(t, b);
  w[2] = t + b;
  b = w[3] + c4;
  const std::uint32_t c5 = RandomCarry(w[2], b);
  t = w[2] + b;
  w[3] = t + c5 + 0xF0293747u;
  return static_cast<std::int32_t>(w[3] & 0x7FFF);
}
