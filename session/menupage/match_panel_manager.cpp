/*
 * Turns match events into the opening, closing and swapping of the small panels shown during play.
 * SelectPages takes each event, and several panels share one frame page, opened and closed along
 * with them. Closing is gradual: ClosePanel starts the slide and sets CloseWhenStill, so a panel
 * can still be visible when Showing already denies it. That difference decides whether a new panel
 * replaces an old one or opens afresh.
 */
#include "session/menupage/match_panel_manager.h"

#include "session/menupage/match_panel_pages.h"
#include "session/menupage/pause_menu.h"
#include "session/menupage/pause_pages.h"

// A number without a page is ignored. The visible flag is set before Show, so it is already up
// while the page's own opening code runs.
void MatchPanelManager::OpenPanel(std::int32_t page) {
  MENUPAGE* panel = Page(page);
  if (!panel) return;
  Visible[page] = 1;
  panel->Show();
}

// Does nothing to a panel that is absent or already leaving, so a repeated close event toggles it
// only once.
void MatchPanelManager::ClosePanel(std::int32_t page) {
  if (!Showing(page)) return;
  MENUPAGE& panel = *Pages[page];
  panel.ToggleVisibility();
  panel.CloseWhenStill = 1;
}

// IsVisible is tested first, so Pages is indexed only with a number it has accepted.
bool MatchPanelManager::Showing(std::int32_t page) const {
  return IsVisible(page) && Pages[page]->Closed == 0;
}

// The title is stored before OnShow runs again, which lets a frame that is already open take the
// new text.
void MatchPanelManager::ShowFrameTitle(std::int32_t text) {
  PauseMenuPages.PanelFrameTitle = text;
  if (MENUPAGE* frame = Page(PANEL_FRAME)) frame->OnShow();
}

namespace {

// Every panel slides out and disappears once still, as each close event
// does it: the panels open again at their next events.
void CloseEveryPanel(MatchPanelManager& m) {
  for (std::int32_t page = 0; page < m.PageCount; ++page) m.ClosePanel(page);
}

// Closes the frame with the framed panel `page`.
void CloseFramed(MatchPanelManager& m, std::int32_t page) {
  m.ClosePanel(PANEL_FRAME);
  m.ClosePanel(page);
}

// Opens the frame with the framed panel `page` (the panel's own opening
// puts its title on the frame).
void OpenFramed(MatchPanelManager& m, std::int32_t page) {
  m.OpenPanel(PANEL_FRAME);
  m.OpenPanel(page);
}

// A substitution takes the place of an incident or a booking on the frame.
void ShowSubstitution(MatchPanelManager& m) {
  // Showing is asked here, so an incident or booking that is already sliding out is not swapped;
  // the substitution then opens together with the frame.
  if (m.Showing(PANEL_INCIDENT)) {
    m.SwitchPage(PANEL_INCIDENT, PANEL_SUBSTITUTION, true);
  } else if (m.Showing(PANEL_BOOKING)) {
    m.OpenPanel(PANEL_FRAME);
    m.SwitchPage(PANEL_BOOKING, PANEL_SUBSTITUTION, true);
  } else {
    OpenFramed(m, PANEL_SUBSTITUTION);
  }
}

// The injured player's mark goes into his figures as the incident is
// noticed, at the tick on every machine, whatever the panels show.
void ShowIncident(MatchPanelManager& m) {
  RecordIncidentInjury();
  // Unlike in ShowSubstitution, a booking still sliding out counts here and is swapped for the
  // incident.
  if (!m.IsVisible(PANEL_BOOKING))
    OpenFramed(m, PANEL_INCIDENT);
  else
    m.SwitchPage(PANEL_BOOKING, PANEL_INCIDENT, true);
}

}  // namespace

