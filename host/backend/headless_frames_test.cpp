// The headless backend's frames: what the screen showed, one each 20 ms of
// the clock, whether the game presented it anew or waited on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"

namespace host {
namespace {

// A 2x1 picture of one colour; its first pixel in the written TGA.
struct Picture {
  std::uint16_t pixels[2];
  FrameImage Image() const { return {pixels, 2, 1, 4, PixelLayout::Rgb565}; }
};

std::uint8_t BlueOf(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(testkit::ReadFile(path, bytes)) << path;
  return bytes.size() > 18 ? static_cast<std::uint8_t>(bytes[18]) : 0;
}

class HeadlessFrames : public ::testing::Test {
 protected:
  void SetUp() override { clock::Reset(); }
  void TearDown() override {
    unsetenv("VELTO3_FRAMES");
    unsetenv("VELTO3_FRAME_EVERY");
    clock::Reset();
  }
  // Presents black, sleeps `held` ms, presents blue, sleeps `tail` ms, stops.
  void Run(const char* every, std::uint32_t held, std::uint32_t tail) {
    setenv("VELTO3_FRAMES", frames_.path().c_str(), 1);
    setenv("VELTO3_FRAME_EVERY", every, 1);
    const Backend& backend = HeadlessBackend();
    ASSERT_TRUE(backend.start());
    clock::Sleep(500);  // the start-up before the first frame counts for nothing
    const Picture black{{0, 0}}, blue{{0x001F, 0x001F}};
    backend.present(black.Image());
    clock::Sleep(held);
    backend.present(blue.Image());
    clock::Sleep(tail);
    backend.stop();
  }
  testkit::TempDir frames_;
};

// Black is up from 0 ms, 20 ms for its present and 100 of waiting: frames
// 0..5; blue from 120 ms, and 40 ms more to the end: frames 6..8.
TEST_F(HeadlessFrames, APictureTheGameWaitsOnIsShownInEach20MsItStays) {
  Run("1", 100, 40);
  const std::vector<std::string> names = game_run::FramesIn(frames_.path());
  ASSERT_EQ(names.size(), 9u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    char want[32];
    std::snprintf(want, sizeof want, "frame-%06zu.tga", i);
    EXPECT_EQ(names[i], want);
    EXPECT_EQ(BlueOf(frames_ / names[i]), i < 6 ? 0 : 0xFF) << names[i];
  }
}

// Every 4th: 0 and 4 black, 8 blue; a picture presented and waited on
// between two kept frames is in neither.
TEST_F(HeadlessFrames, OnlyTheKeptFramesAreWrittenHeldOrNew) {
  Run("4", 100, 40);
  EXPECT_EQ(game_run::FramesIn(frames_.path()),
            (std::vector<std::string>{"frame-000000.tga", "frame-000004.tga", "frame-000008.tga"}));
  EXPECT_EQ(BlueOf(frames_ / "frame-000004.tga"), 0);
  EXPECT_EQ(BlueOf(frames_ / "frame-000008.tga"), 0xFF);

  for (const std::string& name : game_run::FramesIn(frames_.path())) std::filesystem::remove(frames_ / name);
  Run("5", 0, 0);  // presents back to back: frames 0 and 1
  EXPECT_EQ(game_run::FramesIn(frames_.path()), std::vector<std::string>{"frame-000000.tga"});
}

// The largest step keeps the first frame alone, however long the wait.
TEST_F(HeadlessFrames, AStepPastEveryFrameKeepsTheFirstOnly) {
  Run("18446744073709551615", 100000, 100000);
  EXPECT_EQ(game_run::FramesIn(frames_.path()), std::vector<std::string>{"frame-000000.tga"});
}

}  // namespace
}  // namespace host
