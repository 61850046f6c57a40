/*
 * Starts, steps and ends the players' animation clips and applies what a clip does to the player,
 * the ball and the match. StepPlayerAnimation settles on the next clip from the action class, the
 * clip and the match situation; SetPlayerAnimation then starts it, first moving the player to
 * where the old clip's root motion has carried him. A table gives the set-up steps and action
 * class of a clip, and the order of those steps matters because later ones read what earlier ones
 * wrote. The clip clock counts 4096 to a cycle and also selects the motion frame, from which the
 * ball's place at the foot is worked out. Possession is shared through Match: KickFlag, BallHolder
 * and PossessionTeam change together when a header or volley takes the ball.
 */
#include "match/player_animation.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "host/crt/crt.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_decisions.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/keeper_saves.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/pitch_dimensions.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "records/match_settings.h"

namespace {

constexpr std::int32_t kSlideEffect = 12;

// Falls back to the clip table while the player has no record pointer yet, so callers need no null
// test.
const AnimationClip& RecordOf(const PlayerRecord& player) {
  return player.clip_record ? *player.clip_record : ClipRecordFor(player.clip);
}

// The frame at an index of the clip, or null while the clip has no frames.
// The index is kept inside the clip, whatever the clock says.
const MotionFrame* FrameOf(const AnimationClip& clip, std::int32_t index) {
  if (!clip.frames || clip.frame_count <= 0) return nullptr;
  if (index < 0) index = 0;
  // A clock of 4096 in a clip of 20 frames gives index 20, one past the end; it is held at 19.
  if (index >= clip.frame_count) index = clip.frame_count - 1;
  return clip.frames + index;
}

bool InRange(std::int32_t clip, std::int32_t low, std::int32_t high) {
  return clip >= low && clip <= high;
}

// Clears the movement on the ground and leaves any vertical part alone.
void StopPlayer(PlayerRecord& player) {
  player.velocity.x = 0;
  player.velocity.z = 0;
}

// A plan_clip of 0 means that there is no plan, so the plan's other fields may keep old values.
void ClearInterceptPlan(PlayerRecord& player) { player.plan_clip = 0; }

// The kicking clips that wait for the ball: the mirror by the side of the
// pitch and the direction the player faces.
void MirrorBySide(PlayerRecord& player) {
  // The mirror is 0 when he is on the low-z side facing +x or on the high side facing -x, and 1
  // otherwise. A z exactly on the centre line counts as high, and a facing_cos of 0 as not facing
  // +x.
  const bool low_side = player.position.z < Pitch.PitchCentreZ;
  const bool facing_up = player.facing_cos > 0;
  player.mirrored = (low_side != facing_up) ? 1 : 0;
}

// Kicks with the ball at the feet start just before the contact: one step
// before it for a human player, two for the computer.
void StartBeforeContact(PlayerRecord& player, std::int32_t clip) {
  // With a contact time of 1024 and a clock step of 128, a human starts at 896 and the computer at
  // 768. The clock step must have its final value by now.
  const std::int32_t steps = player.human ? 1 : 2;
  player.clip_clock = ContactTimeFor(clip) - steps * player.clock_step;
}

// What starting a clip does after the start every clip shares, one step at
// a time. The steps of a clip run in the order its row gives them: the
// velocity is worked out from the clock step, so a row that doubles the step
// before the velocity differs from one that doubles it after.
enum class SetUp : std::uint8_t {
  Velocity,           // from the facing, the clock step and the run distance
  RunVelocity,        // the velocity, unless a human steers the run in open play
                      // without an intercept plan
  TargetTicks,        // ticks left = the ticks to the target point
  FrameTicks,         // ticks left = the clip's frame count
  Stop,               // velocity x and z 0
  FaceTarget,
  FootMirror,         // the mirror by the preferred foot
  SideMirror,         // the mirror by the side of the pitch and the facing
  StartBeforeContact, // the clock one step (human) or two before the contact
  StepBeforeContact,  // the clock one step before the contact, human or not
  // A larger clock step plays the clip faster, since the clock reaches 4096 in fewer ticks.
  DoubleStep,         // clock step x 2
  StepAndAHalf,       // clock step x 1.5
  DoubleClock,        // clock x 2
  ClockAt1024,
  ClockAt2048,
  SlideVelocity,      // along the facing at a slide's speed
  SlideSound,
  KickRemark,
  CountTackle,
  BallOnFoot,         // the ball onto the frame's ball point
  BookingRemark,
  ForceCard,          // this player is the one the referee books
  InjuryRemark,
};

// A fixed-size list of steps that can be built at compile time, so the whole table is a constant.
class SetUpSteps {
 public:
  constexpr SetUpSteps() = default;
  constexpr SetUpSteps(std::initializer_list<SetUp> steps) {
    for (SetUp step : steps) steps_[count_++] = step;
  }
  constexpr const SetUp* begin() const { return steps_; }
  constexpr const SetUp* end() const { return steps_ + count_; }

