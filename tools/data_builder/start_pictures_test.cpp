#include "tools/data_builder/start_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/front_end_graphics.h"
#include "frontend/front_end_state.h"
#include "host/testkit/testkit.h"

namespace data_builder {
namespace {

struct Channels {
  int r, g, b;
};
Channels Of(std::uint16_t p) { return {p >> 10 & 31, p >> 5 & 31, p & 31}; }

// The share of pixels in rows y0..y1 for which `test` holds.
template <typename Test>
int SharePercent(const std::vector<std::uint16_t>& pixels, int y0, int y1, Test test) {
  int hits = 0, all = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = 0; x < kStartPictureWidth; ++x, ++all)
      if (test(Of(pixels[static_cast<std::size_t>(y * kStartPictureWidth + x)]))) ++hits;
  return hits * 100 / all;
}

// Each installed picture is the TGA the front end reads (16-bit pixels from
// byte 18, top row first) and shows what it should: the name in gold over
// the title's rows, the floodlit pitch's grass along the bottom.
TEST(StartPictures, EachIsInstalledAsItsTgaAndShowsTheNameOverThePitch) {
  testkit::ScopedCurrentDir in_game(testkit::GameDir());
  const char* game_paths[4] = {"data\\qzm_load.tga", "data\\kq3_load.tga", "data\\pvr_load.tga",
                               "data\\cop_load.tga"};
  std::vector<std::uint16_t> first;
  for (int i = 0; i < 4; ++i) {
    const StartPictureFile& file = kStartPictureFiles[i];
    SCOPED_TRACE(file.path);
    std::string bytes;
    ASSERT_TRUE(testkit::ReadFile(testkit::GameDir() + "/" + file.path, bytes));
    ASSERT_EQ(bytes.size(), kTgaHeaderBytes + 640u * 480u * 2u);
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(static_cast<unsigned char>(bytes[12]) | static_cast<unsigned char>(bytes[13]) << 8, 640);
    EXPECT_EQ(static_cast<unsigned char>(bytes[14]) | static_cast<unsigned char>(bytes[15]) << 8, 480);
    EXPECT_EQ(bytes[16], 16);
    EXPECT_EQ(static_cast<unsigned char>(bytes[17]), kTgaTopFirst);

    FrontEndState.FrontEndPixel565 = 0;
    const std::vector<std::uint16_t> read = LoadFrontEndPicture(game_paths[i]);
    std::vector<std::uint16_t> drawn;
    std::string error;
    ASSERT_TRUE(DrawStartPicture(file.picture, drawn, error)) << error;
    EXPECT_EQ(read, drawn);

    const int gold = SharePercent(drawn, 40, 120, [](Channels c) {
      return c.r >= 24 && c.g >= 14 && c.b <= 14 && c.r > c.b + 8;
    });
    EXPECT_GT(gold, 10) << "the name's letters";
    const int grass = SharePercent(drawn, 400, 470, [](Channels c) {
      return c.g > c.r + 4 && c.g > c.b + 4;
    });
    EXPECT_GT(grass, 90) << "the pitch";
    if (i == 0) first = drawn;
    else EXPECT_NE(drawn, first) << "each picture its own";
  }
}

}  // namespace
}  // namespace data_builder
