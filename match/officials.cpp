/*
 * Moves the three match officials each tick, judges offside at a kick, and decides, stages and
 * plays out yellow and red cards. The officials are player records placed right after the players,
 * so the player animation and movement routines drive them too. A card starts in BookPlayer or
 * SendOffPlayer, which fill CardScene and Match. RunIncidentScene then advances the offender and
 * the referee tick by tick, and the two wait on each other through Match.IncidentState,
 * CardScene.IncidentStage and their action classes. InitialiseOfficials has to come first, with
 * the player count, pitch and tunnel already set, because it derives the slope UpdateOfficials
 * steers by.
 */
#include "match/officials.h"

#include <cstdlib>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/restart_positions.h"
#include "match/stadium_points.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t kWalkClip = 41;
constexpr std::int16_t kStandClip = 154;
constexpr std::int16_t kCardClip = 98;
constexpr std::int16_t kFlagClip = 100;          // the flag points the throw's way
constexpr std::int16_t kPenaltyFlagClip = 101;
constexpr std::int16_t kSubstitutionFlagClip = 99;
constexpr std::int16_t kGetUpClip = 27;
// Clip clocks count up to 4096 for one pass of a clip. As a power of two it also serves as a mask:
// a clock of 4200 and-ed with 4095 becomes 104, its place in the next pass.
constexpr std::int32_t kFullCycle = 4096;

constexpr std::int32_t kRefereeBehindBall = 2048;
// With no deepest player yet the assistants hold the edge of the areas.
constexpr std::int32_t kAssistantDefaultDepth = 3546;
constexpr std::int32_t kAssistantOffPitch = 512;
constexpr std::int32_t kAssistantClearOfSpot = 1024;
constexpr std::int32_t kOfficialOutsideLine = 256;
constexpr std::int32_t kCardDistance = 512;
constexpr std::int32_t kArrived = 256;
constexpr std::int32_t kCardSceneCorner = 4096;

constexpr std::int32_t kOffsideMargin = 750;
constexpr std::int32_t kOffsideCone = 171;  // about 15 degrees either side of the ball's path

constexpr std::int16_t kRedCardLimit = 5;
constexpr std::int32_t kLeastPlayersLeft = 2;
constexpr std::int32_t kCrowdCard = 15;

// Values of Match.IncidentState. StartCardScene sets INCIDENT_REFEREE_WALKS; an idle referee
// raises the card once the state reads INCIDENT_CARD_STAGED, and INCIDENT_NONE lets him walk
// again.
constexpr std::int16_t INCIDENT_NONE = 0;
constexpr std::int16_t INCIDENT_CARD_STAGED = 1;
constexpr std::int16_t INCIDENT_INJURY = 2;
constexpr std::int16_t INCIDENT_REFEREE_WALKS = 3;
constexpr std::int16_t CARD_YELLOW = 1;
constexpr std::int16_t CARD_RED = 2;

// k is 0 for the referee and 1 or 2 for the assistants. The result is null when the slot falls
// outside the record array, so callers test it before use.
PlayerRecord* OfficialRecord(std::int32_t k) {
  const std::int32_t index = Match.PlayerCount + k;
  if (index < 0 || index >= kMatchRecordCount) return nullptr;
  return &Match.MatchPlayers[index];
}

// With no restart taker the answer is false, which the card scene handles like a team without
// human players: the camera is released and a booking ends early.
bool HumansPlayForTakersTeam() {
  return Match.RestartTaker && CountTeamControllers(Match.RestartTaker->team) != 0;
}

bool ClipEnded(const PlayerRecord& figure) { return figure.clip_clock >= kFullCycle; }

// The sums are made in int and narrowed again, so a coordinate has to stay within 16 bits or it
// wraps. This runs on ticks where no new clip is chosen as well, which keeps the movement
// continuous.
void MoveByVelocity(PlayerRecord& figure) {
  figure.position.x = static_cast<std::int16_t>(figure.position.x + figure.velocity.x);
  figure.position.y = static_cast<std::int16_t>(figure.position.y + figure.velocity.y);
  figure.position.z = static_cast<std::int16_t>(figure.position.z + figure.velocity.z);
}

