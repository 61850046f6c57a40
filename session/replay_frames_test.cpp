// The replay ring: what a tick keeps and whether it is kept, how the engine
// reads it back, and how a replay plays it (the start of a play, the clock
// of each mode, the steps, the cameras, the end of an automatic play).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "host/win32/win32.h"
#include "match/ball.h"
#include "match/camera_words.h"
#include "match/kicks.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/player_animation.h"
#include "match/restarts.h"
#include "records/network_game.h"
#include "render/matrix.h"
#include "scene/goal_nets.h"
#include "scene/match_assets.h"
#include "scene/models.h"
#include "scene/scene_maths.h"
#include "session/match_camera.h"
#include "session/match_frame.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/replay_frames.h"

namespace {

class ReplayFramesTest : public ::testing::Test {
 protected:
  ReplayFramesTest() { Reset(); }
  ~ReplayFramesTest() override { Reset(); }
  static void Reset() {
    ResetMatchGlobals();
    Kicks = KicksBlock{};
    CardScene = CardSceneBlock{};
    Restarts = RestartsBlock{};
    Ball = BallBlock{};
    std::fill(std::begin(GoalNets.NetMotionFlags), std::end(GoalNets.NetMotionFlags), 0);
    MatchLoop = MatchLoopBlock{};
    MatchView = MatchViewBlock{};
    MatchCamera = MatchCameraBlock{};
    BallDraw = BallDrawBlock{};
    NetGame = NetGameBlock{};
    ResetReplayRing();
    ReplayState = ReplayStateBlock{};
  }

