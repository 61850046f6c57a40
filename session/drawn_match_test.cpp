// Whole frames of a match of the generated data: what a person sees of a
// frame drawn by the software renderer, and that drawing never changes the
// match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/ball.h"
#include "match/match_checksum.h"
#include "match/match_random.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/software_driver.h"
#include "render/view_setup.h"
#include "scene/figure_drawing.h"
#include "scene/scene_maths.h"
#include "scene/stadium_table.h"
#include "session/drawn_match_test_support.h"

namespace {

struct Rgb {
  int r, g, b;
};
Rgb Decode565(std::uint16_t p) { return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3}; }

bool Near(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 90;
}

std::uint16_t PixelAt(int x, int row) {
  return reinterpret_cast<const std::uint16_t*>(RenderGlobals.FrameRows[static_cast<std::size_t>(row)])[x];
}

bool BallInTheOpen() {
  constexpr int kClear = 256, kSlow = 8;
  const BallStateRecord& ball = Ball.BallState;
  if (std::abs(ball.velocity_x >> 8) > kSlow || std::abs(ball.velocity_z >> 8) > kSlow) return false;
  for (const PlayerRecord& p : Match.MatchPlayers) {
    if (p.active && std::abs(p.position.x - ball.position.x) < kClear &&
        std::abs(p.position.z - ball.position.z) < kClear)
      return false;
  }
  return true;
}

TEST(DrawnMatchTest, AFrameShowsTheGreenPitchItsLinesBothSidesAndTheBall) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  match.Play(2000);
  // A moment when the ball lies clear of every figure, so that no body
  // hides it from the camera, and rolls slowly, so that the frame's blend
  // of two ticks draws it where it is.
  for (int tick = 0; tick < 3000 && !BallInTheOpen(); ++tick) match.Play(1);
  ASSERT_TRUE(BallInTheOpen());
  DrawMatchFrame();
  ASSERT_NE(Renderer.hwfpBufferLock(), 0);
  KeepDrawnFrame("drawn_match_mid_match");

  const std::uint16_t shirts[2] = {FigureShirtColour(Match.MatchPlayers[5]),
                                   FigureShirtColour(Match.MatchPlayers[Match.TeamBStart + 5])};
  ASSERT_NE(shirts[0], shirts[1]) << "the two sides wear different colours";
  int green = 0, shirt[2] = {}, white = 0;
  for (int row = 0; row < DrawnMatch::kHeight; ++row) {
    for (int x = 0; x < DrawnMatch::kWidth; ++x) {
      const std::uint16_t p = PixelAt(x, row);
      const Rgb c = Decode565(p);
      green += c.g > c.r + 40 && c.g > c.b + 40;
      // The near lines take the floor's marking colour of their rows: a
      // white a little faded toward the grass.
      white += c.r > 200 && c.g > 200 && c.b > 200;
      // Lit figures shade their kits: a colour near the shirt's counts.
      for (int t = 0; t < 2; ++t) shirt[t] += Near(c, Decode565(shirts[t]));
    }
  }
  const int screen = DrawnMatch::kWidth * DrawnMatch::kHeight;
  EXPECT_GT(green, screen / 2) << "the pitch fills most of the view";
  EXPECT_GT(white, DrawnMatch::kWidth) << "the pitch's white lines, at the match camera's slant";
  EXPECT_GT(shirt[0], 40) << "the home side's figures";
  EXPECT_GT(shirt[1], 40) << "the away side's figures";

  // The ball's model stands where the ball is: a light pixel beside its middle.
  const Point3& ball = Ball.BallState.position;
  const float middle[3] = {static_cast<float>(ball.x), static_cast<float>(ball.y) + 40.0f,
                           static_cast<float>(ball.z)};
  const float* v = TransformPointToView(middle);
  ASSERT_GT(v[2], 0);
  const int x = static_cast<int>(Projection.CentreX + v[0] * Projection.FocalFactor / v[2]);
  const int row = static_cast<int>(Projection.CentreY - v[1] * Projection.FocalFactor / v[2]);
  ASSERT_TRUE(x >= 0 && x < DrawnMatch::kWidth && row >= 0 && row < DrawnMatch::kHeight);
  int light = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      const int px = std::clamp(x + dx, 0, DrawnMatch::kWidth - 1);
      const int py = std::clamp(row + dy, 0, DrawnMatch::kHeight - 1);
      const Rgb c = Decode565(PixelAt(px, py));
      light += c.r > 150 && c.g > 150 && c.b > 150;
    }
  EXPECT_GT(light, 0) << "the ball at " << x << ", " << row;
  Renderer.hwfpBufferUnlock();
}

