#include "match/goals.h"

#include <cmath>
#include <cstdlib>

#include "match/ball.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/presentation_hooks.h"
#include "match/restarts.h"
#include "match/shoot_out.h"

namespace {

// The rest of the goal frame.
constexpr std::int32_t kPostOuterHalfWidth = 967;  // outer faces of the posts
constexpr std::int32_t kCrossbarTop = 656;
// Above this height over the bar's top a ball hitting the bar is pushed up.
constexpr std::int32_t kBarUpperHalf = 20;
// A commentary remark when a kick in a shoot-out or at a penalty goes wide.
constexpr std::int32_t kRemarkMissHigh = 59;
constexpr std::int32_t kRemarkMissWide = 58;
// Crowd sample of a shoot-out goal.
constexpr std::int32_t kShootOutGoalCrowd = 10;

constexpr std::int32_t kPostSound = 9;
constexpr std::int32_t kNettingSound = 10;
// Only a ball faster than this (the horizontal speed with 8 fraction bits)
// is heard in the netting.
constexpr std::int32_t kNettingSoundSpeed = 16000;

constexpr std::int32_t kPostHit = 1;
constexpr std::int32_t kCrossbarHit = 2;

enum Axis { AXIS_X, AXIS_Y, AXIS_Z };

std::int32_t Coordinate(const Point3& p, Axis axis) {
  switch (axis) {
    case AXIS_X:
      return p.x;
    case AXIS_Y:
      return p.y;
    case AXIS_Z:
      return p.z;
  }
  return 0;
}

// Whether the ball crossed the plane `axis` = c this tick, and where: the
// other two coordinates at the crossing, interpolated from the previous
// position. A ball that starts exactly on the plane crosses it when it
// leaves in either direction; one that only arrives on it does not.
bool BallCrossedPlane(Axis axis, std::int32_t c, Axis first, Axis second,
                      std::int32_t* out_first, std::int32_t* out_second) {
  const Point3& before = Ball.BallState.previous_position;
  const Point3& now = Ball.BallState.position;
  const std::int32_t from = Coordinate(before, axis);
  const std::int32_t to = Coordinate(now, axis);
  if (!((from <= c && to > c) || (from >= c && to < c))) return false;

  const std::int32_t divisor = from - to;
  const double dx = static_cast<double>(now.x) - before.x;
  const double dz = static_cast<double>(now.z) - before.z;
  const auto moved = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz));
  // The fraction of the step at the crossing, x 4096, taken negative: it
  // multiplies (previous - present). The plane lies between the two ends, so
  // it never exceeds 4096 in size and the products below stay in range.
  std::int32_t t = 0;
  if (moved >= 1 && divisor != 0) t = ((c - from) * 4096) / divisor;
  const std::int32_t a = Coordinate(before, first);
  const std::int32_t b = Coordinate(before, second);
  *out_first = a + ((t * (a - Coordinate(now, first))) >> 12);
  *out_second = b + ((t * (b - Coordinate(now, second))) >> 12);
  return true;
}

// The goal whose line lies on this side of the halfway line: its posts.
const std::int16_t* GoalAt(std::int32_t line_x) {
  return Match.GoalPosts[line_x > Pitch.PitchCentreX ? 0 : 1];
}

std::int32_t LowPost(std::int32_t line_x) { return GoalAt(line_x)[1]; }
std::int32_t HighPost(std::int32_t line_x) { return GoalAt(line_x)[2]; }

bool InRange(std::int32_t v, std::int32_t a, std::int32_t b) {
  return a <= b ? (v >= a && v <= b) : (v >= b && v <= a);
}

// Once the ball has hit a net panel: the same crossing is not found again
// next tick.
void SettleOnPanel() {
  Ball.BallState.previous_position = Ball.BallState.position;
}

void BeginNetHit() {
  if (Ball.ball_speed > kNettingSoundSpeed) MatchPresentation.QueueSoundEffect(kNettingSound, 0);
  ClearBallSpin();
}

// A ball that goes over the x = 0 line outside the posts, or at a post
// point, is judged against the frame; so is every thrown ball.
void JudgeLineWithoutGoal(std::int32_t end, std::int32_t z, std::int32_t y) {
  const std::int32_t hit = TestGoalFrameHit(z, y);
  if (hit != 0) {
    BounceOffGoalFrame(hit, z, y);
  } else {
    BallOverGoalLine(end);
  }
  Match.PenaltyTimer = 0;
}

bool ThrownIn() {
  const std::int32_t code = LastKickRestart();
  return code == RESTART_THROW_IN || code == RestartForTeam(RESTART_THROW_IN, 1);
}

