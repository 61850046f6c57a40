/*
 * Checks which slots of the global renderer table the software renderer takes over and gives back,
 * and what its open, shutdown and clip-window slots leave in shared state. The binding tests set
 * up the globals themselves and compare slot addresses with snapshots. The other tests rely on
 * OpenSoftware from the frame harness, which resets the globals, binds with swSelect and then
 * calls hwfpInitialise and hwfpOpen in that order. The parameterised suites repeat their tests in
 * both 16-bit pixel formats, and finished frames are judged by a hash of their pixels.
 */
#include "render/software_driver.h"

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/surfaces.h"
#include "render/rasteriser.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/software_frame_test_support.h"

namespace {

int TranslucencyMarkerCalls = 0;
void TranslucencyMarker(std::int32_t) { ++TranslucencyMarkerCalls; }

// Compares the live table with a snapshot by slot address, position by position; each comparison
// adds 0 or 1. A slot rebound to the function it already held does not count.
int CountSlotsDifferingFrom(const RendererInterface& before) {
  int n = 0;
  for (int i = 0; i < kRendererSlotCount; ++i)
    n += RendererSlotAddress(Renderer, i) != RendererSlotAddress(before, i);
  return n;
}

TEST(SoftwareBinding, FillsAllButTheTranslucencySlotAndSetsThePathFlags) {
  Renderer = kUnboundRendererSlots;
  // A function with a known address in this slot shows whether swSelect leaves the slot alone. It
  // must go in before the snapshot is taken, or it would count as a difference itself.
  Renderer.hwfpSetTranslucencyMode = TranslucencyMarker;
  RenderPath = RenderPathBlock{};
  // Starts at 1 so that the 0 expected later can only come from swSelect, not from the reset
  // above.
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
  // The count against the first snapshot stays at 47, because the 26 slots the null renderer took
  // over now hold its stubs, which are not the unbound defaults either.
  EXPECT_EQ(CountSlotsDifferingFrom(before), 47);
}

int CountSlotsEqualTo(const RendererInterface& other) {
  int n = 0;
  for (int i = 0; i < kRendererSlotCount; ++i)
    n += RendererSlotAddress(Renderer, i) == RendererSlotAddress(other, i);
  return n;
}

// Through the driver table, as a match binds and releases its renderer.
TEST(SoftwareBinding, DeselectingLeavesTheNullRendererOnlyInItsOwnSlots) {
  // Two reference tables, each bound on top of a fresh unbound one so that neither holds slots
  // left by the other.
  Renderer = kUnboundRendererSlots;
  nulBind();
  const RendererInterface null_slots = Renderer;
  Renderer = kUnboundRendererSlots;
  swSelect(0);
  const RendererInterface software = Renderer;

  // Other tests put rows of their own into the table.
  const RendererDriver saved_row = RendererDriverTable[kSoftwareDriverRow];
  RendererDriverTable[kSoftwareDriverRow] = {1, swProbe, swSelect, swDeselect, swReset};
  Renderer = kUnboundRendererSlots;
  RendererSelection = RendererSelectionBlock{};
  SoftwareDriver = SoftwareDriverBlock{};
  // Set by hand, as swProbe is not run here. DeselectRenderer succeeds while this is 1 and refuses
  // once it is 0; SelectRenderer succeeds either way.
  SoftwareDriver.SoftwareProbeFound = 1;
  RendererDescriptor descriptor;
  descriptor.driver = kSoftwareDriverRow;
  ASSERT_EQ(SelectRenderer(&descriptor), 1);
  EXPECT_EQ(RendererSelection.ActiveRendererDescriptor, &descriptor);
  EXPECT_EQ(CountSlotsEqualTo(software), kRendererSlotCount);
  ASSERT_EQ(DeselectRenderer(), 1);
  EXPECT_EQ(RendererSelection.ActiveRendererDescriptor, nullptr);
  // The two counts overlap in the unbound slot: 26 stubs, 21 software slots and that one make up
  // the table.
  EXPECT_EQ(CountSlotsEqualTo(null_slots), 27) << "26 stubs and the unbound translucency slot";
  EXPECT_EQ(CountSlotsEqualTo(software), 22) << "21 software slots and the same unbound one";
  EXPECT_EQ(RenderPath.SoftwareRendererActive, 0);

  // A probe that found no mode cannot be released: the software slots stay.
  SoftwareDriver.SoftwareProbeFound = 0;
  ASSERT_EQ(SelectRenderer(&descriptor), 1);
  EXPECT_EQ(DeselectRenderer(), 0);
  EXPECT_EQ(RendererSelection.ActiveRendererDescriptor, &descriptor);
  EXPECT_EQ(CountSlotsEqualTo(software), kRendererSlotCount);
  RendererDriverTable[kSoftwareDriverRow] = saved_row;
  // The refused release left ActiveRendererDescriptor pointing at the local descriptor, so it must
  // be cleared before this function returns.
  RendererSelection = RendererSelectionBlock{};
  SoftwareDriver = SoftwareDriverBlock{};
  Renderer = kUnboundRendererSlots;
}

TEST(SoftwareBinding, TheUnboundSlotStillReportsItsName) {
  Renderer = kUnboundRendererSlots;
  swSelect(0);
  // The call runs in a child process, so the exit it causes ends the child and not the test run.
  // swSelect leaves this slot at its unbound default, which is what gets called.
  EXPECT_EXIT(Renderer.hwfpSetTranslucencyMode(1), testing::ExitedWithCode(1), "");
}

class SoftwareOpen : public SoftwareFrameTest,
                     public testing::WithParamInterface<std::int32_t> {};

TEST_P(SoftwareOpen, WritesTheDisplayWordsAndClearsTheBuffer) {
  OpenSoftware(GetParam());
  EXPECT_EQ(RenderGlobals.ScreenWidth, 640);
  EXPECT_EQ(RenderGlobals.ScreenHeight, 480);
  // 640 pixels of 2 bytes make 1280; the pitch may be larger because a surface can pad its rows.
  EXPECT_GE(RenderGlobals.ScreenPitch, 1280);
  ASSERT_EQ(RenderGlobals.FrameRows.size(), 480u);
  EXPECT_EQ(RenderGlobals.FrameRows[1] - RenderGlobals.FrameRows[0], RenderGlobals.ScreenPitch);
  EXPECT_EQ(RendererSelection.OpenedMode.width, 640);
  EXPECT_EQ(RendererSelection.OpenedMode.bpp, 16);
  const ClipWindowRect& w = RendererSelection.ClipWindow;
  EXPECT_EQ(w.x1, 640);
  EXPECT_EQ(w.y1, 480);
  // The same colour in both layouts: red 31 and blue 8, with green 16 of 63 in 5:6:5 and 8 of 31
  // in 5:5:5.
  const std::uint16_t red = GetParam() == PIXEL_FORMAT_565 ? 0xFA08 : 0x7D08;
  EXPECT_EQ(SoftwareDriver.TextColourTables[0][17], red);

  // Filling with a non-zero pixel first means the clear has something to remove. One hash serves
  // both formats, so the cleared pixels must have the same bits in each.
  BeginFrame(0x1234);
  EndFrame();
  Renderer.hwfpBufferClear();
  ExpectFrame(std::string("cleared_") + PixelFormatName(GetParam()), 0x4F2D9F141EEDA325ull);
}

// A larger mode after the first: every word the open derives follows it.
TEST_P(SoftwareOpen, ReopeningAtAnotherModeRewritesTheDisplayWords) {
  OpenSoftware(GetParam());
  // Without this narrowing, a reopen that only kept the old origin would still pass the zero
  // checks on x0 and y0 below.
  Renderer.hwfpSetClipWindow(10, 10, 100, 100);
  ASSERT_EQ(Renderer.hwfpOpen(800, 600, 16), 1);
  EXPECT_EQ(RenderGlobals.ScreenWidth, 800);
  EXPECT_EQ(RenderGlobals.ScreenHeight, 600);
  EXPECT_EQ(RenderGlobals.PixelFormat, GetParam());
  EXPECT_GE(RenderGlobals.ScreenPitch, 1600);
  ASSERT_EQ(RenderGlobals.FrameRows.size(), 600u);
  EXPECT_EQ(RenderGlobals.FrameRows[599] - RenderGlobals.FrameRows[0],
            599 * RenderGlobals.ScreenPitch);
  EXPECT_EQ(RendererSelection.OpenedMode.width, 800);
  EXPECT_EQ(RendererSelection.OpenedMode.height, 600);
  const ClipWindowRect& w = RendererSelection.ClipWindow;
  EXPECT_EQ(w.x0, 0);
  EXPECT_EQ(w.y0, 0);
  EXPECT_EQ(w.x1, 800);
  EXPECT_EQ(w.y1, 600);
  // The rasteriser keeps its own size and pitch, so these have to follow the new mode as well as
  // the words in RenderGlobals.
  EXPECT_EQ(RasterTarget.width, 800);
  EXPECT_EQ(RasterTarget.height, 600);
  EXPECT_EQ(RasterTarget.pitch, RenderGlobals.ScreenPitch);

  // The rasteriser draws into the new buffer, up to its last pixel.
  ASSERT_EQ(Renderer.hwfpBufferLock(), 1);
  // The right and bottom edges are exclusive, so column 799 of row 599 is the last pixel covered.
  // A limit still at 640x480 would leave it undrawn.
  Renderer.hwfpDrawRect(0, 790, 590, 800, 600, 0xFFFFFF);
  const auto* last_row = reinterpret_cast<const std::uint16_t*>(RenderGlobals.FrameRows[599]);
  EXPECT_EQ(last_row[799], ConvertColour(0xFFFFFF));
  Renderer.hwfpBufferUnlock();
}

INSTANTIATE_TEST_SUITE_P(Formats, SoftwareOpen,
                         testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555),
                         [](const auto& p) { return PixelFormatName(p.param); });

