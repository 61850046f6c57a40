// The pause menu: a manager of ten pages that stops the match while one is
// open, what each reason of OpenMatchMenu shows, and the words its pages
// share for one match.
#pragma once

#include <cstdint>
#include <memory>

#include "session/menupage/menu_page_manager.h"

// The pause menu's pages, in the order they are built.
enum PauseMenuPage : std::int32_t {
  PAUSE_TITLE_PAGE = 0,
  PAUSE_MAIN_PAGE = 1,
  PAUSE_CAMERA_PAGE = 2,
  PAUSE_CONTROLLER_PAGE = 3,
  PAUSE_STATISTICS_PAGE = 4,
  PAUSE_TEAM_PAGE = 5,
  PAUSE_REPLAY_PAGE = 6,
  PAUSE_FRAME_PAGE = 7,
  PAUSE_QUIT_PAGE = 8,
  PAUSE_MATCH_OVER_PAGE = 9,
  kPauseMenuPageCount = 10,
};

class PauseMenuManager : public MenuPageManager {
 public:
  // The pages of a MatchMenuReason, each opened in page order, with an
  // empty back-stack.
  void SelectPages(std::int32_t reason) override;
  // The menu is closed: the match goes on (a quit question waits for its
  // own page), the 3D view comes back, and an instant replay asked for
  // starts or a playing one stops.
  void OnAllClosed() override;
};

struct PauseMenuPagesBlock {
  // Built at every match start with its ten pages, deleted with the
  // match's data.
  std::unique_ptr<PauseMenuManager> Menu;
  // The title page's heading: a text id, or the string when the flag is set
  // (the managed team's name).
  std::int32_t MatchMenuHeading = 11;
  const char* MatchMenuHeadingText = nullptr;
  std::uint8_t MatchMenuHeadingUsesText = 0;
  // The text id the frame page shows, set by whoever opens it.
  std::int32_t PanelFrameTitle = 0;
  // The team of the team management page, and whether it was opened for a
  // requested substitution.
  std::int32_t ManagedTeam = 0;
  std::int32_t SubstitutionRequested = 0;
  // The statistics at a period's end close by themselves.
  std::int32_t StatisticsAutoClose = 0;
};
inline PauseMenuPagesBlock PauseMenuPages;

// The manager with its ten pages; the menu pictures' TIMs must be placed.
std::unique_ptr<PauseMenuManager> BuildPauseMenuManager();
// The title page's heading: a text id, or a string (kept by the caller).
void SetMenuHeading(std::int32_t text);
void SetMenuHeadingText(const char* text);
// The frame page shows PanelFrameTitle again.
void RefreshPanelFrameTitle();
