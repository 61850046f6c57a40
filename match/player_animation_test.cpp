/*
 * Plays clips on one player record and checks exact results: which clip, clock, step, class and
 * velocity a start leaves, where a frame's root motion or ball point lands, and which clip follows
 * at the end of a cycle. A test sets up the record and match state, writes the clip frames it
 * needs, makes the call and reads the same record back. The clip clock, facing and body scales are
 * fixed point with 4096 as one whole, so products are shifted right by 12 and divisions round
 * down.
 */
#include "match/player_animation.h"

#include <gtest/gtest.h>


#include "match/match_fixture_test_support.h"
#include "match/random_draws_test_support.h"

namespace {

class PlayerAnimationTest : public ::testing::Test, public MatchFixture {
 protected:
  // A player of team 0 standing in `clip`, facing +x.
  PlayerRecord& Player(int clip, Point3 at = {1000, 0, 2000}) {
    // Repeated calls return this same record, so two references taken in one test are one player.
    // Fields not written below, such as human, velocity, clip_clock and action_class, keep what
    // the previous step left in them.
    PlayerRecord& p = Match.MatchPlayers[3];
    p.index = 3;
    p.active = 1;
    p.position = at;
    p.origin = at;
    p.facing_cos = 4096;
    p.facing_sin = 0;
    p.clip = static_cast<std::int16_t>(clip);
    // clip and clip_record have to agree, because the clock step is taken from the record and not
    // from the clip number.
    p.clip_record = &ClipRecordFor(clip);
    p.clock_step = p.clip_record->clock_step;
    return p;
  }
};

TEST_F(PlayerAnimationTest, RestartingTheSameClipKeepsItsPhase) {
  PlayerRecord& p = Player(41);
  // This is more than one cycle: 5000 & 4095 = 904, so the restart keeps the phase and drops the
  // whole turn.
  p.clip_clock = 5000;
  p.previous_clip = 7;
  Frame(41, 3).root_x = 999;  // never read: the clip plays in place
  SetPlayerAnimation(p, 41);
  EXPECT_EQ(p.clip_clock, 5000 & 4095);
  EXPECT_EQ(p.previous_clip, 7);
  EXPECT_EQ(p.position.x, 1000);
  EXPECT_EQ(p.action_class, ACTION_RUN_TO_TARGET);
  EXPECT_EQ(p.clip_start_tick, 500);
}

TEST_F(PlayerAnimationTest, ChangingClipAppliesTheOldClipsRootMotion) {
  for (std::uint16_t mirrored : {0, 1}) {
    PlayerRecord& p = Player(0);
    p.mirrored = mirrored;
    p.clip_clock = 2048;  // frame (2048 x 22) >> 12 = 11
    // Set on each pass, because the pass before ended with clip 41's class in the record.
    p.action_class = ACTION_KICK_FROM_START;
    Frame(0, 11).root_x = 300;
    Frame(0, 11).root_z = 40;
    SetPlayerAnimation(p, 41);
    // Facing +x, root_x carries him forward to 1300. root_z is the sideways part, so mirroring
    // flips its sign: 2000 + 40 or 2000 - 40.
    EXPECT_EQ(p.position.x, 1300);
    EXPECT_EQ(p.position.z, mirrored ? 1960 : 2040);
    EXPECT_EQ(p.origin.x, p.position.x);
    EXPECT_EQ(p.origin.z, p.position.z);
    EXPECT_EQ(p.clip_clock, 0);
    EXPECT_EQ(p.previous_clip, 0);
    EXPECT_EQ(p.previous_action_class, ACTION_KICK_FROM_START);
    EXPECT_EQ(p.clip, 41);
  }
}

TEST_F(PlayerAnimationTest, SomeClipsLeaveTheirRootMotionOut) {
  // 34 and 54 carry root motion but are left without it; 80 is an idle clip.
  for (int clip : {34, 54, 80}) {
    PlayerRecord& p = Player(clip);
    p.clip_clock = 2048;
    // With the same motion in every frame, he would shift whichever frame the clock picked.
    for (int i = 0; i < Clips.AnimationClips[clip].frame_count; ++i) Frame(clip, i).root_x = 500;
    SetPlayerAnimation(p, 41);
    EXPECT_EQ(p.position.x, 1000) << clip;
    EXPECT_EQ(p.clip, 41) << clip;
  }
  // A root-motion clip that moves less than 27 in a cycle is not moved either.
  PlayerRecord& p = Player(3);  // run distance 55: moved
  p.clip_clock = 2048;
  // (2048 x 23) >> 12 picks frame 11, the one whose motion is added when the clip is left.
  Frame(3, (2048 * 23) >> 12).root_x = 50;
  SetPlayerAnimation(p, 41);
  EXPECT_EQ(p.position.x, 1050);
  PlayerRecord& q = Player(25);  // run distance 7: not moved
  q.clip_clock = 2048;
  Frame(25, (2048 * 37) >> 12).root_x = 50;
  SetPlayerAnimation(q, 41);
  EXPECT_EQ(q.position.x, 1000);
}

TEST_F(PlayerAnimationTest, AClipBeyondTheTablePlaysWithClipTensRecord) {
  Ball.BallState.position = {5000, 0, 2000};  // ahead: starting the clip keeps his facing
  for (int clip : {195, 199}) {
    PlayerRecord& p = Player(41);
    SetPlayerAnimation(p, clip);
    EXPECT_EQ(p.clip, clip);
    EXPECT_EQ(p.clip_record, &Clips.AnimationClips[10]);
    // Clip 10 has 19 frames, so the step is 4096 / 19 = 215.
    EXPECT_EQ(p.clock_step, 4096 / 19);
    EXPECT_EQ(p.ticks_left, 19);
    EXPECT_EQ(p.action_class, ACTION_OTHER);  // not clip 10's class 15
    // Its frames are clip 10's.
    p.clip_clock = 2048;
    Frame(10, (2048 * 19) >> 12).root_x = 200;
    SetPlayerAnimation(p, 41);
    EXPECT_EQ(p.position.x, 1200);
  }
}

TEST_F(PlayerAnimationTest, AQueuedClipWinsAndTheQueueIsCleared) {
  PlayerRecord& p = Player(41);
  p.queued_clip = 42;
  // The queued 42 replaces the requested 154, so the class is taken from 42 as well.
  SetPlayerAnimation(p, 154);
  EXPECT_EQ(p.clip, 42);
  EXPECT_EQ(p.queued_clip, 0);
  EXPECT_EQ(p.action_class, ACTION_DRIBBLE);
}

TEST_F(PlayerAnimationTest, AComputerSlideDrawsTwoSpeedsAHumanSlidesAt160) {
  PlayerRecord& p = Player(41);
  MatchRandomBlock expected = MatchRandom;
  // Both blocks are equal here, so the draws below advance a copy of the state. The second swap
  // puts the undrawn state back and leaves in expected the state after exactly two draws, x first
  // and then z.
  std::swap(MatchRandom, expected);
  const std::int32_t speed_x = (NextRandom() >> 9) + 64;
  const std::int32_t speed_z = (NextRandom() >> 9) + 64;
  std::swap(MatchRandom, expected);
  // 2896 is 4096 x cos 45 degrees. The negative sine points him towards +z, halfway between the
  // axes.
  p.facing_cos = 2896;
  p.facing_sin = -2896;
  SetPlayerAnimation(p, 52);
  EXPECT_TRUE(SameRandomState(MatchRandom, expected));
  EXPECT_EQ(p.velocity.x, (speed_x * 2896) >> 12);
  // The negation comes before the shift, which affects rounding: a speed of 64 gives 185344 >> 12
  // = 45, while negating after the shift would give 46.
  EXPECT_EQ(p.velocity.z, (-(speed_z * -2896)) >> 12);
  EXPECT_EQ(p.action_class, ACTION_SLIDE);
  // One and a half times the normal step: 146 + 73 = 219. ticks_left stays at the clip's 28
  // frames.
  EXPECT_EQ(p.clock_step, 4096 / 28 + (4096 / 28) / 2);
  EXPECT_EQ(p.ticks_left, 28);

  PlayerRecord& h = Player(41);
  h.human = 1;
  h.facing_cos = 4096;
  h.facing_sin = 0;
  const MatchRandomBlock before = MatchRandom;
  SetPlayerAnimation(h, 53);
  // A human's slide must leave the random state untouched, since an extra draw would shift later
  // results.
  EXPECT_TRUE(SameRandomState(MatchRandom, before));
  EXPECT_EQ(h.velocity.x, 160);
  EXPECT_EQ(h.velocity.z, 0);
  // Whatever follows a slide plays at twice its step.
  SetPlayerAnimation(h, 27);
  // The division comes first: 2 x 97 = 194, where 8192 / 42 would give 195.
  EXPECT_EQ(h.clock_step, 2 * (4096 / 42));
}

TEST_F(PlayerAnimationTest, KicksAtTheFeetStartJustBeforeTheirContact) {
  InitialiseClipTables();
  PlayerRecord& p = Player(41);
  p.velocity = {5, 0, 5};
  SetPlayerAnimation(p, 5);
  const std::int32_t step = 4096 / 17;
  // The step is 240, so a computer player starts 480 before contact, and the human below starts
  // 240 before it.
  EXPECT_EQ(p.clip_clock, Clips.ContactTimes[5] - 2 * step);
  EXPECT_EQ(p.velocity.x, 0);
  EXPECT_EQ(p.velocity.z, 0);
  EXPECT_EQ(p.action_class, ACTION_KICK_AT_FEET);

  PlayerRecord& h = Player(41);
  h.human = 1;
  SetPlayerAnimation(h, 5);
  EXPECT_EQ(h.clip_clock, Clips.ContactTimes[5] - step);

  PlayerRecord& k = Player(41);
  SetPlayerAnimation(k, 18);  // one step before contact, human or not
  EXPECT_EQ(k.clip_clock, Clips.ContactTimes[18] - 4096 / 19);
  EXPECT_EQ(k.action_class, ACTION_KICK_AT_CONTACT);
}

TEST_F(PlayerAnimationTest, TackleClipsCountInTheTacklesFigure) {
  PlayerRecord& p = Player(41);
  SetPlayerAnimation(p, 54);
  SetPlayerAnimation(p, 166);
  EXPECT_EQ(Match.PlayerMatchStats[3].tackles, 2);
  // Clip 166 starts a quarter of the way through its cycle.
  EXPECT_EQ(p.clip_clock, 1024);
  EXPECT_EQ(p.clock_step, 2 * (4096 / 17));
  // An official's record has no figures row: nothing is counted.
  PlayerRecord& referee = Match.MatchPlayers[22];
  referee.index = 22;
  referee.team = 2;
  SetPlayerAnimation(referee, 54);
  EXPECT_EQ(referee.action_class, ACTION_TACKLE);
}

TEST_F(PlayerAnimationTest, ABallPointBeyond2048MeansNoBall) {
  PlayerRecord& p = Player(42);
  Match.BallHolder = &p;
  Match.KickFlag = 1;
  Ball.BallState.position = {5, 5, 5};
  SetBallPoint(42, 2049, -40, 0);  // height word + 40 = 0
  EXPECT_EQ(GetBallOffsetFromFoot(p, 1), 0);
  EXPECT_EQ(Match.KickFlag, 0);
  EXPECT_EQ(Ball.BallState.position.x, 5);

  // Another player's empty frame leaves the holder's flag alone.
  Match.KickFlag = 1;
  PlayerRecord& other = Match.MatchPlayers[4];
  // The copy carries the same index as the holder, yet the flag survives: the holder is known by
  // the address of his record.
  other = p;
  EXPECT_EQ(GetBallOffsetFromFoot(other, 1), 0);
  EXPECT_EQ(Match.KickFlag, 1);

  // 2048 itself still counts as a ball point; the limit is passed at 2049.
  SetBallPoint(42, 2048, -40, 0);
  EXPECT_EQ(GetBallOffsetFromFoot(p, 1), 1);
  EXPECT_EQ(Ball.BallState.position.x, 1000 + 2048);
  EXPECT_EQ(Ball.BallState.position.y, 0);
  EXPECT_EQ(Ball.BallState.position.z, 2000);
}

TEST_F(PlayerAnimationTest, AnExtremeBallHeightInTheBankWrapsRoundAsItsWord) {
  PlayerRecord& p = Player(42);
  // The highest height word a damaged bank can hold: the lift carries it
  // round to -2^31 + 39, which scales to 39 and is then held at the ground.
  SetBallPoint(42, 0, 2147483647, 0);
  ASSERT_EQ(GetBallOffsetFromFoot(p, 1), 1);
  EXPECT_EQ(Ball.BallState.position.x, 1000);
  // Heights change sign on the way to y, so a scaled 39 would put the ball 39 below the ground
  // without the limit at 0.
  EXPECT_EQ(Ball.BallState.position.y, 0);
  EXPECT_EQ(Ball.BallState.position.z, 2000);
}

TEST_F(PlayerAnimationTest, TheBallIsPlacedOnTheFramesPointAroundTheFacing) {
  PlayerRecord& p = Player(42);
  p.facing_cos = 0;
  p.facing_sin = -4096;  // facing +z
  // Half build scale turns 200 ahead into 100 and 60 across into 30. Height uses its own full
  // scale: -90 + 40 = -50, which gives y = 50.
  p.build_scale = 2048;
  p.height_scale = 4096;
  SetBallPoint(42, 200, -90, 60);
  ASSERT_EQ(GetBallOffsetFromFoot(p, 1), 1);
  EXPECT_EQ(Ball.BallState.position.x, 1000 - 30);  // across: to the right of +z is -x
  EXPECT_EQ(Ball.BallState.position.z, 2000 + 100);
  EXPECT_EQ(Ball.BallState.position.y, 50);
  // Mirroring turns over the sideways part and leaves the distance ahead alone.
  p.mirrored = 1;
  ASSERT_EQ(GetBallOffsetFromFoot(p, 1), 1);
  EXPECT_EQ(Ball.BallState.position.x, 1000 + 30);
  EXPECT_EQ(Ball.BallState.position.z, 2000 + 100);
}

TEST_F(PlayerAnimationTest, ModeZeroLetsTheBallGoAtTheContactTime) {
  PlayerRecord& p = Player(5);
  Match.BallHolder = &p;
  Match.KickFlag = 1;
  SetBallPoint(5, 100, -40, 0);
  // The ball point stays valid throughout, so the clock alone decides: one unit before contact the
  // ball is still placed, and at contact it is let go and the flag cleared.
  p.clip_clock = Clips.AnimationClips[5].contact_time - 1;
  EXPECT_EQ(GetBallOffsetFromFoot(p, 0), 1);
  EXPECT_EQ(Match.KickFlag, 1);
  p.clip_clock = Clips.AnimationClips[5].contact_time;
  EXPECT_EQ(GetBallOffsetFromFoot(p, 0), 0);
  EXPECT_EQ(Match.KickFlag, 0);
}

TEST_F(PlayerAnimationTest, TicksToTheTargetCountOnlyAtRestarts) {
  PlayerRecord& p = Player(41);
  p.target = {1600, 0, 2800};  // 1000 away
  p.velocity = {6, 0, 8};      // 10 a tick
  EXPECT_EQ(TicksToTarget(p), 13);  // open play: the clip's frames
  Match.RestartCode = 3;
  // The offsets 600 and 800 make 1000, and 1000 / 10 = 100 ticks.
  EXPECT_EQ(TicksToTarget(p), 100);
  p.velocity = {0, 0, 0};
  // A standing player has no speed to divide by, so the clip's 13 frames are the answer again.
  EXPECT_EQ(TicksToTarget(p), 13);
}

TEST_F(PlayerAnimationTest, TheKickingFootFollowsThePreferredFootOnlyWhenAsked) {
  PlayerRecord& p = Player(41);
  struct Case {
    bool human;
    std::uint16_t options;
    std::uint16_t foot;
    std::uint16_t expected;
  } cases[] = {{true, CONTROL_OPTION_PREFERRED_FOOT, 1, 1}, {true, CONTROL_OPTION_PREFERRED_FOOT, 0, 0},
               {true, CONTROL_OPTION_PREFERRED_FOOT, 2, 0}, {true, 0, 1, 0}, {false, 0, 1, 0}};
  for (const Case& c : cases) {
    // Cleared for each case so that the options of the case before cannot carry over.
    ControllerSlots = ControllersBlock{};
    p.human = 0;
    if (c.human) Control(p, 2, c.options);
    p.preferred_foot = c.foot;
    // Starts at the opposite of the expected value, so a call that wrote nothing would fail.
    p.mirrored = 1 - c.expected;
    UpdateKickingFootMirror(p);
    EXPECT_EQ(p.mirrored, c.expected) << c.human << " " << c.options << " " << c.foot;
  }
}

TEST_F(PlayerAnimationTest, AtTheEndOfACycleAPlayerRunsToHisTargetOrStands) {
  PlayerRecord& far_player = Player(41);
  far_player.role = 9;  // a forward runs while he is far from his target
  far_player.target = {5000, 0, 2000};
  far_player.action_class = ACTION_RUN_TO_TARGET;
  // Clip 41's step is 4096 / 13 = 315, and 4000 + 315 passes 4096, so this is the last tick of the
  // cycle.
  far_player.clip_clock = 4000;
  StepPlayerAnimation(far_player, -1, kNoPrediction);
  EXPECT_EQ(far_player.clip, 41);  // runs on: same clip, clock wrapped
  // Restarting the same clip keeps its phase, and the clock step is not added by this call.
  EXPECT_EQ(far_player.clip_clock, 4000);
  EXPECT_EQ(far_player.facing_cos, 4096);

  PlayerRecord& there = Player(41);
  there.target = there.position;
  there.action_class = ACTION_RUN_TO_TARGET;
  StepPlayerAnimation(there, -1, kNoPrediction);
  EXPECT_EQ(there.clip, 154);

  PlayerRecord& slider = Player(52);
  // Player() leaves action_class alone, so each case sets the class that goes with its clip.
  slider.action_class = ACTION_SLIDE;
  StepPlayerAnimation(slider, -1, kNoPrediction);
  EXPECT_EQ(slider.clip, 27);

  PlayerRecord& injured = Player(138);
  injured.action_class = ACTION_INJURED;
  StepPlayerAnimation(injured, -1, kNoPrediction);
  EXPECT_EQ(injured.clip, 140);

  PlayerRecord& fallen = Player(23);
  fallen.action_class = ACTION_FALL;
  StepPlayerAnimation(fallen, -1, kNoPrediction);
  EXPECT_EQ(fallen.clip, 28);
}

TEST_F(PlayerAnimationTest, TheRestartTakerKeepsHisClipUntilTheRestartIsTaken) {
  PlayerRecord& taker = Player(154);
  taker.target = taker.position;
  taker.action_class = ACTION_IDLE;
  Match.RestartTaker = &taker;
  Match.RestartCode = 3;
  // He stands on his target, where 154 would be the next clip. Holding 41 instead makes a change
  // visible, and clip_record has to be changed along with it.
  taker.clip = 41;
  taker.clip_record = &ClipRecordFor(41);
  StepPlayerAnimation(taker, -1, kNoPrediction);
  EXPECT_EQ(taker.clip, 41);
  Match.RestartCode = 10;  // the match start does not hold him
  StepPlayerAnimation(taker, -1, kNoPrediction);
  EXPECT_EQ(taker.clip, 154);
}

}  // namespace
