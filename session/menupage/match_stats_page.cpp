// The statistics page: ten rows of the match's figures for both teams, over
// the orbiting camera at a period's end or from the pause menu.
#include "database/team_names.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/match_state.h"
#include "match/session_words.h"
#include "platform/input.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "scene/match_assets.h"
#include "session/commentary.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/match_overlays.h"
#include "session/match_statistics_text.h"
#include "session/menupage/menu_input.h"
#include "session/menupage/pause_look.h"
#include "session/menupage/pause_menu.h"
#include "session/menupage/pause_pages.h"

namespace {

constexpr std::int32_t kStatisticsHeading = 52;
constexpr std::int32_t kOrbitView = 7;
// A step of 27 for rows 25 high leaves two pixels between them; the tenth row starts at 146 + 9 *
// 27 = 389.
constexpr std::int32_t kRowX = 163, kFirstRowY = 146, kRowStep = 27, kRowHeight = 25;
constexpr std::int32_t kValueX[2] = {463, 543};
constexpr std::int32_t kValueWidth = 76;
constexpr std::int32_t kNameY = 118, kFlagY = 88;
// These are seconds and are multiplied by the tick rate when used: 10 seconds at 25 ticks are 250
// updates.
constexpr std::int32_t kAutoCloseSeconds = 10, kOnlineAutoCloseSeconds = 60;
constexpr std::uint8_t kReturnKey = 0x1C;

// Buttons: the rows, then team 0's values, team 1's values, the names.
constexpr std::int32_t kFirstValueButton = kMatchStatisticsRows;
// Buttons are found by the order in which the constructor adds them. With ten rows the labels are
// 0 to 9, the values 10 to 29 and the names 30 and 31, so a button added in between would shift
// the texts OnShow writes.
constexpr std::int32_t kFirstNameButton = kFirstValueButton + 2 * kMatchStatisticsRows;

// Only the tick on which the key goes down counts, so a key held from before does not close the
// page.
bool ReturnPressed() {
  return (ExInput.ExKeyState[kReturnKey] & 0x80) != 0 &&
         (ControllerSlots.PreviousKeyState[kReturnKey] & 0x80) == 0;
}

// Both words are set, so the user's own choice is overwritten as well and has to be kept by the
// caller first.
void UseView(std::int32_t view) {
  MatchCamera.CurrentCameraMode = view;
  MatchCamera.UserCameraMode = static_cast<std::int16_t>(view);
}

}  // namespace

// The page is laid out once here, and OnShow writes the figures and names each time it is shown.
MatchStatsPage::MatchStatsPage() {
  for (std::int32_t row = 0; row < kMatchStatisticsRows; ++row)
    AddButton(MenuRow(kRowX, kFirstRowY + kRowStep * row, kRowWidth, kRowHeight,
                      static_cast<std::uint32_t>(kMatchStatisticsLabels[row]), BUTTON_STATIC));
  // All of team 0's values come before team 1's, the order in which OnShow runs through them with
  // one row number.
  for (std::int32_t team = 0; team < 2; ++team) {
    for (std::int32_t row = 0; row < kMatchStatisticsRows; ++row) {
      ButtonDescription d = RowLabel(kValueX[team], kFirstRowY + kRowStep * row, kValueWidth,
                                      kRowHeight, kLabelCentre);
      d.Depth = kPictureDepth;
      d.SetLabelText("VOID");
      AddButton(d);
    }
  }
  // The names on the line above the rows: the home team's from the left,
  // the away team's to the right, as their columns stand.
  for (std::int32_t team = 0; team < 2; ++team) {
    ButtonDescription d = MenuLabel(kRowX + (kRowWidth / 2) * team, kNameY, kRowWidth / 2, 24,
                                    team == 0 ? 0 : kLabelRightPlusOffset);
    d.LabelOffsetX = -8;
    d.LabelStyle = 0;
    AddButton(d);
  }
  // A backing of 52 by 28 lies behind a flag of 48 by 24, leaving a border of two pixels all
  // round. With 12 pixels on either side it is centred in the 76 of the value column.
  for (std::int32_t team = 0; team < 2; ++team) {
    AddIcon(kValueX[team] + 12, kFlagY - 2, 7, 52, 28, 0, 0xFFFFFF);
    // The two flags have consecutive texture ids, and with none loaded the icon gets 0. The id is
    // read as the page is built, so flags loaded later would not appear.
    const std::int32_t flags = MatchAssets.MatchFlagTims;
    AddIcon(kValueX[team] + 14, kFlagY, 6, 48, 24,
            flags > 0 ? static_cast<std::uint32_t>(flags + team) : 0, 0x404040);
  }
}

void MatchStatsPage::Update() {
  CountAnimations();
  // The page closes by itself only when its opener set the flag; otherwise it waits for a key.
  if (MatchOverlays.MatchMenuMode && PauseMenuPages.StatisticsAutoClose) {
    const std::int32_t seconds =
        NetGame.OnlineServiceMatch ? kOnlineAutoCloseSeconds : kAutoCloseSeconds;
    if (++timer_ >= seconds * MatchSession.MatchTickRate) MatchMenus.MatchMenuCloseRequest = 1;
  }
  // The closing timer runs above this line, so ticks on which input is skipped still count towards
  // it.
  if (ControllerSlots.InputSkipTicks != 0) return;
  if (ReturnPressed() || ReadMenuInput(0) == MENU_ACTION_SELECT) {
    QueueMenuSound(kMenuSoundOk);
    MatchMenus.MatchMenuCloseRequest = 1;
  }
}

void MatchStatsPage::OnShow() {
  QueueMenuSound(kMenuSoundIn);
  if (MatchLoop.MatchPaused) PauseMatchAudio(1);
  MatchOverlays.MatchMenuMode = 1;
  timer_ = 0;
  SetMenuHeading(kStatisticsHeading);
  // The view must be kept before the orbit view overwrites it, or closing would bring the orbit
  // back.
  kept_user_view_ = MatchCamera.UserCameraMode;
  UseView(kOrbitView);
  for (std::int32_t row = 0; row < 2 * kMatchStatisticsRows; ++row)
    Buttons[kFirstValueButton + row]->SetLabelText(MatchStatisticsRowText(row, true).c_str());
  StoreMatchStatisticsGoals(true);
  for (std::int32_t team = 0; team < 2; ++team) {
    // An id outside the name table gives the button no text, so the table is not read past its
    // end.
    const std::uint32_t id = TeamShortNameOf(CurrentSettings(), team);
    Buttons[kFirstNameButton + team]->SetLabelText(
        id < static_cast<std::uint32_t>(kTeamIdCount) ? TeamNames.TeamShortNames[id] : nullptr);
  }
  CommentOnMatchStatistics();
}

void MatchStatsPage::OnClosed() {
  // The flag serves one showing only; left set, it would also time out a later opening from the
  // pause menu.
  PauseMenuPages.StatisticsAutoClose = 0;
  MatchOverlays.MatchMenuMode = 0;
  UseView(kept_user_view_);
  // In an online service match closing this page ends the match, whether a key or the timer closed
  // it.
  if (NetGame.OnlineServiceMatch) MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
}
