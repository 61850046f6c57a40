// The commentary engine: the chance gate, the choice of a phrase's variant
// by its use counts, the speech channels' queueing rules, and what no sound
// means for all of them.
#include "session/commentary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "host/crt/crt.h"
#include "records/commentary_phrases.h"
#include "session/commentary_test_support.h"

namespace {

// The variant rand() would pick among `ties` least-used ones after `seed`.
std::int32_t TieBreak(unsigned seed, std::int32_t ties) {
  // Seeding twice leaves the generator where it started, so the first draw inside the call under
  // test is the one already read here. Both sides then use the same remainder.
  crt::srand(seed);
  const std::int32_t r = crt::rand() % ties;
  crt::srand(seed);
  return r;
}

// All events share one usage area. The event's start offset makes the returned pointer indexable
// by variant number, from 0.
std::uint8_t* CountersOf(std::uint8_t* counts, std::int32_t event) {
  return counts + PhraseCounterStart[static_cast<std::size_t>(event)];
}

TEST(ChanceGate, APercentagePassesTheDrawsUpToItself) {
  // The gate compares with "at or below", so 25 percent passes the 26 draws from 0 to 25, and a
  // chance of 0 still passes a draw of 0.
  struct Case {
    std::int32_t event, chance_class, percent;
  } const cases[] = {
      {29, 1, 25}, {11, 1, 25}, {7, 2, 50}, {56, 1, 33}, {32, 2, 90},
      {180, 2, 95}, {182, 1, 0}, {183, 3, 0}, {1, 1, 100}, {40, 3, 100},
  };
  for (const Case& c : cases) {
    for (std::int32_t r = 0; r < 100; ++r)
      EXPECT_EQ(PassesChanceGate(c.event, c.chance_class, r), r <= c.percent)
          << "event " << c.event << " class " << c.chance_class << " draw " << r;
  }
}

TEST(ChanceGate, EventsAndClassesOutsideTheTablesNeverPass) {
  // Draw 0 passes even a 0 percent chance, so a refusal here can come only from the range checks.
  // Event 183 is still in range and 184 is the first one past it.
  for (const std::int32_t event : {0, -1, 184, 1000})
    EXPECT_FALSE(PassesChanceGate(event, 1, 0)) << event;
  for (const std::int32_t chance_class : {0, 4, -1})
    EXPECT_FALSE(PassesChanceGate(1, chance_class, 0)) << chance_class;
}

TEST(PickPhraseVariant, TheLeastUsedVariantIsChosenAndCounted) {
  std::uint8_t counts[kPhraseUsageAreaBytes] = {};
  std::uint8_t* c = CountersOf(counts, 2);  // 20 variants
  std::fill(c, c + 20, std::uint8_t{5});
  c[13] = 2;
  c[17] = 3;
  EXPECT_EQ(PickPhraseVariant(counts, 2), 13);
  EXPECT_EQ(c[13], 3);
  // Now 13 and 17 share the least use: rand decides between them in order.
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    // A pick raises the chosen counter, so each seed works on its own copy; otherwise the tie
    // between 13 and 17 would be gone after the first round.
    std::uint8_t copy[kPhraseUsageAreaBytes];
    std::copy(std::begin(counts), std::end(counts), copy);
    const std::int32_t r = TieBreak(seed, 2);
    // Tied variants are numbered in rising order: remainder 0 means 13 and remainder 1 means 17.
    EXPECT_EQ(PickPhraseVariant(copy, 2), r == 0 ? 13 : 17) << seed;
  }
  // Nothing outside the event's own counters moved.
  EXPECT_EQ(std::accumulate(std::begin(counts), std::end(counts), 0), 18 * 5 + 3 + 3);
}

TEST(PickPhraseVariant, WornOutVariantsStartAfreshFromTheOneChosen) {
  std::uint8_t counts[kPhraseUsageAreaBytes] = {};
  std::uint8_t* c = CountersOf(counts, 84);  // four variants
  // With every variant at 63, the counters are cleared before the new use is counted, leaving 1
  // for the chosen variant and 0 for the other three.
  std::fill(c, c + 4, std::uint8_t{63});
  const std::int32_t variant = PickPhraseVariant(counts, 84);
  ASSERT_GE(variant, 0);
  for (int v = 0; v < 4; ++v) EXPECT_EQ(c[v], v == variant ? 1 : 0) << v;
  // At 62 all alike the choice only counts on.
  std::fill(c, c + 4, std::uint8_t{62});
  // The clearing waits until the least-used counter itself stands at 63. From 62 the chosen one
  // simply rises to 63.
  const std::int32_t next = PickPhraseVariant(counts, 84);
  EXPECT_EQ(c[next], 63);
}

class MappedVariants : public CommentaryTest {};

