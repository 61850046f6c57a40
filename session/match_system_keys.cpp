#include "session/match_system_keys.h"

#include "match/controls/controllers.h"
#include "match/match_state.h"
#include "match/session_words.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "records/match_settings.h"
#include "session/big_screen_banner.h"

namespace {

constexpr int kEscapeKey = 0x01;
constexpr int kReturnKey = 0x1C;
constexpr int kLeftAlt = 0x38;
constexpr int kRightAlt = 0xB8;

bool KeyDown(int key) { return (ExInput.ExKeyState[key] & 0x80) != 0; }

bool AnyKeyDown() {
  for (int key = 0; key < 256; ++key)
    if (KeyDown(key)) return true;
  return false;
}

// True on the tick the key goes down; `held` keeps what the last tick saw.
bool NewlyPressed(int key, std::uint8_t& held) {
  const bool down = KeyDown(key);
  const bool pressed = down && !held;
  held = down ? 1 : 0;
  return pressed;
}

// A full-screen mode of 256 colours stays: the window cannot show it.
void ToggleFullScreen() {
  DisplayMode* mode = ExDisplay.current_mode;
  if (ExDisplay.ExFullScreen) {
    if (mode && mode->bits_per_pixel == 8) return;
    if (ExSetWindowedMode(mode) != 0 && ExSetFullScreenMode(mode) != 0)
      ExFatalError("error", "cannot handle mode");
  } else if (ExSetFullScreenMode(mode) != 0 && ExSetWindowedMode(mode) != 0) {
    ExFatalError("error", "cannot handle mode");
  }
}

}  // namespace

void HandleMatchSystemKeys() {
  // A demonstration answers no key: the first one ends it.
  if (CurrentSettings().MatchFlags & MATCH_ATTRACT) {
    if (AnyKeyDown()) MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
    return;
  }
  // The joystick's menu button is the pad's Escape.
  const bool escape = NewlyPressed(kEscapeKey, MatchSystemKeys.EscapeHeld);
  if (escape || ControllerSlots.MenuButtonPressed) MatchSystemKeys.PauseRequested = 1;

  const bool alt = KeyDown(kLeftAlt) || KeyDown(kRightAlt);
  if (NewlyPressed(kReturnKey, MatchSystemKeys.ReturnHeld) && alt) ToggleFullScreen();

  if (!MatchSystemKeys.MouseAcquired) {
    ExSetMouseAcquired(1);
    MatchSystemKeys.MouseAcquired = 1;
  }
  MatchSystemKeys.MouseRead = ExReadMouseDevice(&MatchSystemKeys.MouseMovement);
  WatchHiddenKeySequences();
}
