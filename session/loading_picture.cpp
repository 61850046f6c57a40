/*
 * Resizes a 640x480 16-bit picture to the screen by area averaging: each screen pixel maps back to
 * a rectangle of the source, and each channel is summed by the share of every source pixel
 * covered, then divided by the rectangle's area. BuildLoadingPicture runs this over the whole
 * screen and puts the result in the shared picture in place of its source. The screen size and
 * pixel format must therefore be set first, and a second run at a screen size other than 640x480
 * empties the picture.
 */
#include "session/loading_picture.h"

#include <cmath>

#include "session/match_session.h"

namespace {

constexpr float kNoWeight = 1e-8f;

// Each maximum serves both as the mask that isolates a channel and as its ceiling after averaging.
// Blue sits in the lowest bits and needs no shift.
struct Channels {
  int red_shift, green_shift;
  std::uint32_t red_max, green_max, blue_max;
};
constexpr Channels k555{10, 5, 31, 31, 31};
constexpr Channels k565{11, 5, 31, 63, 31};

// How much of the source pixel [p, p + 1) lies in [low, high).
float Covered(int p, float low, float high) {
  const float from = std::max(static_cast<float>(p), low);
  const float to = std::min(static_cast<float>(p + 1), high);
  return to > from ? to - from : 0.0f;
}

// A channel's weighted sum over the area, truncated; never past its top,
// which a sum a rounding step over the area would reach into the next.
std::uint32_t Average(float sum, float area, std::uint32_t max) {
  const float value = sum / area;
  // Written as a negation so that NaN also gives 0 and never reaches the cast.
  if (!(value > 0.0f)) return 0;
  const auto channel = static_cast<std::uint32_t>(value);
  return channel < max ? channel : max;
}

std::uint16_t Resample(const Channels& c, const std::uint16_t* source, float x0, float x1, float y0,
                       float y1, float area) {
  // Rounding can push an edge just past the picture, so the bounds are clamped before they index
  // the source.
  const int left = std::max(static_cast<int>(std::floor(x0)), 0);
  const int right = std::min(static_cast<int>(std::ceil(x1)), kLoadingSourceWidth);
  const int top = std::max(static_cast<int>(std::floor(y0)), 0);
  const int bottom = std::min(static_cast<int>(std::ceil(y1)), kLoadingSourceHeight);
  float red = 0.0f, green = 0.0f, blue = 0.0f;
  for (int y = top; y < bottom; ++y) {
    const float wy = Covered(y, y0, y1);
    for (int x = left; x < right; ++x) {
      // At 512 wide, screen column 1 spans 1.25 to 2.5: source column 1 weighs 0.75 and column 2
      // weighs 0.5.
      const float weight = Covered(x, x0, x1) * wy;
      if (weight <= kNoWeight) continue;
      const std::uint32_t colour = source[y * kLoadingSourceWidth + x];
      red += static_cast<float>((colour >> c.red_shift) & c.red_max) * weight;
      green += static_cast<float>((colour >> c.green_shift) & c.green_max) * weight;
      blue += static_cast<float>(colour & c.blue_max) * weight;
    }
  }
  return static_cast<std::uint16_t>(Average(red, area, c.red_max) << c.red_shift |
                                    Average(green, area, c.green_max) << c.green_shift |
                                    Average(blue, area, c.blue_max));
}

}  // namespace

std::uint16_t ResamplePixel555(const std::uint16_t* source, float x0, float x1, float y0, float y1,
                               float area) {
  return Resample(k555, source, x0, x1, y0, y1, area);
}

std::uint16_t ResamplePixel565(const std::uint16_t* source, float x0, float x1, float y0, float y1,
                               float area) {
  return Resample(k565, source, x0, x1, y0, y1, area);
}

void BuildLoadingPicture() {
  std::vector<std::uint16_t>& picture = LoadingPictures.LoadingPicture;
  const int w = RenderGlobals.ScreenWidth, h = RenderGlobals.ScreenHeight;
  if (picture.size() != static_cast<std::size_t>(kLoadingSourceWidth * kLoadingSourceHeight) ||
      w <= 0 || h <= 0) {
    picture.clear();
    return;
  }
  // Any format other than 5:6:5 is read as 5:5:5.
  const bool is565 = MatchSetup.FrontEndPixelFormat == PIXEL_FORMAT_565;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Source pixels per screen pixel, the same for all: 1.5625 at 512x384.
  const float area = 307200.0f / (fw * fh);
  // A separate buffer, because the source is read until the last pixel is built.
  std::vector<std::uint16_t> built(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int j = 0; j < h; ++j) {
    const float y0 = static_cast<float>(j) * 480.0f / fh;
    const float y1 = static_cast<float>(j + 1) * 480.0f / fh;
    for (int i = 0; i < w; ++i) {
      const float x0 = static_cast<float>(i) * 640.0f / fw;
      const float x1 = static_cast<float>(i + 1) * 640.0f / fw;
      built[static_cast<std::size_t>(j) * static_cast<std::size_t>(w) + static_cast<std::size_t>(i)] =
          is565 ? ResamplePixel565(picture.data(), x0, x1, y0, y1, area)
                : ResamplePixel555(picture.data(), x0, x1, y0, y1, area);
    }
  }
  picture.swap(built);
}

void FreeLoadingPicture() { LoadingPictures.LoadingPicture = {}; }