 private:
  // Five is the most a row can hold. The rows are constant expressions, so a sixth step would
  // write past the array and stop the build.
  SetUp steps_[5] = {};
  int count_ = 0;
};

// A clip described by a row: its action class and its steps.
struct ClipSetUpRow {
  ClipSet clips;
  std::int16_t action_class;
  SetUpSteps steps;
};

using S = SetUp;

// The order within a row carries meaning. A run faces its target, then takes its velocity from
// that facing, then divides the distance by that velocity to get its ticks. Clips 176 to 178
// double the step before the velocity and so move faster as well; 179 to 182 double it afterwards,
// which speeds up the clip but not the movement.
constexpr ClipSetUpRow kClipSetUps[] = {
    {{0, 1, 3, 4, 7, 8, 9, 11, 13, ClipRange(104, 107), 118, 123}, ACTION_KICK_FROM_START,
     {S::Velocity}},
    {{2}, ACTION_KICK_FROM_START, {S::SlideSound, S::Velocity}},
    {{6, 39}, ACTION_HURDLE, {S::DoubleStep, S::Velocity}},
    {{10, 14, 17, 188, 189}, ACTION_CLASS_15, {S::Velocity}},
    {{12, 85, ClipRange(190, 194)}, ACTION_CELEBRATION, {S::Velocity}},
    {{19, 58, 59}, ACTION_GET_UP, {S::Velocity, S::DoubleClock}},
    {{20, 30, 45}, ACTION_VOLLEY, {S::Velocity}},
    // Kicks with the ball at the feet.
    {{21, 35, 47, 49}, ACTION_KICK_AT_FEET,
     {S::FootMirror, S::StartBeforeContact, S::FrameTicks, S::Stop}},
    {{5, 36}, ACTION_KICK_AT_FEET, {S::KickRemark, S::StartBeforeContact, S::FrameTicks, S::Stop}},
    {{15, 31, 32, 75, 112}, ACTION_KICK_AT_FEET, {S::StartBeforeContact, S::FrameTicks, S::Stop}},
    {{22}, ACTION_KICK_AT_FEET, {S::SideMirror, S::StartBeforeContact, S::FrameTicks, S::Stop}},
    {{ClipRange(157, 159)}, ACTION_KICK_AT_FEET, {S::SideMirror, S::FrameTicks, S::Stop}},
    {{175}, ACTION_KICK_AT_FEET, {S::SideMirror, S::FrameTicks, S::Stop, S::Velocity}},
    {{29, 33, 40, 61, 116, 117}, ACTION_KICK_AT_FEET, {S::Velocity}},
    {{46}, ACTION_KICK_AT_CONTACT, {S::FootMirror, S::StepBeforeContact, S::Velocity}},
    {{16, 18, 34, 50, 71}, ACTION_KICK_AT_CONTACT, {S::StepBeforeContact, S::Velocity}},
    {{27, 28}, ACTION_GET_UP, {S::Velocity}},
    // Runs.
    {{41, 119, 164, 165, 173}, ACTION_RUN_TO_TARGET,
     {S::FaceTarget, S::RunVelocity, S::TargetTicks}},
    {{42}, ACTION_DRIBBLE, {S::Velocity}},
    {{ClipRange(176, 178)}, ACTION_DRIBBLE, {S::DoubleStep, S::Velocity}},
    {{ClipRange(179, 182)}, ACTION_DOUBLE_STEP_RUN, {S::Velocity, S::DoubleStep}},
    // Slides and tackles.
    {{52, 53, 56}, ACTION_SLIDE,
     {S::FrameTicks, S::SlideVelocity, S::StepAndAHalf, S::SlideSound}},
    {{54, 166}, ACTION_TACKLE,
     {S::CountTackle, S::DoubleStep, S::ClockAt1024, S::FrameTicks, S::Stop}},
    {{57}, ACTION_TACKLE, {S::FrameTicks, S::Stop}},
    {{55}, ACTION_TACKLE, {S::Velocity, S::TargetTicks}},
    {{169}, ACTION_TACKLE, {S::StepAndAHalf, S::Velocity}},
    {{63, 72, 73, 74}, ACTION_HEADER, {S::Velocity}},
    {{ClipRange(64, 68), 110, 184, 185, 186}, ACTION_JOG, {S::RunVelocity, S::TargetTicks}},
    {{69}, ACTION_IN_PLACE, {S::FrameTicks, S::Stop}},
    {{70}, ACTION_BALL_ON_FOOT, {S::BallOnFoot, S::FrameTicks, S::Stop}},
    {{76, 77, ClipRange(79, 82), 88, 89, 113, 114, ClipRange(120, 122), 126, ClipRange(145, 148),
      154, 155},
     ACTION_IDLE,
     {S::Velocity}},
    {{ClipRange(91, 97)}, ACTION_WALL, {S::Velocity}},
    {{98}, ACTION_OTHER, {S::BookingRemark, S::ClockAt2048, S::Stop}},
    {{111, 124, 125}, ACTION_CLASS_21, {S::Velocity}},
    {{115}, ACTION_FALL, {S::ForceCard, S::Velocity}},
    {{23, 128, ClipRange(170, 172)}, ACTION_FALL, {S::Velocity}},
    {{129, 131, 132}, ACTION_CLASS_22, {S::Velocity}},
    {{134, 135}, ACTION_OTHER, {}},
    {{138}, ACTION_INJURED, {S::InjuryRemark, S::Velocity}},
    {{152}, ACTION_OTHER, {S::DoubleStep, S::Velocity}},
};

// Every clip without a row of its own, and every id beyond the table.
constexpr ClipSetUpRow kOtherClipSetUp = {{}, ACTION_OTHER, {S::Velocity}};

// A clip has one row at the most: the rows are not an order of preference.
constexpr bool EveryClipHasOneRowAtMost() {
  // The lookup takes the first row that matches, so a clip listed twice would silently ignore its
  // second row. Counting the rows for each id in the table catches that.
  for (std::int32_t clip = 0; clip < kClipTableEntries; ++clip) {
    int rows = 0;
    for (const ClipSetUpRow& row : kClipSetUps) rows += row.clips.Has(clip) ? 1 : 0;
    if (rows > 1) return false;
  }
  return true;
}
// Listing a clip in two rows fails the build here.
static_assert(EveryClipHasOneRowAtMost());

// Searches the rows in turn. A clip in none of them gets just a velocity and ACTION_OTHER.
const ClipSetUpRow& ClipSetUpFor(std::int32_t clip) {
  for (const ClipSetUpRow& row : kClipSetUps) {
    if (row.clips.Has(clip)) return row;
  }
  return kOtherClipSetUp;
}

void StartSlide(PlayerRecord& player) {
  std::int32_t speed_x = 160;
  std::int32_t speed_z = 160;
  // A computer player draws two separate numbers from the match generator, so his x and z speeds
  // can differ and the slide can stray from his facing. A human draws none, so adding or
  // reordering draws here would change the random numbers the rest of the match gets.
  if (!player.human) {
    speed_x = (NextRandom() >> 9) + 64;
    speed_z = (NextRandom() >> 9) + 64;
  }
  player.velocity.x = static_cast<std::int16_t>((speed_x * player.facing_cos) >> 12);
  // The sine is negated because z falls as the facing's sine grows: at speed 160 and a facing_sin
  // of 4096, z velocity is -160.
  player.velocity.z = static_cast<std::int16_t>((-(speed_z * player.facing_sin)) >> 12);
}

// The referee's booking as the commentary hears it, from the presentation's
// own generator: never the match's.
void SayBookingRemark() {
  // Without a fouling player or a statistics row the remark is chosen as if no red card had been
  // shown.
  const PlayerMatchStatsRow* row = Match.FoulingPlayer ? StatsRowOf(*Match.FoulingPlayer) : nullptr;
  if (!row || row->red_card == 0) {
    // The mask 9 tests two bits, so event 9 is said for one in four of their combinations and 144
    // for the rest. The mask 12 below splits its two events the same way.
    MatchPresentation.SayEvent((crt::rand() & 9) == 0 ? 9 : 144, 2, 0);
  } else {
    MatchPresentation.SayEvent((crt::rand() & 12) == 0 ? 10 : 140, 2, 0);
  }
}

void RunSetUpStep(PlayerRecord& player, std::int32_t clip, SetUp step) {
  switch (step) {
    case S::Velocity: UpdatePlayerVelocity(player); break;
    case S::RunVelocity:
      // A human steering in open play keeps the velocity he already has. With an intercept plan or
      // during a restart the run sets it, as for a computer player.
      if (!(player.human && player.plan_clip == 0 && Match.RestartCode == RESTART_NONE)) {
        UpdatePlayerVelocity(player);
      }
      break;
    case S::TargetTicks: player.ticks_left = TicksToTarget(player); break;
    case S::FrameTicks:
      player.ticks_left = static_cast<std::int16_t>(RecordOf(player).frame_count);
      break;
    case S::Stop: StopPlayer(player); break;
    case S::FaceTarget: FacePoint(player, player.target); break;
    case S::FootMirror: UpdateKickingFootMirror(player); break;
    case S::SideMirror: MirrorBySide(player); break;
    case S::StartBeforeContact: StartBeforeContact(player, clip); break;
    case S::StepBeforeContact:
      player.clip_clock = ContactTimeFor(clip) - player.clock_step;
      break;
    case S::DoubleStep: player.clock_step *= 2; break;
    // Whole-number halving: a step of 85 becomes 85 + 42 = 127.
    case S::StepAndAHalf: player.clock_step += player.clock_step / 2; break;
    case S::DoubleClock: player.clip_clock *= 2; break;
    case S::ClockAt1024: player.clip_clock = 1024; break;
    case S::ClockAt2048: player.clip_clock = 2048; break;
    case S::SlideVelocity: StartSlide(player); break;
    case S::SlideSound: MatchPresentation.QueueSoundEffect(kSlideEffect, 0); break;
    case S::KickRemark: MatchPresentation.SayEvent(38, 1, 0); break;
    case S::CountTackle:
      // A player without a statistics row simply has no tackle counted.
      if (PlayerMatchStatsRow* row = StatsRowOf(player)) ++row->tackles;
      break;
    // Mode 1 places the ball even past the contact time; whether the frame had a ball point is
    // ignored here.
    case S::BallOnFoot: GetBallOffsetFromFoot(player, 1); break;
    case S::BookingRemark: SayBookingRemark(); break;
    // The pointer stays set while clip 115 plays and is cleared by SetPlayerAnimation when the
    // next clip starts.
    case S::ForceCard: Match.ForcedCardPlayer = &player; break;
    case S::InjuryRemark: MatchPresentation.SayPlayEvent(89); break;
  }
}

// The class is set once the steps have run: the velocity still sees the
// class of the clip before.
void ApplyClipSetUp(PlayerRecord& player, std::int32_t clip) {
  const ClipSetUpRow& row = ClipSetUpFor(clip);
  for (SetUp step : row.steps) RunSetUpStep(player, clip, step);
  player.action_class = row.action_class;
  // Drops anything queued while the steps ran, so it cannot replace this clip at the next change.
  player.queued_clip = 0;
}

bool IsBallChaser(const PlayerRecord& player) {
  return Match.BallChasers[0] == &player || Match.BallChasers[1] == &player;
}

// The clip a player takes when his cycle ends in open play or at a restart.
std::int16_t ChooseNextClip(PlayerRecord& player, std::int32_t distance, std::int32_t first_tick,
                            std::int32_t prediction_index, std::int32_t& advance) {
  // The goal scenes apply while the stoppage timer is running; after that the ordinary choices
  // below take over, even if the restart code is still the goal's.
  const bool after_goal =
      IsRestartOfEitherTeam(Match.RestartCode, RESTART_AFTER_GOAL) && Match.StoppageTimer != 0;
  if (after_goal) {
    // Must come before the comparison with the scoring side, since team 2 is neither 0 nor 1 and
    // would get a dejected clip.
    if (player.team == 2) return 154;
    if (player.team != Match.ScoringTeam) return ChooseDejectedClip(player);
    // The scorer celebrates wherever he is. A teammate does so once he is within 2048 of his
    // target, and runs there with clip 41 until then.
    if (Match.GoalScorer == &player || distance < 2048) return ChooseCelebrationClip(player);
    return 41;
  }
  // Planning may fill in plan_clip, which is why it is tested again just below instead of in an
  // else.
  if (prediction_index != kNoPrediction && player.plan_clip == 0) {
    PlanIntercept(player, first_tick, prediction_index);
  }
  if (player.plan_clip != 0) {
    // Returning the player's own clip means that StepPlayerAnimation starts another one only if
    // one is queued; advance then tells how many clock steps into it to begin.
    advance = StepInterceptPlan(player);
    return player.clip;
  }
  // Comes before the chaser test, so a chaser still 256 or more from his target runs on. The
  // holder is let through, to decide with the ball at his feet.
  if (distance >= 256 && Match.BallHolder != &player) return ChooseRunClip(player);
  if (IsBallChaser(player)) return ChooseOpenPlayAction(player);
  // A taker this far away gets here only as the ball's holder, because the earlier distance test
  // has already sent the others running.
  if (Match.RestartCode != RESTART_NONE && Match.RestartTaker == &player && distance > 256 &&
      Match.BallPlaced == 0 && Match.KickFlag == 0) {
    return ChooseRunClip(player);
  }
  return ChooseIdleAnimation(player);
}

// The volley's closeness: the height difference between the frame's ball
// point and the ball, plus their octagonal distance on the ground.
std::int32_t VolleyDistance(const Point3& placed, const Point3& ball) {
  return std::abs(placed.y - ball.y) + OctagonalDistance(placed, ball);
}

}  // namespace

