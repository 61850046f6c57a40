/*
 * Runs DirectPlay-style sessions over UDP in a star: the process that creates a session is its
 * hub, and joiners talk to that hub, which relays between them. Progress is made inside the public
 * calls, which pump the socket: arriving datagrams are checked, put in order and turned into
 * changes of the player list or entries in the message queue, then resends, keepalives and
 * time-outs are handled. Guaranteed datagrams stay stored until they are acknowledged. Objects
 * live in a process-wide registry so that a waiting call can pump the others too. A caller
 * initialises the connection first, and must enumerate sessions before joining one.
 */
#include "host/dplay/dplay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <random>

#include "host/backend/clock.h"
#include "host/backend/settings.h"

namespace dplay {

static_assert(std::endian::native == std::endian::little, "the datagrams are written as laid out");

namespace {

// A link on which nothing was sent for this long gets a keepalive, which refreshes last_heard at
// the other end and so keeps an idle link from timing out.
constexpr std::uint64_t kKeepaliveMs = 250;
// A fixed interval with no back-off: an unacknowledged datagram is sent again at this pace until
// its ack arrives or the link goes.
constexpr std::uint64_t kResendMs = 60;
constexpr std::uint64_t kEnumWaitMs = 1000;
// How long a session stays in asynchronous listings after its last answer. With a request every
// 500 ms, about five answers in a row must be missing before it disappears.
constexpr std::uint64_t kAsyncFreshMs = 2500;
constexpr std::uint64_t kAsyncAskMs = 500;
constexpr std::uint64_t kJoinAskMs = 150;
constexpr std::uint64_t kCloseFlushMs = 300;
// Bounds one ReadSocket call, so steady traffic cannot keep the caller from returning.
constexpr int kReadsPerCall = 4096;
// Control datagrams may be up to 256 bytes longer than the largest game message; ReceiveDatagram
// applies the same two limits.
constexpr std::size_t kMaxDatagram = sizeof(wire::Header) + kMaxMessageSize + 256;
constexpr std::uint16_t kDefaultPort = 29000;
constexpr std::uint32_t kMaxHeldBack = 4096;

// Real monotonic time rather than the host clock, because the host clock's pace is changed while a
// session is open and network time-outs must not change with it.
std::uint64_t NowMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// ---- process-wide: test controls and counters ----
struct Controls {
  // One-shot results: TakeFailure removes an entry when it hands it out.
  std::map<testing::Operation, HRESULT> fail_next;
  std::vector<std::pair<GUID, std::string>> fakes;
  bool faults_set = false;
  testing::Faults faults;
  bool faults_on_guaranteed = false;
  // Zero means no override, and the setting from the environment applies.
  std::uint32_t timeout_override = 0;
  testing::Drops drops;
  std::uint64_t fault_losses = 0;
};

// A single set of controls and counters serves every object in the process.
Controls& Control() {
  static Controls controls;
  return controls;
}

// Leaves out untouched when nothing is armed. The entry is erased on use, so the next call of the
// same operation runs normally.
bool TakeFailure(testing::Operation operation, HRESULT& out) {
  auto& fails = Control().fail_next;
  auto it = fails.find(operation);
  if (it == fails.end()) return false;
  out = it->second;
  fails.erase(it);
  return true;
}

// ---- little byte writer and reader ----
struct Writer {
  std::vector<std::uint8_t> bytes;
  // Appends the value exactly as it lies in memory. The fields must be read back with the same
  // types in the same order, since nothing in the bytes marks where one ends.
  template <typename T>
  void Put(const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  // Written as one length byte followed by the characters. Cutting to kMaxNameLength matters
  // because GetText refuses a longer name and with it the whole payload.
  void PutText(const std::string& text) {
    std::string cut = text.substr(0, kMaxNameLength);
    Put(static_cast<std::uint8_t>(cut.size()));
    bytes.insert(bytes.end(), cut.begin(), cut.end());
  }
};

// Reads fields in sequence without ever passing the end. Once ok is false it stays false, so a
// handler can read all its fields and test ok once, before it uses any of them.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool ok = true;
  template <typename T>
  T Get() {
    T value{};
    // With at = 6 and size = 8, a 4-byte read would end at 10, so ok becomes false, at stays 6 and
    // the caller gets a zero value.
    if (at + sizeof(T) > size) {
      ok = false;
      return value;
    }
    std::memcpy(&value, data + at, sizeof(T));
    at += sizeof(T);
    return value;
  }
  std::string GetText() {
    std::size_t length = Get<std::uint8_t>();
    if (!ok || length > kMaxNameLength || at + length > size) {
      ok = false;
      return {};
    }
    std::string text(reinterpret_cast<const char*>(data + at), length);
    at += length;
    return text;
  }
};

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

}  // namespace

// ---- one object's working state ----
struct Link {  // another process of the session
  // Together with the key this identifies the peer: ReceiveDatagram accepts link traffic only if
  // both match.
  sockaddr_in address{};
  std::uint64_t key = 0;
  // Guaranteed and plain datagrams are numbered separately. A lost plain one therefore leaves no
  // gap that would hold up the guaranteed stream.
  std::uint32_t next_guaranteed_out = 1;
  std::uint32_t next_plain_out = 1;
  std::uint32_t expected_guaranteed_in = 1;
  std::map<std::uint32_t, std::vector<std::uint8_t>> held;  // guaranteed, out of order
  std::uint32_t highest_plain_in = 0;
  std::uint64_t plain_window = 0;  // bit i: highest - i seen
  struct Pending {
    std::uint32_t sequence;
    std::vector<std::uint8_t> bytes;
    std::uint64_t resend_at;
  };
  // In ascending sequence order, which lets an ack remove entries from the front.
  std::deque<Pending> unacked;
  std::uint64_t last_heard = 0;
  std::uint64_t last_sent = 0;
};

struct Player {
  DPID id = 0;
  std::string short_name, long_name;
  // Decides whether a player is local, and on the hub which link leads to it.
  std::uint64_t owner = 0;  // the sender key of the process that made it
};

// A message waiting for Receive. Each local recipient gets its own copy, so reading one does not
// affect another player's.
struct Queued {
  DPID from = 0;
  DPID to = 0;
  std::vector<std::uint8_t> bytes;
};

// A session heard of through an enumeration reply. The name is kept beside the descriptor, whose
// name pointer is set only just before a callback.
struct FoundSession {
  DPSESSIONDESC2 desc;
  std::string name;
  sockaddr_in hub{};
  std::uint64_t heard = 0;
};

struct Delayed {
  std::uint64_t due = 0;
  sockaddr_in to{};
  std::vector<std::uint8_t> bytes;
};

enum class Role { kNone, kHub, kJoiner };

// Everything behind one DirectPlay object. The socket, the key, the settings and the found
// sessions outlive a session; the players, links and queue belong to the current one and are
// cleared by ResetSession.
struct Session {
  int fd = -1;
  std::uint16_t port = 0;
  std::uint64_t key = 0;
  Settings settings;
  testing::Faults faults;
  std::mt19937 random{1};
  bool connection_ready = false;
  Role role = Role::kNone;
  // The role is kept after a loss, so messages already queued can still be received until Close.
  bool lost = false;
  bool joined = false;  // a joiner heard the hub's answer
  sockaddr_in joining{};  // the hub a joiner asks
  DPSESSIONDESC2 desc;
  std::string name;
  std::vector<Link> links;  // the hub's joiners; a joiner's hub alone
  std::vector<Player> players;
  std::deque<Queued> queue;
  // Only the hub hands out ids, counting up from 2, so an id is not used twice within a session.
  DPID next_id = 2;
  std::vector<FoundSession> found;
  std::uint64_t last_enum_ask = 0;
  // Number of the latest player request. An answer carrying an older number does not complete the
  // current call.
  std::uint32_t create_token = 0;
  DPID created_id = 0;
  HRESULT create_result = DP_OK;
  bool create_answered = false;
  std::vector<Delayed> delayed;
  // At most one datagram is held back for reordering; the next one sent directly releases it.
  bool holding_reorder = false;
  Delayed reorder_held;
};

namespace {

struct Registry {
  // Owns the objects. Callers hold plain pointers, and the last Release removes the entry.
  std::vector<std::unique_ptr<DirectPlay>> objects;
};

Registry& Objects() {
  static Registry registry;
  return registry;
}

// The key names this object in every datagram header and is drawn once, in the constructor.
std::uint64_t RandomKey() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ NowMs();
}

GUID RandomGuid() {
  std::random_device device;
  GUID guid;
  std::uint32_t words[4] = {device(), device(), device(), device()};
  std::memcpy(&guid, words, sizeof(guid));
  return guid;
}

// ---- the socket ----
bool OpenSocket(Session& s, std::uint16_t port) {
  // Replaces a socket that an earlier enumeration may have opened on an arbitrary port.
  if (s.fd >= 0) ::close(s.fd);
  s.fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (s.fd < 0) return false;
  // The default peers include the broadcast address, which the system refuses to send to without
  // this option. Non-blocking mode, set next, is what lets ReadSocket read until nothing is left.
  int on = 1;
  ::setsockopt(s.fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
  ::fcntl(s.fd, F_SETFL, ::fcntl(s.fd, F_GETFL) | O_NONBLOCK);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(port);
  if (::bind(s.fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(s.fd);
    s.fd = -1;
    return false;
  }
  // Port 0 lets the system choose, so the real number has to be read back for the port file and
  // the tests.
  socklen_t length = sizeof(address);
  ::getsockname(s.fd, reinterpret_cast<sockaddr*>(&address), &length);
  s.port = ntohs(address.sin_port);
  return true;
}

void CloseSocket(Session& s) {
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
  s.port = 0;
}

// Asking and joining work from any port, so an open socket is kept as it is.
bool EnsureSocket(Session& s) { return s.fd >= 0 || OpenSocket(s, 0); }

// The result of the send is not looked at. A failed send is the same as a datagram lost on the
// way, and guaranteed ones are sent again from unacked.
void SendRaw(Session& s, const sockaddr_in& to, const std::vector<std::uint8_t>& bytes) {
  if (s.fd < 0) return;
  ::sendto(s.fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
           sizeof(to));
}

// A rate of 0 takes no number from the generator, so a seeded run depends only on the rates that
// are set.
bool Chance(Session& s, int percent) {
  return percent > 0 && static_cast<int>(s.random() % 100) < percent;
}

// Sends through the fault injection (for unguaranteed datagrams, and for
// guaranteed ones when a test asks).
void SendFaulty(Session& s, const sockaddr_in& to, const std::vector<std::uint8_t>& bytes) {
  // Loss is decided first and covers all copies. Each remaining copy is then delayed, held back or
  // sent; with a delay set, the reorder branch is never reached.
  const testing::Faults& f = s.faults;
  if (Chance(s, f.loss)) {
    ++Control().fault_losses;
    return;
  }
  int copies = Chance(s, f.duplicate) ? 2 : 1;
  for (int i = 0; i < copies; ++i) {
    if (f.delay_ms > 0) {
      s.delayed.push_back({NowMs() + static_cast<std::uint64_t>(f.delay_ms), to, bytes});
    } else if (!s.holding_reorder && Chance(s, f.reorder)) {
      s.holding_reorder = true;
      s.reorder_held = {0, to, bytes};
    } else {
      SendRaw(s, to, bytes);
      // Releases the held datagram behind the one just sent: if A was held and B is sent now, the
      // receiver sees B, then A.
      if (s.holding_reorder) {
        s.holding_reorder = false;
        SendRaw(s, s.reorder_held.to, s.reorder_held.bytes);
      }
    }
  }
}

std::vector<std::uint8_t> Datagram(const Session& s, wire::Kind kind, std::uint8_t flags,
                                   std::uint32_t sequence, DPID from, DPID to,
                                   const std::vector<std::uint8_t>& payload) {
  // The session id and the sender key come from the object's state, so a joiner must know
  // guidInstance before it sends its request. Messages outside a link pass sequence 0.
  wire::Header h;
  h.kind = static_cast<std::uint8_t>(kind);
  h.flags = flags;
  h.session = s.desc.guidInstance;
  h.sender_key = s.key;
  h.sequence = sequence;
  h.from = from;
  h.to = to;
  h.length = static_cast<std::uint32_t>(payload.size());
  std::vector<std::uint8_t> bytes(sizeof(h) + payload.size());
  std::memcpy(bytes.data(), &h, sizeof(h));
  if (!payload.empty()) std::memcpy(bytes.data() + sizeof(h), payload.data(), payload.size());
  return bytes;
}

void SendOnLink(Session& s, Link& link, wire::Kind kind, bool guaranteed, DPID from, DPID to,
                const std::vector<std::uint8_t>& payload) {
  std::uint64_t now = NowMs();
  link.last_sent = now;
  if (guaranteed) {
    auto bytes = Datagram(s, kind, wire::kGuaranteed, link.next_guaranteed_out++, from, to,
                          payload);
    // The number was already advanced above, so minus one gives the one in the datagram. The
    // stored copy is resent byte for byte, and the receiver can recognise a repeat by its
    // sequence.
    link.unacked.push_back({link.next_guaranteed_out - 1, bytes, now + kResendMs});
    if (Control().faults_on_guaranteed) {
      SendFaulty(s, link.address, bytes);
    } else {
      SendRaw(s, link.address, bytes);
    }
  } else {
    // Plain datagrams use up a number of their own series and are not kept, so a lost one stays
    // lost.
    SendFaulty(s, link.address, Datagram(s, kind, 0, link.next_plain_out++, from, to, payload));
  }
}

// The pointer leads into the links vector and is invalid as soon as a link is added or dropped.
// Code that may drop links keeps the key and looks it up again.
Link* FindLink(Session& s, std::uint64_t key) {
  for (Link& link : s.links) {
    if (link.key == key) return &link;
  }
  return nullptr;
}

// Null for an unknown id. As with links, the pointer does not survive a change to the players
// vector.
Player* FindPlayer(Session& s, DPID id) {
  for (Player& p : s.players) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

bool IsLocal(const Session& s, const Player& p) { return p.owner == s.key; }

std::size_t LocalCount(const Session& s) {
  return static_cast<std::size_t>(std::count_if(
      s.players.begin(), s.players.end(), [&](const Player& p) { return IsLocal(s, p); }));
}

// A message for every local player but `except` (a system message when `from` is 0).
void QueueForLocals(Session& s, DPID from, DPID except, const std::vector<std::uint8_t>& bytes) {
  // Broadcasts pass the sender as except, so a player does not receive its own message but other
  // players of the same process do.
  for (const Player& p : s.players) {
    if (IsLocal(s, p) && p.id != except) s.queue.push_back({from, p.id, bytes});
  }
}

template <typename T>
std::vector<std::uint8_t> Image(const T& record) {
  std::vector<std::uint8_t> bytes(sizeof(T));
  std::memcpy(bytes.data(), &record, sizeof(T));
  return bytes;
}

// The field order must match ReadPlayer. The token ties the answer to a creation request and is 0
// where a join reply lists the players.
std::vector<std::uint8_t> PlayerPayload(const Player& p, std::uint32_t token) {
  Writer w;
  w.Put(p.id);
  w.Put(p.owner);
  w.Put(token);
  w.PutText(p.short_name);
  w.PutText(p.long_name);
  return w.bytes;
}

DWORD CurrentPlayers(const Session& s) { return static_cast<DWORD>(s.players.size()); }

void AddRemotePlayer(Session& s, const Player& p) {
  // A player already known is ignored, so hearing of the same one again neither adds it twice nor
  // repeats the message.
  if (FindPlayer(s, p.id)) return;
  s.players.push_back(p);
  SysCreatePlayer message;
  message.dpId = p.id;
  // Counted after the insertion, so the number includes the newcomer.
  message.dwCurrentPlayers = CurrentPlayers(s);
  QueueForLocals(s, DPID_SYSMSG, 0, Image(message));
}

// Removes a player; its queued messages go; the other processes' local players hear of it.
void RemovePlayer(Session& s, DPID id, bool tell_locals) {
  auto it = std::find_if(s.players.begin(), s.players.end(),
                         [id](const Player& p) { return p.id == id; });
  if (it == s.players.end()) return;
  s.players.erase(it);
  // Messages addressed to the removed player go with it. Messages it sent to others stay in the
  // queue.
  std::erase_if(s.queue, [id](const Queued& q) { return q.to == id; });
  if (tell_locals) {
    SysDestroyPlayer message;
    message.dpId = id;
    QueueForLocals(s, DPID_SYSMSG, 0, Image(message));
  }
}

void TellOtherLinks(Session& s, std::uint64_t except_key, wire::Kind kind,
                    const std::vector<std::uint8_t>& payload, DPID from = 0, DPID to = 0,
                    bool guaranteed = true) {
  // Callers pass an except_key of 0 when they mean every link, and otherwise the key of the
  // process the news came from.
  for (Link& link : s.links) {
    if (link.key != except_key) SendOnLink(s, link, kind, guaranteed, from, to, payload);
  }
}

// The hub drops a joiner: its players are destroyed for everyone.
void DropLink(Session& s, std::uint64_t key) {
  // The ids are collected first, because RemovePlayer erases from the vector this loop walks.
  std::vector<DPID> gone;
  for (const Player& p : s.players) {
    if (p.owner == key) gone.push_back(p.id);
  }
  // From here on a reference the caller holds to this link is dead. The key was passed by value,
  // so it can still be used below.
  std::erase_if(s.links, [key](const Link& l) { return l.key == key; });
  for (DPID id : gone) {
    RemovePlayer(s, id, true);
    Writer w;
    w.Put(id);
    TellOtherLinks(s, key, wire::Kind::kDestroyPlayer, w.bytes);
  }
}

void LoseSession(Session& s) {
  // The loss is handled and announced only once, even if a close and a time-out both lead here.
  if (s.lost) return;
  s.lost = true;
  std::vector<DPID> remote;
  for (const Player& p : s.players) {
    if (!IsLocal(s, p)) remote.push_back(p.id);
  }
  // Removed without a message for each player: the single session-lost message stands for all of
  // them.
  for (DPID id : remote) RemovePlayer(s, id, false);
  s.links.clear();
  SysSessionLost message;
  // With no local player to address, the message goes to id 0, so an unfiltered Receive still
  // learns of the loss.
  if (LocalCount(s) == 0) {
    s.queue.push_back({DPID_SYSMSG, 0, Image(message)});
  } else {
    QueueForLocals(s, DPID_SYSMSG, 0, Image(message));
  }
}

// ---- handling what arrives ----
void HandleEnumRequest(Session& s, const sockaddr_in& from, Reader& r) {
  r.Get<GUID>();  // the asker's application: every session answers, the asker tells them apart
  DWORD flags = r.Get<DWORD>();
  if (!r.ok || s.role != Role::kHub || s.lost) return;
  // A maximum of 0 means no limit.
  bool full = s.desc.dwMaxPlayers != 0 && CurrentPlayers(s) >= s.desc.dwMaxPlayers;
  bool closed = (s.desc.dwFlags & (DPSESSION_JOINDISABLED | DPSESSION_NEWPLAYERSDISABLED)) != 0;
  // Full or closed sessions keep silent only when the asker wants sessions it can join; otherwise
  // they answer and show their state in the flags and counts.
  if ((flags & DPENUMSESSIONS_AVAILABLE) && (full || closed)) return;
  Writer w;
  w.Put(s.desc.guidInstance);
  w.Put(s.desc.guidApplication);
  w.Put(s.desc.dwFlags);
  w.Put(s.desc.dwMaxPlayers);
  w.Put(CurrentPlayers(s));
  w.PutText(s.name);
  // The asker has no link, so the answer goes straight to its address without sequence or resend.
  // A lost answer is made up for by asking again.
  SendRaw(s, from, Datagram(s, wire::Kind::kEnumReply, 0, 0, 0, 0, w.bytes));
}

void HandleEnumReply(Session& s, const sockaddr_in& from, Reader& r) {
  FoundSession found;
  found.desc.dwSize = kSessionDescSize;
  found.desc.guidInstance = r.Get<GUID>();
  found.desc.guidApplication = r.Get<GUID>();
  found.desc.dwFlags = r.Get<DWORD>();
  found.desc.dwMaxPlayers = r.Get<DWORD>();
  found.desc.dwCurrentPlayers = r.Get<DWORD>();
  found.name = r.GetText();
  if (!r.ok) return;
  found.hub = from;
  found.heard = NowMs();
  // A session is listed once by its instance. A newer answer replaces the counts, the address and
  // the time, which is how an asynchronous listing stays current.
  for (FoundSession& known : s.found) {
    if (known.desc.guidInstance == found.desc.guidInstance) {
      known = found;
      return;
    }
  }
  s.found.push_back(found);
}

// HandleJoinReply reads these fields in the same order. The player count comes ahead of the
// records because their names make them vary in length.
std::vector<std::uint8_t> JoinReplyPayload(const Session& s) {
  Writer w;
  w.Put(s.desc.dwFlags);
  w.Put(s.desc.dwMaxPlayers);
  w.Put(s.desc.guidApplication);
  w.PutText(s.name);
  w.Put(static_cast<std::uint32_t>(s.players.size()));
  for (const Player& p : s.players) {
    auto bytes = PlayerPayload(p, 0);
    w.bytes.insert(w.bytes.end(), bytes.begin(), bytes.end());
  }
  w.Put(s.next_id);
  return w.bytes;
}

bool ReadPlayer(Reader& r, Player& p, std::uint32_t& token) {
  p.id = r.Get<DPID>();
  p.owner = r.Get<std::uint64_t>();
  token = r.Get<std::uint32_t>();
  p.short_name = r.GetText();
  p.long_name = r.GetText();
  return r.ok;
}

void HandleJoinRequest(Session& s, const sockaddr_in& from, const wire::Header& h) {
  if (s.role != Role::kHub || s.lost) return;
  if (s.desc.dwFlags & DPSESSION_JOINDISABLED) return;
  // A joiner repeats its request until an answer arrives. A repeat finds the link already there
  // and just gets the reply again.
  if (!FindLink(s, h.sender_key)) {
    Link link;
    link.address = from;
    link.key = h.sender_key;
    // Left at 0, the link would look silent since the clock began and SendDue would drop it at
    // once.
    link.last_heard = NowMs();
    s.links.push_back(link);
  }
  SendRaw(s, from, Datagram(s, wire::Kind::kJoinReply, 0, 0, 0, 0, JoinReplyPayload(s)));
}

void HandleJoinReply(Session& s, Link& hub, Reader& r) {
  // Only the first answer counts. A later one would replace the player list with an older view and
  // undo changes received since.
  if (s.joined) return;
  DWORD flags = r.Get<DWORD>();
  DWORD max = r.Get<DWORD>();
  GUID application = r.Get<GUID>();
  std::string name = r.GetText();
  std::uint32_t count = r.Get<std::uint32_t>();
  std::vector<Player> players;
  // The count comes from the network, so the loop also ends at the first failed read and at 4096
  // records.
  for (std::uint32_t i = 0; r.ok && i < count && i < 4096; ++i) {
    Player p;
    std::uint32_t token = 0;
    if (ReadPlayer(r, p, token)) players.push_back(p);
  }
  // All or nothing: the session is changed only after the whole reply has been read.
  if (!r.ok) return;
  s.desc.dwFlags = flags;
  s.desc.dwMaxPlayers = max;
  s.desc.guidApplication = application;
  s.name = name;
  s.players = players;
  s.joined = true;
  hub.last_heard = NowMs();
}

void HubCreatePlayer(Session& s, Player p, std::uint32_t token, Link* asker) {
  // When the session is full, a remote asker is sent a refusal with its token, while a local
  // caller notices that the player list has not grown.
  if (s.desc.dwMaxPlayers != 0 && CurrentPlayers(s) >= s.desc.dwMaxPlayers) {
    if (asker) {
      Writer w;
      w.Put(token);
      w.Put(DPERR_CANTADDPLAYER);
      SendOnLink(s, *asker, wire::Kind::kCreateRefused, true, 0, 0, w.bytes);
    }
    return;
  }
  // Any id in the request is overwritten, so ids stay unique across all processes.
  p.id = s.next_id++;
  auto payload = PlayerPayload(p, token);
  // Local players hear of a remote newcomer through a system message. One made by this process is
  // added silently, since the caller gets its id directly.
  if (asker) {
    AddRemotePlayer(s, p);
  } else {
    s.players.push_back(p);
  }
  // The asker is told as well: it recognises its own key as the owner and takes the id from this
  // message. Other joiners see a foreign owner and add a remote player.
  TellOtherLinks(s, 0, wire::Kind::kCreatePlayer, payload);
}


void HandleCreatePlayer(Session& s, Link& link, Reader& r) {
  Player p;
  std::uint32_t token = 0;
  if (!ReadPlayer(r, p, token)) return;
  if (s.role == Role::kHub) {
    // The owner is taken from the link and not from the payload, so a joiner can create players
    // only for itself.
    p.owner = link.key;
    HubCreatePlayer(s, p, token, &link);
    return;
  }
  if (p.owner == s.key) {  // the hub's answer to our request
    if (!FindPlayer(s, p.id)) s.players.push_back(p);
    // An answer to a request that was given up in the meantime must not complete a newer one.
    if (token == s.create_token) {
      s.created_id = p.id;
      s.create_result = DP_OK;
      s.create_answered = true;
    }
    return;
  }
  AddRemotePlayer(s, p);
}

void HandleCreateRefused(Session& s, Reader& r) {
  std::uint32_t token = r.Get<std::uint32_t>();
  HRESULT result = r.Get<HRESULT>();
  if (r.ok && token == s.create_token) {
    s.create_result = result;
    s.create_answered = true;
  }
}

void HandleDestroyPlayer(Session& s, Link& link, Reader& r) {
  DPID id = r.Get<DPID>();
  if (!r.ok) return;
  Player* p = FindPlayer(s, id);
  if (!p) return;
  if (s.role == Role::kHub) {
    // A joiner may remove only its own players; a request for someone else's is counted and
    // dropped.
    if (p->owner != link.key) {
      ++Control().drops.foreign_from;
      return;
    }
    RemovePlayer(s, id, true);
    Writer w;
    w.Put(id);
    // The process that asked has already removed the player, so only the others are told.
    TellOtherLinks(s, link.key, wire::Kind::kDestroyPlayer, w.bytes);
    return;
  }
  // Locality is worked out before RemovePlayer erases the record that p points to. Local players
  // are told only if a remote player left.
  RemovePlayer(s, id, !IsLocal(s, *p));
}

void HandleData(Session& s, Link& link, const wire::Header& h, const std::uint8_t* payload) {
  std::vector<std::uint8_t> bytes(payload, payload + h.length);
  // A joiner is an end point: it queues for its own players and never passes anything on.
  if (s.role == Role::kJoiner) {
    if (h.to == DPID_ALLPLAYERS) {
      QueueForLocals(s, h.from, h.from, bytes);
    } else if (Player* to = FindPlayer(s, h.to); to && IsLocal(s, *to)) {
      s.queue.push_back({h.from, h.to, bytes});
    }
    return;
  }
  bool guaranteed = (h.flags & wire::kGuaranteed) != 0;
  if (h.to == DPID_ALLPLAYERS) {
    QueueForLocals(s, h.from, h.from, bytes);
    // The hub relays with the original sender id and the same guarantee, but under the sequence
    // numbers of each outgoing link.
    TellOtherLinks(s, link.key, wire::Kind::kData, bytes, h.from, 0, guaranteed);
    return;
  }
  Player* to = FindPlayer(s, h.to);
  if (!to) return;
  if (IsLocal(s, *to)) {
    s.queue.push_back({h.from, h.to, bytes});
  } else if (Link* owner = FindLink(s, to->owner); owner && owner != &link) {
    SendOnLink(s, *owner, wire::Kind::kData, guaranteed, h.from, h.to, bytes);
  }
}

// Either branch removes the link, so the caller must not touch it afterwards.
void HandleClose(Session& s, Link& link) {
  if (s.role == Role::kHub) {
    DropLink(s, link.key);
  } else {
    LoseSession(s);
  }
}

// Acks are cumulative. With 5, 6 and 7 waiting, an ack of 6 removes 5 and 6 and leaves 7;
// numbering starts at 1, so an ack of 0 removes nothing.
void HandleAck(Link& link, Reader& r) {
  std::uint32_t upto = r.Get<std::uint32_t>();
  if (!r.ok) return;
  while (!link.unacked.empty() && link.unacked.front().sequence <= upto) {
    link.unacked.pop_front();
  }
}

// A datagram that passed every check, handed over in order.
void Deliver(Session& s, Link& link, const wire::Header& h, const std::uint8_t* payload) {
  // A handler may drop the link or lose the session, so link may be dangling once this returns.
  Reader r{payload, h.length};
  switch (static_cast<wire::Kind>(h.kind)) {
    case wire::Kind::kData: HandleData(s, link, h, payload); break;
    case wire::Kind::kCreatePlayer: HandleCreatePlayer(s, link, r); break;
    case wire::Kind::kCreateRefused: HandleCreateRefused(s, r); break;
    case wire::Kind::kDestroyPlayer: HandleDestroyPlayer(s, link, r); break;
    case wire::Kind::kClose: HandleClose(s, link); break;
    case wire::Kind::kAck: HandleAck(link, r); break;
    case wire::Kind::kJoinReply: HandleJoinReply(s, link, r); break;
    // Keepalives end here: their work was done when ReceiveDatagram refreshed last_heard.
    default: break;
  }
}

// Whether `from` may be the sender of this datagram from this link.
bool FromAllowed(Session& s, const Link& link, const wire::Header& h) {
  // Control messages carry their ids in the payload and are checked by their handlers. Only data
  // uses the header's sender id.
  if (static_cast<wire::Kind>(h.kind) != wire::Kind::kData) return true;
  const Player* p = FindPlayer(s, h.from);
  // On the hub the sender must belong to the link's process. A joiner gets everyone's messages
  // through the hub, so it can only insist on a known player that is not its own.
  if (s.role == Role::kHub) return p && p->owner == link.key;
  return p && !IsLocal(s, *p);
}

// Returns true for a repeat and otherwise marks the number as seen. Example: with 10 the highest,
// 13 shifts the window by 3 and sets bit 0, leaving 10 at bit 3. A late 11 falls on bit 2, which
// is clear, and is accepted; a second 10 finds its bit set.
bool SeenPlain(Link& link, std::uint32_t sequence) {
  if (sequence > link.highest_plain_in) {
    std::uint32_t shift = sequence - link.highest_plain_in;
    // Shifting a 64-bit value by 64 or more is undefined, and after such a jump nothing in the old
    // window matters anyway.
    link.plain_window = shift >= 64 ? 0 : link.plain_window << shift;
    link.plain_window |= 1;
    link.highest_plain_in = sequence;
    return false;
  }
  std::uint32_t back = link.highest_plain_in - sequence;
  // Too old for the window to tell, so it is treated as a repeat.
  if (back >= 64) return true;
  std::uint64_t bit = std::uint64_t{1} << back;
  if (link.plain_window & bit) return true;
  link.plain_window |= bit;
  return false;
}

void SendAck(Session& s, Link& link) {
  Writer w;
  // The last number received without a gap. The ack itself goes unguaranteed: if it is lost, the
  // sender repeats its datagram and ReceiveGuaranteed acknowledges again.
  w.Put(link.expected_guaranteed_in - 1);
  SendOnLink(s, link, wire::Kind::kAck, false, 0, 0, w.bytes);
}

void ReceiveGuaranteed(Session& s, Link& link, const wire::Header& h,
                       const std::uint8_t* datagram, std::size_t size) {
  // Already delivered or already held. The ack is repeated because the sender may have missed the
  // earlier one and would otherwise go on resending.
  if (h.sequence < link.expected_guaranteed_in || link.held.count(h.sequence)) {
    ++Control().drops.replayed;
    SendAck(s, link);
    return;
  }
  // Held back out of order within a window only: a sender never runs so far ahead.
  if (h.sequence - link.expected_guaranteed_in >= kMaxHeldBack) return;
  // The whole datagram is kept, header included, because delivery may come much later and needs
  // the header again. With 4 expected and 5 and 6 held, the arrival of 4 delivers all three and a
  // single ack of 6 goes out.
  link.held[h.sequence].assign(datagram, datagram + size);
  // Deliver what is now in order; a delivery may drop this very link.
  std::uint64_t key = link.key;
  while (true) {
    Link* l = FindLink(s, key);
    if (!l) return;
    auto it = l->held.find(l->expected_guaranteed_in);
    if (it == l->held.end()) break;
    // The bytes are taken out and the counter advanced before delivery, so nothing of the link is
    // needed if the handler removes it.
    std::vector<std::uint8_t> bytes = std::move(it->second);
    l->held.erase(it);
    ++l->expected_guaranteed_in;
    wire::Header held;
    std::memcpy(&held, bytes.data(), sizeof(held));
    // Checked at delivery and not on arrival, because a datagram earlier in the order may be the
    // one that creates the sending player.
    if (!FromAllowed(s, *l, held)) {
      ++Control().drops.foreign_from;
      // A refused datagram still counts as received. Otherwise the stream would stop at it and the
      // sender would repeat it for ever.
      continue;
    }
    Deliver(s, *l, held, bytes.data() + sizeof(held));
  }
  if (Link* l = FindLink(s, key)) SendAck(s, *l);
}

void ReceiveDatagram(Session& s, const sockaddr_in& from, const std::uint8_t* data,
                     std::size_t size) {
  testing::Drops& drops = Control().drops;
  if (size < sizeof(wire::Header)) {
    ++drops.truncated;
    return;
  }
  wire::Header h;
  std::memcpy(&h, data, sizeof(h));
  if (h.magic != wire::kMagic) {
    ++drops.bad_magic;
    return;
  }
  if (h.version != wire::kVersion) {
    ++drops.bad_version;
    return;
  }
  if (h.length > kMaxMessageSize + 256 ||
      (static_cast<wire::Kind>(h.kind) == wire::Kind::kData && h.length > kMaxMessageSize)) {
    ++drops.oversized;
    return;
  }
  // The stated length must match exactly, which lets the handlers rely on payload and h.length
  // without looking at the datagram size again.
  if (sizeof(h) + h.length != size) {
    ++drops.bad_length;
    return;
  }
  const std::uint8_t* payload = data + sizeof(h);
  Reader r{payload, h.length};
  auto kind = static_cast<wire::Kind>(h.kind);
  // Enumeration comes before the session check: an asker need not be in a session, and its request
  // carries a zeroed session id.
  if (kind == wire::Kind::kEnumRequest) {
    HandleEnumRequest(s, from, r);
    return;
  }
  if (kind == wire::Kind::kEnumReply) {
    HandleEnumReply(s, from, r);
    return;
  }
  if (s.role == Role::kNone || !(h.session == s.desc.guidInstance)) {
    ++drops.bad_session;
    return;
  }
  // The asker has no link yet, so this must come before the lookup by sender key.
  if (kind == wire::Kind::kJoinRequest) {
    HandleJoinRequest(s, from, h);
    return;
  }
  // The joiner's only link is made here, and only from the address it asked. Without it the reply
  // would be dropped below as coming from an unknown sender.
  if (kind == wire::Kind::kJoinReply && s.role == Role::kJoiner && !s.joined &&
      s.links.empty() && SameAddress(from, s.joining)) {
    Link hub;  // the hub's key is learnt from its answer
    hub.address = from;
    hub.key = h.sender_key;
    s.links.push_back(hub);
  }
  Link* link = FindLink(s, h.sender_key);
  // The key must belong to a link and arrive from that link's address. The object's own key is
  // refused.
  if (!link || !SameAddress(link->address, from) || h.sender_key == s.key) {
    ++drops.unknown_sender;
    return;
  }
  // Refreshed before the duplicate checks, since even a repeated datagram shows that the peer is
  // alive.
  link->last_heard = NowMs();
  if (h.flags & wire::kGuaranteed) {
    // The link may be gone after this call, so nothing below may use it.
    ReceiveGuaranteed(s, *link, h, data, size);
    return;
  }
  if (SeenPlain(*link, h.sequence)) {
    ++drops.replayed;
    return;
  }
  if (!FromAllowed(s, *link, h)) {
    ++drops.foreign_from;
    return;
  }
  Deliver(s, *link, h, payload);
}

void ReadSocket(Session& s) {
  if (s.fd < 0) return;
  // One byte more than the largest datagram. recvfrom cuts a longer one to the buffer size, and
  // the extra byte is what makes it recognisable as oversized.
  static thread_local std::vector<std::uint8_t> buffer(kMaxDatagram + 1);
  for (int i = 0; i < kReadsPerCall; ++i) {
    sockaddr_in from{};
    socklen_t length = sizeof(from);
    ssize_t got = ::recvfrom(s.fd, buffer.data(), buffer.size(), 0,
                             reinterpret_cast<sockaddr*>(&from), &length);
    // Covers the empty non-blocking socket as well as real errors; both end this round of reading.
    if (got < 0) return;
    if (static_cast<std::size_t>(got) > kMaxDatagram) {
      ++Control().drops.oversized;
      continue;
    }
    ReceiveDatagram(s, from, buffer.data(), static_cast<std::size_t>(got));
  }
}

// What is due: delayed fault datagrams, retransmits, keepalives, time-outs.
void SendDue(Session& s) {
  std::uint64_t now = NowMs();
  // The index moves on only when nothing was erased, because the next entry slides into the freed
  // place.
  for (std::size_t i = 0; i < s.delayed.size();) {
    if (s.delayed[i].due <= now) {
      SendRaw(s, s.delayed[i].to, s.delayed[i].bytes);
      s.delayed.erase(s.delayed.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (s.role == Role::kNone || s.lost) return;
  // Keys are collected because DropLink and LoseSession change the vector this loop walks.
  std::vector<std::uint64_t> silent;
  for (Link& link : s.links) {
    for (Link::Pending& p : link.unacked) {
      if (p.resend_at <= now) {
        p.resend_at = now + kResendMs;
        if (Control().faults_on_guaranteed) {
          SendFaulty(s, link.address, p.bytes);
        } else {
          SendRaw(s, link.address, p.bytes);
        }
        link.last_sent = now;
      }
    }
    // Any datagram sent on the link counts, including the resends just above, so a keepalive goes
    // out only on a link that is otherwise quiet.
    if (now - link.last_sent >= kKeepaliveMs) {
      SendOnLink(s, link, wire::Kind::kKeepalive, false, 0, 0, {});
    }
    if (now - link.last_heard >= s.settings.timeout_ms) silent.push_back(link.key);
  }
  for (std::uint64_t key : silent) {
    // The hub loses one joiner and carries on; for a joiner the silent link is the hub, and with
    // it the whole session.
    if (s.role == Role::kHub) {
      DropLink(s, key);
    } else {
      LoseSession(s);
    }
  }
}

// Reading comes first, so acks and signs of life that have already arrived are taken in before
// anything is resent or timed out.
void Pump(Session& s) {
  ReadSocket(s);
  SendDue(s);
}

// Waits for the socket at most `ms`, then pumps. The process's other objects
// are pumped too: a call that waits for an answer must not hold up a session
// of the same process that is to give it.
void WaitAndPump(Session& s, std::uint64_t ms) {
  // The wait is cut to 2 ms whatever ms says, because the other objects' sockets are not in this
  // poll and their traffic would otherwise sit unread.
  if (s.fd >= 0) {
    pollfd p{s.fd, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min<std::uint64_t>(ms, 2)));
  }
  Pump(s);
  for (auto& object : Objects().objects) {
    // The waiting object has just been pumped, so it is passed over here.
    if (&object->state() != &s) Pump(object->state());
  }
}

// ---- settings ----
bool ParsePeer(const std::string& text, sockaddr_in& out) {
  // The port is optional: "localhost" gives port 29000 and "localhost:29001" gives 29001. A port
  // of 0 is refused, since nothing can be sent to it.
  std::string host = text;
  std::uint64_t port = kDefaultPort;
  auto colon = text.find(':');
  if (colon != std::string::npos) {
    host = text.substr(0, colon);
    if (!host::ParseSettingNumber(text.substr(colon + 1), 1, 65535, port)) return false;
  }
  // inet_pton takes only dotted numbers. This is the one name that is translated, and any other
  // fails.
  if (host == "localhost") host = "127.0.0.1";
  out = {};
  out.sin_family = AF_INET;
  out.sin_port = htons(static_cast<std::uint16_t>(port));
  return ::inet_pton(AF_INET, host.c_str(), &out.sin_addr) == 1;
}

bool ParsePeers(const std::string& text, std::vector<sockaddr_in>& out) {
  out.clear();
  // With no list given, this machine and the local network's broadcast address are asked.
  if (text.empty()) {
    sockaddr_in a{}, b{};
    ParsePeer("127.0.0.1", a);
    ParsePeer("255.255.255.255", b);
    out = {a, b};
    return true;
  }
  std::size_t start = 0;
  // The comparison includes the end of the text, so a trailing comma yields one more, empty item,
  // which ParsePeer refuses.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos
                                                                     : comma - start);
    sockaddr_in a{};
    if (!ParsePeer(item, a)) return false;
    out.push_back(a);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return !out.empty();
}

// A variable set to an empty text counts as not set.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// A bad setting ends the process with a message and code 2, so an object never starts with
// settings only half read.
Settings SettingsOrExit() {
  Settings settings;
  std::string error;
  if (!ReadSettings(settings, error)) {
    std::cerr << "velto3: " << error << "\n";
    std::exit(2);
  }
  return settings;
}

void WritePortFile(const Session& s) {
  if (s.settings.port_file.empty()) return;
  std::string path = s.settings.port_file;
  // A relative path is taken from the start folder, whatever the working directory is by now.
  if (path[0] != '/' && !host::StartFolder().empty()) path = host::StartFolder() + "/" + path;
  // Written under another name and then renamed, so a process waiting for the file never reads it
  // half written.
  std::string temporary = path + ".part";
  if (FILE* f = std::fopen(temporary.c_str(), "w")) {
    std::fprintf(f, "%u\n", static_cast<unsigned>(s.port));
    std::fclose(f);
    std::rename(temporary.c_str(), path.c_str());
  }
}

// Our connection's blob: a mark and the provider.
struct ConnectionBlob {
  std::uint32_t mark = 0x50445556;  // "VUDP"
  GUID provider;
};

// A lost session still counts until it is closed, because it keeps its role.
int OpenCount() {
  int open = 0;
  for (auto& object : Objects().objects) open += object->state().role != Role::kNone;
  return open;
}

// The headless clock is paced while a session of this process is open.
void UpdatePace(const Session& s) {
  // Called after each opening and closing. While any session stays open the calling object's pace
  // applies, and with none left it is set to 0.
  host::clock::SetPace(OpenCount() > 0 ? s.settings.pace : 0);
}

// Returns to the state before Open. The socket, the key, the connection and the found sessions
// stay, so the object can enumerate or join again without starting over.
void ResetSession(Session& s) {
  s.role = Role::kNone;
  s.lost = false;
  s.joined = false;
  s.links.clear();
  s.players.clear();
  s.queue.clear();
  s.delayed.clear();
  s.holding_reorder = false;
  s.next_id = 2;
  DWORD size = s.desc.dwSize;
  s.desc = {};
  s.desc.dwSize = size;
  s.name.clear();
}

// Waits until every link has acknowledged everything, but no longer than ms, so a peer that is
// gone cannot hold up Close.
void FlushGuaranteed(Session& s, std::uint64_t ms) {
  std::uint64_t end = NowMs() + ms;
  while (NowMs() < end) {
    bool pending = std::any_of(s.links.begin(), s.links.end(),
                               [](const Link& l) { return !l.unacked.empty(); });
    if (!pending) return;
    WaitAndPump(s, 10);
  }
}

void CopyName(const std::string& text, std::string& out) {
  out = text.substr(0, kMaxNameLength);
}

}  // namespace

// ---- settings ----
namespace testing {
bool ParseFaults(const std::string& text, Faults& out) {
  // Faults that are not named keep their defaults. On a false return out may already hold the
  // items before the bad one.
  out = {};
  if (text.empty()) return true;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos
                                                                     : comma - start);
    auto equals = item.find('=');
    if (equals == std::string::npos) return false;
    std::string key = item.substr(0, equals);
    std::uint64_t value = 0;
    // Percentages go up to 100, the delay up to 10000 ms, and the seed may be any 32-bit number.
    // In "loss=10,delay=50,seed=7" the three items are checked against three different limits.
    std::uint64_t high = key == "seed" ? 0xFFFFFFFFu : key == "delay" ? 10000 : 100;
    if (!host::ParseSettingNumber(item.substr(equals + 1), 0, high, value)) return false;
    if (key == "loss") {
      out.loss = static_cast<int>(value);
    } else if (key == "dup") {
      out.duplicate = static_cast<int>(value);
    } else if (key == "reorder") {
      out.reorder = static_cast<int>(value);
    } else if (key == "delay") {
      out.delay_ms = static_cast<int>(value);
    } else if (key == "seed") {
      out.seed = static_cast<std::uint32_t>(value);
    } else {
      return false;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}
}  // namespace testing

bool ReadSettings(Settings& out, std::string& error) {
  // Starts from the defaults, so only variables that are set change anything. The first bad one
  // stops the reading and is named in error.
  out = {};
  std::uint64_t number = 0;
  if (const char* v = Env("VELTO3_NET_PORT")) {
    // Port 0 is allowed here, unlike in a peer: it lets the system pick a port, which the port
    // file then reports.
    if (!host::ParseSettingNumber(v, 0, 65535, number)) {
      error = std::string("VELTO3_NET_PORT='") + v + "' is not a whole number from 0 to 65535";
      return false;
    }
    out.port = static_cast<std::uint16_t>(number);
  }
  if (const char* v = Env("VELTO3_NET_TIMEOUT_MS")) {
    if (!host::ParseSettingNumber(v, 100, 600000, number)) {
      error = std::string("VELTO3_NET_TIMEOUT_MS='") + v +
              "' is not a whole number from 100 to 600000";
      return false;
    }
    out.timeout_ms = static_cast<std::uint32_t>(number);
  }
  if (const char* v = Env("VELTO3_NET_PACE")) {
    if (!host::ParseSettingNumber(v, 1, 64, number)) {
      error = std::string("VELTO3_NET_PACE='") + v + "' is not a whole number from 1 to 64";
      return false;
    }
    out.pace = static_cast<std::uint32_t>(number);
  }
  if (const char* v = Env("VELTO3_NET_PORT_FILE")) out.port_file = v;
  if (const char* v = Env("VELTO3_NET_PEERS")) {
    std::vector<sockaddr_in> peers;
    // Parsed only to reject a bad list early. The text is what gets stored, and EnumSessions
    // parses it again.
    if (!ParsePeers(v, peers)) {
      error = std::string("VELTO3_NET_PEERS='") + v + "' is not a list of host[:port]";
      return false;
    }
    out.peers = v;
  }
  if (const char* v = Env("VELTO3_NET_FAULTS")) {
    testing::Faults faults;
    if (!testing::ParseFaults(v, faults)) {
      error = std::string("VELTO3_NET_FAULTS='") + v +
              "' is not a list of loss=, dup=, reorder=, delay=, seed=";
      return false;
    }
    out.faults = v;
  }
  return true;
}

// ---- the object ----
DirectPlay::DirectPlay() : session_(std::make_unique<Session>()) {
  Session& s = *session_;
  s.key = RandomKey();
  s.settings = SettingsOrExit();
  // Test controls take precedence over the environment, for the time-out here and for the faults
  // below.
  if (Control().timeout_override) s.settings.timeout_ms = Control().timeout_override;
  if (Control().faults_set) {
    s.faults = Control().faults;
  } else {
    testing::ParseFaults(s.settings.faults, s.faults);
  }
  // Seeded from the faults, so a run with the same settings draws the same sequence of random
  // numbers.
  s.random.seed(s.faults.seed);
  s.desc.dwSize = kSessionDescSize;
}

DirectPlay::~DirectPlay() {
  // Leaving the session properly tells the others, instead of making them wait for a time-out.
  if (session_->role != Role::kNone) Close();
  CloseSocket(*session_);
}

DWORD DirectPlay::AddRef() { return ++references_; }

DWORD DirectPlay::Release() {
  DWORD left = --references_;
  if (left == 0) {
    auto& objects = Objects().objects;
    auto it = std::find_if(objects.begin(), objects.end(),
                           [this](const auto& o) { return o.get() == this; });
    if (it != objects.end()) {
      // Taken out of the registry before it is destroyed. The destructor may call Close, which
      // pumps all registered objects and must find the list whole and without this one.
      std::unique_ptr<DirectPlay> gone = std::move(*it);
      objects.erase(it);
    }
  }
  return left;
}

HRESULT DirectPlay::EnumConnections(const GUID*, EnumConnectionsCallback callback,
                                    void* context, DWORD) {
  if (!callback) return DPERR_INVALIDPARAMS;
  std::vector<std::pair<GUID, std::string>> list = {{DPSPGUID_TCPIP, kTcpIpConnectionName}};
  // Test connections are listed after the real one. They can be enumerated, but
  // InitializeConnection refuses their provider.
  for (const auto& fake : Control().fakes) list.push_back(fake);
  for (auto& [provider, text] : list) {
    ConnectionBlob blob;
    blob.provider = provider;
    // The name record wants writable text, so each callback gets a copy. The copy and the blob
    // last only for that call, and a caller must copy what it wants to keep.
    std::string name_text = text;
    DPNAME name;
    name.lpszShortNameA = name_text.data();
    if (!callback(&provider, &blob, sizeof(blob), &name, 0, context)) break;
  }
  return DP_OK;
}

HRESULT DirectPlay::InitializeConnection(void* connection, DWORD) {
  Session& s = *session_;
  if (!connection) return DPERR_INVALIDPARAMS;
  if (s.connection_ready) return DPERR_ALREADYINITIALIZED;
  ConnectionBlob blob;
  // No size is passed in, so the caller must hand over a complete blob as received from
  // EnumConnections. Copying it out avoids any demand on its alignment.
  std::memcpy(&blob, connection, sizeof(blob));
  if (blob.mark != ConnectionBlob{}.mark || !(blob.provider == DPSPGUID_TCPIP)) {
    return DPERR_UNAVAILABLE;
  }
  s.connection_ready = true;
  return DP_OK;
}

HRESULT DirectPlay::EnumSessions(DPSESSIONDESC2* description, DWORD timeout_ms,
                                 EnumSessionsCallback callback, void* context, DWORD flags) {
  Session& s = *session_;
  if (!description || description->dwSize != kSessionDescSize || !callback) {
    return DPERR_INVALIDPARAMS;
  }
  if (!s.connection_ready) return DPERR_UNINITIALIZED;
  // There is no search in the background to stop: an asynchronous enumeration sends requests only
  // when it is called.
  if (flags & DPENUMSESSIONS_STOPASYNC) return DP_OK;
  if (!EnsureSocket(s)) return DPERR_NOCONNECTION;
  std::vector<sockaddr_in> peers;
  ParsePeers(s.settings.peers, peers);
  auto ask = [&] {
    Writer w;
    w.Put(description->guidApplication);
    w.Put(flags & (DPENUMSESSIONS_AVAILABLE | DPENUMSESSIONS_ALL));
    auto bytes = Datagram(s, wire::Kind::kEnumRequest, 0, 0, 0, 0, w.bytes);
    // Datagram fills in the object's own session id, but this request is meant for every session,
    // so the field is cleared.
    std::memset(bytes.data() + offsetof(wire::Header, session), 0, sizeof(GUID));
    for (const sockaddr_in& peer : peers) SendRaw(s, peer, bytes);
    s.last_enum_ask = NowMs();
  };
  std::uint64_t now = NowMs();
  std::uint64_t since = 0;
  if (flags & DPENUMSESSIONS_ASYNC) {
    // Callers may ask on every frame; the request itself goes out at most every 500 ms, and the
    // call returns without waiting.
    if (now - s.last_enum_ask >= kAsyncAskMs) ask();
    Pump(s);
    since = NowMs() > kAsyncFreshMs ? NowMs() - kAsyncFreshMs : 0;
  } else {
    // A waiting enumeration starts from an empty list and reports what answers now, so no age
    // limit is needed and since stays 0.
    s.found.clear();
    ask();
    // A timeout of 0 means one second, and longer waits are cut to five.
    std::uint64_t wait = timeout_ms == 0 ? kEnumWaitMs : std::min<std::uint64_t>(timeout_ms, 5000);
    bool all_unicast = std::none_of(peers.begin(), peers.end(), [](const sockaddr_in& p) {
      return p.sin_addr.s_addr == htonl(INADDR_BROADCAST);
    });
    std::uint64_t end = now + wait;
    while (NowMs() < end) {
      WaitAndPump(s, std::min<std::uint64_t>(20, end - NowMs()));
      // With single addresses only, as many sessions as peers ends the wait early. A broadcast can
      // bring any number of answers, so then the full time is used.
      if (all_unicast && s.found.size() >= peers.size()) break;
    }
  }
  // A copy, because the callback may call back into this object and change the list. The name
  // pointers set below lead into the copy and are valid only during the callback.
  std::vector<FoundSession> found = s.found;
  for (FoundSession& f : found) {
    if (f.heard < since) continue;
    f.desc.lpszSessionNameA = f.name.data();
    DWORD timeout = 0;
    if (!callback(&f.desc, &timeout, 0, context)) return DP_OK;
  }
  DWORD timeout = 0;
  // A call with no descriptor marks the end of the list. It is left out if the callback stopped
  // the listing itself.
  callback(nullptr, &timeout, DPESC_TIMEDOUT, context);
  return DP_OK;
}

HRESULT DirectPlay::Open(DPSESSIONDESC2* description, DWORD flags) {
  Session& s = *session_;
  if (!description || description->dwSize != kSessionDescSize) return DPERR_INVALIDPARAMS;
  if (!s.connection_ready) return DPERR_UNINITIALIZED;
  if (s.role != Role::kNone) return DPERR_ALREADYINITIALIZED;
  HRESULT failure;
  if (flags & DPOPEN_CREATE) {
    if (TakeFailure(testing::Operation::kOpen, failure)) return failure;
    // The hub always opens a new socket on the configured port, even if an enumeration left one
    // open elsewhere.
    if (!OpenSocket(s, s.settings.port)) return DPERR_CANTCREATESESSION;
    ResetSession(s);
    s.desc = *description;
    s.desc.guidInstance = RandomGuid();
    // The caller's text belongs to the caller, so its pointers are not kept; the name is copied
    // into the object instead.
    s.desc.lpszSessionNameA = nullptr;
    s.desc.lpszPasswordA = nullptr;
    CopyName(description->lpszSessionNameA ? description->lpszSessionNameA : "", s.name);
    s.role = Role::kHub;
    WritePortFile(s);
    UpdatePace(s);
    return DP_OK;
  }
  if (!(flags & DPOPEN_JOIN)) return DPERR_INVALIDFLAGS;
  if (TakeFailure(testing::Operation::kJoin, failure)) return failure;
  // Only the instance id is taken from the caller. The address comes from this object's own
  // enumeration, which must have found the session before.
  auto it = std::find_if(s.found.begin(), s.found.end(), [&](const FoundSession& f) {
    return f.desc.guidInstance == description->guidInstance;
  });
  if (it == s.found.end()) return DPERR_NOSESSIONS;
  if (!EnsureSocket(s)) return DPERR_NOCONNECTION;
  // Copied, because replies that arrive while waiting can change the list it points into.
  FoundSession target = *it;
  ResetSession(s);
  s.desc.guidInstance = target.desc.guidInstance;
  // Role and address are set before the first request: ReceiveDatagram accepts the reply only from
  // a joiner, and only from this address.
  s.role = Role::kJoiner;
  s.joining = target.hub;
  std::uint64_t end = NowMs() + std::min<std::uint64_t>(s.settings.timeout_ms, 5000);
  // Zero makes the first request go out at once; repeats follow every 150 ms until the hub answers
  // or the time is up.
  std::uint64_t next_ask = 0;
  while (NowMs() < end && !s.joined) {
    if (NowMs() >= next_ask) {
      SendRaw(s, target.hub, Datagram(s, wire::Kind::kJoinRequest, 0, 0, 0, 0, {}));
      next_ask = NowMs() + kJoinAskMs;
    }
    WaitAndPump(s, 10);
  }
  if (!s.joined) {
    // Gives up the joiner role, so the caller may try Open again on the same object.
    ResetSession(s);
    return DPERR_TIMEOUT;
  }
  s.desc.dwSize = kSessionDescSize;
  UpdatePace(s);
  return DP_OK;
}

HRESULT DirectPlay::Close() {
  Session& s = *session_;
  if (s.role == Role::kNone) return DPERR_INVALIDOBJECT;
  Pump(s);
  // After a loss there is nobody left to tell.
  if (!s.lost) {
    std::vector<DPID> mine;
    for (const Player& p : s.players) {
      if (IsLocal(s, p)) mine.push_back(p.id);
    }
    for (DPID id : mine) {
      Writer w;
      w.Put(id);
      TellOtherLinks(s, 0, wire::Kind::kDestroyPlayer, w.bytes);
    }
    // The guaranteed removals get up to 300 ms to be acknowledged before the links are given up.
    FlushGuaranteed(s, kCloseFlushMs);
    // Sent three times without guarantee, because no one will be here to resend. Should all three
    // be lost, the other side's time-out does the work.
    for (int i = 0; i < 3; ++i) TellOtherLinks(s, 0, wire::Kind::kClose, {}, 0, 0, false);
  }
  bool hub = s.role == Role::kHub;
  ResetSession(s);
  // The hub gives up its port, while a joiner keeps its socket for later enumerations.
  if (hub) CloseSocket(s);
  UpdatePace(s);
  return DP_OK;
}

HRESULT DirectPlay::CreatePlayer(DPID* id, DPNAME* name, void*, void*, DWORD, DWORD) {
  Session& s = *session_;
  if (!id) return DPERR_INVALIDPARAMS;
  if (s.role == Role::kNone) return DPERR_INVALIDOBJECT;
  if (s.lost) return DPERR_SESSIONLOST;
  Pump(s);
  Player p;
  p.owner = s.key;
  if (name) {
    if (name->lpszShortNameA) CopyName(name->lpszShortNameA, p.short_name);
    if (name->lpszLongNameA) CopyName(name->lpszLongNameA, p.long_name);
  }
  if (s.role == Role::kHub) {
    // HubCreatePlayer returns nothing, so an unchanged count is how a full session shows here. On
    // success the new player is the last one in the list.
    std::size_t before = s.players.size();
    HubCreatePlayer(s, p, 0, nullptr);
    if (s.players.size() == before) return DPERR_CANTADDPLAYER;
    *id = s.players.back().id;
    return DP_OK;
  }
  if (s.links.empty()) return DPERR_SESSIONLOST;
  // A new token for each request, so a late answer to one that timed out is not taken for this
  // one.
  s.create_token++;
  s.create_answered = false;
  SendOnLink(s, s.links.front(), wire::Kind::kCreatePlayer, true, 0, 0, PlayerPayload(p, s.create_token));
  std::uint64_t end = NowMs() + std::min<std::uint64_t>(s.settings.timeout_ms, 5000);
  while (!s.create_answered && !s.lost && NowMs() < end) WaitAndPump(s, 10);
  // A loss during the wait ends it early and is reported as such. A refusal, by contrast, is an
  // answer and returns the hub's own code.
  if (!s.create_answered) return s.lost ? DPERR_SESSIONLOST : DPERR_TIMEOUT;
  if (!Succeeded(s.create_result)) return s.create_result;
  *id = s.created_id;
  return DP_OK;
}

HRESULT DirectPlay::DestroyPlayer(DPID id) {
  Session& s = *session_;
  if (s.role == Role::kNone) return DPERR_INVALIDOBJECT;
  Pump(s);
  Player* p = FindPlayer(s, id);
  if (!p || !IsLocal(s, *p)) return DPERR_INVALIDPLAYER;
  // Only local players can be destroyed here, and the process's other players get no system
  // message about it.
  RemovePlayer(s, id, false);
  Writer w;
  w.Put(id);
  if (!s.lost) TellOtherLinks(s, 0, wire::Kind::kDestroyPlayer, w.bytes);
  return DP_OK;
}

HRESULT DirectPlay::GetPlayerFlags(DPID id, DWORD* flags) {
  Session& s = *session_;
  if (!flags) return DPERR_INVALIDPARAMS;
  if (s.role == Role::kNone) return DPERR_INVALIDOBJECT;
  Pump(s);
  Player* p = FindPlayer(s, id);
  if (!p) return DPERR_INVALIDPLAYER;
  *flags = IsLocal(s, *p) ? DPPLAYER_LOCAL : 0;
  return DP_OK;
}

HRESULT DirectPlay::EnumPlayers(GUID* instance, EnumPlayersCallback callback, void* context,
                                DWORD flags) {
  Session& s = *session_;
  if (!callback) return DPERR_INVALIDPARAMS;
  if (flags & DPENUMPLAYERS_SESSION) {
    if (!instance) return DPERR_INVALIDPARAMS;
    // With the session flag, the id must name the session this object is in; a session merely
    // found by enumeration is not available.
    if (s.role == Role::kNone || !(*instance == s.desc.guidInstance)) return DPERR_UNAVAILABLE;
  } else if (s.role == Role::kNone) {
    return DPERR_INVALIDOBJECT;
  }
  Pump(s);
  // The callback may create or destroy players, which would disturb a walk over the live list.
  std::vector<Player> players = s.players;
  for (Player& p : players) {
    bool local = IsLocal(s, p);
    if ((flags & DPENUMPLAYERS_LOCAL) && !local) continue;
    if ((flags & DPENUMPLAYERS_REMOTE) && local) continue;
    DPNAME name;
    name.lpszShortNameA = p.short_name.data();
    name.lpszLongNameA = p.long_name.data();
    if (!callback(p.id, DPPLAYERTYPE_PLAYER, &name, local ? DPPLAYER_LOCAL : 0, context)) break;
  }
  return DP_OK;
}

HRESULT DirectPlay::Send(DPID from, DPID to, DWORD flags, const void* data, DWORD size) {
  Session& s = *session_;
  if (!data && size > 0) return DPERR_INVALIDPARAMS;
  if (size > kMaxMessageSize) return DPERR_SENDTOOBIG;
  if (s.role == Role::kNone) return DPERR_INVALIDOBJECT;
  HRESULT failure;
  if (TakeFailure(testing::Operation::kSend, failure)) return failure;
  Pump(s);
  // Checked after the pump, which may be what discovers the loss.
  if (s.lost) return DPERR_SESSIONLOST;
  Player* sender = FindPlayer(s, from);
  if (!sender || !IsLocal(s, *sender)) return DPERR_INVALIDPLAYER;
  const auto* bytes_in = static_cast<const std::uint8_t*>(data);
  std::vector<std::uint8_t> bytes(bytes_in, bytes_in + size);
  bool guaranteed = (flags & DPSEND_GUARANTEED) != 0;
  if (to == DPID_ALLPLAYERS) {
    // Local players are served from the queue directly, without the network. On a joiner the links
    // hold only the hub, which relays to the rest.
    QueueForLocals(s, from, from, bytes);
    TellOtherLinks(s, 0, wire::Kind::kData, bytes, from, 0, guaranteed);
    return DP_OK;
  }
  Player* target = FindPlayer(s, to);
  if (!target) return DPERR_INVALIDPLAYER;
  if (IsLocal(s, *target)) {
    s.queue.push_back({from, to, bytes});
    return DP_OK;
  }
  // The hub sends straight to the owner's link. A joiner sends everything to the hub, which finds
  // the owner from the target id.
  Link* link = s.role == Role::kHub ? FindLink(s, target->owner)
               : s.links.empty()      ? nullptr
                                      : &s.links.front();
  if (!link) return DPERR_INVALIDPLAYER;
  SendOnLink(s, *link, wire::Kind::kData, guaranteed, from, to, bytes);
  return DP_OK;
}

HRESULT DirectPlay::Receive(DPID* from, DPID* to, DWORD flags, void* data, DWORD* size) {
  Session& s = *session_;
  if (!from || !to || !size) return DPERR_INVALIDPARAMS;
  HRESULT failure;
  if (TakeFailure(testing::Operation::kReceive, failure)) return failure;
  // Neither the role nor a loss is checked here, so messages queued before a loss, and the loss
  // message itself, can still be fetched.
  Pump(s);
  // Takes the oldest match. With the filter flags, from and to are inputs that name the wanted
  // players; on success both are overwritten with the actual ones.
  auto it = std::find_if(s.queue.begin(), s.queue.end(), [&](const Queued& q) {
    if ((flags & DPRECEIVE_TOPLAYER) && q.to != *to) return false;
    if ((flags & DPRECEIVE_FROMPLAYER) && q.from != *from) return false;
    return true;
  });
  if (it == s.queue.end()) return DPERR_NOMESSAGES;
  auto length = static_cast<DWORD>(it->bytes.size());
  // The message stays queued and size receives what it needs, so a caller can ask with no buffer
  // first and then fetch. With 16 bytes offered for a 20-byte message, size comes back as 20.
  if (!data || *size < length) {
    *size = length;
    return DPERR_BUFFERTOOSMALL;
  }
  if (length > 0) std::memcpy(data, it->bytes.data(), length);
  *size = length;
  *from = it->from;
  *to = it->to;
  // A peek returns the message but leaves it first in line for the next matching call.
  if (!(flags & DPRECEIVE_PEEK)) s.queue.erase(it);
  return DP_OK;
}

HRESULT DirectPlay::GetMessageCount(DPID id, DWORD* count) {
  Session& s = *session_;
  if (!count) return DPERR_INVALIDPARAMS;
  if (s.role == Role::kNone) return DPERR_INVALIDOBJECT;
  Pump(s);
  // An id of 0 counts the messages of all local players; any other id must name a local one.
  if (id != 0) {
    Player* p = FindPlayer(s, id);
    if (!p || !IsLocal(s, *p)) return DPERR_INVALIDPLAYER;
  }
  *count = static_cast<DWORD>(std::count_if(
      s.queue.begin(), s.queue.end(), [id](const Queued& q) { return id == 0 || q.to == id; }));
  return DP_OK;
}

HRESULT DirectPlay::GetSessionDesc(void* data, DWORD* size) {
  Session& s = *session_;
  if (!size) return DPERR_INVALIDPARAMS;
  if (s.role == Role::kNone) return DPERR_INVALIDOBJECT;
  Pump(s);
  // The descriptor and its name share the caller's buffer, so the size needed covers both and the
  // closing zero.
  auto need = static_cast<DWORD>(sizeof(DPSESSIONDESC2) + s.name.size() + 1);
  if (!data || *size < need) {
    *size = need;
    return DPERR_BUFFERTOOSMALL;
  }
  DPSESSIONDESC2 desc = s.desc;
  desc.dwSize = kSessionDescSize;
  desc.dwCurrentPlayers = CurrentPlayers(s);
  char* text = static_cast<char*>(data) + sizeof(DPSESSIONDESC2);
  std::memcpy(text, s.name.c_str(), s.name.size() + 1);
  // Points into the caller's own buffer right behind the descriptor, so it is valid only as long
  // as that buffer stays in place.
  desc.lpszSessionNameA = text;
  desc.lpszPasswordA = nullptr;
  std::memcpy(data, &desc, sizeof(desc));
  *size = need;
  return DP_OK;
}

int OpenSessions() { return OpenCount(); }

// The largest count and not the sum: two objects of this process in the same session each list all
// its players, and a sum would count them twice.
int SessionPlayerCount() {
  std::size_t most = 0;
  for (auto& object : Objects().objects) {
    if (object->state().role != Role::kNone) most = std::max(most, object->state().players.size());
  }
  return static_cast<int>(most);
}

HRESULT CreateObject(DirectPlay** out) {
  if (!out) return DPERR_INVALIDPARAMS;
  *out = nullptr;
  HRESULT failure;
  if (TakeFailure(testing::Operation::kCreate, failure)) return failure;
  auto& objects = Objects().objects;
  // The registry owns the object and the caller gets a plain pointer, valid until the last
  // Release.
  objects.push_back(std::make_unique<DirectPlay>());
  *out = objects.back().get();
  return DP_OK;
}

namespace testing {
// One result per operation: arming it again before it is used replaces the earlier one.
void FailNext(Operation operation, HRESULT result) { Control().fail_next[operation] = result; }
void AddFakeConnection(const GUID& service_provider, const std::string& name) {
  Control().fakes.emplace_back(service_provider, name);
}
// Applies to objects made later through the controls, and to live ones directly. Live generators
// are seeded again, so the random draws restart from a known point.
void SetFaults(const Faults& faults) {
  Control().faults_set = true;
  Control().faults = faults;
  for (auto& object : Objects().objects) {
    object->state().faults = faults;
    object->state().random.seed(faults.seed);
  }
}
void SetFaultsOnGuaranteed(bool on) { Control().faults_on_guaranteed = on; }
void SetTimeoutMs(std::uint32_t ms) {
  Control().timeout_override = ms;
  for (auto& object : Objects().objects) object->state().settings.timeout_ms = ms;
}
Drops DropCounts() { return Control().drops; }
std::uint64_t FaultLosses() { return Control().fault_losses; }
// The port a session can be reached on, so it is 0 for anything but a hub; SocketPort reports any
// object's socket.
std::uint16_t BoundPort(DirectPlay* object) {
  return object && object->state().role == Role::kHub ? object->state().port : 0;
}
std::uint16_t SocketPort(DirectPlay* object) { return object ? object->state().port : 0; }
GUID SessionInstance(DirectPlay* object) {
  return object ? object->state().desc.guidInstance : GUID{};
}
std::uint64_t SenderKey(DirectPlay* object) { return object ? object->state().key : 0; }
int LiveObjects() { return static_cast<int>(Objects().objects.size()); }
// Clears armed failures, test connections, overrides and counters. Live objects are not touched
// and keep the faults and time-outs they were given.
void Reset() { Control() = Controls{}; }
}  // namespace testing

}  // namespace dplay
