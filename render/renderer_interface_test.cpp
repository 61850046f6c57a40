/*
 * Checks the slot table by number and name: what it holds at the start, which slots nulBind
 * replaces, what the fatal calls report, and what nulProbe fills in. Binding changes the global
 * Renderer, which lasts as long as the process. The fatal calls run in a child process, so their
 * reports come back through a file.
 */
#include "render/renderer_interface.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/testkit/testkit.h"
#include "render/renderer_drivers.h"
#include "render/software_driver.h"

namespace {

// Listed by hand, apart from nulBind, so that a slot added to or dropped from the binder shows up
// as a mismatch.
const std::set<std::string> kNullSlots = {
    "hwfpInitialise",    "hwfpShutdown",     "hwfpOpen",        "hwfpClose",
    "hwfpSwapBuffers",   "hwfpStartFrame",   "hwfpEndFrame",    "hwfpBufferClear",
    "hwfpLoadingScreen", "hwfpLoadTextures", "hwfpTaskSwitch",  "hwfpSetClipWindow",
    "hwfpDrawF3",        "hwfpDrawF4",       "hwfpDrawFT4",     "hwfpDrawFST4",
    "hwfpDrawFST3",      "hwfpLPoly",        "hwfpDrawPitch",   "hwfpBufferLock",
    "hwfpBufferUnlock",  "hwfpDrawRect",     "hwfpDrawRectTex", "hwfpSDrawFST3",
    "hwfpSDrawFST4",     "hwfpDraw2DFT4"};

TEST(RendererSlots, EverySlotHoldsAFunctionFromTheStart) {
  for (int i = 0; i < kRendererSlotCount; ++i) {
    EXPECT_NE(RendererSlotAddress(Renderer, i), nullptr) << RendererSlotName(i);
  }
  EXPECT_EQ(kNullSlots.size(), 26u);
}

TEST(RendererSlots, NullBindFillsItsTwentySixAndLeavesTheOthers) {
  // The copy must be taken while no null function is bound, or the slots would not differ
  // afterwards.
  RendererInterface before = Renderer;
  // Both flags start at 1, so a cleared flag can be told from an untouched one.
  RenderPath.SoftwareRendererActive = 1;
  RenderPath.SoftwareTexturePath = 1;
  EXPECT_EQ(nulBind(), 1);
  int changed = 0;
  for (int i = 0; i < kRendererSlotCount; ++i) {
    bool differs = RendererSlotAddress(before, i) != RendererSlotAddress(Renderer, i);
    // Tests both ways: a listed slot must have changed and an unlisted one must not.
    EXPECT_EQ(differs, kNullSlots.count(RendererSlotName(i)) == 1) << RendererSlotName(i);
    changed += differs;
  }
  EXPECT_EQ(changed, 26);
  EXPECT_EQ(RenderPath.SoftwareRendererActive, 0);
  EXPECT_EQ(RenderPath.SoftwareTexturePath, 1);  // the null binder leaves the others
}

// The fatal report lands in debug.txt of the current folder.
std::string DebugReportAfter(void (*call)()) {
  testkit::TempDir dir;
  // The child process inherits this folder, so the change must come before the call and last until
  // the file is read.
  testkit::ScopedCurrentDir here(dir.path());
  EXPECT_EXIT(call(), ::testing::ExitedWithCode(1), "");
  std::string report;
  testkit::ReadFile(dir / "debug.txt", report);
  return report;
}

TEST(RendererSlotsDeathTest, NullCallEndsTheProgramNamingTheOperation) {
  nulBind();
  std::string report =
      DebugReportAfter([] { Renderer.hwfpDrawRectTex(0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0); });
  EXPECT_NE(report.find("Type   : Error"), std::string::npos) << report;
  EXPECT_NE(report.find("Code   : Call to nulDrawRectTex"), std::string::npos) << report;
  report = DebugReportAfter([] { Renderer.hwfpOpen(640, 480, 16); });
  EXPECT_NE(report.find("Code   : Call to nulOpen"), std::string::npos) << report;
}

TEST(RendererSlotsDeathTest, UnboundSlotReportsItsName) {
  nulBind();
  // nulBind does not touch this slot, so the stub answers. The null pointers do no harm, as
  // Unbound ignores its arguments.
  std::string report = DebugReportAfter([] { Renderer.hwfpDrawFT3(nullptr, nullptr, 0, 1); });
  EXPECT_NE(report.find("Code   : Call to unbound hwfpDrawFT3"), std::string::npos) << report;
}

TEST(RendererSlots, NullProbeDescribesOneMode) {
  RendererMode modes[1];
  RendererDescriptor d;
  // nulProbe writes through this pointer without allocating, so it is set first.
  d.modes = modes;
  EXPECT_EQ(nulProbe(&d), 1);
  EXPECT_STREQ(d.name, "Null renderer");
  EXPECT_EQ(d.mode_count, 1);
  EXPECT_EQ(modes[0].width, 640);
  EXPECT_EQ(modes[0].height, 480);
  EXPECT_EQ(modes[0].bpp, 16);
}

}  // namespace
