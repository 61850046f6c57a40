#include "session/restart_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/crt/crt.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/motion_frame.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/stadium_points.h"
#include "match/substitutions.h"
#include "records/match_settings.h"
#include "session/replay_frames.h"

namespace {

// StoppageScene (the engine's SetPieceCamera).
constexpr std::uint8_t kIncidentScene = 2;
constexpr std::uint8_t kGoalScene = 5;
constexpr std::uint8_t kEndOfMatchScene = 6;
// IncidentState.
constexpr std::int16_t kIncidentInjury = 2;
// The substitution state the engine never sets: the substitute walks on.
constexpr std::int16_t kSubWalking = 3;
// The action states the shots test.
constexpr std::int16_t kPenaltyRunUpState = 7;
constexpr std::int16_t kPenaltyStrikeState = 8;
constexpr std::int16_t kThrowSecondState = 22;

constexpr std::int32_t kGenericShot = 10;
constexpr std::int32_t kRestartShot = 9;
constexpr std::int32_t kNarrowLens = 3072;
constexpr std::int32_t kCloseUpScan = 16384;  // a draw below it frames team 0
constexpr double kPi = 3.14159265358979323846;

std::int32_t L() { return Pitch.PitchLength; }
std::int32_t W() { return Pitch.PitchWidth; }
std::int32_t Cx() { return Pitch.PitchCentreX; }
std::int32_t Cz() { return Pitch.PitchCentreZ; }

// 4096 x the cosine and sine of an angle of 4096 units a turn, truncated.
std::int32_t Cos4096(std::int32_t a) {
  return static_cast<std::int32_t>(4096.0 * std::cos(a * 2 * kPi / 4096));
}
std::int32_t Sin4096(std::int32_t a) {
  return static_cast<std::int32_t>(4096.0 * std::sin(a * 2 * kPi / 4096));
}

void SetDivisors(std::int16_t eye, std::int16_t target) {
  MatchCamera.EyeDivisor = eye;
  MatchCamera.TargetDivisor = target;
}

CameraPoint At(const Point3& p, std::int32_t y) { return {p.x, y, p.z}; }

std::int32_t RecordCount() {
  return std::clamp<std::int32_t>(Match.PlayerCount, 0, kMatchRecordCount);
}

PlayerRecord* PlayerAt(std::int32_t index) {
  if (index < 0 || index >= RecordCount()) return nullptr;
  return &Match.MatchPlayers[index];
}

// The referee follows the players in the records.
const PlayerRecord& Referee() {
  return Match.MatchPlayers[std::clamp<std::int32_t>(Match.PlayerCount, 0, kMatchRecordCount - 1)];
}

// The offender of the incident, and the injured player of an injury scene.
const PlayerRecord* IncidentPlayer() {
  return Match.FoulingPlayer ? Match.FoulingPlayer : CardScene.Offender;
}
const PlayerRecord* IncidentVictim() { return Match.PlayerToReplace; }

// The scene point of the kick-off and end-of-match shots: nothing in the
// match moves it from where the session's set-up puts it, the near end of
// the halfway line.
CameraPoint SceneFocusPoint() { return {Cx(), 0, 0}; }

// The controller steering a player and its newest buttons, 0 without one.
std::uint32_t HeldButtons(const PlayerRecord& player) {
  const std::int32_t slot = FindPlayerController(&player);
  return slot < 0 ? 0 : CurrentControlInput(slot).Held & 0xFF;
}

bool HumansPlayFor(std::int32_t team) { return IsTeam(team) && CountTeamControllers(team) != 0; }

// The view settings a shot turns its eye with, the live ones put back after.
void ApplyTemporarySettings(CameraPoint& eye, const CameraPoint& target, std::int16_t angle,
                            std::int16_t scale, std::int16_t height) {
  const CameraViewSettings live = MatchCamera.LiveViewSettings;
  MatchCamera.LiveViewSettings = {0, angle, scale, height};
  ApplyViewSettings(eye, target);
  MatchCamera.LiveViewSettings = live;
}

std::int16_t ToWord(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(
      v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// --- Shots -----------------------------------------------------------------

// A look at the restart spot from a third of 4096 behind it; a card scene
// that closed early takes it too.
std::int32_t GenericShot(CameraPoint& eye, CameraPoint& target) {
  const Point3& s = Match.RestartSpot;
  eye = {s.x, 768, s.z + 4096 / 3};
  target = {s.x, 512, s.z};
  MatchCamera.CameraShotNumber = kGenericShot;
  SetDivisors(2, 2);
  return 2;
}

std::int32_t EndOfMatchShot(CameraPoint& eye, CameraPoint& target) {
  const CameraPoint p = SceneFocusPoint();
  eye = {Match.TeamScore[0] <= Match.TeamScore[1] ? L() + 512 : -512, 256,
         p.z >= Cz() ? Cz() - 4096 : Cz() + 4096};
  target = {Cx(), 256, p.z};
  SetDivisors(0, 0);
  return 0;
}

// The substitution shots of one team; false when none fits its state.
bool SubstitutionShot(std::int32_t team, CameraPoint& eye, CameraPoint& target,
                      std::int32_t& shot_class) {
  const std::int16_t state = Match.SubstitutionState[team];
  const PlayerRecord& q = Match.SubstituteRecords[team];
  const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
  const std::int32_t leaving = Match.LeavingPlayerIndex[team];
  shot_class = 0;
  if (state == SUB_RUNNING && leaving == first &&
      Match.RestartCode == RestartForTeam(RESTART_PENALTY, team)) {
    eye = {q.position.x + q.facing_cos / 7, 300, q.position.z - q.facing_sin / 7};
    target = {q.position.x + q.facing_sin / 32, 300, q.position.z + q.facing_cos / 32};
    MatchCamera.CameraShotNumber = 1;
    SetDivisors(0, 0);
    return true;
  }
  if (state == kSubWalking || state == SUB_RUNNING) {
    const PlayerRecord* r = PlayerAt(leaving);
    if (!r) {
      shot_class = GenericShot(eye, target);
      return true;
    }
    eye = {Cx(), 2048, Cz()};
    target = {r->position.x + r->facing_sin / 32, 300, r->position.z + r->facing_cos / 32};
    MatchCamera.CameraShotNumber = 2;
    SetDivisors(8, 8);
    return true;
  }
  if (state != SUB_WAITING) return false;
  if ((MatchCamera.CameraTime & 0xFFFF) >= 32768) {
    eye = {q.position.x + 448, 300, q.position.z + 320};
    target = {q.position.x - 1500, 300, q.position.z - 384};
  } else {
    eye = {q.position.x + 1024, 512, q.position.z - 2048};
    target = {q.position.x, 256, Cz()};
  }
  MatchCamera.CameraShotNumber = 3;
  SetDivisors(0, 0);
  return true;
}

std::int32_t GoalShot(CameraPoint& eye, CameraPoint& target) {
  const PlayerRecord* g = Match.GoalScorer;
  if (!g) return GenericShot(eye, target);
  const std::int32_t gx = g->position.x, gz = g->position.z;
  MatchCamera.CameraLens = kNormalCameraLens;
  MatchCamera.CameraShotNumber = 4;
  SetDivisors(2, 2);
  if (Match.StoppageTimer >= 122 && !ReplayPlayPending()) {
    eye = {gx + (Cx() - gx) / 6, 320, gz + (Cz() - gz) / 6};
    target = {gx, 320, gz};
    return 8;
  }
  const std::int32_t x = gx >= Cx() ? std::min(gx + 2048, L() - 256) : std::max(gx - 2048, 256);
  const std::int32_t m = gz + (gz - Cz()) / 2;
  const std::int32_t z = std::clamp(m < Cz() ? m - 2048 : m + 2048, 1024, W() - 1024);
  eye = {x, 256, z};
  target = {gx, 256, gz};
  return 8;
}

std::int32_t InjuryShot(CameraPoint& eye, CameraPoint& target) {
  const PlayerRecord* v = IncidentVictim();
  if (!v) return GenericShot(eye, target);
  eye = {v->position.x - v->facing_sin / 2, 768, v->position.z - v->facing_cos / 3};
  target = At(v->position, 0);
  MatchCamera.CameraShotNumber = 6;
  SetDivisors(0, 0);
  return 2;
}

std::int32_t CardSceneShot(CameraPoint& eye, CameraPoint& target) {
  const PlayerRecord* o = IncidentPlayer();
  if (!o) return GenericShot(eye, target);
  const PlayerRecord& ref = Referee();
  eye = {o->position.x + ref.facing_sin / 4, 2240, o->position.z + ref.facing_cos / 4};
  target = {(o->position.x + ref.position.x) / 2, 384, (o->position.z + ref.position.z) / 2};
  ApplyTemporarySettings(eye, target, -1648, 12928, MatchCamera.LiveViewSettings.HeightOffset);
  if (target.y > eye.y) target.y = eye.y;
  MatchCamera.CameraShotNumber = 7;
  SetDivisors(0, 0);
  return 2;
}

// The card is shown: a booked player's scene is over (the match's restart
// step closes it), a sent-off player is watched from where the camera is.
std::int32_t CardShownShot(CameraPoint& eye, CameraPoint& target) {
  const PlayerRecord* o = IncidentPlayer();
  const PlayerMatchStatsRow* row = o ? StatsRowOf(*o) : nullptr;
  if (!o || !row || row->red_card == 0) return GenericShot(eye, target);
  const std::int32_t* current = MatchView.Current.Eye;
  eye = {current[0], std::max(current[1], 2048), current[2]};
  TurnForPeriod(eye);
  target = At(o->position, 256);
  MatchCamera.CameraShotNumber = 5;
  SetDivisors(16, 16);
  return 16;
}

std::int32_t IncidentShot(CameraPoint& eye, CameraPoint& target) {
  const bool card_shown = CardScene.IncidentStage != 0;
  if (Match.IncidentState == 0) {
    MatchCamera.CameraShotNumber = 8;
    ComputePenaltySpotView(Match.RestartSpot.x, Match.RestartSpot.z, eye, target);
    return 2;
  }
  if (card_shown) return CardShownShot(eye, target);
  if (Match.IncidentState == kIncidentInjury) return InjuryShot(eye, target);
  return CardSceneShot(eye, target);
}

std::int32_t KickOffShot(CameraPoint& eye, CameraPoint& target) {
  if (MatchCamera.FlyByActive) {
    ComputeFlyByView(eye, target);
    return 0;
  }
  const CameraPoint p = SceneFocusPoint();
  const PlayerRecord& ref = Referee();
  eye = {p.x < Cx() ? Cx() - 4096 : Cx() - 2048, 384, W() + 2048};
  target = {ref.position.x, p.y,
            ref.position.z >= Cz() ? (ref.position.z + W()) / 2 : ref.position.z / 2};
  SetDivisors(16, 16);
  return 0;
}

// The goal kick and corner views while the ball is fetched, from behind the
// taker's corner.
std::int32_t GoalKickWaitShot(const PlayerRecord& t, CameraPoint& eye, CameraPoint& target) {
  MatchCamera.CameraLens = kNormalCameraLens;
  eye = {t.position.x < Cx() ? L() + 512 : -512, 3072, t.position.z < Cz() ? W() + 512 : -512};
  target = At(t.position, 256);
  SetDivisors(2, 2);
  return 2;
}
std::int32_t CornerWaitShot(const PlayerRecord& t, CameraPoint& eye, CameraPoint& target) {
  MatchCamera.CameraLens = kNormalCameraLens;
  eye = {t.position.x < Cx() ? Cx() - Cz() / 2 : Cx() + Cz() / 2, 2048,
         t.position.z < Cz() ? W() + 1024 : -1024};
  target = At(t.position, 256);
  SetDivisors(2, 2);
  return 2;
}

bool ReadyAndPlaced() { return IsSetPieceReady() != 0 && Match.BallPlaced != 0; }

std::int32_t ModeNineShot(CameraPoint& eye, CameraPoint& target) {
  ComputeCameraModeView(9, eye, target);
  return kShotInDrawSpace;
}

std::int32_t GoalKickShot(const PlayerRecord& t, CameraPoint& eye, CameraPoint& target) {
  if (OctagonalDistance(t.position, t.target) <= 1024 && t.action_held == 0)
    return ModeNineShot(eye, target);
  if (ReadyAndPlaced()) {
    ComputeTakerShot(eye, target);
    return 2;
  }
  return GoalKickWaitShot(t, eye, target);
}

// Where the thrower holds the ball: his clip's start and the frame's root
// offset turned by his facing. The frame is kept inside the clip, whatever
// its clock says.
CameraPoint BallInHands(const PlayerRecord& t) {
  const AnimationClip& clip = t.clip_record ? *t.clip_record : ClipRecordFor(t.clip);
  std::int32_t f0 = 0, f2 = 0;
  if (clip.frames && clip.frame_count > 0) {
    const std::int32_t index = std::clamp<std::int32_t>(
        static_cast<std::int32_t>((std::int64_t{t.clip_clock} * clip.frame_count) >> 12), 0,
        clip.frame_count - 1);
    f0 = clip.frames[index].root_x;
    f2 = clip.frames[index].root_z;
  }
  if (t.mirrored) f2 = -f2;
  const std::int64_t c = t.facing_cos, s = t.facing_sin;
  return {static_cast<std::int32_t>(t.origin.x + ((f0 * c) >> 12) + ((f2 * s) >> 12)), 0,
          static_cast<std::int32_t>(t.origin.z + ((f2 * c) >> 12) - ((f0 * s) >> 12))};
}

std::int32_t ThrowInShot(const PlayerRecord& t, CameraPoint& eye, CameraPoint& target) {
  const std::int32_t a = static_cast<std::int32_t>(
      std::atan2(-static_cast<double>(t.facing_sin), static_cast<double>(t.facing_cos)) * 4096 /
      (2 * kPi));
  const std::int32_t height = t.height_scale;
  if (t.action_class != kThrowSecondState) {
    const std::int32_t c = Cos4096(a), s = Sin4096(a);
    const CameraPoint h = BallInHands(t);
    eye = {h.x - c / 6, height * 440 / 4096, h.z - s / 6};
    target = {h.x + c, height * 192 / 4096, h.z + s};
    ApplyTemporarySettings(eye, target, 32, 4096, MatchCamera.LiveViewSettings.HeightOffset);
    SetDivisors(8, 8);
    return 2;
  }
  const std::int32_t c = Cos4096(a - 256), s = Sin4096(a - 256);
  eye = {t.position.x + c / 3, height / 4, t.position.z + s / 3};
  target = At(t.position, height * 384 / 4096);
  SetDivisors(0, 0);
  return 2;
}

std::int32_t FreeKickShot(const PlayerRecord& t, CameraPoint& eye, CameraPoint& target) {
  if (ReadyAndPlaced()) {
    ComputeTakerShot(eye, target);
    return 2;
  }
  const WallGeometryRecord& aim = RestartPositions.WallGeometry;
  MatchCamera.CameraLens = kNormalCameraLens;
  std::int32_t z = static_cast<std::int32_t>(t.position.z + 4 * std::int64_t{aim.offset_z});
  if (z > Cz() - 2048 && z < Cz() + 2048) z = z >= Cz() ? Cz() + 2048 : Cz() - 2048;
  const std::int64_t x = t.position.x + 4 * std::int64_t{aim.offset_x};
  eye = {static_cast<std::int32_t>(std::clamp<std::int64_t>(x, -1024, L() + 1024)), 896, z};
  target = At(Match.RestartSpot, 256);
  SetDivisors(2, 2);
  return 2;
}

std::int32_t KeeperBallShot(const PlayerRecord& t, CameraPoint& eye, CameraPoint& target) {
  if (t.action_held == 0) return ModeNineShot(eye, target);
  ComputeTakerShot(eye, target);
  return 4;
}

// The period's end: along the path to the tunnel, the target at a quarter
// of the eye's pace.
std::int32_t PeriodEndShot(CameraPoint& eye, CameraPoint& target) {
  const CameraPathPoint(&points)[8] = MatchCamera.RestartPathPoints;
  const std::int32_t t = MatchCamera.RestartCameraTime;
  const CameraPathPoint e = EvaluateBezierFixed(t, {points[4], points[5], points[6], points[7]});
  const CameraPathPoint g = EvaluateBezierFixed(t / 4, {points[0], points[1], points[2], points[3]});
  eye = {e.x, e.y, e.z};
  target = {g.x, g.y, g.z};
  SetDivisors(0, 0);
  return kShotInDrawSpace;
}

std::int32_t StayShot(CameraPoint& eye, CameraPoint& target) {
  const CameraViewWords& now = MatchView.Current;
  eye = {now.Eye[0], now.Eye[1], now.Eye[2]};
  target = {now.Target[0], now.Target[1], now.Target[2]};
  SetDivisors(0, 0);
  return 0;
}

// The shots of the restarts, by the remembered code; those that frame the
// taker take the generic shot without one.
std::int32_t RestartShot(std::int32_t r, CameraPoint& eye, CameraPoint& target) {
  MatchCamera.CameraShotNumber = kRestartShot;
  const PlayerRecord* t = Match.RestartTaker;
  switch (r) {
    case RESTART_KICK_OFF:
    case RESTART_MATCH_START:
    case RestartForTeam(RESTART_KICK_OFF, 1): return KickOffShot(eye, target);
    case RESTART_SHOOT_OUT_DECIDED: return StayShot(eye, target);
    case RESTART_PERIOD_OVER: return PeriodEndShot(eye, target);
    case RESTART_PENALTY:
    case RestartForTeam(RESTART_PENALTY, 1):
      if (ReadyAndPlaced()) {
        ComputePenaltySpotView(Match.RestartSpot.x, Match.RestartSpot.z, eye, target);
        return 2;
      }
      return t ? CornerWaitShot(*t, eye, target) : GenericShot(eye, target);
    default: break;
  }
  if (!t) return GenericShot(eye, target);
  switch (r) {
    case RESTART_GOAL_KICK:
    case RestartForTeam(RESTART_GOAL_KICK, 1): return GoalKickShot(*t, eye, target);
    case RESTART_THROW_IN:
    case RestartForTeam(RESTART_THROW_IN, 1): return ThrowInShot(*t, eye, target);
    case RESTART_CORNER:
    case RestartForTeam(RESTART_CORNER, 1):
      if (!ReadyAndPlaced()) return CornerWaitShot(*t, eye, target);
      ComputeTakerShot(eye, target);
      return 2;
    case RESTART_FREE_KICK:
    case RESTART_INDIRECT_FREE_KICK:
    case RestartForTeam(RESTART_FREE_KICK, 1):
    case RestartForTeam(RESTART_INDIRECT_FREE_KICK, 1): return FreeKickShot(*t, eye, target);
    case RESTART_KEEPER_BALL:
    case RestartForTeam(RESTART_KEEPER_BALL, 1): return KeeperBallShot(*t, eye, target);
    default: return GenericShot(eye, target);
  }
}

bool SubstitutionUnderWay() {
  return Match.SubstitutionState[0] >= SUB_WAITING || Match.SubstitutionState[1] >= SUB_WAITING;
}

std::int32_t ChooseRestartShot(std::int32_t r, CameraPoint& eye, CameraPoint& target) {
  if (Match.SetPieceCamera == kEndOfMatchScene) return EndOfMatchShot(eye, target);
  if (Match.IncidentState == 0 && Match.StoppageTimer == 0 && SubstitutionUnderWay()) {
    std::int32_t shot_class = 0;
    for (std::int32_t team = 0; team < 2; ++team)
      if (SubstitutionShot(team, eye, target, shot_class)) return shot_class;
  }
  if (Match.SetPieceCamera == kGoalScene) return GoalShot(eye, target);
  if (Match.SetPieceCamera == kIncidentScene) return IncidentShot(eye, target);
  return RestartShot(r, eye, target);
}

// The penalty-spot view's eyes when nobody is about to shoot, by the scene's
// camera choice, at the near end.
constexpr CameraPoint kSpotViewEyes[5] = {
    {4580, 256, 11142}, {-1931, 1152, 10598}, {-696, 256, 6083}, {3715, 2360, 13217},
    {-4549, 9408, 9216}};

// The taker shot's two views: the pass to the team-mate he aims at, and the
// close-up behind the ball.
void TakerPassView(const PlayerRecord& t, const PlayerRecord& r, CameraPoint& eye,
                   CameraPoint& target) {
  const Point3& b = Ball.BallState.position;
  MatchCamera.CameraLens = kNarrowLens;
  eye = {b.x + (r.position.x - b.x) / 2, t.height_scale * 3 / 8, b.z + (r.position.z - b.z) / 2};
  target = {eye.x + r.position.x - b.x, 0, eye.z + r.position.z - b.z};
  SetDivisors(8, 8);
}

void TakerCloseUp(const PlayerRecord& t, std::uint32_t held, CameraPoint& eye,
                  CameraPoint& target) {
  const Point3& b = Ball.BallState.position;
  MatchCamera.CameraLens = kNarrowLens;
  const bool aiming = (held & (CONTROL_AIM_LEFT | CONTROL_CANCEL)) != 0;
  const std::int16_t angle = aiming ? (t.mirrored ? -16 : 64) : (t.mirrored ? -32 : 32);
  const std::int16_t scale = aiming ? 4768 : 6024;
  const std::int16_t height = aiming ? 0 : -1280;
  const std::int32_t a = Restarts.RestartAim;
  const std::int32_t target_y = t.height_scale * 25 / 256;
  if (IsRestartOfEitherTeam(Match.RestartCode, RESTART_KEEPER_BALL)) {
    // The keeper's kick out: from behind him into the pitch.
    eye = {b.x - 256 * Cos4096(a) / 4096, t.height_scale * 105 / 1024 - height,
           b.z + 256 * Sin4096(a) / 4096};
    target = {b.x + Cos4096(a), target_y, b.z - Sin4096(a)};
  } else {
    eye = {b.x + 256 * Cos4096(a - 384) / 4096, t.height_scale * 420 / 4096 - height,
           b.z + 256 * Sin4096(a - 384) / 4096};
    target = {b.x - Cos4096(a), target_y, b.z - Sin4096(a)};
  }
  ApplyTemporarySettings(eye, target, angle, scale, height);
  SetDivisors(2, 2);
}

}  // namespace

// --- Data ---------------------------------------------------------------------

// The fly-by paths, eye then target control points, over the pitch from
// (0, 0) to (28672, 18432) and our five stadium designs round it. Each keeps
// its eye at least 256 high and out of every stand that flies it.
const FlyByPath FlyByPaths[kFlyByPaths] = {
    // 0: up from the left-hand goal mouth over the penalty area, the goal
    // first in view, then the pitch.
    {{{1500, 600, 9216}, {3000, 1500, 6000}, {7000, 4000, 5000}, {9000, 6000, 9216}},
     {{0, 400, 9216}, {0, 400, 9216}, {6000, 0, 9216}, {14336, 0, 9216}}},
    // 1: low along the near touchline from the right-hand corner flag to the
    // halfway line, looking across at the far stand.
    {{{27500, 800, 800}, {22000, 900, 700}, {18000, 1000, 700}, {14336, 1200, 900}},
     {{24000, 1500, 22000}, {20000, 1500, 22000}, {16000, 1500, 22000}, {14336, 800, 12000}}},
    // 2: a long climb from the near touchline to high above the near stand,
    // the whole pitch coming into view.
    {{{14336, 600, 2000}, {14336, 3000, 1000}, {14336, 8000, -3000}, {14336, 12000, -6000}},
     {{14336, 0, 9216}, {14336, 0, 10000}, {14336, 0, 11000}, {14336, 0, 11000}}},
    // 3: behind the right-hand goal from post to post, looking up the pitch.
    {{{29372, 1400, 3000}, {29372, 800, 7000}, {29372, 800, 11432}, {29372, 1400, 15432}},
     {{20000, 0, 12000}, {16000, 0, 9216}, {16000, 0, 9216}, {20000, 0, 6432}}},
    // 4: down from high above the near right-hand corner to the front of the
    // far stand, the centre of the far half in view.
    {{{30000, 35000, 0}, {24000, 18000, 6000}, {15000, 6000, 22000}, {15000, 1000, 22000}},
     {{14336, 0, 14336}, {14336, 0, 14336}, {14336, 0, 14336}, {14336, 0, 14336}}},
    // 5: high round the ground from its near left-hand corner over the far
    // half to the near right-hand one, looking across at the near stand.
    {{{2000, 9000, -2000}, {4000, 8000, 16000}, {24672, 8000, 16000}, {26672, 9000, -2000}},
     {{14336, 0, 9216}, {14336, 0, 2000}, {14336, 0, 2000}, {14336, 0, 9216}}},
    // 6: over the terrace behind the left-hand goal and down to the penalty
    // area, looking up the pitch.
    {{{-4000, 3500, 9216}, {-1500, 2500, 9216}, {1500, 1200, 9216}, {3000, 700, 9216}},
     {{1182, 0, 9216}, {6000, 0, 9216}, {10000, 0, 9216}, {14336, 0, 9216}}},
    // 7: along the near stand just above its roof, left to right, looking
    // in at the pitch.
    {{{2000, 4000, -3000}, {10000, 4200, -3500}, {18000, 4200, -3500}, {26000, 4000, -3000}},
     {{8000, 0, 9216}, {12000, 0, 9216}, {16000, 0, 9216}, {20000, 0, 9216}}},
    // 8: along the far side to behind the right-hand goal, looking down the
    // pitch.
    {{{10000, 1500, 16000}, {15000, 1500, 16000}, {30000, 1000, 10000}, {30000, 1000, 10000}},
     {{15000, 0, 25000}, {15000, 0, 25000}, {5000, 1000, 10000}, {5000, 1000, 10000}}},
    // 9: up the left wing from the near corner to the far one, looking in at
    // the left-hand goal mouth.
    {{{1500, 900, 1500}, {2500, 1500, 6000}, {2500, 1500, 12432}, {1500, 900, 16932}},
     {{0, 300, 8282}, {0, 300, 9216}, {0, 300, 9216}, {0, 300, 10150}}},
    // 10: an arc over the pitch from its near left-hand corner by the far
    // touchline to the near right-hand one, the view swinging round the
    // near half.
    {{{3000, 5000, 500}, {3000, 6500, 17500}, {25672, 6500, 17500}, {25672, 5000, 500}},
     {{10000, 0, 12000}, {12000, 0, 3000}, {16672, 0, 3000}, {18672, 0, 12000}}},
    // 11: along the far touchline from right to left, the far stand beside.
    {{{27000, 1200, 17000}, {20000, 1600, 17600}, {9000, 1600, 17600}, {1700, 1200, 17000}},
     {{20000, 0, 9216}, {16000, 0, 9216}, {12000, 0, 9216}, {8000, 0, 9216}}},
};

// Rows by stadium; a stadium without a row of its own flies paths 8 to 11.
const std::int32_t FlyBySelectTable[kFlyByStadiumRows][kFlyByVariants] = {
    {8, 9, 10, 11, 4, 9, 10, 11, 4, 4, 4, 8, 9, 8, 4, 5},  // 0
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 1
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 2
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 3
    {0, 1, 3, 0, 1, 5, 8, 3, 0, 1, 3, 0, 1, 5, 8, 3},  // 4
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 5
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 6
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 7
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 8
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 9
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 10
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 11
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 12
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 13
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 14
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 15
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 16
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 17
    {9, 1, 3, 10, 1, 5, 8, 3, 11, 1, 3, 9, 1, 5, 8, 3},  // 18
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 19
    {5, 8, 9, 10, 11, 5, 8, 9, 10, 11, 5, 8, 9, 10, 11, 8},  // 20
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 21
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 22
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 23
    {5, 8, 9, 10, 11, 5, 8, 9, 6, 7, 6, 7, 6, 7, 6, 7},  // 24
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 25
    {2, 2, 10, 8, 9, 2, 11, 5, 2, 2, 10, 8, 9, 2, 11, 5},  // 26
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 27
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 28
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},  // 29
    {0, 1, 3, 0, 1, 5, 8, 3, 0, 1, 3, 0, 1, 5, 8, 3},  // 30
};

// --- The shots ----------------------------------------------------------------

void ComputeCloseUpView(CameraPoint& eye, CameraPoint& target) {
  if (MatchCamera.CloseUpPlayerIndex < 0 || MatchCamera.CloseUpPlayerIndex >= RecordCount())
    ChooseCloseUpPlayer();
  const PlayerRecord* p = PlayerAt(MatchCamera.CloseUpPlayerIndex);
  if (!p) return;  // no players at all
  const std::int32_t a = 256 - MatchCamera.CloseUpHeading;
  const std::int32_t c = -Cos4096(a), s = -Sin4096(a);
  const std::int32_t c2 = -Cos4096(a + 64), s2 = Sin4096(a + 64);
  eye = {p->position.x + c / 4, (p->height_scale * 320) >> 12, p->position.z - s / 4};
  target = {p->position.x - c2, 0, p->position.z - s2};
}

std::int32_t ChooseCloseUpPlayer() {
  const bool team0 = crt::rand() < kCloseUpScan || IsPracticeMatch();
  const std::int32_t count = RecordCount();
  const std::int32_t high = std::min(team0 ? Match.TeamBStart - 1 : count - 1, count - 1);
  const std::int32_t low = std::max(team0 ? 1 : Match.TeamBStart + 1, 0);
  // A team with no player to scan gives the first record.
  std::int32_t index = low < count ? low : 0;
  for (std::int32_t k = high; k >= low; --k) {
    const PlayerRecord& player = Match.MatchPlayers[k];
    index = k;
    if (player.active && &player != Match.RestartTaker) break;
  }
  MatchCamera.CloseUpPlayerIndex = static_cast<std::int16_t>(index);
  MatchCamera.CloseUpHeading = Match.MatchPlayers[index].heading_angle;
  return 1;
}

// The player a rule of ChooseRestartCloseUpPlayer names, or none.
const PlayerRecord* RestartCloseUpCandidate() {
  const std::int32_t code = Match.RestartCode;
  const PlayerRecord* taker = Match.RestartTaker;
  const auto not_keeper = [](const PlayerRecord& p) {
    return p.index != 0 && p.index != Match.TeamBStart;
  };
  if (IsOneOf(code, RESTART_GOAL_KICK, RESTART_CORNER, RestartForTeam(RESTART_GOAL_KICK, 1),
              RestartForTeam(RESTART_CORNER, 1)))
    return Match.PassReceiver;
  const bool free_kick = IsRestartOfEitherTeam(code, RESTART_FREE_KICK);
  if (!free_kick && !IsRestartOfEitherTeam(code, RESTART_THROW_IN)) return nullptr;
  const PlayerRecord* offender = IncidentPlayer();
  if (free_kick && offender && offender != taker && not_keeper(*offender)) return offender;
  const PlayerRecord* kicker = Match.LastKicker;
  if (kicker && kicker != taker && (!taker || not_keeper(*taker))) return kicker;
  return nullptr;
}

std::int32_t ChooseRestartCloseUpPlayer() {
  const PlayerRecord* chosen = RestartCloseUpCandidate();
  if (chosen && PlayerAt(chosen->index) == chosen) return chosen->index;
  // The index the scan chose, where the game gave the scan's result of 1.
  ChooseCloseUpPlayer();
  return MatchCamera.CloseUpPlayerIndex;
}

std::int32_t ComputeRestartCamera(std::int32_t restart_code, CameraPoint& eye,
                                  CameraPoint& target) {
  const std::int32_t shot_class = ChooseRestartShot(restart_code, eye, target);
  // The scene changed this tick: cut to the new shot.
  if (Match.SetPieceCamera != MatchTick.PreviousSetPieceCamera) SetDivisors(0, 0);
  return shot_class;
}

void ComputeTakerShot(CameraPoint& eye, CameraPoint& target) {
  MatchCamera.DistanceTestFlag = 0;
  const PlayerRecord* t = Match.RestartTaker;
  if (!t) {
    GenericShot(eye, target);
    return;
  }
  const std::uint32_t held = HeldButtons(*t);
  if (held >= 64 && t->partner) {
    TakerPassView(*t, *t->partner, eye, target);
    return;
  }
  TakerCloseUp(*t, held, eye, target);
}

void ComputePenaltySpotView(std::int32_t spot_x, std::int32_t spot_z, CameraPoint& eye,
                            CameraPoint& target) {
  const std::int32_t h = MatchCamera.LiveViewSettings.HeightOffset;
  const bool far_end = spot_x >= Cx();
  const PlayerRecord* t = Match.RestartTaker;
  SetDivisors(0, 0);
  target = {spot_x > Cx() ? L() - 1182 : 1182, 256, spot_z};
  if (Match.BallPlaced == 0 && !IsRestartOfEitherTeam(Match.RestartCode, RESTART_AFTER_GOAL)) {
    if (!t) {
      GenericShot(eye, target);
      return;
    }
    eye = {far_end ? L() + 2048 : -2048, 2048 - h, Cz()};
    target = At(t->position, 384);
    return;
  }
  if (t) {
    const PlayerRecord* keeper = PlayerAt(t->team == 0 ? Match.TeamBStart : 0);
    const bool keeper_holds = keeper && keeper->action_held != 0;
    const bool computer_kick =
        !HumansPlayFor(t->team) && !keeper_holds && Match.BallPlaced == 1;
    if (!computer_kick) {
      if (t->action_class == kPenaltyRunUpState && MatchTick.PenaltyKickTicks >= 31) {
        MatchCamera.CameraLens = kNarrowLens;
        eye = {far_end ? L() - 2304 : 2304, 256 - h, Cz() - 1024};
        target = {spot_x, 256, spot_z};
      } else if (t->action_class == kPenaltyStrikeState) {
        MatchCamera.CameraLens = kNarrowLens;
        eye = {far_end ? L() - 1536 : 1536, 256 - h, Cz() + 1024};
        target = {spot_x, 256, spot_z};
      } else {
        MatchCamera.CameraLens = kNormalCameraLens;
        eye = {far_end ? L() - 7168 : 7168, 580, Cz()};
        ApplyTemporarySettings(eye, target, 0, 2560, 700);
        eye.y = 768 - h;
      }
      return;
    }
  }
  const std::int32_t variant = Match.SceneCameraChoice;
  const CameraPoint& e = kSpotViewEyes[variant >= 0 && variant < 5 ? variant : 0];
  eye = spot_x < Cx() ? CameraPoint{e.x, e.y - h, e.z}
                      : CameraPoint{L() - e.x, e.y - h, W() - e.z};
}

void ComputeFlyByView(CameraPoint& eye, CameraPoint& target) {
  const std::int32_t row = std::clamp<std::int32_t>(CurrentSettings().Stadium, 0,
                                                    kFlyByStadiumRows - 1);
  const std::int32_t variant = MatchCamera.FlyByVariant & (kFlyByVariants - 1);
  const std::int32_t path = FlyBySelectTable[row][variant];
  const FlyByPath& p = FlyByPaths[std::clamp(path, 0, kFlyByPaths - 1)];
  const std::int32_t n = MatchCamera.RestartCameraTime;
  const FlyByPoint e = EvaluateBezierFloat(n, p.Eye);
  const FlyByPoint g = EvaluateBezierFloat(n, p.Target);
  eye = {static_cast<std::int32_t>(e.x), static_cast<std::int32_t>(e.y),
         static_cast<std::int32_t>(e.z)};
  target = {static_cast<std::int32_t>(g.x), static_cast<std::int32_t>(g.y),
            static_cast<std::int32_t>(g.z)};
  SetDivisors(0, 0);
}

FlyByPoint EvaluateBezierFloat(std::int32_t n, const FlyByPoint (&points)[4]) {
  const float t = static_cast<float>(n) / 4096.0f;
  const float u = 1.0f - t;
  const float w0 = u * u * u, w1 = 3.0f * t * u * u, w2 = 3.0f * t * t * u, w3 = t * t * t;
  const auto mix = [&](float FlyByPoint::*axis) {
    return w0 * (points[0].*axis) + w1 * (points[1].*axis) + w2 * (points[2].*axis) +
           w3 * (points[3].*axis);
  };
  return {mix(&FlyByPoint::x), mix(&FlyByPoint::y), mix(&FlyByPoint::z), 0};
}

CameraPathPoint EvaluateBezierFixed(std::int32_t t, const CameraPathPoint (&points)[4]) {
  const std::int32_t u = 4096 - t;
  const std::int32_t a = (u * u) >> 12, b = (t * t) >> 12;
  const std::int32_t w0 = (a * u) >> 12, w1 = (3 * a * t) >> 12, w2 = (3 * b * u) >> 12,
                     w3 = (b * t) >> 12;
  const auto mix = [&](std::int16_t CameraPathPoint::*axis) {
    return static_cast<std::int16_t>((w0 * (points[0].*axis) + w1 * (points[1].*axis) +
                                      w2 * (points[2].*axis) + w3 * (points[3].*axis)) >>
                                     12);
  };
  return {mix(&CameraPathPoint::x), mix(&CameraPathPoint::y), mix(&CameraPathPoint::z), 0};
}

// --- The period-end path ------------------------------------------------------

namespace {

CameraPathPoint PathPoint(std::int32_t x, std::int32_t y, std::int32_t z) {
  return {ToWord(x), ToWord(y), ToWord(z), 0};
}

// From where the camera is to beside the tunnel, on the pitch's side of it,
// looking at the players on their way: the target glides a little over
// half the way from where the camera looked to the tunnel's mouth.
void FillPathToTunnel() {
  CameraPoint tunnel{Stadium.TunnelPoint[0], 256, Stadium.TunnelPoint[1]};
  TurnForPeriod(tunnel);
  const std::int32_t in = tunnel.z < Cz() ? 1 : -1;  // from the tunnel towards the pitch
  const std::int32_t* eye = MatchView.Current.Eye;
  const std::int32_t* target = MatchView.Current.Target;
  CameraPathPoint(&points)[8] = MatchCamera.RestartPathPoints;
  points[0] = PathPoint(target[0], target[1], target[2]);
  for (int k = 1; k < 4; ++k) points[k] = PathPoint(tunnel.x, tunnel.y, tunnel.z);
  points[4] = PathPoint(eye[0], eye[1], eye[2]);
  points[5] = PathPoint(eye[0], std::min(eye[1], 8000) + 2048, eye[2]);
  points[6] = PathPoint(tunnel.x + 4096, 3072, tunnel.z + in * 6144);
  points[7] = PathPoint(tunnel.x + 3072, 1280, tunnel.z + in * 2048);
}

}  // namespace

void StartRestartCameraPath(std::int32_t restart_code) {
  if (restart_code == RESTART_PERIOD_OVER) {
    FillPathToTunnel();
  } else if (restart_code == RESTART_SHOOT_OUT_DECIDED) {
    const std::int32_t* eye = MatchView.Current.Eye;
    MatchCamera.RestartPathPoints[4] = PathPoint(eye[0], eye[1], eye[2]);
  }
}
