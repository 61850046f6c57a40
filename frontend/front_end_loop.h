// The front end's main loop, one pass a displayed frame: typed codes, the
// attract match after a long idle time, the backdrop drawn over three
// frames, the current screen, and the frame's presentation.
#pragma once

#include <cstdint>

inline constexpr int kTypedCodeTextSize = 31;

struct TypedCodesBlock {
  char TypedCodeText[kTypedCodeTextSize] = {};
  std::int32_t TypedCodeLength = 0;
};
inline TypedCodesBlock TypedCodes;

// Runs until FrontEndQuit is set; then sets a 640x480 8-bit window mode and
// returns its result.
std::int32_t RunFrontEnd();
void CheckTypedCodes();
// The index 0..57 of a code completed this frame, else -1.
std::int32_t ReadTypedCode();
// Presents the frame and pumps messages; a window-close request opens the
// exit screen.
void PumpFrontEndMessages();
void DarkenMenuPanel();
void DrawFrontEndFrame();
