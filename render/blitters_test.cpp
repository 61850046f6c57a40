#include "render/blitters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A 48x24 target, 56 pixels a row, with the window x 4..19, y 2..11; every
// pixel starts as a sentinel that no source holds.
constexpr int kTargetWidth = 48, kTargetHeight = 24, kStride = 56;
constexpr int kX0 = 4, kY0 = 2, kX1 = 20, kY1 = 12;
constexpr std::uint16_t kSentinel = 0xAAAA;

class BlitterTest : public testing::Test {
 protected:
  void SetUp() override {
    target_.assign(kStride * kTargetHeight, kSentinel);
    SetBlitTarget(target_.data(), kStride * 2, kX0, kY0, kX1, kY1);
  }
  void TearDown() override { BlitTarget = {}; }

  std::uint16_t At(int x, int y) const {
    return target_[static_cast<std::size_t>(y * kStride + x)];
  }
  int Changed() const {
    int n = 0;
    for (std::uint16_t p : target_) n += p != kSentinel;
    return n;
  }
  // Every pixel is the source pixel when it lies in the window and in the
  // w x h rectangle at (x, y) and is not 0; otherwise the sentinel.
  template <typename Source>
  void ExpectBlitted(int x, int y, int w, int h, Source source) {
    for (int ty = 0; ty < kTargetHeight; ++ty)
      for (int tx = 0; tx < kStride; ++tx) {
        std::uint16_t want = kSentinel;
        const bool in_window = tx >= kX0 && tx < kX1 && ty >= kY0 && ty < kY1;
        const bool in_rect = tx >= x && tx < x + w && ty >= y && ty < y + h;
        if (in_window && in_rect && source(tx - x, ty - y) != 0) want = source(tx - x, ty - y);
        ASSERT_EQ(At(tx, ty), want) << "at " << tx << "," << ty;
      }
  }

  std::vector<std::uint16_t> target_;
};

// A pixel of column c, row r of a source: zeros in every pair shape (both,
// first only, second only) along each row.
std::uint16_t PatternPixel(int c, int r) {
  if (c % 5 == 0 || (c + r) % 7 == 0) return 0;
  return static_cast<std::uint16_t>(0x100 * (r + 1) + c + 1);
}

struct Placement {
  const char* what;
  int x, y, w, h;
  int drawn;  // pixels of the window covered (zeros included)
};

// Positions at every edge of the window, for a 7x5 rectangle unless said.
const Placement kPlacements[] = {
    {"inside", 8, 4, 7, 5, 35},
    {"wholly left", -4, 4, 7, 5, 0},
    {"right edge just touching x0", kX0 - 7, 4, 7, 5, 0},
    {"one column over x0", kX0 - 6, 4, 7, 5, 5},
    {"across the right edge", kX1 - 3, 4, 7, 5, 15},
    {"first column at x1 - 1", kX1 - 1, 4, 7, 5, 5},
    {"first column at x1", kX1, 4, 7, 5, 0},
    {"bottom edge just touching y0", 8, kY0 - 5, 7, 5, 0},
    {"across the top", 8, kY0 - 3, 7, 5, 14},
    {"across the bottom", 8, kY1 - 2, 7, 5, 14},
    {"first row at y1", 8, kY1, 7, 5, 0},
    {"over every edge", kX0 - 3, kY0 - 2, 24, 16, 160},
    {"one pixel wide", 9, 4, 1, 5, 5},
    {"even width", 8, 4, 8, 3, 24},
};

TEST_F(BlitterTest, GlyphsAreClippedToTheWindowAndSkipZero) {
  // A glyph picture of 256 pixels a row; the rectangle is read at (u, v).
  constexpr int kU = 30, kV = 3;
  std::vector<std::uint16_t> picture(256 * 32);
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 256; ++c)
      picture[static_cast<std::size_t>(r * 256 + c)] = PatternPixel(c - kU, r - kV);
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.what);
    SetUp();
    BlitGlyph16(picture.data(), p.x, p.y, kU, kV, p.w, p.h);
    ExpectBlitted(p.x, p.y, p.w, p.h, PatternPixel);
  }
}

