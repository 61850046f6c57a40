/*
 * Turns a clip number into a plan for its ball and ground rules, and a family with a clip's moment
 * into the stance of the body. PlanForClip searches kPlans, a table built at compile time, and
 * gives a looping stand for a clip with no row. FamilyStance sends a family to one of the stance
 * functions, which set up a few key poses, usually around the contact, and let Keyed blend them at
 * the moment's u. The functions keep no state, so a stance depends on the family and the moment
 * alone and frames can be asked for in any order.
 */
#include "tools/data_builder/motion_families.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace data_builder {
namespace {

using F = Family;

// ---------------------------------------------------------------- clip plans

struct PlanRow {
  // Rows are grouped by kind, not sorted by clip, so PlanForClip scans them from the top. A clip
  // listed twice would get the plan of its first row.
  int clip;
  ClipPlan plan;
};

// The other builders start from this one, directly or through each other, so a field they don't
// set keeps ClipPlan's own default.
constexpr ClipPlan Plain(F family, bool looping = false) {
  ClipPlan p;
  p.family = family;
  p.looping = looping;
  return p;
}
constexpr ClipPlan Loop(F family) { return Plain(family, true); }
// CheckPoses skips its floating test for a plan with airborne set. It still tests how far the body
// sinks into the ground.
constexpr ClipPlan Jump(F family) {
  ClipPlan p = Plain(family);
  p.airborne = true;
  return p;
}
// A kick: the ball waits where the foot meets it, then flies.
constexpr ClipPlan Kick(F family) {
  // The after fields keep their defaults here; Volley sets them on top of this plan.
  ClipPlan p = Plain(family);
  p.contact = BallAt::KickingFoot;
  p.before = Before::AtContact;
  // Ground kicks stay under the checker's floating limit. Volley and Overhead are let off it,
  // because their stances may leave the ground.
  p.airborne = family == F::Volley || family == F::Overhead;
  return p;
}
// Adds to a kick one frame after the contact in which the ball stays at the foot. It relies on
// Kick to set airborne, which happens just for the Volley and Overhead families.
constexpr ClipPlan Volley(F family) {
  ClipPlan p = Kick(family);
  p.after_at = BallAt::KickingFoot;
  p.after_frames = 1;
  return p;
}
// The ball waits at its contact place as for a kick, then stays at the head for two frames.
// LowHeader is marked airborne as well, though HeaderStance gives it no lift.
constexpr ClipPlan Header(F family) {
  ClipPlan p = Plain(family);
  p.contact = BallAt::Head;
  p.before = Before::AtContact;
  p.after_at = BallAt::Head;
  p.after_frames = 2;
  p.airborne = true;
  return p;
}
// A keeper's save: the hands reach for the ball and keep it once caught.
constexpr ClipPlan Save(F family, bool across, bool holds = true) {
  // With holds false, as for clips 7, 8 and 125, the ball stays at the hands for two frames after
  // the contact. With holds true it goes to the chest and stays there for the frames that follow.
  ClipPlan p = Plain(family);
  p.contact = BallAt::Hands;
  p.before = Before::Follow;
  p.before_at = BallAt::Hands;
  p.after_at = holds ? BallAt::Chest : BallAt::Hands;
  p.after_frames = holds ? kAllFrames : 2;
  // CheckDiveSide tests the sideways direction only where this is set and IsDiveFamily agrees, so
  // a smother or a standing catch is not held to it.
  p.across = across;
  // Set for every save, standing catches included, so the checker's floating limit applies to none
  // of them.
  p.airborne = true;
  return p;
}
// The ball held throughout.
constexpr ClipPlan Holding(F family, BallAt at, bool looping = false) {
  // One point serves before, at and after the contact, so the ball does not change its place on
  // the body when the contact passes.
  ClipPlan p = Plain(family, looping);
  p.contact = at;
  p.before = Before::Follow;
  p.before_at = at;
  p.after_at = at;
  p.after_frames = kAllFrames;
  return p;
}
// Held until the release at the contact.
constexpr ClipPlan Release(F family, BallAt held, BallAt contact) {
  // The two points may differ: a punt carries the ball at the chest and meets it with the kicking
  // foot. The after fields keep their defaults, unlike in Holding.
  ClipPlan p = Plain(family);
  p.contact = contact;
  p.before = Before::Follow;
  p.before_at = held;
  return p;
}
// A signal or gesture whose contact marks its moment, with no ball.
constexpr ClipPlan Gesture(F family, BallAt at, bool looping = false) {
  // Only the contact point is set; before and after keep their defaults. OfficialStance times the
  // peak of its signals by the moment's contact.
  ClipPlan p = Plain(family, looping);
  p.contact = at;
  return p;
}
// Takes a copy and returns it changed, so it can wrap another builder inside a table row, as for
// clips 137 and 152.
constexpr ClipPlan Across(ClipPlan p) {
  p.across = true;
  return p;
}

// Made while compiling: the rows are data in the program, not code that
// builds them at its start.
constexpr PlanRow kPlans[] = {
    // Goalkeeper saves and catches (played from the start).
    {0, Save(F::KeeperCatch, false)},
    {1, Save(F::KeeperCatch, false)},
    {2, Save(F::KeeperSmother, false)},
    {3, Save(F::KeeperCatch, false)},
    {4, Save(F::KeeperHighCatch, false)},
    {7, Save(F::KeeperDive, true, false)},
    {8, Save(F::KeeperLowDive, true, false)},
    {9, Save(F::KeeperLowDive, true)},
    {10, Save(F::KeeperDive, true)},
    {11, Save(F::KeeperDive, true)},
    {13, Save(F::KeeperLowDive, true)},
    {14, Save(F::KeeperDive, true)},
    {17, Save(F::KeeperDive, true)},
    {104, Save(F::KeeperDive, true)},
    {105, Save(F::KeeperLowDive, true)},
    {106, Save(F::KeeperDive, true)},
    {107, Save(F::KeeperLowDive, true)},
    {108, Save(F::KeeperDive, true)},
    {118, Save(F::KeeperDive, true)},
    {123, Save(F::KeeperScoop, false)},
    {124, Save(F::KeeperHighCatch, false)},
    {125, Save(F::KeeperTip, false, false)},
    {188, Save(F::KeeperDive, true)},
    {189, Save(F::KeeperLowDive, true)},
    // Goalkeeper with the ball.
    {19, Holding(F::KeeperGetUpWithBall, BallAt::Chest)},
    {58, Holding(F::KeeperGetUpWithBall, BallAt::Chest)},
    {113, Holding(F::KeeperHold, BallAt::Chest, true)},
    {114, Holding(F::KeeperHold, BallAt::Chest, true)},
    {120, Holding(F::KeeperHold, BallAt::Chest, true)},
    {121, Holding(F::KeeperHold, BallAt::Chest, true)},
    {126, Holding(F::KeeperStance, BallAt::Chest, true)},
    {116, Holding(F::KeeperBounce, BallAt::Chest)},
    {29, Release(F::KeeperDropKick, BallAt::Chest, BallAt::KickingFoot)},
    {117, Release(F::KeeperPunt, BallAt::Chest, BallAt::KickingFoot)},
    {109, Release(F::KeeperRoll, BallAt::Hand, BallAt::Hand)},
    {133, Release(F::KeeperThrow, BallAt::Hand, BallAt::Hand)},
    {111, Plain(F::KeeperWatch)},
    {119, Loop(F::KeeperShuffle)},
    {59, Plain(F::GetUpSide)},
    // Passes and shots along the ground.
    {5, Kick(F::Pass)},
    {15, Kick(F::Pass)},
    {21, Kick(F::Pass)},
    {31, Kick(F::Pass)},
    {32, Kick(F::Pass)},
    {35, Plain(F::Pass)},
    {36, Plain(F::Pass)},
    {40, Kick(F::Pass)},
    {47, Kick(F::Pass)},
    {49, Kick(F::Pass)},
    {61, Kick(F::Pass)},
    {62, Kick(F::Pass)},
    {75, Kick(F::SideFootPass)},
    {112, Kick(F::SideFootPass)},
    {157, Kick(F::Pass)},
    {16, Kick(F::Shot)},
    {18, Kick(F::Shot)},
    {33, Kick(F::Shot)},
    {46, Kick(F::Shot)},
    {50, Kick(F::Shot)},
    {71, Kick(F::Shot)},
    {158, Kick(F::Shot)},
    {22, Kick(F::Chip)},
    {159, Kick(F::Chip)},
    {175, Kick(F::Chip)},
    // Dribbles, touches and the ball on the foot.
    {42, Holding(F::Dribble, BallAt::AheadOfFeet, true)},
    {70, Holding(F::Trap, BallAt::KickingFoot)},
    {176, Release(F::Dribble, BallAt::AheadOfFeet, BallAt::KickingFoot)},
    {177, Release(F::Dribble, BallAt::AheadOfFeet, BallAt::KickingFoot)},
    {178, Release(F::Dribble, BallAt::AheadOfFeet, BallAt::KickingFoot)},
    // Volleys and headers.
    {20, Volley(F::Volley)},
    {30, Volley(F::Volley)},
    {45, Volley(F::Volley)},
    {34, Volley(F::Overhead)},
    {63, Header(F::LowHeader)},
    {72, Header(F::DivingHeader)},
    {73, Header(F::Header)},
    {74, Header(F::Header)},
    // Tackles, slides, hurdles.
    {52, Plain(F::Slide)},
    {53, Plain(F::Slide)},
    {56, Plain(F::Slide)},
    {54, Plain(F::Tackle)},
    {55, Plain(F::Tackle)},
    {57, Kick(F::Tackle)},
    {166, Plain(F::Tackle)},
    {169, Plain(F::Tackle)},
    {6, Jump(F::Hurdle)},
    {39, Jump(F::Hurdle)},
    // Falls, injuries and getting up.
    {23, Plain(F::FallForward)},
    {115, Plain(F::FallForward)},
    {128, Plain(F::FallForward)},
    {170, Plain(F::FallBackward)},
    {171, Plain(F::FallBackward)},
    {172, Plain(F::FallForward)},
    {138, Plain(F::Injured)},
    {139, Loop(F::Injured)},
    {140, Plain(F::InjuredGetUp)},
    {27, Plain(F::GetUpBack)},
    {28, Plain(F::GetUpBack)},
    // Throw-ins.
    {25, Holding(F::ThrowInHold, BallAt::Overhead, true)},
    {26, Holding(F::FoulThrow, BallAt::Overhead)},
    {129, Holding(F::ThrowInPickUp, BallAt::Hands)},
    {131, Holding(F::ThrowInPickUp, BallAt::Hands)},
    {132, Holding(F::ThrowInPickUp, BallAt::Hands)},
    {134, Release(F::ThrowIn, BallAt::Overhead, BallAt::Overhead)},
    {135, Release(F::ThrowIn, BallAt::Overhead, BallAt::Overhead)},
    {136, Release(F::ThrowInWindUp, BallAt::Overhead, BallAt::Overhead)},
    {137, Across(Holding(F::ThrowInStep, BallAt::Overhead))},
    // Placing the ball for a set piece.
    {162, [] {
       // Written out because no builder joins a ball that waits until the contact with one that is
       // then kept to the end. Calling the lambda in place still gives a constant, so the table
       // stays compile-time data.
       ClipPlan p = Plain(F::BallPickUp);
       p.contact = BallAt::Hands;
       p.before = Before::AtContact;
       p.after_at = BallAt::Chest;
       p.after_frames = kAllFrames;
       return p;
     }()},
    {163, Holding(F::BallCarry, BallAt::Chest, true)},
    {152, Across(Plain(F::SideStep))},
    {155, Loop(F::Ready)},
    {153, Loop(F::Ready)},
    // Standing and idling.
    {154, Loop(F::Stand)},
    {127, Plain(F::Stand)},
    {76, Loop(F::Tired)},
    {77, Loop(F::Tired)},
    {78, Loop(F::LookAround)},
    {90, Loop(F::LookAround)},
    {79, Loop(F::WarmUp)},
    {80, Loop(F::WarmUp)},
    {81, Loop(F::WarmUp)},
    {82, Loop(F::WarmUp)},
    {88, Loop(F::HandsOnHips)},
    {89, Loop(F::HandsOnHips)},
    {122, Loop(F::Argue)},
    {145, Loop(F::Argue)},
    {146, Loop(F::Argue)},
    {147, Loop(F::HandsOnHips)},
    {148, Loop(F::Argue)},
    // Walking and running.
    {41, Loop(F::Run)},
    {64, Loop(F::Jog)},
    {65, Loop(F::Jog)},
    {66, Loop(F::Jog)},
    {67, Loop(F::Walk)},
    {68, Loop(F::Jog)},
    {86, Loop(F::Walk)},
    {110, Loop(F::Jog)},
    {164, Loop(F::Run)},
    {165, Loop(F::Run)},
    {167, Loop(F::Jog)},
    {187, Loop(F::Jog)},
    {102, Loop(F::Sprint)},
    {103, Loop(F::Sprint)},
    {168, Loop(F::Sprint)},
    {173, Loop(F::Sprint)},
    {149, Loop(F::Walk)},
    {60, Loop(F::Backpedal)},
    {69, Plain(F::Stop)},
    {24, Plain(F::RunTurn)},
    {174, Plain(F::RunTurn)},
    {37, Plain(F::Turn)},
    {38, Plain(F::Turn)},
    {48, Plain(F::Turn)},
    {51, Plain(F::Turn)},
    {130, Plain(F::Turn)},
    {179, Plain(F::Turn)},
    {180, Plain(F::Turn)},
    {181, Plain(F::Turn)},
    {182, Plain(F::Turn)},
    // The walk-out and the warm-up runs before the kick-off.
    {83, Loop(F::WalkOutWave)},
    {84, Loop(F::WalkOutWave)},
    {87, Loop(F::WalkOutWave)},
    {142, Loop(F::WalkOut)},
    {143, Loop(F::WalkOut)},
    {144, Loop(F::WalkOut)},
    {183, Loop(F::Jog)},
    {184, Loop(F::Jog)},
    {185, Loop(F::Jog)},
    {186, Loop(F::Jog)},
    // Celebrations and dejection.
    {12, Jump(F::Celebrate)},
    {192, [] {
       // Jump has no looping argument, so the flag is added here. CelebrationStance runs a whole
       // number of beats, which lets the last pose meet the first.
       ClipPlan p = Jump(F::Celebrate);
       p.looping = true;
       return p;
     }()},
    {194, [] {
       // FistPump also needs both flags: its stance hops up to 40 off the ground and its sine
       // waves close over u 0 to 1.
       ClipPlan p = Jump(F::FistPump);
       p.looping = true;
       return p;
     }()},
    {85, Loop(F::CelebrateRun)},
    {193, Loop(F::CelebrateRun)},
    {190, Plain(F::KneeSlide)},
    {191, Plain(F::KneeSlide)},
    {43, Plain(F::Dejected)},
    {44, Loop(F::DejectedKneel)},
    // The defensive wall.
    {91, Loop(F::Wall)},
    {92, Loop(F::Wall)},
    {94, Loop(F::Wall)},
    {96, Loop(F::Wall)},
    {97, Loop(F::Wall)},
    {93, Jump(F::WallJump)},
    {95, Jump(F::WallJump)},
    // The officials' signals.
    {98, Gesture(F::RefereeCard, BallAt::Hand)},
    {99, Loop(F::FlagSubstitution)},
    {100, Loop(F::FlagUp)},
    {101, Loop(F::FlagPenalty)},
    {141, Loop(F::Stand)},
    {150, Plain(F::RefereePoint)},
    {151, Plain(F::RefereeAdvantage)},
    {156, Gesture(F::RefereeWhistle, BallAt::Hand)},
    {160, Gesture(F::RefereePoint, BallAt::Hand)},
    {161, Gesture(F::RefereeAdvantage, BallAt::Hand)},
};

// ---------------------------------------------------------------- stances

double Smooth(double t) {
  // The clamp lets callers pass values outside 0 to 1 and get a held end: KeeperWatch passes from
  // -0.3 to 1.7 as m.u goes from 0 to 1.
  t = std::clamp(t, 0.0, 1.0);
  // The slope is zero at both ends, so a blend starts and stops without a jerk. For 0.25 it gives
  // 0.0625 * 2.5, about 0.156.
  return t * t * (3 - 2 * t);
}

// A stance pinned to a place on the u scale. The place may lie below 0 or above 1 when it is
// reckoned from a contact near either end; Keyed copes with both.
struct Key {
  double u;
  Stance s;
};

// The stance between keys, eased in and out of each.
Stance Keyed(std::vector<Key> keys, double u) {
  // Keys placed relative to the contact can come out of order, so they are sorted on this
  // function's own copy. The sort is stable because order matters on a tie: of two later keys at
  // the same u, the first in the list is the one shown at that u. The list must hold at least one
  // key, since front and back are read without a test.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.u < b.u; });
  // Before the first key its stance is held rather than extended backwards.
  if (u <= keys.front().u) return keys.front().s;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (u <= keys[i].u) {
      const double span = keys[i].u - keys[i - 1].u;
      // Share of the way from the last key passed to the next one. With keys at 0.2 and 0.6 and u
      // at 0.3 this is 0.25, which Smooth turns into a blend weight of about 0.156.
      const double t = span > 0 ? (u - keys[i - 1].u) / span : 1.0;
      return Blend(keys[i - 1].s, keys[i].s, Smooth(t));
    }
  }
  // Past the last key its stance is held.
  return keys.back().s;
}

