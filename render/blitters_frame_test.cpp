// Glyphs, sprites and debug text drawn into the software renderer's locked
// back buffer in each pixel format, checked as whole frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/blitters.h"
#include "render/debug_text.h"
#include "render/software_frame_test_support.h"

namespace {

class BlitFrame : public SoftwareFrameTest, public testing::WithParamInterface<std::int32_t> {
 protected:
  void TearDown() override {
    BlitTarget = {};
    DebugText = {};
    SoftwareFrameTest::TearDown();
  }
  std::uint16_t Rgb(int r, int g, int b) const {
    if (GetParam() == PIXEL_FORMAT_565)
      return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
    return static_cast<std::uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
  }
  // A glyph picture of eight 24x24 rings, shaded from the top down.
  std::vector<std::uint16_t> Rings() const {
    std::vector<std::uint16_t> picture(256 * 24);
    for (int k = 0; k < 8; ++k)
      for (int v = 0; v < 24; ++v)
        for (int u = 0; u < 24; ++u) {
          const int dx = 2 * u - 23, dy = 2 * v - 23, d = dx * dx + dy * dy;
          if (d < 120 - 10 * k || d > 520) continue;
          picture[static_cast<std::size_t>(v * 256 + k * 32 + u)] =
              Rgb(255 - 24 * k, 40 + 8 * v, 30 * k);
        }
    return picture;
  }
  // A 64x32 sprite: a diagonal band with a hole of 0 pixels in every other
  // cell, so pairs and single pixels are keyed out.
  std::vector<std::uint16_t> Band() const {
    std::vector<std::uint16_t> sprite(64 * 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) {
        if ((x + 2 * y) % 24 < 5 || ((x / 3 + y / 3) % 2 == 0 && x % 3 == 1)) continue;
        sprite[static_cast<std::size_t>(y * 64 + x)] = Rgb(4 * x, 200 - 4 * y, 90);
      }
    return sprite;
  }
};

TEST_P(BlitFrame, GoldenFrameOfGlyphsSpritesAndDebugText) {
  OpenSoftware(GetParam());
  BeginFrame(Rgb(20, 30, 70));
  SetBlitTarget(RenderGlobals.FrameRows[0], RenderGlobals.ScreenPitch, 32, 24, 608, 456);
  const std::vector<std::uint16_t> rings = Rings();
  for (int k = 0; k < 8; ++k) {
    BlitGlyph16(rings.data(), 60 + 70 * k, 60, 32 * k, 0, 24, 24);
    BlitGlyph16(rings.data(), 20 + 4 * k, 120 + 30 * k, 32 * k, 4, 24, 20);  // cut at x0
    BlitGlyph16(rings.data(), 590 + 3 * k, 120 + 30 * k, 32 * k, 0, 24, 24);  // cut at x1
  }
  BlitGlyph16(rings.data(), 300, 12, 0, 0, 24, 24);   // cut at y0
  BlitGlyph16(rings.data(), 340, 440, 32, 0, 24, 24);  // cut at y1
  const std::vector<std::uint16_t> band = Band();
  const int places[][2] = {{100, 150}, {180, 170}, {260, 190}, {10, 300},  {570, 320},
                           {300, 5},   {400, 440}, {120, 380}, {23, 456}, {608, 200}};
  for (const auto& p : places) BlitSprite16(p[0], p[1], 64, 32, band.data());
  BlitSprite16(200, 250, 63, 17, band.data());  // odd width

  DebugText.Foreground = Rgb(255, 255, 255);
  std::string all;
  for (int code = 32; code < 128; ++code) all += static_cast<char>(code);
  DrawDebugString(40, 160, all.substr(0, 48).c_str());
  DrawDebugString(40, 170, all.substr(48).c_str());
  DrawDebugString(40, 184, "the quick brown fox: 0123456789");
  for (int code = 'a'; code <= 'z'; ++code) DrawDebugChar16(40 + 4 * (code - 'a'), 208, code);
  DebugText.Transparent = 0;
  DebugText.Background = Rgb(0, 0, 0);
  DebugText.Foreground = Rgb(255, 230, 0);
  DrawDebugString(40, 196, "FPS:");
  DrawDebugFloat(56, 196, 27.25f);
  DrawDebugNumber(120, 196, -640);
  EndFrame();
  ExpectFrame(std::string("blit_frame_") + PixelFormatName(GetParam()),
              GetParam() == PIXEL_FORMAT_565 ? 0xDFE39F2BAC24BF9Dull : 0xA969672B6E3971D6ull);
}

INSTANTIATE_TEST_SUITE_P(Formats, BlitFrame, testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555),
                         [](const auto& p) { return PixelFormatName(p.param); });

}  // namespace
