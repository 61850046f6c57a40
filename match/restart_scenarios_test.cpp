// Whole restarts between the first two teams of the generated database, as
// the session's tick plays them: how each is given, where it is taken from,
// and that its taker takes it; and matches that end by the clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/database_match_test_support.h"
#include "match/keeper_positioning.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_event_log_test_support.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/restart_positions.h"
#include "match/set_piece_takers.h"
#include "records/match_settings.h"
#include "session/match_loop.h"

namespace {

constexpr std::int16_t kWide = 3000;  // off the goal's centre, outside the posts
constexpr std::int16_t kKnockedDownClip = 128;
constexpr std::int16_t kPassClip = 49;

class RestartScenarioTest : public ::testing::Test {
 protected:
  RestartScenarioTest() : match_(testkit::GameDir()) {}

  void Start(DatabaseMatchOptions options = {}) {
    options.fouls = 1;
    options.bookings = 1;
    options.offside = 1;
    match_.Start(options);
  }

  // Plays ticks until `done` holds, at most `limit` of them.
  static bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int tick = 0; tick < limit; ++tick) {
      RunMatchTick();
      if (done()) return true;
    }
    return false;
  }
  static bool RestartIs(std::int16_t code) { return Match.RestartCode == code; }

  // From the walk-out through the kick-off into open play.
  void ToOpenPlay() {
    ASSERT_TRUE(RunUntil([] { return RestartIs(RESTART_KICK_OFF); }, 2000));
    ASSERT_TRUE(RunUntil([] { return RestartIs(RESTART_NONE); }, 2000));
  }

  // The ball rolls loose from `at` at `velocity` (units a tick), last
  // touched by `team`.
  static void RollBall(Point3 at, std::int32_t vx, std::int32_t vz, std::int32_t team) {
    BallStateRecord& ball = Ball.BallState;
    ball.position = at;
    ball.previous_position = at;
    ball.velocity_x = vx * 256;
    ball.velocity_y = 0;
    ball.velocity_z = vz * 256;
    Match.KickFlag = 0;
    Match.BallHolder = nullptr;
    Match.PossessionTeam = static_cast<std::int16_t>(team);
    Match.LastKicker = &Match.MatchPlayers[team == 0 ? 5 : Match.TeamBStart + 5];
  }

  // The restart in force is taken by its team.
  static void ExpectTakenBy(std::int32_t team, int limit) {
    ASSERT_TRUE(RunUntil([] { return RestartIs(RESTART_NONE) || RestartIs(RESTART_THROW_RELEASED); },
                         limit))
        << "restart " << Match.RestartCode << " was never taken";
    ASSERT_NE(Match.LastKicker, nullptr);
    EXPECT_EQ(Match.LastKicker->team, team);
  }

  DatabaseMatch match_;
};

TEST_F(RestartScenarioTest, TheWalkOutEndsInTeamZerosKickOffByItsComputerTaker) {
  Start();
  ASSERT_EQ(Match.RestartCode, RESTART_MATCH_START);
  ASSERT_TRUE(RunUntil([] { return RestartIs(RESTART_KICK_OFF); }, 2000));
  PlayerRecord* taker = Match.RestartTaker;
  ASSERT_NE(taker, nullptr);
  EXPECT_EQ(taker->team, 0);
  EXPECT_EQ(taker->human, 0);
  ASSERT_TRUE(RunUntil([] { return RestartIs(RESTART_NONE); }, 2000));
  EXPECT_EQ(Match.LastKicker, taker);
}

