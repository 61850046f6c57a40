/*
 * Checks the choice of a player's next clip, and the intercept plans and ball chasing that use
 * such clips, by arranging global match state, calling one function and comparing the clip, the
 * fields left behind and, in places, the random numbers drawn. The fixture fills the clip tables,
 * squads and 22 players before each test. The functions read and write shared globals, so the
 * tables that change many of them reset the state before each case and let the case alter only
 * what it is about. Where chance decides, the next draw is arranged last, so that the call under
 * test is what consumes it.
 */
#include "match/clip_choice.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "database/match_teams.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/controls/controllers.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/player_animation.h"
#include "match/random_draws_test_support.h"
#include "match/restart_positions.h"
#include "records/match_settings.h"

namespace {

// One empty record serves every bench entry. The injury cases depend on whether an entry's pointer
// is null, not on whom it points to, so sharing it does no harm.
const DatabasePlayer kBenchPlayer{};

// Base fixture: gtest builds a new one for each test, so the constructor's global state is laid
// out afresh each time. The helpers are static because the cases' lambdas capture nothing;
// instance members such as settings_ and Control have to come through the fixture reference passed
// to them.
class ClipChoiceTest : public ::testing::Test, public MatchFixture {
 protected:
  ClipChoiceTest() {
    // Must precede the Start calls below, which look up a clip's record and copy its clock_step
    // into the player.
    InitialiseClipTables();
    Kicks = KicksBlock{};
    RestartPositions = RestartPositionsBlock{};
    MatchTeams = MatchSquadBlock{};
    // Every bench entry holds a player.
    for (int e = kFirstSubstituteEntry; e < kMatchSquadEntries; ++e) {
      MatchTeams.MatchSquads[e].player = &kBenchPlayer;
    }
    // The two substitutes carry indices outside the 22 on the pitch. A test makes a player the
    // waiting substitute by giving his record one of these numbers.
    Match.SubstituteRecords[0].index = 25;
    Match.SubstituteRecords[1].index = 30;
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      p.index = static_cast<std::int16_t>(k);
      p.team = k < 11 ? 0 : 1;
      p.active = 1;
      // The players stand in a row 1000 apart in x, record 3 at 4000 and record 21 at 22000, so
      // distances between two of them can be read off their indices.
      p.position = {static_cast<std::int16_t>(1000 + 1000 * k), 0, 5000};
      // With target equal to position a player already stands where he is meant to be; the test of
      // the chaser at the ball relies on this to get a standing clip.
      p.target = p.position;
      // Facings are unit vectors scaled by 4096. With the sine left at 0 this looks straight along
      // +x.
      p.facing_cos = 4096;
      p.energy = 32000;
      Start(p, 154);
    }
    // The middle of the pitch: the goals lie at x = 0 and x = 28672, and 14336 is half of that.
    Ball.BallState.position = {14336, 0, 9216};
  }
  // Records 0 to 10 are team 0 and 11 to 21 team 1; record 22 is the referee, whose clip clock
  // some of the scenes depend on.
  static PlayerRecord& P(int k) { return Match.MatchPlayers[k]; }
  // Sets the four fields that must agree for a player to be in a clip. It leaves clip_clock as it
  // was, so a test that depends on the position inside the clip sets that itself after this call.
  static void Start(PlayerRecord& p, int clip, std::int16_t action_class = ACTION_IDLE) {
    p.clip = static_cast<std::int16_t>(clip);
    p.clip_record = &ClipRecordFor(clip);
    p.clock_step = p.clip_record->clock_step;
    p.action_class = action_class;
  }
  // A condition to hand to ArrangeNextDraw. The limit is captured by value, since the returned
  // lambda outlives this call.
  static auto Below(std::int32_t limit) {
    return [limit](std::int32_t r) { return r < limit; };
  }
  static auto AtLeast(std::int32_t limit) {
    return [limit](std::int32_t r) { return r >= limit; };
  }
};

