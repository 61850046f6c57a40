// The two ball chasers in open play: the run at the ball, the challenges on
// the holder, the kick each ball clip makes at its contact, and the dribbling
// duel between the chasers with its side-steps, tackles and dodges.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_decisions.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/human_control.h"
#include "match/kick_direction.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_random.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t kChaseRunClip = 164;
constexpr std::int16_t kShortSlideClip = 53;
constexpr std::int16_t kBlockClip = 54;
constexpr std::int16_t kBodyCheckClip = 55;
constexpr std::int16_t kCloseSideStepClip = 169;
constexpr std::int16_t kDodgeClip = 166;
constexpr std::int16_t kStumbleClip = 102;
constexpr std::int16_t kHolderShotClip = 16;
// The holder's flicks past a challenger, and the dodge asked of them.
constexpr ClipSet kHolderFlickClips{ClipRange(176, 178)};
constexpr std::int16_t kDodgedFlickClip = 177;
// The holder's double-step runs, which a duel defender tries to read.
constexpr ClipSet kDoubleStepRunClips{179, 180};
constexpr std::int16_t kReadDoubleStepClip = 180;

constexpr std::int32_t kInReach = 256;
constexpr std::int32_t kLowBall = 256;
// Both ends of this band are included, so the chase run is taken up from 257 to 767. RunChaser
// sends a ball nearer than 256 to PlayAtTheBall instead, and beyond 767 he simply keeps running at
// his target.
constexpr std::int32_t kChaseRunNear = 257;
constexpr std::int32_t kChaseRunFar = 767;
constexpr std::int32_t kChaseRunAhead = 2560;
constexpr std::int32_t kHighBall = 257;
constexpr std::int32_t kHurdleReach = 256;
constexpr std::int32_t kSlideReach = 512;
constexpr std::int32_t kStandingTackleReach = 256;
constexpr std::int32_t kInterceptReach = 1024;
// An offset into the prediction ring, so it has to stay below kPredictionTicks (25).
// GetPredictedBall wraps its index, and 25 would give the entry for 0 again.
constexpr std::int32_t kSideStepLookAhead = 18;
constexpr std::int32_t kDuelGap = 256;
constexpr std::int32_t kGoalSideMargin = 256;
constexpr std::int32_t kHeadingTurn = 129;
constexpr std::int32_t kTurnCloseGap = 1024;
constexpr std::int32_t kSideStepTicks = 25;
constexpr std::int32_t kDodgeShift = 1024;
constexpr std::int32_t kTackleApproach = 1280;
// The energy a push in the duel costs, once a player is tiring.
constexpr std::int32_t kPushEnergy = 8;
constexpr std::int32_t kTiredEnergy = 4096;

// The null test comes first because a chaser slot may itself be empty, and a null player would
// then match it.
bool IsChaser(const PlayerRecord* player) {
  return player && (Match.BallChasers[0] == player || Match.BallChasers[1] == player);
}

bool RunsTowardsTarget(const PlayerRecord& player) {
  return player.action_class == ACTION_JOG || player.action_class == ACTION_RUN_TO_TARGET;
}

// This asks about the whole side, not about one player. The chase run, the flick dodge and the two
// close side-steps are off for a computer chaser too when his side has a controller.
bool HasHumanSlot(std::int32_t team) { return CountTeamControllers(team) != 0; }
bool IsSteered(const PlayerRecord& player) { return FindPlayerController(&player) >= 0; }

// A player in these classes can be challenged for the ball in the duel.
bool IsChallengeable(const PlayerRecord& player) {
  // The first test is a range over the order of the action classes, so a class inserted between
  // these two becomes challengeable as well.
  return (player.action_class >= ACTION_DOUBLE_STEP_RUN &&
          player.action_class <= ACTION_IN_PLACE) ||
         player.action_class == ACTION_KICK_AT_FEET ||
         player.action_class == ACTION_KICK_AT_CONTACT;
}

// A clip the player starts only when it is not already his.
void PlayClip(PlayerRecord& player, std::int32_t clip) {
  if (clip != player.clip) SetPlayerAnimation(player, clip);
}

// Launched at `point`: the slide's velocity covers the gap in `ticks` / 64.
void LaunchAt(PlayerRecord& player, const Point3& point, std::int32_t ticks) {
  // Multiplying before dividing keeps the fraction: a gap of 100 with 450 gives 6400 / 450 = 14,
  // where dividing first would give 0. `ticks` must not be zero; the callers pass 270 or 450.
  player.velocity.x = Word((point.x - player.position.x) * 64 / ticks);
  player.velocity.z = Word((point.z - player.position.z) * 64 / ticks);
}

