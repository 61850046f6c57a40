/*
 * Checks the session object end to end by running hubs, joiners and a raw UDP peer inside one
 * process over 127.0.0.1. A test typically opens a hub, joins other objects to it through
 * enumeration, creates players, then polls the objects until the expected messages are queued and
 * takes them out. Nothing moves unless an object is called, so the polling is what carries
 * datagrams, and an object left uncalled plays a peer gone silent. Environment variables and the
 * testing hooks are shared by the whole process, so they must be set before the object or call
 * meant to see them.
 */
#include "host/dplay/dplay.h"

#include "host/backend/clock.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace dplay;
namespace dt = dplay::testing;

// The application id the sessions here use by default. kOther differs from it and also serves as
// an unknown class id and interface id.
constexpr GUID kGame = {0x5EC0F7A1, 0x2B1D, 0x4E2A, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr GUID kOther = {0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4}};

// Milliseconds on the steady clock, so a change of the wall clock can't stretch or cut a wait. Use
// it for differences, since its zero point means nothing.
std::uint64_t Now() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Each test's objects talk on 127.0.0.1 only, the hub on a free port.
class DPlayStandIn : public ::testing::Test {
 protected:
  // Port 0 gives each hub a free port, so two hubs can be open in one test and nothing collides
  // with a fixed port.
  void SetUp() override {
    ::setenv("VELTO3_NET_PORT", "0", 1);
    ::unsetenv("VELTO3_NET_PEERS");
    ::unsetenv("VELTO3_NET_FAULTS");
    ::unsetenv("VELTO3_NET_TIMEOUT_MS");
    ::unsetenv("VELTO3_NET_PORT_FILE");
    // Must follow the changes above: it reads the settings again, and an earlier call would keep
    // the previous test's values.
    dt::Reset();
  }
  // Releases down to zero, which also covers references a test added with AddRef. A test must
  // therefore not drop the last reference itself, or this loop would touch a deleted object.
  void TearDown() override {
    for (DirectPlay* o : objects_) {
      while (o->Release() > 0) {
      }
    }
    EXPECT_EQ(dt::LiveObjects(), 0);
  }

  // Goes through the COM entry point and records the object for TearDown. On failure it returns
  // null after a non-fatal expectation, so nothing null enters the list.
  DirectPlay* NewObject() {
    void* out = nullptr;
    EXPECT_EQ(com::CoCreateInstance(CLSID_DirectPlay, nullptr, com::CLSCTX_INPROC_SERVER,
                                    IID_IDirectPlay3A, &out),
              DP_OK);
    auto* object = static_cast<DirectPlay*>(out);
    if (object) objects_.push_back(object);
    return object;
  }

  // Returns the blob of the first connection listed, which is ours because fakes come after it.
  // The callback is a plain function pointer, so the lambda can't capture and gets the vector
  // through the context pointer.
  static std::vector<std::uint8_t> FirstConnection(DirectPlay* o) {
    std::vector<std::uint8_t> blob;
    o->EnumConnections(
        nullptr,
        [](const GUID*, void* c, DWORD size, const DPNAME*, DWORD, void* ctx) -> BOOL {
          auto& b = *static_cast<std::vector<std::uint8_t>*>(ctx);
          auto* p = static_cast<std::uint8_t*>(c);
          b.assign(p, p + size);
          // Returning 0 ends the enumeration, so a later fake can't overwrite the blob.
          return 0;
        },
        &blob, 0);
    return blob;
  }

  // An object ready for Open or EnumSessions; without InitializeConnection, Open answers
  // DPERR_UNINITIALIZED.
  DirectPlay* Connected() {
    DirectPlay* o = NewObject();
    auto blob = FirstConnection(o);
    EXPECT_EQ(o->InitializeConnection(blob.data(), 0), DP_OK);
    return o;
  }

  // Opens a session as its hub. The description takes a writable char pointer, hence the local
  // string, which has to outlive the Open call.
  DirectPlay* Hub(DWORD max_players = 9, const GUID& app = kGame, const char* name = "CUP") {
    DirectPlay* o = Connected();
    DPSESSIONDESC2 d;
    d.dwSize = kSessionDescSize;
    d.dwFlags = DPSESSION_KEEPALIVE;
    d.guidApplication = app;
    d.dwMaxPlayers = max_players;
    std::string n = name;
    d.lpszSessionNameA = n.data();
    EXPECT_EQ(o->Open(&d, DPOPEN_CREATE), DP_OK);
    EXPECT_NE(dt::BoundPort(o), 0);
    return o;
  }

  // The copied description still holds the text pointer the callback was given, so tests read the
  // name from the string kept beside it.
  struct Listed {
    DPSESSIONDESC2 desc;
    std::string name;
  };
  // Runs a synchronous enumeration with the default time-out and collects the sessions reported.
  // Finding none is not an error: the result is DP_OK with an empty list.
  static std::vector<Listed> Enumerate(DirectPlay* o, DWORD flags = DPENUMSESSIONS_AVAILABLE) {
    std::vector<Listed> list;
    DPSESSIONDESC2 d;
    d.dwSize = kSessionDescSize;
    d.guidApplication = kGame;
    EXPECT_EQ(o->EnumSessions(
                  &d, 0,
                  [](const DPSESSIONDESC2* s, DWORD*, DWORD f, void* ctx) -> BOOL {
                    // Tested before the description is touched, because the closing call passes a
                    // null one.
                    if (f & DPESC_TIMEDOUT) return 0;
                    static_cast<std::vector<Listed>*>(ctx)->push_back(
                        {*s, s->lpszSessionNameA ? s->lpszSessionNameA : ""});
                    return 1;
                  },
                  &list, flags),
              DP_OK);
    return list;
  }

