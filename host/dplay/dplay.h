// Our stand-in for the peer-to-peer session service the network code was
// written against: one reference-counted object that lists connections,
// enumerates, creates and joins sessions, keeps players and queues messages.
// It runs over UDP on IPv4. The process that creates a session is its hub:
// it hands out player ids, keeps the players in creation order, queues for
// its own players and forwards everything else; joiners talk to the hub only.
// There is no thread: every call first reads the socket and sends what is
// due (acknowledgements, retransmits, keepalives), and time-outs run on the
// real monotonic clock, since peers are separate processes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/com/com.h"

namespace dplay {

using HRESULT = com::HRESULT;
using DWORD = std::uint32_t;
using DPID = std::uint32_t;
using BOOL = std::int32_t;
using GUID = com::GUID;

// ---- result codes ----
inline constexpr HRESULT MakeResult(DWORD code) {
  return static_cast<HRESULT>(0x88770000u | code);
}
inline constexpr HRESULT DP_OK = 0;
inline constexpr HRESULT DPERR_GENERIC = com::E_FAIL;
inline constexpr HRESULT DPERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT DPERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT DPERR_NOINTERFACE = com::E_NOINTERFACE;
inline constexpr HRESULT DPERR_ALREADYINITIALIZED = MakeResult(5);
inline constexpr HRESULT DPERR_BUFFERTOOSMALL = MakeResult(30);
inline constexpr HRESULT DPERR_CANTADDPLAYER = MakeResult(40);
inline constexpr HRESULT DPERR_CANTCREATEPLAYER = MakeResult(60);
inline constexpr HRESULT DPERR_CANTCREATESESSION = MakeResult(70);
inline constexpr HRESULT DPERR_INVALIDFLAGS = MakeResult(120);
inline constexpr HRESULT DPERR_INVALIDOBJECT = MakeResult(130);
inline constexpr HRESULT DPERR_INVALIDPLAYER = MakeResult(150);
inline constexpr HRESULT DPERR_NOCONNECTION = MakeResult(170);
inline constexpr HRESULT DPERR_NOMESSAGES = MakeResult(190);
inline constexpr HRESULT DPERR_NOSESSIONS = MakeResult(220);
inline constexpr HRESULT DPERR_SENDTOOBIG = MakeResult(230);
inline constexpr HRESULT DPERR_TIMEOUT = MakeResult(240);
inline constexpr HRESULT DPERR_UNAVAILABLE = MakeResult(250);
inline constexpr HRESULT DPERR_SESSIONLOST = MakeResult(310);
inline constexpr HRESULT DPERR_UNINITIALIZED = MakeResult(320);
inline constexpr HRESULT DPERR_NONEWPLAYERS = MakeResult(330);

inline constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }

// ---- ids and flags ----
inline constexpr DPID DPID_SYSMSG = 0;
inline constexpr DPID DPID_ALLPLAYERS = 0;

// The largest message a send takes and a receive hands out whole.
inline constexpr DWORD kMaxMessageSize = 8192;

inline constexpr DWORD DPENUMSESSIONS_AVAILABLE = 0x01;
inline constexpr DWORD DPENUMSESSIONS_ALL = 0x02;
inline constexpr DWORD DPENUMSESSIONS_ASYNC = 0x10;
inline constexpr DWORD DPENUMSESSIONS_STOPASYNC = 0x20;
inline constexpr DWORD DPESC_TIMEDOUT = 0x01;  // the session callback's last call

inline constexpr DWORD DPOPEN_JOIN = 0x01;
inline constexpr DWORD DPOPEN_CREATE = 0x02;

inline constexpr DWORD DPSESSION_NEWPLAYERSDISABLED = 0x01;
inline constexpr DWORD DPSESSION_JOINDISABLED = 0x20;
inline constexpr DWORD DPSESSION_KEEPALIVE = 0x40;

inline constexpr DWORD DPPLAYER_LOCAL = 0x08;
inline constexpr DWORD DPPLAYERTYPE_PLAYER = 1;

inline constexpr DWORD DPENUMPLAYERS_ALL = 0x00;
inline constexpr DWORD DPENUMPLAYERS_LOCAL = 0x08;
inline constexpr DWORD DPENUMPLAYERS_REMOTE = 0x10;
inline constexpr DWORD DPENUMPLAYERS_SESSION = 0x80;

inline constexpr DWORD DPSEND_GUARANTEED = 0x01;