// Each caller turns the player to the point before coming here. The velocity is set after the
// clip, so that the launch speed stands whatever starting the clip does to it.
void StartSlideAt(PlayerRecord& player, const Point3& point, std::int32_t ticks) {
  SetPlayerAnimation(player, ChooseSlideTackleClip(player));
  LaunchAt(player, point, ticks);
}

// The height is dropped, so a ball in flight still gives a point on the ground to face and slide
// to.
Point3 SideStepPoint() {
  const Point3 p = GetPredictedBall(kSideStepLookAhead).position;
  return {p.x, 0, p.z};
}

// The point and the flag belong together. While the flag is up, the duel defender keeps off the
// chase run in RunAtHolder, and UpdateChaserDuel starts no further side-step against an attacker
// who is not on a double-step run.
void SetSideStepPoint(const Point3& point) {
  OpenPlay.DuelSideStepPoint[0] = point.x;
  OpenPlay.DuelSideStepPoint[1] = point.z;
  OpenPlay.DuelSideStep = 1;
}

// The defender steps across to where the ball will be.
void StartSideStep(PlayerRecord& defender, std::int16_t clip, bool mirrored) {
  const Point3 point = SideStepPoint();
  SetSideStepPoint(point);
  FacePoint(defender, point);
  SetPlayerAnimation(defender, clip);
  defender.mirrored = mirrored ? 1 : 0;
  OpenPlay.DuelTicks = 0;
}

void StartChaseRun(PlayerRecord& chaser) {
  SetPlayerAnimation(chaser, kChaseRunClip);
  OpenPlay.DuelTicks = 0;
  FacePoint(chaser, Ball.BallState.position);
}

// A side-step ends once the attacker is past the defender, and in the first
// ticks of a duel phase.
void EndSideStepWhenDue(const PlayerRecord& defender, const PlayerRecord& attacker) {
  if (OpenPlay.DuelSideStep == 1) {
    // Team 1 has its own goal at x = 0, so an attacker is past its defender once his x is the
    // smaller: defender at 3000, attacker at 2900. The other side compares the opposite way, and
    // level players do not count as passed.
    const bool passed = defender.team == 1 ? defender.position.x > attacker.position.x
                                           : defender.position.x < attacker.position.x;
    if (passed) OpenPlay.DuelSideStep = 0;
  }
  if (OpenPlay.DuelTicks < kSideStepTicks) OpenPlay.DuelSideStep = 0;
}

// How readily the defender goes in: his tackling against the attacker's
// control.
std::int32_t ChallengeChance(const PlayerRecord& defender, const PlayerRecord& attacker) {
  // The result is a threshold for NextRandom, not a percentage. Equal skills give 7680; tackling
  // 200 against control 100 gives 400 + 7680 = 8080. The floor keeps a small chance for the
  // weakest tackler.
  const std::int32_t k = (defender.tackling - attacker.control) * 4 + 7680;
  return k < 384 ? 384 : k;
}

// The chaser at the ball: the holder's feet or a loose ball in reach.
void PlayAtTheBall(PlayerRecord& chaser) {
  PlayClip(chaser, ChooseOpenPlayAction(chaser));
  FaceTarget(chaser);
}

