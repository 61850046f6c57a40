/*
 * Asks whether to quit the match and, once it is over, whether to leave or play again, and turns
 * the answers into session state. Both pages share the same two rows and put their title on the
 * common panel frame when shown. A confirmed quit sets the match end code and then adds forfeit
 * goals against a lone human side. Either page finishes by raising the menu's close request, which
 * is the one step common to every answer.
 */
#include "session/menupage/quit_pages.h"

#include <utility>

#include "host/crt/crt.h"
#include "match/controls/controllers.h"
#include "match/match_state.h"
#include "match/session_words.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/match_network.h"
#include "session/menupage/pause_look.h"
#include "session/menupage/pause_menu.h"

namespace {

constexpr std::int32_t kRowX = 163, kFirstRowY = 346, kSecondRowY = 383, kRowStartX = 669;
constexpr std::int32_t kRowHeight = 31;
constexpr std::uint32_t kNoText = 83, kYesText = 82;
constexpr std::int32_t kQuitTitle = 81, kMatchOverTitle = 108;
// Row numbers follow the order in AddQuestionRows: 0 is the upper row with kNoText, 1 the lower
// with kYesText. So "no" on the match-over page means leave.
constexpr std::int32_t kConfirmRow = 1;
constexpr std::int32_t kLeaveRow = 0, kPlayAgainRow = 1;
constexpr std::int32_t kCreditedPlayers = 10;  // the outfield players 1..10 after the keeper

void AddQuestionRows(MENUPAGE& page) {
  for (const auto& [y, text] : {std::pair{kFirstRowY, kNoText}, std::pair{kSecondRowY, kYesText}}) {
    ButtonDescription d = MenuRow(kRowX, y, kRowWidth, kRowHeight, text, BUTTON_SELECTABLE);
    d.StartX = kRowStartX;
    page.AddButton(d);
  }
}

void ShowFrameTitle(std::int32_t text) {
  PauseMenuPages.PanelFrameTitle = text;
  // The title must be stored before the refresh.
  RefreshPanelFrameTitle();
}

// The one team with a human controller, or -1 for none or both.
std::int32_t OnlyHumanTeam() {
  bool human[2] = {false, false};
  for (std::int32_t slot = 0; slot < BoundControllerCount(); ++slot) {
    // The sign of a binding gives the side: negative is team 0, positive team 1, and zero counts
    // for neither.
    const std::int16_t word = ControllerSlots.SlotBindings[slot];
    if (word < 0) human[0] = true;
    if (word > 0) human[1] = true;
  }
  if (human[0] == human[1]) return -1;
  return human[0] ? 0 : 1;
}

// One more goal for `team`, credited to its outfield player `pick` (1 on
// from its keeper), logged as nobody's controller's at the minute it stands.
void CreditGoal(std::int32_t team, std::int32_t pick) {
  // Both teams share one player array: team 0 runs up to TeamBStart, team 1 from there to
  // PlayerCount.
  const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
  const std::int32_t end = team == 0 ? Match.TeamBStart : Match.PlayerCount;
  // The fallback of 1 keeps the division below from dividing by zero.
  const std::int32_t minute_ticks = Match.ClockMarks[0] > 0 ? Match.ClockMarks[0] : 1;
  // Must run before the score goes up: at 2-1 it passes 3, the number of goals already scored.
  LogGoal(Match.TeamScore[0] + Match.TeamScore[1],
          static_cast<std::uint8_t>(Match.MatchClock / minute_ticks), kNoGoalController);
  ++Match.TeamScore[team];
  ++Match.TeamMatchStats[team][TEAM_STAT_GOALS];
  // A team of fewer than eleven has fewer outfield players to credit.
  const std::int32_t outfield = end - first - 1;
  // The score and team total already count the goal; only the player's credit is skipped.
  if (outfield < 1) return;
  // The remainder wraps picks beyond a short team. With first 11 and end 22, pick 10 gives 21, the
  // last player; with seven players there are 6 to credit, so pick 10 gives first + 4.
  const std::int32_t index = first + 1 + (pick - 1) % outfield;
  if (index < 0 || index >= kPlayerStatsRows) return;
  if (PlayerMatchStatsRow* row = StatsRowOf(Match.MatchPlayers[index])) ++row->goals;
}

}  // namespace

void ForfeitQuitMatch() {
  if (CurrentSettings().MatchFlags & MATCH_PRACTICE) return;
  const std::int32_t human = OnlyHumanTeam();
  if (human < 0) return;
  const std::int32_t computer = 1 - human;
  // Enough goals for the computer to win by one: at 3-1 to the human it adds 3, ending 3-4. If the
  // computer already leads, this is zero or less and the loop adds nothing.
  const std::int32_t to_add = Match.TeamScore[human] - Match.TeamScore[computer] + 1;
  for (std::int32_t goal = 0; goal < to_add; ++goal)
    CreditGoal(computer, crt::rand() % kCreditedPlayers + 1);
}

QuitMatchPage::QuitMatchPage() { AddQuestionRows(*this); }

void QuitMatchPage::OnShow() {
  QueueMenuSound(kMenuSoundIn);
  ShowFrameTitle(kQuitTitle);
}

void QuitMatchPage::HandleEvent(std::int32_t button, std::uint32_t event) {
  if (event != MENU_EVENT_PRESSED) return;
  if (button == kConfirmRow) {
    // Read before the request is cleared below, since it decides between ending the program and
    // just leaving the match.
    MatchSession.CurrentMatchEndCode = (ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT)
                                           ? MATCH_END_QUIT_PROGRAM
                                           : MATCH_END_LEAVE;
    ForfeitQuitMatch();
  }
  // Cleared for either answer, so declining also drops the pending window request.
  ExWindow.ExWindowRequests &= ~WINDOW_REQUEST_QUIT;
  MatchMenus.MatchMenuCloseRequest = 1;
}

MatchOverPage::MatchOverPage() { AddQuestionRows(*this); }

void MatchOverPage::OnShow() {
  QueueMenuSound(kMenuSoundIn);
  ShowFrameTitle(kMatchOverTitle);
  TicksLeft = NetworkMatch() && !HostsNetworkMatch() ? kJoinedLeaveTicks : kLeaveTicks;
}

// In a network match the question answers itself, once: it leaves when its
// time has run out.
void MatchOverPage::HandleEvent(std::int32_t button, std::uint32_t event) {
  // The countdown moves only on ticks of a network match. Starting from 2, the third tick takes it
  // to -1 and becomes a press on the leave row; after that the >= 0 test keeps it from firing
  // again.
  if ((event & MENU_EVENT_TICK) && NetworkMatch() && TicksLeft >= 0 && --TicksLeft < 0) {
    event = MENU_EVENT_PRESSED;
    button = kLeaveRow;
  }
  if (event != MENU_EVENT_PRESSED) return;
  if (button == kLeaveRow) {
    MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
    if (NetworkMatch()) MatchNetHooks.NetSendLeaving();
  } else if (button == kPlayAgainRow) {
    MatchLoop.PlayAgainState = 1;
  }
  MatchMenus.MatchMenuCloseRequest = 1;
}
