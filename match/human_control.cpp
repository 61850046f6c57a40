#include "match/human_control.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_decisions.h"
#include "match/ball_reception.h"
#include "match/ball_stage.h"
#include "match/clip_choice.h"
#include "match/contact_tuning.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/first_time_kicks.h"
#include "match/geometry.h"
#include "match/human_tackles.h"
#include "match/kick_direction.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/restart_positions.h"
#include "match/tackles.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t kNoClip = -1;  // no clip chosen this tick
constexpr std::int16_t kMeterIdle = -1;

constexpr std::int16_t kOneTwoClip = 39;
constexpr std::int16_t kGetUpClip = 27;
constexpr std::int16_t kRiseClip = 28;
constexpr std::int16_t kRunClip = 41;
constexpr std::int16_t kDribbleClip = 42;
constexpr std::int16_t kTurnClip = 69;
constexpr std::int16_t kBallTurnClip = 70;
constexpr std::int16_t kDiveClip = 115;
constexpr std::int16_t kFallBackClip = 103;
constexpr std::int16_t kLieClip = 102;
constexpr std::int16_t kInjuredLieClip = 140;
constexpr std::int16_t kStandClip = 154;
constexpr std::int16_t kChargeClip = 169;  // the shoulder charge keeps its speed
constexpr std::int16_t kSprintClip = 173;
constexpr std::int16_t kThrowRightClip = 179;
constexpr std::int16_t kThrowLeftClip = 180;
constexpr std::int16_t kThrowBothClip = 181;
constexpr std::int16_t kTakeFromHoldClip = 182;
constexpr std::int16_t kLongKickReleaseClip = 46;
constexpr std::int16_t kLongKickPressClip = 16;
constexpr std::int16_t kPassClip = 49;
constexpr std::int16_t kSideFootClip = 112;
constexpr std::int16_t kBlockTackleClip = 54;
constexpr std::int16_t kBodyCheckClip = 55;
constexpr std::int16_t kTurnBackHeaderClip = 34;

// The dribbler's chip kicks: to the left, to the right, straight on.
constexpr std::int16_t kChipLeftClip = 176;
constexpr std::int16_t kChipRightClip = 177;
constexpr std::int16_t kChipStraightClip = 178;

// Words of the human-control tuning that the match set-up fills.
constexpr int kTurnBlendWord = 0;
constexpr int kReceptionRangeWord = 4;

// A ball at or above this height is not at the feet.
constexpr std::int32_t kFeetHeight = 256;
// A set piece hands the slot to a team-mate when the player stands this near
// the spot; the new player stands farther off, but nearer than the limit.
constexpr std::int32_t kSetPieceNearSpot = 2500;
constexpr std::int32_t kSetPieceSearchLimit = 32000;
// A pull of the stick this far from the heading turns a runner at once.
constexpr std::int32_t kSharpTurn = 1800;
// A dribbler turns about on the spot after this much possession.
constexpr std::int32_t kAboutTurnPossession = 26;
constexpr std::int32_t kLooseTouchPossession = 12;
constexpr std::int32_t kLooseTouchMargin = 1152;
// Off the pitch by more than this, an outward move is undone.
constexpr std::int32_t kEdgeMargin = 256;
constexpr std::int32_t kSlidingNear = 256;
constexpr std::int32_t kSprintTicks = 10;
constexpr std::int32_t kLookAhead = 32;  // ticks of velocity to the look-ahead target
constexpr std::int32_t kLooseBallNear = 512;
constexpr std::int32_t kControllableBallSpeed = 15000;
constexpr std::int32_t kTackleSteerLimit = 3072;  // steering in a tackle ends here

// The weathers on which the ground holds a sliding player less.
constexpr std::uint8_t kSnowWeathers[] = {3, 8};
constexpr std::int32_t kSnowSlideDamping = 24;
constexpr std::int32_t kSlideDamping = 12;

std::int16_t Damp(std::int16_t v, std::int32_t divisor) {
  std::int32_t out = v - v / divisor;
  if (out > 0) --out;
  if (out < 0) ++out;
  return static_cast<std::int16_t>(out);
}

// The restarts at which a human walks about freely until he comes near the
// spot: goal kicks, throw-ins, corners, free kicks and the keeper's ball.
bool IsFreeWalkSetPiece(std::int32_t code) {
  for (std::int16_t kind : {RESTART_GOAL_KICK, RESTART_THROW_IN, RESTART_CORNER,
                            RESTART_FREE_KICK, RESTART_INDIRECT_FREE_KICK, RESTART_KEEPER_BALL}) {
    if (IsRestartOfEitherTeam(code, kind)) return true;
  }
  return false;
}

bool IsRestartPlayer(const PlayerRecord& player) {
  if (Match.RestartTaker == &player) return true;
  for (const PlayerRecord* p : Match.RestartPlayers) {
    if (p == &player) return true;
  }
  return false;
}

bool OwnsKickFlag(const PlayerRecord& player) { return Match.KickFlag == player.team + 1; }

// The ball is on his feet: he is the holder with his side's kick flag.
bool HoldsBall(const PlayerRecord& player) {
  return Match.BallHolder == &player && OwnsKickFlag(player);
}

bool IsOddPeriod() { return (Match.PeriodCode & 1) != 0; }
bool InShootOut() { return Match.PeriodCode == PERIOD_SHOOT_OUT; }
bool InOpenPlay() { return Match.RestartCode == RESTART_NONE; }

