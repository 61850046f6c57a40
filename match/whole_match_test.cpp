// Whole periods between the first two teams of the generated database, as
// the session's loop runs them: the computer teams keep their shape and play
// the ball, and a scripted controller plays his part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "host/testkit/testkit.h"
#include "match/ball.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/kick_meters.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "match/scripted_human_test_support.h"
#include "session/match_loop.h"
#include "session/match_session.h"

namespace {

struct TeamPlay {
  std::int32_t passes = 0;
  std::int32_t shots = 0;
  std::int32_t tackles = 0;
  std::int32_t holding_ticks = 0;  // ticks with the ball at a player's feet
};

void Count(TeamPlay (&teams)[2]) {
  for (std::int32_t team = 0; team < 2; ++team) {
    teams[team].passes = teams[team].shots = teams[team].tackles = 0;
    const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
    const std::int32_t last = team == 0 ? Match.TeamBStart : Match.PlayerCount;
    for (std::int32_t k = first; k < last; ++k) {
      teams[team].passes += Match.PlayerMatchStats[k].passes;
      teams[team].shots += Match.PlayerMatchStats[k].shots;
      teams[team].tackles += Match.PlayerMatchStats[k].tackles;
    }
  }
}

class WholeMatchTest : public ::testing::Test {
 protected:
  ~WholeMatchTest() override {
    MatchLoop = MatchLoopBlock{};
    MatchSessionHooks.TickInput = nullptr;
  }
  void Start() {
    DatabaseMatchOptions options;
    options.length = 10;
    options.fouls = 1;
    options.offside = 1;
    match_.Start(options);
  }
  DatabaseMatch match_{testkit::GameDir()};
};

TEST_F(WholeMatchTest, BothComputerTeamsPassShootTackleAndHoldTheBallInAHalf) {
  Start();
  TeamPlay teams[2];
  std::int32_t open_ticks = 0;
  std::int32_t spread_ok = 0;
  for (int tick = 0; tick < 40000 && Match.PeriodCode == PERIOD_FIRST_HALF; ++tick) {
    RunMatchTick();
    if (Match.KickFlag == 1 || Match.KickFlag == 2) ++teams[Match.KickFlag - 1].holding_ticks;
    if (Match.RestartCode != RESTART_NONE) continue;
    ++open_ticks;
    // The outfield players of each team stay spread over the pitch: no team
    // runs after the ball as one pack.
    bool spread = true;
    for (std::int32_t team = 0; team < 2; ++team) {
      std::int32_t low = 0x7FFF, high = -0x8000;
      const std::int32_t first = team == 0 ? 1 : Match.TeamBStart + 1;
      const std::int32_t last = team == 0 ? Match.TeamBStart : Match.PlayerCount;
      for (std::int32_t k = first; k < last; ++k) {
        low = std::min<std::int32_t>(low, Match.MatchPlayers[k].position.x);
        high = std::max<std::int32_t>(high, Match.MatchPlayers[k].position.x);
      }
      if (high - low < Pitch.PitchLength / 4) spread = false;
    }
    if (spread) ++spread_ok;
  }
  Count(teams);
  ASSERT_GT(open_ticks, 1000) << "the half has open play";
  EXPECT_GT(spread_ok, open_ticks * 9 / 10) << "both teams keep their shape";
  for (std::int32_t team = 0; team < 2; ++team) {
    SCOPED_TRACE(team);
    EXPECT_GT(teams[team].passes, 3);
    EXPECT_GT(teams[team].shots, 0);
    EXPECT_GT(teams[team].tackles, 0);
    EXPECT_GT(teams[team].holding_ticks, 100);
  }
}

void ScriptedHumanTick() {
  AdvanceInputRings();
  WriteScriptedHumanInput();
}

// What the player a controller steers does, clip by clip.
struct HumanPlay {
  std::int32_t dribbling_ticks = 0;
  std::int32_t pass_meter_peak = -1;
  std::int32_t passes = 0;  // kicks of the pass clips
  std::int32_t shots = 0;   // kicks of the shot clips
  std::int32_t challenges = 0;
};

TEST_F(WholeMatchTest, AScriptedControllerRunsDribblesPassesShootsAndTackles) {
  Start();
  ScriptedHuman = ScriptedHumanBlock{};
  ASSERT_TRUE(BindController(0, 0, 0));
  MatchSessionHooks.TickInput = ScriptedHumanTick;
  HumanPlay play;
  std::int16_t last_clip = 0;
  for (int tick = 0; tick < 40000 && Match.PeriodCode == PERIOD_FIRST_HALF; ++tick) {
    const PlayerRecord* before = ControllerSlots.Controllers[0].Player;
    const bool had_ball = Match.BallHolder == before && Match.KickFlag == before->team + 1;
    RunMatchTick();
    const PlayerRecord& p = *ControllerSlots.Controllers[0].Player;
    ASSERT_EQ(p.human, 1) << "the controlled player is marked";
    const bool holds = Match.BallHolder == &p && Match.KickFlag == p.team + 1;
    if (holds && p.clip == 42) ++play.dribbling_ticks;
    play.pass_meter_peak = std::max<std::int32_t>(play.pass_meter_peak, KickMeters.PassMeter);
    // A kick leaves his feet: he had the ball and now it runs free from him.
    if (&p == before && had_ball && Match.KickFlag == 0 &&
        (Ball.LastStriker == &p || Match.LastKicker == &p)) {
      if (p.clip == 49 || p.clip == 112 || p.clip == 36) ++play.passes;
      if (p.clip == 22 || p.clip == 46 || p.clip == 16) ++play.shots;
    }
    if (p.clip != last_clip && (p.clip == 54 || p.clip == 55 || p.clip == 169 ||
                                p.action_class == 18)) {
      ++play.challenges;
    }
    last_clip = p.clip;
  }
  EXPECT_GT(play.dribbling_ticks, 100);
  EXPECT_GT(play.pass_meter_peak, 1024) << "the pass meter charges while the button is held";
  EXPECT_GT(play.passes, 0);
  EXPECT_GT(play.shots, 0);
  EXPECT_GT(play.challenges, 0);
}

}  // namespace
