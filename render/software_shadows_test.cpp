#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "render/memory_frame_test_support.h"
#include "render/ordering_table.h"
#include "render/polygon_shading.h"
#include "render/software_driver.h"
#include "render/software_frame_test_support.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"

namespace {

TEST(BoxSilhouettes, EachRowReadBackwardsIsAClosedOutlineOfCubeEdges) {
  for (int c = 0; c < 8; ++c) {
    std::set<int> seen;
    for (int k = 5; k >= 0; --k) {
      const int corner = kBoxSilhouettes[c][k];
      const int next = kBoxSilhouettes[c][(k + 5) % 6];  // the entry read after it
      EXPECT_NE(corner, c) << "row " << c;
      EXPECT_NE(corner, 7 - c) << "row " << c;
      // Neighbours in the outline share an edge of the box: one axis apart.
      EXPECT_EQ(std::popcount(static_cast<unsigned>(corner ^ next)), 1)
          << "row " << c << " corners " << corner << " and " << next;
      seen.insert(corner);
    }
    EXPECT_EQ(seen.size(), 6u) << "row " << c;
  }
}

// Clears every view vertex, so that slots reading the whole buffer see
// nothing left over from other tests.
void ClearViewVertices() {
  for (ViewVertex& v : VertexBuffers.ViewVertices) v = ViewVertex{0, 0, 0, 0};
}

// A 32x32 frame buffer; the shade table inverts every pixel, so shaded
// pixels of 0 read non-zero.
class ShadowTest : public testing::Test {
 protected:
  static constexpr int kSide = 32;
  void SetUp() override {
    OrderingTable = OrderingTableBlock{};
    ClearOrderingTable(OrderingTable, kOrderingBuckets);
    Projection = ProjectionBlock{};
    ClearViewVertices();
  }
  void TearDown() override { Projection = ProjectionBlock{}; }
  int Changed() const { return frame_.Changed(); }
  std::uint16_t At(int x, int row) { return frame_.At(x, row); }
  // Screen point and depth of vertex i.
  void Put(int i, float x, float y, float z) {
    VertexBuffers.ScreenVertices[i] = {x, y};
    VertexBuffers.ViewVertices[i] = ViewVertex{0, 0, z, 1 / z};
  }

  MemoryFrame frame_{kSide};
};

TEST_F(ShadowTest, TheShadowModelTakesOneMarkerColourAndTheFirstBucket) {
  PrimitiveBlock block;
  Put(0, 4, 4, 100);
  Put(1, 4, 20, 100);
  Put(2, 20, 20, 100);
  Put(3, 20, 4, 100);
  block.f3.push_back(PrimF3{{0, 1, 2}, 0x1111});
  block.f4.push_back(PrimF4{{0, 1, 2, 3}, 0x2222, 0});
  // Out-of-range colour numbers draw nothing and change nothing.
  swDrawShadowModel(&block, kMarkerColourCount);
  swDrawShadowModel(&block, -1);
  EXPECT_EQ(block.f3[0].colour, 0x1111);
  EXPECT_EQ(OrderingTable.write_position, 0);

  swDrawShadowModel(&block, 3);  // red
  EXPECT_EQ(block.f3[0].colour, 0xF800);
  EXPECT_EQ(block.f4[0].colour, 0xF800);
  ASSERT_EQ(OrderingTable.occupancy[0], 2u);  // bucket 1 only
  const OrderingPacket* first = OrderingTable.heads[1];
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->kind, PACKET_F4);  // inserted last
  EXPECT_EQ(first->next->kind, PACKET_F3);
  EXPECT_EQ(first->colour, 0xF800u);
  RenderGlobals.PixelFormat = PIXEL_FORMAT_555;
  swDrawShadowModel(&block, 5);  // orange
  EXPECT_EQ(block.f4[0].colour, ConvertColour(0xFF8000));
  EXPECT_EQ(block.f4[0].colour, 0x7E00);
}

TEST_F(ShadowTest, PolygonShadowsNeedAFarFirstVertexAndTheRightWinding) {
  Put(0, 2, 2, 5.0f);
  Put(1, 2, 12, 100);
  Put(2, 12, 12, 100);
  Put(3, 12, 2, 100);
  const PrimFST4 quad{{}, {0, 1, 2, 3}, {}, 0, nullptr, 0};
  swSDrawFST4(&quad, VertexBuffers.ScreenVertices, 0, 1);
  EXPECT_EQ(Changed(), 0);  // first vertex at exactly 5.0
  Put(0, 2, 2, 5.01f);
  swSDrawFST4(&quad, VertexBuffers.ScreenVertices, 0, 1);
  EXPECT_EQ(Changed(), 10 * 11);  // rows 20-29, columns 2-12
  EXPECT_EQ(At(2, 20), 0xFFFF);
  EXPECT_EQ(OrderingTable.write_position, 0);  // nothing sorted

  // Wound the other way, or over a vertex past the buffers: nothing.
  const PrimFST3 clockwise{{}, {0, 3, 2}, {}, 0, nullptr, 0};
  const PrimFST3 beyond{{}, {0, 1, kTransformVertexLimit}, {}, 0, nullptr, 0};
  const PrimFST3 triangle{{}, {0, 1, 2}, {}, 0, nullptr, 0};
  frame_.Clear();
  swSDrawFST3(&clockwise, VertexBuffers.ScreenVertices, 0, 1);
  swSDrawFST3(&beyond, VertexBuffers.ScreenVertices, 0, 1);
  swSDrawFST3(&triangle, VertexBuffers.ScreenVertices, 0, 0);
  EXPECT_EQ(Changed(), 0);
  swSDrawFST3(&triangle, VertexBuffers.ScreenVertices, 0, 1);
  EXPECT_GT(Changed(), 0);
}

