// The in-match overlays: the menus' state the view reads, the frozen frame
// behind the menus, the menus' tick, and the menu pictures.
#pragma once

#include <cstdint>
#include <vector>

struct MatchOverlaysBlock {
  // The half-time and end-of-match menus: time runs on, the camera orbits.
  std::int32_t MatchMenuMode = 0;
  // The letterboxed view of a goal's celebration and of replays.
  std::int32_t GoalCelebrationView = 0;
  // 1 keeps the letterbox off (the pause menu sets it while it is open).
  std::int32_t LetterboxOff = 0;
  // The letterbox's bars, screen rows: 60 layout rows.
  std::int32_t LetterboxBarHeight = 0;
  // 1 when the menus draw over a frozen frame: only with the software
  // renderer, once the copy of a frame could be allocated.
  std::uint8_t MenuBackdropOption = 0;
  // The next menu frame keeps the drawn frame as the backdrop.
  std::uint8_t BackdropSaveRequest = 0;
  // The kept frame, its rows one after the other at the screen's pitch.
  std::vector<std::uint8_t> Backdrop;
};
inline MatchOverlaysBlock MatchOverlays;

// The software renderer below 640 pixels wide takes the menu pictures and
// the score's figures drawn for 512 pixels.
bool SmallMenuScreen();
// The in-match menu pictures' file: GAMEDATA\512_ing.MAD on a small menu
// screen, else GAMEDATA\INGFREND.MAD.
const char* MatchMenuPicturesFile();
// One tick of the open menus. While the input hold-off runs it counts down
// and no key is taken; otherwise Escape (or a pad's menu button) steps back
// a page, and with none to go back to closes the menu, unless a page blocks
// it or a Control key is held. A page's close request closes the menu.
// Then the pad's menu button is forgotten, the pages are updated and the
// key state is kept for the next tick's presses.
void DriveMatchMenus();
