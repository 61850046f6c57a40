// Least forms until the match panels come in: nothing is shown.
#include "session/match_panels.h"

void SendMatchPanelEvent(std::int32_t) {}
void StartHudSlide(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
