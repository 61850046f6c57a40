// The body of the motion clips: a stance in readable joint terms (lean,
// swings, bends), the frame angles it gives over the twelve body parts of
// the figure skeleton, and the skeleton solved the way the figure drawing
// chains the parts, so that the builder can stand a pose on the ground and
// find its feet, hands and head.
#pragma once

#include <array>

#include "match/motion_frame.h"

namespace data_builder {

inline constexpr double kPi = 3.14159265358979323846;

// Body parts by what they move. Side 0 is the figure's -z side (arm 2-3,
// leg 9-11), side 1 its +z side (arm 4-5, leg 6-8); the kicking leg is side
// 1, and the mirrored figure kicks with the other.
enum BodyPartIndex : int {
  PART_ROOT = 0,
  PART_HEAD = 1,
  PART_UPPER_ARM_0 = 2,
  PART_FOREARM_0 = 3,
  PART_UPPER_ARM_1 = 4,
  PART_FOREARM_1 = 5,
  PART_THIGH_1 = 6,
  PART_SHIN_1 = 7,
  PART_FOOT_1 = 8,
  PART_THIGH_0 = 9,
  PART_SHIN_0 = 10,
  PART_FOOT_0 = 11,
};

struct Limb {
  double swing = 0;  // forward from hanging straight down (radians)
  double out = 0;    // sideways away from the body
  double bend = 0;   // elbow forward, or knee backward
  double end = 0;    // the foot's own pitch (legs only)
};

// Angles in radians. Legs are relative to the body: an upright pose that
// leans forward swings its legs by the same amount to keep them under it.
struct Stance {
  double pitch = 0;  // the body leans forward (negative: back)
  double roll = 0;   // leans towards side 1
  double yaw = 0;    // turns towards side 0
  double head_pitch = 0;  // looks down
  double head_yaw = 0;
  Limb arm[2];
  Limb leg[2];
  double lift = 0;  // height of the lowest point above the ground
};

Stance Blend(const Stance& a, const Stance& b, double t);
// The legs held upright whatever the body's lean.
Stance Upright(Stance s);
// The same stance with its sides exchanged: what leans, turns or reaches
// towards side 1 does so towards side 0.
Stance Mirrored(const Stance& s);

struct Point {
  double x = 0, y = 0, z = 0;  // along the facing, down, across
};
double Distance(const Point& a, const Point& b);

// The solved body in the figure's own space: x along the facing, y down
// from the root height's zero, z across, with the root offsets applied.
struct BodyPoints {
  std::array<Point, kMotionBodyParts> joints;
  Point head;     // the middle of the head
  Point hand[2];  // the ends of the two arms
  Point toe[2];
  Point heel[2];
  double lowest = 0;  // the largest y any surface of the body reaches
};

// The frame angles of a stance (part 0 scale 1).
void StanceToParts(const Stance& stance, MotionBodyPart (&parts)[kMotionBodyParts]);
// Chains the parts from the root as the figure drawing does (first skeleton
// table with its corrections applied).
BodyPoints SolveBody(const MotionBodyPart (&parts)[kMotionBodyParts], double root_x,
                     double root_height, double root_z);

}  // namespace data_builder
