/*
 * Tests the session wrapper first on its own and then against a live session in the same process.
 * The first half calls the listing callbacks directly, makes chosen allocations fail and checks
 * the lists, the copies and the behaviour without an object. The second half opens a Hub, finds
 * and joins its session through the wrapper and passes messages both ways, calling into the hub
 * while it waits. The wrapper's state is global, so the fixtures clear it before and after their
 * tests.
 */
#include "net/dplay_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>
#include <string>

#include "platform/errors.h"

namespace {

class DPlayWrapper : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    // Lifted here too, because a failed ASSERT leaves a test before its own reset is reached.
    dplay_session::testing::FailAllocationsAfter(-1);
    // Without an object this returns before it frees any list, so lists filled by calling the
    // callbacks directly are left to the calls below.
    DPlayRelease();
    DPlayFreeConnections();
    DPlayFreeSessions();
    DPlayFreePlayers();
    ExFreeSessionName();
    // Comes last because it drops the pointers; whatever they lead to has to be freed by then.
    DPlayWrapperState = DPlayWrapperBlock{};
  }
  // DPlayCreateSession stores a copy of the name even without an object, and DPlayRelease then
  // returns before freeing it.
  static void ExFreeSessionName() {
    ExFree(DPlayWrapperState.SessionDesc.lpszSessionNameA);
    DPlayWrapperState.SessionDesc.lpszSessionNameA = nullptr;
  }
};

// One small number serves as both the instance id and the current player count, so a test can
// recognise the session by either. The name is borrowed, so the text must outlive the description.
dplay::DPSESSIONDESC2 Session(const char* name, std::uint8_t instance, const dplay::GUID& application) {
  dplay::DPSESSIONDESC2 session{};
  session.dwSize = dplay::kSessionDescSize;
  session.guidInstance.Data1 = instance;
  session.guidApplication = application;
  session.dwMaxPlayers = 8;
  session.dwCurrentPlayers = instance;
  session.lpszSessionNameA = const_cast<char*>(name);
  return session;
}

// Feeds one connection through the callback as a listing would. The record's dwSize stays 0, so no
// bytes of the record itself are copied; the name gets through because its text is copied
// separately.
void AddConnection(const char* name) {
  dplay::DPNAME record{};
  record.lpszShortNameA = const_cast<char*>(name);
  const std::uint8_t blob[5] = {1, 2, 3, 4, 5};
  // The callback answers 1 even when its copying fails, so this check also holds while allocations
  // are made to fail.
  EXPECT_EQ(DPlayConnectionCallback(&dplay::DPSPGUID_TCPIP, const_cast<std::uint8_t*>(blob), sizeof blob,
                                    &record, 0, nullptr),
            1);
}

TEST_F(DPlayWrapper, LookupsGiveNullForNegativeIndexesIndexesAtThePastTheCountAndEmptyLists) {
  struct Case {
    int connections;
    int index;
    bool found;
  };
  // With two nodes, 0 and 1 are the valid indexes, 2 is the count itself and 3 lies beyond it. The
  // last case is the lowest 32-bit value, written as a subtraction because 2147483648 does not fit
  // an int.
  const Case cases[] = {{0, 0, false}, {0, -1, false}, {2, -1, false}, {2, 0, true},
                        {2, 1, true},  {2, 2, false},  {2, 3, false},  {1, -2147483647 - 1, false}};
  for (const Case& c : cases) {
    // The callbacks append, so without this the nodes of earlier cases would add to the count.
    Clear();
    for (int i = 0; i < c.connections; ++i) AddConnection("TCP/IP");
    for (int i = 0; i < c.connections; ++i) {
      const auto s = Session("A", static_cast<std::uint8_t>(i + 1), kGameApplicationGuid);
      DPlaySessionCallback(&s, nullptr, 0, nullptr);
    }
    EXPECT_EQ(DPlayGetConnection(c.index) != nullptr, c.found) << c.connections << " " << c.index;
    EXPECT_EQ(DPlayGetSession(c.index) != nullptr, c.found) << c.connections << " " << c.index;
  }
}