  // Joins the way a real peer does: point the peer list at the hub, enumerate, then open the
  // instance GUID that came back. The hub must be open already so that its port is known. The peer
  // list stays set until the test changes it or the next SetUp clears it.
  DirectPlay* Joiner(DirectPlay* hub) {
    std::string peers = "127.0.0.1:" + std::to_string(dt::BoundPort(hub));
    ::setenv("VELTO3_NET_PEERS", peers.c_str(), 1);
    DirectPlay* o = Connected();
    auto list = Enumerate(o);
    EXPECT_EQ(list.size(), 1u);
    // The expectation above doesn't stop the test, so this keeps list[0] from reading an empty
    // vector; the object comes back connected but not joined.
    if (list.empty()) return o;
    DPSESSIONDESC2 d;
    d.dwSize = kSessionDescSize;
    d.guidInstance = list[0].desc.guidInstance;
    EXPECT_EQ(o->Open(&d, DPOPEN_JOIN), DP_OK);
    return o;
  }

  // Creates a player whose long name is derived from the short one: "BEN" gives "BEN LONG". Pass
  // the expected failure code to test a refusal; the id starts at 0 so that a failed creation is
  // not mistaken for a player.
  static DPID Player(DirectPlay* o, const char* short_name, HRESULT expect = DP_OK) {
    std::string s = short_name, l = std::string(short_name) + " LONG";
    DPNAME n;
    n.lpszShortNameA = s.data();
    n.lpszLongNameA = l.data();
    DPID id = 0;
    EXPECT_EQ(o->CreatePlayer(&id, &n, nullptr, nullptr, 0, 0), expect);
    return id;
  }

  // Also drives the object, since GetMessageCount reads the socket and sends what is due before it
  // counts. Id 0 counts the messages of all local players together.
  static DWORD Count(DirectPlay* o, DPID id) {
    DWORD count = 0;
    EXPECT_EQ(o->GetMessageCount(id, &count), DP_OK);
    return count;
  }

  // Calls every object until `done` or the time is up.
  static bool PumpUntil(const std::vector<DirectPlay*>& list, const std::function<bool()>& done,
                        std::uint64_t ms = 3000) {
    std::uint64_t end = Now() + ms;
    while (Now() < end) {
      for (DirectPlay* o : list) {
        // The count and the result are ignored; the call is made for its socket work, and it may
        // fail on an object whose session is gone.
        DWORD c;
        o->GetMessageCount(0, &c);
      }
      if (done()) return true;
      ::usleep(1000);
    }
    // One last look, for a condition that came true during the final sleep.
    return done();
  }

  struct Got {
    HRESULT hr;
    DPID from, to;
    std::vector<std::uint8_t> bytes;
  };
  // Removes and returns the oldest message that matches; an id of 0 switches that filter off. The
  // buffer has the largest size a send accepts, so DPERR_BUFFERTOOSMALL can't arise here. On
  // success from and to hold the message's own ids.
  static Got Take(DirectPlay* o, DPID to, DPID from = 0) {
    Got g{};
    std::vector<std::uint8_t> buffer(kMaxMessageSize);
    DWORD size = kMaxMessageSize;
    g.from = from;
    g.to = to;
    DWORD flags = (to ? DPRECEIVE_TOPLAYER : 0) | (from ? DPRECEIVE_FROMPLAYER : 0);
    g.hr = o->Receive(&g.from, &g.to, flags, buffer.data(), &size);
    if (g.hr == DP_OK) g.bytes.assign(buffer.begin(), buffer.begin() + size);
    return g;
  }

  // Reads a u32 at a byte offset through memcpy, which needs no alignment. Too short a message
  // gives 0 instead of a read past the end: offset 8 needs at least 12 bytes.
  static std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v = 0;
    if (b.size() >= at + 4) std::memcpy(&v, b.data() + at, 4);
    return v;
  }

  std::vector<DirectPlay*> objects_;
};

TEST_F(DPlayStandIn, ComCreatesOnlyTheSessionObject) {
  // Starts non-null so that the check below proves a failed creation clears it.
  void* out = &out;
  EXPECT_EQ(com::CoCreateInstance(kOther, nullptr, com::CLSCTX_INPROC_SERVER, IID_IDirectPlay3A,
                                  &out),
            com::REGDB_E_CLASSNOTREG);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(com::CoCreateInstance(CLSID_DirectPlay, nullptr, com::CLSCTX_INPROC_SERVER, kOther,
                                  &out),
            com::E_NOINTERFACE);
  dt::FailNext(dt::Operation::kCreate, DPERR_OUTOFMEMORY);
  EXPECT_EQ(com::CoCreateInstance(CLSID_DirectPlay, nullptr, com::CLSCTX_INPROC_SERVER,
                                  IID_IDirectPlay3A, &out),
            DPERR_OUTOFMEMORY);
  // Three failed creations must leave no object behind.
  EXPECT_EQ(dt::LiveObjects(), 0);
  DirectPlay* o = NewObject();
  ASSERT_NE(o, nullptr);
  // Ends with one reference left, which TearDown releases.
  EXPECT_EQ(o->AddRef(), 2u);
  EXPECT_EQ(o->Release(), 1u);
}

