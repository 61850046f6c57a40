#include "session/match_frame.h"

void DrawMatchFrame() {}
