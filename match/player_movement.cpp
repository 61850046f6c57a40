/*
 * Advances the players by one tick: UpdatePlayers picks a ball chaser per team, steps both teams'
 * outfield records, then lets the set-piece taker or the chasers act, then the goalkeepers, and
 * settles the heads last. Results pass through the player records and the shared Match, Ball and
 * PlayerMovement blocks, so the order of calls matters. A nearest-player search marks its record
 * done until UpdatePlayerHeadings clears the mark, and a head look noted before a step stays
 * pending until SettleHeadLook or FlushEarlyHeadLooks uses it. Angles count 4096 to a full turn,
 * and facings are fixed-point with 4096 as one.
 */
#include "match/player_movement.h"

#include <initializer_list>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_reception.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/human_control.h"
#include "match/human_tackles.h"
#include "match/keeper_positioning.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/officials.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/restart_positions.h"
#include "match/restart_wait.h"
#include "match/session_words.h"
#include "match/set_piece_takers.h"
#include "match/substitutions.h"
#include "match/tackles.h"
#include "records/match_settings.h"

namespace {

// One clip cycle on the clip clock. It must stay a power of two, because UpdateComputerPlayer
// wraps the clock with the mask kFullCycle - 1.
constexpr std::int32_t kFullCycle = 4096;
constexpr std::int16_t kEnergyFloor = 4096;
// Goes into head_turn[3] as -1. SetHeadTurn writes 0 there, so that word tells a head with its own
// turn from one that follows the body.
constexpr std::int16_t kHeadFollowsBody = static_cast<std::int16_t>(0xFFFF);
constexpr std::int32_t kHeadTurnLimit = 768;
// In odd periods the scene shows the pitch turned round: the head turn it
// draws takes a half turn more.
constexpr std::int32_t kMirroredHeadTurn = 2048;
// The scene option that keeps heads turned with the body at restarts.
constexpr std::uint32_t kSceneHeadsAtRestarts = 0x4000000;
constexpr std::int16_t kChaseRunClip = 164;
constexpr std::int16_t kRunClip = 41;
constexpr std::int16_t kBodyCheckClip = 55;
constexpr std::int32_t kChaseDistanceLimit = 32000;
// The largest 16-bit value. A distance must be below it to count, so each one accepted fits the
// 16-bit distance fields of the record and the history.
constexpr std::int32_t kNoNearest = 32767;
constexpr std::int16_t kHistoryUnused = static_cast<std::int16_t>(0xFFFF);
// The snow weathers: a slide loses its speed half as fast on them.
constexpr std::uint8_t kSnowWeathers[] = {3, 8};
// A larger number damps less: a slide speed of 120 becomes 114 with 24 and 109 with 12.
constexpr std::int32_t kSnowSlideDamping = 24;
constexpr std::int32_t kSlideDamping = 12;

bool IsSubstituteRecord(const PlayerRecord& player) {
  return &player == &Match.SubstituteRecords[0] || &player == &Match.SubstituteRecords[1];
}

// Records first..last - 1 of MatchPlayers, kept inside the array.
template <typename Visit>
void ForRecords(std::int32_t first, std::int32_t last, Visit visit) {
  // Callers add to the record counts, as in PlayerCount + 3, so both ends are held inside the
  // array. An empty or reversed range visits nobody.
  if (first < 0) first = 0;
  if (last > kMatchRecordCount) last = kMatchRecordCount;
  for (std::int32_t i = first; i < last; ++i) visit(Match.MatchPlayers[i]);
}

// The index of the team's keeper. Outfield loops start one record later.
std::int32_t FirstRecordOf(std::int32_t team) { return team == 0 ? 0 : Match.TeamBStart; }

void TargetBall(PlayerRecord& player) { player.target = Ball.BallState.position; }

bool RunsTowardsTarget(const PlayerRecord& player) {
  return player.action_class == ACTION_JOG || player.action_class == ACTION_RUN_TO_TARGET;
}

// The chaser's target, and in a run his facing with it.
void AimChaser(PlayerRecord& player) {
  // The target comes first, so that the turn is made towards the new one and not the old.
  SetChaserTarget(player);
  if (RunsTowardsTarget(player)) FaceTarget(player);
}

bool IsSnow() {
  const std::uint8_t weather = CurrentSettings().Weather;
  for (std::uint8_t snow : kSnowWeathers) {
    if (weather == snow) return true;
  }
  return false;
}

void Decide(PlayerRecord& player) {
  // A shoot-out takes the restart path even while no restart code is set.
  if (Match.RestartCode == RESTART_NONE && Match.PeriodCode != PERIOD_SHOOT_OUT) {
    DecideOpenPlay(player);
  } else {
    StepPlayerAtRestart(player);
  }
}

// The sum is made in int and then cut to 16 bits, so 32767 + 1 wraps to -32768 instead of being
// clamped.
std::int16_t AddWrapped(std::int16_t a, std::int16_t b) {
  return static_cast<std::int16_t>(a + b);
}

// The head turned by `angle` (the body's heading or the look at the ball).
void SetHeadTurn(PlayerRecord& player, std::int32_t angle, bool mirrored) {
  // The head is drawn with the opposite sign to the heading: an angle of 300 gives -300, or 1748
  // in a mirrored period.
  std::int32_t turn = -angle;
  if (mirrored) turn += kMirroredHeadTurn;
  player.head_turn[0] = 0;
  player.head_turn[1] = static_cast<std::int16_t>(turn);
  player.head_turn[2] = 0;
  player.head_turn[3] = 0;
}

void TurnHead(PlayerRecord& player, std::int32_t angle) {
  SetHeadTurn(player, angle, (Match.PeriodCode & 1) != 0);
}

void PushNearest(NearestHistoryEntry (&history)[3], std::int32_t index, std::int32_t distance) {
  // The oldest entry is overwritten first. In any other order one entry would be copied over two
  // places.
  history[2] = history[1];
  history[1] = history[0];
  history[0] = {static_cast<std::int16_t>(index), static_cast<std::int16_t>(distance)};
}

// One team's outfield players in the stage: both teams have TeamBStart - 1
// records after their keeper.
void StepOutfieldPlayers(std::int32_t team) {
  const std::int32_t first = FirstRecordOf(team);
  // With TeamBStart at 11 this covers records 1 to 10 for team 0 and 12 to 21 for team 1. The end
  // comes from TeamBStart and not from the team's player count, so it is the same for a short
  // side.
  ForRecords(first + 1, first + Match.TeamBStart, [](PlayerRecord& player) {
    // Must come before anything moves this player, since the noted look is the one from where he
    // stood at the start of his step.
    NoteEarlyHeadLook(player);
    player.plan_stepped = 0;
    // The injury scene is updated for inactive records too, and a result other than 0 means the
    // player takes no step of his own this tick.
    if (UpdateInjuryScene(player) == 0 && player.active) {
      // Measured from the velocity he enters the step with, before his decision can change it.
      const std::int32_t speed = OctagonalLength(player.velocity.x, player.velocity.z);
      player.speed = static_cast<std::int16_t>(speed);
      if (!player.human) {
        UpdateComputerPlayer(player);
      } else if (Match.RestartCode == RESTART_PERIOD_OVER ||
                 Match.RestartCode == RESTART_MATCH_START) {
        // Walking out and off, a human player goes with the others.
        UpdateComputerPlayer(player);
      } else {
        UpdateNearestPlayers(player, 2);
        ControlHumanPlayer(player);
      }
    }
    // Stands outside the active test, so resting records are covered as well. An energy of 3000 is
    // raised to 4096, while 0 stays 0.
    if (player.energy != 0 && player.energy < kEnergyFloor) player.energy = kEnergyFloor;
  });
}

void RefreshTeamTackling() {
  for (std::int32_t team = 0; team < 2; ++team) {
    const std::int32_t first = FirstRecordOf(team);
    std::uint16_t tackling = 0;
    // TeamPlayerCount includes the keeper, so the range ends at the team's last record. A side of
    // one gives an empty range and a flag of 0.
    ForRecords(first + 1, first + Match.TeamPlayerCount[team], [&](const PlayerRecord& player) {
      if (player.active && (player.action_class == ACTION_SLIDE ||
                            player.action_class == ACTION_TACKLE)) {
        tackling = 1;
      }
    });
    PlayerMovement.TeamTackling[team] = tackling;
  }
}

// The referee has reached the offender: the card scene is staged.
void StageCardWhenRefereeArrives() {
  if (Match.IncidentState != 3) return;
  // The referee's record is the first after the players, at index PlayerCount, so the count is
  // checked before it is used as an index.
  if (Match.PlayerCount < 0 || Match.PlayerCount >= kMatchRecordCount) return;
  const PlayerRecord& referee = Match.MatchPlayers[Match.PlayerCount];
  // Fires when two more clock steps would complete the cycle. With a step of 60, a clock of 3900
  // gives 4020 and waits, while 3980 gives 4100 and goes on.
  if (referee.clip_clock + 2 * referee.clock_step <= 4095) return;
  Match.CardKind = 0;
  // Leaving state 3 keeps the scene from being staged again on the next tick.
  Match.IncidentState = 1;
  // The card scene's own offender comes before the fouling player. With neither set no scene is
  // staged, yet the state and the panel notice still change.
  PlayerRecord* offender = CardScene.Offender ? CardScene.Offender : Match.FoulingPlayer;
  if (offender) StageCardScene(*offender);
  MatchSession.PanelNoticeBits = 1;
}

void ReleaseChaseExclusion() {
  PlayerRecord* excluded = PlayerMovement.ChaseExcluded;
  // A pending restart keeps the exclusion whatever the ball does. The null test must also come
  // before excluded->team is read below.
  if (Match.RestartCode != RESTART_NONE || !excluded) return;
  if (Match.KickFlag != 0 || Match.PossessionTeam != excluded->team ||
      Match.BallHolder != excluded) {
    PlayerMovement.ChaseExcluded = nullptr;
  }
}

// The receiver of a pass: the ball, the pass target point or the standing
// point of his intercept plan.
void SetReceiverTarget(PlayerRecord& player) {
  // A planned intercept overrides the pass target. plan_point_x packs two values: the low 16 bits
  // are x and the high 16 bits the height, so (90 << 16) | 6000 means x 6000 at height 90.
  if (player.plan_clip != 0) {
    const auto x = static_cast<std::int16_t>(player.plan_point_x & 0xFFFF);
    const auto z = static_cast<std::int16_t>(player.plan_point_z);
    // With no run ticks left he is taken to be at the point, so the target goes one facing length
    // beyond it to keep him turned to the contact. Point x 6000 with a facing cosine of -4096
    // gives 1904. The sine is subtracted because a negative sine faces +z.
    if (player.plan_run_ticks < 1) {
      player.target = {AddWrapped(player.plan_facing_cos, x), 0,
                       static_cast<std::int16_t>(z - player.plan_facing_sin)};
    } else {
      // Shifted as unsigned, so the upper half comes out as plain bits before it is read as a
      // signed height.
      const auto bits = static_cast<std::uint32_t>(player.plan_point_x);
      const auto y = static_cast<std::int16_t>(bits >> 16);
      player.target = {x, y, z};
    }
    return;
  }
  const bool near_point = OctagonalDistance(player.position, Kicks.PassTarget) <= 512;
  // Any one of these sends him to the ball itself: he is within 512 of the pass point, the pass
  // went to a point, a kick-off partner is set, or he already holds a ball that is at nobody's
  // feet.
  if (near_point || Kicks.PassToPoint == 1 || Match.KickOffPartnerIndex != 0 ||
      (Match.BallHolder == &player && Match.KickFlag == 0)) {
    TargetBall(player);
  } else {
    player.target = Kicks.PassTarget;
  }
}

// A defender without the ball: the duel's side-step point, the ball, or a
// point goal-side of the ball while the other chaser runs with it.
void SetDefendingChaserTarget(PlayerRecord& player) {
  if (OpenPlay.DuelDefender == &player && OpenPlay.DuelSideStep == 1) {
    player.target = {OpenPlay.DuelSideStepPoint[0], 0, OpenPlay.DuelSideStepPoint[1]};
    const std::int32_t dx = player.target.x - player.position.x;
    const std::int32_t dz = player.target.z - player.position.z;
    // Squared as doubles because the difference of two 16-bit coordinates can reach 65535, whose
    // square does not fit 32 bits. An offset of 300 by 300 gives 180000, below 262144, so he has
    // arrived.
    if (static_cast<double>(dx) * dx + static_cast<double>(dz) * dz < 512.0 * 512.0) {
      TargetBall(player);
      // Ends the side-step in the same call that aims him at the ball, so the next call takes the
      // ordinary branches below.
      OpenPlay.DuelSideStep = 0;
    }
    return;
  }
  const bool holder_dribbles = Match.BallHolder && Match.BallHolder->action_class == ACTION_DRIBBLE;
  if (Match.KickFlag == 0 && !holder_dribbles) {
    TargetBall(player);
    return;
  }
  const std::int32_t other_team = player.team == 0 ? 1 : 0;
  const PlayerRecord* other = Match.BallChasers[other_team];
  // Only a moving opponent is worth cutting off. If he stands still, or there is none, the
  // defender goes straight for the ball.
  if (other && (other->velocity.x != 0 || other->velocity.z != 0)) {
    GoalSidePoint(player);
  } else {
    TargetBall(player);
  }
}

}  // namespace