TEST_F(DPlayStandIn, ListsOurConnectionThenTheFakesWhichItRefuses) {
  const GUID ipx = {0x685BC400, 0x9D2C, 0x11CF, {0xA9, 0xCD, 0x00, 0xAA, 0x00, 0x68, 0x86, 0xE3}};
  dt::AddFakeConnection(ipx, "IPX");
  DirectPlay* o = NewObject();
  struct Row {
    GUID provider;
    std::string name;
    std::vector<std::uint8_t> blob;
  };
  std::vector<Row> rows;
  ASSERT_EQ(o->EnumConnections(
                &kGame,
                [](const GUID* g, void* c, DWORD size, const DPNAME* n, DWORD, void* ctx) -> BOOL {
                  auto* p = static_cast<std::uint8_t*>(c);
                  static_cast<std::vector<Row>*>(ctx)->push_back(
                      {*g, n->lpszShortNameA, std::vector<std::uint8_t>(p, p + size)});
                  return 1;
                },
                &rows, 0),
            DP_OK);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].provider == DPSPGUID_TCPIP);
  EXPECT_TRUE(rows[1].provider == ipx);
  EXPECT_EQ(rows[1].name, "IPX");
  // The refusal leaves the object uninitialized, which is why the next call still succeeds and the
  // third is the one that finds it already initialized.
  EXPECT_EQ(o->InitializeConnection(rows[1].blob.data(), 0), DPERR_UNAVAILABLE);
  EXPECT_EQ(o->InitializeConnection(rows[0].blob.data(), 0), DP_OK);
  EXPECT_EQ(o->InitializeConnection(rows[0].blob.data(), 0), DPERR_ALREADYINITIALIZED);
}

TEST_F(DPlayStandIn, CreatesListsAndJoinsWithPlayersInCreationOrder) {
  DirectPlay* hub = Hub(9, kGame, "CUP");
  // Both hub players exist before anyone joins, so the joiner has to learn them from the join
  // itself, while the guest is announced to the hub later.
  DPID server = Player(hub, "KQ3");
  DPID host_player = Player(hub, "ANNA");
  DirectPlay* joiner = Joiner(hub);

  DPID guest = Player(joiner, "BEN");
  ASSERT_NE(guest, 0u);
  // The hub's players hear of the new one: type 3 at byte 0, its id at byte 8.
  ASSERT_TRUE(PumpUntil({hub, joiner}, [&] { return Count(hub, server) == 1; }));
  // Each hub player gets its own copy. The count of exactly 1 for the first player also shows that
  // creating the second one in the same process sent it nothing.
  EXPECT_EQ(Count(hub, host_player), 1u);
  Got created = Take(hub, server);
  ASSERT_EQ(created.hr, DP_OK);
  EXPECT_EQ(created.from, DPID_SYSMSG);
  EXPECT_EQ(created.bytes.size(), sizeof(SysCreatePlayer));
  EXPECT_EQ(U32(created.bytes, 0), DPSYS_CREATEPLAYERORGROUP);
  EXPECT_EQ(U32(created.bytes, 8), guest);
  // The joiner's own creation gives it no message.
  EXPECT_EQ(Count(joiner, guest), 0u);

  using Seen = std::vector<std::tuple<DPID, std::string, std::string, DWORD>>;
  // Lists an object's players with their flags. The order must agree on both sides, but
  // DPPLAYER_LOCAL depends on which object is asked.
  auto players = [](DirectPlay* o) {
    Seen seen;
    EXPECT_EQ(o->EnumPlayers(
                  nullptr,
                  [](DPID id, DWORD, const DPNAME* n, DWORD f, void* ctx) -> BOOL {
                    static_cast<Seen*>(ctx)->emplace_back(id, n->lpszShortNameA,
                                                          n->lpszLongNameA, f);
                    return 1;
                  },
                  &seen, 0),
              DP_OK);
    return seen;
  };
  EXPECT_EQ(players(hub), (Seen{{server, "KQ3", "KQ3 LONG", DPPLAYER_LOCAL},
                                {host_player, "ANNA", "ANNA LONG", DPPLAYER_LOCAL},
                                {guest, "BEN", "BEN LONG", 0}}));
  EXPECT_EQ(players(joiner), (Seen{{server, "KQ3", "KQ3 LONG", 0},
                                   {host_player, "ANNA", "ANNA LONG", 0},
                                   {guest, "BEN", "BEN LONG", DPPLAYER_LOCAL}}));
  // A non-zero start proves that the 0 for a remote player was really written.
  DWORD flags = 99;
  EXPECT_EQ(joiner->GetPlayerFlags(server, &flags), DP_OK);
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(joiner->GetPlayerFlags(guest, &flags), DP_OK);
  EXPECT_EQ(flags, DPPLAYER_LOCAL);
  EXPECT_EQ(joiner->GetPlayerFlags(12345, &flags), DPERR_INVALIDPLAYER);

  // The session as enumerated and as described.
  auto list = Enumerate(joiner, DPENUMSESSIONS_ALL);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "CUP");
  EXPECT_EQ(list[0].desc.dwMaxPlayers, 9u);
  EXPECT_EQ(list[0].desc.dwCurrentPlayers, 3u);
  EXPECT_TRUE(list[0].desc.guidApplication == kGame);
  std::vector<std::uint8_t> block(256);
  DWORD size = 256;
  ASSERT_EQ(joiner->GetSessionDesc(block.data(), &size), DP_OK);
  DPSESSIONDESC2 described;
  std::memcpy(&described, block.data(), sizeof(described));
  EXPECT_EQ(std::string(described.lpszSessionNameA), "CUP");
  EXPECT_TRUE(described.guidInstance == dt::SessionInstance(hub));
  // Eight bytes can't hold the description. The size reported is the structure plus "CUP" with its
  // terminator: 88 + 4 = 92 on a 64-bit machine.
  size = 8;
  EXPECT_EQ(joiner->GetSessionDesc(block.data(), &size), DPERR_BUFFERTOOSMALL);
  EXPECT_EQ(size, sizeof(DPSESSIONDESC2) + 4);

  // Another application's session is listed too (the caller tells them apart).
  DirectPlay* other = Hub(4, kOther, "ELSE");
  std::string peers = "127.0.0.1:" + std::to_string(dt::BoundPort(hub)) + ",127.0.0.1:" +
                      std::to_string(dt::BoundPort(other));
  ::setenv("VELTO3_NET_PEERS", peers.c_str(), 1);
  DirectPlay* looker = Connected();
  auto both = Enumerate(looker);
  ASSERT_EQ(both.size(), 2u);
  // The two comparisons must differ, so exactly one session is kGame's, whichever is listed first.
  EXPECT_NE(both[0].desc.guidApplication == kGame, both[1].desc.guidApplication == kGame);
}

