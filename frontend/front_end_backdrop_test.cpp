/*
 * Checks one front-end backdrop frame at two levels. BackdropOnRecorder binds a renderer that
 * records its calls, so its tests read the order of the slots and the globals that the pitch and
 * stadium passes leave behind: view, projection, lighting and angle. BackdropFrame draws with the
 * software renderer in two 16-bit formats and compares the picture with a stored value. The code
 * under test works on global blocks, so both fixtures put the ones they need back to defaults
 * first.
 */
#include "frontend/front_end_backdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "host/backend/headless.h"
#include "host/testkit/testkit.h"
#include "match/camera_words.h"
#include "match/pitch_dimensions.h"
#include "platform/data_files.h"
#include "render/ordering_table.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/software_frame_test_support.h"
#include "render/view_setup.h"
#include "scene/pitch.h"

namespace {

class BackdropOnRecorder : public ::testing::Test {
 protected:
  void SetUp() override {
    BindRecordingRenderer();
    // These blocks are globals that outlive a test; without the reset, the angle and view one test
    // leaves would be the start of the next.
    FrontEndBackdrop = FrontEndBackdropBlock{};
    Pitch = PitchDimensionsBlock{};
    ViewSetup = ViewSetupBlock{};
    Projection = ProjectionBlock{};
    MatchCamera = MatchCameraBlock{};
    RenderGlobals = RenderGlobalsBlock{};
  }
};

TEST_F(BackdropOnRecorder, AFrameGoesThroughTheSlotsInTheFramesOrder) {
  DrawFrontEndBackdrop();
  const std::vector<std::string> expected = {
      "hwfpBufferClear", "hwfpStartFrame",   "hwfpBufferLock", "hwfpDrawPitch",
      "hwfpEndFrame",    "hwfpBufferUnlock", "hwfpSwapBuffers"};
  EXPECT_EQ(RecordedSlotNames(), expected);
  EXPECT_EQ(RecordingRenderer.calls[3].words, std::vector<std::int32_t>{0});
  EXPECT_EQ(RenderGlobals.LightingMode, 0);
}

TEST_F(BackdropOnRecorder, ABackBufferThatCannotBeLockedIsNotDrawnIntoButStillShown) {
  // The replacement has to record the call itself, because it takes the place of the slot that did
  // so; its 0 tells the frame that the lock failed.
  Renderer.hwfpBufferLock = []() -> std::int32_t {
    RecordingRenderer.calls.push_back(RecordedCall{.slot = "hwfpBufferLock"});
    return 0;
  };
  DrawFrontEndBackdrop();
  const std::vector<std::string> expected = {"hwfpBufferClear", "hwfpStartFrame",
                                             "hwfpBufferLock", "hwfpSwapBuffers"};
  EXPECT_EQ(RecordedSlotNames(), expected);
  // Drawing, ending the frame and unlocking are skipped, yet the angle still grows, so the view
  // keeps turning while the buffer can't be had.
  EXPECT_EQ(FrontEndBackdrop.BackdropAngle, 0.003f);
}

TEST_F(BackdropOnRecorder, TheAngleGrowsByThreeThousandthsEachFrame) {
  DrawFrontEndBackdrop();
  EXPECT_EQ(FrontEndBackdrop.BackdropAngle, 0.003f);
  DrawFrontEndBackdrop();
  EXPECT_EQ(FrontEndBackdrop.BackdropAngle, 0.003f + 0.003f);
  // The pitch pass never turns the view; the stadium pass looks at the
  // angle before it turns it.
  DrawFrontEndPitch();
  EXPECT_EQ(FrontEndBackdrop.BackdropAngle, 0.003f + 0.003f);
  FrontEndBackdrop.BackdropAngle = 0;
  DrawFrontEndStadium();
  EXPECT_EQ(FrontEndBackdrop.BackdropAngle, 0.003f);
  EXPECT_EQ(ViewSetup.Target[0], 14336);
  EXPECT_EQ(ViewSetup.Target[2], 9216 + 8192);
}

// Both passes set up a 640x480 frame whatever the mode left: its size, an
// empty ordering table, the horizon corners' heights; and draw unlit.
TEST_F(BackdropOnRecorder, BothPassesDrawAScreenOfTheFrontEndsSizeUnlit) {
  // The leftovers are set again for each pass, so the second can't succeed on what the first put
  // right.
  for (void (*pass)() : {DrawFrontEndPitch, DrawFrontEndStadium}) {
    RenderGlobals.ScreenWidth = 800;
    RenderGlobals.ScreenHeight = 600;
    RenderGlobals.LightingMode = 1;
    PitchScene.HorizonCornerHeights[2] = 0;
    OrderingTable.write_position = 5;
    pass();
    EXPECT_EQ(RenderGlobals.ScreenWidth, 640);
    EXPECT_EQ(RenderGlobals.ScreenHeight, 480);
    EXPECT_EQ(RenderGlobals.LightingMode, 0);
    for (float height : PitchScene.HorizonCornerHeights) EXPECT_EQ(height, 2084.0f);
    EXPECT_EQ(OrderingTable.write_position, 0) << "the table was emptied";
  }
}

TEST_F(BackdropOnRecorder, TheEyeOverTheCentreLooksAtAPointCirclingIt) {
  struct Case {
    float angle;
    std::int32_t target_x, target_z;
  };
  // The target is the centre (14336, 9216) plus 8192 times the sine of the angle in x and the
  // cosine in z: a quarter turn gives x 22528 and leaves z at 9216.
  const Case cases[] = {
      {0, 14336, 9216 + 8192},
      {static_cast<float>(M_PI / 2), 14336 + 8192, 9216},
      {static_cast<float>(-M_PI / 2), 14336 - 8192, 9216},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    FrontEndBackdrop.BackdropAngle = c.angle;
    DrawFrontEndPitch();
    EXPECT_EQ(ViewSetup.Eye[0], 14336);
    EXPECT_EQ(ViewSetup.Eye[1], 700);
    EXPECT_EQ(ViewSetup.Eye[2], 9216);
    EXPECT_EQ(ViewSetup.Target[0], c.target_x);
    EXPECT_EQ(ViewSetup.Target[1], 400);
    EXPECT_EQ(ViewSetup.Target[2], c.target_z);
  }
}

// One stadium is seen from high above; a stadium out of the table from a
// stand's height.
TEST_F(BackdropOnRecorder, TheEyeStandsHighOverOneStadium) {
  // Stadium 8 is the high one's neighbour, and -1 can't index a table at all, so the height must
  // fall back to 700 rather than be looked up.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{9, 4096}, {8, 700}, {31, 700}, {-1, 700}};
  for (const auto& [stadium, height] : cases) {
    FrontEndBackdrop.BackdropStadium = stadium;
    DrawFrontEndPitch();
    EXPECT_EQ(ViewSetup.Eye[1], height) << stadium;
  }
  EXPECT_EQ(BackdropViewKinds[9], 1);
  EXPECT_EQ(std::count(BackdropViewKinds.begin(), BackdropViewKinds.end(), 1), 1);
}

TEST_F(BackdropOnRecorder, TheViewHasTheNormalLensWhateverAMatchLeftBehind) {
  MatchCamera.CameraLens = 2048;  // a close shot
  Projection.FocalFactor = 100;
  Projection.CentreX = 400;
  DrawFrontEndPitch();
  EXPECT_EQ(MatchCamera.CameraLens, 4096);
  EXPECT_EQ(Projection.FocalFactor, 614.4f);
  EXPECT_EQ(Projection.CentreX, 320);
  EXPECT_EQ(Projection.CentreY, 240);
  // The clip factors are the focal factor over half the screen: 614.4 / 320 = 1.92 and 614.4 / 240
  // = 2.56.
  EXPECT_FLOAT_EQ(Projection.HorizontalClipFactor, 1.92f);
  EXPECT_FLOAT_EQ(Projection.VerticalClipFactor, 2.56f);
}

// The whole frame through the software renderer, with the first match's
// pitch texture from the built program folder.
class BackdropFrame : public SoftwareFrameTest,
                      public testing::WithParamInterface<std::int32_t> {
 protected:
  void SetUp() override {
    SoftwareFrameTest::SetUp();
    OpenSoftware(GetParam());
    testkit::ScopedCurrentDir here(testkit::GameDir());
    ExDataFiles.InstallKind = INSTALL_MAXIMUM;
    PitchScene = PitchSceneBlock{};
    LoadPitchTextures();
    FrontEndBackdrop = FrontEndBackdropBlock{};
    Pitch = PitchDimensionsBlock{};
  }
};

TEST_P(BackdropFrame, ThePitchTurnedByOneRadianOnAClearedFrame) {
  // A pixel that the backdrop neither clears nor draws keeps 0xFFFF and changes the compared
  // picture.
  BeginFrame(0xFFFF);  // what the last frame left
  EndFrame();
  FrontEndBackdrop.BackdropAngle = 1.0f;
  const std::uint32_t frames = host::headless::PresentedFrameCount();
  DrawFrontEndBackdrop();
  EXPECT_EQ(host::headless::PresentedFrameCount(), frames + 1);
  EXPECT_EQ(SoftwareDriver.locked, 0);
  // The same picture packs into different 16-bit words in each format, so each has its own
  // expected value.
  ExpectFrame(std::string("backdrop_") + PixelFormatName(GetParam()),
              GetParam() == PIXEL_FORMAT_565 ? 0x4C4A175FD150E866ull : 0xDD0111D5ADFF92F6ull);
}

// The first frame takes the ordering table's packets: without the memory for
// them the game ends with its own out-of-memory box.
TEST_P(BackdropFrame, AFirstFrameWithoutMemoryForItsPacketsIsOutOfMemory) {
  // EXPECT_EXIT runs the block in a child process, so the emptied table and the failing
  // allocations don't reach later tests; the message is matched against the child's stderr.
  EXPECT_EXIT(
      {
        OrderingTable = OrderingTableBlock{};
        testkit::FailAllocations(1u << 20);
        DrawFrontEndBackdrop();
      },
      ::testing::ExitedWithCode(1), "Out of memory error");
}

INSTANTIATE_TEST_SUITE_P(Formats, BackdropFrame,
                         testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555));

}  // namespace