// The clock has come to the end of the cycle with this tick's advance.
bool ClockReachedCycleEnd(const PlayerRecord& player) { return player.clip_clock >= 4096; }
// The clock has gone beyond a time of the cycle.
bool ClockPassed(const PlayerRecord& player, std::int32_t time) {
  return player.clip_clock > time;
}

const AnimationClip& RecordOf(const PlayerRecord& player) {
  return player.clip_record ? *player.clip_record : ClipRecordFor(player.clip);
}

std::int32_t TuningWord(int word) { return ContactTuning.HumanControl[word]; }
std::int32_t ReceptionRange() { return TuningWord(kReceptionRangeWord); }

bool IsSnow() {
  const std::uint8_t weather = CurrentSettings().Weather;
  for (std::uint8_t snow : kSnowWeathers) {
    if (weather == snow) return true;
  }
  return false;
}

// A stick vector turned into the pitch frame by a heading (cos, sin): the
// products and their sum wrap in 32 bits as the machine's do.
void TurnByHeading(std::int32_t ax, std::int32_t az, std::int32_t c, std::int32_t s,
                   std::int32_t* dx, std::int32_t* dz) {
  const auto wrap_add = [](std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
  };
  *dx = wrap_add(Mul32(ax, c), Mul32(az, s)) >> 12;
  *dz = wrap_add(Mul32(ax, s), Mul32(-az, c)) >> 12;
}

// The input's camera heading; in odd periods the teams have changed ends on
// the screen, so the heading is turned half round.
void CameraHeading(const ControlInput& input, std::int32_t* c, std::int32_t* s) {
  *c = input.HeadingCos;
  *s = input.HeadingSin;
  if (IsOddPeriod()) {
    *c = -*c;
    *s = -*s;
  }
}

void FaceTarget(PlayerRecord& player, std::int16_t* distance) {
  std::int16_t d = 0;
  GetDirectionTo(player.target, player.position, &player.facing_cos, &player.facing_sin,
                 distance ? distance : &d);
}

// Faces the target and takes the heading angle from the new facing.
void FaceTargetWithHeading(PlayerRecord& player) {
  FaceTarget(player, nullptr);
  player.heading_angle = static_cast<std::int16_t>(AngleOf(player.facing_cos, -player.facing_sin));
}

void FacePointAsTarget(PlayerRecord& player, const Point3& point) {
  player.target = point;
  FaceTarget(player, nullptr);
}

// The target a few ticks ahead along his own velocity.
void TargetAhead(PlayerRecord& player) {
  player.target.x = Word(player.position.x + kLookAhead * player.velocity.x);
  player.target.z = Word(player.position.z + kLookAhead * player.velocity.z);
}

std::int32_t AimBit(const ControlInput& input, std::uint32_t mask) {
  return static_cast<std::int32_t>(input.Held & mask);
}

bool HasPassTargetPoint() { return Kicks.PassTarget.x != 0 && Kicks.PassTarget.z != 0; }

// One tick of one controlled player: what the branches read and the clip they
// choose. A clip marked new starts at once; otherwise it waits for the end of
// the cycle.
struct HumanTick {
  PlayerRecord& player;
  ControllerRecord& slot;
  std::int32_t slot_index;
  ControlInput input;
  bool stick = false;
  std::int16_t clip = kNoClip;
  std::int32_t is_new = 0;
  bool root_applied = false;  // the clip's root motion has moved him this tick

  void Choose(std::int32_t c) { clip = static_cast<std::int16_t>(c); }
  void Start(std::int32_t c) {
    clip = static_cast<std::int16_t>(c);
    is_new = 1;
  }
  bool Held(std::uint32_t mask) const { return (input.Held & mask) != 0; }
  bool Released(std::uint32_t mask) const { return (input.Released & mask) != 0; }
  bool HasOption(std::uint16_t mask) const { return ControllerHasOption(slot_index, mask); }
};

// The target and facing set on the stick's point; the kick's pass target
// point is kept as it was.
void FaceStickPoint(HumanTick& t) {
  const Point3 kept = Kicks.PassTarget;
  AimWithStick(t.player, t.input, t.input.AxisX, t.input.AxisZ, 1);
  FacePointAsTarget(t.player, Kicks.PassTarget);
  Kicks.PassTarget = kept;
}

// A first-time kick: true when it chose a clip other than the current one,
// which then starts at once.
// The figure's root travel becomes the player's position now, measured from
// where the clip started.
void ApplyRootMotionNow(HumanTick& t) {
  ApplyRootMotion(t.player);
  t.root_applied = true;
}

bool TryFirstTime(HumanTick& t) {
  std::int16_t clip = kNoClip;
  std::int32_t is_new = 0;
  TryFirstTimeKick(t.player, t.input, t.slot, &clip, &is_new, t.slot_index);
  if (clip == kNoClip || clip == t.player.clip) return false;
  t.Start(clip);
  return true;
}

