// The clip synthesiser: every clip of the clip table made from its family's
// stances, with the clip table's frame count, the root offsets that carry
// its run distance, the ball where the clip needs it, and each frame stood
// on the ground.
#pragma once

#include <cstdint>
#include <vector>

#include "match/motion_frame.h"
#include "tools/data_builder/motion_families.h"
#include "tools/data_builder/motion_poses.h"

namespace data_builder {

// The ball point of a frame that carries no ball: far beyond the game's
// 2048 for any build of player.
inline constexpr std::int32_t kNoBallX = 4000;
inline constexpr std::int32_t kNoBallY = -4000;
// What the game takes off every frame's root height at load, and what more
// it takes off the clips that lie on the ground.
inline constexpr std::int32_t kLoadLowering = 52;
inline constexpr std::int32_t kLyingLowering = 32;
// The ball's radius and the lift the game adds to a frame's ball height.
inline constexpr double kBallRadius = 40;
inline constexpr double kBallLift = 40;

// A frame's ball height word for the ball's centre at `centre_height` above
// the ground, and back. The game's ball height is that of the ball's lowest
// point (a ball on the ground lies at 0, and the drawing lifts the ball by
// its radius); the word is that height negated, less the game's lift.
std::int32_t BallHeightWord(double centre_height);
double BallCentreHeight(std::int32_t word);

// The frame of a clip's contact as the game's loader finds it, or -1 when
// the clip has no contact or its contact lies beyond its frames.
int ContactFrameOf(int clip);
// The root height the game draws a frame with, from the stored word.
std::int32_t LoweringAtLoad(int clip);
// Where a point of the body puts the ball (figure space, y down).
Point BallPointFor(BallAt at, const BodyPoints& body);
// The gait cycles a clip's stride makes over its frames.
int GaitCycles(int clip);

// What a frame of a clip does with the ball.
struct FrameBall {
  bool carries = false;
  bool at_contact = false;     // waiting where the contact frame has it
  BallAt at = BallAt::None;  // else the point of the body it follows
};
FrameBall BallOfFrame(int clip, int frame);
// The clip's plan as the synthesiser plays it (a contact always has a
// point of the body).
ClipPlan PlanInUse(int clip);

std::vector<MotionFrame> SynthesiseClip(int clip);
// The frames of every clip in clip-table order.
std::vector<MotionFrame> SynthesiseBank();

}  // namespace data_builder
