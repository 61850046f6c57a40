/*
 * Picks the clip a goalkeeper plays each tick and carries out what the clip does to the ball:
 * saves, pick-ups, kick-outs and smothers. ChooseGoalkeeperAction branches on the action class of
 * the current clip; a step function acts at the clip's contact time and names the next clip, and
 * StartChosenClip then starts it or lets the current one loop. Possession is read from
 * Match.KickFlag together with Match.BallHolder, and KeeperHoldTicks limits how long the ball is
 * kept. Kicks.PassTarget, the keeper's partner and the kick meters carry the aim and strength from
 * the tick of the decision to the later tick of release. Many choices use up random draws, so the
 * order of calls affects everything drawn after them.
 */
#include "match/keeper_decisions.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_decisions.h"
#include "match/ball_reception.h"
#include "match/clip_choice.h"
#include "match/contact_tuning.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/human_control.h"
#include "match/keeper_save_choice.h"
#include "match/keeper_saves.h"
#include "match/kick_direction.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/match_tick.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/session_words.h"
#include "match/set_piece_takers.h"
#include "match/tackles.h"
#include "records/match_settings.h"

namespace {

// Any negative choice means that no clip was picked, and StartChosenClip then stays with the
// current one.
constexpr std::int16_t kNoClip = -1;
// Marks a meter that nobody is charging. For a human keeper, any other value once the button is up
// means that the charge has ended and the kick is due.
constexpr std::int32_t kIdleMeter = -1;
constexpr std::int32_t kEvenOdds = 16384;
// One run of the clip clock. It must stay a power of two, because the clock is wrapped by masking
// with this value less one.
constexpr std::int32_t kFullCycle = 4096;

// The keeper's clips, by what they show.
constexpr std::int16_t kSmotherClip = 2;
constexpr std::int16_t kShootOutWinnerClip = 12;
constexpr std::int16_t kSmotherGetUpClip = 19;
constexpr std::int16_t kCatchVolleyClip = 20;
constexpr std::int16_t kFeetKickClip = 22;
constexpr std::int16_t kFallClip = 23;
constexpr std::int16_t kGetUpClip = 27;
constexpr std::int16_t kRiseClip = 28;
constexpr std::int16_t kForcedKickOutClip = 29;
constexpr std::int16_t kHandKickClip = 33;
constexpr std::int16_t kRollClip = 40;
constexpr std::int16_t kRunClip = 41;
constexpr std::int16_t kGetUpHoldingClip = 58;
constexpr std::int16_t kGetUpEmptyClip = 59;
constexpr std::int16_t kThrowClip = 61;
constexpr std::int16_t kWalkClip = 64;
constexpr std::int16_t kBackPedalClip = 67;
constexpr std::int16_t kShootOutLoserClip = 76;
constexpr std::int16_t kHoldLowClip = 113;
constexpr std::int16_t kHoldHighClip = 114;
// The wind-up never releases the ball itself. KickOutStep lets it play out and then moves on to
// the wind-up kick, which does.
constexpr std::int16_t kWindUpClip = 116;
constexpr std::int16_t kWindUpKickClip = 117;
constexpr std::int16_t kSideStepClip = 119;
constexpr std::int16_t kHoldLookClip = 120;
constexpr std::int16_t kHoldWaitClip = 121;
constexpr std::int16_t kStanceClip = 126;
constexpr std::int16_t kKnockedDownClip = 128;
// The numbers have gaps, while the check for a clip already playing uses the whole range from
// first to last.
constexpr std::int16_t kAfterGoalClips[] = {145, 147, 150};
constexpr std::int16_t kAfterGoalFirst = 145;
constexpr std::int16_t kAfterGoalLast = 150;

// How long a keeper keeps the ball before he must let it go.
constexpr std::int32_t kComputerHoldSeconds = 8;
// Turned into ticks with TickRate and compared strictly: at 50 ticks a second, the ball is forced
// out from tick 501 on.
constexpr std::int32_t kHumanHoldSeconds = 10;

// The kick-out's choice by the distance to the pass target.
constexpr std::int32_t kRollReach = 4608;
// Below 4608 the keeper rolls the ball, from 4608 to 7679 he throws it, and from 7680 up he kicks
// it.
constexpr std::int32_t kThrowReach = 7680;

// A human keeper turns his aim by the stick within these ranges: team 0's
// keeper ball faces x = 0 (2048), team 1's x = PitchLength (0).
constexpr std::int32_t kAimStepDivisor = 128;
// Angles run 4096 to the turn, so the range is 45 degrees to either side of 2048.
constexpr std::int32_t kTeam0AimLow = 1536;
constexpr std::int32_t kTeam0AimHigh = 2560;
// Negative and not wrapped to 3584, so that the range across angle 0 can be tested with two plain
// comparisons.
constexpr std::int32_t kTeam1AimLow = -512;
constexpr std::int32_t kTeam1AimHigh = 512;

constexpr std::int32_t kPowerStep = 300;
// The keeper's shooting value is taken off this, so a better kicker gets a slower meter: 100 gives
// a step of 456, and 256 gives the ordinary 300.
constexpr std::int32_t kFastPowerStepBase = 556;

constexpr std::int32_t kKeeperCrowd = 14;
constexpr std::int32_t kCrowdFade = 3;

// The computer's chance (of 32768) to look for a long kick-out first, by
// the team's tactic switch word.
constexpr std::int32_t kKickOutChance = 16000;
constexpr std::int32_t kKickOutChanceSwitch0 = 24000;
constexpr std::int32_t kKickOutChanceSwitch1 = 8000;

// Reach of the hands at a pick-up or catch, and of the smother's push.
constexpr std::int32_t kHandsReach = 1024;
constexpr std::int32_t kSmotherDamping = 12;
// Added to the keeper's own speed, and then multiplied by a direction scaled down to at most 64.
constexpr std::int32_t kSmotherPushSpeed = 96;

bool InShootOut() { return Match.PeriodCode == PERIOD_SHOOT_OUT; }

// Falls back to the default when the session's rate is zero or negative, since the holding limits
// would otherwise shrink to nothing.
std::int32_t TickRate() {
  return MatchSession.MatchTickRate > 0 ? MatchSession.MatchTickRate : kDefaultMatchTickRate;
}

// Both tests are needed. A release sets KickFlag to 0 but leaves BallHolder pointing at the
// keeper, so the pointer alone would still name him.
bool HoldsBall(const PlayerRecord& keeper) {
  return Match.KickFlag != 0 && Match.BallHolder == &keeper;
}

// The same three classes that ChooseGoalkeeperAction sends to DiveStep. DiveStep slows these clips
// itself, so StartChosenClip must not give them a running speed.
bool IsDiveClass(std::int32_t cls) {
  return IsOneOf(cls, ACTION_KICK_FROM_START, ACTION_CLASS_15, ACTION_CLASS_21);
}

const AnimationClip& RecordOf(const PlayerRecord& player) {
  return player.clip_record ? *player.clip_record : ClipRecordFor(player.clip);
}

// A zero in either coordinate counts as no target, which is what clearing PassTarget to {} relies
// on.
bool HasPassTargetPoint(const Point3& point) { return point.x != 0 && point.z != 0; }

bool SamePlace(const Point3& a, const Point3& b) { return a.x == b.x && a.z == b.z; }

// One draw: below even odds the first clip.
std::int16_t AtEvenOdds(std::int16_t first, std::int16_t second) {
  return NextRandom() < kEvenOdds ? first : second;
}

// The team is checked first because it is used as an index into a table of two sides.
bool TeamSubstituting(std::int32_t team) {
  return IsTeam(team) && Match.SubstitutionState[team] > 1;
}

void StopKeeper(PlayerRecord& keeper) {
  keeper.velocity.x = 0;
  keeper.velocity.z = 0;
}

std::int32_t PowerStepFor(const PlayerRecord& keeper, std::int32_t slot) {
  return ControllerHasOption(slot, CONTROL_OPTION_FAST_POWER_METER)
             ? kFastPowerStepBase - keeper.shooting
             : kPowerStep;
}

std::int32_t KickOutChance(std::int32_t team) {
  if (!IsTeam(team)) return kKickOutChance;
  switch (CurrentSettings().TacticSwitch[team]) {
    case 0: return kKickOutChanceSwitch0;
    case 1: return kKickOutChanceSwitch1;
    default: return kKickOutChance;
  }
}

// The keeper's first meter when a kick-out leaves his hands at once.
void ChargePowerMeter() {
  // Fills an idle meter with 3560 to 4071. A meter the player has already charged is left as it
  // is.
  if (KickMeters.PowerMeter == kIdleMeter) KickMeters.PowerMeter = (NextRandom() & 511) + 3560;
}

// The meters of a kick from the hands blend what the player gave them with
// a random part.
void BlendKickMeters() {
  // With the meter at 3000 this gives 1500 + 2048 plus 0 to 511, so 3548 to 4059. An idle -1
  // halves to 0 and gives 2048 to 2559. The power draw comes before the pass draw.
  KickMeters.PowerMeter = (NextRandom() & 511) + KickMeters.PowerMeter / 2 + 2048;
  KickMeters.PassMeter = Word((NextRandom() & 511) + KickMeters.PassMeter / 2 + 2048);
}

// A keeper who took the ball at his feet facing his own goal line turns to
// face the pitch before he kicks it.
void TurnFromOwnGoalLine(PlayerRecord& keeper) {
  // Team 0 attacks towards x = 0, so its own goal line lies towards +x; for team 1 it is the other
  // way round. A keeper facing straight along the line is not turned.
  const bool faces_own_line = keeper.team == 0 ? keeper.facing_cos > 0 : keeper.facing_cos < 0;
  if (!faces_own_line) return;
  const std::int32_t out = keeper.team == 0 ? -4096 : 4096;
  // The point lies 4096 up the pitch, and its z follows his present facing. The turn therefore
  // reverses his direction along x and keeps his lean to the side.
  const Point3 point = {Word(keeper.position.x + out), 0,
                        Word(keeper.position.z - keeper.facing_sin)};
  FacePoint(keeper, point);
}

// Charge fills the power meter if it is idle, Blend mixes both meters with chance, and None leaves
// them untouched.
enum class MeterPrep : std::uint8_t { None, Charge, Blend };

// The kick-out clips: what comes before the kick and the kick's power.
struct KickOutRow {
  ClipSet clips;
  bool crowd;
  bool from_feet;  // turns from his goal line; partner and pass target cleared
  MeterPrep prep;
  std::int32_t power;
  std::int32_t power_spread;  // (draw & spread) off the power; 0 = no draw
  bool meter_idle_after;
};

// The spread is used as a bit mask, so it has to be one less than a power of two. A row of 682
// with 31 kicks at 651 to 682, and the roll, with 250 and 127, at 123 to 250.
constexpr KickOutRow kKickOutRows[] = {
    {{kFeetKickClip}, true, true, MeterPrep::Charge, 682, 31, true},
    {{kForcedKickOutClip}, true, false, MeterPrep::Charge, 682, 31, true},
    {{kHandKickClip, kWindUpKickClip}, false, false, MeterPrep::Blend, 682, 31, false},
    {{kRollClip}, false, false, MeterPrep::None, 250, 127, false},
    {{49}, true, false, MeterPrep::None, 682, 0, false},
    {{kThrowClip}, false, false, MeterPrep::None, 250, 31, false},
};

// A null result is normal and means that the clip has no kick of its own. ReleaseKickOut then just
// lets go of the ball.
const KickOutRow* KickOutRowFor(std::int32_t clip) {
  for (const KickOutRow& row : kKickOutRows) {
    if (row.clips.Has(clip)) return &row;
  }
  return nullptr;
}

// The release of a kick-out clip at its contact; any other clip of the
// class lets the ball go there too.
void ReleaseKickOut(PlayerRecord& keeper) {
  if (const KickOutRow* row = KickOutRowFor(keeper.clip)) {
    if (row->crowd) MatchPresentation.PlayCrowdReaction(kKeeperCrowd, 0, 0, kCrowdFade);
    if (row->from_feet) TurnFromOwnGoalLine(keeper);
    if (row->prep == MeterPrep::Charge) ChargePowerMeter();
    if (row->prep == MeterPrep::Blend) BlendKickMeters();
    // Cleared ahead of PassToTarget, so a ball kicked from the feet goes out with no partner and
    // no target point left over from an earlier search.
    if (row->from_feet) {
      keeper.partner = nullptr;
      Kicks.PassTarget = {};
    }
    const std::int32_t power =
        row->power_spread != 0 ? row->power - (NextRandom() & row->power_spread) : row->power;
    PassToTarget(keeper, power, 1);
    if (row->meter_idle_after) KickMeters.PowerMeter = kIdleMeter;
    ResetKickMeters();
  }
  // A keeper's ball counts as a restart, so letting it go is what brings back open play and sets
  // the clock running.
  if (IsRestartOfEitherTeam(Match.RestartCode, RESTART_KEEPER_BALL)) {
    Match.ClockStopped = 0;
    Match.RestartCode = RESTART_NONE;
    Match.TicksSinceRestart = 0;
  }
  Match.KickFlag = 0;
  // The contact test in KickOutStep stays true for the rest of the clip; this flag stops a second
  // release.
  keeper.contact_done = 1;
}

// A computer keeper holding the ball kicks it out once he has held it long
// enough and his clip ends; until then his clip runs on.
std::int16_t ComputerKeeperWithBall(PlayerRecord& keeper) {
  // The comparison is strict. ChooseKeeperRestartClip may set the count exactly to this limit, and
  // one more counted tick then lets him kick. In a shoot-out this path never kicks the ball out.
  if (KeeperDecisions.KeeperHoldTicks <= TickRate() * kComputerHoldSeconds || InShootOut() ||
      !ClipEndsThisTick(keeper)) {
    return keeper.clip;
  }
  // Searches only if he lacks a partner or a target point, so a mate already found is kept.
  if (!(keeper.partner && HasPassTargetPoint(Kicks.PassTarget))) {
    // Leaves out the long search on a high draw. With tactic word 0 it runs in about 73 of 100
    // cases, with word 1 in about 24, and otherwise in about 49.
    if (NextRandom() < KickOutChance(keeper.team)) {
      FindBestTarget(keeper, 2896, 2896, 15360, 1, 1536);
    }
    // The shorter search replaces the long one only when it finds a mate.
    PlayerRecord* const long_partner = keeper.partner;
    // Copied by value because the second search may overwrite the global target. Partner and point
    // must be put back together, or the kick would aim at one mate's place with another as
    // partner.
    const Point3 long_target = Kicks.PassTarget;
    // Reaches between 9217 and 13312, less than the 15360 of the long search.
    const std::int32_t reach = 13312 - (NextRandom() & 4095);
    FindBestTarget(keeper, 2896, 2896, reach, 2, 1536);
    if (!keeper.partner) {
      keeper.partner = long_partner;
      Kicks.PassTarget = long_target;
    }
  }
  // Forced, so the clip is always 29 whatever the distance. The search still matters, as that
  // clip's row keeps the partner and PassTarget for the release.
  return ChooseKickOutClip(keeper, Kicks.PassTarget, nullptr, 1);
}

// Aim turned by the stick; a step that leaves the range is undone.
void TurnAimWithin(std::int32_t axis_x, std::int32_t low, std::int32_t high) {
  // The division drops small deflections: below 128 the stick does not turn the aim at all. A step
  // too far is not cut to the limit, so with a high end of 2560, 2550 plus 20 stays at 2550.
  const std::int32_t aim = Restarts.RestartAim + axis_x / kAimStepDivisor;
  if (aim >= low && aim <= high) Restarts.RestartAim = Word(aim);
}

// A human keeper holding the ball: aim with the stick, pass, kick or charge
// the power meter; after ten seconds the ball goes anyway.
std::int16_t HumanKeeperWithBall(PlayerRecord& keeper, std::int32_t slot) {
  Match.RestartSpot = keeper.position;
  // Checked before the buttons, so a press that comes after the limit has no say in the kick.
  if (KeeperDecisions.KeeperHoldTicks > TickRate() * kHumanHoldSeconds) {
    return ChooseKickOutClip(keeper, Kicks.PassTarget, nullptr, 1);
  }
  PlayerMovement.MarkedPassTarget = keeper.partner;
  Match.SetPieceCamera = 1;
  const ControlInput& input = CurrentControlInput(slot);
  std::int16_t clip = keeper.clip;
  // Comes first, so pass and shoot are ignored while power is held. After that, a meter that is no
  // longer idle leads straight to the kick in the last branch.
  if (input.Held & CONTROL_POWER) {
    PowerMeterOscillate(PowerStepFor(keeper, slot));
  } else if (KickMeters.PowerMeter == kIdleMeter) {
    if (input.Released & CONTROL_PASS) {
      // Not forced, so the distance to the target picks a roll, a throw or a kick.
      clip = ChooseKickOutClip(keeper, Kicks.PassTarget, nullptr, 0);
    } else if (input.Released & CONTROL_SHOOT) {
      KickMeters.LoftMeter = 2048;
      clip = AtEvenOdds(kWindUpClip, kHandKickClip);
    } else if (Match.RestartCode == RESTART_KEEPER_BALL) {
      // This code is team 0's keeper ball. Team 1's has its own code and falls through to the
      // other range.
      TurnAimWithin(input.AxisX, kTeam0AimLow, kTeam0AimHigh);
    } else {
      TurnAimWithin(input.AxisX, kTeam1AimLow, kTeam1AimHigh);
    }
  } else {
    // The meter was let go: the kick goes with the power it stopped at.
    clip = kForcedKickOutClip;
  }
  // Facing is rewritten from the aim on every tick that gets this far, so he turns with the stick
  // and leaves in the aimed direction even on the tick a kick is chosen.
  keeper.facing_cos = Word(CosOf(Restarts.RestartAim, 4096));
  keeper.facing_sin = Word(SinOf(Restarts.RestartAim, 4096));
  if (PlayerMovement.MarkedPassTarget) keeper.target = PlayerMovement.MarkedPassTarget->position;
  return clip;
}

// The delay replaces skip_frames only together with a chosen save. If there is none, the caller's
// value survives.
std::int16_t ChooseSaveClip(PlayerRecord& keeper, std::int32_t& skip_frames) {
  std::int32_t delay = 0;
  const std::int16_t clip = ChooseSave(keeper, &delay);
  if (clip >= 0 && delay > 0) skip_frames = delay;
  return clip;
}

// The keeper without the ball: an interception, a save, a plan he follows,
// or the fallback.
std::int16_t ChooseLooseBallClip(PlayerRecord& keeper, std::int32_t& skip_frames,
                                 std::int32_t may_intercept, std::int32_t ticks_ahead,
                                 std::int32_t prediction_index) {
  // While the penalty timer runs, a keeper may act only until he has committed himself. Without
  // the timer he always may.
  const bool may_act = Match.PenaltyTimer == 0 ||
                       (IsTeam(keeper.team) && KeeperDecisions.KeeperCommitted[keeper.team] == 0);
  // An active plan rules out a second interception, but if he may go for the ball a save can still
  // break in.
  const bool plan_active = keeper.plan_clip != 0;
  const bool may_go_for_it = Match.RestartCode == RESTART_NONE && may_act && may_intercept != 0 &&
                             !IsOneOf(keeper.action_class, ACTION_KICK_AT_FEET,
                                      ACTION_KICK_FROM_START, ACTION_CLASS_15, ACTION_CLASS_21) &&
                             prediction_index != kNoPrediction;
  std::int16_t clip = kNoClip;
  if (may_go_for_it) {
    if (!plan_active) {
      // Zero counts as no interception here, unlike the save choice below, where 0 would be a
      // valid clip.
      const std::int16_t planned = TryKeeperInterception(keeper, ticks_ahead, prediction_index);
      if (planned > 0) clip = planned;
    }
    if (clip < 0 && Match.KickFlag == 0) clip = ChooseSaveClip(keeper, skip_frames);
  } else if (!plan_active) {
    // Without a usable prediction or leave to intercept, he can still react with a save as long as
    // the ball is loose and he may act.
    if (Match.KickFlag == 0 && may_act) clip = ChooseSaveClip(keeper, skip_frames);
  } else if (Match.KickFlag == 0) {
    // The plan queues the clips of its run and of its contact.
    skip_frames = StepInterceptPlan(keeper);
    return keeper.clip;
  }
  // Reached when nothing above gave a clip, including the case where someone holds the ball while
  // a plan is active.
  if (clip < 0) ChooseKeeperNextClip(keeper, may_act ? 1 : 0, &clip);
  return clip;
}

// The kick-out class: the release at the contact, and what follows the clip.
std::int16_t KickOutStep(PlayerRecord& keeper) {
  // At or past the contact time, not equal to it, because the clock moves in steps and can jump
  // over the exact value. The wind-up is kept out, or the ball would drop before the kick.
  if (HoldsBall(keeper) && keeper.clip_clock >= RecordOf(keeper).contact_time &&
      keeper.contact_done == 0 && keeper.clip != kWindUpClip) {
    ReleaseKickOut(keeper);
  }
  if (!ClipEndsThisTick(keeper)) return keeper.clip;
  // ChooseKeeperRestartClip answers a wind-up with the wind-up kick before it looks at anything
  // else, which is what links the two clips.
  if (keeper.clip == kWindUpClip) return ChooseKeeperRestartClip(keeper);
  return ChooseKeeperMoveClip(keeper, Ball.BallState.position);
}

// Dives and saves: the ball in the hands, or the contact test each tick.
std::int16_t DiveStep(PlayerRecord& keeper, std::uint16_t& foot) {
  // With the ball in his hands the contact test is skipped. The ball is placed at him again on
  // every tick until the clip ends.
  if (HoldsBall(keeper)) {
    if (ClipEndsThisTick(keeper)) return ChooseReleaseClip(keeper, &foot);
    GetBallOffsetFromFoot(keeper, 1);
    return keeper.clip;
  }
  // Halved on each tick without the ball, so a dive dies out quickly: 800, 400, 200. The integer
  // division brings it to exactly 0.
  keeper.velocity.x = Word(keeper.velocity.x / 2);
  keeper.velocity.y = Word(keeper.velocity.y / 2);
  keeper.velocity.z = Word(keeper.velocity.z / 2);
  const std::int32_t contact = KeeperContactTest(keeper);
  if (contact == 0) {
    if (ClipEndsThisTick(keeper)) return ChooseReleaseClip(keeper, &foot);
    return keeper.clip;
  }
  // Only this class can hold on to the ball: contact 1 takes it and contact 2 just touches it. The
  // other dive classes touch it on any contact.
  if (keeper.action_class == ACTION_KICK_FROM_START) {
    if (contact == 1) {
      KeeperTakesBall(keeper);
      keeper.plan_run_ticks = 0;
    } else if (contact == 2) {
      KeeperTouchesBall(keeper);
      keeper.plan_run_ticks = 1;
    }
  } else {
    KeeperTouchesBall(keeper);
  }
  return keeper.clip;
}

// The gathering clips end with the open-play choice of a player at the ball.
std::int16_t AfterGathering(PlayerRecord& keeper) {
  // The pass has arrived, so he must not stay marked as the player it is meant for.
  if (Match.PassReceiver == &keeper) Match.PassReceiver = nullptr;
  if (keeper.clip == kCatchVolleyClip) return kRiseClip;
  return ChooseOpenPlayAction(keeper);
}

std::int16_t PickUpStep(PlayerRecord& keeper) {
  keeper.mirrored = 0;
  // There is no upper limit, so a ball that comes within reach after the contact time can still be
  // picked up until the clip ends.
  if (keeper.clip_clock >= RecordOf(keeper).contact_time) {
    keeper.plan_clip = 0;
    if (Match.KickFlag == 0 && keeper.ball_distance < kHandsReach) {
      StopBall();
      GetBallOffsetFromFoot(keeper, 1);
      StopKeeper(keeper);
    }
  }
  if (!ClipEndsThisTick(keeper)) return keeper.clip;
  if (Match.PassReceiver == &keeper) Match.PassReceiver = nullptr;
  return ChooseOpenPlayAction(keeper);
}

std::int16_t CatchStep(PlayerRecord& keeper) {
  keeper.mirrored = 0;
  const std::int32_t contact = RecordOf(keeper).contact_time;
  // A window one clock step wide, so the catch is tried on a single tick. With contact at 2000 and
  // a step of 100, clocks 2000 to 2099 pass, and a clock going from 1950 to 2050 hits it once.
  if (keeper.clip_clock >= contact && keeper.clip_clock < contact + keeper.clock_step) {
    keeper.plan_clip = 0;
    if (Match.KickFlag == 0 && keeper.ball_distance < kHandsReach) {
      MakeContactKick(keeper);
      // Written after the contact kick, so that possession ends up with the keeper whatever the
      // kick did to these fields.
      Match.BallHolder = &keeper;
      Match.KickFlag = Word(keeper.team + 1);
      Match.PossessionTeam = Word(keeper.team);
      ResetKickMeters();
      StopKeeper(keeper);
    }
  }
  if (!ClipEndsThisTick(keeper)) return keeper.clip;
  return AfterGathering(keeper);
}

// The keeper holding the ball at a restart gets up and goes on.
std::int16_t HoldingAtRestartStep(PlayerRecord& keeper) {
  // Waits until the next step would go past the full cycle. The holding count starts again from
  // zero at that point, not when the clip begins.
  if (keeper.clip_clock + keeper.clock_step <= kFullCycle) return keeper.clip;
  KeeperDecisions.KeeperHoldTicks = 0;
  const std::int16_t code = Match.RestartCode;
  if (IsRestartOfEitherTeam(code, RESTART_GOAL_KICK)) {
    // The taker of a goal kick runs to the ball. If he is already winding up, he goes on to the
    // kick instead.
    if (Match.RestartTaker == &keeper && keeper.clip != kWindUpClip) return kRunClip;
    return ChooseKeeperRestartClip(keeper);
  }
  if (IsRestartOfEitherTeam(code, RESTART_AFTER_GOAL) ||
      IsRestartOfEitherTeam(code, RESTART_KEEPER_BALL)) {
    return ChooseKeeperRestartClip(keeper);
  }
  if (InShootOut() && Match.PenaltyTimer != 0) return ChooseKeeperRestartClip(keeper);
  return ChooseKeeperMoveClip(keeper, Ball.BallState.position);
}

// Falls lead on in fixed steps: clip 23 to the rise, 28, and clip 128 to the get-up, 27.
std::int16_t FallStep(PlayerRecord& keeper) {
  if (!ClipEndsThisTick(keeper)) return keeper.clip;
  if (keeper.clip == kFallClip) return kRiseClip;
  if (keeper.clip == kKnockedDownClip) return kGetUpClip;
  // Any other fall ends as a keeper's idle moment does, rather than
  // playing on for ever.
  std::int16_t clip = keeper.clip;
  ChooseKeeperNextClip(keeper, 1, &clip);
  return clip;
}

void StartChosenClip(PlayerRecord& keeper, std::int16_t chosen, std::int32_t skip_frames,
                     std::uint16_t foot) {
  if (chosen < 0) chosen = keeper.clip;
  // The same clip with nothing queued is looped, not restarted. Masking keeps the overshoot, so
  // 4196 becomes 100 and the motion stays even.
  if (keeper.queued_clip == 0 && chosen == keeper.clip) {
    keeper.clip_clock &= kFullCycle - 1;
    if (!IsDiveClass(keeper.action_class)) SetKeeperVelocity(keeper, chosen);
    return;
  }
  SetPlayerAnimation(keeper, chosen);
  // Read after the new clip has been started, so this is the class he is entering. A registered
  // parry is kept through these two classes and forgotten on starting a clip of another.
  if (keeper.action_class != ACTION_KICK_FROM_START && keeper.action_class != ACTION_CLASS_15) {
    KeeperDecisions.ParryRegistered = 0;
  }
  if (skip_frames > 0) {
    // Joins the clip part of the way through, and both counters must agree: skipping 3 of 20
    // frames sets the clock to three steps and leaves 17 ticks.
    keeper.clip_clock = Mul32(skip_frames, keeper.clock_step);
    keeper.ticks_left = Word(RecordOf(keeper).frame_count - skip_frames);
  }
  // The foot chosen by the dive matters just for getting up, so other clips keep the flag they
  // have.
  if (keeper.action_class == ACTION_GET_UP) keeper.mirrored = foot;
}

}  // namespace

