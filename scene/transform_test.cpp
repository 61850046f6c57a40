/*
 * Runs the transforms on small vertices with hand-worked results and reads the answers back from
 * the shared buffers and blocks. The fixture resets those globals and fills both buffers with a
 * sentinel, so a test can check what was written and also what was left alone. Fatal cases run in
 * a child process, which must exit with code 1; its message is then read from a file, since the
 * child's memory is lost to the parent.
 */
#include "scene/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "host/testkit/testkit.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"

namespace {

constexpr float kSentinel = -12345.0f;

class TransformTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no global state carries over. Expected
  // values below rely on the default projection: centre (320, 240), focal 614.4, near distance 1.
  TransformTest() {
    Projection = ProjectionBlock{};
    ViewSetup = ViewSetupBlock{};
    Transform = TransformBlock{};
    for (int i = 0; i < kTransformVertexLimit; ++i) {
      VertexBuffers.ViewVertices[i] = {kSentinel, kSentinel, kSentinel, kSentinel};
      VertexBuffers.ScreenVertices[i] = {kSentinel, kSentinel};
    }
  }

  // True only if all four compared values still hold the sentinel; a single changed one makes it
  // false. The view vertex's y and z are not compared.
  static bool Untouched(int i) {
    const ViewVertex& v = VertexBuffers.ViewVertices[i];
    const ScreenVertex& s = VertexBuffers.ScreenVertices[i];
    return v.x == kSentinel && v.w == kSentinel && s.x == kSentinel && s.y == kSentinel;
  }
};

// The third column of rows 0 and 1 and the translation's z are -0.0, so a
// source z of -0.0 stays -0.0 in camera space.
constexpr Matrix34 kKeepsNegativeZero{{1, 0, -0.0f, 0, 1, -0.0f, 0, 0, 1, 0, 0, -0.0f}};

TEST_F(TransformTest, DepthDecidesWAndTheScreenPoint) {
  struct Case {
    float near, z;
    float w, sx, sy;  // focal 614.4, centre (320, 240), camera x 1, y 2
  };
  // At z = 2 the scale is 614.4 x 0.5 = 307.2, giving 320 + 307.2 and 240 + 2 x 307.2. On the near
  // side the scale is 614.4 itself, giving 934.4 and 1468.8.
  const Case cases[] = {
      {1, 2.0f, 0.5f, 627.2f, 854.4f},
      {1, 1.0f, 1.0f, 934.4f, 1468.8f},   // exactly at the near distance: in front
      {1, 0.5f, 1.0f, 934.4f, 1468.8f},   // nearer: as if at z = 1
      {1, -3.0f, 1.0f, 934.4f, 1468.8f},  // behind the eye: transformed all the same
      {1, -0.0f, 1.0f, 934.4f, 1468.8f},
      // z - near = -0.0 is nearer: w is the near distance (0), never 1 / -0.
      {0, -0.0f, 0.0f, 934.4f, 1468.8f},
  };
  for (const Case& c : cases) {
    Projection.NearDistance = c.near;
    const SceneVertex source{1, 2, c.z, 0};
    ViewVertex view;
    ScreenVertex screen;
    TransformProjectVertices(&view, &screen, &source, kKeepsNegativeZero, 1);
    const std::string what = "near " + std::to_string(c.near) + " z " + std::to_string(c.z);
    EXPECT_EQ(view.x, 1.0f) << what;
    EXPECT_EQ(view.y, 2.0f) << what;
    // -0.0 and 0.0 compare equal, so only the sign bit shows that a -0.0 reached camera space.
    EXPECT_EQ(std::signbit(view.z), std::signbit(c.z)) << what;
    EXPECT_FLOAT_EQ(view.w, c.w) << what;
    EXPECT_FALSE(std::signbit(view.w)) << what;
    EXPECT_FLOAT_EQ(screen.x, c.sx) << what;
    EXPECT_FLOAT_EQ(screen.y, c.sy) << what;
    EXPECT_EQ(Projection.Scratch, c.z - c.near) << what;
  }
}

TEST_F(TransformTest, TransformPointsKeepsTheWRuleAndLeavesTheScreenAlone) {
  // The second vertex is nearer than the near distance of 1, so its w is 1 and not 1 / 0.25 = 4.
  const SceneVertex source[2] = {{0, 0, 4, 0}, {0, 0, 0.25f, 0}};
  TransformPointsWith(kIdentityMatrix34, 2, source);
  EXPECT_EQ(VertexBuffers.ViewVertices[0].w, 0.25f);
  EXPECT_EQ(VertexBuffers.ViewVertices[1].w, 1.0f);
  EXPECT_EQ(VertexBuffers.ScreenVertices[0].x, kSentinel);
  EXPECT_TRUE(Untouched(2));
}

