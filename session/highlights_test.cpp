// The highlights kept of a match and the log of its team changes: a
// highlight shows the players who were on the pitch when it was kept, the
// table keeps 32 and drops what it cannot copy, and playing again leaves
// nothing of the finished match.
#include "session/highlights.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/match_teams.h"
#include "host/testkit/testkit.h"
#include "host/win32/win32.h"
#include "match/database_match_test_support.h"
#include "match/match_state.h"
#include "match/substitutions.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/match_overlays.h"
#include "session/play_again.h"
#include "session/player_swap.h"
#include "session/replay_frames.h"
#include "session/replay_overlays.h"
#include "session/replayed_events.h"

namespace {

constexpr int kLeavingSlot = 3;  // team 0's fourth player goes off
constexpr int kBenchSlot = 0;

// Who stands where in the squads, with their shirts, and the statistics rows
// that go with them.
struct Teams {
  std::vector<std::string> entries;
  std::vector<std::uint8_t> stats;
  bool operator==(const Teams&) const = default;
};

Teams TeamsNow() {
  Teams t;
  for (const MatchSquadEntry& e : MatchTeams.MatchSquads)
    t.entries.push_back(std::string(e.name ? e.name : "") + "#" + std::to_string(e.shirt) + "@" +
                        std::to_string(reinterpret_cast<std::uintptr_t>(e.player)));
  const auto* rows = reinterpret_cast<const std::uint8_t*>(Match.PlayerMatchStats);
  t.stats.assign(rows, rows + sizeof Match.PlayerMatchStats);
  const auto* bench = reinterpret_cast<const std::uint8_t*>(Match.BenchMatchStats);
  t.stats.insert(t.stats.end(), bench, bench + sizeof Match.BenchMatchStats);
  return t;
}

class HighlightsTest : public ::testing::Test {
 protected:
  HighlightsTest() : match_(testkit::GameDir()) {
    match_.Start();
    InitialiseReplayedEvents();
    FreeHighlights();
    Record(50);
  }
  ~HighlightsTest() override {
    FreeHighlights();
    FreeReplayedEvents();
    Highlights = HighlightsBlock{};
    ReplayState = ReplayStateBlock{};
    ResetReplayRing();
    MatchLoop = MatchLoopBlock{};
    MatchOverlays = MatchOverlaysBlock{};
    MatchMenus = MatchMenusBlock{};
    win32::testing::FailGlobalAllocations(0);
  }

  static void Record(int frames) {
    for (int k = 0; k < frames; ++k) RecordReplayFrame();
  }
  static void KeepAt(std::int32_t clock) {
    Match.MatchClock = clock;
    KeepHighlight();
  }