void RunStanding(HumanTick& t) {
  PlayerRecord& p = t.player;
  if (!InShootOut() && TryFirstTime(t)) return;
  if (OwnsKickFlag(p) && Match.BallHolder == &p && InOpenPlay()) Match.KickFlag = 0;

  bool took_ball = false;
  if (Match.KickFlag == 0) {
    std::int16_t clip = kNoClip;
    std::int32_t distance = 0;
    const bool in_reach = TryReceiveBall(p, &clip, &distance, 2 * ReceptionRange()) != 0;
    if (in_reach && Ball.BallState.position.y < kFeetHeight) {
      if (t.stick) {
        t.Start(kDribbleClip);
        StopBall();
        took_ball = true;
      } else if (clip != kNoClip) {
        t.Choose(clip);
      }
    }
  }

  if (t.stick) {
    std::int32_t dx = 0;
    std::int32_t dz = 0;
    std::int32_t c = 0;
    std::int32_t s = 0;
    CameraHeading(t.input, &c, &s);
    TurnByHeading(t.input.AxisX, t.input.AxisZ, c, s, &dx, &dz);
    p.target.x = Word(p.position.x + dx);
    p.target.z = Word(p.position.z + dz);
    FaceTarget(p, nullptr);
    // He sets off at once; a standing clip may run for seconds.
    if (!took_ball) t.Start(kRunClip);
  }

  const bool after_goal = IsRestartOfEitherTeam(Match.RestartCode, RESTART_AFTER_GOAL);
  if (InShootOut() && !InOpenPlay() && !after_goal) t.Choose(ChooseDejectedClip(p));
}

// A sliding player of either side close by: the dribbler may jump him.
bool TryHurdleSlide(HumanTick& t) {
  PlayerRecord& p = t.player;
  const std::int16_t nearest[2][2] = {{p.nearest_team0, p.nearest_team0_distance},
                                      {p.nearest_team1, p.nearest_team1_distance}};
  for (const auto& [index, distance] : nearest) {
    if (index < 0 || index >= kMatchRecordCount) continue;
    const PlayerRecord& other = Match.MatchPlayers[index];
    if (other.action_class != ACTION_SLIDE || distance > kSlidingNear) continue;
    if ((NextRandom() & 0xFF) < 2 * p.control + 128) {
      ResetKickMeters();
      t.Start(ChooseHurdleClip(p));
      return true;
    }
  }
  return false;
}

// The chip kicks of the dribble: the ball goes once the clock passes the
// contact.
void RunDribbleChip(HumanTick& t) {
  PlayerRecord& p = t.player;
  if (ClipEndsThisTick(p)) {
    t.Choose(kRunClip);
    return;
  }
  if (p.contact_done != 0 || !ClockPassed(p, ContactTimeFor(p.clip))) return;
  const std::int32_t left = p.clip == kChipLeftClip ? 1 : 0;
  const std::int32_t right = p.clip == kChipRightClip ? 1 : 0;
  KickInDirection(p, left, right, 512, 512);
  Match.KickFlag = 0;
  ResetBallTouchState(1, 4);
  p.contact_done = 1;
}

void RunDribbling(HumanTick& t) {
  PlayerRecord& p = t.player;
  t.slot.LatchedButtons = 0;
  if (TryHurdleSlide(t)) return;
  if (!HoldsBall(p) && ClipEndsThisTick(p)) {
    ResetKickMeters();
    t.Choose(kRunClip);
  }
  if (IsOneOf(p.clip, kChipLeftClip, kChipRightClip, kChipStraightClip)) {
    RunDribbleChip(t);
    return;
  }

  std::int16_t distance = 0;
  if (p.countdown == 0) {
    if (!t.stick) {
      DampVelocity(p, 8);
      std::int16_t clip = kNoClip;
      std::int32_t reach = 0;
      if (TryReceiveBall(p, &clip, &reach, ReceptionRange()) != 0) {
        t.Start(kTakeFromHoldClip);
        StopBall();
      }
      return;
    }
    t.Choose(kDribbleClip);
    if (t.Held(CONTROL_ONE_TWO) && KickMeters.PassMeter == kMeterIdle) {
      t.Start(kOneTwoClip);
      return;
    }
    std::int32_t steer = SteerWithBall(p, t.input, t.input.AxisX, t.input.AxisZ, &distance);
    if (KickMeters.PowerMeter != kMeterIdle) steer = 1;
    if (HoldsBall(p)) {
      if (steer == 0 && KickMeters.PassMeter == kMeterIdle) {
        t.Start(kBallTurnClip);
      } else {
        RunKickMeters(p, t.input, &t.clip, &t.is_new);
      }
      return;
    }
  } else {
    TargetAhead(p);
    FaceTarget(p, &distance);
  }

  UpdatePlayerVelocity(p);
  if (HoldsBall(p)) Match.KickFlag = 0;
  if (distance > 2 * ReceptionRange()) t.Start(kRunClip);
}

