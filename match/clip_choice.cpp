/*
 * Chooses the animation clip for a player's situation, and plans and carries out runs that meet
 * the ball in the air. Most choosers weigh the match state against random draws and return a clip
 * number, and some also set the player's mirroring or mark him for replacement. PlanIntercept
 * searches the predicted ball path, which must be filled beforehand, asks ChooseAerialClip for a
 * reachable contact and stores the result through SetInterceptPlan. StepInterceptPlan then takes
 * the player through running, waiting and striking. StepBallChaser handles a player going for the
 * live ball and drops the pass receivers once a pass is no longer on.
 */
#include "match/clip_choice.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "database/match_teams.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_decisions.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/restart_positions.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t kStandClip = 154;
constexpr std::int16_t kRunClip = 41;
constexpr std::int16_t kJogClip = 64;
constexpr std::int16_t kShortRunClip = 173;
constexpr std::int16_t kGetUpClip = 27;
constexpr std::int16_t kInjuredClip = 138;
constexpr std::int16_t kKnockedDownClip = 128;
constexpr std::int16_t kSlideClip = 52;
constexpr std::int16_t kShortSlideClip = 53;
constexpr std::int16_t kCelebrationClips[] = {12, 192};
constexpr std::int16_t kGoalReactionClips[] = {192, 194, 12};
constexpr std::int16_t kCardReactionClips[] = {145, 146, 147, 148, 122};
// 185 and 184 are listed twice, so each comes up about two times in five and 186 about once.
constexpr std::int16_t kWarmUpClips[] = {185, 184, 185, 186, 184};
constexpr std::int16_t kHeaderClip = 73;
constexpr std::int16_t kVolleyClip = 20;

// Draws run from 0 to 32767, so this is slightly under half of them.
constexpr std::int32_t kHalfRange = 16000;  // half of the draws
constexpr std::int32_t kFarFromTarget = 3072;
constexpr std::int32_t kTouchlineMargin = 768;
constexpr std::int32_t kInReach = 256;
constexpr std::int32_t kNearPassTarget = 512;
constexpr std::int32_t kBenchSlots = 5;
constexpr std::int32_t kSubstitutionLimit = 3;

// Aerial picks by the distances to the two goals.
constexpr std::int32_t kOwnGoalDanger = 3546;
constexpr std::int32_t kOwnGoalSafe = 6501;
constexpr std::int32_t kShootingRange = 2364;
// The human aerial request's buttons: a header, or either kind of volley.
constexpr std::uint16_t kAerialHeaderButton = 0x1;
constexpr std::uint16_t kAerialVolleyButtons = 0x4 | 0x8;

// One of the clips, picked by a draw 0..32767 scaled to their count.
template <std::size_t N>
std::int16_t PickBy(std::int32_t draw, const std::int16_t (&clips)[N]) {
  // With five clips a draw of 20000 gives 100000 >> 15 = 3, and the highest draw, 32767, gives 4.
  // A draw outside 0..32767 would index past the array.
  return clips[(draw * static_cast<std::int32_t>(N)) >> 15];
}

// A bench player who is in the squad and has not come on yet.
bool HasSubstituteLeft(std::int32_t team) {
  for (std::int32_t slot = 0; slot < kBenchSlots; ++slot) {
    // The bench entries of both teams lie one after the other, five to a team, starting at
    // kFirstSubstituteEntry.
    const MatchSquadEntry& entry =
        MatchTeams.MatchSquads[kFirstSubstituteEntry + kBenchSlots * team + slot];
    if (entry.player && Match.BenchUsed[team][slot] == 0) return true;
  }
  return false;
}

// Players are matched by index, not by address, since SubstituteRecords is separate from the
// player's own record.
bool IsWaitingSubstitute(const PlayerRecord& player) {
  for (std::int32_t team = 0; team < 2; ++team) {
    if (Match.SubstitutionState[team] >= 2 && player.index == Match.SubstituteRecords[team].index) {
      return true;
    }
  }
  return false;
}

bool IsFreeKick(std::int32_t code) {
  return IsRestartOfEitherTeam(code, RESTART_FREE_KICK) ||
         IsRestartOfEitherTeam(code, RESTART_INDIRECT_FREE_KICK);
}

