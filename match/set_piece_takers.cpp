// The players who take a restart. Each kind of restart drives its taker
// through a few states, told apart by the taker's clip (and, for throw-ins
// and kick-offs, by its action class): walk to the ball, pick it up and carry
// it to the spot, stand ready, take the human's buttons or the computer's
// decision, start the kick clip; at the clip's contact the kick is made.
#include "match/set_piece_takers.h"

#include <cstdlib>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/camera_words.h"
#include "match/clip_choice.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/human_control.h"
#include "match/keeper_decisions.h"
#include "match/kick_direction.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/match_tick.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/shoot_out.h"
#include "match/stadium_points.h"
#include "records/match_settings.h"
#include "records/network_game.h"

namespace {

// Clips of the kicking takers.
constexpr std::int16_t kClipWalk = 41;
constexpr std::int16_t kClipStand = 154;
constexpr std::int16_t kClipReady = 155;
constexpr std::int16_t kClipPickUp = 162;
constexpr std::int16_t kClipCarry = 163;
constexpr std::int16_t kClipShortKickRun = 157;
constexpr std::int16_t kClipShotKickRun = 158;
constexpr std::int16_t kClipLongKickRun = 159;
constexpr std::int16_t kClipPenaltyShot = 46;  // also a human's free-kick shot
constexpr std::int16_t kClipPass = 49;
constexpr std::int16_t kClipChipFreeKick = 16;
constexpr std::int16_t kClipSidePass = 112;
constexpr std::int16_t kClipLofted = 22;
constexpr std::int16_t kClipPenaltyWalkBack = 67;
constexpr std::int16_t kClipPenaltySideStep = 152;
constexpr std::int16_t kClipKeeperKickOut = 116;
// The goalkeeper's own action classes: fallen, holding the ball, diving and
// saving; after a dive, gathering.
constexpr std::int16_t kKeeperFallenClass = 9;
constexpr std::int16_t kKeeperHoldingClass = 10;
constexpr std::int16_t kKeeperDiveClass = 14;
constexpr std::int16_t kKeeperSaveClass = 15;
constexpr std::int16_t kKeeperGatherClass = 21;
// Clips of the thrower.
constexpr std::int16_t kClipThrowHold = 25;
constexpr std::int16_t kThrowPickUpClips[3] = {129, 131, 132};
constexpr std::int16_t kClipShortThrow = 134;
constexpr std::int16_t kClipLongThrow = 135;
constexpr std::int16_t kClipThrowWindUp = 136;
constexpr std::int16_t kClipThrowerSideStep = 137;
constexpr std::int16_t kClipFoulThrow = 26;

// What the kick run's contact does.
enum SetPieceKick : std::int16_t {
  // The kind is stored in SetPieceKickKind when the kick is chosen and read again ticks later,
  // when MakeSetPieceKick acts at the clip's contact. The walk state of a free kick also reads it
  // to pick the clip.
  KICK_PASS = 0,
  KICK_SHOT = 1,
  KICK_LOFTED = 2,
  KICK_THROW = 3,
  KICK_OFF_TAP = 4,
  KICK_CHIPPED_SHOT = 6,  // a shot, from the chip clip
  KICK_SIDE_PASS = 7,
};

constexpr std::int32_t kFullCycle = 4096;
// A meter reading of 0 is a real value, so idle needs a number of its own. A meter that is not
// idle while its button is up means that the button has just been let go.
constexpr std::int16_t kIdleMeter = -1;
constexpr std::int32_t kArrivalReach = 256;
constexpr std::int32_t kRunUpDistance = 256;
constexpr std::int32_t kRunUpSideAngle = 384;
constexpr std::int32_t kPenaltyRunUpDistance = 512;
constexpr std::int32_t kPenaltyRunUpSideAngle = 320;
constexpr std::int32_t kPenaltySpotDepth = 2816;
constexpr std::int32_t kGoalKickSpotDepth = 1408;
constexpr std::int32_t kGoalKickSpotSide = 1970;
constexpr std::int32_t kShortKickReach = 6144;
constexpr std::int32_t kTakerWaitChance = 4000;  // of 32768: about one tick in eight
constexpr std::int32_t kPowerStep = 300;
constexpr std::int32_t kFastPowerStepBase = 556;
constexpr std::int32_t kAimStepDivisor = 384;
constexpr std::int32_t kWaitHeld = 50;
constexpr std::int32_t kCameraKeepTicks = 25;
constexpr std::int32_t kPracticeEndSceneTicks = 50;
constexpr std::int32_t kGoalHalfWidth = 934;
constexpr std::int32_t kGoalDepth = 460;
constexpr std::int32_t kGoalBandMargin = 256;
constexpr std::int32_t kRouteClearance = 256;
constexpr std::int32_t kShortWhistle = 1;
constexpr std::int32_t kLongWhistle = 2;
// The thrower.
constexpr std::int32_t kThrowWindUpChance = 8000;  // of 32768
constexpr std::int32_t kSideStepGoalLineGap = 768;
constexpr std::int32_t kSideStepInfield = 4096;
constexpr std::int32_t kFoulThrowStray = 2048;
constexpr std::int32_t kFoulThrowClock = 1705;
constexpr std::int32_t kThrowTurnDivisor = 64;
constexpr std::int32_t kThrowAimAhead = 4096;
constexpr std::int32_t kThrowAimMin = 368;
constexpr std::int32_t kThrowAimMax = 1664;
constexpr std::int32_t kThrowAimNearGoalMax = 1280;
constexpr std::int32_t kThrowAimNearGoalMin = 768;
constexpr std::int32_t kThrowRestartDelay = 80;
constexpr std::int32_t kShootOutRestartDelay = 50;
// The kick-off and the walk-out.
constexpr std::int32_t kPartnerAhead = 128;
constexpr std::int32_t kPartnerSide = 512;
constexpr std::int32_t kTunnelWalkSteps = 10;
constexpr std::int32_t kWalkOutReach = 512;
constexpr std::int32_t kIntroCameraDone = 4095;
constexpr std::uint8_t kStadiumWithoutTunnelWalk = 10;

// The keepers' holding and diving clips end one step later.
constexpr bool ClipPassesEnd(std::int32_t clock, std::int32_t step) {
  // The test is strict: with a clock of 4000 a step of 96 gives exactly 4096 and the clip goes on,
  // while a step of 97 ends it.
  return clock + step > kFullCycle;
}

Point3& BallPosition() { return Ball.BallState.position; }

std::int32_t DistanceToBall(const PlayerRecord& p) {
  return OctagonalDistance(p.position, BallPosition());
}

// A distance r along the angle a in the (x, z) plane.
Point3 Along(const Point3& from, std::int32_t a, std::int32_t r) {
  // The cosine and sine are scaled by 4096, so the shift by 12 brings the product back to pitch
  // units: at angle 0 and r = 256 the x offset is 4096 * 256 >> 12 = 256. The height is taken over
  // from the start point, which is why callers that place a player clear y afterwards.
  return {Word(from.x + ((CosOf(a, 4096) * r) >> 12)), from.y,
          Word(from.z + ((SinOf(a, 4096) * r) >> 12))};
}

// A distance r back from a point against the angle a: the offset is formed
// first and then taken away, so the arithmetic shift rounds it as the run-up
// expects (not the same as going along with -r).
Point3 Behind(const Point3& from, std::int32_t a, std::int32_t r) {
  // The shift rounds down, so a product of 1 gives an offset of 0 here, while going along with -r
  // would shift -1 to -1 and land one unit away.
  return {Word(from.x - ((CosOf(a, 4096) * r) >> 12)), from.y,
          Word(from.z - ((SinOf(a, 4096) * r) >> 12))};
}

// The sine is stored negated, so a player looks along (facing_cos, -facing_sin) in the (x, z)
// plane. Code that turns a facing back into a direction or an angle has to negate it again, as
// FindRestartReceiver and TurnFacingTowards do.
void FaceAngle(PlayerRecord& p, std::int32_t a) {
  p.facing_cos = Word(CosOf(a, 4096));
  p.facing_sin = Word(-SinOf(a, 4096));
}

void TargetBall(PlayerRecord& p) { p.target = BallPosition(); }

// KickFlag is the holder's team plus one, 1 or 2, which leaves 0 for a ball that nobody holds.
// Several states later clear the flag alone, so BallHolder can still point at the taker while
// KickFlag is 0.
void HoldBall(PlayerRecord& p) {
  Match.BallHolder = &p;
  Match.KickFlag = Word(p.team + 1);
}

// The ball laid on a point, at rest.
void LayBall(const Point3& point) {
  BallPosition() = point;
  StopBall();
}

// The slot that steers the taker, or -1 for a computer taker.
std::int32_t SlotOf(const PlayerRecord& p) { return FindPlayerController(&p); }

// The power meter swings faster with the option on, the more so the better
// the player shoots.
std::int32_t PowerStepFor(const PlayerRecord& p, std::int32_t slot) {
  // With the option on the step is 556 less the shooting value: 100 gives 456 and 200 gives 356,
  // against the flat 300 without it. The two steps meet at a shooting value of 256.
  return ControllerHasOption(slot, CONTROL_OPTION_FAST_POWER_METER) ? kFastPowerStepBase - p.shooting
                                                              : kPowerStep;
}

// The camera heading at the release; the view is turned round in odd periods.
void TakePowerAim(const ControlInput& in) {
  // A heading of (4096, 0) is stored as it is in an even period and as (-4096, 0) in an odd one,
  // so the stored aim is in pitch directions whichever way the view is turned.
  const bool mirrored = (Match.PeriodCode & 1) != 0;
  KickMeters.PowerAimCos = mirrored ? Word(-in.HeadingCos) : in.HeadingCos;
  KickMeters.PowerAimSin = mirrored ? Word(-in.HeadingSin) : in.HeadingSin;
}
void HandSlotTo(std::int32_t team, PlayerRecord& to) {
  const std::int32_t slot = FirstControllerOfTeam(team);
  // Nothing happens when the team has no controller or when the player is already steered by some
  // slot. That makes the call harmless to repeat each tick, as the penalty code does.
  if (slot < 0 || SlotOf(to) >= 0) return;
  ControllerRecord& controller = ControllerSlots.Controllers[slot];
  HandOverControl(&controller, controller.Player, &to, slot);
}

PlayerRecord* KeeperOf(std::int32_t team) {
  // The keepers are the first record of each team: index 0 and index TeamBStart. The bounds test
  // covers a TeamBStart that does not point into the record array, and callers must accept a null
  // result.
  const std::int32_t index = team == 0 ? 0 : Match.TeamBStart;
  if (index < 0 || index >= kMatchRecordCount) return nullptr;
  return &Match.MatchPlayers[index];
}

bool NoSubstitutionPending() {
  return Match.SubstitutionState[0] < 2 && Match.SubstitutionState[1] < 2;
}

// Both this test and IsPenalty read the current RestartCode, so a kick has to ask them before it
// sets the code to RESTART_NONE.
bool IsDirectFreeKick() { return IsRestartOfEitherTeam(Match.RestartCode, RESTART_FREE_KICK); }
bool IsPenalty() { return IsRestartOfEitherTeam(Match.RestartCode, RESTART_PENALTY); }
bool HasPassTargetPoint() { return Kicks.PassTarget.x != 0 && Kicks.PassTarget.z != 0; }

// Aim turned by the stick, a step that leaves the range being undone.
void TurnAimWithin(std::int32_t axis_x, std::int32_t low, std::int32_t high) {
  // A full stick of 4096 turns the aim by 4096 / 384 = 10 a tick, and a stick below 384 does not
  // turn it at all. The step is dropped, not clamped: with a limit of 512 an aim of 510 stays at
  // 510, since 520 is out of range.
  const std::int32_t aim = Restarts.RestartAim + axis_x / kAimStepDivisor;
  if (aim >= low && aim <= high) Restarts.RestartAim = Word(aim);
}

// The left-footed take the run-up from the other side, as the clip's start
// mirrors them by their foot.
std::uint16_t FootFlag(const PlayerRecord& p) { return p.preferred_foot == 1 ? 1 : 0; }

void StartPickUp(PlayerRecord& taker) { StartTakerClip(taker, kClipPickUp, nullptr); }

void StepPickUp(PlayerRecord& taker) {
  UpdateSetPieceCamera(taker);
  if (ClipEndsThisTick(taker)) {
    SetPlayerAnimation(taker, kClipCarry);
    HoldBall(taker);
  }
}

// Within reach of the spot: the ball is put down and the taker stands ready.
bool ArriveWithBall(PlayerRecord& taker, std::int16_t ready_clip) {
  // The ball is laid on taker.target, so the target must still be the restart spot when this is
  // called; callers give the taker a new target only after it returns true. BallPlaced set here is
  // also what ContactReached needs before a kick can be made, and what tells the walk state that
  // the ball no longer has to be fetched.
  if (OctagonalDistance(taker.position, taker.target) > kArrivalReach) return false;
  SetPlayerAnimation(taker, ready_clip);
  Match.BallPlaced = 1;
  Match.KickFlag = 0;
  LayBall(taker.target);
  return true;
}

// One tick of carrying the ball to the spot; true on arrival. The taker
// turns to the spot as he goes: one who picked the ball up facing away
// would otherwise walk off the ground.
bool CarryBallToSpot(PlayerRecord& taker, std::int16_t ready_clip) {
  UpdateSetPieceCamera(taker);
  FaceTarget(taker);
  return ArriveWithBall(taker, ready_clip);
}

// The kicks at the contact of the run.
void KickSetPieceShot(PlayerRecord& taker, bool human) {
  // The shot may turn the taker to aim, so his facing is kept and put back at the end; the clip
  // then carries on in the direction he ran.
  const std::int16_t saved_cos = taker.facing_cos;
  const std::int16_t saved_sin = taker.facing_sin;
  if (!human) {
    if (IsPenalty()) {
      KeeperKickFromHands(taker);
    } else if (IsDirectFreeKick()) {
      // The computer curls a direct free kick round the wall.
      const std::int32_t r = NextRandom();
      // The masked draw is 0 to 127, so the curl is 128 to 255 on the low-z half of the pitch and
      // -128 to -1 on the other. The same amount turns the aim and, scaled by the cosine of the
      // restart aim, bends the ball: with aim 0 and curl 200 the lean is 4096 * 200 / 4096 = 200,
      // and with an aim square to that it is 0.
      const std::int32_t curl =
          taker.position.z < Pitch.PitchCentreZ ? (r & 127) + 128 : (r & 127) - 128;
      const std::int32_t lean = std::abs(CosOf(Restarts.RestartAim, 4096)) * curl / 4096;
      std::int32_t a = 0;
      if (taker.position.x > Pitch.PitchCentreX) {
        Ball.curl = lean + 2048;
        a = Restarts.RestartAim + curl;
      } else {
        Ball.curl = -lean;
        a = Restarts.RestartAim - curl;
      }
      // RestartAim points from the ball to the taker's run-up, so the direction of the kick is
      // half a turn, 2048, further on. The human shot below adds the same half turn.
      FaceAngle(taker, a + 2048);
      KickMeters.KickAimCos = taker.facing_cos;
      KickMeters.KickAimSin = taker.facing_sin;
      std::int32_t own = 0, attacked = 0;
      GetGoalDistances(taker, &own, &attacked);
      // The base is 2048 to 3071, and a quarter of the distance to the attacked goal is added:
      // from 4000 away the meter reads 3048 to 4071. The value goes into the human's meter because
      // ShootWithMeters serves both.
      KickMeters.PowerMeter = (NextRandom() & 1023) + 2048 + attacked / 4;
      ShootWithMeters(taker, 1);
      ResetKickMeters();
      taker.facing_cos = saved_cos;
      taker.facing_sin = saved_sin;
    } else {
      ShootAtGoal(taker);
    }
  } else if (IsPenalty()) {
    // The wobble is -127 to 128 and shrinks as the shooting value nears 256: at 200 the factor is
    // 56 / 256, so a wobble of 128 moves the aim by 28, and at 256 it moves it by nothing. It must
    // be added before the kick is made.
    const std::int32_t wobble = (NextRandom() & 255) - 127;
    Restarts.RestartAim = Word(Restarts.RestartAim + wobble * (256 - taker.shooting) / 256);
    KeeperKickFromHands(taker);
  } else {
    FaceAngle(taker, Restarts.RestartAim + 2048);
    KickMeters.KickAimCos = taker.facing_cos;
    KickMeters.KickAimSin = taker.facing_sin;
    ShootWithMeters(taker, 1);
  }
  // These tests depend on RestartCode and so must come before it is cleared at the end of the
  // method.
  if (IsDirectFreeKick() || IsPenalty() || Match.PenaltyTimer != 0) {
    MatchTick.SetPieceCameraTimer = kCameraKeepTicks;  // the camera keeps the scene
  } else {
    Match.SetPieceCamera = 0;
  }
  taker.facing_cos = saved_cos;
  taker.facing_sin = saved_sin;
  Match.RestartCode = RESTART_NONE;
}

void KickSetPieceLofted(PlayerRecord& taker, bool human) {
  if (human) {
    // An idle loft meter of -1 also takes this branch, so a lofted kick started by a button press
    // without a meter becomes a cross when there is a partner and a target point. The goal kick's
    // power meter is turned into a loft of 2048 or more, which sends it to the other branch, where
    // the ball follows the aim.
    if (KickMeters.LoftMeter < 2048) {
      if (taker.partner && HasPassTargetPoint()) {
        PlayCross(taker, 0, 0);
      } else {
        PlayLoftedKick(taker, 0, 0);
      }
    } else {
      if (IsRestartOfEitherTeam(Match.RestartCode, RESTART_GOAL_KICK))
        FaceAngle(taker, Restarts.RestartAim + 2048);
      PlayLoftedKick(taker, 0, 0);
    }
  } else if (IsWideOfGoal(taker)) {
    PlayCross(taker, 0, 0);
  } else {
    PlayLoftedKick(taker, 0, 0);
  }
  Match.RestartCode = RESTART_NONE;
}

void KickOffTap(PlayerRecord& taker) {
  // The tap comes first, while RestartPlayers[0] still holds the partner. Control then passes to
  // him, so a human who took the kick-off goes on with the player who gets the ball, and the entry
  // is cleared last.
  TapToRestartPartner(taker);
  Match.OffsidePending = 0;
  Match.RestartCode = RESTART_NONE;
  PlayerRecord* partner = Match.RestartPlayers[0];
  if (partner) HandSlotTo(partner->team, *partner);
  Match.RestartPlayers[0] = nullptr;
}

// Makes the kick chosen earlier, at the tick the clip reaches its contact, and clears the
// restart's shared state. The first lines prepare the ball and the other players, the switch plays
// the ball and sets the next RestartCode, and the last lines let the ball go and reset the meters,
// so the kicks can still read both.
void MakeSetPieceKick(PlayerRecord& taker) {
  // Read before the switch, where the kicks change RestartCode. A kick-off keeps entry 0, the
  // partner whom KickOffTap still needs; other restarts clear all five entries.
  const bool kick_off = IsRestartOfEitherTeam(Match.RestartCode, RESTART_KICK_OFF);
  BreakWall();
  for (int i = kick_off ? 1 : 0; i < 5; ++i) Match.RestartPlayers[i] = nullptr;
  Match.WallReady = 1;
  Match.ClockStopped = 0;
  // The ball is the taker's at his contact, whatever the run did with it:
  // the kicks play only a ball attached to the kicker's side.
  HoldBall(taker);
  const bool human = SlotOf(taker) >= 0;
  switch (SetPieceTakers.SetPieceKickKind) {
    case KICK_PASS:
      if (taker.partner || HasPassTargetPoint()) {
        PassToTarget(taker, 512, 1);
      } else {
        KickAlongFacing(taker, 512);
      }
      Match.RestartCode = RESTART_NONE;
      break;
    case KICK_SHOT:
    case KICK_CHIPPED_SHOT: KickSetPieceShot(taker, human); break;
    case KICK_LOFTED: KickSetPieceLofted(taker, human); break;
    case KICK_THROW:
      // A throw does not end the restart at once. The code changes to the released state, so in
      // the following ticks RunSetPieceTaker leaves the throw-in states and just lets the clip run
      // out through FinishThrowClip.
      Match.RestartCode = RESTART_THROW_RELEASED;
      ClearBall(taker, SetPieceTakers.LongThrow);
      Match.OffsidePending = 0;
      break;
    case KICK_OFF_TAP: KickOffTap(taker); break;
    case KICK_SIDE_PASS:
      if (taker.mirrored == 0 || taker.mirrored == 1) {
        FindBestTarget(taker, -1060, 2896, 15360, 1, 1536);
      }
      PassToTarget(taker, 250, 1);
      Match.RestartCode = RESTART_NONE;
      break;
    default: break;
  }
  // Marks the contact as used. The clip's clock stays beyond the contact time for the rest of the
  // clip, so without the mark ContactReached would hold again next tick and the ball would be
  // kicked twice.
  taker.contact_done = 1;
  Match.KickFlag = 0;
  ResetKickMeters();
  if ((CurrentSettings().MatchFlags & MATCH_PRACTICE) && Match.GivenRestartCode == RESTART_FREE_KICK &&
      Match.RestartCode == RESTART_NONE) {
    Match.EndSceneTimer = kPracticeEndSceneTicks;
  }
}

bool ContactReached(const PlayerRecord& taker) {
  const AnimationClip& clip = taker.clip_record ? *taker.clip_record : ClipRecordFor(taker.clip);
  // The clock moves in steps and can jump over the contact time, so the test is for having passed
  // it, not for equality: with a contact at 2000 and a clock going from 1980 to 2060, the kick
  // falls at 2060. A contact time of 0 marks a clip without a contact.
  return taker.contact_done == 0 && clip.contact_time != 0 && Match.BallPlaced == 1 &&
         taker.action_held == 0 && taker.clip_clock > clip.contact_time;
}

// The human's go signal at a free kick, by the clip the meters chose.
void StartHumanFreeKick(PlayerRecord& taker, std::int16_t clip) {
  // The meters hand over a clip, but the taker does not start it here. The chip and the side pass
  // go back to the walk clip, and the walk state then starts their own clip from the stored kind;
  // the other three start one of the kick runs.
  PlayerMovement.MarkedPassTarget = taker.partner;
  std::int32_t kind = -1;
  switch (clip) {
    case kClipChipFreeKick: StartSpecialFreeKick(taker, KICK_CHIPPED_SHOT); kind = KICK_CHIPPED_SHOT; break;
    case kClipLofted: StartSetPieceKick(taker, KICK_LOFTED); kind = KICK_LOFTED; break;
    case kClipPenaltyShot: StartSetPieceKick(taker, KICK_SHOT); kind = KICK_SHOT; break;
    case kClipPass: StartSetPieceKick(taker, KICK_PASS); kind = KICK_PASS; break;
    case kClipSidePass: StartSpecialFreeKick(taker, KICK_SIDE_PASS); kind = KICK_SIDE_PASS; break;
    default: return;
  }
  // StartSetPieceKick has already cleared the camera for the kinds that go through it, so this
  // line matters for the chip and the side pass, which StartSpecialFreeKick leaves as they were.
  if (kind != KICK_SHOT) Match.SetPieceCamera = 0;
}

// The side of a line a point lies on: -1, 0 or 1.
std::int32_t SideOf(const Point3& p, const Point3& origin, const Point3& normal) {
  // The sum of two products of coordinate differences can exceed 32 bits, hence the 64-bit
  // arithmetic. A point exactly on the line gives 0.
  const std::int64_t d = static_cast<std::int64_t>(p.x - origin.x) * normal.x +
                         static_cast<std::int64_t>(p.z - origin.z) * normal.z;
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// Where the walk from a to b meets x = line_x, its z; the walk must not run
// along the line.
std::int32_t ZAtX(const Point3& a, const Point3& b, std::int32_t line_x) {
  // Plain interpolation with the product formed before the division, to keep its precision: from
  // (0, 100) to (200, 300) the line x = 50 is met at z = 100 + 200 * 50 / 200 = 150. A walk along
  // the line gives the start's z in place of a division by zero.
  const std::int64_t dx = b.x - a.x;
  if (dx == 0) return a.z;
  return static_cast<std::int32_t>(a.z + (static_cast<std::int64_t>(b.z - a.z) * (line_x - a.x)) / dx);
}

// Where the walk from a to b meets z = line_z, its x.
std::int32_t XAtZ(const Point3& a, const Point3& b, std::int32_t line_z) {
  const std::int64_t dz = b.z - a.z;
  if (dz == 0) return a.x;
  return static_cast<std::int32_t>(a.x + (static_cast<std::int64_t>(b.x - a.x) * (line_z - a.z)) / dz);
}

// The thrower's facing limits on his touchline; near a goal line the throw
// may not be aimed back over it. The bounds of the two ends differ by one
// unit, as the game has them.
void ThrowTurnLimits(const PlayerRecord& taker, std::int32_t* min, std::int32_t* max) {
  // An angle of 1024 looks straight along +z, into the pitch from the touchline at low z, and the
  // plain limits 368 to 1664 lie around it. On the other touchline they are negated and swapped,
  // so that min stays below max: at x = 500 there, the range is -1280 to -368.
  std::int32_t low = kThrowAimMin;
  std::int32_t high = kThrowAimMax;
  if (taker.position.x <= 1023) high = kThrowAimNearGoalMax;
  if (taker.position.x >= Pitch.PitchLength - 1024) low = kThrowAimNearGoalMin;
  if (taker.position.z < Pitch.PitchCentreZ) {
    *min = low;
    *max = high;
  } else {
    *min = -high;
    *max = -low;
  }
}

void FacePartner(PlayerRecord& taker) {
  if (taker.partner) FacePoint(taker, taker.partner->position);
}

// One tick of the thrower standing with the ball. A human's input is taken in a fixed order: a
// released pass throws short, a held power button swings the meter, a meter left running without
// the button throws long, and only then does the stick move or turn him. The computer's choice is
// made in DecideComputerThrow.
void StepThrowHold(PlayerRecord& taker) {
  FindRestartReceiver(taker, 0);
  const std::int32_t slot = SlotOf(taker);
  bool side_step = false;
  if (slot >= 0) {
    if (IsSetPieceReady()) {
      Match.SetPieceCamera = 1;
      PlayerMovement.MarkedPassTarget = taker.partner;
      const ControlInput& in = CurrentControlInput(slot);
      if (in.Released & CONTROL_PASS) {
        SetPlayerAnimation(taker, kClipShortThrow);
        SetPieceTakers.LongThrow = 0;
        SetPieceTakers.SetPieceKickStarted = 1;
        FacePartner(taker);
      } else if (in.Held & CONTROL_POWER) {
        // While the button is held the meter swings and nothing else is read. On the first tick
        // without it the meter is no longer idle, which brings control to the next branch, the
        // release.
        PowerMeterOscillate(PowerStepFor(taker, slot));
      } else if (KickMeters.PowerMeter != kIdleMeter) {
        TakePowerAim(in);
        SetPieceTakers.LongThrow = 1;
        SetPieceTakers.SetPieceKickStarted = 1;
        SetPlayerAnimation(taker, kClipLongThrow);
      } else if (in.AxisX != 0) {
        side_step = MoveThrowerAlongLine(taker, in.AxisX) != 0;
      } else if (in.AxisZ != 0) {
        std::int32_t min = 0, max = 0;
        ThrowTurnLimits(taker, &min, &max);
        // A full stick of 4096 turns him by 64 a tick. Note the order of the last two arguments:
        // the upper limit comes before the lower one.
        TurnFacingTowards(taker, in.AxisZ / kThrowTurnDivisor, max, min);
      }
    }
  } else {
    DecideComputerThrow(taker);
  }
  SetPieceTakers.SetPieceKickKind = KICK_THROW;
  // The side-step has just given the thrower a target of its own, which the lines below would
  // overwrite.
  if (side_step) return;
  if (taker.partner) {
    // The throw's target is a point 4096 ahead along the facing, not the partner himself. The z
    // part is subtracted because facing_sin is stored negated.
    taker.target = {Word(taker.position.x + ((taker.facing_cos * kThrowAimAhead) >> 12)), 0,
                    Word(taker.position.z - ((taker.facing_sin * kThrowAimAhead) >> 12))};
  } else {
    taker.target = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
  }
}

// The side-step's end: the step's root motion gives the new point, but the
// thrower stays where the step began until the throw starts from there.
void EndThrowerSideStep(PlayerRecord& taker) {
  const Point3 start = taker.origin;
  // Root motion writes the new point into position. It is moved to target, from where StartThrowIn
  // takes it back into position, and the thrower is put back at the start so that the foul test
  // and the foul clip work from there. With the spot at 5000, a step begun at 7000 is 2000 off and
  // allowed, and one begun at 7100 is a foul.
  ApplyRootMotion(taker);
  taker.target = taker.position;
  taker.position = start;
  // The spot is measured from where this step began, so the step that first
  // takes the thrower too far is still allowed and the foul is called at the
  // end of the next one, as the game always has.
  if (std::abs(start.x - Match.RestartSpot.x) > kFoulThrowStray) {
    MatchPresentation.QueueSoundEffect(kShortWhistle, 0);
    SetPlayerAnimation(taker, kClipFoulThrow);
    // The foul clip is entered at 1705 of 4096, well into its course. The clock must be set after
    // SetPlayerAnimation, which starts the clip.
    taker.clip_clock = kFoulThrowClock;
  } else {
    StartThrowIn(taker);
  }
}

void StepThrowing(PlayerRecord& taker) {
  switch (taker.clip) {
    case kClipThrowHold: StepThrowHold(taker); break;
    case kClipShortThrow:
    case kClipLongThrow:
      Match.SetPieceCamera = 0;
      if (SlotOf(taker) < 0) FacePartner(taker);
      if (ClipEndsThisTick(taker)) SetPlayerAnimation(taker, kClipWalk);
      break;
    case kClipThrowWindUp:
      if (ClipEndsThisTick(taker)) {
        FacePartner(taker);
        Match.SetPieceCamera = 0;
        SetPlayerAnimation(taker, kClipShortThrow);
        SetPieceTakers.SetPieceKickStarted = 1;
        SetPieceTakers.LongThrow = 0;
      }
      break;
    case kClipThrowerSideStep:
      if (ClipEndsThisTick(taker)) EndThrowerSideStep(taker);
      break;
    case kClipFoulThrow:
      if (ClipEndsThisTick(taker)) {
        // The throw goes to the other team. This can replace Match.RestartTaker while the old
        // taker is still being handled, so nothing after it in this tick may rely on him being the
        // taker.
        SetUpRestart(RestartForTeam(RESTART_THROW_IN, taker.team == 0 ? 1 : 0));
        PlacePlayersForRestart();
      }
      break;
    case kClipPickUp:
      if (ClipEndsThisTick(taker)) {
        SetPlayerAnimation(taker, kClipCarry);
        HoldBall(taker);
        PlacePlayersForRestart();
      }
      break;
    case kClipCarry:
      if (NoSubstitutionPending()) {
        // The delay is set afresh on each tick of the carry, so it starts to count down only once
        // the thrower has arrived. While a substitution is pending the delay and the camera are
        // left alone.
        Match.RestartDelay =
            Match.PeriodCode == PERIOD_SHOOT_OUT ? kShootOutRestartDelay : kThrowRestartDelay;
        Match.SetPieceCamera = 0;
      }
      if (OctagonalDistance(taker.position, taker.target) <= kArrivalReach) StartThrowIn(taker);
      break;
    default: break;
  }
}

void TakeIdleClipAtEnd(PlayerRecord& p) {
  if (ClipEndsThisTick(p)) SetPlayerAnimation(p, ChooseIdleAnimation(p));
}

bool WalksToTarget(const PlayerRecord& p) {
  return p.action_class == ACTION_JOG || p.action_class == ACTION_RUN_TO_TARGET;
}

}  // namespace

// Runs the taker's state for the current restart once a tick, then any incident scene, then the
// contact test. The test comes last and is shared by the restarts, so the state methods merely
// choose a clip and a kind, and the ball is kicked here ticks later. Without a taker nothing runs.
void RunSetPieceTaker() {
  PlayerRecord* taker = Match.RestartTaker;
  if (!taker) return;
  switch (Match.RestartCode) {
    case RESTART_KICK_OFF:
    case RESTART_KICK_OFF + kSecondTeamRestart: RunKickOffTaker(*taker); break;
    case RESTART_GOAL_KICK:
    case RESTART_GOAL_KICK + kSecondTeamRestart: RunGoalKickTaker(*taker); break;
    case RESTART_THROW_IN:
    case RESTART_THROW_IN + kSecondTeamRestart: RunThrowInTaker(*taker); break;
    case RESTART_CORNER:
    case RESTART_CORNER + kSecondTeamRestart:
      Match.TicksSinceRestart = 1;
      RunCornerTaker(*taker);
      break;
    case RESTART_FREE_KICK:
    case RESTART_INDIRECT_FREE_KICK:
    case RESTART_FREE_KICK + kSecondTeamRestart:
    case RESTART_INDIRECT_FREE_KICK + kSecondTeamRestart:
      Match.TicksSinceRestart = 1;
      RunFreeKickTaker(*taker);
      break;
    case RESTART_PENALTY:
    case RESTART_PENALTY + kSecondTeamRestart:
      Match.TicksSinceRestart = 1;
      RunPenaltyTaker(*taker);
      break;
    case RESTART_KEEPER_BALL:
    case RESTART_KEEPER_BALL + kSecondTeamRestart: return;  // the keeper plays it himself
    case RESTART_MATCH_START: RunMatchStartWalk(*taker); break;
    case RESTART_THROW_RELEASED: FinishThrowClip(*taker); break;
    default: break;
  }
  if (Match.IncidentState != 0) RunIncidentScene();
  // A foul throw hands the restart to another taker.
  taker = Match.RestartTaker;
  if (!taker) return;
  Match.PossessionTeam = Word(taker->team);
  if (ContactReached(*taker)) MakeSetPieceKick(*taker);
}

void RunGoalKickTaker(PlayerRecord& taker) {
  const std::int16_t cls = taker.action_class;
  const bool keeper_class = cls == kKeeperFallenClass || cls == kKeeperHoldingClass ||
                            cls == kKeeperDiveClass || cls == kKeeperSaveClass;
  // A keeper who is down, holding, diving or saving keeps the facing of his clip; turning him to
  // the target would swing him round in the middle of it.
  if (!keeper_class) FacePoint(taker, taker.target);
  if (cls == kKeeperHoldingClass) {
    // The keeper holding the ball.
    if (ClipPassesEnd(taker.clip_clock, taker.clock_step)) {
      KeeperDecisions.KeeperHoldTicks = 0;
      if (Match.RestartTaker == &taker && taker.clip != kClipKeeperKickOut) {
        SetPlayerAnimation(taker, kClipWalk);
      } else {
        SetPlayerAnimation(taker, ChooseKeeperRestartClip(taker));
      }
    }
    return;
  }
  if (cls == kKeeperDiveClass || cls == kKeeperSaveClass || cls == kKeeperGatherClass) {
    if (ClipEndsThisTick(taker)) {
      std::uint16_t foot = taker.mirrored;
      const std::int16_t clip = ChooseReleaseClip(taker, &foot);
      SetPlayerAnimation(taker, clip);
      taker.mirrored = foot;
    }
    return;
  }
  const std::int32_t slot = SlotOf(taker);
  switch (taker.clip) {
    case kClipWalk:
      // The walk serves two purposes, told apart by BallPlaced: fetching the ball before it is
      // placed, and reaching it for the kick afterwards. The route is worked out again on each
      // tick from where he stands, so a detour round the goal gives way to the straight line once
      // the goal is no longer in between.
      if (DistanceToBall(taker) >= kArrivalReach) {
        RouteAroundGoal(taker, BallPosition());
        break;
      }
      HoldBall(taker);
      if (Match.BallPlaced == 0) {
        StartPickUp(taker);
      } else {
        Match.SetPieceCamera = 0;
        SetPlayerAnimation(taker, kClipPass);
        FindRestartReceiver(taker, Restarts.RestartAim);
      }
      break;
    case kClipPass:
      TargetBall(taker);
      HoldBall(taker);
      break;
    case kClipShortKickRun:
    case kClipShotKickRun:
    case kClipLongKickRun: HoldBall(taker); break;
    case kClipPickUp:
      if (ClipEndsThisTick(taker)) {
        // Team 1 defends the goal at x = 0, so its goal kick is taken at 1408 from there; team 0's
        // is as far in from PitchLength. Both are taken 1970 to the low-z side of the centre.
        const std::int32_t x = Match.RestartCode == RestartForTeam(RESTART_GOAL_KICK, 1)
                                   ? kGoalKickSpotDepth
                                   : Pitch.PitchLength - kGoalKickSpotDepth;
        taker.target = {Word(x), 0, Word(Pitch.PitchCentreZ - kGoalKickSpotSide)};
        SetPlayerAnimation(taker, kClipCarry);
        HoldBall(taker);
        PlacePlayersForRestart();
        Match.ClockStopped = 1;
      }
      break;
    case kClipCarry:
      SetPieceTakers.SetPieceKickKind = KICK_PASS;
      if (ArriveWithBall(taker, kClipReady)) {
        // The aim points from the ball to the run-up. Team 0 kicks towards x = 0 and runs up from
        // the +x side, aim 0; team 1 is turned by half a circle. The stick later moves the aim by
        // up to 512 either way, round 0 for team 0 and round 2048 for team 1.
        Restarts.RestartAim = Match.RestartCode == RESTART_GOAL_KICK ? 0 : 2047;
        Match.ClockStopped = 1;
        PlaceAtRunUp(taker);
        RouteAroundGoal(taker, BallPosition());
      }
      break;
    case kClipReady: {
      if (Match.BallPlaced) LayBall(Match.RestartSpot);
      FindRestartReceiver(taker, Restarts.RestartAim);
      if (slot >= 0) {
        if (IsSetPieceReady()) {
          PlayerMovement.MarkedPassTarget = taker.partner;
          Match.SetPieceCamera = 1;
          const ControlInput& in = CurrentControlInput(slot);
          // There is no break here, so the checks below still run: if both buttons are released in
          // the same tick, the pass is started second and its kind is the one that stays.
          if (in.Released & CONTROL_SHOOT) StartSetPieceKick(taker, KICK_LOFTED);
          if (in.Released & CONTROL_PASS) {
            StartSetPieceKick(taker, KICK_PASS);
            break;
          }
          if (in.Held & CONTROL_POWER) {
            PowerMeterOscillate(PowerStepFor(taker, slot));
            break;
          }
          if (KickMeters.PowerMeter != kIdleMeter) {
            TakePowerAim(in);
            // Halving the power and adding 2048 puts the loft in the upper half of its scale: a
            // power of 2000 gives 3048. KickSetPieceLofted reads a loft of 2048 or more as a kick
            // along the aim.
            KickMeters.LoftMeter = Word(KickMeters.PowerMeter / 2 + 2048);
            StartSetPieceKick(taker, KICK_LOFTED);
          } else if (in.AxisX != 0) {
            if (Match.RestartCode == RestartForTeam(RESTART_GOAL_KICK, 1)) {
              TurnAimWithin(in.AxisX, 1536, 2560);
            } else {
              TurnAimWithin(in.AxisX, -512, 512);
            }
          }
        }
      } else if (IsTakerWaitOver() && IsSetPieceReady()) {
        StartSetPieceKick(taker, KICK_PASS);
      }
      // Placing him again on each tick is what moves him round the ball as the stick turns the
      // aim. The branches that start a pass or swing the meter leave before this.
      PlaceAtRunUp(taker);
      break;
    }
    default:
      if (ClipEndsThisTick(taker) && taker.queued_clip == 0) SetPlayerAnimation(taker, kClipWalk);
      break;
  }
}

void RunCornerTaker(PlayerRecord& taker) {
  const std::int32_t slot = SlotOf(taker);
  switch (taker.clip) {
    case kClipWalk:
      if (DistanceToBall(taker) > kArrivalReach) {
        TargetBall(taker);
      } else if (Match.BallPlaced == 0) {
        StartPickUp(taker);
        PlaceCornerTaker(taker);
      } else {
        // Arrived with the ball already placed: kicked at once.
        SetPlayerAnimation(taker, kClipLofted);
        if (slot < 0) FindRestartReceiver(taker, Restarts.RestartAim);
        Match.SetPieceCamera = 0;
        SetPieceTakers.SetPieceKickKind = KICK_LOFTED;
      }
      break;
    case kClipPickUp: StepPickUp(taker); break;
    case kClipCarry:
      if (CarryBallToSpot(taker, kClipReady)) {
        PlaceAtRunUp(taker);
        SetRunThroughPoint(taker);
      }
      break;
    case kClipReady: {
      FindRestartReceiver(taker, Restarts.RestartAim);
      UpdateSetPieceCamera(taker);
      if (Match.BallPlaced == 0) {
        SetPlayerAnimation(taker, kClipWalk);
        break;
      }
      // The ball is put back on the spot on each tick of the stand, so nothing that touched it can
      // shift it before the kick.
      LayBall(Match.RestartSpot);
      if (slot >= 0) {
        if (IsSetPieceReady()) {
          PlayerMovement.MarkedPassTarget = taker.partner;
          const ControlInput& in = CurrentControlInput(slot);
          if (in.Released & CONTROL_PASS) {
            StartSetPieceKick(taker, KICK_PASS);
          } else if (in.Held & CONTROL_SHOOT) {
            StartSetPieceKick(taker, KICK_LOFTED);
          } else if (in.Held & CONTROL_POWER) {
            PowerMeterOscillate(PowerStepFor(taker, slot));
          } else if (KickMeters.PowerMeter == kIdleMeter) {
            if (in.AxisX != 0) {
              // Each corner keeps its aim within a quarter of a right angle.
              static constexpr std::int16_t kRanges[4][2] = {
                  {-1536, -1024}, {1024, 1536}, {-1024, -512}, {512, 1024}};
              // The mask keeps the index inside the four rows. A range is 512 of the 4096 in a
              // full turn, 45 degrees: at corner 1 an aim of 1530 is not turned further by a step
              // of 10, since 1540 is beyond 1536.
              const std::int32_t corner = Match.CornerIndex & 3;
              TurnAimWithin(in.AxisX, kRanges[corner][0], kRanges[corner][1]);
            } else if (in.AxisZ != 0) {
              ResetRestartSpread();
            }
          } else {
            TakePowerAim(in);
            StartSetPieceKick(taker, KICK_SHOT);
            MatchTick.SetPieceCameraTimer = 0;
          }
        }
      } else if (IsSetPieceReady() && IsTakerWaitOver()) {
        // The corner taker's wait runs only while the set piece is ready.
        StartSetPieceKick(taker, KICK_PASS);
      }
      PlaceAtRunUp(taker);
      break;
    }
    default:
      if (ClipEndsThisTick(taker)) SetPlayerAnimation(taker, kClipWalk);
      break;
  }
}

void RunFreeKickTaker(PlayerRecord& taker) {
  CheckWallReady();
  // He is turned to his target on each tick before the state runs. In the ready state PlaceAtRunUp
  // turns him to the ball afterwards, and that facing is the one that lasts.
  FacePoint(taker, taker.target);
  const std::int32_t slot = SlotOf(taker);
  const bool camera_kept = Match.IncidentState == 0 && FirstControllerOfTeam(taker.team) >= 0;
  switch (taker.clip) {
    case kClipWalk:
      if (DistanceToBall(taker) > kArrivalReach) {
        TargetBall(taker);
      } else if (Match.BallPlaced == 0) {
        StartPickUp(taker);
        taker.target = Match.RestartSpot;
        Restarts.RestartAim = -1024;
        SetPieceTakers.SetPieceKickKind = KICK_LOFTED;
      } else {
        Match.SetPieceCamera = 0;
        // With the ball already placed, this walk is the approach begun by StartSpecialFreeKick.
        // That method could not start the kick's clip itself, so the stored kind chooses it here
        // on arrival.
        switch (SetPieceTakers.SetPieceKickKind) {
          case KICK_SHOT:
            SetPlayerAnimation(taker, kClipPenaltyShot);
            FindRestartReceiver(taker, Restarts.RestartAim);
            break;
          case KICK_CHIPPED_SHOT:
            SetPlayerAnimation(taker, kClipChipFreeKick);
            FindRestartReceiver(taker, Restarts.RestartAim);
            break;
          case KICK_SIDE_PASS: SetPlayerAnimation(taker, kClipSidePass); break;
          default:
            SetPlayerAnimation(taker, kClipPass);
            if (slot < 0) FindRestartReceiver(taker, Restarts.RestartAim);
            break;
        }
      }
      break;
    case kClipPickUp:
      StepPickUp(taker);
      if (camera_kept) Match.SetPieceCamera = 1;
      break;
    case kClipCarry:
      UpdateSetPieceCamera(taker);
      if (ArriveWithBall(taker, kClipReady)) {
        // The run-up lies on the far side of the ball from the wall.
        const WallGeometryRecord& wall = RestartPositions.WallGeometry;
        // The offsets are negated to point away from the wall: a wall at (1000, 0) from the ball
        // gives an aim of half a turn, so the taker stands on the -x side and kicks along +x.
        Restarts.RestartAim = Word(AngleOf(-wall.offset_x, -wall.offset_z));
        PlaceAtRunUp(taker);
        // The sign is the opposite of the one PlaceAtRunUp uses: a taker with foot flag 0 stands
        // at the aim - 384, and his target lies at the aim + 384, 64 from the ball.
        const std::int32_t side = FootFlag(taker) ? -kRunUpSideAngle : kRunUpSideAngle;
        taker.target = Along(BallPosition(), Restarts.RestartAim + side, 64);
      }
      if (camera_kept) Match.SetPieceCamera = 1;
      break;
    case kClipReady: {
      if (Match.IncidentState != 0) break;
      FindRestartReceiver(taker, Restarts.RestartAim);
      UpdateSetPieceCamera(taker);
      if (Match.BallPlaced) LayBall(Match.RestartSpot);
      if (slot >= 0) {
        if (IsSetPieceReady() && Match.WallReady) {
          PlayerMovement.MarkedPassTarget = taker.partner;
          Match.SetPieceCamera = 1;
          const ControlInput& in = CurrentControlInput(slot);
          // The stick turns the aim only while no meter is running, so charging a kick does not
          // swing the taker round. As long as the stick is held sideways with idle meters, the
          // meters are not run either and a press has to wait for the stick to be centred.
          const bool meters_idle = KickMeters.PowerMeter == kIdleMeter &&
                                   KickMeters.LoftMeter == kIdleMeter &&
                                   KickMeters.PassMeter == kIdleMeter;
          if (in.AxisX != 0 && meters_idle) {
            Restarts.RestartAim = Word(Restarts.RestartAim + in.AxisX / kAimStepDivisor);
          } else {
            std::int16_t clip = 0;
            std::int32_t go = 0;
            // The three meters share clip and go. A press is followed over many ticks inside them,
            // and the kick is started once, when go is set.
            RunPowerMeter(taker, in, &clip, &go, kClipPenaltyShot, kClipChipFreeKick);
            std::int16_t pass_clip = kClipPass;
            std::int32_t foot = 0;
            if (in.Held & CONTROL_AIM_LEFT) {
              pass_clip = kClipSidePass;
            } else if (in.Held & CONTROL_AIM_RIGHT) {
              pass_clip = kClipSidePass;
              foot = 1;
            }
            RunPassMeter(taker, in, &clip, &go, pass_clip, foot);
            RunLoftMeter(taker, in, &clip, &go, kClipLofted);
            if (go) StartHumanFreeKick(taker, clip);
          }
        }
      } else if (IsTakerWaitOver() && IsSetPieceReady()) {
        SetPieceTakers.SetPieceKickStarted = 1;
        // An indirect free kick is passed from any distance; a direct one is shot when the spot
        // lies within the shooting range of the taker's team.
        const bool shoot = IsDirectFreeKick() && IsInShootingRange(Match.RestartSpot, taker.team);
        StartSetPieceKick(taker, shoot ? KICK_SHOT : KICK_PASS);
        TargetBall(taker);
      }
      PlaceAtRunUp(taker);
      break;
    }
    default:
      if (ClipEndsThisTick(taker)) SetPlayerAnimation(taker, kClipWalk);
      break;
  }
}

void RunPenaltyTaker(PlayerRecord& taker) {
  const std::int32_t defending = taker.team == 0 ? 1 : 0;
  // In a shoot-out with a human on the taking team, control is given to the taker and the
  // defending keeper as long as the taker has no slot. Otherwise a human on the defending side
  // gets the keeper. The checks are repeated each tick and do nothing once the slots are right.
  if (Match.PeriodCode == PERIOD_SHOOT_OUT && FirstControllerOfTeam(taker.team) >= 0 &&
      SlotOf(taker) < 0) {
    GiveShootOutKeeperToController(defending);
    GiveShootOutTakerToController(taker.team, taker.index);
  } else if (PlayerRecord* keeper = KeeperOf(defending)) {
    if (FirstControllerOfTeam(defending) >= 0 && SlotOf(*keeper) < 0) HandSlotTo(defending, *keeper);
  }
  // Looked up after the hand-overs above, so a taker who has just been given to a human is treated
  // as one in the same tick.
  const std::int32_t slot = SlotOf(taker);
  switch (taker.clip) {
    case kClipWalk:
      // As at a free kick, the walk is used twice: first to fetch the ball, then, once the ball is
      // placed, as the run-up that ends in the shot.
      if (DistanceToBall(taker) > kArrivalReach) {
        TargetBall(taker);
      } else if (Match.BallPlaced) {
        StartTakerClip(taker, kClipPenaltyShot, nullptr);
        if (Match.PeriodCode == PERIOD_SHOOT_OUT) Match.ShootOutWaiting = 1;
        MatchTick.PenaltyKickTicks = 1;
        MatchTick.SetPieceCameraTimer = kCameraKeepTicks;
      } else {
        StartPickUp(taker);
        const std::int32_t x = Match.RestartCode == RESTART_PENALTY
                                   ? kPenaltySpotDepth
                                   : Pitch.PitchLength - kPenaltySpotDepth;
        taker.target = {Word(x), 0, Pitch.PitchCentreZ};
        SetPieceTakers.SetPieceKickKind = KICK_SHOT;
      }
      break;
    case kClipPickUp:
      // The wait is set again to 50 while the ball is picked up and carried, and is counted down
      // only in the stand. A computer taker therefore stands for at least 50 ticks before he may
      // shoot, two seconds at 25 ticks a second.
      Restarts.RestartWait = kWaitHeld;
      StepPickUp(taker);
      break;
    case kClipCarry:
      Restarts.RestartWait = kWaitHeld;
      if (CarryBallToSpot(taker, kClipPenaltyWalkBack)) {
        Restarts.RestartAim = Match.RestartCode == RESTART_PENALTY ? 0 : -2047;
        const Point3& ball = BallPosition();
        // He walks back to a point 512 from the ball on the side away from the goal, and 256 to
        // the side: with aim 0 that is (ball.x + 512, ball.z + 256).
        taker.target = {Word(ball.x + ((CosOf(Restarts.RestartAim, 4096) * 512) >> 12)), 0,
                        Word(ball.z - ((SinOf(Restarts.RestartAim, 4096) * 512) >> 12) + 256)};
      }
      break;
    case kClipPenaltyWalkBack:
      if (OctagonalDistance(taker.position, taker.target) <= kArrivalReach) {
        TargetBall(taker);
        SetPlayerAnimation(taker, kClipStand);
        Match.ClockStopped = 1;
        Match.KickFlag = 0;
      }
      break;
    case kClipPenaltySideStep:
      if (ClipEndsThisTick(taker)) {
        Restarts.RestartAim = Word(Restarts.RestartAim + (taker.mirrored ? 192 : -192));
        FacePartner(taker);
        SetPlayerAnimation(taker, kClipStand);
      }
      break;
    case kClipStand:
    case kClipReady: {
      if (Match.IncidentState != 0) break;
      if (NoSubstitutionPending()) Match.SetPieceCamera = 2;
      bool go = false;
      if (slot >= 0) {
        const ControlInput& in = CurrentControlInput(slot);
        if (in.Released & CONTROL_POWER) {
          TakePowerAim(in);
          // The human's power is a fixed 3072 at a penalty; the button just gives the signal, and
          // the camera heading at that moment gives the direction.
          KickMeters.PowerMeter = 3072;
          MatchTick.SetPieceCameraTimer = kCameraKeepTicks;
          go = true;
        }
      } else {
        go = IsTakerWaitOver() && IsSetPieceReady();
      }
      if (go) {
        SetPieceTakers.SetPieceKickStarted = 1;
        TargetBall(taker);
        // The go signal starts a walk, not the shot. He is placed 512 from the ball below, beyond
        // the arrival reach of 256, so the walk state first brings him to the ball and then starts
        // the shot clip.
        SetPlayerAnimation(taker, kClipWalk);
        Match.KickFlag = 0;
        SetPieceTakers.SetPieceKickKind = KICK_SHOT;
      }
      const std::int32_t side = FootFlag(taker) ? -kPenaltyRunUpSideAngle : kPenaltyRunUpSideAngle;
      taker.position = Along(BallPosition(), Restarts.RestartAim + side, kPenaltyRunUpDistance);
      taker.position.y = 0;
      taker.origin = taker.position;
      break;
    }
    default:
      if (ClipEndsThisTick(taker)) SetPlayerAnimation(taker, kClipWalk);
      break;
  }
}

void StartSetPieceKick(PlayerRecord& taker, std::int32_t kind) {
  TargetBall(taker);
  SetPieceTakers.SetPieceKickStarted = 1;
  if (SlotOf(taker) < 0) FindRestartReceiver(taker, Restarts.RestartAim);
  std::int16_t clip = kClipLongKickRun;
  // A shot has its own run. For other kinds the distance to the partner decides: nearer than 6144
  // gives the short run, while a farther partner or none gives the long one. A computer taker's
  // partner is therefore looked up just before, and a human keeps the one found in the ready
  // state.
  if (kind == KICK_SHOT) {
    clip = kClipShotKickRun;
  } else if (taker.partner && OctagonalDistance(taker.partner->position, taker.position) <
                                  kShortKickReach) {
    clip = kClipShortKickRun;
  }
  SetPlayerAnimation(taker, clip);
  Match.BallHolder = &taker;
  SetPieceTakers.SetPieceKickKind = Word(kind);
  Match.KickFlag = 0;
  Match.SetPieceCamera = 0;
}

void StartSpecialFreeKick(PlayerRecord& taker, std::int32_t kind) {
  TargetBall(taker);
  SetPieceTakers.SetPieceKickStarted = 1;
  SetPlayerAnimation(taker, kClipWalk);
  Match.KickFlag = 0;
  SetPieceTakers.SetPieceKickKind = Word(kind);
}

void StartTakerClip(PlayerRecord& taker, std::int32_t clip, std::int16_t* out) {
  if (out) *out = Word(clip);
  SetPlayerAnimation(taker, clip);
  HoldBall(taker);
}

// Stands the taker 256 from the ball, 384 to one side of the aim by his foot. With aim 0 and foot
// flag 0 he is about 213 further along x and 142 lower in z than the ball. The ball must already
// lie on its spot. The origin moves with the position so that a clip started next begins from
// here.
void PlaceAtRunUp(PlayerRecord& taker) {
  const std::uint16_t foot = FootFlag(taker);
  taker.mirrored = foot;
  const std::int32_t side = foot ? kRunUpSideAngle : -kRunUpSideAngle;
  const Point3 ball = BallPosition();
  taker.position = Along(ball, Restarts.RestartAim + side, kRunUpDistance);
  taker.position.y = 0;
  taker.origin = taker.position;
  FacePoint(taker, ball);
}

void SetRunThroughPoint(PlayerRecord& taker) {
  const std::int32_t side = FootFlag(taker) ? -kRunUpSideAngle : kRunUpSideAngle;
  // The angle has the other sign from PlaceAtRunUp and is taken backwards, which puts the point
  // past the ball: with aim 0 and foot flag 0 he stands at about (+213, -142) from it and runs to
  // about (-213, -142).
  taker.target = Behind(BallPosition(), Restarts.RestartAim + side, kRunUpDistance);
}

// Chooses the team-mate who faces most directly against the direction of the kick, among those at
// a fitting distance from the ball; where he stands relative to that direction is not tested. An
// aim of 0 means the taker's own facing, another aim is turned by half a circle. The result is
// also left in taker.partner, null when nobody fits, and in that case Kicks.PassTarget keeps its
// old point.
PlayerRecord* FindRestartReceiver(PlayerRecord& taker, std::int32_t aim) {
  std::int32_t dx = taker.facing_cos;
  std::int32_t dz = -taker.facing_sin;
  if (aim != 0) {
    dx = CosOf(aim + 2048, 4096);
    dz = SinOf(aim + 2048, 4096);
  }
  std::int32_t low = 2048;
  std::int32_t high = 20000;
  if (IsRestartOfEitherTeam(Match.RestartCode, RESTART_THROW_IN)) {
    low = 512;
    high = 9000;
  } else if (IsRestartOfEitherTeam(Match.RestartCode, RESTART_GOAL_KICK) ||
             IsRestartOfEitherTeam(Match.RestartCode, RESTART_KEEPER_BALL)) {
    high = 14000;
  }
  const std::int32_t first = taker.team == 0 ? 0 : Match.TeamBStart;
  PlayerRecord* best = nullptr;
  std::int32_t best_dot = 0;
  // The search starts one past the keeper. TeamBStart serves as the size of a team as well as the
  // start of the second one, so the upper bound is first + TeamBStart, held inside the record
  // array.
  for (std::int32_t i = first + 1; i < first + Match.TeamBStart && i < kMatchRecordCount; ++i) {
    PlayerRecord& mate = Match.MatchPlayers[i];
    if (i < 0 || &mate == &taker || !mate.active) continue;
    // While an incident runs only the fouling player, of the other side,
    // could qualify: there is no receiver then.
    if (Match.IncidentState != 0 && &mate != Match.FoulingPlayer) continue;
    if (mate.ball_distance <= low || mate.ball_distance >= high) continue;
    // The dot product is negative when the mate faces the kick. With a kick along (4096, 0) a mate
    // facing (-4096, 0) scores -16777216, and one facing sideways scores 0 and is not taken, since
    // the best starts at 0. On a tie the lower index stays.
    const std::int32_t dot = mate.facing_cos * dx - mate.facing_sin * dz;
    if (dot < best_dot) {
      best_dot = dot;
      best = &mate;
    }
  }
  taker.partner = best;
  if (best) Kicks.PassTarget = best->position;
  return best;
}

// Tells whether a computer taker may go, and changes state as it does: each call takes one from
// RestartWait while it is positive. It should be asked once a tick at most, or the wait runs out
// faster.
bool IsTakerWaitOver() {
  if (Restarts.RestartWait > 0) {
    --Restarts.RestartWait;
    return false;
  }
  if (Match.PeriodCode == PERIOD_SHOOT_OUT && NetGame.NetworkGame == 0 &&
      MatchPresentation.IsPhraseStreamPlaying()) {
    return false;
  }
  // The random number is drawn only once the wall is ready. At 4000 in 32768 the taker goes after
  // about eight further ticks on average, so his kicks do not fall at a fixed moment.
  return Match.WallReady != 0 && NextRandom() < kTakerWaitChance;
}

void UpdateSetPieceCamera(const PlayerRecord& taker) {
  if (!NoSubstitutionPending() || Match.IncidentState != 0) return;
  // A player with the value 1 is shown at once, one with another nonzero value only when the
  // restart delay has run out, and one with 0 not at all. During a substitution or an incident the
  // camera is left as it was.
  const bool shown = taker.human == 1 || (taker.human != 0 && Match.RestartDelay == 0);
  Match.SetPieceCamera = shown ? 1 : 0;
}

// The range is measured with the pitch's half width, not its half length:
// the game's shooting range reaches 9216 from the goal line.
bool IsInShootingRange(const Point3& point, std::int32_t side) {
  // Team 1 attacks the goal at PitchLength and team 0 the one at x = 0. Both tests are strict:
  // with a half width of 9216, team 0 shoots from x = 9215 but not from 9216.
  if (side == 1) return point.x > Pitch.PitchLength - Pitch.PitchCentreZ;
  return point.x < Pitch.PitchCentreZ;
}

bool SidesOfLine(const Point3& a, const Point3& b, const Point3& origin, const Point3& normal,
                 std::int32_t* out_a, std::int32_t* out_b) {
  const std::int32_t sa = SideOf(a, origin, normal);
  const std::int32_t sb = SideOf(b, origin, normal);
  if (out_a) *out_a = sa;
  if (out_b) *out_b = sb;
  // A point on the line counts with the positive side: sides 0 and 1 are not a crossing, -1 and 0
  // are.
  return (sa < 0) != (sb < 0);
}

// Sets the keeper's target to the destination, or to a point beside the goal when the straight
// walk would run through the net. It looks at one crossing only and expects to be called again as
// he moves, so a longer way round is made of several such targets.
void RouteAroundGoal(PlayerRecord& keeper, const Point3& destination) {
  keeper.target = destination;
  const std::int32_t cz = Pitch.PitchCentreZ;
  const std::int32_t band_low = cz - (kGoalHalfWidth + kGoalBandMargin);
  const std::int32_t band_high = cz + (kGoalHalfWidth + kGoalBandMargin);
  const Point3 from = keeper.position;
  const std::int32_t z_low = from.z < destination.z ? from.z : destination.z;
  const std::int32_t z_high = from.z < destination.z ? destination.z : from.z;
  // A walk wholly to one side of the goal's band, which is the goal's width plus 256 at each end,
  // cannot touch the net. With the centre at 9216 the band runs from 8026 to 10406.
  if (z_high < band_low || z_low > band_high) return;
  // Team 0 defends the goal at PitchLength; "out" is the side beyond it.
  const std::int32_t out = keeper.team == 0 ? 1 : -1;
  const std::int32_t goal_x = keeper.team == 0 ? Pitch.PitchLength : 0;
  if ((destination.x - goal_x) * out <= 0) return;
  const std::int32_t back_x = goal_x + out * kGoalDepth;
  const std::int32_t in_front = goal_x - out * kRouteClearance;
  const bool dest_high = destination.z >= cz;

  if (SidesOfLine(from, destination, {Word(back_x), 0, 0}, {1, 0, 0}, nullptr, nullptr)) {
    const std::int32_t z = ZAtX(from, destination, back_x);
    if (z >= band_low && z <= band_high) {
      // Example for team 0, with L the pitch length: from (L - 1000, centre) to (L + 800, centre +
      // 300) the back line at L + 460 is met at centre + 243, inside the band. Standing within the
      // goal's width, the keeper is sent to (L - 256, centre + 1190), in front of the line and
      // clear of the post. From outside that width he goes behind the net.
      keeper.target.z = Word(dest_high ? band_high : band_low);
      keeper.target.x = Word(std::abs(from.z - cz) <= kGoalHalfWidth
                                 ? in_front
                                 : back_x + out * kRouteClearance);
    }
    return;
  }
  const std::int32_t side_z = dest_high ? cz + kGoalHalfWidth : cz - kGoalHalfWidth;
  if (from.z == destination.z) return;
  if ((from.z - side_z) * (destination.z - side_z) > 0) return;
  // The walk does not cross the back of the net, so its side is tested next, on the side where the
  // destination lies. Equal z values were turned away above, so the walk does meet this line, and
  // it is a hit only between the goal line and the back.
  const std::int32_t x = XAtZ(from, destination, side_z);
  const std::int32_t x_low = goal_x < back_x ? goal_x : back_x;
  const std::int32_t x_high = goal_x < back_x ? back_x : goal_x;
  if (x < x_low || x > x_high) return;
  const bool outside_band = dest_high ? from.z > band_high : from.z < band_low;
  keeper.target.x = Word(outside_band ? destination.x : in_front);
}

// Throw-ins, kick-offs and the walk-out.

void RunThrowInTaker(PlayerRecord& taker) {
  Match.ClockStopped = 1;
  switch (taker.action_class) {
    case ACTION_IDLE: SetPlayerAnimation(taker, kClipWalk); break;
    case ACTION_RUN_TO_TARGET: {
      FacePoint(taker, taker.target);
      if (DistanceToBall(taker) > 255) {
        TargetBall(taker);
        break;
      }
      // His position is noted before the players are placed, and he is turned towards that point
      // after the clip has started.
      const Point3 former = taker.position;
      PlacePlayersForRestart();
      // The draw is below 32768, so the product shifted by 15 is 0, 1 or 2: 10922 gives 0, 10923
      // gives 1 and 32767 gives 2.
      const std::int32_t pick = (NextRandom() * 3) >> 15;
      StartTakerClip(taker, kThrowPickUpClips[pick], nullptr);
      FacePoint(taker, former);
      break;
    }
    case ACTION_CLASS_22:
      Match.SetPieceCamera = 1;
      FacePoint(taker, taker.target);
      if (ClipEndsThisTick(taker)) {
        PlacePlayersForRestart();
        // Set after the players are placed, so the carry that follows is bound for the restart
        // spot whatever the placing did to his target.
        taker.target = Match.RestartSpot;
      }
      break;
    case ACTION_OTHER: StepThrowing(taker); break;
    default: break;
  }
}

void FinishThrowClip(PlayerRecord& taker) { TakeIdleClipAtEnd(taker); }

void RunKickOffTaker(PlayerRecord& taker) {
  const bool still = AreComputerPlayersStill() != 0;
  if (still && IsSetPieceReady()) {
    // The whistle is tied to the camera's value of 1, which the next line clears, so it sounds
    // once and not on each tick of waiting.
    if (Match.SetPieceCamera == 1) MatchPresentation.QueueSoundEffect(kLongWhistle, 0);
    Match.SetPieceCamera = 0;
  }
  Match.ClockStopped = 1;
  if (taker.action_class == ACTION_IDLE) {
    Match.BallPlaced = 1;
    const std::int32_t slot = SlotOf(taker);
    bool kick = false;
    if (slot >= 0) {
      kick = IsSetPieceReady() && still && (CurrentControlInput(slot).Released & CONTROL_PASS);
    } else {
      // The stillness test comes first, so the wait does not run while computer players are still
      // moving into place.
      kick = still && IsTakerWaitOver() && IsSetPieceReady();
    }
    if (kick) {
      SetPlayerAnimation(taker, kClipPass);
      FindRestartReceiver(taker, 0);
      HoldBall(taker);
      SetPieceTakers.SetPieceKickKind = KICK_OFF_TAP;
    } else if (slot < 0) {
      TakeIdleClipAtEnd(taker);
    }
  } else if (WalksToTarget(taker)) {
    FacePoint(taker, taker.target);
    if (OctagonalDistance(taker.position, taker.target) <= kArrivalReach)
      SetPlayerAnimation(taker, ChooseIdleAnimation(taker));
  }
  PlayerRecord* partner = Match.RestartPlayers[0];
  if (!partner) return;
  if (partner->action_class == ACTION_IDLE) {
    TakeIdleClipAtEnd(*partner);
  } else if (WalksToTarget(*partner)) {
    const Point3 ball = BallPosition();
    const std::int32_t ahead = Match.RestartCode == RESTART_KICK_OFF ? kPartnerAhead : -kPartnerAhead;
    partner->target = {Word(ball.x + ahead), 0, Word(ball.z + kPartnerSide)};
    if (DistanceToBall(*partner) <= kArrivalReach) {
      SetPlayerAnimation(*partner, ChooseIdleAnimation(*partner));
      partner->position = partner->target;
      partner->origin = partner->position;
    }
  }
}

void RunMatchStartWalk(PlayerRecord& taker) {
  Match.SetPieceCamera = 1;
  const bool on_pitch = taker.position.z > 0 && taker.position.z < Pitch.PitchWidth;
  if (on_pitch || CurrentSettings().Stadium == kStadiumWithoutTunnelWalk) {
    taker.target = taker.kick_off;
  } else {
    // Off the pitch the target is set ten tunnel steps ahead of wherever he is now, so it moves on
    // with him and keeps him walking. Once his z is inside the pitch the target becomes his
    // kick-off place.
    const std::int32_t steps = (Match.PeriodCode & 1) ? kTunnelWalkSteps : -kTunnelWalkSteps;
    taker.target = {Word(taker.position.x + steps * Stadium.TunnelStep[0]), 0,
                    Word(taker.position.z + steps * Stadium.TunnelStep[1])};
  }
  if (OctagonalDistance(taker.position, taker.target) <= kWalkOutReach ||
      MatchCamera.RestartCameraTime >= kIntroCameraDone) {
    SkipWalkOut();
  }
}

void TurnFacingTowards(PlayerRecord& taker, std::int32_t delta, std::int32_t max,
                       std::int32_t min) {
  // The stored sine is negated to get the angle back. The limits are applied before the wrap, so
  // they must be given on the same scale as the sum, and a step past a limit stops on it: 1650 +
  // 64 gives 1664 with that maximum.
  std::int32_t a = AngleOf(taker.facing_cos, -taker.facing_sin) + delta;
  if (a < min) a = min;
  if (a > max) a = max;
  if (a > 2048) a -= 4096;
  if (a < -2048) a += 4096;
  FaceAngle(taker, a);
}

// Starts a side-step and returns 1, or returns 0 and changes nothing when the goal line on that
// side is within 768. The direction is the stick's: a positive value leads to the far goal on the
// low-z touchline and to the goal at x = 0 on the other one.
std::int32_t MoveThrowerAlongLine(PlayerRecord& taker, std::int32_t direction) {
  const bool near_touchline = taker.position.z < Pitch.PitchCentreZ;
  const bool towards_far_goal = near_touchline ? direction > 0 : direction < 0;
  const std::int32_t goal_x = towards_far_goal ? Pitch.PitchLength : 0;
  if (std::abs(goal_x - taker.position.x) <= kSideStepGoalLineGap) return 0;
  const std::int32_t z = near_touchline ? kSideStepInfield : Pitch.PitchWidth - kSideStepInfield;
  const Point3 point = {taker.position.x, 0, Word(z)};
  // He turns to a point straight infield before the step, so the clip's own sideways motion
  // carries him along the line. The new point is worked out by EndThrowerSideStep when the clip
  // ends.
  FacePoint(taker, point);
  taker.target = point;
  SetPlayerAnimation(taker, kClipThrowerSideStep);
  taker.mirrored = direction > 0 ? 1 : 0;
  MatchPresentation.SayRepeatRemark();
  return 1;
}

void StartThrowIn(PlayerRecord& taker) {
  SetPlayerAnimation(taker, kClipThrowHold);
  Match.BallPlaced = 1;
  Match.ClockStopped = 1;
  FindRestartReceiver(taker, 0);
  // The thrower is put exactly on his target, which must hold the throwing point on entry: the
  // restart spot after the carry, or the end of a side-step. The receiver has been looked up with
  // the facing he had before, and he is turned to him, or straight infield if there is none.
  taker.position = taker.target;
  taker.origin = taker.position;
  const bool near_touchline = taker.position.z < Pitch.PitchCentreZ;
  if (taker.partner) {
    FacePoint(taker, taker.partner->position);
  } else {
    FacePoint(taker, {taker.position.x, 0, Pitch.PitchCentreZ});
  }
  Restarts.RestartAim = near_touchline ? 1024 : -1024;
}

void DecideComputerThrow(PlayerRecord& taker) {
  FacePartner(taker);
  if (IsTakerWaitOver() && IsSetPieceReady()) {
    Match.SetPieceCamera = 0;
    // About one throw in four, 8000 in 32768, begins with the wind-up. That clip starts the short
    // throw itself when it ends and sets SetPieceKickStarted then, which is why the flag is not
    // set here.
    if (NextRandom() < kThrowWindUpChance) {
      SetPlayerAnimation(taker, kClipThrowWindUp);
    } else {
      SetPlayerAnimation(taker, kClipShortThrow);
      SetPieceTakers.SetPieceKickStarted = 1;
    }
  }
  // The computer never throws long.
  SetPieceTakers.LongThrow = 0;
}