// Every chooser draws as many numbers as the game always has, in every
// branch: peers that draw alike stay alike.
TEST_F(ClipChoiceTest, EachChooserDrawsItsNumbersInEveryBranch) {
  using Chooser = std::function<std::int32_t(PlayerRecord&)>;
  const Chooser slide = ChooseSlideTackleClip, hurdle = ChooseHurdleClip,
                goal = ChooseGoalReactionClip, celebration = ChooseCelebrationClip,
                dejected = ChooseDejectedClip, angle = ChooseAngleKickClip,
                side = ChooseSideKickClip, injury = ChooseInjuryClip, run = ChooseRunClip,
                wall = ChooseWallClip, idle = ChooseIdleAnimation;
  // Puts the ball at a height of 10000 with 30 ticks to go. The cases using it check the number of
  // draws and leave the clip open, because the one draw has to happen whether or not a header or
  // volley comes of it.
  const Chooser aerial = [](PlayerRecord& p) {
    return ChooseAerialClip(p, Point3{0, 10000, 0}, 30);
  };
  // One call on player 3: arrange runs after the reset, draws is the exact count the chooser must
  // consume, and clip is its result. Clips stay unchecked where the result hangs on a further draw
  // that the case does not arrange.
  struct Case {
    const char* what;
    Chooser chooser;
    std::function<void(ClipChoiceTest&)> arrange;
    int draws;
    std::int32_t clip;  // -1: not checked here
  } cases[] = {
      {"slide", slide, [](ClipChoiceTest&) {}, 1, 52},
      {"short slide", slide, [](ClipChoiceTest&) { P(3).countdown = 2; }, 1, 53},
      {"hurdle, odd", hurdle,
       [](ClipChoiceTest&) { ArrangeNextDraw([](std::int32_t r) { return (r & 1) != 0; }); }, 1,
       6},
      {"hurdle, even", hurdle,
       [](ClipChoiceTest&) { ArrangeNextDraw([](std::int32_t r) { return (r & 1) == 0; }); }, 1,
       39},
      {"goal scored", goal,
       [](ClipChoiceTest&) {
         Match.RestartCode = 8;
         ArrangeNextDraw(Below(10923));
       },
       1, 192},
      {"goal conceded, head down", goal,
       [](ClipChoiceTest&) {
         Match.RestartCode = 24;
         ArrangeNextDraw(Below(10000));
       },
       1, 43},
      {"goal conceded, then idle", goal,
       [](ClipChoiceTest&) {
         // The draw falls through both dejected clips, so the player idles instead, and the idle
         // chooser takes a draw of its own: hence two draws where the head-down case takes one.
         Match.RestartCode = 24;
         ArrangeNextDraw(AtLeast(20000));
       },
       2, 154},
      {"celebration", celebration, [](ClipChoiceTest&) { ArrangeNextDraw(Below(16384)); }, 1, 12},
      {"celebration goes on", celebration,
       [](ClipChoiceTest&) { Start(P(3), 193, ACTION_CELEBRATION); }, 0, 193},
      {"practice: only the scorer celebrates", celebration,
       [](ClipChoiceTest& t) { t.settings_.MatchFlags = MATCH_PRACTICE; }, 0, 154},
      {"angle kick", angle, [](ClipChoiceTest&) {}, 0, 112},
      {"side kick", side, [](ClipChoiceTest&) {}, 0, -1},
      {"injury option off", injury, [](ClipChoiceTest&) {}, 0, 128},
      {"injured", injury,
       [](ClipChoiceTest& t) {
         t.settings_.MatchOption1 = 1;
         // The limit grows as energy falls. At energy 32000 it is 4096 + (768 >> 3) = 4096 + 96 =
         // 4192, so draws up to 4191 injure the player and give clip 138, while 4192 and above
         // only knock him down with clip 128.
         ArrangeNextDraw(Below(4096 + ((32768 - 32000) >> 3)));
       },
       1, 138},
      {"knocked down only", injury,
       [](ClipChoiceTest& t) {
         t.settings_.MatchOption1 = 1;
         ArrangeNextDraw(AtLeast(4096 + ((32768 - 32000) >> 3)));
       },
       1, 128},
      {"in a penalty area", injury,
       [](ClipChoiceTest& t) {
         t.settings_.MatchOption1 = 1;
         // Close to the goal at x = 0 and level with its middle. Here the chooser settles on 128
         // before drawing, which is why the count is 0 although the injury option is on.
         P(3).position = {500, 0, 9216};
       },
       0, 128},
      {"three substitutions made", injury,
       [](ClipChoiceTest& t) {
         t.settings_.MatchOption1 = 1;
         // The used slots are deliberately not adjacent: it is the number of them that rules out
         // an injury, not their place on the bench.
         Match.BenchUsed[0][0] = Match.BenchUsed[0][2] = Match.BenchUsed[0][4] = 1;
       },
       0, 128},
      {"nobody left on the bench", injury,
       [](ClipChoiceTest& t) {
         t.settings_.MatchOption1 = 1;
         Match.BenchUsed[0][0] = Match.BenchUsed[0][1] = 1;
         // Two slots are used, below the three that would stop an injury by themselves, and the
         // other three entries hold no player. So it is the lack of anyone to bring on that yields
         // 128 without a draw.
         for (int e = 27; e < 30; ++e) MatchTeams.MatchSquads[e].player = nullptr;
       },
       0, 128},
      {"walking out, warming up", run,
       [](ClipChoiceTest&) {
         Match.RestartCode = 10;
         // A draw below 16000 leads to a warming-up clip picked with a second draw. That one is
         // not arranged, so only the count of two is checked.
         ArrangeNextDraw(Below(16000));
       },
       2, -1},
      {"walking out, jogging", run,
       [](ClipChoiceTest&) {
         Match.RestartCode = 10;
         ArrangeNextDraw(AtLeast(16000));
       },
       1, 64},
      {"walking out, warmed up", run,
       [](ClipChoiceTest&) {
         Match.RestartCode = 10;
         // Clip 185 in a jog tells the chooser that he has done his warming up, so he goes on with
         // 64 and no number is drawn.
         Start(P(3), 185, ACTION_JOG);
       },
       0, 64},
      {"walking out by the touchline", run,
       [](ClipChoiceTest&) {
         Match.RestartCode = 10;
         P(3).position.z = 700;
       },
       0, 64},
      {"lining up for a kick-off", run, [](ClipChoiceTest&) { Match.RestartCode = 17; }, 0, 64},
      {"in open play", run, [](ClipChoiceTest&) {}, 0, 64},
      {"wall, low", wall, [](ClipChoiceTest&) { ArrangeNextDraw(Below(8000)); }, 1, 91},
      {"wall, jumping", wall,
       [](ClipChoiceTest&) {
         ArrangeNextDraw([](std::int32_t r) { return r >= 8000 && r < 16000; });
       },
       1, 95},
      {"wall, jumping late", wall,
       [](ClipChoiceTest&) {
         ArrangeNextDraw([](std::int32_t r) { return r >= 16000 && r <= 32000; });
       },
       1, 93},
      {"wall, turning away", wall,
       [](ClipChoiceTest&) {
         // Passing skill changes what a draw means. A draw of 9000 gives the jump, 95, in the case
         // above, but with passing at 6400 the same even number makes him turn away with 97.
         P(3).passing = 6400;
         ArrangeNextDraw([](std::int32_t r) { return r >= 8000 && (r & 1) == 0; });
       },
       1, 97},
      {"idle in open play", idle, [](ClipChoiceTest&) {}, 1, 154},
      {"the booked player's gesture", idle,
       [](ClipChoiceTest&) {
         Match.IncidentState = 1;
         Match.FoulingPlayer = &P(3);
         // The gesture waits for the referee's clip to get far enough. At clock 1000 the player
         // reacts and a second number is drawn; at 700, in the next case, he still idles with one.
         P(22).clip_clock = 1000;
       },
       2, -1},
      {"the booked player waits for the referee", idle,
       [](ClipChoiceTest&) {
         Match.IncidentState = 1;
         Match.FoulingPlayer = &P(3);
         P(22).clip_clock = 700;
       },
       1, 154},
      {"the wall's end player turns", idle,
       [](ClipChoiceTest&) {
         Match.RestartCode = 5;
         Match.RestartPlayers[0] = &P(3);
         // A wall of two has its end player at index 0, and the idle test's wall of three has him
         // at index 1. From 16000 up he turns, which costs a second draw.
         RestartPositions.WallSize = 2;
         ArrangeNextDraw(AtLeast(16000));
       },
       2, -1},
      {"aerial, any branch", aerial, [](ClipChoiceTest&) {}, 1, -1},
      {"aerial, a human without help", aerial,
       [](ClipChoiceTest& t) { t.Control(P(3), 0, 0); }, 1, -1},
  };
  for (const Case& c : cases) {
    ResetMatchGlobals();
    // Put back after the reset, because the choosers reach the match options through this pointer.
    Match.CurrentMatchSettings = &settings_;
    settings_ = MatchSettings{};
    ControllerSlots = ControllersBlock{};
    // Cases that arrange no draw of their own still run on the same numbers each time.
    SeedRandom(9);
    // One more than the constructor sets up: record 22, the referee, gets team 2 and a clip as
    // well, since the booking cases read his clock.
    for (int k = 0; k < 23; ++k) {
      PlayerRecord& p = P(k);
      p.index = static_cast<std::int16_t>(k);
      p.team = k < 11 ? 0 : (k < 22 ? 1 : 2);
      p.active = 1;
      p.position = {static_cast<std::int16_t>(1000 + 1000 * k), 0, 5000};
      p.energy = 32000;
      p.facing_cos = 4096;
      Start(p, 154);
    }
    // Refills the entries that the empty-bench case sets to null, so that the cases after it find
    // a full bench again.
    for (int e = kFirstSubstituteEntry; e < kMatchSquadEntries; ++e) {
      MatchTeams.MatchSquads[e].player = &kBenchPlayer;
    }
    P(3).position.x = 14000;  // in midfield, clear of both penalty areas
    c.arrange(*this);
    // Taken after arrange, since arranging a draw moves the random state too; the difference then
    // counts the chooser's own draws alone.
    const MatchRandomBlock before = MatchRandom;
    const std::int32_t clip = c.chooser(P(3));
    if (c.draws >= 0) {
      EXPECT_EQ(DrawsSince(before), c.draws) << c.what;
    }
    if (c.clip >= 0) {
      EXPECT_EQ(clip, c.clip) << c.what;
    }
  }
}

