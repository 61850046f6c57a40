/*
 * Starts matches through the fixtures, then reads the global blocks (Match, Ball, Clips, Pitch and
 * others) to check what the set-up left in them. The first test calls InitialiseMatchPeriod alone
 * on hand-made settings; the tests on MatchStartTest go through DatabaseMatch, whose Start can be
 * called again within one test. Since the blocks are global, values wanted from before a start or
 * a reseed have to be copied first. The last test runs the built program in a copied game folder
 * and judges it by exit code and log.
 */
#include "match/match_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/body_scales.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/geometry.h"
#include "match/match_fixture_test_support.h"
#include "match/match_random.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/stadium_points.h"

namespace {

class MatchSetupTest : public ::testing::Test, public MatchFixture {};

// MATCH_FULL takes precedence over MATCH_PRACTICE: with both bits set the count is 22, not 12.
TEST_F(MatchSetupTest, TheMatchKindGivesTheRecordCounts) {
  struct Case {
    std::uint16_t flags;
    std::int16_t player_count;
  } cases[] = {{MATCH_FULL, 22}, {MATCH_PRACTICE, 12}, {MATCH_FULL | MATCH_PRACTICE, 22},
               {0, 17}};
  for (const Case& c : cases) {
    Match.PlayerCount = 17;  // kept when neither bit is set
    Match.TeamBStart = 11;
    // Period and clock are made non-zero in every round, so the zeros expected below can only come
    // from the call.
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

// A match start between the first two teams of the generated database.

namespace {

class MatchStartTest : public ::testing::Test {
 protected:
  MatchStartTest() : match_(testkit::GameDir()) {}
  DatabaseMatch match_;
};

struct GeneratorState {
  std::uint32_t words[4];
  bool operator==(const GeneratorState&) const = default;
};

GeneratorState StateNow() {
  GeneratorState s;
  for (int i = 0; i < 4; ++i) s.words[i] = MatchRandom.MatchRandomState[i];
  return s;
}

// Reseeds the shared generator, so the state under test must be saved with StateNow before this is
// called. The result matches a set-up only if that set-up also began from seed 0.
GeneratorState StateAfterDraws(int draws) {
  SeedRandom(0);
  for (int i = 0; i < draws; ++i) NextRandom();
  return StateNow();
}

// Injuries draw two allowances, the wind one direction, the officials and
// every player a clip phase; nothing else draws.
TEST_F(MatchStartTest, TheSetUpDrawsTheGeneratorAFixedNumberOfTimes) {
  // A full match with injuries makes 2 + 1 + 3 + 22 = 28 draws. The wind's draw counts even though
  // options.wind stays at its default here; leaving it out in calm weather would shift all the
  // clip phases drawn after it.
  struct Case {
    std::uint16_t flags;
    std::uint8_t injuries;
    int draws;
  } cases[] = {{MATCH_FULL, 0, 1 + 3 + 22},
               {MATCH_FULL, 1, 2 + 1 + 3 + 22},
               {MATCH_PRACTICE, 0, 1 + 3 + 12},
               {MATCH_PRACTICE, 1, 2 + 1 + 3 + 12}};
  for (const Case& c : cases) {
    DatabaseMatchOptions options;
    options.flags = c.flags;
    options.injuries = c.injuries;
    match_.Start(options);
    const GeneratorState after = StateNow();
    EXPECT_TRUE(after == StateAfterDraws(c.draws)) << "flags " << c.flags << " injuries " << int(c.injuries);
    // One draw fewer must give a different state, which shows that the comparison can tell
    // neighbouring counts apart.
    EXPECT_FALSE(after == StateAfterDraws(c.draws - 1));
    if (c.injuries) {
      // Replaying from seed 0 works because the allowances are the first draws of the set-up, team
      // 0 before team 1. A draw of 20000 gives 60000 >> 15 = 1, so an allowance of 2.
      SeedRandom(0);
      for (int team = 0; team < 2; ++team) {
        EXPECT_EQ(Match.InjuryAllowance[team], 1 + ((NextRandom() * 3) >> 15));
        EXPECT_GE(Match.InjuryAllowance[team], 1);
        EXPECT_LE(Match.InjuryAllowance[team], 3);
      }
    }
  }
}

TEST_F(MatchStartTest, KickOffPositionsLieInTheOwnHalfOutsideTheCentreCircle) {
  match_.Start();
  ASSERT_EQ(Match.PlayerCount, 22);
  ASSERT_EQ(Match.TeamPlayerCount[0], 11);
  ASSERT_EQ(Match.TeamPlayerCount[1], 11);
  const Point3 centre{Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
  for (int k = 0; k < 22; ++k) {
    const PlayerRecord& p = Match.MatchPlayers[k];
    const bool team0 = k < 11;
    EXPECT_EQ(p.team, team0 ? 0 : 1) << k;
    // Team 0 defends x = PitchLength, team 1 x = 0.
    if (team0) {
      EXPECT_GE(p.kick_off.x, Pitch.PitchCentreX) << k;
    } else {
      EXPECT_LE(p.kick_off.x, Pitch.PitchCentreX) << k;
    }
    // The bound is 20 below the 2560 used further down, so a player pushed out of the circle may
    // land slightly short of it and still pass.
    EXPECT_GE(OctagonalDistance(p.kick_off, centre), 2540) << k;
    EXPECT_GE(p.kick_off.z, 0);
    EXPECT_LE(p.kick_off.z, Pitch.PitchWidth);
    // A home position already in the own half is the kick-off position
    // unless the centre circle pushed it out.
    const bool home_in_own_half = team0 ? p.home.x > Pitch.PitchCentreX : p.home.x < Pitch.PitchCentreX;
    // An unchanged position is asked only of homes at least 2560 from the centre. Nearer ones may
    // have been moved, and a home on or beyond halfway is left to the range checks above.
    if (home_in_own_half && OctagonalDistance(p.home, centre) >= 2560) {
      EXPECT_EQ(p.kick_off.x, p.home.x) << k;
      EXPECT_EQ(p.kick_off.z, p.home.z) << k;
    }
  }
  // The goalkeepers stand nearest their own goals.
  EXPECT_GT(Match.MatchPlayers[0].kick_off.x, Pitch.PitchLength * 3 / 4);
  EXPECT_LT(Match.MatchPlayers[11].kick_off.x, Pitch.PitchLength / 4);
}

TEST_F(MatchStartTest, TheClipPatchesAreAppliedOnceOnlyAtTheFirstStart) {
  // The copy has to be taken before the first start, because the patches change Clips in place and
  // the expected values are worked out from the unpatched ones.
  const AnimationClipsBlock fresh = Clips;  // as the bank left them
  match_.Start();
  match_.Start();
  match_.Start();
  const AnimationClip* clips = Clips.AnimationClips;
  const AnimationClip* base = fresh.AnimationClips;
  EXPECT_EQ(clips[66].run_distance, 480);
  EXPECT_EQ(clips[68].run_distance, 480);
  // One doubling over three starts: patching at every start would leave eight times the bank's
  // step.
  EXPECT_EQ(clips[69].clock_step, 2 * base[69].clock_step);
  EXPECT_EQ(clips[70].clock_step, 2 * base[70].clock_step);
  // The contact moves later by whole clock steps, three here and two for clip 123. Repeated at
  // every start, that would come to nine and six.
  EXPECT_EQ(clips[105].contact_time, base[105].contact_time + 3 * base[105].clock_step);
  EXPECT_EQ(clips[123].contact_time, base[123].contact_time + 2 * base[123].clock_step);
  EXPECT_EQ(Clips.ContactTimes[22], 2000);
  EXPECT_TRUE(IsMovingClip(41));
  EXPECT_EQ(MatchSession.FirstMatchOfRun, 0);
  // The bank gave every clip its frames.
  for (int c = 0; c < kClipCount; ++c) EXPECT_NE(clips[c].frames, nullptr) << c;
}

TEST_F(MatchStartTest, TheBallChasersArePlayersOfTheirTeams) {
  for (std::uint16_t flags : {MATCH_FULL, MATCH_PRACTICE}) {
    DatabaseMatchOptions options;
    options.flags = flags;
    match_.Start(options);
    for (int team = 0; team < 2; ++team) {
      const PlayerRecord* chaser = Match.BallChasers[team];
      ASSERT_NE(chaser, nullptr) << flags;
      EXPECT_EQ(chaser->team, team) << flags;
      // An index below PlayerCount rules out the officials and substitutes, whose records come
      // after the players.
      EXPECT_LT(chaser->index, Match.PlayerCount) << flags;
    }
    if (flags == MATCH_FULL) {
      EXPECT_EQ(Match.BallChasers[0], &Match.MatchPlayers[10]);
      EXPECT_EQ(Match.BallChasers[1], &Match.MatchPlayers[14]);
    } else {
      // Record 14 is an assistant referee in a practice match.
      EXPECT_EQ(Match.MatchPlayers[14].team, 2);
      // Team 1 has only its goalkeeper here, so record 11 is the one possible chaser.
      EXPECT_EQ(Match.BallChasers[1], &Match.MatchPlayers[11]);
    }
  }
}

TEST_F(MatchStartTest, PlayersLineUpAtTheTunnelWithTheirSquadFigures) {
  match_.Start();  // the stadium's tunnel: behind the z = 0 touchline at halfway
  ASSERT_EQ(Stadium.TunnelPoint[0], 14336);
  ASSERT_EQ(Stadium.TunnelPoint[1], -1024);
  for (int k = 0; k < 22; ++k) {
    const PlayerRecord& p = Match.MatchPlayers[k];
    const MatchSquadEntry& e = MatchTeams.MatchSquads[k];
    const int n = k < 11 ? k : k - 11;
    // The teams form two files, 384 either side of the tunnel point along x: team 0 at 14720, team
    // 1 at 13952. Place n counts back from the goalkeeper in steps of 192, so the eleventh player
    // stands at z = -1024 - 1920 = -2944.
    const int side = k < 11 ? 1 : -1;
    EXPECT_EQ(p.position.x, 14336 + side * 384) << k;
    EXPECT_EQ(p.position.z, -1024 - 192 * n) << k;
    EXPECT_EQ(p.origin.x, p.position.x);
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.index, k);
    EXPECT_EQ(p.clip, kLineUpClip);
    EXPECT_LT(p.clip_clock, 2048);
    EXPECT_EQ(p.ticks_left, 25);
    EXPECT_EQ(p.control_base, e.skills[0]);
    EXPECT_EQ(p.pace, e.skills[5]);
    EXPECT_EQ(p.pace_base, e.skills[5]);
    EXPECT_EQ(p.energy, 32000);
    EXPECT_EQ(p.height_scale, HeightScaleOf(e.height));
    EXPECT_EQ(p.shirt_slot, e.shirt);
    // The low two bits of the traits pick the foot: 1 gives left (1), 2 gives right (0), and both
    // 0 and 3 give either foot (2).
    static constexpr std::uint16_t kFoot[4] = {2, 1, 0, 2};
    EXPECT_EQ(p.preferred_foot, kFoot[e.traits & 3]);
  }
  for (int k = 22; k < 25; ++k) {
    EXPECT_EQ(Match.MatchPlayers[k].team, 2);
    EXPECT_EQ(Match.MatchPlayers[k].active, 1);
    EXPECT_EQ(Match.MatchPlayers[k].index, k);
  }
  EXPECT_EQ(Match.MatchPlayers[22].position.z, -1024 + 2 * 192);  // the referee leads
  // Each substitute record starts at its team's first bench entry: entries 25 to 34 are the bench,
  // five to a team.
  EXPECT_EQ(Match.SubstituteRecords[0].index, 25);
  EXPECT_EQ(Match.SubstituteRecords[1].index, 30);
  EXPECT_EQ(Match.RestartCode, kMatchStartRestart);
  EXPECT_EQ(Ball.BallState.position.x, Pitch.PitchCentreX);
  EXPECT_EQ(Ball.BallState.position.z, Pitch.PitchCentreZ);
  // Both takers start at the last record of their team.
  EXPECT_EQ(Match.ShootOutTaker[0], 10);
  EXPECT_EQ(Match.ShootOutTaker[1], 21);
  EXPECT_EQ(Match.GoalPosts[0][0], Pitch.PitchLength);
  EXPECT_EQ(Match.GoalPosts[1][1], Pitch.PitchCentreZ - 934);
}

TEST_F(MatchStartTest, WindSecondLegAndTheCentreSpotStadium) {
  DatabaseMatchOptions options;
  options.wind = 2;
  options.flags = MATCH_FULL | 0x2000;
  CurrentFrontEndSettings().FirstLegHomeGoals = 2;
  CurrentFrontEndSettings().FirstLegAwayGoals = 1;
  match_.Start(options);
  // With 0x2000 in the flags the score opens with the first-leg goals instead of 0-0.
  EXPECT_EQ(Match.TeamScore[0], 2);
  EXPECT_EQ(Match.TeamScore[1], 1);
  // OctagonalLength only approximates the true length, so the result depends on the direction
  // drawn; anything from 502 to 768 is accepted.
  const std::int32_t strength = OctagonalLength(Ball.Wind[0], Ball.Wind[1]);
  EXPECT_GE(strength, 512 - 10);  // 4096 >> 3 in a random direction
  EXPECT_LE(strength, 512 * 3 / 2);

  options = {};
  match_.Start(options);
  EXPECT_EQ(Ball.Wind[0], 0);
  EXPECT_EQ(Ball.Wind[1], 0);
  EXPECT_EQ(Match.TeamScore[0], 0);

  // A stadium without a tunnel: everybody starts on the centre spot.
  SetUpMatchTeams(0, 1);
  // Stadium and flags go straight into the settings, before the start that reads them.
  CurrentFrontEndSettings().Stadium = kCentreSpotStadium;
  CurrentFrontEndSettings().MatchFlags = MATCH_FULL;
  StartMatchWithoutDisplay();
  for (int k = 0; k < 22; ++k) {
    EXPECT_EQ(Match.MatchPlayers[k].position.x, Pitch.PitchCentreX) << k;
    // Without a tunnel the line-up clip runs for its own frame count, not the 25 ticks given at
    // the tunnel.
    EXPECT_EQ(Match.MatchPlayers[k].ticks_left, ClipRecordFor(kLineUpClip).frame_count);
  }
}

// Playing again runs the same set-up: nothing of the last match is left.
TEST_F(MatchStartTest, APlayAgainStartsFromACleanState) {
  match_.Start();
  // The leftovers are spread over Match, MatchTick, Ball and ControlSwitching, because resetting
  // Match alone would leave the other three blocks as they were.
  Match.TeamScore[1] = 3;
  Match.PlayerMatchStats[4].goals = 2;
  Match.TeamMatchStats[0][TEAM_STAT_POSSESSION_TICKS] = 900;
  Match.BallHolder = &Match.MatchPlayers[7];
  Match.LastKicker = &Match.MatchPlayers[7];
  Match.MatchTickCounter = 4000;
  Match.StoppageTimer = 30;
  Match.MatchPlayers[3].active = 0;
  MatchTick.FootprintLife[12] = 20;
  Ball.BallState.velocity_x = 5000;
  ControlSwitching.TeamBallChaser[1] = &Match.MatchPlayers[15];
  match_.Start();
  EXPECT_EQ(Match.TeamScore[1], 0);
  EXPECT_EQ(Match.PlayerMatchStats[4].goals, 0);
  EXPECT_EQ(Match.TeamMatchStats[0][TEAM_STAT_POSSESSION_TICKS], 0);
  // The walk-out's restart gives its taker the ball afresh.
  ASSERT_NE(Match.RestartTaker, nullptr);
  EXPECT_EQ(Match.BallHolder, Match.RestartTaker);
  EXPECT_EQ(Match.LastKicker, nullptr);
  EXPECT_EQ(Match.MatchTickCounter, 0);
  EXPECT_EQ(Match.StoppageTimer, 0);
  EXPECT_EQ(Match.MatchPlayers[3].active, 1);
  EXPECT_EQ(MatchTick.FootprintLife[12], 0);
  EXPECT_EQ(Ball.BallState.velocity_x, 0);
  EXPECT_EQ(ControlSwitching.TeamBallChaser[1], nullptr);
  EXPECT_EQ(ControllerSlots.InputSkipTicks, 25);
  // A reset of Match clears this pointer, and CurrentSettings would then answer with the all-zero
  // record, so the set-up has to hand the settings over again.
  EXPECT_EQ(Match.CurrentMatchSettings, FrontEndMatch.MatchSettingsPtr);
}

// Height 176 and weight 80 give the neutral scale 4096. Height 177 gives 177 * 4096 / 176 = 4119,
// rounded down; weight 77 at that height gives a build of 3920. Height 0 yields 0 for both scales,
// and a build too large for 16 bits stops at 32767.
TEST(MatchGlobalsTest, BodyScalesFromHeightAndWeight) {
  struct Case {
    std::uint32_t height, weight;
    std::int16_t height_scale, build_scale;
  } cases[] = {{176, 80, 4096, 4096}, {177, 77, 4119, 3920}, {0, 80, 0, 0}, {1, 255, 23, 32767}};
  for (const Case& c : cases) {
    EXPECT_EQ(HeightScaleOf(c.height), c.height_scale) << c.height;
    EXPECT_EQ(BuildScaleOf(c.height, c.weight), c.build_scale) << c.height;
  }
}

}  // namespace

namespace {

// The game loads the motion bank and sets up one match at start, before the
// front end: without the bank or the tactics files it cannot start.
TEST(GameStart, LoadsTheMotionBankAndSetsUpAMatch) {
  struct Case {
    const char* removed;
    const char* reported;
  } cases[] = {{"GAMEDATA/MCAPF.MAD", "MCAPF.MAD"}, {"GAMEDATA/TACTICS", "TACTICS"}};
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the removed item the only thing missing.
    testkit::TempDir folder;
    testkit::CopyGameFolder(folder.path());
    std::filesystem::remove_all(folder / c.removed);
    const testkit::RunResult run = testkit::Run(
        {folder / "velto3"}, {{"VELTO3_BACKEND", "headless"}, {"VELTO3_QUIT_AFTER", "300"}},
        folder.path());
    EXPECT_EQ(run.exit_code, 1) << c.removed << "\n" << run.output;
    std::string log;
    testkit::ReadFile(folder / "debug.txt", log);
    // The report may reach the console output or debug.txt, so both are searched as one text.
    EXPECT_NE((run.output + log).find(c.reported), std::string::npos) << run.output << log;
  }
  testkit::TempDir folder, scratch;
  testkit::CopyGameFolder(folder.path());
  const testkit::RunResult run = testkit::Run(
      {folder / "velto3"},
      {{"VELTO3_BACKEND", "headless"},
       {"VELTO3_QUIT_AFTER", "300"},
       {"VELTO3_INPUT", game_run::ScriptFile(scratch, game_run::LeaveThroughExitScreen(1000))}},
      folder.path());
  // The complete folder must end with 0; otherwise the failures above would not show that the
  // removed files caused them.
  EXPECT_EQ(run.exit_code, 0) << run.output;
}

}  // namespace
