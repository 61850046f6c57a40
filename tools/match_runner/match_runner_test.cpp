// Whole matches through the runner: a healthy match holds every check and
// reports the same every time, a cup tie kept level goes all the way to
// penalties, each check notices a match that goes wrong, and none takes for
// a fault what the game does as it should.
#include "tools/match_runner/match_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/ball.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "tools/match_runner/batch.h"
#include "tools/match_runner/match_report.h"
#include "tools/match_runner/runner_main.h"

namespace match_runner {
namespace {

std::string Failures(const MatchResult& r) {
  std::string text;
  for (const std::string& f : r.failures) text += f + "\n";
  return text;
}

bool Went(const MatchResult& r, std::int16_t period) {
  return std::find(r.periods.begin(), r.periods.end(), period) != r.periods.end();
}

TEST(RunnerMatchTest, ALeagueMatchHoldsEveryCheckAndPrintsItsResult) {
  MatchOrder order;
  order.referee = 7;
  const MatchResult r = PlayRunnerMatch(testkit::GameDir(), order);
  EXPECT_TRUE(r.Passed()) << Failures(r);
  EXPECT_EQ(r.end, MatchEnd::FullTime);
  EXPECT_TRUE(Went(r, PERIOD_FIRST_HALF) && Went(r, PERIOD_SECOND_HALF));
  EXPECT_FALSE(Went(r, PERIOD_EXTRA_FIRST));
  EXPECT_EQ(r.periods.back(), PERIOD_MATCH_OVER);
  // Three minutes of play at 25 ticks a second, with the restarts' waits.
  EXPECT_GT(r.ticks, 3 * 60 * 25);
  EXPECT_LT(r.ticks, 20000);
  EXPECT_GT(r.teams[0].possession_ticks + r.teams[1].possession_ticks, 2000);
  EXPECT_EQ(r.RestartsOf(RESTART_MATCH_START), 1);
  EXPECT_EQ(r.RestartsOf(RESTART_PERIOD_OVER), 2) << "half time and full time";
  EXPECT_GE(r.RestartsOf(RESTART_KICK_OFF), 1);
  EXPECT_GE(r.RestartsOf(RestartForTeam(RESTART_KICK_OFF, 1)), 1)
      << "team 1 kicks off the second half";

  const std::string text = FormatMatch(r);
  std::ostringstream result;
  result << "result: " << r.teams[0].goals << "-" << r.teams[1].goals << ", full time, " << r.ticks
         << " ticks\n";
  for (const std::string& part :
       {std::string("match: ") + TeamName(order.home) + " v " + TeamName(order.away) + "\n",
        std::string("kind: league, 3 minutes, weather 0, wind 0, referee 7\n"), result.str(),
        std::string("shots (on target)"), std::string("corners"), std::string("fouls"),
        std::string("cards (yellow/red)"), std::string("offsides"), std::string("substitutions"),
        std::string("possession"), std::string("restarts: kick-off "), std::string("walk-out 1"),
        std::string("\nchecks: all held\n")})
    EXPECT_NE(text.find(part), std::string::npos) << part << " is not in\n" << text;
}

TEST(RunnerMatchTest, EveryLengthTheFrontEndOffersAndNinetyMinutesHoldEveryCheck) {
  // The longer matches run far past 32,768 ticks, where a 16-bit count of
  // the match's ticks would wrap.
  std::int32_t previous_ticks = 0;
  for (const int minutes : {3, 5, 10, 15, 20, 90}) {
    MatchOrder order;
    order.referee = 7;
    order.minutes = minutes;
    const MatchResult r = PlayRunnerMatch(testkit::GameDir(), order, LimitsForLength(minutes));
    EXPECT_TRUE(r.Passed()) << minutes << " minutes:\n" << Failures(r);
    EXPECT_EQ(r.end, MatchEnd::FullTime) << minutes;
    EXPECT_GT(r.ticks, minutes * 60 * 25) << minutes;
    EXPECT_GT(r.ticks, previous_ticks) << minutes;
    previous_ticks = r.ticks;
  }
}

TEST(RunnerMatchTest, AMatchReportsTheSameEveryTimeWhateverWasPlayedBefore) {
  MatchOrder league;
  league.home = 40;
  league.away = 100;
  league.weather = 3;  // snow: footprints
  league.referee = 3;
  MatchOrder cup;
  cup.kind = MatchKind::GoldenGoal;
  cup.weather = 7;
  cup.wind = 3;
  cup.referee = 11;
  const std::string first = FormatMatch(PlayRunnerMatch(testkit::GameDir(), league));
  const std::string other = FormatMatch(PlayRunnerMatch(testkit::GameDir(), cup));
  const std::string again = FormatMatch(PlayRunnerMatch(testkit::GameDir(), league));
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

// Whenever a side leads in the second half or in extra time, the side behind
// scores at once: the ball runs into the goal it attacks from just in front
// of the line, wide of the keeper, last played by one of its men.
void LevelLate() {
  const std::int16_t period = Match.PeriodCode;
  if (Match.RestartCode != RESTART_NONE ||
      (period != PERIOD_SECOND_HALF && period != PERIOD_EXTRA_FIRST &&
       period != PERIOD_EXTRA_SECOND))
    return;
  const std::int32_t lead = Match.TeamScore[0] - Match.TeamScore[1];
  if (lead == 0) return;
  const std::int32_t behind = lead > 0 ? 1 : 0;
  // Team 0 attacks the goal at x = 0, team 1 the one at PitchLength.
  const std::int16_t x = behind == 0 ? 40 : static_cast<std::int16_t>(Pitch.PitchLength - 40);
  BallStateRecord& ball = Ball.BallState;
  ball.position = {x, 100, static_cast<std::int16_t>(Pitch.PitchCentreZ + 700)};
  ball.previous_position = ball.position;
  ball.velocity_x = (behind == 0 ? -200 : 200) * 256;
  ball.velocity_y = 0;
  ball.velocity_z = 0;
  Match.KickFlag = 0;
  Match.BallHolder = nullptr;
  Match.PossessionTeam = static_cast<std::int16_t>(behind);
  Match.LastKicker = &Match.MatchPlayers[behind == 0 ? 5 : Match.TeamBStart + 5];
}

TEST(RunnerMatchTest, ACupTieKeptLevelGoesToExtraTimeAndPenaltiesAndEnds) {
  MatchOrder order;
  order.kind = MatchKind::Knockout;
  order.referee = 5;
  const MatchResult r = PlayRunnerMatch(testkit::GameDir(), order, {}, LevelLate);
  EXPECT_TRUE(Went(r, PERIOD_EXTRA_FIRST));
  EXPECT_TRUE(Went(r, PERIOD_EXTRA_SECOND));
  EXPECT_TRUE(Went(r, PERIOD_SHOOT_OUT));
  EXPECT_EQ(r.teams[0].goals, r.teams[1].goals);
  EXPECT_EQ(r.end, MatchEnd::ShootOut);
  EXPECT_EQ(r.periods.back(), PERIOD_SHOOT_OUT_OVER);
  EXPECT_NE(r.shoot_out[0], r.shoot_out[1]) << "the shoot-out has a winner";
  // Three kicks each at the least: 3-0 is the quickest decision.
  EXPECT_GE(r.RestartsOf(RESTART_PENALTY) + r.RestartsOf(RestartForTeam(RESTART_PENALTY, 1)), 6);
  EXPECT_TRUE(r.Passed()) << Failures(r);
  EXPECT_NE(FormatMatch(r).find(", shoot-out, "), std::string::npos);
}

// Level at the end of normal time; in extra time team 0 scores once, from
// just in front of the goal it attacks.
void GoldenGoalInExtraTime() {
  if (Match.PeriodCode == PERIOD_SECOND_HALF) LevelLate();
  if (Match.PeriodCode != PERIOD_EXTRA_FIRST || Match.RestartCode != RESTART_NONE ||
      Match.TeamScore[0] != Match.TeamScore[1] || Match.MatchClock % 50 != 0)
    return;
  BallStateRecord& ball = Ball.BallState;
  ball.position = {40, 100, static_cast<std::int16_t>(Pitch.PitchCentreZ + 700)};
  ball.previous_position = ball.position;
  ball.velocity_x = -200 * 256;
  ball.velocity_y = 0;
  ball.velocity_z = 0;
  Match.KickFlag = 0;
  Match.BallHolder = nullptr;
  Match.PossessionTeam = 0;
  Match.LastKicker = &Match.MatchPlayers[5];
}

TEST(RunnerMatchTest, AGoldenGoalEndsAFriendlyTieInExtraTime) {
  MatchOrder order;
  order.kind = MatchKind::GoldenGoal;
  order.referee = 5;
  const MatchResult r = PlayRunnerMatch(testkit::GameDir(), order, {}, GoldenGoalInExtraTime);
  EXPECT_TRUE(Went(r, PERIOD_EXTRA_FIRST));
  EXPECT_FALSE(Went(r, PERIOD_SHOOT_OUT));
  EXPECT_EQ(r.end, MatchEnd::GoldenGoal);
  EXPECT_EQ(r.teams[0].goals, r.teams[1].goals + 1) << "the first goal of extra time ends it";
  EXPECT_TRUE(r.Passed()) << Failures(r);
}

TEST(RunnerMatchTest, AShootOutAloneIsPenaltiesFromTheFirstTickToAWinner) {
  MatchOrder order;
  order.kind = MatchKind::ShootOut;
  order.referee = 2;
  const MatchResult r = PlayRunnerMatch(testkit::GameDir(), order);
  EXPECT_EQ(r.periods.front(), PERIOD_SHOOT_OUT);
  EXPECT_FALSE(Went(r, PERIOD_SECOND_HALF)) << "no match is played";
  EXPECT_EQ(r.end, MatchEnd::ShootOut);
  EXPECT_EQ(r.teams[0].goals + r.teams[1].goals, 0);
  EXPECT_NE(r.shoot_out[0], r.shoot_out[1]);
  EXPECT_TRUE(r.Passed()) << Failures(r);
}

// Drawn batch matches in which the game does what the checks once took for
// a fault; each plays alone as it plays in its batch.
struct BatchMatch {
  int count;
  std::uint64_t seed;
  int minutes;
  int number;  // from 1, as the batch prints it
};

MatchOrder OrderOf(const BatchMatch& m) {
  return DrawBatch(m.count, m.seed, m.minutes, 0)[static_cast<std::size_t>(m.number - 1)];
}

std::int32_t BeyondTheLines(const Point3& p) {
  const std::int32_t length = Pitch.PitchLength;
  const std::int32_t width = Pitch.PitchWidth;
  return std::max({-std::int32_t{p.x}, p.x - length, -std::int32_t{p.z}, p.z - width});
}

TEST(RunnerMatchTest, AFigureCarriedOverALineByHisSlideOrFallMayComeBack) {
  // Matches in which a slide or a fall carries a figure over a line. He
  // gets up and takes a first stride the way he slid or fell before he
  // turns back, more than 1,024 out for more than 10 ticks.
  // Rare: since the commentary's remarks draw the match's random numbers,
  // this is the one match of the batches searched in which it happens.
  for (const BatchMatch& m : {BatchMatch{200, 2, 20, 173}}) {
    SCOPED_TRACE(std::to_string(m.seed) + "/" + std::to_string(m.minutes) + " match " +
                 std::to_string(m.number));
    std::int32_t out_ticks[kMatchRecordCount] = {};
    std::int32_t longest = 0;
    const auto watch = [&] {
      for (std::int32_t k = 0; k < Match.PlayerCount; ++k) {
        const PlayerRecord& p = Match.MatchPlayers[k];
        const bool walking = Match.RestartCode == RESTART_MATCH_START ||
                             Match.RestartCode == RESTART_PERIOD_OVER;
        const bool out = p.active && Match.PeriodCode <= PERIOD_EXTRA_SECOND && !walking &&
                         Match.RestartTaker != &p && BeyondTheLines(p.position) > 1024;
        out_ticks[k] = out ? out_ticks[k] + 1 : 0;
        longest = std::max(longest, out_ticks[k]);
      }
    };
    const MatchResult r = PlayRunnerMatch(testkit::GameDir(), OrderOf(m),
                                          LimitsForLength(m.minutes), watch);
    EXPECT_GT(longest, 10) << "the match no longer carries a figure out: choose another";
    EXPECT_TRUE(r.Passed()) << Failures(r);
  }
}

TEST(RunnerMatchTest, APassReceiverWhoTakesTheBallPlaysItOn) {
  // Matches where a receiver once kept the ball by the corner flag for over a
  // minute, tackled again and again, while his team-mates stood at points
  // that followed it: taking the ball ends his being the receiver.
  for (const BatchMatch& m : {BatchMatch{100, 5, 15, 59}, BatchMatch{200, 2, 15, 30}}) {
    SCOPED_TRACE(std::to_string(m.seed) + "/" + std::to_string(m.minutes) + " match " +
                 std::to_string(m.number));
    std::int32_t kept = 0;
    std::int32_t longest = 0;
    const auto watch = [&] {
      const PlayerRecord* holder = Match.BallHolder;
      const bool keeps = Match.RestartCode == RESTART_NONE && holder &&
                         holder == Match.PassReceiver && Match.KickFlag == holder->team + 1;
      kept = keeps ? kept + 1 : 0;
      longest = std::max(longest, kept);
    };
    const MatchResult r = PlayRunnerMatch(testkit::GameDir(), OrderOf(m),
                                          LimitsForLength(m.minutes), watch);
    EXPECT_LE(longest, 1) << "a receiver kept the ball at his feet";
    EXPECT_TRUE(r.Passed()) << Failures(r);
  }
}

// What each spoiled match must be caught out for.
struct Spoil {
  const char* what;
  TickHook spoil;
  const char* failure;  // a part of the failed check
  MatchLimits limits = {};
};

// Open play between restarts seldom lasts a minute in a short match.
MatchLimits StillFor(std::int32_t ticks) {
  MatchLimits limits;
  limits.still_player_ticks = ticks;
  return limits;
}

bool OpenPlay() {
  return Match.RestartCode == RESTART_NONE && Match.PeriodCode <= PERIOD_EXTRA_SECOND;
}
bool Over() { return Match.PeriodCode == PERIOD_MATCH_OVER; }

TEST(RunnerMatchTest, EachCheckCatchesAMatchThatGoesWrong) {
  const Spoil spoils[] = {
      {"a player rooted to one spot",
       [] {
         if (OpenPlay()) Match.MatchPlayers[5].position = {10000, 0, 5000};
       },
       "player 5 of team 0 stood at (10000, 5000) for 100 ticks of open play", StillFor(100)},
      {"the referee off in the stand",
       [] {
         if (OpenPlay()) Match.MatchPlayers[Match.PlayerCount].position.z = -2000;
       },
       "figure 22 stood 2000 off the pitch"},
      {"a slider who stays where his slide took him",
       [slid = false]() mutable {
         if (!OpenPlay()) return;
         PlayerRecord& p = Match.MatchPlayers[5];
         if (!slid) SetPlayerAnimation(p, 52);
         slid = true;
         p.position = {10000, 0, -1500};
       },
       "figure 5 stood 1500 off the pitch at (10000, -1500) for 11 ticks"},
      {"a ball nobody can play",
       [] {
         if (!OpenPlay()) return;
         Ball.BallState.position = {9000, 0, 3000};
         Ball.BallState.velocity_x = Ball.BallState.velocity_y = Ball.BallState.velocity_z = 0;
         Match.KickFlag = 0;
         Match.BallHolder = nullptr;
       },
       "the ball lay still and free at (9000, 3000) for 500 ticks of open play"},
      {"a goal nobody scored",
       [] {
         if (Over()) ++Match.TeamScore[1];
       },
       "but its goal counter says"},
      {"a goal only the scorer's row holds",
       [] {
         if (Over()) ++Match.PlayerMatchStats[Match.TeamBStart + 4].goals;
       },
       "team 1 scored"},
      {"an own goal only the scorer's row holds",
       [] {
         if (Over()) ++Match.BenchMatchStats[2].own_goals;
       },
       "team 1 scored"},
      {"a goal logged that was never scored",
       [] {
         if (Over()) Match.GoalLog[40] = {12, kNoGoalController};
       },
       "goal log entry 40 is filled after"},
      {"four substitutions",
       [] {
         if (Over()) std::fill(Match.BenchUsed[0], Match.BenchUsed[0] + 4, std::uint16_t{1});
       },
       "team 0 made 4 substitutions"},
      {"six sent off",
       [] {
         if (Over()) Match.TeamMatchStats[1][TEAM_STAT_RED_CARDS] = 6;
       },
       "team 1 had 6 players sent off"},
      {"a restart the game does not have",
       [] {
         if (Over()) Match.RestartCode = 15;
       },
       "restart code 15 is no restart the game gives"},
  };
  for (const Spoil& s : spoils) {
    SCOPED_TRACE(s.what);
    MatchOrder order;
    order.referee = 7;
    const MatchResult r = PlayRunnerMatch(testkit::GameDir(), order, s.limits, s.spoil);
    EXPECT_NE(Failures(r).find(s.failure), std::string::npos) << Failures(r);
    EXPECT_NE(FormatMatch(r).find("check failed: "), std::string::npos);
  }
}

TEST(RunnerMatchTest, AMatchThatRunsPastTheTickLimitFailsAndTheRunnerSaysSo) {
  MatchLimits limits;
  limits.max_ticks = 1000;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunMatchRunner({"--referee", "7"}, testkit::GameDir(), out, err, &limits),
            kExitCheckFailed);
  EXPECT_NE(out.str().find("check failed: the match did not end within 1000 ticks"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("unfinished, 1000 ticks"), std::string::npos) << out.str();

  out.str("");
  EXPECT_EQ(RunMatchRunner({"--referee", "7"}, testkit::GameDir(), out, err), kExitChecksHeld)
      << out.str();
  EXPECT_NE(out.str().find("checks: all held"), std::string::npos);
}

TEST(RunnerMatchTest, TheRunnerRefusesBadOptionsAndAFolderWithoutTheGame) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunMatchRunner({"--minutes", "0"}, testkit::GameDir(), out, err), kExitBadOptions);
  EXPECT_NE(err.str().find("velto3-match: bad value '0' for --minutes"), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("usage: velto3-match"), std::string::npos);
  EXPECT_EQ(out.str(), "");

