/*
 * Wraps one DirectPlay object in plain functions that share the global DPlayWrapperState. A
 * listing call hands a callback to the object; the callback allocates a zeroed node, copies the
 * reported data into it while raising its Stage, and links it only once it is complete. The usual
 * order is to create the object, list and initialise a connection, list and join or create a
 * session, then make players and exchange messages. WrapperState records how far this has gone,
 * and release reads it to decide whether there is a session to close.
 */
#include "net/dplay_session.h"

#include <algorithm>
#include <cstring>

#include "host/com/com.h"
#include "platform/errors.h"

namespace {

// Counts down the allocations still allowed. Set to 2, the next two calls of Allocate go through
// and later ones give null until the value is set again.
int AllocationsBeforeFailure = -1;  // the testing fault: -1 none

// The zeroing carries the Stage scheme: a new node starts with Stage 0, null pointers and a null
// Next, so it can be freed at once or appended without further setup.
void* Allocate(std::size_t bytes) {
  if (AllocationsBeforeFailure == 0) return nullptr;
  if (AllocationsBeforeFailure > 0) --AllocationsBeforeFailure;
  void* memory = ExAlloc(bytes);
  if (memory) std::memset(memory, 0, bytes);
  return memory;
}

template <typename T>
T* AllocateOne() {
  return static_cast<T*>(Allocate(sizeof(T)));
}

// A copy of a peer's text, at most kDPlayPeerTextLimit characters and
// always terminated; a null text copies as empty.
char* CopyText(const char* text) {
  // strnlen stops at the limit, so a text with no terminator in its first 63 characters is read no
  // further.
  const std::size_t length = text ? strnlen(text, kDPlayPeerTextLimit) : 0;
  char* copy = static_cast<char*>(Allocate(length + 1));
  // The terminator is the zero byte left by Allocate. A 100-character name becomes 63 characters
  // and that zero.
  if (copy && length) std::memcpy(copy, text, length);
  return copy;
}

void* CopyBlock(const void* data, std::size_t bytes) {
  // An empty block still takes one byte, so a null result means that the allocation failed and not
  // that there was nothing to copy.
  void* copy = Allocate(bytes ? bytes : 1);
  if (copy && data && bytes) std::memcpy(copy, data, bytes);
  return copy;
}

// Adds at the end, so nodes keep the order in which they were reported, and the index lookups
// count in that order. The node's Next must already be null, since it is not set here.
template <typename Node>
void Append(Node*& head, std::int32_t& count, Node* node) {
  // Working on the link instead of the node lets an empty list take the same path as a longer one:
  // the link is either the head or the last node's Next.
  Node** link = &head;
  while (*link) link = &(*link)->Next;
  *link = node;
  ++count;
}

template <typename Node>
Node* NthNode(Node* head, std::int32_t count, std::int32_t index) {
  // With a count of 2, indexes 0 and 1 walk zero and one links, while -1 and 2 are turned away
  // before the walk.
  if (index < 0 || index >= count) return nullptr;
  Node* node = head;
  for (std::int32_t i = 0; node && i < index; ++i) node = node->Next;
  return node;
}

dplay::DirectPlay* Object() { return DPlayWrapperState.Object; }

}  // namespace

namespace dplay_session::testing {
void FailAllocationsAfter(int successes) { AllocationsBeforeFailure = successes; }
}  // namespace dplay_session::testing

// --- copies and frees ------------------------------------------------------

int DPlayCopyConnection(DPlayConnectionNode& node, const dplay::GUID* service_provider,
                        const void* connection, std::uint32_t connection_size,
                        const dplay::DPNAME* name) {
  // Stage goes up only after the allocation it counts has succeeded. On a return of 0 the caller
  // can therefore hand the node to DPlayFreeConnectionNode, which frees what was made and nothing
  // else.
  node.ServiceProvider = AllocateOne<dplay::GUID>();
  if (!node.ServiceProvider) return 0;
  if (service_provider) *node.ServiceProvider = *service_provider;
  node.Stage = 1;
  node.Name = AllocateOne<dplay::DPNAME>();
  if (!node.Name) return 0;
  // Taking the smaller size keeps the copy inside both records. The text pointers that come along
  // still belong to the provider, so they are cleared below before Stage 2 makes the record count
  // as ours.
  if (name) std::memcpy(node.Name, name, std::min<std::size_t>(name->dwSize, sizeof(dplay::DPNAME)));
  node.Name->dwSize = sizeof(dplay::DPNAME);
  node.Name->lpszShortNameA = nullptr;
  node.Name->lpszLongNameA = nullptr;  // the provider's text is not ours to keep
  node.Stage = 2;
  node.Name->lpszShortNameA = CopyText(name ? name->lpszShortNameA : nullptr);
  if (!node.Name->lpszShortNameA) return 0;
  node.Stage = 3;
  node.Connection = CopyBlock(connection, connection_size);
  if (!node.Connection) return 0;
  node.Stage = 4;
  return 1;
}