  // One tick in open play, with the holder's ball at his feet or not.
  static void RecordTick(std::int16_t kick_flag, int holder, std::int16_t ball_x = 0) {
    Match.RestartCode = 0;
    Match.KickFlag = kick_flag;
    Match.BallHolder = holder < 0 ? nullptr : &Match.MatchPlayers[holder];
    Ball.BallState.position.x = ball_x;
    RecordReplayFrame(false);
  }
  // A stoppage tick: a goal kick whose taker stands waiting.
  static void RecordStoppageTick(std::int16_t ball_x) {
    Match.RestartCode = 2;
    Match.KickFlag = 0;
    Match.RestartTaker = &Match.MatchPlayers[0];
    Match.MatchPlayers[0].action_class = ACTION_IDLE;
    Ball.BallState.position.x = ball_x;
    RecordReplayFrame(false);
  }
  // `count` kept ticks, numbered by the ball's x from `first_x`.
  static void RecordOpenPlay(int count, int first_x = 0) {
    for (int k = 0; k < count; ++k) RecordTick(0, -1, static_cast<std::int16_t>(first_x + k));
  }
  static std::int32_t NextSlotAfter(std::int32_t slot) { return (slot + 1) % kReplayRingFrames; }
  static std::int32_t SlotOf(const ReplayFrameWords* frame) {
    return frame ? static_cast<std::int32_t>(frame - ReplayRing.Frames) : -1;
  }
  // A replay standing on `slot`, its clock started a second ago (`ms`).
  static void PlayFrom(std::int32_t slot, std::int32_t mode, std::uint32_t ms = 0) {
    ReplayState.PlaysLeft = 1;
    ReplayState.ReplayMode = mode;
    ReplayState.SearchOpen = 1;
    ReplayState.FrameClock = 0;
    ReplayState.ClockStart = win32::GetTickCount() - ms;
    ReplayRing.ReadSlot = slot;
  }
};

TEST_F(ReplayFramesTest, AnEmptyRingHasNoFrame) {
  EXPECT_EQ(GetReplayFrame(0), nullptr);
  EXPECT_EQ(GetReplayFrame(-1), nullptr);
  EXPECT_EQ(ReplayFramesHeld(), 0);
}

TEST_F(ReplayFramesTest, OffsetsCountBackFromTheNewestTick) {
  RecordTick(1, 4);
  RecordTick(0, 4);
  RecordTick(0, -1);
  ASSERT_NE(GetReplayFrame(0), nullptr);
  EXPECT_EQ(GetReplayFrame(0)->HolderIndex, -1);
  EXPECT_EQ(GetReplayFrame(-1)->HolderIndex, 4);
  EXPECT_EQ(GetReplayFrame(-2)->KickFlag, 1);
  EXPECT_EQ(GetReplayFrame(-3), nullptr) << "only three ticks were kept";
  EXPECT_EQ(GetReplayFrame(1), nullptr) << "there is no tick after the newest";
}

// The look back of a full ring and of one that wrapped round: slots by
// index, nothing before the oldest.
TEST_F(ReplayFramesTest, GetReplayFrameReachesTheOldestSlotAndNoFurther) {
  RecordOpenPlay(300);
  EXPECT_EQ(ReplayFramesHeld(), kReplayRingFrames);
  EXPECT_EQ(GetReplayFrame(0)->BallPosition[0], 299);
  EXPECT_EQ(SlotOf(GetReplayFrame(-224)), ReplayRing.OldestSlot);
  EXPECT_EQ(GetReplayFrame(-224)->BallPosition[0], 299 - 224);
  EXPECT_EQ(GetReplayFrame(-225), nullptr);

  ResetReplayRing();
  RecordOpenPlay(kReplayRingFrames + 4);  // the newest in slot 3
  ASSERT_EQ(ReplayRing.WriteSlot, 3);
  EXPECT_EQ(SlotOf(GetReplayFrame(-5)), 223);

  ResetReplayRing();
  RecordOpenPlay(10);
  EXPECT_EQ(SlotOf(GetReplayFrame(-9)), 0);
  EXPECT_EQ(GetReplayFrame(-10), nullptr) << "before the oldest tick kept";
  EXPECT_EQ(GetReplayFrame(-200), nullptr) << "slots never written";
}

// Players arranged for a restart are not kept: the write slot takes each
// such tick again until the taker starts.
TEST_F(ReplayFramesTest, AStoppageKeepsTheWriteSlot) {
  RecordOpenPlay(5);
  const std::int32_t last_play = ReplayRing.WriteSlot;
  for (int k = 0; k < 40; ++k) RecordStoppageTick(static_cast<std::int16_t>(1000 + k));
  EXPECT_EQ(ReplayRing.WriteSlot, NextSlotAfter(last_play));
  EXPECT_EQ(ReplayFramesHeld(), 6) << "the five ticks of play and the stoppage's latest";
  EXPECT_EQ(GetReplayFrame(0)->BallPosition[0], 1039);
  EXPECT_EQ(GetReplayFrame(-1)->BallPosition[0], 4);
  // The ball placed and the taker on his run-up: kept.
  Match.BallPlaced = 1;
  Match.MatchPlayers[0].action_class = ACTION_KICK_FROM_START;
  RecordReplayFrame(false);
  RecordTick(0, -1, 2000);
  EXPECT_EQ(GetReplayFrame(0)->BallPosition[0], 2000);
  EXPECT_EQ(GetReplayFrame(-1)->Keep, 1);
}

// The keep rule, case by case.
TEST_F(ReplayFramesTest, TheKeepRule) {
  struct Case {
    const char* what;
    std::int16_t restart, kick_flag;
    std::uint16_t placed, celebration, countdown;
    int taker_action, taker_clip;  // -1 action: no taker
    bool victim_injured;
    std::uint8_t keep;
  } const cases[] = {
      {"open play", 0, 0, 0, 0, 0, -1, 0, false, 1},
      {"a goal kick, its taker standing", 2, 0, 0, 0, 0, ACTION_IDLE, 0, false, 0},
      {"a goal kick, the ball not placed yet", 2, 0, 0, 0, 0, ACTION_KICK_FROM_START, 0, false, 0},
      {"a goal kick, its taker running up", 2, 0, 1, 0, 0, ACTION_KICK_FROM_START, 0, false, 1},
      {"a goal kick, its taker in a waiting clip", 2, 0, 1, 0, 0, ACTION_KICK_FROM_START, 162, false, 0},
      {"a goal kick without a taker", 2, 1, 1, 0, 0, -1, 0, false, 0},
      {"a corner's ball placed, taker set", 4, 0, 1, 0, 0, ACTION_KICK_AT_CONTACT, 0, false, 1},
      {"after a goal, celebrating", 8, 0, 0, 12, 0, -1, 0, false, 1},
      {"after a goal, the players walking back", 8, 0, 0, 40, 0, -1, 0, false, 0},
      {"a free kick counting down", 5, 0, 0, 0, 50, -1, 0, false, 1},
      {"a free kick arranged", 5, 0, 0, 0, 0, ACTION_CLASS_22, 0, false, 0},
      {"a free kick's taker waiting on", 5, 0, 0, 0, 0, ACTION_IN_PLACE, 0, false, 0},
      {"the same, an injured player lying", 5, 0, 0, 0, 0, ACTION_IN_PLACE, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Match.RestartCode = c.restart;
    Match.KickFlag = c.kick_flag;
    Match.BallPlaced = c.placed;
    Match.StoppageTimer = c.celebration;
    Restarts.RestartWait = c.countdown;
    if (c.taker_action >= 0) {
      Match.RestartTaker = &Match.MatchPlayers[3];
      Match.MatchPlayers[3].action_class = static_cast<std::int16_t>(c.taker_action);
      Match.MatchPlayers[3].clip = static_cast<std::int16_t>(c.taker_clip);
    }
    if (c.victim_injured) {
      CardScene.Other = &Match.MatchPlayers[6];
      Match.MatchPlayers[6].action_class = ACTION_INJURED;
    }
    ReplayFrameWords frame;
    CaptureReplayFrame(frame);
    EXPECT_EQ(frame.Keep, c.keep);
  }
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
      // Team 0's keeper as the offender reads as 1, not as no incident.
      {7, -1, -1, 0, 1, 1, 3, 13, 0, -1, 1, 3, 13},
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
    RecordTick(t.kick_flag, t.holder);
    const ReplayObjectEntry* o = GetReplayFrame(0)->Objects;
    SCOPED_TRACE(testing::Message() << "holder " << t.holder << " offender " << t.offender);
    EXPECT_EQ(o[2].extra, t.in_flight);
    EXPECT_EQ(o[3].extra, t.called);
    EXPECT_EQ(o[4].extra, t.incident_word);
    EXPECT_EQ(o[5].extra, t.last0);
    EXPECT_EQ(o[6].extra, t.last1);
  }
}

// The ball's velocity is kept as its drawing reads it, v >> 8, saturated.
TEST_F(ReplayFramesTest, TheBallsVelocityIsKeptAsItsHighWordSaturated) {
  Ball.BallState.velocity_x = 0x12345;
  Ball.BallState.velocity_y = -0x7fffffff;
  Ball.BallState.velocity_z = 0x7fffffff;
  ReplayFrameWords frame;
  CaptureReplayFrame(frame);
  EXPECT_EQ(frame.BallVelocity[0], 0x123);
  EXPECT_EQ(frame.BallVelocity[1], -32768);
  EXPECT_EQ(frame.BallVelocity[2], 32767);
}

// A shown tick puts the figures, the ball, the period, the marker and the
// incident back; the restart, the velocity and the holder stay live.
TEST_F(ReplayFramesTest, AShownTickPutsBackWhatIsDrawnAndLeavesTheMatchWords) {
  Match.MatchPlayers[0].position = {100, 0, 200};
  Match.MatchPlayers[0].clip = 33;
  Match.MatchPlayers[0].clip_clock = 0xfff0;
  Ball.BallState.position = {300, 40, 500};
  Ball.roll_angle = 777;
  Match.PeriodCode = 2;
  Match.IncidentState = 1;
  CardScene.Offender = &Match.MatchPlayers[0];
  MatchLoop.FreeKickMarker = {1.5f, 10, 0, 20};
  MatchLoop.FreeKickMarkerShown = 1;
  MatchFrame.SwingingObjectAngle = 0.25f;
  ReplayFrameWords frame;
  CaptureReplayFrame(frame);

  Match.MatchPlayers[0] = PlayerRecord{};
  Ball = BallBlock{};
  Ball.BallState.velocity_x = 999;
  Match.PeriodCode = 3;
  Match.IncidentState = 0;
  CardScene.Offender = nullptr;
  Match.RestartCode = 18;
  Match.BallHolder = &Match.MatchPlayers[9];
  MatchLoop.FreeKickMarker = {};
  MatchLoop.FreeKickMarkerShown = 0;
  MatchFrame.SwingingObjectAngle = 0;
  ApplyReplayFrame(frame, 0);

  const PlayerRecord& p = Match.MatchPlayers[0];
  EXPECT_EQ(p.position.x, 100);
  EXPECT_EQ(p.position.z, 200);
  EXPECT_EQ(p.clip, 33);
  EXPECT_EQ(p.clip_clock, -16) << "the kept 16 bits, sign-extended";
  EXPECT_EQ(p.head_turn[3], -1) << "the head keeps to the body";
  EXPECT_EQ(Ball.BallState.position.x, 300);
  EXPECT_EQ(Ball.BallState.position.y, 40);
  EXPECT_EQ(Ball.roll_angle, 777);
  EXPECT_EQ(Match.PeriodCode, 2);
  EXPECT_EQ(Match.IncidentState, 1);
  EXPECT_EQ(CardScene.Offender, &Match.MatchPlayers[0]) << "record 0 as the offender";
  EXPECT_EQ(MatchLoop.FreeKickMarker.yaw, 1.5f);
  EXPECT_EQ(MatchLoop.FreeKickMarker.x, 10);
  EXPECT_EQ(MatchLoop.FreeKickMarkerShown, 1);
  EXPECT_EQ(MatchFrame.SwingingObjectAngle, 0.25f);
  EXPECT_EQ(Match.RestartCode, 18);
  EXPECT_EQ(Ball.BallState.velocity_x, 999);
  EXPECT_EQ(Match.BallHolder, &Match.MatchPlayers[9]);
}

// A player sent off since is shown where each kept tick had him; whether he
// is drawn is his active word's, which the instant replay sets for the
// replay and puts back after it: the ring leaves it alone.
TEST_F(ReplayFramesTest, ASentOffPlayerIsShownWhereHeWas) {
  PlayerRecord& player = Match.MatchPlayers[7];
  player.active = 1;
  player.position = {5000, 0, 6000};
  RecordOpenPlay(3);
  player.active = 0;  // sent off: he walks off and is out of play
  player.position = {5000, 0, -900};
  RecordOpenPlay(3, 3);
  PlayFrom(0, kReplayNormal, 40);
  AdvanceReplayPlayback();
  EXPECT_EQ(player.position.z, 6000);
  EXPECT_EQ(player.active, 0);
  AdvanceReplayPlayback();
  ReplayState.ClockStart -= 80;
  AdvanceReplayPlayback();
  EXPECT_EQ(ReplayRing.ReadSlot, 3);
  EXPECT_EQ(player.position.z, -900);
}

// The first two nets moving are kept with their flags and put back.
TEST_F(ReplayFramesTest, NetHitsAreKeptAndPutBack) {
  NetImpact impact;
  impact.p1[0] = 11;
  impact.p2[2] = -22;
  impact.band = 3;
  impact.kind = 2;
  SetNetImpact(impact, GoalNets.records[1]);
  GoalNets.NetMotionFlags[1] = 1;  // panel 1's first flag
  GoalNets.NetMotionFlags[6] = 1;  // panel 2's second flag
  GoalNets.NetMotionFlags[7] = 1;  // a third: not kept
  ReplayFrameWords frame;
  CaptureReplayFrame(frame);
  EXPECT_EQ(frame.NetHitNumbers[0], 2);
  EXPECT_EQ(frame.NetHitNumbers[1], 7);

  std::fill(std::begin(GoalNets.NetMotionFlags), std::end(GoalNets.NetMotionFlags), 0);
  GoalNets.NetMotionFlags[3] = 1;
  SetNetImpact(NetImpact{}, GoalNets.records[1]);
  ApplyReplayFrame(frame, 1);
  const std::int32_t expected_flags[kNetMotionFlagCount] = {0, 1, 0, 0, 0, 0, 1, 0};
  EXPECT_TRUE(std::equal(std::begin(expected_flags), std::end(expected_flags),
                         std::begin(GoalNets.NetMotionFlags)));
  const NetImpact back = ReadNetImpact(GoalNets.records[1]);
  EXPECT_EQ(back.p1[0], 11);
  EXPECT_EQ(back.p2[2], -22);
  EXPECT_EQ(back.band, 3);
  EXPECT_EQ(back.kind, 2);
}

// An automatic play of 95 ticks starts that far back; never before the
// oldest tick the ring holds.
TEST_F(ReplayFramesTest, AnAutomaticPlayStartsNinetyFiveTicksBack) {
  RecordOpenPlay(kReplayRingFrames + 31);  // full, the newest in slot 30
  ASSERT_EQ(ReplayRing.WriteSlot, 30);
  ReplayState.ReplayMode = kReplayAutomatic;
  Match.StoppageTimer = 100;
  SetReplayStart();
  EXPECT_EQ(ReplayRing.ReadSlot, 160);
  EXPECT_EQ(ReplayState.FramesToPlay, 95);
  EXPECT_EQ(Ball.BallState.position.x, ReplayRing.Frames[160].BallPosition[0]) << "shown at once";
  EXPECT_EQ(MatchLoop.CameraSnap, 0);

  Match.PenaltyTimer = 25;
  SetReplayStart();
  EXPECT_EQ(ReplayState.FramesToPlay, 75);
  EXPECT_EQ(ReplayRing.ReadSlot, 180);

  ResetReplayRing();
  RecordOpenPlay(40);
  Match.PenaltyTimer = 0;
  SetReplayStart();
  EXPECT_EQ(ReplayRing.ReadSlot, ReplayRing.OldestSlot) << "only 40 ticks held";
  EXPECT_EQ(ReplayState.StartOffset, 39);
}

// Each automatic play takes a camera of the table not used yet this round;
// an incident's replay (no goal celebrated) frames the foul's pair.
TEST_F(ReplayFramesTest, FifteenCamerasThenANewRound) {
  RecordOpenPlay(100);
  ReplayState.ReplayMode = kReplayAutomatic;
  ReplayState.PlaysLeft = 2;
  Match.StoppageTimer = 100;
  std::set<std::int32_t> modes;
  for (int k = 0; k < kAutoReplayCameraCount; ++k) {
    SetReplayStart();
    modes.insert(MatchCamera.CurrentCameraMode);
  }
  EXPECT_EQ(modes, std::set<std::int32_t>(std::begin(kAutoReplayCameraModes), std::end(kAutoReplayCameraModes)));
  SetReplayStart();
  EXPECT_EQ(std::count(std::begin(ReplayState.CameraUsed), std::end(ReplayState.CameraUsed), 1), 1)
      << "the 16th starts a new round";
  Match.StoppageTimer = 0;
  SetReplayStart();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, kIncidentReplayCameraMode);
}