void UpdatePlayers() {
  StageCardWhenRefereeArrives();
  ReleaseChaseExclusion();
  ControlButtons();
  // The taker is kept while the camera still shows the restart or a penalty is being timed, even
  // though play is already open.
  if (Match.RestartCode == RESTART_NONE && Match.RestartCameraShot != kRestartCameraShot &&
      Match.PenaltyTimer == 0) {
    Match.RestartTaker = nullptr;
  }
  PlayerMovement.MarkedPassTarget = nullptr;

  ChooseBallChasers();
  // Runs before any player steps, so the chasers' neighbours are known to all decisions of this
  // tick. An entry can be null when a team has had nobody to send.
  for (PlayerRecord* chaser : Match.BallChasers) {
    if (chaser) UpdateNearestPlayers(*chaser, 6);
  }
  RefreshTeamTackling();

  // Who reacts first alternates from tick to tick.
  const std::int32_t first_team = (Match.MatchTickCounter & 1) ? 1 : 0;
  StepOutfieldPlayers(first_team);
  StepOutfieldPlayers(1 - first_team);

  // Distances and headings are refreshed once both teams have moved, so the taker, the chasers and
  // the goalkeepers below work from the new positions.
  UpdateBallDistances();
  UpdatePlayerHeadings();
  if (Match.RestartCode != RESTART_NONE || Match.PeriodCode == PERIOD_SHOOT_OUT) {
    RunSetPieceTaker();
  } else {
    UpdateBallChasers();
  }
  UpdateGoalkeepers();
  // Reaches three records past the players, the referee's among them.
  ForRecords(0, Match.PlayerCount + 3, [](PlayerRecord& figure) { SettleHeadLook(figure); });
  // Must come last. In practice, with TeamBStart 11 and 12 players, looks are noted up to record
  // 21 but settled only up to 14, and this takes the rest.
  FlushEarlyHeadLooks();
}