TEST_F(TransformTest, TransformModelAppliesTheInstanceBeforeTheView) {
  // Instance: scale 2 and move x by 1; view: turn x onto y, then move z by 5.
  Matrix34 instance{{2, 0, 0, 0, 2, 0, 0, 0, 2, 1, 0, 0}};
  ViewSetup.ViewMatrix = Matrix34{{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 5}};
  // The instance takes x = 1 to 2 x 1 + 1 = 3, and the view turns (3, 0, 0) into (0, 3, 5). The
  // other order would give (1, 2, 10), so the result proves which matrix came first.
  const SceneVertex source{1, 0, 0, 0};
  TransformModel(instance, 1, &source);
  const ViewVertex& v = VertexBuffers.ViewVertices[0];
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 3.0f);
  EXPECT_EQ(v.z, 5.0f);
  EXPECT_FLOAT_EQ(VertexBuffers.ScreenVertices[0].y, 240.0f + 614.4f / 5.0f * 3.0f);
  EXPECT_EQ(instance.m[9], 1.0f) << "the caller's matrix is left as it was";

  TransformModelToView(instance, 1, &source);
  EXPECT_EQ(VertexBuffers.ViewVertices[0].y, 3.0f);
}

TEST_F(TransformTest, ACountOfZeroWritesNothing) {
  const SceneVertex source{1, 1, 5, 0};
  const Matrix34 parts[kBodyParts] = {};
  ViewVertex view{kSentinel, kSentinel, kSentinel, kSentinel};
  ScreenVertex screen{kSentinel, kSentinel};
  const std::function<void()> calls[] = {
      [&] { TransformProjectVertices(&view, &screen, &source, kIdentityMatrix34, 0); },
      [&] { TransformPoints(&view, &source, kIdentityMatrix34, 0); },
      [&] { TransformModel(kIdentityMatrix34, 0, &source); },
      [&] { TransformModelInView(kIdentityMatrix34, 0, &source); },
      [&] { TransformModelCopyMatrix(kIdentityMatrix34, 0, &source); },
      [&] { TransformModelRange(kIdentityMatrix34, 0, &source, 7); },
      [&] { TransformSkinnedModel(parts, 0, &source); },
      [&] { TransformModelToView(kIdentityMatrix34, 0, &source); },
      [&] { TransformPointsWith(kIdentityMatrix34, 0, &source); },
      [&] { ProjectFlagPoints(kIdentityMatrix34, 0, &source); },
  };
  for (const auto& call : calls) call();
  // Eight entries cover index 0, where most of the calls would write, and index 7, the start given
  // to TransformModelRange.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(Untouched(i)) << i;
  EXPECT_EQ(view.w, kSentinel);
  EXPECT_EQ(screen.x, kSentinel);
}

TEST_F(TransformTest, RangeWritesFromItsStartOnly) {
  const SceneVertex source[2] = {{1, 0, 2, 0}, {0, 1, 4, 0}};
  // The start shifts the output only: source[0] goes to entry 5 and source[1] to entry 6. Their
  // depths 2 and 4 give scales of 307.2 and 153.6.
  TransformModelRange(kIdentityMatrix34, 2, source, 5);
  EXPECT_TRUE(Untouched(4));
  EXPECT_EQ(VertexBuffers.ViewVertices[5].w, 0.5f);
  EXPECT_EQ(VertexBuffers.ViewVertices[6].w, 0.25f);
  EXPECT_FLOAT_EQ(VertexBuffers.ScreenVertices[5].x, 320.0f + 307.2f);
  EXPECT_FLOAT_EQ(VertexBuffers.ScreenVertices[6].y, 240.0f + 153.6f);
  EXPECT_TRUE(Untouched(7));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Untouched(i)) << i;
}