// A bump that rises from 0 at a to 1 in the middle and back to 0 at b.
double Bump(double u, double a, double b) {
  // Besides flattening the outside, this keeps the division below sound: when b is not above a,
  // one of the two tests holds for any u and 0 is returned. With a 0.2, b 0.6 and u 0.3 the result
  // is sin(pi / 4), about 0.71.
  if (u <= a || u >= b) return 0;
  return std::sin(kPi * (u - a) / (b - a));
}

// The neutral pose that the other stances start from, directly or through a helper. A change here
// shows in nearly every clip, since a stance keeps these values for whatever it doesn't set
// itself.
Stance Standing() {
  Stance s;
  for (int i = 0; i < 2; ++i) {
    s.arm[i] = {0.05, 0.12, 0.2, 0};
    s.leg[i] = {0, 0.04, 0.06, 0};
  }
  return s;
}

// A stride cycle. `stride` is the legs' swing either way, `lean` the body's
// forward lean, `arms` the arms' swing, `knee` the recovering knee's bend.
Stance Gait(double phase, double stride, double lean, double arms, double knee, double bounce) {
  // Both sides run the same formulas half a cycle apart, so one leg swings forward while the other
  // swings back.
  Stance s = Standing();
  s.pitch = lean;
  for (int side = 0; side < 2; ++side) {
    const double p = phase + (side == 1 ? 0.0 : kPi);
    s.leg[side].swing = stride * std::sin(p);
    // The knee bends most while cos(p) is positive, which is when the leg's swing is increasing,
    // so the foot clears the ground on its way forward. With knee 0.5 the bend runs from 0.175 to
    // 0.675.
    s.leg[side].bend = 0.1 + knee * std::max(0.0, std::cos(p)) + 0.15 * knee;
    s.leg[side].end = 0.15 * std::sin(p);
    // The minus sign sets each arm against the leg of its own side, as in a natural stride.
    s.arm[side].swing = -arms * std::sin(p);
    s.arm[side].bend = 0.3 + arms;
  }
  // The absolute value gives two rises per cycle, one for each step: highest where the legs are
  // farthest apart, zero where they pass each other.
  s.lift = bounce * std::fabs(std::sin(phase));
  s.head_pitch = 0.05;
  return Upright(s);
}