TEST_F(DPlayStandIn, QueuesCountAndFilterAndRefuseWhatDoesNotFit) {
  DirectPlay* hub = Hub();
  DPID server = Player(hub, "KQ3");
  DirectPlay* joiner = Joiner(hub);
  DPID a = Player(joiner, "A");
  DPID b = Player(joiner, "B");
  ASSERT_TRUE(PumpUntil({hub, joiner}, [&] { return Count(hub, server) == 2; }));
  // Clears the two creation messages so that the counts below start from zero.
  while (Take(hub, server).hr == DP_OK) {
  }
  // Directed, broadcast and local sends.
  const char text[] = "HELLO";
  // sizeof takes in the terminator, six bytes in all, which lets the received bytes be read as a C
  // string later.
  EXPECT_EQ(joiner->Send(a, server, 0, text, sizeof(text)), DP_OK);
  EXPECT_EQ(hub->Send(server, DPID_ALLPLAYERS, 0, "X", 1), DP_OK);
  EXPECT_EQ(joiner->Send(a, b, 0, "LOCAL", 5), DP_OK);
  std::vector<std::uint8_t> big(kMaxMessageSize, 0x5A);
  // Exactly the limit is accepted and one byte more is refused, so the bound is inclusive.
  EXPECT_EQ(hub->Send(server, b, DPSEND_GUARANTEED, big.data(), kMaxMessageSize), DP_OK);
  EXPECT_EQ(hub->Send(server, b, 0, big.data(), kMaxMessageSize + 1), DPERR_SENDTOOBIG);
  EXPECT_EQ(hub->Send(server, b, 0, nullptr, 4), DPERR_INVALIDPARAMS);
  EXPECT_EQ(hub->Send(b, server, 0, "X", 1), DPERR_INVALIDPLAYER);  // not the hub's player
  // The server holds HELLO; a holds the broadcast X; b holds X, LOCAL and the big message. The
  // refused sends must add nothing, and the joiner's total is 1 + 3 = 4.
  ASSERT_TRUE(PumpUntil({hub, joiner}, [&] {
    return Count(hub, server) == 1 && Count(joiner, a) == 1 && Count(joiner, b) == 3;
  }));
  EXPECT_EQ(Count(joiner, 0), 4u);
  DWORD count = 0;
  EXPECT_EQ(joiner->GetMessageCount(server, &count), DPERR_INVALIDPLAYER);

  Got hello = Take(hub, server);
  EXPECT_EQ(hello.hr, DP_OK);
  EXPECT_EQ(hello.from, a);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(hello.bytes.data())), "HELLO");
  EXPECT_EQ(hello.bytes.size(), sizeof(text));
  // The from filter passes over older messages of other senders.
  Got local = Take(joiner, b, a);
  EXPECT_EQ(local.hr, DP_OK);
  EXPECT_EQ(std::string(local.bytes.begin(), local.bytes.end()), "LOCAL");
  Got x = Take(joiner, b);
  EXPECT_EQ(x.bytes, std::vector<std::uint8_t>{'X'});
  // A buffer too small keeps the message and says the size.
  DPID from = 0, to = b;
  DWORD size = 10;
  std::vector<std::uint8_t> small(10);
  EXPECT_EQ(joiner->Receive(&from, &to, DPRECEIVE_TOPLAYER, small.data(), &size),
            DPERR_BUFFERTOOSMALL);
  EXPECT_EQ(size, kMaxMessageSize);
  // Gets the full message after the failed attempt, which shows that the short read did not
  // consume it.
  Got whole = Take(joiner, b);
  EXPECT_EQ(whole.bytes, big);
  EXPECT_EQ(Take(joiner, b).hr, DPERR_NOMESSAGES);
  EXPECT_EQ(Take(joiner, 0).bytes, std::vector<std::uint8_t>{'X'});  // a's copy
  EXPECT_EQ(Count(joiner, 0), 0u);

  // An injected failure is used up by one call, so each one is armed just before the call it is
  // meant for.
  dt::FailNext(dt::Operation::kSend);
  EXPECT_EQ(joiner->Send(a, server, 0, "X", 1), DPERR_GENERIC);
  dt::FailNext(dt::Operation::kReceive, DPERR_NOMESSAGES);
  EXPECT_EQ(Take(hub, 0).hr, DPERR_NOMESSAGES);
}