bool Within(const Point3& a, const Point3& b, std::int32_t reach) {
  return OctagonalDistance(a, b) < reach;
}

// The point `distance` ahead of the player along his facing.
Point3 PointInFront(const PlayerRecord& player, std::int32_t distance) {
  // Facing is a cosine and sine scaled by 4096, hence the shift by 12: a cosine of 4096 and a
  // distance of 512 add 512 to x. The sine is subtracted because a facing_sin of -4096 points
  // along +z.
  return {static_cast<std::int16_t>(player.position.x + (Mul32(player.facing_cos, distance) >> 12)),
          0,
          static_cast<std::int16_t>(player.position.z - (Mul32(player.facing_sin, distance) >> 12))};
}

// The origin moves along with the position because a clip's root motion is taken from it; an old
// origin would pull the figure back. Making the target equal as well means an arrival test passes
// at once.
void StandAt(PlayerRecord& figure, const Point3& point) {
  figure.position = point;
  figure.origin = point;
  figure.target = point;
}

// Marking is kept as two pairs of mutual pointers. The other player's pointer is cleared only
// while it still points back here, so a newer pairing of his survives. The player's own four
// pointers go last, since the tests above read them.
void ClearMarkingOf(PlayerRecord& player) {
  if (player.marks && player.marks->marked_by == &player) player.marks->marked_by = nullptr;
  if (player.marked_by && player.marked_by->marks == &player) player.marked_by->marks = nullptr;
  if (player.assigned_mark && player.assigned_mark->assigned_marker == &player) {
    player.assigned_mark->assigned_marker = nullptr;
  }
  if (player.assigned_marker && player.assigned_marker->assigned_mark == &player) {
    player.assigned_marker->assigned_mark = nullptr;
  }
  player.marks = nullptr;
  player.marked_by = nullptr;
  player.assigned_mark = nullptr;
  player.assigned_marker = nullptr;
}

// A player sent off leaves the play for good: nothing may still point at him.
void TakeOffPitch(PlayerRecord& player) {
  player.active = 0;
  ClearMarkingOf(player);
  if (Match.BallHolder == &player) Match.BallHolder = nullptr;
  if (Match.PassReceiver == &player) Match.PassReceiver = nullptr;
  if (Match.AlternateReceiver == &player) Match.AlternateReceiver = nullptr;
  if (Match.RestartTaker == &player) Match.RestartTaker = nullptr;
  if (Match.OffsidePlayer == &player) {
    Match.OffsidePlayer = nullptr;
    Match.OffsidePending = 0;
  }
  // Entries are emptied in place through the reference and the array is not closed up, so code
  // that walks it has to accept null gaps. The same holds for RestartPlayers below.
  for (PlayerRecord*& chaser : Match.BallChasers) {
    if (chaser == &player) chaser = nullptr;
  }
  for (PlayerRecord*& member : Match.RestartPlayers) {
    if (member == &player) member = nullptr;
  }
  if (PlayerMovement.ChaseExcluded == &player) PlayerMovement.ChaseExcluded = nullptr;
}

// The card scene starts: the referee walks to the offender.
void StartCardScene(PlayerRecord& offender, std::int16_t kind) {
  CardScene.Offender = &offender;
  CardScene.Other = FoulState.FoulPlacePlayer;
  Match.CardKind = kind;
  // Stage 0 keeps an idle offender from walking off until RunReferee has finished the card clip
  // and set the stage to 1.
  CardScene.IncidentStage = 0;
  Match.IncidentState = INCIDENT_REFEREE_WALKS;
  if (PlayerRecord* referee = OfficialRecord(0)) SetPlayerAnimation(*referee, kWalkClip);
}

// The booking is counted when the scene starts, not when the card is seen. BookPlayer later reads
// the same row to recognise a second yellow, so the count must not wait for the scene to finish.
void GiveYellow(PlayerRecord& offender) {
  StartCardScene(offender, CARD_YELLOW);
  if (PlayerMatchStatsRow* row = StatsRowOf(offender)) ++row->yellow_cards;
  if (IsTeam(offender.team)) ++Match.TeamMatchStats[offender.team][TEAM_STAT_YELLOW_CARDS];
  ClearMarkingOf(offender);
}