// The player's place at a free kick: the taker 1, the restart players 2 on;
// 0 for anyone else.
std::int32_t FreeKickPosition(const PlayerRecord& player) {
  // The taker is tested first, so he is 1 even if he also appears among the restart players. The
  // numbers follow the order of that list.
  if (Match.RestartTaker == &player) return 1;
  std::int32_t position = 2;
  for (const PlayerRecord* member : Match.RestartPlayers) {
    if (member == &player) return position;
    ++position;
  }
  return 0;
}

std::int32_t ClipClock(std::int32_t record) {
  // A record number outside the table reads as clock 0, which lets a caller pass PlayerCount as an
  // index without checking it.
  if (record < 0 || record >= kMatchRecordCount) return 0;
  return Match.MatchPlayers[record].clip_clock;
}

// A height as a share of the player's height scale (4096 = his height).
std::int32_t ShareOfHeight(const PlayerRecord& player, std::int32_t share) {
  // A player of 186 cm has a scale of 4328, so a share of 250 becomes 250 * 4328 >> 12 = 264. At
  // standard height it stays 250.
  return (share * player.height_scale) >> 12;
}

// Below this a ball is too low for any header or volley.
std::int32_t LowestAerial(const PlayerRecord& player) { return player.height_scale >> 9; }

// The controller slot of a player a controller steers, or -1.
std::int32_t SteeringSlot(const PlayerRecord& player) {
  // The slot is used to index the controller table, so a number past its end is turned into -1 as
  // well.
  const std::int32_t slot = FindPlayerController(&player);
  return slot >= 0 && slot < kControllerSlots ? slot : -1;
}

Point3 PlanPoint(const PlayerRecord& player) {
  // Undoes the packing in SetInterceptPlan: x is the low half of the word and the height the high
  // half. Going through unsigned keeps the sign of one half out of the other.
  const auto bits = static_cast<std::uint32_t>(player.plan_point_x);
  return {static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16),
          static_cast<std::int16_t>(player.plan_point_z)};
}

// The point the player faces at the planned contact, on the ground.
Point3 PlanFacingPoint(const PlayerRecord& player) {
  // The facing values are added at full length, so the point lies about 4096 units away. z runs
  // against the sine, hence the minus.
  const Point3 stand = PlanPoint(player);
  return {static_cast<std::int16_t>(stand.x + player.plan_facing_cos), 0,
          static_cast<std::int16_t>(stand.z - player.plan_facing_sin)};
}

void StandAndFace(PlayerRecord& player) {
  // The target is the facing point, not the place where he stands, so that he stays turned towards
  // the planned contact.
  player.target = PlanFacingPoint(player);
  player.queued_clip = kStandClip;
  FacePoint(player, player.target);
}

Point3 Moved(const Point3& at, const Point3& by) {
  return {static_cast<std::int16_t>(at.x + by.x), at.y, static_cast<std::int16_t>(at.z + by.z)};
}

void ClearReceivers() {
  Match.PassReceiver = nullptr;
  Match.AlternateReceiver = nullptr;
}

}  // namespace