inline constexpr DWORD DPRECEIVE_ALL = 0x01;
inline constexpr DWORD DPRECEIVE_TOPLAYER = 0x02;
inline constexpr DWORD DPRECEIVE_FROMPLAYER = 0x04;
inline constexpr DWORD DPRECEIVE_PEEK = 0x08;

// ---- GUIDs ----
inline constexpr GUID CLSID_DirectPlay = {
    0xD1EB6D20, 0x8923, 0x11D0, {0x9D, 0x97, 0x00, 0xA0, 0xC9, 0x0A, 0x43, 0xCB}};
inline constexpr GUID IID_IDirectPlay3A = {
    0x133EFE41, 0x32DC, 0x11D0, {0x9C, 0xFB, 0x00, 0xA0, 0xC9, 0x0A, 0x43, 0xCB}};
// The one provider we offer (UDP over IPv4) is listed under the TCP/IP
// provider's GUID, which the lobby looks for.
inline constexpr GUID DPSPGUID_TCPIP = {
    0x36E95EE0, 0x8577, 0x11CF, {0x96, 0x0C, 0x00, 0x80, 0xC7, 0x53, 0x4E, 0x82}};
inline constexpr char kTcpIpConnectionName[] = "Internet TCP/IP Connection";

// ---- records ----
struct DPNAME {
  DWORD dwSize = sizeof(DPNAME);
  DWORD dwFlags = 0;
  char* lpszShortNameA = nullptr;
  char* lpszLongNameA = nullptr;
};

// A session's description. Its size field is sizeof(DPSESSIONDESC2) (the
// two text pointers make it 88 bytes on a 64-bit machine); Open, EnumSessions
// and GetSessionDesc refuse another size.
struct DPSESSIONDESC2 {
  DWORD dwSize = 0;
  DWORD dwFlags = 0;
  GUID guidInstance;
  GUID guidApplication;
  DWORD dwMaxPlayers = 0;
  DWORD dwCurrentPlayers = 0;
  char* lpszSessionNameA = nullptr;
  char* lpszPasswordA = nullptr;
  DWORD dwReserved1 = 0;
  DWORD dwReserved2 = 0;
  DWORD dwUser1 = 0;
  DWORD dwUser2 = 0;
  DWORD dwUser3 = 0;
  DWORD dwUser4 = 0;
};
inline constexpr DWORD kSessionDescSize = sizeof(DPSESSIONDESC2);

// Longest session and player name a peer is told (longer ones are cut).
inline constexpr std::size_t kMaxNameLength = 63;

// ---- system messages: byte images, sender DPID_SYSMSG ----
// Every one starts with its type as a u32 at byte 0; the player ones carry
// the player's id at byte 8.
inline constexpr DWORD DPSYS_CREATEPLAYERORGROUP = 0x0003;
inline constexpr DWORD DPSYS_DESTROYPLAYERORGROUP = 0x0005;
inline constexpr DWORD DPSYS_SESSIONLOST = 0x0031;

struct SysCreatePlayer {
  DWORD dwType = DPSYS_CREATEPLAYERORGROUP;
  DWORD dwPlayerType = DPPLAYERTYPE_PLAYER;
  DPID dpId = 0;
  DWORD dwCurrentPlayers = 0;  // the session's count with the new player
  DWORD dwFlags = 0;           // the player's flags as seen by the receiver
};
static_assert(sizeof(SysCreatePlayer) == 20);

struct SysDestroyPlayer {
  DWORD dwType = DPSYS_DESTROYPLAYERORGROUP;
  DWORD dwPlayerType = DPPLAYERTYPE_PLAYER;
  DPID dpId = 0;
  DWORD dwFlags = 0;
};
static_assert(sizeof(SysDestroyPlayer) == 16);

struct SysSessionLost {
  DWORD dwType = DPSYS_SESSIONLOST;
};
static_assert(sizeof(SysSessionLost) == 4);

// ---- enumeration callbacks: return 1 to go on, 0 to stop ----
using EnumConnectionsCallback = BOOL (*)(const GUID* service_provider, void* connection,
                                         DWORD connection_size, const DPNAME* name,
                                         DWORD flags, void* context);
// Called once per session; with DPESC_TIMEDOUT in `flags` (and a null
// description) when the enumeration's wait is over; returning 1 then would
// ask for another wait, which a synchronous enumeration never grants.
using EnumSessionsCallback = BOOL (*)(const DPSESSIONDESC2* session, DWORD* timeout_ms,
                                      DWORD flags, void* context);
