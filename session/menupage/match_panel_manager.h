// The match's pop-up panels: a manager of eleven pages updated every tick
// and drawn every frame while play goes on, opened and closed by the panel
// events the session, the engine's notices and the panels themselves send.
#pragma once

#include <cstdint>
#include <memory>

#include "session/menupage/menu_page_manager.h"

// The panels, in the order they are built.
enum MatchPanelPage : std::int32_t {
  PANEL_CLOCK = 0,
  PANEL_POWER_METER = 1,
  PANEL_FRAME = 2,
  PANEL_SUBSTITUTION = 3,
  PANEL_BOOKING = 4,
  PANEL_PLAYER_STATS = 5,
  PANEL_INCIDENT = 6,
  PANEL_SHOOT_OUT = 7,
  PANEL_ADDED_TIME = 8,
  PANEL_SCORE = 9,
  PANEL_MESSAGE = 10,
  kMatchPanelPageCount = 11,
};

// What a panel event asks.
enum MatchPanelEvent : std::int32_t {
  PANEL_EVENT_CLOSE_ALL = -2,
  PANEL_EVENT_CLOCK = -1,
  PANEL_EVENT_POWER_METER = 0,
  PANEL_EVENT_HIDE_POWER_METER = 1,
  PANEL_EVENT_SUBSTITUTION = 2,
  PANEL_EVENT_END_SUBSTITUTION = 3,
  PANEL_EVENT_BOOKING = 4,
  PANEL_EVENT_END_BOOKING = 5,
  PANEL_EVENT_PLAYER_STATS = 6,
  PANEL_EVENT_END_PLAYER_STATS = 7,
  PANEL_EVENT_INCIDENT = 8,
  PANEL_EVENT_END_INCIDENT = 9,
  PANEL_EVENT_SHOOT_OUT = 10,
  PANEL_EVENT_END_SHOOT_OUT = 11,
  PANEL_EVENT_ADDED_TIME = 12,
  PANEL_EVENT_END_ADDED_TIME = 13,
  PANEL_EVENT_SCORE = 14,
  PANEL_EVENT_END_SCORE = 15,
  PANEL_EVENT_MESSAGE = 16,
  PANEL_EVENT_END_MESSAGE = 17,
};

class MatchPanelManager : public MenuPageManager {
 public:
  // The panels an event opens, closes or switches between (the close of
  // every panel closes each as its own close event does). The framed
  // panels share the frame: while it shows, a booking, a player's figures
  // or a message waits its turn, and a substitution or an incident takes
  // the booking's (or the incident's) place.
  void SelectPages(std::int32_t event) override;
  // Nothing follows the close of every panel.
  void OnAllClosed() override;

  // Marks the panel visible and opens it.
  void OpenPanel(std::int32_t page);
  // A visible panel that is not on its way out slides out and disappears
  // once still.
  void ClosePanel(std::int32_t page);
  // Visible and not on its way out.
  bool Showing(std::int32_t page) const;
  // The frame's heading shows `text`.
  void ShowFrameTitle(std::int32_t text);
};

struct MatchPanelPagesBlock {
  // Built at every match start with its eleven panels, deleted with the
  // match's data.
  std::unique_ptr<MatchPanelManager> Panels;
};
inline MatchPanelPagesBlock MatchPanelPages;

// The manager with its eleven panels; the menu pictures' TIMs must be placed.
std::unique_ptr<MatchPanelManager> BuildMatchPanelManager();
