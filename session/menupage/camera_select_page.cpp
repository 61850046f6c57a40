// The camera page: the user's ten views, the view under the selection
// shown live behind the menu.
#include "match/camera_words.h"
#include "session/match_loop.h"
#include "session/match_overlays.h"
#include "session/menupage/pause_look.h"
#include "session/menupage/pause_menu.h"
#include "session/menupage/pause_pages.h"

namespace {

constexpr std::int32_t kRowX = 163, kHeadingY = 100, kFirstRowY = 130, kRowStep = 28;
constexpr std::int32_t kRowHeight = 26;
constexpr std::uint32_t kHeadingText = 79;
// Views 4 and 5 carry each other's texts.
constexpr std::uint32_t kViewTexts[kCameraPageViews] = {1, 2, 3, 4, 6, 5, 7, 8, 9, 10};
constexpr std::int32_t kHeadingButton = 0;

bool IsUserView(std::int32_t mode) { return mode >= 0 && mode < kUserCameraViews; }

// The view becomes the one in use, the user's and the one whose settings
// are live, with its own settings.
void UseView(std::int32_t view) {
  MatchCamera.CurrentCameraMode = view;
  MatchCamera.UserCameraMode = static_cast<std::int16_t>(view);
  MatchCamera.PreviousCameraMode = static_cast<std::int16_t>(view);
  // The index is not checked here: OnShow passes a user view or 0, and HandleEvent a row from 0 to
  // 9.
  MatchCamera.LiveViewSettings = MatchCamera.CameraModeSettings[view];
}

}  // namespace

// The order of adding fixes the button numbers: 0 is the heading, 1 to 10 are the views, and the
// squares follow. OnShow and HandleEvent both count on view v being button v + 1.
CameraSelectPage::CameraSelectPage() {
  AddButton(MenuRow(kRowX, kHeadingY, kRowWidth, kRowHeight, kHeadingText, BUTTON_STATIC));
  for (std::int32_t view = 0; view < kCameraPageViews; ++view)
    AddButton(MenuRow(kRowX, kFirstRowY + kRowStep * view, kRowWidth, kRowHeight,
                      kViewTexts[view], BUTTON_SELECTABLE));
  AddButton(RowSquare(kHeadingY, kRowHeight));
  for (std::int32_t view = 0; view < kCameraPageViews; ++view)
    AddButton(RowSquare(kFirstRowY + kRowStep * view, kRowHeight));
}

void CameraSelectPage::OnShow() {
  QueueMenuSound(kMenuSoundIn);
  // The live settings go back to their table entry first, because UseView below loads the live
  // copy from the table and would overwrite changes not yet stored. A current mode that is no user
  // view gives way to the user's last view, and failing that to view 0.
  MatchCameraBlock& camera = MatchCamera;
  if (camera.CurrentCameraMode >= 0 && camera.CurrentCameraMode < kCameraSettingEntries)
    camera.CameraModeSettings[camera.CurrentCameraMode] = camera.LiveViewSettings;
  const std::int32_t view = IsUserView(camera.CurrentCameraMode) ? camera.CurrentCameraMode
                            : IsUserView(camera.UserCameraMode)  ? camera.UserCameraMode
                                                                 : 0;
  // The old row must be set to normal before Selected changes, or two rows would look selected.
  Buttons[Selected]->ShowNormal();
  Selected = view + 1;
  Buttons[Selected]->ShowSelected();
  UseView(view);
  // The old value is kept so that OnClosed can put it back.
  kept_restart_held_ = camera.RestartHeld;
  camera.RestartHeld = 1;
}

void CameraSelectPage::HandleEvent(std::int32_t button, std::uint32_t event) {
  if (button <= kHeadingButton || button > kCameraPageViews) return;
  // Moving alone puts the view in use: row 4 gives view 3 at once. A press therefore has nothing
  // left to choose and just closes the menu.
  if (event == MENU_EVENT_MOVED) UseView(button - 1);
  if (event == MENU_EVENT_PRESSED && PauseMenuPages.Menu) PauseMenuPages.Menu->CloseAllPages();
}

void CameraSelectPage::OnOpened() {
  // With the backdrop option off, MatchViewHidden is left alone both here and in OnClosed.
  if (MatchOverlays.MenuBackdropOption) MatchLoop.MatchViewHidden = 0;
}

void CameraSelectPage::OnClosed() {
  if (MatchOverlays.MenuBackdropOption) MatchLoop.MatchViewHidden = 1;
  MatchCamera.RestartHeld = kept_restart_held_;
  const std::int32_t mode = MatchCamera.CurrentCameraMode;
  // Loads the live copy from the table again, dropping anything that altered it while the page was
  // open.
  if (mode >= 0 && mode < kCameraSettingEntries)
    MatchCamera.LiveViewSettings = MatchCamera.CameraModeSettings[mode];
}
