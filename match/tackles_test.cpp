/*
 * Checks the contact rules by standing records in the shared global match state, calling one
 * function and reading the globals back. The order runs from the referee's verdict through body
 * checks and slides to winning the ball. Many tests compare the random state before and after a
 * call, because the number of draws taken is part of the behaviour: peers that draw differently
 * fall out of step. Seeded tests set the generator just before the call, so their expected values
 * follow from the first draws of that seed.
 */
#include "match/tackles.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "match/ball_stage.h"
#include "match/clip_choice.h"
#include "match/contact_tuning.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/random_draws_test_support.h"

namespace {

// The presentation hooks set in the fixture's constructor capture nothing, so what they record has
// to go to variables at this scope. They outlive a test, and the constructor empties them.
std::vector<std::int32_t> g_sounds;
std::vector<std::int32_t> g_crowd;
// The first draws a seed gives.
std::vector<std::int32_t> FirstDraws(std::uint8_t seed, int n) {
  // The generator is shared with the code under test, so its state is put back after the peek.
  // Without that, looking at the draws would itself move the stream on.
  const MatchRandomBlock saved = MatchRandom;
  SeedRandom(seed);
  std::vector<std::int32_t> draws;
  for (int i = 0; i < n; ++i) draws.push_back(NextRandom());
  MatchRandom = saved;
  return draws;
}

// The globals outlive a test, while the fixture is built anew for each one, so a clean start
// depends on the constructor. Tests that loop over several cases must reset for themselves
// whatever an earlier case has left behind.
class TacklesTest : public ::testing::Test, public MatchFixture {
 protected:
  TacklesTest() {
    FoulState = FoulStateBlock{};
    CardScene = CardSceneBlock{};
    SlideMarkRing = SlideMarksBlock{};
    Kicks = KicksBlock{};
    PlayerMovement = PlayerMovementBlock{};
    Pitch = PitchDimensionsBlock{};
    // Reach and kick speed come from this tuning. The velocities expected further down use a
    // tackle kick speed of 96, to which a slider's own speed is added.
    SetContactTuning();
    settings_.MatchOption0 = 1;
    // Strictness enters the advantage as 100 >> 4 = 6, giving 18 ticks for a foul from behind and
    // 26 for a tackle. With a foul rate of 0 the judgement thresholds are the bare 192, 128 and
    // 256.
    settings_.RefereeStrictness = 100;
    settings_.RefereeFoulRate = 0;
    g_sounds.clear();
    g_crowd.clear();
    MatchPresentation.QueueSoundEffect = [](std::int32_t effect, std::int32_t) {
      g_sounds.push_back(effect);
    };
    MatchPresentation.PlayCrowdReaction = [](std::int32_t sample, std::int32_t, std::int32_t,
                                             std::int32_t) { g_crowd.push_back(sample); };
    // The ball must lie strictly inside the pitch or CheckBodyCollisions returns at once. Here it
    // is also 3000 away from the colliding pair, well out of anybody's reach.
    Ball.BallState.position = {14000, 0, 12000};
  }

  // The default facing of (4096, 0) is a full unit along +x, so a lower x is behind the player and
  // a higher x in front of him. Energy 20000 lies above the 4096 below which a victim pays
  // nothing, and clip 41 is not the stumble that stops a checker.
  PlayerRecord& Put(int index, Point3 at, std::int16_t cos = 4096, std::int16_t sin = 0) {
    PlayerRecord& p = PlaceRecord(index, at, cos, sin);
    p.origin = at;
    p.action_class = ACTION_RUN_TO_TARGET;
    p.clip = 41;
    p.energy = 20000;
    return p;
  }