// Runs one decision for the keeper. A class with its own case ignores the interception arguments,
// which matter only to a keeper without the ball in the default branch. The skip_frames value may
// be replaced there by a save's delay or by his plan.
void ChooseGoalkeeperAction(PlayerRecord& keeper, std::int32_t skip_frames,
                            std::int32_t may_intercept, std::int32_t ticks_ahead,
                            std::int32_t prediction_index) {
  std::int16_t chosen = keeper.clip;
  std::uint16_t foot = keeper.mirrored;
  switch (keeper.action_class) {
    case ACTION_FALL: chosen = FallStep(keeper); break;
    case ACTION_GET_UP: chosen = HoldingAtRestartStep(keeper); break;
    case ACTION_KICK_AT_FEET: chosen = KickOutStep(keeper); break;
    case ACTION_KICK_FROM_START:
    case ACTION_CLASS_15:
    case ACTION_CLASS_21: chosen = DiveStep(keeper, foot); break;
    // A keeper's clips of these two classes gather the ball.
    case ACTION_HEADER: chosen = PickUpStep(keeper); break;
    case ACTION_VOLLEY: chosen = CatchStep(keeper); break;
    case ACTION_SLIDE:
      if (!ClipEndsThisTick(keeper)) {
        // The smother runs with twice the ordinary challenge reach. This branch returns at once,
        // so StartChosenClip cannot loop the clip or replace the damped speed.
        SmotherStep(keeper, 2 * ContactTuning.ChallengeReach);
        DampVelocity(keeper, kSmotherDamping);
        return;
      }
      chosen = ChooseKeeperRestartClip(keeper);
      break;
    default:
      if (HoldsBall(keeper)) {
        // Done before either controller branch, since both work with the partner and target point.
        FindRestartReceiver(keeper, 0);
        const std::int32_t slot = FindPlayerController(&keeper);
        // A keeper marked human but with no controller slot is run by the computer, so the ball is
        // not held for input that cannot come.
        chosen = keeper.human && slot >= 0 ? HumanKeeperWithBall(keeper, slot)
                                           : ComputerKeeperWithBall(keeper);
        // A new clip means the ball is on its way out, so the set-piece view ends. In a shoot-out
        // it stays on.
        if (chosen != keeper.clip && !InShootOut()) Match.SetPieceCamera = 0;
      } else if (keeper.queued_clip == 0) {
        chosen = ChooseLooseBallClip(keeper, skip_frames, may_intercept, ticks_ahead,
                                     prediction_index);
      }
      break;
  }
  StartChosenClip(keeper, chosen, skip_frames, foot);
}

