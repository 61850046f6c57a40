// The rain and snow of every frame, over the 3D scene.
#pragma once

// Least form until the precipitation is drawn: nothing falls.
void DrawWeather();