enum class Drawing { kNone, kSoftware, kRecording };

// The match's digests every 50 ticks over 600 ticks, a frame drawn after
// every tick as `drawing` says.
std::vector<MatchStateDigest> PlayDrawn(Drawing drawing) {
  DrawnMatch match(testkit::GameDir());
  EXPECT_TRUE(match.opened());
  if (drawing == Drawing::kRecording) {
    RecordingRenderer = {};
    RecordingRenderer.silent = true;
    BindRecordingRenderer();
  }
  std::vector<MatchStateDigest> sums;
  for (int tick = 1; tick <= 600; ++tick) {
    match.Play(1);
    if (drawing != Drawing::kNone) {
      const MatchRandomBlock before = MatchRandom;
      DrawMatchFrame();
      EXPECT_EQ(std::memcmp(&before, &MatchRandom, sizeof before), 0)
          << "the frame drew the match's random numbers at tick " << tick;
    }
    if (tick % 50 == 0) sums.push_back(TakeMatchStateDigest());
  }
  if (drawing == Drawing::kRecording) {
    EXPECT_GT(RecordingRenderer.call_count, 0);
    RecordingRenderer = {};
  }
  return sums;
}

TEST(DrawnMatchTest, DrawingNeverChangesTheMatch) {
  const std::vector<MatchStateDigest> undrawn = PlayDrawn(Drawing::kNone);
  const std::vector<MatchStateDigest> software = PlayDrawn(Drawing::kSoftware);
  const std::vector<MatchStateDigest> recorded = PlayDrawn(Drawing::kRecording);
  ASSERT_EQ(undrawn.size(), 12u);
  for (std::size_t i = 0; i < undrawn.size(); ++i) {
    EXPECT_EQ(FirstDifferingField(undrawn[i], software[i]), "") << "software, check " << i;
    EXPECT_EQ(FirstDifferingField(undrawn[i], recorded[i]), "") << "recording, check " << i;
  }
}

}  // namespace

namespace {

// Every stadium bank, day and floodlit, under every weather in turn: each
// builds and draws a frame of many colours.
TEST(DrawnMatchTest, EveryStadiumVariantBuildsAndDrawsUnderEveryWeather) {
  for (std::int32_t variant = 0; variant < kStadiumVariants; ++variant) {
    const auto weather = static_cast<std::uint8_t>(variant % 10);
    DrawnMatch match(testkit::GameDir(), weather, variant);
    ASSERT_TRUE(match.opened());
    EXPECT_EQ(MatchAssets.StadiumVariant, variant);
    match.Play(600);
    DrawMatchFrame();
    ASSERT_NE(Renderer.hwfpBufferLock(), 0);
    if (variant < 10) KeepDrawnFrame("drawn_match_variant_" + std::to_string(variant));
    std::vector<std::uint16_t> colours;
    for (int row = 0; row < DrawnMatch::kHeight; row += 4)
      for (int x = 0; x < DrawnMatch::kWidth; x += 4) colours.push_back(PixelAt(x, row));
    std::sort(colours.begin(), colours.end());
    const auto distinct = std::unique(colours.begin(), colours.end()) - colours.begin();
    EXPECT_GT(distinct, 30) << "variant " << variant << ", weather " << int{weather};
    Renderer.hwfpBufferUnlock();
  }
}

}  // namespace