// Each value stands for a band 5000 wide, matched by integer division: 15000 accepts 15000 to
// 19999. Draws below 10000 give 43, those below 20000 give 44, and the rest pass to the idle
// chooser, whose own draw makes two.
TEST_F(ClipChoiceTest, ADejectedPlayerDrawsAgainOnlyWhenHeFallsBackToIdling) {
  for (std::int32_t r : {5000, 15000, 25000}) {
    ArrangeNextDraw([r](std::int32_t v) { return v / 5000 == r / 5000; });
    const MatchRandomBlock before = MatchRandom;
    const std::int16_t clip = ChooseDejectedClip(P(3));
    EXPECT_EQ(clip, r < 10000 ? 43 : r < 20000 ? 44 : 154) << r;
    EXPECT_EQ(DrawsSince(before), r < 20000 ? 1 : 2) << r;
  }
}

// Player 14 belongs to team 1, so he can be injured even with all five of team 0's slots used,
// whereas player 3 of team 0 is then only knocked down by an equally low draw. The replacement is
// recorded in Match.PlayerToReplace as a side effect of choosing clip 138.
TEST_F(ClipChoiceTest, AnInjuredPlayerIsTheOneToReplace) {
  settings_.MatchOption1 = 1;
  ArrangeNextDraw(Below(100));
  EXPECT_EQ(ChooseInjuryClip(P(14)), 138);
  EXPECT_EQ(Match.PlayerToReplace, &P(14));
  // Team 1's bench is its own: team 0's used slots do not count for it.
  for (std::uint16_t& used : Match.BenchUsed[0]) used = 1;
  Match.PlayerToReplace = nullptr;
  ArrangeNextDraw(Below(100));
  EXPECT_EQ(ChooseInjuryClip(P(14)), 138);
  P(3).position.x = 14000;  // clear of the penalty areas
  ArrangeNextDraw(Below(100));
  EXPECT_EQ(ChooseInjuryClip(P(3)), 128);
  EXPECT_EQ(CountSubstitutionsMade(0), 5);
  EXPECT_EQ(CountSubstitutionsMade(1), 0);
}

