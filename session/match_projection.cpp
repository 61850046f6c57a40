#include "session/match_projection.h"

#include "match/camera_words.h"
#include "render/render_globals.h"
#include "session/match_globals.h"
#include "session/match_overlays.h"

// A goal's celebration and the half-time and end menus look through a wide
// lens; otherwise the camera's shot chooses it.
void SetProjectionScale() {
  const bool wide = MatchOverlays.GoalCelebrationView || MatchOverlays.MatchMenuMode;
  const float lens = wide ? kWideLens : static_cast<float>(MatchCamera.CameraLens) / 4096.0f;
  StoreFocalLength(static_cast<float>(lens * RenderGlobals.ScreenHeight * kFocalPerScreenRow));
}