// Undoes the copying in reverse. The short name is reached through the name record, so it has to
// be freed before the record is.
void DPlayFreeConnectionNode(DPlayConnectionNode* node) {
  if (!node) return;
  if (node->Stage >= 4) ExFree(node->Connection);
  if (node->Stage >= 3) ExFree(node->Name->lpszShortNameA);
  if (node->Stage >= 2) ExFree(node->Name);
  if (node->Stage >= 1) ExFree(node->ServiceProvider);
  ExFree(node);
}

// The player counts are a snapshot from the moment of listing; they stay as they are until the
// sessions are listed again.
int DPlayCopySession(DPlaySessionNode& node, const dplay::DPSESSIONDESC2& session) {
  node.MaxPlayers = session.dwMaxPlayers;
  node.CurrentPlayers = session.dwCurrentPlayers;
  node.Name = CopyText(session.lpszSessionNameA);
  if (!node.Name) return 0;
  node.Stage = 1;
  node.Instance = AllocateOne<dplay::GUID>();
  if (!node.Instance) return 0;
  *node.Instance = session.guidInstance;
  node.Stage = 2;
  return 1;
}

// At stage 1 only the name exists, as when the instance allocation failed; at stage 0 there is
// only the node itself to free.
void DPlayFreeSessionNode(DPlaySessionNode* node) {
  if (!node) return;
  if (node->Stage >= 2) ExFree(node->Instance);
  if (node->Stage >= 1) ExFree(node->Name);
  ExFree(node);
}

// A null name becomes an empty text of its own, so a complete node has both text pointers set. Id
// and Flags are left to the caller.
int DPlayCopyPlayer(DPlayPlayerNode& node, const char* short_name, const char* long_name) {
  node.Name = AllocateOne<dplay::DPNAME>();
  if (!node.Name) return 0;
  node.Name->dwSize = sizeof(dplay::DPNAME);
  node.Stage = 1;
  node.Name->lpszShortNameA = CopyText(short_name);
  if (!node.Name->lpszShortNameA) return 0;
  node.Stage = 2;
  node.Name->lpszLongNameA = CopyText(long_name);
  if (!node.Name->lpszLongNameA) return 0;
  node.Stage = 3;
  return 1;
}

void DPlayFreePlayerNode(DPlayPlayerNode* node) {
  if (!node) return;
  if (node->Stage >= 3) ExFree(node->Name->lpszLongNameA);
  if (node->Stage >= 2) ExFree(node->Name->lpszShortNameA);
  if (node->Stage >= 1) ExFree(node->Name);
  ExFree(node);
}

// Next is read before the node is freed, since the node's memory is gone afterwards. Head and
// count are reset together because Append starts from the one and NthNode relies on the other.
void DPlayFreeConnections() {
  for (DPlayConnectionNode* node = DPlayWrapperState.Connections; node;) {
    DPlayConnectionNode* next = node->Next;
    DPlayFreeConnectionNode(node);
    node = next;
  }
  DPlayWrapperState.Connections = nullptr;
  DPlayWrapperState.ConnectionCount = 0;
}

// Pointers from DPlayGetSession and DPlayFindCurrentSession are dead after this. DPlayEnumSessions
// calls it first, so such pointers must not be kept across a refresh.
void DPlayFreeSessions() {
  for (DPlaySessionNode* node = DPlayWrapperState.Sessions; node;) {
    DPlaySessionNode* next = node->Next;
    DPlayFreeSessionNode(node);
    node = next;
  }
  DPlayWrapperState.Sessions = nullptr;
  DPlayWrapperState.SessionCount = 0;
}

// Frees the copies alone; the players themselves stay in the session.
void DPlayFreePlayers() {
  for (DPlayPlayerNode* node = DPlayWrapperState.Players; node;) {
    DPlayPlayerNode* next = node->Next;
    DPlayFreePlayerNode(node);
    node = next;
  }
  DPlayWrapperState.Players = nullptr;
  DPlayWrapperState.PlayerCount = 0;
}