void UpdateComputerPlayer(PlayerRecord& player) {
  player.clip_clock += player.clock_step;
  if (player.countdown != 0) --player.countdown;

  // Within a cycle he decides again only when ticks_left drops below zero; at the end of a cycle
  // he decides whatever the ticks say.
  if (player.clip_clock < kFullCycle) {
    player.ticks_left = static_cast<std::int16_t>(player.ticks_left - 1);
    if (player.ticks_left < 0) Decide(player);
  } else {
    // Decide may start another clip or alter the clock, so both are saved first.
    const std::int32_t clock_at_end = player.clip_clock;
    const std::int16_t clip = player.clip;
    Decide(player);
    // The same clip going on means its travel has to be carried into the position. After a change
    // of clip the old cycle's travel is not applied here.
    if (player.clip == clip) {
      // The cycle's root motion is the whole cycle's: taken with the clock
      // at its end, from where the cycle started.
      const std::int32_t clock_after = player.clip_clock;
      player.clip_clock = clock_at_end;
      ApplyRootMotion(player);
      // The next cycle's root motion is measured from here; without this the player would jump
      // back to where the old cycle began.
      player.origin = player.position;
      player.clip_clock = clock_after;
    }
    // Keeps the overshoot instead of restarting at 0, so a clock of 4098 becomes 2 and the clip
    // runs at an even pace.
    player.clip_clock &= kFullCycle - 1;
  }

  if (player.clip == kBodyCheckClip) {
    ResolveBodyCheck(player);
  } else if (player.action_class == ACTION_SLIDE) {
    SlideStep(player);
    // Damped before the move below, so the position already takes the reduced speed of this tick.
    DampVelocity(player, IsSnow() ? kSnowSlideDamping : kSlideDamping);
  } else if (player.action_class == ACTION_TACKLE) {
    TryTackleContact(player);
  }

  player.position.x = AddWrapped(player.position.x, player.velocity.x);
  player.position.y = AddWrapped(player.position.y, player.velocity.y);
  player.position.z = AddWrapped(player.position.z, player.velocity.z);

  // The wait starts counting only after the run has reached zero: run 3 and wait 2 become 2 and 2,
  // while run 0 and wait 2 become 0 and 1. Negative counts are left alone.
  if (player.plan_run_ticks > 0) {
    --player.plan_run_ticks;
  } else if (player.plan_wait_ticks > 0) {
    --player.plan_wait_ticks;
  }
}