// The running chaser meets the holder: a chase run, a dodge of his flick, a
// slide at a dropping ball, or just the run at his target.
void RunAtHolder(PlayerRecord& chaser) {
  PlayerRecord* holder = Match.BallHolder;
  // With a loose ball there is no holder and `rel` is only a placeholder. Each branch that reads
  // it tests `holder` first, and without a holder the function falls through to the plain run at
  // the target.
  const RelativeDirection rel = holder ? GetRelativeDirection(*holder, chaser) : RelativeDirection{};
  const bool human_side = HasHumanSlot(chaser.team);
  const std::int32_t distance = chaser.ball_distance;
  const bool side_stepping = OpenPlay.DuelDefender == &chaser && OpenPlay.DuelSideStep != 0;
  const BallStateRecord& ball = Ball.BallState;

  if (Match.KickFlag != 0 && holder && holder->action_class == ACTION_DOUBLE_STEP_RUN &&
      !human_side && !side_stepping && rel.forward > kChaseRunAhead && distance >= kChaseRunNear &&
      distance <= kChaseRunFar) {
    // StartChaseRun also zeroes DuelTicks. Calling it every tick would hold the duel's clock at
    // its start, and the moves in UpdateChaserDuel that wait for that clock would not come.
    if (chaser.clip != kChaseRunClip) StartChaseRun(chaser);
    return;
  }
  if (holder && kHolderFlickClips.Has(holder->clip) && !human_side) {
    DodgeChallenge(chaser, *holder, kDodgedFlickClip, rel.side);
    return;
  }
  const bool shot_from_run = holder && holder->clip == kHolderShotClip &&
                             holder->previous_action_class == ACTION_DOUBLE_STEP_RUN;
  const bool dropping_pass = holder && holder == Match.PassReceiver && Match.KickFlag == 0 &&
                             chaser.clip == kChaseRunClip && ball.position.y >= kHighBall;
  if (shot_from_run || dropping_pass) {
    if (chaser.clip == kChaseRunClip) {
      // The lower the ball, the likelier the lunge: at height 256 or below the threshold is 512 *
      // 64 = 32768, at 512 it is 16384, and from 767 up only 64.
      const std::int32_t e = std::clamp(ball.position.y - kLowBall, 0, 511);
      // The number is drawn before the ball's vertical speed is looked at, so a rising ball uses
      // up a draw as well. Moving the draw behind that test would change the random sequence for
      // whatever follows.
      const bool lunge = NextRandom() < (512 - e) * 64;
      if (lunge && ball.velocity_y < 0) {
        SetPlayerAnimation(chaser, ChooseSlideTackleClip(chaser));
        FacePoint(chaser, ball.position);
      }
    } else {
      // Only the shot from a run gets here, since a dropping pass already requires the chase run
      // clip.
      StartChaseRun(chaser);
    }
    return;
  }
  PlayClip(chaser, ChooseApproachClip(chaser, chaser.target));
  FaceTarget(chaser);
}

// Looks at the nearest player of each team, his own included, and may hurdle one who is sliding
// within 256. The draw runs from 0 to 255 against control * 2 + 128, so control 0 hurdles on half
// the values and control 64 or more on all of them. The dribble step follows in either case.
void StepDribbler(PlayerRecord& chaser) {
  const std::int16_t nearest[2][2] = {{chaser.nearest_team0, chaser.nearest_team0_distance},
                                      {chaser.nearest_team1, chaser.nearest_team1_distance}};
  for (const auto& [index, distance] : nearest) {
    if (index < 0 || index >= kMatchRecordCount) continue;
    const PlayerRecord& other = Match.MatchPlayers[index];
    if (other.action_class != ACTION_SLIDE || distance > kHurdleReach) continue;
    // He rides the slide more often the better his touch.
    if ((NextRandom() & 255) < chaser.control * 2 + 128) {
      SetPlayerAnimation(chaser, ChooseHurdleClip(chaser));
    }
  }
  DribbleStep(chaser);
}

// The long kick's two curl chances. Near the pitch's long axis (within an
// eighth of a turn of it, seen from the centre of his own goal) one of them
// is certain, by the half he stands in; wider out both follow his control,
// and facing up the pitch one of them is lowered by the side he is on.
struct LongKickChances {
  // Both are thresholds compared with NextRandom in PlayLongKick: 0 never passes and 33000 is
  // meant to pass every time.
  std::int32_t first = 0;
  std::int32_t second = 0;
};

LongKickChances ChooseLongKickChances(const PlayerRecord& chaser) {
  const std::int32_t cz = Pitch.PitchCentreZ;
  const std::int32_t z = chaser.position.z;
  // Distance from his own goal line, measured the same way for both teams, so one angle test
  // serves either direction of play.
  const std::int32_t along =
      chaser.team == 1 ? chaser.position.x : Pitch.PitchLength - chaser.position.x;
  const std::int32_t g = AngleOf(along, z - cz);
  // Better control lowers the chance of curl: control 200 gives 56 * 32 = 1792, control 100 gives
  // 4992. The wide cases add 8000 to one or both of the chances.
  const std::int32_t a = (256 - chaser.control) * 32;
  if (std::abs(g) >= 512) {
    const bool up_pitch = chaser.team == 1 ? chaser.facing_cos > 1024 : chaser.facing_cos < -1024;
    if (!up_pitch) return {a + 8000, a + 8000};
    return z >= cz ? LongKickChances{a + 8000, a} : LongKickChances{a, a + 8000};
  }
  // A kicker exactly on the centre line meets the test for either team, so there the first chance
  // is the certain one.
  const bool near_half = chaser.team == 1 ? z <= cz : z >= cz;
  return near_half ? LongKickChances{33000, 0} : LongKickChances{0, 33000};
}