// The gait a clip's speed asks for: the stride grows with the distance per
// step, up to what a leg can reach.
Stance GaitForSpeed(const ClipMoment& m, double phase, double extra_lean = 0) {
  // The larger of 1 and the cycle count keeps a clip with no cycles from dividing by zero; it is
  // then treated as a single cycle.
  const double per_cycle = m.speed * m.frame_count / std::max(1, m.cycles);
  // The inner clamp keeps asin within its domain, the outer one keeps the swing between 0.1 and
  // 0.75. A speed of 20 over 22 frames and one cycle gives 440 / 1100 = 0.4 and a swing of about
  // 0.41. Even at speed 0 the legs swing by 0.1.
  const double stride = std::clamp(std::asin(std::clamp(per_cycle / 1100.0, 0.0, 0.95)), 0.1, 0.75);
  // Speed 60 counts as a pace of 1, and the pace stops growing at 1.2. At pace 1 the lean is 0.25,
  // the arms 0.85, the knee 1.5 and the bounce 12. At a pace of 0.5 or less there is no bounce.
  const double pace = std::clamp(m.speed / 60.0, 0.0, 1.2);
  return Gait(phase, stride, 0.05 + 0.2 * pace + extra_lean, 0.25 + 0.6 * pace, 0.3 + 1.2 * pace,
              pace > 0.5 ? 12 * pace : 0);
}

// The cycle count is a whole number, so at u 1 the phase has gone round completely and Gait gives
// the same pose as at u 0. Looping clips need this to pass CheckPoses, which limits the step from
// the last frame back to the first.
double CyclePhase(const ClipMoment& m) { return 2 * kPi * m.cycles * m.u; }

// The depth scales lean and legs together and keeps the knee at twice the hip's swing, with the
// foot turned back by as much as the swing. Callers go from 0.25 for a ready stance to 1.6 for
// reaching the ground, which gives a swing of 0.72 and a bend of 1.44. The spread of the legs does
// not depend on it.
Stance Crouched(double depth) {
  Stance s = Standing();
  s.pitch = 0.3 * depth;
  for (int i = 0; i < 2; ++i) {
    s.leg[i].swing = 0.45 * depth;
    s.leg[i].bend = 0.9 * depth;
    s.leg[i].end = -0.45 * depth;
    s.leg[i].out = 0.12;
  }
  return Upright(s);
}

// The first key of every save in SaveStance, and the last one of the side get-up, so a keeper who
// has risen is already in the pose his next save starts from.
Stance KeeperReady() {
  Stance s = Crouched(0.6);
  for (int i = 0; i < 2; ++i) s.arm[i] = {0.7, 0.45, 0.6, 0};
  s.head_pitch = -0.25;
  return s;
}

// Both hands together in front of the chest, the ball between them.
Stance HoldingBall(Stance s) {
  // Replaces the arms and nothing else, so it can be put on a gait, a kneel or a lying pose. Call
  // it after whatever else sets the arms, or the ball's place loses its hands.
  for (int i = 0; i < 2; ++i) s.arm[i] = {0.8, -0.3, 1.3, 0};
  return s;
}

// Both arms up, the hands a ball's width apart above the head: a thrower's
// hands hold the ball between them.
Stance ArmsOverhead(Stance s, double back = 0) {
  // A positive back carries the hands behind the head with more bend, a negative one brings them
  // forward: 0.5 gives 3.4 and 0.55, -0.5 gives 2.4 and 0.05. CheckOverheadGrip wants both hands
  // within 25 of the ball's surface whenever the ball is overhead, so the numbers here have little
  // room to move.
  for (int i = 0; i < 2; ++i) s.arm[i] = {2.9 + back, 0.32, 0.3 + back * 0.5, 0};
  return s;
}

// Face down: a positive pitch tips the body forward, here just short of a quarter turn.
// DivingHeader and KeeperSmother start from this pose and change parts of it.
Stance LyingFront() {
  Stance s = Standing();
  s.pitch = 1.5;
  for (int i = 0; i < 2; ++i) {
    s.arm[i] = {2.4, 0.4, 0.6, 0};
    s.leg[i] = {0, 0.1, 0.2, 0.6};
  }
  s.head_pitch = -0.5;
  return s;
}

// The opposite tilt to LyingFront, with the head raised the other way. Falls, slides and the
// overhead kick end in it.
Stance LyingBack() {
  Stance s = Standing();
  s.pitch = -1.5;
  for (int i = 0; i < 2; ++i) {
    s.arm[i] = {-0.3, 0.5, 0.3, 0};
    s.leg[i] = {0.1, 0.1, 0.4, 0};
  }
  s.head_pitch = 0.4;
  return s;
}

// The sign of side picks the way the body rolls, and its size scales the roll, so pass 1 or -1.
// Callers here pass 1.
Stance LyingSide(double side) {
  Stance s = Standing();
  s.roll = 1.45 * side;
  for (int i = 0; i < 2; ++i) {
    s.arm[i] = {2.8, 0.0, 0.2, 0};
    s.leg[i] = {0.05, 0.05, 0.3, 0};
  }
  return s;
}

Stance Kneeling() {
  // Serves as the middle key between lying and standing in the get-ups, so a change to it moves
  // all of those.
  Stance s = Standing();
  s.leg[1] = {1.4, 0.05, 1.5, 0.2};   // knee up, foot flat
  s.leg[0] = {0.0, 0.05, 1.6, -0.6};  // knee on the ground
  s.pitch = 0.2;
  return Upright(s);
}