void ChooseBallChasers() {
  PlayerRecord* const c0 = Match.BallChasers[0];
  PlayerRecord* const c1 = Match.BallChasers[1];

  // KickFlag 1 goes with team 0 and 2 with team 1. The holder's team is tested too, so a holder
  // from the other side is not made this team's chaser.
  if (Match.KickFlag == 1 && Match.BallHolder && Match.BallHolder->team == 0) {
    Match.BallChasers[0] = Match.BallHolder;
  } else {
    // Starts at record 1, past the keeper. When nobody qualifies the old chaser stays.
    PlayerRecord* c = FindChaseCandidate(1, 1);
    if (!c) c = c0;
    Match.BallChasers[0] = c;
    if (Match.RestartCode == RESTART_NONE && c && c != c0 && !IsGoalkeeperRecord(*c) && !c->human) {
      // A new chaser of team 0 sends team 1's chaser after his target again
      // and steps the new one's clip: team 1 reacts to the change at once.
      if (Match.BallChasers[1]) AimChaser(*Match.BallChasers[1]);
      // Team 1's choice is made further down, so the chaser aimed just above was still the one
      // from before this call.
      StepPlayerAnimation(*Match.BallChasers[0], -1, kNoPrediction);
    }
  }

  if (Match.KickFlag == 2 && Match.BallHolder && Match.BallHolder->team == 1) {
    Match.BallChasers[1] = Match.BallHolder;
  } else {
    PlayerRecord* c = FindChaseCandidate(Match.TeamBStart + 1, 1);
    // With nobody to send (a practice side is its keeper alone) the team
    // keeps the chaser it had.
    if (!c) c = c1;
    Match.BallChasers[1] = c;
    if (Match.RestartCode == RESTART_NONE && c && c != c1 && !IsGoalkeeperRecord(*c)) {
      // A human keeps the target his controller works with, but his clip is stepped like the
      // others'.
      if (!c->human) AimChaser(*c);
      StepPlayerAnimation(*c, -1, kNoPrediction);
    }
  }
}

