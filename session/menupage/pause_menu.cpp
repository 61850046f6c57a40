/*
 * Decides which pages each menu reason shows and what happens to the match once they are gone.
 * SelectPages resets the manager, sets the shared words in PauseMenuPages and then shows the
 * reason's pages. OnAllClosed resumes the match and carries out the replay and quit requests that
 * the pages left in MatchMenus. Pages find each other by index, so the build order, the page enum
 * and the reason table must agree.
 */
#include "session/menupage/pause_menu.h"

#include <algorithm>

#include "records/network_game.h"
#include "session/commentary.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/match_network.h"
#include "session/menupage/pause_pages.h"
#include "session/menupage/quit_pages.h"
#include "session/replay_frames.h"

namespace {

constexpr std::int32_t kNormalReplay = 0;

// The pages each reason shows, in page order.
struct ReasonPages {
  // Only the first count entries are used. The zeros that fill up a shorter list would otherwise
  // read as PAUSE_TITLE_PAGE.
  std::int32_t count;
  std::int32_t pages[2];
};
// Indexed directly by the reason, so the entries must keep the order of the reason values.
constexpr ReasonPages kReasonPages[] = {
    {2, {PAUSE_TITLE_PAGE, PAUSE_MAIN_PAGE}},        // MENU_PAUSE
    {2, {PAUSE_TITLE_PAGE, PAUSE_CONTROLLER_PAGE}},  // MENU_KICK_OFF_CONTROLLERS
    {2, {PAUSE_TITLE_PAGE, PAUSE_TEAM_PAGE}},        // MENU_TEAM_0_MANAGEMENT
    {2, {PAUSE_TITLE_PAGE, PAUSE_TEAM_PAGE}},        // MENU_TEAM_1_MANAGEMENT
    {1, {PAUSE_REPLAY_PAGE, 0}},                     // MENU_REPLAY_CONTROLS
    {0, {0, 0}},                                     // MENU_CLOSE_ALL
    {2, {PAUSE_TITLE_PAGE, PAUSE_STATISTICS_PAGE}},  // MENU_PERIOD_STATISTICS
    {2, {PAUSE_FRAME_PAGE, PAUSE_QUIT_PAGE}},        // MENU_QUIT_CONFIRM
    {2, {PAUSE_FRAME_PAGE, PAUSE_MATCH_OVER_PAGE}},  // MENU_MATCH_OVER
};

template <class PageClass>
PageClass* PageOf(std::int32_t index) {
  if (!PauseMenuPages.Menu) return nullptr;
  // Gives null when the page at that index has another type, which lets callers skip the refresh.
  return dynamic_cast<PageClass*>(PauseMenuPages.Menu->Page(index));
}

// An instant replay asked for from the menu: one play at the normal speed,
// started once the menu's pass is over; asked again while it plays, it
// stops.
void ToggleInstantReplay() {
  if (ReplayPlayPending()) {
    ReplayState.PlaysLeft = 0;
    return;
  }
  ReplayState.ReplayMode = kNormalReplay;
  ReplayState.PlaysLeft = 1;
}

}  // namespace

// The shared words are set before any Show call, because a page's OnShow may read them. The title
// page is shown before its partner, whose OnShow can then replace the heading.
void PauseMenuManager::SelectPages(std::int32_t reason) {
  PauseMenuPages.SubstitutionRequested = 0;
  MenuPageManager::SelectPages(reason);
  SwitchPending = 0;
  // An unknown reason has been through the resets above by now, but it shows no page.
  if (reason < 0 || reason >= static_cast<std::int32_t>(std::size(kReasonPages))) return;
  switch (reason) {
    case MENU_TEAM_0_MANAGEMENT:
    case MENU_TEAM_1_MANAGEMENT:
      PauseMenuPages.SubstitutionRequested = 1;
      PauseMenuPages.ManagedTeam = reason - MENU_TEAM_0_MANAGEMENT;
      break;
    case MENU_PERIOD_STATISTICS:
      MatchLoop.MatchViewHidden = 0;
      PauseMenuPages.StatisticsAutoClose = 1;
      break;
    default:
      break;
  }
  const ReasonPages& shown = kReasonPages[reason];
  for (std::int32_t i = 0; i < shown.count; ++i) {
    const std::int32_t page = shown.pages[i];
    if (!Page(page)) continue;
    Visible[page] = 1;
    Pages[page]->Show();
  }
}

