#include "frontend/game_main.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frontend/front_end_backdrop.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_graphics_test_support.h"
#include "frontend/front_end_state.h"
#include "host/backend/headless.h"
#include "host/ddraw/ddraw.h"
#include "host/fs/paths.h"
#include "host/testkit/testkit.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "render/pitch_floor.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "render/sprites.h"

namespace {

struct Tga {
  int width = 0, height = 0;
  std::string pixels;  // blue, green, red from the top row
  std::uint32_t At(int x, int y) const {
    std::size_t i = static_cast<std::size_t>((y * width + x) * 3);
    auto byte = [&](std::size_t k) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(pixels[i + k]));
    };
    return byte(2) << 16 | byte(1) << 8 | byte(0);
  }
};

bool ReadTga(const std::string& path, Tga& out) {
  std::string bytes;
  if (!testkit::ReadFile(path, bytes) || bytes.size() < 18) return false;
  out.width = static_cast<unsigned char>(bytes[12]) | static_cast<unsigned char>(bytes[13]) << 8;
  out.height = static_cast<unsigned char>(bytes[14]) | static_cast<unsigned char>(bytes[15]) << 8;
  out.pixels = bytes.substr(18 + static_cast<unsigned char>(bytes[0]));
  return out.pixels.size() >= static_cast<std::size_t>(out.width * out.height * 3);
}

// A copy of the laid-out program folder with small front-end graphics of
// its own (the main menu's title "AB"), so the front end starts whatever
// the build laid out.
void MakeFixtureGame(const std::string& folder) {
  testkit::CopyGameFolder(folder);
  front_end_data::WriteFrontEndData(folder, "en", "AB");
}

std::vector<std::pair<std::string, std::string>> HeadlessRun(const testkit::TempDir& dir,
                                                              const std::string& quit_after) {
  testkit::MakeFolders(dir / "frames");
  return {{"VELTO3_BACKEND", "headless"},
          {"VELTO3_QUIT_AFTER", quit_after},
          {"VELTO3_FRAMES", dir / "frames"},
          {"XDG_RUNTIME_DIR", dir.path()}};
}

TEST(GameStart, AHeadlessRunWritesTheBackdropFramesWithTheTitleAndEnds) {
  testkit::TempDir dir;
  MakeFixtureGame(dir / "game");
  testkit::RunResult run = testkit::Run({dir / "game/velto3"}, HeadlessRun(dir, "400"));
  ASSERT_EQ(run.exit_code, 0) << run.output;
  Tga frame;
  ASSERT_TRUE(ReadTga(dir / "frames/frame-000003.tga", frame)) << run.output;
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  // The renderer cleared the frame: above the backdrop's horizon nothing is
  // drawn on it but the title; below it lies the grass.
  EXPECT_EQ(frame.At(10, 10), 0u);
  EXPECT_EQ(frame.At(630, 40), 0u);
  for (int x : {8, 320, 631}) {
    const std::uint32_t grass = frame.At(x, 400);
    const std::uint32_t red = grass >> 16, green = grass >> 8 & 255, blue = grass & 255;
    EXPECT_GT(green, red + 32) << x;
    EXPECT_GT(green, blue + 32) << x;
  }
  // "AB" in page 0, 8 + 8 pixels wide: from x 312 at row 53, each glyph's
  // texels where the picture has colour and black where it has none.
  const std::string title = front_end_data::TextGlyphs("AB");
  for (int k = 0; k < 2; ++k) {
    const GlyphRect g = front_end_data::GlyphSquare(static_cast<unsigned char>(title[k]));
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        const bool ink = front_end_data::PicturePixel(0, g.u + c, g.v + r) != 0;
        EXPECT_EQ(frame.At(312 + 8 * k + c, 53 + r) != 0, ink) << k << " " << c << "," << r;
      }
  }
  EXPECT_EQ(frame.At(311, 53), 0u);
  EXPECT_EQ(frame.At(320, 52), 0u);
  // The view turns: a later frame shows the grass otherwise.
  Tga later;
  ASSERT_TRUE(ReadTga(dir / "frames/frame-000015.tga", later)) << run.output;
  EXPECT_NE(later.pixels.substr(640 * 3 * 240), frame.pixels.substr(640 * 3 * 240));
}