// Scenes come first, then restarts, then energy. Each case arranges a draw as well as a scene,
// because several clips share one scene and the number picks among them; AtLeast(0) marks cases in
// which any draw will do.
TEST_F(ClipChoiceTest, IdleClipsFollowTheSceneTheEnergyAndTheDraw) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<bool(std::int32_t)> draw;
    std::int16_t clip;
    std::uint16_t mirrored;
  } cases[] = {
      {"open play", [] {}, AtLeast(0), 154, 1},
      {"a slider in an injury scene gets up",
       [] {
         Match.IncidentState = 2;
         Match.FoulingPlayer = &P(3);
         P(22).clip_clock = 900;
         P(3).action_class = ACTION_SLIDE;
       },
       AtLeast(0), 27, 1},
      {"the substitute waits: 79", [] { Match.SubstitutionState[1] = 2; P(3).index = 30; },
       Below(8000), 79, 1},
      {"the substitute waits: 82", [] { Match.SubstitutionState[1] = 4; P(3).index = 30; },
       AtLeast(24000), 82, 1},
      {"not while his team's substitution is only asked for",
       [] {
         // Index 30 makes player 3 the substitute of team 1, yet at state 1 he idles as usual; the
         // waiting clips above appear at states 2 and 4.
         Match.RestartCode = 3;
         Match.SubstitutionState[1] = 1;
         P(3).index = 30;
       },
       AtLeast(0), 154, 1},
      {"the taker", [] { Match.RestartCode = 3; Match.RestartTaker = &P(3); }, Below(100), 154, 1},
      {"the wall's end player braces", [] {
         Match.RestartCode = 21;
         Match.RestartPlayers[1] = &P(3);
         RestartPositions.WallSize = 3;
       },
       Below(16000), 94, 1},
      {"another wall player stands ready", [] {
         Match.RestartCode = 6;
         Match.RestartPlayers[0] = &P(3);
         RestartPositions.WallSize = 3;
       },
       Below(16000), 92, 1},
      {"the partner near the taker", [] {
         Match.RestartCode = 3;
         Match.BallPlaced = 1;
         // Player 4 stands at x = 5000, 1000 from player 3, which counts as near. In the next case
         // the taker is player 6 at 7000, so the partner is 3000 away and gets clip 88.
         Match.RestartTaker = &P(4);
         P(4).partner = &P(3);
       },
       Below(100), 154, 1},
      {"the partner away from him", [] {
         Match.RestartCode = 3;
         Match.BallPlaced = 1;
         Match.RestartTaker = &P(6);
         P(6).partner = &P(3);
       },
       Below(16000), 88, 1},
      {"tired, at a restart", [] {
         Match.RestartCode = 3;
         // The accepted draws stop just under the player's energy: 4096 to 7999 for energy 8000
         // here, and 8192 to 11999 for 12000 in the next case.
         P(3).energy = 8000;
       },
       [](std::int32_t r) { return r >= 4096 && r < 8000; }, 76, 1},
      {"tiring", [] {
         Match.RestartCode = 3;
         P(3).energy = 12000;
       },
       [](std::int32_t r) { return r >= 8192 && r < 12000; }, 82, 1},
      {"fresh", [] { Match.RestartCode = 3; }, Below(100), 154, 1},
  };
  for (const Case& c : cases) {
    ResetMatchGlobals();
    Match.CurrentMatchSettings = &settings_;
    Match.SubstituteRecords[0].index = 25;
    Match.SubstituteRecords[1].index = 30;
    RestartPositions = RestartPositionsBlock{};
    for (int k = 0; k < 23; ++k) {
      // Undoes the cases that give player 3 a substitute's index, which would otherwise keep him
      // in the waiting scene.
      P(k).index = static_cast<std::int16_t>(k);
      P(k).position = {static_cast<std::int16_t>(1000 + 1000 * k), 0, 5000};
      Start(P(k), 154);
    }
    P(3).energy = 32000;
    P(3).preferred_foot = 1;
    c.arrange();
    ArrangeNextDraw(c.draw);
    EXPECT_EQ(ChooseIdleAnimation(P(3)), c.clip) << c.what;
    EXPECT_EQ(P(3).mirrored, c.mirrored) << c.what;
  }
}

TEST_F(ClipChoiceTest, KicksToTheSideAndAtAnAngleFollowTheFootAndThePartner) {
  // The half of the pitch and the facing together give a side. At z = 3000 facing -x it is side 1;
  // facing +x swaps it, and so does moving to z = 15000. Clip 22 is taken when the preferred foot
  // equals that side or is 2, and 175 otherwise. So z = 15000 facing +x is side 1 again, and foot
  // 1 gives 22.
  struct SideCase {
    std::int16_t z;
    std::int16_t facing_cos;
    std::uint16_t foot;
    std::int16_t clip;
  } side_cases[] = {
      {3000, -4096, 1, 22},  // low side facing -x: side 1, the left foot
      {3000, 4096, 1, 175},  // facing +x turns the side round
      {3000, 4096, 0, 22},
      {15000, 4096, 1, 22},
      {15000, -4096, 1, 175},
      {15000, -4096, 2, 22},  // both feet
  };
  PlayerRecord& p = P(3);
  for (const SideCase& c : side_cases) {
    p.position.z = c.z;
    p.facing_cos = c.facing_cos;
    p.preferred_foot = c.foot;
    EXPECT_EQ(ChooseSideKickClip(p), c.clip) << c.z << " " << c.facing_cos << " " << c.foot;
  }
  // The double step decides before foot and side are looked at: the player is still two-footed at
  // z = 15000, which gave 22 a moment ago.
  p.action_class = ACTION_DOUBLE_STEP_RUN;
  EXPECT_EQ(ChooseSideKickClip(p), 16);

  struct AngleCase {
    Point3 partner;
    std::int16_t clip;
    std::uint16_t mirrored;
  } angle_cases[] = {
      {{9000, 0, 5000}, 49, 7},   // ahead
      {{1000, 0, 5000}, 5, 7},    // behind
      {{4000, 0, 9000}, 112, 1},  // to one side (+z)
      {{4000, 0, 1000}, 112, 0},
  };
  // Clears what the side cases left, above all the action class, then stands him at (4000, 5000)
  // facing +x, so that the partner's offset reads directly as ahead, behind or to a side.
  p = PlayerRecord{};
  p.position = {4000, 0, 5000};
  p.facing_cos = 4096;
  p.partner = &P(8);
  for (const AngleCase& c : angle_cases) {
    P(8).position = c.partner;
    // A marker that no mirroring choice yields. Ahead and behind must leave it alone, while a
    // partner to the side sets it to 1 for +z and 0 for -z.
    p.mirrored = 7;
    EXPECT_EQ(ChooseAngleKickClip(p), c.clip) << c.partner.x << " " << c.partner.z;
    EXPECT_EQ(p.mirrored, c.mirrored) << c.partner.x << " " << c.partner.z;
  }
}

