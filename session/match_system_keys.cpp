#include "session/match_system_keys.h"

#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/match_state.h"
#include "match/session_words.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/renderer_drivers.h"
#include "session/big_screen_banner.h"
#include "session/commentary.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/match_network.h"
#include "session/match_overlays.h"
#include "session/match_session.h"

namespace {

constexpr int kEscapeKey = 0x01;
constexpr int kTabKey = 0x0F;
constexpr int kPKey = 0x19;
constexpr int kReturnKey = 0x1C;
constexpr int kLeftControl = 0x1D;
constexpr int kCKey = 0x2E;
constexpr int kLeftAlt = 0x38;
constexpr int kF3Key = 0x3D;
constexpr int kF11Key = 0x57;
constexpr int kRightControl = 0x9D;
constexpr int kRightAlt = 0xB8;

// Camera modes 0..9 are the user's views; mouse look leaves 3 and 5 alone.
constexpr std::int32_t kUserViews = kUserCameraViews;
constexpr std::int32_t kLastCycledMode = 10;
constexpr std::int32_t kFixedLookModes[] = {3, 5};
constexpr std::int32_t kLookDistancePerRow = 5;
constexpr std::int32_t kLookHeightPerRow = 4;
constexpr std::int32_t kLookAnglePerColumn = 2;

bool KeyDown(int key) { return (ExInput.ExKeyState[key] & 0x80) != 0; }
bool NewlyPressed(int key) {
  return KeyDown(key) && (ControllerSlots.PreviousKeyState[key] & 0x80) == 0;
}
bool ControlHeld() { return KeyDown(kLeftControl) || KeyDown(kRightControl); }
bool AltHeld() { return KeyDown(kLeftAlt) || KeyDown(kRightAlt); }

bool AnyKeyDown() {
  for (int key = 0; key < 256; ++key)
    if (KeyDown(key)) return true;
  return false;
}

// The pause menu keeps the letterbox off while it opens, and the user's
// view the menu's camera page starts from.
void OpenPauseMenu() {
  const std::int32_t letterbox_off = MatchOverlays.LetterboxOff;
  MatchOverlays.LetterboxOff = 1;
  MatchOverlays.MatchMenuMode = 0;
  OpenMatchMenu(MENU_PAUSE);
  if (MatchSession.CurrentMatchEndCode != 0) NetGame.MatchAbortRequested = 1;
  if (MatchCamera.CurrentCameraMode < kUserViews)
    MatchCamera.UserCameraMode = static_cast<std::int16_t>(MatchCamera.CurrentCameraMode);
  MatchOverlays.LetterboxOff = letterbox_off;
}

// A network match does not stop for one machine: Escape asks to leave.
void AnswerEscape() {
  if (!NetworkMatch()) {
    OpenPauseMenu();
  } else if (!ControlHeld()) {
    MatchNetHooks.NetRequestPause();
    OpenMatchMenu(MENU_QUIT_CONFIRM);
  }
}

// A full-screen mode of 256 colours stays: the window cannot show it. The
// crowd's sound starts afresh whatever happened.
void ToggleFullScreen() {
  DisplayMode* mode = ExDisplay.current_mode;
  if (ExDisplay.ExFullScreen) {
    const bool eight_bit = mode && mode->bits_per_pixel == 8;
    if (!eight_bit && ExSetWindowedMode(mode) != 0 && ExSetFullScreenMode(mode) != 0)
      ExFatalError("error", "cannot handle mode");
  } else if (ExSetFullScreenMode(mode) != 0 && ExSetWindowedMode(mode) != 0) {
    ExFatalError("error", "cannot handle mode");
  }
  RestartCrowdAmbience();
}

bool LookModeAllowed() {
  for (const std::int32_t mode : kFixedLookModes)
    if (MatchCamera.CurrentCameraMode == mode) return false;
  return true;
}

// On with a new press of C while the match is paused without a menu, off as
// C is let go, and off in every other state.
void UpdateMouseLook() {
  const bool allowed = MatchLoop.MatchPaused && !MatchLoop.MatchMenuOpen && LookModeAllowed();
  if (!allowed || !KeyDown(kCKey))
    MatchSystemKeys.MouseLookActive = 0;
  else if (NewlyPressed(kCKey))
    MatchSystemKeys.MouseLookActive = 1;
}

std::int16_t Shifted(std::int16_t word, std::int32_t by) {
  return static_cast<std::int16_t>(word + by);
}

// With the button held the mouse pulls the eye in or out; without it, it
// raises the eye and turns it round the target.
void LookWithMouse() {
  const dinput::DIMOUSESTATE& m = MatchSystemKeys.MouseMovement;
  CameraViewSettings& view = MatchCamera.LiveViewSettings;
  const std::int32_t dx = m.lX, dy = m.lY;
  if (m.rgbButtons[0] & 0x80) {
    view.DistanceScale = Shifted(view.DistanceScale, kLookDistancePerRow * dy);
  } else {
    view.HeightOffset = Shifted(view.HeightOffset, kLookHeightPerRow * dy);
    view.Angle = Shifted(view.Angle, -kLookAnglePerColumn * dx);
  }
}

std::int32_t NextView(std::int32_t view) { return view + 1 == kLastCycledMode ? 0 : view + 1; }

// F3: the next user view. A camera mode above 10 (an automatic shot) stays;
// the user's view is taken up when it ends.
void CycleUserView() {
  MatchCamera.UserCameraMode = static_cast<std::int16_t>(NextView(MatchCamera.UserCameraMode));
  if (MatchCamera.CurrentCameraMode <= kLastCycledMode)
    MatchCamera.CurrentCameraMode = NextView(MatchCamera.CurrentCameraMode);
}

}  // namespace

void HandleMatchSystemKeys() {
  // A demonstration answers no key: the first one ends it.
  if (CurrentSettings().MatchFlags & MATCH_ATTRACT) {
    if (AnyKeyDown()) MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
    return;
  }
  WatchHiddenKeySequences();
  if (NewlyPressed(kF11Key)) RendererSelection.ScreenshotRequest = 1;
  if (NewlyPressed(kEscapeKey) || ControllerSlots.MenuButtonPressed) AnswerEscape();
  if (ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT) RequestMatchQuit();
  if (NewlyPressed(kReturnKey) && AltHeld() && RendererSelection.FullScreenToggleAllowed)
    ToggleFullScreen();
  if (NewlyPressed(kPKey) && !NetworkMatch()) {
    MatchLoop.MatchPaused = MatchLoop.MatchPaused ? 0 : 1;
    PauseMatchAudio(MatchLoop.MatchPaused);
  }
  UpdateMouseLook();
  if (MatchSetup.ReactivatedDuringMatch) {
    ExSetMouseAcquired(1);
    MatchSetup.ReactivatedDuringMatch = 0;
  }
  MatchSystemKeys.MouseRead = ExReadMouseDevice(&MatchSystemKeys.MouseMovement);
  if (MatchSystemKeys.MouseLookActive && MatchSystemKeys.MouseRead) LookWithMouse();
  if (KeyDown(kTabKey)) MatchCamera.LiveViewSettings = kNeutralViewSettings;
  if (NewlyPressed(kF3Key)) CycleUserView();
}
