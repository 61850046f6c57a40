// The game's start-up, in this process: its steps up to the first front-end
// frame, the mode check, the waits of its pictures, the CD search, the
// build stamp and the fatal ends.
#include "frontend/game_main.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/build_stamp.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_graphics_test_support.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/win_main_steps_test_support.h"
#include "host/backend/clock.h"
#include "host/backend/headless.h"
#include "host/ddraw/ddraw.h"
#include "host/dinput/dinput.h"
#include "host/fs/paths.h"
#include "host/testkit/testkit.h"
#include "platform/data_files.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "render/pitch_floor.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "render/sprites.h"
#include "session/match_session.h"

namespace {

// A copy of the laid-out program folder with small front-end graphics of
// its own, so the front end starts whatever the build laid out.
void MakeFixtureGame(const std::string& folder) {
  testkit::CopyGameFolder(folder);
  front_end_data::WriteFrontEndData(folder, "en", "AB");
}

void StartUp(int desktop_bpp = 16, std::uint32_t red = 0xF800, std::uint32_t green = 0x07E0,
             std::uint32_t blue = 0x001F) {
  RunWinMainStepsBeforeGameMain(desktop_bpp, red, green, blue);
}

void StartUp555() { StartUp(16, 0x7C00, 0x03E0, 0x001F); }

// What StartUp made, released, for a test that starts up again.
void ShutDown() {
  ExShutdownInput();
  ExReleaseSurfaces();
  ExReleaseObjects();
  ExFreeDisplayDevices();
}

void StartInFixture(const testkit::TempDir& dir, bool desktop_555 = false) {
  MakeFixtureGame(dir / "game");
  fs::SetProgramFolder(dir / "game");
  if (desktop_555) StartUp555();
  else StartUp();
}

void PutKeyInRing(std::uint8_t key) {
  KeyRing& ring = ExInput.ExKeyRing;
  ring.keys[ring.write] = key;
  ring.write = (ring.write + 1) % kKeyRingSize;
}

// The start-up ends on the main menu with the front end's first frame: the
// software renderer open after the match code's set-up pass, the panels at
// their places, the buffers swapped once, both splash pictures shown.
TEST(GameStart, TheStartUpEndsOnTheMainMenusFirstFrame) {
  testkit::TempDir dir;
  StartInFixture(dir, true);
  const std::uint32_t frames = host::headless::PresentedFrameCount();
  ASSERT_TRUE(StartUpGame());
  EXPECT_GT(host::headless::PresentedFrameCount(), frames);
  EXPECT_EQ(RenderPath.SoftwareRendererActive, 1);
  EXPECT_EQ(SoftwareDriver.opened, 1);
  EXPECT_EQ(RenderGlobals.PixelFormat, PIXEL_FORMAT_555);
  // The pitch the backdrop draws was converted for these pixels.
  EXPECT_EQ(PitchFloor.PitchShadeRamp[0], 0x7FFF);
  EXPECT_EQ(MatchSetup.MatchSetupPass, kRealMatch);
  EXPECT_EQ(FrontEndTeams.HomeTeam, kNoTeam);
  EXPECT_EQ(FrontEndTeams.AwayTeam, kNoTeam);
  EXPECT_EQ(FrontEndMatch.FrontEndMatchSettings.MatchFlags, 1);
  EXPECT_EQ(FrontEndMatch.FrontEndMatchSettings.MatchLength, 4);
  EXPECT_EQ(FrontEndState.CurrentScreen, 0);
  EXPECT_EQ(FrontEndState.SplashIndex, 2);
  EXPECT_EQ(FrontEndState.PanelPositions[0].x, 187);
  EXPECT_EQ(FrontEndState.PanelTargets[1].y, 108);
  ASSERT_EQ(FrontEndState.FrontEndBufferA.size(), static_cast<std::size_t>(kFrontEndPixels));
  EXPECT_EQ(FrontEndState.FrontEndShowBuffer, FrontEndState.FrontEndBufferB.data());
  EXPECT_EQ(FrontEndState.FrontEndDrawBuffer, FrontEndState.FrontEndBufferA.data());
  ASSERT_NE(FrontEndFonts.FrontEndFont, nullptr);
  for (std::int32_t page : kTenPixelPages) EXPECT_EQ(FrontEndFonts.FrontEndFont->ExtraAdvances[page], 1);
  EXPECT_EQ(ExWindow.ExSystemMemoryBackBuffer, 1);
  EXPECT_EQ(ExDisplay.ExFullScreen, 0);
}

// The front end's graphics come after the renderer opened its mode, in its
// pixel layout.
void ExpectFrontEndGraphicsInLayout(bool desktop_555) {
  testkit::TempDir dir;
  StartInFixture(dir, desktop_555);
  ASSERT_TRUE(StartUpGame());
  EXPECT_EQ(FrontEndState.FrontEndPixel565, desktop_555 ? 0 : 1);
  ASSERT_NE(FrontEndFonts.FrontEndFont, nullptr);
  EXPECT_EQ(FrontEndFonts.FrontEndFont->PageCount, kFontPictureCount);
  const std::uint16_t raw = front_end_data::PicturePixel(5, 1, 0);
  EXPECT_EQ(FrontEndFonts.FontPictures[5].pixels[1], desktop_555 ? raw : Pixel555To565(raw));
  EXPECT_EQ(FrontEndGraphics.SpriteTable.size(), static_cast<std::size_t>(kSpriteTableCount));
  EXPECT_NE(BlockCache.memory, nullptr);
}

TEST(GameStart, OnAFiveFiveFiveDisplayThePicturesStayAsTheyAre) {
  ExpectFrontEndGraphicsInLayout(true);
}

TEST(GameStart, OnAFiveSixFiveDisplayThePicturesAreConverted) {
  ExpectFrontEndGraphicsInLayout(false);
}

// A window shows the 16-bit front end on a 16-bit desktop only: on an 8,
// 24 or 32-bit desktop it goes full screen. The back buffer then lies in
// system memory, and its masks say which pixels the front end draws.
TEST(GameStart, TheFrontEndModeGoesFullScreenOnADesktopAWindowCannotShow) {
  struct Case {
    int desktop_bpp;
    std::int32_t full_screen;
  };
  for (const Case& c : {Case{8, 1}, Case{16, 0}, Case{24, 1}, Case{32, 1}}) {
    SCOPED_TRACE(c.desktop_bpp);
    StartUp(c.desktop_bpp);
    ExWindow.ExSystemMemoryBackBuffer = 0;
    CheckFrontEndMode();
    EXPECT_EQ(ExDisplay.ExFullScreen, c.full_screen);
    EXPECT_EQ(ExDisplay.current_mode->width, 640);
    EXPECT_EQ(ExDisplay.current_mode->bits_per_pixel, 16);
    EXPECT_EQ(ExWindow.ExSystemMemoryBackBuffer, 1);
    EXPECT_EQ(FrontEndState.FrontEndPixel565, 1);
    ShutDown();
  }
  StartUp555();
  CheckFrontEndMode();
  EXPECT_EQ(ExDisplay.ExFullScreen, 0);
  EXPECT_EQ(FrontEndState.FrontEndPixel565, 0);
  ShutDown();
}

// The waits only look for a waiting key and never take it: one key ends
// the splash pictures' and the PowerVR picture's waits at once, and is
// still there for the main menu.
TEST(GameStart, AWaitingKeyEndsEveryStartUpWaitAndStays) {
  testkit::TempDir dir;
  StartInFixture(dir);
  testkit::ScopedCurrentDir in_game(dir / "game");
  std::uint32_t start = win32::GetTickCount();
  WaitForKeyOrTime(kSplashWaitMs);
  EXPECT_GE(win32::GetTickCount() - start, kSplashWaitMs) << "without a key it waits";

  PutKeyInRing(0x2A);
  start = win32::GetTickCount();
  FrontEndState.SplashIndex = 0;
  const std::uint32_t frames = host::headless::PresentedFrameCount();
  while (FrontEndState.SplashIndex < 2) {
    LoadSplashPicture();
    ASSERT_FALSE(GameMainState.StartUpPicture.empty()) << FrontEndState.SplashIndex;
    ShowSplashPicture();
  }
  ShowPowerVrPicture();
  // Two splash frames and the PowerVR picture's 25 steps, nothing more.
  EXPECT_EQ(host::headless::PresentedFrameCount() - frames, 27u);
  EXPECT_LT(win32::GetTickCount() - start, 1000u);
  EXPECT_EQ(ExKeyWaiting(), 1);
}

// A picture that is missing is passed over: nothing shown, nothing waited.
TEST(GameStart, AMissingSplashPictureIsPassedOver) {
  testkit::TempDir dir;
  StartInFixture(dir);
  std::filesystem::remove(dir / "game/data/qzm_load.tga");
  testkit::ScopedCurrentDir in_game(dir / "game");
  const std::uint32_t start = win32::GetTickCount();
  const std::uint32_t frames = host::headless::PresentedFrameCount();
  FrontEndState.SplashIndex = 0;
  LoadSplashPicture();
  ShowSplashPicture();
  EXPECT_EQ(FrontEndState.SplashIndex, 1);
  EXPECT_EQ(host::headless::PresentedFrameCount(), frames);
  EXPECT_LT(win32::GetTickCount() - start, 100u);
}

// The CD search passes at the first CD-ROM drive, wherever it is, since the
// marker is opened in the program folder; without one the box asks, and
// nobody's answer (Cancel) ends the start before anything is shown.
// "-NOAVI" does without the search. (The motion bank's loader reads the
// install description again, so its data path is the one that lasts.)
TEST(GameStart, TheCdSearchPassesAtACdRomDriveOtherThanD) {
  testkit::TempDir dir;
  StartInFixture(dir);
  fs::SetDrive('D', fs::DriveKind::None, "");
  fs::SetDrive('G', fs::DriveKind::CdRom, dir / "game");
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(StartUpGame());
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("Error Finding CD"), std::string::npos);
}