// --- callbacks ---------------------------------------------------------------

dplay::BOOL DPlayConnectionCallback(const dplay::GUID* service_provider, void* connection,
                                    dplay::DWORD connection_size, const dplay::DPNAME* name,
                                    dplay::DWORD, void*) {
  auto* node = AllocateOne<DPlayConnectionNode>();
  // A nonzero result asks DirectPlay to go on listing, so running out of memory costs this one
  // entry and not the rest.
  if (!node) return 1;
  if (!DPlayCopyConnection(*node, service_provider, connection, connection_size, name)) {
    DPlayFreeConnectionNode(node);
    return 1;
  }
  Append(DPlayWrapperState.Connections, DPlayWrapperState.ConnectionCount, node);
  return 1;
}

dplay::BOOL DPlaySessionCallback(const dplay::DPSESSIONDESC2* session, dplay::DWORD*,
                                 dplay::DWORD flags, void*) {
  // DirectPlay reports the end of the waiting time with this flag and no session. Returning 0 ends
  // the listing; 1 would start another wait.
  if (flags & dplay::DPESC_TIMEDOUT) return 0;
  if (!session) return 1;
  auto* node = AllocateOne<DPlaySessionNode>();
  if (!node) return 1;
  if (!DPlayCopySession(*node, *session)) {
    DPlayFreeSessionNode(node);
    return 1;
  }
  // A foreign session is marked but still listed, which leaves the choice to the caller.
  node->SameApplication = DPlayGuidEqual(session->guidApplication, kGameApplicationGuid);
  Append(DPlayWrapperState.Sessions, DPlayWrapperState.SessionCount, node);
  return 1;
}

dplay::BOOL DPlayPlayerCallback(dplay::DPID id, dplay::DWORD, const dplay::DPNAME* name,
                                dplay::DWORD flags, void*) {
  auto* node = AllocateOne<DPlayPlayerNode>();
  if (!node) return 1;
  node->Id = id;
  node->Flags = flags;
  // A player reported without a name record is listed with two empty texts.
  if (!DPlayCopyPlayer(*node, name ? name->lpszShortNameA : nullptr, name ? name->lpszLongNameA : nullptr)) {
    DPlayFreePlayerNode(node);
    return 1;
  }
  Append(DPlayWrapperState.Players, DPlayWrapperState.PlayerCount, node);
  return 1;
}

// --- the object ------------------------------------------------------------------

std::int32_t DPlayCreate() {
  // An object already held must be released with DPlayRelease beforehand, because the pointer to
  // it is overwritten below.
  DPlayFreeConnections();
  void* object = nullptr;
  const com::HRESULT hr = com::CoCreateInstance(dplay::CLSID_DirectPlay, nullptr, com::CLSCTX_INPROC_SERVER,
                                                dplay::IID_IDirectPlay3A, &object);
  if (hr < 0 || !object) ExReportDirectXMissing();
  DPlayWrapperState.Object = static_cast<dplay::DirectPlay*>(object);
  DPlayWrapperState.WrapperState = DPLAY_OBJECT_CREATED;
  return 1;
}

// The order counts: destroying the players and closing the session both go through the object, so
// they come before its last reference is dropped.
int DPlayRelease() {
  dplay::DirectPlay* object = Object();
  if (!object) return 1;
  if (DPlayWrapperState.WrapperState == DPLAY_IN_SESSION) {
    DPlayDestroyLocalPlayers();
    object->Close();
  }
  ExFree(DPlayWrapperState.SessionDesc.lpszSessionNameA);
  DPlayWrapperState.SessionDesc.lpszSessionNameA = nullptr;
  DPlayFreeConnections();
  DPlayFreeSessions();
  DPlayFreePlayers();
  // Release reports the references left and never goes below 0, so this
  // ends with the object gone.
  while (object->Release() > 0) {
  }
  // WrapperState keeps its old value. The functions here test Object to see whether they can work,
  // and the next DPlayCreate sets the state again.
  DPlayWrapperState.Object = nullptr;
  return 1;
}

// Adds to the connection list as it stands; DPlayCreate is what empties it.
std::int32_t DPlayEnumConnections() {
  if (!Object()) return 0;
  return dplay::Succeeded(Object()->EnumConnections(nullptr, DPlayConnectionCallback, nullptr, 0)) ? 1 : 0;
}