std::int16_t ChooseKeeperRestartClip(PlayerRecord& keeper) {
  // Drawn before any return, so each call uses up at least one draw even when the answer does not
  // depend on it. Moving it down would shift all later draws.
  const std::int32_t r = NextRandom();
  if (keeper.clip == kWindUpClip) return kWindUpKickClip;
  const std::int16_t code = Match.RestartCode;
  if (Match.PeriodCode == PERIOD_SHOOT_OUT_OVER || code == RESTART_SHOOT_OUT_DECIDED) {
    // Equal scores would count as a win for team 1, so this relies on the shoot-out having a
    // winner.
    const std::int32_t winner = Match.ShootOutScore[0] > Match.ShootOutScore[1] ? 0 : 1;
    return keeper.team == winner ? kShootOutWinnerClip : kShootOutLoserClip;
  }
  // Beyond the teams' restart codes: the period's end and a thrown ball.
  if (code > RestartForTeam(RESTART_KEEPER_BALL, 1)) return kStanceClip;
  if (code == RESTART_NONE) {
    return InShootOut() && HoldsBall(keeper) ? kHoldWaitClip : kStanceClip;
  }
  if (IsRestartOfEitherTeam(code, RESTART_AFTER_GOAL)) {
    // The keeper who was beaten stays downcast; the other waits.
    const std::int32_t beaten = code == RESTART_AFTER_GOAL ? 1 : 0;
    if (keeper.team != beaten) return kStanceClip;
    // Keeps the clip he is already in. Otherwise he would get a new random one at each call.
    if (keeper.clip >= kAfterGoalFirst && keeper.clip <= kAfterGoalLast) return keeper.clip;
    // Maps a draw to three nearly equal parts: 0 to 10922 gives the first clip, 10923 to 21845 the
    // second and the rest the third.
    return kAfterGoalClips[(NextRandom() * 3) >> 15];
  }
  if (IsRestartOfEitherTeam(code, RESTART_KEEPER_BALL)) {
    const std::int32_t holder = code == RESTART_KEEPER_BALL ? 0 : 1;
    if (keeper.team != holder) return kStanceClip;
    const bool practice = (CurrentSettings().MatchFlags & MATCH_PRACTICE) != 0;
    // With a controller on the team he waits for the player: below 3000 he holds low, below 6000
    // high, below 21000 he looks around, and above that he waits. Practice takes the other path
    // even with a controller.
    if (!practice && ControllerSlots.TeamControllerCounts[holder] > 0) {
      if (r < 6000) return r < 3000 ? kHoldLowClip : kHoldHighClip;
      return r < 21000 ? kHoldLookClip : kHoldWaitClip;
    }
    // Nobody to wait for: the ball goes out at the first chance.
    KeeperDecisions.KeeperHoldTicks = TickRate() * kComputerHoldSeconds;
    return r < 3000 ? kHoldLowClip : kHoldHighClip;
  }
  return kStanceClip;
}

