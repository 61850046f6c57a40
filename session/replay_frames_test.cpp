// The replay ring as the match engine reads it back: the newest tick at
// offset 0, older ones below, nothing beyond what was kept.
#include <gtest/gtest.h>

#include "match/match_state.h"
#include "session/replay_frames.h"

namespace {

class ReplayFramesTest : public ::testing::Test {
 protected:
  ReplayFramesTest() {
    ResetMatchGlobals();
    ResetReplayRing();
  }
  ~ReplayFramesTest() override { ResetMatchGlobals(); }

  void RecordTick(std::int16_t restart, std::int16_t kick_flag, int holder) {
    Match.RestartCode = restart;
    Match.KickFlag = kick_flag;
    Match.BallHolder = holder < 0 ? nullptr : &Match.MatchPlayers[holder];
    RecordReplayFrame();
  }
};

TEST_F(ReplayFramesTest, AnEmptyRingHasNoFrame) {
  EXPECT_EQ(GetReplayFrame(0), nullptr);
  EXPECT_EQ(GetReplayFrame(-1), nullptr);
}

TEST_F(ReplayFramesTest, OffsetsCountBackFromTheNewestTick) {
  RecordTick(3, 0, 4);
  RecordTick(0, 1, 4);
  RecordTick(0, 0, -1);
  ASSERT_NE(GetReplayFrame(0), nullptr);
  EXPECT_EQ(GetReplayFrame(0)->HolderIndex, -1);
  EXPECT_EQ(GetReplayFrame(-1)->KickFlag, 1);
  EXPECT_EQ(GetReplayFrame(-2)->RestartCode, 3);
  EXPECT_EQ(GetReplayFrame(-2)->HolderIndex, 4);
  EXPECT_EQ(GetReplayFrame(-3), nullptr) << "only three ticks were kept";
  EXPECT_EQ(GetReplayFrame(1), nullptr) << "there is no tick after the newest";
}

TEST_F(ReplayFramesTest, TheRingKeepsTheLast225Ticks) {
  for (int tick = 0; tick < 300; ++tick) RecordTick(static_cast<std::int16_t>(tick % 100), 0, tick % 22);
  EXPECT_EQ(GetReplayFrame(0)->RestartCode, 299 % 100);
  EXPECT_EQ(GetReplayFrame(-224)->RestartCode, (299 - 224) % 100);
  EXPECT_EQ(GetReplayFrame(-224)->HolderIndex, (299 - 224) % 22);
  EXPECT_EQ(GetReplayFrame(-225), nullptr);
}

}  // namespace
