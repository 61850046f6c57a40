#include "session/match_camera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/ball.h"
#include "match/controls/controllers.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/presentation_hooks.h"
#include "match/restart_wait.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/matrix.h"
#include "scene/match_assets.h"
#include "scene/scene_maths.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/replay_frames.h"
#include "session/restart_camera.h"

namespace {

constexpr std::int32_t kRestartCounterLimit = 4095;
// Shots never frame a point lower than this, and no view stands lower.
constexpr std::int32_t kLowestFollowHeight = 384;
constexpr std::int32_t kLowestViewHeight = 256;
// A wanted point this far from the current one is cut to, whatever the
// shot's divisor.
constexpr std::int32_t kCutDistance = 4097;
// The held eye while a long restart wait runs, kept this near the centre.
constexpr std::int32_t kHeldEyeDelay = 80;
constexpr std::int16_t kHeldEyeDivisor = 8;
constexpr std::int64_t kHeldEyeReach = 6501;
// An automatic shot from this mode on ends with its stoppage.
constexpr std::int32_t kFirstStoppageMode = 11;
// The user views' eye stays near the pitch, below a height and never
// nearer its target than a distance.
constexpr std::int32_t kPitchMargin = 2048;
constexpr std::int32_t kHighestUserEye = 10000;
constexpr std::int64_t kNearestUserEye = 1024;
// Mode 9 rises while the ball is at a player's feet ten ticks back.
constexpr std::int16_t kLiftCounterTop = 16;
constexpr std::int32_t kLiftFrameOffset = -10;
// Mode 7 stands on the side the one human team attacks from.
constexpr std::int32_t kSidedCameraMode = 7;
constexpr float kOrbitStep = 0.001f;
constexpr float kOrbitRadius = 1024.0f;
constexpr std::int32_t kOrbitHeight = 512;
constexpr double kAngleUnitsToRadians = 2 * 3.14159265358979323846 / 4096;
constexpr std::int32_t kLensWide = 2560, kLensLong = 3072;

bool OddPeriod() { return (Match.PeriodCode & 1) != 0; }
bool ReplayPlays() { return ReplayPlayPending(); }
std::int32_t CentreX() { return Pitch.PitchCentreX; }
std::int32_t CentreZ() { return Pitch.PitchCentreZ; }
std::int32_t HeightOffset() { return MatchCamera.LiveViewSettings.HeightOffset; }

CameraPoint Follow() {
  const std::int16_t* f = MatchCamera.FollowPoint;
  return {f[0], f[1], f[2]};
}

void SetDivisors(std::int16_t eye, std::int16_t target) {
  MatchCamera.EyeDivisor = eye;
  MatchCamera.TargetDivisor = target;
}

void Turn(CameraPoint& eye, CameraPoint& target) {
  TurnForPeriod(eye);
  TurnForPeriod(target);
}

// ---- The step ----

void KeepBallForTheFrame() {
  const Point3& ball = Ball.BallState.position;
  for (int k = 0; k < 3; ++k) BallDraw.PreviousBall[k] = BallDraw.CurrentBall[k];
  BallDraw.CurrentBall[0] = ball.x;
  BallDraw.CurrentBall[1] = ball.y;
  BallDraw.CurrentBall[2] = ball.z;
}

void StartTheStep() {
  MatchCamera.PreviousShotNumber = MatchCamera.CameraShotNumber;
  MatchCamera.DistanceTestFlag = 1;
  MatchCamera.CameraLens = kNormalCameraLens;
  SetDivisors(0, 0);
}

// The ball in draw space; during a replay the ball as the replay draws it.
void KeepFollowPoint() {
  std::int32_t p[3];
  if (ReplayPlays()) {
    for (int k = 0; k < 3; ++k) p[k] = BallDraw.BallDrawPosition[k];
  } else {
    const Point3& ball = Ball.BallState.position;
    p[0] = OddPeriod() ? Pitch.PitchLength - ball.x : ball.x;
    p[1] = ball.y;
    p[2] = OddPeriod() ? Pitch.PitchWidth - ball.z : ball.z;
  }
  p[1] = std::max(p[1], kLowestFollowHeight);
  for (int k = 0; k < 3; ++k) MatchCamera.FollowPoint[k] = static_cast<std::int16_t>(p[k]);
}

// The user's view is the last mode in force below the automatic ones.
void KeepUserView() {
  if (ReplayPlays() || MatchCamera.PreviousCameraMode >= kFirstAutomaticMode) return;
  MatchCamera.UserCameraMode = MatchCamera.PreviousCameraMode;
}

// The close-up before a restart comes and goes with the shot the restart
// wait asks for; the player framed before it is put back after.
std::int32_t FollowCloseUpShot(std::int32_t mode) {
  const bool asked = Match.RestartCameraShot == kCloseUpCameraShot;
  if (asked && mode != kCloseUpCameraMode) {
    MatchCamera.SavedCloseUpIndex = MatchCamera.CloseUpPlayerIndex;
    MatchCamera.CloseUpPlayerIndex = static_cast<std::int16_t>(ChooseRestartCloseUpPlayer());
    return kCloseUpCameraMode;
  }
  if (!asked && mode == kCloseUpCameraMode) {
    MatchCamera.CloseUpPlayerIndex = static_cast<std::int16_t>(MatchCamera.SavedCloseUpIndex);
    return MatchCamera.UserCameraMode;
  }
  return mode;
}

// The restart camera from the end of the wait until the stoppage is over;
// a replay never starts it.
std::int32_t FollowRestartShot(std::int32_t mode, bool replay) {
  const std::int16_t shot = Match.RestartCameraShot;
  if (shot == kRestartCameraShot && mode != kRestartCameraMode && !replay) {
    MatchCamera.RestartCameraCode = Match.RestartCode;
    return kRestartCameraMode;
  }
  if (shot == 0 && mode == kRestartCameraMode) return MatchCamera.UserCameraMode;
  return mode;
}

// The automatic choice reads the restart wait's match words and writes
// none; the camera selection page's hold (and a held restart) stops it.
void ChooseCameraMode() {
  if (MatchCamera.RestartHeld) return;
  const bool replay = ReplayPlays();
  const bool shoot_out = Match.PeriodCode == PERIOD_SHOOT_OUT;
  std::int32_t mode = MatchCamera.CurrentCameraMode;
  if (Match.RestartDelay >= kHeldEyeDelay && !shoot_out && !replay) mode = kHeldEyeCameraMode;
  mode = FollowCloseUpShot(mode);
  mode = FollowRestartShot(mode, replay);
  if (!replay && Match.RestartDelay == 0 && Match.SetPieceCamera == 0 &&
      mode >= kFirstStoppageMode && !shoot_out)
    mode = MatchCamera.UserCameraMode;
  MatchCamera.CurrentCameraMode = mode;
}

CameraViewSettings* SettingsOf(std::int32_t mode) {
  if (mode < 0 || mode >= kCameraSettingEntries) return nullptr;
  return &MatchCamera.CameraModeSettings[mode];
}

// A new mode keeps the leaving mode's live settings (not during a replay)
// and takes its own, and cuts to its first shot.
void ChangeToMode(std::int32_t mode) {
  if (!ReplayPlays()) {
    if (CameraViewSettings* leaving = SettingsOf(MatchCamera.PreviousCameraMode))
      *leaving = MatchCamera.LiveViewSettings;
  }
  MatchCamera.PreviousCameraMode = static_cast<std::int16_t>(mode);
  if (const CameraViewSettings* entering = SettingsOf(mode)) MatchCamera.LiveViewSettings = *entering;
}

void ComputeTheShot(CameraPoint& eye, CameraPoint& target) {
  const std::int32_t mode = MatchCamera.CurrentCameraMode;
  if (mode == MatchCamera.PreviousCameraMode) {
    ComputeCameraModeView(mode, eye, target);
    return;
  }
  ChangeToMode(mode);
  ComputeCameraModeView(mode, eye, target);
  MatchCamera.WeatherCutFlag = 1;
  const std::int16_t divisor = mode == kHeldEyeCameraMode ? kHeldEyeDivisor : 0;
  SetDivisors(divisor, divisor);
  MatchLoop.CameraSnap = 1;
}

// A new restart shot, or a shot with nothing to smooth, cuts.
void ApplyCutRules() {
  if (MatchCamera.CameraShotNumber != MatchCamera.PreviousShotNumber) MatchLoop.CameraSnap = 1;
  if (MatchCamera.EyeDivisor == 0 && MatchCamera.TargetDivisor == 0) MatchLoop.CameraSnap = 1;
  if (MatchLoop.CameraSnap) SetDivisors(0, 0);
}

// The length of a difference, summed wide: a cut from a fly-by eye high
// above the stadium to a user view squares differences beyond 32 bits.
std::int64_t Length(std::int64_t dx, std::int64_t dy, std::int64_t dz) {
  const double sum = static_cast<double>(dx) * static_cast<double>(dx) +
                     static_cast<double>(dy) * static_cast<double>(dy) +
                     static_cast<double>(dz) * static_cast<double>(dz);
  return static_cast<std::int64_t>(std::sqrt(sum));
}

// The user views (and the period's end) keep the eye near the pitch, below
// 10,000 and at least 1024 from what it looks at. An eye on its target has
// no line to move along and stays.
void KeepEyeNearPitch(CameraPoint& eye, const CameraPoint& target) {
  if (MatchCamera.CurrentCameraMode >= kFirstAutomaticMode && Match.RestartCode != RESTART_PERIOD_OVER)
    return;
  eye.x = std::clamp(eye.x, -kPitchMargin, Pitch.PitchLength + kPitchMargin);
  eye.z = std::clamp(eye.z, -kPitchMargin, Pitch.PitchWidth + kPitchMargin);
  eye.y = std::min(eye.y, kHighestUserEye);
  const std::int64_t dx = std::int64_t{target.x} - eye.x, dy = std::int64_t{target.y} - eye.y,
                     dz = std::int64_t{target.z} - eye.z;
  const std::int64_t distance = Length(dx, dy, dz);
  if (distance <= 0 || distance >= kNearestUserEye) return;
  eye.x = static_cast<std::int32_t>(target.x - dx * kNearestUserEye / distance);
  eye.y = static_cast<std::int32_t>(target.y - dy * kNearestUserEye / distance);
  eye.z = static_cast<std::int32_t>(target.z - dz * kNearestUserEye / distance);
}

// A divisor's step towards the wanted point, or a cut to it when it is far
// (or the shot has no divisor).
void MoveTowards(std::int32_t (&current)[4], const CameraPoint& wanted, std::int16_t divisor) {
  const std::int64_t d[3] = {std::int64_t{wanted.x} - current[0], std::int64_t{wanted.y} - current[1],
                             std::int64_t{wanted.z} - current[2]};
  const std::int64_t length = MatchCamera.DistanceTestFlag ? Length(d[0], d[1], d[2]) : 0;
  if (length < kCutDistance && divisor != 0) {
    for (int k = 0; k < 3; ++k) current[k] += static_cast<std::int32_t>(d[k] / divisor);
    return;
  }
  current[0] = wanted.x;
  current[1] = wanted.y;
  current[2] = wanted.z;
  MatchLoop.CameraSnap = 1;
}

// ---- The shots ----

// Mode 7 stands behind the play as the one human team attacks: team 0
// attacks the low end of draw space in even periods, team 1 in odd ones.
std::int32_t ModeSevenSide() {
  const bool human0 = CountTeamControllers(0) > 0, human1 = CountTeamControllers(1) > 0;
  if (human0 == human1) return 1;
  const PlayerRecord* first = ControllerSlots.Controllers[0].Player;
  const std::int32_t team = first ? first->team : -1;
  return team == (Match.PeriodCode & 1) ? 1 : -1;
}

// A restart another machine's player takes is shown in the user's own view
// on this machine: the shot changes, never the match.
bool RemoteTakerRestart() {
  if (!NetworkMatch() || Match.IncidentState != 0 || !Match.RestartTaker) return false;
  if (!IsOneOf(Match.RestartCode, 2, 3, 4, 5, 6, 7, 9, 18, 19, 20, 21, 22, 23, 25)) return false;
  const std::int32_t slot = FindPlayerController(Match.RestartTaker);
  return slot >= 0 && slot != NetGame.NetLocalController;
}

// The broadcast view of mode 0: from behind the near touchline, drawing
// nearer and lower towards the pitch's ends.
void BroadcastShot(CameraPoint& eye, CameraPoint& target) {
  const CameraPoint f = Follow();
  const std::int32_t cx = CentreX();
  const std::int32_t back = std::max(0, (CentreZ() - std::abs(cx - f.x)) * 8192 / cx);
  eye = {f.x + (cx - f.x) / 2, f.y + back / 8 - HeightOffset() + 2048, f.z - back};
  target = {f.x, 0, f.z};
  SetDivisors(6, 6);
  ApplyViewSettings(eye, target);
}

// Views from a fixed offset to the follow point, looking down at it: eye
// (F.x + dx, [F.y +] rise - h, F.z + dz), turned by the view settings.
struct FollowShot {
  std::int32_t mode;
  std::int32_t dx, rise, dz;
  bool over_ball;  // the rise is above the follow point's own height
  std::int16_t eye_divisor, target_divisor;
};
constexpr FollowShot kFollowShots[] = {
    {1, 5120, 5000, 0, true, 4, 4},      // high, back along the pitch
    {3, 128, 7168, 0, true, 4, 4},       // overhead, just off the vertical
    {5, 0, 7168, 0, true, 4, 4},         // overhead
    {6, 0, 4096, -6000, false, 8, 4},    // the near touchline at a fixed height
    {7, 4096, 2900, -4096, true, 8, 4},  // behind the play (dx by mode 7's side)
    {8, -2560, 2048, -2560, true, 8, 8}, // from the near corner's side
};

const FollowShot* FollowShotOf(std::int32_t mode) {
  for (const FollowShot& shot : kFollowShots)
    if (shot.mode == mode) return &shot;
  return nullptr;
}

void OffsetShot(const FollowShot& shot, CameraPoint& eye, CameraPoint& target) {
  const CameraPoint f = Follow();
  const std::int32_t dx = shot.mode == kSidedCameraMode ? shot.dx * ModeSevenSide() : shot.dx;
  eye = {f.x + dx, (shot.over_ball ? f.y : 0) + shot.rise - HeightOffset(), f.z + shot.dz};
  target = {f.x, 0, f.z};
  SetDivisors(shot.eye_divisor, shot.target_divisor);
  ApplyViewSettings(eye, target);
}

// Mode 2: low beside the play, drawing back towards the ends.
void LowSideShot(CameraPoint& eye, CameraPoint& target) {
  const CameraPoint f = Follow();
  const std::int32_t back = std::abs(f.x - CentreX()) / 4;
  eye = {f.x, 512 + back, f.z - 2048 - back};
  target = {f.x, 512, f.z - 512};
  SetDivisors(8, 8);
}

// Mode 4: from behind the play towards x = 0, drawn to the middle.
void BehindPlayShot(CameraPoint& eye, CameraPoint& target) {
  const CameraPoint f = Follow();
  const std::int32_t rise = f.x < CentreX() ? (CentreX() - f.x) / 8 : 0;
  const std::int32_t across = (CentreZ() - f.z) / 8;
  eye = {f.x - 3072, f.y - HeightOffset() + 2304 + rise, f.z + across};
  target = {f.x, 0, f.z + across};
  SetDivisors(8, 8);
  ApplyViewSettings(eye, target);
}

// Mode 9's lift rises while the ball was on a player's foot ten ticks back
// (or nothing was kept then) and sinks otherwise.
void UpdateLiftCounter() {
  const ReplayFrameWords* back = GetReplayFrame(kLiftFrameOffset);
  std::int16_t& lift = MatchCamera.LiftCounter;
  if (!back || back->KickFlag != 0) {
    lift = std::min<std::int16_t>(static_cast<std::int16_t>(lift + 1), kLiftCounterTop);
  } else {
    lift = std::max<std::int16_t>(static_cast<std::int16_t>(lift - 1), 0);
  }
}

// Mode 9: close behind the ball, lifting while a player has it.
void LiftShot(CameraPoint& eye, CameraPoint& target) {
  UpdateLiftCounter();
  const CameraPoint f = Follow();
  const std::int32_t c = MatchCamera.LiftCounter;
  const bool attract = (CurrentSettings().MatchFlags & MATCH_ATTRACT) != 0;
  eye = {f.x, f.y + 32 * (attract ? c + 8 : c + 32), f.z - 128 * c - 3072};
  target = {f.x, 256, f.z};
  SetDivisors(8, 4);
}

// Shots from the goal line of the end the follow point is in: eye x
// `beyond` past that line (negative: inside the pitch), height rise - h,
// z Cz + across; the target at 256 or, low, at half the ball's height.
struct EndShot {
  std::int32_t mode;
  std::int32_t beyond, rise, across;
  bool low_target;
};
constexpr EndShot kEndShots[] = {
    {11, 1640, 1200, 0, false},      // behind the goal
    {12, 512, 256, -2048, true},     // low beside the post
    {25, 1024, 4096, 0, false},      // high behind the goal
    {26, -1536, 384, -4334, true},   // low from the six-yard box's side
    {27, -1536, 6144, -4334, true},  // high from the six-yard box's side
    {28, -4608, 384, -4334, true},   // low from the penalty box's side
    {29, -4608, 6144, -4334, true},  // high from the penalty box's side
};

const EndShot* EndShotOf(std::int32_t mode) {
  for (const EndShot& shot : kEndShots)
    if (shot.mode == mode) return &shot;
  return nullptr;
}

std::int32_t LowTargetHeight(const CameraPoint& f, const CameraPoint& eye) {
  return std::min(f.y / 2, eye.y);
}

void GoalEndShot(const EndShot& shot, CameraPoint& eye, CameraPoint& target) {
  const CameraPoint f = Follow();
  eye = {f.x >= CentreX() ? Pitch.PitchLength + shot.beyond : -shot.beyond,
         shot.rise - HeightOffset(), CentreZ() + shot.across};
  target = {f.x, shot.low_target ? LowTargetHeight(f, eye) : 256, f.z};
  SetDivisors(4, 4);
  MatchCamera.CameraLens = kNormalCameraLens;
}

// Mode 24: high above the far touchline's stand.
void FarStandShot(CameraPoint& eye, CameraPoint& target) {
  const CameraPoint f = Follow();
  eye = {CentreX(), 10240 - HeightOffset(), Pitch.PitchWidth + 3072};
  target = {f.x, LowTargetHeight(f, eye), f.z};
  SetDivisors(4, 4);
  MatchCamera.CameraLens = kNormalCameraLens;
}

// Modes 31 and 32: above the centre spot, high and wide or lower and long.
void CentreSpotShot(std::int32_t mode, CameraPoint& eye, CameraPoint& target) {
  const CameraPoint f = Follow();
  if (mode == 31) {
    eye = {CentreX(), 16000 - HeightOffset(), CentreZ()};
    target = {CentreX() + (f.x - CentreX()) / 2, 0, CentreZ()};
    MatchCamera.CameraLens = kLensWide;
  } else {
    eye = {CentreX(), 6000 - HeightOffset(), CentreZ()};
    target = {f.x, 0, f.z};
    MatchCamera.CameraLens = kLensLong;
  }
  SetDivisors(16, 16);
}

// Mode 23: the eye where it is, drawn in to an octagonal distance of 6501
// from the centre spot.
void HeldEyeShot(CameraPoint& eye, CameraPoint& target) {
  const std::int32_t* current = MatchView.Current.Eye;
  const std::int64_t dx = std::int64_t{current[0]} - CentreX(), dz = std::int64_t{current[2]} - CentreZ();
  const std::int64_t ax = dx < 0 ? -dx : dx, az = dz < 0 ? -dz : dz;
  const std::int64_t reach = std::max(ax, az) + std::min(ax, az) / 2;
  eye = {current[0], current[1], current[2]};
  if (reach > kHeldEyeReach) {
    eye.x = static_cast<std::int32_t>(CentreX() + dx * kHeldEyeReach / reach);
    eye.z = static_cast<std::int32_t>(CentreZ() + dz * kHeldEyeReach / reach);
  }
  const CameraPoint f = Follow();
  target = {f.x, 0, f.z};
  SetDivisors(8, 8);
}

void CloseUpShot(CameraPoint& eye, CameraPoint& target) {
  ComputeCloseUpView(eye, target);
  Turn(eye, target);
  ApplyViewSettings(eye, target);
  SetDivisors(4, 4);
}

void RestartShot(CameraPoint& eye, CameraPoint& target) {
  const std::int32_t code = Match.RestartCode != RESTART_NONE ? Match.RestartCode
                                                              : MatchCamera.RestartCameraCode;
  if (ComputeRestartCamera(code, eye, target) != kShotInDrawSpace) Turn(eye, target);
}

// The record's index among the match records, -1 for none.
std::int32_t RecordIndex(const PlayerRecord* record) {
  if (!record) return -1;
  const std::ptrdiff_t i = record - Match.MatchPlayers;
  return i >= 0 && i < kMatchRecordCount ? static_cast<std::int32_t>(i) : -1;
}

// Mode 33 in a replay: the booked player and the one he fouled, from one of
// four sides. Without the pair or a frame shown it is mode 0's view; the
// fifth variant is the first's.
void FoulPairShot(CameraPoint& eye, CameraPoint& target) {
  const std::int32_t a = RecordIndex(CardScene.Offender), b = RecordIndex(CardScene.Other);
  const std::int32_t slot = ReplayRing.ReadSlot;
  if (a < 0 || b < 0 || !ReplayPlays() || slot < 0 || slot >= kReplayRingFrames) {
    BroadcastShot(eye, target);
    return;
  }
  const ReplayObjectEntry* objects = ReplayRing.Frames[slot].Objects;
  const std::int32_t mx = (objects[a].x + objects[b].x) / 2, mz = (objects[a].z + objects[b].z) / 2;
  switch (Match.SceneCameraChoice) {
    case 1: eye = {mx - 768, 256, mz - 2048}; break;
    case 2: eye = {mx, 512, mz + 2048}; break;
    case 3: eye = {mx - 2048, 1024, mz}; break;
    default: eye = {mx + 768, 768, mz - 2048}; break;
  }
  target = {mx, 256, mz};
  SetDivisors(16, 4);
  Turn(eye, target);
  ApplyViewSettings(eye, target);
}

}  // namespace

