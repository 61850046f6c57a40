// Rain and snow falling in front of the camera.
#pragma once

// The fall's parameters for the opened screen.
void SetWeatherFallParameters();
// One tick of the rain or snow.
void UpdateWeather();
// The rain or snow of a new match, once its textures and camera are set.
void InitialiseWeather();
