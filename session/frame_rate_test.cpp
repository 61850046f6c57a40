/*
 * Sets the match clock and the session's frame-rate words by hand, so that the rates expected are
 * exact, and compares the drawn text pixel by pixel with the same text drawn directly. The globals
 * are reset before and after each test, since the counter would otherwise carry over.
 */
#include "session/frame_rate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/debug_text.h"
#include "render/debug_text_test_support.h"
#include "session/match_globals.h"
#include "session/match_milliseconds.h"

namespace {

using debug_text_test::DebugFrame;

// The display over the session's own clock and words.
class FrameRateTest : public testing::Test {
 protected:
  void SetUp() override {
    DebugText = {.Foreground = 0xF81F, .Background = 0x0001};
    MatchGlobalWords = {};
    MatchTime = {};
  }
  void TearDown() override {
    DebugText = {};
    MatchGlobalWords = {};
    MatchTime = {};
  }
};

TEST_F(FrameRateTest, EveryNineteenthCallMeasuresTheRate) {
  MatchGlobalWordsBlock& words = MatchGlobalWords;
  words.FrameRateTime = 1000;
  MatchTime.MatchMilliseconds = 1500;
  for (int call = 1; call < 19; ++call) {
    DrawFrameRate();
    ASSERT_EQ(words.FrameRateFrames, call);
  }
  // Still the value the reset words start with, as no measurement has run.
  EXPECT_EQ(words.FrameRateDisplay, 20.0f);
  DrawFrameRate();  // 19 calls over 500 ms
  EXPECT_EQ(words.FrameRateDisplay, 38.0f);
  EXPECT_EQ(words.FrameRateFrames, 0);
  EXPECT_EQ(words.FrameRateTime, 1500);
  // No time passed: the rate shown stays.
  for (int call = 0; call < 19; ++call) DrawFrameRate();
  EXPECT_EQ(words.FrameRateDisplay, 38.0f);
  // The batch without elapsed time still left its base at 1500, so this one spans 1000 ms: 19 *
  // 1000 / 1000 = 19.
  MatchTime.MatchMilliseconds = 2500;
  for (int call = 0; call < 19; ++call) DrawFrameRate();
  EXPECT_EQ(words.FrameRateDisplay, 19.0f);
}

TEST_F(FrameRateTest, TheRateIsDrawnOnlyWhileTheDisplayIsOn) {
  std::vector<std::uint16_t> got;
  {
    DebugFrame<std::uint16_t> frame(200, 64);
    DrawFrameRate();
    EXPECT_EQ(frame.Changed(), 0);
    MatchGlobalWords.FrameRateDisplayOn = 1;
    // Stays as set: two calls are too few to measure over it.
    MatchGlobalWords.FrameRateDisplay = 25.5f;
    DrawFrameRate();
    got = frame.pixels();
  }
  std::vector<std::uint16_t> want;
  {
    DebugFrame<std::uint16_t> frame(200, 64);
    DrawDebugString(200 - 128, 52, "FPS:");
    DrawDebugString(200 - 64, 52, "  25.50 ");
    want = frame.pixels();
  }
  EXPECT_EQ(got, want);
}

}  // namespace
