// One frame of the match: the interpolated view, the 3D scene through the
// renderer's slots and the scene's drawing, then the 2D layer.
#pragma once

void DrawMatchFrame();
