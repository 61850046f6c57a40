#include "session/match_network.h"

#include "match/controls/input_stage.h"
#include "session/match_loop.h"

void StoreTickInputStage() { MatchLoop.TickInputHook = ReadAllControllers; }