void UpdateMatchCamera() {
  KeepBallForTheFrame();
  StartTheStep();
  KeepFollowPoint();
  KeepUserView();
  ChooseCameraMode();
  CameraPoint eye, target;
  ComputeTheShot(eye, target);
  ApplyCutRules();
  KeepEyeNearPitch(eye, target);
  MoveTowards(MatchView.Current.Eye, eye, MatchCamera.EyeDivisor);
  MoveTowards(MatchView.Current.Target, target, MatchCamera.TargetDivisor);
  MatchView.Current.Eye[1] = std::max(MatchView.Current.Eye[1], kLowestViewHeight);
  MatchView.Current.Target[1] = std::max(MatchView.Current.Target[1], kLowestViewHeight);
}

void ComputeCameraModeView(std::int32_t mode, CameraPoint& eye, CameraPoint& target) {
  if (RemoteTakerRestart()) mode = MatchCamera.UserCameraMode;
  MatchView.ShotMode = mode;
  if (const FollowShot* shot = FollowShotOf(mode)) return OffsetShot(*shot, eye, target);
  if (const EndShot* shot = EndShotOf(mode)) return GoalEndShot(*shot, eye, target);
  switch (mode) {
    case 2: return LowSideShot(eye, target);
    case 4: return BehindPlayShot(eye, target);
    case 9: return LiftShot(eye, target);
    case kCloseUpCameraMode: return CloseUpShot(eye, target);
    case kRestartCameraMode: return RestartShot(eye, target);
    case kHeldEyeCameraMode: return HeldEyeShot(eye, target);
    case 24: return FarStandShot(eye, target);
    case 31:
    case 32: return CentreSpotShot(mode, eye, target);
    case 33: return FoulPairShot(eye, target);
    default: return BroadcastShot(eye, target);
  }
}