// The player must be strictly inside the pitch and past both the opponents' line player and the
// halfway line by more than the margin. Without a line player nobody is offside. attacking_team
// must be 0 or 1, as it indexes the opponents through 1 - attacking_team.
bool InOffsidePosition(const PlayerRecord& player, std::int32_t attacking_team) {
  const std::int32_t x = player.position.x;
  const std::int32_t z = player.position.z;
  if (!(0 < x && x < Pitch.PitchLength && 0 < z && z < Pitch.PitchWidth)) return false;
  const PlayerRecord* line = Match.OffsideLinePlayer[1 - attacking_team];
  if (!line) return false;
  if (attacking_team == 0) {
    // Team 0 attacks towards x = 0, so smaller is further forward: with the line player at x 5000
    // and the centre beyond that, x 4249 is offside and 4250 is not.
    return x < line->position.x - kOffsideMargin && x < Pitch.PitchCentreX - kOffsideMargin;
  }
  return x > line->position.x + kOffsideMargin && x > Pitch.PitchCentreX + kOffsideMargin;
}

void FlagOffside(PlayerRecord& player) {
  Match.OffsidePending = 1;
  Match.OffsidePlayer = &player;
  Match.OffsidePosition = player.position;
}

// Assistant 1 follows team 0's line player in the half with the larger x, assistant 2 follows team
// 1's in the other, and each is clamped at the halfway line. While a substitution is pending
// during a restart both keep the halfway line instead.
void AssistantTargetX(PlayerRecord& assistant, std::int32_t k) {
  const bool first = k == 1;
  std::int32_t x = Pitch.PitchCentreX;
  if (Match.RestartCode == RESTART_NONE ||
      (Match.SubstitutionState[0] == 0 && Match.SubstitutionState[1] == 0)) {
    const PlayerRecord* line = Match.OffsideLinePlayer[first ? 0 : 1];
    if (first) {
      x = line ? line->position.x : Pitch.PitchLength - kAssistantDefaultDepth;
      if (x < Pitch.PitchCentreX) x = Pitch.PitchCentreX;
    } else {
      x = line ? line->position.x : kAssistantDefaultDepth;
      if (x > Pitch.PitchCentreX) x = Pitch.PitchCentreX;
    }
    // At a placed ball the assistant gives way towards the middle of the pitch. With the spot at x
    // 9000 and his line at 9500 the gap of 500 is under 1024, so assistant 1 goes to 7976.
    if (Match.RestartCode != RESTART_NONE && Match.BallPlaced &&
        std::abs(x - Match.RestartSpot.x) < kAssistantClearOfSpot) {
      x = first ? Match.RestartSpot.x - kAssistantClearOfSpot
                : Match.RestartSpot.x + kAssistantClearOfSpot;
    }
  }
  assistant.target.x = static_cast<std::int16_t>(x);
  assistant.target.z =
      static_cast<std::int16_t>(first ? -kAssistantOffPitch : Pitch.PitchWidth + kAssistantOffPitch);
}