// Tests the situations from the most specific to the plainest, and the first that fits decides.
// The first draw is taken before any test, so each call uses up at least one.
std::int16_t ChooseIdleAnimation(PlayerRecord& player) {
  const std::int32_t r = NextRandom();
  player.mirrored = player.preferred_foot;

  if (Match.IncidentState != 0 && Match.FoulingPlayer == &player) {
    // The fouler keeps standing until the record at PlayerCount has reached 768 in its own clip.
    if (ClipClock(Match.PlayerCount) < 768) return kStandClip;
    if (Match.IncidentState != 1) {
      // In any incident state but 1 there is no reaction to a card: he gets up if he had slid in,
      // and otherwise stands.
      return player.action_class == ACTION_SLIDE ? kGetUpClip : kStandClip;
    }
    return PickBy(NextRandom(), kCardReactionClips);
  }
  if (IsWaitingSubstitute(player)) {
    if (r < 8000) return 79;
    if (r < 16000) return 80;
    if (r < 24000) return 81;
    return 82;
  }
  // Leaves before the free-kick test, so the position of 1 that FreeKickPosition gives the taker
  // never counts below.
  if (Match.RestartTaker == &player) return kStandClip;
  if (IsFreeKick(Match.RestartCode)) {
    const std::int32_t position = FreeKickPosition(player);
    if (position >= 2) {
      const std::int32_t wall_size = RestartPositions.WallSize;
      // The player whose position equals the wall size can get clip 94, mirrored when that size is
      // odd. With a size of 4 this is the third restart player, because positions start at 2.
      if (position == wall_size) {
        if (r < kHalfRange) {
          player.mirrored = static_cast<std::uint16_t>(wall_size & 1);
          return 94;
        }
        // Needs a fresh draw: r is known to be 16000 or more here, so testing it again would give
        // 91 every time.
        return NextRandom() < kHalfRange ? 92 : 91;
      }
      return r < kHalfRange ? 92 : 91;
    }
  }
  // In open play the records below 23 stand. Those from 23 on go through to the energy tests.
  if (Match.RestartCode == RESTART_NONE && player.index < 23) return kStandClip;
  if (Match.BallPlaced != 0 && Match.RestartTaker && Match.RestartTaker->partner == &player) {
    if (OctagonalDistance(player.position, Match.RestartTaker->position) < 1701) return kStandClip;
    if (r < kHalfRange) return 88;
    // Draws from 32000 up, 768 of them, fall through to the standing clip.
    if (r < 32000) return 89;
    return kStandClip;
  }
  // Above 16000 he stands still, and at 8000 or below he shows tiredness on every draw. In
  // between, draws from 12000 up still leave him standing, a little under two thirds of them.
  if (player.energy > 16000) return kStandClip;
  if (player.energy <= 8000) {
    if (r < 4096) return 79;
    return r < 8000 ? 76 : 77;
  }
  if (r < 4096) return 79;
  if (r < 8192) return 81;
  if (r < 12000) return 82;
  return kStandClip;
}

std::int16_t ChooseSlideTackleClip(PlayerRecord& player) {
  // The call must stay: without it every later draw in the match would come from a different place
  // in the sequence.
  NextRandom();  // drawn, never read
  return player.countdown != 0 ? kShortSlideClip : kSlideClip;
}

std::int16_t ChooseHurdleClip(PlayerRecord&) { return (NextRandom() & 1) ? 6 : 39; }

std::int16_t ChooseGoalReactionClip(PlayerRecord& player) {
  // The after-goal code names the side that scored.
  const bool conceded =
      (player.team == 1 && Match.RestartCode == RESTART_AFTER_GOAL) ||
      (player.team == 0 && Match.RestartCode == RestartForTeam(RESTART_AFTER_GOAL, 1));
  // The plain after-goal code means team 0 scored, so team 1 is dejected, and the code shifted for
  // team 1 means the reverse. Under any other code the player gets a goal reaction.
  if (conceded) return ChooseDejectedClip(player);
  return PickBy(NextRandom(), kGoalReactionClips);
}

std::int16_t ChooseCelebrationClip(PlayerRecord& player) {
  // In practice only the scorer celebrates.
  if ((CurrentSettings().MatchFlags & MATCH_PRACTICE) && Match.GoalScorer != &player) {
    return kStandClip;
  }
  // A celebration already running keeps its clip, without a draw, so repeated calls do not switch
  // it midway.
  if (player.action_class == ACTION_CELEBRATION) return player.clip;
  return PickBy(NextRandom(), kCelebrationClips);
}

std::int16_t ChooseDejectedClip(PlayerRecord& player) {
  const std::int32_t r = NextRandom();
  if (r < 10000) return 43;
  if (r < 20000) return 44;
  // The remaining draws, from 20000 up, show an ordinary idle clip. That call draws again and sets
  // the mirroring.
  return ChooseIdleAnimation(player);
}

std::int16_t ChooseAngleKickClip(PlayerRecord& player) {
  const RelativeDirection to_partner =
      player.partner ? GetRelativeDirection(player, *player.partner) : RelativeDirection{};
  // Ahead and behind have clips of their own, and what lies between is a sideways kick, mirrored
  // when the partner's side value is positive. A forward value of exactly -2896 still counts as
  // sideways.
  if (to_partner.forward >= 2896) return 49;
  if (to_partner.forward < -2896) return 5;
  player.mirrored = to_partner.side >= 1 ? 1 : 0;
  return 112;
}

