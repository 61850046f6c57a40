// Least form until the stadium screen's animations come in: the screen
// keeps its picture.
#include "session/stadium_screen.h"

void AnimateStadiumScreen() {}
