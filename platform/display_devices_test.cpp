/*
 * Feeds made-up display devices to the enumeration and checks the lists it builds, then searches,
 * steps through, extends and frees them. The simulated DirectDraw is told which devices to report
 * and which operation is to fail next, so these settings must be made before the call they
 * concern. Mode lists are mostly compared as text, which shows order, depth and aliases in one
 * string. Several tests also count live display objects, since listing must leave none behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/display_test_support.h"

namespace {

using ddraw::ScreenMode;
using ddraw::testing::DeviceSpec;

// The 16-bit modes get 5-6-5 colour masks; other depths keep zero masks.
ScreenMode M(int w, int h, int bpp) {
  ScreenMode m{w, h, bpp, 0, 0, 0};
  if (bpp == 16) {
    m.red_mask = 0xF800;
    m.green_mask = 0x07E0;
    m.blue_mask = 0x1F;
  }
  return m;
}

// Writes each mode as width x height x depth, with an "a" after an alias and a space after every
// entry, so expected strings end in a space too.
std::string ListText(const DisplayMode* m) {
  std::string text;
  for (; m; m = m->next)
    text += std::to_string(m->width) + "x" + std::to_string(m->height) + "x" +
            std::to_string(m->bits_per_pixel) + (m->alias ? "a" : "") + " ";
  return text;
}

// Sets no GUID, so the device is reported like the primary one until a test gives it one.
DeviceSpec Card(std::vector<ScreenMode> modes) {
  DeviceSpec card;
  card.description = "Primary Display Driver";
  card.name = "display";
  card.modes = std::move(modes);
  return card;
}

class DeviceListTest : public DisplayTest {};

// Within each depth these sizes grow in both width and height, so only one sorted order is
// possible whatever the reported order.
TEST_F(DeviceListTest, ModesAreOrderedByDepthAndSizeFromAnyReportedOrder) {
  std::vector<ScreenMode> modes = {
      M(512, 384, 8),  M(640, 480, 8),  M(800, 600, 8),  M(1024, 768, 8),  M(320, 200, 16),
      M(512, 384, 16), M(640, 480, 16), M(800, 600, 16), M(1024, 768, 16), M(640, 480, 32)};
  const std::string sorted =
      "512x384x8 640x480x8 800x600x8 1024x768x8 320x200x16 512x384x16 640x480x16 800x600x16 "
      "1024x768x16 640x480x32 ";
  // The fixed seed makes a failing round repeatable. Round 0 reports the modes sorted, round 1
  // reversed and the other 28 shuffled.
  std::mt19937 shuffle(7);
  for (int round = 0; round < 30; ++round) {
    std::vector<ScreenMode> reported = modes;
    if (round == 1) std::reverse(reported.begin(), reported.end());
    if (round > 1) std::shuffle(reported.begin(), reported.end(), shuffle);
    ddraw::testing::SetDevices({Card(reported)});
    ListDevices();
    EXPECT_EQ(ListText(ExDisplay.ExDisplayDevices->modes), sorted) << "round " << round;
    DisplayMode* found = nullptr;
    ASSERT_TRUE(ExFindModeAtLeast(&found, 640, 480, 16));
    EXPECT_EQ(found->width, 640);
    EXPECT_EQ(found->height, 480);
    EXPECT_EQ(found->bits_per_pixel, 16);
    // The stored description must have moved along with its mode, not just the three sort values.
    EXPECT_EQ(found->desc.dwWidth, 640u);
    ExFreeDisplayDevices();
    // The next round lists devices again, which needs a new window, so the window state starts
    // over.
    win32::testing::Reset();
    ExResetWindowState();
    ExRegisterWindowClass();
  }
}

// 800x400 is wider but lower than 640x480, so neither can hold the other. Each then goes behind
// the one already listed, and the reported order stays in both directions.
TEST_F(DeviceListTest, ASizeThatIsNeitherLargerNorSmallerGoesBehind) {
  ddraw::testing::SetDevices({Card({M(640, 480, 16), M(800, 400, 16)})});
  ListDevices();
  EXPECT_EQ(ListText(ExDisplay.ExDisplayDevices->modes), "640x480x16 800x400x16 ");
  ExFreeDisplayDevices();
  ddraw::testing::SetDevices({Card({M(800, 400, 16), M(640, 480, 16)})});
  ExCreateStartWindow();
  ExEnumerateDisplayDevices();
  EXPECT_EQ(ListText(ExDisplay.ExDisplayDevices->modes), "800x400x16 640x480x16 ");
}

TEST_F(DeviceListTest, AliasModesStandBeforeTheRealModeTheyUse) {
  ListDevices();
  // 512x384 is too narrow for 600x400, so the alias lands before 640x480; 320x240 already fits in
  // 512x384 and lands before that.
  EXPECT_EQ(ExAddAliasMode(600, 400, 16), 1);
  EXPECT_EQ(ExAddAliasMode(320, 240, 16), 1);
  EXPECT_EQ(ExAddAliasMode(640, 480, 16), 1);    // exists: nothing added
  EXPECT_EQ(ExAddAliasMode(1280, 1024, 16), 0);  // nothing large enough
  EXPECT_EQ(ExAddAliasMode(640, 480, 24), 0);    // no mode of that depth
  EXPECT_EQ(ListText(ExDisplay.ExDisplayDevices->modes),
            "512x384x8 640x480x8 800x600x8 1024x768x8 320x240x16a 512x384x16 600x400x16a "
            "640x480x16 800x600x16 1024x768x16 ");
  DisplayMode* alias = Mode(600, 400, 16);
  ASSERT_TRUE(alias);
  EXPECT_EQ(alias->desc.dwWidth, 640u);  // the real mode's description
}

TEST_F(DeviceListTest, NextAndPreviousModeWithAndWithoutTheDepthRule) {
  ListDevices();
  // The last 8-bit mode, whose neighbour is the first 16-bit one, so the two flag values give
  // different answers here.
  DisplayMode* m = Mode(1024, 768, 8);
  EXPECT_EQ(ExNextMode(&m, 1), 0);
  EXPECT_EQ(m->bits_per_pixel, 8);
  EXPECT_EQ(ExNextMode(&m, 0), 1);
  EXPECT_EQ(m, Mode(512, 384, 16));
  EXPECT_EQ(ExPreviousMode(&m, 1), 0);
  EXPECT_EQ(m, Mode(512, 384, 16));
  EXPECT_EQ(ExPreviousMode(&m, 0), 1);
  EXPECT_EQ(m, Mode(1024, 768, 8));
  DisplayMode* first = ExDisplay.ExDisplayDevices->modes;
  EXPECT_EQ(ExPreviousMode(&first, 0), 0);
  // A mode outside the list has no predecessor, and the caller's pointer must stay unchanged.
  DisplayMode stranger;
  DisplayMode* outside = &stranger;
  EXPECT_EQ(ExPreviousMode(&outside, 0), 0);
  EXPECT_EQ(outside, &stranger);
}

TEST_F(DeviceListTest, EveryDeviceIsListedWithItsTextsGuidAnd3dDrivers) {
  // No GUID and two 3D drivers here, a GUID and no drivers on the second device, so anything
  // carried over from one device to the next would show.
  DeviceSpec primary = Card({M(640, 480, 16)});
  primary.d3d_devices = {{"Software rasteriser", "soft"}, {"Hardware", "hal"}};
  DeviceSpec second = Card({M(640, 480, 16), M(800, 600, 16)});
  second.has_guid = true;
  second.guid.Data1 = 0x1234;
  second.description = "Second card";
  second.name = "card2";
  ddraw::testing::SetDevices({primary, second});
  ListDevices();
  DisplayDevice* d = ExDisplay.ExDisplayDevices;
  ASSERT_TRUE(d && d->next);
  EXPECT_STREQ(d->description, "Primary Display Driver");
  EXPECT_EQ(d->has_guid, 0u);
  EXPECT_EQ(d->driver_caps.dwSize, 364u);
  ASSERT_TRUE(d->d3d_drivers && d->d3d_drivers->next);
  EXPECT_STREQ(d->d3d_drivers->name, "soft");
  EXPECT_STREQ(d->d3d_drivers->next->description, "Hardware");
  DisplayDevice* s = d->next;
  EXPECT_STREQ(s->name, "card2");
  EXPECT_EQ(s->has_guid, 1u);
  EXPECT_EQ(s->guid.Data1, 0x1234u);
  EXPECT_EQ(ListText(s->modes), "640x480x16 800x600x16 ");
  EXPECT_EQ(s->d3d_drivers, nullptr);
  // Enumeration leaves no display object behind and the screen as it was.
  EXPECT_EQ(ddraw::testing::LiveObjects(), 0);
  EXPECT_FALSE(ddraw::testing::Exclusive());
  // The 640x480 test mode has been undone and the desktop is 1024 wide again.
  EXPECT_EQ(ddraw::testing::CurrentScreen().width, 1024);
  EXPECT_EQ(ExDisplay.ExDesktopBpp, 16);
}

TEST_F(DeviceListTest, ADeviceFailingPartWayStaysListedAndEndsTheList) {
  DeviceSpec a = Card({M(640, 480, 16)});
  DeviceSpec b = a, c = a;
  b.has_guid = c.has_guid = true;
  b.guid.Data1 = 2;
  c.guid.Data1 = 3;
  b.name = "b";
  c.name = "c";
  ddraw::testing::SetDevices({a, b, c});
  // The second device's mode list cannot be read.
  ddraw::testing::FailNext(ddraw::testing::Operation::EnumDisplayModes, 0);
  ExCreateStartWindow();
  ExWindow.ExActivationState = 1;
  // Sets up the failure just before the second device is handled. The first has then been listed
  // normally, and the third must not be reached.
  struct Once {
    static win32::BOOL Callback(ddraw::GUID* guid, const char* desc, const char* name, void* head) {
      if (guid && guid->Data1 == 2)
        ddraw::testing::FailNext(ddraw::testing::Operation::EnumDisplayModes, 1);
      return ExDeviceEnumCallback(guid, desc, name, head);
    }
  };
  ASSERT_EQ(ddraw::DirectDrawEnumerateA(Once::Callback, &ExDisplay.ExDisplayDevices), 0);
  DisplayDevice* first = ExDisplay.ExDisplayDevices;
  ASSERT_TRUE(first && first->next);
  EXPECT_STREQ(first->next->name, "b");
  // The record was linked with its texts before the mode list failed, so it stays but has no
  // modes.
  EXPECT_EQ(first->next->modes, nullptr);
  EXPECT_EQ(first->next->next, nullptr);
  // The display objects are released on the failing path as well.
  EXPECT_EQ(ddraw::testing::LiveObjects(), 0);
}

TEST_F(DeviceListTest, ADeviceWhoseTestModeCannotBeSetHasNo3dDrivers) {
  DeviceSpec card = Card({M(640, 480, 16), M(800, 600, 16)});
  card.d3d_devices = {{"Hardware", "hal"}};
  ddraw::testing::SetDevices({card});
  // The first mode set during listing is the 640x480x16 test mode, so this failure hits it and the
  // 3D drivers are skipped, while the modes have already been read.
  ddraw::testing::FailNext(ddraw::testing::Operation::SetDisplayMode, 1);
  ListDevices();
  EXPECT_EQ(ListText(ExDisplay.ExDisplayDevices->modes), "640x480x16 800x600x16 ");
  EXPECT_EQ(ExDisplay.ExDisplayDevices->d3d_drivers, nullptr);
}

TEST_F(DeviceListTest, FailedEnumerationShowsTheDirectXBox) {
  ddraw::testing::FailNext(ddraw::testing::Operation::Enumerate, 1);
  // The exit happens in a child process; code 1 and the text show that the message box ends the
  // game.
  EXPECT_EXIT(ListDevices(), ::testing::ExitedWithCode(1), "DirectX v5 not found");
}

TEST_F(DeviceListTest, AMissing3dInterfaceShowsTheDirectXBoxInsteadOfVanishing) {
  ListDevices();
  // Set after listing, because listing asks for the same interface and would use up the failure by
  // merely leaving out the drivers.
  ddraw::testing::FailNext(ddraw::testing::Operation::QueryDirect3D2, 1);
  EXPECT_EXIT(ExCreateObjects(), ::testing::ExitedWithCode(1), "DirectX v5 not found");
}

TEST_F(DeviceListTest, CreatingObjectsTwiceIsAnInternalError) {
  ListDevices();
  ExCreateObjects();
  ASSERT_NE(ExDisplay.ExDirect3D2, nullptr);
  // The fatal call runs in a child process, so the objects made above still exist here and their
  // release can be checked.
  EXPECT_EXIT(ExCreateObjects(), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(ExReleaseObjects(), 0);
  EXPECT_EQ(ExDisplay.ExDirectDraw, nullptr);
  EXPECT_EQ(ExDisplay.ExDirectDraw2, nullptr);
  EXPECT_EQ(ExDisplay.ExDirect3D2, nullptr);
  EXPECT_EQ(ddraw::testing::LiveObjects(), 0);
}

// Freeing the list twice or missing a record shows under the sanitizers.
TEST_F(DeviceListTest, FreeingTakesTheScoredDriverChainInsteadOfTheDeviceLists) {
  DeviceSpec card = Card({M(640, 480, 16)});
  card.d3d_devices = {{"One", "1"}, {"Two", "2"}};
  DeviceSpec other = card;
  other.has_guid = true;
  ddraw::testing::SetDevices({card, other});
  ListDevices();
  // The toolbox chains every driver into one list (dropping none here).
  D3DDriver** tail = &D3DToolbox.D3DDriverChain;
  // Two drivers on each of two devices make a chain of four. Their next links stay in place, so
  // every driver can be reached both ways but must be freed once.
  for (DisplayDevice* d = ExDisplay.ExDisplayDevices; d; d = d->next)
    for (D3DDriver* r = d->d3d_drivers; r; r = r->next) {
      *tail = r;
      tail = &r->next_in_chain;
    }
  ExFreeDisplayDevices();
  EXPECT_EQ(ExDisplay.ExDisplayDevices, nullptr);
  EXPECT_EQ(D3DToolbox.D3DDriverChain, nullptr);
}

}  // namespace