TEST_F(RestartScenarioTest, ABallOverAGoalLineGivesAGoalKickOrACornerTakenByItsTeam) {
  struct Case {
    std::int32_t end;   // 0: the line at x = 0, 1: the one at PitchLength
    std::int32_t team;  // the side that played it out
    std::int16_t restart;
  } cases[] = {
      {0, 0, RestartForTeam(RESTART_GOAL_KICK, 1)},
      {0, 1, RESTART_CORNER},
      {1, 0, RestartForTeam(RESTART_CORNER, 1)},
      {1, 1, RESTART_GOAL_KICK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "end " << c.end << " played out by team " << c.team);
    Start();
    ToOpenPlay();
    const std::int16_t x = c.end == 0 ? 20 : static_cast<std::int16_t>(Pitch.PitchLength - 20);
    RollBall({x, 0, static_cast<std::int16_t>(Pitch.PitchCentreZ + kWide)}, c.end == 0 ? -200 : 200,
             0, c.team);
    ASSERT_TRUE(RunUntil([] { return !RestartIs(RESTART_NONE); }, 10));
    EXPECT_EQ(Match.RestartCode, c.restart);
    const std::int32_t line_x = c.end == 0 ? 0 : Pitch.PitchLength;
    const bool corner = IsRestartOfEitherTeam(c.restart, RESTART_CORNER);
    EXPECT_LT(std::abs(Match.RestartSpot.x - line_x), corner ? 512 : Match.PenaltyAreaDepth);
    if (corner) {
      EXPECT_TRUE(Match.RestartSpot.z < 512 || Match.RestartSpot.z > Pitch.PitchWidth - 512);
    }
    ExpectTakenBy(c.restart >= kSecondTeamRestart ? 1 : 0, 3000);
  }
}

TEST_F(RestartScenarioTest, AThrowInIsThrownAndAFoulThrowGoesToTheOtherSide) {
  Start();
  ToOpenPlay();
  RollBall({14000, 0, 40}, 0, -200, 0);
  ASSERT_TRUE(RunUntil([] { return !RestartIs(RESTART_NONE); }, 10));
  ASSERT_EQ(Match.RestartCode, RestartForTeam(RESTART_THROW_IN, 1));
  EXPECT_EQ(Match.RestartSpot.z, -128);
  ExpectTakenBy(1, 3000);

  // A thrower who side-steps more than 2048 from the spot throws foul. The
  // ball goes out away from the last thrower, who would play it himself.
  Match.RestartCode = RESTART_NONE;
  RollBall({18000, 0, 40}, 0, -200, 0);
  ASSERT_TRUE(RunUntil([] { return !RestartIs(RESTART_NONE); }, 10));
  ASSERT_EQ(Match.RestartCode, RestartForTeam(RESTART_THROW_IN, 1));
  ASSERT_TRUE(RunUntil([] { return Match.RestartTaker && Match.RestartTaker->clip == 25; }, 3000));
  PlayerRecord& thrower = *Match.RestartTaker;
  const std::int16_t spot_x = Match.RestartSpot.x;
  thrower.position.x = static_cast<std::int16_t>(spot_x + 2100);
  ASSERT_EQ(MoveThrowerAlongLine(thrower, 1), 1);
  ASSERT_TRUE(RunUntil([] { return RestartIs(RESTART_THROW_IN); }, 200));
  ExpectTakenBy(0, 3000);
}

