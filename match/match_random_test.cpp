/*
 * Pins the exact draws for given seeds, the seeding and the carry rule, so altered arithmetic
 * shows up as different numbers. The generator's state is one shared global, so each test that
 * draws seeds it first.
 */
#include "match/match_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::int32_t> FirstDraws(int count) {
  std::vector<std::int32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(NextRandom());
  return draws;
}

TEST(MatchRandomTest, SeedsZeroAndOneTwoSevenGiveTheSameSequence) {
  const std::vector<std::int32_t> expected = {18271, 11404, 3929, 9271, 29623};
  for (std::uint8_t seed : {0, 127}) {
    SeedRandom(seed);
    EXPECT_EQ(MatchRandom.MatchRandomSeed, 127);
    for (std::uint32_t w : MatchRandom.MatchRandomState) EXPECT_EQ(w, 0x7F7F7F7Fu);
    EXPECT_EQ(FirstDraws(5), expected) << "seed " << int(seed);
  }
}

TEST(MatchRandomTest, SeedOneGivesItsOwnSequence) {
  SeedRandom(1);
  EXPECT_EQ(MatchRandom.MatchRandomSeed, 1);
  EXPECT_EQ(FirstDraws(5), (std::vector<std::int32_t>{19813, 15259, 11639, 22764, 18445}));
}

TEST(MatchRandomTest, TheCarryCountsOneMoreThanATrueCarry) {
  // a == NOT b: a + b is 0xFFFFFFFF without overflow, yet the chain carries.
  EXPECT_EQ(RandomCarry(5, ~5u), 1u);
  EXPECT_EQ(RandomCarry(0, 0xFFFFFFFFu), 1u);
  EXPECT_EQ(RandomCarry(6, ~5u), 1u);
  // NOT b is 5 here, so 5 and above carry and 4 does not: 4 + 0xFFFFFFFA is 0xFFFFFFFE, one short
  // of the sum that first counts.
  EXPECT_EQ(RandomCarry(4, ~5u), 0u);
  EXPECT_EQ(RandomCarry(0, 0), 0u);
}

TEST(MatchRandomTest, DrawsStayInFifteenBits) {
  SeedRandom(200);
  for (int i = 0; i < 10000; ++i) {
    const std::int32_t r = NextRandom();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}

}  // namespace