void ApplyViewSettings(CameraPoint& eye, const CameraPoint& target) {
  const CameraViewSettings& live = MatchCamera.LiveViewSettings;
  std::int32_t angle = live.Angle;
  if (MatchView.ShotMode == kSidedCameraMode && ModeSevenSide() < 0) angle = -angle & 4095;
  const double radians = angle * kAngleUnitsToRadians;
  const auto c = static_cast<std::int32_t>(4096 * std::cos(radians));
  const auto s = static_cast<std::int32_t>(4096 * std::sin(radians));
  const std::int32_t dx = static_cast<std::int16_t>(target.x - eye.x);
  const std::int32_t dz = static_cast<std::int16_t>(target.z - eye.z);
  const std::int32_t rx = static_cast<std::int16_t>(((dx * c) >> 12) - ((dz * s) >> 12));
  const std::int32_t rz = static_cast<std::int16_t>(((dx * s) >> 12) + ((dz * c) >> 12));
  const std::int32_t scaled_x = static_cast<std::int16_t>((rx * live.DistanceScale) >> 12);
  const std::int32_t scaled_z = static_cast<std::int16_t>((rz * live.DistanceScale) >> 12);
  eye.x = target.x - scaled_x;
  eye.z = target.z - scaled_z;
}

void TurnForPeriod(CameraPoint& point) {
  if (!OddPeriod()) return;
  point.x = Pitch.PitchLength - point.x;
  point.z = Pitch.PitchWidth - point.z;
}