TEST_F(RestartScenarioTest, AFoulGivesAFreeKickWithAWallACardAndTheCardScene) {
  struct Case {
    std::int16_t x;  // where the foul was, in front of the goal team 0 attacks
    std::int16_t restart;
  } cases[] = {
      {static_cast<std::int16_t>(4224 + 1800), RESTART_FREE_KICK},
      // Inside the area, nearer the goal than the spot: the taker picks the
      // ball up and carries it back to the spot.
      {2000, RESTART_PENALTY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "foul at x " << c.x);
    DatabaseMatchOptions options;
    options.strictness = 255;  // every foul is carded
    Start(options);
    ToOpenPlay();
    PlayerRecord& victim = Match.MatchPlayers[9];
    PlayerRecord& offender = Match.MatchPlayers[Match.TeamBStart + 3];
    victim.position = {c.x, 0, Pitch.PitchCentreZ};
    // The foul has put him on the ground: he cannot play on with the ball.
    SetPlayerAnimation(victim, kKnockedDownClip);
    offender.position = {static_cast<std::int16_t>(c.x + 100), 0, Pitch.PitchCentreZ};
    RollBall({static_cast<std::int16_t>(c.x - 200), 0, Pitch.PitchCentreZ}, 0, 0, 0);
    FoulState.FoulKind = 1;
    FoulState.FoulPlacePlayer = &victim;
    FoulState.AdvantageTimer = 0;
    Match.FoulingPlayer = &offender;
    Match.RestartSpot = victim.position;
    const auto cards = [] {
      return Match.TeamMatchStats[1][TEAM_STAT_YELLOW_CARDS] +
             Match.TeamMatchStats[1][TEAM_STAT_RED_CARDS];
    };
    const std::int32_t cards_before = cards();
    ASSERT_TRUE(RunUntil([] { return !RestartIs(RESTART_NONE); }, 10));
    EXPECT_EQ(Match.RestartCode, c.restart);
    EXPECT_EQ(cards(), cards_before + 1) << "the offender is shown a card";
    bool wall = false;
    bool scene = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          wall = wall || RestartPositions.WallSize > 0;
          scene = scene || Match.IncidentState == 1;
          return RestartIs(RESTART_NONE);
        },
        1500))
        << "the kick was never taken";
    EXPECT_TRUE(scene) << "the card was shown in its scene";
    if (c.restart == RESTART_FREE_KICK) {
      EXPECT_TRUE(wall) << "a free kick near goal gets a wall";
    }
    ASSERT_NE(Match.LastKicker, nullptr);
    EXPECT_EQ(Match.LastKicker->team, 0);
  }
}

TEST_F(RestartScenarioTest, APassToAPlayerBeyondTheLineGivesAnIndirectFreeKickAtHisSpot) {
  Start();
  ToOpenPlay();
  // Team 0 attacks the goal at x = 0: team 1's line is its deepest player.
  // They stand well off the pass's line, so none of them cuts it out.
  for (int k = Match.TeamBStart + 1; k < Match.PlayerCount; ++k) {
    Match.MatchPlayers[k].position.x = static_cast<std::int16_t>(9000 + 200 * (k - Match.TeamBStart));
    Match.MatchPlayers[k].position.z = static_cast<std::int16_t>(Pitch.PitchCentreZ - 5000);
  }
  FindTeamExtremes();
  ASSERT_NE(Match.OffsideLinePlayer[1], nullptr);
  PlayerRecord& kicker = Match.MatchPlayers[6];
  PlayerRecord& runner = Match.MatchPlayers[9];
  kicker.position = {12000, 0, Pitch.PitchCentreZ};
  runner.position = {static_cast<std::int16_t>(Match.OffsideLinePlayer[1]->position.x - 751), 0,
                     static_cast<std::int16_t>(Pitch.PitchCentreZ + 300)};
  GiveBallTo(kicker);
  kicker.partner = &runner;
  Kicks.PassTarget = runner.position;
  // The pass is his pass clip's kick: he plays the clip out and leaves the
  // ball to run.
  SetPlayerAnimation(kicker, kPassClip);
  kicker.contact_done = 1;
  PassToTarget(kicker, 256, 1);
  ASSERT_EQ(Match.OffsidePending, 1) << "the pass found him offside";
  ASSERT_TRUE(RunUntil([] { return !RestartIs(RESTART_NONE); }, 60));
  EXPECT_EQ(Match.RestartCode, RestartForTeam(RESTART_INDIRECT_FREE_KICK, 1));
  EXPECT_EQ(Match.RestartSpot.x, Match.OffsidePosition.x);
  ExpectTakenBy(1, 3000);
}

TEST_F(RestartScenarioTest, AGoalBringsTheOtherSidesKickOff) {
  Start();
  ToOpenPlay();
  RollBall({40, 100, Pitch.PitchCentreZ}, -200, 0, 0);
  ASSERT_TRUE(RunUntil([] { return Match.TeamScore[0] == 1; }, 10));
  ASSERT_TRUE(RunUntil([] { return RestartIs(RestartForTeam(RESTART_KICK_OFF, 1)); }, 1000));
  ExpectTakenBy(1, 3000);
}

// The teams score now: a scenario that needs a level match takes their
// goals away again.
void KeepLevel() { Match.TeamScore[0] = Match.TeamScore[1] = 0; }

