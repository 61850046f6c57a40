#include "session/precipitation.h"

// Least forms until the precipitation is built: nothing falls.
void SetWeatherFallParameters() {}
void UpdateWeather() {}
void InitialiseWeather() {}
