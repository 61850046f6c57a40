// The in-match overlays: the menus' state the view reads, and the menu
// pictures.
#pragma once

#include <cstdint>

#include "scene/match_assets.h"

struct MatchOverlaysBlock {
  // The half-time and end-of-match menus: time runs on, the camera orbits.
  std::int32_t MatchMenuMode = 0;
  // The letterboxed view of a goal's celebration and of replays.
  std::int32_t GoalCelebrationView = 0;
};
inline MatchOverlaysBlock MatchOverlays;

// The in-match menu pictures: GAMEDATA\512_ing.MAD with the software
// renderer below 640 pixels wide, else GAMEDATA\INGFREND.MAD, loaded whole.
LoadedFile LoadMatchMenuGraphics();
