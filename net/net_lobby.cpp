// Least forms until network play comes in: the machine has no network
// session to make, so the lobby finds no object, no connection and no
// other player.
#include "net/net_lobby.h"

#include "records/network_game.h"

void NetResetPlayerCount() { NetGame.NetPlayerCount = 0; }
void NetPollLobby() {}
std::int32_t DPlayCreate() { return 0; }
std::int32_t DPlayEnumConnections() { return 0; }
void NetCloseSession() { NetGame.NetPlayerCount = 0; }