void PauseMenuManager::OnAllClosed() {
  MatchLoop.MatchMenuOpen = 0;
  // A network match waiting in the kick-off or end-of-match menu goes on.
  MatchMenus.NetworkModal = 0;
  // The quit flag is tested here before it is cleared below, so a match being quit stays paused
  // behind the question.
  if (!NetworkMatch() && !MatchMenus.MatchQuitRequest) {
    MatchLoop.MatchPaused = 0;
    PauseMatchAudio(0);
  }
  MatchLoop.MatchViewHidden = 0;
  if (MatchMenus.InstantReplayRequest) {
    ToggleInstantReplay();
    MatchMenus.InstantReplayRequest = 0;
  }
  if (MatchMenus.MatchQuitRequest) {
    // Cleared before the question opens, or closing that menu would come through here and ask
    // again.
    MatchMenus.MatchQuitRequest = 0;
    OpenMatchMenu(MENU_QUIT_CONFIRM);
  }
  // Network play knows whether the others' resume has arrived already.
  if (NetworkMatch()) MatchNetHooks.NetRequestUnpause();
}

// AddPage's order fixes the indices of PauseMenuPage. The second argument becomes the page's event
// mask: 0 for the title page, which handles no events.
std::unique_ptr<PauseMenuManager> BuildPauseMenuManager() {
  auto menu = std::make_unique<PauseMenuManager>();
  menu->AddPage(std::make_unique<MatchMenuTitlePage>(), 0);
  menu->AddPage(std::make_unique<PauseMainPage>(), MENU_EVENT_PRESSED);
  menu->AddPage(std::make_unique<CameraSelectPage>(), MENU_EVENT_PRESSED | MENU_EVENT_MOVED);
  menu->AddPage(std::make_unique<ControllerSelectPage>(), MENU_EVENT_TICK);
  menu->AddPage(std::make_unique<MatchStatsPage>(), 0);
  menu->AddPage(std::make_unique<TeamManagementPage>(),
                MENU_EVENT_TICK | MENU_EVENT_MOVED | MENU_EVENT_PRESSED);
  menu->AddPage(std::make_unique<ReplayControlPage>(),
                MENU_EVENT_TICK | MENU_EVENT_MOVED | MENU_EVENT_PRESSED | MENU_EVENT_EXTRA);
  menu->AddPage(std::make_unique<PanelFramePage>(), MENU_EVENT_TICK);
  menu->AddPage(std::make_unique<QuitMatchPage>(), MENU_EVENT_PRESSED);
  menu->AddPage(std::make_unique<MatchOverPage>(), MENU_EVENT_TICK | MENU_EVENT_PRESSED);
  return menu;
}

void SetMenuHeading(std::int32_t text) {
  PauseMenuPages.MatchMenuHeading = text;
  PauseMenuPages.MatchMenuHeadingUsesText = 0;
  // Calls OnShow directly to redraw the heading on a title page already shown. Without a manager
  // the words are only stored.
  if (MatchMenuTitlePage* title = PageOf<MatchMenuTitlePage>(PAUSE_TITLE_PAGE)) title->OnShow();
}

void SetMenuHeadingText(const char* text) {
  // Only the pointer is stored, so the string must outlive its use as the heading.
  PauseMenuPages.MatchMenuHeadingText = text;
  PauseMenuPages.MatchMenuHeadingUsesText = 1;
  if (MatchMenuTitlePage* title = PageOf<MatchMenuTitlePage>(PAUSE_TITLE_PAGE)) title->OnShow();
}

void RefreshPanelFrameTitle() {
  if (PanelFramePage* frame = PageOf<PanelFramePage>(PAUSE_FRAME_PAGE)) frame->OnShow();
}
