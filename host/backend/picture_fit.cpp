/*
 * Fits a picture into an output in whole numbers and maps output points back. OutputToPicture
 * needs the area FitPicture gave for the same picture size. Nothing is kept between calls.
 */
#include "host/backend/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace host {

PictureArea FitPicture(int picture_width, int picture_height, int output_width,
                       int output_height) {
  PictureArea area;
  if (picture_width <= 0 || picture_height <= 0 || output_width <= 0 || output_height <= 0)
    return area;
  // Whichever side meets the output's first sets the scale.
  const std::int64_t across = std::int64_t{output_width} * picture_height;
  const std::int64_t down = std::int64_t{output_height} * picture_width;
  // 512x384 in 800x480 gives 307200 across and 245760 down, so the height sets the scale: 245760 /
  // 384 is 640 wide, at x 80.
  if (across <= down) {
    area.width = output_width;
    area.height = static_cast<int>(across / picture_width);
  } else {
    area.width = static_cast<int>(down / picture_height);
    area.height = output_height;
  }
  // A very flat or narrow picture can round down to 0.
  area.width = std::max(area.width, 1);
  area.height = std::max(area.height, 1);
  area.x = (output_width - area.width) / 2;
  area.y = (output_height - area.height) / 2;
  return area;
}

namespace {

int ToPicture(int at, int start, int length, int picture_length) {
  if (length <= 0 || picture_length <= 0) return 0;
  // Multiplying first keeps the fraction: 85 in that area gives 5 * 512 / 640 = 4.
  const std::int64_t scaled = (std::int64_t{at} - start) * picture_length / length;
  return static_cast<int>(std::clamp<std::int64_t>(scaled, 0, picture_length - 1));
}

}  // namespace

void OutputToPicture(const PictureArea& area, int picture_width, int picture_height, int x, int y,
                     int& picture_x, int& picture_y) {
  picture_x = ToPicture(x, area.x, area.width, picture_width);
  picture_y = ToPicture(y, area.y, area.height, picture_height);
}

void DefaultWindowSize(int desktop_width, int desktop_height, int& width, int& height) {
  constexpr int kBaseWidth = 640, kBaseHeight = 480;
  // 1920x1040 gives min(3, 2) = 2.
  const int scale = std::max(1, std::min(desktop_width / kBaseWidth, desktop_height / kBaseHeight));
  width = kBaseWidth * scale;
  height = kBaseHeight * scale;
}

}  // namespace host