TEST_F(DPlayWrapper, ListedNodesHoldTheirOwnBoundedCopies) {
  // 100 characters are well past the limit of 63, so a copy that was not cut would show in the
  // lengths below.
  const std::string long_name(100, 'N');
  const auto ours = Session(long_name.c_str(), 1, kGameApplicationGuid);
  // Any id other than the game's own will do for a foreign application.
  const auto theirs = Session("OTHER GAME", 2, dplay::DPSPGUID_TCPIP);
  EXPECT_EQ(DPlaySessionCallback(&ours, nullptr, 0, nullptr), 1);
  EXPECT_EQ(DPlaySessionCallback(&theirs, nullptr, 0, nullptr), 1);
  // A timeout brings no session. The count of 2 checked next shows that it added no node.
  EXPECT_EQ(DPlaySessionCallback(nullptr, nullptr, dplay::DPESC_TIMEDOUT, nullptr), 0);
  ASSERT_EQ(DPlayWrapperState.SessionCount, 2);
  const DPlaySessionNode* first = DPlayGetSession(0);
  // A length of exactly 63 shows both the cut and the terminator behind it.
  EXPECT_EQ(std::strlen(first->Name), kDPlayPeerTextLimit);
  EXPECT_EQ(first->SameApplication, 1u);
  EXPECT_EQ(first->Stage, 2u);
  EXPECT_EQ(first->Instance->Data1, 1u);
  const DPlaySessionNode* second = DPlayGetSession(1);
  EXPECT_STREQ(second->Name, "OTHER GAME");
  EXPECT_EQ(second->SameApplication, 0u);  // listed all the same
  EXPECT_EQ(second->CurrentPlayers, 2u);

  dplay::DPNAME name{};
  name.lpszShortNameA = const_cast<char*>(long_name.c_str());
  // The null long name has to come back as an empty text, not as a null pointer.
  name.lpszLongNameA = nullptr;
  EXPECT_EQ(DPlayPlayerCallback(77, dplay::DPPLAYERTYPE_PLAYER, &name, dplay::DPPLAYER_LOCAL, nullptr), 1);
  const DPlayPlayerNode* player = DPlayFindPlayer(77);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(std::strlen(player->Name->lpszShortNameA), kDPlayPeerTextLimit);
  EXPECT_STREQ(player->Name->lpszLongNameA, "");
  EXPECT_EQ(player->Flags, dplay::DPPLAYER_LOCAL);
  EXPECT_EQ(player->Stage, 3u);
  EXPECT_EQ(DPlayFindPlayer(78), nullptr);
}