// The restart hold: the ball in the hands or at the feet, and its throws.
void RunBallInHand(HumanTick& t) {
  PlayerRecord& p = t.player;
  std::int16_t clip = kNoClip;
  std::int32_t distance = 0;
  if (IsOneOf(p.clip, kThrowRightClip, kThrowLeftClip, kThrowBothClip)) {
    if (ClipEndsThisTick(p) && TryReceiveBall(p, &clip, &distance, ReceptionRange()) != 0) {
      t.Choose(kTakeFromHoldClip);
    }
    return;
  }
  if (!HoldsBall(p) || !InOpenPlay()) {
    if (TryReceiveBall(p, &clip, &distance, ReceptionRange()) == 0) {
      if (HoldsBall(p)) Match.KickFlag = 0;
      t.Choose(kStandClip);
    } else if (Ball.BallState.position.y >= kFeetHeight) {
      TryFirstTime(t);
    } else {
      FaceTarget(p, nullptr);
    }
    return;
  }

  if (TryReceiveBall(p, nullptr, &distance, ReceptionRange()) == 0) Match.KickFlag = 0;
  if (!t.stick) {
    RunPowerMeter(p, t.input, &t.clip, &t.is_new, kLongKickReleaseClip, kLongKickPressClip);
    RunPassMeter(p, t.input, &t.clip, &t.is_new, kPassClip, 0);
    RunLoftMeter(p, t.input, &t.clip, &t.is_new, ChooseSideKickClip(p));
    // The throws answer a one-tick release, so they start at once.
    if (t.Released(CONTROL_AIM_LEFT)) {
      t.Start(kThrowLeftClip);
      p.mirrored = 0;
    }
    if (t.Released(CONTROL_AIM_RIGHT)) {
      t.Start(kThrowRightClip);
      p.mirrored = 0;
    }
    if (t.Held(CONTROL_AIM_LEFT) && t.Held(CONTROL_AIM_RIGHT)) {
      t.Start(kThrowBothClip);
      p.mirrored = 0;
    }
    return;
  }
  if (!t.Held(CONTROL_ONE_TWO) && t.slot.LatchedButtons == 0 && HoldsBall(p)) {
    // The stick is read in the frame the restart's kick was aimed in.
    std::int32_t dx = 0;
    std::int32_t dz = 0;
    TurnByHeading(t.input.AxisX, t.input.AxisZ, KickMeters.PowerAimCos, KickMeters.PowerAimSin,
                  &dx, &dz);
    p.target.x = Word(p.position.x + dx);
    p.target.z = Word(p.position.z + dz);
    FaceTarget(p, nullptr);
    t.Start(kRunClip);
  }
}

// Clip 70: the about-turn with the ball on the foot.
void RunBallTurn(HumanTick& t) {
  PlayerRecord& p = t.player;
  FaceTargetWithHeading(p);
  if (!ClockPassed(p, 4096 - Clips.AnimationClips[kBallTurnClip].clock_step)) return;
  const bool holds = HoldsBall(p);
  if (holds) {
    Ball.BallState.velocity_x = 0;
    Ball.BallState.velocity_y = 0;
    Ball.BallState.velocity_z = 0;
  }
  ApplyRootMotionNow(t);
  if (holds) {
    t.Start(kDribbleClip);
  } else {
    t.Start(ClipEndsThisTick(p) ? kRunClip : kDribbleClip);
  }
}

void RunTurnInPlace(HumanTick& t) {
  PlayerRecord& p = t.player;
  FaceTargetWithHeading(p);
  if (!ClockPassed(p, 4096 - RecordOf(p).clock_step)) return;
  ApplyRootMotionNow(t);
  UpdatePlayerVelocity(p);
  t.Start(kRunClip);
}

bool RepeatsCelebration() {
  return InShootOut() || IsRestartOfEitherTeam(Match.RestartCode, RESTART_AFTER_GOAL);
}

void RunCelebration(HumanTick& t) {
  if (RepeatsCelebration()) {
    t.Start(t.player.clip);
  } else {
    t.Start(kRunClip);
  }
}

void RunClass8(HumanTick& t) {
  if (InShootOut()) {
    if (ClipEndsThisTick(t.player)) t.Choose(t.player.clip);
    return;
  }
  RunCelebration(t);
}

void RunFallen(HumanTick& t) {
  PlayerRecord& p = t.player;
  if (p.clip == kDiveClip) {
    if (ClipEndsThisTick(p)) t.Choose(kStandClip);
    return;
  }
  if (ClipEndsThisTick(p)) t.Choose(kRiseClip);
  DampVelocity(p, 12);
}

void RunGettingUp(HumanTick& t) {
  PlayerRecord& p = t.player;
  if (p.clip == kFallBackClip && t.Held(CONTROL_CANCEL)) {
    if (HoldsBall(p)) ReleaseBall();
    t.Choose(kDiveClip);
    return;
  }
  if (ClipEndsThisTick(p)) t.Choose(t.stick ? kRunClip : kStandClip);
}

void RunChallenge(HumanTick& t) {
  PlayerRecord& p = t.player;
  t.slot.LatchedButtons = 0;
  if (IsOneOf(p.clip, kBlockTackleClip, kBodyCheckClip, kChargeClip)) {
    if (ClipEndsThisTick(p)) {
      if (p.clip == kBlockTackleClip) ApplyRootMotionNow(t);
      if (t.stick) {
        t.Choose(HoldsBall(p) ? kDribbleClip : kRunClip);
        FaceStickPoint(t);
      } else {
        t.Choose(kStandClip);
      }
    }
    ResolveBodyCheck(p);
    return;
  }
  if (ClipEndsThisTick(p)) {
    t.Choose(kGetUpClip);
    // Turned over once, on the tick he gets up: the end test holds on the
    // tick before as well.
    if (ClockReachedCycleEnd(p)) p.mirrored ^= 1;
  }
  if (t.stick && p.clip_clock < kTackleSteerLimit) {
    SteerWithBall(p, t.input, t.input.AxisX, t.input.AxisZ);
  }
  if (p.action_class == ACTION_SLIDE) SlideStep(p);
  DampVelocity(p, IsSnow() ? kSnowSlideDamping : kSlideDamping);
}