TEST_F(DPlayStandIn, TheTenthPlayerOfANinePlayerSessionIsRefused) {
  DirectPlay* hub = Hub(9);
  // Five hub players and four joined ones fill the nine places. The next creation must fail on
  // either side, since the limit belongs to the session and not to a process.
  for (int i = 0; i < 5; ++i) Player(hub, "H");
  DirectPlay* joiner = Joiner(hub);
  for (int i = 0; i < 4; ++i) EXPECT_NE(Player(joiner, "J"), 0u);
  Player(joiner, "TEN", DPERR_CANTADDPLAYER);
  Player(hub, "TEN", DPERR_CANTADDPLAYER);
  // A full session is not listed as available.
  std::string peers = "127.0.0.1:" + std::to_string(dt::BoundPort(hub));
  ::setenv("VELTO3_NET_PEERS", peers.c_str(), 1);
  EXPECT_TRUE(Enumerate(Connected(), DPENUMSESSIONS_AVAILABLE).empty());
}

TEST_F(DPlayStandIn, GuaranteedMessagesArriveOnceAndInOrderUnderLoss) {
  DirectPlay* hub = Hub();
  DPID server = Player(hub, "KQ3");
  DirectPlay* joiner = Joiner(hub);
  DPID a = Player(joiner, "A");
  ASSERT_TRUE(PumpUntil({hub, joiner}, [&] { return Count(hub, server) == 1; }));
  // Removes the creation message, which would otherwise be collected as the first number.
  Take(hub, server);
  dt::Faults faults;
  faults.loss = 30;
  faults.duplicate = 5;
  faults.reorder = 5;
  // Starts the random faults from a fixed seed.
  faults.seed = 7;
  dt::SetFaults(faults);
  // Guaranteed datagrams are exempt from faults by default, so without this the repair would not
  // be exercised.
  dt::SetFaultsOnGuaranteed(true);
  constexpr std::uint32_t kCount = 200;
  // Each message carries its own index, so a lost, repeated or misplaced one shows up as a wrong
  // value at its position.
  for (std::uint32_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(joiner->Send(a, server, DPSEND_GUARANTEED, &i, sizeof(i)), DP_OK);
  }
  std::vector<std::uint32_t> got;
  // The condition drains the queue each round; whether it succeeded is judged by the size check
  // that follows. The longer limit leaves time for repeated retransmits.
  PumpUntil({hub, joiner}, [&] {
    for (Got g = Take(hub, server); g.hr == DP_OK; g = Take(hub, server)) {
      got.push_back(U32(g.bytes, 0));
    }
    return got.size() >= kCount;
  }, 20000);
  ASSERT_EQ(got.size(), kCount);
  for (std::uint32_t i = 0; i < kCount; ++i) ASSERT_EQ(got[i], i);
  // Guards against a run without faults: 30 % of the 200 first sends alone is about 60 expected
  // losses, so more than 30 leaves a wide margin.
  EXPECT_GT(dt::FaultLosses(), 30u);
}

