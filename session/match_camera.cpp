// Least forms until the match camera comes in: the view never changes from
// the user's and there are no close-ups; of the camera's tick only what
// changes the match runs, on match words alone, so that every peer does the
// same whatever its own view. The view itself is a plain touchline camera.
#include "session/match_camera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/ball.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "match/presentation_hooks.h"
#include "render/matrix.h"
#include "scene/match_assets.h"
#include "session/match_globals.h"
#include "session/match_loop.h"

namespace {
constexpr std::int32_t kRestartCounterLimit = 4095;
// The touchline view: height and distance behind the near touchline, and
// the target a little nearer than the pitch's middle so that both
// touchlines stay in view.
constexpr std::int32_t kEyeHeight = 4500;
constexpr std::int32_t kEyeBehindTouchline = 5500;
constexpr std::int32_t kTargetShort = 1500;
constexpr std::int32_t kEaseDivisor = 6;
constexpr std::int32_t kCutDistance = 4097;

bool OddPeriod() { return (Match.PeriodCode & 1) != 0; }

void KeepBallForTheFrame() {
  const Point3& ball = Ball.BallState.position;
  for (int k = 0; k < 3; ++k) BallDraw.PreviousBall[k] = BallDraw.CurrentBall[k];
  BallDraw.CurrentBall[0] = ball.x;
  BallDraw.CurrentBall[1] = ball.y;
  BallDraw.CurrentBall[2] = ball.z;
}

// Moves the point a divisor's step towards the wanted one, or cuts to it.
void EaseTowards(std::int32_t (&current)[4], const std::int32_t (&wanted)[3]) {
  const std::int64_t dx = wanted[0] - current[0], dy = wanted[1] - current[1],
                     dz = wanted[2] - current[2];
  const double length = std::sqrt(static_cast<double>(dx * dx + dy * dy + dz * dz));
  if (length >= kCutDistance) {
    for (int k = 0; k < 3; ++k) current[k] = wanted[k];
    MatchLoop.CameraSnap = 1;
    return;
  }
  for (int k = 0; k < 3; ++k) current[k] += (wanted[k] - current[k]) / kEaseDivisor;
}

void FollowBallFromTouchline() {
  std::int32_t x = Ball.BallState.position.x;
  if (OddPeriod()) x = Pitch.PitchLength - x;
  x = std::clamp<std::int32_t>(x, 0, Pitch.PitchLength);
  const std::int32_t eye[3] = {x, kEyeHeight, -kEyeBehindTouchline};
  const std::int32_t target[3] = {x, 0, Pitch.PitchCentreZ - kTargetShort};
  EaseTowards(MatchView.Current.Eye, eye);
  EaseTowards(MatchView.Current.Target, target);
}

}  // namespace

void UpdateMatchCamera() {
  KeepBallForTheFrame();
  FollowBallFromTouchline();
}

void UpdateBallDrawState() {
  const BallStateRecord& ball = Ball.BallState;
  const float vx = static_cast<float>(ball.velocity_x >> 8);
  const float vz = static_cast<float>(ball.velocity_z >> 8);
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
  ConcatMatrix(matrix, rolling);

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

void AddRestartCameraTime(std::int32_t amount) {
  if (Match.SetPieceCamera != 1) return;
  const std::int16_t code = Match.RestartCode;
  const bool runs = code == RESTART_KICK_OFF || code == RESTART_MATCH_START ||
                    code == RESTART_SHOOT_OUT_DECIDED || code == RestartForTeam(RESTART_KICK_OFF, 1) ||
                    code == RESTART_PERIOD_OVER;
  if (!runs) return;
  std::int32_t& counter = MatchCamera.RestartCameraTime;
  counter += amount;
  if (counter > kRestartCounterLimit) counter = kRestartCounterLimit;
}

void OnGoalScoredHook(std::int32_t) {}

// The restart view never runs, so the user's view is always in force.
std::int32_t CurrentCameraMode() { return MatchCamera.CurrentCameraMode; }

void StartRestartCameraPath(std::int32_t) {}