// The kicks start just before their entry of the contact table, so the
// contact comes from the same table.
bool ContactDue(const PlayerRecord& player) {
  const std::int32_t contact = ContactTimeFor(player.clip);
  return contact != 0 && player.contact_done == 0 && ClockPassed(player, contact);
}

// The shots: a cross from wide, a lofted kick by the meter, or a cross to a
// team-mate found ahead.
void KickShot(HumanTick& t) {
  PlayerRecord& p = t.player;
  const std::int32_t left = AimBit(t.input, CONTROL_AIM_LEFT);
  const std::int32_t right = AimBit(t.input, CONTROL_AIM_RIGHT);
  Kicks.ReturnPassPlayer = nullptr;
  if (IsWideOfGoal(p) && p.partner == nullptr) {
    PlayCross(p, 1, 0);
  } else if (KickMeters.LoftMeter >= 1024) {
    PlayLoftedKick(p, left, right);
  } else {
    FindBestTarget(p, 3547, 3547, 15360, 1, KickMeters.LoftMeter * 4 + 1536);
    if (p.partner && HasPassTargetPoint()) {
      PlayCross(p, 0, 0);
    } else {
      PlayLoftedKick(p, left, right);
    }
  }
}

void KickVolley(HumanTick& t) {
  PlayerRecord& p = t.player;
  const bool kick_to_mate = p.partner && HasPassTargetPoint() &&
                            (p.clip != 32 || p.kick_buttons == 4);
  if (kick_to_mate) {
    // Mode 3 answers a latched pass request.
    KickToSpot(p, t.slot.AimFlags != 0 ? 3 : 4);
  } else {
    ChooseLooseBallKick(p);
  }
}

void KickPass(HumanTick& t) {
  PlayerRecord& p = t.player;
  const bool side_foot = p.clip == kSideFootClip;
  if (p.partner && HasPassTargetPoint()) {
    if (IsGoalkeeperRecord(*p.partner)) {
      Kicks.PassTarget = {t.slot.AimPoint[0], 0, t.slot.AimPoint[1]};
    } else {
      Kicks.PassTarget = p.partner->position;
    }
    if (side_foot && (p.kick_buttons & 1)) {
      PlayCross(p, 0, 0);
    } else {
      PassToTarget(p, 250, 1);
    }
    return;
  }
  if (!side_foot && KickMeters.PassMeter > 3560) {
    FindBestTarget(p, 2896, 2896, 8960, 2, 1536);
    PlayThroughBall(p, 0);
  } else if (!side_foot) {
    FindBestTarget(p, 2896, 2896, 11520, 1, 1536);
    PassToTarget(p, 250, 1);
  } else {
    FindBestTarget(p, -1060, 3547, 11520, 1, 1536);
    if (t.slot.LatchedButtons & 1) {
      PlayCross(p, 0, 0);
    } else {
      PassToTarget(p, 250, 1);
    }
  }
}

void KickAtFeetContact(HumanTick& t) {
  PlayerRecord& p = t.player;
  switch (p.clip) {
    case 22:
    case 175:
      KickShot(t);
      break;
    case 36:
      Kicks.ReturnPassPlayer = nullptr;
      Match.PassReceiver = nullptr;
      p.partner = nullptr;
      PassToTarget(p, 250, 1);
      break;
    case 31:
    case 32:
    case 75:
      KickVolley(t);
      break;
    default:
      KickPass(t);
      break;
  }
}

void KickAtContact(HumanTick& t) {
  PlayerRecord& p = t.player;
  Kicks.ReturnPassPlayer = nullptr;
  if (p.clip == kLongKickPressClip && p.previous_action_class == ACTION_DOUBLE_STEP_RUN) {
    PlayCross(p, 0, 1);
  } else if (IsOneOf(p.clip, 34, 71, 50, 18)) {
    KickMeters.PowerMeter = 2048;
    MakeContactKick(p);
  } else {
    ShootWithMeters(p, 1);
  }
}

// What every kick does once its contact has come: the requests are used up
// and a one-two asked for on the contact tick or after it names him.
void AfterContact(HumanTick& t, bool contact_now) {
  PlayerRecord& p = t.player;
  if (contact_now) {
    t.slot.LatchedButtons = 0;
    p.contact_done = 1;
    ResetKickMeters();
  }
  if (p.contact_done == 1 && t.Released(CONTROL_ONE_TWO)) Kicks.ReturnPassPlayer = &p;
}

void RunKickAtFeet(HumanTick& t) {
  PlayerRecord& p = t.player;
  if (t.stick) UpdatePlayerVelocity(p);
  const bool contact_now = ContactDue(p);
  if (contact_now) KickAtFeetContact(t);
  AfterContact(t, contact_now);
  if (ClipEndsThisTick(p)) {
    ApplyRootMotionNow(t);
    t.Choose(t.stick ? kRunClip : kStandClip);
  }
}

