// The in-match overlays' lifetime: the pause menu and the panels, the
// match font and the backdrop, built at every match start and deleted with
// the match's data.
#pragma once

void InitialiseMatchOverlays();
void FreeMatchOverlays();
