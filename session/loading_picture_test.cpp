// The loading picture: the front end's 640x480 picture at the match's
// screen size.
#include "session/loading_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "session/match_session.h"

namespace {

constexpr std::size_t kSourcePixels = 640 * 480;

class LoadingPictureTest : public ::testing::Test {
 protected:
  void TearDown() override {
    LoadingPictures = LoadingPictureBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    MatchSetup = MatchSetupBlock{};
  }
  void Build(int width, int height, std::int32_t front_end_format) {
    RenderGlobals.ScreenWidth = width;
    RenderGlobals.ScreenHeight = height;
    MatchSetup.FrontEndPixelFormat = front_end_format;
    BuildLoadingPicture();
  }
};

// Every pixel a colour of its own place: no two neighbours alike.
std::vector<std::uint16_t> Pattern() {
  std::vector<std::uint16_t> picture(kSourcePixels);
  for (std::size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<std::uint16_t>(i * 2654435761u >> 7);
  return picture;
}

TEST_F(LoadingPictureTest, AtTheFrontEndsOwnSizeThePictureStaysAsItIs) {
  for (std::int32_t format : {PIXEL_FORMAT_555, PIXEL_FORMAT_565}) {
    std::vector<std::uint16_t> source = Pattern();
    // 5:5:5 has no 16th bit to keep.
    if (format == PIXEL_FORMAT_555)
      for (std::uint16_t& p : source) p &= 0x7FFF;
    LoadingPictures.LoadingPicture = source;
    Build(640, 480, format);
    EXPECT_TRUE(LoadingPictures.LoadingPicture == source) << format;
  }
}

// At 320x240 each pixel is the mean of its four, every channel truncated
// on its own; the layout is the front end's.
TEST_F(LoadingPictureTest, AtHalfSizeEachPixelAveragesFour) {
  struct Case {
    std::int32_t format;
    std::uint16_t a, b, c, d, mean;
  };
  const Case cases[] = {
      // 5:6:5: red 31,0,0,0 -> 7; green 63,63,0,0 -> 31; blue 1,2,3,4 -> 2
      {PIXEL_FORMAT_565, 0xF800 | 0x07E0 | 1, 0x07E0 | 2, 3, 4, 7 << 11 | 31 << 5 | 2},
      // 5:5:5: red 31 in all four stays 31; green 31,31,31,0 -> 23
      {PIXEL_FORMAT_555, 0x7C00 | 0x03E0, 0x7C00 | 0x03E0, 0x7C00 | 0x03E0, 0x7C00,
       31 << 10 | 23 << 5},
  };
  for (const Case& c : cases) {
    std::vector<std::uint16_t> source(kSourcePixels);
    for (std::size_t y = 0; y < 480; ++y)
      for (std::size_t x = 0; x < 640; ++x)
        source[y * 640 + x] = y % 2 == 0 ? (x % 2 == 0 ? c.a : c.b) : (x % 2 == 0 ? c.c : c.d);
    LoadingPictures.LoadingPicture = source;
    Build(320, 240, c.format);
    ASSERT_EQ(LoadingPictures.LoadingPicture.size(), 320u * 240u);
    EXPECT_EQ(LoadingPictures.LoadingPicture[0], c.mean) << c.format;
    EXPECT_EQ(LoadingPictures.LoadingPicture[320 * 240 - 1], c.mean) << c.format;
    EXPECT_EQ(CurrentLoadingPicture(), LoadingPictures.LoadingPicture.data());
  }
}

// At 512x384 a pixel covers parts of its neighbours: a plain picture stays
// plain, full channels included, and a line of white across it spreads as
// far as it covers.
TEST_F(LoadingPictureTest, AtTheMatchsSizeColoursKeepTheirLevels) {
  std::vector<std::uint16_t> source(kSourcePixels, 0xFFFF);
  LoadingPictures.LoadingPicture = source;
  Build(512, 384, PIXEL_FORMAT_565);
  ASSERT_EQ(LoadingPictures.LoadingPicture.size(), 512u * 384u);
  for (std::uint16_t p : LoadingPictures.LoadingPicture) ASSERT_EQ(p, 0xFFFF);

  // Source column 0 blue 31, the rest black: destination column 0 covers
  // columns 0 and a quarter of 1: 31 / 1.25 = 24.8 -> 24.
  source.assign(kSourcePixels, 0);
  for (std::size_t y = 0; y < 480; ++y) source[y * 640] = 31;
  LoadingPictures.LoadingPicture = source;
  Build(512, 384, PIXEL_FORMAT_565);
  EXPECT_EQ(LoadingPictures.LoadingPicture[0], 24);
  EXPECT_EQ(LoadingPictures.LoadingPicture[1], 0);
}

TEST_F(LoadingPictureTest, WithoutAFrontEndPictureNoneIsBuilt) {
  for (std::size_t size : {std::size_t{0}, std::size_t{512 * 384}, kSourcePixels - 1}) {
    LoadingPictures.LoadingPicture.assign(size, 0x1234);
    Build(512, 384, PIXEL_FORMAT_565);
    EXPECT_TRUE(LoadingPictures.LoadingPicture.empty()) << size;
    EXPECT_EQ(CurrentLoadingPicture(), nullptr);
  }
}

}  // namespace