TEST_F(ClipChoiceTest, TheRunClipRunsReceiversAndForwardsAndJogsTheRest) {
  // Every case starts 8000 short of the target with role 0, which alone gives a jog. A case that
  // expects 41 therefore shows that its own change, and not the distance, made him run.
  struct Case {
    const char* what;
    std::function<void(ClipChoiceTest&)> arrange;
    std::int16_t clip;
  } cases[] = {
      {"everyone else jogs", [](ClipChoiceTest&) {}, 64},
      {"the pass receiver runs", [](ClipChoiceTest&) { Match.PassReceiver = &P(3); }, 41},
      {"the player asked for a return runs",
       [](ClipChoiceTest&) { Kicks.ReturnPassPlayer = &P(3); }, 41},
      {"the second receiver runs", [](ClipChoiceTest&) { Match.AlternateReceiver = &P(3); }, 41},
      {"a short run while the countdown runs", [](ClipChoiceTest&) { P(3).countdown = 4; }, 173},
      {"a human runs in open play", [](ClipChoiceTest& t) { t.Control(P(3), 1, 0); }, 41},
      {"a forward far from his point runs", [](ClipChoiceTest&) { P(3).role = 9; }, 41},
      {"a forward near his point jogs",
       [](ClipChoiceTest&) {
         P(3).role = 13;
         P(3).target = {5000, 0, 6000};
       },
       64},
      {"a defensive side's forward jogs",
       [](ClipChoiceTest& t) {
         P(3).role = 9;
         t.settings_.TacticChoice[0] = -1;
       },
       64},
      {"going off, far from the touchline",
       [](ClipChoiceTest&) {
         Match.SubstitutionState[0] = 4;
         // From z = 5000 this target is 3100 away and he runs; in the next case it is 3000 away
         // and he jogs, so the bound lies between the two.
         P(3).target = {4000, 0, 8100};
       },
       41},
      {"going off, near it",
       [](ClipChoiceTest&) {
         Match.SubstitutionState[0] = 4;
         P(3).target = {4000, 0, 8000};
       },
       64},
  };
  for (const Case& c : cases) {
    ResetMatchGlobals();
    Match.CurrentMatchSettings = &settings_;
    settings_ = MatchSettings{};
    ControllerSlots = ControllersBlock{};
    Kicks = KicksBlock{};
    PlayerRecord& p = P(3);
    p = PlayerRecord{};
    p.index = 3;
    p.active = 1;
    p.position = {4000, 0, 5000};
    p.target = {12000, 0, 5000};
    p.facing_cos = 0;
    // He looks along +z, since a positive sine points to -z. If the chooser turned him to the ball
    // and did not turn him back, the two checks below would show it.
    p.facing_sin = -4096;
    Start(p, 154);
    c.arrange(*this);
    EXPECT_EQ(ChooseRunClip(p), c.clip) << c.what;
    // Choosing looks at the ball but leaves the facing as it was.
    EXPECT_EQ(p.facing_cos, 0) << c.what;
    EXPECT_EQ(p.facing_sin, -4096) << c.what;
  }
}

TEST_F(ClipChoiceTest, HeadersAndVolleysAreChosenByTheGoalsAndTheSkills) {
  // The x values place him at set distances from the goals: 26000 is 2672 from his own, 23672 is
  // 5000, and 2000 and 3000 are that far from the one he attacks. The chooser takes a draw that is
  // not arranged here, so the skills sit at their extremes, 0 against 255 or 256, to keep the
  // results steady.
  struct Case {
    const char* what;
    std::int16_t x;  // team 0 defends x = 28672 and attacks x = 0
    std::int16_t heading, shooting;
    std::int32_t clip;
  } cases[] = {
      {"by the own goal: a clearing header", 26000, 0, 0, 73},
      {"in front of it, a good header", 23672, 256, 0, 74},
      {"in front of it, a poor one clears", 23672, 0, 0, 73},
      {"nearer the own goal than the other", 20000, 0, 255, 74},
      {"far from both goals", 7000, 0, 255, 74},
      {"by the other goal: a volley", 2000, 256, 0, 20},
      {"near it, a shooter volleys", 3000, 0, 255, 20},
      {"near it, a non-shooter heads", 3000, 0, 0, 74},
  };
  const Point3 ball = {0, 200, 0};  // header band 74, defensive and volley bands 73 and 20
  for (const Case& c : cases) {
    PlayerRecord& p = P(3);
    p.position = {c.x, 0, 9216};
    p.heading = c.heading;
    p.shooting = c.shooting;
    EXPECT_EQ(ChooseAerialClip(p, ball, 30), c.clip) << c.what;
  }

  // A clip whose contact comes too late for the ball is not taken.
  PlayerRecord& p = P(3);
  p.position = {26000, 0, 9216};
  // The contact has to come strictly sooner than the ball: with frame 10, 11 ticks are enough and
  // 10 are not.
  Clips.AnimationClips[73].contact_frame = 10;
  EXPECT_EQ(ChooseAerialClip(p, ball, 11), 73);
  EXPECT_EQ(ChooseAerialClip(p, ball, 10), -1);
  Clips.AnimationClips[73].contact_frame = 0;

  // A user's player heads or volleys when he asks for it, unless the
  // computer chooses for him.
  Control(p, 2, 0);
  struct Request {
    std::uint16_t buttons;
    std::int32_t clip;
  } requests[] = {{0, -1}, {1, 74}, {4, 20}, {8, 20}, {2, -1}};
  for (const Request& r : requests) {
    ControllerSlots.Controllers[2].AerialRequest = r.buttons;
    EXPECT_EQ(ChooseAerialClip(p, ball, 30), r.clip) << r.buttons;
  }
  settings_.ControlOptions[2] = CONTROL_OPTION_AERIAL_CHOICE;
  ControllerSlots.Controllers[2].AerialRequest = 0;
  EXPECT_EQ(ChooseAerialClip(p, ball, 30), 73);
}