TEST_F(MappedVariants, TheScoreRemarkSaysNothingAtNilNilAndItsLineOtherwise) {
  Match.TeamScore[0] = Match.TeamScore[1] = 0;
  EXPECT_EQ(PickPhraseVariant(counts_, kScoreRemarkEvent), -1);
  Match.TeamScore[0] = 1;
  // The line's counters lie past the event's own four, among those of the
  // events after it: the score lines count in them.
  std::uint8_t* const own = CountersOf(counts_, kScoreRemarkEvent);
  const std::int32_t first = PickPhraseVariant(counts_, kScoreRemarkEvent);
  EXPECT_EQ(std::accumulate(own, own + 4, 0), 1) << "the nil-nil choice was counted, silent or not";
  EXPECT_EQ(std::accumulate(own + 4, own + 8, 0), 1);
  // The returned variant is a position in the mapped lines, where 49 corresponds to the fifth
  // counter from this event's start; variant 50 would be counted in own[5].
  EXPECT_EQ(own[4 + first - 49], 1);
  for (int k = 0; k < 8; ++k) {
    const std::int32_t entry = PhraseEntry(kScoreRemarkEvent, PickPhraseVariant(counts_, kScoreRemarkEvent));
    EXPECT_GE(entry, 800);
    EXPECT_LE(entry, 803);
  }
  // A second leg's first-leg goals are not this match's.
  settings_.FirstLegHomeGoals = 1;
  // The first-leg goal is taken off the score, so 1-0 with one home goal carried over is 0-0 for
  // this match and gives no line.
  EXPECT_EQ(PickPhraseVariant(counts_, kScoreRemarkEvent), -1);
  // Beyond 7-5 there is no line.
  settings_.FirstLegHomeGoals = 0;
  Match.TeamScore[0] = 8;
  EXPECT_EQ(PickPhraseVariant(counts_, kClockRemarkEvent), -1);
}

TEST_F(MappedVariants, TheStrikeGoalSpeaksGoalCallsThroughItsMap) {
  for (int k = 0; k < 32; ++k) {
    const std::int32_t variant = PickPhraseVariant(counts_, kStrikeGoalEvent);
    // The map holds numbers counted from 1 while variants count from 0, hence the added 1.
    EXPECT_NE(std::find(StrikeGoalMap.begin(), StrikeGoalMap.end(), variant + 1), StrikeGoalMap.end())
        << variant;
  }
}

TEST_F(MappedVariants, TheWeatherChoosesItsBlockAndTheFineDayOnlyInTheDry) {
  for (std::uint8_t weather = 0; weather < kWeatherCount; ++weather) {
    settings_.Weather = weather;
    const std::int32_t variant = PickPhraseVariant(counts_, kWeatherRemarkEvent);
    // Each weather owns four consecutive variants: weather 2 must give one of 8 to 11.
    EXPECT_GE(variant, 4 * weather) << int{weather};
    EXPECT_LT(variant, 4 * weather + 4) << int{weather};
    const std::int32_t fine = PickPhraseVariant(counts_, kFineDayEvent);
    if (weather == 0) {
      EXPECT_GE(fine, 0);
    } else {
      EXPECT_EQ(fine, -1) << int{weather};
    }
  }
}

class Queueing : public CommentaryTest {};

TEST_F(Queueing, APendingItemIsReplacedOnlyByAHigherOrTheHighestPriority) {
  // An empty channel takes any priority. From then on a newcomer needs a higher one than the
  // waiting phrase, except that priority 3 also replaces another 3.
  EXPECT_EQ(QueuePhrase(Live(), 1, 2), 1);
  EXPECT_EQ(QueuePhrase(Live(), 5, 1), 0) << "1 under a waiting 2";
  EXPECT_EQ(QueuePhrase(Live(), 5, 2), 0) << "2 under a waiting 2";
  EXPECT_EQ(Live().PendingEvent, 1);
  EXPECT_EQ(QueuePhrase(Live(), 6, 3), 1);
  EXPECT_EQ(QueuePhrase(Live(), 9, 3), 1) << "3 always replaces";
  EXPECT_EQ(Live().PendingEvent, 9);
  EXPECT_EQ(Live().Priority, 3);
}

TEST_F(Queueing, EventsWithoutPhrasesAndEventsOutsideTheRangeAreNeverQueued) {
  // The first three events are in range but have no phrases; the rest lie outside 1 to 183. Both
  // routes are tried, straight into the queue and through SayEvent.
  for (const std::int32_t event : {7, 12, 142, 0, 184, -5, 1000}) {
    EXPECT_EQ(QueuePhrase(Live(), event, 3), 0) << event;
    SayEvent(event, 3, 1);
    EXPECT_EQ(Live().PendingEvent, 0) << event;
  }
  // A name event has no phrase row but speaks a sample.
  Match.BallHolder = &Match.MatchPlayers[3];
  EXPECT_EQ(QueuePhrase(Live(), 180, 3), 1);
}

