// The match's pop-up panels and its HUD.
#pragma once

#include <cstdint>

// A notice for the panels (-2..17; 10 opens the shoot-out panel).
void SendMatchPanelEvent(std::int32_t event);
// Slides the HUD (direction 0: in) over `steps` steps.
void StartHudSlide(std::int32_t direction, std::int32_t unused, std::int32_t steps,
                   std::int32_t unused2);
// The HUD's slide, once per tick.
void UpdateHudSlide();
// One update of the panels, once per tick.
void DriveMatchPanels();