// Each callback makes the node and then its copies, one allocation a step;
// whichever fails, the list is as it was and nothing is left allocated (the
// sanitizer build sees a leak).
TEST_F(DPlayWrapper, ANodeWhoseCopyFailsPartWayLeavesItsListAsItWas) {
  // What the loop needs to treat the three lists alike. `allocations` is the number of allocations
  // one complete node takes, and `count` and `head` read the live list after an attempt.
  struct Kind {
    const char* name;
    int allocations;
    void (*add)();
    std::int32_t* count;
    const void* (*head)();
  };
  // A connection takes five: node, provider, name record, short name and data. A session takes
  // three: node, name and instance. A player takes four: node, name record and the two names.
  const Kind kinds[] = {
      {"connection", 5, [] { AddConnection("TCP/IP"); }, &DPlayWrapperState.ConnectionCount,
       [] { return static_cast<const void*>(DPlayWrapperState.Connections); }},
      {"session", 3,
       [] {
         const auto s = Session("S", 9, kGameApplicationGuid);
         DPlaySessionCallback(&s, nullptr, 0, nullptr);
       },
       &DPlayWrapperState.SessionCount, [] { return static_cast<const void*>(DPlayWrapperState.Sessions); }},
      {"player", 4,
       [] {
         dplay::DPNAME n{};
         n.lpszShortNameA = const_cast<char*>("SHORT");
         n.lpszLongNameA = const_cast<char*>("LONG");
         DPlayPlayerCallback(5, dplay::DPPLAYERTYPE_PLAYER, &n, 0, nullptr);
       },
       &DPlayWrapperState.PlayerCount, [] { return static_cast<const void*>(DPlayWrapperState.Players); }},
  };
  for (const Kind& kind : kinds) {
    Clear();
    // With a node already in place, a failed attempt that touched the list would show as a changed
    // count or head.
    kind.add();  // one complete node first
    ASSERT_EQ(*kind.count, 1) << kind.name;
    const void* head = kind.head();
    // At 0 the node itself cannot be made; each higher value fails one copy later and leaves one
    // more allocation to free. For a session, 1 stops at the name and 2 at the instance.
    for (int successes = 0; successes < kind.allocations; ++successes) {
      dplay_session::testing::FailAllocationsAfter(successes);
      kind.add();
      dplay_session::testing::FailAllocationsAfter(-1);
      EXPECT_EQ(*kind.count, 1) << kind.name << " " << successes;
      EXPECT_EQ(kind.head(), head) << kind.name << " " << successes;
    }
    // The table's number is just enough for a whole node, while the loop has shown that one fewer
    // is not.
    dplay_session::testing::FailAllocationsAfter(kind.allocations);
    kind.add();
    dplay_session::testing::FailAllocationsAfter(-1);
    EXPECT_EQ(*kind.count, 2) << kind.name << ": every copy made";
  }
  // Two allocations cover the node and its name record, so copying the short name is what fails.
  dplay_session::testing::FailAllocationsAfter(2);
  EXPECT_EQ(DPlayMakePlayerName("A", "B"), nullptr);
  dplay_session::testing::FailAllocationsAfter(-1);
  DPlayPlayerNode* made = DPlayMakePlayerName("A", nullptr);
  ASSERT_NE(made, nullptr);
  // The id is the zero of the fresh allocation; DPlayCreatePlayer is what fills it in.
  EXPECT_EQ(made->Id, 0u);
  EXPECT_STREQ(made->Name->lpszShortNameA, "A");
  // The node is in no list, so Clear would not reach it.
  DPlayFreePlayerNode(made);
}

TEST_F(DPlayWrapper, WithoutAnObjectEveryCallFailsQuietlyAndReleaseDoesNothing) {
  EXPECT_EQ(DPlayRelease(), 1);
  EXPECT_EQ(DPlayEnumConnections(), 0);
  EXPECT_EQ(DPlayRefreshSessions(0, 0), 0);
  EXPECT_EQ(DPlayEnumPlayers(nullptr), 0);
  EXPECT_EQ(DPlayInitializeConnection(nullptr), 0);
  // Returns 0 but keeps a copy of the name, which Clear frees afterwards.
  EXPECT_EQ(DPlayCreateSession("X"), 0);
  EXPECT_EQ(DPlayJoinSession(nullptr), 0);
  EXPECT_EQ(DPlayCloseSession(), 0);
  // The text itself would be accepted with size 0; the missing object is what makes this fail.
  EXPECT_EQ(DPlaySend(1, "text", 0, 0, 0), 0);
  EXPECT_EQ(DPlayReceive(0, 0, nullptr), -1);
  EXPECT_EQ(DPlayGetMessageCount(0), 0u);
  EXPECT_EQ(DPlayFindCurrentSession(), nullptr);
  // With no players listed it succeeds before an object is needed.
  EXPECT_EQ(DPlayDestroyLocalPlayers(), 1);
}

TEST_F(DPlayWrapper, CreateMakesTheObjectInStateOneAndReleaseEndsItWhateverItsReferences) {
  ASSERT_EQ(DPlayCreate(), 1);
  EXPECT_EQ(DPlayWrapperState.WrapperState, DPLAY_OBJECT_CREATED);
  ASSERT_NE(DPlayWrapperState.Object, nullptr);
  EXPECT_EQ(dplay::testing::LiveObjects(), 1);
  // Two references beyond the wrapper's own. A single Release would leave the object alive, and
  // the live count below would stay at 1.
  DPlayWrapperState.Object->AddRef();
  DPlayWrapperState.Object->AddRef();
  EXPECT_EQ(DPlayRelease(), 1);
  EXPECT_EQ(DPlayWrapperState.Object, nullptr);
  EXPECT_EQ(dplay::testing::LiveObjects(), 0);
  EXPECT_EQ(DPlayRelease(), 1);  // nothing left to release
  DPlayWrapperState.WrapperState = DPLAY_IN_SESSION;  // release leaves the word; create sets it again
  ASSERT_EQ(DPlayCreate(), 1);
  EXPECT_EQ(DPlayWrapperState.WrapperState, DPLAY_OBJECT_CREATED);
}

