/*
 * Ignores both arguments, draws nothing and reports an angle of 0.
 */
#include "scene/swinging_object.h"

float DrawSwingingObject(int, float) { return 0.0f; }
