// Laying a display mode's picture into a window of any size, and a window's
// point back onto the picture.
#include "host/backend/picture_fit.h"

#include <gtest/gtest.h>

namespace host {
namespace {

struct FitCase {
  int picture_width, picture_height, output_width, output_height;
  PictureArea want;
};

TEST(PictureFit, APictureFillsTheOutputAsFarAsItsShapeAllowsCentred) {
  const FitCase cases[] = {
      {512, 384, 640, 480, {0, 0, 640, 480}},       // the same shape: no border
      {512, 384, 1280, 960, {0, 0, 1280, 960}},     // a match in the default window
      {640, 480, 1920, 1080, {240, 0, 1440, 1080}}, // a wide screen: borders left and right
      {512, 384, 800, 480, {80, 0, 640, 480}},
      {640, 480, 640, 800, {0, 160, 640, 480}},     // a tall window: borders above and below
      {640, 480, 641, 481, {0, 0, 641, 480}},       // the width sets the scale, rounded down
      {512, 384, 1, 1, {0, 0, 1, 1}},
      {512, 384, 0, 480, {0, 0, 0, 0}},             // a window with no room
  };
  for (const FitCase& c : cases) {
    const PictureArea got =
        FitPicture(c.picture_width, c.picture_height, c.output_width, c.output_height);
    EXPECT_EQ(got.x, c.want.x) << c.output_width << "x" << c.output_height;
    EXPECT_EQ(got.y, c.want.y) << c.output_width << "x" << c.output_height;
    EXPECT_EQ(got.width, c.want.width) << c.output_width << "x" << c.output_height;
    EXPECT_EQ(got.height, c.want.height) << c.output_width << "x" << c.output_height;
  }
}

// 512x384 in 800x480 lies at 80..719 scaled by 1.25; the borders take the
// picture's edge.
TEST(PictureFit, AWindowsPointMapsBackOntoThePicture) {
  const PictureArea area = FitPicture(512, 384, 800, 480);
  const int points[][4] = {{80, 0, 0, 0},       {719, 479, 511, 383}, {400, 240, 256, 192},
                           {84, 4, 3, 3},       {85, 5, 4, 4},        {10, 240, 0, 192},
                           {790, -20, 511, 0},  {-500, 900, 0, 383}};
  for (const auto& p : points) {
    int x = -1, y = -1;
    OutputToPicture(area, 512, 384, p[0], p[1], x, y);
    EXPECT_EQ(x, p[2]) << p[0] << "," << p[1];
    EXPECT_EQ(y, p[3]) << p[0] << "," << p[1];
  }
}

TEST(PictureFit, TheFirstWindowIsTheLargestWholeMultipleOf640x480ThatFits) {
  const int cases[][4] = {{1920, 1040, 1280, 960}, {2560, 1400, 1280, 960}, {3840, 2100, 2560, 1920},
                          {1024, 768, 640, 480},   {1280, 959, 640, 480},   {800, 400, 640, 480}};
  for (const auto& c : cases) {
    int width = 0, height = 0;
    DefaultWindowSize(c[0], c[1], width, height);
    EXPECT_EQ(width, c[2]) << c[0] << "x" << c[1];
    EXPECT_EQ(height, c[3]) << c[0] << "x" << c[1];
  }
}

}  // namespace
}  // namespace host