PlayerRecord* FindChaseCandidate(std::int32_t first, std::int32_t include_humans) {
  const std::int32_t team = first >= Match.TeamBStart ? 1 : 0;
  const std::int32_t count = Match.TeamPlayerCount[team];
  if (count < 2) return nullptr;
  PlayerRecord* best = nullptr;
  std::int32_t best_distance = kChaseDistanceLimit;
  PlayerRecord* running = nullptr;
  // `first` is already past the keeper, so count - 1 records remain: 12 to 21 for first 12 and
  // count 11.
  ForRecords(first, first + count - 1, [&](PlayerRecord& player) {
    // The visit cannot break off the loop, so once a running player is found the later records
    // fall through here.
    if (running || !player.active || &player == PlayerMovement.ChaseExcluded ||
        IsGoalkeeperRecord(player)) {
      return;
    }
    // Tested before the class, the human flag and the distance, so a player already in the chase
    // run wins over a nearer one and the chase does not change hands midway.
    if (player.clip == kChaseRunClip) {
      running = &player;
      return;
    }
    if (IsOneOf(player.action_class, ACTION_FALL, ACTION_GET_UP, ACTION_SLIDE, ACTION_INJURED)) {
      return;
    }
    if (player.human && include_humans != 1) return;
    // Strictly less, so the lowest record wins among equals and a player exactly 32000 away is not
    // taken.
    if (player.ball_distance < best_distance) {
      best_distance = player.ball_distance;
      best = &player;
    }
  });
  return running ? running : best;
}

void SetChaserTarget(PlayerRecord& player) {
  // The old target is left as it is in both cases.
  if (Match.RestartCode != RESTART_NONE || player.action_class == ACTION_BALL_ON_FOOT) return;
  if (Match.BallHolder == &player && player.action_class == ACTION_DRIBBLE) {
    TargetBall(player);
    return;
  }
  // Comes before the question of possession, so a receiver follows the pass whichever team has the
  // ball.
  if (Match.PassReceiver == &player) {
    SetReceiverTarget(player);
    return;
  }
  UpdateNearestPlayers(player, 2);
  // His nearest neighbour among the records of his own half (his own team
  // but in practice, where the halves split the records evenly).
  const bool first_half = player.index < Match.PlayerCount / 2;
  const std::int32_t nearest = first_half ? player.nearest_team0 : player.nearest_team1;
  if (nearest >= 0 && nearest < kMatchRecordCount) {
    // His neighbour's own neighbours are brought up to date too. Each such call wipes the shared
    // search history, so afterwards it no longer describes this player.
    UpdateNearestPlayers(Match.MatchPlayers[nearest], 2);
  }
  if (Match.PossessionTeam != player.team) {
    SetDefendingChaserTarget(player);
  } else {
    TargetBall(player);
  }
}

void GoalSidePoint(PlayerRecord& player) {
  const std::int32_t step = Clips.AnimationClips[kRunClip].clock_step;
  // A better tackler looks less far ahead: the tests read the sixth prediction for tackling 0 and
  // the third for 255. A clip without a clock step gives 0 instead of a division by zero.
  std::int32_t k = step != 0 ? (2048 - player.tackling * 4) / step : 0;
  if (k < 0) k = 0;
  if (k > kPredictionTicks - 1) k = kPredictionTicks - 1;
  const Point3 p = GetPredictedBall(k).position;
  const Point3& ball = Ball.BallState.position;

  // The distance from the ball to the player's own goal line: team 1 defends x = 0 and team 0 the
  // far end.
  const std::int32_t behind = player.team == 1 ? ball.x : Pitch.PitchLength - ball.x;
  const bool holds_deep = IsOneOf(player.role, 2, 3, 4, 6);
  // The depth shrinks as the ball nears his goal. At mid-pitch the deep roles stand 512 off, half
  // of 1024; the others start from 3072, less four times their tackling.
  const std::int32_t depth =
      ScaleByPitchLength(behind, holds_deep ? 1024 : 3072 - 4 * player.tackling);

  const auto desired_x = static_cast<std::int16_t>(player.team == 1 ? p.x - 256 - depth
                                                                     : p.x + depth + 256);
  // Shifts the point a sixteenth of the way from the ball to the pitch's centre line, which leaves
  // it unchanged when the ball is on that line.
  const auto desired_z = static_cast<std::int16_t>(p.z + ((Pitch.PitchCentreZ - ball.z) >> 4));
  // Measured from his present target, then a quarter of it in x and an eighth in z is added to his
  // position. This way he drifts to the point over several ticks, more slowly across the pitch
  // than along it.
  const auto dx = static_cast<std::int16_t>(desired_x - player.target.x);
  const auto dz = static_cast<std::int16_t>(desired_z - player.target.z);
  player.target.x = static_cast<std::int16_t>(player.position.x + (dx >> 2));
  player.target.z = static_cast<std::int16_t>(player.position.z + (dz >> 3));
}

