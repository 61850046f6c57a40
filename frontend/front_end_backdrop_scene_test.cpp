// The backdrop's two passes through the software renderer over the match
// scene of the generated data: the sky, the pitch with its lines and the
// stadium, in the front end's draw buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "frontend/front_end_backdrop.h"
#include "frontend/front_end_drawing.h"
#include "frontend/front_end_state.h"
#include "host/testkit/testkit.h"
#include "match/pitch_dimensions.h"
#include "render/render_globals.h"
#include "scene/stadium.h"
#include "session/drawn_match_test_support.h"

namespace {

// Unpacks a 5-6-5 pixel to a scale of 0 to 255 and asks for green to lead both others by more than
// 30: 0x0400 gives 0, 128, 0 and passes.
bool Green(std::uint16_t p) {
  const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
  return g > r + 30 && g > b + 30;
}
// Each channel must be near its top, 31 for red and blue and 63 for green, so lit grass does not
// count.
bool White(std::uint16_t p) { return (p >> 11) > 26 && ((p >> 5) & 63) > 54 && (p & 31) > 26; }

class BackdropScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(match_.opened());
    // The passes draw into the test's own pixels, so the pointer is set before the buffer is
    // selected.
    FrontEndState.FrontEndDrawBuffer = buffer_.data();
    SelectFrontEndDrawBuffer();
    FrontEndBackdrop = FrontEndBackdropBlock{};
    FrontEndBackdrop.BackdropAngle = 1.0f;
  }
  void TearDown() override {
    // Drops the pointer into buffer_, which goes away with the fixture.
    FrontEndState = FrontEndStateBlock{};
    FrontEndBackdrop = FrontEndBackdropBlock{};
  }
  std::uint16_t At(int x, int row) const { return buffer_[static_cast<std::size_t>(row * 640 + x)]; }

  DrawnMatch match_{testkit::GameDir()};
  // The fill is neither green nor white by the tests above, so pixels left undrawn cannot pass as
  // grass or lines.
  std::vector<std::uint16_t> buffer_ = std::vector<std::uint16_t>(640 * 480, 0x1234);
};

TEST_F(BackdropScene, ThePitchPassDrawsTheSkyAboveTheGrassAndItsLines) {
  DrawFrontEndPitch();
  KeepDrawnFrame("backdrop_pitch");
  EXPECT_EQ(FrontEndBackdrop.BackdropAngle, 1.0f) << "the pitch never turns the view";
  // The sky down to the horizon, a little above the middle of the screen.
  for (int row = 0; row < 200; ++row) {
    const std::uint32_t pair = SkyRowColour(row);
    // Even columns take the low half of the pair and odd ones the high half, so the two ends of a
    // row check both.
    ASSERT_EQ(At(0, row), pair & 0xFFFF) << row;
    ASSERT_EQ(At(639, row), pair >> 16) << row;
  }
  int green = 0, white = 0;
  // Starts below the horizon; the rows from 200 to 259 are left unchecked.
  for (int row = 260; row < 480; ++row)
    for (int x = 0; x < 640; ++x) {
      green += Green(At(x, row));
      white += White(At(x, row));
    }
  // Nine tenths of 140800 pixels, 126720, which leaves room for the lines.
  EXPECT_GT(green, 220 * 640 * 9 / 10);
  EXPECT_GT(white, 300) << "the lines";
}

TEST_F(BackdropScene, TheStadiumPassDrawsTheStandsOverTheSkyAndTurnsTheView) {
  DrawFrontEndPitch();
  // Kept so that the pixels the stadium pass changes can be counted.
  const std::vector<std::uint16_t> pitch = buffer_;
  DrawFrontEndStadium();
  KeepDrawnFrame("backdrop_stadium");
  EXPECT_EQ(FrontEndBackdrop.BackdropAngle, 1.003f);
  int changed_stands = 0, changed_near = 0;
  for (int row = 0; row < 480; ++row)
    for (int x = 0; x < 640; ++x) {
      const bool changed = At(x, row) != pitch[static_cast<std::size_t>(row * 640 + x)];
      // These 120 rows hold 76800 pixels, of which more than 69120 must change.
      if (row >= 100 && row < 220) changed_stands += changed;
      if (row >= 300) changed_near += changed;
    }
  EXPECT_GT(changed_stands, 120 * 640 * 9 / 10) << "the stands stand round the pitch";
  EXPECT_EQ(changed_near, 0) << "nothing of the stadium lies on the near grass";
  // Every stadium object stands on the pitch centre, turned by 3.1459
  // radians, y mirrored.
  for (const Instance* part : Stadiums.parts) {
    // Places without a part are null and are passed over, as the drawing does.
    if (!part) continue;
    // The angle is a float widened to double before the cosine, as in the drawing code; a plain
    // double 3.1459 could round differently and break the exact comparison.
    EXPECT_EQ(part->matrix.m[0], static_cast<float>(std::cos(double{3.1459f})));
    EXPECT_EQ(part->matrix.m[2], static_cast<float>(std::sin(double{3.1459f})));
    EXPECT_EQ(part->matrix.m[4], -1.0f);
    EXPECT_EQ(part->matrix.m[9], static_cast<float>(Pitch.PitchCentreX));
    EXPECT_EQ(part->matrix.m[11], static_cast<float>(Pitch.PitchCentreZ));
  }
}

TEST_F(BackdropScene, WithoutAStadiumThePassDrawsNothing) {
  DrawFrontEndPitch();
  const std::vector<std::uint16_t> pitch = buffer_;
  // Clearing the first part is enough to stand for no stadium, yet the view still turns.
  Stadiums.parts[0] = nullptr;
  DrawFrontEndStadium();
  EXPECT_EQ(buffer_, pitch);
  EXPECT_EQ(FrontEndBackdrop.BackdropAngle, 1.003f);
}

}  // namespace