// Box corners c = (x bit 0, y bit 1, z bit 2) seen along the diagonal
// through corner 0: its outline is a hexagon.
void ProjectBox(float cx, float cy, float size, float z) {
  for (int c = 0; c < 8; ++c) {
    const float x = static_cast<float>(c & 1), y = static_cast<float>((c >> 1) & 1),
                w = static_cast<float>((c >> 2) & 1);
    VertexBuffers.ScreenVertices[c] = {cx + size * (x - w) * 0.866f,
                                       cy + size * (y - 0.5f * (x + w))};
    VertexBuffers.ViewVertices[c] = ViewVertex{0, 0, z + 10.0f * static_cast<float>(c), 1};
  }
}

TEST_F(ShadowTest, TheBoxShadowShadesItsHexagonUnlessACornerIsBehindTheEye) {
  ProjectBox(16, 16, 10, 100);
  swDrawBoxShadow(8);
  swDrawBoxShadow(-1);
  EXPECT_EQ(Changed(), 0);
  VertexBuffers.ViewVertices[kBoxSilhouettes[0][2]].z = -0.5f;
  swDrawBoxShadow(0);
  EXPECT_EQ(Changed(), 0);
  // Corner 7 is left out of corner 0's outline, so its depth does not count.
  ProjectBox(16, 16, 10, 100);
  VertexBuffers.ViewVertices[7].z = -0.5f;
  swDrawBoxShadow(0);
  // The hexagon's area is about 3 x 0.866 x 10 x 10 = 260 pixels.
  EXPECT_GT(Changed(), 200);
  EXPECT_LT(Changed(), 340);
  EXPECT_NE(At(16, 16), 0);
}

TEST_F(ShadowTest, RainStreaksAreTestedAsFloatsAndCutAtTheBuffer) {
  // s = 1 at depth 100: column = x + 16, top row = 16 - y.
  Projection.CentreX = 16;
  Projection.CentreY = 16;
  Projection.FocalFactor = 100;
  const struct {
    float x, y, z;
  } drops[] = {
      {0, 0, 100},       // column 16, rows 16-20
      {0, 0, 99.9f},     // too near
      {-16.5f, 0, 100},  // column -0.5: off screen, though it would truncate to 0
      {15.9f, 10, 100},  // column 31, rows 6-10
      {-10, -11, 100},   // top row 27: not below 32 - 5
      {-8, -10.9f, 100}, // top row 26.9: rows 26-30 of column 8
      {-6, 16.5f, 100},  // top row -0.5
      {std::numeric_limits<float>::quiet_NaN(), 0, 100},
  };
  int i = 0;
  for (const auto& d : drops) VertexBuffers.ViewVertices[i++] = ViewVertex{d.x, d.y, d.z, 1};
  swDrawRain(nullptr, 1000000, 0, 3.0f);  // counts beyond the buffer are cut
  EXPECT_EQ(Changed(), 15);
  for (int row = 16; row <= 20; ++row) EXPECT_EQ(At(16, row), 0xA51A) << row;
  EXPECT_EQ(At(31, 6), 0xA51A);
  EXPECT_EQ(At(31, 10), 0xA51A);
  EXPECT_EQ(At(8, 26), 0xA51A);
  EXPECT_EQ(At(8, 30), 0xA51A);

  frame_.Clear();
  RenderGlobals.PixelFormat = PIXEL_FORMAT_555;
  swDrawRain(nullptr, 1, 0, 2.5f);  // 4.5 pixels round to 4
  EXPECT_EQ(Changed(), 4);
  EXPECT_EQ(At(16, 19), 0x529A);
  swDrawRain(nullptr, 8, 0, std::numeric_limits<float>::quiet_NaN());
  swDrawRain(nullptr, 8, 0, 1.0e30f);
  swDrawRain(nullptr, 8, 0, -10.0f);
  EXPECT_EQ(Changed(), 4);
}