TEST_F(TransformTest, SkinnedVerticesTakeTheirPartByTheFiguresMap) {
  Matrix34 parts[kBodyParts];
  // Each matrix moves x by ten times its index, so a vertex at the origin shows in its x which
  // matrix it used. The z of 2 gives the scale 307.2.
  for (int p = 0; p < kBodyParts; ++p) parts[p] = TranslationMatrix(10.0f * p, 0, 2);
  const SceneVertex source[3] = {{0, 0, 0, 2.0f}, {0, 0, 0, 6.0f}, {0, 0, 0, 0.0f}};
  struct Case {
    std::int32_t select;
    float x[3];  // 10 x the part matrix each vertex used
  };
  // The vertices name parts 2, 6 and 0. Select 0 maps them to matrices 4, 6 and 0, a nonzero
  // select to 2, 9 and 0; -3 shows that the value need not be 1.
  const Case cases[] = {{0, {40, 60, 0}}, {1, {20, 90, 0}}, {-3, {20, 90, 0}}};
  for (const Case& c : cases) {
    Transform.FigureMirrorSelect = c.select;
    TransformSkinnedModel(parts, 3, source);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(VertexBuffers.ViewVertices[i].x, c.x[i]) << "select " << c.select << " vertex " << i;
    EXPECT_FLOAT_EQ(VertexBuffers.ScreenVertices[0].x, 320.0f + 307.2f * c.x[0]);
  }
  EXPECT_TRUE(Untouched(3));
}

TEST_F(TransformTest, ShortPointGoesThroughTheViewIntoTheSharedResult) {
  ViewSetup.ViewMatrix = TranslationMatrix(0, 0, 3);
  const std::int16_t point[3] = {1, -2, 1};
  const float* result = TransformShortPointToView(point);
  // The pointer itself is compared, as callers read the result from the shared block.
  EXPECT_EQ(result, Transform.PointResult);
  EXPECT_EQ(result[0], 1.0f);
  EXPECT_EQ(result[1], -2.0f);
  EXPECT_EQ(result[2], 4.0f);
  EXPECT_EQ(result[3], 0.25f);
  EXPECT_TRUE(Untouched(0)) << "the buffers are not used";
}

TEST_F(TransformTest, FlagPointsUseTheFixedProjection) {
  // Values unlike the fixed ones, to show that they are ignored: with them the screen x would be
  // 50 + 0.25 x 100 = 75, not 473.6.
  Projection.CentreX = 50;
  Projection.CentreY = 60;
  Projection.FocalFactor = 100;
  const SceneVertex source{1, 2, 4, 0};
  ProjectFlagPoints(kIdentityMatrix34, 1, &source);
  EXPECT_EQ(VertexBuffers.ViewVertices[0].w, 0.25f);
  EXPECT_FLOAT_EQ(VertexBuffers.ScreenVertices[0].x, 320.0f + 153.6f);
  EXPECT_FLOAT_EQ(VertexBuffers.ScreenVertices[0].y, 240.0f + 307.2f);
}