// Compares the way to his target with the way to the look point and picks a run, side-step,
// back-pedal or stance. It also sets his mirrored flag, so a call has an effect even if the clip
// is dropped.
std::int16_t ChooseKeeperMoveClip(PlayerRecord& keeper, const Point3& look_point) {
  const std::int16_t code = Match.RestartCode;
  if (IsRestartOfEitherTeam(code, RESTART_KICK_OFF) || code == RESTART_MATCH_START ||
      code == RESTART_PERIOD_OVER) {
    return kWalkClip;
  }
  const Point3& ball = Ball.BallState.position;
  if (SamePlace(keeper.target, ball) || SamePlace(keeper.target, Kicks.PassTarget)) {
    return kRunClip;
  }
  if (TeamSubstituting(keeper.team)) return kRunClip;

  const std::int32_t tx = keeper.target.x - keeper.position.x;
  const std::int32_t tz = keeper.target.z - keeper.position.z;
  const std::int32_t lx = look_point.x - keeper.position.x;
  const std::int32_t lz = look_point.z - keeper.position.z;
  const std::int32_t dt = TrueLength(tx, tz);
  const std::int32_t dl = TrueLength(lx, lz);
  const std::int32_t s = TrueLength(keeper.velocity.x, keeper.velocity.z);
  // Products of two offsets: 64-bit, as an offset off the pitch can make
  // them exceed 32 bits.
  const std::int64_t cross = ((static_cast<std::int64_t>(lz) * tx) >> 12) -
                             ((static_cast<std::int64_t>(lx) * tz) >> 12);
  // The sign of the cross product tells on which side of the look direction his target lies, and
  // so which foot leads.
  keeper.mirrored = cross < 0 ? 1 : 0;
  const bool ball_behind =
      keeper.team == 1 ? ball.x < keeper.position.x : ball.x > keeper.position.x;
  if (ball_behind && dt > 256) return kRunClip;
  // True while one tick at his present speed would not bring him to the target.
  if (s < dt) {
    // Gives the cosine between the two ways, scaled to 4096. Looking along (4096, 0) with the
    // target at (4096, 4096) gives about 2896, a side-step. Above 3150, within roughly 40 degrees,
    // he runs; below -3349 he back-pedals. A zero divisor, when either way has almost no length,
    // counts as a right angle.
    const std::int64_t divisor = (static_cast<std::int64_t>(dl) * dt) >> 12;
    const std::int64_t dot = static_cast<std::int64_t>(lx) * tx + static_cast<std::int64_t>(lz) * tz;
    const std::int64_t c = divisor == 0 ? 0 : dot / divisor;
    if (c > 3150) return kRunClip;
    if (c < -3349) return kBackPedalClip;
    return kSideStepClip;
  }
  // He has arrived, so a calm clip simply goes on. Anything else settles into the stance.
  if (IsOneOf(keeper.action_class, ACTION_IDLE, ACTION_JOG, ACTION_RUN_TO_TARGET)) {
    return keeper.clip;
  }
  return kStanceClip;
}