void FindNearestPlayers(PlayerRecord& player) {
  const std::int32_t half = Match.PlayerCount / 2;
  // Presets for a half in which no other active player is found, so both indexes stay valid.
  player.nearest_team0 = 0;
  player.nearest_team1 = static_cast<std::int16_t>(half);
  std::int32_t best = kNoNearest;
  std::int32_t count = Match.PlayerCount;
  if (count > kMatchRecordCount) count = kMatchRecordCount;
  for (std::int32_t i = 0; i < count; ++i) {
    // The second half starts with a fresh limit; otherwise a close player in the first half would
    // hide everyone in the second.
    if (i == half) best = kNoNearest;
    const PlayerRecord& other = Match.MatchPlayers[i];
    if (!other.active || &other == &player) continue;
    const std::int32_t d = OctagonalDistance(other.position, player.position);
    // Of two players equally near, the earlier record is kept.
    if (d >= best) continue;
    best = d;
    if (i < half) {
      player.nearest_team0 = static_cast<std::int16_t>(i);
      player.nearest_team0_distance = static_cast<std::int16_t>(d);
      PushNearest(PlayerMovement.NearestHistory[0], i, d);
    } else {
      player.nearest_team1 = static_cast<std::int16_t>(i);
      player.nearest_team1_distance = static_cast<std::int16_t>(d);
      PushNearest(PlayerMovement.NearestHistory[1], i, d);
    }
  }
}

void UpdateNearestPlayers(PlayerRecord& player, std::int32_t) {
  // Wiped even when the search is skipped below, so a repeated call in the same tick leaves the
  // history blank while the player's fields keep their values.
  for (auto& half : PlayerMovement.NearestHistory) {
    for (NearestHistoryEntry& entry : half) entry = {kHistoryUnused, kHistoryUnused};
  }
  if (player.nearest_done) return;
  FindNearestPlayers(player);
  player.nearest_done = 1;
}

PlayerRecord* FindNearestAvailablePlayer(std::int32_t x, std::int32_t z, std::int32_t team) {
  if (team != 0 && team != 1) return Match.RestartTaker;
  const std::int32_t first = FirstRecordOf(team);
  const std::int32_t last = team == 0 ? Match.TeamBStart : Match.PlayerCount;
  PlayerRecord* first_active = nullptr;
  PlayerRecord* best = nullptr;
  std::int32_t best_distance = 0;
  ForRecords(first + 1, last, [&](PlayerRecord& player) {
    if (!player.active || &player == Match.PlayerToReplace) return;
    // Taken before the switchable test, so it can serve as a fallback when everybody is sliding,
    // down or otherwise unable to take over.
    if (!first_active) first_active = &player;
    if (!IsSwitchable(player)) return;
    // Measured from the home position and not from where he stands now.
    const std::int32_t d = OctagonalLength(player.home.x - x, player.home.z - z);
    if (!best || d < best_distance) {
      best = &player;
      best_distance = d;
    }
  });
  if (best) return best;
  if (first_active) return first_active;
  return Match.RestartTaker;
}