// The first tick beyond one goal line in open play: a goal, the frame or a
// ball out of play.
void JudgeGoalLine(std::int32_t end) {
  const std::int32_t line_x = end == 0 ? 0 : Pitch.PitchLength;
  std::int32_t z = Ball.BallState.position.z;
  std::int32_t y = Ball.BallState.position.y;
  // A ball thrown in cannot score until someone else has played it.
  const bool crossed = !ThrownIn() && GoalLineCrossing(line_x, &z, &y) != 0;
  if (crossed && z > LowPost(line_x) && z < HighPost(line_x)) {
    Goals.GoalMouthState = 1;
    // Team 0 attacks the goal at x = 0.
    if (Match.StoppageTimer == 0) RecordGoal(end == 0 ? 0 : 1);
    return;
  }
  JudgeLineWithoutGoal(end, z, y);
}

// The side and roof nets and the back net of one goal, while the ball is
// beyond its line. `sign` is -1 for the goal at x = 0 (the net lies at
// negative x) and +1 for the goal at PitchLength.
void CollideWithGoalNet(std::int32_t line_x, std::int32_t sign) {
  const std::int32_t c = Pitch.PitchCentreZ;
  const std::int32_t back_x = line_x + sign * kNetDepth;
  std::int32_t x = 0, y = 0, z = 0;
  const auto behind_line = [&](std::int32_t at) { return sign < 0 ? at < line_x : at > line_x; };

  if (Ball.BallState.position.z >= c) {
    if (NetSideCrossing(c + kGoalHalfWidth, back_x, line_x, &x, &y) && behind_line(x))
      HitNetSidePlus(x, y);
  } else {
    if (NetSideCrossing(c - kGoalHalfWidth, back_x, line_x, &x, &y) && behind_line(x))
      HitNetSideMinus(x, y);
  }
  if (NetRoofCrossing(kCrossbarHeight, back_x, line_x, c - kGoalHalfWidth, c + kGoalHalfWidth, &x,
                      &z))
    HitNetRoof(kCrossbarHeight, x, z);
  // Inside the goal the ball is kept one unit in front of the back net,
  // outside it one unit behind.
  if (GoalLineCrossing(back_x, &z, &y))
    HitNetBack(back_x, z, y, -sign * Goals.GoalMouthState);
}

}  // namespace

std::int32_t GoalLineCrossing(std::int32_t line_x, std::int32_t* out_z, std::int32_t* out_y) {
  std::int32_t z = 0, y = 0;
  if (!BallCrossedPlane(AXIS_X, line_x, AXIS_Z, AXIS_Y, &z, &y)) return 0;
  if (z < LowPost(line_x) || z > HighPost(line_x) || y >= kCrossbarHeight) return 0;
  *out_z = z;
  *out_y = y;
  return 1;
}

std::int32_t NetSideCrossing(std::int32_t line_z, std::int32_t x_from, std::int32_t x_to,
                             std::int32_t* out_x, std::int32_t* out_y) {
  std::int32_t x = 0, y = 0;
  if (!BallCrossedPlane(AXIS_Z, line_z, AXIS_X, AXIS_Y, &x, &y)) return 0;
  if (!InRange(x, x_from, x_to) || y > kCrossbarHeight) return 0;
  *out_x = x;
  *out_y = y;
  return 1;
}

std::int32_t NetRoofCrossing(std::int32_t line_y, std::int32_t x_from, std::int32_t x_to,
                             std::int32_t z_from, std::int32_t z_to, std::int32_t* out_x,
                             std::int32_t* out_z) {
  std::int32_t x = 0, z = 0;
  if (!BallCrossedPlane(AXIS_Y, line_y, AXIS_X, AXIS_Z, &x, &z)) return 0;
  if (!InRange(x, x_from, x_to) || !InRange(z, z_from, z_to)) return 0;
  *out_x = x;
  *out_z = z;
  return 1;
}

std::int32_t TestGoalFrameHit(std::int32_t z, std::int32_t y) {
  const BallStateRecord& ball = Ball.BallState;
  const bool at_low_end = ball.previous_position.x >= 0 && ball.position.x < 1;
  const bool at_high_end =
      ball.previous_position.x <= Pitch.PitchLength && ball.position.x >= Pitch.PitchLength;
  if (!at_low_end && !at_high_end) return 0;

  // The ball's radius widens every face of the frame.
  const std::int32_t r = Ball.BallLiftConstant;
  const std::int32_t dz = z - Pitch.PitchCentreZ;
  if (y > kCrossbarTop + r) return 0;
  // The post bands are not mirror images: the low post's outer edge counts
  // itself, the high post's does not. Kept so, for the ball a post turns
  // away must stay the same on every machine and in every recorded match.
  if ((dz >= -kPostOuterHalfWidth - r && dz <= -kGoalHalfWidth + r) ||
      (dz >= kGoalHalfWidth - r && dz < kPostOuterHalfWidth + r))
    return kPostHit;
  // Below the bar's underside the ball goes in or past; from the underside
  // up it meets the bar (a ball exactly at the underside is no goal either,
  // so it must not pass through).
  if (y < kCrossbarHeight || std::abs(dz) >= kPostOuterHalfWidth + r) return 0;
  return kCrossbarHit;
}

