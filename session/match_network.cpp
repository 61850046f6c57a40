/*
 * Points the tick's input hook at ReadAllControllers, the default at match start.
 */
#include "session/match_network.h"

#include "match/controls/input_stage.h"
#include "session/match_session.h"

void StoreTickInputStage() { MatchSessionHooks.TickInput = ReadAllControllers; }
