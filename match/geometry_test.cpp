/*
 * Pins the exact integers the geometry functions give, including truncation, wrap-around and
 * capping. Most expectations sit on an edge where a different rounding or constant would change
 * the result by one. The cases build their own points and players, but ScaleByPitchLength also
 * reads the shared pitch length.
 */
#include "match/geometry.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(GeometryTest, IsFacingWithinWrapsTheDifference) {
  PlayerRecord player;
  player.position = {1000, 0, 1000};
  const Point3 ahead{2000, 0, 1000};  // straight along +x: heading 0
  std::int32_t difference = 0;
  EXPECT_EQ(IsFacingWithin(player, ahead, 4000, &difference, 100), 1);
  EXPECT_EQ(difference, -96);
  // The size of the difference equals the limit here, and the comparison is strict.
  EXPECT_EQ(IsFacingWithin(player, ahead, 4000, &difference, 96), 0);
  // A negative heading is brought into 0..4095 first.
  EXPECT_EQ(IsFacingWithin(player, ahead, -96, &difference, 200), 1);
  EXPECT_EQ(difference, -96);
}

// Exactly half a turn stays 2048, while one unit more wraps to -2047. For -1 and 1 the headings
// become 4095 and 1, and 4094 - 4096 gives -2.
TEST(GeometryTest, HeadingDifferencesWrapIntoHalfATurn) {
  struct Case {
    std::int32_t a, b, expected;
  } cases[] = {{4000, 0, -96}, {0, 4000, 96}, {2048, 0, 2048}, {2049, 0, -2047},
               {0, 2049, 2047}, {-1, 1, -2}, {8191, 0, -1}, {100, 4196, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(HeadingDifference(c.a, c.b), c.expected) << c.a << " - " << c.b;
  }
}

// -40000 plus ten turns (40960) is 960, and 81919 is one short of twenty turns.
TEST(GeometryTest, HeadingsAreBroughtIntoOneTurn) {
  struct Case {
    std::int32_t heading, expected;
  } cases[] = {{0, 0},         {4095, 4095}, {4096, 0},           {-1, 4095},
               {-4096, 0},     {-4097, 4095}, {-40000, 960},      {81919, 4095},
               {INT32_MIN, 0}, {INT32_MAX, 4095}, {INT32_MIN + 4095, 4095}};
  for (const Case& c : cases) {
    EXPECT_EQ(NormaliseHeading(c.heading), c.expected) << c.heading;
  }
}

TEST(GeometryTest, GetDirectionToGivesTheFacingAndTheDistance) {
  std::int16_t c = 123, s = 456, d = 0;
  // Only the heights differ, and y takes no part in the distance.
  GetDirectionTo({100, 0, 100}, {100, 50, 100}, &c, &s, &d);
  EXPECT_EQ(c, 123);  // no direction: the facing is left alone
  EXPECT_EQ(s, 456);
  EXPECT_EQ(d, 1);

  GetDirectionTo({100, 0, 600}, {100, 0, 100}, &c, &s, &d);  // towards +z
  EXPECT_EQ(c, 0);
  EXPECT_EQ(s, -4096);
  EXPECT_EQ(d, 500);

  GetDirectionTo({400, 0, 400}, {100, 0, 0}, &c, &s, &d);  // 3-4-5
  // 300 x 4096 / 500 = 2457.6 and 400 x 4096 / 500 = 3276.8, both cut towards zero.
  EXPECT_EQ(c, 2457);
  EXPECT_EQ(s, -3276);
  EXPECT_EQ(d, 500);

  // The true length is about 34085, more than a 16-bit word holds.
  GetDirectionTo({28672, 0, 18432}, {0, 0, 0}, &c, &s, &d);
  EXPECT_EQ(d, 32000);  // capped

  // The largest differences of all: the sum of squares is 2^31 exactly.
  GetDirectionTo({-32768, 0, -32768}, {0, 0, 0}, &c, &s, &d);
  EXPECT_EQ(c, -2896);  // -32768 x 4096 / 46340
  EXPECT_EQ(s, 2896);
  EXPECT_EQ(d, 32000);
}

TEST(GeometryTest, TheOctagonalDistanceHalvesTheShorterSide) {
  EXPECT_EQ(OctagonalLength(300, 400), 550);
  EXPECT_EQ(OctagonalLength(-300, 400), 550);
  EXPECT_EQ(OctagonalLength(3, 0), 3);
  // Half of 3 is shifted down to 1, so 3 + 3 - 1 = 5.
  EXPECT_EQ(OctagonalLength(3, 3), 5);
}

TEST(GeometryTest, AnglesUseTheGamesOwnScale) {
  EXPECT_EQ(AngleOf(0, 100), 1024);   // pi/2 x 651.94... = 1024.06
  EXPECT_EQ(AngleOf(-100, 0), 2048);  // pi x 651.94... = 2048.13
  EXPECT_EQ(AngleOf(0, -100), -1024);
  EXPECT_EQ(CosOf(0, 4096), 4096);
  EXPECT_EQ(SinOf(1024, 4096), 4095);  // the single-precision pi/4096 falls short
  EXPECT_EQ(CosOf(2048, -4096), 4095);  // 6.2831854 is not quite two pi either
  // The pitch length must divide 2048 x 28672 back to 2048, so this depends on the pitch in force.
  EXPECT_EQ(ScaleByPitchLength(2048, 28672), 2048);
  EXPECT_EQ(ScaleByPitchLength(-1, 100), 0);  // truncated towards zero
}

// The point lies towards -z, so dz = -50 and the negated sine comes out as +4096. The velocity
// check separates FacePoint from FaceTarget, which also updates the velocity.
TEST(GeometryTest, FacePointTurnsWithoutMoving) {
  PlayerRecord player;
  player.position = {100, 0, 100};
  player.velocity = {7, 0, 9};
  FacePoint(player, {100, 0, 50});
  EXPECT_EQ(player.facing_cos, 0);
  EXPECT_EQ(player.facing_sin, 4096);
  EXPECT_EQ(player.velocity.x, 7);
}

}  // namespace