void BounceOffGoalFrame(std::int32_t kind, std::int32_t z, std::int32_t y) {
  BallStateRecord& ball = Ball.BallState;
  ball.velocity_x = -(ball.velocity_x >> 1);
  ball.velocity_z = ball.velocity_z >> 1;
  MatchPresentation.QueueSoundEffect(kPostSound, 0);
  if (kind == kPostHit) Goals.PostHit = 1;
  if (kind == kCrossbarHit) {
    Goals.CrossbarHit = 1;
    const std::int32_t kick = NextRandom() & 2047;
    // Off the upper half of the bar the ball goes up, off the lower half down.
    if (y > kCrossbarTop + kBarUpperHalf) {
      ball.velocity_y += kick;
    } else {
      ball.velocity_y -= kick;
    }
  }
  // Back on the pitch side of the line the ball was crossing.
  ball.position.x =
      static_cast<std::int16_t>(ball.position.x <= Pitch.PitchCentreX ? 1 : Pitch.PitchLength - 1);
  ball.position.z = static_cast<std::int16_t>(z);
  ball.position.y = static_cast<std::int16_t>(y);
}

std::int32_t LastKickRestart() {
  const ReplayFrameWords* newest = MatchPresentation.GetReplayFrame(0);
  if (!newest) return 0;
  const std::int16_t holder = newest->HolderIndex;
  std::int32_t offset = 0;
  const ReplayFrameWords* frame = newest;
  // Back through the ticks the ball has been free since the same holder.
  while (frame->HolderIndex == holder && frame->KickFlag == 0) {
    frame = MatchPresentation.GetReplayFrame(--offset);
    if (!frame) return 0;
  }
  // Where another player had it, the restart in force is the one of the
  // tick after.
  if (frame->HolderIndex != holder) {
    frame = MatchPresentation.GetReplayFrame(offset + 1);
    if (!frame) return 0;
  }
  const std::int16_t code = frame->RestartCode();
  if (code == RESTART_THROW_IN || code == RestartForTeam(RESTART_THROW_IN, 1)) return code;
  return 0;
}

void BallOverGoalLine(std::int32_t end) {
  const bool shoot_out = Match.PeriodCode == PERIOD_SHOOT_OUT;
  if (Goals.GoalMouthState == 0) {
    if (shoot_out || Match.PenaltyTimer != 0) {
      MatchPresentation.SayEvent(
          Ball.BallState.position.y > kCrossbarHeight ? kRemarkMissHigh : kRemarkMissWide, 2, 0);
    }
    Goals.GoalMouthState = -1;
  }
  // A missed shoot-out kick only ends the kick; the shoot-out sets up the
  // next one.
  if (shoot_out) {
    if (Match.StoppageTimer == 0) Match.StoppageTimer = 1;
    return;
  }
  Match.KickFlag = 0;
  // Team 0 attacks the goal at x = 0: its ball over that line is a goal kick
  // for team 1, team 1's a corner for team 0; the other way round at the
  // other end.
  if (end == 0) {
    if (Match.PossessionTeam == 0) {
      SetUpRestart(RestartForTeam(RESTART_GOAL_KICK, 1));
    } else {
      ++Match.TeamCorners[0];
      SetUpRestart(RESTART_CORNER);
    }
  } else {
    if (Match.PossessionTeam == 0) {
      ++Match.TeamCorners[1];
      SetUpRestart(RestartForTeam(RESTART_CORNER, 1));
    } else {
      SetUpRestart(RESTART_GOAL_KICK);
    }
  }
}

void CheckGoalScored() {
  if (Match.RestartCode == RESTART_NONE) {
    Match.RestartSpot = Ball.BallState.position;
    // Only the first tick beyond a line is judged; then the ball is in the
    // net or out of play until it is back between the lines.
    if (Goals.GoalMouthState == 0) {
      if (Ball.BallState.position.x < 0) {
        JudgeGoalLine(0);
      } else if (Ball.BallState.position.x >= Pitch.PitchLength) {
        JudgeGoalLine(1);
      }
    }
  }
  CollideBallWithNets();
}