void SetPlayerAnimation(PlayerRecord& player, std::int32_t clip) {
  // Cleared before the new clip is set up, so that starting clip 115 again can set it afresh in
  // its ForceCard step.
  if (player.clip == 115) Match.ForcedCardPlayer = nullptr;
  // Kept for the clock step below, because the set-up replaces the class at the end.
  const std::int16_t old_class = player.action_class;
  player.contact_done = 0;
  // A queued clip wins over the one asked for and is used up here.
  if (player.queued_clip != 0) {
    clip = player.queued_clip;
    player.queued_clip = 0;
  }
  if (clip == player.clip) {
    // The same clip starting again keeps its overshoot, so the cycle runs on evenly: a clock of
    // 4100 becomes 4.
    player.clip_clock &= 4095;
  } else {
    // Has to run while the old clip, clock and origin are still in place, as the offset is worked
    // out from them. Clips 34 and 54 leave the position as it stands.
    if (player.clip != 34 && player.clip != 54) ApplyRootMotion(player);
    player.clip_clock = 0;
    player.previous_clip = player.clip;
    player.previous_action_class = player.action_class;
  }
  // Root offsets of the new clip count from here, so this must follow the root motion of the old
  // one.
  player.origin = player.position;
  player.clip = static_cast<std::int16_t>(clip);
  player.clip_start_tick = Clips.ClipStampTick;
  player.clip_record = &ClipRecordFor(clip);
  player.clock_step = player.clip_record->clock_step;
  // The clip that follows a slide plays at twice its speed; set-up steps may still change this
  // doubled value.
  if (old_class == ACTION_SLIDE) player.clock_step *= 2;
  player.ticks_left = static_cast<std::int16_t>(player.clip_record->frame_count);
  // Comes last because the steps read the record, clock and clock step set above and may overwrite
  // the ticks.
  ApplyClipSetUp(player, clip);
}

