#include "match/player_animation.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "host/crt/crt.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_decisions.h"
#include "match/clip_choice.h"
#include "match/controllers.h"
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

const AnimationClip& RecordOf(const PlayerRecord& player) {
  return player.clip_record ? *player.clip_record : ClipRecordFor(player.clip);
}

// The frame at an index of the clip, or null while the clip has no frames.
// The index is kept inside the clip, whatever the clock says.
const MotionFrame* FrameOf(const AnimationClip& clip, std::int32_t index) {
  if (!clip.frames || clip.frame_count <= 0) return nullptr;
  if (index < 0) index = 0;
  if (index >= clip.frame_count) index = clip.frame_count - 1;
  return clip.frames + index;
}

std::int32_t TrueLength(std::int32_t x, std::int32_t z) {
  return static_cast<std::int32_t>(
      std::sqrt(static_cast<double>(x) * x + static_cast<double>(z) * z));
}

bool In(std::int32_t clip, std::initializer_list<std::int32_t> clips) {
  for (std::int32_t c : clips) {
    if (c == clip) return true;
  }
  return false;
}

bool InRange(std::int32_t clip, std::int32_t low, std::int32_t high) {
  return clip >= low && clip <= high;
}

void StopPlayer(PlayerRecord& player) {
  player.velocity.x = 0;
  player.velocity.z = 0;
}

void ClearInterceptPlan(PlayerRecord& player) { player.plan_clip = 0; }

// The kicking clips that wait for the ball: the mirror by the side of the
// pitch and the direction the player faces.
void MirrorBySide(PlayerRecord& player) {
  const bool low_side = player.position.z < Pitch.PitchCentreZ;
  const bool facing_up = player.facing_cos > 0;
  player.mirrored = (low_side != facing_up) ? 1 : 0;
}

// Kicks with the ball at the feet start just before the contact: one step
// before it for a human player, two for the computer.
void StartBeforeContact(PlayerRecord& player, std::int32_t clip) {
  const std::int32_t steps = player.human ? 1 : 2;
  player.clip_clock = ContactTimeFor(clip) - steps * player.clock_step;
}