TEST_F(ClipChoiceTest, TheHeaderBandsScaleWithThePlayersHeight) {
  struct Case {
    std::int16_t height_scale;
    std::int16_t y;
    std::int32_t header, defensive, volley;
  } cases[] = {
      {4096, 7, -1, -1, -1},  // below an eighth of his height
      {4096, 8, 63, 73, 20},
      {4096, 159, 63, 73, 20},
      {4096, 160, 74, 73, 20},
      {4096, 250, 73, 73, 20},
      {4096, 340, -1, 73, 20},
      {4096, 380, -1, -1, -1},
      {8192, 500, 73, 73, 20},
  };
  PlayerRecord& p = P(3);
  for (const Case& c : cases) {
    // A scale of 4096 is the normal height and the bands grow with it. At 8192 a ball at 500 is
    // judged like one at 250 for a player of 4096, so the last case matches the row for 250.
    p.height_scale = c.height_scale;
    const Point3 point = {0, c.y, 0};
    EXPECT_EQ(ChooseHeaderClip(p, point), c.header) << c.y;
    EXPECT_EQ(ChooseDefensiveHeaderClip(p, point), c.defensive) << c.y;
    EXPECT_EQ(ChooseVolleyClip(p, point), c.volley) << c.y;
  }
}

// A player 1560 from every predicted ball: at pace 0 he runs 78 a tick, so
// the ball is his in 20 ticks, at a height for a clearing header.
class InterceptPlanTest : public ClipChoiceTest {
 protected:
  // Runs after the base constructor, so its change to clip 73 lands in tables already filled.
  // Every predicted position is the same, which makes the ball's place independent of the
  // prediction index and leaves time as the only thing that varies.
  InterceptPlanTest() {
    PlayerRecord& p = P(3);
    p.position = {27000, 0, 9216};
    p.pace = 0;
    for (BallPredictionEntry& e : Ball.BallPrediction) e.position = {27000 - 1560, 100, 9216};
    Clips.AnimationClips[73].contact_ball_x = 100;
  }
};

// The run takes 20 ticks, and what remains must exceed the contact frame. With frame 2, ticks 21
// and 22 leave 1 and 2, and 23 leaves 3, so the third try succeeds. Frame 3 would need tick 24,
// which is the last and not allowed, so four draws are spent and nothing is planned.
TEST_F(InterceptPlanTest, APlanIsMadeOnlyForAContactBeforeTheLastPredictedTick) {
  struct Case {
    std::int16_t contact_frame;
    std::int16_t pace;
    std::int32_t first_tick;
    std::int32_t clip;
    int draws;  // one for each tick tried
  } cases[] = {
      {2, 0, 21, 73, 3},      // ticks 21 and 22 leave too little time; 23 is in time
      {3, 0, 21, 0, 4},       // only tick 24 leaves time: too late to plan
      {2, 0, 20, 0, 0},       // he cannot be there by the first tick
      {2, -1280, 21, 0, 0},   // a player who cannot run makes no plan
  };
  for (const Case& c : cases) {
    PlayerRecord& p = P(3);
    p.plan_clip = 0;
    p.pace = c.pace;
    Clips.AnimationClips[73].contact_frame = c.contact_frame;
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(PlanIntercept(p, c.first_tick, 5), c.clip) << c.contact_frame << " " << c.first_tick;
    EXPECT_EQ(p.plan_clip, c.clip);
    EXPECT_EQ(DrawsSince(before), c.draws) << c.contact_frame << " " << c.first_tick;
  }
}

TEST_F(InterceptPlanTest, ThePlanStandsHimWhereTheContactMeetsTheBall) {
  PlayerRecord& p = P(3);
  Clips.AnimationClips[73].contact_frame = 2;
  ASSERT_EQ(PlanIntercept(p, 21, 5), 73);
  // He faces the goal he attacks (no kicker to face) and stands the
  // contact's ball offset behind the ball.
  EXPECT_EQ(p.facing_cos, -4096);
  EXPECT_EQ(p.facing_sin, 0);
  // Height and x share one word: 100 in the upper half, x in the lower. He faces -x with the ball
  // at 25440, so standing 100 behind it puts him at 25540.
  EXPECT_EQ(p.plan_point_x, (100 << 16) | (27000 - 1560 + 100));
  EXPECT_EQ(p.plan_point_z, 9216);
  EXPECT_EQ(p.plan_run_ticks, 20);
  EXPECT_EQ(p.plan_wait_ticks, 23 - 20 - 2);
  // Contact frame 2 less the 3 ticks between his arrival and the ball gives -1. A negative value
  // means time to spare, so no frames are skipped when the clip starts.
  EXPECT_EQ(p.plan_skip_frames, 2 - 3);
  EXPECT_EQ(p.plan_facing_cos, -4096);

  // With a kicker he faces him; the offset turns with the facing.
  p.plan_clip = 0;
  Match.LastKicker = &P(8);
  // Straight along +z from him, so the whole offset of 100 moves from x to z: x stays at the
  // ball's 25440, and z becomes 9116.
  P(8).position = {27000, 0, 20000};
  ASSERT_EQ(PlanIntercept(p, 21, 5), 73);
  EXPECT_EQ(p.facing_sin, -4096);
  EXPECT_EQ(p.plan_point_x & 0xFFFF, 27000 - 1560);
  EXPECT_EQ(p.plan_point_z, 9216 - 100);
}

