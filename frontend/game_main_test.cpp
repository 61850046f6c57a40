#include "frontend/game_main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/backend/headless.h"
#include "host/ddraw/ddraw.h"
#include "host/fs/paths.h"
#include "host/testkit/testkit.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/surfaces.h"
#include "platform/window.h"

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

TEST(GameStart, TheGameShowsItsStartModeHeadless) {
  testkit::TempDir dir;
  testkit::MakeFolders(dir / "frames");
  testkit::RunResult run =
      testkit::Run({testkit::GameDir() + "/velto3"}, {{"VELTO3_BACKEND", "headless"},
                                                      {"VELTO3_QUIT_AFTER", "400"},
                                                      {"VELTO3_FRAMES", dir / "frames"},
                                                      {"XDG_RUNTIME_DIR", dir.path()}});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  Tga frame;
  ASSERT_TRUE(ReadTga(dir / "frames/frame-000003.tga", frame)) << run.output;
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  // What it drew: the pitch with its white halfway line.
  EXPECT_EQ(frame.At(320, 100), 0xFFFFFFu);
  EXPECT_EQ(frame.At(10, 10), 0x105910u);
}

// The start-up's steps up to the game, in this process.
void StartUp() {
  win32::testing::Reset();
  display_testing::Reset();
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

void PlayWithScript(const std::string& script, int quit_after) {
  testkit::TempDir dir;
  ASSERT_TRUE(testkit::WriteFile(dir / "input.txt", script));
  setenv("VELTO3_INPUT", (dir / "input.txt").c_str(), 1);
  setenv("VELTO3_QUIT_AFTER", std::to_string(quit_after).c_str(), 1);
  fs::SetProgramFolder(testkit::GameDir());
  StartUp();
  EXPECT_EQ(ExDisplay.ExFullScreen, 0);
  EXPECT_EQ(ExDisplay.current_mode->width, 640);
  GameMain();
}

TEST(GameStart, AltReturnSwitchesToFullScreenOncePerPress) {
  PlayWithScript("100 key LMENU down\n110 key RETURN down\n300 key RETURN up\n310 key LMENU up\n",
                 800);
  EXPECT_EQ(ExDisplay.ExFullScreen, 1);
  EXPECT_TRUE(ddraw::testing::Exclusive());
  EXPECT_TRUE(host::headless::WindowFullScreen());
  EXPECT_EQ(ExDisplay.ExScreenWidth, 640);
  EXPECT_EQ(host::headless::LastFrame().width, 640);
  EXPECT_EQ(host::headless::LastFrame().pixels[100 * 640 + 320], 0xFFFFFFu);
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

}  // namespace
