// The front end's main loop, one pass a displayed frame: typed codes, the
// attract match after a long idle time, the backdrop drawn over three
// frames, the current screen, and the frame's presentation.
#pragma once

#include <cstdint>

#include "platform/input.h"

inline constexpr int kTypedCodeTextSize = 31;
inline constexpr std::int32_t kTypedCodeMaxLength = 30;
// The main menu left alone this long starts the attract match.
inline constexpr std::uint32_t kAttractIdleMs = 80000;
// The panel the screens draw into: the clip rectangle while they draw.
inline constexpr std::int32_t kPanelClipX0 = 52, kPanelClipY0 = 102;
inline constexpr std::int32_t kPanelClipX1 = 592, kPanelClipY1 = 396;

struct TypedCodesBlock {
  char TypedCodeText[kTypedCodeTextSize] = {};
  std::int32_t TypedCodeLength = 0;
};
inline TypedCodesBlock TypedCodes;

struct FrontEndLoopBlock {
  // The mouse as the previous frame left it, for the idle test.
  MouseState PreviousMouse;
  // GameClock when this frame started.
  std::uint32_t FrameStartTime = 0;
};
inline FrontEndLoopBlock FrontEndLoop;

// Runs until FrontEndQuit is set; then sets a 640x480 8-bit window mode and
// returns its result.
std::int32_t RunFrontEnd();
// The loop's start (FrontEndQuit and the frame counter cleared, the idle
// clock started) and one frame of it.
void StartFrontEndLoop();
void RunFrontEndFrame();
// The main menu left alone for more than 80 s plays the attract match
// between two random teams; any other screen never does.
void StartAttractMatchWhenIdle();
// Reads the mouse; a button then reads down only in the first frame of its
// press.
void ReadFrontEndMouse();
// The idle time counts from now.
void RestartIdleClock();
void CheckTypedCodes();
// The index 0..57 of a code completed this frame, else -1.
std::int32_t ReadTypedCode();
// Presents the frame and pumps messages; a window-close request opens the
// exit screen.
void PumpFrontEndMessages();
// Locks the back buffer for the frame and points the rasteriser at the
// draw buffer and the blitter at the back buffer; false when it cannot be
// locked (then the frame draws nothing).
bool LockFrontEndFrame();
// Halves every colour of the draw buffer's menu panel, x 52..589, y 101..396.
void DarkenMenuPanel();
// The frame's six sprites around the panel.
void DrawFrontEndFrame();
