// The pause menu's page classes. Each fills its buttons in its constructor
// (the menu pictures' TIMs must be placed by then) and overrides only the
// virtual slots it needs.
#pragma once

#include <cstdint>

#include "match/camera_words.h"
#include "session/menupage/menu_page.h"

// The panel behind the menu pages with its heading bar; it takes no input.
class MatchMenuTitlePage : public MENUPAGE {
 public:
  MatchMenuTitlePage();
  void Update() override;
  // The heading: MatchMenuHeadingText when its flag is set, else the text
  // MatchMenuHeading.
  void OnShow() override;
};

// The smaller panel of the quit and end-of-match questions and the match
// panels; it takes no input.
class PanelFramePage : public MENUPAGE {
 public:
  PanelFramePage();
  void Update() override;
  // The heading: the text PanelFrameTitle.
  void OnShow() override;
};

// Rows of the pause menu.
enum PauseMainRow : std::int32_t {
  PAUSE_ROW_REPLAY,
  PAUSE_ROW_HOME_TEAM,
  PAUSE_ROW_AWAY_TEAM,
  PAUSE_ROW_HOME_SUBSTITUTION,
  PAUSE_ROW_AWAY_SUBSTITUTION,
  PAUSE_ROW_CAMERA,
  PAUSE_ROW_STATISTICS,
  PAUSE_ROW_CONTROLLERS,
  PAUSE_ROW_RESUME,
  PAUSE_ROW_QUIT,
  kPauseMainRows,
};

class PauseMainPage : public MENUPAGE {
 public:
  PauseMainPage();
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  // The substitution rows' labels by the teams' requests, and which rows
  // may be chosen in this match.
  void OnShow() override;
};

inline constexpr int kCameraPageViews = kUserCameraViews;

// The user's ten views, with a live preview while the selection moves.
class CameraSelectPage : public MENUPAGE {
 public:
  CameraSelectPage();
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  void OnShow() override;
  void OnOpened() override;
  void OnClosed() override;

 private:
  std::int16_t kept_restart_held_ = 0;
};

inline constexpr int kControllerRows = 4;

// One row of the controller page.
struct ControllerRow {
  std::int32_t Side = 0;    // -1 the first team, 0 unassigned, 1 the second
  std::int32_t Device = 0;  // 0 none, else the device type + 1
  std::int32_t Mode = 0;    // the control mode 0..3
};

// Devices onto sides, before the kick-off or from the pause menu.
class ControllerSelectPage : public MENUPAGE {
 public:
  ControllerSelectPage();
  void Update() override;
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  void OnShow() override;
  // The rows bound to the controller slots in row order.
  void OnClosed() override;

  ControllerRow Rows[kControllerRows];

 private:
  void FillRowsFromBindings();
  void ShowRow(std::int32_t row);
  void MoveRow(std::int32_t row, std::int32_t step, std::int32_t device);
  bool PicturesMoving() const;
};

// The half-time and full-time statistics.
class MatchStatsPage : public MENUPAGE {
 public:
  MatchStatsPage();
  void Update() override;
  void OnShow() override;
  void OnClosed() override;

 private:
  std::int32_t timer_ = 0;
  std::int16_t kept_user_view_ = 0;
};

inline constexpr int kTeamPageRows = 11;
inline constexpr int kTeamPageBench = 5;

// The team management page's buttons: the heading, the eleven player rows
// and their shirt numbers, the options column of the main view and the
// bench column of the substitutions view.
enum TeamPageButton : std::int32_t {
  TEAM_HEADING = 0,
  TEAM_FIRST_PLAYER = 1,
  TEAM_FIRST_NUMBER = 12,
  TEAM_SPARE = 23,
  TEAM_SUBSTITUTIONS = 24,
  TEAM_DIAGRAM = 25,
  TEAM_FORMATION = 26,
  TEAM_TACTIC = 27,
  TEAM_MARKING = 28,
  TEAM_PASSING = 29,
  TEAM_MAIN_VIEW = 30,
  TEAM_FIRST_BENCH = 31,
  TEAM_BENCH_SPARE = 36,
};

// The line-up, tactics and substitutions of the managed team.
class TeamManagementPage : public MENUPAGE {
 public:
  TeamManagementPage();
  void Update() override;
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  void OnShow() override;
  void OnClosed() override;

  // Which column and view the selection is in, and the picked player row
  // (a button, -1 none).
  std::int32_t SubstitutionsView = 0;
  std::int32_t Picked = -1;

 private:
  std::uint32_t ReadTeamInput();
  void MoveInColumn(std::int32_t direction);
  void JumpColumn();
  void Select(std::int32_t button);
  void PressPlayerRow(std::int32_t button);
  void PressSubstitute(std::int32_t button);
  void PressOption(std::int32_t button);
  void ShowView();
  void RefreshRows();
  void RefreshOptions();
  void RefreshBars();
  void RefreshDiagram();
  bool CanMove(std::int32_t record) const;
  std::int32_t RowRecord(std::int32_t button) const;

  std::uint8_t pre_picked_ = 0;
  std::uint8_t substitution_made_ = 0;
  std::int32_t first_bar_icon_ = 0;
  std::int32_t first_dot_icon_ = 0;
};

// The controls of an instant replay.
class ReplayControlPage : public MENUPAGE {
 public:
  ReplayControlPage();
  void Update() override;
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  void OnShow() override;
  void OnOpened() override;
  void OnClosed() override;

 private:
  std::uint32_t ReadReplayInput();
  void Press(std::int32_t button);
  void ShowIcons();

  std::int32_t kept_mode_ = 0;
  std::int32_t camera_position_ = 0;
  std::int32_t blink_ = 0;
  std::uint8_t play_icon_shown_ = 1;
  std::uint8_t holding_ = 0;
};