std::int16_t ChooseSideKickClip(PlayerRecord& player) {
  if (player.action_class == ACTION_DOUBLE_STEP_RUN) return 16;
  std::uint16_t side = player.position.z < Pitch.PitchCentreZ ? 1 : 0;
  // Facing the other way along x swaps the side. Below the centre line with a positive cosine,
  // side goes from 1 to 0, so foot 0 or 2 gives clip 22 and foot 1 gives 175.
  if (player.facing_cos > 0) side ^= 1;
  return (player.preferred_foot == side || player.preferred_foot == 2) ? 22 : 175;
}

std::int16_t ChooseInjuryClip(PlayerRecord& player) {
  const std::int32_t team = player.team;
  // Each condition must hold before the injury draw is made, so a player who could not be
  // replaced, or who is in a penalty area, uses up no random number.
  const bool may_be_injured =
      CurrentSettings().MatchOption1 != 0 && IsTeam(team) &&
      CountSubstitutionsMade(team) < kSubstitutionLimit && HasSubstituteLeft(team) &&
      !IsInPenaltyArea(player.position, 1) && !IsInPenaltyArea(player.position, 0);
  // The more tired the player, the likelier the injury.
  if (may_be_injured && NextRandom() < ((32768 - player.energy) >> 3) + 4096) {
    // The limit for the draw is 4096 + 4096 = 8192 at energy 0, one in four, and 2048 + 4096 =
    // 6144 at energy 16384. The player is marked for replacement together with the injured clip,
    // never with the ordinary fall.
    Match.PlayerToReplace = &player;
    return kInjuredClip;
  }
  return kKnockedDownClip;
}

std::int16_t ChooseRunClip(PlayerRecord& player) {
  const std::int32_t team = player.team;
  if (IsTeam(team) && Match.SubstitutionState[team] == 4) {
    return OctagonalDistance(player.target, player.position) >= kFarFromTarget ? kRunClip
                                                                               : kJogClip;
  }
  const std::int16_t code = Match.RestartCode;
  if (IsOneOf(code, RESTART_MATCH_START, RESTART_KICK_OFF, RestartForTeam(RESTART_KICK_OFF, 1),
              RESTART_PERIOD_OVER)) {
    // Lining up and walking on or off they jog; walking out, some warm up.
    const bool on_pitch = player.index < 22 && player.position.z >= kTouchlineMargin &&
                          player.position.z <= Pitch.PitchWidth - kTouchlineMargin;
    // A player already in one of the warm-up clips goes on to jog, so warm-ups do not follow one
    // another. The draw comes last and is made only when the other tests pass.
    if (on_pitch && code == RESTART_MATCH_START && (player.clip < 184 || player.clip > 186) &&
        NextRandom() < kHalfRange) {
      return PickBy(NextRandom(), kWarmUpClips);
    }
    return kJogClip;
  }
  // A running countdown decides before the receiver test, so even a receiver gets the short run.
  if (player.countdown != 0) return kShortRunClip;
  if (&player == Match.PassReceiver || &player == Kicks.ReturnPassPlayer ||
      &player == Match.AlternateReceiver) {
    return kRunClip;
  }
  // Only a look at the ball: the facing stays as it was.
  const std::int16_t facing_cos = player.facing_cos;
  const std::int16_t facing_sin = player.facing_sin;
  const std::int16_t clip = ChooseApproachClip(player, Ball.BallState.position);
  player.facing_cos = facing_cos;
  player.facing_sin = facing_sin;
  // A human player's clip is left as chosen in open play. The pace limits below are for the
  // others, and for him at a restart.
  if (player.human && Match.RestartCode == RESTART_NONE) return clip;
  // Forwards of a side that does not sit back make their runs at full pace
  // until they are near their point.
  const bool runs_forward = IsTeam(team) && CurrentSettings().TacticChoice[team] != -1 &&
                            IsOneOf(player.role, 3, 9, 11, 13, 14);
  if (runs_forward) {
    if (clip != kRunClip) return clip;
    return OctagonalDistance(player.target, player.position) < kFarFromTarget ? kJogClip : kRunClip;
  }
  // Everyone else is held to a jog where the approach asked for a full run, and other clips pass
  // unchanged.
  return clip == kRunClip ? kJogClip : clip;
}