// The long ball from the feet: the loft meter is charged for it alone and
// then given back its value.
void PlayLongKick(PlayerRecord& chaser) {
  const LongKickChances chances = ChooseLongKickChances(chaser);
  const std::int16_t saved = KickMeters.LoftMeter;
  // A draw of 16000 gives 500 + 1024 = 1524. In his own defensive third, with the long ball tactic
  // switched on, it becomes 2548.
  std::int32_t loft = (NextRandom() >> 5) + 1024;
  const bool long_balls =
      IsTeam(chaser.team) && CurrentSettings().TacticSwitch[chaser.team] == 1;
  if (GetDefensiveThirdDepth(chaser) != 0 && long_balls) loft += 1024;
  KickMeters.LoftMeter = Word(loft);
  // Two separate statements fix the order of the draws. Written inside the call they could be
  // swapped, because C++ does not fix the order in which arguments are evaluated.
  const std::int32_t first = NextRandom();
  const std::int32_t second = NextRandom();
  if (chaser.human) {
    PlayLoftedKick(chaser, second < chances.second ? 1 : 0, first < chances.first ? 1 : 0);
  } else {
    // A computer kicker draws the same two numbers and plays it forward.
    PlayLongPassForward(chaser);
  }
  KickMeters.LoftMeter = saved;
}

enum class ContactKick {
  kBackHeel,
  kShot,
  kPass,
  kLongKick,
  kSidePass,
  kClearance,
  kFlickLeft,
  kFlickRight,
  kFlickStraight,
};

struct ContactKickRow {
  ClipSet clips;
  ContactKick kick;
};

// No clip stands in two rows, so the order of the rows does not matter. Clips 176 to 178 are also
// listed in kHolderFlickClips, which the challenger's dodge relies on, so the two have to be
// changed together.
constexpr ContactKickRow kContactKicks[] = {
    {{5, 36}, ContactKick::kBackHeel},       {{16, 46}, ContactKick::kShot},
    {{21, 35, 47, 49}, ContactKick::kPass},  {{22, 175}, ContactKick::kLongKick},
    {{112}, ContactKick::kSidePass},         {{134, 135}, ContactKick::kClearance},
    {{176}, ContactKick::kFlickLeft},        {{177}, ContactKick::kFlickRight},
    {{178}, ContactKick::kFlickStraight},
};

void MakeContactKick(PlayerRecord& chaser, ContactKick kick) {
  switch (kick) {
    case ContactKick::kBackHeel:
      // Played blind behind him: nobody is sent for it.
      Kicks.ReturnPassPlayer = nullptr;
      Match.PassReceiver = nullptr;
      chaser.partner = nullptr;
      PassToTarget(chaser, 250, 1);
      break;
    case ContactKick::kShot:
      ShootAtGoal(chaser);
      break;
    case ContactKick::kPass:
      PassToTarget(chaser, 250, 1);
      break;
    case ContactKick::kLongKick:
      if (IsWideOfGoal(chaser)) {
        PlayCross(chaser, 1, 0);
      } else {
        PlayLongKick(chaser);
      }
      break;
    case ContactKick::kSidePass:
      if (chaser.mirrored == 0 || chaser.mirrored == 1) {
        FindBestTarget(chaser, -1060, 3547, 15360, 1, 1536);
      }
      PassToTarget(chaser, 250, 1);
      break;
    case ContactKick::kClearance:
      ClearBall(chaser, 0);
      break;
    case ContactKick::kFlickLeft:
      KickInDirection(chaser, 0, 1, 4096, 128);
      break;
    case ContactKick::kFlickRight:
      KickInDirection(chaser, 1, 0, 4096, 128);
      break;
    case ContactKick::kFlickStraight:
      KickInDirection(chaser, 0, 0, 4096, 128);
      break;
  }
}

// The holder's clip kicks the ball once its clock has passed the contact.
void KickAtContact(PlayerRecord& chaser) {
  const std::int32_t contact = ContactTimeFor(chaser.clip);
  // A contact time of 0 means the clip has no kick in it. The clock must be strictly past the
  // contact: with a contact of 512 the kick waits at 512 and goes at 513. A player who has lost
  // the ball in the meantime kicks nothing.
  if (chaser.contact_done != 0 || contact == 0 || Match.BallHolder != &chaser ||
      chaser.action_held != 0 || chaser.clip_clock <= contact) {
    return;
  }
  for (const ContactKickRow& row : kContactKicks) {
    if (row.clips.Has(chaser.clip)) {
      MakeContactKick(chaser, row.kick);
      break;
    }
  }
  // Set even when no row matched, so that the kick is made at most once and a clip without a row
  // is not looked up again on later ticks.
  chaser.contact_done = 1;
}

}  // namespace

