// The match's pop-up panels, the notices that open and close them, the
// message a network event shows, and the HUD's slide.
#pragma once

#include <cstdint>

// The message panel's texts: a text id, or 0 for the string beside it.
inline constexpr int kMatchMessageBytes = 64;

struct MatchPanelsBlock {
  // The HUD's slide: 0 in place, 1 out; it moves by the step each tick
  // while active. Nothing is drawn from it.
  float HudSlideOffset = 0;
  float HudSlideStep = 0;
  std::uint8_t HudSlideActive = 0;
  // The kick's power the power meter panel shows: 4096 a gauge, -1 none.
  // The power meter's feed writes it as it opens the panel.
  std::int32_t PowerMeterValue = -1;
  std::int32_t MatchMessageTitleId = 0;
  char MatchMessageTitle[kMatchMessageBytes] = {};
  std::int32_t MatchMessageBodyId = 0;
  char MatchMessageBody[kMatchMessageBytes] = {};
};
inline MatchPanelsBlock MatchPanels;

// A notice for the panels (-2..17; -1 the clock panel, 10 the shoot-out's;
// MatchPanelEvent).
void SendMatchPanelEvent(std::int32_t event);
// Slides the HUD, direction 0 in (from 0) and any other out (from 1), by
// steps / 512 a tick; fewer than one step counts as 16. The second and
// fourth values are not read.
void StartHudSlide(std::int32_t direction, std::int32_t unused, std::int32_t steps,
                   std::int32_t unused2);
// The HUD's slide, once per tick: an incoming slide that has gone on to 1.5
// turns into an outgoing one from 1, which ends at -0.5.
void UpdateHudSlide();
// One update of the panels, once per tick.
void DriveMatchPanels();
// The message panel for a network player (an index of the network's name
// table): kind 0 the player left (text 144), kind 1 the game waits for him
// (text 145); any other kind or player shows nothing.
void ShowNetworkPlayerNotice(std::int32_t kind, std::int32_t player);
// The panels' pages, built at every match start, deleted with the match's
// data. A match run without its overlays has none: its events go nowhere.
void BuildMatchPanelPages();
void FreeMatchPanelPages();
