#include "render/palette_fades.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/surfaces.h"
#include "platform/window.h"

namespace {

using Palette = std::array<std::uint8_t, kPaletteComponents>;

// A palette of 6-bit components that no step size divides evenly.
Palette Sample() {
  Palette p{};
  for (int i = 0; i < kPaletteComponents; ++i)
    p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 37) % 64);
  return p;
}

class PaletteFadeTest : public testing::Test {
 protected:
  // A flipping 16-bit display: applying the palette touches no device.
  void SetUp() override {
    ExSurfaces = {};
    ExSurfaces.ExPresentKind = PRESENT_FLIP;
    PaletteFade = {};
    for (PaletteEntry& e : ExWindow.ExPalette) e = {};
  }
  void TearDown() override {
    ExSurfaces = {};
    PaletteFade = {};
    for (PaletteEntry& e : ExWindow.ExPalette) e = {};
  }
  // The shown palette is `rgb` x 4 with flags 4.
  static void ExpectShown(const Palette& rgb) {
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& e = ExWindow.ExPalette[i];
      const std::size_t k = static_cast<std::size_t>(3 * i);
      ASSERT_EQ(e.red, rgb[k] * 4) << i;
      ASSERT_EQ(e.green, rgb[k + 1] * 4) << i;
      ASSERT_EQ(e.blue, rgb[k + 2] * 4) << i;
      ASSERT_EQ(e.flags, PC_NOCOLLAPSE) << i;
    }
  }
};

TEST_F(PaletteFadeTest, SetPaletteRGBScalesSixBitComponents) {
  const Palette p = Sample();
  SetPaletteRGB(p.data());
  ExpectShown(p);
  EXPECT_EQ(ExWindow.ExPalette[0].green, 37 * 4);
}

TEST_F(PaletteFadeTest, StepFadesReachBlackAndTheTarget) {
  for (const std::int32_t step : {5, 1, 0, -3, 64}) {
    SCOPED_TRACE(step);
    Palette p = Sample();
    FadePaletteOut(p.data(), step);
    EXPECT_EQ(p, Palette{});
    ExpectShown(Palette{});
    const Palette target = Sample();
    Palette work;
    work.fill(9);
    FadePaletteIn(work.data(), target.data(), step);
    EXPECT_EQ(work, target);
    ExpectShown(target);
  }
}

TEST_F(PaletteFadeTest, TimedFadeInMovesByTheRemainingStepsThenSetsTheTarget) {
  const Palette target = Sample();
  // From 0 to 100 ms, 10 ms a step: ten calls of 0, then 1.
  for (std::int32_t now = 0; now < 100; now += 10)
    ASSERT_EQ(FadePaletteInTimed(target.data(), now, 100, 10, now == 0), 0) << now;
  // The last step (one remaining) brought every component to the target.
  for (int i = 0; i < kPaletteComponents; ++i)
    ASSERT_NEAR(PaletteFade.Components[i], target[static_cast<std::size_t>(i)], 1e-3) << i;
  EXPECT_EQ(FadePaletteInTimed(target.data(), 100, 100, 10, 0), 1);
  ExpectShown(target);
  // A restart begins from black again.
  EXPECT_EQ(FadePaletteInTimed(target.data(), 50, 100, 10, 1), 0);
  EXPECT_NEAR(PaletteFade.Components[1], 37.0f / 5.0f, 1e-4);
}

TEST_F(PaletteFadeTest, TimedFadeOutEndsAtBlack) {
  const Palette start = Sample();
  EXPECT_EQ(FadePaletteOutTimed(start.data(), 0, 40, 20, 1), 0);  // 2 steps left
  EXPECT_NEAR(PaletteFade.Components[1], 18.5f, 1e-4);
  EXPECT_EQ(FadePaletteOutTimed(start.data(), 20, 40, 20, 0), 0);
  ExpectShown(Palette{});
  EXPECT_EQ(FadePaletteOutTimed(start.data(), 40, 40, 20, 0), 1);
}

TEST_F(PaletteFadeTest, TimedFadesWithoutTimePerStepFinishAtOnce) {
  const Palette target = Sample();
  EXPECT_EQ(FadePaletteInTimed(target.data(), 0, 100, 0, 1), 1);
  ExpectShown(target);
  EXPECT_EQ(FadePaletteOutTimed(target.data(), 0, 100, -5, 1), 1);
  // Time past the end, or less than a step left.
  EXPECT_EQ(FadePaletteOutTimed(target.data(), 120, 100, 10, 1), 1);
  EXPECT_EQ(FadePaletteOutTimed(target.data(), 95, 100, 10, 1), 1);
}

}  // namespace