TEST_F(TransformTest, InstanceVisibility) {
  // The camera at the origin looking along +z; clip factors 1.92 and 2.56.
  struct Case {
    const char* what;
    float x, y, z;                // the instance's position
    SceneVertex low, high;        // its model's box
    std::int32_t visible;
  };
  // At z = 10 the view reaches to |x| of about 5.2 and |y| of about 3.9. The box right of it has
  // corners at x = 30 - 28 = 2, the one above at y = 30 - 27 = 3, both inside. The last box has
  // corners at x = -100 and 100, so it counts as hidden although it crosses the view.
  const Case cases[] = {
      {"centre behind, box reaching far in front", 0, 0, -1, {-1, -1, -1, 0}, {1, 1, 60, 0}, 0},
      {"centre on the eye plane", 0, 0, 0, {-1, -1, 1, 0}, {1, 1, 60, 0}, 0},
      {"centre in view", 0, 0, 10, {-1, -1, -1, 0}, {1, 1, 1, 0}, 1},
      {"centre right of the view, one corner in", 30, 0, 10, {-28, -1, -1, 0}, {0, 1, 1, 0}, 1},
      {"centre above the view, one corner in", 0, 30, 10, {-1, -27, -1, 0}, {1, 0, 1, 0}, 1},
      {"box across the view, corners and centre outside", 100, 0, 10, {-200, -1, -1, 0},
       {0, 1, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    Model model;
    // The bits of i choose the low or high side: 4 for x, 2 for y, 1 for z. Corner 5 is thus high
    // x, low y, high z.
    for (int i = 0; i < kBoxCorners; ++i)
      model.bounds[i] = {(i & 4) ? c.high.x : c.low.x, (i & 2) ? c.high.y : c.low.y,
                         (i & 1) ? c.high.z : c.low.z, 0};
    Instance instance;
    instance.matrix = TranslationMatrix(c.x, c.y, c.z);
    instance.model = &model;
    EXPECT_EQ(IsInstanceVisible(instance), c.visible) << c.what;
  }
}

TEST_F(TransformTest, VisibilityLooksThroughTheView) {
  Model model;  // a point-sized box at the origin
  Instance instance;
  instance.model = &model;
  instance.matrix = TranslationMatrix(0, 0, 10);
  EXPECT_EQ(IsInstanceVisible(instance), 1);
  // The position's camera z becomes 10 - 20 = -10, behind the eye, with the instance itself
  // unchanged.
  ViewSetup.ViewMatrix = TranslationMatrix(0, 0, -20);  // the eye moved past it
  EXPECT_EQ(IsInstanceVisible(instance), 0);
}

// The fatal report lands in debug.txt of the current folder.
std::string DebugReportAfter(const std::function<void()>& call) {
  // The child process inherits the current directory, so its report lands in this temporary
  // folder. It must be read before the function returns, while `dir` still exists.
  testkit::TempDir dir;
  testkit::ScopedCurrentDir here(dir.path());
  EXPECT_EXIT(call(), ::testing::ExitedWithCode(1), "");
  std::string report;
  testkit::ReadFile(dir / "debug.txt", report);
  return report;
}

using TransformDeathTest = TransformTest;

TEST_F(TransformDeathTest, ARangePastTheBuffersIsFatal) {
  // Static, so that the lambdas can use it without a capture; one element longer than the buffers
  // to match the largest count asked for.
  static SceneVertex source[kTransformVertexLimit + 1] = {};
  // A start of -1 with count 2 ends at 1, within the limit, so only the sign test can refuse it.
  // The same holds for the count of -1.
  const std::function<void()> calls[] = {
      [] { TransformModelRange(kIdentityMatrix34, 1, source, kTransformVertexLimit); },
      [] { TransformModelRange(kIdentityMatrix34, 2, source, -1); },
      [] { TransformModel(kIdentityMatrix34, kTransformVertexLimit + 1, source); },
      [] { TransformModelInView(kIdentityMatrix34, -1, source); },
      [] {
        // 4000 + 97 is 4097, one entry too many; the start is worked out from the pointers.
        TransformProjectVertices(VertexBuffers.ViewVertices + 4000,
                                 VertexBuffers.ScreenVertices + 4000, source, kIdentityMatrix34,
                                 97);
      },
      [] { TransformPoints(VertexBuffers.ViewVertices + 4096 - 3, source, kIdentityMatrix34, 4); },
      [] { TransformModelToView(kIdentityMatrix34, kTransformVertexLimit + 1, source); },
  };
  for (const auto& call : calls) EXPECT_EXIT(call(), ::testing::ExitedWithCode(1), "");
  const std::string report = DebugReportAfter(calls[0]);
  EXPECT_NE(report.find("TransformModelRange: count 1 from entry 4096"), std::string::npos)
      << report;
}

TEST_F(TransformTest, TheLastEntriesOfTheBuffersCanBeWritten) {
  static SceneVertex source[kTransformVertexLimit] = {};
  // 4095 + 1 is exactly the limit. An all-zero vertex still replaces the sentinel: it lies on the
  // near side, so its w is 1 and its screen point is the centre.
  TransformModelRange(kIdentityMatrix34, 1, source, kTransformVertexLimit - 1);
  EXPECT_FALSE(Untouched(kTransformVertexLimit - 1));
  TransformModel(kIdentityMatrix34, kTransformVertexLimit, source);
  EXPECT_FALSE(Untouched(0));
}

TEST_F(TransformDeathTest, ASkinnedVertexOutsideTheBodyPartsIsFatal) {
  static const Matrix34 parts[kBodyParts] = {};
  // 12 is one past the last part and -1 below the first; 11.6 rounds up to 12, and NaN fails every
  // comparison.
  for (float part : {12.0f, -1.0f, 11.6f, std::numeric_limits<float>::quiet_NaN()}) {
    const SceneVertex source{0, 0, 1, part};
    EXPECT_EXIT(TransformSkinnedModel(parts, 1, &source), ::testing::ExitedWithCode(1), "")
        << part;
  }
  const std::string report = DebugReportAfter([] {
    const SceneVertex source{0, 0, 1, 12.0f};
    TransformSkinnedModel(parts, 1, &source);
  });
  EXPECT_NE(report.find("body part 12"), std::string::npos) << report;
  const SceneVertex nearly{0, 0, 1, 11.4f};  // rounds to the last part
  // Part 11 maps to matrix 11 under select 0, so the call returns and writes entry 0.
  TransformSkinnedModel(parts, 1, &nearly);
  EXPECT_FALSE(Untouched(0));
}

}  // namespace