TEST_F(DPlayStandIn, ASilentJoinerIsDestroyedAndASilentHubLosesTheSession) {
  // Has to come before the objects open, because an open session keeps the time-out it started
  // with.
  dt::SetTimeoutMs(600);
  DirectPlay* hub = Hub();
  DPID server = Player(hub, "KQ3");
  DirectPlay* quiet = Joiner(hub);
  DPID gone = Player(quiet, "GONE");
  DirectPlay* stays = Joiner(hub);
  DPID other = Player(stays, "STAY");
  ASSERT_TRUE(PumpUntil({hub, quiet, stays}, [&] { return Count(hub, server) == 2; }));
  while (Take(hub, server).hr == DP_OK) {
  }
  while (Take(stays, other).hr == DP_OK) {
  }
  // The quiet one stops calling: within the time-out the hub gives 5 for its player.
  std::uint64_t start = Now();
  // Leaving the quiet object out of the list is what silences it: uncalled, it sends no keepalive
  // and no acknowledgement.
  ASSERT_TRUE(PumpUntil({hub, stays}, [&] { return Count(hub, server) >= 1; }, 3000));
  // The 600 ms time-out plus generous slack for a busy machine.
  EXPECT_LT(Now() - start, 1500u);
  Got destroyed = Take(hub, server);
  EXPECT_EQ(U32(destroyed.bytes, 0), DPSYS_DESTROYPLAYERORGROUP);
  EXPECT_EQ(U32(destroyed.bytes, 8), gone);
  ASSERT_TRUE(PumpUntil({hub, stays}, [&] { return Count(stays, other) >= 1; }));
  EXPECT_EQ(U32(Take(stays, other).bytes, 8), gone);
  // Now the hub goes quiet: the joiner left gets 0x31.
  start = Now();
  // Now the hub is left out as well. The first message found must be the loss itself: a hub that
  // vanishes announces no destroyed players, unlike one that closes.
  ASSERT_TRUE(PumpUntil({stays}, [&] { return Count(stays, other) >= 1; }, 3000));
  EXPECT_LT(Now() - start, 1500u);
  Got lost = Take(stays, other);
  EXPECT_EQ(lost.from, DPID_SYSMSG);
  EXPECT_EQ(lost.bytes.size(), sizeof(SysSessionLost));
  EXPECT_EQ(U32(lost.bytes, 0), DPSYS_SESSIONLOST);
  EXPECT_EQ(stays->Send(other, server, 0, "X", 1), DPERR_SESSIONLOST);
}

TEST_F(DPlayStandIn, ClosingTheHubDestroysItsPlayersForEveryoneFirst) {
  DirectPlay* hub = Hub();
  DPID server = Player(hub, "KQ3");
  DirectPlay* joiner = Joiner(hub);
  DPID a = Player(joiner, "A");
  ASSERT_TRUE(PumpUntil({hub, joiner}, [&] { return Count(hub, server) == 1; }));
  EXPECT_EQ(hub->Close(), DP_OK);
  // The hub is no longer called, so Close must have sent what the joiner needs. Two messages are
  // awaited because the order matters: the hub's player is destroyed first, then the session is
  // lost.
  ASSERT_TRUE(PumpUntil({joiner}, [&] { return Count(joiner, a) >= 2; }));
  Got first = Take(joiner, a);
  EXPECT_EQ(U32(first.bytes, 0), DPSYS_DESTROYPLAYERORGROUP);
  EXPECT_EQ(U32(first.bytes, 8), server);
  EXPECT_EQ(U32(Take(joiner, a).bytes, 0), DPSYS_SESSIONLOST);
}

TEST_F(DPlayStandIn, OpenAndJoinFailWhenTestsAskAndRefuseBadDescriptions) {
  DirectPlay* o = Connected();
  DPSESSIONDESC2 d;
  // An odd size can't equal the structure's on any machine, as its size is a multiple of its
  // alignment.
  d.dwSize = 80 + 1;
  EXPECT_EQ(o->Open(&d, DPOPEN_CREATE), DPERR_INVALIDPARAMS);
  d.dwSize = kSessionDescSize;
  dt::FailNext(dt::Operation::kOpen);
  EXPECT_EQ(o->Open(&d, DPOPEN_CREATE), DPERR_GENERIC);
  dt::FailNext(dt::Operation::kJoin);
  // The failed opens leave the object usable. Once this failure is spent, the same call reaches
  // the real join and finds no session, as no peers are set.
  EXPECT_EQ(o->Open(&d, DPOPEN_JOIN), DPERR_GENERIC);
  EXPECT_EQ(o->Open(&d, DPOPEN_JOIN), DPERR_NOSESSIONS);
  DirectPlay* fresh = NewObject();
  EXPECT_EQ(fresh->Open(&d, DPOPEN_CREATE), DPERR_UNINITIALIZED);
}

TEST_F(DPlayStandIn, AnOpenSessionPacesTheClockUntilItCloses) {
  ::setenv("VELTO3_NET_PACE", "4", 1);
  // The setting alone changes nothing; the pace stays 0 until a session is open. The checks are
  // non-fatal so that the variable is cleared at the end, which SetUp does not do.
  EXPECT_EQ(host::clock::Pace(), 0u);
  DirectPlay* hub = Hub();
  EXPECT_EQ(dplay::OpenSessions(), 1);
  EXPECT_EQ(host::clock::Pace(), 4u);
  EXPECT_EQ(hub->Close(), DP_OK);
  EXPECT_EQ(host::clock::Pace(), 0u);
  ::unsetenv("VELTO3_NET_PACE");
}

