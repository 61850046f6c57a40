#include "render/pitch_floor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "platform/data_files.h"
#include "render/render_globals.h"
#include "render/software_frame_test_support.h"
#include "render/view_setup.h"
#include "scene/pitch.h"

namespace {

constexpr std::uint16_t kUntouched = 0xEEEE;

// ---- The span routines ----

// Texel i of a texture holds 100 + i, one spare texel after the last.
std::vector<std::uint16_t> NumberedTexture(int side) {
  std::vector<std::uint16_t> texels(std::size_t(side) * side + 1);
  for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = std::uint16_t(100 + i);
  return texels;
}

struct SpanCase {
  const char* what;
  int routine;  // 6: 4 x 4, 7: 2 x 2
  std::uint32_t u0, v0, du, dv;
  std::int32_t count;
  // The row's 16 pixels from the left (texel numbers; -1 untouched).
  std::vector<int> texels;
};

TEST(PitchSpan, PairsRunLeftFromTheRightmostWithWrapAndCarry) {
  constexpr std::uint32_t kOne = 1u << 16;
  const int _ = -1;
  const SpanCase cases[] = {
      // Pair n (from the right) is texel (n, 0) and the one after it; at the
      // last column the one after is the next row's first.
      {"pair order", 6, 0, 0, kOne, 0, 8, {_, _, _, _, _, _, _, _, 3, 4, 2, 3, 1, 2, 0, 1}},
      {"u wraps at the side", 6, 2 * kOne, 0, kOne, 0, 8,
       {_, _, _, _, _, _, _, _, 1, 2, 0, 1, 3, 4, 2, 3}},
      {"negative u", 6, 0u - kOne, kOne, 0u - kOne, 0, 8,
       {_, _, _, _, _, _, _, _, 4, 5, 5, 6, 6, 7, 7, 8}},
      // Half a row a pair: the fraction carries into v.
      {"v carry", 6, 0, kOne / 2, 0, kOne / 2, 8,
       {_, _, _, _, _, _, _, _, 8, 9, 4, 5, 4, 5, 0, 1}},
      // The sums wrap as 32 bits: u 0xFFFF.8 steps to 0.
      {"sum wraps", 6, 0xFFFF8000u, 0, kOne / 2, 0, 8,
       {_, _, _, _, _, _, _, _, 1, 2, 0, 1, 0, 1, 3, 4}},
      // The last texel of the texture pairs with the spare one after it.
      {"last texel", 6, 3 * kOne, 3 * kOne, 0, 0, 8,
       {_, _, _, _, _, _, _, _, 15, 16, 15, 16, 15, 16, 15, 16}},
      {"2 x 2 wraps", 7, 0, 0, kOne, kOne, 8, {_, _, _, _, _, _, _, _, 3, 4, 0, 1, 3, 4, 0, 1}},
      // Whole groups of four pairs only.
      {"count 15", 6, 0, 0, kOne, 0, 15, {_, _, _, _, _, _, _, _, 3, 4, 2, 3, 1, 2, 0, 1}},
      {"count 16", 7, 0, 0, 0, 0, 16, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
      {"count 7", 6, 0, 0, kOne, 0, 7, {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _}},
      {"routine 8", 8, 0, 0, 0, 0, 16, {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _}},
  };
  const std::vector<std::uint16_t> four = NumberedTexture(4), two = NumberedTexture(2);
  PitchFloor = {};
  PitchFloor.span_textures[6] = four.data();
  PitchFloor.span_textures[7] = two.data();
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint16_t> row(16, kUntouched);
    PitchSpan(c.routine, c.u0, row.data() + 14, c.count, c.v0, 0xDEAD, c.du, c.dv);
    std::vector<int> got;
    for (std::uint16_t p : row) got.push_back(p == kUntouched ? -1 : p - 100);
    EXPECT_EQ(got, c.texels);
  }
}

TEST(PitchSpan, AnUnboundTextureDrawsNothingAndTheLatestBindingIsRead) {
  const std::vector<std::uint16_t> first = NumberedTexture(4), second = NumberedTexture(4);
  PitchFloor = {};
  std::vector<std::uint16_t> row(8, kUntouched);
  PitchSpan(6, 0, row.data() + 6, 8, 0, 0, 0, 0);
  EXPECT_EQ(row, std::vector<std::uint16_t>(8, kUntouched));

  const std::uint16_t* textures[kPitchSpanRoutines] = {};
  textures[6] = first.data();
  PatchPitchSpanTextures(textures);
  textures[6] = second.data() + 1;  // texel i now reads 101 + i
  PatchPitchSpanTextures(textures);
  PitchSpan(6, 0, row.data() + 6, 8, 0, 0, 0, 0);
  EXPECT_EQ(row[0], 101);
  EXPECT_EQ(row[1], 102);
}

// ---- The floor on a small screen ----

class PitchFloorTest : public testing::Test {
 protected:
  static constexpr std::int32_t kOne = 1 << 16;

