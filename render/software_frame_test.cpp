// The frame the software benchmark times, drawn once in each pixel format:
// any change that makes the renderer faster must leave these pixels alone.
#include <gtest/gtest.h>

#include <string>

#include "render/match_frame_test_support.h"
#include "render/software_frame_test_support.h"

namespace {

class SoftwareMatchFrame : public SoftwareFrameTest,
                           public testing::WithParamInterface<std::int32_t> {
 protected:
  void TearDown() override {
    // The scene's textures go with it.
    PolygonShading = PolygonShadingBlock{};
    PitchFloor = PitchFloorBlock{};
    RenderGlobals.LightingMode = 0;
    SoftwareFrameTest::TearDown();
  }
};

TEST_P(SoftwareMatchFrame, GoldenFrameOfTheBenchmarkScene) {
  OpenSoftware(GetParam());
  match_frame::MatchFrame frame;
  BeginFrame(0);
  frame.DrawFrame();
  EXPECT_EQ(OrderingTable.dropped, 0);
  EndFrame();
  ExpectFrame(std::string("match_frame_") + PixelFormatName(GetParam()),
              GetParam() == PIXEL_FORMAT_565 ? 0x94CC6CED574CCD82ull : 0xF357B59550E4FFCFull);
}

// The same scene in a narrowed window, so that the rasteriser cuts many of
// its primitives at every edge of it.
TEST_P(SoftwareMatchFrame, GoldenFrameOfTheBenchmarkSceneInANarrowedWindow) {
  OpenSoftware(GetParam());
  match_frame::MatchFrame frame;
  BeginFrame(0);
  Renderer.hwfpSetClipWindow(37, 83, 571, 397);
  frame.DrawFrame();
  Renderer.hwfpSetClipWindow(0, 0, kWidth, kHeight);
  EndFrame();
  ExpectFrame(std::string("match_frame_narrowed_") + PixelFormatName(GetParam()),
              GetParam() == PIXEL_FORMAT_565 ? 0x8E625F1B002CD550ull : 0x0EE7F67404BF78C6ull);
}

INSTANTIATE_TEST_SUITE_P(Formats, SoftwareMatchFrame,
                         testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555),
                         [](const auto& p) { return PixelFormatName(p.param); });

}  // namespace
