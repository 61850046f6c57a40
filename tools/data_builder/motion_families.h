// What every clip of the clip table shows: its family of movement (a run, a
// shot, a dive, a throw-in ...), how it moves the player, and where the ball
// is in its frames. The families give a stance for any moment of the clip.
#pragma once

#include <cstdint>

#include "tools/data_builder/motion_poses.h"

namespace data_builder {

enum class Family : std::uint8_t {
  Stand, Ready, Tired, WarmUp, LookAround, Argue, HandsOnHips,
  Walk, Jog, Run, Sprint, Backpedal, SideStep, Stop, Turn, RunTurn, Dribble,
  Pass, Shot, Chip, SideFootPass, Volley, Overhead, Header, LowHeader, DivingHeader, Trap,
  Tackle, Slide, Hurdle, FallForward, FallBackward, Injured, InjuredGetUp, GetUpFront,
  GetUpBack, GetUpSide,
  KeeperStance, KeeperShuffle, KeeperWatch, KeeperDive, KeeperLowDive, KeeperSmother,
  KeeperCatch, KeeperHighCatch, KeeperScoop, KeeperHold, KeeperGetUpWithBall, KeeperThrow,
  KeeperRoll, KeeperDropKick, KeeperBounce, KeeperPunt, KeeperTip,
  ThrowInHold, ThrowInPickUp, ThrowIn, ThrowInWindUp, ThrowInStep, FoulThrow, BallPickUp,
  BallCarry,
  WalkOut, WalkOutWave, Celebrate, CelebrateRun, KneeSlide, FistPump, Dejected, DejectedKneel,
  Wall, WallJump,
  RefereeCard, FlagUp, FlagSubstitution, FlagPenalty, RefereeAdvantage, RefereePoint,
  RefereeWhistle,
};

// Where the ball is, relative to the body.
enum class BallAt : std::uint8_t {
  None, KickingFoot, Head, Hands, Overhead, Chest, Hand,
  AheadOfFeet,  // on the ground just ahead of the leading foot (dribbles)
};
// Frames before the contact: no ball, the ball waiting where the contact
// will be, or the ball following a point of the body.
enum class Before : std::uint8_t { None, AtContact, Follow };
inline constexpr int kAllFrames = 1 << 20;

struct ClipPlan {
  Family family = Family::Stand;
  BallAt contact = BallAt::None;  // at the contact frame
  Before before = Before::None;
  BallAt before_at = BallAt::None;  // for Before::Follow
  BallAt after_at = BallAt::None;   // frames after the contact that still carry
  int after_frames = 0;
  bool across = false;    // root motion across the facing (dives, side-steps)
  // Across to the figure's side 0 rather than side 1: the dives made for the
  // other foot, which the save choice starts with the foot flag flipped.
  bool to_side_0 = false;
  bool airborne = false;  // may leave the ground (jumps, dives)
  bool looping = false;   // the last frame leads back into the first
};

ClipPlan PlanForClip(int clip);
// The keeper's dives to one side (made towards side 1, or towards side 0
// for the other foot).
bool IsDiveFamily(Family family);

// The moment of a clip the families shape a stance for.
struct ClipMoment {
  int clip = 0;
  int frame_count = 1;
  double u = 0;        // 0 at the first frame; 1 at the last (or one cycle for loops)
  double contact = -1;  // u of the contact frame, or -1
  double speed = 0;     // run distance per frame
  int cycles = 1;       // gait cycles over the clip
};

Stance FamilyStance(Family family, const ClipMoment& m);

}  // namespace data_builder
