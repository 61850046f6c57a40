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
#include "host/backend/frame_convert_test_support.h"
#include "host/backend/headless.h"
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

namespace host {
namespace {

// Four pictures of different layouts, each shown after its predecessor's
// wait: 0-4 the first (5:6:5), 5-8 the second (8-bit, its palette changed
// after it was shown), 9 the third (5:5:5), 10-12 the fourth (32-bit).
struct Sequence {
  static constexpr int kWidth = 13, kHeight = 5;
  std::vector<std::uint8_t> memory[4];
  std::uint8_t palette[256][4] = {};
  PixelLayout layouts[4] = {PixelLayout::Rgb565, PixelLayout::Indexed8, PixelLayout::Rgb555,
                            PixelLayout::Xrgb8888};
  int bytes[4] = {2, 1, 2, 4};
  std::uint32_t waits[4] = {80, 60, 0, 40};
  std::string files[4];  // each picture's file as the first backend wrote it

  Sequence() {
    std::uint32_t seed = 5;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<std::uint8_t>(seed >> 16);
    };
    for (auto& entry : palette)
      for (std::uint8_t& b : entry) b = next();
    for (int i = 0; i < 4; ++i) {
      memory[i].resize(static_cast<std::size_t>(Image(i).pitch) * kHeight);
      for (std::uint8_t& b : memory[i]) b = next();
      files[i] = frame_reference::Tga(Image(i));
    }
  }
  FrameImage Image(int i) const {
    return FrameImage{memory[i].data(), kWidth, kHeight, kWidth * bytes[i] + 3, layouts[i],
                      layouts[i] == PixelLayout::Indexed8 ? palette : nullptr};
  }
  // Presents each picture and waits; the caller's pixels and palette change
  // as soon as the present returns, as a game's next frame changes them.
  void Play(const Backend& backend) {
    const std::vector<std::uint8_t> kept[4] = {memory[0], memory[1], memory[2], memory[3]};
    auto change_palette = [this] {
      for (auto& entry : palette) entry[1] ^= 0xFF;
    };
    clock::Sleep(500);
    for (int i = 0; i < 4; ++i) {
      backend.present(Image(i));
      for (std::uint8_t& b : memory[i]) b ^= 0x5A;
      if (i == 1) change_palette();
      clock::Sleep(waits[i]);
    }
    for (int i = 0; i < 4; ++i) memory[i] = kept[i];
    change_palette();
  }
};

constexpr int kShows[13] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 3, 3, 3};

class HeadlessWrites : public ::testing::Test {
 protected:
  void SetUp() override { clock::Reset(); }
  void TearDown() override {
    unsetenv("VELTO3_FRAMES");
    unsetenv("VELTO3_FRAME_EVERY");
    clock::Reset();
  }
  Sequence sequence_;
};

// Every kept frame, the presented one or a held one, whether it was written
// as it came or from the picture kept for it, is the file the first backend
// wrote for the picture on the screen.
TEST_F(HeadlessWrites, EveryWrittenFrameHasTheFirstBackendsBytes) {
  for (const char* every : {"1", "3"}) {
    SCOPED_TRACE(std::string("every ") + every);
    testkit::TempDir frames;
    setenv("VELTO3_FRAMES", frames.path().c_str(), 1);
    setenv("VELTO3_FRAME_EVERY", every, 1);
    clock::Reset();
    const Backend& backend = HeadlessBackend();
    ASSERT_TRUE(backend.start());
    sequence_.Play(backend);
    backend.stop();
    const int step = std::atoi(every);
    std::vector<std::string> want;
    for (int i = 0; i < 13; i += step) {
      char name[32];
      std::snprintf(name, sizeof name, "frame-%06d.tga", i);
      want.push_back(name);
      std::string bytes;
      ASSERT_TRUE(testkit::ReadFile(frames / name, bytes)) << name;
      EXPECT_TRUE(bytes == sequence_.files[kShows[i]]) << name;
    }
    EXPECT_EQ(game_run::FramesIn(frames.path()), want);
  }
}

// With no frames to write the same presents and waits take the same time
// and count, and nothing is kept.
TEST_F(HeadlessWrites, WithoutFramesToWriteTheSamePresentsTakeTheSameTime) {
  std::uint64_t elapsed[2] = {};
  std::uint32_t presented[2] = {};
  testkit::TempDir frames;
  for (int writing : {1, 0}) {
    if (writing) setenv("VELTO3_FRAMES", frames.path().c_str(), 1);
    else unsetenv("VELTO3_FRAMES");
    clock::Reset();
    const Backend& backend = HeadlessBackend();
    ASSERT_TRUE(backend.start());
    sequence_.Play(backend);
    presented[writing] = headless::PresentedFrameCount();
    elapsed[writing] = clock::Elapsed();
    if (!writing) {
      EXPECT_TRUE(headless::LastFrame().pixels.empty());
    }
    backend.stop();
  }
  EXPECT_EQ(presented[0], 4u);
  EXPECT_EQ(presented[0], presented[1]);
  EXPECT_EQ(elapsed[0], elapsed[1]);
  EXPECT_EQ(game_run::FramesIn(frames.path()).size(), 13u);
}

}  // namespace
}  // namespace host