void RunKickAtContact(HumanTick& t) {
  PlayerRecord& p = t.player;
  const bool contact_now = ContactDue(p);
  if (contact_now) KickAtContact(t);
  AfterContact(t, contact_now);
  if (!ClipEndsThisTick(p)) return;
  ApplyRootMotionNow(t);
  if (p.clip == kLongKickPressClip && p.previous_action_class == ACTION_DOUBLE_STEP_RUN) {
    std::int32_t distance = 0;
    const bool reached = TryReceiveBall(p, nullptr, &distance, ReceptionRange()) != 0 &&
                         Ball.BallState.position.y < kFeetHeight;
    if (reached) {
      Match.BallHolder = &p;
      Match.KickFlag = static_cast<std::int16_t>(p.team + 1);
      t.Choose(kTakeFromHoldClip);
      return;
    }
  } else if (p.clip == kTurnBackHeaderClip) {
    t.Choose(kGetUpClip);
    p.facing_cos = static_cast<std::int16_t>(-p.facing_cos);
    p.facing_sin = static_cast<std::int16_t>(-p.facing_sin);
    return;
  }
  t.Choose(t.stick && !InShootOut() ? kRunClip : kStandClip);
}

void RunHurdle(HumanTick& t) {
  PlayerRecord& p = t.player;
  t.slot.LatchedButtons = 0;
  if (!ClipEndsThisTick(p)) return;
  t.Choose(kLieClip);
  p.mirrored = NextRandom() < 16384 ? 1 : 0;
}

void RunInjured(HumanTick& t) {
  if (ClipEndsThisTick(t.player)) t.Choose(kInjuredLieClip);
}

std::int32_t OctagonalBallSpeed() {
  // The raw velocity words: taken in 64 bits, so no magnitude overflows.
  const std::int64_t a = std::llabs(static_cast<std::int64_t>(Ball.BallState.velocity_x));
  const std::int64_t b = std::llabs(static_cast<std::int64_t>(Ball.BallState.velocity_z));
  const std::int64_t speed = a + b - ((a < b ? a : b) >> 1);
  return speed > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(speed);
}

// In reach of the ball: he takes it, or heads for it, and may chip it on.
void MeetBall(HumanTick& t, std::int16_t received_clip) {
  PlayerRecord& p = t.player;
  if (received_clip != kNoClip) t.Start(received_clip);
  if (Ball.BallState.position.y >= kFeetHeight) {
    if (t.stick && t.slot.LatchedButtons == 0) {
      FaceTarget(p, nullptr);
      UpdatePlayerVelocity(p);
    }
    return;
  }
  FaceTarget(p, nullptr);
  if (t.Held(CONTROL_CHIP)) {
    // Taken this very tick: the chip goes where the stick points.
    if (Match.BallHolder != Match.PreviousBallHolder) FaceStickPoint(t);
    KickInDirection(p, AimBit(t.input, CONTROL_AIM_LEFT), AimBit(t.input, CONTROL_AIM_RIGHT), 512,
                    128);
  } else {
    p.countdown = 0;
  }
  if (t.clip == kDribbleClip) RecordPassCompleted(p);
}

void RunGeneral(HumanTick& t) {
  PlayerRecord& p = t.player;
  if (TryFirstTime(t)) return;

  std::int16_t received = kNoClip;
  std::int32_t distance = 0;
  if (TryReceiveBall(p, &received, &distance, ReceptionRange()) != 0) {
    MeetBall(t, received);
    return;
  }
  if (p.countdown != 0) {
    TargetAhead(p);
    UpdatePlayerVelocity(p);
  }

  std::int16_t tackle = kNoClip;
  const std::int32_t tackled = TryTackle(t.input, p, &tackle);
  if (tackle != kNoClip) t.Choose(tackle);
  if (tackled != 0) {
    t.is_new = 1;
    return;
  }

  if (!t.stick) {
    if (!t.HasOption(CONTROL_OPTION_AUTO_POSITION)) {
      if (ClipEndsThisTick(p)) {
        t.Choose(p.clip == kSprintClip && p.countdown != 0 ? kSprintClip : kStandClip);
      }
    } else {
      if (InOpenPlay()) {
        SetChaserTarget(p);
      } else {
        PositionPlayerForRestart(p);
      }
      StepPlayerAnimation(p, -1, kNoPrediction);
    }
    return;
  }

  if (ClipEndsThisTick(p) || p.action_class == ACTION_JOG) {
    t.Choose(p.countdown == 0 ? kRunClip : kSprintClip);
    if (p.action_class == ACTION_JOG) t.is_new = 1;
  }
  if (t.Held(CONTROL_CHIP) && p.countdown == 0) {
    TargetAhead(p);
    p.clock_step += p.clock_step / 8;
    p.countdown = kSprintTicks;
    UpdatePlayerVelocity(p);
    p.ticks_left = static_cast<std::int16_t>(RecordOf(p).frame_count);
    t.Choose(kSprintClip);
    return;
  }

  const bool loose_ball_near = InOpenPlay() && Match.KickFlag == 0 &&
                               Ball.BallState.position.y < kFeetHeight &&
                               p.ball_distance < kLooseBallNear &&
                               &p != PlayerMovement.ChaseExcluded;
  if (loose_ball_near && OctagonalBallSpeed() < kControllableBallSpeed) {
    FacePointAsTarget(p, Ball.BallState.position);
    UpdatePlayerVelocity(p);
    return;
  }

  if (Match.PassReceiver == &p || Match.AlternateReceiver == &p) return;
  if (SteerWithoutBall(p, t.input) == 1) {
    UpdatePlayerVelocity(p);
  } else {
    t.Start(kTurnClip);
  }
}

