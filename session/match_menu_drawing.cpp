#include "session/match_menu_drawing.h"

#include <algorithm>
#include <cstring>

#include "render/render_globals.h"
#include "session/match_loop.h"
#include "session/match_menu_pages.h"
#include "session/match_overlays.h"
#include "session/menupage/match_panel_manager.h"

namespace {

// The frame's rows, as many as the screen has and the row table holds.
std::size_t FrameRowCount() {
  const auto rows = static_cast<std::size_t>(std::max(RenderGlobals.ScreenHeight, 0));
  return std::min(rows, RenderGlobals.FrameRows.size());
}

std::size_t RowBytes() { return static_cast<std::size_t>(std::max(RenderGlobals.ScreenPitch, 0)); }

// The copy takes the frame's size as it is now: a mode changed since the
// match started (a window made full screen) has another pitch.
void SaveBackdrop() {
  const std::size_t rows = FrameRowCount(), pitch = RowBytes();
  std::vector<std::uint8_t>& copy = MatchOverlays.Backdrop;
  if (copy.size() != rows * pitch) copy.assign(rows * pitch, 0);
  for (std::size_t r = 0; r < rows; ++r)
    std::memcpy(copy.data() + r * pitch, RenderGlobals.FrameRows[r], pitch);
}

// A copy of another frame size is not put back.
void RestoreBackdrop() {
  const std::size_t rows = FrameRowCount(), pitch = RowBytes();
  const std::vector<std::uint8_t>& copy = MatchOverlays.Backdrop;
  if (rows == 0 || copy.size() != rows * pitch) return;
  for (std::size_t r = 0; r < rows; ++r)
    std::memcpy(RenderGlobals.FrameRows[r], copy.data() + r * pitch, pitch);
}

}  // namespace

void DrawMatchMenus() {
  if (MatchOverlays.MenuBackdropOption) {
    if (MatchOverlays.BackdropSaveRequest) {
      SaveBackdrop();
      MatchOverlays.BackdropSaveRequest = 0;
    }
    if (MatchLoop.MatchViewHidden == 1) RestoreBackdrop();
  }
  DrawPauseMenuPages();
}

void DrawMatchPanels() {
  if (MatchPanelPages.Panels) MatchPanelPages.Panels->DrawPages();
}
