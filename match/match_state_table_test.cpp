#include "match/match_state_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "host/testkit/testkit.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/match_setup.h"
#include "match/tackles.h"

namespace {

// The inline globals of match/ that are not the match's state.
const std::map<std::string, std::string> kNotMatchState = {
    {"MatchPresentation", "the hooks the session sets for the engine's sounds, camera and panels"},
    {"InputStageHooks",
     "the hooks of the input stage: the session's system keys and network play's "
     "exchange"},
};

// Every global the headers of match/ and its folders define, test support
// left out: the blocks of state the match's code defines, by name, with the
// header each is in.
std::map<std::string, std::string> InlineGlobalsOfMatch() { return testkit::GlobalsOfHeaders("match"); }

// A block added to the match without a row would be left out of the reset,
// the checksum and the diff alike.
TEST(MatchStateTable, EveryStateBlockOfTheMatchHasARow) {
  const std::map<std::string, std::string> globals = InlineGlobalsOfMatch();
  ASSERT_TRUE(globals.count("Ball")) << "the headers of match/ were not read";
  std::set<std::string> rows;
  for (const MatchStateRow& row : MatchStateTable()) {
    EXPECT_TRUE(rows.insert(row.block).second) << row.block << " has two rows";
  }
  for (const auto& [name, header] : globals) {
    if (kNotMatchState.count(name)) continue;
    EXPECT_TRUE(rows.count(name)) << name << " (" << header
                                  << ") is a block of the match's state without a row in "
                                     "match/match_state_table.cpp";
  }
  for (const std::string& row : rows) {
    EXPECT_TRUE(globals.count(row)) << "the row " << row << " names no block of match/";
  }
  for (const auto& [name, reason] : kNotMatchState) {
    EXPECT_TRUE(globals.count(name)) << name << " is listed as not the match's state but is gone";
    EXPECT_FALSE(rows.count(name)) << name << " is both a row and not the match's state";
  }
}

// The set-up's reset gives each block what the match starts from, whatever
// the last match left in it, and leaves the player records, which the
// session fills from the squads before it.
TEST(MatchStateTable, TheResetGivesTheBlocksTheirStartingWords) {
  Ball.BallState.velocity_x = 700;
  Ball.aftertouch_tick = 3;
  Match.RestartCode = 0;
  Match.TeamMatchStats[1][3] = 4;
  Match.BallHolder = &Match.MatchPlayers[4];
  Match.MatchPlayers[4].position = {1, 2, 3};
  SlideMarkRing.SlideMarkCursor = 4;
  Clips.ClipStampTick = 7;
  ResetMatchStateBlocks();
  EXPECT_EQ(Ball.BallState.velocity_x, 0);
  EXPECT_EQ(Ball.aftertouch_tick, kNoAftertouch);
  EXPECT_EQ(Match.RestartCode, kMatchStartRestart);
  EXPECT_EQ(Match.TeamMatchStats[1][3], 0);
  EXPECT_EQ(Match.BallHolder, nullptr);
  EXPECT_EQ(Match.MatchPlayers[4].position.z, 3)
      << "the records are the session's and the set-up's";
  EXPECT_EQ(SlideMarkRing.SlideMarkCursor, kSlideMarkEntries - 1);
  EXPECT_EQ(Clips.ClipStampTick, 500);
}

}  // namespace
