/*
 * Passes events to the match's panel pages and keeps the block of values the panels and the HUD's
 * slide work from. Events and updates reach the pages only between BuildMatchPanelPages and
 * FreeMatchPanelPages; outside that span they are dropped. The slide runs on its own state,
 * started by StartHudSlide and advanced by UpdateHudSlide.
 */
#include "session/match_panels.h"

#include <cstring>

#include "records/network_game.h"
#include "session/menupage/match_panel_manager.h"

namespace {

constexpr float kSlideUnits = 512.0f;
constexpr std::int32_t kDefaultSlideSteps = 16;
constexpr float kSlideTurn = 1.5f;
constexpr float kSlideEnd = -0.5f;
constexpr std::int32_t kReturnSlideSteps = 32;
constexpr std::int32_t kPlayerLeftText = 144;
constexpr std::int32_t kPlayerAwaitedText = 145;
constexpr std::int32_t kMessagePanelEvent = 16;

// A name of the network's table, which need not end inside its entry, cut
// to the title and always ended.
void CopyTitle(const char* name, std::size_t limit) {
  char* title = MatchPanels.MatchMessageTitle;
  // One byte is kept back for the end, so at most 63 characters are copied.
  const std::size_t room = sizeof MatchPanels.MatchMessageTitle - 1;
  std::size_t n = 0;
  while (n < room && n < limit && name[n] != 0) {
    title[n] = name[n];
    ++n;
  }
  title[n] = 0;
}

}  // namespace

void SendMatchPanelEvent(std::int32_t event) {
  if (MatchPanelPages.Panels) MatchPanelPages.Panels->SelectPages(event);
}

void DriveMatchPanels() {
  if (MatchPanelPages.Panels) MatchPanelPages.Panels->UpdatePages();
}

void BuildMatchPanelPages() {
  MatchPanels.PowerMeterValue = -1;
  MatchPanelPages.Panels = BuildMatchPanelManager();
}

void FreeMatchPanelPages() { MatchPanelPages.Panels.reset(); }

void StartHudSlide(std::int32_t direction, std::int32_t, std::int32_t steps, std::int32_t) {
  if (steps < 1) steps = kDefaultSlideSteps;
  // With 16 steps this is 0.03125 a tick, so an incoming slide takes 48 ticks to reach 1.5; the
  // return's 32 steps give 0.0625, 24 ticks from 1 to -0.5.
  const float step = static_cast<float>(steps) / kSlideUnits;
  MatchPanels.HudSlideActive = 1;
  MatchPanels.HudSlideOffset = direction == 0 ? 0.0f : 1.0f;
  MatchPanels.HudSlideStep = direction == 0 ? step : -step;
}

void UpdateHudSlide() {
  if (!MatchPanels.HudSlideActive) return;
  MatchPanels.HudSlideOffset += MatchPanels.HudSlideStep;
  // The step's sign tells the direction; StartHudSlide never leaves it zero.
  if (MatchPanels.HudSlideStep <= 0.0f) {
    if (MatchPanels.HudSlideOffset <= kSlideEnd) MatchPanels.HudSlideActive = 0;
  } else if (MatchPanels.HudSlideOffset >= kSlideTurn) {
    StartHudSlide(1, 1, kReturnSlideSteps, 0);
  }
}

void ShowNetworkPlayerNotice(std::int32_t kind, std::int32_t player) {
  if (kind != 0 && kind != 1) return;
  if (player < 0 || player >= kNetPlayerNameSlots) return;
  MatchPanels.MatchMessageBodyId = kind == 0 ? kPlayerLeftText : kPlayerAwaitedText;
  MatchPanels.MatchMessageTitleId = 0;
  MatchPanels.MatchMessageBody[0] = 0;
  CopyTitle(NetGame.NetPlayerNames[player], kNetPlayerNameBytes);
  // Sent last, so that the pages selected find the new texts in place.
  SendMatchPanelEvent(kMessagePanelEvent);
}
