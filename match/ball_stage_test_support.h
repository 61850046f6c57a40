// A match state for the tests of the ball stage and the goal lines: the full
// pitch with its goals, the blocks of both stages fresh, and a presentation
// that records what the engine asked of it (sounds, remarks, crowd, net
// pushes, the target's swing) and answers from a small replay ring.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/goals.h"
#include "match/keeper_decisions.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/match_random.h"
#include "match/pitch_dimensions.h"
#include "match/presentation_hooks.h"
#include "match/shoot_out.h"

struct PresentationLog {
  std::vector<std::int32_t> sounds;
  std::vector<std::int32_t> remarks;
  std::vector<std::int32_t> crowd;
  std::vector<std::string> nets;  // "z-", "z+", "back", "roof"
  std::vector<float> swings;
  // The replay ring, newest first: entry k is the tick k ticks back.
  std::vector<ReplayFrameWords> ring;
};
inline PresentationLog Heard;

class BallStageFixture : public MatchFixture {
 public:
  BallStageFixture() {
    Pitch = PitchDimensionsBlock{};
    Goals = GoalsBlock{};
    FoulState = FoulStateBlock{};
    PracticeTarget = PracticeTargetBlock{};
    ShootOut = ShootOutBlock{};
    KeeperDecisions = KeeperDecisionsBlock{};
    Kicks = KicksBlock{};
    Heard = PresentationLog{};
    for (int team = 0; team < 2; ++team) {
      Match.GoalPosts[team][0] = static_cast<std::int16_t>(team == 0 ? Pitch.PitchLength : 0);
      Match.GoalPosts[team][1] = static_cast<std::int16_t>(Pitch.PitchCentreZ - 934);
      Match.GoalPosts[team][2] = static_cast<std::int16_t>(Pitch.PitchCentreZ + 934);
    }
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      p.index = static_cast<std::int16_t>(k);
      p.team = k < 11 ? 0 : 1;
      p.active = 0;
    }
    MatchPresentation.QueueSoundEffect = [](std::int32_t e, std::int32_t) {
      Heard.sounds.push_back(e);
    };
    MatchPresentation.SayEvent = [](std::int32_t e, std::int32_t, std::int32_t) {
      Heard.remarks.push_back(e);
    };
    MatchPresentation.PlayCrowdReaction = [](std::int32_t s, std::int32_t, std::int32_t,
                                             std::int32_t) { Heard.crowd.push_back(s); };
    MatchPresentation.PushNetPanelsZMinus = [] { Heard.nets.push_back("z-"); };
    MatchPresentation.PushNetPanelsZPlus = [] { Heard.nets.push_back("z+"); };
    MatchPresentation.PushNetPanel0 = [] { Heard.nets.push_back("back"); };
    MatchPresentation.PushNetPanel1 = [] { Heard.nets.push_back("roof"); };
    MatchPresentation.KickSwingingObject = [](float s) { Heard.swings.push_back(s); };
    MatchPresentation.GetReplayFrame = [](std::int32_t offset) -> const ReplayFrameWords* {
      const std::int32_t back = -offset;
      if (back < 0 || back >= static_cast<std::int32_t>(Heard.ring.size())) return nullptr;
      return &Heard.ring[static_cast<std::size_t>(back)];
    };
  }

  // The ball went from `from` to `to` this tick.
  static void BallMoved(Point3 from, Point3 to) {
    Ball.BallState.previous_position = from;
    Ball.BallState.position = to;
  }

  // The value the next draw will give, without taking it.
  static std::int32_t PeekRandom() {
    const MatchRandomBlock saved = MatchRandom;
    const std::int32_t r = NextRandom();
    MatchRandom = saved;
    return r;
  }

  // Where one ball step takes the ball from here, without taking it.
  static BallStateRecord BallAfterStep() {
    const BallBlock saved = Ball;
    StepBall(1);
    const BallStateRecord stepped = Ball.BallState;
    Ball = saved;
    return stepped;
  }

  static bool Contains(const std::vector<std::int32_t>& v, std::int32_t x) {
    for (std::int32_t e : v)
      if (e == x) return true;
    return false;
  }
};