void ApplyRootMotion(PlayerRecord& player) {
  if (InRange(player.clip, 79, 82)) return;
  const AnimationClip& clip = RecordOf(player);
  // A run distance under 27 counts as no root motion, even when the flag is set.
  if (!(clip.flags & CLIP_ROOT_MOTION) || clip.run_distance < 27) return;
  // Capped at 4095 so the frame index stays inside the clip: with 20 frames, 4095 x 20 >> 12 is
  // 19.
  const std::int32_t clock = player.clip_clock < 4095 ? player.clip_clock : 4095;
  const MotionFrame* frame = FrameOf(clip, (clock * clip.frame_count) >> 12);
  if (!frame) return;
  const std::int32_t f0 = frame->root_x;
  const std::int32_t f2 = frame->root_z;
  const std::int32_t c = player.facing_cos;
  const std::int32_t s = player.facing_sin;
  // Mirroring flips the sign of the sideways part, f2. Facing +x with f0 = 100 and f2 = 20, the
  // player ends at (+100, +20) from his origin, or (+100, -20) mirrored. The offset is added to
  // the origin and not to the position, so a repeated call at the same clock gives the same place.
  if (player.mirrored) {
    player.position.x = static_cast<std::int16_t>(player.origin.x + (Mul32(f0, c) >> 12) -
                                                  (Mul32(f2, s) >> 12));
    player.position.z = static_cast<std::int16_t>(player.origin.z - (Mul32(f0, s) >> 12) -
                                                  (Mul32(f2, c) >> 12));
  } else {
    player.position.x = static_cast<std::int16_t>(player.origin.x + (Mul32(f0, c) >> 12) +
                                                  (Mul32(f2, s) >> 12));
    player.position.z = static_cast<std::int16_t>(player.origin.z + (Mul32(f2, c) >> 12) -
                                                  (Mul32(f0, s) >> 12));
  }
}