  DatabaseMatch match_;
};

// A highlight kept before a substitution and a swap shows the players of
// then, one kept after them the players of now; each change applied again
// exchanges the figures back, so the teams come back exactly, and the log
// never logs its own replaying.
TEST_F(HighlightsTest, EachHighlightShowsTheTeamsOfItsTime) {
  const Teams kick_off = TeamsNow();
  KeepAt(100);
  Match.MatchClock = 200;
  ASSERT_TRUE(StartSubstitution(0, kLeavingSlot, kBenchSlot));
  ASSERT_NE(TeamsNow(), kick_off) << "the substitute took the slot's squad entry";
  Match.MatchClock = 250;
  SwapTeamPlayers(1, 2);
  KeepAt(300);
  const Teams whistle = TeamsNow();
  ASSERT_EQ(ReplayedEvents.Events.size(), 2u);
  EXPECT_EQ(ReplayedEvents.Events[0].Kind, kReplayedSubstitution);
  EXPECT_EQ(ReplayedEvents.Events[0].Arg1, kLeavingSlot);
  EXPECT_EQ(ReplayedEvents.Events[1].Kind, kReplayedSwap);

  struct Step {
    std::int32_t highlight;
    const Teams* shows;
  };
  for (const Step& s : {Step{0, &kick_off}, Step{1, &whistle}, Step{0, &kick_off},
                        Step{0, &kick_off}, Step{1, &whistle}}) {
    PlayHighlight(s.highlight);
    EXPECT_TRUE(TeamsNow() == *s.shows) << "highlight " << s.highlight;
    EXPECT_EQ(ReplayedEvents.Events.size(), 2u) << "replaying logs nothing";
  }
  PlayHighlight(0);
  RedoReplayedEvents();
  EXPECT_TRUE(TeamsNow() == whistle) << "the teams as at the whistle again";
  EXPECT_EQ(ReplayedEvents.Cursor, -1);
}

// The engine refuses a bench slot already used, which the undoing of a
// substitution would need: applied again it only exchanges the figures.
TEST_F(HighlightsTest, ASubstitutionUndoesWhereTheEngineWouldRefuseIt) {
  const Teams kick_off = TeamsNow();
  Match.MatchClock = 200;
  ASSERT_TRUE(StartSubstitution(0, kLeavingSlot, kBenchSlot));
  ASSERT_FALSE(StartSubstitution(0, kLeavingSlot, kBenchSlot)) << "the slot is used";
  const Teams after = TeamsNow();
  UndoReplayedEventsTo(150);
  EXPECT_TRUE(TeamsNow() == kick_off);
  UndoReplayedEventsTo(150);
  EXPECT_TRUE(TeamsNow() == kick_off) << "an undone event is not undone twice";
  RedoReplayedEvents();
  EXPECT_TRUE(TeamsNow() == after);
  UndoReplayedEventsTo(201);
  EXPECT_TRUE(TeamsNow() == after) << "an older event stays";
}

// 32 highlights are kept; a 33rd, a copy the memory refuses, and any replay
// while a highlight plays are dropped without a count or a place.
TEST_F(HighlightsTest, TheTableKeepsThirtyTwoAndDropsWhatItCannotKeep) {
  for (int k = 0; k < kHighlightLimit; ++k) KeepAt(10 * k);
  EXPECT_EQ(MatchGlobalWords.HighlightCount, kHighlightLimit);
  KeepAt(1000);
  EXPECT_EQ(MatchGlobalWords.HighlightCount, kHighlightLimit);
  EXPECT_EQ(Highlights.NextHighlight, kHighlightLimit);
  EXPECT_EQ(Highlights.Table[kHighlightLimit - 1].MatchTime, 10 * (kHighlightLimit - 1));

  FreeHighlights();
  win32::testing::FailGlobalAllocations(1);
  KeepAt(500);
  EXPECT_EQ(MatchGlobalWords.HighlightCount, 0);
  EXPECT_EQ(Highlights.NextHighlight, 0);
  EXPECT_FALSE(Highlights.Table[0].Frames);
  KeepAt(600);
  EXPECT_EQ(MatchGlobalWords.HighlightCount, 1);
  EXPECT_EQ(Highlights.Table[0].MatchTime, 600) << "the next one takes the dropped one's place";

  PlayHighlight(0);
  KeepAt(700);
  EXPECT_EQ(MatchGlobalWords.HighlightCount, 1) << "none kept while one plays";
}

// Only the automatic replays are kept, never a set piece's own replay at
// its 25th tick nor a replay of a highlight; each replay ends with the
// ring's newest frame taken again in place.
TEST_F(HighlightsTest, TheAutomaticReplaysAreKeptAsTheyStart) {
  struct Case {
    const char* why;
    std::int32_t mode;
    std::int16_t kick_timer;
    std::int32_t highlight_playing;
    std::int32_t kept;
  };
  const Case cases[] = {
      {"an automatic replay", kReplayAutomatic, 0, 0, 1},
      {"the pause menu's replay", kReplayNormal, 0, 0, 0},
      {"a set piece's replay at its 25th tick", kReplayAutomatic, 25, 0, 0},
      {"a replay while a highlight plays", kReplayAutomatic, 0, 1, 0},
  };
  for (const Case& c : cases) {
    FreeHighlights();
    Highlights.HighlightPlaying = c.highlight_playing;
    Match.PenaltyTimer = c.kick_timer;
    ReplayState.ReplayMode = c.mode;
    ReplayState.PlaysLeft = 2;
    const std::int32_t write = ReplayRing.WriteSlot;
    StartInstantReplay();
    EXPECT_EQ(MatchGlobalWords.HighlightCount, c.kept) << c.why;
    EXPECT_EQ(MatchGlobalWords.ReplayInfoShown, 1) << c.why;
    EXPECT_EQ(Highlights.ReplayFirstSlot, ReplayRing.ReadSlot) << c.why;
    EndInstantReplay();
    EXPECT_EQ(ReplayState.PlaysLeft, 0) << c.why;
    EXPECT_EQ(ReplayRing.WriteSlot, write) << c.why << ": the write slot taken in place";
  }
  Match.PenaltyTimer = 0;
}

// A replay starts with no shot measured, so a set piece's replay, whose
// path is never drawn, does not show the speed of the shot replayed before.
TEST_F(HighlightsTest, AReplayStartsWithNoShotMeasured) {
  std::snprintf(ReplayOverlays.ReplaySpeedText, sizeof ReplayOverlays.ReplaySpeedText, "%s",
                "132.51 km/h");
  Match.PenaltyTimer = 25;
  ReplayState.ReplayMode = kReplayAutomatic;
  ReplayState.PlaysLeft = 1;
  StartInstantReplay();
  EXPECT_STREQ(ReplayOverlays.ReplaySpeedText, "");
  EXPECT_STREQ(ReplayOverlays.ReplayDistanceText, "");
  EXPECT_STREQ(ReplayOverlays.ReplayTimeText, "");
  EndInstantReplay();
  Match.PenaltyTimer = 0;
}

// A highlight brings back its own ring, from its oldest frame to its
// newest: a highlight kept early shows nothing from before the match.
TEST_F(HighlightsTest, AHighlightBringsBackItsRingFromItsOldestSlot) {
  ResetReplayRing();
  Record(40);
  const std::int32_t oldest = ReplayRing.OldestSlot, write = ReplayRing.WriteSlot;
  KeepAt(100);
  Record(2 * kReplayRingFrames);
  PlayHighlight(0);
  EXPECT_EQ(ReplayRing.OldestSlot, oldest);
  EXPECT_EQ(ReplayRing.WriteSlot, write);
  EXPECT_NE(GetReplayFrame(-(write - oldest)), nullptr);
  EXPECT_EQ(GetReplayFrame(-(write - oldest) - 1), nullptr) << "nothing before its oldest frame";
  EXPECT_EQ(ReplayState.PlaysLeft, 2);
  EXPECT_EQ(ReplayState.ReplayMode, kReplayAutomatic);
}

// Playing again starts afresh: no highlight, no logged change and no frame
// of the finished match is left to show.
TEST_F(HighlightsTest, PlayingAgainLeavesNoHighlightEventOrRingFrame) {
  KeepAt(100);
  Match.MatchClock = 200;
  ASSERT_TRUE(StartSubstitution(0, kLeavingSlot, kBenchSlot));
  KeepAt(300);
  Record(10);
  ResetMatchForPlayAgain();
  EXPECT_EQ(MatchGlobalWords.HighlightCount, 0);
  EXPECT_EQ(Highlights.NextHighlight, 0);
  for (const HighlightRecord& h : Highlights.Table) EXPECT_FALSE(h.Frames);
  EXPECT_TRUE(ReplayedEvents.Events.empty());
  EXPECT_EQ(ReplayedEvents.Cursor, -1);
  EXPECT_EQ(GetReplayFrame(0), nullptr);
  EXPECT_EQ(ReplayFramesHeld(), 0);
  KeepAt(400);
  EXPECT_EQ(Highlights.Table[0].MatchTime, 400) << "the new match's first highlight goes first";
}

// Without a human side ("-KVNX", the demonstration) nobody could leave the
// highlights' page: they are kept but not shown.
TEST_F(HighlightsTest, AMatchWithoutAHumanSideKeepsItsHighlightsButDoesNotShowThem) {
  MatchSettings& settings = CurrentFrontEndSettings();
  settings.HomeSide = settings.AwaySide = 0;
  KeepAt(100);
  BrowseHighlights();
  EXPECT_EQ(MatchGlobalWords.HighlightCount, 1);
  EXPECT_TRUE(Highlights.Table[0].Frames);
  EXPECT_EQ(Highlights.HighlightsState, 0);
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
  EXPECT_EQ(ReplayState.PlaysLeft, 0);
}

}  // namespace