class SoftwareLifecycle : public SoftwareFrameTest {};

TEST_F(SoftwareLifecycle, OpenRefusesAModeTheDeviceDoesNotHave) {
  OpenSoftware();
  // Cleared after the successful open, so a refused open that still set it would show.
  SoftwareDriver.opened = 0;
  EXPECT_EQ(Renderer.hwfpOpen(123, 77, 16), 0);
  // Here the size is one that opens at 16 bits; the depth alone causes the refusal.
  EXPECT_EQ(Renderer.hwfpOpen(640, 480, 24), 0);
  EXPECT_EQ(SoftwareDriver.opened, 0);
  EXPECT_EQ(RenderGlobals.ScreenWidth, 640);
  EXPECT_EQ(RendererSelection.OpenedMode.width, 640);
}

// Another renderer let the display go: the software renderer takes it back
// for its own use and lets it go again when it shuts down.
TEST_F(SoftwareLifecycle, InitialiseTakesBackSuspendedSurfacesAndShutdownReturnsThem) {
  OpenSoftware();
  ExSuspendSurfaces();
  ExReleaseObjects();
  ASSERT_EQ(ExDisplay.ExDirectDraw2, nullptr);
  EXPECT_EQ(Renderer.hwfpInitialise(), 1);
  EXPECT_FALSE(ExSurfaces.surfaces_suspended);
  EXPECT_NE(ExDisplay.ExDirectDraw2, nullptr);
  EXPECT_EQ(SoftwareDriver.initialised, 1);
  ASSERT_EQ(Renderer.hwfpOpen(640, 480, 16), 1);
  EXPECT_EQ(Renderer.hwfpShutdown(), 1);
  EXPECT_TRUE(ExSurfaces.surfaces_suspended);
  EXPECT_EQ(ExDisplay.ExDirectDraw2, nullptr);
  EXPECT_EQ(SoftwareDriver.initialised, 0);
  ExResumeSurfaces();
}