// The offender's half of the scene. He idles until the card has been shown, walks to the tunnel
// side or back to his restart place, and his arrival closes the incident. Any other action class
// is first played out to the end of its clip.
void RunOffender(PlayerRecord& offender) {
  PlayerMatchStatsRow* row = StatsRowOf(offender);
  // SendOffPlayer raises red_card when the scene starts, so the outcome is already known here. A
  // player without a stats row is treated as merely booked.
  const bool sent_off = row && row->red_card != 0;
  switch (offender.action_class) {
    case ACTION_IDLE:
      if (CardScene.IncidentStage == 1) {
        MatchPresentation.PlayCrowdReaction(kCrowdCard, 0, 0, 3);
        if (sent_off) {
          // Off towards the tunnel, just outside the touchline nearer it; in
          // odd periods the tunnel is shown at the other end.
          const bool tunnel_low_z = Stadium.TunnelPoint[1] < Pitch.PitchCentreZ;
          std::int32_t x = Stadium.TunnelPoint[0];
          bool low_z = tunnel_low_z;
          // Mirroring swaps both the end and the touchline: on a pitch 12000 long, a tunnel at x
          // 1000 gives a target x of 11000 and the opposite z side.
          if (Match.PeriodCode & 1) {
            x = Pitch.PitchLength - x;
            low_z = !tunnel_low_z;
          }
          offender.target = {static_cast<std::int16_t>(x), 0,
                             static_cast<std::int16_t>(low_z ? -kOfficialOutsideLine
                                                             : Pitch.PitchWidth + kOfficialOutsideLine)};
          Match.SetPieceCamera = 2;
        } else {
          PositionPlayerForRestart(offender);
        }
        // The walk clip takes him out of the idle class, so the crowd reaction and the choice of
        // target above happen once per card.
        SetPlayerAnimation(offender, kWalkClip);
      } else {
        if (Match.SetPieceCamera != 4 && Match.IncidentState != INCIDENT_INJURY &&
            Match.IncidentState != INCIDENT_REFEREE_WALKS) {
          Match.SetPieceCamera = 2;
        }
        if (ClipEndsThisTick(offender)) SetPlayerAnimation(offender, ChooseIdleAnimation(offender));
      }
      break;
    case ACTION_RUN_TO_TARGET:
      FaceTarget(offender);
      if (Within(offender.position, offender.target, kArrived)) {
        // A sent-off player is withdrawn before the incident is cleared, so ordinary play does not
        // resume with pointers to him still set.
        if (sent_off) TakeOffPitch(offender);
        if (!HumansPlayForTakersTeam()) Match.SetPieceCamera = 0;
        CardScene.IncidentStage = 0;
        Match.IncidentState = INCIDENT_NONE;
      }
      break;
    default:
      if (ClipEndsThisTick(offender)) {
        SetPlayerAnimation(offender, offender.action_class == ACTION_SLIDE
                                         ? kGetUpClip
                                         : ChooseIdleAnimation(offender));
      }
      break;
  }
}

void ShowCard(PlayerRecord& referee, const PlayerRecord& offender) {
  SetPlayerAnimation(referee, kCardClip);
  referee.mirrored = 0;
  FacePoint(referee, offender.position);
}

// The referee's half of the scene, driven by his action class: put beside the spot, stand, show
// the card, then walk to the centre and stand again. The incident and stage are read once at the
// top, so a change made during this tick does not redirect the branch already running.
void RunReferee(PlayerRecord& referee, PlayerRecord* offender) {
  const std::int16_t incident = Match.IncidentState;
  const bool card_shown = CardScene.IncidentStage == 1;
  switch (referee.action_class) {
    case ACTION_IDLE:
      if (incident == INCIDENT_NONE) {
        SetPlayerAnimation(referee, kWalkClip);
      } else if (incident == INCIDENT_CARD_STAGED && !card_shown && offender) {
        referee.target = PointInFront(*offender, kCardDistance);
        StandAt(referee, referee.target);
        FacePoint(referee, offender->position);
        if (Within(referee.position, referee.target, kArrived) &&
            offender->action_class == ACTION_IDLE) {
          ShowCard(referee, *offender);
        }
      }
      break;
    case ACTION_RUN_TO_TARGET:
      if (!card_shown) {
        // The side is chosen by the spot's x against the width's centre, as
        // the referee always has; he is put at once beside the spot.
        const std::int32_t dx =
            Match.RestartSpot.x < Pitch.PitchCentreZ ? kRefereeBehindBall : -kRefereeBehindBall;
        referee.target = {static_cast<std::int16_t>(Match.RestartSpot.x + dx), 0,
                          Match.RestartSpot.z};
        referee.position = referee.target;
      }
      if (Within(referee.position, referee.target, kArrived)) {
        // While he is still due to walk over, or the card is already done, he just stands.
        // Otherwise the card waits until the offender is idle, so it is not shown to a man still
        // sliding or getting up.
        if (incident == INCIDENT_INJURY || incident == INCIDENT_REFEREE_WALKS || card_shown) {
          SetPlayerAnimation(referee, kStandClip);
        } else if (offender && offender->action_class == ACTION_IDLE) {
          ShowCard(referee, *offender);
        }
        if (offender) {
          referee.target = offender->position;
          FacePoint(referee, offender->position);
        }
      }
      break;
    case ACTION_OTHER:  // showing the card
      if (offender) {
        // He is put back in front of the offender each tick of the card clip, so the pair stay 512
        // apart even if the offender shifts.
        StandAt(referee, PointInFront(*offender, kCardDistance));
        FacePoint(referee, offender->position);
      }
      if (ClipEndsThisTick(referee)) {
        referee.target = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
        SetPlayerAnimation(referee, kWalkClip);
        if (!card_shown) {
          const PlayerMatchStatsRow* row = offender ? StatsRowOf(*offender) : nullptr;
          const bool booked_only = !(row && row->red_card != 0);
          // A plain booking with no human on the taker's team closes the incident here, without
          // waiting for the offender to walk back. After a red, or with a human on that team, it
          // stays open until RunOffender sees him arrive.
          if (booked_only && !HumansPlayForTakersTeam()) {
            Match.SetPieceCamera = 0;
            Match.IncidentState = INCIDENT_NONE;
          }
        }
        CardScene.IncidentStage = 1;
      }
      break;
    default:
      SetPlayerAnimation(referee, kWalkClip);
      break;
  }
  // Looping figures have their clock wrapped here instead of being restarted. The state is read
  // afresh because the card branch may just have cleared it and the action class may have changed
  // above.
  if ((referee.action_class == ACTION_IDLE && Match.IncidentState != INCIDENT_NONE) ||
      referee.action_class == ACTION_RUN_TO_TARGET) {
    referee.clip_clock &= kFullCycle - 1;
  }
}

}  // namespace