TEST_F(InterceptPlanTest, ThePlanRunsWaitsAndStartsItsClip) {
  // On reaching the point the unused run ticks are settled. With 5 left and a wait of 1 the wait
  // becomes 6; with a wait of -3 it stays, and the skip drops from 4 to 0 instead. At wait 0 clip
  // 73 is queued and the plan cleared, and the skip is returned, with -2 coming back as 0.
  struct Case {
    const char* what;
    Point3 at;
    std::int16_t velocity_x;
    std::int16_t run, wait, skip;
    std::int16_t queued;
    std::int16_t run_after, wait_after, skip_after, clip_after;
    std::int32_t result;
    bool faces_contact;  // his target is the point he faces at the contact
  } cases[] = {
      {"on his way", {5000, 0, 5000}, 10, 5, 1, -1, 41, 5, 1, -1, 73, 0, false},
      {"nearly there", {5900, 0, 5000}, 10, 5, 1, -1, 41, 5, 1, -1, 73, 0, false},
      {"early: the time left is waited", {6100, 0, 5000}, 10, 5, 1, -1, 154, 0, 6, -1, 73, 0,
       true},
      {"late: the time left is skipped", {6100, 0, 5000}, 10, 5, -3, 4, 154, 0, -3, 0, 73, 0,
       true},
      {"waiting", {6000, 0, 5000}, 0, 0, 3, -3, 154, 0, 3, -3, 73, 0, true},
      {"the contact clip starts", {6000, 0, 5000}, 0, 0, 0, 2, 73, 0, 0, 2, 0, 2, true},
      {"early, nothing to skip", {6000, 0, 5000}, 0, 0, 0, -2, 73, 0, 0, -2, 0, 0, true},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = P(3);
    p.position = c.at;
    p.velocity = {c.velocity_x, 0, 0};
    p.queued_clip = 0;
    // StepInterceptPlan works once until this mark is cleared, so each case clears it before
    // stepping; the repeated call at the end of the loop must then do nothing.
    p.plan_stepped = 0;
    // Starts at 1 so that the clearing of it, when the contact clip begins, can be seen.
    p.mirrored = 1;
    SetInterceptPlan(p, c.run, c.wait, 6000, 100, 5000, 73, c.skip, 4096, 0);
    EXPECT_EQ(StepInterceptPlan(p), c.result) << c.what;
    EXPECT_EQ(p.queued_clip, c.queued) << c.what;
    EXPECT_EQ(p.plan_run_ticks, c.run_after) << c.what;
    EXPECT_EQ(p.plan_wait_ticks, c.wait_after) << c.what;
    EXPECT_EQ(p.plan_skip_frames, c.skip_after) << c.what;
    EXPECT_EQ(p.plan_clip, c.clip_after) << c.what;
    // From his arrival on, the target is no longer the meeting point but a point 4096 ahead along
    // the planned facing, here x = 10096 at ground level, which keeps him turned the right way.
    const Point3 expected_target =
        c.faces_contact ? Point3{6000 + 4096, 0, 5000} : Point3{6000, 100, 5000};
    EXPECT_EQ(p.target.x, expected_target.x) << c.what;
    EXPECT_EQ(p.target.y, expected_target.y) << c.what;
    EXPECT_EQ(p.target.z, expected_target.z) << c.what;
    if (c.run_after > 0) {
      EXPECT_EQ(p.formation.x, 6000) << c.what;
    }
    if (c.clip_after == 0) {
      EXPECT_EQ(p.mirrored, 0) << c.what;
    }

    // Only the first step of a tick counts.
    p.queued_clip = 0;
    EXPECT_EQ(StepInterceptPlan(p), 0) << c.what;
    EXPECT_EQ(p.queued_clip, 0) << c.what;
  }

  // A ball at someone's feet ends the plan.
  PlayerRecord& p = P(3);
  p.plan_stepped = 0;
  SetInterceptPlan(p, 5, 1, 6000, 100, 5000, 73, 2, 4096, 0);
  Match.KickFlag = 2;
  Match.BallHolder = &P(15);
  EXPECT_EQ(StepInterceptPlan(p), 0);
  EXPECT_EQ(p.plan_clip, 0);
  EXPECT_EQ(p.queued_clip, 0);
}

TEST_F(ClipChoiceTest, TicksToContactAreTheContactTimeInSteps) {
  // Clip 0 has its contact at 1031 and advances 186 a tick. The division drops the remainder, so
  // the answer is 5.
  EXPECT_EQ(GetTicksToContact(0), 1031 / 186);
  EXPECT_EQ(GetTicksToContact(41), 0);  // no contact
  // A clip that does not advance has no time to contact; the function answers 0 instead of
  // dividing by the step.
  Clips.AnimationClips[5].clock_step = 0;
  EXPECT_EQ(GetTicksToContact(5), 0);
}

