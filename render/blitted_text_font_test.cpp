// The front end's kind of font drawn into the software renderer's back
// buffer: glyphs blitted from a small picture at their screen size, the
// helpers' baseline 12 pixels above the y given, the colour not used.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/blitters.h"
#include "render/software_frame_test_support.h"
#include "render/text_font.h"
#include "render/text_font_test_support.h"

namespace {

using namespace font_test;

constexpr std::int32_t kPictureId = 3;
constexpr int kPictureRows = 16;
constexpr std::uint16_t kBackground = 0x18E3;
// An "A" 5 wide and a "B" 4 wide, side by side from texel (0, 0); each
// letter's own pixel values, 0 around them.
constexpr const char* kLetterRows[6] = {".#...###.", "#.#..#..#", "#.#..###.",
                                         "###..#..#", "#.#..#..#", "#.#..###."};

std::vector<std::uint16_t> Picture;
std::unique_ptr<BlittedTextFont> Font;

std::uint16_t Ink(int x, int y) { return static_cast<std::uint16_t>(0x8000 | (y << 8) | x); }

void MakePicture() {
  Picture.assign(kFontPictureWidth * kPictureRows, 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; kLetterRows[y][x] != '\0'; ++x)
      if (kLetterRows[y][x] == '#')
        Picture[static_cast<std::size_t>(y * kFontPictureWidth + x)] = Ink(x, y);
}

class BlittedFontFrame : public SoftwareFrameTest {
 protected:
  void SetUp() override {
    SoftwareFrameTest::SetUp();
    folder_ = std::make_unique<FontFolder>();
    folder_->WriteTexts("fetext", {Glyphs("AB"), Glyphs("B A")});
    std::vector<GlyphRect> table = PlainTable();
    table[Letter('A')] = {0, 0, 3, 6};
    table[Letter('B')] = {5, 0, 4, 6};
    table[kSpaceGlyph] = {20, 8, 4, 6};  // all 0
    table[Letter('E')] = {24, 8, 6, 6};
    const std::string name = folder_->WriteTable("blit", table);
    MakePicture();
    pictures_[kPictureId] = {Picture.data(), static_cast<std::uint32_t>(Picture.size())};
    Font = std::make_unique<BlittedTextFont>("fetext");
    Font->Pictures = pictures_;
    ASSERT_EQ(Font->AddPage(kPictureId, name.c_str(), false), 0);
    OpenSoftware(PIXEL_FORMAT_565);
    BeginFrame(kBackground);
    SetBlitTarget(RenderGlobals.FrameRows[0], RenderGlobals.ScreenPitch, 0, 0, kWidth, kHeight);
  }
  void TearDown() override {
    Font.reset();
    BlitTarget = {};
    SoftwareFrameTest::TearDown();
    folder_.reset();
  }

  // Where the frame from (x, top) differs from the picture's `columns` x 6
  // texels at (u, 0) blitted over the background; empty when it does not.
  std::string Differences(int x, int top, int u, int columns) {
    std::string out;
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < columns; ++c) {
        const std::uint16_t source = Picture[static_cast<std::size_t>(r * kFontPictureWidth + u + c)];
        const std::uint16_t want = source != 0 ? source : kBackground;
        if (Pixel(x + c, top + r) != want)
          out += "(" + std::to_string(c) + "," + std::to_string(r) + ") ";
      }
    return out;
  }

  std::unique_ptr<FontFolder> folder_;
  FontPictureView pictures_[kPictureId + 1] = {};
};

TEST_F(BlittedFontFrame, GlyphsAreCopiedExactlyAboveTheBaselineWhateverTheColour) {
  DrawTextIdAt(Font.get(), 0, 100, 62, 0);
  // "A" from x 100 (3 wide), then "B" from 103, both from row 62 - 12.
  EXPECT_EQ(Differences(100, 50, 0, 3), "");
  EXPECT_EQ(Differences(103, 50, 5, 4), "");
  EXPECT_EQ(Pixel(101, 50), Ink(1, 0));
  EXPECT_EQ(Pixel(100, 50), kBackground) << "a 0 texel keeps the frame";
  for (int x = 98; x < 110; ++x) {
    EXPECT_EQ(Pixel(x, 49), kBackground) << x;
    EXPECT_EQ(Pixel(x, 56), kBackground) << x;
  }
  EXPECT_EQ(Pixel(107, 51), kBackground);

  // Another colour draws the same pixels: the colour lives in the picture.
  Font->Colour = 0xFF0000;
  DrawTextIdAt(Font.get(), 0, 300, 212, 0);
  EXPECT_EQ(Differences(300, 200, 0, 3), "");
  EXPECT_EQ(Differences(303, 200, 5, 4), "");

  // A space between the letters: its 4 pixels (0 in the picture here) and
  // half an 'E' (3) move "A" on.
  DrawTextIdAt(Font.get(), 1, 100, 112, 0);
  EXPECT_EQ(Differences(100, 100, 5, 4), "");
  EXPECT_EQ(Differences(100 + 4 + 4 + 3, 100, 0, 3), "");
  ExpectFrame("blitted_text_font", 0x327B821BC76F1291ull);
}

}  // namespace
