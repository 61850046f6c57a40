// Least forms until the match panels come in with these two questions: the
// quit question leaves the match (or the program, after the close box) and
// the computer is not yet given the win; the end-of-match question leaves
// or plays again, without the network's count-down.
#include "session/menupage/quit_pages.h"

#include <utility>

#include "match/session_words.h"
#include "platform/window.h"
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
constexpr std::int32_t kCancelRow = 0, kConfirmRow = 1;

void AddQuestionRows(MENUPAGE& page) {
  for (const auto& [y, text] : {std::pair{kFirstRowY, kNoText}, std::pair{kSecondRowY, kYesText}}) {
    ButtonDescription d = MenuRow(kRowX, y, kRowWidth, kRowHeight, text, BUTTON_SELECTABLE);
    d.StartX = kRowStartX;
    page.AddButton(d);
  }
}

void ShowFrameTitle(std::int32_t text) {
  PauseMenuPages.PanelFrameTitle = text;
  RefreshPanelFrameTitle();
}

}  // namespace

QuitMatchPage::QuitMatchPage() { AddQuestionRows(*this); }

void QuitMatchPage::OnShow() {
  QueueMenuSound(kMenuSoundIn);
  ShowFrameTitle(kQuitTitle);
}

void QuitMatchPage::HandleEvent(std::int32_t button, std::uint32_t event) {
  if (event != MENU_EVENT_PRESSED) return;
  if (button == kConfirmRow) {
    MatchSession.CurrentMatchEndCode = (ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT)
                                           ? MATCH_END_QUIT_PROGRAM
                                           : MATCH_END_LEAVE;
  }
  ExWindow.ExWindowRequests &= ~WINDOW_REQUEST_QUIT;
  MatchMenus.MatchMenuCloseRequest = 1;
}

MatchOverPage::MatchOverPage() { AddQuestionRows(*this); }

void MatchOverPage::OnShow() {
  QueueMenuSound(kMenuSoundIn);
  ShowFrameTitle(kMatchOverTitle);
}

void MatchOverPage::HandleEvent(std::int32_t button, std::uint32_t event) {
  if (event != MENU_EVENT_PRESSED) return;
  if (button == kCancelRow) {
    MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
    if (NetworkMatch()) MatchNetHooks.NetSendLeaving();
  } else {
    MatchLoop.PlayAgainState = 1;
  }
  MatchMenus.MatchMenuCloseRequest = 1;
}