std::int16_t ChooseWallClip(PlayerRecord& player) {
  const std::int32_t r = NextRandom();
  if (r < 8000) return 91;
  // The better the passer, the lower this limit. With passing 200 it is 6200 * 5 = 31000: draws
  // from 8000 give 95, from 16000 give 93, and those above 31000 give 96 or 97 by their lowest
  // bit.
  if (r <= (6400 - player.passing) * 5) return r < kHalfRange ? 95 : 93;
  return (r & 1) ? 96 : 97;
}

std::int32_t CountSubstitutionsMade(std::int32_t team) {
  if (!IsTeam(team)) return 0;
  std::int32_t made = 0;
  // BenchUsed is summed, so a used slot has to hold 1 for the total to be the number of
  // substitutions.
  for (std::uint16_t used : Match.BenchUsed[team]) made += used;
  return made;
}

// Team 0 defends the goal at PitchLength and attacks the one at x = 0.
void GetGoalDistances(const PlayerRecord& player, std::int32_t* own_goal,
                      std::int32_t* attacked_goal) {
  // Turns x into the distance from the player's own goal line, so the lines below serve both teams
  // without a second case.
  const std::int32_t u = player.team == 0 ? Pitch.PitchLength - player.position.x : player.position.x;
  const std::int32_t w = player.position.z - Pitch.PitchCentreZ;
  *own_goal = OctagonalLength(u, w);
  *attacked_goal = OctagonalLength(u - Pitch.PitchLength, w);
}

// Returns -1 when no clip suits the height or when there is too little time. A user without the
// aerial option gets a clip only while a button requests one, and for all others the distances to
// the goals decide.
std::int32_t ChooseAerialClip(PlayerRecord& player, const Point3& point, std::int32_t ticks) {
  // Cut to 0..255 for comparison with heading and shooting. It is drawn even when the user's
  // buttons decide.
  const std::int32_t r = NextRandom() & 0xFF;
  std::int32_t clip = -1;
  const std::int32_t slot = SteeringSlot(player);
  if (slot >= 0 && !ControllerHasOption(slot, CONTROL_OPTION_AERIAL_CHOICE)) {
    // The user picks with the buttons he holds.
    const std::uint16_t request = ControllerSlots.Controllers[slot].AerialRequest;
    if (request & kAerialHeaderButton) {
      clip = ChooseHeaderClip(player, point);
    } else if (request & kAerialVolleyButtons) {
      clip = ChooseVolleyClip(player, point);
    }
  } else {
    std::int32_t own_goal = 0;
    std::int32_t attacked_goal = 0;
    GetGoalDistances(player, &own_goal, &attacked_goal);
    // Near his own goal he clears with the defensive header. Between the two limits his heading
    // skill decides, and beyond them the attacked goal comes into play.
    if (own_goal < kOwnGoalDanger) {
      clip = ChooseDefensiveHeaderClip(player, point);
    } else if (own_goal >= kOwnGoalSafe) {
      if (own_goal < attacked_goal || attacked_goal >= kOwnGoalSafe) {
        clip = ChooseHeaderClip(player, point);
      } else if (attacked_goal < kShootingRange) {
        clip = ChooseVolleyClip(player, point);
      } else {
        // A smaller number makes a volley likelier. With shooting 50, r >> 2 is below 50 for 200
        // of the 256 draws, but r >> 1 for only 100, so he volleys more often inside 3546.
        const std::int32_t chance = attacked_goal < kOwnGoalDanger ? r >> 2 : r >> 1;
        clip = chance >= player.shooting ? ChooseHeaderClip(player, point)
                                         : ChooseVolleyClip(player, point);
      }
    } else {
      clip = player.heading > r ? ChooseHeaderClip(player, point)
                                : ChooseDefensiveHeaderClip(player, point);
    }
  }
  // The contact frame must come strictly before the ball does. With 7 ticks left a contact at
  // frame 6 is accepted and one at frame 7 refused.
  if (clip < 0 || ClipRecordFor(clip).contact_frame >= ticks) return -1;
  return clip;
}

