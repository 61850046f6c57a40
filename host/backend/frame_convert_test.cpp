// The conversions of a presented frame against the pixel-at-a-time one they
// replace: every layout, row lengths around the groups the fast loops take,
// rows that start anywhere, and every value of the 16-bit layouts.
#include "host/backend/frame_convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/backend/frame_convert_test_support.h"

namespace host {
namespace {

// A frame of seeded bytes, its rows padded, its first pixel `offset` bytes
// into its memory.
struct TestFrame {
  std::vector<std::uint8_t> memory;
  std::uint8_t palette[256][4] = {};
  FrameImage image;

  TestFrame(PixelLayout layout, int width, int height, int offset, bool with_palette,
            std::uint32_t seed) {
    const int pitch = width * BytesPerPixel(layout) + 5;
    memory.resize(static_cast<std::size_t>(offset + pitch * height + 8));
    for (std::uint8_t& b : memory) {
      seed = seed * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(seed >> 16);
    }
    for (auto& entry : palette)
      for (std::uint8_t& b : entry) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
      }
    image = FrameImage{memory.data() + offset, width, height, pitch, layout,
                       with_palette ? palette : nullptr};
  }
};

constexpr PixelLayout kLayouts[] = {PixelLayout::Indexed8, PixelLayout::Rgb565,
                                    PixelLayout::Rgb555, PixelLayout::Rgb888,
                                    PixelLayout::Xrgb8888};
constexpr int kWidths[] = {1, 2, 7, 8, 9, 15, 16, 17, 255, 256, 257, 640};

std::string Describe(PixelLayout layout, int width, int offset, bool palette) {
  return "layout " + std::to_string(static_cast<int>(layout)) + ", width " +
         std::to_string(width) + ", offset " + std::to_string(offset) +
         (palette ? ", palette" : "");
}

template <class Check>
void ForEachFrame(Check check) {
  std::uint32_t seed = 1;
  for (PixelLayout layout : kLayouts)
    for (int width : kWidths)
      for (int offset : {0, 1})
        for (bool palette : {false, true}) {
          if (palette && layout != PixelLayout::Indexed8) continue;
          SCOPED_TRACE(Describe(layout, width, offset, palette));
          check(TestFrame(layout, width, 3, offset, palette, ++seed));
        }
}

// Into a texture whose rows are longer than the frame's: the pixels the
// first conversion gave, and nothing written past a row's end.
TEST(FrameConvert, IntoATextureEveryLayoutGivesTheFirstConversionsPixels) {
  ForEachFrame([](const TestFrame& f) {
    const RgbFrame want = frame_reference::Convert(f.image);
    const int stride = f.image.width + 3;
    std::vector<std::uint32_t> texture(static_cast<std::size_t>(stride) * f.image.height,
                                       0xDEADBEEFu);
    ConvertFrameInto(f.image, texture.data(), static_cast<std::ptrdiff_t>(stride) * 4);
    for (int y = 0; y < f.image.height; ++y)
      for (int x = 0; x < stride; ++x) {
        const std::uint32_t got = texture[static_cast<std::size_t>(y * stride + x)];
        if (x < f.image.width)
          ASSERT_EQ(got, want.pixels[static_cast<std::size_t>(y * f.image.width + x)])
              << x << "," << y;
        else
          ASSERT_EQ(got, 0xDEADBEEFu) << x << "," << y;
      }
    RgbFrame held;
    ASSERT_TRUE(ConvertFrame(f.image, held));
    EXPECT_EQ(held.pixels, want.pixels);
  });
}

TEST(FrameConvert, EveryValueOfTheSixteenBitLayoutsGivesTheFirstConversionsPixel) {
  std::vector<std::uint16_t> all(65536);
  for (std::uint32_t v = 0; v < all.size(); ++v) all[v] = static_cast<std::uint16_t>(v);
  for (PixelLayout layout : {PixelLayout::Rgb565, PixelLayout::Rgb555}) {
    const FrameImage image{all.data(), 256, 256, 512, layout, nullptr};
    std::vector<std::uint32_t> texture(65536);
    ConvertFrameInto(image, texture.data(), 256 * 4);
    EXPECT_EQ(texture, frame_reference::Convert(image).pixels);
  }
}

// The file a frame makes: the bytes the first backend wrote, an empty frame
// a header alone.
TEST(FrameConvert, AFramesFileHasTheBytesTheFirstWriterGave) {
  ForEachFrame([](const TestFrame& f) {
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(EncodeTga(f.image, file));
    EXPECT_EQ(std::string(file.begin(), file.end()), frame_reference::Tga(f.image));
  });
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(EncodeTga(FrameImage{}, file));
  EXPECT_EQ(std::string(file.begin(), file.end()), frame_reference::Tga(FrameImage{}));
}

}  // namespace
}  // namespace host
