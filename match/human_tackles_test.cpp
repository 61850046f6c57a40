/*
 * Sets up small scenes on the global match state and checks what a human player's tackles,
 * knock-downs, steals and body checks do to clips, energy, possession, fouls and crowd sounds. The
 * fixture resets the shared blocks, then a case places its players by slot, starts a clip on the
 * challenger and calls one function under test. Outcomes that hang on chance are steered by
 * arranging the next draw, and comparing the generator with a saved copy shows how many draws were
 * used. Many tables sit on both sides of a limit, so their numbers record the exact reach, height
 * or clock at which a result changes.
 */
#include "match/human_tackles.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/contact_tuning.h"
#include "match/controls/controllers.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/random_draws_test_support.h"

namespace {

// Lives at namespace scope because the crowd hook is a lambda without captures. The fixture's
// constructor empties it, and tests that loop over cases clear it again between them.
std::vector<std::int32_t> g_crowd;

// The four clips that ChooseFallClip gives in the cases below. The falls after a lunge, 170 and
// 172, are left out on purpose, so a lunge needs its own check.
bool IsFallClip(std::int16_t clip) {
  return clip == 115 || clip == 171 || clip == 103 || clip == 102;
}

class HumanTacklesTest : public ::testing::Test, public MatchFixture {
 protected:
  HumanTacklesTest() {
    FoulState = FoulStateBlock{};
    CardScene = CardSceneBlock{};
    Kicks = KicksBlock{};
    PlayerMovement = PlayerMovementBlock{};
    Pitch = PitchDimensionsBlock{};
    SetContactTuning();
    // With this at 1 the knock-down cases can end in a foul. The crowd test sets it to 0 to get a
    // lunge that goes unpunished.
    settings_.MatchOption0 = 1;
    settings_.RefereeFoulRate = 0;
    g_crowd.clear();
    MatchPresentation.PlayCrowdReaction = [](std::int32_t sample, std::int32_t, std::int32_t,
                                             std::int32_t) { g_crowd.push_back(sample); };
    // In play and 3000 away in z from the usual player spot at z 9000, so the ball is at nobody's
    // feet until GiveBall moves it there.
    Ball.BallState.position = {14000, 0, 12000};
  }
  // The slot decides the side: below TeamBStart is team 0, the rest team 1. The returned reference
  // is the live global record, so a later Put on the same slot changes what earlier references
  // see. Facing is scaled to 4096, and the default looks along +x.
  PlayerRecord& Put(int index, Point3 at, std::int16_t cos = 4096, std::int16_t sin = 0) {
    PlayerRecord& p = Match.MatchPlayers[index];
    p.index = static_cast<std::int16_t>(index);
    p.team = index < Match.TeamBStart ? 0 : 1;
    p.active = 1;
    p.position = at;
    p.origin = at;
    p.target = at;
    // The baseline for the energy checks, which expect 20000 less the cost of the fall.
    p.energy = 20000;
    p.nearest_done = 0;
    // Clip 41 stands for "nothing happened to him": several tests take a victim still in 41 as not
    // felled. Starting it here also ends a fall left over from the previous case.
    SetPlayerAnimation(p, 41);
    p.facing_cos = cos;
    p.facing_sin = sin;
    return p;
  }
  ControlInput Released(std::uint32_t released, std::uint32_t held = 0) {
    ControlInput in;
    in.Released = released;
    in.Held = held;
    return in;
  }
  // Nobody on the pitch: each case places its own players.
  static void ClearPitch() {
    // Clears just the active flag. Clips, energy and positions of the old case stay in the records
    // until Put writes them again.
    for (PlayerRecord& r : Match.MatchPlayers) r.active = 0;
  }
  // The player holds the ball at his feet.
  void GiveBall(PlayerRecord& p) {
    Match.BallHolder = &p;
    // The flag is the team plus one, so that 0 can mean that nobody has the ball: 1 for team 0, 2
    // for team 1.
    Match.KickFlag = static_cast<std::int16_t>(p.team + 1);
    Match.PossessionTeam = static_cast<std::int16_t>(p.team);
    Ball.BallState.position = p.position;
  }
};

// ---- The buttons -----------------------------------------------------------

TEST_F(HumanTacklesTest, TheButtonsAskForTheirTacklesInOrder) {
  struct Case {
    const char* name;
    std::uint32_t released;
    std::uint32_t held;
    std::int16_t distance;
    bool receiver;
    // Here -1 means that the call must leave the caller's value alone. A clip and a result of 0
    // can go together: the shoulder writes 55 and still returns 0.
    std::int16_t clip;
    std::int32_t result;
    bool latched_cleared;
  };
  // Releasing all three at once shows the precedence. Dropping the winning button from the mask
  // row by row uncovers the next tackle: 54, then 52, then 169.
  const std::uint32_t all = CONTROL_PASS | CONTROL_SHOOT | CONTROL_POWER;
  const Case cases[] = {
      {"pass first", all, 0, 1000, false, 54, 1, false},
      {"then the slide", CONTROL_SHOOT | CONTROL_POWER, 0, 1000, false, 52, 1, true},
      {"then the lunge", CONTROL_POWER, 0, 1000, false, 169, 1, true},
      {"the lunge at its reach", CONTROL_POWER, 0, 1535, false, 169, 1, true},
      {"out of the lunge's reach", CONTROL_POWER, 0, 1536, false, -1, 0, false},
      {"a shoulder when very near", CONTROL_POWER, 0, 127, false, 55, 0, true},
      {"no longer a shoulder", CONTROL_POWER, 0, 128, false, 169, 1, true},
      {"cancel held", all, CONTROL_CANCEL, 1000, false, -1, 0, false},
      {"the pass's receiver", all, 0, 1000, true, -1, 0, false},
      {"no button", 0, all, 1000, false, -1, 0, false},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Put(6, {14000, 0, 9000});
    Put(16, {static_cast<std::int16_t>(14000 + c.distance), 0, 9000});
    Control(p, 0, 0);
    // Starts at a non-zero value so that clearing it can be seen. The slide, the lunge and the
    // shoulder set it to 0, while the pass tackle and the refusals leave it at 3.
    ControllerSlots.Controllers[0].LatchedButtons = 3;
    Match.PassReceiver = c.receiver ? &p : nullptr;
    std::int16_t clip = -1;
    EXPECT_EQ(TryTackle(Released(c.released, c.held), p, &clip), c.result) << c.name;
    EXPECT_EQ(clip, c.clip) << c.name;
    EXPECT_EQ(ControllerSlots.Controllers[0].LatchedButtons, c.latched_cleared ? 0 : 3) << c.name;
  }
}

// The ball's place decides, not the tackler's, who stands at midfield throughout. A height of 255
// still allows the slide and 256 does not. The rule holds near both ends of the pitch, and a ball
// just as high at x 5000 leaves the slide available.
TEST_F(HumanTacklesTest, NoSlideForAHighBallInAKeepersArea) {
  struct Case {
    Point3 ball;
    std::int16_t clip;  // shoot and power released together
  };
  const Case cases[] = {
      {{1000, 300, 9216}, 169},  // the keeper's: the power button lunges instead
      {{1000, 255, 9216}, 52},   // low: a slide
      {{5000, 300, 9216}, 52},   // outside the area
      {{27700, 256, 9216}, 169},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Put(6, {14000, 0, 9000});
    Put(16, {15000, 0, 9000});
    Ball.BallState.position = c.ball;
    std::int16_t clip = -1;
    TryTackle(Released(CONTROL_SHOOT | CONTROL_POWER), p, &clip);
    EXPECT_EQ(clip, c.clip) << c.ball.x << " " << c.ball.y;
  }
}

TEST_F(HumanTacklesTest, TheLungeTakesTheFootOnHisSideOfTheOpponentsFacing) {
  // The opponent faces +x; the tackler comes from his right (lower z), his
  // left, or straight behind.
  struct Case {
    std::int16_t z;
    std::uint16_t foot;
  };
  // The opponent stands at z 9000, so 8500 is his right and 9500 his left. Straight behind, at
  // 9000, counts with the right side.
  for (const Case& c : {Case{8500, 1}, Case{9500, 0}, Case{9000, 1}}) {
    PlayerRecord& p = Put(6, {14000, 0, c.z});
    // Starts on the wrong foot, so the case passes only if TryTackle really writes the flag.
    p.mirrored = 1 - c.foot;
    Put(16, {15000, 0, 9000});
    std::int16_t clip = -1;
    EXPECT_EQ(TryTackle(Released(CONTROL_POWER), p, &clip), 1);
    EXPECT_EQ(p.mirrored, c.foot) << c.z;
  }
}

// ---- Falls -----------------------------------------------------------------

TEST_F(HumanTacklesTest, TheFallClipComesFromOneDraw) {
  struct Case {
    std::uint8_t traits;
    bool human;
    std::int32_t lo, hi;  // the draw
    std::int16_t clip;
  };
  // The bands are 0 to 255, 256 to 511, 512 to 27999 and the rest. Trait bit 0x80 stretches the
  // early bands to 1535 and 3071, and the 0x7F row shows that the other seven bits do not. A human
  // takes 171 in the lowest band, where a computer player takes 115.
  const Case cases[] = {
      {0, false, 0, 255, 115},       {0, true, 0, 255, 171},
      {0, false, 256, 511, 171},     {0, false, 512, 27999, 103},
      {0, false, 28000, 32767, 102}, {0x80, false, 256, 1535, 115},
      {0x80, false, 1536, 3071, 171}, {0x80, false, 3072, 27999, 103},
      {0x7F, false, 256, 511, 171},
  };
  for (const Case& c : cases) {
    PlayerRecord& victim = Put(5, {14000, 0, 9000});
    victim.traits = c.traits;
    victim.human = c.human ? 1 : 0;
    ArrangeNextDraw([&](std::int32_t r) { return r >= c.lo && r <= c.hi; });
    // Copied after the draw is arranged, so the count covers ChooseFallClip alone.
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(ChooseFallClip(victim), c.clip) << int{c.traits} << " " << c.lo;
    EXPECT_EQ(DrawsSince(before), 1);
  }
}

TEST_F(HumanTacklesTest, AKnockDownFellsTheVictimAndCallsTheReferee) {
  struct Case {
    const char* name;
    std::int16_t tackler_clip;
    std::int32_t clock;
    bool felled;
    std::int32_t energy_lost;
    bool judged;
  };
  // Being felled and being judged are separate results. Clip 54 fells without a foul, while a
  // lunge at clock 3072 or later no longer fells but is still judged. A lunge that does fell costs
  // 4096 energy, twice the price of the other two.
  const Case cases[] = {
      {"a shoulder", 55, 0, true, 2048, true},
      {"a block tackle is never a foul", 54, 0, true, 2048, false},
      {"an early lunge", 169, 3071, true, 4096, true},
      {"a late lunge", 169, 3072, false, 0, true},
  };
  for (const Case& c : cases) {
    // Cleared for each case, since a foul from the one before would otherwise satisfy or spoil the
    // FoulKind check.
    FoulState = FoulStateBlock{};
    g_crowd.clear();
    // The tackler comes from behind the victim: the referee sees it at once.
    PlayerRecord& tackler = Put(16, {13800, 0, 9000});
    PlayerRecord& victim = Put(5, {14000, 0, 9000});
    SetPlayerAnimation(tackler, c.tackler_clip);
    tackler.clip_clock = c.clock;
    KnockDown(tackler, victim);
    EXPECT_EQ(FoulState.FoulKind, c.judged ? 1 : 0) << c.name;
    EXPECT_EQ(victim.energy, 20000 - c.energy_lost) << c.name;
    if (!c.felled) {
      EXPECT_EQ(victim.clip, 41) << c.name;
    } else if (c.tackler_clip == 169) {
      // The draw is not arranged here, so both lunge falls are accepted. The crowd test below ties
      // each of them to its draw.
      EXPECT_TRUE(victim.clip == 170 || victim.clip == 172) << c.name;
    } else {
      EXPECT_TRUE(IsFallClip(victim.clip)) << c.name;
    }
    // A foul given takes the crowd's reaction over.
    EXPECT_TRUE(g_crowd.empty()) << c.name;
  }
}

TEST_F(HumanTacklesTest, ALungeWithoutAFoulStirsTheCrowd) {
  settings_.MatchOption0 = 0;
  for (bool fall : {true, false}) {
    g_crowd.clear();
    PlayerRecord& tackler = Put(6, {14200, 0, 9000}, -4096);
    PlayerRecord& victim = Put(16, {14000, 0, 9000}, -4096);  // facing the tackler
    SetPlayerAnimation(tackler, 169);
    // Draws below 24000 give fall 170 and those from 24000 up give 172. The crowd sample is 15
    // either way.
    ArrangeNextDraw([&](std::int32_t r) { return fall ? r < 24000 : r >= 24000; });
    KnockDown(tackler, victim);
    EXPECT_EQ(victim.clip, fall ? 170 : 172);
    EXPECT_EQ(g_crowd, std::vector<std::int32_t>{15});
  }
}

// ---- Steals ----------------------------------------------------------------

TEST_F(HumanTacklesTest, AStealLeavesTheBallOnTheHolderButGivesItToTheTackler) {
  PlayerRecord& holder = Put(16, {14000, 0, 9000});
  // Faces diagonally: 2896 is 4096 divided by the square root of two. The sine is negative because
  // +z lies along minus the sine.
  PlayerRecord& tackler = Put(6, {13900, 0, 9100}, 2896, -2896);
  GiveBall(holder);
  Ball.BallState.velocity_x = 100;
  Ball.BallState.velocity_z = -50;
  KickMeters.PassMeter = 900;
  Match.PassReceiver = &tackler;
  StealBall(holder, tackler);
  // The steal leaves both the holder pointer and KickFlag as they were. What changes hands is
  // PossessionTeam, from team 1 to team 0.
  EXPECT_EQ(Match.BallHolder, &holder);
  EXPECT_EQ(Match.KickFlag, 2);
  EXPECT_EQ(Match.PossessionTeam, 0);
  // Eight times the tackler's facing is added to the ball's old speed: 100 + 23168 = 23268 along
  // x, and -50 + 23168 = 23118 along z.
  EXPECT_EQ(Ball.BallState.velocity_x, 100 + 8 * 2896);
  EXPECT_EQ(Ball.BallState.velocity_z, -50 + 8 * 2896);
  // The count rises in the row of the player who was robbed, slot 16, not in the tackler's.
  EXPECT_EQ(Match.PlayerMatchStats[16].challenges_won, 1);
  EXPECT_EQ(KickMeters.PassMeter, -1);
  EXPECT_EQ(Match.PassReceiver, nullptr);  // the release forgot the pass

  // Not his ball at his feet: nothing.
  for (std::int16_t flag : {0, 1}) {
    // The holder is in team 1, so his flag would be 2. A 0 means a loose ball and a 1 means the
    // other team's ball, and both must stop the steal before it touches the ball.
    Match.KickFlag = flag;
    Ball.BallState.velocity_x = 7;
    StealBall(holder, tackler);
    EXPECT_EQ(Ball.BallState.velocity_x, 7);
    EXPECT_EQ(Match.KickFlag, flag);
  }
}

// ---- Body checks -------------------------------------------------------------

TEST_F(HumanTacklesTest, ABodyCheckKnocksDownOnlyAnOpponent) {
  // A team-1 checker fells the nearest team-0 player, a team-0 checker the
  // nearest team-1 player; either way each holder loses the ball.
  for (int checker_team : {0, 1}) {
    // Without this the pair from the first round would still be active beside the new one and
    // could be picked as the nearest players.
    ClearPitch();
    PlayerRecord& checker = Put(checker_team == 1 ? 16 : 6, {14000, 0, 9000}, -4096);
    PlayerRecord& victim = Put(checker_team == 1 ? 5 : 15, {13700, 0, 9000}, -4096);
    SetPlayerAnimation(checker, 55);
    GiveBall(victim);
    ResolveBodyCheck(checker);
    EXPECT_TRUE(IsFallClip(victim.clip)) << checker_team;
    EXPECT_EQ(victim.energy, 20000 - 2048) << checker_team;
    // A body check goes further than StealBall alone, which left the flag at 2. Here the ball ends
    // up loose, although BallHolder still names the victim.
    EXPECT_EQ(Match.KickFlag, 0) << checker_team;
    EXPECT_EQ(Match.BallHolder, &victim) << checker_team;
    EXPECT_EQ(Match.PlayerMatchStats[victim.index].challenges_won, 1) << checker_team;
    EXPECT_EQ(checker.clip, 55) << checker_team;
  }
}

TEST_F(HumanTacklesTest, ABodyCheckReachesEachSideAsFarAsItsClipAllows) {
  struct Case {
    int checker_team;
    std::int16_t clip;
    std::int16_t distance;
    bool felled;
  };
  // Clip 55 reaches 350 for either side. Clip 169 reaches 256 when a team-1 player checks and 384
  // when a team-0 player does, so the two sides must not share one limit.
  const Case cases[] = {
      {1, 55, 350, true},  {1, 55, 351, false},  {1, 169, 256, true}, {1, 169, 257, false},
      {0, 55, 350, true},  {0, 55, 351, false},  {0, 169, 384, true}, {0, 169, 385, false},
  };
  for (const Case& c : cases) {
    ClearPitch();
    PlayerRecord& checker = Put(c.checker_team == 1 ? 16 : 6, {14000, 0, 9000}, -4096);
    PlayerRecord& victim =
        Put(c.checker_team == 1 ? 5 : 15,
            {static_cast<std::int16_t>(14000 - c.distance), 0, 9000}, -4096);
    SetPlayerAnimation(checker, c.clip);
    ResolveBodyCheck(checker);
    EXPECT_EQ(victim.clip != 41, c.felled)
        << c.checker_team << " " << c.clip << " " << c.distance;
  }
}

TEST_F(HumanTacklesTest, KeepersAndFallenPlayersAreNotKnockedDown) {
  struct Case {
    const char* name;
    int checker;
    int other;
    // A 0 keeps the class that came with the clip. Other values are forced in after the clip has
    // been started.
    std::int16_t other_class;
    std::int16_t other_clip;
    bool felled;
    bool loses_ball;
  };
  const Case cases[] = {
      {"team 0's keeper is passed over", 16, 0, 0, 41, false, false},
      {"team 1's keeper ends the check", 6, 11, 0, 41, false, false},
      {"a sliding opponent keeps his clip, but not the ball", 6, 15, ACTION_SLIDE, 52, false,
       true},
      {"an opponent already down", 6, 15, ACTION_FALL, 103, false, true},
      {"a team-1 checker's own side is only pushed", 16, 15, 0, 41, false, true},
  };
  for (const Case& c : cases) {
    ClearPitch();
    PlayerRecord& checker = Put(c.checker, {14000, 0, 9000}, -4096);
    PlayerRecord& other = Put(c.other, {13800, 0, 9000}, -4096);
    SetPlayerAnimation(checker, 55);
    if (c.other_clip != 41) SetPlayerAnimation(other, c.other_clip);
    other.action_class = c.other_class == 0 ? other.action_class : c.other_class;
    // The other player gets the ball in each row, which lets one scene show separately whether he
    // falls and whether he loses it.
    GiveBall(other);
    const std::int16_t clip_before = other.clip;
    ResolveBodyCheck(checker);
    EXPECT_EQ(other.clip, clip_before) << c.name;
    EXPECT_EQ(other.energy, 20000) << c.name;
    EXPECT_EQ(Match.KickFlag == 0, c.loses_ball) << c.name;
  }
}

TEST_F(HumanTacklesTest, AComputerCheckerSparesAHumanOnAHighDraw) {
  for (bool high : {true, false}) {
    PlayerRecord& checker = Put(16, {14000, 0, 9000}, -4096);
    PlayerRecord& human = Put(5, {13800, 0, 9000}, -4096);
    // A team-1 mate beside him as well: a spared human ends the whole check.
    PlayerRecord& mate = Put(15, {14100, 0, 9000}, -4096);
    // The mate is within reach and has the ball, so he would lose it if the check went on past the
    // spared human. KickFlag staying set proves that it stopped.
    GiveBall(mate);
    human.human = 1;
    checker.human = 0;
    SetPlayerAnimation(checker, 55);
    // The limit is 4000: a draw above it spares the human, and 4000 itself still knocks him down.
    ArrangeNextDraw([&](std::int32_t r) { return high ? r > 4000 : r <= 4000; });
    const MatchRandomBlock before = MatchRandom;
    ResolveBodyCheck(checker);
    EXPECT_EQ(human.clip == 41, high);
    EXPECT_EQ(Match.KickFlag == 0, !high);
    // A low draw goes on to the knock-down, which draws again for the fall clip, so the count of
    // one holds just for the spared case.
    if (high) {
      EXPECT_EQ(DrawsSince(before), 1);
    }
  }
}

TEST_F(HumanTacklesTest, NoBodyCheckOutsideOpenPlayOrThePitch) {
  struct Case {
    const char* name;
    std::int16_t restart;
    Point3 checker_at;
    Point3 ball;
  };
  const Case cases[] = {
      {"a restart", RESTART_THROW_IN, {14000, 0, 9000}, {14000, 0, 12000}},
      {"the checker on the line", 0, {14000, 0, 0}, {14000, 0, 12000}},
      {"the ball on the end line", 0, {14000, 0, 9000}, {28672, 0, 12000}},
  };
  for (const Case& c : cases) {
    PlayerRecord& checker = Put(16, c.checker_at, -4096);
    // Stands 200 away, well inside clip 55's reach of 350, so distance cannot be what stops the
    // check.
    PlayerRecord& victim =
        Put(5, {static_cast<std::int16_t>(c.checker_at.x - 200), 0, c.checker_at.z}, -4096);
    SetPlayerAnimation(checker, 55);
    Match.RestartCode = c.restart;
    Ball.BallState.position = c.ball;
    const MatchRandomBlock before = MatchRandom;
    ResolveBodyCheck(checker);
    EXPECT_EQ(victim.clip, 41) << c.name;
    EXPECT_EQ(DrawsSince(before), 0) << c.name;
    // Put back before the next row, which would otherwise be refused because of the restart and
    // not for its own reason.
    Match.RestartCode = 0;
  }
}

}  // namespace
