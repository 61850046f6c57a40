// Least form until the practice target is drawn: it never swings.
#include "scene/practice_target.h"

void KickSwingingObject(float) {}
