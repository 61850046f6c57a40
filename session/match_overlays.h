// The in-match overlays: the menus' state the view reads, the menus' tick,
// and the menu pictures.
#pragma once

#include <cstdint>

struct MatchOverlaysBlock {
  // The half-time and end-of-match menus: time runs on, the camera orbits.
  std::int32_t MatchMenuMode = 0;
  // The letterboxed view of a goal's celebration and of replays.
  std::int32_t GoalCelebrationView = 0;
  // 1 keeps the letterbox off (the pause menu sets it while it is open).
  std::int32_t LetterboxOff = 0;
  // 1 when the menus draw over a frozen frame: only with the software
  // renderer, once the copy of a frame could be allocated.
  std::uint8_t MenuBackdropOption = 0;
};
inline MatchOverlaysBlock MatchOverlays;

// The in-match menu pictures' file: GAMEDATA\512_ing.MAD with the software
// renderer below 640 pixels wide, else GAMEDATA\INGFREND.MAD.
const char* MatchMenuPicturesFile();
// One tick of the open menus: no key while the hold-off runs, the pad's
// menu button forgotten, the pages updated, and the key state kept for the
// next tick's presses.
void DriveMatchMenus();
