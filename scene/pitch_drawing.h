// The pitch of every frame: the row of the horizon found from the view, the
// ground plane up to it and the white lines over it.
#pragma once

#include <cstdint>

struct PitchDrawingBlock {
  // The screen row from which the pitch is drawn, kept for the frame (rows
  // counted from the top; 0 when the ground fills the screen).
  std::int32_t HorizonRow = 0;
};
inline PitchDrawingBlock PitchDrawing;

// The horizon row of the current view: the highest row of the four horizon
// corners (SetPitchDimensions), a corner nearer than 15 to the eye counting
// as the screen's bottom; 0 in camera modes 3 and 5, which look straight
// down.
std::int32_t FindHorizonRow(std::int32_t camera_mode);
// Finds the horizon row, draws the ground plane to it, then the markings.
void DrawPitchAndHorizon();