  testkit::TempDir empty;
  err.str("");
  EXPECT_EQ(RunMatchRunner({}, empty.path(), out, err), kExitBadOptions);
  EXPECT_NE(err.str().find("has no DATABASE"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");

  EXPECT_EQ(RunMatchRunner({"--help"}, empty.path(), out, err), kExitChecksHeld);
  EXPECT_NE(out.str().find("--batch N"), std::string::npos);
}

TEST(RunnerMatchTest, LongerMatchesAreGivenMoreTicks) {
  EXPECT_EQ(LimitsForLength(1).max_ticks, 200000);
  EXPECT_EQ(LimitsForLength(3).max_ticks, 200000);
  EXPECT_EQ(LimitsForLength(20).max_ticks, 200000);
  EXPECT_EQ(LimitsForLength(21).max_ticks, 400000);
  EXPECT_EQ(LimitsForLength(90).max_ticks, 1000000);
  EXPECT_EQ(LimitsForLength(90).off_pitch, 1024);
}

TEST(RunnerMatchTest, RestartCodesHaveTheirNamesAndSides) {
  struct Case {
    std::int32_t code;
    const char* name;
    std::int32_t side;
  } cases[] = {
      {RESTART_KICK_OFF, "kick-off", 0},
      {RestartForTeam(RESTART_CORNER, 1), "corner", 1},
      {RestartForTeam(RESTART_KEEPER_BALL, 1), "keeper's ball", 1},
      {RESTART_MATCH_START, "walk-out", -1},
      {RESTART_SHOOT_OUT_DECIDED, "shoot-out decided", -1},
      {RESTART_PERIOD_OVER, "period over", -1},
      {RESTART_THROW_RELEASED, "throw released", -1},
      {RESTART_NONE, nullptr, -1},
      {RestartForTeam(RESTART_MATCH_START, 1), nullptr, -1},
      {15, nullptr, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    if (c.name) {
      EXPECT_STREQ(RestartName(c.code), c.name);
    } else {
      EXPECT_EQ(RestartName(c.code), nullptr);
    }
    EXPECT_EQ(RestartSide(c.code), c.side);
  }
}

}  // namespace
}  // namespace match_runner