void OrbitCameraOverCentre() {
  MatchView.OrbitAngle += kOrbitStep;
  const float angle = MatchView.OrbitAngle;
  const std::int32_t cx = CentreX(), cz = CentreZ();
  std::int32_t* eye = MatchView.Current.Eye;
  std::int32_t* target = MatchView.Current.Target;
  eye[0] = cx;
  eye[1] = kOrbitHeight;
  eye[2] = cz;
  target[0] = static_cast<std::int32_t>(static_cast<float>(cx) + kOrbitRadius * std::sin(angle));
  target[1] = kOrbitHeight;
  target[2] = static_cast<std::int32_t>(static_cast<float>(cz) + kOrbitRadius * std::cos(angle));
}

void UpdateBallDrawState() {
  // A replay leaves the live velocity alone: the ball heads and turns as
  // the tick shown had it.
  const ReplayFrameWords* shown = ReplayPlays() ? ReplayShownFrame() : nullptr;
  const BallStateRecord& ball = Ball.BallState;
  const float vx = static_cast<float>(shown ? shown->BallVelocity[0] : ball.velocity_x >> 8);
  const float vz = static_cast<float>(shown ? shown->BallVelocity[2] : ball.velocity_z >> 8);
  const float length = std::sqrt(vx * vx + vz * vz);
  if (length != 0) {
    BallDraw.HeadingX = vx / length;
    BallDraw.HeadingZ = -vz / length;
  }
  float roll = static_cast<float>(Ball.roll_angle) / 4096.0f;
  if (OddPeriod()) roll = -roll;
  const float hx = BallDraw.HeadingX, hz = BallDraw.HeadingZ;
  const float s = std::sin(roll), c = std::cos(roll);
  const Matrix34 rolling{{hz, 0, hx, hx * s, -c, -hz * s, -hx * c, -s, hz * c, 0, 0, 0}};
  Matrix34 matrix = MatchGlobalWords.RandomYawMatrix;
  if (shown) MatrixFromAngles(0, shown->BallYaw, 0, 1.0f, matrix);
  ConcatMatrix(matrix, rolling);

  // Blended from the tick before the newest, which the camera's step keeps.
  const float f = MatchLoop.InterpolationFraction;
  float p[3];
  for (int k = 0; k < 3; ++k)
    p[k] = static_cast<float>(BallDraw.PreviousBall[k]) * (1 - f) +
           static_cast<float>(BallDraw.CurrentBall[k]) * f;
  p[1] += BallDraw.BallRadius;
  if (OddPeriod()) {
    p[0] = static_cast<float>(Pitch.PitchLength) - p[0];
    p[2] = static_cast<float>(Pitch.PitchWidth) - p[2];
  }
  for (int k = 0; k < 3; ++k) {
    matrix.m[9 + k] = p[k];
    BallDraw.BallDrawPosition[k] = static_cast<std::int32_t>(p[k]);
  }
  if (MatchAssets.ball) MatchAssets.ball->matrix = matrix;
}

void EndSessionCameraMode(std::int32_t last_user_view) {
  const std::int32_t mode = last_user_view >= 0 && last_user_view < kUserCameraViews ? last_user_view : 0;
  if (mode != MatchCamera.PreviousCameraMode) ChangeToMode(mode);
  MatchCamera.CurrentCameraMode = mode;
}

void AddRestartCameraTime(std::int32_t amount) {
  if (Match.SetPieceCamera != 1) return;
  const std::int16_t code = Match.RestartCode;
  const bool runs = code == RESTART_KICK_OFF || code == RESTART_MATCH_START ||
                    code == RESTART_SHOOT_OUT_DECIDED || code == RestartForTeam(RESTART_KICK_OFF, 1) ||
                    code == RESTART_PERIOD_OVER;
  if (!runs) return;
  // Capped before it is added, so that no amount can overflow the clock.
  std::int32_t& counter = MatchCamera.RestartCameraTime;
  counter += std::min(amount, kRestartCounterLimit - std::min(counter, kRestartCounterLimit));
  if (counter > kRestartCounterLimit) counter = kRestartCounterLimit;
}

void OnGoalScoredHook(std::int32_t) {}

std::int32_t CurrentCameraMode() { return MatchCamera.CurrentCameraMode; }