// The kicks: back-lift, strike at the contact, follow-through, balance.
Stance KickStance(F family, const ClipMoment& m) {
  // A negative contact means the clip has none; the strike is then put in the middle.
  const double c = m.contact >= 0 ? m.contact : 0.5;
  // One frame's share of the 0 to 1 scale. The larger-of-1 guard covers a clip of a single frame.
  const double frame = 1.0 / std::max(1, m.frame_count - 1);
  // The back-lift comes at least three frames before the strike, and the follow-through peaks at
  // least four after it, so a short clip still has frames in which to show the swing. With 13
  // frames the gaps are 0.25 and 0.33; with 61 they rest on the floors of 0.12 and 0.18.
  const double wind = std::max(3 * frame, 0.12);
  const double follow = std::max(4 * frame, 0.18);
  const bool shot = family == F::Shot;
  const bool chip = family == F::Chip;
  const bool side_foot = family == F::SideFootPass;

  // A clip that travels at more than 8 runs up to the ball with two full strides over u 0 to 1,
  // whatever its own cycle count; a slower one starts from standing.
  Stance approach = m.speed > 8 ? GaitForSpeed(m, 2 * kPi * m.u * 2) : Standing();
  Stance back = Standing();
  back.pitch = shot ? 0.15 : 0.05;
  back.leg[1] = {-0.6, side_foot ? 0.25 : 0.05, shot ? 1.5 : 1.1, 0.4};
  back.leg[0] = {-0.05, 0.05, 0.35, 0};
  back.arm[0] = {0.5, 0.9, 0.4, 0};
  back.arm[1] = {-0.5, 0.4, 0.3, 0};
  back = Upright(back);

  Stance strike = Standing();
  // A chip leans back to get under the ball, where the other kicks lean slightly forward.
  strike.pitch = chip ? -0.25 : 0.05;
  strike.leg[1] = {chip ? 0.25 : 0.3, side_foot ? 0.3 : 0.02, chip ? 0.5 : 0.15, side_foot ? 0.1 : 0.5};
  strike.leg[0] = {-0.1, 0.05, 0.3, 0};
  strike.arm[0] = {0.3, 1.0, 0.3, 0};
  strike.arm[1] = {-0.3, 0.5, 0.3, 0};
  strike.head_pitch = 0.4;
  // Only the side-foot pass turns the body at the strike. The follow-through is copied from the
  // strike, so the turn carries on into it.
  strike.yaw = side_foot ? 0.3 : 0;
  strike = Upright(strike);

  Stance through = strike;
  through.leg[1] = {shot ? 1.4 : chip ? 1.2 : 0.8, side_foot ? 0.35 : 0.0, 0.25, 0.4};
  through.pitch = shot ? -0.15 : -0.05;
  through.head_pitch = 0.1;
  through = Upright(through);

  // If the contact is so early that c - wind is below 0, the back-lift sorts ahead of the approach
  // and isn't shown: the clip goes straight from approach to strike. If c + follow exceeds 1, the
  // follow-through is left out in the same way and the body goes from the strike to standing.
  return Keyed({{0, approach}, {c - wind, back}, {c, strike}, {c + follow, through},
                {1, Standing()}},
               m.u);
}

Stance VolleyStance(F family, const ClipMoment& m) {
  const double c = m.contact >= 0 ? m.contact : 0.5;
  if (family == F::Overhead) {
    Stance up = Standing();
    up.pitch = -1.2;
    up.leg[1] = {2.4, 0, 0.1, 0.3};
    up.leg[0] = {0.8, 0, 1.0, 0};
    for (int i = 0; i < 2; ++i) up.arm[i] = {0.3, 1.2, 0.2, 0};
    // The lift belongs to the contact key alone, so the body rises from the coil to the strike and
    // comes down as it blends towards the landing.
    up.lift = 90;
    Stance coil = Crouched(0.7);
    Stance landed = LyingBack();
    // The landing stands at c + 0.3 and again at 1: the first holds the player on his back for the
    // rest, the second makes him end there even when the contact is late.
    return Keyed({{0, Standing()}, {c - 0.25, coil}, {c, up}, {c + 0.3, landed}, {1, landed}},
                 m.u);
  }
  Stance strike = Standing();
  strike.pitch = -0.25;
  // Clip 30 is the one volley struck with the body tilted sideways.
  strike.roll = family == F::Volley && m.clip == 30 ? 0.5 : 0.0;
  strike.leg[1] = {1.2, 0.2, 0.2, 0.5};
  strike.leg[0] = {-0.05, 0.1, 0.3, 0};
  strike.arm[0] = {0.2, 1.2, 0.3, 0};
  strike.arm[1] = {-0.2, 0.8, 0.3, 0};
  strike.head_pitch = 0.3;
  strike = Upright(strike);
  // The back-lift and follow-through are copies of the strike with a new kicking leg, and for the
  // back-lift a new lean. Arms, roll and standing leg stay as they are, so the motion reads as one
  // swing.
  Stance back = strike;
  back.leg[1] = {-0.3, 0.2, 1.4, 0.4};
  back.pitch = 0.05;
  back = Upright(back);
  Stance through = strike;
  through.leg[1] = {1.6, 0.1, 0.2, 0.4};
  through = Upright(through);
  // Clip 20 finishes on the player's back; the other volleys land on their feet.
  Stance end = m.clip == 20 ? LyingBack() : Standing();
  return Keyed({{0, Standing()}, {c - 0.2, back}, {c, strike}, {c + 0.2, through}, {1, end}}, m.u);
}

Stance HeaderStance(F family, const ClipMoment& m) {
  const double c = m.contact >= 0 ? m.contact : 0.5;
  if (family == F::DivingHeader) {
    Stance dive = LyingFront();
    dive.pitch = 1.3;
    dive.arm[0] = dive.arm[1] = {1.2, 0.5, 0.5, 0};
    dive.head_pitch = -0.8;
    // Only the contact key is raised: the player springs from a crouch, is in the air as he meets
    // the ball, and ends flat on his front.
    dive.lift = 70;
    return Keyed({{0, Crouched(0.6)}, {c, dive}, {1, LyingFront()}}, m.u);
  }
  Stance coil = Crouched(family == F::LowHeader ? 0.3 : 0.8);
  for (int i = 0; i < 2; ++i) coil.arm[i] = {-0.5, 0.3, 0.4, 0};
  Stance top = Standing();
  top.pitch = family == F::LowHeader ? 0.5 : -0.1;
  for (int i = 0; i < 2; ++i) {
    top.arm[i] = {1.3, 0.6, 1.0, 0};
    top.leg[i] = {0.1, 0.08, family == F::LowHeader ? 0.5 : 0.7, 0.5};
  }
  top = Upright(top);
  top.head_pitch = 0.6;
  // Copied from the contact pose so that only the neck and trunk differ. Between c - 0.12 and c
  // the head goes from -0.5 to 0.6, which makes the nod that strikes the ball.
  Stance cocked = top;
  cocked.head_pitch = -0.5;
  cocked.pitch = family == F::LowHeader ? 0.2 : -0.3;
  // A low header stays on the ground. Clip 73 is the high jump, at nearly twice the height of the
  // other standing header.
  const double height = family == F::LowHeader ? 0 : (m.clip == 73 ? 110 : 60);
  // The jump is centred on the contact as long as c + 0.3 fits within 1. With c 0.8 the arc runs
  // from 0.5 to 1 and peaks at 0.75, so the player meets the ball at about 95 percent of his
  // height.
  const double lift = height * Bump(m.u, c - 0.3, std::min(1.0, c + 0.3));
  // The landing crouch is held to 0.95 at the latest, so it comes before the closing stand instead
  // of sharing its place at 1.
  Stance s = Keyed({{0, Standing()}, {c - 0.35, coil}, {c - 0.12, cocked}, {c, top},
                    {std::min(0.95, c + 0.3), Crouched(0.5)}, {1, Standing()}},
                   m.u);
  // Set after Keyed so that the smooth arc replaces whatever lift the blended keys carried.
  s.lift = lift;
  return s;
}