namespace {

enum class HeadLook { kFollowsBody, kAlongHeading, kAtBall };

HeadLook ChooseHeadLook(const PlayerRecord& player) {
  const bool looks_at_ball = player.active && Match.RestartCode == RESTART_NONE &&
                             Match.BallHolder != &player && !IsSubstituteRecord(player);
  if (looks_at_ball) {
    const bool may_turn =
        IsOneOf(player.action_class, ACTION_IDLE, ACTION_JOG, ACTION_RUN_TO_TARGET, ACTION_DRIBBLE,
                ACTION_KICK_AT_FEET, ACTION_KICK_AT_CONTACT) &&
        !IsOneOf(player.clip, 66, 67, 68);
    return may_turn ? HeadLook::kAtBall : HeadLook::kFollowsBody;
  }
  // Also reached in open play by the ball holder, by substitutes and by inactive records, none of
  // whom watch the ball.
  if (CurrentSettings().SceneFlags & kSceneHeadsAtRestarts) return HeadLook::kAlongHeading;
  return HeadLook::kFollowsBody;
}

// The angle to the ball, held within kHeadTurnLimit of the heading.
std::int32_t LookAtBall(std::int32_t dx, std::int32_t dz, std::int32_t heading) {
  std::int32_t a = AngleOf(dx, dz);
  // The difference is the heading less the angle. With heading 0 and the ball at 1024 it is -1024,
  // past the limit, so the head stops at 768.
  const std::int32_t diff = HeadingDifference(heading, a);
  if (diff < -kHeadTurnLimit) a = heading + kHeadTurnLimit;
  if (diff > kHeadTurnLimit) a = heading - kHeadTurnLimit;
  return a;
}

// Holds copies and not references, because the player's step may change the ball, his position,
// his heading and the period before the look is used.
EarlyHeadLook LookFrom(const PlayerRecord& player) {
  const Point3& ball = Ball.BallState.position;
  return {.pending = true,
          .mirrored = (Match.PeriodCode & 1) != 0,
          .heading = player.heading_angle,
          .dx = ball.x - player.position.x,
          .dz = ball.z - player.position.z};
}

void TakeLook(PlayerRecord& player, const EarlyHeadLook& look) {
  SetHeadTurn(player, LookAtBall(look.dx, look.dz, look.heading), look.mirrored);
}

void ApplyHeadLook(PlayerRecord& player, HeadLook look) {
  switch (look) {
    case HeadLook::kFollowsBody:
      // The other three words keep their last turn, which is why an earlier look can still matter
      // after the head goes back to the body.
      player.head_turn[3] = kHeadFollowsBody;
      return;
    case HeadLook::kAlongHeading:
      TurnHead(player, player.heading_angle);
      return;
    case HeadLook::kAtBall: {
      const Point3& ball = Ball.BallState.position;
      TurnHead(player, LookAtBall(ball.x - player.position.x, ball.z - player.position.z,
                                  player.heading_angle));
      return;
    }
  }
}

EarlyHeadLook& EarlyLookOf(const PlayerRecord& player) {
  return PlayerMovement.EarlyHeadLooks[&player - Match.MatchPlayers];
}

}  // namespace

void UpdateHeadTracking(PlayerRecord& player) { ApplyHeadLook(player, ChooseHeadLook(player)); }

void NoteEarlyHeadLook(PlayerRecord& player) {
  const HeadLook look = ChooseHeadLook(player);
  if (look == HeadLook::kAtBall) {
    EarlyLookOf(player) = LookFrom(player);
  } else {
    ApplyHeadLook(player, look);
  }
}

void SettleHeadLook(PlayerRecord& player) {
  const HeadLook look = ChooseHeadLook(player);
  EarlyHeadLook& early = EarlyLookOf(player);
  // Order matters: the noted look fills the turn words first, and ApplyHeadLook then marks the
  // head as following the body. The other two looks rewrite the whole turn, so the noted one can
  // be dropped for them.
  if (early.pending && look == HeadLook::kFollowsBody) TakeLook(player, early);
  early.pending = false;
  ApplyHeadLook(player, look);
}

void FlushEarlyHeadLooks() {
  for (std::int32_t i = 0; i < kMatchRecordCount; ++i) {
    EarlyHeadLook& early = PlayerMovement.EarlyHeadLooks[i];
    if (early.pending) TakeLook(Match.MatchPlayers[i], early);
    early.pending = false;
  }
}

std::int32_t FacingHeadingOf(const PlayerRecord& figure) {
  FacingHeading& kept = PlayerMovement.FacingHeadings[&figure - Match.MatchPlayers];
  // Both components are compared, since a change in either one alone can change the heading.
  if (kept.facing_cos != figure.facing_cos || kept.facing_sin != figure.facing_sin) {
    kept = {.facing_cos = figure.facing_cos,
            .facing_sin = figure.facing_sin,
            .heading = static_cast<std::int16_t>(AngleOf(figure.facing_cos, -figure.facing_sin))};
  }
  return kept.heading;
}

void UpdatePlayerHeadings() {
  ForRecords(0, Match.PlayerCount + 3, [](PlayerRecord& figure) {
    figure.heading_angle = static_cast<std::int16_t>(FacingHeadingOf(figure));
    // Lets the next UpdateNearestPlayers call search again, now from the positions after the
    // outfield steps.
    figure.nearest_done = 0;
  });
}

std::int32_t GetAnimationRunSpeed(const PlayerRecord& player, std::int32_t action_class,
                                  std::int32_t clip) {
  const std::int32_t run = ClipRecordFor(clip).run_distance;
  switch (action_class) {
    case ACTION_JOG:
    case ACTION_RUN_TO_TARGET:
      // The chase run takes the pace in full and other runs a quarter of it over a higher base.
      // Pace 200 scales by 456/256 in the first and 370/256 in the second.
      if (clip == kChaseRunClip) return (run * (player.pace + 256)) >> 8;
      return (run * ((player.pace >> 2) + 320)) >> 8;
    case ACTION_DRIBBLE: {
      // Ball control adds speed only above 128: control 200 gives (200 - 128) >> 2 = 18, and with
      // pace 100 the factor is 299/256.
      const std::int32_t touch = player.control < 129 ? 0 : (player.control - 128) >> 2;
      return (run * ((player.pace >> 2) + touch + 256)) >> 8;
    }
    default:
      return run;
  }
}