void Dispatch(HumanTick& t) {
  switch (t.player.action_class) {
    case ACTION_IDLE:
    case ACTION_WALL: RunStanding(t); break;
    case ACTION_DRIBBLE: RunDribbling(t); break;
    case ACTION_DOUBLE_STEP_RUN: RunBallInHand(t); break;
    case ACTION_BALL_ON_FOOT: RunBallTurn(t); break;
    case ACTION_IN_PLACE: RunTurnInPlace(t); break;
    case ACTION_CELEBRATION: RunCelebration(t); break;
    case 8: RunClass8(t); break;
    case ACTION_FALL: RunFallen(t); break;
    case ACTION_GET_UP:
    case ACTION_OTHER: RunGettingUp(t); break;
    case ACTION_TACKLE:
    case ACTION_SLIDE: RunChallenge(t); break;
    case ACTION_KICK_AT_FEET: RunKickAtFeet(t); break;
    case ACTION_KICK_AT_CONTACT: RunKickAtContact(t); break;
    case ACTION_HURDLE: RunHurdle(t); break;
    case ACTION_INJURED: RunInjured(t); break;
    default: RunGeneral(t); break;
  }
}

// The move of this tick on one axis; a move outwards that takes him more
// than the margin off the pitch is not made.
std::int16_t MoveAxis(std::int16_t position, std::int16_t velocity, std::int32_t length) {
  const std::int32_t moved = position + velocity;
  if (velocity < 0 && moved < -kEdgeMargin) return position;
  if (velocity > 0 && moved > length + kEdgeMargin) return position;
  return Word(moved);
}

// At a set piece a player standing near the spot gives his slot to the idle
// team-mate nearest the spot from beyond that distance.
void HandOverAtSetPiece(HumanTick& t) {
  PlayerRecord& p = t.player;
  if (!IsFreeWalkSetPiece(Match.RestartCode) || IsRestartPlayer(p) || Match.BallPlaced != 1) {
    return;
  }
  if (OctagonalDistance(p.position, Match.RestartSpot) > kSetPieceNearSpot) return;
  const std::int32_t first = p.team == 0 ? 1 : Match.TeamBStart + 1;
  PlayerRecord* best = nullptr;
  std::int32_t best_distance = kSetPieceSearchLimit;
  for (std::int32_t i = first; i < first + Match.TeamBStart - 1 && i < kMatchRecordCount; ++i) {
    PlayerRecord& mate = Match.MatchPlayers[i];
    if (!mate.active || mate.action_class != ACTION_IDLE || &mate == Match.RestartTaker ||
        mate.human) {
      continue;
    }
    const std::int32_t d = OctagonalDistance(mate.position, Match.RestartSpot);
    if (d > kSetPieceNearSpot && d < best_distance) {
      best = &mate;
      best_distance = d;
    }
  }
  if (best) HandOverControl(&t.slot, &p, best, t.slot_index);
}

// True when the computer plays him this tick, as it does at restarts the
// human takes no part in, until he walks near the spot of a set piece.
bool ComputerTakesRestart(const PlayerRecord& player) {
  if (InOpenPlay()) return false;
  if (Match.IncidentState != 0 || !IsFreeWalkSetPiece(Match.RestartCode)) return true;
  return IsRestartPlayer(player) || Match.BallPlaced != 1 ||
         OctagonalDistance(player.position, Match.RestartSpot) <= kSetPieceNearSpot;
}

bool ComputerTakesOver(const PlayerRecord& player) {
  return Match.SubstitutionState[0] > 1 || Match.SubstitutionState[1] > 1 ||
         player.plan_clip != 0 || player.action_class == ACTION_HEADER ||
         player.action_class == ACTION_VOLLEY;
}

}  // namespace

void StickInPitchFrame(const ControlInput& input, std::int32_t axis_x, std::int32_t axis_z,
                       std::int32_t* dx, std::int32_t* dz) {
  const auto len = static_cast<std::int32_t>(
      std::sqrt(static_cast<double>(axis_x) * axis_x + static_cast<double>(axis_z) * axis_z));
  std::int32_t ux = axis_x;
  std::int32_t uz = axis_z;
  if (len != 0) {
    // |axis| <= len, so the quotients stay within 4096; the products fit in
    // 32 bits for any 16-bit axis.
    ux = axis_x * 4096 / len;
    uz = axis_z * 4096 / len;
  }
  std::int32_t c = 0;
  std::int32_t s = 0;
  CameraHeading(input, &c, &s);
  TurnByHeading(ux, uz, c, s, dx, dz);
}

