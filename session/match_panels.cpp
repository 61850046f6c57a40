// Least forms until the match panels come in: nothing is shown and the HUD
// never slides.
#include "session/match_panels.h"

void SendMatchPanelEvent(std::int32_t) {}
void StartHudSlide(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void UpdateHudSlide() {}
void DriveMatchPanels() {}
