// What network play does for the front end's lobby: the player table, the
// per-frame poll, and the network session's object and connections.
#pragma once

#include <cstdint>

#include "net/dplay_session.h"

// Clears the network player table's count.
void NetResetPlayerCount();
// One frame of the lobby's network work: the handshake, or the online
// service's events.
void NetPollLobby();
// The session and its object closed, the player table cleared.
void NetCloseSession();
