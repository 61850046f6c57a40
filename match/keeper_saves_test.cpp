#include "match/keeper_saves.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/animation_clips.h"
#include "match/match_fixture_test_support.h"

namespace {

class KeeperSavesTest : public ::testing::Test, public MatchFixture {
 protected:
  KeeperSavesTest() {
    KeeperContactPoint = {-1, -1, -1, -1};
    keeper_.position = {1000, 0, 9216};
    keeper_.facing_cos = 4096;
    keeper_.facing_sin = 0;  // facing +x
    clip_.frame_count = 4;
    clip_.clock_step = 1024;
    clip_.contact_time = 2048;
    frames_.assign(4, MotionFrame{});
    clip_.frames = frames_.data();
    keeper_.clip_record = &clip_;
  }
  bool Crosses(Point3 from, Point3 to, bool use_hand) {
    return BallPathCrosses(keeper_, from, to, use_hand);
  }
  PlayerRecord keeper_;
  AnimationClip clip_;
  std::vector<MotionFrame> frames_;
};

TEST(IntersectPath, MeetsTheLineExactlyAsTheIntegersGive) {
  struct Case {
    Point3 point, line_point;
    PlaneVector direction, normal;
    Point3 out;
  } cases[] = {
      {{100, 50, 100}, {0, 0, 500}, {0, 4096}, {0, 4096}, {100, 50, 500}},
      // At 45 degrees the truncations leave the point one unit short.
      {{1000, 0, 1000}, {3000, 0, 0}, {2896, 2896}, {4096, 0}, {2999, 0, 2999}},
      // Parallel: the point itself.
      {{100, 9, 100}, {0, 0, 500}, {4096, 0}, {0, 4096}, {100, 9, 100}},
      // Nearly parallel: far beyond the pitch, held to the range the
      // 16-bit words keep, on the side the path runs to.
      {{0, 7, 0}, {0, 0, 10000}, {4096, 1}, {0, 4096}, {32000, 7, 10000}},
      {{0, 7, 0}, {0, 0, 10000}, {-4096, 1}, {0, 4096}, {-32000, 7, 10000}},
      {{0, 7, 0}, {0, 0, -10000}, {4096, -1}, {0, 4096}, {32000, 7, -10000}},
  };
  for (const Case& c : cases) {
    const Point3 out = IntersectPath(c.point, c.line_point, c.direction, c.normal);
    EXPECT_EQ(out.x, c.out.x) << c.direction.x << "," << c.direction.z;
    EXPECT_EQ(out.y, c.out.y) << c.direction.x << "," << c.direction.z;
    EXPECT_EQ(out.z, c.out.z) << c.direction.x << "," << c.direction.z;
  }
}

TEST_F(KeeperSavesTest, APathCrossesTheSaveLineWhenItsEndsLieOnDifferentSides) {
  struct Case {
    Point3 from, to;
    bool crosses;
  } cases[] = {
      {{1500, 0, 9000}, {500, 0, 9300}, true},
      {{500, 0, 9300}, {1500, 0, 9000}, true},
      {{1500, 0, 9000}, {1100, 0, 9300}, false},
      {{900, 0, 9000}, {100, 0, 9300}, false},
      // An end on the line is a side of its own.
      {{1000, 0, 9000}, {500, 0, 9300}, true},
      {{1000, 0, 9000}, {1000, 0, 9500}, false},
  };
  for (const Case& c : cases) {
    KeeperContactPoint = {-1, -1, -1, -1};
    EXPECT_EQ(Crosses(c.from, c.to, false), c.crosses) << c.from.x << "->" << c.to.x;
    if (!c.crosses) {
      EXPECT_EQ(KeeperContactPoint.x, -1) << c.from.x << "->" << c.to.x;
    }
  }
  ASSERT_TRUE(Crosses({1500, 0, 9000}, {500, 0, 9300}, false));
  EXPECT_EQ(KeeperContactPoint.x, 1000);
  EXPECT_EQ(KeeperContactPoint.z, 9149);
  EXPECT_EQ(KeeperContactPoint.offset_x, 0);
  EXPECT_EQ(KeeperContactPoint.offset_z, 9216 - 9149);
}

TEST_F(KeeperSavesTest, ADiagonalKeepersSaveLineLiesAcrossHisFacing) {
  keeper_.facing_cos = 2896;
  keeper_.facing_sin = -2896;  // facing between +x and +z
  EXPECT_TRUE(Crosses({700, 0, 8916}, {1300, 0, 9516}, false));
  EXPECT_NEAR(KeeperContactPoint.x, 1000, 1);
  EXPECT_NEAR(KeeperContactPoint.z, 9216, 1);
  // Along his save line the ball never crosses it.
  EXPECT_FALSE(Crosses({700, 0, 9516}, {1300, 0, 8916}, false));
}

TEST_F(KeeperSavesTest, WithTheHandTheLineRunsThroughTheClipsHandPoint) {
  clip_.contact_ball_x = 200;  // at the contact the hand is 200 ahead
  EXPECT_TRUE(Crosses({1500, 0, 9216}, {1100, 0, 9216}, true));
  EXPECT_EQ(KeeperContactPoint.x, 1200);
  EXPECT_EQ(KeeperContactPoint.offset_x, 0);
  EXPECT_FALSE(Crosses({1150, 0, 9216}, {950, 0, 9216}, true));
  EXPECT_TRUE(Crosses({1150, 0, 9216}, {950, 0, 9216}, false));

  // Past the contact the current frame's hand is taken.
  keeper_.clip_clock = 3000;  // frame (3000 x 4) >> 12 = 2
  frames_[2].ball_x = 400;
  EXPECT_TRUE(Crosses({1500, 0, 9216}, {1300, 0, 9216}, true));
  EXPECT_EQ(KeeperContactPoint.x, 1400);

  // A hand beyond reach of the root is no hand: the keeper's own line.
  keeper_.clip_clock = 0;
  clip_.contact_ball_x = 3000;
  EXPECT_FALSE(Crosses({1500, 0, 9216}, {1100, 0, 9216}, true));
  EXPECT_TRUE(Crosses({1150, 0, 9216}, {950, 0, 9216}, true));

  // A clip that never touches the ball has no hand to save with.
  clip_.contact_time = 0;
  EXPECT_FALSE(Crosses({1150, 0, 9216}, {950, 0, 9216}, true));
  EXPECT_TRUE(Crosses({1150, 0, 9216}, {950, 0, 9216}, false));
}

TEST_F(KeeperSavesTest, TheHandAcrossTheFacingFollowsTheFootFlagAndTheBuild) {
  struct Case {
    std::uint16_t mirrored;
    std::int16_t build;
    std::int16_t offset_z;
  } cases[] = {{0, 4096, 300}, {1, 4096, -300}, {0, 2048, 150}};
  for (const Case& c : cases) {
    clip_.contact_ball_z = 300;
    keeper_.mirrored = c.mirrored;
    keeper_.build_scale = c.build;
    ASSERT_TRUE(Crosses({1500, 0, 9216}, {500, 0, 9216}, true));
    EXPECT_EQ(KeeperContactPoint.x, 1000);
    EXPECT_EQ(KeeperContactPoint.z, 9216);
    EXPECT_EQ(KeeperContactPoint.offset_z, c.offset_z) << c.mirrored << " " << c.build;
  }
}

}  // namespace
