/*
 * Checks enumeration, selection, mode opening and the small renderer state by putting fake rows
 * into RendererDriverTable and fake functions into Renderer's slots. A test typically calls
 * UseFakeRows, describes its devices in Fake, enumerates, and then inspects the list or the
 * RendererSelection block. All of this state is global and the tests do not put it back, while
 * some count on start values: SelectAndDeselect gets row 1 as its first descriptor only while
 * Fake[0] has no devices.
 */
#include "render/renderer_drivers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/display.h"
#include "records/detail_settings.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"

namespace {

// A fake row: fills `devices` descriptors of `modes_each` modes, within the
// room the enumeration hands it.
struct FakeRow {
  int devices = 0;
  int modes_each = 0;
  int width = 640;
  int selects = 0;
  int deselect_result = 1;
};
// A row left at its defaults finds no devices, so UseFakeRows alone describes a machine without
// any renderer.
FakeRow Fake[4];

// The row number is a template parameter because the driver table holds plain function pointers,
// which cannot carry a row's state.
template <int R>
std::int32_t FakeProbe(RendererDescriptor* d, std::int32_t descriptors_left,
                       std::int32_t modes_left) {
  int n = 0;
  RendererMode* next = d->modes;
  for (; n < Fake[R].devices && n < descriptors_left; ++n) {
    RendererDescriptor& x = d[n];
    x.modes = next;
    std::snprintf(x.name, sizeof x.name, "fake%d.%d", R, n);
    x.device = n;
    x.mode_count = 0;
    // Modes differ by one in width, so a test can tell which one it sees. modes_left runs down
    // across all the row's devices, so once it is spent the later ones are still listed, with no
    // modes.
    for (int m = 0; m < Fake[R].modes_each && modes_left > 0; ++m, --modes_left)
      x.modes[x.mode_count++] = RendererMode{Fake[R].width + m, 480, 16};
    next += x.mode_count;
  }
  return n;
}
template <int R>
std::int32_t FakeSelect(std::int32_t) {
  ++Fake[R].selects;
  // Raised here and not lowered by FakeDeselect, so a later 0 shows that DeselectRenderer bound
  // the null renderer.
  RenderPath.SoftwareRendererActive = 1;
  return 1;
}
template <int R>
std::int32_t FakeDeselect() {
  return Fake[R].deselect_result;
}
void FakeReset() {}

// Replaces the four usable rows and leaves the fifth, whose zeros end the walk.
void UseFakeRows() {
  RendererDriverTable[0] = {1, FakeProbe<0>, FakeSelect<0>, FakeDeselect<0>, FakeReset};
  RendererDriverTable[1] = {1, FakeProbe<1>, FakeSelect<1>, FakeDeselect<1>, FakeReset};
  RendererDriverTable[2] = {1, FakeProbe<2>, FakeSelect<2>, FakeDeselect<2>, FakeReset};
  RendererDriverTable[3] = {1, FakeProbe<3>, FakeSelect<3>, FakeDeselect<3>, FakeReset};
}

TEST(EnumerateRenderers, SoftwareOnlyMachineListsItsSixteenBitModes) {
  ExEnumerateDisplayDevices();
  ExDisplay.selected_device = ExDisplay.ExDisplayDevices;
  RendererDescriptor* list = nullptr;
  std::int32_t count = -1;
  EXPECT_EQ(EnumerateRenderers(&list, &count), 1);
  ASSERT_EQ(count, 1);
  ASSERT_EQ(list, RendererSelection.descriptors);
  EXPECT_STREQ(list[0].name, "Software");
  EXPECT_EQ(list[0].driver, 0);
  ASSERT_EQ(list[0].mode_count, 4);
  EXPECT_EQ(list[0].modes[0].width, 512);
  EXPECT_EQ(list[0].modes[3].width, 1024);
  EXPECT_STREQ(list[1].name, "None");
  EXPECT_EQ(SoftwareDriver.SoftwareProbeFound, 1);
}

TEST(EnumerateRenderers, NoRendererGivesZeroAndNoList) {
  UseFakeRows();
  // Starting from a non-null list and a count of -1 shows that both outputs are written when
  // nothing is found.
  RendererDescriptor* list = RendererSelection.descriptors;
  std::int32_t count = -1;
  EXPECT_EQ(EnumerateRenderers(&list, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
}

TEST(EnumerateRenderers, RowsFillInOrderAndSetTheirDriverIndex) {
  UseFakeRows();
  // Row 0 gives one descriptor with 3 modes, row 1 gives none and is skipped, and row 2 gives two
  // with 2 modes each. Their modes therefore start at pool offsets 0, 3 and 3 + 2 = 5, and the
  // last mode is 800 + 1 wide.
  Fake[0] = {1, 3, 512};
  Fake[2] = {2, 2, 800};
  RendererDescriptor* list = nullptr;
  std::int32_t count = 0;
  ASSERT_EQ(EnumerateRenderers(&list, &count), 1);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(list[0].driver, 0);
  EXPECT_EQ(list[1].driver, 2);
  EXPECT_EQ(list[2].driver, 2);
  EXPECT_EQ(list[1].device, 0);
  EXPECT_EQ(list[2].device, 1);
  EXPECT_EQ(list[1].modes, RendererSelection.mode_pool + 3);
  EXPECT_EQ(list[2].modes, RendererSelection.mode_pool + 5);
  EXPECT_EQ(list[2].modes[1].width, 801);
}

TEST(EnumerateRenderers, ProbesStopAtTheTenDescriptorsAndTheModePool) {
  UseFakeRows();
  // Row 0 takes six descriptors and 6 * 20 = 120 modes, leaving room for four and 8. Row 1 then
  // fills four of its six: descriptor 6 gets the 8 modes and 7 to 9 get none. With ten descriptors
  // in use the walk ends before row 3.
  Fake[0] = {6, 20, 100};
  Fake[1] = {6, 20, 200};
  Fake[3] = {6, 20, 300};
  RendererDescriptor* list = nullptr;
  std::int32_t count = 0;
  ASSERT_EQ(EnumerateRenderers(&list, &count), 1);
  EXPECT_EQ(count, kRendererDescriptorCount);
  int modes = 0;
  for (int i = 0; i < count; ++i) modes += list[i].mode_count;
  EXPECT_EQ(modes, kRendererModePoolSize);
  EXPECT_EQ(list[9].driver, 1);
  EXPECT_EQ(list[6].mode_count, 8);  // the pool ran out inside the seventh
  EXPECT_EQ(list[7].mode_count, 0);
}

TEST(EnumerateRenderers, GlideNoMidModeRemovesTheMidModeFromTheFirstDescriptorOnly) {
  UseFakeRows();
  Fake[0] = {2, 3, 511};  // widths 511, 512, 513 at 480: no match
  RendererSelection.GlideNoMidMode = 1;
  // This probe gives both descriptors the same 512x384 mode, so the test can see that the first
  // loses it and the second keeps it.
  RendererDriverTable[0].Probe = [](RendererDescriptor* d, std::int32_t, std::int32_t) {
    for (int i = 0; i < 2; ++i) {
      d[i].modes = RendererSelection.mode_pool + 2 * i;
      d[i].mode_count = 2;
      d[i].modes[0] = {512, 384, 16};
      d[i].modes[1] = {640, 480, 16};
    }
    return 2;
  };
  RendererDescriptor* list = nullptr;
  std::int32_t count = 0;
  ASSERT_EQ(EnumerateRenderers(&list, &count), 1);
  ASSERT_EQ(list[0].mode_count, 1);
  EXPECT_EQ(list[0].modes[0].width, 640);
  EXPECT_EQ(list[1].mode_count, 2);
  EXPECT_EQ(list[1].modes[0].width, 512);
}

TEST(RendererSelection, SelectAndDeselect) {
  UseFakeRows();
  // Row 1 is the one row with a device, so descriptor 0 carries driver index 1.
  Fake[1] = {1, 2, 640};
  RendererDescriptor* list = nullptr;
  std::int32_t count = 0;
  ASSERT_EQ(EnumerateRenderers(&list, &count), 1);
  EXPECT_EQ(SelectRenderer(&list[0]), 1);
  EXPECT_EQ(Fake[1].selects, 1);
  EXPECT_EQ(RendererSelection.ActiveRendererDescriptor, &list[0]);

  // A driver that refuses must leave the descriptor active, so that the deselection can be tried
  // again.
  Fake[1].deselect_result = 0;
  EXPECT_EQ(DeselectRenderer(), 0);
  EXPECT_EQ(RendererSelection.ActiveRendererDescriptor, &list[0]);
  Fake[1].deselect_result = 1;
  EXPECT_EQ(DeselectRenderer(), 1);
  EXPECT_EQ(RendererSelection.ActiveRendererDescriptor, nullptr);
  EXPECT_EQ(RenderPath.SoftwareRendererActive, 0);
  EXPECT_EQ(DeselectRenderer(), 0);

  // The descriptor still names row 1 after the row is withdrawn, so the selection has to check the
  // row itself and not rely on the earlier enumeration.
  RendererDriverTable[1].present = 0;
  RendererSelection.BannerActive = 1;
  EXPECT_EQ(SelectRenderer(&list[0]), 0);
  EXPECT_EQ(RendererSelection.BannerActive, 0) << "a renderer chosen afresh shows no banner";
}

void MarkerSlot() {}

// A back end that fills all 48 slots; deselecting it re-binds only the null
// renderer's 26.
std::int32_t SelectEverySlot(std::int32_t) {
  void (*all[kRendererSlotCount])();
  for (auto& slot : all) slot = MarkerSlot;
  // Treats Renderer as a plain array of function pointers in declaration order. The marker's
  // signature does not fit slots that take arguments, so the test compares addresses and makes no
  // call through them.
  std::memcpy(&Renderer, all, sizeof all);
  return 1;
}

TEST(RendererSelection, DeselectKeepsTheSlotsTheNullRendererLacks) {
  UseFakeRows();
  Fake[0] = {1, 1, 640};
  RendererDriverTable[0].Select = SelectEverySlot;
  RendererDescriptor* list = nullptr;
  std::int32_t count = 0;
  ASSERT_EQ(EnumerateRenderers(&list, &count), 1);
  ASSERT_EQ(SelectRenderer(&list[0]), 1);
  ASSERT_EQ(DeselectRenderer(), 1);
  int kept = 0;
  for (int i = 0; i < kRendererSlotCount; ++i) {
    kept += RendererSlotAddress(Renderer, i) == reinterpret_cast<const void*>(MarkerSlot);
    EXPECT_NE(RendererSlotAddress(Renderer, i), nullptr);
  }
  // 48 slots less the 26 that the null renderer binds again.
  EXPECT_EQ(kept, 22);
}

TEST(RendererSelection, TaskSwitchAndEmergencyCloseOnlyWithARendererSelected) {
  // Static, so that the lambdas can reach it without a capture; a capturing lambda would not
  // convert to a slot's function pointer.
  static int calls = 0;
  Renderer.hwfpTaskSwitch = [](std::int32_t) { ++calls; };
  Renderer.hwfpEmergencyClose = [] { ++calls; };
  RendererTaskSwitch(1);
  RendererEmergencyClose();
  EXPECT_EQ(calls, 0);
  // An empty descriptor is enough, since both functions test only whether the pointer is set.
  RendererDescriptor d;
  RendererSelection.ActiveRendererDescriptor = &d;
  RendererTaskSwitch(0);
  RendererEmergencyClose();
  EXPECT_EQ(calls, 2);
}

TEST(RendererSelection, RendererNumberOutsideTheListFallsBackToTheFirst) {
  RendererDescriptor list[3];
  EXPECT_EQ(ChooseRendererDescriptor(list, 3, 2), &list[2]);
  EXPECT_EQ(ChooseRendererDescriptor(list, 3, 3), &list[0]);
  EXPECT_EQ(ChooseRendererDescriptor(list, 3, -1), &list[0]);
  EXPECT_EQ(ChooseRendererDescriptor(nullptr, 0, 0), nullptr);
}

int OpenCalls = 0;
// Plays three back ends in one: width 999 fails, 700 opens as 640, and other sizes open as asked.
// The unusual result 7 shows that OpenRendererMode hands the slot's value back unchanged.
std::int32_t FakeOpen(std::int32_t w, std::int32_t h, std::int32_t bpp) {
  ++OpenCalls;
  if (w == 999) return 0;
  RendererSelection.OpenedMode = {w == 700 ? 640 : w, h, bpp};
  return 7;
}

TEST(OpenRendererMode, RecordsTheModeTheBackEndOpened) {
  RendererMode modes[3] = {{640, 480, 16}, {700, 480, 16}, {999, 1, 16}};
  RendererDescriptor d;
  d.modes = modes;
  d.mode_count = 3;
  RendererSelection.ActiveRendererDescriptor = &d;
  Renderer.hwfpOpen = FakeOpen;
  EXPECT_EQ(OpenRendererMode(1), 7);
  EXPECT_EQ(RendererSelection.ActiveModeIndex, 0);  // the back end opened 640x480
  // Set to a nonzero index so that the reset to 0 after the failed open can be seen.
  RendererSelection.ActiveModeIndex = 1;
  EXPECT_EQ(OpenRendererMode(2), 0);
  EXPECT_EQ(RendererSelection.ActiveModeIndex, 0);
  // Numbers outside the list fail without calling the back end.
  OpenCalls = 0;
  EXPECT_EQ(OpenRendererMode(3), 0);
  EXPECT_EQ(OpenRendererMode(-1), 0);
  EXPECT_EQ(OpenCalls, 0);
  RendererSelection.ActiveRendererDescriptor = nullptr;
  EXPECT_EQ(OpenRendererMode(0), 0);
}

TEST(DescriptorModes, RemoveByIndexAndBySize) {
  // Entries 1 and 2 are equal on purpose. Removal by size takes one of them and leaves 512, 640,
  // 800; removing index 0 then leaves 640, 800. Before that, index 4, one past the end, and -1
  // change nothing.
  RendererMode modes[4] = {{512, 384, 16}, {640, 480, 16}, {640, 480, 16}, {800, 600, 16}};
  RendererDescriptor d;
  d.modes = modes;
  d.mode_count = 4;
  RemoveDescriptorMode(&d, 4);
  RemoveDescriptorMode(&d, -1);
  EXPECT_EQ(d.mode_count, 4);
  RemoveDescriptorModeBySize(&d, 640, 480, 16);
  ASSERT_EQ(d.mode_count, 3);
  EXPECT_EQ(modes[1].width, 640);
  EXPECT_EQ(modes[2].width, 800);
  RemoveDescriptorMode(&d, 0);
  EXPECT_EQ(d.mode_count, 2);
  EXPECT_EQ(modes[0].width, 640);
}

std::vector<int> BarSteps;
TEST(LoadingBar, StepsClampAtTheTotal) {
  // Totals are stored negated, so starts and steps can be told apart in one list.
  Renderer.hwfpLoadingBarStart = [](std::int32_t total) { BarSteps.push_back(-total); };
  Renderer.hwfpLoadingBarStep = [](std::int32_t position) { BarSteps.push_back(position); };
  StartLoadingBar(5);
  StepLoadingBar(2);
  StepLoadingBar(1);
  StepLoadingBar(9);
  StartLoadingBar(4);
  StepLoadingBar(-1);
  // The first bar goes to 2, then 3, and 3 + 9 = 12 is held at 5. The second start brings the
  // position back to 0, and the step of -1 jumps to its total of 4.
  EXPECT_EQ(BarSteps, (std::vector<int>{-5, 2, 3, 5, -4, 4}));
}

std::vector<int> ClipCalls;
TEST(ClipWindow, RestoreReappliesTheSavedWindow) {
  Renderer.hwfpSetClipWindow = [](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    ClipCalls = {a, b, c, d};
    return 1;
  };
  RendererSelection.ClipWindow = {0, 640, 0, 480};
  SaveClipWindow();
  EXPECT_EQ(RendererSelection.clip_window_saved, 1);
  // Overwritten between save and restore, so the 640 read back below can only come from the saved
  // copy.
  RendererSelection.ClipWindow = {10, 20, 30, 40};
  EXPECT_EQ(RestoreClipWindow(), 1);
  EXPECT_EQ(RendererSelection.ClipWindow.x1, 640);
  EXPECT_EQ(RendererSelection.clip_window_saved, 0);
  EXPECT_EQ(ClipCalls, (std::vector<int>{-1, -1, -1, -1}));
}

TEST(RenderSwitches, DefaultsAmbientAndDetailSettings) {
  const std::int32_t kDefaults[12] = {1, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0};
  ResetRenderSettings();
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(RenderSwitches.frame.words[i], kDefaults[i]) << i;
    EXPECT_EQ(RenderSwitches.settings.words[i], kDefaults[i]) << i;
  }
  EXPECT_EQ(RenderSwitches.frame.bytes[0], 16);

  // Runs from -1, no match, to 10, so values on both sides of 3 and of the range 5 to 9 are
  // covered.
  for (std::int32_t weather = kNoMatchWeather; weather < 11; ++weather) {
    RenderSwitches.MatchWeather = weather;
    ResetRenderSettings();
    bool bright = weather == 3 || (weather >= 5 && weather <= 9);
    EXPECT_EQ(RenderSwitches.frame.bytes[2], bright ? 31 : 16) << weather;
    EXPECT_EQ(RenderSwitches.settings.bytes[1], bright ? 31 : 16) << weather;
  }

  // The 5 lands in LightStadiumOption, and words 0 and 4 must come out as 1, not 5.
  DetailSettings = {0, 5, 0};
  // ApplyDetailSettings does not assign word 10 and the last reset left it at 1 in frame, so a 0
  // there can only arrive through the copy.
  RenderSwitches.settings.words[10] = 0;
  ApplyDetailSettings();
  EXPECT_EQ(RenderSwitches.frame.words[0], 1);
  EXPECT_EQ(RenderSwitches.frame.words[4], 1);
  EXPECT_EQ(RenderSwitches.frame.words[2], 0);
  EXPECT_EQ(RenderSwitches.frame.words[5], 0);
  EXPECT_EQ(RenderSwitches.frame.words[10], 0);  // the whole settings copy goes across
}

}  // namespace