// Plays a match to its end; the periods it went through, in order.
std::vector<std::int16_t> PlayToTheEnd(int limit, bool keep_level = false) {
  std::vector<std::int16_t> periods = {Match.PeriodCode};
  for (int tick = 0; tick < limit && Match.PeriodCode != PERIOD_MATCH_OVER &&
                     Match.PeriodCode != PERIOD_SHORT_GAME_OVER;
       ++tick) {
    if (keep_level) KeepLevel();
    RunMatchTick();
    if (Match.PeriodCode != periods.back()) periods.push_back(Match.PeriodCode);
  }
  return periods;
}

TEST_F(RestartScenarioTest, AThreeMinuteMatchReachesHalfTimeAndFullTimeByTheClock) {
  DatabaseMatchOptions options;
  options.length = 3;
  Start(options);
  bool second_half_kick_off = false;
  std::vector<std::int16_t> periods = {Match.PeriodCode};
  for (int tick = 0; tick < 20000 && Match.PeriodCode != PERIOD_MATCH_OVER; ++tick) {
    RunMatchTick();
    if (Match.PeriodCode != periods.back()) periods.push_back(Match.PeriodCode);
    if (Match.PeriodCode == PERIOD_SECOND_HALF && RestartIs(RestartForTeam(RESTART_KICK_OFF, 1)))
      second_half_kick_off = true;
  }
  ASSERT_EQ(Match.PeriodCode, PERIOD_MATCH_OVER);
  EXPECT_EQ(periods.front(), PERIOD_FIRST_HALF);
  EXPECT_NE(std::find(periods.begin(), periods.end(), PERIOD_SECOND_HALF), periods.end());
  EXPECT_TRUE(second_half_kick_off) << "team 1 kicks off the second half";
}

TEST_F(RestartScenarioTest, ExtraTimeTheGoldenGoalAndTheShortMatchEndAsGiven) {
  {
    SCOPED_TRACE("a level match with extra time plays both halves of it");
    DatabaseMatchOptions options;
    options.length = 3;
    options.flags = MATCH_FULL | MATCH_EXTRA_TIME;
    Start(options);
    const std::vector<std::int16_t> periods = PlayToTheEnd(40000, true);
    EXPECT_EQ(Match.PeriodCode, PERIOD_MATCH_OVER);
    EXPECT_NE(std::find(periods.begin(), periods.end(), PERIOD_EXTRA_FIRST), periods.end());
    EXPECT_NE(std::find(periods.begin(), periods.end(), PERIOD_EXTRA_SECOND), periods.end());
  }
  {
    SCOPED_TRACE("a golden goal in extra time ends the match");
    DatabaseMatchOptions options;
    options.length = 3;
    options.flags = MATCH_FULL | MATCH_EXTRA_TIME | MATCH_GOLDEN_GOAL;
    Start(options);
    ASSERT_TRUE(RunUntil(
        [] {
          KeepLevel();
          return Match.PeriodCode == PERIOD_EXTRA_FIRST;
        },
        20000));
    ASSERT_TRUE(RunUntil(
        [] {
          KeepLevel();
          return RestartIs(RESTART_NONE);
        },
        3000));
    RollBall({40, 100, Pitch.PitchCentreZ}, -200, 0, 0);
    ASSERT_TRUE(RunUntil([] { return Match.TeamScore[0] == 1; }, 10));
    PlayToTheEnd(3000);
    EXPECT_EQ(Match.PeriodCode, PERIOD_MATCH_OVER);
    EXPECT_EQ(Match.TeamScore[0], 1);
  }
  {
    SCOPED_TRACE("a short match ends at 30 minutes");
    DatabaseMatchOptions options;
    options.length = 3;
    options.flags = MATCH_FULL | MATCH_SHORT_GAME;
    Start(options);
    PlayToTheEnd(20000);
    ASSERT_EQ(Match.PeriodCode, PERIOD_SHORT_GAME_OVER);
    const std::int32_t clock = Match.MatchClock;
    RunMatchTick();
    EXPECT_EQ(Match.MatchClock, clock) << "the match stays over";
  }
}

}  // namespace