  PitchFloorTest() {
    RenderGlobals = {};
    PitchFloor = {};
    ViewSetup = {};
    Projection = {};
    for (int i = 0; i < kPitchShadeRampEntries; ++i)
      PitchFloor.PitchShadeRamp[i] = std::uint16_t(1000 + i);
  }
  ~PitchFloorTest() override {
    RenderGlobals = {};
    PitchFloor = {};
  }

  void Screen(int width, int height) {
    width_ = width;
    height_ = height;
    RenderGlobals.ScreenWidth = width;
    RenderGlobals.ScreenHeight = height;
    pixels_.assign(std::size_t(width) * height, kUntouched);
    UpdateFrameRowTable(reinterpret_cast<std::uint8_t*>(pixels_.data()), width * 2, height);
    Projection.CentreX = float(width / 2);
  }
  // Level k reads texels of value 0x1000 x (k + 1) only.
  void PlainLevels() {
    for (int k = 0; k < kPitchSpanRoutines; ++k) {
      const int side = 256 >> k;
      levels_[k].assign(std::size_t(side) * side + 1, std::uint16_t(0x1000 * (k + 1)));
    }
    Bind();
  }
  void NumberedLevels() {
    for (int k = 0; k < kPitchSpanRoutines; ++k) levels_[k] = NumberedTexture(256 >> k);
    Bind();
  }
  void Bind() {
    const std::uint16_t* textures[kPitchSpanRoutines];
    for (int k = 0; k < kPitchSpanRoutines; ++k) textures[k] = levels_[k].data();
    PatchPitchSpanTextures(textures);
  }
  void Look(std::int32_t ex, std::int32_t ey, std::int32_t ez, std::int32_t tx, std::int32_t ty,
            std::int32_t tz, float focal) {
    const std::int32_t eye[3] = {ex, ey, ez}, target[3] = {tx, ty, tz};
    Projection.FocalFactor = focal;
    SetViewFromEyeTarget(target, eye);
  }
  // From (0, 1000, 0) straight down, s world units a pixel pair.
  void StraightDown(float s) { Look(0, 1000, 0, 0, 0, 0, 2000 / s); }

  std::uint16_t At(int x, int row) const { return pixels_[std::size_t(row) * width_ + x]; }
  bool RowUntouched(int row) const {
    for (int x = 0; x < width_; ++x)
      if (At(x, row) != kUntouched) return false;
    return true;
  }
  // '#' for a drawn row, '.' for an untouched one, from the top.
  std::string Rows() const {
    std::string out;
    for (int r = 0; r < height_; ++r) out += RowUntouched(r) ? '.' : '#';
    return out;
  }