TEST(GameStart, WithoutACdRomDriveTheBoxIsCancelledAndTheStartEnds) {
  testkit::TempDir dir;
  StartInFixture(dir);
  fs::SetDrive('D', fs::DriveKind::None, "");
  const std::uint32_t frames = host::headless::PresentedFrameCount();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(StartUpGame());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("[Tobrant Disk Error] Error Finding CD"),
            std::string::npos);
  EXPECT_EQ(host::headless::PresentedFrameCount(), frames);
}

TEST(GameStart, NoMovieSkipsTheCdSearch) {
  testkit::TempDir dir;
  StartInFixture(dir);
  fs::SetDrive('D', fs::DriveKind::None, "");
  ExWindow.command_line = "-NOAVIX";
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(StartUpGame());
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("Error Finding CD"), std::string::npos);
  ExWindow.command_line = "";
}

// The stamp lies in the program file between its two markers, each padded
// to a multiple of four bytes, where a tool can find and rewrite it.
TEST(BuildStamp, TheStampLiesBetweenItsMarkersInTheProgramFile) {
  EXPECT_STREQ(BuildStamp(), "00722 29/11/1998 23:31:52");
  std::string program;
  ASSERT_TRUE(testkit::ReadFile(testkit::GameDir() + "/velto3", program));
  std::string image = std::string("****EXEMOD-LOWDELIMITER****") + '\0';
  std::string stamp = "00722 29/11/1998 23:31:52";
  stamp.resize(kBuildStampBytes, '\0');
  image += stamp + "****EXEMOD-HIGHDELIMITER****" + std::string(4, '\0');
  EXPECT_NE(program.find(image), std::string::npos);
}