// Puts the ball at the current frame's ball point and returns 1, or returns 0 and leaves the ball
// where it is. On the way it may clear KickFlag, so even a call made just to measure can change
// the match.
std::int32_t GetBallOffsetFromFoot(PlayerRecord& player, std::int32_t mode) {
  const AnimationClip& clip = RecordOf(player);
  const std::int32_t index = Mul32(player.clip_clock, clip.frame_count) >> 12;
  // In mode 0 the foot lets go of the ball from the contact time on. A contact time of 0 means
  // that the clip has none.
  if (mode == 0 && clip.contact_time != 0 && player.clip_clock >= clip.contact_time) {
    Match.KickFlag = 0;
    return 0;
  }
  const MotionFrame* frame = FrameOf(clip, index);
  std::int32_t bx = 0, by = 0, bz = 0;
  bool carries_ball = false;
  if (frame) {
    bx = Mul32(frame->ball_x, player.build_scale) >> 12;
    // The height word is the bank's: lifting an extreme one wraps round as
    // the machine word does.
    const auto lifted = static_cast<std::int32_t>(static_cast<std::uint32_t>(frame->ball_y) +
                                                  static_cast<std::uint32_t>(Ball.BallLiftConstant));
    by = Mul32(lifted, player.height_scale) >> 12;
    // The offset is subtracted from the player's y at the end, so holding it at 0 or less keeps
    // the ball from being placed lower than that y.
    if (by > 0) by = 0;
    bz = Mul32(frame->ball_z, player.build_scale) >> 12;
    // Worked in floating point because the squares of three offsets could overflow 32 bits.
    const double length = std::sqrt(static_cast<double>(bx) * bx + static_cast<double>(by) * by +
                                    static_cast<double>(bz) * bz);
    carries_ball = static_cast<std::int64_t>(length) <= kNoBallDistance;
  }
  if (!carries_ball) {
    // Losing the ball point ends the hold only for the holder; another player's clip must not
    // clear his flag.
    if (Match.KickFlag != 0 && Match.BallHolder == &player) Match.KickFlag = 0;
    return 0;
  }
  const std::int32_t c = player.facing_cos;
  const std::int32_t s = player.facing_sin;
  Point3& ball = Ball.BallState.position;
  // The sideways part changes sign as in ApplyRootMotion, so the ball stays with the mirrored
  // foot.
  if (player.mirrored) {
    ball.x = static_cast<std::int16_t>(player.position.x + ((bx * c) >> 12) - ((bz * s) >> 12));
    ball.z = static_cast<std::int16_t>(player.position.z - ((bx * s) >> 12) - ((bz * c) >> 12));
  } else {
    ball.x = static_cast<std::int16_t>(player.position.x + ((bx * c) >> 12) + ((bz * s) >> 12));
    ball.z = static_cast<std::int16_t>(player.position.z + ((bz * c) >> 12) - ((bx * s) >> 12));
  }
  ball.y = static_cast<std::int16_t>(player.position.y - by);
  return 1;
}

