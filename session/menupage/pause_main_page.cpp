// The pause menu itself: ten rows, each a way on.
#include <algorithm>

#include "match/match_state.h"
#include "match/controls/controllers.h"
#include "match/substitutions.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "session/match_menus.h"
#include "session/menupage/pause_look.h"
#include "session/menupage/pause_menu.h"
#include "session/menupage/pause_pages.h"

namespace {

// Row tops run from 80 to 80 + 33 * 9 = 377. A height of 31 in a step of 33 leaves 2 units between
// rows, and x 163 is where the square ends (151 + 12).
constexpr std::int32_t kRowX = 163, kFirstRowY = 80, kRowStep = 33, kRowHeight = 31;
// Indexed by PauseMainRow, so a row added or moved in that enum needs the same change here.
// Entries 3 and 4 (13 and 15) are the substitution rows' usual labels.
constexpr std::uint32_t kRowTexts[kPauseMainRows] = {19, 21, 22, 13, 15, 79, 52, 78, 80, 81};
// The substitution rows' labels while a request stands.
constexpr std::uint32_t kRequestedTexts[2] = {14, 16};
constexpr std::int32_t kPauseHeading = 11;

// The sign of a slot's binding gives the side: negative for team 0, positive for team 1. Zero
// matches neither.
bool TeamHasController(std::int32_t team) {
  for (const std::int16_t word : ControllerSlots.SlotBindings) {
    if ((team == 0 && word < 0) || (team == 1 && word > 0)) return true;
  }
  return false;
}

std::int32_t SubstitutesUsed(std::int32_t team) {
  return static_cast<std::int32_t>(
      std::count_if(std::begin(Match.BenchUsed[team]), std::end(Match.BenchUsed[team]),
                    [](std::uint16_t used) { return used != 0; }));
}

std::int32_t SubstitutionRow(std::int32_t team) {
  return team == 0 ? PAUSE_ROW_HOME_SUBSTITUTION : PAUSE_ROW_AWAY_SUBSTITUTION;
}

// A team's request from the menu, made or taken back; only while the other
// team has none and its own is not under way.
bool ToggleSubstitutionRequest(std::int32_t team) {
  std::int16_t& state = Match.SubstitutionState[team];
  if (Match.SubstitutionState[1 - team] != SUB_NONE) return false;
  if (state != SUB_NONE && state != SUB_REQUESTED) return false;
  // Only the own state can be NONE or REQUESTED here, so this flips between the two. The menu is
  // not closed on the spot; the request flag leaves that to the menu driver.
  state = state == SUB_NONE ? SUB_REQUESTED : SUB_NONE;
  PauseMenuPages.ManagedTeam = team;
  MatchMenus.MatchMenuCloseRequest = 1;
  return true;
}

void SwitchTo(std::int32_t page) { PauseMenuPages.Menu->SwitchPage(PAUSE_MAIN_PAGE, page, false); }

}  // namespace

// The rows are added first so that a button's index equals its PauseMainRow value. The squares
// follow as buttons 10 to 19 and must stay behind the rows.
PauseMainPage::PauseMainPage() {
  for (std::int32_t row = 0; row < kPauseMainRows; ++row)
    AddButton(MenuRow(kRowX, kFirstRowY + kRowStep * row, kRowWidth, kRowHeight, kRowTexts[row],
                      BUTTON_SELECTABLE));
  for (std::int32_t row = 0; row < kPauseMainRows; ++row)
    AddButton(RowSquare(kFirstRowY + kRowStep * row, kRowHeight));
}

