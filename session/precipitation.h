// Rain and snow falling in front of the camera.
#pragma once

// The fall's parameters for the opened screen.
void SetWeatherFallParameters();
// One tick of the rain or snow.
void UpdateWeather();