// Builds the officials' records from the player count and the tunnel geometry, all heading for the
// centre spot. A practice match leaves them inactive. Team 2 keeps them apart from the two sides,
// which are 0 and 1.
void InitialiseOfficials() {
  const MatchSettings& settings = CurrentSettings();
  const std::int16_t* tunnel = Stadium.TunnelPoint;
  const std::int16_t* step = Stadium.TunnelStep;
  const std::int16_t* side = Stadium.TunnelSideOffset;
  for (int k = 0; k < 3; ++k) {
    PlayerRecord* record = OfficialRecord(k);
    if (!record) continue;
    PlayerRecord& official = *record;
    official.energy = 32000;
    official.team = 2;
    official.facing_cos = 0;
    official.facing_sin = -4096;  // along +z
    official.active = (settings.MatchFlags & MATCH_PRACTICE) ? 0 : 1;
    official.index = static_cast<std::int16_t>(Match.PlayerCount + k);
    official.clip = kWalkClip;
    official.clip_record = &ClipRecordFor(kWalkClip);
    official.clock_step = official.clip_record->clock_step;
    // A random start in the first half of the cycle lets the three begin at different points of
    // the same walk clip.
    official.clip_clock = NextRandom() & 2047;
    official.action_class = ACTION_RUN_TO_TARGET;
    // The assistants start one tunnel step back and to either side of its line; the referee is two
    // steps back on the line itself. In a shoot-out-only match the assistants start level with the
    // ball, 256 outside each touchline.
    std::int32_t x = tunnel[0] - step[0];
    std::int32_t z = tunnel[1] - step[1];
    if (k == 0) {
      x -= step[0];
      z -= step[1];
    } else if (settings.MatchFlags & MATCH_SHOOT_OUT_ONLY) {
      x = Ball.BallState.position.x;
      z = k == 1 ? -kOfficialOutsideLine : Pitch.PitchWidth + kOfficialOutsideLine;
    } else {
      const int sign = k == 1 ? -1 : 1;
      x += sign * side[0];
      z += sign * side[1];
    }
    official.position = {static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(z)};
    official.target = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
    official.kick_off = official.target;
    FaceTarget(official);
    official.position.y = 0;
    official.origin = official.position;
    UpdatePlayerVelocity(official);
    official.ticks_left = static_cast<std::int16_t>(official.clip_record->frame_count);
  }
  // Pitch width over length, scaled by 4096, is the slope of the corner-to-corner diagonal. A zero
  // length divides by 1 instead.
  Officials.RefereeSlope =
      static_cast<std::int16_t>(Mul32(Pitch.PitchWidth, 4096) / (Pitch.PitchLength ? Pitch.PitchLength : 1));
}