void PauseMainPage::HandleEvent(std::int32_t button, std::uint32_t event) {
  // SwitchTo and the closing rows dereference Menu, so nothing is handled while there is no
  // manager.
  if (event != MENU_EVENT_PRESSED || !PauseMenuPages.Menu) return;
  switch (button) {
    case PAUSE_ROW_REPLAY:
      MatchMenus.InstantReplayRequest = 1;
      MatchMenus.MatchMenuCloseRequest = 1;
      break;
    case PAUSE_ROW_HOME_TEAM:
    case PAUSE_ROW_AWAY_TEAM:
      // Button 1 gives team 0 and button 2 gives team 1. The team is stored before the switch so
      // that the team page finds it when it is shown.
      PauseMenuPages.ManagedTeam = button - PAUSE_ROW_HOME_TEAM;
      SwitchTo(PAUSE_TEAM_PAGE);
      break;
    case PAUSE_ROW_HOME_SUBSTITUTION:
    case PAUSE_ROW_AWAY_SUBSTITUTION:
      if (!ToggleSubstitutionRequest(button - PAUSE_ROW_HOME_SUBSTITUTION))
        QueueMenuSound(kMenuSoundBad);
      break;
    case PAUSE_ROW_CAMERA: SwitchTo(PAUSE_CAMERA_PAGE); break;
    case PAUSE_ROW_STATISTICS: SwitchTo(PAUSE_STATISTICS_PAGE); break;
    case PAUSE_ROW_CONTROLLERS: SwitchTo(PAUSE_CONTROLLER_PAGE); break;
    case PAUSE_ROW_RESUME: PauseMenuPages.Menu->CloseAllPages(); break;
    case PAUSE_ROW_QUIT:
      PauseMenuPages.Menu->CloseAllPages();
      // OnAllClosed reads this flag: it keeps the match paused and opens the quit question.
      MatchMenus.MatchQuitRequest = 1;
      break;
    default:
      break;
  }
}

// Every row starts selectable and the later passes narrow that down. The passes overwrite each
// other, so their order decides the result, and the selection is chosen last from the final
// states.
void PauseMainPage::OnShow() {
  QueueMenuSound(kMenuSoundIn);
  SetMenuHeading(kPauseHeading);
  for (std::int32_t team = 0; team < 2; ++team) {
    const std::int32_t row = SubstitutionRow(team);
    Buttons[row]->SetLabelTextId(Match.SubstitutionState[team] == SUB_REQUESTED
                                     ? kRequestedTexts[team]
                                     : kRowTexts[row]);
  }
  // The selection leaves the row it was given before the states change.
  Buttons[Selected]->ShowNormal();
  const auto set = [this](std::int32_t row, bool selectable) {
    Buttons[row]->State = selectable ? BUTTON_SELECTABLE : BUTTON_STATIC;
  };
  for (std::int32_t row = 0; row < kPauseMainRows; ++row) set(row, true);
  const MatchSettings& settings = CurrentSettings();
  const bool practice = (settings.MatchFlags & MATCH_PRACTICE) != 0;
  if (NetworkMatch()) {
    for (std::int32_t row : {PAUSE_ROW_REPLAY, PAUSE_ROW_HOME_TEAM, PAUSE_ROW_AWAY_TEAM,
                             PAUSE_ROW_HOME_SUBSTITUTION, PAUSE_ROW_AWAY_SUBSTITUTION,
                             PAUSE_ROW_CONTROLLERS})
      set(row, false);
  }
  // This pass writes true as well as false, so it overrides the network pass for the team rows: a
  // network match with both sides bound still offers both. The substitution rows are switched off
  // again below.
  for (std::int32_t team = 0; team < 2; ++team) {
    const bool bound = TeamHasController(team);
    set(PAUSE_ROW_HOME_TEAM + team, bound);
    set(SubstitutionRow(team), bound);
  }
  // A substitution changes the match: it is asked for in local matches only.
  if (practice || settings.OptionSubstitutions == 0 || NetworkMatch()) {
    set(PAUSE_ROW_HOME_SUBSTITUTION, false);
    set(PAUSE_ROW_AWAY_SUBSTITUTION, false);
  }
  if (practice) set(PAUSE_ROW_STATISTICS, false);
  for (std::int32_t team = 0; team < 2; ++team) {
    // This only ever switches a row off. It therefore has to follow the controller pass, which
    // would make the row selectable again.
    if (SubstitutesUsed(team) >= kSubstitutionsAllowed) set(SubstitutionRow(team), false);
  }
  SelectFirstSelectable();
}