// At the standard scale of 4096 the heights 8 to 159 give clip 63, 160 to 249 give 74 and 250 to
// 339 give 73. Outside these there is no header.
std::int32_t ChooseHeaderClip(const PlayerRecord& player, const Point3& point) {
  const std::int32_t h = point.y;
  if (h < LowestAerial(player)) return -1;
  if (h < ShareOfHeight(player, 160)) return 63;
  if (h < ShareOfHeight(player, 250)) return 74;
  if (h < ShareOfHeight(player, 340)) return kHeaderClip;
  return -1;
}

std::int32_t ChooseDefensiveHeaderClip(const PlayerRecord& player, const Point3& point) {
  const std::int32_t h = point.y;
  if (h < LowestAerial(player)) return -1;
  // Reaches up to 380 where the ordinary header stops at 340, so a ball between the two can still
  // be cleared.
  return h < ShareOfHeight(player, 380) ? kHeaderClip : -1;
}

std::int32_t ChooseVolleyClip(const PlayerRecord& player, const Point3& point) {
  const std::int32_t h = point.y;
  if (h < LowestAerial(player)) return -1;
  return h < ShareOfHeight(player, 380) ? kVolleyClip : -1;
}

// Steps along the predicted path until the player arrives before the ball with enough time for a
// suitable clip. first_tick is the time at which the ball is in the slot prediction_index. Returns
// the planned clip, or 0 when there is no plan.
std::int32_t PlanIntercept(PlayerRecord& player, std::int32_t first_tick,
                           std::int32_t prediction_index) {
  const AnimationClip& run = ClipRecordFor(kRunClip);
  if (run.frame_count <= 0) return 0;
  // The distance covered by one run clip over its frames gives the distance per tick. The checks
  // around it keep both divisions away from zero.
  const std::int32_t speed =
      GetAnimationRunSpeed(player, ACTION_RUN_TO_TARGET, kRunClip) / run.frame_count;
  if (speed <= 0) return 0;
  if (prediction_index < 0 || prediction_index >= kPredictionTicks) return 0;

  std::int32_t n = first_tick;
  std::int32_t slot = prediction_index;
  // Captures slot by reference, so each call measures to the slot the search has reached.
  const auto ticks_to_run = [&] {
    return OctagonalDistance(player.position, Ball.BallPrediction[slot].position) / speed;
  };
  std::int32_t t = ticks_to_run();
  std::int32_t slack = 0;
  std::int32_t clip = -1;
  // The search ends at the first slot he cannot reach ahead of the ball. No clip has been found at
  // that point, so the result is no plan.
  while (t < n) {
    slack = n - t;
    clip = ChooseAerialClip(player, Ball.BallPrediction[slot].position, slack);
    if (clip >= 0) break;
    ++n;
    // The prediction is a ring: the slot wraps round while n goes on counting real ticks.
    slot = (slot + 1) % kPredictionTicks;
    if (n > kPredictionTicks - 1) break;
    t = ticks_to_run();
  }
  // A contact at the end of the prediction is too far off to plan for.
  if (clip < 0 || n >= kPredictionTicks - 1) return 0;

  // He faces where the ball came from, or else the goal he attacks.
  const auto attacked_line = static_cast<std::int16_t>(player.team == 0 ? 0 : Pitch.PitchLength);
  const Point3 aim = Match.LastKicker ? Match.LastKicker->position
                                      : Point3{attacked_line, 0, Pitch.PitchCentreZ};
  // Must come before the offsets are turned, because they use the facing set here.
  FacePoint(player, aim);
  const AnimationClip& record = ClipRecordFor(clip);
  const std::int32_t bx = Mul32(record.contact_ball_x, player.build_scale) >> 12;
  const std::int32_t bz = Mul32(record.contact_ball_z, player.build_scale) >> 12;
  const std::int32_t c = player.facing_cos;
  const std::int32_t s = player.facing_sin;
  const Point3 ball = Ball.BallPrediction[slot].position;
  // Turns the clip's contact offset into the player's facing and takes it off the ball's position,
  // so that the contact point meets the ball. An offset of bx = 100 with cosine 4096 and sine 0
  // puts him 100 below the ball in x.
  const std::int32_t stand_x = ball.x - (((bx * c) >> 12) + ((bz * s) >> 12));
  const std::int32_t stand_z = ball.z - (((bz * c) >> 12) - ((bx * s) >> 12));
  // Arriving at tick 5 for a ball at tick 12 leaves 7 ticks of slack. A contact at frame 4 then
  // means a wait of 3 and a skip of -3. ChooseAerialClip accepts only contacts inside the slack,
  // so a new plan starts with a wait of at least 1.
  SetInterceptPlan(player, t, n - t - record.contact_frame, stand_x, ball.y, stand_z, clip,
                   record.contact_frame - slack, player.facing_cos, player.facing_sin);
  // The user's request is answered by the plan.
  const std::int32_t controller = SteeringSlot(player);
  if (controller >= 0) ControllerSlots.Controllers[controller].AerialRequest = 0;
  return clip;
}

