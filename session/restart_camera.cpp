// Least forms until the restart camera comes in: every shot is mode 0's.
#include "session/restart_camera.h"

const FlyByPath FlyByPaths[kFlyByPaths] = {};
const std::int32_t FlyBySelectTable[kFlyByStadiumRows][kFlyByVariants] = {};

void ComputeCloseUpView(CameraPoint& eye, CameraPoint& target) { ComputeCameraModeView(0, eye, target); }
std::int32_t ChooseCloseUpPlayer() { return 1; }
std::int32_t ChooseRestartCloseUpPlayer() { return 0; }
std::int32_t ComputeRestartCamera(std::int32_t, CameraPoint& eye, CameraPoint& target) {
  ComputeCameraModeView(0, eye, target);
  return 0;
}
void ComputeTakerShot(CameraPoint& eye, CameraPoint& target) { ComputeCameraModeView(0, eye, target); }
void ComputePenaltySpotView(std::int32_t, std::int32_t, CameraPoint& eye, CameraPoint& target) {
  ComputeCameraModeView(0, eye, target);
}
void ComputeFlyByView(CameraPoint& eye, CameraPoint& target) { ComputeCameraModeView(0, eye, target); }
FlyByPoint EvaluateBezierFloat(std::int32_t, const FlyByPoint (&points)[4]) { return points[0]; }
CameraPathPoint EvaluateBezierFixed(std::int32_t, const CameraPathPoint (&points)[4]) {
  return points[0];
}