dplay::HRESULT DPlayEnumSessions(int async, std::uint32_t flags) {
  // Emptied before the object is checked, so a failed call leaves no old sessions behind.
  DPlayFreeSessions();
  if (!Object()) return dplay::DPERR_UNINITIALIZED;
  dplay::DPSESSIONDESC2 description{};
  description.dwSize = dplay::kSessionDescSize;
  description.guidApplication = DPlayWrapperState.SessionDesc.guidApplication;
  // Flags given by the caller replace the default instead of adding to it; the asynchronous flag
  // is then added to either.
  std::uint32_t enum_flags = flags ? flags : dplay::DPENUMSESSIONS_AVAILABLE;
  if (async) enum_flags |= dplay::DPENUMSESSIONS_ASYNC;
  // A timeout of 0 leaves the waiting time to the service provider's default.
  return Object()->EnumSessions(&description, 0, DPlaySessionCallback, nullptr, enum_flags);
}

std::int32_t DPlayRefreshSessions(int async, std::uint32_t flags) {
  return dplay::Succeeded(DPlayEnumSessions(async, flags)) ? 1 : 0;
}

std::int32_t DPlayEnumPlayers(const DPlaySessionNode* session) {
  // Only the player list is freed, so a session node from the list stays valid for the call below.
  DPlayFreePlayers();
  if (!Object()) return 0;
  const dplay::HRESULT hr =
      session ? Object()->EnumPlayers(session->Instance, DPlayPlayerCallback, nullptr, dplay::DPENUMPLAYERS_SESSION)
              : Object()->EnumPlayers(nullptr, DPlayPlayerCallback, nullptr, 0);
  return dplay::Succeeded(hr) ? 1 : 0;
}

std::int32_t DPlayInitializeConnection(const DPlayConnectionNode* connection) {
  if (!connection || !Object()) return 0;
  if (!dplay::Succeeded(Object()->InitializeConnection(connection->Connection, 0))) return 0;
  DPlayWrapperState.WrapperState = DPLAY_CONNECTION_READY;
  return 1;
}

DPlayConnectionNode* DPlayGetConnection(std::int32_t index) {
  return NthNode(DPlayWrapperState.Connections, DPlayWrapperState.ConnectionCount, index);
}

DPlaySessionNode* DPlayGetSession(std::int32_t index) {
  return NthNode(DPlayWrapperState.Sessions, DPlayWrapperState.SessionCount, index);
}

// --- sessions --------------------------------------------------------------------

std::int32_t DPlayCreateSession(const char* name) {
  // The old name goes before the new one is copied, so `name` must not point at the wrapper's own
  // copy. The new name stays stored even when the session cannot be opened.
  ExFree(DPlayWrapperState.SessionDesc.lpszSessionNameA);
  DPlayWrapperState.SessionDesc.lpszSessionNameA = CopyText(name);
  if (!Object() || !DPlayWrapperState.SessionDesc.lpszSessionNameA) return 0;
  if (!dplay::Succeeded(Object()->Open(&DPlayWrapperState.SessionDesc, dplay::DPOPEN_CREATE))) return 0;
  DPlayWrapperState.WrapperState = DPLAY_IN_SESSION;
  return 1;
}

std::int32_t DPlayJoinSession(const DPlaySessionNode* session) {
  if (!session || !Object()) return 0;
  // The instance id picks the session to join; the rest of the description stays as it was filled
  // in earlier.
  DPlayWrapperState.SessionDesc.guidInstance = *session->Instance;
  if (!dplay::Succeeded(Object()->Open(&DPlayWrapperState.SessionDesc, dplay::DPOPEN_JOIN))) return 0;
  DPlayWrapperState.WrapperState = DPLAY_IN_SESSION;
  return 1;
}

std::int32_t DPlayCloseSession() {
  if (!Object() || !dplay::Succeeded(Object()->Close())) return 0;
  // The connection outlives the session, so another session can be listed or joined without
  // initialising it again.
  DPlayWrapperState.WrapperState = DPLAY_CONNECTION_READY;
  return 1;
}

// Matches the open session to a listed node by instance id. Null can also mean that the session is
// open but not in the current list; a found node still belongs to that list.
DPlaySessionNode* DPlayFindCurrentSession() {
  if (!Object()) return nullptr;
  void* block = Allocate(kDPlayFindSessionBytes);
  if (!block) return nullptr;
  dplay::DWORD size = kDPlayFindSessionBytes;
  DPlaySessionNode* found = nullptr;
  // The description and its texts share the block. If they need more than 256 bytes the call fails
  // and the result is null.
  if (dplay::Succeeded(Object()->GetSessionDesc(block, &size))) {
    dplay::DPSESSIONDESC2 description;
    std::memcpy(&description, block, sizeof description);
    for (DPlaySessionNode* node = DPlayWrapperState.Sessions; node && !found; node = node->Next)
      if (DPlayGuidEqual(*node->Instance, description.guidInstance)) found = node;
  }
  ExFree(block);
  return found;
}