// Stores every value in 16 bits. Point x and height share one word, and both pass through an
// unsigned type so that a negative x does not spill into the height. PlanPoint is the reverse.
void SetInterceptPlan(PlayerRecord& player, std::int32_t run_ticks, std::int32_t wait_ticks,
                      std::int32_t point_x, std::int32_t point_y, std::int32_t point_z,
                      std::int32_t clip, std::int32_t skip_frames, std::int16_t facing_cos,
                      std::int16_t facing_sin) {
  player.plan_run_ticks = static_cast<std::int16_t>(run_ticks);
  player.plan_wait_ticks = static_cast<std::int16_t>(wait_ticks);
  // x in the low half of the word, the height in the high half.
  player.plan_point_x = static_cast<std::int32_t>(
      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(point_y)) << 16) |
      static_cast<std::uint16_t>(point_x));
  player.plan_point_z = static_cast<std::int16_t>(point_z);
  player.plan_clip = static_cast<std::int16_t>(clip);
  player.plan_skip_frames = static_cast<std::int16_t>(skip_frames);
  player.plan_facing_cos = facing_cos;
  player.plan_facing_sin = facing_sin;
}

// Moves the plan on through its run, wait and strike stages. Returns the number of frames to skip
// when the strike clip is queued, and 0 in every other case.
std::int32_t StepInterceptPlan(PlayerRecord& player) {
  if (Match.KickFlag != 0 && Match.BallHolder) {
    // A held ball cancels the strike: plan_clip 0 means that none is due.
    player.plan_clip = 0;
    return 0;
  }
  // While the mark is set, a further call changes nothing, so the plan cannot move on twice.
  if (player.plan_stepped) return 0;
  player.plan_stepped = 1;

  if (player.plan_run_ticks >= 1) {
    const Point3 stand = PlanPoint(player);
    player.target = stand;
    player.formation = stand;
    player.queued_clip = kRunClip;
    FacePoint(player, stand);
    const std::int32_t distance = OctagonalDistance(player.position, stand);
    // True when the next step at his present velocity would take him further from the spot than he
    // is now.
    const bool passing_it =
        OctagonalDistance(Moved(player.position, player.velocity), stand) > distance;
    // Both tests are needed. Moving away alone would also fit a player far off who is still
    // turning, and nearness alone would stop him short of the spot.
    if (distance < 256 && passing_it) {
      // Early: the ticks he saved are spent waiting, or make up for lateness.
      if (player.plan_wait_ticks >= 0) {
        // With 2 run ticks left and a wait of 3 he now waits 5, so the strike still falls on the
        // planned tick.
        player.plan_wait_ticks = static_cast<std::int16_t>(player.plan_wait_ticks +
                                                           player.plan_run_ticks);
      } else {
        // With a negative wait he is late, and the ticks saved reduce the frames to skip: 4 to
        // skip and 3 saved leave 1. It never drops below 0.
        const std::int32_t skip = player.plan_skip_frames - player.plan_run_ticks;
        player.plan_skip_frames = static_cast<std::int16_t>(skip > 0 ? skip : 0);
      }
      player.plan_run_ticks = 0;
      StandAndFace(player);
    }
    return 0;
  }
  if (player.plan_wait_ticks > 0) {
    StandAndFace(player);
    return 0;
  }
  if (player.plan_clip != 0) {
    player.target = PlanFacingPoint(player);
    FacePoint(player, player.target);
    player.plan_wait_ticks = 0;
    player.queued_clip = player.plan_clip;
    player.plan_run_ticks = 0;
    // Cleared as the clip is queued, so the strike happens once.
    player.plan_clip = 0;
    // The standing point was worked out from the unmirrored contact offset, so the clip has to
    // play unmirrored to meet the ball.
    player.mirrored = 0;
    return player.plan_skip_frames > 0 ? player.plan_skip_frames : 0;
  }
  return 0;
}