  int width_ = 0, height_ = 0;
  std::vector<std::uint16_t> pixels_;
  std::vector<std::uint16_t> levels_[kPitchSpanRoutines];
};

TEST_F(PitchFloorTest, TheHorizonRowBoundsTheRowsDrawn) {
  Screen(16, 8);
  PlainLevels();
  StraightDown(4);
  struct Case {
    std::int32_t horizon;
    const char* rows;
  } cases[] = {{7, ".......#"}, {8, "........"}, {100, "........"},
               {3, "...#####"}, {0, "########"}, {-5, "########"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horizon);
    pixels_.assign(pixels_.size(), kUntouched);
    PitchFloor.PitchRowShade.assign(8, 77);
    DrawPitchFloor(c.horizon);
    EXPECT_EQ(Rows(), c.rows);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(PitchFloor.PitchRowShade[r] != 77, c.rows[r] == '#');
  }
}

TEST_F(PitchFloorTest, TheLevelFollowsTheSquareOfTheStep) {
  Screen(16, 8);
  PlainLevels();
  struct Case {
    float square;
    int level;
  } cases[] = {{63.5f, 0}, {64, 1},      {256, 1},    {256.5f, 1}, {257.5f, 2},
               {1023.5f, 2}, {1024, 3}, {9000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.square);
    StraightDown(std::sqrt(c.square));
    DrawPitchFloor(7);
    EXPECT_EQ(At(8, 7), 0x1000 * (c.level + 1));
  }
}

TEST_F(PitchFloorTest, TheMarkingShadeTakesTheRampEntryOfTheRowsWidthCappedAt31) {
  Screen(16, 8);
  PlainLevels();
  // w = 16 x s x 0.0005.
  struct Case {
    float w;
    int entry;
  } cases[] = {{0.5f, 0}, {30.5f, 30}, {31.5f, 31}, {40, 31}, {1000, 31}, {-30.5f, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    const float s = c.w / 0.008f;
    // Below the ground the step turns negative: its size counts.
    if (s < 0)
      Look(0, -1000, 0, 0, -2000, 0, 2000 / -s);
    else
      StraightDown(s);
    DrawPitchFloor(7);
    EXPECT_EQ(PitchFloor.PitchRowShade[7], 1000 + c.entry);
  }
  EXPECT_EQ(PitchFloor.PitchRowShade.size(), 8u);
}

// From above, heading cosine 1 and sine 0: screen columns run along world x
// (leftward from the right edge, s a pair) and rows along world z.
TEST_F(PitchFloorTest, AStraightDownCameraLaysTheTextureAlongWorldXAndZ) {
  Screen(16, 8);
  NumberedLevels();
  Look(64, 1000, 512, 64, 0, 512, 500);  // t = 2, s = 4: level 0
  EXPECT_EQ(ViewSetup.HeadingCos, 1.0f);
  EXPECT_EQ(ViewSetup.HeadingSin, 0.0f);
  DrawPitchFloor(0);
  for (int r = 0; r < 8; ++r) {
    // The ray of row r meets z = 512 + 2 (8 - 4 - r); a texel is 8 units.
    const int v = (512 + 2 * (4 - r)) / 8;
    for (int n = 0; n < 8; ++n) {
      // Pair n from the right starts at x = 64 + 4 x 4 - 4n (the right edge
      // lies 4 pairs from the centre).
      const int u = (80 - 4 * n) / 8;
      SCOPED_TRACE(testing::Message() << "row " << r << " pair " << n);
      EXPECT_EQ(At(14 - 2 * n, r), 100 + v * 256 + u);
      EXPECT_EQ(At(15 - 2 * n, r), 101 + v * 256 + u);
    }
  }
}

TEST_F(PitchFloorTest, TheLeftmostWidthMod8PixelsStayUndrawn) {
  Screen(21, 4);
  PlainLevels();
  StraightDown(4);
  DrawPitchFloor(0);
  for (int r = 0; r < 4; ++r) {
    for (int x = 0; x < 21; ++x) EXPECT_EQ(At(x, r) == kUntouched, x < 5) << x << "," << r;
  }
}

// A level camera: the ray of row r (screen height 8) dips r - 4 below the
// horizontal, so with the eye at height y it meets the ground 2y / (r - 4)
// units a pair away; row 4 looks level and misses.
TEST_F(PitchFloorTest, TheFirstRayToMissDrawsItsRowWithTwiceTheStepAndEndsTheFloor) {
  Screen(16, 8);
  PlainLevels();
  Look(0, 100, 0, 0, 100, 1000, 8);
  DrawPitchFloor(0);
  EXPECT_EQ(Rows(), "....####");
  // Row 5 steps 200 a pair (w = 1.6), row 4 twice that (w = 3.2).
  EXPECT_EQ(PitchFloor.PitchRowShade[5], 1001);
  EXPECT_EQ(PitchFloor.PitchRowShade[4], 1003);
}

TEST_F(PitchFloorTest, ARowWhoseTextureValuesLeave32BitsEndsTheFloor) {
  Screen(16, 8);
  PlainLevels();
  // Row 6 starts u at 1024 x 4 x 300000 (inside 32 bits), row 5 at twice
  // that (outside).
  Look(0, 300000, 0, 0, 300000, 1000, 8);
  PitchFloor.PitchRowShade.assign(8, 77);
  DrawPitchFloor(0);
  EXPECT_EQ(Rows(), "......##");
  EXPECT_EQ(PitchFloor.PitchRowShade[5], 77);
}

TEST_F(PitchFloorTest, FramesThatDrawNoFloor) {
  Screen(16, 8);
  PlainLevels();
  struct Case {
    const char* what;
    std::int32_t eye[3], target[3];
  } cases[] = {
      {"looking up: the bottom ray misses", {0, 100, 0}, {0, 5000, 1000}},
      {"eye on the target", {5, 100, 5}, {5, 100, 5}},
      {"straight down from too high", {0, 2000000000, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Look(c.eye[0], c.eye[1], c.eye[2], c.target[0], c.target[1], c.target[2], 8);
    DrawPitchFloor(0);
    EXPECT_EQ(Rows(), "........");
  }
  // Without a locked frame the rows are not there.
  StraightDown(4);
  RenderGlobals.FrameRows.clear();
  DrawPitchFloor(0);
  EXPECT_EQ(Rows(), "........");
}

// ---- Golden frames: the real pitch texture through the software slot ----

class PitchFloorFrame : public SoftwareFrameTest,
                        public testing::WithParamInterface<std::int32_t> {
 protected:
  // The first match's pitch texture (pitch001.tim) from the built program
  // folder.
  void LoadGamePitch() {
    testkit::ScopedCurrentDir here(testkit::GameDir());
    ExDataFiles.InstallKind = INSTALL_MAXIMUM;
    PitchScene = {};
    LoadPitchTextures();
  }
  void DrawFrom(const std::int32_t eye[3], const std::int32_t target[3]) {
    BeginFrame(ConvertColour(0x7090C0));
    SetViewFromEyeTarget(target, eye);
    Renderer.hwfpDrawPitch(0);
    EndFrame();
  }
  std::string Name(const char* view) {
    return std::string("pitch_floor_") + view + "_" + PixelFormatName(GetParam());
  }
};

// Low enough that the rows run through all four levels.
TEST_P(PitchFloorFrame, ALowMatchCameraOverThePitch) {
  OpenSoftware(GetParam());
  LoadGamePitch();
  const std::int32_t eye[3] = {10000, 900, 3000}, target[3] = {14336, 0, 9216};
  DrawFrom(eye, target);
  ExpectFrame(Name("match"), GetParam() == PIXEL_FORMAT_565 ? 0xBE31D510F39A2372ull
                                                                : 0x99ED423CD4DE8FB2ull);
}

// Over the centre spot at height 700, looking at a point 8192 away at 400.
TEST_P(PitchFloorFrame, TheFrontEndBackdropView) {
  OpenSoftware(GetParam());
  LoadGamePitch();
  const std::int32_t eye[3] = {14336, 700, 9216}, target[3] = {14336 + 7094, 400, 9216 + 4096};
  DrawFrom(eye, target);
  ExpectFrame(Name("backdrop"), GetParam() == PIXEL_FORMAT_565 ? 0x564ED730C5B1273Full
                                                                   : 0x5090315D553A46C4ull);
}

INSTANTIATE_TEST_SUITE_P(Formats, PitchFloorFrame,
                         testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555));

}  // namespace
