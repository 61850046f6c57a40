#include "match/open_play.h"

#include <gtest/gtest.h>

#include <functional>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/player_animation.h"

namespace {

class OpenPlayTest : public ::testing::Test, public MatchFixture {
 protected:
  OpenPlayTest() {
    Kicks = KicksBlock{};
    Ball.BallState.position = {14336, 0, 9216};
    Kicks.PassTarget = {20000, 0, 2000};
  }
  // A player at (5000, 5000) facing +x, at the end of his standing clip's
  // cycle.
  static PlayerRecord& Standing() {
    PlayerRecord& p = Match.MatchPlayers[3];
    p = PlayerRecord{};
    p.index = 3;
    p.active = 1;
    p.position = {5000, 0, 5000};
    p.facing_cos = 4096;
    p.clip = 154;
    p.clip_record = &ClipRecordFor(154);
    p.clock_step = p.clip_record->clock_step;
    p.clip_clock = 4096 - p.clock_step;
    p.speed = 10;
    return p;
  }
};

TEST_F(OpenPlayTest, TheApproachClipRunsJogsOrTurnsByWhereThePointLies) {
  struct Case {
    const char* what;
    Point3 point;
    std::function<void(PlayerRecord&)> arrange;
    std::int16_t clip;
    std::uint16_t mirrored;  // 9: left as it was
  } cases[] = {
      {"to the ball he runs", {14336, 0, 9216}, [](PlayerRecord&) {}, 41, 9},
      {"to the pass's point he runs", {20000, 0, 2000}, [](PlayerRecord&) {}, 41, 9},
      {"the receiver runs", {7000, 0, 5000}, [](PlayerRecord& p) { Match.PassReceiver = &p; }, 41,
       9},
      {"while the countdown runs, a short run", {7000, 0, 5000},
       [](PlayerRecord& p) { p.countdown = 3; }, 173, 9},
      {"a user's player runs", {7000, 0, 5000}, [](PlayerRecord& p) { p.human = 1; }, 41, 9},
      {"a jog goes on to its cycle's end", {7000, 0, 5000},
       [](PlayerRecord& p) {
         p.clip = 64;
         p.action_class = ACTION_JOG;
         p.clip_clock = 0;
       },
       64, 9},
      {"his own spot: a run", {5000, 0, 5000}, [](PlayerRecord&) {}, 41, 9},
      {"a target within a step: he stands", {7000, 0, 5000},
       [](PlayerRecord& p) { p.target = {5008, 0, 5000}; }, 154, 9},
      {"just ahead: a jog", {5200, 0, 5000}, [](PlayerRecord&) {}, 64, 0},
      {"far ahead: a run", {7000, 0, 5000}, [](PlayerRecord&) {}, 41, 0},
      {"a little behind to one side", {4900, 0, 5600}, [](PlayerRecord&) {}, 68, 1},
      {"a little behind to the other", {4900, 0, 4400}, [](PlayerRecord&) {}, 68, 0},
      {"well behind", {4000, 0, 5800}, [](PlayerRecord&) {}, 66, 0},
      {"well behind the other way", {4000, 0, 4200}, [](PlayerRecord&) {}, 66, 1},
      {"straight behind", {4000, 0, 5000}, [](PlayerRecord&) {}, 67, 0},
  };
  for (const Case& c : cases) {
    Match.PassReceiver = nullptr;
    PlayerRecord& p = Standing();
    p.target = c.point;
    p.mirrored = 9;
    c.arrange(p);
    EXPECT_EQ(ChooseApproachClip(p, c.point), c.clip) << c.what;
    EXPECT_EQ(p.mirrored, c.mirrored) << c.what;
  }
}

TEST_F(OpenPlayTest, OffTheBallTheChaserGoesForItAndTheOthersGoHome) {
  PlayerRecord& chaser = Standing();
  chaser.home = {1000, 0, 1000};
  Match.BallChasers[0] = &chaser;
  DecideOpenPlay(chaser);
  EXPECT_EQ(chaser.target.x, Ball.BallState.position.x);
  EXPECT_EQ(chaser.clip, 64);  // jogging there

  Match.BallChasers[0] = nullptr;
  PlayerRecord& other = Standing();
  other.home = {5100, 0, 5000};
  DecideOpenPlay(other);
  EXPECT_EQ(other.target.x, 5100);
  EXPECT_EQ(other.clip, 154);  // he is there
}

}  // namespace