void ChooseKeeperNextClip(PlayerRecord& keeper, std::int32_t allow_move, std::int16_t* clip_out) {
  const bool runs = !ClipEndsThisTick(keeper);
  const bool standing = keeper.velocity.x == 0 && keeper.velocity.z == 0;
  std::int16_t clip = keeper.clip;
  if (keeper.action_class == ACTION_KICK_AT_FEET) {
    // The clip goes on only if possession is the same as in this tick's snapshot. A ball released
    // or taken since then ends it early.
    const bool still_holding = runs && Match.KickFlag != 0 &&
                               static_cast<std::uint16_t>(Match.KickFlag) ==
                                   MatchTick.KickFlagSnapshot;
    if (!still_holding) {
      clip = standing ? ChooseKeeperRestartClip(keeper)
                      : ChooseKeeperMoveClip(keeper, Ball.BallState.position);
    }
  } else {
    const std::int32_t dist = TrueLength(keeper.target.x - keeper.position.x,
                                         keeper.target.z - keeper.position.z);
    const std::int32_t s = TrueLength(keeper.velocity.x, keeper.velocity.z);
    // Within one tick's travel of his place at a restart, so he has in effect arrived and stops
    // choosing movement.
    if (Match.RestartCode != RESTART_NONE && dist <= s) {
      clip = ChooseKeeperRestartClip(keeper);
    } else if (allow_move == 0) {
      clip = ChooseKeeperRestartClip(keeper);
    } else if (standing && dist <= s && !runs) {
      clip = ChooseKeeperRestartClip(keeper);
    } else {
      // A running clip is kept while someone has the ball. An idle one also needs possession to be
      // unchanged, so that he reacts as soon as it changes.
      const bool keeps = runs && Match.KickFlag != 0 &&
                         (keeper.action_class != ACTION_IDLE ||
                          static_cast<std::uint16_t>(Match.KickFlag) == MatchTick.KickFlagSnapshot);
      if (!keeps) clip = ChooseKeeperMoveClip(keeper, Ball.BallState.position);
    }
  }
  if (clip_out) *clip_out = clip;
}

