#include "render/software_driver.h"

#include <gtest/gtest.h>

#include "render/renderer_interface.h"
#include "render/software_frame_test_support.h"

namespace {

int TranslucencyMarkerCalls = 0;
void TranslucencyMarker(std::int32_t) { ++TranslucencyMarkerCalls; }

int CountSlotsDifferingFrom(const RendererInterface& before) {
  int n = 0;
  for (int i = 0; i < kRendererSlotCount; ++i)
    n += RendererSlotAddress(Renderer, i) != RendererSlotAddress(before, i);
  return n;
}

TEST(SoftwareBinding, FillsAllButTheTranslucencySlotAndSetsThePathFlags) {
  Renderer = kUnboundRendererSlots;
  Renderer.hwfpSetTranslucencyMode = TranslucencyMarker;
  RenderPath = RenderPathBlock{};
  RenderPath.TextureByHandle = 1;
  const RendererInterface before = Renderer;
  ASSERT_EQ(swSelect(0), 1);
  EXPECT_EQ(CountSlotsDifferingFrom(before), 47);
  EXPECT_EQ(Renderer.hwfpSetTranslucencyMode, &TranslucencyMarker);
  EXPECT_EQ(RenderPath.SoftwareRendererActive, 1);
  EXPECT_EQ(RenderPath.SoftwareTexturePath, 1);
  EXPECT_EQ(RenderPath.TextureByHandle, 0);
  EXPECT_EQ(RenderPath.SoftwareProjectionPath, 1);

  // The null renderer takes back only its own 26 slots.
  const RendererInterface software = Renderer;
  nulBind();
  EXPECT_EQ(CountSlotsDifferingFrom(software), 26);
  EXPECT_EQ(CountSlotsDifferingFrom(before), 47);
}

TEST(SoftwareBinding, TheUnboundSlotStillReportsItsName) {
  Renderer = kUnboundRendererSlots;
  swSelect(0);
  EXPECT_EXIT(Renderer.hwfpSetTranslucencyMode(1), testing::ExitedWithCode(1), "");
}

class SoftwareOpen : public SoftwareFrameTest,
                     public testing::WithParamInterface<std::int32_t> {};

TEST_P(SoftwareOpen, WritesTheDisplayWordsAndClearsTheBuffer) {
  OpenSoftware(GetParam());
  EXPECT_EQ(RenderGlobals.ScreenWidth, 640);
  EXPECT_EQ(RenderGlobals.ScreenHeight, 480);
  EXPECT_GE(RenderGlobals.ScreenPitch, 1280);
  ASSERT_EQ(RenderGlobals.FrameRows.size(), 480u);
  EXPECT_EQ(RenderGlobals.FrameRows[1] - RenderGlobals.FrameRows[0], RenderGlobals.ScreenPitch);
  EXPECT_EQ(RendererSelection.OpenedMode.width, 640);
  EXPECT_EQ(RendererSelection.OpenedMode.bpp, 16);
  const ClipWindowRect& w = RendererSelection.ClipWindow;
  EXPECT_EQ(w.x1, 640);
  EXPECT_EQ(w.y1, 480);
  const std::uint16_t red = GetParam() == PIXEL_FORMAT_565 ? 0xFA08 : 0x7D08;
  EXPECT_EQ(SoftwareDriver.TextColourTables[0][17], red);

  BeginFrame(0x1234);
  EndFrame();
  Renderer.hwfpBufferClear();
  ExpectFrame(std::string("cleared_") + PixelFormatName(GetParam()), 0x4F2D9F141EEDA325ull);
}

INSTANTIATE_TEST_SUITE_P(Formats, SoftwareOpen,
                         testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555));

}  // namespace
