// Batches: the seed draws the same matches on every machine, in the shares
// asked for; every match of a small batch holds the checks and plays as it
// does alone; and the closing line says what the matches gave.
#include "tools/match_runner/batch.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "records/team_ids.h"
#include "tools/match_runner/match_report.h"
#include "tools/match_runner/match_runner.h"
#include "tools/match_runner/runner_main.h"

namespace match_runner {
namespace {

TEST(RunnerRandomTest, TheGeneratorGivesTheSameDrawsOnEveryMachine) {
  // The upper halves of SplitMix64's first outputs from 1234567.
  RunnerRandom random(1234567);
  EXPECT_EQ(random.Next(), 6457827717110365317ull >> 32);
  EXPECT_EQ(random.Next(), 3203168211198807973ull >> 32);
  // Below(n) scales a draw into 0..n - 1.
  RunnerRandom scaled(1234567);
  EXPECT_EQ(scaled.Below(524), static_cast<int>((6457827717110365317ull >> 32) * 524 >> 32));
  EXPECT_EQ(scaled.Below(1), 0);
}

TEST(BatchDrawTest, ASeedAlwaysDrawsTheSameMatchesAndAnotherSeedOthers) {
  const auto text = [](const std::vector<MatchOrder>& orders) {
    std::string t;
    for (const MatchOrder& o : orders)
      t += std::to_string(o.home) + " " + std::to_string(o.away) + " " + KindName(o.kind) + " " +
           std::to_string(o.weather) + " " + std::to_string(o.referee) + "\n";
    return t;
  };
  EXPECT_EQ(text(DrawBatch(50, 42, 3, 0)), text(DrawBatch(50, 42, 3, 0)));
  EXPECT_NE(text(DrawBatch(50, 42, 3, 0)), text(DrawBatch(50, 43, 3, 0)));
  // A longer batch begins with the shorter one.
  EXPECT_EQ(text(DrawBatch(60, 42, 3, 0)).substr(0, text(DrawBatch(50, 42, 3, 0)).size()),
            text(DrawBatch(50, 42, 3, 0)));
  // A single match's referee is drawn from the seed too.
  std::set<int> referees;
  for (std::uint64_t seed = 0; seed < 100; ++seed) {
    ASSERT_EQ(DrawReferee(seed), DrawReferee(seed));
    referees.insert(DrawReferee(seed));
  }
  EXPECT_EQ(referees.size(), 13u);
}

TEST(BatchDrawTest, TheDrawsCoverEveryTeamKindWeatherAndRefereeInTheirShares) {
  constexpr int kDraws = 20000;
  const std::vector<MatchOrder> orders = DrawBatch(kDraws, 7, 5, 2);
  int kinds[4] = {};
  std::set<int> teams, weathers, referees;
  for (const MatchOrder& o : orders) {
    ASSERT_TRUE(IsOccupiedTeamRow(o.home)) << o.home;
    ASSERT_TRUE(IsOccupiedTeamRow(o.away)) << o.away;
    ASSERT_NE(o.home, o.away);
    ASSERT_EQ(o.minutes, 5);
    ASSERT_EQ(o.wind, 2);
    ++kinds[static_cast<int>(o.kind)];
    teams.insert(o.home);
    teams.insert(o.away);
    weathers.insert(o.weather);
    referees.insert(o.referee);
  }
  EXPECT_EQ(teams.size(), static_cast<std::size_t>(kTeamFileRecordCount));
  EXPECT_EQ(weathers, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(referees.size(), 13u);
  EXPECT_NEAR(kinds[static_cast<int>(MatchKind::League)], kDraws * 60 / 100, kDraws / 50);
  EXPECT_NEAR(kinds[static_cast<int>(MatchKind::Knockout)], kDraws * 25 / 100, kDraws / 50);
  EXPECT_NEAR(kinds[static_cast<int>(MatchKind::GoldenGoal)], kDraws * 15 / 100, kDraws / 50);
  EXPECT_EQ(kinds[static_cast<int>(MatchKind::ShootOut)], 0) << "a batch plays no bare shoot-outs";
}

MatchResult Made(int goals0, int goals1, int shots, int on_target, int corners, int fouls,
                 int yellows, int reds, int offsides, double ms) {
  MatchResult r;
  r.end = MatchEnd::FullTime;
  r.teams[0].goals = goals0;
  r.teams[1].goals = goals1;
  r.teams[0].shots = shots;
  r.teams[0].on_target = on_target;
  r.teams[1].corners = corners;
  r.teams[0].fouls = fouls;
  r.teams[1].yellows = yellows;
  r.teams[0].reds = reds;
  r.teams[1].offsides = offsides;
  r.milliseconds = ms;
  return r;
}

TEST(BatchReportTest, TheClosingLineGivesTheMeansAndSharesWithAPoint) {
  const std::vector<MatchResult> results = {
      Made(2, 1, 10, 4, 5, 7, 2, 0, 1, 40.0),
      Made(0, 0, 6, 3, 3, 8, 1, 1, 4, 43.0),
      Made(3, 3, 11, 5, 4, 7, 3, 1, 2, 41.5),
      Made(1, 0, 4, 0, 0, 0, 0, 0, 1, 42.0),
  };
  EXPECT_EQ(
      FormatBatchClosingLine(results),
      "batch 4 matches: goals/match 2.50, draws 50%, shots/goal 3.1, on target 39%, corners 3.0, "
      "fouls 5.5, yellows 1.5, reds 0.5, offsides 2.0, ms/match 41.6\n");
  // No goal at all: the shots count against one.
  EXPECT_NE(FormatBatchClosingLine({Made(0, 0, 7, 2, 0, 0, 0, 0, 0, 1.0)}).find("shots/goal 7.0"),
            std::string::npos);
  EXPECT_EQ(
      FormatBatchClosingLine({}),
      "batch 0 matches: goals/match 0.00, draws 0%, shots/goal 0.0, on target 0%, corners 0.0, "
      "fouls 0.0, yellows 0.0, reds 0.0, offsides 0.0, ms/match 0.0\n");
}

// The line with each run of digits before a point (or standing alone) as
// one '#', and each digit after a point as '#'.
std::string Shape(const std::string& line) {
  std::string out;
  bool after_point = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const bool digit = c >= '0' && c <= '9';
    if (!digit) {
      after_point = c == '.' && i > 0 && line[i - 1] >= '0' && line[i - 1] <= '9';
      out += c;
    } else if (after_point) {
      out += '#';
    } else if (out.empty() || out.back() != '#') {
      out += '#';
    }
  }
  return out;
}

TEST(BatchRunTest, ASmallBatchHoldsEveryCheckAndEachMatchPlaysAsItDoesAlone) {
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunMatchRunner({"--batch", "6", "--seed", "1"}, testkit::GameDir(), out, err),
            kExitChecksHeld)
      << out.str() << err.str();
  const std::string text = out.str();
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 6u + 6u);
  const std::vector<MatchOrder> orders = DrawBatch(6, 1, 3, 0);
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n + 1);
    const std::string& line = lines[static_cast<std::size_t>(n)];
    EXPECT_EQ(line.find(std::to_string(n + 1)), 3u) << line;
    EXPECT_NE(line.find(TeamName(orders[static_cast<std::size_t>(n)].home)), std::string::npos)
        << line;
    EXPECT_EQ(line.find("FAILED"), std::string::npos) << line;
  }
  for (const char* part :
       {"\nmeans a match: goals ", "\nextremes: most goals ", "\nends: full time ",
        "\nrestarts: kick-off ", "\nchecks: every match held them all\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " is not in\n" << text;
  // The closing line's form: every number in its place, with the decimals
  // the form gives.
  EXPECT_EQ(Shape(lines.back()),
            "batch # matches: goals/match #.##, draws #%, shots/goal #.#, on target #%, corners "
            "#.#, fouls #.#, yellows #.#, reds #.#, offsides #.#, ms/match #.#")
      << lines.back();
  // A batch's goals are a football score: between half a goal and eight a
  // match.
  const std::string& last = lines.back();
  const std::size_t at = last.find("goals/match ") + std::string("goals/match ").size();
  const double per_match = std::stod(last.substr(at));
  EXPECT_GE(per_match, 0.5);
  EXPECT_LE(per_match, 8.0);

  // The batch's fourth match, played alone after the batch, gives the same line.
  const MatchResult alone = PlayRunnerMatch(testkit::GameDir(), orders[3]);
  EXPECT_EQ(FormatBatchLine(4, alone), lines[3] + "\n");
}

}  // namespace
}  // namespace match_runner
