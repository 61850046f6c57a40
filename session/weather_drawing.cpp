/*
 * Draws nothing: a call leaves the frame just as it was.
 */
#include "session/weather_drawing.h"

void DrawWeather() {}