void MatchPanelManager::SelectPages(std::int32_t event) {
  // Bookings, player figures and messages open only on a free frame; otherwise the event is
  // dropped, not queued. Substitutions, incidents and the score do not wait for it. A frame still
  // sliding out counts as taken.
  const bool frame_free = !IsVisible(PANEL_FRAME);
  switch (event) {
    case PANEL_EVENT_CLOSE_ALL: CloseEveryPanel(*this); break;
    case PANEL_EVENT_CLOCK: OpenPanel(PANEL_CLOCK); break;
    case PANEL_EVENT_POWER_METER:
      // A repeated event leaves a meter that is already up as it is, without starting its opening
      // again.
      if (!IsVisible(PANEL_POWER_METER)) OpenPanel(PANEL_POWER_METER);
      break;
    case PANEL_EVENT_HIDE_POWER_METER:
      // The meter goes at once, with no slide. Clearing CloseWhenStill drops a close still
      // pending, which could otherwise take away the meter after its next opening.
      Visible[PANEL_POWER_METER] = 0;
      if (MENUPAGE* meter = Page(PANEL_POWER_METER)) meter->CloseWhenStill = 0;
      break;
    case PANEL_EVENT_SUBSTITUTION: ShowSubstitution(*this); break;
    case PANEL_EVENT_END_SUBSTITUTION: CloseFramed(*this, PANEL_SUBSTITUTION); break;
    case PANEL_EVENT_BOOKING:
      if (frame_free) OpenFramed(*this, PANEL_BOOKING);
      break;
    case PANEL_EVENT_END_BOOKING: CloseFramed(*this, PANEL_BOOKING); break;
    case PANEL_EVENT_PLAYER_STATS:
      if (frame_free) OpenFramed(*this, PANEL_PLAYER_STATS);
      break;
    case PANEL_EVENT_END_PLAYER_STATS: CloseFramed(*this, PANEL_PLAYER_STATS); break;
    case PANEL_EVENT_INCIDENT: ShowIncident(*this); break;
    case PANEL_EVENT_END_INCIDENT: CloseFramed(*this, PANEL_INCIDENT); break;
    case PANEL_EVENT_SHOOT_OUT: OpenPanel(PANEL_SHOOT_OUT); break;
    case PANEL_EVENT_END_SHOOT_OUT: ClosePanel(PANEL_SHOOT_OUT); break;
    case PANEL_EVENT_ADDED_TIME: OpenPanel(PANEL_ADDED_TIME); break;
    case PANEL_EVENT_END_ADDED_TIME: ClosePanel(PANEL_ADDED_TIME); break;
    case PANEL_EVENT_SCORE: OpenFramed(*this, PANEL_SCORE); break;
    case PANEL_EVENT_END_SCORE: CloseFramed(*this, PANEL_SCORE); break;
    case PANEL_EVENT_MESSAGE:
      if (frame_free) OpenFramed(*this, PANEL_MESSAGE);
      break;
    case PANEL_EVENT_END_MESSAGE: CloseFramed(*this, PANEL_MESSAGE); break;
    default: break;
  }
}

void MatchPanelManager::OnAllClosed() {}

// AddPage is given no number, yet the panels are addressed by one, so the order here has to be
// that of the PANEL_ constants. A new panel needs its place in both.
std::unique_ptr<MatchPanelManager> BuildMatchPanelManager() {
  auto panels = std::make_unique<MatchPanelManager>();
  panels->AddPage(std::make_unique<MatchClockPanel>(), MENU_EVENT_TICK);
  panels->AddPage(std::make_unique<PowerMeterPanel>(), MENU_EVENT_TICK);
  panels->AddPage(std::make_unique<PanelFramePage>(), MENU_EVENT_TICK);
  panels->AddPage(std::make_unique<SubstitutionPanel>(), MENU_EVENT_TICK);
  panels->AddPage(std::make_unique<BookingPanel>(), MENU_EVENT_TICK);
  panels->AddPage(std::make_unique<PlayerStatsPanel>(), MENU_EVENT_TICK);
  panels->AddPage(std::make_unique<PlayerIncidentPanel>(), MENU_EVENT_TICK);
  panels->AddPage(std::make_unique<ShootoutPanel>(), MENU_EVENT_TICK);
  panels->AddPage(std::make_unique<AddedTimePanel>(), MENU_EVENT_TICK);
  panels->AddPage(std::make_unique<ScorePanel>(), MENU_EVENT_TICK);
  panels->AddPage(std::make_unique<MessagePanel>(), MENU_EVENT_TICK);
  return panels;
}
