/*
 * Drives full-screen, windowed and alias mode changes and window placement against a simulated
 * display and desktop. The device list is built first because a change takes a mode record from
 * it. Tests then look at the display, surface and window blocks, at the modes really set and at
 * the frames that reached the host, which tells a full change from one that only clears the
 * buffers. The placement tests use a window of their own that records each move.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display_test_support.h"

namespace {

// Devices are listed before each test, since the modes are looked up in that list.
class ModeTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ListDevices();
  }
};

TEST_F(ModeTest, TheFirstWindowIsCentredOnTheWorkAreaAndShowsFrames) {
  DisplayMode* mode = Mode(640, 480, 16);
  ASSERT_EQ(ExSetWindowedMode(mode), 0);
  EXPECT_EQ(ExDisplay.ExFullScreen, 0);
  EXPECT_EQ(ExSurfaces.ExPresentKind, PRESENT_BLIT);
  // The first placement knows no border offsets yet: its client area lands
  // one border off the centre.
  EXPECT_EQ(ExDisplay.client_rect.left, 1024 / 2 - 320 - ExDisplay.border_x);
  EXPECT_EQ(ExDisplay.client_rect.top, 768 / 2 - 240 - ExDisplay.border_y);
  // The caption makes the top border thicker than the side one.
  EXPECT_GT(ExDisplay.border_y, ExDisplay.border_x);
  EXPECT_EQ(ExDisplay.current_mode, mode);
  EXPECT_EQ(ExDisplay.real_mode, mode);
  EXPECT_EQ(ExDisplay.ExScreenWidth, 640);
  EXPECT_EQ(ExWindow.ExModeChangeActive, 0);
  EXPECT_EQ(ExSurfaces.suspended, 0);
  // The back buffer's rows are padded.
  EXPECT_GT(ExSurfaces.back_pitch, 640 * 2);
  win32::RECT window;
  win32::GetWindowRect(ExWindow.ExWindowHandle, &window);
  EXPECT_EQ(ExDisplay.client_rect.left - window.left, ExDisplay.border_x);
  // The right and bottom offsets run from the window's edge to the client's, so they are negative.
  EXPECT_EQ(ExDisplay.client_rect.right - window.right, ExDisplay.border_right);
  EXPECT_LT(ExDisplay.border_bottom, 0);

  // 0x07E0 sets all six green bits of a 5-6-5 pixel and nothing else, so it must arrive as
  // 0x00FF00 in the presented frame.
  ExClearBackBuffer(0x07E0);
  std::uint32_t before = host::headless::PresentedFrameCount();
  EXPECT_EQ(ExPresent(), 1);
  EXPECT_EQ(host::headless::PresentedFrameCount(), before + 1);
  const host::RgbFrame& frame = host::headless::LastFrame();
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  // Row 321, column 17: a pixel inside the image, where a wrong row pitch would show more readily
  // than in the first row.
  EXPECT_EQ(frame.pixels[321 * 640 + 17], 0x00FF00u);
  EXPECT_FALSE(host::headless::WindowFullScreen());
}

TEST_F(ModeTest, FullScreenAndBackSwitchTheScreenAndTheBackend) {
  DisplayMode* mode = Mode(640, 480, 16);
  ASSERT_EQ(ExSetWindowedMode(mode), 0);
  // The same mode record, but OnlyClear also compares the full-screen state, so this is a real
  // change.
  ASSERT_EQ(ExSetFullScreenMode(mode), 0);
  EXPECT_EQ(ExDisplay.ExFullScreen, 1);
  EXPECT_EQ(ExSurfaces.ExPresentKind, PRESENT_FLIP);
  EXPECT_TRUE(ddraw::testing::Exclusive());
  ddraw::ScreenMode screen = ddraw::testing::CurrentScreen();
  EXPECT_EQ(screen.width, 640);
  EXPECT_EQ(screen.bpp, 16);
  EXPECT_EQ(ExDisplay.client_rect.right, 640);
  EXPECT_TRUE(ExSurfaces.copy_presentation);  // system-memory back buffer
  ExPresent();
  EXPECT_TRUE(host::headless::WindowFullScreen());

  ASSERT_EQ(ExSetWindowedMode(mode), 0);
  EXPECT_FALSE(ddraw::testing::Exclusive());
  EXPECT_EQ(ddraw::testing::CurrentScreen().width, 1024);
  EXPECT_FALSE(host::headless::WindowFullScreen());
  // Back from full screen the window is centred again.
  EXPECT_EQ(ExDisplay.client_rect.left, 512 - 320);
}

TEST_F(ModeTest, SettingTheSameModeOnlyClearsWhenTheBackBufferLiesInTheWantedMemory) {
  DisplayMode* mode = Mode(640, 480, 16);
  ASSERT_EQ(ExSetFullScreenMode(mode), 0);
  ddraw::Surface* back = ExDisplay.ExBackBuffer;
  // The number of modes set so far shows whether the next call really changes the mode or only
  // clears.
  std::size_t modes_set = ddraw::testing::ModesSet().size();
  ExClearBackBuffer(0x1234);
  ASSERT_EQ(ExSetFullScreenMode(mode), 0);
  // The same surface is still in place, so nothing was released and made again.
  EXPECT_EQ(ExDisplay.ExBackBuffer, back);
  EXPECT_EQ(ddraw::testing::ModesSet().size(), modes_set);
  EXPECT_EQ(back->memory[0], 0);  // cleared
  EXPECT_EQ(ExWindow.ExModeChangeActive, 0);

  // The back buffer lies in system memory but video memory is now asked for, so the same mode has
  // to be set up again: one more mode set and a new back buffer.
  ExWindow.ExSystemMemoryBackBuffer = 0;
  ASSERT_EQ(ExSetFullScreenMode(mode), 0);
  EXPECT_EQ(ddraw::testing::ModesSet().size(), modes_set + 1);
  ddraw::DDSURFACEDESC desc;
  ExDisplay.ExBackBuffer->GetSurfaceDesc(&desc);
  EXPECT_TRUE(desc.ddsCaps.dwCaps & ddraw::DDSCAPS_VIDEOMEMORY);
  EXPECT_FALSE(ExSurfaces.copy_presentation);
}

TEST_F(ModeTest, BothChangesRefuseNoModeAndUseUpAPendingReset) {
  struct Case {
    const char* why;
    std::int32_t (*change)(DisplayMode*);
  } cases[] = {{"full screen", ExSetFullScreenMode}, {"window", ExSetWindowedMode}};
  // The window case starts from the full-screen mode the first case left, so its first call also
  // covers that switch.
  for (const Case& c : cases) {
    DisplayMode* mode = Mode(640, 480, 16);
    ASSERT_EQ(c.change(mode), 0) << c.why;
    ddraw::Surface* back = ExDisplay.ExBackBuffer;
    EXPECT_EQ(c.change(nullptr), ddraw::E_FAIL) << c.why;
    EXPECT_EQ(ExWindow.ExModeChangeActive, 0) << c.why;
    // A null mode is refused before the suspend count is raised, so presentation is not held back.
    EXPECT_EQ(ExSurfaces.suspended, 0) << c.why;
    EXPECT_EQ(ExDisplay.ExBackBuffer, back) << c.why;
    // While a reset is pending the same mode is made afresh (its new surfaces
    // show a first frame), not only cleared, and the reset is used up.
    ExWindow.mode_reset_pending = true;
    std::uint32_t frames = host::headless::PresentedFrameCount();
    ASSERT_EQ(c.change(mode), 0) << c.why;
    EXPECT_GT(host::headless::PresentedFrameCount(), frames) << c.why;
    EXPECT_FALSE(ExWindow.mode_reset_pending) << c.why;
    // With the reset used up, the same call must go back to clearing, which presents no frame.
    frames = host::headless::PresentedFrameCount();
    ASSERT_EQ(c.change(mode), 0) << c.why;
    EXPECT_EQ(host::headless::PresentedFrameCount(), frames) << c.why;  // only cleared
  }
}

TEST_F(ModeTest, AWindowAsLargeAsTheScreenIsRefused) {
  // The client area alone fills this desktop, so with borders the window cannot fit.
  win32::testing::SetDesktopSize(640, 480);
  std::int32_t count = ExSurfaces.suspended;
  EXPECT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), ddraw::E_FAIL);
  EXPECT_EQ(ExWindow.ExModeChangeActive, 0);
  // The failure ends the change but leaves the count raised, as the surfaces were already
  // released. A successful change sets it to 0 instead of lowering it by one, so several failures
  // need only one success.
  EXPECT_EQ(ExSurfaces.suspended, count + 1);  // raised until a change succeeds
  EXPECT_EQ(ExSetFullScreenMode(Mode(640, 480, 16)), 0);
  EXPECT_EQ(ExSurfaces.suspended, 0);
  // Full screen in the game window made for it.
  EXPECT_EQ(ExWindow.ExRecreateWindow, 0);
  // Full screen uses a plain popup window without caption or borders.
  EXPECT_EQ(win32::GetWindowStyle(ExWindow.ExWindowHandle), win32::WS_POPUP);
  ExClearBackBuffer(0x001F);
  ExPresent();
  EXPECT_TRUE(host::headless::WindowFullScreen());
  EXPECT_EQ(host::headless::LastFrame().width, 640);
  // 0x001F sets the five blue bits, which widen to 0xFF.
  EXPECT_EQ(host::headless::LastFrame().pixels[0], 0x0000FFu);
}

// A window shares the desktop's format, here 8 bits, which cannot show a 16-bit game. Full screen
// sets its own 16-bit mode, so it works on the same desktop.
TEST_F(ModeTest, AWindowedSixteenBitGameOnAnEightBitDesktopCannotBeSetUp) {
  ddraw::testing::SetDesktopFormat(8, 0, 0, 0);
  EXPECT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), ddraw::E_FAIL);
  EXPECT_FALSE(ExSurfaces.exist);
  EXPECT_EQ(ExSetFullScreenMode(Mode(640, 480, 16)), 0);
}

TEST_F(ModeTest, FailedModeChangesReportTheFailure) {
  // Each failing change uses up one of the two failures and stops there, so the third change
  // succeeds.
  display_testing::FailModeChanges(2);
  EXPECT_NE(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  EXPECT_NE(ExSetFullScreenMode(Mode(640, 480, 16)), 0);
  EXPECT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  ddraw::testing::FailNext(ddraw::testing::Operation::SetDisplayMode, 1,
                           ddraw::DDERR_UNSUPPORTEDMODE);
  // The code from SetDisplayMode comes back unchanged.
  EXPECT_EQ(ExSetFullScreenMode(Mode(800, 600, 16)), ddraw::DDERR_UNSUPPORTEDMODE);
  // The old surfaces were released before the mode was tried, so a failure here leaves none.
  EXPECT_FALSE(ExSurfaces.exist);
}

// Full screen uses two modes at once: the alias gives the game's screen size and stays the current
// mode, while the screen itself runs in the real mode behind it.
TEST_F(ModeTest, AnAliasModeSetsTheNextLargerRealModeAndLocksToTheCentredImage) {
  ASSERT_EQ(ExAddAliasMode(600, 400, 16), 1);
  DisplayMode* alias = Mode(600, 400, 16);
  ASSERT_EQ(ExSetFullScreenMode(alias), 0);
  const ddraw::ScreenMode& set = ddraw::testing::ModesSet().back();
  EXPECT_EQ(set.width, 640);
  EXPECT_EQ(set.height, 480);
  EXPECT_EQ(ExDisplay.ExScreenWidth, 600);
  EXPECT_EQ(ExDisplay.ExScreenHeight, 400);
  EXPECT_EQ(ExDisplay.current_mode, alias);
  EXPECT_EQ(ExDisplay.real_mode, Mode(640, 480, 16));
  ddraw::DDSURFACEDESC desc;
  ASSERT_EQ(ExLockBackBuffer(&desc), 1);
  EXPECT_TRUE(ExSurfaces.back_locked);
  EXPECT_EQ(desc.dwWidth, 600u);
  EXPECT_EQ(desc.dwHeight, 400u);
  // The margins are (640 - 600) / 2 = 20 pixels and (480 - 400) / 2 = 40 rows, so the locked
  // pointer starts 40 rows down and 20 pixels of two bytes in.
  EXPECT_EQ(static_cast<std::uint8_t*>(desc.lpSurface),
            ExDisplay.ExBackBuffer->memory.data() + 40 * desc.lPitch + 20 * 2);
  EXPECT_EQ(ExUnlockBackBuffer(), 1);
  EXPECT_FALSE(ExSurfaces.back_locked);
  // In a window the alias is used at its own size.
  ASSERT_EQ(ExSetWindowedMode(alias), 0);
  // A window can have any size, so no larger real mode is looked for.
  EXPECT_EQ(ExDisplay.real_mode, alias);
  EXPECT_EQ(ExDisplay.client_rect.right - ExDisplay.client_rect.left, 600);
}

TEST_F(ModeTest, LeavingFullScreenTwiceDoesNothingTheSecondTime) {
  // Checked first, since nothing has marked the desktop as restored yet and the call gets as far
  // as the full-screen test.
  EXPECT_EQ(ExLeaveFullScreen(), ddraw::E_FAIL);  // not in full screen
  ASSERT_EQ(ExSetFullScreenMode(Mode(640, 480, 16)), 0);
  EXPECT_EQ(ExLeaveFullScreen(), 0);
  EXPECT_EQ(ExDisplay.ExFullScreen, 0);
  EXPECT_EQ(ExDisplay.desktop_restored, 1);
  EXPECT_FALSE(ddraw::testing::Exclusive());
  EXPECT_FALSE(ExSurfaces.exist);
  // The first call raised the suspend count. The second returns at the restored mark, before it
  // would raise the count again.
  std::int32_t count = ExSurfaces.suspended;
  EXPECT_EQ(ExLeaveFullScreen(), 0);
  EXPECT_EQ(ExSurfaces.suspended, count);
}

TEST_F(ModeTest, WhileSuspendedModeChangesDoNothing) {
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  EXPECT_EQ(ExSuspendSurfaces(), 1);
  EXPECT_FALSE(ExSurfaces.exist);
  // The result 0 does not mean the mode was set: suspended surfaces end the change at once, as the
  // unchanged full-screen state shows.
  EXPECT_EQ(ExSetFullScreenMode(Mode(800, 600, 16)), 0);
  EXPECT_EQ(ExDisplay.ExFullScreen, 0);
  EXPECT_EQ(ExPresent(), 1);
  EXPECT_EQ(ExClearBackBuffer(0), 1);
  EXPECT_EQ(ExResumeSurfaces(), 1);
  // A pending reset rules out the shortcut of only clearing, so this call goes through the whole
  // change.
  ExWindow.mode_reset_pending = true;
  EXPECT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  EXPECT_TRUE(ExSurfaces.exist);
}

// The result tells whether the rectangle fits in the area, not whether it had to move.
// {80,90,120,130} is 40 by 40, moves 20 left and 30 up, and still gives 1.
TEST(ClampRect, MovesWithoutResizing) {
  const win32::RECT area{0, 0, 100, 100};
  struct Case {
    win32::RECT in, out;
    std::int32_t inside;
  };
  const Case cases[] = {
      {{10, 10, 50, 50}, {10, 10, 50, 50}, 1},
      {{80, 90, 120, 130}, {60, 60, 100, 100}, 1},
      {{-20, -5, 20, 35}, {0, 0, 40, 40}, 1},
      {{50, 50, 200, 80}, {0, 50, 150, 80}, 0},   // wider than the area: at its left
      {{10, -40, 30, 160}, {10, 0, 30, 200}, 0},  // taller: at its top
  };
  for (const Case& c : cases) {
    win32::RECT r = c.in;
    EXPECT_EQ(ExClampRectToArea(&r, area), c.inside);
    EXPECT_EQ(r.left, c.out.left);
    EXPECT_EQ(r.top, c.out.top);
    EXPECT_EQ(r.right, c.out.right);
    EXPECT_EQ(r.bottom, c.out.bottom);
  }
}

// A window class whose procedure records where the window is moved.
std::vector<win32::POINT> moves;
// WM_MOVE packs the client position into two 16-bit halves. They are read as signed so that a
// position left of or above the screen stays negative: 0xFFF6 is -10, not 65526.
win32::LRESULT RecordingProc(win32::HWND w, win32::UINT message, win32::WPARAM wp,
                             win32::LPARAM lp) {
  if (message == win32::WM_MOVE)
    moves.push_back(win32::POINT{static_cast<std::int16_t>(win32::LoWord(lp)),
                                 static_cast<std::int16_t>(win32::HiWord(lp))});
  return win32::DefWindowProcA(w, message, wp, lp);
}

class PlacementTest : public ModeTest {
 protected:
  // Puts a recording window in place of the game window and marks it as one to keep, not to create
  // anew. The record is cleared last so that creating and showing the window do not count as
  // moves.
  void MakeWindow(int x, int y, int w, int h) {
    win32::WNDCLASSA wc;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "Recorder";
    win32::RegisterClassA(&wc);
    ExWindow.ExWindowHandle =
        win32::CreateWindowExA(0, "Recorder", "Recorder", win32::WS_OVERLAPPEDWINDOW, x, y, w, h,
                               nullptr, nullptr, nullptr, nullptr);
    win32::ShowWindow(ExWindow.ExWindowHandle, win32::SW_SHOWNORMAL);
    ExWindow.ExRecreateWindow = 0;
    ExDisplay.ExFullScreen = 0;
    moves.clear();
  }
};

TEST_F(PlacementTest, TheWindowGlidesInEighthsAndLandsOnTheTarget) {
  MakeWindow(100, 60, 300, 200);
  ExDisplay.ExCentreWindowNext = 1;
  ASSERT_EQ(ExPlaceWindow(Mode(640, 480, 16)), 0);
  const win32::RECT& target = ExDisplay.window_rect;
  // Eight glide steps, of which the first is the starting place itself, and the final move onto
  // the target.
  ASSERT_EQ(moves.size(), 9u);
  for (int i = 0; i < 8; ++i) {
    // The division truncates before the multiplication. A distance of 90 gives steps of 11, so the
    // eighth position is 77 along, and only the separate last move covers the remaining 13.
    EXPECT_EQ(moves[static_cast<std::size_t>(i)].x, 100 + (target.left - 100) / 8 * i) << i;
    EXPECT_EQ(moves[static_cast<std::size_t>(i)].y, 60 + (target.top - 60) / 8 * i) << i;
  }
  EXPECT_EQ(moves[8].x, target.left);
  EXPECT_EQ(moves[8].y, target.top);
  EXPECT_EQ(ExDisplay.client_rect.left, 192 - ExDisplay.border_x);
  // The request to centre holds for one placement.
  EXPECT_EQ(ExDisplay.ExCentreWindowNext, 0);

  // With three steps the glide still moves in eighths.
  moves.clear();
  ExDisplay.ExWindowGlideSteps = 3;
  ExDisplay.ExCentreWindowNext = 1;
  ASSERT_EQ(ExPlaceWindow(Mode(800, 600, 16)), 0);
  // Three glide steps and the landing. The steps cover less of the way, so the last move is a
  // longer jump.
  ASSERT_EQ(moves.size(), 4u);
}

TEST_F(PlacementTest, LaterPlacementsKeepTheClientCentreAndStayInTheWorkArea) {
  MakeWindow(0, 0, 100, 100);
  // Centring once gives the later placements a known client centre to keep.
  ExDisplay.ExCentreWindowNext = 1;
  ASSERT_EQ(ExPlaceWindow(Mode(512, 384, 16)), 0);
  win32::RECT first = ExDisplay.client_rect;
  ASSERT_EQ(ExPlaceWindow(Mode(640, 480, 16)), 0);
  win32::RECT second = ExDisplay.client_rect;
  // Both sizes fit around the same centre within the work area, so no clamping shifts the second
  // one.
  EXPECT_EQ((first.left + first.right) / 2, (second.left + second.right) / 2);
  EXPECT_EQ((first.top + first.bottom) / 2, (second.top + second.bottom) / 2);

  // A window near the corner is moved back inside when it grows.
  win32::SetWindowPos(ExWindow.ExWindowHandle, nullptr, 900, 700, 300, 200, 0);
  // The window was moved behind the game's back, so the rectangle it keeps is brought up to date
  // before the next placement.
  win32::GetWindowRect(ExWindow.ExWindowHandle, &ExDisplay.window_rect);
  ASSERT_EQ(ExPlaceWindow(Mode(800, 600, 16)), 0);
  win32::RECT window;
  win32::GetWindowRect(ExWindow.ExWindowHandle, &window);
  // The window reached to 1200 by 900, beyond the 1024x768 desktop. Growing it must bring it back
  // inside without shrinking the 800 wide client area.
  EXPECT_LE(window.right, 1024);
  EXPECT_LE(window.bottom, 768);
  EXPECT_GE(window.left, 0);
  EXPECT_EQ(ExDisplay.client_rect.right - ExDisplay.client_rect.left, 800);
  // The recorded rectangle is the one after clamping, matching where the window really stands.
  EXPECT_EQ(ExDisplay.recorded_window_rect.right, window.right);
}

}  // namespace
