// The sdl backend's window under SDL's offscreen video driver, drawn by its
// software renderer so that the picture can be read back: the window keeps
// its size whatever the display mode, each mode's picture is scaled into it
// with its shape kept, and the mouse maps back onto the mode's picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "host/backend/backend.h"
#include "host/backend/sdl.h"

namespace host {
namespace {

constexpr std::uint16_t kRed = 0xF800, kBlue = 0x001F;

// A 512x384 picture, as a match's mode draws it: red on the left half,
// blue on the right.
struct MatchPicture {
  std::vector<std::uint16_t> pixels = std::vector<std::uint16_t>(512 * 384);
  MatchPicture() {
    for (int y = 0; y < 384; ++y)
      for (int x = 0; x < 512; ++x) pixels[static_cast<std::size_t>(y * 512 + x)] = x < 256 ? kRed : kBlue;
  }
  FrameImage Image() const { return {pixels.data(), 512, 384, 1024, PixelLayout::Rgb565}; }
};

class SdlPresent : public ::testing::Test {
 protected:
#if defined(__SANITIZE_ADDRESS__)
  // The system's video drivers that SDL loads keep memory they never free;
  // what is allocated while a test runs is not counted as leaked.
  __lsan::ScopedDisabler driver_memory_;
#endif
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Quit();
    UseBackend(SdlBackend());
  }
  void TearDown() override { SdlBackend().close_window(); }

  static void WindowSize(int& width, int& height) { SDL_GetWindowSize(sdl::Window(), &width, &height); }

  // The window's pixel at (x, y) as 0xRRGGBB.
  static std::uint32_t Shown(int x, int y) {
    SDL_Renderer* renderer = SDL_GetRenderer(sdl::Window());
    std::uint32_t pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0)
      ADD_FAILURE() << SDL_GetError();
    return pixel & 0xFFFFFF;
  }

  // The next mouse position the backend reports for a move to (x, y) of
  // the window.
  static Event MovedTo(int x, int y) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = SDL_GetWindowID(sdl::Window());
    move.motion.x = x;
    move.motion.y = y;
    SDL_PushEvent(&move);
    Event out;
    for (int i = 0; i < 100; ++i)
      if (SdlBackend().poll_event(out) && out.kind == EventKind::MouseMove) return out;
    ADD_FAILURE() << "no move reported";
    return out;
  }
};

TEST_F(SdlPresent, TheWindowKeepsItsSizeAndEachModesPictureIsScaledIntoIt) {
  const Backend& backend = SdlBackend();
  ASSERT_TRUE(backend.open_window("Tobrant", 640, 480, false));
  int width = 0, height = 0;
  WindowSize(width, height);
  // The offscreen desktop is 1024x768: one whole multiple of 640x480 fits.
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  ASSERT_TRUE(backend.open_window("Tobrant", 512, 384, false));
  WindowSize(width, height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);

  // The player makes it wider: the picture keeps its shape, black beside it.
  SDL_SetWindowSize(sdl::Window(), 800, 480);
  const MatchPicture picture;
  backend.present(picture.Image());
  EXPECT_EQ(Shown(79, 240), 0x000000u);
  EXPECT_EQ(Shown(80, 240), 0xFF0000u);
  EXPECT_EQ(Shown(399, 0), 0xFF0000u);
  EXPECT_EQ(Shown(400, 479), 0x0000FFu);
  EXPECT_EQ(Shown(719, 240), 0x0000FFu);
  EXPECT_EQ(Shown(720, 240), 0x000000u);
  ASSERT_TRUE(backend.open_window("Tobrant", 512, 384, false));
  WindowSize(width, height);
  EXPECT_EQ(width, 800);

  // Full screen is the desktop's resolution, the picture scaled alike; back
  // in the window, the window has the player's size again.
  backend.set_full_screen(true);
  backend.present(picture.Image());
  WindowSize(width, height);
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 768);
  EXPECT_EQ(Shown(0, 0), 0xFF0000u);
  EXPECT_EQ(Shown(511, 767), 0xFF0000u);
  EXPECT_EQ(Shown(512, 0), 0x0000FFu);
  backend.set_full_screen(false);
  WindowSize(width, height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 480);
}

// 512x384 shown at 80..719 of an 800x480 window, 1.25 times its size.
TEST_F(SdlPresent, TheMouseMapsBackOntoTheModesPicture) {
  const Backend& backend = SdlBackend();
  ASSERT_TRUE(backend.open_window("Tobrant", 512, 384, false));
  SDL_SetWindowSize(sdl::Window(), 800, 480);
  const MatchPicture picture;
  backend.present(picture.Image());
  const int points[][4] = {{400, 240, 256, 192}, {80, 0, 0, 0}, {719, 479, 511, 383},
                           {10, 100, 0, 80},     {799, 5, 511, 4}};
  for (const auto& p : points) {
    const Event e = MovedTo(p[0], p[1]);
    EXPECT_EQ(e.a, p[2]) << p[0] << "," << p[1];
    EXPECT_EQ(e.b, p[3]) << p[0] << "," << p[1];
  }
  // Before a picture of a new mode comes, the mouse is in the new mode's
  // coordinates already.
  ASSERT_TRUE(backend.open_window("Tobrant", 640, 480, false));
  const Event e = MovedTo(400, 240);
  EXPECT_EQ(e.a, 320);
  EXPECT_EQ(e.b, 240);
}

}  // namespace
}  // namespace host
