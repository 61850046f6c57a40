// The hinged practice target of every frame.
#pragma once

// Mode 0 swings the object on and draws it, returning its angle; any other
// mode draws it at `angle` (a replay). Least form until it is built: there
// is no object, so the angle is 0.
float DrawSwingingObject(int mode, float angle);
