#include "tools/data_builder/motion_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "host/testkit/testkit.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/geometry.h"
#include "match/keeper_decisions.h"
#include "match/keeper_save_choice.h"
#include "match/keeper_saves.h"
#include "match/match_state.h"
#include "match/motion_capture.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/random_draws_test_support.h"
#include "records/mad_files.h"
#include "records/match_settings.h"
#include "tools/data_builder/motion_check.h"
#include "tools/data_builder/motion_synthesis.h"

namespace data_builder {
namespace {

std::int64_t TableFrames() {
  std::int64_t frames = 0;
  for (const ClipStatics& c : kClipStatics) frames += c.frame_count;
  return frames;
}

std::size_t FrameOffset(int clip, int frame) {
  std::size_t frames = 0;
  for (int c = 0; c < clip; ++c) frames += kClipStatics[c].frame_count;
  return kClipCount * sizeof(MadEntry) + (frames + frame) * sizeof(MotionFrame);
}

MotionFrame ReadFrame(const std::vector<std::uint8_t>& bank, int clip, int frame) {
  MotionFrame f;
  std::memcpy(&f, bank.data() + FrameOffset(clip, frame), sizeof f);
  return f;
}

void WriteFrame(std::vector<std::uint8_t>& bank, int clip, int frame, const MotionFrame& f) {
  std::memcpy(bank.data() + FrameOffset(clip, frame), &f, sizeof f);
}

TEST(MotionBankTest, TheBankHoldsEveryClipOfTheTableAndPassesItsChecks) {
  const std::vector<std::uint8_t> bank = BuildMotionBank();
  MotionBankFigures figures;
  const std::vector<std::string> faults = CheckMotionBank(bank, &figures);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  EXPECT_EQ(TableFrames(), 10670);
  EXPECT_EQ(figures.frames, 10670);
  EXPECT_EQ(figures.bytes, 195 * 8 + 10670 * 224);
  // The program folder has this very bank, and the synthesis repeats itself.
  std::string installed;
  ASSERT_TRUE(testkit::ReadFile(testkit::GameDir() + "/GAMEDATA/MCAPF.MAD", installed));
  ASSERT_EQ(installed.size(), bank.size());
  EXPECT_EQ(std::memcmp(installed.data(), bank.data(), bank.size()), 0);
  // The checker leaves the game's clip records as the static table has them.
  for (const AnimationClip& clip : Clips.AnimationClips) EXPECT_EQ(clip.frames, nullptr);
}

TEST(MotionBankTest, TheCheckerFindsEveryKindOfBrokenClip) {
  const std::vector<std::uint8_t> good = BuildMotionBank();
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    const char* expected;  // a piece of the fault's text
  };
  const Case cases[] = {
      {"a bank short of frames", [](auto& b) { b.resize(b.size() - 224); }, "refuses"},
      {"a run that stops short",
       [](auto& b) {
         MotionFrame f = ReadFrame(b, 183, 122);
         f.root_x -= 10;
         WriteFrame(b, 183, 122, f);
       },
       "covers"},
      {"a clip in place that moves",
       [](auto& b) {
         MotionFrame f = ReadFrame(b, 41, 5);
         f.root_x = 30;
         WriteFrame(b, 41, 5, f);
       },
       "plays in place"},
      {"a root that jumps",
       [](auto& b) {
         MotionFrame f = ReadFrame(b, 190, 20);
         f.root_x += 300;
         WriteFrame(b, 190, 20, f);
       },
       "jumps"},
      {"a contact frame without the ball",
       [](auto& b) {
         const int g = ContactFrameOf(18);
         MotionFrame f = ReadFrame(b, 18, g);
         f.ball_x = 3000;
         WriteFrame(b, 18, g, f);
       },
       "should carry"},
      {"a kick that keeps the ball after the contact",
       [](auto& b) {
         const int g = ContactFrameOf(18);
         MotionFrame f = ReadFrame(b, 18, g + 3);
         f.ball_x = 100;
         f.ball_y = -80;
         f.ball_z = 0;
         WriteFrame(b, 18, g + 3, f);
       },
       "should not carry"},
      {"a ball away from the foot",
       [](auto& b) {
         const int g = ContactFrameOf(46);
         MotionFrame f = ReadFrame(b, 46, g);
         f.ball_x += 200;
         WriteFrame(b, 46, g, f);
       },
       "away from where the body holds it"},
      {"a contact behind the player",
       [](auto& b) {
         const int g = ContactFrameOf(16);
         MotionFrame f = ReadFrame(b, 16, g);
         f.ball_x = -20;
         WriteFrame(b, 16, g, f);
       },
       "behind itself"},
      {"a keeper's hands without the ball",
       [](auto& b) {
         MotionFrame f = ReadFrame(b, 113, 10);
         f.ball_z += 150;
         WriteFrame(b, 113, 10, f);
       },
       "away from where the body holds it"},
      {"a throw-in's ball above the thrower's hands",
       [](auto& b) {
         MotionFrame f = ReadFrame(b, 25, 10);
         f.ball_y -= 50;
         WriteFrame(b, 25, 10, f);
       },
       "clear of a hand"},
      {"a smother that carries the keeper beyond its reach",
       [](auto& b) {
         MotionFrame f = ReadFrame(b, 2, 12);
         f.root_z = 1025;
         WriteFrame(b, 2, 12, f);
       },
       "beyond the smother's"},
      {"an angle that is not a number",
       [](auto& b) {
         MotionFrame f = ReadFrame(b, 154, 3);
         f.parts[7].rotation[2] = std::numeric_limits<float>::quiet_NaN();
         WriteFrame(b, 154, 3, f);
       },
       "angle"},
      {"a standing player floating",
       [](auto& b) {
         MotionFrame f = ReadFrame(b, 154, 3);
         f.root_height -= 100;
         WriteFrame(b, 154, 3, f);
       },
       "floats"},
      {"a player sunk into the ground",
       [](auto& b) {
         MotionFrame f = ReadFrame(b, 154, 5);
         f.root_height += 60;
         WriteFrame(b, 154, 5, f);
       },
       "sinks"},
      {"a dive made for the other foot that goes the way the others go",
       [](auto& b) {
         for (int k = 0; k < kClipStatics[104].frame_count; ++k) {
           MotionFrame f = ReadFrame(b, 104, k);
           f.root_z = -f.root_z;
           f.ball_z = -f.ball_z;
           WriteFrame(b, 104, k, f);
         }
       },
       "where the save choice needs -z"},
      {"a dive whose hands reach to the other side",
       [](auto& b) {
         const int g = ContactFrameOf(7);
         MotionFrame f = ReadFrame(b, 7, g);
         f.ball_z = -f.ball_z;
         WriteFrame(b, 7, g, f);
       },
       "reaches with its hands to"},
      {"a loop that does not close",
       [](auto& b) {
         MotionFrame f = ReadFrame(b, 154, 28);
         std::memcpy(f.parts, ReadFrame(b, 41, 3).parts, sizeof f.parts);
         WriteFrame(b, 154, 28, f);
       },
       "loops"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bank = good;
    c.spoil(bank);
    const std::vector<std::string> faults = CheckMotionBank(bank);
    bool found = false;
    for (const std::string& fault : faults) found = found || fault.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": " << (faults.empty() ? "no fault" : faults.front());
  }
}

TEST(MotionBankTest, TheBuilderRefusesToInstallABankThatFailsItsChecks) {
  testkit::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteMotionBank(dir.path(), error)) << error;
  std::vector<std::uint8_t> bank = BuildMotionBank();
  bank.resize(bank.size() / 2);
  ASSERT_TRUE(testkit::WriteFile(dir / "broken.MAD",
                                 std::string(bank.begin(), bank.end())));
  EXPECT_FALSE(CheckMotionBankFile(dir / "broken.MAD", error));
  EXPECT_NE(error.find("breaks"), std::string::npos) << error;
}

// The engine playing the full bank from the program folder.
class FullBankTest : public ::testing::Test {
 protected:
  FullBankTest() {
    Clips = StaticAnimationClips();
    MotionCapture = MotionCaptureBlock{};
    ResetMatchGlobals();
    Ball = BallBlock{};
    Match.CurrentMatchSettings = &settings_;
    LoadMotionCapture();
    InitialiseClipTables();
  }
  ~FullBankTest() override {
    std::free(MotionCapture.MotionCaptureFile);
    Clips = StaticAnimationClips();
    MotionCapture = MotionCaptureBlock{};
  }
  PlayerRecord& Player(std::int16_t facing_cos, std::int16_t facing_sin) {
    PlayerRecord& p = Match.MatchPlayers[3];
    p = PlayerRecord{};
    p.index = 3;
    p.active = 1;
    p.position = {8000, 0, 5000};
    p.origin = p.position;
    p.facing_cos = facing_cos;
    p.facing_sin = facing_sin;
    p.clip = 154;
    p.clip_record = &ClipRecordFor(154);
    p.clock_step = p.clip_record->clock_step;
    // A standing player turns to the ball when a clip starts: it lies
    // straight ahead.
    Ball.BallState.position = {static_cast<std::int16_t>(p.position.x + facing_cos), 0,
                               static_cast<std::int16_t>(p.position.z - facing_sin)};
    return p;
  }
  testkit::ScopedCurrentDir cwd_{testkit::GameDir()};
  MatchSettings settings_;
};

// A point of the figure turned onto the pitch by the player's facing.
Point3 OnPitch(const PlayerRecord& p, const Point& local) {
  const double c = p.facing_cos / 4096.0, s = p.facing_sin / 4096.0;
  const double across = p.mirrored ? -local.z : local.z;
  return {static_cast<std::int16_t>(std::lround(p.position.x + local.x * c + across * s)),
          static_cast<std::int16_t>(std::lround(-local.y)),
          static_cast<std::int16_t>(std::lround(p.position.z + across * c - local.x * s))};
}

TEST_F(FullBankTest, EveryClipIsLinkedToItsFrames) {
  EXPECT_EQ(MotionCapture.MotionClipCount, kClipCount);
  const auto* first = Clips.AnimationClips[0].frames;
  ASSERT_NE(first, nullptr);
  const AnimationClip& last = Clips.AnimationClips[kClipCount - 1];
  EXPECT_EQ(last.frames + last.frame_count, first + TableFrames());
  // The loader's corrections: 52 off every frame, 84 off the lying clips.
  const std::vector<MotionFrame> made = SynthesiseClip(139);
  EXPECT_EQ(Clips.AnimationClips[139].frames[0].root_height, made[0].root_height - 84);
}

TEST_F(FullBankTest, KicksReachTheirContactFrameWithTheBallAtTheFoot) {
  // Clips of the different ways a kick starts: before contact for the
  // computer (class 12), one step before (13), from the start (keeper's 14
  // and the volley and header classes), and the throw and the drop kick.
  struct Case {
    int clip;
    std::int16_t facing_cos, facing_sin;
    BallAt at;
  };
  const Case cases[] = {
      {18, 4096, 0, BallAt::KickingFoot}, {46, 0, -4096, BallAt::KickingFoot},
      {5, 4096, 0, BallAt::KickingFoot},  {50, -4096, 0, BallAt::KickingFoot},
      {1, 4096, 0, BallAt::Hands},        {104, 0, 4096, BallAt::Hands},
      {20, 4096, 0, BallAt::KickingFoot}, {73, 4096, 0, BallAt::Head},
      {134, 4096, 0, BallAt::Overhead},   {29, 4096, 0, BallAt::KickingFoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    PlayerRecord& p = Player(c.facing_cos, c.facing_sin);
    SetPlayerAnimation(p, c.clip);
    const AnimationClip& record = *p.clip_record;
    ASSERT_GT(record.contact_time, 0);
    int ticks = 0;
    while (p.clip_clock < record.contact_time && ticks < 400) {
      p.clip_clock += p.clock_step;
      ++ticks;
    }
    // The first tick at or past the contact time shows the contact frame.
    const int frame = (p.clip_clock * record.frame_count) >> 12;
    const int g = ContactFrameOf(c.clip);
    ASSERT_TRUE(frame == g || frame == g + 1) << frame << " for the contact frame " << g;
    EXPECT_EQ(record.contact_time / record.clock_step, record.contact_frame);
    ASSERT_EQ(GetBallOffsetFromFoot(p, 1), 1);
    const MotionFrame& f = record.frames[frame];
    const BodyPoints body = SolveBody(f.parts, f.root_x, f.root_height, f.root_z);
    const Point3 holder = OnPitch(p, BallPointFor(c.at, body));
    const Point3 ball = Ball.BallState.position;
    const double off = std::hypot(ball.x - holder.x, ball.z - holder.z);
    EXPECT_LT(off, 4) << "ball at " << ball.x << ", " << ball.z;
    // The game's ball height is its lowest point's: the centre is at the
    // foot, head or hands (or a ball on the ground rests there).
    EXPECT_NEAR(ball.y + kBallRadius, std::max<double>(holder.y, kBallRadius), 4);
    // Once the foot has gone through, the frames let the ball go.
    const int gone = g + PlanInUse(c.clip).after_frames + 1;
    if (c.at == BallAt::KickingFoot && gone < record.frame_count) {
      while (((p.clip_clock * record.frame_count) >> 12) < gone) p.clip_clock += p.clock_step;
      Match.KickFlag = 1;
      Match.BallHolder = &p;
      EXPECT_EQ(GetBallOffsetFromFoot(p, 1), 0);
      EXPECT_EQ(Match.KickFlag, 0);
    }
  }
}

TEST_F(FullBankTest, ARunningPlayerCoversHisClipsRunDistanceInACycle) {
  // Root-motion runs, dives across the facing (mirrored too) and a kick
  // with its run-up: one cycle, then the next clip takes the root motion.
  // A dive goes to the side its foot flag gives, and one made for the other
  // foot (104) to the other side.
  enum Way { kAlong, kSide, kOtherSide };
  struct Case {
    int clip;
    std::uint16_t mirrored;
    Way way;
  };
  const Case cases[] = {{183, 0, kAlong},    {184, 0, kAlong},    {190, 0, kAlong},
                        {142, 0, kAlong},    {46, 0, kAlong},     {7, 0, kSide},
                        {7, 1, kSide},       {104, 0, kOtherSide}, {104, 1, kOtherSide}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clip << " mirrored " << c.mirrored);
    for (const auto& [fc, fs] : {std::pair<std::int16_t, std::int16_t>{4096, 0}, {0, -4096}}) {
      PlayerRecord& p = Player(fc, fs);
      SetPlayerAnimation(p, c.clip);
      p.mirrored = c.mirrored;
      p.clip_clock = 0;
      const Point3 start = p.position;
      const AnimationClip& record = *p.clip_record;
      int ticks = 0;
      while (p.clip_clock + p.clock_step < 4096) {
        p.clip_clock += p.clock_step;
        ++ticks;
      }
      EXPECT_GE(ticks, record.frame_count - 1);
      EXPECT_EQ((p.clip_clock * record.frame_count) >> 12, record.frame_count - 1);
      SetPlayerAnimation(p, 154);
      const double dx = p.position.x - start.x, dz = p.position.z - start.z;
      EXPECT_NEAR(std::hypot(dx, dz), kClipStatics[c.clip].run_distance, 2.0);
      // Along the facing (x, -z) = (cos, sin), or across it (sin, cos).
      const double along = (dx * fc - dz * fs) / 4096.0;
      const double side = (dx * fs + dz * fc) / 4096.0;
      if (c.way == kAlong) {
        EXPECT_NEAR(along, kClipStatics[c.clip].run_distance, 2.0);
      } else {
        EXPECT_NEAR(std::fabs(side), kClipStatics[c.clip].run_distance, 2.0);
        EXPECT_EQ(side > 0, (c.mirrored == 0) == (c.way == kSide));
      }
    }
  }
}

// Team 0's keeper on his goal line, facing out of it, and a shot straight
// down the pitch at 400 a tick whose path crosses his line four ticks from
// now, `lateral` to the side (+z or -z), at `height` all the way.
class KeeperDiveTest : public FullBankTest {
 protected:
  static constexpr std::int16_t kKeeperX = 28000;
  static constexpr std::int16_t kGoalZ = 9216;
  static constexpr std::int16_t kShotStep = 400;
  // A middling keeper's control: his reach in the contact test is
  // 256 - ((256 - control) >> 1).
  static constexpr std::int16_t kControl = 192;