using EnumPlayersCallback = BOOL (*)(DPID id, DWORD player_type, const DPNAME* name,
                                     DWORD flags, void* context);

struct Session;  // the object's working state (dplay.cpp)

// The session object (the interface the network code asks for). Created by
// com::CoCreateInstance, released with Release(); it lives while a reference
// is left.
class DirectPlay {
 public:
  DirectPlay();
  ~DirectPlay();
  DirectPlay(const DirectPlay&) = delete;
  DirectPlay& operator=(const DirectPlay&) = delete;

  DWORD AddRef();
  // The references left; the object is gone at 0 (a session open is closed
  // first, its players destroyed for everyone).
  DWORD Release();

  // Lists our one connection (plus the fake ones tests add). `application`
  // may be null.
  HRESULT EnumConnections(const GUID* application, EnumConnectionsCallback callback,
                          void* context, DWORD flags);
  // `connection` is a blob EnumConnections handed out.
  HRESULT InitializeConnection(void* connection, DWORD flags);
  // Asks the peers (VELTO3_NET_PEERS) for their sessions of the description's
  // application (all applications with a null application GUID). Time-out 0
  // is the provider's default: synchronous, at most 1 s of real time;
  // DPENUMSESSIONS_ASYNC: what has arrived since the last call, and asks again.
  HRESULT EnumSessions(DPSESSIONDESC2* description, DWORD timeout_ms,
                       EnumSessionsCallback callback, void* context, DWORD flags);
  // DPOPEN_CREATE: binds VELTO3_NET_PORT and becomes the session's hub.
  // DPOPEN_JOIN: joins the session whose instance GUID the description names.
  HRESULT Open(DPSESSIONDESC2* description, DWORD flags);
  HRESULT Close();
  HRESULT CreatePlayer(DPID* id, DPNAME* name, void* event, void* data, DWORD data_size,
                       DWORD flags);
  HRESULT DestroyPlayer(DPID id);
  HRESULT GetPlayerFlags(DPID id, DWORD* flags);
  // The players in creation order. `instance` with DPENUMPLAYERS_SESSION names
  // a session (only the joined one is known here); otherwise the joined one.
  HRESULT EnumPlayers(GUID* instance, EnumPlayersCallback callback, void* context,
                      DWORD flags);
  // `to` DPID_ALLPLAYERS: every player but the sender. Over kMaxMessageSize:
  // DPERR_SENDTOOBIG.
  HRESULT Send(DPID from, DPID to, DWORD flags, const void* data, DWORD size);
  // The oldest message matching the filters (DPRECEIVE_TOPLAYER: to *to,
  // DPRECEIVE_FROMPLAYER: from *from); *from and *to are set to the message's.
  // A buffer too small: DPERR_BUFFERTOOSMALL with the size needed in *size.
  HRESULT Receive(DPID* from, DPID* to, DWORD flags, void* data, DWORD* size);
  // Messages queued for a local player (0: for all of this process).
  HRESULT GetMessageCount(DPID id, DWORD* count);
  // Copies the open session's description, its name text after it, into
  // `data`; DPERR_BUFFERTOOSMALL with the size needed when it does not fit.
  HRESULT GetSessionDesc(void* data, DWORD* size);

  Session& state() { return *session_; }

 private:
  DWORD references_ = 1;
  std::unique_ptr<Session> session_;
};

// A new object into *out for com::CoCreateInstance (null and the failure a
// test asked for, when it did).
HRESULT CreateObject(DirectPlay** out);

// The settings the environment gives the stand-in (the README's table).
struct Settings {
  std::uint16_t port = 29000;     // VELTO3_NET_PORT: a created session's port, 0 a free one
  std::string port_file;          // VELTO3_NET_PORT_FILE: the open session's port written there
  std::string peers;              // VELTO3_NET_PEERS: host[:port],... enumeration asks
  std::uint32_t timeout_ms = 10000;  // VELTO3_NET_TIMEOUT_MS: a silent peer is lost
  std::string faults;             // VELTO3_NET_FAULTS
  std::uint32_t pace = 1;         // VELTO3_NET_PACE: headless time at most this times real time
};

// Sessions open in this process (created or joined, not yet closed or lost
// by Close); while there is one, a headless clock keeps the pace.
int OpenSessions();
// The most players an open session of this process lists (0 when none).
int SessionPlayerCount();
// Reads them; false with `error` naming the first bad one.
bool ReadSettings(Settings& out, std::string& error);