void ApplyClipSetUp(PlayerRecord& player, std::int32_t clip) {
  const AnimationClip& record = RecordOf(player);
  const std::int32_t frames = record.frame_count;
  std::int16_t action = ACTION_OTHER;
  auto velocity = [&] { UpdatePlayerVelocity(player); };
  auto target_ticks = [&] { player.ticks_left = TicksToTarget(player); };
  auto frame_ticks = [&] { player.ticks_left = static_cast<std::int16_t>(frames); };

  if (In(clip, {0, 1, 3, 4, 7, 8, 9, 11, 13, 104, 105, 106, 107, 118, 123})) {
    action = ACTION_KICK_FROM_START;
    velocity();
  } else if (clip == 2) {
    action = ACTION_KICK_FROM_START;
    MatchPresentation.QueueSoundEffect(kSlideEffect, 0);
    velocity();
  } else if (In(clip, {6, 39})) {
    action = ACTION_HURDLE;
    player.clock_step *= 2;
    velocity();
  } else if (In(clip, {10, 14, 17, 188, 189})) {
    action = ACTION_CLASS_15;
    velocity();
  } else if (In(clip, {12, 85, 190, 191, 192, 193, 194})) {
    action = ACTION_CELEBRATION;
    velocity();
  } else if (In(clip, {19, 58, 59})) {
    action = ACTION_GET_UP;
    velocity();
    player.clip_clock *= 2;
  } else if (In(clip, {20, 30, 45})) {
    action = ACTION_VOLLEY;
    velocity();
  } else if (In(clip, {21, 35, 47, 49, 5, 15, 31, 32, 36, 75, 112})) {
    action = ACTION_KICK_AT_FEET;
    if (In(clip, {21, 35, 47, 49})) UpdateKickingFootMirror(player);
    if (clip == 5 || clip == 36) MatchPresentation.SayEvent(38, 1, 0);
    StartBeforeContact(player, clip);
    frame_ticks();
    StopPlayer(player);
  } else if (clip == 22) {
    action = ACTION_KICK_AT_FEET;
    MirrorBySide(player);
    StartBeforeContact(player, clip);
    frame_ticks();
    StopPlayer(player);
  } else if (In(clip, {157, 158, 159})) {
    action = ACTION_KICK_AT_FEET;
    MirrorBySide(player);
    frame_ticks();
    StopPlayer(player);
  } else if (clip == 175) {
    action = ACTION_KICK_AT_FEET;
    MirrorBySide(player);
    frame_ticks();
    StopPlayer(player);
    velocity();
  } else if (In(clip, {29, 33, 40, 61, 116, 117})) {
    action = ACTION_KICK_AT_FEET;
    velocity();
  } else if (In(clip, {46, 16, 18, 34, 50, 71})) {
    action = ACTION_KICK_AT_CONTACT;
    if (clip == 46) UpdateKickingFootMirror(player);
    player.clip_clock = ContactTimeFor(clip) - player.clock_step;
    velocity();
  } else if (In(clip, {27, 28})) {
    action = ACTION_GET_UP;
    velocity();
  } else if (In(clip, {41, 119, 164, 165, 173})) {
    action = ACTION_RUN_TO_TARGET;
    FacePoint(player, player.target);
    if (player.human && player.plan_clip == 0) {
      if (Match.RestartCode != RESTART_NONE) velocity();
      target_ticks();
    } else {
      velocity();
      target_ticks();
    }
  } else if (clip == 42) {
    action = ACTION_DRIBBLE;
    velocity();
  } else if (In(clip, {176, 177, 178})) {
    action = ACTION_DRIBBLE;
    player.clock_step *= 2;
    velocity();
  } else if (InRange(clip, 179, 182)) {
    action = ACTION_DOUBLE_STEP_RUN;
    velocity();
    player.clock_step *= 2;
  } else if (In(clip, {52, 53, 56})) {
    action = ACTION_SLIDE;
    frame_ticks();
    std::int32_t speed_x = 160;
    std::int32_t speed_z = 160;
    if (!player.human) {
      speed_x = (NextRandom() >> 9) + 64;
      speed_z = (NextRandom() >> 9) + 64;
    }
    player.velocity.x = static_cast<std::int16_t>((speed_x * player.facing_cos) >> 12);
    player.velocity.z = static_cast<std::int16_t>((-(speed_z * player.facing_sin)) >> 12);
    player.clock_step += player.clock_step / 2;
    MatchPresentation.QueueSoundEffect(kSlideEffect, 0);
  } else if (In(clip, {54, 166})) {
    action = ACTION_TACKLE;
    if (PlayerMatchStatsRow* row = StatsRowOf(player)) ++row->tackles;
    player.clock_step *= 2;
    player.clip_clock = 1024;
    frame_ticks();
    StopPlayer(player);
  } else if (clip == 57) {
    action = ACTION_TACKLE;
    frame_ticks();
    StopPlayer(player);
  } else if (clip == 55) {
    action = ACTION_TACKLE;
    velocity();
    target_ticks();
  } else if (clip == 169) {
    action = ACTION_TACKLE;
    player.clock_step += player.clock_step / 2;
    velocity();
  } else if (In(clip, {63, 72, 73, 74})) {
    action = ACTION_HEADER;
    velocity();
  } else if (InRange(clip, 64, 68) || In(clip, {110, 184, 185, 186})) {
    action = ACTION_JOG;
    if (player.human && player.plan_clip == 0 && Match.RestartCode == RESTART_NONE) {
      target_ticks();
    } else {
      velocity();
      target_ticks();
    }
  } else if (clip == 69) {
    action = ACTION_IN_PLACE;
    frame_ticks();
    StopPlayer(player);
  } else if (clip == 70) {
    action = ACTION_BALL_ON_FOOT;
    GetBallOffsetFromFoot(player, 1);
    frame_ticks();
    StopPlayer(player);
  } else if (In(clip, {76, 77, 88, 89, 113, 114, 120, 121, 122, 126, 145, 146, 147, 148, 154,
                       155}) ||
             InRange(clip, 79, 82)) {
    action = ACTION_IDLE;
    velocity();
  } else if (InRange(clip, 91, 97)) {
    action = ACTION_WALL;
    velocity();
  } else if (clip == 98) {
    action = ACTION_OTHER;
    const PlayerMatchStatsRow* row =
        Match.FoulingPlayer ? StatsRowOf(*Match.FoulingPlayer) : nullptr;
    // The presentation's own generator: never the match's.
    if (!row || row->red_card == 0) {
      MatchPresentation.SayEvent((crt::rand() & 9) == 0 ? 9 : 144, 2, 0);
    } else {
      MatchPresentation.SayEvent((crt::rand() & 12) == 0 ? 10 : 140, 2, 0);
    }
    player.clip_clock = 2048;
    StopPlayer(player);
  } else if (In(clip, {111, 124, 125})) {
    action = ACTION_CLASS_21;
    velocity();
  } else if (clip == 115) {
    action = ACTION_FALL;
    Match.ForcedCardPlayer = &player;
    velocity();
  } else if (In(clip, {23, 128, 170, 171, 172})) {
    action = ACTION_FALL;
    velocity();
  } else if (In(clip, {129, 131, 132})) {
    action = ACTION_CLASS_22;
    velocity();
  } else if (In(clip, {134, 135})) {
    action = ACTION_OTHER;
  } else if (clip == 138) {
    action = ACTION_INJURED;
    MatchPresentation.SayPlayEvent(89);
    velocity();
  } else if (clip == 152) {
    action = ACTION_OTHER;
    player.clock_step *= 2;
    velocity();
  } else {
    action = ACTION_OTHER;
    velocity();
  }
  player.action_class = action;
  player.queued_clip = 0;
}