  // A keeper, his save plans and his contact afresh.
  PlayerRecord& PlaceKeeper() {
    KeeperDecisions = KeeperDecisionsBlock{};
    KeeperContactPoint = {};
    for (auto& plan : KeeperDecisions.KeeperSavePlans) plan[0] = plan[1] = plan[2] = -1;
    for (int team = 0; team < 2; ++team) {
      Match.GoalPosts[team][0] = static_cast<std::int16_t>(team == 0 ? Pitch.PitchLength : 0);
      Match.GoalPosts[team][1] = kGoalZ - 934;
      Match.GoalPosts[team][2] = kGoalZ + 934;
    }
    Match.PossessionTeam = 1;
    PlayerRecord& k = Match.MatchPlayers[0];
    k = PlayerRecord{};
    k.active = 1;
    k.position = k.origin = {kKeeperX, 0, kGoalZ};
    k.facing_cos = -4096;
    k.facing_sin = 0;
    k.height_scale = k.build_scale = 4096;
    k.control = kControl;
    k.clip = 126;
    k.clip_record = &ClipRecordFor(126);
    k.clock_step = k.clip_record->clock_step;
    return k;
  }
  // The ball `ticks` before it crosses his line (a half tick short of it at
  // 4.5), and its path on from there.
  static void FlyShot(double ticks, std::int16_t z, std::int16_t height) {
    const auto from = static_cast<std::int16_t>(kKeeperX - ticks * kShotStep);
    Ball.BallState.position = {from, height, z};
    Ball.BallState.velocity_x = kShotStep * 256;
    Ball.BallState.velocity_y = Ball.BallState.velocity_z = 0;
    Ball.prediction_head = 0;
    for (std::int32_t n = 0; n < kPredictionTicks; ++n) {
      const std::int32_t ahead = n == kPredictionTicks - 1 ? 0 : n + 1;  // the last is now
      Ball.BallPrediction[n].position = {static_cast<std::int16_t>(from + ahead * kShotStep),
                                         height, z};
    }
  }
};

TEST_F(KeeperDiveTest, EachDiveReachesTheBallOnTheSideItsSaveChoiceMeantForEitherFoot) {
  // A crossing where each dive is the choice, near its hands' reach: the
  // narrower dive table (style 0) or the wider one (style 1).
  struct Case {
    std::int16_t clip;
    std::uint8_t style;
    std::int16_t lateral, height;
    bool high_draw;  // the even odds between 104 and 188
  };
  const Case cases[] = {
      {7, 0, 340, 300, false},  {8, 0, 340, 100, false},   {9, 0, 340, 450, false},
      {11, 1, 580, 300, false}, {13, 1, 640, 100, false},  {14, 0, 560, 600, false},
      {104, 1, 440, 600, false}, {105, 1, 330, 200, false}, {106, 1, 330, 400, false},
      {188, 0, 560, 450, true}, {189, 0, 560, 100, false},
  };
  const std::int32_t reach = 256 - ((256 - kControl) >> 1);
  for (const Case& c : cases) {
    for (const int way : {1, -1}) {
      SCOPED_TRACE(testing::Message() << "clip " << c.clip << " to " << (way > 0 ? "+z" : "-z"));
      PlayerRecord& k = PlaceKeeper();
      settings_.KeeperDiveStyle[0] = c.style;
      const auto z = static_cast<std::int16_t>(kGoalZ + way * c.lateral);
      FlyShot(4.5, z, c.height);
      ArrangeNextDraw([&](std::int32_t v) { return (v >= 16384) == c.high_draw; });
      // The side as the save choice measures it, from the facing it finds
      // the crossing with.
      const std::int32_t facing_cos = k.facing_cos, facing_sin = k.facing_sin;
      std::int32_t delay = -1;
      ASSERT_EQ(ChooseSave(k, &delay), c.clip);
      const std::int32_t crossing_side = (z - kGoalZ) * facing_cos;
      ASSERT_NE(crossing_side, 0);
      // The foot flag is the side's, flipped for the dives made for the
      // other foot.
      EXPECT_EQ(k.mirrored, (crossing_side < 0) != IsOtherFootDive(c.clip));

      // The clip started as the keeper's decision starts it, at its contact
      // frame as the ball comes to his line (he faces as he chose).
      SetPlayerAnimation(k, c.clip);
      k.clip_clock = k.clip_record->contact_time;
      FlyShot(0.5, z, c.height);
      k.ball_distance = static_cast<std::int16_t>(
          TrueLength(Ball.BallState.position.x - k.position.x, Ball.BallState.position.z - k.position.z));
      ASSERT_TRUE(BallPathCrosses(k, Ball.BallState.position, GetPredictedBall(0).position, true));
      const KeeperContactRecord meeting = KeeperContactPoint;
      const std::int32_t hand_x = meeting.x + meeting.offset_x;
      const std::int32_t hand_z = meeting.z + meeting.offset_z;
      const std::int32_t hand_side =
          (hand_z - k.position.z) * facing_cos + (hand_x - k.position.x) * facing_sin;
      EXPECT_EQ(hand_side < 0, crossing_side < 0) << "the hand at " << hand_x << ", " << hand_z;
      EXPECT_LE(TrueLength(meeting.offset_x, meeting.offset_z), reach)
          << "the hand at " << hand_x << ", " << hand_z << " meets the path at " << meeting.x
          << ", " << meeting.z;
      EXPECT_NE(KeeperContactTest(k), KEEPER_NO_CONTACT);
    }
  }
}

}  // namespace
}  // namespace data_builder