TEST_F(SoftwareLifecycle, ShutdownUnlocksAndReturnsToTheFrontEndMode) {
  OpenSoftware();
  // Moves away from 640x480 so that the return to that mode at shutdown can be seen.
  ASSERT_EQ(Renderer.hwfpOpen(800, 600, 16), 1);
  ddraw::DirectDraw* objects = ExDisplay.ExDirectDraw2;
  // The lock is deliberately still held at shutdown, which must clear both the driver's flag and
  // the surface's own.
  ASSERT_EQ(Renderer.hwfpBufferLock(), 1);
  EXPECT_EQ(Renderer.hwfpShutdown(), 1);
  EXPECT_EQ(SoftwareDriver.locked, 0);
  EXPECT_FALSE(ExSurfaces.back_locked);
  ASSERT_NE(ExDisplay.current_mode, nullptr);
  EXPECT_EQ(ExDisplay.current_mode->width, 640);
  EXPECT_EQ(ExDisplay.current_mode->height, 480);
  EXPECT_EQ(ExDisplay.current_mode->bits_per_pixel, 16);
  // It made no objects, so it keeps them.
  EXPECT_EQ(ExDisplay.ExDirectDraw2, objects);
  EXPECT_FALSE(ExSurfaces.surfaces_suspended);
}