// ---- the datagram every peer sends (little-endian) ----
namespace wire {
inline constexpr std::uint32_t kMagic = 0x33504456;  // "VDP3"
inline constexpr std::uint16_t kVersion = 1;

enum class Kind : std::uint8_t {
  kEnumRequest = 1,   // who has sessions? (to a peer's port)
  kEnumReply = 2,     // a session: its description and name
  kJoinRequest = 3,   // a joiner asks the hub
  kJoinReply = 4,     // the hub's answer: accepted or refused, the player list
  kAck = 5,           // acknowledges a guaranteed datagram
  kKeepalive = 6,
  kData = 7,          // a player's message
  kCreatePlayer = 8,  // joiner asks the hub / hub tells everyone
  kDestroyPlayer = 9,
  kClose = 10,        // leaving (a joiner) or closing the session (the hub)
  kCreateRefused = 11,
};

// Flags of the header.
inline constexpr std::uint8_t kGuaranteed = 0x01;

struct Header {
  std::uint32_t magic = kMagic;
  std::uint16_t version = kVersion;
  std::uint8_t kind = 0;
  std::uint8_t flags = 0;
  GUID session;              // the session's instance (zero when enumerating)
  std::uint64_t sender_key = 0;  // the sending process's random key
  std::uint32_t sequence = 0;    // per sender; guaranteed ones in order
  DPID from = 0;
  DPID to = 0;
  std::uint32_t length = 0;  // bytes after the header
};
static_assert(sizeof(Header) == 48);
}  // namespace wire

namespace testing {

enum class Operation { kCreate, kOpen, kJoin, kSend, kReceive };
// The next such call fails with `result` (once).
void FailNext(Operation operation, HRESULT result = DPERR_GENERIC);

// Adds a connection EnumConnections lists after ours (another provider that
// this stand-in does not offer); InitializeConnection refuses it.
void AddFakeConnection(const GUID& service_provider, const std::string& name);

// Faults injected into unguaranteed sends (as VELTO3_NET_FAULTS
// "loss=10,dup=2,reorder=5,delay=30,seed=7"): percent of datagrams lost,
// sent twice, swapped with the next one; milliseconds each one is held.
struct Faults {
  int loss = 0;
  int duplicate = 0;
  int reorder = 0;
  int delay_ms = 0;
  std::uint32_t seed = 1;
};
// Reads a VELTO3_NET_FAULTS text; false when a key or a value is bad.
bool ParseFaults(const std::string& text, Faults& out);
// Replaces VELTO3_NET_FAULTS for this process's objects.
void SetFaults(const Faults& faults);
// Applies the same faults to guaranteed datagrams too (to test repair).
void SetFaultsOnGuaranteed(bool on);
// Replaces VELTO3_NET_TIMEOUT_MS for objects opened from now on.
void SetTimeoutMs(std::uint32_t ms);

// Datagrams dropped by this process's objects, by cause.
struct Drops {
  std::uint64_t bad_magic = 0;
  std::uint64_t bad_version = 0;
  std::uint64_t bad_session = 0;
  std::uint64_t foreign_from = 0;  // a `from` the sending process does not own
  std::uint64_t truncated = 0;     // shorter than the header
  std::uint64_t bad_length = 0;    // header length disagreeing with the datagram
  std::uint64_t oversized = 0;     // a message over kMaxMessageSize
  std::uint64_t replayed = 0;      // a sequence already seen
  std::uint64_t unknown_sender = 0;
  std::uint64_t Total() const {
    return bad_magic + bad_version + bad_session + foreign_from + truncated + bad_length +
           oversized + replayed + unknown_sender;
  }
};
Drops DropCounts();
// Datagrams the fault injection threw away (not counted as drops).
std::uint64_t FaultLosses();

// The UDP port an object's open session is bound to (0 when none).
std::uint16_t BoundPort(DirectPlay* object);
// The UDP port an object's socket is bound to, hub or not (0 when none).
std::uint16_t SocketPort(DirectPlay* object);
// The object's session instance and sender key (for crafted datagrams).
GUID SessionInstance(DirectPlay* object);
std::uint64_t SenderKey(DirectPlay* object);
// Objects not yet released.
int LiveObjects();

// Back to the start: no faults, no fakes, counters zero, settings re-read.
void Reset();

}  // namespace testing

}  // namespace dplay