std::int16_t TicksToTarget(const PlayerRecord& player) {
  const std::int32_t frames = RecordOf(player).frame_count;
  // In open play the clip's length is used. The distance counts only at a restart, where players
  // have set places to reach.
  if (Match.RestartCode == RESTART_NONE) return static_cast<std::int16_t>(frames);
  const std::int32_t d = TrueLength(player.target.x - player.position.x,
                                    player.target.z - player.position.z);
  const std::int32_t v = TrueLength(player.velocity.x, player.velocity.z);
  // Guards the division: a standing player gets the clip's length instead. Otherwise a gap of
  // (300, 400) at a velocity of (30, 40) gives 500 / 50 = 10 ticks.
  if (v == 0) return static_cast<std::int16_t>(frames);
  return static_cast<std::int16_t>(d / v);
}

void UpdateKickingFootMirror(PlayerRecord& player) {
  if (player.human) {
    const std::int32_t slot = FindPlayerController(&player);
    // With the option on, foot 1 mirrors the kick and 0 or 2 does not; other values keep the
    // current mirror. The early return stops the default below from overriding this.
    if (ControllerHasOption(slot, CONTROL_OPTION_PREFERRED_FOOT)) {
      if (player.preferred_foot == 1) {
        player.mirrored = 1;
      } else if (player.preferred_foot == 0 || player.preferred_foot == 2) {
        player.mirrored = 0;
      }
      return;
    }
  }
  player.mirrored = 0;
}

