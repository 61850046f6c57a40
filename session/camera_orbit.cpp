// Least form until the match camera comes in: the view stays where it is.
#include "session/camera_orbit.h"

void OrbitCameraOverCentre() {}