// Golden frames of the shadows and the rain, in both formats.
class ShadowFrames : public SoftwareFrameTest, public testing::WithParamInterface<std::int32_t> {
 protected:
  void SetUp() override {
    SoftwareFrameTest::SetUp();
    OpenSoftware(GetParam());
    ClearViewVertices();
    // Shadows halve every channel.
    const std::uint16_t mask = GetParam() == PIXEL_FORMAT_565 ? 0x7BEF : 0x3DEF;
    for (int p = 0; p < kShadeTableEntries; ++p)
      shade_[static_cast<std::size_t>(p)] = static_cast<std::uint16_t>((p >> 1) & mask);
    PolygonShading.ShadeTable = shade_.data();
    Renderer.hwfpStartFrame();
  }
  void TearDown() override {
    PolygonShading = PolygonShadingBlock{};
    SoftwareFrameTest::TearDown();
  }
  void Put(int i, float x, float y, float z) {
    VertexBuffers.ScreenVertices[i] = {x, y};
    VertexBuffers.ViewVertices[i] = ViewVertex{0, 0, z, 1 / z};
  }
  std::string Name(const char* what) const {
    return std::string(what) + "_" + PixelFormatName(GetParam());
  }
  std::vector<std::uint16_t> shade_ = std::vector<std::uint16_t>(kShadeTableEntries);
};

TEST_P(ShadowFrames, ShadowsOnTheGrass) {
  // Grass in mown stripes.
  BeginFrame();
  for (int row = 0; row < kHeight; ++row)
    for (int x = 0; x < kWidth; ++x)
      Pixel(x, row) = ConvertColour(((x + row / 2) / 40) % 2 ? 0x40A040 : 0x58C058);

  // A flat shadow model in marker yellow, under a flat object drawn by depth.
  Put(40, 60, 300, 800);
  Put(41, 60, 420, 800);
  Put(42, 240, 420, 800);
  Put(43, 240, 300, 800);
  PrimitiveBlock model;
  model.f4.push_back(PrimF4{{40, 41, 42, 43}, 0, 0});
  model.f3.push_back(PrimF3{{40, 41, 42}, 0});
  Renderer.hwfpDrawShadowModel(&model, 0);
  Put(44, 180, 250, 900);
  Put(45, 180, 360, 900);
  Put(46, 300, 360, 900);
  Put(47, 300, 250, 900);
  const PrimF4 object{{44, 45, 46, 47}, ConvertColour(0xC03030), 0};
  Renderer.hwfpDrawF4(&object, VertexBuffers.ScreenVertices, 0, 1);
  Renderer.hwfpEndFrame();

  // Polygon shadows: a long quad and a triangle, and one wound the wrong
  // way that casts nothing.
  Put(20, 360, 260, 500);
  Put(21, 420, 400, 500);
  Put(22, 600, 420, 500);
  Put(23, 560, 270, 500);
  Put(24, 60, 60, 500);
  Put(25, 140, 200, 500);
  Put(26, 220, 70, 500);
  const PrimFST4 quad{{}, {20, 21, 22, 23}, {}, 0, nullptr, 0};
  const PrimFST3 triangles[2] = {{{}, {24, 25, 26}, {}, 0, nullptr, 0},
                                 {{}, {26, 25, 24}, {}, 0, nullptr, 0}};
  Renderer.hwfpSDrawFST4(&quad, VertexBuffers.ScreenVertices, 0, 1);
  Renderer.hwfpSDrawFST3(triangles, VertexBuffers.ScreenVertices, 0, 2);
  // The hexagonal shadow of a box seen along its diagonal.
  ProjectBox(450, 120, 80, 600);
  Renderer.hwfpDrawBoxShadow(0);
  ExpectFrame(Name("shadows"),
              GetParam() == PIXEL_FORMAT_565 ? 0x1B7F70D652A14A10ull : 0xC9C4B5E250EA2649ull);
}

TEST_P(ShadowFrames, RainOverTheNightSky) {
  BeginFrame(ConvertColour(0x101820));
  // A fixed scatter of drops in front of the camera, some too near to draw.
  std::uint32_t seed = 12345;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + (hi - lo) * static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
  };
  const int drops = 900;
  for (int i = 0; i < drops; ++i) {
    const float z = next(60, 3000);
    VertexBuffers.ViewVertices[i] =
        ViewVertex{next(-0.6f, 0.6f) * z, next(-0.45f, 0.45f) * z, z, 1 / z};
  }
  Renderer.hwfpDrawRain(nullptr, drops, 0, 6.0f);
  ExpectFrame(Name("rain"),
              GetParam() == PIXEL_FORMAT_565 ? 0xFBB47D33A5D16130ull : 0xAC7E212A505A55B9ull);
}

INSTANTIATE_TEST_SUITE_P(Formats, ShadowFrames, testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555),
                         [](const testing::TestParamInfo<std::int32_t>& param) {
                           return std::string(PixelFormatName(param.param));
                         });

}  // namespace
