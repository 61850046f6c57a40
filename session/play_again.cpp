// Least form until the play-again reset comes in: nothing is reset.
#include "session/play_again.h"

void ResetMatchForPlayAgain() {}