TEST_F(ClipChoiceTest, TheBallChaserTargetsByThePassAndStepsHisClip) {
  // The player stands 4000 from the pass's point, with the ball off to one side of the line to it.
  // The three possible targets, his own place, the point and the ball, thus differ, and the target
  // tells which one was chosen.
  struct Case {
    const char* what;
    std::function<void(ClipChoiceTest&)> arrange;
    Point3 target;  // {-1, -1, -1}: left alone
    bool receivers_kept;
    std::int16_t clip;
  } cases[] = {
      {"far from the pass's point, he waits for it", [](ClipChoiceTest&) {}, {5000, 0, 5000},
       true, 154},
      {"with a lead pass he runs to its point", [](ClipChoiceTest&) { Kicks.PassToPoint = 1; },
       {9000, 0, 5000}, true, 41},
      {"at a kick-off he goes for the ball",
       [](ClipChoiceTest&) { Match.KickOffPartnerIndex = 4; }, {8000, 0, 7000}, true, 41},
      {"near the pass's point he goes for the ball",
       [](ClipChoiceTest&) {
         // Only 300 short of the pass's point. PassToPoint is set as in the earlier case, but from
         // here he leaves the point and goes for the ball.
         P(3).position = {8700, 0, 5000};
         Kicks.PassToPoint = 1;
       },
       {8000, 0, 7000}, true, 41},
      {"a ball running away from the point is nobody's pass: he goes for it",
       [](ClipChoiceTest&) { Ball.BallState.velocity_x = -256; }, {8000, 0, 7000}, false, 64},
      {"once the ball is at someone's feet the pass is over",
       [](ClipChoiceTest&) { Match.KickFlag = 2; }, {5000, 0, 5000}, false, 154},
      {"a user's player without the stick is left alone",
       [](ClipChoiceTest& t) { t.Control(P(3), 1, 0); }, {-1, -1, -1}, true, 154},
      {"a user's player on the stick goes for the ball",
       [](ClipChoiceTest& t) {
         t.Control(P(3), 1, 0);
         ControllerSlots.Controllers[1].Inputs[0].AxisX = 4096;
       },
       {8000, 0, 7000}, true, 41},
  };
  for (const Case& c : cases) {
    ResetMatchGlobals();
    Match.CurrentMatchSettings = &settings_;
    ControllerSlots = ControllersBlock{};
    Kicks = KicksBlock{};
    // Also stops the ball, which the case of a ball running away leaves moving.
    Ball = BallBlock{};
    Ball.BallState.position = {8000, 0, 7000};
    Kicks.PassTarget = {9000, 0, 5000};
    PlayerRecord& p = P(3);
    p = PlayerRecord{};
    p.index = 3;
    p.active = 1;
    p.position = {5000, 0, 5000};
    // A value no branch writes, so that a user's player who was left alone can be told from one
    // sent to his own position.
    p.target = {-1, -1, -1};
    p.ball_distance = 3000;
    Start(p, 154);
    Match.PassReceiver = &p;
    Match.AlternateReceiver = &P(4);
    // Runs after the receivers are set, so a case works on a pass already under way; the checks
    // below then show whether the step dropped both receivers or kept both.
    c.arrange(*this);
    StepBallChaser(p);
    EXPECT_EQ(p.target.x, c.target.x) << c.what;
    EXPECT_EQ(p.target.y, c.target.y) << c.what;
    EXPECT_EQ(p.target.z, c.target.z) << c.what;
    EXPECT_EQ(Match.PassReceiver == &p, c.receivers_kept) << c.what;
    EXPECT_EQ(Match.AlternateReceiver == &P(4), c.receivers_kept) << c.what;
    EXPECT_EQ(p.clip, c.clip) << c.what;
  }
}

// A receiver waiting for the pass turns to the ball: should the chase keep
// him running, he runs at the ball, not along a heading that leads off the
// pitch.
TEST_F(ClipChoiceTest, AWaitingReceiverTurnsToTheBall) {
  Ball.BallState.position = {8000, 0, 7000};
  Kicks.PassTarget = {9000, 0, 5000};
  PlayerRecord& p = P(3);
  p = PlayerRecord{};
  p.index = 3;
  p.active = 1;
  p.position = {5000, 0, 5000};
  p.ball_distance = 3000;
  Start(p, 41, ACTION_RUN_TO_TARGET);
  p.clip_clock = 1024;  // in the middle of his run
  p.facing_cos = 0;
  p.facing_sin = 4096;  // towards -z, away from the ball
  Match.PassReceiver = &p;
  Match.BallChasers[0] = &p;  // the chase keeps him on his run
  StepBallChaser(p);
  EXPECT_EQ(p.target.x, 5000) << "he waits where he stands";
  // The ball is 3000 away in x and 2000 in z. The sine is negative towards +z, so a turn to the
  // ball must give a positive cosine and a negative sine.
  EXPECT_GT(p.facing_cos, 0) << "the ball lies towards +x";
  EXPECT_LT(p.facing_sin, 0) << "and towards +z";
}

TEST_F(ClipChoiceTest, TheBallChaserAtTheBallDecidesAndTheKeeperOnlyLetsThePassGo) {
  PlayerRecord& p = P(3);
  Start(p, 41, ACTION_RUN_TO_TARGET);
  // Near enough to count as being at the ball. The distance is read from this field, so it is set
  // by hand and need not match the two positions.
  p.ball_distance = 100;
  // A ball above his reach: standing on his target he decides to stand.
  Ball.BallState.position.y = 300;
  StepBallChaser(p);
  EXPECT_EQ(p.clip, 41);  // decided, but the clip waits for its cycle
  Match.KickOffPartnerIndex = 4;
  StepBallChaser(p);
  EXPECT_EQ(p.clip, 154);

  // Sliding, fallen or volleying he does not decide at the ball: his clip
  // is stepped as it goes.
  const struct {
    std::int16_t action_class;
    std::int16_t clip;
  } busy[] = {{ACTION_SLIDE, 27}, {ACTION_FALL, 64}, {ACTION_VOLLEY, 41}};
  for (const auto& b : busy) {
    Start(p, 41, b.action_class);
    // Needed because Start keeps the clock the previous step left, and each of these clips should
    // be stepped from its beginning.
    p.clip_clock = 0;
    StepBallChaser(p);
    EXPECT_EQ(p.clip, b.clip) << b.action_class;
  }

  // The holder's pass is over once another's kick has reached him.
  Start(p, 41, ACTION_RUN_TO_TARGET);
  // Moves him away from the ball again, so that the next check concerns the end of the pass and
  // not a decision at the ball.
  p.ball_distance = 1000;
  Match.BallHolder = &p;
  Match.PassReceiver = &P(5);
  Match.LastKicker = &P(4);
  Match.KickFlag = 1;
  StepBallChaser(p);
  EXPECT_EQ(Match.PassReceiver, nullptr);

  // For the keeper the step drops both receivers and leaves the rest to other code: his target
  // keeps the marker value set here.
  PlayerRecord& keeper = P(11);
  Match.PassReceiver = &keeper;
  Match.AlternateReceiver = &P(4);
  keeper.target = {1, 2, 3};
  StepBallChaser(keeper);
  EXPECT_EQ(Match.PassReceiver, nullptr);
  EXPECT_EQ(Match.AlternateReceiver, nullptr);
  EXPECT_EQ(keeper.target.x, 1);
}

}  // namespace
