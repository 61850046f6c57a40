/*
 * Sets up the state the in-match overlays share and takes it down again. The scale tables are
 * built before the letterbox height is read through ScaleLayoutY. Whether a backdrop buffer could
 * be had decides if OpenMenuState later freezes the frame.
 */
#include "session/match_overlay_setup.h"

#include <new>

#include "render/layout_scaling.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "session/match_loop.h"
#include "session/match_menu_pages.h"
#include "session/match_menus.h"
#include "session/match_overlays.h"
#include "session/match_panels.h"
#include "session/replayed_events.h"
#include "session/match_text.h"
#include "session/replay_overlays.h"

namespace {

constexpr std::int32_t kLetterboxLayoutRows = 60;

// A copy of a whole frame, or none when it cannot be had: the menus are
// then drawn over the live scene.
void AllocateBackdrop() {
  // Off first and on only after the resize has succeeded, so the early returns below leave the
  // option at 0 with an empty buffer.
  MatchOverlays.MenuBackdropOption = 0;
  MatchOverlays.Backdrop.clear();
  MatchOverlays.Backdrop.shrink_to_fit();
  if (!RenderPath.SoftwareRendererActive) return;
  // Whole rows at the pitch: 480 rows of 1280 bytes take 614400 bytes.
  const auto bytes = static_cast<std::size_t>(RenderGlobals.ScreenHeight) *
                     static_cast<std::size_t>(RenderGlobals.ScreenPitch);
  if (bytes == 0) return;
  try {
    MatchOverlays.Backdrop.resize(bytes);
  } catch (const std::bad_alloc&) {
    return;
  }
  MatchOverlays.MenuBackdropOption = 1;
}

}  // namespace

void InitialiseMatchOverlays() {
  MatchOverlays.BackdropSaveRequest = 0;
  MatchLoop.MatchMenuOpen = 0;
  MatchMenus.MatchMenuCloseRequest = 0;
  MatchLoop.MatchViewHidden = 0;
  BuildLayoutScaleTables();
  InitialiseMatchText();
  BuildPauseMenuPages();
  BuildMatchPanelPages();
  InitialiseRadar();
  AllocateBackdrop();
  MatchOverlays.LetterboxBarHeight =
      static_cast<std::int32_t>(ScaleLayoutY(kLetterboxLayoutRows));
  MatchOverlays.GoalCelebrationView = 0;
  MatchMenus.MatchQuitRequest = 0;
  MatchMenus.InstantReplayRequest = 0;
  InitialiseReplayedEvents();
}

void FreeMatchOverlays() {
  FreePauseMenuPages();
  FreeMatchPanelPages();
  FreeMatchText();
  MatchOverlays.Backdrop.clear();
  // Clearing alone would keep the capacity; this asks for the memory back.
  MatchOverlays.Backdrop.shrink_to_fit();
  MatchOverlays.MenuBackdropOption = 0;
  FreeReplayedEvents();
}