TEST(DPlaySettings, ReadsTheEnvironmentStrictly) {
  struct Case {
    const char* name;
    const char* value;
    bool ok;
  };
  // Mostly pairs at the edges: a port may be 0 to 65535 for our own socket, but a peer's port may
  // not be 0, and the pace runs from 1 to 64. A peer's port may be left out, as in 10.0.0.2.
  const Case cases[] = {
      {"VELTO3_NET_PORT", "0", true},        {"VELTO3_NET_PORT", "65535", true},
      {"VELTO3_NET_PORT", "65536", false},   {"VELTO3_NET_PORT", "-1", false},
      {"VELTO3_NET_TIMEOUT_MS", "10000", true}, {"VELTO3_NET_TIMEOUT_MS", "5", false},
      {"VELTO3_NET_PEERS", "127.0.0.1:29001,10.0.0.2", true},
      {"VELTO3_NET_PEERS", "nowhere:1", false}, {"VELTO3_NET_PEERS", "127.0.0.1:0", false},
      {"VELTO3_NET_FAULTS", "loss=10,dup=2,reorder=5,delay=30,seed=7", true},
      {"VELTO3_NET_FAULTS", "loss=101", false}, {"VELTO3_NET_FAULTS", "lose=1", false},
      {"VELTO3_NET_PACE", "1", true},        {"VELTO3_NET_PACE", "64", true},
      {"VELTO3_NET_PACE", "0", false},       {"VELTO3_NET_PACE", "65", false},
  };
  for (const Case& c : cases) {
    ::setenv(c.name, c.value, 1);
    Settings s;
    std::string error;
    EXPECT_EQ(ReadSettings(s, error), c.ok) << c.name << "=" << c.value;
    // A refusal must name the variable at fault, so the user can tell which setting to correct.
    if (!c.ok) {
      EXPECT_NE(error.find(c.name), std::string::npos);
    }
    ::unsetenv(c.name);
  }
  // With each variable removed again after its case, the defaults must show. That includes the
  // port, which the fixture's SetUp leaves at 0.
  Settings s;
  std::string error;
  ASSERT_TRUE(ReadSettings(s, error));
  EXPECT_EQ(s.port, 29000);
  EXPECT_EQ(s.timeout_ms, 10000u);
}

TEST(DPlaySettings, ABadValueEndsTheProgramWithStatusTwo) {
  // The statement runs in a child process, so neither the bad value nor the exit reaches the other
  // tests. The text is matched against the child's standard error.
  EXPECT_EXIT(
      {
        ::setenv("VELTO3_NET_TIMEOUT_MS", "soon", 1);
        void* out = nullptr;
        com::CoCreateInstance(CLSID_DirectPlay, nullptr, com::CLSCTX_INPROC_SERVER,
                              IID_IDirectPlay3A, &out);
      },
      ::testing::ExitedWithCode(2), "VELTO3_NET_TIMEOUT_MS");
}

// ---- datagrams crafted by a peer of our own ----
class FakePeer {
 public:
  // Binds to loopback with port 0, so the system picks one. The socket is non-blocking because
  // Wait has to keep calling the hub between reads; a blocking read would stall both sides.
  explicit FakePeer(std::uint16_t hub_port) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    hub_.sin_family = AF_INET;
    hub_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    hub_.sin_port = htons(hub_port);
  }
  ~FakePeer() { ::close(fd_); }

  // Builds a well-formed datagram, header then payload, with the true length filled in. Tests that
  // want a bad one damage the finished bytes, so that a single thing is wrong.
  std::vector<std::uint8_t> Make(wire::Kind kind, std::uint8_t flags, std::uint32_t sequence,
                                 DPID from, DPID to, const std::vector<std::uint8_t>& payload) {
    wire::Header h;
    h.kind = static_cast<std::uint8_t>(kind);
    h.flags = flags;
    h.session = session;
    h.sender_key = key;
    h.sequence = sequence;
    h.from = from;
    h.to = to;
    h.length = static_cast<std::uint32_t>(payload.size());
    std::vector<std::uint8_t> bytes(sizeof(h) + payload.size());
    std::memcpy(bytes.data(), &h, sizeof(h));
    // An empty vector may give a null pointer, which memcpy must not receive even for zero bytes.
    if (!payload.empty()) std::memcpy(bytes.data() + sizeof(h), payload.data(), payload.size());
    return bytes;
  }
  void Send(const std::vector<std::uint8_t>& bytes) {
    ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&hub_),
             sizeof(hub_));
  }
  // The payload of the next datagram of `kind` from the hub, or empty.
  std::vector<std::uint8_t> Wait(wire::Kind kind, const std::function<void()>& pump) {
    std::uint64_t end = Now() + 2000;
    // A full datagram takes 48 + 8192 = 8240 bytes; the extra room keeps one from being cut.
    std::vector<std::uint8_t> buffer(kMaxMessageSize + 512);
    while (Now() < end) {
      // The hub answers only while it is being called, so each round runs it before reading.
      pump();
      ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), 0);
      // Byte 6 is the kind, after four bytes of magic and two of version. Datagrams of other
      // kinds, such as acknowledgements, are read and thrown away.
      if (got >= static_cast<ssize_t>(sizeof(wire::Header)) &&
          buffer[6] == static_cast<std::uint8_t>(kind)) {
        return std::vector<std::uint8_t>(buffer.begin() + sizeof(wire::Header),
                                         buffer.begin() + got);
      }
      if (got < 0) ::usleep(1000);
    }
    // A time-out and a matching datagram without payload both give an empty result, so wait for
    // kinds that carry one.
    return {};
  }

  GUID session;
  // Identifies this peer to the hub; it must stay the same from the join onwards or its datagrams
  // count as coming from an unknown sender.
  std::uint64_t key = 0x1234567890ABCDEFull;

 private:
  int fd_ = -1;
  sockaddr_in hub_{};
};

