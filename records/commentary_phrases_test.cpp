/*
 * Checks the phrase tables and their lookup functions against numbers written out by hand, without
 * opening the bank itself. The tests go from single lookups to properties of the whole table:
 * which events are silent, which may share entries, and which blocks the maps reach. A map's value
 * is turned into an entry the same way throughout: less 1, it is passed to PhraseEntry as the
 * variant. The last test checks the score line slots by which the score maps are indexed.
 */
#include "records/commentary_phrases.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

TEST(CommentaryPhrases, EntriesOfVariants) {
  struct Case {
    int event, variant, entry;
  };
  // Event 40 is group 11, first 24, so variant 0 is 10 x 32 + 23 = 343. Event 179 starts at 2043:
  // variant 9 is the last entry, 2052, and variant 10 falls past the directory. PhraseEntry does
  // not compare a variant with the event's count; variant 20 of event 1 would give 20, where event
  // 2 begins.
  const Case cases[] = {
      {1, 0, 0},      {1, 19, 19},    {2, 0, 20},    {40, 0, 343},  {40, 46, 389},
      {41, 0, 343},   {18, 0, 751},   {19, 0, 879},  {117, 0, 1699}, {179, 9, 2052},
      {179, 10, -1},  {7, 0, -1},     {0, 0, -1},    {180, 0, -1},  {183, 0, -1},
      {184, 0, -1},   {-1, 0, -1},    {1, -1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PhraseEntry(c.event, c.variant), c.entry) << c.event << " variant " << c.variant;
}

TEST(CommentaryPhrases, EventsWithoutPhrases) {
  const std::set<int> silent = {0,   7,   12,  13,  15,  20,  21,  23,  24,  60,  62,  63,
                                64,  65,  66,  67,  68,  69,  116, 142, 145, 146, 147, 148,
                                149, 180, 181, 182, 183};
  // Compares both ways, so a lost row fails as much as an unexpected one. The 29 silent events and
  // the 155 rows make up the 184.
  for (int event = 0; event < kCommentaryEventCount; ++event)
    EXPECT_EQ(PhraseTable[static_cast<std::size_t>(event)].count < 0, silent.count(event) == 1)
        << event;
}

// Where two events reach the same entry, its phrase must suit both: only
// the pairs the bank is written for may share.
TEST(CommentaryPhrases, OnlyThePairsMeantToShareDo) {
  std::map<int, std::set<int>> reached;
  for (int event = 1; event <= kLastPhraseEvent; ++event) {
    int count = PhraseRowOf(event).count;
    // The rows of these four do not tell which entries they reach: event 18 has a count of 4 but
    // its map spans 128 entries. Event 41 is added below through its map; the next test covers the
    // other three.
    if (event == kScoreRemarkEvent || event == kClockRemarkEvent ||
        event == kWeatherRemarkEvent || event == kStrikeGoalEvent)
      continue;
    for (int v = 0; v < count; ++v) reached[PhraseEntry(event, v)].insert(event);
  }
  for (std::uint8_t value : StrikeGoalMap)
    reached[PhraseEntry(kStrikeGoalEvent, value - 1)].insert(kStrikeGoalEvent);
  std::set<std::pair<int, int>> shared;
  for (const auto& [entry, events] : reached) {
    // The pair below takes only the lowest and highest event, so a third one would go unseen.
    ASSERT_LE(events.size(), 2u) << entry;
    if (events.size() == 2) shared.insert({*events.begin(), *events.rbegin()});
  }
  const std::set<std::pair<int, int>> meant = {
      {40, 41}, {77, 82}, {79, 80}, {123, 151}, {125, 126}};
  // Equality also requires each listed pair to share at least one entry; 79 (1242..1245) and 80
  // (1245..1250) meet in just one.
  EXPECT_EQ(shared, meant);
}

// Each map reaches only its block, every phrase of the block at most
// once per slot, and nothing else in the bank reaches into a block.
TEST(CommentaryPhrases, MapsStayInTheirBlocks) {
  struct Map {
    int event;
    std::vector<std::uint8_t> values;
    PhraseBlock block;
    int phrases;  // distinct entries the map reaches
  };
  const Map maps[] = {
      {kScoreRemarkEvent, {ScoreRemarkMap.begin(), ScoreRemarkMap.end()}, kScoreRemarkBlock, 128},
      {kClockRemarkEvent, {ClockRemarkMap.begin(), ClockRemarkMap.end()}, kClockRemarkBlock, 131},
      {kWeatherRemarkEvent, {WeatherRemarkMap.begin(), WeatherRemarkMap.end()},
       kWeatherRemarkBlock, 40},
  };
  for (const Map& map : maps) {
    std::set<int> entries;
    for (std::uint8_t value : map.values) {
      // A 0 would become variant -1 and entry -1, failing the lower bound.
      if (value == 0) continue;
      int entry = PhraseEntry(map.event, value - 1);
      EXPECT_GE(entry, map.block.first_entry) << map.event;
      EXPECT_LE(entry, map.block.last_entry) << map.event;
      entries.insert(entry);
    }
    // Together with the bounds, 128 and 131 distinct entries mean that the score and clock blocks
    // are filled completely; the weather map uses 40 of its block's 45.
    EXPECT_EQ(static_cast<int>(entries.size()), map.phrases) << map.event;
    for (int event = 1; event <= kLastPhraseEvent; ++event) {
      if (event == map.event) continue;
      for (int v = 0; v < PhraseRowOf(event).count; ++v) {
        int entry = PhraseEntry(event, v);
        EXPECT_TRUE(entry < map.block.first_entry || entry > map.block.last_entry)
            << event << " reaches " << entry;
      }
    }
  }
  // Nothing at 0-0 for the score remark; 1-0 is entries 800..803.
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(ScoreRemarkMap[static_cast<std::size_t>(v)], 0);
    // Slot 4 holds (0 + 49) % 128 + 1 = 50, so the entry is 751 + 49 = 800.
    EXPECT_EQ(PhraseEntry(kScoreRemarkEvent, ScoreRemarkMap[4u + static_cast<std::size_t>(v)] - 1),
              800 + v);
  }
  // A value above 47 would run past event 40's calls into event 42's, which start at entry 390.
  for (std::uint8_t value : StrikeGoalMap)
    EXPECT_LE(value, PhraseRowOf(kGoalEvent).count);
}

TEST(CommentaryPhrases, ScoreLines) {
  struct Case {
    int a, b, index;
  };
  // 2-1 is base 32 plus a lead of 1 x 4, so 36. 8-0 fails on the larger count and 6-6 on the
  // smaller.
  const Case cases[] = {{0, 0, 0}, {1, 0, 4}, {0, 1, 4}, {7, 0, 28}, {1, 1, 32}, {2, 1, 36},
                        {5, 5, 120}, {7, 5, 128}, {8, 0, -1}, {6, 6, -1}, {0, 8, -1}};
  std::set<int> seen;
  for (const Case& c : cases) EXPECT_EQ(ScoreLineIndex(c.a, c.b), c.index) << c.a << "-" << c.b;
  for (int hi = 0; hi <= kScoreLineHighest; ++hi)
    for (int lo = 0; lo <= hi && lo <= kScoreLineLowest; ++lo)
      EXPECT_TRUE(seen.insert(ScoreLineIndex(hi, lo)).second) << hi << "-" << lo;
  // The loops visit 33 lines, 8 + 7 + 6 + 5 + 4 + 3, and 33 x 4 = 132.
  EXPECT_EQ(static_cast<int>(seen.size()) * 4, kScoreLineSlots);
}

}  // namespace