void CheckShootOutGoal() {
  BallStateRecord& ball = Ball.BallState;
  if (ball.position.x >= 0 && ball.position.x <= Pitch.PitchLength) {
    Goals.GoalMouthState = 0;
  } else if (Match.RestartCode == RESTART_NONE) {
    // Every shoot-out kick is taken at the goal at x = 0.
    std::int32_t z = ball.position.z;
    std::int32_t y = 0;
    if (GoalLineCrossing(0, &z, &y) && z > LowPost(0) && z < HighPost(0)) {
      Goals.GoalMouthState = 1;
      if (Match.StoppageTimer == 0) {
        MatchPresentation.PlayCrowdReaction(kShootOutGoalCrowd, 0, 0, 3);
        if (Match.RestartTaker) RecordShootOutGoal(Match.RestartTaker->team);
      }
    } else {
      const std::int32_t hit = TestGoalFrameHit(z, ball.position.y);
      if (hit != 0) {
        BounceOffGoalFrame(hit, z, ball.position.y);
      } else {
        BallOverGoalLine(0);
      }
      Match.PenaltyTimer = 0;
      Match.StoppageTimer = 1;
    }
  }
  CollideBallWithNets();
  if (Goals.GoalMouthState != 0) {
    const std::int32_t kicks = ShootOut.ShootOutKicks[0] + ShootOut.ShootOutKicks[1];
    ShootOut.ShootOutBallInNet[(kicks & 1) != 0 ? 1 : 0] = 1;
  }
}

void CollideBallWithNets() {
  if (Goals.GoalMouthState == 0) return;
  // The taker's side holds the ball for a restart: it is carried, not in a net.
  if (Match.RestartCode != RESTART_NONE && Match.BallHolder != nullptr &&
      Match.KickFlag == Match.BallHolder->team + 1)
    return;
  if (Ball.BallState.position.x < 0) CollideWithGoalNet(0, -1);
  if (Ball.BallState.position.x > Pitch.PitchLength) CollideWithGoalNet(Pitch.PitchLength, 1);
}

void HitNetSideMinus(std::int32_t x, std::int32_t y) {
  BeginNetHit();
  BallStateRecord& ball = Ball.BallState;
  ball.position = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                   static_cast<std::int16_t>(Pitch.PitchCentreZ - kGoalHalfWidth +
                                             Goals.GoalMouthState)};
  MatchPresentation.PushNetPanelsZMinus();
  ball.velocity_z = -(ball.velocity_z >> 3);
  ball.velocity_y >>= 3;
  ball.velocity_x >>= 3;
  SettleOnPanel();
}

void HitNetSidePlus(std::int32_t x, std::int32_t y) {
  BeginNetHit();
  BallStateRecord& ball = Ball.BallState;
  ball.position = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                   static_cast<std::int16_t>(Pitch.PitchCentreZ + kGoalHalfWidth -
                                             Goals.GoalMouthState)};
  MatchPresentation.PushNetPanelsZPlus();
  ball.velocity_z = -(ball.velocity_z >> 3);
  ball.velocity_y >>= 3;
  ball.velocity_x >>= 3;
  SettleOnPanel();
}

void HitNetBack(std::int32_t line_x, std::int32_t z, std::int32_t y, std::int32_t side) {
  BeginNetHit();
  BallStateRecord& ball = Ball.BallState;
  ball.position = {static_cast<std::int16_t>(line_x + side), static_cast<std::int16_t>(y),
                   static_cast<std::int16_t>(z)};
  // The scene's panel 0 is the back of the net.
  MatchPresentation.PushNetPanel0();
  ball.velocity_x = -(ball.velocity_x >> 3);
  ball.velocity_z >>= 3;
  ball.velocity_y >>= 3;
  SettleOnPanel();
}

void HitNetRoof(std::int32_t line_y, std::int32_t x, std::int32_t z) {
  BeginNetHit();
  BallStateRecord& ball = Ball.BallState;
  ball.position = {static_cast<std::int16_t>(x),
                   static_cast<std::int16_t>(line_y - Goals.GoalMouthState),
                   static_cast<std::int16_t>(z)};
  // The scene's panel 1 is the roof of the net.
  MatchPresentation.PushNetPanel1();
  if (Goals.GoalMouthState >= 0) {
    ball.velocity_y = -(ball.velocity_y >> 3);
    ball.velocity_x >>= 3;
    ball.velocity_z >>= 3;
  } else {
    // A ball dropping onto the roof from outside bounces off it at full pace.
    ball.velocity_y = -ball.velocity_y;
  }
  SettleOnPanel();
}