Stance SaveStance(F family, const ClipMoment& m) {
  const double c = m.contact >= 0 ? m.contact : 0.4;
  // Where the save settles, capped so that it is not pushed past the closing key.
  const double end = std::min(1.0, c + 0.3);
  switch (family) {
    case F::KeeperDive:
    case F::KeeperLowDive: {
      const bool low = family == F::KeeperLowDive;
      Stance push = KeeperReady();
      // The tilt grows through the keys, from 0.35 at the push-off to 1.2 or 1.3 in flight and
      // 1.45 on landing, so the keeper tips over steadily.
      push.roll = 0.35;
      push.leg[0].bend = 1.0;
      Stance flight = LyingSide(1.0);
      flight.roll = low ? 1.2 : 1.3;
      flight.head_pitch = -0.2;
      // The low dive skims the ground at 25 where the full one rises to 110. The landed key has no
      // lift of its own, so the body drops between c and end.
      flight.lift = low ? 25 : 110;
      Stance landed = LyingSide(1.0);
      landed.arm[0] = landed.arm[1] = {2.0, -0.2, 0.9, 0};
      // The push-off is placed at half the contact time rather than a fixed gap before it, so it
      // stays after the start however early the ball arrives.
      return Keyed({{0, KeeperReady()}, {c * 0.5, push}, {c, flight}, {end, landed}, {1, landed}},
                   m.u);
    }
    case F::KeeperSmother: {
      Stance dive = LyingFront();
      dive.arm[0] = dive.arm[1] = {1.6, -0.2, 0.8, 0};
      // Repeating the dive at 1 keeps the keeper down over the ball after the contact.
      return Keyed({{0, KeeperReady()}, {c, dive}, {1, dive}}, m.u);
    }
    case F::KeeperScoop: {
      Stance down = Kneeling();
      down.pitch = 0.6;
      down.arm[0] = down.arm[1] = {0.9, -0.15, 0.3, 0};
      down = Upright(down);
      // The hands reach down first, then draw the ball in while the keeper still kneels, then he
      // stands. When c is 0.7 or more, end is 1 and ties with the last key; the kneel is listed
      // first, so he finishes kneeling.
      return Keyed({{0, KeeperReady()}, {c, down}, {end, HoldingBall(Kneeling())},
                    {1, HoldingBall(Standing())}},
                   m.u);
    }
    case F::KeeperHighCatch:
    case F::KeeperTip: {
      Stance reach = ArmsOverhead(Standing());
      // Brings the hands in from the thrower's spread, since here they meet the ball rather than
      // grip it from both sides.
      reach.arm[0].out = reach.arm[1].out = 0.0;
      reach.pitch = -0.1;
      reach.leg[1] = {0.6, 0.05, 1.0, 0.3};
      reach = Upright(reach);
      // The arc uses the same limits as the crouch keys below, so the feet leave the ground from
      // one crouch and return to it in the other.
      const double lift = 100 * Bump(m.u, c - 0.25, std::min(1.0, c + 0.25));
      // A tip sends the ball away, so the arms come down empty; a catch ends with the ball at the
      // chest. This matches the plans, where clip 125 does not hold.
      const Stance after = family == F::KeeperTip ? Standing() : HoldingBall(Standing());
      Stance s = Keyed({{0, KeeperReady()}, {c - 0.25, Crouched(0.8)}, {c, reach},
                        {std::min(1.0, c + 0.25), Crouched(0.4)}, {1, after}},
                       m.u);
      // Overrides the blended lift, as in HeaderStance.
      s.lift = lift;
      return s;
    }
    default: {  // standing catch at the height the clip is for
      // KeeperCatch is the family that lands here. The number is the forward swing of both arms,
      // so clip 3 takes the ball higher than the others.
      const double height = m.clip == 3 ? 1.5 : 1.0;
      Stance reach = KeeperReady();
      reach.arm[0] = reach.arm[1] = {height, -0.15, 0.4, 0};
      reach.pitch = 0.1;
      reach = Upright(reach);
      return Keyed({{0, KeeperReady()}, {c, reach}, {end, HoldingBall(Standing())},
                    {1, HoldingBall(Standing())}},
                   m.u);
    }
  }
}

Stance ThrowStance(F family, const ClipMoment& m) {
  const double c = m.contact >= 0 ? m.contact : 0.5;
  // Hold, back and release come from the same helper with 0, 0.5 and -0.5, so the hands keep their
  // grip on the ball through the whole swing, as the overhead check needs.
  Stance hold = ArmsOverhead(Standing(), 0.0);
  Stance back = ArmsOverhead(Standing(), 0.5);
  back.pitch = -0.3;
  back = Upright(back);
  Stance release = ArmsOverhead(Standing(), -0.5);
  release.pitch = 0.25;
  release = Upright(release);
  Stance through = Standing();
  for (int i = 0; i < 2; ++i) through.arm[i] = {1.4, -0.1, 0.2, 0};
  through.pitch = 0.3;
  through = Upright(through);
  switch (family) {
    case F::ThrowInHold:
      // The weight goes from 0 up to 0.6 halfway and back to 0, so the loop closes and the arms
      // don't reach the full backswing.
      return Blend(hold, back, 0.3 * (1 - std::cos(2 * kPi * m.u)));
    case F::ThrowInWindUp:
      // Two swings back, ending overhead and ready for the throw.
      return Keyed({{0, hold}, {0.3, back}, {0.55, hold}, {0.8, back}, {c, hold}, {1, hold}}, m.u);
    case F::ThrowInStep: {
      Stance s = hold;
      // Two rounds of side steps. The positive half of each wave opens one leg and the negative
      // half the other, so they spread in turn, between 0.1 and 0.35.
      const double p = 2 * kPi * m.u * 2;
      s.leg[0].out = 0.1 + 0.25 * std::max(0.0, std::sin(p));
      s.leg[1].out = 0.1 + 0.25 * std::max(0.0, -std::sin(p));
      return s;
    }
    case F::FoulThrow:
      // Shows the throwing movement without letting go: the arms pass through the release pose and
      // return to the hold, in line with a plan that keeps the ball overhead. The times are fixed
      // and ignore the contact.
      return Keyed({{0, hold}, {0.3, back}, {0.55, release}, {0.8, hold}, {1, hold}}, m.u);
    case F::ThrowInPickUp: {
      // The clip opens already bent over the ball, lifts it to the chest by 0.4 and overhead by 1,
      // so its end meets the start of the hold.
      Stance down = Crouched(1.6);
      down.pitch = 1.2;
      down.arm[0] = down.arm[1] = {1.45, -0.25, 0.1, 0};  // hanging to the ground
      down = Upright(down);
      return Keyed({{0, down}, {0.4, HoldingBall(Standing())}, {1, hold}}, m.u);
    }
    default: {  // the throw itself, with a run-up for the long one
      // A clip that moves gets a run-up of two strides. The arms are put overhead afterwards,
      // because the gait has set them swinging and the ball must stay between the hands.
      Stance start = m.speed > 0.3 ? GaitForSpeed(m, 4 * kPi * m.u) : hold;
      start = ArmsOverhead(start, 0.2);
      return Keyed({{0, start}, {c - 0.15, back}, {c, release}, {c + 0.15, through},
                    {1, Standing()}},
                   m.u);
    }
  }
}

Stance KeeperBallStance(F family, const ClipMoment& m) {
  const double c = m.contact >= 0 ? m.contact : 0.5;
  switch (family) {
    case F::KeeperHold: {
      Stance s = HoldingBall(Standing());
      // Both waves complete whole rounds, the body's twice as fast as the head's, so the hold can
      // repeat without a jump.
      s.head_yaw = 0.4 * std::sin(2 * kPi * m.u);
      s.pitch = 0.04 * std::sin(4 * kPi * m.u);
      return s;
    }
    case F::KeeperStance: {
      Stance s = HoldingBall(KeeperReady());
      s.head_yaw = 0.25 * std::sin(2 * kPi * m.u);
      return s;
    }
    case F::KeeperGetUpWithBall:
      // The ball is in the arms at every key with the same arm values, so it stays at the chest
      // while the body rises beneath it.
      return Keyed({{0, HoldingBall(LyingSide(1.0))}, {0.5, HoldingBall(Kneeling())},
                    {1, HoldingBall(Standing())}},
                   m.u);
    case F::KeeperBounce: {
      Stance s = HoldingBall(GaitForSpeed(m, 2 * kPi * m.u * 2));
      return s;
    }
    case F::KeeperDropKick:
    case F::KeeperPunt: {
      // The run-up takes two strides when the clip travels at more than 2. In either case the ball
      // is held until the drop.
      Stance run = HoldingBall(m.speed > 2 ? GaitForSpeed(m, 2 * kPi * m.u * 2) : Standing());
      // The hands lower and part while the kicking leg is already drawn back, so the drop and the
      // back-lift are one pose, 0.12 ahead of the strike.
      Stance drop = HoldingBall(Standing());
      drop.arm[0] = drop.arm[1] = {1.0, 0.2, 0.2, 0};
      drop.leg[1] = {-0.5, 0.05, 1.3, 0.4};
      drop = Upright(drop);
      Stance strike = Standing();
      strike.pitch = -0.2;
      // A punt meets the ball with the leg swung higher than a drop kick does; the rest of the
      // strike is shared.
      strike.leg[1] = {family == F::KeeperPunt ? 1.0 : 0.6, 0.02, 0.15, 0.6};
      strike.leg[0] = {-0.1, 0.05, 0.2, 0};
      strike.arm[0] = {0.6, 1.0, 0.3, 0};
      strike.arm[1] = {0.2, 0.8, 0.3, 0};
      strike = Upright(strike);
      Stance through = strike;
      through.leg[1].swing = 1.7;
      through = Upright(through);
      return Keyed({{0, run}, {c - 0.12, drop}, {c, strike}, {c + 0.15, through},
                    {1, Standing()}},
                   m.u);
    }
    default: {  // overarm throw or underarm roll with the hand on side 1
      const bool roll = family == F::KeeperRoll;
      Stance hold = HoldingBall(Standing());
      Stance back = Standing();
      // The two deliveries go opposite ways round. In the roll the arm swings up from behind, -0.9
      // to 0.5 to 1.2; in the throw it comes over the top and down, 3.6 to 2.6 to 1.2.
      back.arm[1] = roll ? Limb{-0.9, 0.1, 0.2, 0} : Limb{3.6, 0.2, 1.2, 0};
      back.arm[0] = {1.0, 0.5, 0.3, 0};
      back.pitch = roll ? 0.6 : -0.2;
      back.leg[1] = {-0.4, 0.05, roll ? 1.2 : 0.4, 0};
      back.leg[0] = {0.4, 0.05, roll ? 1.2 : 0.3, 0};
      back = Upright(back);
      // Legs and the free arm stay as in the backswing, so only the throwing arm and the trunk
      // drive the release.
      Stance release = back;
      release.arm[1] = roll ? Limb{0.5, 0.05, 0.1, 0} : Limb{2.6, 0.1, 0.1, 0};
      release.pitch = roll ? 0.9 : 0.2;
      release = Upright(release);
      Stance through = release;
      through.arm[1] = roll ? Limb{1.2, 0.05, 0.1, 0} : Limb{1.2, 0.1, 0.2, 0};
      return Keyed({{0, hold}, {c - 0.2, back}, {c, release}, {c + 0.15, through},
                    {1, Standing()}},
                   m.u);
    }
  }
}