TEST_F(BlitterTest, SpritesAreClippedToTheWindowAndSkipZero) {
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.what);
    SetUp();
    std::vector<std::uint16_t> sprite(static_cast<std::size_t>(p.w * p.h));
    for (int r = 0; r < p.h; ++r)
      for (int c = 0; c < p.w; ++c)
        sprite[static_cast<std::size_t>(r * p.w + c)] = PatternPixel(c, r);
    BlitSprite16(p.x, p.y, p.w, p.h, sprite.data());
    ExpectBlitted(p.x, p.y, p.w, p.h, PatternPixel);
    // The coverage the table states, so a broken reference cannot pass.
    int covered = 0;
    for (int y = kY0; y < kY1; ++y)
      for (int x = kX0; x < kX1; ++x)
        covered += x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
    EXPECT_EQ(covered, p.drawn);
  }
}

// A filled box covers the same pixels a sprite of its size would, black
// (0) included.
TEST_F(BlitterTest, FilledRectanglesAreClippedToTheWindowAndWriteBlack) {
  for (std::uint16_t colour : {std::uint16_t{0}, std::uint16_t{0x7C1F}}) {
    for (const Placement& p : kPlacements) {
      SCOPED_TRACE(p.what);
      SetUp();
      FillRect16(p.x, p.y, p.w, p.h, colour);
      int filled = 0;
      for (int y = 0; y < kTargetHeight; ++y)
        for (int x = 0; x < kStride; ++x) {
          const bool in_window = x >= kX0 && x < kX1 && y >= kY0 && y < kY1;
          const bool in_rect = x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
          ASSERT_EQ(At(x, y), in_window && in_rect ? colour : kSentinel) << x << "," << y;
          filled += in_window && in_rect;
        }
      EXPECT_EQ(filled, p.drawn);
    }
  }
}

TEST_F(BlitterTest, SpritePairsWriteOnlyTheirColouredPixels) {
  // Pairs 0/0, x/0, 0/x, x/x and an odd last pixel, then an odd last zero.
  const std::uint16_t row[] = {0, 0, 5, 0, 0, 6, 7, 8, 9};
  BlitSprite16(6, 3, 9, 1, row);
  const std::uint16_t want[] = {kSentinel, kSentinel, 5, kSentinel, kSentinel, 6, 7, 8, 9};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(At(6 + i, 3), want[i]) << i;
  const std::uint16_t last_zero[] = {1, 2, 0};
  BlitSprite16(6, 5, 3, 1, last_zero);
  EXPECT_EQ(At(7, 5), 2);
  EXPECT_EQ(At(8, 5), kSentinel);
  EXPECT_EQ(Changed(), 7);
}

TEST_F(BlitterTest, EmptyOrNegativeSizesDrawNothing) {
  const std::vector<std::uint16_t> picture(256 * 16, 0x1234);
  const struct { int w, h; } sizes[] = {{0, 3}, {3, 0}, {0, 0}, {-4, 3}, {3, -2}, {-30, 3}};
  for (const auto& s : sizes) {
    BlitGlyph16(picture.data(), 8, 4, 0, 0, s.w, s.h);
    BlitSprite16(8, 4, s.w, s.h, picture.data());
    // Far right of x0 with a negative width: no row loop runs.
    BlitGlyph16(picture.data(), 18, 4, 0, 0, s.w, s.h);
  }
  BlitGlyph16(nullptr, 8, 4, 0, 0, 3, 3);
  BlitSprite16(8, 4, 3, 3, nullptr);
  EXPECT_EQ(Changed(), 0);
}

TEST(CopyScreen, CopiesEveryRowToThePitchAndNothingBetween) {
  constexpr int kPitchBytes = 1344;  // 32 bytes past each row
  std::vector<std::uint16_t> source(640 * 480);
  for (std::size_t i = 0; i < source.size(); ++i)
    source[i] = static_cast<std::uint16_t>(i * 2654435761u >> 16);
  std::vector<std::uint8_t> destination(static_cast<std::size_t>(kPitchBytes) * 480, 0xEE);
  CopyScreen640x480(source.data(), destination.data(), kPitchBytes);
  for (int row = 0; row < 480; ++row) {
    const std::uint8_t* line = destination.data() + row * kPitchBytes;
    ASSERT_EQ(std::memcmp(line, source.data() + row * 640, 1280), 0) << row;
    for (int gap = 1280; gap < kPitchBytes; ++gap) ASSERT_EQ(line[gap], 0xEE) << row;
  }
}

}  // namespace