void ControlHumanPlayer(PlayerRecord& player) {
  const std::int32_t slot_index = FindPlayerController(&player);
  if (slot_index < 0 || slot_index >= kControllerSlots) return;
  ControllerRecord& slot = ControllerSlots.Controllers[slot_index];
  HumanTick t{player, slot, slot_index, CurrentControlInput(slot_index)};

  if (!player.active) slot.ForceSwitch = 1;
  if (Match.PlayerToReplace == &player && player.active && Match.IncidentState == 2) return;
  if (ComputerTakesRestart(player) || ComputerTakesOver(player)) {
    UpdateComputerPlayer(player);
    return;
  }

  player.clip_clock += player.clock_step;
  player.human = 1;
  if (player.countdown != 0) {
    --player.countdown;
    // The sprint's quicker step ends with its countdown.
    if (player.countdown == 0 && player.action_class == ACTION_RUN_TO_TARGET) {
      player.clock_step = RecordOf(player).clock_step;
    }
  }
  if ((Match.IncidentState != 0 && Match.FoulingPlayer == &player) || !player.active) {
    slot.ForceSwitch = 1;
  }
  t.stick = t.input.AxisX != 0 || t.input.AxisZ != 0;

  // Practice: cancel in open play asks for a free kick from where the ball lies.
  if ((CurrentSettings().MatchFlags & MATCH_PRACTICE_FREE_KICKS) && t.Held(CONTROL_CANCEL) &&
      InOpenPlay() && FoulState.FoulKind == FOUL_NONE) {
    FoulState.FoulKind = FOUL_PRACTICE_FREE_KICK;
  }

  Dispatch(t);

  if (player.velocity.x == 0 && player.velocity.z == 0 && t.clip == kNoClip &&
      ClipEndsThisTick(player)) {
    t.Choose(player.action_class == ACTION_DOUBLE_STEP_RUN ? kTakeFromHoldClip : kStandClip);
  }

  if (ClockReachedCycleEnd(player) || t.is_new != 0) {
    // Starting the next clip applies the old one's root travel from where it
    // started; travel applied already this tick must not be added twice.
    if (!t.root_applied) player.origin = player.position;
    if (t.clip != kNoClip && t.clip != player.clip) {
      SetPlayerAnimation(player, t.clip);
      if (player.clip == kStandClip) FaceTarget(player, nullptr);
    } else {
      player.clip_clock &= 4095;
      player.origin = player.position;
    }
  }

  player.position.x = MoveAxis(player.position.x, player.velocity.x, Pitch.PitchLength);
  player.position.y = Word(player.position.y + player.velocity.y);
  player.position.z = MoveAxis(player.position.z, player.velocity.z, Pitch.PitchWidth);

  HandOverAtSetPiece(t);
}

std::int32_t SteerWithBall(PlayerRecord& player, const ControlInput& input, std::int32_t axis_x,
                           std::int32_t axis_z, std::int16_t* distance_out) {
  std::int32_t dx = 0;
  std::int32_t dz = 0;
  StickInPitchFrame(input, axis_x, axis_z, &dx, &dz);
  const Point3 wanted{Word(player.position.x + dx), 0, Word(player.position.z + dz)};
  const std::int32_t difference = HeadingDifference(player.heading_angle, AngleOf(dx, dz));
  const std::int32_t turn = std::abs(difference);

  const std::int32_t slot = FindPlayerController(&player);
  const bool always_curves = ControllerHasOption(slot, CONTROL_OPTION_NO_ABOUT_TURN);
  const bool holder = Match.BallHolder == &player;
  if (!always_curves && turn > kSharpTurn && holder &&
      Match.PossessionTicks >= kAboutTurnPossession) {
    player.target.x = wanted.x;
    player.target.z = wanted.z;
    return 0;
  }

  const std::int32_t rate = TuningWord(kTurnBlendWord) - (257 - player.control);
  if (Match.PossessionTicks >= kLooseTouchPossession && Match.KickFlag != 0 && holder &&
      !always_curves && turn > player.control + kLooseTouchMargin) {
    // Turned too sharply for his touch: the ball runs loose.
    Match.KickFlag = 0;
  }
  player.target.x = Word(player.target.x + (Mul32(wanted.x - player.target.x, rate) >> 12));
  player.target.z = Word(player.target.z + (Mul32(wanted.z - player.target.z, rate) >> 12));
  FaceTarget(player, distance_out);
  return 1;
}

std::int32_t SteerWithoutBall(PlayerRecord& player, const ControlInput& input) {
  std::int32_t dx = 0;
  std::int32_t dz = 0;
  StickInPitchFrame(input, input.AxisX, input.AxisZ, &dx, &dz);
  const Point3 wanted{Word(player.position.x + dx), 0, Word(player.position.z + dz)};
  const std::int32_t difference = HeadingDifference(player.heading_angle, AngleOf(dx, dz));
  if (std::abs(difference) > kSharpTurn) {
    player.target.x = wanted.x;
    player.target.z = wanted.z;
    return 0;
  }
  const std::int32_t blend = TuningWord(kTurnBlendWord);
  player.target.x = Word(player.target.x + (Mul32(wanted.x - player.target.x, blend) >> 12));
  player.target.z = Word(player.target.z + (Mul32(wanted.z - player.target.z, blend) >> 12));
  FaceTarget(player, nullptr);
  return 1;
}

std::int32_t GetBallHolderMarkerState(const PlayerRecord& player) {
  if (Match.KickFlag == 0 || Match.BallHolder != &player) return 0;
  return IsWideOfGoal(player) ? 1 : 2;
}

bool IsWideOfGoal(const PlayerRecord& player) {
  const std::int32_t off_centre = std::abs(Pitch.PitchCentreZ - player.position.z);
  if (player.team == 0) return player.position.x < off_centre;
  return player.position.x > Pitch.PitchLength - off_centre;
}

void DampVelocity(PlayerRecord& player, std::int32_t divisor) {
  if (player.clip == kChargeClip || divisor == 0) return;
  player.velocity.x = Damp(player.velocity.x, divisor);
  player.velocity.z = Damp(player.velocity.z, divisor);
}
