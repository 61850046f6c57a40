#include "net/dplay_session.h"

int DPlayRelease() { return 1; }
