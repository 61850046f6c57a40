// The frame tool's frames: the moments it finds in the golden match, the
// close eye it sets, and the golden hashes that guard every frame as drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/backend/backend.h"
#include "host/testkit/testkit.h"
#include "match/match_codes.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "session/match_camera.h"
#include "tools/frame_tool/frame_capture.h"
#include "tools/frame_tool/frame_tool.h"
#include "tools/frame_tool/moments.h"

namespace frame_tool {
namespace {

struct GoldenFrame {
  const char* name;
  std::int32_t tick;
  std::int32_t figure;
  std::uint64_t hash;
};

// These guard the frames as drawn now. When the drawing changes on purpose,
// look at every frame (velto3-frames OUT in the program folder) and then
// copy the lines the test prints here. The ticks and figures belong to the
// match alone: drawing never moves them, but the half-time statistics do
// (the match stands still under them for ten seconds of ticks).
constexpr GoldenFrame kGoldenFrames[] = {
    {"camera_fly_by_start", 9, 0, 0xf9a17004e1150e1aull},
    {"camera_fly_by_middle", 85, 0, 0xbe147b9164d3676bull},
    {"camera_fly_by_end", 159, 0, 0x7009a02bd3a73e30ull},
    {"kick_off_far", 262, 10, 0x23160b990c8097f1ull},
    {"kick_off_close", 262, 10, 0x3115eb04e180440cull},
    {"tackle_far", 362, 17, 0x1db2f6834e051ac8ull},
    {"tackle_close", 362, 17, 0x497b8c704cbf25faull},
    {"flat_out_far", 378, 9, 0x168a2af36961d000ull},
    {"flat_out_close", 378, 9, 0xb10457d451a6346full},
    {"throw_in_far", 998, 21, 0xb0e5ac4d7e2cf83dull},
    {"throw_in_close", 998, 21, 0xb3834bcfcf482a82ull},
    {"keeper_dive_far", 2122, 0, 0x997ec89dd01c1f93ull},
    {"keeper_dive_close", 2122, 0, 0x623d336fe8a53a85ull},
    {"camera_close_up", 2892, 10, 0x10a38d469f3d5e75ull},
    {"camera_corner", 2970, 8, 0xe407e4b66e1d6c87ull},
    {"camera_goal_scene", 6448, 21, 0xcf546104f28c64efull},
    {"goal_replay", 6483, -1, 0xaa57a66f94aa8e62ull},
    {"celebration_far", 6542, 21, 0xa1c37ceaeda39d5aull},
    {"celebration_close", 6542, 21, 0x4f90e05f33ff2c81ull},
    {"lineup_levels", 0, 1, 0x60a80974a339b7a8ull},
    {"lineup_kits", 0, 1, 0xa5241c905777610bull},
    {"lineup_skeletons", 0, 6, 0x0adc05fe906fb728ull},
    {"lineup_skins", 0, 1, 0xeaa6684276af8ee7ull},
    {"lineup_numbers_1_8", 0, 0, 0xa2accecd189e4813ull},
    {"lineup_numbers_9_16", 0, 14, 0x5319da5a77355882ull},
    {"slide_marks", 0, -1, 0xef492c089f7396b0ull},
};

std::string Lines(const std::vector<FrameRecord>& records) {
  std::string text;
  for (const FrameRecord& r : records) text += FormatFrameLine(r) + "\n";
  return text;
}

TEST(FrameTool, EveryFrameKeepsItsGoldenHashAndASecondRunDrawsTheSame) {
  host::UseBackend(host::HeadlessBackend());
  testkit::TempDir out;
  bool ok = false;
  const std::vector<FrameRecord> first = MakeFrames(testkit::GameDir(), out.path(), ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(first.size(), std::size(kGoldenFrames)) << Lines(first);
  for (std::size_t i = 0; i < first.size(); ++i) {
    const GoldenFrame& want = kGoldenFrames[i];
    const FrameRecord& got = first[i];
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.tick, want.tick) << got.name;
    EXPECT_EQ(got.figure, want.figure) << got.name;
    EXPECT_EQ(got.hash, want.hash) << got.name << "; every frame now:\n" << Lines(first);
    EXPECT_TRUE(testkit::FileExists(out / (got.name + ".tga"))) << got.name;
  }
  const std::vector<FrameRecord> second = MakeFrames(testkit::GameDir(), "", ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Lines(second), Lines(first)) << "the frames must repeat run after run";
}

TEST(FrameTool, AFrameThatCannotBeWrittenIsReported) {
  FramePixels frame;
  frame.pixels.assign(static_cast<std::size_t>(640) * 480, 0x07E0);
  testkit::TempDir out;
  EXPECT_TRUE(WriteFrameTga(frame, out / "green.tga"));
  EXPECT_FALSE(WriteFrameTga(frame, out / "missing/green.tga"));
  EXPECT_FALSE(WriteFrameTga(FramePixels{}, out / "empty.tga")) << "no pixels, no picture";
}

// The close eye stands off the figure's side that faces the match camera,
// at chest height, and looks at the chest, in odd periods as well.
TEST(FrameTool, TheCloseEyeStandsBesideTheFigureOnTheCameraSide) {
  struct Case {
    std::int16_t period;
    std::int16_t facing_cos, facing_sin;
    std::int32_t camera_z;  // the match camera's eye, beside the pitch
    std::int32_t eye_x, eye_z;
  };
  Match = MatchGlobalsBlock{};
  Pitch = PitchDimensionsBlock{};
  const std::int32_t x = 5000, z = 3000;
  const std::int32_t odd_x = Pitch.PitchLength - x, odd_z = Pitch.PitchWidth - z;
  const Case cases[] = {
      {0, 4096, 0, -5500, x, z - kCloseDistance},  // facing +x, camera at low z
      {0, 4096, 0, 30000, x, z + kCloseDistance},  // the camera across the pitch
      {0, 0, -4096, -5500, x - kCloseDistance, z}, // facing +z: beside him is x
      {1, 4096, 0, -5500, odd_x, odd_z - kCloseDistance},
  };
  for (const Case& c : cases) {
    Match.PeriodCode = c.period;
    PlayerRecord& p = Match.MatchPlayers[3];
    p.position = {static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(z)};
    p.facing_cos = c.facing_cos;
    p.facing_sin = c.facing_sin;
    MatchView.Current.Eye[0] = c.period ? odd_x : x;
    MatchView.Current.Eye[2] = c.camera_z;
    const CameraViewWords view = CloseView(p);
    EXPECT_EQ(view.Eye[0], c.eye_x) << c.period << " " << c.facing_sin << " " << c.camera_z;
    EXPECT_EQ(view.Eye[2], c.eye_z) << c.period << " " << c.facing_sin << " " << c.camera_z;
    EXPECT_EQ(view.Eye[1], kChestHeight);
    EXPECT_EQ(view.Target[0], c.period ? odd_x : x);
    EXPECT_EQ(view.Target[1], kChestHeight);
    EXPECT_EQ(view.Target[2], c.period ? odd_z : z);
  }
}

// Each moment at its first tick only: the kick-off as it is taken, a
// run once it has been flat out for a second, a dive only by a keeper, a
// throw-in while its taker holds the ball up.
TEST(FrameTool, EachMomentIsFoundFromTheEngineWords) {
  Match = MatchGlobalsBlock{};
  for (std::int32_t i = 0; i < kMatchRecordCount; ++i) Match.MatchPlayers[i].index = static_cast<std::int16_t>(i);
  MomentWatch watch;
  Match.RestartCode = RESTART_KICK_OFF;
  EXPECT_EQ(MomentSubject(Moment::kKickOff, watch), -1) << "the teams are still coming out";
  NoteTick(watch);
  Match.RestartCode = RESTART_NONE;
  EXPECT_EQ(MomentSubject(Moment::kKickOff, watch), 0) << "no taker: the first figure";
  Match.RestartCode = RESTART_KICK_OFF;
  Match.RestartTaker = &Match.MatchPlayers[9];
  NoteTick(watch);
  Match.RestartCode = RESTART_NONE;
  Match.RestartTaker = nullptr;
  EXPECT_EQ(MomentSubject(Moment::kKickOff, watch), 9) << "the kick taken: its taker";
  NoteTick(watch);
  EXPECT_EQ(MomentSubject(Moment::kKickOff, watch), -1) << "the first tick of play only";

  PlayerRecord& runner = Match.MatchPlayers[4];
  runner.active = 1;
  runner.clip = kRunClip;
  runner.speed = kFlatOutSpeed;
  for (std::int32_t t = 1; t < kFlatOutTicks; ++t) {
    EXPECT_EQ(MomentSubject(Moment::kFlatOut, watch), -1) << "tick " << t;
    NoteTick(watch);
  }
  EXPECT_EQ(MomentSubject(Moment::kFlatOut, watch), 4);
  runner.speed = kFlatOutSpeed - 1;
  EXPECT_EQ(MomentSubject(Moment::kFlatOut, watch), -1) << "below full pace";

  PlayerRecord& outfield = Match.MatchPlayers[5];
  outfield.active = 1;
  outfield.clip = 10;  // a dive
  outfield.clip_clock = kActionPhase;
  EXPECT_EQ(MomentSubject(Moment::kKeeperDive, watch), -1) << "only keepers dive";
  PlayerRecord& keeper = Match.MatchPlayers[Match.TeamBStart];
  keeper.active = 1;
  keeper.clip = 105;
  keeper.clip_clock = kActionPhase - 1;
  EXPECT_EQ(MomentSubject(Moment::kKeeperDive, watch), -1) << "not far enough into the dive";
  keeper.clip_clock = kActionPhase;
  EXPECT_EQ(MomentSubject(Moment::kKeeperDive, watch), Match.TeamBStart);

  outfield.action_class = ACTION_SLIDE;
  EXPECT_EQ(MomentSubject(Moment::kTackle, watch), 5);

  Match.RestartCode = RESTART_AFTER_GOAL;
  Match.GoalScorer = &Match.MatchPlayers[7];
  Match.StoppageTimer = kCelebrationTick - 1;
  EXPECT_EQ(MomentSubject(Moment::kCelebration, watch), -1);
  Match.StoppageTimer = kCelebrationTick;
  EXPECT_EQ(MomentSubject(Moment::kCelebration, watch), 7);

  // A throw-in once its taker has held the ball up a while.
  PlayerRecord& thrower = Match.MatchPlayers[Match.TeamBStart + 3];
  thrower.clip = kThrowInHoldClip;
  thrower.clip_clock = kThrowInHoldPhase - 1;
  Match.RestartCode = RestartForTeam(RESTART_THROW_IN, 1);
  Match.RestartTaker = &thrower;
  EXPECT_EQ(MomentSubject(Moment::kThrowIn, watch), -1) << "the ball only just up";
  thrower.clip_clock = kThrowInHoldPhase;
  EXPECT_EQ(MomentSubject(Moment::kThrowIn, watch), Match.TeamBStart + 3);
  Match.RestartCode = RESTART_CORNER;
  EXPECT_EQ(MomentSubject(Moment::kThrowIn, watch), -1) << "a throw-in's taker only";
}

}  // namespace
}  // namespace frame_tool