namespace {

// What follows a dive or a save: the clip with the ball and without it,
// and whether the foot flag turns over.
struct ReleaseRow {
  // A clip belongs to at most one row, because the search stops at the first match.
  ClipSet clips;
  std::int16_t holding;
  std::int16_t empty;
  bool flips_foot;
};

constexpr ReleaseRow kReleaseRows[] = {
    {{kSmotherClip}, kSmotherGetUpClip, kSmotherGetUpClip, false},
    {{7, 8, 11, 13, 188, 189}, kGetUpHoldingClip, kGetUpEmptyClip, false},
    {{ClipRange(104, 107)}, kGetUpHoldingClip, kGetUpEmptyClip, true},
};

}  // namespace

std::int16_t ChooseReleaseClip(PlayerRecord& keeper, std::uint16_t* foot_out) {
  // Frees him to act again after the dive. In a shoot-out the commitment is left standing here.
  if (!InShootOut() && IsTeam(keeper.team)) KeeperDecisions.KeeperCommitted[keeper.team] = 0;
  std::uint16_t foot = keeper.mirrored;
  std::int16_t clip = kNoClip;
  for (const ReleaseRow& row : kReleaseRows) {
    if (!row.clips.Has(keeper.clip)) continue;
    clip = HoldsBall(keeper) ? row.holding : row.empty;
    if (row.flips_foot) foot = foot ? 0 : 1;
    break;
  }
  // No row matched, so he goes to a restart clip. The holding count is cleared first, because that
  // choice may set it to the limit itself.
  if (clip == kNoClip) {
    if (keeper.action_class == ACTION_KICK_FROM_START || keeper.action_class == ACTION_CLASS_21) {
      KeeperDecisions.KeeperHoldTicks = 0;
    }
    clip = ChooseKeeperRestartClip(keeper);
  }
  if (foot_out) *foot_out = foot;
  return clip;
}

