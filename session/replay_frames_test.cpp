// The replay ring as the match engine reads it back: the newest tick at
// offset 0, older ones below, nothing beyond what was kept.
#include <gtest/gtest.h>

#include "match/kicks.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "session/replay_frames.h"

namespace {

class ReplayFramesTest : public ::testing::Test {
 protected:
  ReplayFramesTest() {
    ResetMatchGlobals();
    ResetReplayRing();
  }
  ~ReplayFramesTest() override {
    ResetMatchGlobals();
    Kicks = KicksBlock{};
    CardScene = CardSceneBlock{};
  }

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
  EXPECT_EQ(GetReplayFrame(-2)->RestartCode(), 3);
  EXPECT_EQ(GetReplayFrame(-2)->HolderIndex, 4);
  EXPECT_EQ(GetReplayFrame(-3), nullptr) << "only three ticks were kept";
  EXPECT_EQ(GetReplayFrame(1), nullptr) << "there is no tick after the newest";
}

TEST_F(ReplayFramesTest, TheRingKeepsTheLast225Ticks) {
  for (int tick = 0; tick < 300; ++tick) RecordTick(static_cast<std::int16_t>(tick % 100), 0, tick % 22);
  EXPECT_EQ(GetReplayFrame(0)->RestartCode(), 299 % 100);
  EXPECT_EQ(GetReplayFrame(-224)->RestartCode(), (299 - 224) % 100);
  EXPECT_EQ(GetReplayFrame(-224)->HolderIndex, (299 - 224) % 22);
  EXPECT_EQ(GetReplayFrame(-225), nullptr);
}

// What a kept tick says of the pass, the incident and the last defenders,
// for the look back after a goal and the replay of an incident.
TEST_F(ReplayFramesTest, TheExtraWordsKeepThePassTheIncidentAndTheLastDefenders) {
  struct Tick {
    int holder, receiver, caller, offender;
    std::int16_t kick_flag, incident;
    int defender0, defender1;
    std::int16_t in_flight, called, incident_word, last0, last1;
  } const ticks[] = {
      // At the passer's feet, then in flight to 7, whom 7 called for.
      {4, 7, -1, -1, 1, 0, 2, 13, 0, -1, 0, 2, 13},
      {4, 7, 7, -1, 0, 0, 2, 13, 1, 7, 0, 2, 13},
      // Received: nothing in flight. An incident staged for offender 16.
      {7, -1, -1, 16, 1, 1, 3, 13, 0, -1, 17, 3, 13},
      // Team 1 has no last defender this tick: nothing is written, and the
      // slot keeps what it held (a fresh ring's 0).
      {7, -1, -1, 16, 1, 0, 3, -1, 0, -1, 0, 3, 0},
  };
  for (const Tick& t : ticks) {
    Match.PassReceiver = t.receiver < 0 ? nullptr : &Match.MatchPlayers[t.receiver];
    Kicks.ReturnPassPlayer = t.caller < 0 ? nullptr : &Match.MatchPlayers[t.caller];
    CardScene.Offender = t.offender < 0 ? nullptr : &Match.MatchPlayers[t.offender];
    Match.IncidentState = t.incident;
    Match.OffsideLinePlayer[0] = t.defender0 < 0 ? nullptr : &Match.MatchPlayers[t.defender0];
    Match.OffsideLinePlayer[1] = t.defender1 < 0 ? nullptr : &Match.MatchPlayers[t.defender1];
    for (int k = 0; k < kMatchRecordCount; ++k) Match.MatchPlayers[k].index = static_cast<std::int16_t>(k);
    RecordTick(0, t.kick_flag, t.holder);
    const ReplayObjectEntry* o = GetReplayFrame(0)->Objects;
    SCOPED_TRACE(testing::Message() << "holder " << t.holder << " kick flag " << t.kick_flag);
    EXPECT_EQ(o[2].extra, t.in_flight);
    EXPECT_EQ(o[3].extra, t.called);
    EXPECT_EQ(o[4].extra, t.incident_word);
    EXPECT_EQ(o[5].extra, t.last0);
    EXPECT_EQ(o[6].extra, t.last1);
  }
}

}  // namespace