Stance FallStance(F family, const ClipMoment& m) {
  switch (family) {
    case F::FallForward: {
      Stance stumble = Standing();
      stumble.pitch = 0.6;
      stumble.arm[0] = stumble.arm[1] = {1.3, 0.4, 0.3, 0};
      stumble.leg[1] = {-0.5, 0.05, 0.8, 0};
      // Opens on one fixed phase of the stride the clip's speed asks for, so a running player's
      // fall starts from a run. The lying pose at both 0.55 and 1 keeps him down.
      return Keyed({{0, GaitForSpeed(m, 0)}, {0.25, stumble}, {0.55, LyingFront()},
                    {1, LyingFront()}},
                   m.u);
    }
    case F::FallBackward: {
      Stance tip = Standing();
      tip.pitch = -0.5;
      tip.arm[0] = tip.arm[1] = {1.0, 0.9, 0.3, 0};
      tip.leg[1] = {0.8, 0.05, 0.4, 0};
      return Keyed({{0, Standing()}, {0.25, tip}, {0.55, LyingBack()}, {1, LyingBack()}}, m.u);
    }
    case F::Injured:
    case F::InjuredGetUp: {
      Stance s = LyingBack();
      s.leg[1] = {1.2, 0.1, 1.6, 0};  // the hurt knee pulled up
      s.arm[0] = s.arm[1] = {1.1, -0.2, 0.9, 0};
      // The rocking makes two rounds for Injured, one for InjuredGetUp. It is zero at both ends,
      // so the looping clip closes.
      s.roll = 0.35 * std::sin(2 * kPi * m.u * (family == F::Injured ? 2 : 1));
      if (family == F::Injured) return s;
      // The same rocking pose stands at 0 and 0.55, and it is worked out afresh at each u, so the
      // player goes on rocking until 0.55 and only then starts to rise.
      return Keyed({{0, s}, {0.55, s}, {0.8, Kneeling()}, {1, Standing()}}, m.u);
    }
    case F::GetUpFront:
      return Keyed({{0, LyingFront()}, {0.5, Kneeling()}, {1, Standing()}}, m.u);
    case F::GetUpBack: {
      Stance sit = LyingBack();
      sit.pitch = -0.6;
      // Drawing up both knees with the hands behind him gives a sitting pose between lying and
      // kneeling, so the body doesn't swing up stiff as a board.
      sit.leg[0] = sit.leg[1] = {1.2, 0.1, 1.8, 0};
      sit.arm[0] = sit.arm[1] = {-0.6, 0.3, 0.2, 0};
      return Keyed({{0, LyingBack()}, {0.35, sit}, {0.7, Kneeling()}, {1, Standing()}}, m.u);
    }
    default:  // GetUpSide
      // Ends in the keeper's ready crouch, not upright, because this get-up belongs to a
      // goalkeeper's clip.
      return Keyed({{0, LyingSide(1.0)}, {0.5, Kneeling()}, {1, KeeperReady()}}, m.u);
  }
}

Stance TackleStance(F family, const ClipMoment& m) {
  const double c = m.contact >= 0 ? m.contact : 0.5;
  if (family == F::Slide) {
    Stance down = Standing();
    down.pitch = -1.1;
    // Legs follow the body's lean back: the leading leg stays low along the
    // ground, the other folds under.
    down.leg[1] = {0.45, 0.1, 0.05, 0.4};
    down.leg[0] = {-0.2, 0.15, 1.6, 0};
    down.arm[0] = {-0.8, 0.8, 0.3, 0};
    down.arm[1] = {0.3, 1.0, 0.3, 0};
    down.head_pitch = 0.6;
    // The slide runs on fixed times and does not use the contact: down by a quarter, low until
    // 0.85, then flat on the back.
    return Keyed({{0, GaitForSpeed(m, 0)}, {0.25, down}, {0.85, down}, {1, LyingBack()}}, m.u);
  }
  Stance lunge = Standing();
  lunge.pitch = 0.35;
  lunge.leg[0] = {-0.2, 0.05, 0.9, 0};
  lunge.leg[1] = {0.9, 0.35, 0.1, 0.4};
  lunge.arm[0] = {0.6, 0.8, 0.4, 0};
  lunge.arm[1] = {-0.2, 0.7, 0.4, 0};
  lunge.head_pitch = 0.4;
  lunge = Upright(lunge);
  // The lunge is held for up to 0.3 after the contact. With a contact at 0.7 or later the held key
  // lands on 1, ahead of the stand in the list, and the clip ends in the lunge.
  return Keyed({{0, Crouched(0.3)}, {c, lunge}, {std::min(1.0, c + 0.3), lunge},
                {1, Standing()}},
               m.u);
}

Stance CelebrationStance(F family, const ClipMoment& m) {
  const double p = 2 * kPi * m.u;
  switch (family) {
    case F::Celebrate: {  // jumps with both fists up
      // Whole numbers of beats bring the pose back to the crouch at the end, which the looping
      // clip 192 needs.
      const double beats = m.clip == 12 ? 2 : 3;
      Stance up = ArmsOverhead(Standing());
      up.arm[0].out = up.arm[1].out = 0.4;
      up.arm[0].bend = up.arm[1].bend = 0.5;
      up.head_pitch = -0.4;
      Stance down = Crouched(0.5);
      down.arm[0] = down.arm[1] = {1.6, 0.5, 1.2, 0};
      // Swings from 0, crouched, to 1, arms up, and back once per beat.
      const double w = 0.5 - 0.5 * std::cos(p * beats);
      Stance s = Blend(down, up, w);
      // The sine shifted by a quarter round rises only while w is above a half, so the feet leave
      // the ground once the body has straightened. For clip 12 at u 0.125, w is 0.5 and the lift
      // 0; at 0.25, w is 1 and the lift 70.
      s.lift = 70 * std::max(0.0, std::sin(p * beats - kPi / 2)) * (w > 0.5 ? 1 : 0);
      return s;
    }
    case F::FistPump: {
      Stance s = Standing();
      // The raised fist pumps twice while the lift below makes four small hops; both close at u 1.
      s.arm[1] = {2.6 + 0.4 * std::sin(2 * p), 0.3, 1.4, 0};
      s.arm[0] = {0.2, 0.4, 1.2, 0};
      s.head_pitch = -0.3;
      s.lift = 40 * std::max(0.0, std::sin(4 * p));
      return s;
    }
    case F::CelebrateRun: {  // arms out like wings
      Stance s = GaitForSpeed(m, CyclePhase(m));
      s.arm[0] = s.arm[1] = {0.0, 1.5, 0.1, 0};
      s.roll = 0.3 * std::sin(p);
      s.head_pitch = -0.3;
      return s;
    }
    case F::KneeSlide: {
      Stance slide = Kneeling();
      // Replaces the one-knee pose with both knees down and the shins folded behind.
      slide.leg[0] = slide.leg[1] = {0.0, 0.15, 1.7, -0.6};
      slide.pitch = -0.5;
      slide = Upright(slide);
      slide.arm[0] = slide.arm[1] = {2.6, 0.7, 0.3, 0};
      slide.head_pitch = -0.6;
      // Half a stride, from phase 0 to pi, leads into the slide, and the drop to the knees takes
      // the short span from 0.3 to 0.45.
      return Keyed({{0, GaitForSpeed(m, 0)}, {0.3, GaitForSpeed(m, kPi)}, {0.45, slide},
                    {1, slide}},
                   m.u);
    }
    case F::Dejected: {
      Stance kneel = Kneeling();
      kneel.arm[0] = kneel.arm[1] = {2.6, 0.5, 2.2, 0};  // hands on the head
      kneel.head_pitch = 0.7;
      // The final kneel equals the DejectedKneel pose at u 0, where its head sway is zero, so the
      // kneeling loop can follow this clip without a jump.
      return Keyed({{0, Standing()}, {0.5, kneel}, {1, kneel}}, m.u);
    }
    default: {  // DejectedKneel
      Stance kneel = Kneeling();
      kneel.arm[0] = kneel.arm[1] = {2.6, 0.5, 2.2, 0};
      kneel.head_pitch = 0.7 + 0.1 * std::sin(p);
      return kneel;
    }
  }
}

