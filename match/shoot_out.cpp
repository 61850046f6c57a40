// Least form until the shoot-out comes in: no kick is taken.
#include "match/shoot_out.h"

void UpdateShootOut() {}