// Forcing wins over the target and uses no draw. Without a partner and a target point, or from
// 7680 up, it is an even chance between the wind-up and the kick from the hands.
std::int16_t ChooseKickOutClip(PlayerRecord& keeper, const Point3& target, std::int32_t* delay_out,
                               std::int32_t forced) {
  if (delay_out) *delay_out = 0;
  if (forced) return kForcedKickOutClip;
  if (keeper.partner && HasPassTargetPoint(target)) {
    const std::int32_t distance = OctagonalDistance(keeper.position, target);
    if (distance < kRollReach) return kRollClip;
    if (distance < kThrowReach) return kThrowClip;
  }
  return AtEvenOdds(kWindUpClip, kHandKickClip);
}

void StartKeeperBall(PlayerRecord& keeper) {
  KeeperDecisions.KeeperHoldTicks = 0;
  if (InShootOut()) {
    // A shoot-out has no keeper's ball: the stoppage timer is started and no restart is set up.
    Match.StoppageTimer = 1;
    return;
  }
  PlayerRecord* striker = Ball.LastStriker;
  if (striker && striker == Match.BallHolder) {
    if (PlayerMatchStatsRow* row = StatsRowOf(*striker)) {
      // Shots on target can never rise above shots, so a repeated call does not count the same
      // attempt beyond that.
      if (row->shots_on_target < row->shots) ++row->shots_on_target;
    }
  }
  Match.RestartSpot = keeper.position;
  SetUpRestart(RestartForTeam(RESTART_KEEPER_BALL, keeper.team == 1 ? 1 : 0));
}

