// Least form until the flares come in: none burns, so there is nothing to
// clear.
#include "scene/flare_setup.h"

void InitialiseFlares() {}