void UpdatePlayerVelocity(PlayerRecord& player) {
  std::int16_t* override_velocity = HumanControl.OverrideVelocity;
  if (override_velocity[0] != 0 || override_velocity[2] != 0) {
    player.velocity.x = override_velocity[0];
    player.velocity.z = override_velocity[2];
    // Cleared so that one velocity serves one call. It is a single shared vector, so the next
    // player updated would otherwise move with it too.
    override_velocity[0] = override_velocity[1] = override_velocity[2] = 0;
    return;
  }
  if (IsMovingClip(player.clip)) {
    const std::int32_t s = GetAnimationRunSpeed(player, player.action_class, player.clip);
    // Two fixed-point products, each shifted back by 12 bits: facing times clock step, then times
    // run speed. Facing straight along +x leaves just the clock step after the first.
    const std::int32_t along_x = Mul32(player.facing_cos, player.clock_step) >> 12;
    const std::int32_t along_z = (-Mul32(player.facing_sin, player.clock_step)) >> 12;
    player.velocity.x = static_cast<std::int16_t>(Mul32(along_x, s) >> 12);
    player.velocity.z = static_cast<std::int16_t>(Mul32(along_z, s) >> 12);
  } else {
    player.velocity.x = 0;
    player.velocity.z = 0;
    const std::int32_t action_class = player.action_class;
    const bool holds_facing =
        IsOneOf(action_class, ACTION_BALL_ON_FOOT, ACTION_IN_PLACE, ACTION_FALL, ACTION_GET_UP,
                ACTION_TACKLE, ACTION_SLIDE, ACTION_WALL, ACTION_CLASS_21, ACTION_INJURED);
    if (holds_facing) {
      // Set in its direction when the clip started.
    } else if (action_class == ACTION_KICK_AT_CONTACT) {
      // In the other clips of this class the kicker turns to his target; these four keep the
      // facing they started with.
      if (!IsOneOf(player.clip, 18, 34, 50, 71)) FacePoint(player, player.target);
    } else if (IsOneOf(action_class, ACTION_DOUBLE_STEP_RUN, ACTION_KICK_FROM_START,
                       ACTION_CLASS_15, ACTION_HEADER, ACTION_VOLLEY)) {
      FacePoint(player, player.target);
    } else {
      // Everyone else turns to the ball. The taker of a pending restart is left out, or each tick
      // would undo the direction he is aiming in.
      const bool keeps_aim = IsOneOf(player.clip, 31, 75) ||
                             (IsOneOf(player.clip, 15, 32) && player.steering_value < -1060) ||
                             (Match.RestartTaker == &player && Match.RestartCode != RESTART_NONE);
      if (!keeps_aim) FacePoint(player, Ball.BallState.position);
    }
  }
  // ApplyRootMotion moves these clips at the end of the cycle. A velocity on top would move the
  // player twice, so height is cleared too.
  if (ClipRecordFor(player.clip).flags & CLIP_ROOT_MOTION) {
    player.velocity = {};
  }
}

void LowerPlayerEnergy(PlayerRecord& player, std::int32_t amount) {
  const MatchSettings& settings = CurrentSettings();
  for (std::int32_t slot = 0; slot < kControllerSlots && slot < kControlOptionSlots; ++slot) {
    const PlayerRecord* steered = ControllerSlots.Controllers[slot].Player;
    if (!steered || steered->team != player.team) continue;
    if ((settings.ControlOptions[slot] & CONTROL_OPTION_FATIGUE) == 0) continue;
    player.energy = static_cast<std::int16_t>(player.energy - amount);
    // Returns at the first match, so two controllers on one team do not take the amount twice.
    return;
  }
}

void ResetKickMeters() {
  // 0xFFFF cut to a signed 16-bit value is -1, so all four meters end with the same idle value.
  KickMeters.ChipMeter = static_cast<std::int16_t>(0xFFFF);
  KickMeters.LoftMeter = static_cast<std::int16_t>(0xFFFF);
  KickMeters.PassMeter = static_cast<std::int16_t>(0xFFFF);
  KickMeters.PowerMeter = -1;
}

std::int32_t AreComputerPlayersStill() {
  std::int32_t still = 1;
  // Starts at record 0, so the goalkeepers count too.
  ForRecords(0, Match.PlayerCount, [&](const PlayerRecord& player) {
    if (player.active && !player.human && IsMovingClip(player.clip)) still = 0;
  });
  return still;
}