bool IsBallChaser(const PlayerRecord& player) {
  return Match.BallChasers[0] == &player || Match.BallChasers[1] == &player;
}

// The clip a player takes when his cycle ends in open play or at a restart.
std::int16_t ChooseNextClip(PlayerRecord& player, std::int32_t distance, std::int32_t first_tick,
                            std::int32_t prediction_index, std::int32_t& advance) {
  const bool after_goal =
      IsRestartOfEitherTeam(Match.RestartCode, RESTART_AFTER_GOAL) && Match.StoppageTimer != 0;
  if (after_goal) {
    if (player.team == 2) return 154;
    if (player.team != Match.ScoringTeam) return ChooseDejectedClip(player);
    if (Match.GoalScorer == &player || distance < 2048) return ChooseCelebrationClip(player);
    return 41;
  }
  if (prediction_index != kNoPrediction && player.plan_clip == 0) {
    PlanIntercept(player, first_tick, prediction_index);
  }
  if (player.plan_clip != 0) {
    advance = StepInterceptPlan(player);
    return player.clip;
  }
  if (distance >= 256 && Match.BallHolder != &player) return ChooseRunClip(player);
  if (IsBallChaser(player)) return ChooseOpenPlayAction(player);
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
  if (player.clip == 115) Match.ForcedCardPlayer = nullptr;
  const std::int16_t old_class = player.action_class;
  player.contact_done = 0;
  if (player.queued_clip != 0) {
    clip = player.queued_clip;
    player.queued_clip = 0;
  }
  if (clip == player.clip) {
    player.clip_clock &= 4095;
  } else {
    if (player.clip != 34 && player.clip != 54) ApplyRootMotion(player);
    player.clip_clock = 0;
    player.previous_clip = player.clip;
    player.previous_action_class = player.action_class;
  }
  player.origin = player.position;
  player.clip = static_cast<std::int16_t>(clip);
  player.clip_start_tick = Clips.ClipStampTick;
  player.clip_record = &ClipRecordFor(clip);
  player.clock_step = player.clip_record->clock_step;
  if (old_class == ACTION_SLIDE) player.clock_step *= 2;
  player.ticks_left = static_cast<std::int16_t>(player.clip_record->frame_count);
  ApplyClipSetUp(player, clip);
}

