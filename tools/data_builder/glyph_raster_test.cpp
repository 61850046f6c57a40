#include "tools/data_builder/glyph_raster.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "render/glyph_numbering.h"

namespace data_builder {
namespace {

// Every glyph of the numbering renders at the smallest and largest sizes,
// and the letters carry ink that grows with the size.
TEST(GlyphRaster, RendersEveryNumberedGlyph) {
  for (int size : {10, 21}) {
    for (int glyph = 1; glyph < kGlyphCount; ++glyph) {
      GlyphBitmap g;
      std::string error;
      ASSERT_TRUE(RenderGlyph(size, GlyphCode(glyph), g, error)) << glyph << ": " << error;
      EXPECT_EQ(g.coverage.size(), static_cast<std::size_t>(g.width * g.height));
      EXPECT_GT(g.advance, 0) << glyph;
    }
  }
  GlyphBitmap small, large;
  std::string error;
  ASSERT_TRUE(RenderGlyph(10, 'E', small, error));
  ASSERT_TRUE(RenderGlyph(20, 'E', large, error));
  EXPECT_GT(*std::max_element(small.coverage.begin(), small.coverage.end()), 200);
  EXPECT_GT(large.height, small.height);
  EXPECT_GE(FontMetrics(20).ascender, large.top);
}

}  // namespace
}  // namespace data_builder