Stance OfficialStance(F family, const ClipMoment& m) {
  // A signal with no contact of its own peaks at 0.4.
  const double c = m.contact >= 0 ? m.contact : 0.4;
  const double p = 2 * kPi * m.u;
  // Used as the rest pose at both ends of the timed signals, and as the base the flag signals
  // change and return directly.
  Stance s = Standing();
  switch (family) {
    case F::RefereeCard: {
      Stance up = Standing();
      up.arm[1] = {2.8, 0.05, 0.0, 0};  // the card held high, towards the player
      up.head_pitch = -0.2;
      // The card stays up from the contact until 0.8, long enough to be seen, before the arm comes
      // down.
      return Keyed({{0, s}, {c, up}, {0.8, up}, {1, s}}, m.u);
    }
    case F::FlagUp:
      // The small waver makes one round, which keeps the held flag from looking frozen and still
      // closes the loop.
      s.arm[1] = {0.25, 1.45 + 0.05 * std::sin(p), 0.0, 0};  // pointing along the line
      return s;
    case F::FlagSubstitution:
      s.arm[0] = s.arm[1] = {3.0, -0.2, 0.4 + 0.1 * std::sin(p), 0};
      return s;
    case F::FlagPenalty:
      s.arm[1] = {1.2, -0.6, 0.5 + 0.05 * std::sin(p), 0};  // across the chest
      return s;
    case F::RefereeAdvantage: {
      Stance out = Standing();
      out.arm[0] = out.arm[1] = {1.4, 0.2, 0.0, 0};
      return Keyed({{0, s}, {c, out}, {0.75, out}, {1, s}}, m.u);
    }
    case F::RefereeWhistle: {
      Stance blow = Standing();
      blow.arm[1] = {1.0, -0.4, 2.3, 0};  // the whistle at the mouth
      blow.arm[0] = {1.7, 0.6, 0.0, 0};   // pointing
      return Keyed({{0, s}, {c, blow}, {0.85, blow}, {1, s}}, m.u);
    }
    default: {  // RefereePoint
      Stance point = Standing();
      point.arm[1] = {1.7, 0.3, 0.0, 0};
      point.head_yaw = -0.3;
      return Keyed({{0, s}, {c, point}, {0.8, point}, {1, s}}, m.u);
    }
  }
}

Stance IdleStance(F family, const ClipMoment& m) {
  const double p = 2 * kPi * m.u;
  Stance s = Standing();
  switch (family) {
    case F::Stand:
      // Added to the standing arm values rather than replacing them, with opposite signs so that
      // the arms drift apart and together.
      s.arm[0].swing += 0.04 * std::sin(p);
      s.arm[1].swing -= 0.04 * std::sin(p);
      s.head_yaw = 0.15 * std::sin(p);
      return s;
    case F::Ready:
      s = Crouched(0.25);
      s.head_pitch = 0.3 + 0.05 * std::sin(p);
      return s;
    case F::Tired:
      s = Crouched(0.5);
      // The lean is set before Upright and the arms after it; two breaths fit in one round of the
      // loop.
      s.pitch = 0.8 + 0.06 * std::sin(2 * p);  // hands on the knees, breathing hard
      s = Upright(s);
      s.arm[0] = s.arm[1] = {0.75, 0.25, 0.05, 0};
      s.head_pitch = -0.4;
      return s;
    case F::LookAround:
      s.head_yaw = 0.6 * std::sin(p);
      s.yaw = 0.15 * std::sin(p);
      return s;
    case F::WarmUp:
      switch (m.clip) {
        case 79:  // jogging on the spot
          // Four strides on fixed numbers, not taken from the clip's speed, since a player on the
          // spot has none to give a stride.
          return Gait(2 * kPi * m.u * 4, 0.25, 0.05, 0.5, 1.2, 20);
        case 80:  // stretching a thigh, foot held behind
          s.leg[1] = {-0.3, 0.05, 2.4 - 0.1 * std::sin(p), 0};
          s.arm[1] = {-0.6, 0.2, 0.8, 0};
          s.arm[0] = {0.2, 0.7, 0.2, 0};
          return s;
        case 81:  // arm circles
          // Four full circles. The remainder keeps the angle below 2 pi; left alone it would reach
          // 8 pi at u 1, and CheckAngles refuses angles beyond 4 pi.
          s.arm[0].swing = s.arm[1].swing = std::fmod(4 * p, 2 * kPi);
          s.arm[0].bend = s.arm[1].bend = 0.05;
          return s;
        default:  // knee lifts
          // The positive half of the wave lifts this leg and the negative half the other, so one
          // foot is on the ground at any time. Each knee comes up four times.
          s.leg[0] = {std::max(0.0, std::sin(4 * p)) * 1.3, 0.05, std::max(0.0, std::sin(4 * p)) * 1.4, 0};
          s.leg[1] = {std::max(0.0, -std::sin(4 * p)) * 1.3, 0.05, std::max(0.0, -std::sin(4 * p)) * 1.4, 0};
          return s;
      }
    case F::HandsOnHips:
      s.arm[0] = s.arm[1] = {0.2, 0.7, 1.6, 0};
      s.head_yaw = 0.3 * std::sin(p);
      s.leg[0].out = 0.12;
      s.leg[1].out = 0.12;
      return s;
    default: {  // Argue: arms out, palms up, a step back and forth
      // Goes between 0 and 1 twice and moves arms, elbows and lean together, so the gesture reads
      // as one push.
      const double w = 0.5 + 0.5 * std::sin(2 * p);
      s.arm[0] = s.arm[1] = {0.6 + 0.5 * w, 0.6, 1.0 - 0.4 * w, 0};
      s.pitch = 0.1 * w;
      s.head_pitch = -0.2;
      return Upright(s);
    }
  }
}

