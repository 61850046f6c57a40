/*
 * Turns a stance of joint angles into points of a posed body. Blend, Upright and Mirrored work on
 * the stance alone; StanceToParts then writes it as three angles a part, and SolveBody chains
 * those from the root outwards to find joints, head, hands and feet. The signs chosen in
 * StanceToParts hold only for the axes and turning order of FromAngles, so the two must change
 * together. Nothing is kept between calls.
 */
#include "tools/data_builder/motion_poses.h"

#include <algorithm>
#include <cmath>

#include "scene/skeleton.h"

namespace data_builder {
namespace {

// The game's own skeleton (the regular body) with the per-run corrections
// added: where each part hangs from its parent.
static_assert(kMotionBodyParts == kSkeletonParts);
constexpr int Parent(int part) { return kInitialSkeletonTable[0][part].parent; }
constexpr double Offset(int part, int axis) {
  // Any axis other than 0 or 1 gives z.
  const SkeletonRow& row = kInitialSkeletonTable[0][part];
  const SkeletonOffset& fix = kSkeletonOffsets[part];
  return axis == 0 ? row.x + fix.x : axis == 1 ? row.y + fix.y : row.z + fix.z;
}

// Points on the parts, in each part's own space.
constexpr Point kHeadCentre{8, -45, 0};
constexpr Point kHandEnd{0, 88, 0};
constexpr Point kToe{30, 22, 0};
// Y runs down, so under a level foot the heel (24) reaches 2 lower than the toe (22) and meets the
// ground first.
constexpr Point kHeel{-12, 24, 0};

struct Matrix {
  double r[3][3];
  Point t;
};

// The rotation the figure drawing builds from three angles (row vectors).
Matrix FromAngles(const float (&a)[3]) {
  // For row vectors this turns by the third angle first (about z), then the second (y), then the
  // first (x). A third angle of pi/2 takes a hand end at (0, 88, 0) to (88, 0, 0), straight ahead.
  const double s0 = std::sin(a[0]), c0 = std::cos(a[0]);
  const double s1 = std::sin(a[1]), c1 = std::cos(a[1]);
  const double s2 = std::sin(a[2]), c2 = std::cos(a[2]);
  Matrix m{};
  m.r[0][0] = c2 * c1;
  m.r[0][1] = c2 * s1 * s0 - c0 * s2;
  m.r[0][2] = c2 * c0 * s1 + s2 * s0;
  m.r[1][0] = s2 * c1;
  m.r[1][1] = s2 * s1 * s0 + c2 * c0;
  m.r[1][2] = s2 * c0 * s1 - c2 * s0;
  m.r[2][0] = -s1;
  m.r[2][1] = c1 * s0;
  m.r[2][2] = c1 * c0;
  return m;
}

Point Rotate(const Point& p, const Matrix& m) {
  return {p.x * m.r[0][0] + p.y * m.r[1][0] + p.z * m.r[2][0],
          p.x * m.r[0][1] + p.y * m.r[1][1] + p.z * m.r[2][1],
          p.x * m.r[0][2] + p.y * m.r[1][2] + p.z * m.r[2][2]};
}

Point Apply(const Point& p, const Matrix& m) {
  const Point q = Rotate(p, m);
  return {q.x + m.t.x, q.y + m.t.y, q.z + m.t.z};
}

// a x b: a first, then b.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int i = 0; i < 3; ++i) {
    const Point row = Rotate({a.r[i][0], a.r[i][1], a.r[i][2]}, b);
    out.r[i][0] = row.x;
    out.r[i][1] = row.y;
    out.r[i][2] = row.z;
  }
  // The child's hinge lies in its parent's space, so it takes the parent's full transform, while
  // the rows above are directions and only turn.
  out.t = Apply(a.t, b);
  return out;
}

// t is not clamped, and angles mix as plain numbers: from 3 to -3 radians the way leads through 0,
// not across pi.
double Mix(double a, double b, double t) { return a + (b - a) * t; }

Limb Mix(const Limb& a, const Limb& b, double t) {
  return {Mix(a.swing, b.swing, t), Mix(a.out, b.out, t), Mix(a.bend, b.bend, t),
          Mix(a.end, b.end, t)};
}

void SetPart(MotionBodyPart& part, double a0, double a1, double a2) {
  part.rotation[0] = static_cast<float>(a0);
  part.rotation[1] = static_cast<float>(a1);
  part.rotation[2] = static_cast<float>(a2);
  part.scale = 1.0f;
}

}  // namespace

Stance Blend(const Stance& a, const Stance& b, double t) {
  Stance s;
  s.pitch = Mix(a.pitch, b.pitch, t);
  s.roll = Mix(a.roll, b.roll, t);
  s.yaw = Mix(a.yaw, b.yaw, t);
  s.head_pitch = Mix(a.head_pitch, b.head_pitch, t);
  s.head_yaw = Mix(a.head_yaw, b.head_yaw, t);
  for (int i = 0; i < 2; ++i) {
    s.arm[i] = Mix(a.arm[i], b.arm[i], t);
    s.leg[i] = Mix(a.leg[i], b.leg[i], t);
  }
  s.lift = Mix(a.lift, b.lift, t);
  return s;
}