void UpdateOfficials() {
  if (Officials.AssistantsMove) UpdateAssistants();
  PlayerRecord* referee_record = OfficialRecord(0);
  if (Officials.RefereeMoves && referee_record) {
    PlayerRecord& referee = *referee_record;
    referee.clip_clock += referee.clock_step;
    const bool ended = ClipEnded(referee);
    if (!ended) referee.ticks_left = static_cast<std::int16_t>(referee.ticks_left - 1);
    // With no incident, running out of ticks also prompts a new decision; during one, only the
    // clip clock does, so a scene clip is not cut short by ticks_left.
    if (ended || (referee.ticks_left < 0 && Match.IncidentState == INCIDENT_NONE)) {
      const Point3& ball = Ball.BallState.position;
      // The referee keeps to the side of the ball nearer the middle. With the ball at x 3000 in
      // the low half this gives 5048, and the quarter step below brings it to 4536.
      std::int32_t x = ball.x < Pitch.PitchCentreX ? ball.x + kRefereeBehindBall
                                                  : ball.x - kRefereeBehindBall;
      // This is the diagonal's z at the ball's x: a pitch 12000 by 8000 has a slope of 2730, so a
      // ball at x 6000 gives z 3998 before the quarter step.
      std::int32_t z = Mul32(Officials.RefereeSlope, ball.x) / 4096;
      // A quarter of the way towards the ball.
      x += (ball.x - x) / 4;
      z += (ball.z - z) / 4;
      referee.target = {static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(z)};
      if (Match.RestartCode != RESTART_NONE) {
        RefereeAtRestart(referee);
      } else {
        StepPlayerAnimation(referee, -1, kNoPrediction);
      }
    }
    MoveByVelocity(referee);
  }
  // The officials stand at their targets when the players are put back
  // for a kick-off.
  for (int k = 0; k < 3; ++k) {
    if (PlayerRecord* official = OfficialRecord(k)) official->kick_off = official->target;
  }
}

// Targets follow the line player each tick, but a new clip is chosen only when the current one
// runs out, so an assistant answers a shift of the line with some delay.
void UpdateAssistants() {
  for (int k = 1; k < 3; ++k) {
    PlayerRecord* record = OfficialRecord(k);
    if (!record) continue;
    PlayerRecord& assistant = *record;
    AssistantTargetX(assistant, k);
    assistant.clip_clock += assistant.clock_step;
    const bool ended = ClipEnded(assistant);
    if (!ended) assistant.ticks_left = static_cast<std::int16_t>(assistant.ticks_left - 1);
    if (ended || assistant.ticks_left < 0) {
      if (Match.RestartCode != RESTART_NONE) {
        AssistantSignal(assistant);
        if (assistant.action_class == ACTION_IDLE || assistant.action_class == ACTION_OTHER) {
          // Aiming at his own x and the middle of the width turns a standing assistant square to
          // the pitch, whatever direction he ran in from.
          FacePoint(assistant, {assistant.position.x, 0, Pitch.PitchCentreZ});
        }
      } else {
        StepPlayerAnimation(assistant, -1, kNoPrediction);
      }
    }
    MoveByVelocity(assistant);
  }
}

// During an incident an idle referee has his clock wrapped and is otherwise left alone, so this
// does not compete with RunReferee. In other cases he heads for a point 1024 beside the centre
// spot.
void RefereeAtRestart(PlayerRecord& referee) {
  if (Match.IncidentState != INCIDENT_NONE && referee.action_class == ACTION_IDLE) {
    referee.clip_clock &= kFullCycle - 1;
    return;
  }
  referee.target = {Pitch.PitchCentreX, 0, static_cast<std::int16_t>(Pitch.PitchCentreZ + 1024)};
  StepPlayerAnimation(referee, -1, kNoPrediction);
}