// The real installation's main-menu title, in the install's language: an
// English and a French install show different title pixels.
TEST(GameStart, TheTitleIsDrawnInTheInstallsLanguage) {
  if (!std::filesystem::exists(testkit::GameDir() + "/newuni/graphics"))
    GTEST_SKIP() << "the laid-out program folder has no front-end graphics (newuni/graphics)";
  std::string titles[2];
  const char* languages[2] = {"ENG", "FRE"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(languages[i]);
    testkit::TempDir dir;
    testkit::CopyGameFolder(dir / "game");
    ASSERT_TRUE(testkit::WriteFile(dir / "game/install.txt",
                                   std::string("InstallPath C:\\TOBRANT\nDataPath D:\\\n"
                                               "InstallType Maximum\nLanguage ") +
                                       languages[i] + "\n"));
    testkit::RunResult run = testkit::Run({dir / "game/velto3"}, HeadlessRun(dir, "200"));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    Tga frame;
    ASSERT_TRUE(ReadTga(dir / "frames/frame-000003.tga", frame)) << run.output;
    // Nothing above the title's row; the title's band below it has colour.
    const std::size_t row = 640 * 3;
    EXPECT_EQ(frame.pixels.substr(0, 53 * row), std::string(53 * row, '\0'));
    titles[i] = frame.pixels.substr(53 * row, 30 * row);
    EXPECT_NE(titles[i], std::string(30 * row, '\0'));
  }
  EXPECT_NE(titles[0], titles[1]);
}

// The start-up's steps up to the game, in this process; `desktop_555`
// gives the display 5:5:5 pixels in its 16-bit modes.
void StartUp(bool desktop_555 = false) {
  win32::testing::Reset();
  display_testing::Reset();
  if (desktop_555) ddraw::testing::SetDesktopFormat(16, 0x7C00, 0x03E0, 0x001F);
  ExResetWindowState();
  ASSERT_NE(ExRegisterWindowClass(), 0);
  ExCreateStartWindow();
  ExEnumerateDisplayDevices();
  ExDisplay.selected_device = ExDisplay.ExDisplayDevices;
  GamePreInitialise();
  ExDestroyStartWindow();
  ASSERT_EQ(ExSetStartVideoMode(), 0);
  ASSERT_EQ(ExInitialiseInput(), 0);
  ASSERT_EQ(ExEnumerateJoysticks(), 0);
  ASSERT_EQ(ExSetStartVideoMode(), 0);
  ExWindow.ExModeChangeActive = 0;
}

// Starts up and plays until `quit_after` ms; the frames presented before the
// game's main routine go to `frames_before`.
void PlayWithScript(const std::string& script, int quit_after,
                    std::uint32_t* frames_before = nullptr) {
  testkit::TempDir dir;
  ASSERT_TRUE(testkit::WriteFile(dir / "input.txt", script));
  setenv("VELTO3_INPUT", (dir / "input.txt").c_str(), 1);
  setenv("VELTO3_QUIT_AFTER", std::to_string(quit_after).c_str(), 1);
  MakeFixtureGame(dir / "game");
  fs::SetProgramFolder(dir / "game");
  StartUp();
  EXPECT_EQ(ExDisplay.ExFullScreen, 0);
  EXPECT_EQ(ExDisplay.current_mode->width, 640);
  if (frames_before) *frames_before = host::headless::PresentedFrameCount();
  GameMain();
}

// Return on the title plays the first two teams' friendly: after the six
// seconds on the loading picture the match is drawn (the pitch fills rows
// that are the backdrop's black sky), and the close box ends the match and
// the program.
TEST(GameStart, ReturnOnTheTitlePlaysTheFriendlyUntilTheCloseBox) {
  testkit::TempDir dir;
  testkit::MakeFolders(dir / "frames");
  ASSERT_TRUE(testkit::WriteFile(dir / "input.txt", "1000 key RETURN down\n1040 key RETURN up\n"));
  testkit::RunResult run = testkit::Run({testkit::GameDir() + "/velto3"},
                                        {{"VELTO3_BACKEND", "headless"},
                                         {"VELTO3_INPUT", dir / "input.txt"},
                                         {"VELTO3_QUIT_AFTER", "10000"},
                                         {"VELTO3_FRAMES", dir / "frames"},
                                         {"VELTO3_FRAME_EVERY", "25"},
                                         {"XDG_RUNTIME_DIR", dir.path()}});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  std::string last;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "frames"))
    last = std::max(last, entry.path().string());
  Tga first, frame;
  ASSERT_TRUE(ReadTga(dir / "frames/frame-000000.tga", first));
  ASSERT_TRUE(ReadTga(last, frame)) << last;
  auto green_share = [](const Tga& t) {
    int green = 0, all = 0;
    for (int y = 150; y < 200; ++y)
      for (int x = 0; x < t.width; x += 4, ++all) {
        const std::uint32_t c = t.At(x, y);
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        if (g > 60 && g > r + 20 && g > b + 20) ++green;
      }
    return green * 100 / all;
  };
  EXPECT_LT(green_share(first), 5) << "the title's backdrop first";
  EXPECT_GT(green_share(frame), 50) << last << " shows the match's pitch";
}