Stance MovementStance(F family, const ClipMoment& m) {
  const double phase = CyclePhase(m);
  switch (family) {
    case F::Walk:
      // A walk uses fixed numbers rather than the clip's speed, so the speed has no effect on its
      // stride.
      return Gait(phase, 0.35, 0.03, 0.25, 0.5, 0);
    case F::WalkOut: {
      Stance s = Gait(phase, 0.3, 0.02, 0.15, 0.4, 0);
      // Stops the swing Gait gave this arm; the other goes on swinging.
      s.arm[0].swing = 0.1;  // hand in hand with a mascot
      s.head_yaw = 0.3 * std::sin(kPi * m.u * 2);
      return s;
    }
    case F::WalkOutWave: {
      // The legs stand still here: the clip shows a wave, with six strokes of the hand in one
      // loop.
      Stance s = Standing();
      s.arm[1] = {2.7, 0.4, 0.3 + 0.5 * std::sin(2 * kPi * m.u * 6), 0};
      s.head_yaw = 0.5 * std::sin(2 * kPi * m.u);
      return s;
    }
    case F::Backpedal: {
      // The negated phase plays the stride cycle in reverse, and the negative lean tips the body
      // back against it.
      Stance s = Gait(-phase, 0.4, -0.1, 0.3, 0.8, 0);
      s.head_pitch = -0.1;
      return s;
    }
    case F::SideStep: {
      Stance s = Crouched(0.3);
      const double w = std::sin(phase);
      // Each leg opens on its own half of the cycle, so the feet part and close in turn instead of
      // both at once.
      s.leg[1].out = 0.1 + 0.3 * std::max(0.0, w);
      s.leg[0].out = 0.1 + 0.3 * std::max(0.0, -w);
      s.arm[0].out = s.arm[1].out = 0.35;
      return s;
    }
    case F::KeeperShuffle: {
      Stance s = KeeperReady();
      // The same alternating step as SideStep, laid over the keeper's crouch and with a smaller
      // reach.
      const double w = std::sin(phase);
      s.leg[1].out = 0.12 + 0.25 * std::max(0.0, w);
      s.leg[0].out = 0.12 + 0.25 * std::max(0.0, -w);
      return s;
    }
    case F::KeeperWatch: {
      Stance s = Keyed({{0, KeeperReady()}, {0.3, Standing()}, {1, Standing()}}, m.u);
      // The head begins to turn at u 0.15 and has finished by 0.65; Smooth holds it still before
      // and after. It is set after Keyed, which would otherwise leave the blended value.
      s.head_yaw = 0.7 * Smooth(m.u * 2 - 0.3);  // watching the ball go wide
      return s;
    }
    case F::Stop: {
      Stance brake = Standing();
      brake.pitch = -0.25;
      brake.leg[1] = {0.5, 0.05, 0.2, 0.3};
      brake.leg[0] = {-0.2, 0.05, 0.6, 0};
      brake.arm[0] = brake.arm[1] = {0.4, 0.5, 0.4, 0};
      brake = Upright(brake);
      return Keyed({{0, GaitForSpeed(m, 0)}, {0.4, brake}, {1, Standing()}}, m.u);
    }
    case F::Turn: {
      // The player already faces his new way: the body starts turned back
      // towards the old one and comes round to it, stepping as it goes.
      const double turn = (m.clip == 179 || m.clip == 181 || m.clip == 37) ? kPi : kPi / 2;
      // The steps shrink as the turn completes, so the feet come to rest when the body faces the
      // new way.
      Stance s = Gait(2 * kPi * m.u * 2, 0.2 * (1 - m.u), 0.05, 0.2, 0.5, 0);
      // Starts at the full turn and ends at zero. A quarter turn of pi / 2 has pi / 4 left at u
      // 0.5. Clips 37, 179 and 181 turn half round.
      s.yaw = turn * (1 - Smooth(m.u));
      s.head_yaw = -0.3 * Bump(m.u, 0, 0.7);
      return s;
    }
    case F::RunTurn: {
      Stance s = GaitForSpeed(m, CyclePhase(m));
      // As in Turn, the leftover of the old direction fades out, but while running. The lean rises
      // and falls with it and is zero at both ends.
      s.yaw = 0.8 * (1 - Smooth(m.u));
      s.roll = -0.25 * Bump(m.u, 0, 1);
      return s;
    }
    case F::Dribble: {
      Stance s = GaitForSpeed(m, phase);
      s.head_pitch = 0.5;
      s.arm[0].out = s.arm[1].out = 0.3;
      if (m.contact >= 0) {  // the dribble ends in a push of the ball
        Stance push = KickStance(F::Pass, m);
        // The push takes over during the 0.3 before the contact and is complete when the foot
        // meets the ball. With the contact at 0.6 it weighs nothing until 0.3, half at 0.45 and
        // fully from 0.6 on, so KickStance alone shapes the follow-through.
        return Blend(s, push, Smooth((m.u - (m.contact - 0.3)) / 0.3));
      }
      return s;
    }
    case F::Trap: {
      Stance s = Standing();
      // The foot comes up to meet the ball, highest at 0.35, and is back down by 0.7 for the rest
      // of the clip.
      s.leg[1] = {0.5 * Bump(m.u, 0, 0.7), 0.05, 0.6 * Bump(m.u, 0, 0.7), 0.3};
      s.leg[0] = {-0.05, 0.05, 0.3, 0};
      s.arm[0] = s.arm[1] = {0.2, 0.6, 0.4, 0};
      s.head_pitch = 0.6;
      return Upright(s);
    }
    case F::Hurdle: {
      // Trunk and head come from the running gait; the legs and arms are then overwritten with the
      // tuck.
      Stance tuck = GaitForSpeed(m, kPi / 2);
      tuck.leg[0] = tuck.leg[1] = {1.0, 0.1, 1.6, 0.3};
      tuck.arm[0] = tuck.arm[1] = {0.8, 0.8, 0.4, 0};
      tuck = Upright(tuck);
      // Phase 0 and phase 2 pi give the same running pose, so the player lands in the stride he
      // took off from.
      Stance s = Keyed({{0, GaitForSpeed(m, 0)}, {0.5, tuck}, {1, GaitForSpeed(m, 2 * kPi)}}, m.u);
      // Replaces the gait's bounce. The feet stay down for the first and last 0.15, and the peak
      // of 90 falls at u 0.5, with the tuck.
      s.lift = 90 * Bump(m.u, 0.15, 0.85);
      return s;
    }
    case F::BallPickUp: {
      const double c = m.contact >= 0 ? m.contact : 0.7;
      Stance down = Crouched(1.6);
      down.pitch = 1.2;
      down.arm[0] = down.arm[1] = {1.45, -0.25, 0.1, 0};  // hanging to the ground
      down = Upright(down);
      // The half stride up to the ball is placed at 0.6 of the contact time, so it comes before
      // the bend however early the contact is.
      return Keyed({{0, GaitForSpeed(m, 0)}, {c * 0.6, GaitForSpeed(m, kPi)}, {c, down},
                    {1, HoldingBall(Standing())}},
                   m.u);
    }
    case F::BallCarry:
      return HoldingBall(GaitForSpeed(m, phase));
    case F::Wall:
    case F::WallJump: {
      Stance s = Standing();
      s.arm[0] = s.arm[1] = {0.35, -0.45, 0.7, 0};  // hands guarding
      s.leg[0].out = s.leg[1].out = 0.02;
      s.head_pitch = -0.1 + 0.05 * std::sin(2 * kPi * m.u);
      // The jump takes up just the span from 0.3 to 0.7; outside it the player stands as in the
      // plain wall.
      if (family == F::WallJump) s.lift = 80 * Bump(m.u, 0.3, 0.7);
      return s;
    }
    default:
      // Run, Jog and Sprint come here and differ by the clip's speed and cycles, with a little
      // extra lean for the sprint.
      return GaitForSpeed(m, phase, family == F::Sprint ? 0.1 : 0.0);
  }
}

}  // namespace

// CheckDiveSide uses this with the plan's across flag to pick the clips whose direction it tests.
// A new diving family must be added here to be tested.
bool IsDiveFamily(Family family) {
  return family == F::KeeperDive || family == F::KeeperLowDive;
}

// Safe to call with any number: a clip without a row gets the looping stand below, not an error,
// so a forgotten row shows up as a player standing still.
ClipPlan PlanForClip(int clip) {
  for (const PlanRow& row : kPlans) {
    if (row.clip == clip) return row.plan;
  }
  return Loop(F::Stand);
}

// A family listed under a group also needs its own case in that group's function, or it takes the
// default there, such as the standing catch in SaveStance. A family listed nowhere goes to
// MovementStance and, with no case there either, comes out as a run at the clip's speed.
Stance FamilyStance(Family family, const ClipMoment& m) {
  switch (family) {
    case F::Stand: case F::Ready: case F::Tired: case F::WarmUp: case F::LookAround:
    case F::Argue: case F::HandsOnHips:
      return IdleStance(family, m);
    case F::Pass: case F::Shot: case F::Chip: case F::SideFootPass:
      return KickStance(family, m);
    case F::Volley: case F::Overhead:
      return VolleyStance(family, m);
    case F::Header: case F::LowHeader: case F::DivingHeader:
      return HeaderStance(family, m);
    case F::Tackle: case F::Slide:
      return TackleStance(family, m);
    case F::FallForward: case F::FallBackward: case F::Injured: case F::InjuredGetUp:
    case F::GetUpFront: case F::GetUpBack: case F::GetUpSide:
      return FallStance(family, m);
    case F::KeeperDive: case F::KeeperLowDive: case F::KeeperSmother: case F::KeeperCatch:
    case F::KeeperHighCatch: case F::KeeperScoop: case F::KeeperTip:
      return SaveStance(family, m);
    case F::KeeperHold: case F::KeeperStance: case F::KeeperGetUpWithBall: case F::KeeperBounce:
    case F::KeeperDropKick: case F::KeeperPunt: case F::KeeperThrow: case F::KeeperRoll:
      return KeeperBallStance(family, m);
    case F::ThrowInHold: case F::ThrowInPickUp: case F::ThrowIn: case F::ThrowInWindUp:
    case F::ThrowInStep: case F::FoulThrow:
      return ThrowStance(family, m);
    case F::Celebrate: case F::CelebrateRun: case F::KneeSlide: case F::FistPump:
    case F::Dejected: case F::DejectedKneel:
      return CelebrationStance(family, m);
    case F::RefereeCard: case F::FlagUp: case F::FlagSubstitution: case F::FlagPenalty:
    case F::RefereeAdvantage: case F::RefereePoint: case F::RefereeWhistle:
      return OfficialStance(family, m);
    default:
      return MovementStance(family, m);
  }
}

}  // namespace data_builder