TEST_F(DPlayWrapper, ASizeZeroSendOfNoTextIsRefused) {
  // The object is needed for the test to mean anything: without one DPlaySend returns 0 before it
  // looks at the data.
  ASSERT_EQ(DPlayCreate(), 1);
  EXPECT_EQ(DPlaySend(1, nullptr, 0, 0, 0), 0);
}

TEST(DPlayWrapperDeathTest, AnObjectThatCannotBeMadeEndsTheProgramWithStatusOne) {
  // This style starts the test program afresh for the child process instead of carrying on from a
  // fork, which is the sounder choice when threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        dplay::testing::FailNext(dplay::testing::Operation::kCreate);
        DPlayCreate();
      },
      ::testing::ExitedWithCode(1), "");
}

TEST(DPlayWrapperGuids, AreEqualOnlyWhenAllSixteenBytesAre) {
  for (int byte = 0; byte < 16; ++byte) {
    dplay::GUID other = kGameApplicationGuid;
    // Flips the lowest bit of one byte at a time, so a difference in any single position has to be
    // noticed.
    reinterpret_cast<std::uint8_t*>(&other)[byte] ^= 1;
    EXPECT_EQ(DPlayGuidEqual(kGameApplicationGuid, other), 0) << byte;
  }
  EXPECT_EQ(DPlayGuidEqual(kGameApplicationGuid, kGameApplicationGuid), 1);
}

}  // namespace

