// The camera's slow circle over the pitch under the half-time and
// end-of-match menus.
#pragma once

// One tick of the circle round the centre spot.
void OrbitCameraOverCentre();