void ApplyRootMotion(PlayerRecord& player) {
  if (InRange(player.clip, 79, 82)) return;
  const AnimationClip& clip = RecordOf(player);
  if (!(clip.flags & CLIP_ROOT_MOTION) || clip.run_distance < 27) return;
  const std::int32_t clock = player.clip_clock < 4095 ? player.clip_clock : 4095;
  const MotionFrame* frame = FrameOf(clip, (clock * clip.frame_count) >> 12);
  if (!frame) return;
  const std::int32_t f0 = frame->root_x;
  const std::int32_t f2 = frame->root_z;
  const std::int32_t c = player.facing_cos;
  const std::int32_t s = player.facing_sin;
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

std::int32_t GetBallOffsetFromFoot(PlayerRecord& player, std::int32_t mode) {
  const AnimationClip& clip = RecordOf(player);
  const std::int32_t index = Mul32(player.clip_clock, clip.frame_count) >> 12;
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
    if (by > 0) by = 0;
    bz = Mul32(frame->ball_z, player.build_scale) >> 12;
    const double length = std::sqrt(static_cast<double>(bx) * bx + static_cast<double>(by) * by +
                                    static_cast<double>(bz) * bz);
    carries_ball = static_cast<std::int64_t>(length) <= kNoBallDistance;
  }
  if (!carries_ball) {
    if (Match.KickFlag != 0 && Match.BallHolder == &player) Match.KickFlag = 0;
    return 0;
  }
  const std::int32_t c = player.facing_cos;
  const std::int32_t s = player.facing_sin;
  Point3& ball = Ball.BallState.position;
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
  if (Match.RestartCode == RESTART_NONE) return static_cast<std::int16_t>(frames);
  const std::int32_t d = TrueLength(player.target.x - player.position.x,
                                    player.target.z - player.position.z);
  const std::int32_t v = TrueLength(player.velocity.x, player.velocity.z);
  if (v == 0) return static_cast<std::int16_t>(frames);
  return static_cast<std::int16_t>(d / v);
}

void UpdateKickingFootMirror(PlayerRecord& player) {
  if (player.human) {
    const std::int32_t slot = FindPlayerController(&player);
    if (slot >= 0 &&
        (CurrentSettings().ControlOptions[slot] & CONTROL_OPTION_PREFERRED_FOOT) != 0) {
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

void StepPlayerAnimation(PlayerRecord& player, std::int32_t first_tick,
                         std::int32_t prediction_index) {
  std::int32_t next = player.clip;
  std::int32_t advance = 0;
  const bool cycle_ends = player.clip_clock + player.clock_step >= 4096;
  if (Match.PeriodCode == PERIOD_SHOOT_OUT && Match.RestartCode == RESTART_NONE && cycle_ends) {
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
        if (!BallPathCrosses(player, Ball.BallState.position, ahead, true)) return;
        const std::int32_t length =
            TrueLength(KeeperContactPoint.offset_x, KeeperContactPoint.offset_z);
        KeeperContactPoint.offset_z = static_cast<std::int16_t>(length);
        if ((Match.KickFlag == 0 && length < 256) ||
            (Match.KickFlag != 0 && Match.BallHolder == &player)) {
          ClearInterceptPlan(player);
          Ball.BallState.velocity_x = 0;
          Ball.BallState.velocity_y = 0;
          Ball.BallState.velocity_z = 0;
          if (player.clip_clock < contact + player.clock_step) MatchPresentation.SayEvent(37, 1, 0);
          GetBallOffsetFromFoot(player, 1);
          StopPlayer(player);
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
      if (contact - 2 * player.clock_step <= player.clip_clock &&
          player.clip_clock < contact + 2 * player.clock_step) {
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
      if (player.clip_clock + player.clock_step < 4095 && player.ticks_left >= 0) return;
      general = true;
      break;
    default:
      general = true;
      break;
  }

  if (general) {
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

  const bool taker_held = Match.RestartTaker == &player && Match.RestartCode != RESTART_NONE &&
                          !IsRestartOfEitherTeam(Match.RestartCode, RESTART_AFTER_GOAL) &&
                          Match.RestartCode != RESTART_MATCH_START;
  if (player.queued_clip != 0 || (next != player.clip && !taker_held)) {
    SetPlayerAnimation(player, next);
    player.clip_clock += player.clock_step * advance;
  } else {
    player.queued_clip = 0;
    const bool kick_class = player.action_class == ACTION_KICK_AT_FEET ||
                            player.action_class == ACTION_KICK_AT_CONTACT;
    if (!(player.contact_done == 1 && kick_class)) player.contact_done = 0;
    player.clip_clock &= 4095;
    if (player.action_class != ACTION_HEADER && player.action_class != ACTION_VOLLEY) {
      UpdatePlayerVelocity(player);
    }
    player.ticks_left = TicksToTarget(player);
  }
  if (player.action_class == ACTION_JOG || player.action_class == ACTION_RUN_TO_TARGET) {
    FacePoint(player, player.target);
  }
}
