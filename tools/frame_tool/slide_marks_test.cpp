// The slide marks as a player sees them: each of the three pictures drawn
// on the real pitch as scuffed turf, near the grass's colour, never a dark
// or a white strip, and cut out so that the grass shows through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/backend/backend.h"
#include "host/testkit/testkit.h"
#include "tools/frame_tool/frame_match.h"
#include "tools/frame_tool/slide_marks.h"

namespace frame_tool {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb Of565(std::uint16_t p) { return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3}; }

double Distance(const Rgb& a, const Rgb& b) {
  const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

std::uint16_t At(const FramePixels& f, int x, int y) {
  return f.pixels[static_cast<std::size_t>(y) * kFrameWidth + x];
}

// The columns a mark's pixels take: runs of columns with changed pixels,
// a few empty columns inside a run allowed.
struct Columns {
  int first, last;
};
std::vector<Columns> MarkColumns(const SlideMarkFrames& f) {
  constexpr int kGapInsideAMark = 4;
  std::vector<Columns> runs;
  int empty = kGapInsideAMark + 1;
  for (int x = 0; x < kFrameWidth; ++x) {
    bool changed = false;
    for (int y = 0; y < kFrameHeight && !changed; ++y)
      changed = At(f.marks, x, y) != At(f.grass, x, y);
    if (!changed) {
      ++empty;
      continue;
    }
    if (empty > kGapInsideAMark) runs.push_back({x, x});
    runs.back().last = x;
    empty = 0;
  }
  return runs;
}

// What one mark's pixels add up to.
struct MarkLook {
  int pixels = 0;       // changed by the mark
  int dark = 0;         // of them, nearly black
  int white = 0;        // of them, nearly white
  int through = 0;      // unchanged between a row's first and last changed pixel
  double farthest = 0;  // from the grass each one covers
  double mean_off = 0;  // the mean colour's distance from the mean grass under it
};

MarkLook LookAt(const SlideMarkFrames& f, const Columns& c) {
  MarkLook look;
  double sum[3] = {}, grass[3] = {};
  for (int y = 0; y < kFrameHeight; ++y) {
    int first = -1, last = -1;
    for (int x = c.first; x <= c.last; ++x) {
      if (At(f.marks, x, y) == At(f.grass, x, y)) continue;
      if (first < 0) first = x;
      last = x;
      const Rgb m = Of565(At(f.marks, x, y)), g = Of565(At(f.grass, x, y));
      ++look.pixels;
      if (std::max({m.r, m.g, m.b}) < 48) ++look.dark;
      if (std::min({m.r, m.g, m.b}) > 200) ++look.white;
      look.farthest = std::max(look.farthest, Distance(m, g));
      const int mark_channels[3] = {m.r, m.g, m.b}, grass_channels[3] = {g.r, g.g, g.b};
      for (int k = 0; k < 3; ++k) {
        sum[k] += mark_channels[k];
        grass[k] += grass_channels[k];
      }
    }
    for (int x = first; first >= 0 && x <= last; ++x)
      if (At(f.marks, x, y) == At(f.grass, x, y)) ++look.through;
  }
  if (look.pixels > 0) {
    const auto mean = [&](const double (&s)[3]) {
      return Rgb{static_cast<int>(s[0] / look.pixels), static_cast<int>(s[1] / look.pixels),
                 static_cast<int>(s[2] / look.pixels)};
    };
    look.mean_off = Distance(mean(sum), mean(grass));
  }
  return look;
}

// Mark k takes picture k. A mark is scuffed turf: none of its pixels dark
// or white, none far from the grass it covers, its colour on the whole near
// the grass's; and its picture is cut out, so that within each row it
// spans, a share of the grass is left as it was.
TEST(SlideMarks, EachPictureDrawsAsWornGrassThatLetsThePitchThrough) {
  constexpr int kLeastPixels = 2000;
  constexpr double kFarthestFromGrass = 100;
  constexpr double kMeanFromGrass = 64;
  constexpr double kLeastThrough = 0.1;
  host::UseBackend(host::HeadlessBackend());
  FrameMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  const SlideMarkFrames frames = DrawSlideMarkFrames();
  const std::vector<Columns> marks = MarkColumns(frames);
  ASSERT_EQ(marks.size(), static_cast<std::size_t>(kPosedMarks)) << "three marks apart";
  for (int k = 0; k < kPosedMarks; ++k) {
    SCOPED_TRACE("mark " + std::to_string(k));
    const MarkLook look = LookAt(frames, marks[k]);
    EXPECT_GE(look.pixels, kLeastPixels);
    EXPECT_EQ(look.dark, 0);
    EXPECT_EQ(look.white, 0);
    EXPECT_LE(look.farthest, kFarthestFromGrass);
    EXPECT_LE(look.mean_off, kMeanFromGrass);
    EXPECT_GE(look.through, kLeastThrough * (look.through + look.pixels));
  }
}

}  // namespace
}  // namespace frame_tool