void UpdateBallChasers() {
  const PlayerRecord* injured = Match.PlayerToReplace;
  // This leaves before anything is stepped, so the other chaser and the duel stand still as well
  // while an injured chaser is waiting to be replaced.
  if (injured && injured->active && Match.IncidentState == 2 && IsChaser(injured)) return;
  // The loop below visits only the two chasers, so a receiver who is neither of them has to be
  // stepped here.
  if (Match.PassReceiver && !IsChaser(Match.PassReceiver)) StepBallChaser(*Match.PassReceiver);
  const bool practice = (CurrentSettings().MatchFlags & MATCH_PRACTICE) != 0;
  const std::int32_t teams = practice ? 1 : 2;
  for (std::int32_t team = 0; team < teams; ++team) {
    PlayerRecord* chaser = Match.BallChasers[team];
    if (!chaser) continue;
    PlayerRecord* other = Match.BallChasers[1 - team];
    if (!practice && chaser->plan_clip == 0) {
      if (other) AnticipateInterception(*chaser, *other);
      // KickFlag is 1 when chaser 0's side has the ball and 2 for chaser 1's, so this reads "the
      // other side has it": for team 0 the value is 2, for team 1 it is 1.
      if (!chaser->human && Match.KickFlag == (1 - team) + 1) TryOpportunisticTackle(*chaser);
    }
    if (chaser == Match.PassReceiver || chaser == Match.AlternateReceiver) {
      StepBallChaser(*chaser);
    } else if (!chaser->human) {
      RunChaser(*chaser);
    }
  }
  // The duel comes after both chasers have moved. The first pass measures the gap between the
  // chasers, the second the gap from the one without the ball to the ball. Each pass that does not
  // return early adds one to DuelTicks, so the count can rise by two in one update.
  UpdateChaserDuel(Match.BallChasers[0], Match.BallChasers[1], 0);
  UpdateChaserDuel(Match.BallChasers[0], Match.BallChasers[1], 1);
}

void AnticipateInterception(PlayerRecord& chaser, PlayerRecord& other) {
  if (!IsTeam(chaser.team)) return;
  const bool in_own_half = chaser.team == 1 ? chaser.position.x < Pitch.PitchCentreX
                                            : chaser.position.x > Pitch.PitchCentreX;
  // Only a computer player in role 7 on a side without controllers tries this, in his own half,
  // while the ball is loose, the other side has possession and neither team is tackling.
  const bool reads_the_pass =
      chaser.role == 7 && CurrentSettings().TacticChoice[chaser.team] != 1 &&
      Match.KickFlag == 0 && Match.PossessionTeam != chaser.team && !chaser.human &&
      PlayerMovement.TeamTackling[0] == 0 && PlayerMovement.TeamTackling[1] == 0 &&
      !HasHumanSlot(chaser.team) && in_own_half && RunsTowardsTarget(chaser);
  if (!reads_the_pass) return;
  if (!Match.PassReceiver || chaser.ball_distance <= other.ball_distance) return;
  if ((NextRandom() & 0x1FF) <= chaser.tackling) return;
  if (GetPredictedBall(4).position.y >= kLowBall) return;
  const Point3 p9 = GetPredictedBall(9).position;
  const Point3 p4 = GetPredictedBall(4).position;
  // He slides for the ball's place four ticks ahead, but its place at nine ticks must be in reach
  // too, so a ball that is quickly leaving him is let go.
  if (OctagonalDistance(chaser.position, p9) > kInterceptReach ||
      OctagonalDistance(chaser.position, p4) > kInterceptReach) {
    return;
  }
  FacePoint(chaser, p4);
  // 270 / 64 is a little over 4, so by LaunchAt's measure he arrives at about the moment the ball
  // reaches this fourth predicted position.
  StartSlideAt(chaser, p4, 270);
}