// The wrapper over the real stand-in, in this process: a hub object made
// directly on 127.0.0.1 (a free port), the wrapper's object listing and
// joining it. Every wait is bounded in passes and time.
namespace {

using Clock = std::chrono::steady_clock;

// Calls `step` until `done`, at most 400 passes and 4 s.
template <typename Step, typename Done>
bool Poll(Step step, Done done) {
  // The steady clock does not jump when the system time is changed. The sleeps alone add up to 4 s
  // over 400 passes, so slow steps make the time limit end the wait first.
  const auto end = Clock::now() + std::chrono::seconds(4);
  for (int pass = 0; pass < 400 && Clock::now() < end; ++pass) {
    step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Looks once more without another step, so a condition that came true during the last sleep
  // still counts.
  return done();
}

dplay::BOOL KeepFirstConnection(const dplay::GUID*, void* connection, dplay::DWORD size, const dplay::DPNAME*,
                                dplay::DWORD, void* context) {
  auto* blob = static_cast<std::vector<std::uint8_t>*>(context);
  // The bytes are copied because they are the object's own. Later connections are passed over,
  // since the vector is no longer empty.
  if (blob->empty()) blob->assign(static_cast<std::uint8_t*>(connection), static_cast<std::uint8_t*>(connection) + size);
  return 1;
}

// A session of `application` hosted by an object of its own.
struct Hub {
  dplay::DirectPlay* object = nullptr;
  dplay::DPID player = 0;
  std::vector<std::uint8_t> connection;
  // Takes the object through the same steps as the wrapper but by direct calls: list, initialise,
  // open, make a player. After a failure the object stays set, and the destructor releases it.
  bool Open(const dplay::GUID& application, const char* name) {
    if (!dplay::Succeeded(dplay::CreateObject(&object))) return false;
    object->EnumConnections(nullptr, KeepFirstConnection, &connection, 0);
    if (connection.empty() || !dplay::Succeeded(object->InitializeConnection(connection.data(), 0))) return false;
    dplay::DPSESSIONDESC2 description{};
    description.dwSize = dplay::kSessionDescSize;
    description.guidApplication = application;
    description.dwMaxPlayers = 8;
    description.lpszSessionNameA = const_cast<char*>(name);
    if (!dplay::Succeeded(object->Open(&description, dplay::DPOPEN_CREATE))) return false;
    dplay::DPNAME player_name{};
    player_name.lpszShortNameA = const_cast<char*>("HOST");
    return dplay::Succeeded(object->CreatePlayer(&player, &player_name, nullptr, nullptr, 0, 0));
  }
  // The count is thrown away; the polling loops use this to call into the hub between the
  // wrapper's own calls.
  void Pump() {
    dplay::DWORD count = 0;
    if (object) object->GetMessageCount(0, &count);
  }
  // The hub is a local of its test, so it is gone before the fixture's TearDown runs.
  ~Hub() {
    if (object)
      while (object->Release() > 0) {
      }
  }
};

class DPlayWrapperSession : public DPlayWrapper {
 protected:
  void SetUp() override {
    DPlayWrapper::SetUp();
    // Port 0 asks the system for any free port, so tests running side by side do not collide.
    // ConnectTo looks up the number that was given.
    setenv("VELTO3_NET_PORT", "0", 1);
    dplay::testing::Reset();
  }
  void TearDown() override {
    // The wrapper's object is released first, while the settings it was made under are still in
    // place.
    DPlayWrapper::TearDown();
    unsetenv("VELTO3_NET_PEERS");
    unsetenv("VELTO3_NET_PORT");
    dplay::testing::Reset();
  }
  // The wrapper made, its first connection initialised, and the hub's port
  // the one enumeration asks.
  void ConnectTo(Hub& hub) {
    // The hub must be open by now, since its bound port is what goes into the peer list. The
    // variable is set before DPlayCreate, so the new object finds it whenever it looks.
    const std::string peers = "127.0.0.1:" + std::to_string(dplay::testing::BoundPort(hub.object));
    setenv("VELTO3_NET_PEERS", peers.c_str(), 1);
    ASSERT_EQ(DPlayCreate(), 1);
    EXPECT_EQ(DPlayWrapperState.WrapperState, DPLAY_OBJECT_CREATED);
    ASSERT_EQ(DPlayEnumConnections(), 1);
    ASSERT_GE(DPlayWrapperState.ConnectionCount, 1);
    ASSERT_EQ(DPlayInitializeConnection(DPlayGetConnection(0)), 1);
    EXPECT_EQ(DPlayWrapperState.WrapperState, DPLAY_CONNECTION_READY);
  }
  // An asynchronous listing does not wait for answers, so it is repeated until some have come in.
  // Every pass empties the list first, so node pointers taken earlier do not survive this call.
  bool FindSessions(Hub& hub) {
    return Poll([&] { hub.Pump(); DPlayRefreshSessions(1, 0); hub.Pump(); },
                [] { return DPlayWrapperState.SessionCount > 0; });
  }
};

TEST_F(DPlayWrapperSession, CreateConnectJoinGoesThroughStatesOneTwoThreeAndTheTableHolds) {
  Hub hub;
  ASSERT_TRUE(hub.Open(kGameApplicationGuid, "THE GAME"));
  ConnectTo(hub);
  // Clear has reset the description, so the id must be set again before listing and joining, which
  // both use it.
  DPlayWrapperState.SessionDesc.guidApplication = kGameApplicationGuid;
  ASSERT_TRUE(FindSessions(hub));
  // Good until the next refresh; the join below uses it before any.
  const DPlaySessionNode* session = DPlayGetSession(0);
  EXPECT_STREQ(session->Name, "THE GAME");
  EXPECT_EQ(session->SameApplication, 1u);
  EXPECT_EQ(DPlayGetSession(DPlayWrapperState.SessionCount), nullptr);
  EXPECT_EQ(DPlayGetSession(-1), nullptr);
  ASSERT_EQ(DPlayJoinSession(session), 1);
  EXPECT_EQ(DPlayWrapperState.WrapperState, DPLAY_IN_SESSION);

  DPlayPlayerNode* me = DPlayMakePlayerName("JOINER", "");
  ASSERT_NE(me, nullptr);
  ASSERT_EQ(DPlayCreatePlayer(me), 1);
  const dplay::DPID my_id = me->Id;
  // The node served to carry the name in and the id out. The player stays in the session without
  // it.
  DPlayFreePlayerNode(me);

  ASSERT_EQ(DPlayEnumPlayers(nullptr), 1);
  // The hub's HOST and the JOINER made above.
  EXPECT_EQ(DPlayWrapperState.PlayerCount, 2);
  ASSERT_NE(DPlayFindPlayer(my_id), nullptr);
  EXPECT_TRUE(DPlayFindPlayer(my_id)->Flags & dplay::DPPLAYER_LOCAL);

  // A text sent with size 0 arrives with its terminator; no text is refused.
  ASSERT_EQ(DPlaySend(my_id, "HELLO", 0, hub.player, 0), 1);
  EXPECT_EQ(DPlaySend(my_id, nullptr, 0, hub.player, 0), 0);
  std::uint8_t got[16] = {};
  dplay::DWORD got_size = 0;
  ASSERT_TRUE(Poll(
      [&] {
        // Receive overwrites both ids and the size, so all three are set afresh on each pass;
        // got_size goes in as the room available and comes out as the message's length.
        dplay::DPID f = my_id, t = 0;
        got_size = sizeof got;
        if (!dplay::Succeeded(hub.object->Receive(&f, &t, dplay::DPRECEIVE_FROMPLAYER, got, &got_size)))
          got_size = 0;
      },
      [&] { return got_size > 0; }));
  EXPECT_EQ(got_size, 6u);
  EXPECT_STREQ(reinterpret_cast<char*>(got), "HELLO");

  // Both filters 0 take any message: a player's with its sender, then the
  // system's news of the hub's player leaving with sender 0.
  const std::uint8_t three[3] = {7, 8, 9};
  ASSERT_TRUE(dplay::Succeeded(hub.object->Send(hub.player, my_id, 0, three, sizeof three)));
  std::uint32_t size = 0;
  std::int64_t from = -1;
  // -1 means that nothing has come yet. The wait ends at 0 as well as above it, because 0 is the
  // sender of a system message.
  ASSERT_TRUE(Poll([&] { hub.Pump(); from = DPlayReceive(0, 0, &size); }, [&] { return from >= 0; }));
  EXPECT_EQ(from, hub.player);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(DPlayReceiveBuffer[2], 9);
  ASSERT_TRUE(dplay::Succeeded(hub.object->DestroyPlayer(hub.player)));
  from = -1;
  ASSERT_TRUE(Poll([&] { hub.Pump(); from = DPlayReceive(0, 0, &size); }, [&] { return from >= 0; }));
  EXPECT_EQ(from, 0);
  std::uint32_t words[3] = {};
  // Copied out because a byte buffer need not be aligned for 32-bit words. In this message the
  // first word is the type and the third the id of the player who left.
  std::memcpy(words, DPlayReceiveBuffer, sizeof words);
  EXPECT_EQ(words[0], dplay::DPSYS_DESTROYPLAYERORGROUP);
  EXPECT_EQ(words[2], hub.player);
  EXPECT_EQ(DPlayReceive(0, 0, &size), -1);  // nothing left

  EXPECT_EQ(DPlayRelease(), 1);
  EXPECT_EQ(dplay::testing::LiveObjects(), 1);  // the hub's own
  // The wrapper can be made anew while the hub is still alive; TearDown releases this second
  // object.
  ASSERT_EQ(DPlayCreate(), 1);
  EXPECT_EQ(DPlayWrapperState.WrapperState, DPLAY_OBJECT_CREATED);
}

TEST_F(DPlayWrapperSession, ASessionOfAnotherApplicationIsListedAsNotTheGames) {
  Hub hub;
  ASSERT_TRUE(hub.Open(dplay::DPSPGUID_TCPIP, "ANOTHER GAME"));
  ConnectTo(hub);
  DPlayWrapperState.SessionDesc.guidApplication = dplay::GUID{};  // every application
  ASSERT_TRUE(FindSessions(hub));
  // The mark comes from comparing with the game's own id and not with the id used for listing, so
  // a wider listing does not change it.
  EXPECT_EQ(DPlayGetSession(0)->SameApplication, 0u);
}

}  // namespace