// The root turns by -pitch and the thigh by swing + pitch, so a lean of 0.3 with no swing leaves
// the thigh at 0. Call it once a stance: a second call adds the lean again.
Stance Upright(Stance s) {
  s.leg[0].swing += s.pitch;
  s.leg[1].swing += s.pitch;
  return s;
}

Stance Mirrored(const Stance& s) {
  Stance m = s;
  m.roll = -s.roll;
  m.yaw = -s.yaw;
  m.head_yaw = -s.head_yaw;
  for (int i = 0; i < 2; ++i) {
    // Limbs swap without a change of sign, because `out` is measured away from the body on either
    // side. Reading from s keeps the second swap from copying an overwritten limb.
    m.arm[i] = s.arm[1 - i];
    m.leg[i] = s.leg[1 - i];
  }
  return m;
}

double Distance(const Point& a, const Point& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

void StanceToParts(const Stance& s, MotionBodyPart (&parts)[kMotionBodyParts]) {
  // A forward lean turns the body's top towards +x, which is a negative
  // third angle; a positive first angle moves a hanging limb towards -z
  // and the body's top towards +z.
  SetPart(parts[PART_ROOT], s.roll, s.yaw, -s.pitch);
  SetPart(parts[PART_HEAD], 0, s.head_yaw, -s.head_pitch);
  const int upper[2] = {PART_UPPER_ARM_0, PART_UPPER_ARM_1};
  const int fore[2] = {PART_FOREARM_0, PART_FOREARM_1};
  const int thigh[2] = {PART_THIGH_0, PART_THIGH_1};
  const int shin[2] = {PART_SHIN_0, PART_SHIN_1};
  const int foot[2] = {PART_FOOT_0, PART_FOOT_1};
  for (int side = 0; side < 2; ++side) {
    // A positive first angle carries a hanging limb towards -z, which is outward for side 0 and
    // inward for side 1.
    const double outward = side == 0 ? 1.0 : -1.0;
    SetPart(parts[upper[side]], outward * s.arm[side].out, 0, s.arm[side].swing);
    SetPart(parts[fore[side]], 0, 0, s.arm[side].bend);
    SetPart(parts[thigh[side]], outward * s.leg[side].out, 0, s.leg[side].swing);
    // Knees fold backward where elbows fold forward, hence the minus; a positive foot angle raises
    // the toe.
    SetPart(parts[shin[side]], 0, 0, -s.leg[side].bend);
    SetPart(parts[foot[side]], 0, 0, s.leg[side].end);
  }
}

BodyPoints SolveBody(const MotionBodyPart (&parts)[kMotionBodyParts], double root_x,
                     double root_height, double root_z) {
  Matrix m[kMotionBodyParts];
  BodyPoints body;
  for (int i = 0; i < kMotionBodyParts; ++i) {
    Matrix local = FromAngles(parts[i].rotation);
    if (i == PART_ROOT) {
      local.t = {root_x + Offset(0, 0), root_height + Offset(0, 1), root_z + Offset(0, 2)};
      m[i] = local;
    } else {
      local.t = {Offset(i, 0), Offset(i, 1), Offset(i, 2)};
      // Needs the parent's matrix finished, so the skeleton table must list every parent before
      // its children.
      m[i] = Multiply(local, m[Parent(i)]);
    }
    // A part's own rotation leaves its hinge in place; it shows only in the points and parts
    // further out.
    body.joints[i] = m[i].t;
  }
  body.head = Apply(kHeadCentre, m[PART_HEAD]);
  body.hand[0] = Apply(kHandEnd, m[PART_FOREARM_0]);
  body.hand[1] = Apply(kHandEnd, m[PART_FOREARM_1]);
  body.toe[0] = Apply(kToe, m[PART_FOOT_0]);
  body.toe[1] = Apply(kToe, m[PART_FOOT_1]);
  body.heel[0] = Apply(kHeel, m[PART_FOOT_0]);
  body.heel[1] = Apply(kHeel, m[PART_FOOT_1]);
  // The surface of the body: the head and the trunk are thick, the limbs
  // thin, the soles and hands touch with their points.
  double lowest = body.head.y + 45;
  for (const Point& p : {body.hand[0], body.hand[1], body.toe[0], body.toe[1], body.heel[0],
                         body.heel[1]}) {
    // The largest y is the lowest point, as y runs down.
    lowest = std::max(lowest, p.y);
  }
  // In part order, root first. A root joint at y = -50 reaches down to -15.
  const double radius[kMotionBodyParts] = {35, 30, 25, 18, 25, 18, 25, 20, 15, 25, 20, 15};
  for (int i = 0; i < kMotionBodyParts; ++i) lowest = std::max(lowest, body.joints[i].y + radius[i]);
  // The root height shifts every y equally, so a caller can solve at height 0 and move by the
  // result: a lowest of 180 calls for a height of -180.
  body.lowest = lowest;
  return body;
}

}  // namespace data_builder