void TryOpportunisticTackle(PlayerRecord& chaser) {
  if (!IsTeam(chaser.team) || PlayerMovement.TeamTackling[chaser.team] != 0) return;
  // 16 of 4096 values pass, about one call in 256. The draw is made before the holder is looked
  // at, so it is used up even when no tackle can follow.
  if ((NextRandom() & 0xFFF) >= 16) return;
  const PlayerRecord* holder = Match.BallHolder;
  if (!holder || chaser.action_class == ACTION_TACKLE || chaser.action_class == ACTION_SLIDE) {
    return;
  }
  // Facing the same way: from behind him; facing each other: head on.
  const std::int32_t dot = ((chaser.facing_cos * holder->facing_cos) >> 12) +
                           ((chaser.facing_sin * holder->facing_sin) >> 12);
  const std::int32_t d = OctagonalDistance(chaser.position, holder->position);
  const Point3& ball = Ball.BallState.position;
  // The product has 12 fraction bits: about 4096 when both face the same way, -4096 when they face
  // each other. At exactly 0 neither tackle is tried. From behind he may start at up to 512, head
  // on only within 256.
  if (dot > 0 && d < kSlideReach) {
    chaser.target = ball;
    FacePoint(chaser, ball);
    SetPlayerAnimation(chaser, ChooseSlideTackleClip(chaser));
  } else if (dot < 0 && d < kStandingTackleReach) {
    chaser.target = ball;
    FacePoint(chaser, ball);
    SetPlayerAnimation(chaser, kShortSlideClip);
  }
}

void RunChaser(PlayerRecord& chaser) {
  if (IsGoalkeeperRecord(chaser)) return;
  SetChaserTarget(chaser);
  if (RunsTowardsTarget(chaser)) FaceTarget(chaser);

  // A steered player skips the automatic choice of action but still reaches KickAtContact below,
  // so his clips release the ball in the same way.
  if (!IsSteered(chaser)) {
    switch (chaser.action_class) {
      case ACTION_IDLE:
        StepPlayerAnimation(chaser, -1, kNoPrediction);
        break;
      case ACTION_JOG:
      case ACTION_RUN_TO_TARGET:
        // While the countdown runs he carries on with his present clip, and no new action or
        // approach is chosen.
        if (chaser.countdown != 0) break;
        if (chaser.ball_distance < kInReach) {
          PlayAtTheBall(chaser);
        } else {
          RunAtHolder(chaser);
        }
        break;
      case ACTION_DRIBBLE:
        StepDribbler(chaser);
        break;
      case ACTION_BALL_ON_FOOT:
        TurnWithBall(chaser);
        break;
      case ACTION_HEADER:
      case ACTION_VOLLEY:
        // The contact is left to the header's and volley's own test.
        StepPlayerAnimation(chaser, 0, 0);
        if (ClipEndsThisTick(chaser)) StepPlayerAnimation(chaser, -1, kNoPrediction);
        break;
      default:
        if (ClipEndsThisTick(chaser)) StepPlayerAnimation(chaser, -1, kNoPrediction);
        break;
    }
  }
  KickAtContact(chaser);
}