TEST(GameStart, AltReturnSwitchesToFullScreenOncePerPress) {
  PlayWithScript("100 key LMENU down\n110 key RETURN down\n300 key RETURN up\n310 key LMENU up\n",
                 800);
  EXPECT_EQ(ExDisplay.ExFullScreen, 1);
  EXPECT_TRUE(ddraw::testing::Exclusive());
  EXPECT_TRUE(host::headless::WindowFullScreen());
  EXPECT_EQ(ExDisplay.ExScreenWidth, 640);
  EXPECT_EQ(host::headless::LastFrame().width, 640);
  EXPECT_EQ(host::headless::LastFrame().height, 480);
  EXPECT_EQ(ExWindow.ExWindowRequests, 0u);
}

TEST(GameStart, ASecondAltReturnGoesBackToTheWindow) {
  PlayWithScript(
      "100 key LMENU down\n110 key RETURN down\n200 key RETURN up\n"
      "400 key RETURN down\n500 key RETURN up\n510 key LMENU up\n",
      900);
  EXPECT_EQ(ExDisplay.ExFullScreen, 0);
  EXPECT_FALSE(ddraw::testing::Exclusive());
  EXPECT_FALSE(host::headless::WindowFullScreen());
  EXPECT_TRUE(host::headless::WindowOpen());
  EXPECT_EQ(ExSurfaces.ExPresentKind, PRESENT_BLIT);
}

// A run with the quit already asked for: the start-up alone, no front-end
// frame.
void StartWithoutFrames(const testkit::TempDir& dir, bool desktop_555) {
  MakeFixtureGame(dir / "game");
  fs::SetProgramFolder(dir / "game");
  StartUp(desktop_555);
  ExWindow.ExWindowRequests |= WINDOW_REQUEST_QUIT;
}

TEST(GameStart, TheSetUpPassRunsOnTheOpenedDisplayAndShowsNothing) {
  testkit::TempDir dir;
  StartWithoutFrames(dir, true);
  const std::uint32_t frames = host::headless::PresentedFrameCount();
  GameMain();
  EXPECT_EQ(host::headless::PresentedFrameCount(), frames);
  EXPECT_EQ(RenderPath.SoftwareRendererActive, 1);
  EXPECT_EQ(SoftwareDriver.opened, 1);
  EXPECT_EQ(RenderGlobals.PixelFormat, PIXEL_FORMAT_555);
  // The pitch the backdrop draws was converted for these pixels: its
  // markings' white is 5:5:5 white.
  EXPECT_EQ(PitchFloor.PitchShadeRamp[0], 0x7FFF);
}

// The front end's graphics come after the renderer opened its mode, in its
// pixel layout.
void ExpectFrontEndGraphicsInLayout(bool desktop_555) {
  testkit::TempDir dir;
  StartWithoutFrames(dir, desktop_555);
  GameMain();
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

TEST(GameStart, TheBackdropTurnsByThreeThousandthsOfARadianAFrame) {
  FrontEndBackdrop = FrontEndBackdropBlock{};
  std::uint32_t before = 0;
  PlayWithScript("", 300, &before);
  const std::uint32_t frames = host::headless::PresentedFrameCount() - before;
  ASSERT_GE(frames, 10u);
  float angle = 0;
  for (std::uint32_t i = 0; i < frames; ++i) angle += 0.003f;
  EXPECT_EQ(FrontEndBackdrop.BackdropAngle, angle) << frames << " frames";
}

// A program folder of links to the laid-out one's files: the fatal report
// lands in it, not in the build's folder.
void LinkProgramFolder(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(testkit::GameDir()))
    std::filesystem::create_symlink(entry.path(), folder + "/" + entry.path().filename().string());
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
    // The back buffer cannot be locked to read its description.
    {"hwfpOpen failed", [] { ddraw::testing::FailNext(ddraw::testing::Operation::Lock, 1); }},
    // From full screen, neither the window nor the full screen can be set.
    {"hwfpOpen failed",
     [] {
       ASSERT_EQ(ExSetFullScreenMode(ExDisplay.current_mode), 0);
       display_testing::FailModeChanges(2);
     }},
};

TEST(GameStartDeathTest, EachRendererFailureEndsTheGameWithItsText) {
  testkit::TempDir folder;
  LinkProgramFolder(folder.path());
  for (const RendererFailure& failure : kRendererFailures) {
    SCOPED_TRACE(failure.code);
    std::filesystem::remove(folder / "debug.txt");
    EXPECT_EXIT(
        {
          // A failure not provoked ends the run after a while, with status 0.
          setenv("VELTO3_QUIT_AFTER", "400", 1);
          fs::SetProgramFolder(folder.path());
          StartUp();
          failure.provoke();
          GameMain();
        },
        ::testing::ExitedWithCode(1), "");
    std::string log;
    ASSERT_TRUE(testkit::ReadFile(folder / "debug.txt", log));
    EXPECT_NE(log.find(std::string("Type   : Error\nCode   : ") + failure.code + "\n"),
              std::string::npos)
        << log;
  }
}

}  // namespace
