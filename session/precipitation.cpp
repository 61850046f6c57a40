#include "session/precipitation.h"

// Least form until the precipitation is built: nothing falls.
void SetWeatherFallParameters() {}