void UpdateChaserDuel(PlayerRecord* c0, PlayerRecord* c1, std::int32_t mode) {
  if (!c0 || !c1 || c0 == c1) return;
  if (Match.KickFlag != 1 && Match.KickFlag != 2) return;
  PlayerRecord& a = Match.KickFlag == 1 ? *c0 : *c1;
  PlayerRecord& d = Match.KickFlag == 1 ? *c1 : *c0;
  if (d.human) return;

  // One set of duel fields serves both sides, so a change of defender starts the side-step and the
  // clock afresh instead of inheriting the other man's.
  if (OpenPlay.DuelDefender != &d) {
    OpenPlay.DuelDefender = &d;
    OpenPlay.DuelSideStep = 0;
    OpenPlay.DuelTicks = 0;
  }

  std::int32_t gap_x = 0;
  std::int32_t gap_z = 0;
  const Point3& ball = Ball.BallState.position;
  if (mode == 0) {
    // The sign counts as well as the size: PushPlayersApart adds a share of this gap to c0 and
    // takes it from c1, which drives them apart.
    gap_x = c0->position.x - c1->position.x;
    gap_z = c0->position.z - c1->position.z;
  } else {
    const PlayerRecord& free = Match.BallHolder != c0 ? *c0 : *c1;
    gap_x = free.position.x - ball.x;
    gap_z = free.position.z - ball.z;
  }
  const std::int32_t g = OctagonalLength(gap_x, gap_z);

  // A gap of exactly 0 is left out, as it gives no direction to push in. The ball must also be
  // low, and both chasers in a class that can be challenged.
  if (g > 0 && g < kDuelGap && ball.y < kLowBall && IsChallengeable(*c0) &&
      IsChallengeable(*c1)) {
    if (!d.human) TryDuelTackle(d, a, gap_x, gap_z, 0);
    PushPlayersApart(*c0, *c1, gap_x, gap_z);
    return;
  }

  const bool goal_side = d.team == 1 ? d.position.x < a.position.x - kGoalSideMargin
                                     : d.position.x > a.position.x + kGoalSideMargin;
  if (!d.human && goal_side) {
    // A user who turns sharply in front of him is blocked.
    const std::int32_t turn = std::abs(HeadingDifference(a.heading_angle, OpenPlay.DuelLastHeading));
    if (turn >= kHeadingTurn && a.human && g < kTurnCloseGap) {
      d.target = a.position;
      SetPlayerAnimation(d, kBlockClip);
      FacePoint(d, a.position);
    }
  }
  // Stored only after the comparison above, so that the next pass can measure the turn made since
  // this one.
  OpenPlay.DuelLastHeading = a.heading_angle;

  OpenPlay.DuelTicks = Word(OpenPlay.DuelTicks + 1);
  // The quicker the attacker, the longer the defender waits: pace 90 against 70 gives w = 70 and h
  // = 35. An attacker who is no faster gives the minimum, h = 25, and the cap gives 60.
  const std::int32_t w = std::clamp(a.pace - d.pace + 50, 50, 120);
  const std::int32_t h = w / 2;
  const bool defender_side_human = HasHumanSlot(d.team);

  if (a.action_class != ACTION_DOUBLE_STEP_RUN) {
    if (OpenPlay.DuelTicks > h && OpenPlay.DuelSideStep == 0 && OpenPlay.DuelDefender == &d) {
      NextRandom();  // drawn, never read
      const RelativeDirection rel = GetRelativeDirection(a, d);
      // The nearer the attacker, the stronger the answer: a body check under 192, a close
      // side-step under 384, and under 2560 only a marked point. On a side with a controller the
      // first two are shut, so close range falls to the last one.
      if (g < 192 && rel.forward < 1024 && !defender_side_human) {
        if (d.action_class == ACTION_IDLE || RunsTowardsTarget(d)) {
          StartSideStep(d, kBodyCheckClip, rel.forward < 0);
        }
      } else if (g < 384 && rel.forward >= -1023 && !defender_side_human) {
        if (d.action_class == ACTION_IDLE || RunsTowardsTarget(d)) {
          StartSideStep(d, kCloseSideStepClip, rel.forward < 0);
        }
      } else if (g < 2560) {
        if (rel.forward <= 0) {
          OpenPlay.DuelSideStep = 0;
        } else {
          // Only the point and the flag are set here; his clip, his facing and the duel's clock
          // stay as they are.
          SetSideStepPoint(SideStepPoint());
        }
      }
    } else {
      EndSideStepWhenDue(d, a);
    }
    return;
  }

  if (OpenPlay.DuelTicks <= h) {
    EndSideStepWhenDue(d, a);
    return;
  }
  if (OpenPlay.DuelDefender != &d) return;
  NextRandom();  // drawn, never read
  const std::int32_t k = ChallengeChance(d, a);
  // The trait bits add 0, 128, 256 or 384 to the threshold. The number is drawn only once the
  // attacker's clip clock is past 1024, but before his clip is checked, so the order of these
  // tests decides how many draws are used.
  if (a.clip_clock > 1024 && NextRandom() < k + (d.traits & 12) * 32 &&
      kDoubleStepRunClips.Has(a.clip)) {
    // DodgeChallenge zeroes DuelTicks, which closes the test below, so the defender does not make
    // a second move in the same pass.
    DodgeChallenge(d, a, kReadDoubleStepClip, mode);
  }
  if (OpenPlay.DuelTicks > 2 * h && d.ball_distance < kTackleApproach) {
    if (NextRandom() >= 24000) {
      const Point3 point = SideStepPoint();
      SetSideStepPoint(point);
      FacePoint(d, point);
      StartSlideAt(d, point, 450);
      OpenPlay.DuelTicks = 0;
    } else {
      // Mirrored when mode < 0, which no caller passes.
      StartSideStep(d, kBlockClip, mode < 0);
    }
  }
}

