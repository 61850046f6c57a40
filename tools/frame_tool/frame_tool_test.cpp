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
// match alone: drawing never moves them.
constexpr GoldenFrame kGoldenFrames[] = {
    {"camera_fly_by_start", 9, 0, 0xdb4b4ed5b905c42aull},
    {"camera_fly_by_middle", 85, 0, 0x3e8bbe9be308f374ull},
    {"camera_fly_by_end", 159, 0, 0xc918e7f7de7bea02ull},
    {"kick_off_far", 262, 10, 0xe80444a6c5940db1ull},
    {"kick_off_close", 262, 10, 0xe97073e3dc520fa3ull},
    {"tackle_far", 293, 17, 0xcddd265a6db0eaaaull},
    {"tackle_close", 293, 17, 0x75e1d25c3875bcfeull},
    {"flat_out_far", 315, 21, 0x3a0c7526ffe78c21ull},
    {"flat_out_close", 315, 21, 0xaab0b84f2eb75d96ull},
    {"keeper_dive_far", 951, 11, 0x06a9ff3cb221a6c1ull},
    {"keeper_dive_close", 951, 11, 0x9d7d792f3e6574c1ull},
    {"camera_goal_scene", 999, 10, 0x06d6767dd0f8bf2aull},
    {"celebration_far", 1093, 10, 0x781e0a143e3929beull},
    {"celebration_close", 1093, 10, 0x38ec2b49b63a4907ull},
    {"throw_in_far", 4775, 10, 0x4770920f22d885e4ull},
    {"throw_in_close", 4775, 10, 0xc43907088258f83full},
    {"camera_close_up", 5313, 10, 0x412bc421ec9f0091ull},
    {"camera_corner", 5391, 20, 0x804114229ceac634ull},
    {"lineup_levels", 0, 1, 0xe0fce3df5fd9d8afull},
    {"lineup_kits", 0, 1, 0x7c7d8e5df83e2724ull},
    {"lineup_skeletons", 0, 6, 0x5b4b0a5707a6751cull},
    {"lineup_skins", 0, 1, 0x103806b098e82cf1ull},
    {"lineup_numbers_1_8", 0, 0, 0xd732dbca8f93a3e2ull},
    {"lineup_numbers_9_16", 0, 14, 0x8372cac3e332d722ull},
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