class SoftwareClipWindow : public SoftwareFrameTest,
                           public testing::WithParamInterface<std::int32_t> {};

// Each step starts from the window the one before left; the rasteriser gets
// it with rows turned into y.
TEST_P(SoftwareClipWindow, NegativeEdgesKeepTheStoredOnesAndTheRestStaysOnTheScreen) {
  OpenSoftware(GetParam());
  // An edge is kept if negative, limited to the screen, and an end before its start is moved up to
  // it. From {10, 300, 50, 200}, the request 700, -1, 900, 600 gives x 640 to 640 and y 50 to 480.
  // Then 300, 400, 100, 100 gives 300 to 300 and 400 to 400. Both windows are empty, yet the call
  // still returns 1.
  struct Step {
    std::int32_t x0, y0, x1, y1;
    ClipWindowRect stored;  // x0, x1, y0, y1
  } steps[] = {
      {10, 20, 300, 200, {10, 300, 20, 200}},   {-1, -1, -1, -1, {10, 300, 20, 200}},
      {-1, 50, -1, -1, {10, 300, 50, 200}},     {700, -1, 900, 600, {640, 640, 50, 480}},
      {300, 400, 100, 100, {300, 300, 400, 400}}, {0, 0, 640, 480, {0, 640, 0, 480}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.x0 << " " << s.y0 << " " << s.x1 << " " << s.y1);
    EXPECT_EQ(Renderer.hwfpSetClipWindow(s.x0, s.y0, s.x1, s.y1), 1);
    const ClipWindowRect& w = RendererSelection.ClipWindow;
    EXPECT_EQ(w.x0, s.stored.x0);
    EXPECT_EQ(w.x1, s.stored.x1);
    EXPECT_EQ(w.y0, s.stored.y0);
    EXPECT_EQ(w.y1, s.stored.y1);
    EXPECT_EQ(RasterTarget.clip_x0, s.stored.x0);
    EXPECT_EQ(RasterTarget.clip_x1, s.stored.x1);
    // Turning rows into y swaps the two edges: rows 20 to 200 become y 280 to 460, so the stored
    // bottom gives the lower limit.
    EXPECT_EQ(RasterTarget.clip_y0, kHeight - s.stored.y1);
    EXPECT_EQ(RasterTarget.clip_y1, kHeight - s.stored.y0);
  }
}

// What the 2D slots draw stays inside a narrowed window.
TEST_P(SoftwareClipWindow, GoldenFrameOfANarrowedWindow) {
  OpenSoftware(GetParam());
  // BeginFrame writes pixels directly, without the clip window, so the whole screen gets this
  // colour and anything drawn outside the window changes the hash.
  BeginFrame(ConvertColour(0x303030));
  Renderer.hwfpSetClipWindow(120, 90, 520, 390);
  Renderer.hwfpDrawRect(0, 0, 0, 640, 480, 0x2050A0);
  Renderer.hwfpDrawRectGouraud(0, 60, 40, 320, 240, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF);
  // Its corners lie beyond the top, right and bottom edges of the window, so it is cut on three
  // sides.
  const float triangle[6] = {400, 20, 620, 300, 300, 460};
  Renderer.hwfpDrawPoly2D(0, 3, triangle, 0x80FFFFFF, 1, 0);
  const float a[4] = {0, 480, 0, 0}, b[4] = {640, 0, 0, 0};
  Renderer.hwfpDrawLine(a, b, 0xFFFF00, 0);
  Renderer.hwfpSetClipWindow(0, 0, 640, 480);
  EndFrame();
  ExpectFrame(std::string("clip_window_") + PixelFormatName(GetParam()),
              GetParam() == PIXEL_FORMAT_565 ? 0xEC6F909A98FF1F76ull : 0x892DCA0E415A0D4Bull);
}

// A parameterised suite runs only through its own instantiation, so the one for SoftwareOpen does
// not cover this suite.
INSTANTIATE_TEST_SUITE_P(Formats, SoftwareClipWindow,
                         testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555),
                         [](const auto& p) { return PixelFormatName(p.param); });

}  // namespace