  // A checker of team 1 (record 15) running into record 5 of team 0 from
  // behind, or (team 0 checker) record 5 running into record 15.
  struct Pair {
    PlayerRecord* checker;
    PlayerRecord* victim;
  };
  // Both stand at z 9000 and face +x, with the victim 100 ahead, so with fouls on the referee sees
  // it from behind and takes no draw. The odd velocity of -21 is there to show how halving rounds.
  // Calling this again restores the pair's energy, clip and velocity, which the looping tests rely
  // on.
  Pair Collision(int checker_team) {
    PlayerRecord& a = Put(checker_team == 1 ? 15 : 5, {14000, 0, 9000});
    PlayerRecord& b = Put(checker_team == 1 ? 5 : 15, {14100, 0, 9000});
    a.velocity = {40, 0, -21};
    a.action_class = ACTION_SLIDE;
    a.clip = 52;
    a.tackling = 100;
    if (checker_team == 1) {
      // CheckBodyCollisions reads the half opposite to the checker's team number, so one pair of
      // nearest fields is enough for each side.
      a.nearest_team0 = b.index;
      a.nearest_team0_distance = 100;
    } else {
      a.nearest_team1 = b.index;
      a.nearest_team1_distance = 100;
    }
    return {&a, &b};
  }
};

// ---- The referee ----------------------------------------------------------

TEST_F(TacklesTest, AFoulFromBehindIsGivenWithoutADraw) {
  // Seen from the victim the offender lies at (-200, 50), a forward part of about -3974 of 4096,
  // which is below the limit of -2896. That branch returns before the offender's action is looked
  // at, so a tackler and a runner get the same verdict.
  for (std::int16_t offender_class : {ACTION_TACKLE, ACTION_RUN_TO_TARGET}) {
    for (std::int32_t kind : {1, 2}) {
      FoulState = FoulStateBlock{};
      PlayerRecord& victim = Put(4, {10000, 0, 9000});  // facing +x
      PlayerRecord& offender = Put(14, {9800, 0, 9050});
      offender.action_class = offender_class;
      const MatchRandomBlock before = MatchRandom;
      JudgeFoul(offender, victim, kind);
      EXPECT_EQ(DrawsSince(before), 0);
      EXPECT_EQ(FoulState.FoulKind, kind);
      EXPECT_EQ(FoulState.AdvantageTimer, 24 - (100 >> 4));
      EXPECT_EQ(FoulState.FoulPlacePlayer, &victim);
      EXPECT_EQ(Match.FoulingPlayer, &offender);
      EXPECT_EQ(CardScene.Offender, &offender);
      EXPECT_EQ(CardScene.Other, &victim);
      EXPECT_EQ(Match.RestartSpot.x, 10000);
      EXPECT_EQ(Match.RestartSpot.z, 9000);
    }
  }
}

// The offender stands in front of the victim, where a judgement that got past the gate would have
// to draw. Zero draws therefore show that the gate itself stopped it, and not merely a lenient
// verdict.
TEST_F(TacklesTest, SomeChallengesAreNeverJudged) {
  // A referee who gives everything, so that only the gate stops him.
  settings_.RefereeFoulRate = 600;
  struct Case {
    const char* name;
    std::function<void(PlayerRecord& offender, PlayerRecord& victim)> set;
  };
  const Case cases[] = {
      {"fouls off", [this](PlayerRecord&, PlayerRecord&) { settings_.MatchOption0 = 0; }},
      {"team-mates", [](PlayerRecord& o, PlayerRecord&) { o.team = 0; }},
      {"penalty running", [](PlayerRecord&, PlayerRecord&) { Match.PenaltyTimer = 3; }},
      {"offender holds the ball", [](PlayerRecord& o, PlayerRecord&) { Match.BallHolder = &o; }},
      {"offender held it last tick",
       [](PlayerRecord& o, PlayerRecord&) { Match.PreviousBallHolder = &o; }},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the gates that an earlier case closed are opened again
    // before the next one closes its own.
    settings_.MatchOption0 = 1;
    Match.PenaltyTimer = 0;
    Match.BallHolder = Match.PreviousBallHolder = nullptr;
    PlayerRecord& victim = Put(4, {10000, 0, 9000});
    PlayerRecord& offender = Put(14, {10200, 0, 9000});  // in front of him
    offender.action_class = ACTION_TACKLE;
    c.set(offender, victim);
    const MatchRandomBlock before = MatchRandom;
    JudgeFoul(offender, victim, 1);
    EXPECT_EQ(DrawsSince(before), 0) << c.name;
    EXPECT_EQ(FoulState.FoulKind, FOUL_NONE) << c.name;
    EXPECT_EQ(Match.FoulingPlayer, nullptr) << c.name;
  }
}

TEST_F(TacklesTest, AChallengeFromTheFrontTakesItsDrawsWhateverTheVerdict) {
  // Judgement 600 gives every foul, -300 none. The offender's own penalty
  // area is the one that counts: team 0 defends the goal at PitchLength.
  struct Case {
    std::int16_t offender_class;
    std::int16_t victim_x;
    std::int16_t judgement;
    bool given;
    // One draw for the main judgement, one more when the offender is tackling and one more outside
    // his area. A tackle at x 14000 takes all three, a runner at x 27000 just one.
    int draws;
  };
  // A draw is masked to 0..511. Judgement 600 puts the lowest threshold at 728, above every draw,
  // and -300 puts the highest one used here at -44, below every draw. The verdicts are thus
  // certain without a chosen seed.
  const Case cases[] = {
      {ACTION_TACKLE, 14000, 600, true, 3},
      {ACTION_TACKLE, 27000, 600, true, 2},
      {ACTION_RUN_TO_TARGET, 14000, 600, true, 2},
      {ACTION_RUN_TO_TARGET, 27000, 600, true, 1},
      {ACTION_RUN_TO_TARGET, 1000, 600, true, 2},  // the other side's area
      {ACTION_TACKLE, 14000, -300, false, 3},
      {ACTION_TACKLE, 27000, -300, false, 2},
      {ACTION_RUN_TO_TARGET, 27000, -300, false, 1},
  };
  for (const Case& c : cases) {
    FoulState = FoulStateBlock{};
    settings_.RefereeFoulRate = c.judgement;
    PlayerRecord& victim = Put(14, {c.victim_x, 0, 9216});
    PlayerRecord& offender = Put(4, {static_cast<std::int16_t>(c.victim_x + 200), 0, 9216});
    offender.action_class = c.offender_class;
    const MatchRandomBlock before = MatchRandom;
    JudgeFoul(offender, victim, 2);
    EXPECT_EQ(DrawsSince(before), c.draws) << c.victim_x << " " << c.offender_class;
    EXPECT_EQ(FoulState.FoulKind, c.given ? 2 : 0) << c.victim_x << " " << c.offender_class;
    // The last judgement to give the foul sets the advantage.
    if (c.given) {
      EXPECT_EQ(FoulState.AdvantageTimer, 1);
    }
  }
}

TEST_F(TacklesTest, ATackleSeenButNotConfirmedPlaysALongerAdvantage) {
  // Judgement 200 outside the area: the tackle test passes below 392, the
  // second judgement below 328. A seed whose draws fall between the two
  // leaves the tackle's advantage of 32 - (strictness >> 4).
  int seed = 0;
  // The seed is a byte, so 256 tries cover all of them. Searching for one by its draws keeps the
  // test independent of particular generator values, and the assertion below stops it if no seed
  // fits.
  for (; seed < 256; ++seed) {
    const auto d = FirstDraws(static_cast<std::uint8_t>(seed), 2);
    if ((d[0] & 0x1FF) < 392 && (d[1] & 0x1FF) >= 328) break;
  }
  ASSERT_LT(seed, 256);
  settings_.RefereeFoulRate = 200;
  PlayerRecord& victim = Put(14, {14000, 0, 9216});
  PlayerRecord& offender = Put(4, {14200, 0, 9216});
  offender.action_class = ACTION_TACKLE;
  SeedRandom(static_cast<std::uint8_t>(seed));
  // The tackler is in front, so the first draw goes to the tackle test and registers the foul. The
  // second fails the main judgement, which leaves the timer at 26 instead of overwriting it with
  // 1.
  JudgeFoul(offender, victim, 2);
  EXPECT_EQ(FoulState.FoulKind, 2);
  EXPECT_EQ(FoulState.AdvantageTimer, 32 - (100 >> 4));
}

TEST_F(TacklesTest, InsideTheAreaTheRefereeGivesMore) {
  // A draw between judgement + 128 and judgement + 256 is a foul only in
  // the offender's own area.
  int seed = 0;
  // The offender is running, not tackling, so the first draw belongs to the main judgement. With a
  // foul rate of 0 a value such as 200 passes the area's limit of 256 and fails the 128 used
  // elsewhere.
  for (; seed < 256; ++seed) {
    const auto d = FirstDraws(static_cast<std::uint8_t>(seed), 1);
    if ((d[0] & 0x1FF) >= 128 && (d[0] & 0x1FF) < 256) break;
  }
  ASSERT_LT(seed, 256);
  for (std::int16_t x : {27000, 14000}) {
    FoulState = FoulStateBlock{};
    PlayerRecord& victim = Put(14, {x, 0, 9216});
    PlayerRecord& offender = Put(4, {static_cast<std::int16_t>(x + 200), 0, 9216});
    // Seeding anew for each place gives both judgements the same draw, so the place alone decides
    // between them.
    SeedRandom(static_cast<std::uint8_t>(seed));
    JudgeFoul(offender, victim, 2);
    EXPECT_EQ(FoulState.FoulKind, x == 27000 ? 2 : 0) << x;
  }
}

// ---- Body contact ---------------------------------------------------------

TEST_F(TacklesTest, BodyContactFellsAndTiresWithOrWithoutFouls) {
  for (std::uint8_t fouls : {0, 1}) {
    for (int team : {1, 0}) {
      FoulState = FoulStateBlock{};
      Match.FoulingPlayer = nullptr;
      CardScene = CardSceneBlock{};
      g_sounds.clear();
      g_crowd.clear();
      settings_.MatchOption0 = fouls;
      auto [checker, victim] = Collision(team);
      // Each checker comes round twice, once with fouls off and once with them on, and his count
      // would otherwise carry over.
      Match.PlayerMatchStats[checker->index] = {};
      CheckBodyCollisions(*checker);
      EXPECT_EQ(victim->clip, 128) << int(fouls) << team;
      // The loss is 2048, 4096 or 8192 by the draws, so this test asks only that some energy went;
      // the exact amounts are followed from seeds in the next test.
      EXPECT_LT(victim->energy, 20000) << int(fouls) << team;
      EXPECT_EQ(checker->velocity.x, 20);
      // The shift rounds down: -21 >> 1 is -11, where a division by 2 would give -10.
      EXPECT_EQ(checker->velocity.z, -11);  // halved by shift
      EXPECT_EQ(Match.PlayerMatchStats[checker->index].challenges_won, 1);
      EXPECT_EQ(g_sounds, std::vector<std::int32_t>{7});
      if (fouls) {
        // The checker came from behind: a foul, and the crowd waits for it.
        EXPECT_EQ(FoulState.FoulKind, team == 1 ? 1 : 2);
        EXPECT_EQ(Match.FoulingPlayer, checker);
        // BodyCheck asks the referee first and the crowd last, so a foul registered in the same
        // call already keeps the crowd quiet.
        EXPECT_TRUE(g_crowd.empty());
      } else {
        EXPECT_EQ(FoulState.FoulKind, FOUL_NONE);
        EXPECT_EQ(Match.FoulingPlayer, nullptr);
        EXPECT_EQ(CardScene.Offender, nullptr);
        EXPECT_EQ(g_crowd, std::vector<std::int32_t>{15});
      }
    }
  }
}

TEST_F(TacklesTest, TheVictimsEnergyLossFollowsTheCheckersTackling) {
  // A good tackler of team 1 mostly costs 2048; one of team 0 mostly more.
  settings_.MatchOption0 = 0;
  // With tackling 220 a team-1 checker has the limit 256 - 220 = 36, so a low byte of 37 to 255
  // costs just 2048. For team 0 the limit is 220 itself, and only 221 to 255 costs that little.
  for (int team : {1, 0}) {
    for (std::int16_t tackling : {40, 220}) {
      for (int seed = 0; seed < 32; ++seed) {
        auto [checker, victim] = Collision(team);
        checker->tackling = tackling;
        // With fouls off JudgeFoul returns before drawing, so the seed's first draw decides the
        // light loss and the second, if it is taken, chooses between 4096 and 8192. For team 0 the
        // fall clip is chosen first, and the forecast holds because that choice takes no draw
        // here.
        const auto d = FirstDraws(static_cast<std::uint8_t>(seed), 2);
        const std::int32_t light_above = team == 1 ? 256 - tackling : tackling;
        std::int32_t loss = 2048;
        if ((d[0] & 255) <= light_above) loss = d[1] < 32767 - 16 * tackling ? 4096 : 8192;
        SeedRandom(static_cast<std::uint8_t>(seed));
        CheckBodyCollisions(*checker);
        EXPECT_EQ(victim->energy, 20000 - loss) << team << " " << tackling << " " << seed;
      }
    }
  }
}

TEST_F(TacklesTest, AVictimWithLittleEnergyLosesNoneAndDrawsNothing) {
  settings_.MatchOption0 = 0;
  for (int team : {1, 0}) {
    auto [checker, victim] = Collision(team);
    // Exactly 4096 is the highest energy that is spared, since a loss needs more than that. The
    // player still falls; he is only excused the cost and its draws.
    victim->energy = 4096;
    const MatchRandomBlock before = MatchRandom;
    CheckBodyCollisions(*checker);
    EXPECT_EQ(victim->energy, 4096);
    EXPECT_EQ(victim->clip, 128);
    EXPECT_EQ(DrawsSince(before), 0);  // injuries are off: the fall draws nothing
  }
}

TEST_F(TacklesTest, TheFallClipSeesTheEnergyOfItsSide) {
  // The injury chance of the fall clip grows as the energy falls. A team-1
  // checker's victim is tired first and then falls; a team-0 checker's
  // victim falls first. Each is compared with the two steps made by hand
  // from the same seed.
  settings_.MatchOption0 = 0;
  // With this option set the clip choice can depend on energy and may draw for itself. Swapping
  // the two steps could then change the clip, the energy loss and the state of the generator.
  settings_.MatchOption1 = 1;
  for (int team : {1, 0}) {
    for (int seed = 0; seed < 8; ++seed) {
      auto [checker, victim] = Collision(team);
      const std::int32_t light_above = team == 1 ? 256 - checker->tackling : checker->tackling;
      SeedRandom(static_cast<std::uint8_t>(seed));
      CheckBodyCollisions(*checker);
      // The results are copied out here because the second Collision below sets up the same two
      // records again, which wipes the victim's clip and energy.
      const std::int16_t clip = victim->clip;
      const std::int16_t energy = victim->energy;
      const MatchRandomBlock after = MatchRandom;

      auto fresh = Collision(team);
      SeedRandom(static_cast<std::uint8_t>(seed));
      PlayerRecord& v = *fresh.victim;
      auto tire = [&] {
        std::int32_t loss = 2048;
        if ((NextRandom() & 255) <= light_above)
          loss = NextRandom() < 32767 - 16 * checker->tackling ? 4096 : 8192;
        v.energy = static_cast<std::int16_t>(v.energy - loss);
      };
      std::int16_t expected_clip = 0;
      if (team == 1) {
        tire();
        expected_clip = ChooseInjuryClip(v);
      } else {
        expected_clip = ChooseInjuryClip(v);
        tire();
      }
      EXPECT_EQ(clip, expected_clip) << team << " " << seed;
      EXPECT_EQ(energy, v.energy) << team << " " << seed;
      // Equal generator states show that the call took as many draws as the two steps by hand.
      // Matching clip and energy alone would not prove that.
      EXPECT_TRUE(SameRandomState(after, MatchRandom)) << team << " " << seed;
    }
  }
}

TEST_F(TacklesTest, SomePlayersAreNeverBumped) {
  settings_.MatchOption0 = 0;
  struct Case {
    const char* name;
    std::function<void(PlayerRecord& checker, PlayerRecord& victim)> set;
  };
  // The out-of-reach case moves the victim but leaves the stored distance at 100, so it relies on
  // UpdateNearestPlayers bringing the stored values up to date before the reach is compared. The
  // off-pitch cases put a coordinate exactly on a line, 0, 28672 or 18432, because the pitch test
  // is strict and a point on the line counts as outside.
  const Case cases[] = {
      {"out of reach", [](PlayerRecord&, PlayerRecord& v) { v.position.x = 14000 + 320; }},
      {"victim off the pitch", [](PlayerRecord&, PlayerRecord& v) { v.position.z = 0; }},
      {"hurdling", [](PlayerRecord&, PlayerRecord& v) { v.action_class = ACTION_HURDLE; }},
      {"sliding", [](PlayerRecord&, PlayerRecord& v) { v.action_class = ACTION_SLIDE; }},
      {"tackling", [](PlayerRecord&, PlayerRecord& v) { v.action_class = ACTION_TACKLE; }},
      {"the goalkeeper",
       [this](PlayerRecord& c, PlayerRecord&) {
         // The keeper takes the victim's own place, within reach and on the pitch, so that being
         // the spared record is what protects him.
         Put(0, {14100, 0, 9000});
         c.nearest_team0 = 0;
       }},
      {"an advantage running", [](PlayerRecord&, PlayerRecord&) { FoulState.AdvantageTimer = 5; }},
      {"a restart", [](PlayerRecord&, PlayerRecord&) { Match.RestartCode = RESTART_THROW_IN; }},
      {"checker off the pitch", [](PlayerRecord& c, PlayerRecord&) { c.position.x = 28672; }},
      {"ball off the pitch",
       [](PlayerRecord&, PlayerRecord&) { Ball.BallState.position.z = 18432; }},
      {"checker stumbling", [](PlayerRecord& c, PlayerRecord&) { c.clip = 56; }},
      {"checker holds the ball", [](PlayerRecord& c, PlayerRecord&) { Match.BallHolder = &c; }},
  };
  for (const Case& c : cases) {
    FoulState = FoulStateBlock{};
    Match.RestartCode = RESTART_NONE;
    Match.BallHolder = nullptr;
    Ball.BallState.position = {14000, 0, 12000};
    g_sounds.clear();
    auto [checker, victim] = Collision(1);
    c.set(*checker, *victim);
    // Energy is compared for every record, not just the victim, so that knocking over some other
    // player by mistake shows up too.
    std::int16_t energy[kMatchRecordCount];
    for (int k = 0; k < kMatchRecordCount; ++k) energy[k] = Match.MatchPlayers[k].energy;
    const MatchRandomBlock before = MatchRandom;
    CheckBodyCollisions(*checker);
    for (int k = 0; k < kMatchRecordCount; ++k)
      EXPECT_EQ(Match.MatchPlayers[k].energy, energy[k]) << c.name << " record " << k;
    EXPECT_TRUE(g_sounds.empty()) << c.name;
    EXPECT_EQ(checker->velocity.x, 40) << c.name;
    EXPECT_EQ(DrawsSince(before), 0) << c.name;
  }
}

TEST_F(TacklesTest, TheOpposingKeepersAreSparedOnBothSides) {
  settings_.MatchOption0 = 0;
  auto [checker, victim] = Collision(0);
  PlayerRecord& keeper = Put(Match.TeamBStart, {14100, 0, 9000});
  // Record 0 is covered among the cases above. For a team-0 checker the spared record is read from
  // Match.TeamBStart, so this side needs its own check.
  checker->nearest_team1 = Match.TeamBStart;
  CheckBodyCollisions(*checker);
  EXPECT_EQ(keeper.energy, 20000);
  EXPECT_EQ(keeper.clip, 41);
  EXPECT_TRUE(g_sounds.empty());
}

TEST_F(TacklesTest, InPracticeATeamMateInTheOtherHalfIsNotFelled) {
  // With twelve records the halves are 0..5 and 6..11: team 0's records
  // 6..10 stand in the half a team-0 checker bumps into.
  settings_.MatchOption0 = 0;
  Match.PlayerCount = 12;
  // Collision always pairs opponents, so the two team-mates are set up by hand here. BodyCheck
  // turns back at the team comparison, before any judging, slowing or sound.
  PlayerRecord& checker = Put(6, {14000, 0, 9000});
  PlayerRecord& mate = Put(7, {14100, 0, 9000});
  checker.nearest_team1 = 7;
  checker.nearest_team1_distance = 100;
  CheckBodyCollisions(checker);
  EXPECT_EQ(mate.energy, 20000);
  EXPECT_EQ(mate.clip, 41);
  EXPECT_TRUE(g_sounds.empty());
}

TEST_F(TacklesTest, APlayerAlreadyDownIsOnlyJudged) {
  for (std::int16_t down : {ACTION_FALL, ACTION_INJURED}) {
    FoulState = FoulStateBlock{};
    g_sounds.clear();
    auto [checker, victim] = Collision(1);
    victim->action_class = down;
    // This clip differs from the 41 given by Put and from the fall's 128, so a fall started afresh
    // would be noticed.
    victim->clip = 103;
    CheckBodyCollisions(*checker);
    EXPECT_EQ(FoulState.FoulKind, 1) << down;  // from behind
    EXPECT_EQ(victim->energy, 20000) << down;
    EXPECT_EQ(victim->clip, 103) << down;
    EXPECT_EQ(checker->velocity.x, 40) << down;
    EXPECT_TRUE(g_sounds.empty()) << down;
  }
}

TEST_F(TacklesTest, AFelledOrGroundedHolderLosesTheBall) {
  settings_.MatchOption0 = 0;
  // A dribbler is felled and a fallen player is merely judged, yet both branches meet at the
  // release of the ball. That release needs a nonzero KickFlag and the victim as holder.
  for (std::int16_t victim_class : {ACTION_DRIBBLE, ACTION_FALL}) {
    auto [checker, victim] = Collision(1);
    victim->action_class = victim_class;
    Match.BallHolder = victim;
    Match.KickFlag = 1;
    Match.PassReceiver = checker;
    CheckBodyCollisions(*checker);
    EXPECT_EQ(Match.KickFlag, 0) << victim_class;
    // The cleared receiver tells a real release from a mere reset of KickFlag.
    EXPECT_EQ(Match.PassReceiver, nullptr) << victim_class;
  }
}

TEST_F(TacklesTest, APendingFoulIsNotJudgedAgain) {
  auto [checker, victim] = Collision(1);
  PlayerRecord other;
  // A body check registers kind 1 or 2, so 3 would not survive a second judgement. The separate
  // victim record guards the rest of the pending foul in the same way.
  FoulState.FoulKind = 3;
  FoulState.FoulPlacePlayer = &other;
  CheckBodyCollisions(*checker);
  EXPECT_EQ(FoulState.FoulKind, 3);
  EXPECT_EQ(FoulState.FoulPlacePlayer, &other);
  EXPECT_LT(victim->energy, 20000);
  EXPECT_TRUE(g_crowd.empty());  // the crowd waits for the pending foul
}

// ---- Slides ---------------------------------------------------------------

TEST_F(TacklesTest, ASlideStaysOnTheGroundArea) {
  struct Case {
    std::uint8_t stadium;
    Point3 at;
    Point3 velocity;
    Point3 expected_at;
    Point3 expected_velocity;
  };
  // On a pitch of 28672 by 18432 the enclosed arena allows -512 to 29184 in x and -512 to 18944 in
  // z. Elsewhere the bounds are -3072 to 31744 and -2048 to 20480. A slider exactly on a bound
  // keeps his velocity, because only a position beyond it is pulled back and reversed.
  const Case cases[] = {
      {91, {-600, 0, 5000}, {-30, 0, 5}, {-512, 0, 5000}, {30, 0, 5}},
      {91, {29300, 0, 5000}, {30, 0, 5}, {29184, 0, 5000}, {-30, 0, 5}},
      {91, {5000, 0, -513}, {3, 0, -40}, {5000, 0, -512}, {3, 0, 40}},
      {91, {5000, 0, 18945}, {3, 0, 40}, {5000, 0, 18944}, {3, 0, -40}},
      {91, {-512, 0, 18944}, {-3, 0, 40}, {-512, 0, 18944}, {-3, 0, 40}},  // on the bounds
      {4, {-3000, 0, -2000}, {-30, 0, -40}, {-3000, 0, -2000}, {-30, 0, -40}},
      {4, {-3100, 0, 5000}, {-30, 0, 5}, {-3072, 0, 5000}, {30, 0, 5}},
      {4, {31800, 0, 5000}, {30, 0, 5}, {31744, 0, 5000}, {-30, 0, 5}},
      {4, {5000, 0, -2100}, {3, 0, -40}, {5000, 0, -2048}, {3, 0, 40}},
      {4, {5000, 0, 20500}, {3, 0, 40}, {5000, 0, 20480}, {3, 0, -40}},
  };
  for (const Case& c : cases) {
    settings_.Stadium = c.stadium;
    PlayerRecord& p = Put(4, c.at);
    p.velocity = c.velocity;
    // With the contact already marked as done no slide mark is laid. SlideStep does not add
    // velocity to position either, so a changed coordinate comes from the bounds alone.
    p.contact_done = 1;
    SlideStep(p);
    EXPECT_EQ(p.position.x, c.expected_at.x) << c.at.x << "," << c.at.z;
    EXPECT_EQ(p.position.z, c.expected_at.z) << c.at.x << "," << c.at.z;
    EXPECT_EQ(p.velocity.x, c.expected_velocity.x) << c.at.x << "," << c.at.z;
    EXPECT_EQ(p.velocity.z, c.expected_velocity.z) << c.at.x << "," << c.at.z;
  }
}

TEST_F(TacklesTest, ASlideLeavesOneMarkWhenItsClockPassesTheContactTime) {
  Clips.ContactTimes[52] = 1000;
  PlayerRecord& p = Put(4, {5000, 0, 5000});
  p.clip = 52;
  p.velocity = {30, 0, 0};
  // At 1000 the clock equals the contact time, which is not yet past it. The mark falls at 1100,
  // and contact_done keeps 1300 from laying a second one.
  for (std::int32_t clock : {900, 1000, 1100, 1300}) {
    p.clip_clock = clock;
    SlideStep(p);
    EXPECT_EQ(SlideMarkRing.SlideMarkCount, clock > 1000 ? 1 : 0) << clock;
  }
  EXPECT_EQ(p.contact_done, 1);
  EXPECT_EQ(SlideMarkRing.LastSlider, &p);
}

TEST_F(TacklesTest, MarksFillARingOf32AndTheNewestReplacesTheOldest) {
  PlayerRecord& p = Put(4, {5000, 0, 5000});
  p.velocity = {10, 0, 0};
  // The cursor starts at 31, so the first mark goes to entry 0. The 33rd wraps round to entry 0
  // again and replaces x 100 with 132, while the count stays at 32.
  for (int i = 0; i < 33; ++i) {
    p.position.x = static_cast<std::int16_t>(100 + i);
    LaySlideMark(p);
    EXPECT_EQ(SlideMarkRing.SlideMarkCursor, i % 32) << i;
    EXPECT_EQ(SlideMarkRing.SlideMarkCount, i < 32 ? i + 1 : 32) << i;
  }
  EXPECT_EQ(SlideMarkRing.SlideMarks[0].x, 132);
  EXPECT_EQ(SlideMarkRing.SlideMarks[1].x, 101);
  EXPECT_EQ(SlideMarkRing.SlideMarks[31].x, 131);
}

TEST_F(TacklesTest, AStillPlayerLeavesNoMark) {
  PlayerRecord& p = Put(4, {5000, 0, 5000});
  // Only movement along the ground counts. The return comes before the ring is touched, so the
  // cursor, the count and the last slider stay as they were.
  p.velocity = {0, 7, 0};
  LaySlideMark(p);
  EXPECT_EQ(SlideMarkRing.SlideMarkCount, 0);
  EXPECT_EQ(SlideMarkRing.LastSlider, nullptr);
}

TEST_F(TacklesTest, MarksAreKeptAsTheSceneShowsThePitch) {
  // In odd periods the pitch is shown turned round.
  struct Case {
    std::int16_t period;
    std::int16_t x, z, heading;
  };
  // A full turn is 4096 units: 63.43 degrees gives 721.75 and -116.57 gives -1326.25, both cut
  // towards zero. The turned place is the pitch size less the position, 28672 - 1000 = 27672 and
  // 18432 - 2000 = 16432.
  const Case cases[] = {
      {0, 1000, 2000, 721},     // atan2(20, 10)
      {1, 27672, 16432, -1326},  // atan2(-20, -10)
      {3, 27672, 16432, -1326},
  };
  for (const Case& c : cases) {
    Match.PeriodCode = c.period;
    PlayerRecord& p = Put(4, {1000, 0, 2000});
    p.velocity = {10, 0, 20};
    SlideMarkRing.SlideMarks[0].spare = 99;
    // With the cursor on the last entry the next mark lands in entry 0, the one that was just
    // given a stale spare word.
    SlideMarkRing.SlideMarkCursor = 31;
    LaySlideMark(p);
    const SlideMark& m = SlideMarkRing.SlideMarks[0];
    EXPECT_EQ(m.x, c.x) << c.period;
    EXPECT_EQ(m.z, c.z) << c.period;
    EXPECT_EQ(m.heading, c.heading) << c.period;
    EXPECT_EQ(m.spare, 0) << c.period;
  }
}

TEST_F(TacklesTest, MarksLaidInSnowCarryTheSnowWord) {
  for (std::uint8_t weather : {3, 8, 0, 2, 4}) {
    const bool snow = weather == 3 || weather == 8;
    settings_.Weather = weather;
    SlideMarkRing.SlideMarkSnow[0] = 64;  // left by an older mark
    SlideMarkRing.SlideMarkCursor = 31;
    PlayerRecord& p = Put(4, {1000, 0, 2000});
    p.velocity = {10, 0, 20};
    LaySlideMark(p);
    EXPECT_EQ(SlideMarkRing.SlideMarkSnow[0], snow ? 64 : 0) << int(weather);
  }
}

// ---- Winning the ball -----------------------------------------------------

TEST_F(TacklesTest, ATackleKnocksAHeldBallOnAlongTheTacklersFacing) {
  PlayerRecord& holder = Put(14, {5100, 0, 5000});
  PlayerRecord& p = Put(4, {5000, 0, 5000}, 3547, 2048);
  p.speed = 30;
  Ball.BallState.position = {5150, 0, 5000};
  Match.KickFlag = 2;
  Match.BallHolder = &holder;
  Match.PossessionTeam = 1;
  KickMeters.PassMeter = 900;
  TryTackleContact(p);
  EXPECT_EQ(Match.KickFlag, 0);
  EXPECT_EQ(Match.PossessionTeam, 0);
  // The facing is 30 degrees. In x this is 221 * 96 + 30 = 21246 and in z -128 * 96 + 30 = -12258:
  // z takes the negated sine, and the speed is added to both without being turned to the facing.
  EXPECT_EQ(Ball.BallState.velocity_x, (3547 >> 4) * 96 + 30);
  EXPECT_EQ(Ball.BallState.velocity_z, (-2048 >> 4) * 96 + 30);
  EXPECT_EQ(Match.PlayerMatchStats[4].challenges_won, 1);
  EXPECT_EQ(KickMeters.PassMeter, -1);
  // A tackle frees the ball and names the team in possession but leaves the holder alone, whereas
  // a slide makes the slider the holder.
  EXPECT_EQ(Match.BallHolder, &holder);
}

TEST_F(TacklesTest, ATackleMissesALooseOrDistantBall) {
  struct Case {
    std::int16_t kick_flag;
    std::int16_t ball_x;
  };
  // The first ball is only 150 away but loose, so the flag alone refuses it. The second is held
  // but 320 away, which is beyond reach.
  for (const Case c : {Case{0, 5150}, Case{2, 5320}}) {
    PlayerRecord& p = Put(4, {5000, 0, 5000});
    Ball.BallState.position = {c.ball_x, 0, 5000};
    Ball.BallState.velocity_x = 77;
    Match.KickFlag = c.kick_flag;
    TryTackleContact(p);
    EXPECT_EQ(Match.KickFlag, c.kick_flag);
    EXPECT_EQ(Ball.BallState.velocity_x, 77);
    EXPECT_EQ(Match.PlayerMatchStats[4].challenges_won, 0);
  }
}

TEST_F(TacklesTest, AComputerSlideCarriesTheBallOnTheWayItMetIt) {
  for (bool was_holder : {false, true}) {
    Match.PlayerMatchStats[4] = {};
    PlayerRecord& p = Put(4, {1000, 0, 1000});
    p.speed = 20;
    Ball.BallState.position = {1150, 0, 1200};  // 250 away, along (0.6, 0.8)
    Ball.BallState.velocity_y = 55;
    Match.KickFlag = 2;
    Match.PossessionTeam = 1;
    Match.BallHolder = was_holder ? &p : nullptr;
    TrySlideContact(p);
    // 150 * 4096 / 250 is cut to 2457, and 2457 >> 5 = 76. Times a kick speed of 96 + 20 = 116
    // that makes 8816; in z it is 102 * 116 = 11832. The height velocity is left as it was.
    EXPECT_EQ(Ball.BallState.velocity_x, (2457 >> 5) * 116);
    EXPECT_EQ(Ball.BallState.velocity_z, (3276 >> 5) * 116);
    EXPECT_EQ(Ball.BallState.velocity_y, 55);
    EXPECT_EQ(Match.BallHolder, &p);
    EXPECT_EQ(Match.KickFlag, 0);
    EXPECT_EQ(Match.PossessionTeam, 0);
    // A slider who already held the ball has won nothing from anybody, so his count stays at 0.
    EXPECT_EQ(Match.PlayerMatchStats[4].challenges_won, was_holder ? 0 : 1);
  }
}

TEST_F(TacklesTest, AHumanSlideSendsTheBallAlongHisStickAsHisCameraSeesIt) {
  struct Case {
    std::int16_t period;
    std::int32_t vx, vz;  // per unit of kick speed
  };
  // Stick (+, -) under a camera (3547, 2048): (-2048 + 3547) >> 5 and
  // (2048 + 3547) >> 5; in odd periods the camera is turned round.
  for (const Case c : {Case{0, 46, 174}, Case{1, -47, -175}}) {
    Match.PeriodCode = c.period;
    PlayerRecord& p = Put(4, {1000, 0, 1000});
    p.speed = 10;
    Control(p, 0, 0);
    ControlInput& input = ControllerSlots.Controllers[0].Inputs[0];
    // Just the signs of the axes are used: 3000 and -500 act as +1 and -1, so how far the stick is
    // pushed does not change the kick.
    input.AxisX = 3000;
    input.AxisZ = -500;
    input.HeadingCos = 3547;
    input.HeadingSin = 2048;
    Ball.BallState.position = {1100, 0, 1000};
    TrySlideContact(p);
    EXPECT_EQ(Ball.BallState.velocity_x, c.vx * 106) << c.period;
    EXPECT_EQ(Ball.BallState.velocity_z, c.vz * 106) << c.period;
    EXPECT_EQ(Match.BallHolder, &p);
  }
}

TEST_F(TacklesTest, AHumanSliderWithoutAControllerDoesNothing) {
  PlayerRecord& p = Put(4, {1000, 0, 1000});
  // The flag is set without attaching a controller, so the lookup finds no slot. TrySlideContact
  // then returns before it writes anything, although the ball is within reach.
  p.human = 1;
  Ball.BallState.position = {1100, 0, 1000};
  Ball.BallState.velocity_x = 77;
  Match.KickFlag = 2;
  TrySlideContact(p);
  EXPECT_EQ(Ball.BallState.velocity_x, 77);
  EXPECT_EQ(Match.KickFlag, 2);
  EXPECT_EQ(Match.BallHolder, nullptr);
}

}  // namespace