// The replay's clock: a second is 25 ticks, 10 in slow motion, none while
// the match is paused.
TEST_F(ReplayFramesTest, TheClockOfEachMode) {
  struct Case {
    std::int32_t mode;
    std::int16_t paused;
    std::int32_t moved;
  } const cases[] = {{kReplayNormal, 0, 25}, {kReplaySlow, 0, 10}, {kReplayNormal, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Reset();
    RecordOpenPlay(kReplayRingFrames);
    MatchLoop.MatchPaused = c.paused;
    PlayFrom(0, c.mode, 1000);
    AdvanceReplayPlayback();
    EXPECT_EQ(ReplayRing.ReadSlot, c.moved);
    EXPECT_EQ(Ball.BallState.position.x, c.moved) << "the tick shown";
    EXPECT_EQ(ReplayRing.LastCapturedSlot, (c.moved + kReplayRingFrames - 1) % kReplayRingFrames);
    EXPECT_GE(MatchLoop.InterpolationFraction, 0.0f);
    EXPECT_LT(MatchLoop.InterpolationFraction, 1.0f);
  }
}

// Paused, each step moves three ticks; back from slot 1 wraps to 223.
TEST_F(ReplayFramesTest, PausedStepsMoveThreeTicks) {
  RecordOpenPlay(kReplayRingFrames);
  PlayFrom(1, kReplayPaused, 5000);
  AdvanceReplayPlayback();
  EXPECT_EQ(ReplayRing.ReadSlot, 1) << "time alone moves nothing";
  EXPECT_EQ(ReplayState.Stepping, 1);
  RequestReplayStepBack();
  AdvanceReplayPlayback();
  EXPECT_EQ(ReplayRing.ReadSlot, 223);
  EXPECT_EQ(ReplayState.Stepping, 0);
  RequestReplayStepForward();
  AdvanceReplayPlayback();
  RequestReplayStepForward();
  AdvanceReplayPlayback();
  EXPECT_EQ(ReplayRing.ReadSlot, 4);
}

// Moving on skips ticks not kept; a ring with none kept ends the replay.
TEST_F(ReplayFramesTest, PlaybackSkipsTicksNotKeptAndEndsWithoutAny) {
  RecordOpenPlay(kReplayRingFrames);
  for (int slot = 1; slot <= 5; ++slot) ReplayRing.Frames[slot].Keep = 0;
  PlayFrom(0, kReplayNormal, 40);
  AdvanceReplayPlayback();
  EXPECT_EQ(ReplayRing.ReadSlot, 6);
  ClearReplayKeepFlags();
  PlayFrom(0, kReplayNormal, 40);
  AdvanceReplayPlayback();
  EXPECT_EQ(ReplayState.PlaysLeft, 0);
  EXPECT_EQ(ReplayState.SearchOpen, 0);
}

// An automatic play stops at the newest tick; it never runs on to show the
// oldest.
TEST_F(ReplayFramesTest, AnAutomaticPlayStopsAtTheWriteSlot) {
  RecordOpenPlay(kReplayRingFrames + 10);
  const std::int32_t write = ReplayRing.WriteSlot;
  PlayFrom((write + kReplayRingFrames - 2) % kReplayRingFrames, kReplayAutomatic, 400);
  AdvanceReplayPlayback();
  EXPECT_EQ(ReplayRing.ReadSlot, write);
  EXPECT_EQ(Ball.BallState.position.x, kReplayRingFrames + 9);
  EXPECT_EQ(ReplayState.PlaybackCount, 10);
}

// A pass that stalled (the clock ran on a minute) shows at most a ring's
// worth of ticks.
TEST_F(ReplayFramesTest, AStalledPassMovesAtMostTheRing) {
  RecordOpenPlay(kReplayRingFrames);
  PlayFrom(10, kReplayNormal, 60000);  // 1500 ticks due: 150 past six rounds
  AdvanceReplayPlayback();
  EXPECT_EQ(ReplayRing.ReadSlot, 10) << "one round, not six and 150 slots";
  EXPECT_LT(ReplayState.FrameClock, 1.0f);
}

// The replay's end leaves the ring as the live ticks left it: the reading
// counts from the newest tick again, nothing is kept twice.
TEST_F(ReplayFramesTest, TheReplaysEndLeavesTheRingAsLivePlayLeftIt) {
  RecordOpenPlay(50);
  const ReplayRingBlock before = ReplayRing;
  PlayFrom(10, kReplayNormal, 400);
  AdvanceReplayPlayback();
  ASSERT_NE(ReplayRing.LastCapturedSlot, before.WriteSlot);
  Ball.BallState.position.x = 12345;  // what the tick changed after its capture
  MatchView.Current.Eye[0] = 777;
  RetakeReplayFrame();
  EXPECT_EQ(ReplayRing.WriteSlot, before.WriteSlot);
  EXPECT_EQ(ReplayRing.OldestSlot, before.OldestSlot);
  EXPECT_EQ(ReplayRing.LastCapturedSlot, before.WriteSlot);
  for (int slot = 0; slot < kReplayRingFrames; ++slot) {
    const ReplayFrameWords &a = before.Frames[slot], &b = ReplayRing.Frames[slot];
    EXPECT_EQ(std::memcmp(a.Objects, b.Objects, sizeof a.Objects), 0) << slot;
    EXPECT_EQ(std::memcmp(a.BallPosition, b.BallPosition, sizeof a.BallPosition), 0) << slot;
    EXPECT_EQ(a.Keep, b.Keep) << slot;
  }
  EXPECT_EQ(GetReplayFrame(0)->BallPosition[0], 49);
  EXPECT_EQ(MatchView.PreviousCamera.Eye[0], 777);
}

// A replay draws the ball heading and turned as the shown tick had it, not
// by the live velocity the replay leaves alone.
TEST_F(ReplayFramesTest, TheReplayedBallRollsAboutTheShownTicksAxis) {
  Ball.BallState.velocity_x = 0;
  Ball.BallState.velocity_z = 40 << 8;
  RecordOpenPlay(2);
  ReplayRing.Frames[1].BallVelocity[0] = 50;
  ReplayRing.Frames[1].BallVelocity[2] = 0;
  UpdateBallDrawState();
  EXPECT_FLOAT_EQ(BallDraw.HeadingZ, -1.0f) << "live: along z";
  // The live ball was turned afresh since; the shown tick keeps its turn.
  ReplayRing.Frames[1].BallYaw = 1.25f;
  MatchGlobalWords.RandomYawAngle = 0;
  MatchGlobalWords.RandomYawMatrix = kIdentityMatrix34;
  Instance ball;
  MatchAssets.ball = &ball;
  PlayFrom(1, kReplayPaused);
  UpdateBallDrawState();
  MatchAssets.ball = nullptr;
  EXPECT_FLOAT_EQ(BallDraw.HeadingX, 1.0f) << "replayed: along x";
  EXPECT_FLOAT_EQ(BallDraw.HeadingZ, 0.0f);
  // Rolling about z with no roll, the model's first row is the turn's own:
  // a turn of 1.25 about the vertical.
  Matrix34 turn;
  MatrixFromAngles(0, 1.25f, 0, 1.0f, turn);
  Matrix34 expected = turn;
  const Matrix34 rolling{{0, 0, 1, 0, -1, 0, -1, 0, 0, 0, 0, 0}};
  ConcatMatrix(expected, rolling);
  for (int k = 0; k < 9; ++k) EXPECT_FLOAT_EQ(ball.matrix.m[k], expected.m[k]) << k;
}

}  // namespace