std::int32_t GetTicksToContact(std::int32_t clip) {
  const AnimationClip& record = ClipRecordFor(clip);
  // A clip whose clock does not advance never reaches its contact, and the test also prevents a
  // division by zero.
  if (record.clock_step == 0) return 0;
  return record.contact_time / record.clock_step;
}

// Goes from the cases that end early to the general chase: an idle stick, a goalkeeper, a ball
// within reach, the holder himself, and last the choice of where to run.
void StepBallChaser(PlayerRecord& player) {
  if (player.human) {
    const std::int32_t slot = SteeringSlot(player);
    if (slot < 0) return;
    const ControlInput& input = CurrentControlInput(slot);
    // A human with a centred stick is left alone, so the chase does not move him against the
    // user's wish.
    if (input.AxisX == 0 && input.AxisZ == 0) return;
  }
  if (IsGoalkeeperRecord(player)) {
    // A goalkeeper does not chase here, but a pass meant for him is dropped, along with the
    // alternate receiver.
    if (Match.PassReceiver == &player) ClearReceivers();
    return;
  }
  const Point3& ball = Ball.BallState.position;

  if (player.action_class != ACTION_SLIDE && player.action_class != ACTION_FALL &&
      player.ball_distance < kInReach && player.action_class != ACTION_VOLLEY) {
    const std::int16_t clip = ChooseOpenPlayAction(player);
    // The clip is set here only while KickOffPartnerIndex is in use, and not when it is already
    // playing, so the running clip is not set a second time.
    if (Match.KickOffPartnerIndex != 0 && clip != player.clip) SetPlayerAnimation(player, clip);
    const std::int32_t slot = SteeringSlot(player);
    if (slot >= 0) ControllerSlots.Controllers[slot].AerialRequest = 0;
    return;
  }

  // A ball that runs away from where the pass was aimed is nobody's pass.
  const Point3& aim = Kicks.PassTarget;
  // The sign tells whether the ball moves towards the aim or away from it. A ball at rest gives 0
  // and keeps its receivers. 64 bits leave room for velocity times distance.
  const std::int64_t towards_aim =
      static_cast<std::int64_t>(Ball.BallState.velocity_x) * (aim.x - ball.x) +
      static_cast<std::int64_t>(Ball.BallState.velocity_z) * (aim.z - ball.z);
  if (towards_aim < 0 && OctagonalDistance(ball, aim) > 1024) ClearReceivers();

  if (Match.BallHolder == &player) {
    // The kick flag holds the team number plus one. When it names his own side and someone else
    // kicked last, the pass has arrived and its receivers are cleared.
    if (Match.KickFlag != 0 && Match.LastKicker && Match.LastKicker != &player &&
        player.team + 1 == Match.KickFlag) {
      ClearReceivers();
    }
    StepPlayerAnimation(player, -1, kNoPrediction);
    return;
  }

  if (OctagonalDistance(player.position, aim) > kNearPassTarget) {
    // False only when the receiver and the holder are the same, which includes both being null,
    // and the kick flag is 0.
    const bool pass_reaches_him = Match.PassReceiver != Match.BallHolder || Match.KickFlag != 0;
    if (player.human) {
      player.target = ball;
    } else if (Match.KickOffPartnerIndex == 0 && Kicks.PassToPoint == 0 && pass_reaches_him) {
      // He waits for the ball, turned to it: a chaser keeps his run, and a
      // run with nowhere to go would follow his old heading off the pitch.
      player.target = player.position;
      FacePoint(player, ball);
    } else if (Kicks.PassToPoint != 0) {
      player.target = aim;
    } else {
      player.target = ball;
    }
  } else {
    // Within 512 of the aim the pass to a point is over. A computer player now goes for the ball
    // itself, while a human's target becomes his own position.
    Kicks.PassToPoint = 0;
    player.target = player.human ? player.position : ball;
  }
  StepPlayerAnimation(player, -1, kNoPrediction);
  // Comes after the animation step, so the receivers are still set while that step runs.
  if (Match.KickFlag != 0) ClearReceivers();
}