void TryDuelTackle(PlayerRecord& defender, PlayerRecord& attacker, std::int32_t, std::int32_t,
                   std::int32_t mode) {
  const std::int32_t r = CompareChallenge(defender, attacker, mode);
  // Against a player already kicking, a win of either kind only starts the block clip; the ball
  // and possession are left alone.
  if (!defender.human && (attacker.action_class == ACTION_KICK_AT_FEET ||
                          attacker.action_class == ACTION_KICK_AT_CONTACT)) {
    if (r == 1 || r == 2) SetPlayerAnimation(defender, kBlockClip);
    return;
  }
  const RelativeDirection rel = GetRelativeDirection(attacker, defender);
  // In front of the attacker and winning, but not clearly: the ball is his.
  if (rel.forward < 2048 || r != 1) return;
  BallStateRecord& ball = Ball.BallState;
  ball.velocity_x = 0;
  ball.velocity_y = 0;
  ball.velocity_z = 0;
  SetPlayerAnimation(defender, kBlockClip);
  if (attacker.action_class == ACTION_KICK_AT_FEET) return;
  SetPlayerAnimation(attacker, kStumbleClip);
  // He joins the block clip part-way through. The clock is written after the clip was started, so
  // that starting it cannot undo this.
  defender.clip_clock = 1048;
  ReleaseBall();
  // Written after ReleaseBall, so that the defender's team is what remains whatever the release
  // does to possession.
  Match.PossessionTeam = static_cast<std::int16_t>(defender.team);
  if (PlayerMatchStatsRow* row = StatsRowOf(defender)) ++row->challenges_won;
}

std::int32_t CompareChallenge(PlayerRecord& defender, PlayerRecord& attacker, std::int32_t mode) {
  // Tackling counts in full and control only by half. With 160 each and both draws giving 64, the
  // defender has 64 + 160 - 96 = 128 and the attacker 80 + 64 - 64 = 80, a clear win. A controller
  // adds 40 to the one and 52 to the other.
  std::int32_t x = (NextRandom() >> 8) + defender.tackling - 96;
  if (IsSteered(defender)) x += defender.tackling >> 2;
  std::int32_t y = (attacker.control >> 1) + (NextRandom() >> 8) - 64;
  if (IsSteered(attacker)) y += (attacker.control >> 3) + 32;
  if (mode == 0) {
    // Three results in this mode: 2 for a lead above 32, 1 for anything from 31 behind to 32
    // ahead, 0 otherwise. With y = 120, x = 153 gives 2, 150 gives 1 and 88 gives 0.
    if (x > y + 32) return 2;
    return x > y - 32 ? 1 : 0;
  }
  return x > y ? 1 : 0;
}

void PushPlayersApart(PlayerRecord& p, PlayerRecord& q, std::int32_t gap_x, std::int32_t gap_z) {
  // The push costs energy only while the player has more than kTiredEnergy left; at 4096 or below
  // it is free.
  if (p.energy > kTiredEnergy) LowerPlayerEnergy(p, kPushEnergy);
  if (q.energy > kTiredEnergy) LowerPlayerEnergy(q, kPushEnergy);
  // Each player moves a quarter of the gap, so 100 apart becomes 150. Division truncates towards
  // zero, and a gap under 4 on an axis moves nobody along it.
  const std::int32_t step_x = gap_x / 4;
  const std::int32_t step_z = gap_z / 4;
  p.position.x = Word(p.position.x + step_x);
  p.position.z = Word(p.position.z + step_z);
  // The origin takes the same step as the position, so the offset between the two stays as it was.
  p.origin.x = Word(p.origin.x + step_x);
  p.origin.z = Word(p.origin.z + step_z);
  q.position.x = Word(q.position.x - step_x);
  q.position.z = Word(q.position.z - step_z);
  q.origin.x = Word(q.origin.x - step_x);
  q.origin.z = Word(q.origin.z - step_z);
}

void DodgeChallenge(PlayerRecord& chaser, PlayerRecord& holder, std::int16_t clip,
                    std::int32_t side) {
  const Point3& ball = Ball.BallState.position;
  // With tackling 200, draws from 0 to 328 shift the point by +1024 in z and those from 329 to 511
  // by -1024. Only z is shifted; the point keeps the ball's x.
  std::int32_t shift = (NextRandom() & 0x1FF) > chaser.tackling + 128 ? -kDodgeShift : kDodgeShift;
  // Reading the holder's own dodge he goes the other way.
  if (holder.clip == clip) shift = -shift;
  const Point3 point{ball.x, 0, Word(ball.z + shift)};
  SetSideStepPoint(point);
  FacePoint(chaser, point);
  // The trait bits raise the threshold from 1024 with neither set to 14 * 512 = 7168 with both. On
  // a slide `side` is not used; it only mirrors the dodge clip.
  if (NextRandom() < ((chaser.traits & 12) + 2) * 512) {
    StartSlideAt(chaser, point, 450);
  } else {
    SetPlayerAnimation(chaser, kDodgeClip);
    chaser.mirrored = side < 0 ? 1 : 0;
  }
  OpenPlay.DuelTicks = 0;
}
