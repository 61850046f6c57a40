// The runner's command line: what it accepts, and that every bad option is
// refused with a message naming it.
#include "tools/match_runner/match_order.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "records/match_settings.h"
#include "records/team_ids.h"

namespace match_runner {
namespace {

// Each row must be refused, must give an error containing its fragment, and must leave the
// caller's options alone. Several numbers sit just past a limit: 0 and 91 minutes, weather 10,
// wind 4, referee 13, a batch of 100001.
TEST(RunnerOptionsTest, BadOptionsAreRefusedWithAMessageNamingThem) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // a part of the error
  } cases[] = {
      {{"--colour", "red"}, "unknown option '--colour'"},
      {{"match"}, "unexpected argument 'match'"},
      {{"-x"}, "unexpected argument '-x'"},
      {{"--minutes"}, "--minutes needs a value"},
      {{"--minutes", "0"}, "bad value '0' for --minutes"},
      {{"--minutes", "91"}, "bad value '91' for --minutes"},
      {{"--minutes", "3x"}, "bad value '3x'"},
      {{"--minutes", "-3"}, "bad value '-3'"},
      {{"--minutes", " 3"}, "bad value ' 3'"},
      {{"--minutes="}, "bad value '' for --minutes"},
      {{"--kind", "cup"}, "bad value 'cup' for --kind"},
      {{"--kind", "League"}, "bad value 'League'"},
      {{"--weather", "10"}, "bad value '10' for --weather"},
      {{"--wind", "4"}, "bad value '4' for --wind"},
      {{"--referee", "13"}, "bad value '13' for --referee"},
      {{"--home", "No Such Team"}, "bad value 'No Such Team' for --home"},
      {{"--away", "648"}, "not a team of the database"},  // a custom team's id
      {{"--home", "23"}, "not a team of the database"},   // an empty row of league 0
      {{"--batch", "0"}, "bad value '0' for --batch"},
      {{"--batch", "100001"}, "bad value '100001'"},
      {{"--seed", "18446744073709551616"}, "bad value '18446744073709551616' for --seed"},
      {{"--home", "5", "--away", "5"}, "a team cannot play itself"},
      {{"--batch", "3", "--home", "5"}, "--home cannot be given with --batch"},
      {{"--batch", "3", "--kind", "knockout"}, "--kind cannot be given with --batch"},
      {{"--weather", "2", "--batch", "3"}, "--weather cannot be given with --batch"},
      {{"--batch", "3", "--referee", "2"}, "--referee cannot be given with --batch"},
  };
  for (const Case& c : cases) {
    std::string joined;
    // The brackets make blanks and empty values visible in a failure: the row with " 3" reads
    // "[--minutes][ 3]".
    for (const std::string& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    RunnerOptions options;
    // 77 is not the default of 3, so even a write of untouched defaults into `options` would show.
    options.order.minutes = 77;  // left alone by a refused command line
    std::string error;
    EXPECT_FALSE(ParseRunnerOptions(c.args, options, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(options.order.minutes, 77);
  }
}

TEST(RunnerOptionsTest, TheDefaultsAreAThreeMinuteLeagueMatchOfTheFirstTwoTeams) {
  RunnerOptions options;
  std::string error;
  ASSERT_TRUE(ParseRunnerOptions({}, options, error)) << error;
  // MatchOrder holds its default teams as the literals 0 and 1; these two checks tie them to the
  // head of the database's list.
  EXPECT_EQ(options.order.home, DatabaseTeamList[0]);
  EXPECT_EQ(options.order.away, DatabaseTeamList[1]);
  EXPECT_EQ(options.order.kind, MatchKind::League);
  EXPECT_EQ(options.order.minutes, 3);
  EXPECT_EQ(options.order.weather, 0);
  EXPECT_EQ(options.order.wind, 0);
  EXPECT_FALSE(options.referee_given);
  EXPECT_EQ(options.batch, 0);
  EXPECT_EQ(options.seed, 1u);
  // The front end's match options.
  const MatchOptions& o = options.order.options;
  // Each switch starts at 1, so the five add up to 5.
  EXPECT_EQ(o.fouls + o.injuries + o.bookings + o.substitutions + o.offside, 5);
}

TEST(RunnerOptionsTest, EveryOptionTakesItsValueSeparateOrAfterAnEqualsSign) {
  RunnerOptions options;
  std::string error;
  // Both ways of giving a value are mixed in one command line, with weather, wind, referee and
  // seed at their highest allowed values. The home team goes in by name and must come back as id
  // 100.
  ASSERT_TRUE(ParseRunnerOptions(
      {"--home", TeamName(100), "--away=101", "--kind", "golden-goal", "--minutes=20", "--weather",
       "9", "--wind=3", "--referee", "12", "--seed", "18446744073709551615"},
      options, error))
      << error;
  EXPECT_EQ(options.order.home, 100);
  EXPECT_EQ(options.order.away, 101);
  EXPECT_EQ(options.order.kind, MatchKind::GoldenGoal);
  EXPECT_EQ(options.order.minutes, 20);
  EXPECT_EQ(options.order.weather, 9);
  EXPECT_EQ(options.order.wind, 3);
  EXPECT_EQ(options.order.referee, 12);
  EXPECT_TRUE(options.referee_given);
  EXPECT_EQ(options.seed, 18446744073709551615u);

  // The same `options` is passed again, still holding the first call's values. Minutes and wind
  // are accepted beside --batch, while a team or a weather would be refused.
  ASSERT_TRUE(ParseRunnerOptions({"--batch", "6", "--seed", "0", "--minutes", "5", "--wind", "1"},
                                 options, error))
      << error;
  EXPECT_EQ(options.batch, 6);
  // Zero is a proper seed and must replace the default of 1.
  EXPECT_EQ(options.seed, 0u);
  EXPECT_EQ(options.order.minutes, 5);

  ASSERT_TRUE(ParseRunnerOptions({"--help"}, options, error));
  EXPECT_TRUE(options.help);
}

TEST(RunnerOptionsTest, ATeamIsNamedByItsIdOrEitherNameInAnyCase) {
  // 200 is a position in the list; `team` is the id found there.
  const int team = DatabaseTeamList[200];
  std::string upper = TeamName(team);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(FindTeam(std::to_string(team)), team);
  EXPECT_EQ(FindTeam(TeamName(team)), team);
  EXPECT_EQ(FindTeam(upper), team);
  EXPECT_EQ(FindTeam(""), -1);
  // A sign is not a digit, so "+5" is looked up as a name and is not read as team 5.
  EXPECT_EQ(FindTeam("+5"), -1);
  // Every database team is found by its id, and its name finds a team of
  // that name.
  for (int record = 0; record < kTeamFileRecordCount; ++record) {
    const int id = DatabaseTeamList[static_cast<std::size_t>(record)];
    ASSERT_EQ(FindTeam(std::to_string(id)), id);
    // Names are compared and not ids, because teams may share a name and FindTeam then answers
    // with the first of them. A failed lookup would show up as "?".
    ASSERT_STREQ(TeamName(FindTeam(TeamName(id))), TeamName(id));
  }
}

// In the first two rows the named team is the other side's default, so that side has to move. In
// the last two there is no clash and the default stays.
TEST(RunnerOptionsTest, OneTeamNamedPlaysTheFirstOtherTeam) {
  struct Case {
    std::vector<std::string> args;
    int home, away;
  } cases[] = {
      {{"--home", "1"}, 1, 0},
      {{"--away", "0"}, 1, 0},
      {{"--home", "7"}, 7, 1},
      {{"--away", "7"}, 0, 7},
  };
  for (const Case& c : cases) {
    // Reads two arguments from each row, so a new row needs both an option and a value.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(ParseRunnerOptions(c.args, options, error)) << error;
    EXPECT_EQ(options.order.home, c.home);
    EXPECT_EQ(options.order.away, c.away);
  }
}

// Pins the flags as numbers, apart from the named constants they are built from. Knockout adds
// 0x0204 to the league's 0x0001, and golden goal adds 0x1080 to that; a shoot-out does not carry
// the 0x0001 of a full match.
TEST(RunnerOptionsTest, EachKindHasTheFlagsTheFrontEndGivesIt) {
  EXPECT_EQ(MatchFlagsOf(MatchKind::League), 0x0001);
  EXPECT_EQ(MatchFlagsOf(MatchKind::Knockout), 0x0205);
  EXPECT_EQ(MatchFlagsOf(MatchKind::GoldenGoal), 0x1285);
  EXPECT_EQ(MatchFlagsOf(MatchKind::ShootOut), 0x0002);
  // What KindName prints must be accepted by --kind and lead back to the same kind. The list is
  // written out, so a new kind has to be added here.
  for (MatchKind kind :
       {MatchKind::League, MatchKind::Knockout, MatchKind::GoldenGoal, MatchKind::ShootOut}) {
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(ParseRunnerOptions({"--kind", KindName(kind)}, options, error)) << error;
    EXPECT_EQ(options.order.kind, kind);
  }
}

}  // namespace
}  // namespace match_runner
