// The camera's shots built from the match's stoppages: the close-up of a
// player before a restart (mode 15), the restart camera (mode 16) with its
// shots for every restart, goal, incident, substitution and the match's
// end, the taker shot, the penalty-spot view and the fly-bys along stored
// curves. Every shot here is presentation: none writes a match word or
// draws the match's random numbers.
#pragma once

#include <cstdint>

#include "session/match_camera.h"

inline constexpr int kFlyByPaths = 12;
inline constexpr int kFlyByStadiumRows = 31;
inline constexpr int kFlyByVariants = 16;

struct FlyByPoint {
  float x = 0, y = 0, z = 0, w = 0;
};
struct FlyByPath {
  FlyByPoint Eye[4];
  FlyByPoint Target[4];
};
extern const FlyByPath FlyByPaths[kFlyByPaths];
// The path of each stadium (row) and fly-by variant (column).
extern const std::int32_t FlyBySelectTable[kFlyByStadiumRows][kFlyByVariants];

// Shot classes: -1 the shot is already in draw space; any other value turns
// it for the period.
inline constexpr std::int32_t kShotInDrawSpace = -1;

// The close-up of mode 15, in match space: the eye about 1024 from the
// player, looking past him. A close-up index outside the players chooses a
// new one first. The mode's caller turns it and applies the view settings.
void ComputeCloseUpView(CameraPoint& eye, CameraPoint& target);
// A player of either team for a close-up, the taker skipped; presentation
// only, so it draws the C library's generator. Returns 1.
std::int32_t ChooseCloseUpPlayer();
// The close-up's player by restart code; returns the player index.
std::int32_t ChooseRestartCloseUpPlayer();
// The shot of mode 16 for the remembered restart code, with its divisors,
// lens and shot number; returns its class.
std::int32_t ComputeRestartCamera(std::int32_t restart_code, CameraPoint& eye, CameraPoint& target);
// The set piece from behind its taker's ball, or along the pass he aims;
// its moves are always smoothed.
void ComputeTakerShot(CameraPoint& eye, CameraPoint& target);
// A penalty at the end of the spot (x, z): the taker from behind the goal
// while the ball is fetched, his run-up and strike, or one of the scene's
// views.
void ComputePenaltySpotView(std::int32_t spot_x, std::int32_t spot_z, CameraPoint& eye,
                            CameraPoint& target);
// The stadium's fly-by of the current variant at the restart camera's clock.
void ComputeFlyByView(CameraPoint& eye, CameraPoint& target);
// Cubic Bezier points: n and t run 0..4096.
FlyByPoint EvaluateBezierFloat(std::int32_t n, const FlyByPoint (&points)[4]);
CameraPathPoint EvaluateBezierFixed(std::int32_t t, const CameraPathPoint (&points)[4]);
