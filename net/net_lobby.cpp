// Least forms until network play comes in: the lobby finds no other
// player.
#include "net/net_lobby.h"

#include "records/network_game.h"

void NetResetPlayerCount() { NetGame.NetPlayerCount = 0; }
void NetPollLobby() {}
void NetCloseSession() { NetGame.NetPlayerCount = 0; }