TEST_F(DPlayStandIn, BadDatagramsAreDroppedAndCountedAndTheQueueStaysIntact) {
  DirectPlay* hub = Hub();
  DPID server = Player(hub, "KQ3");
  FakePeer peer(dt::BoundPort(hub));
  peer.session = dt::SessionInstance(hub);
  auto pump = [&] { Count(hub, 0); };
  peer.Send(peer.Make(wire::Kind::kJoinRequest, 0, 0, 0, 0, {}));
  ASSERT_FALSE(peer.Wait(wire::Kind::kJoinReply, pump).empty());
  // A player of its own: id, owner, token, two names.
  std::vector<std::uint8_t> create(4 + 8 + 4, 0);
  // The token starts at byte 12, after a 4-byte id and an 8-byte owner; this sets its lowest byte.
  // The names follow, each a length byte and its text.
  create[12] = 1;
  create.insert(create.end(), {1, 'F', 1, 'F'});
  peer.Send(peer.Make(wire::Kind::kCreatePlayer, wire::kGuaranteed, 1, 0, 0, create));
  auto made = peer.Wait(wire::Kind::kCreatePlayer, pump);
  ASSERT_GE(made.size(), 4u);
  // The hub assigns the id and returns it at the start of the payload; the data messages below
  // need it as their sender.
  DPID mine = U32(made, 0);
  ASSERT_TRUE(PumpUntil({hub}, [&] { return Count(hub, server) == 1; }));
  Take(hub, server);

  // The creation used number 1, so the first data message gets 2. Each crafted datagram takes a
  // fresh number, otherwise it could be dropped as a replay instead of for its own fault.
  std::uint32_t sequence = 1;
  auto good = [&] {
    return peer.Make(wire::Kind::kData, 0, ++sequence, mine, server, {'O', 'K'});
  };
  // This message stays queued through all the cases, to show that no bad datagram disturbs what is
  // waiting.
  peer.Send(good());
  ASSERT_TRUE(PumpUntil({hub}, [&] { return Count(hub, server) == 1; }));
  // Built now, while the counter is still 2, so it repeats the message just accepted however far
  // the counter has moved when it is sent.
  auto replay = peer.Make(wire::Kind::kData, 0, sequence, mine, server, {'O', 'K'});

  using Field = std::uint64_t dt::Drops::*;
  // Pairs a damaged datagram with the counter it must raise. The maker is a function so that its
  // sequence number is taken when the case runs.
  struct Case {
    const char* what;
    std::function<std::vector<std::uint8_t>()> make;
    Field counter;
  };
  // The damaged bytes follow the header's layout: magic at 0, version at 4, session at 8 and,
  // after its 16 bytes, the sender key at 24. Twenty bytes fall short of the 48-byte header, and
  // an added byte makes the length disagree.
  const Case cases[] = {
      {"wrong magic", [&] { auto b = good(); b[0] ^= 0xFF; return b; }, &dt::Drops::bad_magic},
      {"wrong version", [&] { auto b = good(); b[4] = 9; return b; }, &dt::Drops::bad_version},
      {"wrong session", [&] { auto b = good(); b[8] ^= 1; return b; }, &dt::Drops::bad_session},
      {"a from of another process",
       [&] { return peer.Make(wire::Kind::kData, 0, ++sequence, server, server, {'X'}); },
       &dt::Drops::foreign_from},
      {"a truncated header", [&] { auto b = good(); b.resize(20); return b; },
       &dt::Drops::truncated},
      {"a disagreeing length", [&] { auto b = good(); b.push_back(0); return b; },
       &dt::Drops::bad_length},
      {"oversized",
       [&] {
         return peer.Make(wire::Kind::kData, 0, ++sequence, mine, server,
                          std::vector<std::uint8_t>(kMaxMessageSize + 1, 1));
       },
       &dt::Drops::oversized},
      {"replayed", [&] { return replay; }, &dt::Drops::replayed},
      {"an unknown sender", [&] { auto b = good(); b[24] ^= 1; return b; },
       &dt::Drops::unknown_sender},
  };
  for (const Case& c : cases) {
    dt::Drops before = dt::DropCounts();
    peer.Send(c.make());
    // The result is not needed: if nothing was dropped within the second, the counter checks below
    // fail.
    PumpUntil({hub}, [&] { return dt::DropCounts().Total() > before.Total(); }, 1000);
    dt::Drops after = dt::DropCounts();
    EXPECT_EQ(after.*c.counter, before.*c.counter + 1) << c.what;
    // Together with the check above this proves that no other counter moved, so each datagram is
    // counted once, under one cause.
    EXPECT_EQ(after.Total(), before.Total() + 1) << c.what;
    EXPECT_EQ(Count(hub, server), 1u) << c.what;
  }
  // The session still works and the first message is still there.
  peer.Send(good());
  // This one carries number 11, after 2 was accepted and 3 to 10 went into bad datagrams, so a gap
  // in unguaranteed numbers must not block later messages.
  ASSERT_TRUE(PumpUntil({hub}, [&] { return Count(hub, server) == 2; }));
  EXPECT_EQ(Take(hub, server).bytes, (std::vector<std::uint8_t>{'O', 'K'}));
}

}  // namespace