// A program folder of links to the laid-out one's files in folders of its
// own: the fatal report and the saved-games file made at start land in it,
// not in the build's folder.
void LinkProgramFolder(const std::string& folder) { testkit::LinkGameFolder(folder); }

std::string FatalReport(const std::string& folder) {
  std::string log;
  testkit::ReadFile(folder + "/debug.txt", log);
  return log;
}

TEST(GameStartDeathTest, VersionReportsTheBuildStampAndEnds) {
  testkit::TempDir folder;
  LinkProgramFolder(folder.path());
  EXPECT_EXIT(
      {
        fs::SetProgramFolder(folder.path());
        StartUp();
        ExWindow.command_line = "-VERSION";
        StartUpGame();
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_NE(FatalReport(folder.path()).find("Type   : Current Version Num\n"
                                            "Code   : 00722 29/11/1998 23:31:52\n"),
            std::string::npos)
      << FatalReport(folder.path());
}

// The software renderer never fails to be found, bound or initialised on a
// machine that got this far: those failures come from a driver row that
// finds or takes nothing. The open fails on the display stand-in.
std::int32_t ProbeNothing(RendererDescriptor*, std::int32_t, std::int32_t) { return 0; }
std::int32_t RefuseBind(std::int32_t) { return 0; }
std::int32_t BindWithFailingInitialise(std::int32_t device) {
  swSelect(device);
  Renderer.hwfpInitialise = []() -> std::int32_t { return 0; };
  return 1;
}

std::int32_t BindWithFailingOpen(std::int32_t device) {
  swSelect(device);
  Renderer.hwfpOpen = [](std::int32_t, std::int32_t, std::int32_t) -> std::int32_t { return 0; };
  return 1;
}

struct RendererFailure {
  const char* code;
  void (*provoke)();
};
const RendererFailure kRendererFailures[] = {
    {"Failed to detect renderer",
     [] { RendererDriverTable[kSoftwareDriverRow].Probe = ProbeNothing; }},
    {"Failed to bind to renderer",
     [] { RendererDriverTable[kSoftwareDriverRow].Select = RefuseBind; }},
    {"hwfpInitialise failed",
     [] { RendererDriverTable[kSoftwareDriverRow].Select = BindWithFailingInitialise; }},
    {"hwfpOpen failed",
     [] { RendererDriverTable[kSoftwareDriverRow].Select = BindWithFailingOpen; }},
};

TEST(GameStartDeathTest, EachRendererFailureEndsTheGameWithItsText) {
  testkit::TempDir folder;
  LinkProgramFolder(folder.path());
  for (const RendererFailure& failure : kRendererFailures) {
    SCOPED_TRACE(failure.code);
    std::filesystem::remove(folder / "debug.txt");
    EXPECT_EXIT(
        {
          fs::SetProgramFolder(folder.path());
          ExWindow.command_line = "-NOAVI";
          StartUp();
          failure.provoke();
          StartUpGame();
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_NE(FatalReport(folder.path())
                  .find(std::string("Type   : Error\nCode   : ") + failure.code + "\n"),
              std::string::npos)
        << FatalReport(folder.path());
  }
}

}  // namespace