// --- players -----------------------------------------------------------------------

DPlayPlayerNode* DPlayMakePlayerName(const char* short_name, const char* long_name) {
  // The node is not linked, so DPlayFreePlayers does not reach it.
  auto* node = AllocateOne<DPlayPlayerNode>();
  if (!node) return nullptr;
  if (!DPlayCopyPlayer(*node, short_name, long_name)) {
    DPlayFreePlayerNode(node);
    return nullptr;
  }
  return node;
}

std::int32_t DPlayCreatePlayer(DPlayPlayerNode* player) {
  if (!player || !Object()) return 0;
  // The object writes the new player's id into the node. The player shows up in the wrapper's list
  // after the next DPlayEnumPlayers.
  return dplay::Succeeded(Object()->CreatePlayer(&player->Id, player->Name, nullptr, nullptr, 0, 0)) ? 1 : 0;
}

std::int32_t DPlayDestroyLocalPlayer(dplay::DPID id) {
  if (!Object()) return 0;
  dplay::DWORD flags = 0;
  if (!dplay::Succeeded(Object()->GetPlayerFlags(id, &flags))) return 0;
  // A remote player counts as success with nothing destroyed, so DPlayDestroyLocalPlayers can pass
  // it any id from the list.
  if (!(flags & dplay::DPPLAYER_LOCAL)) return 1;
  return dplay::Succeeded(Object()->DestroyPlayer(id)) ? 1 : 0;
}

std::int32_t DPlayDestroyLocalPlayers() {
  // Works from the last listing, so players made since then are covered only after another
  // DPlayEnumPlayers. The single results are not looked at.
  if (!DPlayWrapperState.Players) return 1;
  for (DPlayPlayerNode* node = DPlayWrapperState.Players; node; node = node->Next)
    DPlayDestroyLocalPlayer(node->Id);
  DPlayFreePlayers();
  return 1;
}

DPlayPlayerNode* DPlayFindPlayer(dplay::DPID id) {
  for (DPlayPlayerNode* node = DPlayWrapperState.Players; node; node = node->Next)
    if (node->Id == id) return node;
  return nullptr;
}

// --- messages ---------------------------------------------------------------------

std::int32_t DPlaySend(dplay::DPID from, const void* data, std::uint32_t size, dplay::DPID to,
                       std::uint32_t flags) {
  if (!Object()) return 0;
  if (size == 0) {
    if (!data) return 0;
    // "HELLO" goes out as 6 bytes, five letters and the terminator.
    size = static_cast<std::uint32_t>(std::strlen(static_cast<const char*>(data)) + 1);
  }
  return dplay::Succeeded(Object()->Send(from, to, flags, data, size)) ? 1 : 0;
}

std::int64_t DPlayReceive(dplay::DPID from, dplay::DPID to, std::uint32_t* size) {
  if (!Object()) return -1;
  dplay::DWORD flags = 0;
  // DirectPlay looks at a filter id only when its flag is set, so with both ids 0 the next message
  // is taken whoever sent it.
  if (to) flags |= dplay::DPRECEIVE_TOPLAYER;
  if (from) flags |= dplay::DPRECEIVE_FROMPLAYER;
  dplay::DWORD received = kDPlayReceiveBufferBytes;
  // Both ids are overwritten with those of the message, which is how the sender comes to be
  // returned. An empty queue gives -1 just as a failure does.
  if (!dplay::Succeeded(Object()->Receive(&from, &to, flags, DPlayReceiveBuffer, &received))) return -1;
  if (size) *size = received;
  // Ids are unsigned 32-bit values, so in 64 bits none of them can be mistaken for -1.
  return from;
}

std::uint32_t DPlayGetMessageCount(dplay::DPID id) {
  dplay::DWORD count = 0;
  if (!Object() || !dplay::Succeeded(Object()->GetMessageCount(id, &count))) return 0;
  return count;
}

int DPlayGuidEqual(const dplay::GUID& a, const dplay::GUID& b) {
  // Comparing bytes is exact because the structure has no padding: 4 + 2 + 2 + 8 is 16.
  return std::memcmp(&a, &b, sizeof(dplay::GUID)) == 0 ? 1 : 0;
}