// A stored override wins over the clip's own speed and is used once. Both parts at 0 mean that
// none is stored, so an override cannot be used to ask for a standstill.
void SetKeeperVelocity(PlayerRecord& keeper, std::int16_t clip) {
  std::int16_t (&pending)[2] = KeeperDecisions.KeeperVelocityOverride;
  if (pending[0] != 0 || pending[1] != 0) {
    keeper.velocity.x = pending[0];
    keeper.velocity.z = pending[1];
    pending[0] = 0;
    pending[1] = 0;
    return;
  }
  // Clips without this flag stop him. Those that carry it get a speed from the animation below.
  if (!(ClipRecordFor(clip).flags & CLIP_IN_PLACE)) {
    StopKeeper(keeper);
    return;
  }
  std::int32_t speed = GetAnimationRunSpeed(keeper, keeper.action_class, clip);
  if (clip == kSideStepClip) speed *= 2;
  // Facing and step are combined first: cosine 4096 with a step of 200 gives 200, and a speed of
  // 1024 then makes 50. The z part uses minus the sine.
  const std::int32_t along_x = Mul32(keeper.facing_cos, keeper.clock_step) >> 12;
  const std::int32_t along_z = Mul32(-keeper.facing_sin, keeper.clock_step) >> 12;
  keeper.velocity.x = Word(Mul32(along_x, speed) >> 12);
  keeper.velocity.z = Word(Mul32(along_z, speed) >> 12);
}

void WalkKeeperOn(PlayerRecord& keeper) {
  // Moves by the velocity left from the last tick. The action chosen further down sets the
  // velocity for the next one.
  keeper.position.x = Word(keeper.position.x + keeper.velocity.x);
  keeper.position.z = Word(keeper.position.z + keeper.velocity.z);
  // The walk is shown without starting its clip afresh each tick.
  keeper.clip = kWalkClip;
  keeper.clip_clock = (keeper.clip_clock + keeper.clock_step) & (kFullCycle - 1);
  PositionPlayerForRestart(keeper);
  // Interception is switched off and no prediction is given, so while walking he cannot start a
  // run for the ball.
  ChooseGoalkeeperAction(keeper, 0, 0, kNoPrediction, kNoPrediction);
  FaceTarget(keeper);
}

void SmotherStep(PlayerRecord& keeper, std::int32_t range) {
  // The contact flag limits the mark to one per slide, although the clock stays past the contact
  // time.
  if (keeper.clip_clock > ContactTimeFor(keeper.clip) && keeper.contact_done == 0) {
    LaySlideMark(keeper);
    keeper.contact_done = 1;
  }
  // Players are knocked over before the ball is tried for, so a holder in the way has already lost
  // it by then.
  KnockOverNearby(keeper);
  if (TryReceiveBall(keeper, nullptr, nullptr, range) == 0) return;
  // The smother frees the ball without holding it: the flag says that nobody has it, while
  // possession is credited to the keeper's team.
  Match.KickFlag = 0;
  Match.PossessionTeam = Word(keeper.team);
  ResetKickMeters();
  // A computer keeper pushes the ball towards his nearest mate. For a human keeper this push is
  // left out.
  if (!keeper.human) {
    UpdateNearestPlayers(keeper, 2);
    const std::int32_t mate_index = keeper.team == 0 ? keeper.nearest_team0 : keeper.nearest_team1;
    if (mate_index >= 0 && mate_index < kMatchRecordCount &&
        &Match.MatchPlayers[mate_index] != &keeper) {
      const PlayerRecord& mate = Match.MatchPlayers[mate_index];
      std::int16_t ux = 0;
      std::int16_t minus_uz = 0;
      std::int16_t distance = 0;
      GetDirectionTo(mate.position, keeper.position, &ux, &minus_uz, &distance);
      const std::int32_t push = kSmotherPushSpeed + keeper.speed;
      // The direction is divided before it is multiplied: a full 4096 becomes 64, so a keeper with
      // speed 0 pushes at 96 times 64, or 6144. Parts below 64 vanish.
      Ball.BallState.velocity_x = push * (ux / 64);
      Ball.BallState.velocity_z = push * (-minus_uz / 64);
    }
  }
  if (PlayerMatchStatsRow* row = StatsRowOf(keeper)) ++row->tackles;
}

void KnockOverNearby(PlayerRecord& keeper) {
  if (Match.RestartCode != RESTART_NONE) return;
  // Covers the nearest player of both teams, so a mate in the way goes down just like an opponent.
  for (const std::int16_t index : {keeper.nearest_team0, keeper.nearest_team1}) {
    if (index < 0 || index >= kMatchRecordCount) continue;
    PlayerRecord& player = Match.MatchPlayers[index];
    if (&player == &keeper || !player.active) continue;
    // Measured now: the stored distances may be older than this tick.
    if (OctagonalDistance(player.position, keeper.position) >= ContactTuning.ChallengeReach) {
      continue;
    }
    // Players in these classes keep their feet, and the ball too, because the check comes before
    // possession is taken away.
    if (IsOneOf(player.action_class, ACTION_TACKLE, ACTION_SLIDE, ACTION_HURDLE)) continue;
    // The ball comes loose before the fall begins. BallHolder still names the player, which is why
    // possession tests also look at the flag.
    if (Match.BallHolder == &player && Match.KickFlag != 0) Match.KickFlag = 0;
    SetPlayerAnimation(player, ChooseInjuryClip(player));
  }
}