TEST_F(Queueing, AHolderWithoutANameRecordingHasNoNameToSpeak) {
  MatchTeams.MatchSquads[14].slot = 3;
  Match.BallHolder = &Match.MatchPlayers[14];
  // The sample number is built from the squad slot and not from the record's index: record 14 in
  // slot 3 gives 19.
  EXPECT_EQ(MapEventToSample(181), 16 + 3);
  MatchTeams.MatchSquads[14].slot = 22;  // no squad slot
  EXPECT_EQ(MapEventToSample(181), -1);
  // The record right after the last player belongs to neither side, so it has no name sample.
  Match.BallHolder = &Match.MatchPlayers[Match.PlayerCount];  // the referee
  EXPECT_EQ(MapEventToSample(180), -1);
  Match.BallHolder = nullptr;
  EXPECT_EQ(MapEventToSample(182), -1);
  MatchTeams = MatchSquadBlock{};
}

TEST_F(Queueing, AGoalStraightFromAKickTimerStillRunningIsTheStrikeCall) {
  CommentaryEngine.GoalPending = 1;
  CommentaryTriggers.Previous.KickTimer = 4;
  SayEvent(kGoalEvent, 3, 0);
  EXPECT_EQ(Live().PendingEvent, kStrikeGoalEvent);
  EXPECT_EQ(CommentaryEngine.GoalPending, 0) << "the call is made: nothing waits";
  // Clearing the channel keeps the strike call queued above from being mistaken for the result of
  // the second goal.
  Hush();
  CommentaryTriggers.Previous.KickTimer = 0;
  CommentaryEngine.GoalPending = 1;
  SayEvent(kGoalEvent, 3, 0);
  EXPECT_NE(Live().PendingEvent, kStrikeGoalEvent);
  EXPECT_EQ(CommentaryEngine.GoalPending, 1);
}

TEST_F(Queueing, AKeepersSaveOfASoftBallIsLeftToTheCrowd) {
  CommentaryTriggers.Previous.BallVelocity[0] = 20000;
  // The speed is the larger part plus half the smaller: 27500 here is too soft for a remark, while
  // two parts of 20000 give 30000 and get one.
  CommentaryTriggers.Previous.BallVelocity[2] = 15000;  // 20000 + 15000 - 7500
  SayEvent(50, 2, 1);
  EXPECT_EQ(Live().PendingEvent, 0);
  CommentaryTriggers.Previous.BallVelocity[2] = 20000;  // 30000
  crt::srand(1);
  SayEvent(50, 2, 1);
  EXPECT_TRUE(Live().PendingEvent == 50 || Live().PendingEvent == 98) << Live().PendingEvent;
}

TEST_F(Queueing, ADeepThrowInIsTheThrowFromTheThrowersOwnQuarter) {
  struct Case {
    std::int16_t team, x;
    std::int32_t event;
  } const cases[] = {
      {0, 22000, 4}, {0, 20000, 3}, {1, 7000, 4}, {1, 8000, 3},
  };
  for (const Case& c : cases) {
    // Without this the phrase queued by the previous case could still be waiting and hide the
    // result of this one.
    Hush();
    Match.PossessionTeam = c.team;
    Ball.BallState.position.x = c.x;
    SayEvent(3, 1, 1);
    EXPECT_EQ(Live().PendingEvent, c.event) << "team " << c.team << " at " << c.x;
  }
}

// Without sound the use counts belong to nobody: no path queues, none picks
// a variant, and none touches a count.
TEST_F(Queueing, WithoutMatchAudioNothingIsQueuedOrCounted) {
  AudioBanks.MatchAudioEnabled = 0;
  // With the pointer null, any path that counted a use would have to write through it. The test's
  // own array is zeroed as well, so a stray write there would show in the final count.
  AudioBanks.PhraseUseCounts = nullptr;
  std::fill(std::begin(counts_), std::end(counts_), std::uint8_t{0});
  crt::srand(7);
  SayEvent(1, 3, 1);
  SayEvent(kGoalEvent, 3, 1);
  QueueTwoPartPhrase(72, 163, 3);
  EXPECT_EQ(QueuePhrase(CommentaryEngine.ReplayCommentaryChannel, 124, 3), 0);
  CommentOnHalfTimeScore();
  EXPECT_EQ(Live().PendingEvent, 0);
  EXPECT_EQ(Live().TwoPartState, 0);
  EXPECT_EQ(CommentaryEngine.ReplayCommentaryChannel.PendingEvent, 0);
  EXPECT_EQ(std::count(std::begin(counts_), std::end(counts_), 0), kPhraseUsageAreaBytes);
}

TEST(RandomBelow, ScalesTheGeneratorsRange) {
  crt::srand(11);
  for (int k = 0; k < 200; ++k) {
    const std::int32_t r = RandomBelow(7);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 7);
  }
  // An empty range gives 0, so a caller gets a defined value without any division.
  EXPECT_EQ(RandomBelow(0), 0);
  crt::srand(11);
  const int raw = crt::rand();
  crt::srand(11);
  // The multiplication binds tighter than the shift, so this is the raw draw times the limit over
  // 32768: a draw of 16384 would give 50.
  EXPECT_EQ(RandomBelow(100), raw * 100 >> 15);
}

}  // namespace
