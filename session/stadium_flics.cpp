// Least forms until the stadium screen's animations come in: none is
// loaded, so there are no frames to free.
#include "session/stadium_flics.h"

void LoadStadiumFlics() {}
void FreeStadiumFlics() {}
