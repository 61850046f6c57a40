/*
 * Checks the loading screen and loading bar by reading pixels back in both 16-bit formats. Each
 * test fills the back buffer with a known colour or sets a picture, calls through Renderer, then
 * compares rows. The loading functions lock, draw, unlock and present by themselves, so the buffer
 * has to be unlocked when they are called. The picture reaches the driver as a bare pointer, and
 * its owner must keep it alive and of the screen's size.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/surfaces.h"
#include "render/software_driver.h"
#include "render/software_frame_test_support.h"
#include "session/loading_picture.h"

namespace {

// Owns the pixels SoftwareDriver.LoadingPicture points at, so it must not be resized or cleared
// while the driver may still show them.
std::vector<std::uint16_t> TestPicture;

// A picture a person can tell: bands of colour down the screen and a
// lighter square in the middle.
std::vector<std::uint16_t> MakePicture(bool is565) {
  std::vector<std::uint16_t> out(640 * 480);
  for (int row = 0; row < 480; ++row)
    for (int x = 0; x < 640; ++x) {
      // Runs from 0 at the left edge to 31 at column 639, the full range of a five-bit channel.
      const int level = (x * 31) / 639;
      const int band = (row / 60) % 3;
      // Green has six bits in 565, so the level is doubled to keep about the same brightness.
      const int green = is565 ? level * 2 : level;
      std::uint16_t p = band == 0   ? static_cast<std::uint16_t>(level << (is565 ? 11 : 10))
                        : band == 1 ? static_cast<std::uint16_t>(green << 5)
                                    : static_cast<std::uint16_t>(level);
      if (x >= 240 && x < 400 && row >= 160 && row < 320) p = is565 ? 0xE71C : 0x739C;
      out[static_cast<std::size_t>(row) * 640 + x] = p;
    }
  return out;
}

class SoftwareLoading : public SoftwareFrameTest,
                        public testing::WithParamInterface<std::int32_t> {
 protected:
  void SetUp() override {
    SoftwareFrameTest::SetUp();
    OpenSoftware(GetParam());
  }
  void TearDown() override {
    TestPicture.clear();
    SoftwareFrameTest::TearDown();
  }
  bool Is565() const { return GetParam() == PIXEL_FORMAT_565; }

  // Fills the back buffer and leaves it unlocked, as between frames.
  void Fill(std::uint16_t colour) {
    BeginFrame(colour);
    EndFrame();
  }
  // Locks for itself, as RunOf does, so both are called with the buffer unlocked, the way Fill
  // leaves it.
  std::uint16_t At(int x, int row) {
    Renderer.hwfpBufferLock();
    const std::uint16_t p = Pixel(x, row);
    Renderer.hwfpBufferUnlock();
    return p;
  }
  // The first column of `row` that is not `colour`, or the width.
  int RunOf(int row, std::uint16_t colour) {
    Renderer.hwfpBufferLock();
    int x = 0;
    while (x < kWidth && Pixel(x, row) == colour) ++x;
    Renderer.hwfpBufferUnlock();
    return x;
  }
  // The bar's rows, top down: filled columns and what follows them.
  void ExpectBar(int filled) {
    const std::uint16_t red = Is565() ? 0xF800 : 0x7C00;
    const std::uint16_t light = Is565() ? 0xFC10 : 0x7E10;
    const std::uint16_t grey = Is565() ? 0x528A : 0x294A;
    for (int r = 0; r < 4; ++r) {
      // Rows 475 to 478 of 480; the bottom row is not part of the bar.
      const int row = kHeight - 5 + r;
      SCOPED_TRACE(row);
      const std::uint16_t bar = r == 1 ? light : red, rest = r == 1 ? grey : 0;
      EXPECT_EQ(RunOf(row, bar), filled);
      // A full bar has nothing after it, and column `filled` would lie outside the row.
      if (filled < kWidth) {
        EXPECT_EQ(At(filled, row), rest);
        EXPECT_EQ(At(kWidth - 1, row), rest);
      }
    }
  }
};

TEST_P(SoftwareLoading, BarFillsItsShareOfTheWidth) {
  // A total of 3 gives 640 / 3 = 213.3, cut to 213. Totals of zero or less show a full bar. The
  // last case comes to about 9e10 columns, too many for 32 bits, so the limit has to apply before
  // the conversion to an integer.
  struct Case {
    std::int32_t total, position, filled;
  } cases[] = {
      {10, 0, 0},  {10, 5, 320}, {10, 10, 640}, {10, 11, 640}, {10, -1, 0},
      {3, 1, 213}, {0, 0, 640},  {-3, 1, 640},  {7, 1000000000, 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " " << c.position);
    Fill(0x1111);
    Renderer.hwfpLoadingBarStart(c.total);
    Renderer.hwfpLoadingBarStep(c.position);
    EXPECT_EQ(SoftwareDriver.locked, 0);
    ExpectBar(c.filled);
    // Only its four rows.
    EXPECT_EQ(RunOf(kHeight - 6, 0x1111), kWidth);
    EXPECT_EQ(RunOf(kHeight - 1, 0x1111), kWidth);
  }
}

TEST_P(SoftwareLoading, SetupPassWithoutRendererShowsNoBar) {
  // Leaves a total of 4 behind, so the last check can tell that the later start with 100 changed
  // nothing.
  Renderer.hwfpLoadingBarStart(4);
  SoftwareDriver.NoLoadingBar = 1;
  Fill(0x1111);
  const std::uint64_t before = FrameHash();
  Renderer.hwfpLoadingBarStart(100);
  Renderer.hwfpLoadingBarStep(2);
  EXPECT_EQ(FrameHash(), before);
  EXPECT_EQ(SoftwareDriver.loading_bar_total, 4);
}

TEST_P(SoftwareLoading, LoadingScreenFillsBothBuffers) {
  TestPicture = MakePicture(Is565());
  SoftwareDriver.LoadingPicture = TestPicture.data();
  Fill(0x1111);
  Renderer.hwfpLoadingScreen();
  EXPECT_EQ(SoftwareDriver.locked, 0);
  Renderer.hwfpBufferLock();
  // Compared row by row, because the buffer's rows need not follow each other without a gap as the
  // picture's do.
  for (int row = 0; row < kHeight; ++row)
    ASSERT_EQ(std::memcmp(RenderGlobals.FrameRows[static_cast<std::size_t>(row)],
                          TestPicture.data() + row * kWidth, kWidth * 2),
              0)
        << row;
  Renderer.hwfpBufferUnlock();
  // Presented: the screen shows it too.
  ddraw::DDSURFACEDESC front;
  ASSERT_NE(ExLockFrontBuffer(&front), 0);
  const auto* shown = static_cast<const std::uint16_t*>(front.lpSurface);
  EXPECT_EQ(shown[0], TestPicture[0]);
  // lPitch counts bytes, hence the halving for 16-bit pixels. The point lies in the lighter
  // square.
  EXPECT_EQ(shown[200 * (front.lPitch / 2) + 300], TestPicture[200 * kWidth + 300]);
  ExUnlockFrontBuffer();

  // Without a picture the buffers are cleared.
  SoftwareDriver.LoadingPicture = nullptr;
  // Covers the old picture, so zeros afterwards can only come from the clearing.
  Fill(0x1111);
  Renderer.hwfpLoadingScreen();
  EXPECT_EQ(RunOf(0, 0), kWidth);
  EXPECT_EQ(RunOf(kHeight - 1, 0), kWidth);
}

// The session's picture is the screen's size; one of another size (a mode
// changed after it was built) would be read past its end row by row.
TEST_P(SoftwareLoading, PictureOfAnotherSizeIsNotCopied) {
  // A quarter of the pixels needed. The loading screen cannot see a size, so CurrentLoadingPicture
  // has to hold the picture back, and the screen is cleared instead.
  LoadingPictures.LoadingPicture.assign(320 * 240, 0x7777);
  SoftwareDriver.LoadingPicture = CurrentLoadingPicture();
  Fill(0x1111);
  Renderer.hwfpLoadingScreen();
  EXPECT_EQ(RunOf(kHeight - 1, 0), kWidth);
  // The right size is shown, so the zeros above came from the size and not from a picture that
  // never arrives.
  LoadingPictures.LoadingPicture.assign(kWidth * kHeight, 0x7777);
  SoftwareDriver.LoadingPicture = CurrentLoadingPicture();
  Renderer.hwfpLoadingScreen();
  EXPECT_EQ(RunOf(kHeight - 1, 0x7777), kWidth);
  LoadingPictures = LoadingPictureBlock{};
}

TEST_P(SoftwareLoading, GoldenFrame) {
  TestPicture = MakePicture(Is565());
  SoftwareDriver.LoadingPicture = TestPicture.data();
  Renderer.hwfpLoadingScreen();
  Renderer.hwfpLoadingBarStart(20);
  // 9 of 20 steps at 32 columns each fill 288 columns, over the picture drawn before.
  Renderer.hwfpLoadingBarStep(9);
  ExpectFrame(std::string("software_loading_") + PixelFormatName(GetParam()),
              GetParam() == PIXEL_FORMAT_565 ? 0x36181E9FE7499605ull : 0x83C8A47043692D45ull);
}

INSTANTIATE_TEST_SUITE_P(Formats, SoftwareLoading,
                         testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555),
                         [](const auto& p) { return PixelFormatName(p.param); });

}  // namespace