// Decides what follows the current clip and either starts it or lets the clip go round again. Some
// waiting states return early and leave the clock, velocity and ticks untouched.
void StepPlayerAnimation(PlayerRecord& player, std::int32_t first_tick,
                         std::int32_t prediction_index) {
  std::int32_t next = player.clip;
  std::int32_t advance = 0;
  const bool cycle_ends = ClipEndsThisTick(player);
  if (Match.PeriodCode == PERIOD_SHOOT_OUT && Match.RestartCode == RESTART_NONE && cycle_ends) {
    // Queued and not just chosen, so that it beats whatever the switch below picks.
    player.queued_clip = ChooseIdleAnimation(player);
  }
  const AnimationClip& record = RecordOf(player);
  const std::int32_t contact = record.contact_time;

  bool general = false;
  switch (player.action_class) {
    case ACTION_HEADER:
      if (cycle_ends) {
        next = ChooseOpenPlayAction(player);
        break;
      }
      player.mirrored = 0;
      if (player.clip_clock >= contact) {
        const Point3 ahead = GetPredictedBall(0).position;
        // Past the contact, the ball's path to its next predicted point must cross him; if not,
        // nothing more is done this tick.
        if (!BallPathCrosses(player, Ball.BallState.position, ahead, true)) return;
        const std::int32_t length =
            TrueLength(KeeperContactPoint.offset_x, KeeperContactPoint.offset_z);
        KeeperContactPoint.offset_z = static_cast<std::int16_t>(length);
        // A free ball is taken within 256. If he already holds it the distance no longer matters,
        // and the ball stays with his head.
        if ((Match.KickFlag == 0 && length < 256) ||
            (Match.KickFlag != 0 && Match.BallHolder == &player)) {
          ClearInterceptPlan(player);
          Ball.BallState.velocity_x = 0;
          Ball.BallState.velocity_y = 0;
          Ball.BallState.velocity_z = 0;
          // The window is one clock step wide, so the remark falls at the contact and is not
          // repeated through the rest of the clip.
          if (player.clip_clock < contact + player.clock_step) MatchPresentation.SayEvent(37, 1, 0);
          GetBallOffsetFromFoot(player, 1);
          StopPlayer(player);
          // Stored as team + 1, so that 0 can mean that nobody has the ball: team 0 gives 1 and
          // team 1 gives 2.
          Match.KickFlag = static_cast<std::int16_t>(player.team + 1);
          Match.PossessionTeam = static_cast<std::int16_t>(player.team);
          Match.BallHolder = &player;
        }
      }
      break;
    case ACTION_VOLLEY:
      if (cycle_ends) {
        ClearInterceptPlan(player);
        if (Match.PassReceiver == &player) Match.PassReceiver = nullptr;
        if (player.clip == 20) {
          next = 28;
        } else if (player.clip == 34) {
          next = 27;
          player.facing_cos = static_cast<std::int16_t>(-player.facing_cos);
          player.facing_sin = static_cast<std::int16_t>(-player.facing_sin);
        } else {
          next = ChooseOpenPlayAction(player);
        }
        break;
      }
      player.mirrored = 0;
      // The contact may happen up to two steps early and just under two late. With a contact time
      // of 2048 and a step of 100, that is from 1848 to 2247.
      if (contact - 2 * player.clock_step <= player.clip_clock &&
          player.clip_clock < contact + 2 * player.clock_step) {
        // GetBallOffsetFromFoot moves the ball itself, so its place is saved, the foot's point
        // read off and the ball put back. A near miss thus leaves the flight as it was, and a hit
        // is struck from the ball's real place.
        const Point3 ball = Ball.BallState.position;
        const bool placed = GetBallOffsetFromFoot(player, 1) != 0;
        const Point3 point = Ball.BallState.position;
        Ball.BallState.position = ball;
        if (placed && Match.KickFlag == 0 && VolleyDistance(point, ball) < 128) {
          ClearInterceptPlan(player);
          MakeContactKick(player);
          Match.BallHolder = &player;
          Match.KickFlag = static_cast<std::int16_t>(player.team + 1);
          Match.PossessionTeam = static_cast<std::int16_t>(player.team);
          ResetKickMeters();
          StopPlayer(player);
        }
      }
      break;
    case ACTION_SLIDE:
      next = 27;
      break;
    case ACTION_INJURED:
      MatchPresentation.SayPlayEvent(91);
      next = 140;
      break;
    case ACTION_WALL:
      // The wall waits while the clock is short of the end and ticks remain; when either runs out,
      // the general choice takes over.
      if (player.clip_clock + player.clock_step < 4095 && player.ticks_left >= 0) return;
      general = true;
      break;
    default:
      general = true;
      break;
  }

  if (general) {
    // Clips with a fixed successor or their own waiting condition are dealt with first; the
    // default branch measures the distance to the target and asks ChooseNextClip.
    std::int32_t distance = 4096;
    switch (player.clip) {
      case 23: next = 28; break;
      case 43: next = 44; break;
      case 162: next = 163; break;
      case 163: break;
      case 12:
        if (Match.RestartCode != RESTART_AFTER_GOAL) next = ChooseIdleAnimation(player);
        break;
      case 44:
        if (Match.IncidentState == 1) next = ChooseIdleAnimation(player);
        break;
      default: {
        // A clip flagged for root motion alone keeps its facing while the distance is measured.
        // Any other clip also turns the player towards his target here.
        if (record.flags == CLIP_ROOT_MOTION) {
          distance = OctagonalDistance(player.target, player.position);
        } else {
          std::int16_t d = 0;
          GetDirectionTo(player.target, player.position, &player.facing_cos, &player.facing_sin,
                         &d);
          distance = d;
        }
        next = ChooseNextClip(player, distance, first_tick, prediction_index, advance);
        break;
      }
    }
  }

  // During a restart the taker is kept in his clip even if another was chosen, except after a goal
  // or at the match start. A queued clip still gets through.
  const bool taker_held = Match.RestartTaker == &player && Match.RestartCode != RESTART_NONE &&
                          !IsRestartOfEitherTeam(Match.RestartCode, RESTART_AFTER_GOAL) &&
                          Match.RestartCode != RESTART_MATCH_START;
  if (player.queued_clip != 0 || (next != player.clip && !taker_held)) {
    SetPlayerAnimation(player, next);
    // Added after the start because starting a clip resets the clock: an advance of 3 with a step
    // of 128 begins 384 further in.
    player.clip_clock += player.clock_step * advance;
  } else {
    player.queued_clip = 0;
    const bool kick_class = player.action_class == ACTION_KICK_AT_FEET ||
                            player.action_class == ACTION_KICK_AT_CONTACT;
    // A kick that has made its contact stays marked as done while its clip repeats, so the mark is
    // not lost before the class changes.
    if (!(player.contact_done == 1 && kick_class)) player.contact_done = 0;
    player.clip_clock &= 4095;
    // Headers and volleys keep the velocity they have, including the standstill set when the ball
    // was taken.
    if (player.action_class != ACTION_HEADER && player.action_class != ACTION_VOLLEY) {
      UpdatePlayerVelocity(player);
    }
    // Follows the velocity update because at a restart the ticks are the distance divided by that
    // velocity.
    player.ticks_left = TicksToTarget(player);
  }
  if (player.action_class == ACTION_JOG || player.action_class == ACTION_RUN_TO_TARGET) {
    // Runs and jogs turn to the target again after either branch, so the next velocity update
    // follows a target that has moved.
    FacePoint(player, player.target);
  }
}
