// The session wrapper: plain functions over the one session object. It owns
// the object, the game's session description, copies of what the object
// lists (connections, sessions, players) and the one receive buffer.
// Everything above it reaches the session service only through these.
// Results: 1 success, 0 failure, unless a function says otherwise; nothing
// here shows a message.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/dplay/dplay.h"

inline constexpr int kDPlayReceiveBufferBytes = 8192;
// Session and player names from peers are copied up to this many characters.
inline constexpr std::size_t kDPlayPeerTextLimit = 63;
inline constexpr int kDPlayFindSessionBytes = 256;

// The game's own application id: every session of the game is created and
// listed under it.
inline constexpr dplay::GUID kGameApplicationGuid = {
    0x5E1A7703, 0x2C4B, 0x4D1E, {0x9A, 0x31, 0x7B, 0x0C, 0x56, 0xE2, 0x18, 0x94}};

// Wrapper states.
inline constexpr std::uint32_t DPLAY_OBJECT_CREATED = 1;
inline constexpr std::uint32_t DPLAY_CONNECTION_READY = 2;
inline constexpr std::uint32_t DPLAY_IN_SESSION = 3;

// Each node counts its copies (its stage) so a node whose copying fails
// part-way frees exactly what it made; a linked node is always complete.
struct DPlayConnectionNode {
  std::uint32_t Stage;                // 1 provider, 2 name record, 3 name text, 4 connection data
  dplay::DPNAME* Name;                // the short name a copy of its own; no long name
  dplay::GUID* ServiceProvider;
  void* Connection;                   // as many bytes as the object reported
  DPlayConnectionNode* Next;
};

struct DPlaySessionNode {
  std::uint32_t Stage;                // 1 name, 2 instance copied
  std::uint32_t SameApplication;      // 1 when the session is the game's
  dplay::GUID* Instance;
  char* Name;
  std::uint32_t MaxPlayers;
  std::uint32_t CurrentPlayers;
  DPlaySessionNode* Next;
};

struct DPlayPlayerNode {
  dplay::DPID Id;
  dplay::DPNAME* Name;                // both names copies of their own
  std::uint32_t Flags;                // as the enumeration passed them
  DPlayPlayerNode* Next;
  std::uint32_t Stage;                // 1 record, 2 short name, 3 long name
};

struct DPlayWrapperBlock {
  // The description sessions are listed, created and joined with; the lobby
  // fills its flags, application and maximum players. Its name is the
  // wrapper's copy of the last name created with.
  dplay::DPSESSIONDESC2 SessionDesc = {.dwSize = dplay::kSessionDescSize};
  dplay::DirectPlay* Object = nullptr;
  std::uint32_t WrapperState = 0;  // DPLAY_OBJECT_CREATED .. DPLAY_IN_SESSION
  DPlayConnectionNode* Connections = nullptr;
  std::int32_t ConnectionCount = 0;
  DPlaySessionNode* Sessions = nullptr;
  std::int32_t SessionCount = 0;
  DPlayPlayerNode* Players = nullptr;
  std::int32_t PlayerCount = 0;
};
inline DPlayWrapperBlock DPlayWrapperState;

// Every receive overwrites it: a caller handles one message before the next.
inline std::uint8_t DPlayReceiveBuffer[kDPlayReceiveBufferBytes];

// The object made (state 1); a failure ends the program through the
// missing-DirectX report (exit status 1). Returns 1.
std::int32_t DPlayCreate();
// Nothing without an object; in a session the local players are destroyed
// and the session closed; the lists and the name copy freed, the object
// released to its last reference. Returns 1.
int DPlayRelease();
std::int32_t DPlayEnumConnections();
// Returns the object's result.
dplay::HRESULT DPlayEnumSessions(int async, std::uint32_t flags);
std::int32_t DPlayRefreshSessions(int async, std::uint32_t flags);
// null: the joined session's players.
std::int32_t DPlayEnumPlayers(const DPlaySessionNode* session);
std::int32_t DPlayInitializeConnection(const DPlayConnectionNode* connection);
// The n-th node, or null (a negative n, at or past the count).
DPlayConnectionNode* DPlayGetConnection(std::int32_t index);
DPlaySessionNode* DPlayGetSession(std::int32_t index);
std::int32_t DPlayCreateSession(const char* name);
std::int32_t DPlayJoinSession(const DPlaySessionNode* session);
std::int32_t DPlayCloseSession();
// A node not in the list with copies of the names, id and flags 0; null when
// out of memory. Freed with DPlayFreePlayerNode.
DPlayPlayerNode* DPlayMakePlayerName(const char* short_name, const char* long_name);
std::int32_t DPlayCreatePlayer(DPlayPlayerNode* player);
std::int32_t DPlayDestroyLocalPlayer(dplay::DPID id);
std::int32_t DPlayDestroyLocalPlayers();
DPlaySessionNode* DPlayFindCurrentSession();
// Size 0 sends the data as a text with its terminator; size 0 of null is refused.
std::int32_t DPlaySend(dplay::DPID from, const void* data, std::uint32_t size, dplay::DPID to,
                       std::uint32_t flags);
DPlayPlayerNode* DPlayFindPlayer(dplay::DPID id);
// Into DPlayReceiveBuffer: the sender's id (0 a system message) and the size
// through `size` when given, or -1. A filter of 0 takes any player.
std::int64_t DPlayReceive(dplay::DPID from, dplay::DPID to, std::uint32_t* size);
std::uint32_t DPlayGetMessageCount(dplay::DPID id);
int DPlayGuidEqual(const dplay::GUID& a, const dplay::GUID& b);

// The enumeration callbacks: one node copied and appended each.
dplay::BOOL DPlayConnectionCallback(const dplay::GUID* service_provider, void* connection,
                                    dplay::DWORD connection_size, const dplay::DPNAME* name,
                                    dplay::DWORD flags, void* context);
dplay::BOOL DPlaySessionCallback(const dplay::DPSESSIONDESC2* session, dplay::DWORD* timeout_ms,
                                 dplay::DWORD flags, void* context);
dplay::BOOL DPlayPlayerCallback(dplay::DPID id, dplay::DWORD player_type, const dplay::DPNAME* name,
                                dplay::DWORD flags, void* context);

// Copying into a node; 0 when an allocation failed (the node then holds only
// what its stage says).
int DPlayCopyConnection(DPlayConnectionNode& node, const dplay::GUID* service_provider,
                        const void* connection, std::uint32_t connection_size,
                        const dplay::DPNAME* name);
int DPlayCopySession(DPlaySessionNode& node, const dplay::DPSESSIONDESC2& session);
int DPlayCopyPlayer(DPlayPlayerNode& node, const char* short_name, const char* long_name);
void DPlayFreeConnectionNode(DPlayConnectionNode* node);
void DPlayFreeSessionNode(DPlaySessionNode* node);
void DPlayFreePlayerNode(DPlayPlayerNode* node);
void DPlayFreeConnections();
void DPlayFreeSessions();
void DPlayFreePlayers();

namespace dplay_session::testing {
// The wrapper's allocations after the next `successes` fail (-1: none fail).
void FailAllocationsAfter(int successes);
}  // namespace dplay_session::testing
