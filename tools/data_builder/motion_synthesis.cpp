#include "tools/data_builder/motion_synthesis.h"

#include <algorithm>
#include <cmath>

#include "match/clip_table.h"
#include "match/keeper_save_choice.h"

namespace data_builder {
namespace {

bool IsSteadyGait(Family f) {
  switch (f) {
    case Family::Walk: case Family::Jog: case Family::Run: case Family::Sprint:
    case Family::Backpedal: case Family::WalkOut: case Family::CelebrateRun:
    case Family::BallCarry: case Family::Dribble: case Family::KeeperShuffle:
    case Family::SideStep: case Family::ThrowInStep: case Family::KeeperBounce:
      return true;
    default:
      return false;
  }
}

// How far along its run distance a clip has come: steady gaits at an even
// pace, everything else easing in and out of the movement.
double RootProgress(Family family, double t) {
  t = std::clamp(t, 0.0, 1.0);
  if (IsSteadyGait(family)) return t;
  // Half linear, half eased: it starts and ends gently but never stops.
  const double eased = t * t * (3 - 2 * t);
  return 0.5 * t + 0.5 * eased;
}

double MomentU(const ClipPlan& plan, int frame, int frame_count) {
  if (plan.looping) return static_cast<double>(frame) / frame_count;
  return frame_count > 1 ? static_cast<double>(frame) / (frame_count - 1) : 0.0;
}

Point Middle(const Point& a, const Point& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// The ball's centre at `p`, resting on the ground at the lowest.
void SetBall(MotionFrame& frame, const Point& p) {
  frame.ball_x = static_cast<std::int32_t>(std::lround(p.x));
  frame.ball_y = BallHeightWord(std::max(kBallRadius, -p.y));
  frame.ball_z = static_cast<std::int32_t>(std::lround(p.z));
}

void SetNoBall(MotionFrame& frame) {
  frame.ball_x = kNoBallX;
  frame.ball_y = kNoBallY;
  frame.ball_z = 0;
}

struct Solved {
  MotionFrame frame{};
  BodyPoints body;
};

Solved SolveFrame(int clip, const ClipPlan& plan, int k, double contact_u) {
  const ClipStatics& statics = kClipStatics[clip];
  const int frames = statics.frame_count;
  ClipMoment m;
  m.clip = clip;
  m.frame_count = frames;
  m.u = MomentU(plan, k, frames);
  m.contact = contact_u;
  m.speed = static_cast<double>(statics.run_distance) / frames;
  m.cycles = GaitCycles(clip);
  const Stance made = FamilyStance(plan.family, m);
  const Stance stance = plan.to_side_0 ? Mirrored(made) : made;

  Solved s;
  StanceToParts(stance, s.frame.parts);
  double along = 0, across = 0;
  if (statics.flags & CLIP_ROOT_MOTION) {
    const double t = frames > 1 ? static_cast<double>(k) / (frames - 1) : 1.0;
    const double d = statics.run_distance * RootProgress(plan.family, t);
    (plan.across ? across : along) = plan.to_side_0 ? -d : d;
  }
  s.frame.root_x = static_cast<std::int32_t>(std::lround(along));
  s.frame.root_z = static_cast<std::int32_t>(std::lround(across));
  // Stand the body on the ground (or lift it clear for a jump).
  const BodyPoints free = SolveBody(s.frame.parts, s.frame.root_x, 0, s.frame.root_z);
  const double drawn = -free.lowest - stance.lift;
  const std::int32_t height = static_cast<std::int32_t>(std::lround(drawn));
  s.frame.root_height = height + LoweringAtLoad(clip);
  s.body = SolveBody(s.frame.parts, s.frame.root_x, height, s.frame.root_z);
  return s;
}

}  // namespace

std::int32_t BallHeightWord(double centre_height) {
  return static_cast<std::int32_t>(std::lround(-(centre_height - kBallRadius) - kBallLift));
}

double BallCentreHeight(std::int32_t word) { return -(word + kBallLift) + kBallRadius; }

int ContactFrameOf(int clip) {
  const ClipStatics& c = kClipStatics[clip];
  if (c.contact_time == 0 || c.frame_count <= 0) return -1;
  const std::int32_t step = 4096 / c.frame_count;
  const std::int32_t f = (c.frame_count * c.contact_time) >> 12;
  const std::int32_t t = f * step;
  const std::int32_t g = (c.frame_count * t) >> 12;
  return g >= 0 && g < c.frame_count ? g : -1;
}

std::int32_t LoweringAtLoad(int clip) {
  return kLoadLowering + ((clip >= 138 && clip <= 140) ? kLyingLowering : 0);
}

Point BallPointFor(BallAt at, const BodyPoints& body) {
  switch (at) {
    case BallAt::KickingFoot:
      return {body.toe[1].x + kBallRadius * 0.8, body.toe[1].y, body.toe[1].z};
    case BallAt::Head:
      return {body.head.x + kBallRadius + 10, body.head.y, body.head.z};
    case BallAt::Hands: {
      const Point mid = Middle(body.hand[0], body.hand[1]);
      return {mid.x + 15, mid.y, mid.z};
    }
    case BallAt::Overhead: {  // held between the hands, a little above their ends
      const Point mid = Middle(body.hand[0], body.hand[1]);
      return {mid.x, mid.y - 10, mid.z};
    }
    case BallAt::Chest: {
      const Point mid = Middle(body.hand[0], body.hand[1]);
      return {mid.x + 20, mid.y - 10, mid.z};
    }
    case BallAt::Hand:
      return {body.hand[1].x, body.hand[1].y + 12, body.hand[1].z};
    case BallAt::AheadOfFeet:
      return {std::max(body.toe[0].x, body.toe[1].x) + kBallRadius + 5, 0.0,
              (body.toe[0].z + body.toe[1].z) / 2};
    case BallAt::None:
      break;
  }
  return {};
}

int GaitCycles(int clip) {
  const ClipStatics& c = kClipStatics[clip];
  if (!(c.flags & CLIP_ROOT_MOTION)) return 1;  // in place: the clip is one stride cycle
  const double speed = static_cast<double>(c.run_distance) / c.frame_count;
  const double frames_per_cycle = speed < 4 ? 40 : speed < 12 ? 28 : speed < 30 ? 18 : 13;
  return std::max(1, static_cast<int>(std::lround(c.frame_count / frames_per_cycle)));
}

ClipPlan PlanInUse(int clip) {
  ClipPlan plan = PlanForClip(clip);
  // The save choice flips the foot flag for these dives: made to the other
  // side, each goes the way the choice means it to.
  plan.to_side_0 = plan.across && IsDiveFamily(plan.family) && IsOtherFootDive(clip);
  if (ContactFrameOf(clip) >= 0 && plan.contact == BallAt::None) plan.contact = BallAt::KickingFoot;
  // The loader takes the contact from the frame the contact time begins in,
  // but a clock that steps past that time shows the next frame at its
  // contact tick: a strike keeps the ball on the foot or head one frame more.
  if ((plan.contact == BallAt::KickingFoot || plan.contact == BallAt::Head) &&
      plan.after_frames < 1) {
    plan.after_at = plan.contact;
    plan.after_frames = 1;
  }
  return plan;
}

FrameBall BallOfFrame(int clip, int k) {
  const ClipPlan plan = PlanInUse(clip);
  const int g = ContactFrameOf(clip);
  FrameBall ball;
  if (g < 0 || k < g) {
    if (plan.before == Before::Follow) ball = {true, false, plan.before_at};
    if (plan.before == Before::AtContact && g >= 0) ball = {true, true, plan.contact};
  } else if (k == g) {
    ball = {true, false, plan.contact};
  } else if (k - g <= plan.after_frames && plan.after_at != BallAt::None) {
    ball = {true, false, plan.after_at};
  }
  return ball;
}

std::vector<MotionFrame> SynthesiseClip(int clip) {
  const int frames = kClipStatics[clip].frame_count;
  const ClipPlan plan = PlanInUse(clip);
  const int g = ContactFrameOf(clip);
  const double contact_u = g >= 0 ? MomentU(plan, g, frames) : -1.0;

  std::vector<Solved> solved;
  solved.reserve(frames);
  for (int k = 0; k < frames; ++k) solved.push_back(SolveFrame(clip, plan, k, contact_u));

  std::vector<MotionFrame> out;
  out.reserve(frames);
  for (int k = 0; k < frames; ++k) {
    MotionFrame frame = solved[k].frame;
    const FrameBall ball = BallOfFrame(clip, k);
    if (!ball.carries) {
      SetNoBall(frame);
    } else {
      SetBall(frame, BallPointFor(ball.at, solved[ball.at_contact ? g : k].body));
    }
    out.push_back(frame);
  }
  return out;
}

std::vector<MotionFrame> SynthesiseBank() {
  std::vector<MotionFrame> bank;
  for (int c = 0; c < kClipCount; ++c) {
    const std::vector<MotionFrame> clip = SynthesiseClip(c);
    bank.insert(bank.end(), clip.begin(), clip.end());
  }
  return bank;
}

}  // namespace data_builder
