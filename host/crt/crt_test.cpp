#include "host/crt/crt.h"

#include <gtest/gtest.h>

namespace {

TEST(CrtRand, GivesTheWindowsRunTimeSequence) {
  // Seed 1 is the run-time's start value.
  crt::srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(crt::rand(), value);
}

TEST(CrtRand, StaysWithinItsLargestValue) {
  crt::srand(12345);
  for (int i = 0; i < 100000; ++i) {
    int v = crt::rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, crt::RAND_MAX_VALUE);
  }
}

}  // namespace
