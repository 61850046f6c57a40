#include "match/match_setup.h"

#include <gtest/gtest.h>

#include "match/match_fixture.h"

namespace {

class MatchSetupTest : public ::testing::Test, public MatchFixture {};

TEST_F(MatchSetupTest, TheMatchKindGivesTheRecordCounts) {
  struct Case {
    std::uint16_t flags;
    std::int16_t player_count;
  } cases[] = {{MATCH_FULL, 22}, {MATCH_PRACTICE, 12}, {MATCH_FULL | MATCH_PRACTICE, 22},
               {0, 17}};
  for (const Case& c : cases) {
    Match.PlayerCount = 17;  // kept when neither bit is set
    Match.TeamBStart = 11;
    Match.PeriodCode = 5;
    Match.MatchClock = 900;
    settings_.MatchFlags = c.flags;
    InitialiseMatchPeriod();
    EXPECT_EQ(Match.PlayerCount, c.player_count) << c.flags;
    EXPECT_EQ(Match.TeamBStart, 11);
    EXPECT_EQ(Match.PeriodCode, 0);
    EXPECT_EQ(Match.MatchClock, 0);
  }
}

}  // namespace
