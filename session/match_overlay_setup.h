// The in-match overlays' lifetime: the pause menu and the panels, the
// match font and the frozen frame behind the menus, built at every match
// start and deleted with the match's data.
#pragma once

// The layout scaled to the opened screen, the match text, the menus'
// pages, the backdrop (software renderer only, when its copy can be had)
// and the letterbox's bars; no menu open, nothing hidden or asked for.
void InitialiseMatchOverlays();
void FreeMatchOverlays();