// The ordinary step runs first and settles whether the assistant is standing or moving; a signal
// clip then replaces what it chose. A pending substitution takes precedence over throw-in and
// penalty signals.
void AssistantSignal(PlayerRecord& assistant) {
  StepPlayerAnimation(assistant, -1, kNoPrediction);
  const std::int16_t code = Match.RestartCode;
  if (assistant.action_class == ACTION_IDLE || assistant.action_class == ACTION_OTHER) {
    if (Match.SubstitutionState[0] == 0 && Match.SubstitutionState[1] == 0) {
      if (code == RESTART_THROW_IN || code == RestartForTeam(RESTART_THROW_IN, 1)) {
        const bool low_z = Match.RestartSpot.z < Pitch.PitchCentreZ;
        SetPlayerAnimation(assistant, kFlagClip);
        // The plain code is team 0's throw and the other is team 1's, so the same touchline
        // mirrors the clip for one and not for the other. It is set after the clip has been
        // started.
        assistant.mirrored = (code == RESTART_THROW_IN ? low_z : !low_z) ? 1 : 0;
      } else if (IsRestartOfEitherTeam(code, RESTART_PENALTY)) {
        SetPlayerAnimation(assistant, kPenaltyFlagClip);
      }
    } else {
      SetPlayerAnimation(assistant, kSubstitutionFlagClip);
    }
  }
  if ((assistant.action_class == ACTION_JOG || assistant.action_class == ACTION_RUN_TO_TARGET) &&
      IsRestartOfEitherTeam(code, RESTART_AFTER_GOAL)) {
    SetPlayerAnimation(assistant, kStandClip);
  }
}

// Does nothing while an offside is already pending, in practice, or with the option off. A ball
// moving backwards in x is ignored, but one played exactly square is still judged.
void CheckOffside(PlayerRecord& kicker) {
  if (Match.OffsidePending != 0 || IsPracticeMatch() || CurrentSettings().OptionOffside == 0) return;
  const std::int32_t team = kicker.team;
  if (!IsTeam(team)) return;
  const BallStateRecord& ball = Ball.BallState;
  // Team 0 attacks towards x = 0: only a ball played that way is judged.
  if (team == 0 ? ball.velocity_x > 0 : ball.velocity_x < 0) return;

  // A known receiver from the kicker's team settles the matter alone: if he is onside, no other
  // team-mate is examined. The search below is for kicks without one.
  PlayerRecord* receiver = Match.PassReceiver;
  if (receiver && receiver->team == team) {
    if (InOffsidePosition(*receiver, team)) FlagOffside(*receiver);
    return;
  }
  // The first record of each side is left out of the search, and the scan stops at the first
  // offside team-mate inside the cone.
  const std::int32_t first = team == 0 ? 1 : Match.TeamBStart + 1;
  const std::int32_t end = team == 0 ? Match.TeamBStart : Match.PlayerCount;
  const std::int32_t path = AngleOf(ball.velocity_x, ball.velocity_z);
  for (std::int32_t k = first; k < end && k < kMatchRecordCount; ++k) {
    if (k < 0) continue;
    PlayerRecord& mate = Match.MatchPlayers[k];
    if (&mate == &kicker || !mate.active) continue;
    const std::int32_t towards =
        AngleOf(mate.position.x - kicker.position.x, mate.position.z - kicker.position.z);
    if (std::abs(HeadingDifference(towards, path)) >= kOffsideCone) continue;
    if (InOffsidePosition(mate, team)) {
      FlagOffside(mate);
      return;
    }
  }
}

// With bookings off the answer is 0 and no random number is drawn. A forced player who committed
// the foul, or a strictness of 255, gives a certain card.
std::int32_t RefereeDecidesCard(PlayerRecord&, std::int32_t severity) {
  const MatchSettings& settings = CurrentSettings();
  if (settings.OptionBookings == 0) return 0;
  const std::int32_t strictness = settings.RefereeStrictness;
  if ((Match.ForcedCardPlayer && Match.ForcedCardPlayer == Match.FoulingPlayer) ||
      strictness == 255) {
    return 1;
  }
  // A non-zero severity lowers the bar. At strictness 100, severity 0 needs a draw below 6400,
  // while any other severity passes up to 8533, since 8533 * 3 / 256 is 99.
  if (severity == 0) return NextRandom() / 64 < strictness ? 1 : 0;
  return NextRandom() * 3 / 256 < strictness ? 1 : 0;
}

// Chooses the colour once a card has been decided. A second yellow is red without a draw; a first
// offence is red only if two draws both allow it.
void BookPlayer(PlayerRecord& player) {
  std::int32_t own_goal = 0;
  std::int32_t attacked_goal = 0;
  GetGoalDistances(player, &own_goal, &attacked_goal);
  // Nearer his own goal a foul is more likely only a yellow.
  const std::int32_t p = own_goal <= Pitch.PitchCentreX ? own_goal / 64 : 192;
  const std::int32_t strictness = CurrentSettings().RefereeStrictness;
  const PlayerMatchStatsRow* row = StatsRowOf(player);
  const bool second_yellow = row && row->yellow_cards != 0;
  bool red = second_yellow;
  if (!second_yellow) {
    // Red needs the first draw above p and the second below strictness. With p at 100, 155 of the
    // 256 first values pass; at 192 only 63 do. The second number is not drawn when the first
    // fails, which changes the random sequence that follows.
    red = !((NextRandom() & 255) <= p || (NextRandom() & 511) >= strictness);
  }
  if (red) {
    const std::int32_t reds =
        IsTeam(player.team) ? Match.TeamMatchStats[player.team][TEAM_STAT_RED_CARDS] : 0;
    if (reds < kRedCardLimit) {
      SendOffPlayer(player);
      return;
    }
    // A team with five players sent off gets no more reds: after a second
    // yellow nothing is shown, after a first offence a yellow.
    if (second_yellow) return;
  }
  GiveYellow(player);
}

// May decline without showing anything, and BookPlayer returns either way, so a refused red does
// not turn into a yellow.
void SendOffPlayer(PlayerRecord& player) {
  const std::int32_t team = player.team;
  if (!IsTeam(team)) return;
  const std::int32_t humans = CountTeamControllers(team);
  const std::int32_t reds = Match.TeamMatchStats[team][TEAM_STAT_RED_CARDS];
  // Applies to teams with human controllers. With four earlier reds and four humans the sum is 2
  // and the red stands; a fifth human makes it 1 and it is refused.
  if (humans != 0 && 10 - reds - humans < kLeastPlayersLeft) return;
  StartCardScene(player, CARD_RED);
  if (PlayerMatchStatsRow* row = StatsRowOf(player)) ++row->red_card;
  ++Match.TeamMatchStats[team][TEAM_STAT_RED_CARDS];
  // reds was read before the increment, so zero here means this is the team's first. The score
  // below is overwritten at each sending-off by either team.
  if (reds == 0) CardScene.FirstRedCardTime[team] = Match.MatchClock;
  CardScene.ScoreAtLastSendingOff[0] = Match.TeamScore[0];
  CardScene.ScoreAtLastSendingOff[1] = Match.TeamScore[1];
  ClearMarkingOf(player);
}

// Moves the pair to the quarter of the pitch diagonally opposite the offender, 4096 in from both
// lines: on a pitch 12000 long, a player at x 3000 is moved to 7904.
void StageCardScene(PlayerRecord& offender) {
  const Point3 corner = {
      static_cast<std::int16_t>(offender.position.x < Pitch.PitchCentreX
                                    ? Pitch.PitchLength - kCardSceneCorner
                                    : kCardSceneCorner),
      0,
      static_cast<std::int16_t>(offender.position.z < Pitch.PitchCentreZ
                                    ? Pitch.PitchWidth - kCardSceneCorner
                                    : kCardSceneCorner)};
  // The clip first: starting it takes the old clip's root motion from the
  // origin, which must not move him off the corner.
  SetPlayerAnimation(offender, kStandClip);
  // The offender has to be placed before the referee, whose point is worked out from the
  // offender's new position.
  StandAt(offender, corner);
  if (PlayerRecord* referee = OfficialRecord(0)) {
    StandAt(*referee, PointInFront(offender, kCardDistance));
  }
  Match.SceneCameraChoice = NextRandom() < 16384 ? 0 : 2;
}

// The offender moves first, so the referee sees his position and action class from this same tick.
// With no offender the referee still runs and skips the steps that need one.
void RunIncidentScene() {
  PlayerRecord* offender = Match.FoulingPlayer ? Match.FoulingPlayer : CardScene.Offender;
  if (offender) RunOffender(*offender);
  if (PlayerRecord* referee = OfficialRecord(0)) RunReferee(*referee, offender);
}
